// Uncert_routines.hpp
// The uncertainty data of a run: the control file Uncert.mst (the chemical system it describes,
// its options and name lists, the directory of the covariance-matrix files, and which parameters
// each file covers), the parameters covered (entries), the files (groups), the labelled rows of
// the combined block-diagonal covariance matrix CMatrix, and the reading of all of them once per
// run. Directories and file names use "/" as the separator; a "\" in them is taken as "/".
// Index letters: k entry, g group, l row of CMatrix.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/Real.hpp"

namespace Uncert_routines {

//! Largest numbers of names per species list or name list, of entries, of groups and of rows of
//! CMatrix (an entry of a B/C set takes five rows).
constexpr int64 nNamesMax = 50;
constexpr int64 nEntriesMax = 500;
constexpr int64 nGroupsMax = 500;
constexpr int64 nRowsMax = 1000;

//! Length of names (species symbols) read from Uncert.mst.
constexpr int64 NameLength = 12;
//! Seen length of the lines of sections 1 to 4, and of the lines of section 5.
constexpr int64 MstLineLength = 300;
constexpr int64 ParamsLineLength = 700;

//! A list of up to 50 upper-case names, held without trailing blanks; 1..n in use.
using NameList = FixedArray<std::string, nNamesMax>;

//! One parameter type of section 5: its name, number of species and their types (1 cation,
//! 2 anion, 3 neutral, 0 none).
struct ParamTypeName {
  std::string_view Name;
  int64 nSpecies;
  int64 iType[3];
};

//! Parameter types 1 to 24 (1 the whole B/C set of a cation-anion pair), then 25 to 27 the
//! equilibrium constant of a reaction whose product is a cation, an anion or a neutral species.
extern const FixedArray<ParamTypeName, 27> ParamTypeNames;

//! One parameter covered by a covariance matrix.
struct UncertEntry {
  int64 iParamType = 0;                    //!< 1..27, row of ParamTypeNames
  int64 nSpecies = 0;                      //!< 1..3
  FixedArray<int64, 3> iType;              //!< species types, 0 beyond nSpecies
  FixedArray<int64, 3> iSpecies;           //!< species numbers in the lists of their types, 0 beyond nSpecies
  int64 iGroup = 0;                        //!< group (covariance-matrix file) that holds it
};

//! One covariance-matrix file and the number of its entries of type 1 and of the other types.
struct UncertGroup {
  std::string FileName;  //!< full path (250 characters at most)
  int64 nBCEntries = 0;
  int64 nOtherEntries = 0;
};

//! One row of CMatrix: the entry it belongs to, that entry's group and a label such as
//! THETA_CC(H,NA).
struct UncertRow {
  int64 iEntry = 0;
  int64 iGroup = 0;
  std::string Label;  //!< 55 characters at most
};

// ----- Module data, cleared at load and filled once per run by UncertStart ---------------------

//! Unit of every uncertainty message: 33 (Uncert.err) until Tessel_UncertStart chooses it by the
//! run mode (the console in "brn_exe").
inline int64 iUncertUnit = FatalStop_routines::iUncertErrUnit;

//! Directory of Uncert.mst (250 characters at most, trimmed), chosen from TypePathMst.
inline std::string UncertDir;

//! Section-3 settings of Uncert.mst: read and checked for form only, no calculation uses them.
inline bool lSpecial = false, lSeawater = false, lASWbuffer = false;
inline FixedArray<NameList, 6> ListNames;
inline FixedArray<int64, 6> nListNames;
inline bool lOption10 = false, lOption11 = false;

//! Directory of the covariance-matrix files (section 4), ending in "/"; UncertDir when the file
//! gives none.
inline std::string PathBaeCovmx;

//! The parameters covered, in the order of section 5; 1..nUncertEntries in use.
inline FixedArray<UncertEntry, nEntriesMax> UncertEntries;
inline int64 nUncertEntries = 0;
//! The covariance-matrix files in the order of the data lines; 1..nGroups in use.
inline FixedArray<UncertGroup, nGroupsMax> UncertGroups;
inline int64 nGroups = 0;
//! Row l describes row l of CMatrix.
inline FixedArray<UncertRow, nRowsMax> UncertRows;
//! Combined covariance matrix, n x n with n = 5 x (entries of type 1) + (other entries): each
//! group's covariances form one square block on the diagonal, every other element is 0.
inline Array2<real16> CMatrix;

// ----- Start-up ---------------------------------------------------------------------------------

//! Reads Uncert.mst and the covariance-matrix files it names, and builds CMatrix.
//!   nSolutions   out  the value of section 2
//!   CatNames,    out  the names of the Uncert.mst system, upper case, and their counts
//!   AnNames, NeutNames, nCat, nAn, nNeut
//!   TypePathMst  in   where Uncert.mst lies: "SERV" the working directory, "ARG" PathMst,
//!                     "DEF" the run directory
//!   PathMst      in   optional; directory of Uncert.mst ending in its separator
void UncertStart(int64& nSolutions, NameList& CatNames, NameList& AnNames, NameList& NeutNames, int64& nCat,
                 int64& nAn, int64& nNeut, std::string_view TypePathMst, const std::string* PathMst = nullptr);

// ----- Sections 1 to 4 --------------------------------------------------------------------------

//! Reads sections 1 to 4 of Uncert.mst, open on unit 31, from its start; LineNo counts every
//! record read (blank and comment lines included) and goes on into section 5.
void ReadMaster(int64& LineNo, int64& nSolutions, int64& nCat, int64& nAn, int64& nNeut, NameList& CatNames,
                NameList& AnNames, NameList& NeutNames, bool& lSpecialOut, bool& lSeawaterOut,
                bool& lASWbufferOut, FixedArray<int64, 6>& nListNamesOut, FixedArray<NameList, 6>& ListNamesOut,
                bool& lOption10Out, bool& lOption11Out, std::string& PathBaeCovmxOut);

//! Reads the cation, anion and neutral-species lines of section 1.
void ReadSystemComp(int64& LineNo, int64& nCat, int64& nAn, int64& nNeut, NameList& CatNames, NameList& AnNames,
                    NameList& NeutNames);

//! The y/n value after the first ":" of Line (upper case): "Y..." true, "N..." false.
void ReadOption(std::string_view Line, bool& lOption);

//! The names after the first ":" of Line, upper-cased, and their number (0 when none); a "/"
//! ends the list.
void ReadListNames(std::string_view Line, NameList& Names, int64& nNames);

//! Text with the letters a to z upper-cased.
std::string ToUpper(std::string_view Text);

// ----- Section 5 and the covariance-matrix files ---------------------------------------------

//! Reads section 5 of Uncert.mst (open on unit 31, after section 4) into the entries and groups.
//! Names in parameters are looked up in the lists of the Uncert.mst system.
void ReadParamsFiles(int64& LineNo, const std::string& PathBaeCovmxIn, FixedArray<UncertEntry, nEntriesMax>& Entries,
                     FixedArray<UncertGroup, nGroupsMax>& Groups, int64& nEntries, int64& nGroupsOut, int64 nCat,
                     int64 nAn, int64 nNeut, const NameList& CatNames, const NameList& AnNames,
                     const NameList& NeutNames);

//! Species numbers of the names of one parameter in the lists of their types (0 beyond nSpecies).
void getSpeciesNumbers(const FixedArray<int64, 3>& iType, FixedArray<int64, 3>& iSpecies,
                       const FixedArray<std::string, 3>& Names, int64 nSpecies, int64 nCat, int64 nAn, int64 nNeut,
                       const NameList& CatNames, const NameList& AnNames, const NameList& NeutNames);

//! Position of Name in the whole of List; a name not there ends the run. No caller in the run.
int64 getSpec(std::string_view Name, const NameList& List);

//! Labels every row of CMatrix with its entry, group and the entry's name, such as BC(NA,CL)
//! (five rows for an entry of type 1).
void AssignRowLabels(int64 nEntries, const FixedArray<UncertEntry, nEntriesMax>& Entries,
                     FixedArray<UncertRow, nRowsMax>& Rows, const NameList& CatNames, const NameList& AnNames,
                     const NameList& NeutNames);

//! Clears Matrix (created n x n) and reads into it the covariance matrix of every group, each as
//! one block on the diagonal, in group order.
void ReadMatrixFiles(Array2<real16>& Matrix, const FixedArray<UncertGroup, nGroupsMax>& Groups, int64 nGroupsIn);

} // namespace Uncert_routines

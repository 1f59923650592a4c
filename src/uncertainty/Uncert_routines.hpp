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
#include <vector>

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

//! Rows of CMatrix that an entry takes: one per coefficient of a B/C set, else one.
int64 nRowsOf(const UncertEntry& e);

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

//! Directory of Uncert.mst for TypePathMst "ABS", ending in its separator: the CMake cache
//! variable BRINOVA_UNCERT_ABS_DIR of the build, empty by default. Not constant, so that a test
//! can give a build of either kind a directory of its own.
extern std::string AbsUncertDir;

//! Reads Uncert.mst and the covariance-matrix files it names, and builds CMatrix.
//!   nSolutions   out  the value of section 2
//!   CatNames,    out  the names of the Uncert.mst system, upper case, and their counts
//!   AnNames, NeutNames, nCat, nAn, nNeut
//!   TypePathMst  in   where Uncert.mst lies: "SERV" the working directory, "ARG" PathMst,
//!                     "DEF" the run directory, "ABS" AbsUncertDir (refused as a missing path
//!                     when it is empty)
//!   PathMst      in   optional; directory of Uncert.mst ending in its separator
void UncertStart(int64& nSolutions, NameList& CatNames, NameList& AnNames, NameList& NeutNames, int64& nCat,
                 int64& nAn, int64& nNeut, std::string_view TypePathMst, const std::string* PathMst = nullptr);

//! Path of the Uncert.mst that UncertStart reads with TypePathMst "ARG" and PathMst.
std::string UncertMstPath(const std::string& PathMst);

//! The covariance-matrix files, named as ReadMatrixFiles opens them, that MstText (the text of
//! the Uncert.mst of UncertMstPath(PathMst)) names: found without a message, so that they are
//! known before the file is read in earnest. Of a faulty file the list may end early or hold more
//! than the reader would take; the reader stops at the fault before it opens any of them.
std::vector<std::string> MatrixFileNames(std::string_view MstText, const std::string& PathMst);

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

// ----- Propagation: variance = J C J^T from the sensitivity rows --------------------------------

//! Standard deviation of a quantity that was not computed.
constexpr int64 MissingStdDev = 99;

//! Fields of one sensitivity row (TesselSensArray, 275 characters) as the propagation reads them.
struct SensRow {
  int64 iSoln = 0;
  int64 iDeriv = 0;         //!< derivative group 1..11 (2 seawater)
  std::string DerivObject;  //!< label and item, such as SeaW(pH_T); not used
  int64 iSpec = 0;          //!< item number within the group
  int64 iPT = 0;            //!< parameter code 1..27
  std::string Param;        //!< parameter name; not used
  int64 nSpecies = 0;       //!< not used
  int64 i1 = 0, i2 = 0, i3 = 0;
  FixedArray<real16, 5> Derivs;  //!< five for code 1, else one followed by zeros
};

//! The rows of one table parsed once, in row order. A row that cannot be parsed has stopped the
//! run, whichever quantity it belongs to.
using SensRows = std::vector<SensRow>;

//! Parses one sensitivity row; a row that cannot be read ends the run with its message.
void getDataFromLine(std::string_view Line, int64& iSoln, int64& iDeriv, std::string& DerivObject, int64& iSpec,
                     int64& iPT, std::string& Param, int64& nSpecies, int64& i1, int64& i2, int64& i3,
                     FixedArray<real16, 5>& Derivs);
//! Every row of a table parsed, in order.
SensRows ParseSensRows(const Array1<std::string>& TesselSensArray);

//! First row of CMatrix (and position in J) of entry k: a B/C entry takes five rows.
int64 getEntryRow(const FixedArray<UncertEntry, nEntriesMax>& Entries, int64 k);

//! J of item iItem of group iDeriv for solution iSoln: JRow(l) is the derivative with respect to
//! the parameter of CMatrix row l, 0 where no row supplies one (JRow holds 1..n).
void AssignJMatrix(Array1<real16>& JRow, const SensRows& Rows, const FixedArray<UncertEntry, nEntriesMax>& Entries,
                   int64 nEntries, int64 iItem, int64 iDeriv, int64 iSoln);
void AssignJMatrix(Array1<real16>& JRow, const Array1<std::string>& TesselSensArray,
                   const FixedArray<UncertEntry, nEntriesMax>& Entries, int64 nEntries, int64 iItem, int64 iDeriv,
                   int64 iSoln);

// ----- Parameter-group contributions ------------------------------------------------------------

//! Largest number of CMatrix rows of one group in a contribution record, and of records searched.
constexpr int64 nMembersMax = 100;
constexpr int64 nContribGroupsMax = 1000;

//! The shares of one group (one covariance-matrix file) in the variance of one quantity;
//! members p = 1..nPar in the order of their CMatrix rows.
struct GroupContrib {
  int64 iSoln = 0;  //!< 0: no group has filled the record
  int64 nPar = 0;
  FixedArray<int64, nMembersMax> iPar;          //!< CMatrix row of member p
  FixedArray<std::string, nMembersMax> Entity;  //!< its row label
  real16 VarGroup = 0;                          //!< sum of both over the members
  FixedArray<real16, nMembersMax> var;          //!< J_l C_ll J_l
  FixedArray<real16, nMembersMax> covar;        //!< J_l sum over m != l of C_ml J_m
  FixedArray<real16, nMembersMax> both;         //!< var + covar
  FixedArray<real16, nMembersMax> fraction;     //!< both / VarGroup (0 when both is 0)
};

//! Index array of the sort of the group shares.
inline FixedArray<int64, nContribGroupsMax> ContribIndex;

void ClearParamContribs(Array1<GroupContrib>& Contribs);

//! Splits J C J^T into the shares of the rows and groups of CMatrix (Contribs(g) for group g) and
//! ranks the groups: Order(1..nGroupsOut) from the largest VarGroup to the smallest, the rest 0.
//!   JMatrix  in  1 x n;  Matrix in  n x n (CMatrix);  n  in  number of rows
void CalcParamContribs(Array1<GroupContrib>& Contribs, Array1<int64>& Order, int64& nGroupsOut,
                       const Array2<real16>& JMatrix, const Array2<real16>& Matrix, int64 iSoln, int64 n);

//! Index sort: arr(indx(1)), arr(indx(2)), ... never decrease. iErr 1 when its stack of 50 overflows.
//! Stride (at least 1) steps through arr, whose element j is arr[(j - 1) * Stride].
void IndexArray(int64 N, const real16* arr, int64 Stride, int64* indx, int64& iErr);

// ----- One quantity ----------------------------------------------------------------------------

//! Standard deviation sqrt(J C J^T) of item iItem of derivative group iDeriv for solution iSoln,
//! J from the rows of TesselSensArray. A variance below 0 (a covariance matrix that is not positive
//! semi-definite) gives the missing value 99, never a NaN; Variance (optional) receives it.
//! With lContribs the shares of the groups are filled (Contribs, Order, nGroupsOut), else untouched.
void CalcSingleResult(real16& StdDev, const Array1<std::string>& TesselSensArray, Array1<GroupContrib>& Contribs,
                      Array1<int64>& Order, int64& nGroupsOut, int64 iItem, int64 iDeriv, bool lContribs,
                      int64 iSoln, real16* Variance = nullptr);
//! The same from rows parsed once for several quantities.
void CalcSingleResult(real16& StdDev, const SensRows& Rows, Array1<GroupContrib>& Contribs, Array1<int64>& Order,
                      int64& nGroupsOut, int64 iItem, int64 iDeriv, bool lContribs, int64 iSoln,
                      real16* Variance = nullptr);

//! Entries with a non-zero variance that no row of group iDeriv of solution iSoln supplies a
//! derivative for (for a B/C set, a coefficient whose derivative is 0 in every row): their
//! covariances would drop out of every variance. Returns their labels, with the coefficient's name
//! for a B/C set, such as "BC(NA,CL) C0".
std::vector<std::string> UnmatchedEntries(const SensRows& Rows, int64 iDeriv, int64 iSoln);

// ----- Listings and the sensitivity-table file --------------------------------------------------

//! Files behind the listing units when no caller has connected them: unit 34 the group shares by
//! group, 35 the same largest first, 36 the table of variances, 32 the sensitivity-table file.
inline constexpr std::string_view ContribsFileName = "Uncert_contribs.res";
inline constexpr std::string_view RankedFileName = "Uncert_ranked.res";
inline constexpr std::string_view StdDevFileName = "Uncert_stddev.res";
inline constexpr std::string_view SensTableFileName = "UncertMatrix.dat";

//! Item names of the buffer items 1..8 in the listings (the seawater items carry the short names
//! of their records, as the sensitivity rows do).
extern const FixedArray<std::string_view, 8> BufferItemNames;
//! The heading of PrintUncertLine is still to be written.
inline bool lFirstUncertLine = true;

//! Lists the group shares of one quantity on unit 34 by group and on unit 35 largest first.
void PrintParamContribs(const Array1<GroupContrib>& Contribs, const Array1<int64>& Order, int64 nGroupsIn,
                        int64 iDeriv, int64 iItem);
//! Title of a quantity group 1..10 for the listing, blank-padded to Length.
void TitleString(int64 Code, std::string& Title, int64 Length = 60);
//! One line of the table of variances and standard deviations (unit 36), the heading first.
void PrintUncertLine(std::string_view Name, real16 StdDev, int64 iSoln, int64 iDeriv, int64 iItem);
//! The note that pCO2 and fCO2 of the sensitivity rows are those of a(CO2,aq).
void PrintCO2Note(int64 Unit);
//! Loads TesselSensArray (freed first when created) from the rows after the header line of the
//! sensitivity-table file on unit 32 (UncertMatrix.dat when nothing is connected), then closes it.
void CreateTesselSensArray(Array1<std::string>& TesselSensArray);

} // namespace Uncert_routines

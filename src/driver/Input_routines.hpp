// Input_routines.hpp
// The problem input file BRN.dat: its head (problem type, the four options of the carbonate
// problems, the type of input composition) and its problem lines (fixed carbonate-system values,
// temperature, composition), the conversion of amount contents and of a salinity to molalities,
// and the charge-balance test of the input.
#pragma once
#include <string>
#include <string_view>

#include "carbonate/Carbonate_related.hpp"
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace Input_routines {

// The run's problem record lives with the carbonate problem definitions it is read against.
using Carbonate_related::FixedValuePairs;
using Carbonate_related::ProblemInfo;

//! Temperature limits of a problem line [K].
constexpr real16 TempMin = 253.15Q;
constexpr real16 TempMax = 323.15Q;
//! Largest molality [mol/kg water] or amount content [mol/kg solution] of a species.
constexpr real16 ConcMax = 25;
//! Largest salinity.
constexpr real16 SalinityMax = 55;
//! Smallest magnitude of a salinity, molality or amount content other than 0: the result files
//! show none below it.
constexpr real16 ValueMin = Real::ShownMin;
//! Fractional tolerance of the input charge balance.
constexpr real16 ChargeBalanceTol = 1e-5Q;

//! Positions of the species of the standard seawater model in the current system's lists, in the
//! order of the model's table (9 cations, 9 anions, 6 neutrals); set by PositionSeawaterSpecies
//! when the composition is a salinity, read by SeawaterFromSalinity.
inline FixedArray<int64, 9> iSeawaterCat;
inline FixedArray<int64, 9> iSeawaterAn;
inline FixedArray<int64, 6> iSeawaterNeut;

// ---------------------------------------------------------------------------------------------
// The head of BRN.dat. LineNo (in and out) counts the records read from the file so far; iUnit is
// the unit of the open file; FileName is the name shown in messages. Every fault is reported and
// ends the run through the fatal stop.

//! Reads the problem-type line and, for a type other than 0, the four option lines, and checks
//! them. lUpper is handed to the line reader (false keeps the case of the head).
ProblemInfo ReadProblemInfo(int64& LineNo, int64 iUnit, std::string_view FileName, bool lUpper);

//! The integer after the first "):" of the first significant line, which must hold
//! "Problem type (enter 0-11):"; nothing after the colon is type 0.
int64 ReadProblemType(int64& LineNo, int64 iUnit, std::string_view FileName, bool lUpper);

//! Stops the run unless 0 <= iProblemType <= 11.
void CheckProblemType(int64 iProblemType);

//! Reads the four option lines "(1)" to "(4)" in order; an option that the problem type does not
//! require is not read and returned as 0.
void ReadOptions(int64 iProblemType, int64& LineNo, int64 iUnit, std::string_view FileName, bool lUpper,
                 int64& iCompMode, int64& iAlkType, int64& ipHType, int64& iCO2gType);

//! Stops the run at the first required option outside its range.
void CheckOptions(int64 iProblemType, int64 iCompMode, int64 iAlkType, int64 ipHType, int64 iCO2gType);

//! Whether problem type iProblemType (0..11) requires option iOption (1..4).
bool isOptionRequired(int64 iProblemType, int64 iOption);

//! Number of (value, uncertainty) pairs that open each problem line of type iProblemType (0..11).
int64 nFixedPairs(int64 iProblemType);

//! Reads on to the composition-type line (within the first 250 records of the file) and returns
//! the type of input composition: 1 molalities, 2 amount contents, 3 a salinity. For 3 the
//! species of the standard seawater model are located at once.
int64 ReadInputInfo(int64& LineNo, int64 iUnit, std::string_view FileName);

// ---------------------------------------------------------------------------------------------
// The problem lines. iCount is the problem number; messages name it, not the record number.

//! Reads the fixed pairs that open Line into Info.FixedValue, checks them, blanks them out of
//! Line so that it begins with the temperature, and checks that temperature. Nothing for type 0.
void ReadFixedValues(ProblemInfo& Info, std::string& Line, int64 iCount, std::string_view FileName);

//! Stops the run at the first fixed value or uncertainty outside its limits.
void CheckFixedValues(int64 iProblemType, int64 iCompMode, int64 ipHType, int64 iCO2gType,
                      const FixedValuePairs& FixedValue);

//! Reads the temperature and the composition of a problem line and makes molalities of it.
//!   Line        in   the problem line (for types 1 to 11 with the fixed values blanked)
//!   iInputType  in   1 molalities, 2 amount contents, 3 a salinity
//!   Salinity    out  the salinity for type 3, else -1
//!   T           out  temperature [K]
//!   mCat, mAn, mNeut  out  molalities [mol/kg water], 1..NC, NA, NN; a value the line does not
//!                    give (a null) is 0; elements beyond NC, NA, NN are left alone for types
//!                    1 and 2 and cleared for type 3
void ReadInputData(const std::string& Line, int64 iCount, int64 iInputType, real16& Salinity, real16& T,
                   Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut);

//! The standard seawater composition at salinity S [mol/kg water]; every other species 0.
void SeawaterFromSalinity(real16 S, Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut);

//! Sets iSeawaterCat, iSeawaterAn, iSeawaterNeut; a species that the system lacks stops the run.
void PositionSeawaterSpecies();

//! Tests the charge balance of the input. lFail is true when the fractional imbalance exceeds
//! ChargeBalanceTol (nothing is changed then); otherwise, when lRestore, the ions of the larger
//! charge sum are scaled down to balance exactly. Neutral species are never changed.
void ChargeBalance(Array1<real16>& mCat, Array1<real16>& mAn, bool& lFail, bool lRestore = true);

//! Whether a problem line of BRN.dat is a comment: its first column holds "#" or "!". After
//! leading blanks the marker is text of a problem line.
bool isCommentLine(std::string_view Line);

//! Whether a line is the end marker: it holds "end of data" (as written, lower case) anywhere,
//! in front of or after other text. A comment line is never the marker, whatever it says.
bool isEndOfData(std::string_view Line);

} // namespace Input_routines

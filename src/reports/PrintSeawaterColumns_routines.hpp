// PrintSeawaterColumns_routines.hpp
// The lines of the seawater result files BRN.rs4 (molality basis) and BRN.rs5 (per kg of
// solution, where the constants and Ca.CO3 are given as pK): a header line and one line per
// problem, each quantity followed by its uncertainty in fixed columns, 99.0 for what was not
// computed or cannot be shown in its field. The lines are built as text (without trailing
// blanks); the main program writes them.
#pragma once
#include <string>
#include <string_view>

#include "carbonate/SeawaterProperties_related.hpp"
#include "core/Real.hpp"

namespace PrintSeawaterColumns_routines {

using SeawaterProperties_related::SeawaterProperty;

//! Missing value code of a quantity that was not computed, or of an uncertainty not positive.
constexpr real16 MissingValue = 99.0Q;

//! A standard deviation to show: positive, and not the missing value, which the uncertainty step
//! stores for one it could not compute.
inline bool hasStdDev(real16 Uncert) { return Uncert > 0 && Uncert != MissingValue; }

//! Fills Line with the header line of basis iBasis (1 molality, 2 mol per kg of solution).
void WriteSeawaterHeaders(std::string& Line, const int64& iBasis);

//! Digits of a problem number beyond the five columns of its field (0 up to 99999): such a number
//! is written in full, and what follows it on its line moves right by as many columns.
constexpr int64 ExtraDigits(int64 iCount) {
  int64 n = 0;
  for (; iCount > 99999; iCount /= 10) ++n;
  return n;
}

//! Fills Line with the line of problem iCount on basis iBasis. From problem 100000 on, the
//! number takes the columns it needs and the rest of the line moves right by as many.
//!   T, P  in  temperature [K], pressure [atm]
void WriteSeawaterColumns(std::string& Line, const real16& T, const real16& P, const int64& iCount,
                          const int64& iBasis);

//! The value and uncertainty to write for one record (kinds "PH", "OTHER", "KSTAR", "CALCITE"):
//! a constant on basis 2 as pK* = -log10 K* with log10(1 + u/K*); 99.0 for a record not computed
//! and for an uncertainty that is not positive.
void AssignColumnValueAndUncert(const SeawaterProperty& Prop, std::string_view Kind, real16& Value, real16& Uncert,
                                const int64& iBasis);

//! The name of a record's value on basis iBasis in the warning of values that the result files
//! cannot show: its column heading ("pKCO2_T" for a constant on basis 2) and its basis.
std::string QuantityName(const SeawaterProperty& Prop, std::string_view Kind, int64 iBasis);

} // namespace PrintSeawaterColumns_routines

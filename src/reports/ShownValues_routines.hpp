// ShownValues_routines.hpp
// Values of a problem that their fields in the result files cannot show. An E or ES field has a
// three-digit exponent, so it shows magnitudes from 1E-999 to below 1E+1000; an F field has a
// fixed number of digits before the point. An amount (a molality, molinity or activity) too small
// for its field is written as 0; any other value that its field cannot show is written as the
// missing value of its file. Each such value is named, with the files that write it so, in one
// warning on the console after the results of the problem.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Real.hpp"

namespace ShownValues_routines {

//! Smallest magnitude other than 0 that every E and ES field of the result files shows.
constexpr real16 SmallestShown = Real::ShownMin;

//! A value of the current problem that some file does not show.
struct Unshown {
  std::string Quantity;  //!< what the value is ("Molality of Na", "DIC (mol/kg water)")
  real16 Value = 0;      //!< the value as computed
  bool lZero = false;    //!< written as 0 (an amount too small), else as the missing value
  std::string Files;     //!< the files that write it so, in the order they were written
};

//! The values noted for the current problem, in the order first noted; emptied by WarnUnshown.
inline std::vector<Unshown> Noted;

//! Does v show in the field of Fmt, a format of one ES number such as "(ES13.6)" that is wide
//! enough for the sign of v, or would the field be filled with asterisks?
bool Shows(std::string_view Fmt, real16 v);

//! The amount to write in a field of Fmt (as for Shows): v itself, or 0 when the field cannot
//! show it, which is then noted for File. Quantity and Name say what v is ("Molality", "Na").
real16 AmountShown(std::string_view Fmt, real16 v, std::string_view Quantity, std::string_view Name,
                   std::string_view File);

//! v as the warnings name it: with a four-digit exponent ("1.2346E-1234"), or "not a finite
//! number".
std::string FullText(real16 v);

//! Notes that File writes the missing value in place of v, the value of Quantity.
void NoteMissing(const std::string& Quantity, real16 v, std::string_view File);

//! Writes the warning that names the noted values of problem iProblem to the message unit, when
//! there are any, and forgets them.
void WarnUnshown(int64 iProblem);

} // namespace ShownValues_routines

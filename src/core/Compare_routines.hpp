// Compare_routines.hpp
// Tolerant comparisons of two binary128 reals, so that values that differ only by rounding count
// as equal. Threshold t: Tol in "ABS" mode; 0.5*(|A|+|B|)*Tol in "REL" mode. Mode is "REL" only
// when it is exactly that text (trailing blanks aside); anything else, or none, is "ABS".
// Every comparison with a NaN is false.
#pragma once
#include <string_view>

#include "core/Real.hpp"

namespace Compare_routines {

//! Default tolerance, 2**-112.
constexpr real16 DefaultTol = 0x1p-112Q;

//! |A - B| <= t
bool ApproxEQ(real16 A, real16 B, real16 Tol = DefaultTol, std::string_view Mode = "ABS");
//! (A - B) > t
bool ApproxGT(real16 A, real16 B, real16 Tol = DefaultTol, std::string_view Mode = "ABS");
//! (A - B) > t, or |A - B| <= t
bool ApproxGE(real16 A, real16 B, real16 Tol = DefaultTol, std::string_view Mode = "ABS");
//! (B - A) > t
bool ApproxLT(real16 A, real16 B, real16 Tol = DefaultTol, std::string_view Mode = "ABS");
//! (B - A) > t, or |B - A| <= t
bool ApproxLE(real16 A, real16 B, real16 Tol = DefaultTol, std::string_view Mode = "ABS");

} // namespace Compare_routines

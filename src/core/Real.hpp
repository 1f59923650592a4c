// Real.hpp
// The number kinds of the whole program: one binary128 real for every chemical quantity and one
// 8-byte integer, with the elementary functions and text conversions on the real.
#pragma once
#include <quadmath.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using real16 = __float128;
using int64 = std::int64_t;

// Elementary functions, so that formulas read as they are written.
// abs of __float128 comes with the C++ library (std::abs, also in the global namespace).
using std::abs;
inline real16 sqrt(real16 x) { return sqrtq(x); }
inline real16 exp(real16 x) { return expq(x); }
inline real16 log(real16 x) { return logq(x); }
inline real16 log10(real16 x) { return log10q(x); }
inline real16 pow(real16 x, real16 y) { return powq(x, y); }
inline real16 sinh(real16 x) { return sinhq(x); }
inline real16 cosh(real16 x) { return coshq(x); }
inline real16 tanh(real16 x) { return tanhq(x); }
inline real16 atan(real16 x) { return atanq(x); }
inline real16 floor(real16 x) { return floorq(x); }
inline real16 max(real16 a, real16 b) { return a > b ? a : b; }
inline real16 min(real16 a, real16 b) { return a < b ? a : b; }
inline bool isnan(real16 x) { return isnanq(x) != 0; }
inline bool isinf(real16 x) { return isinfq(x) != 0; }
inline bool isfinite(real16 x) { return finiteq(x) != 0; }

// x**n with an integer power, by the same square-and-multiply sequence that compiled
// Fortran uses for it, so results agree to the last bit.
inline real16 pow(real16 x, int64 n) {
  std::uint64_t k = n < 0 ? static_cast<std::uint64_t>(-(n + 1)) + 1 : static_cast<std::uint64_t>(n);
  real16 y = (k % 2) ? x : 1.0Q;
  while (k >>= 1) {
    x = x * x;
    if (k % 2) y = y * x;
  }
  return n < 0 ? 1.0Q / y : y;
}
inline real16 pow(real16 x, int n) { return pow(x, static_cast<int64>(n)); }

namespace Real {

//! 2**-112, the spacing of binary128 reals just above 1.
constexpr real16 Epsilon = 1.925929944387235853055977942584927319e-34Q;

//! The binary128 value nearest to a decimal text (correctly rounded). Fortran's "D" exponent
//! letter is accepted. ok (optional) receives false when the text is not a whole number.
real16 parse(std::string_view text, bool* ok = nullptr);

//! Decimal text of x by a printf conversion of quadmath ("%.36Qg", "%.34Qe", ...).
std::string toText(real16 x, const char* printfFormat = "%.36Qg");

} // namespace Real

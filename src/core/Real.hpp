// Real.hpp
// The number kinds of the whole program: one binary128 real for every chemical quantity and one
// 8-byte integer, with the elementary functions and text conversions on the real.
#pragma once
#include <quadmath.h>

#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using real16 = __float128;
using int64 = std::int64_t;

// Elementary functions, so that formulas read as they are written. Each takes exactly a real16:
// a double or an integer argument does not convert to binary128 silently (the call does not
// compile), so code in double reaches the standard functions and never these.
// abs of __float128 comes with the C++ library (std::abs, also in the global namespace), next to
// the exact overloads of the other number types.
using std::abs;
template <std::same_as<real16> T> inline T sqrt(T x) { return sqrtq(x); }
template <std::same_as<real16> T> inline T exp(T x) { return expq(x); }
template <std::same_as<real16> T> inline T log(T x) { return logq(x); }
template <std::same_as<real16> T> inline T log10(T x) { return log10q(x); }
template <std::same_as<real16> T> inline T pow(T x, T y) { return powq(x, y); }
template <std::same_as<real16> T> inline T sinh(T x) { return sinhq(x); }
template <std::same_as<real16> T> inline T cosh(T x) { return coshq(x); }
template <std::same_as<real16> T> inline T tanh(T x) { return tanhq(x); }
template <std::same_as<real16> T> inline T atan(T x) { return atanq(x); }
template <std::same_as<real16> T> inline T floor(T x) { return floorq(x); }
template <std::same_as<real16> T> inline T max(T a, T b) { return a > b ? a : b; }
template <std::same_as<real16> T> inline T min(T a, T b) { return a < b ? a : b; }
template <std::same_as<real16> T> inline bool isnan(T x) { return isnanq(x) != 0; }
template <std::same_as<real16> T> inline bool isinf(T x) { return isinfq(x) != 0; }
template <std::same_as<real16> T> inline bool isfinite(T x) { return finiteq(x) != 0; }

// x**n with an integer power, by the same square-and-multiply sequence that compiled
// Fortran uses for it, so results agree to the last bit.
template <std::same_as<real16> T> inline T pow(T x, int64 n) {
  std::uint64_t k = n < 0 ? static_cast<std::uint64_t>(-(n + 1)) + 1 : static_cast<std::uint64_t>(n);
  T y = (k % 2) ? x : 1.0Q;
  while (k >>= 1) {
    x = x * x;
    if (k % 2) y = y * x;
  }
  return n < 0 ? 1.0Q / y : y;
}
template <std::same_as<real16> T> inline T pow(T x, int n) { return pow(x, static_cast<int64>(n)); }

namespace Real {

//! 2**-112, the spacing of binary128 reals just above 1.
constexpr real16 Epsilon = 1.925929944387235853055977942584927319e-34Q;

//! Smallest magnitude other than 0 that the result files can show (their exponents have at most
//! three digits): an input value below it is refused.
constexpr real16 ShownMin = 1e-999Q;

//! The binary128 value nearest to a decimal text (correctly rounded). Fortran's "D" exponent
//! letter is accepted. ok (optional) receives false when the text is not a whole number.
real16 parse(std::string_view text, bool* ok = nullptr);

//! Decimal text of x by a printf conversion of quadmath ("%.36Qg", "%.34Qe", ...).
std::string toText(real16 x, const char* printfFormat = "%.36Qg");

} // namespace Real

/*
 * Converts between decimal text and binary128 values through libquadmath.
 */
#include "core/Real.hpp"

#include <cctype>

namespace Real {

real16 parse(std::string_view text, bool* ok) {
  std::string s(text);
  // strtoflt128 does not know Fortran's exponent letter: "1.5D3" is read as "1.5e3".
  for (char& c : s) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  char* end = nullptr;
  real16 v = strtoflt128(s.c_str(), &end);
  // Blanks may follow the number: "2.5  " passes, "2.5x" and an empty text fail.
  if (ok) {
    const char* p = end;
    while (*p == ' ') ++p;
    *ok = end != s.c_str() && *p == '\0';
  }
  return v;
}

std::string toText(real16 x, const char* printfFormat) {
  char buf[128];
  int n = quadmath_snprintf(buf, sizeof buf, printfFormat, x);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, n);
  std::string big(n + 1, '\0');
  quadmath_snprintf(big.data(), big.size(), printfFormat, x);
  big.resize(n);
  return big;
}

} // namespace Real

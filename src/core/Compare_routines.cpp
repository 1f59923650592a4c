// Compare_routines.cpp
#include "core/Compare_routines.hpp"

#include "core/Strings_routines.hpp"

namespace Compare_routines {

namespace {
// Picks the tolerance that the five comparisons below share, so that they agree on what counts as
// equal.
real16 threshold(real16 A, real16 B, real16 Tol, std::string_view Mode) {
  // The first-letter test settles "ABS" without trimming or a string compare. In "REL" mode A = 3,
  // B = 5 and Tol = 0.1 give (3 + 5) * 0.5 * 0.1 = 0.4.
  if (!Mode.empty() && Mode[0] == 'R' && Strings_routines::trimmed(Mode) == "REL") return (abs(A) + abs(B)) * 0.5Q * Tol;
  return Tol;
}
} // namespace

bool ApproxEQ(real16 A, real16 B, real16 Tol, std::string_view Mode) {
  const real16 d = A - B;
  // The test is <= so that two zeros in "REL" mode, where the threshold is 0, still compare equal.
  return abs(d) <= threshold(A, B, Tol, Mode);
}

bool ApproxGT(real16 A, real16 B, real16 Tol, std::string_view Mode) {
  const real16 d = A - B;
  return d > threshold(A, B, Tol, Mode);
}

bool ApproxGE(real16 A, real16 B, real16 Tol, std::string_view Mode) {
  const real16 d = A - B;
  const real16 t = threshold(A, B, Tol, Mode);
  // With A = 1, B = 1.05 and Tol = 0.1 in "ABS" mode, d = -0.05 fails the first test and passes
  // the second.
  return d > t || abs(d) <= t;
}

bool ApproxLT(real16 A, real16 B, real16 Tol, std::string_view Mode) {
  const real16 d = B - A;
  return d > threshold(A, B, Tol, Mode);
}

bool ApproxLE(real16 A, real16 B, real16 Tol, std::string_view Mode) {
  const real16 d = B - A;
  const real16 t = threshold(A, B, Tol, Mode);
  return d > t || abs(d) <= t;
}

} // namespace Compare_routines

// Tolerant comparisons in relative mode with operands of different size: the threshold is the
// tolerance times the mean magnitude of the two, 0.5 (|A| + |B|) Tol, whatever their order and
// signs, so a rule that scales by one operand, the larger, the smaller or the difference fails.
#include <gtest/gtest.h>

#include "core/Compare_routines.hpp"

using namespace Compare_routines;

namespace {

struct RelCase {
  const char* what;
  real16 A, B, Tol;
  bool eq, gt, ge, lt, le;
};

// The pairs differ by 2 with a mean magnitude of 2 (1 and 3), so the threshold is 2 Tol: equal
// from Tol = 1 on. |A| alone would give 1 Tol, |B| or the larger 3 Tol, the smaller 1 Tol. Tol
// 0.75 and 1.25 sit between those scalings; the values are exact in binary128.
const RelCase kCases[] = {
    {"1 and 3, Tol 1: on the threshold", 1, 3, 1, true, false, true, false, true},
    {"3 and 1, Tol 1", 3, 1, 1, true, false, true, false, true},
    {"1 and 3, Tol 0.75: below the mean", 1, 3, 0.75Q, false, false, false, true, true},
    {"3 and 1, Tol 0.75", 3, 1, 0.75Q, false, true, true, false, false},
    {"1 and 3, Tol 1.25", 1, 3, 1.25Q, true, false, true, false, true},
    {"-1 and -3, Tol 0.75: magnitudes", -1, -3, 0.75Q, false, true, true, false, false},
    {"-1 and 3, Tol 1: difference 4, mean magnitude 2", -1, 3, 1, false, false, false, true, true},
    {"-1 and 3, Tol 2", -1, 3, 2, true, false, true, false, true},
    // Very different sizes: 1e-20 against 1 has mean magnitude 0.5.
    {"1e-20 and 1, Tol 2", 1e-20Q, 1, 2, true, false, true, false, true},
    {"1e-20 and 1, Tol 1.9", 1e-20Q, 1, 1.9Q, false, false, false, true, true},
    {"1 and 1e-20, Tol 1.9", 1, 1e-20Q, 1.9Q, false, true, true, false, false},
    // Large operands: 1e30 and 1e30 + 1e6 are equal at 1.5e-24 relative, not at 1e-25.
    {"1e30 and 1e30 + 1e6, Tol 1.5e-24", 1e30Q, 1e30Q + 1e6Q, 1.5e-24Q, true, false, true, false, true},
    {"1e30 + 1e6 and 1e30, Tol 1e-25", 1e30Q + 1e6Q, 1e30Q, 1e-25Q, false, true, true, false, false},
};

} // namespace

TEST(CompareRelative, ThresholdIsTheMeanMagnitudeTimesTheTolerance) {
  for (const RelCase& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ApproxEQ(c.A, c.B, c.Tol, "REL"), c.eq);
    EXPECT_EQ(ApproxGT(c.A, c.B, c.Tol, "REL"), c.gt);
    EXPECT_EQ(ApproxGE(c.A, c.B, c.Tol, "REL"), c.ge);
    EXPECT_EQ(ApproxLT(c.A, c.B, c.Tol, "REL"), c.lt);
    EXPECT_EQ(ApproxLE(c.A, c.B, c.Tol, "REL"), c.le);
  }
}

TEST(CompareRelative, AbsoluteModeOfTheSamePairsIgnoresTheirSize) {
  // The same pairs in ABS mode compare the difference with Tol itself.
  EXPECT_FALSE(ApproxEQ(1, 3, 1.9Q, "ABS"));
  EXPECT_TRUE(ApproxEQ(1, 3, 2, "ABS"));
  EXPECT_FALSE(ApproxEQ(1e30Q, 1e30Q + 1e6Q, 1e-24Q, "ABS"));
  EXPECT_TRUE(ApproxEQ(1e-20Q, 1, 1, "ABS"));
}

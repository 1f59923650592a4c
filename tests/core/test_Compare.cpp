/*
 * Checks the tolerant comparisons at the edge of their tolerance, where a difference equal to the
 * tolerance still counts as equal. Values one and two steps above 1 probe the default tolerance;
 * later tests cover the relative mode, zero operands and NaN.
 */
#include "core/Compare_routines.hpp"

#include "support/TestSupport.hpp"

using namespace Compare_routines;

namespace {
const real16 one = 1.0Q;
const real16 oneUp = 1.0Q + ldexpq(1.0Q, -112);   // next binary128 above 1
// Two steps above 1, a difference of twice the default tolerance and so the nearest value above 1
// that counts as different.
const real16 oneUp2 = 1.0Q + ldexpq(1.0Q, -111);
const real16 qnan = nanq("");
} // namespace

TEST(Compare, DefaultToleranceIsTwoToMinus112) {
  EXPECT_BIT_EQ(DefaultTol, ldexpq(1.0Q, -112));
  EXPECT_TRUE(ApproxEQ(one, oneUp));
  EXPECT_FALSE(ApproxEQ(one, oneUp2));
  EXPECT_TRUE(ApproxEQ(one, one));
}

TEST(Compare, OrderedTestsAreStrictAndTheOrEqualFormsAcceptEquality) {
  struct Case { const char* what; bool got, want; };
  const Case cases[] = {
      {"GT(1+e, 1)", ApproxGT(oneUp, one), false},
      {"GE(1+e, 1)", ApproxGE(oneUp, one), true},
      {"LT(1, 1+e)", ApproxLT(one, oneUp), false},
      {"LE(1, 1+e)", ApproxLE(one, oneUp), true},
      {"GT(1+2e, 1)", ApproxGT(oneUp2, one), true},
      {"LT(1, 1+2e)", ApproxLT(one, oneUp2), true},
      {"GE(5, 3)", ApproxGE(5.0Q, 3.0Q), true},
      {"LE(5, 3)", ApproxLE(5.0Q, 3.0Q), false},
      {"GT(3, 5)", ApproxGT(3.0Q, 5.0Q), false},
      {"LT(5, 3)", ApproxLT(5.0Q, 3.0Q), false},
      {"GE(3, 5)", ApproxGE(3.0Q, 5.0Q), false},
      {"LE(3, 5)", ApproxLE(3.0Q, 5.0Q), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Compare, RelativeModeScalesTheToleranceAndOnlyExactREL) {
  // The operands differ by about 1e-25. With Tol 1e-30 that is too much in ABS mode but within the
  // REL threshold; the default tolerance scaled by 1e6 gives only about 2e-28.
  const real16 a = 1.0e6Q, b = 1.0e6Q + 1.0e-25Q;
  EXPECT_FALSE(ApproxEQ(a, b));
  EXPECT_FALSE(ApproxEQ(a, b, DefaultTol, "REL"));
  EXPECT_FALSE(ApproxEQ(a, b, 1.0e-30Q, "ABS"));
  EXPECT_TRUE(ApproxEQ(a, b, 1.0e-30Q, "REL"));    // threshold 1e-24
  EXPECT_TRUE(ApproxEQ(a, b, 1.0e-30Q, "REL  "));  // trailing blanks ignored
  EXPECT_FALSE(ApproxEQ(a, b, 1.0e-30Q, "rel"));   // anything but REL is ABS
  EXPECT_FALSE(ApproxEQ(a, b, 1.0e-30Q, " REL"));
  EXPECT_TRUE(ApproxGT(b, a, 1.0e-30Q, "ABS"));
  EXPECT_FALSE(ApproxGT(b, a, 1.0e-30Q, "REL"));
}

// The REL threshold shrinks with the operands, so a tiny value beside zero never falls within it.
TEST(Compare, RelativeModeAtZeroWantsZero) {
  EXPECT_TRUE(ApproxEQ(0.0Q, 0.0Q, DefaultTol, "REL"));
  EXPECT_FALSE(ApproxEQ(0.0Q, 1.0e-4000Q, DefaultTol, "REL"));
  EXPECT_TRUE(ApproxEQ(0.0Q, 1.0e-4000Q));  // the same pair is equal in ABS mode
}

TEST(Compare, NaNIsNeverEqualNorOrdered) {
  for (real16 x : {one, qnan}) {
    EXPECT_FALSE(ApproxEQ(qnan, x));
    EXPECT_FALSE(ApproxGT(qnan, x));
    EXPECT_FALSE(ApproxGE(x, qnan));
    EXPECT_FALSE(ApproxLT(qnan, x));
    EXPECT_FALSE(ApproxLE(x, qnan));
  }
  // A NaN tolerance makes even identical operands unequal.
  EXPECT_FALSE(ApproxEQ(one, one, qnan));
}

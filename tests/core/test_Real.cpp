/*
 * Checks text conversion, integer powers and the epsilon of binary128 reals, comparing values by
 * their bits so that a slip in the last place fails.
 */
#include "core/Real.hpp"

#include "support/TestSupport.hpp"

TEST(Real, ParseIsCorrectlyRoundedAndTakesFortranExponents) {
  EXPECT_BIT_EQ(Real::parse("0.01801528"), 0.01801528Q);
  EXPECT_BIT_EQ(Real::parse("1.0D+02"), 100.0Q);
  EXPECT_BIT_EQ(Real::parse("0.1000d-28"), 0.1000e-28Q);
  bool ok = true;
  Real::parse("1.5x", &ok);
  EXPECT_FALSE(ok);
  Real::parse("2.5", &ok);
  EXPECT_TRUE(ok);
}

TEST(Real, TextRoundTripsAt36Digits) {
  const real16 x = 1.0Q / 3.0Q;
  EXPECT_BIT_EQ(Real::parse(Real::toText(x)), x);
  EXPECT_EQ(Real::toText(0.5Q, "%.3Qe"), "5.000e-01");
}

TEST(Real, IntegerPowerFollowsSquareAndMultiply) {
  const real16 x = 1.1Q;
  EXPECT_BIT_EQ(pow(x, 2), x * x);
  EXPECT_BIT_EQ(pow(x, 3), x * (x * x));
  // Squaring the square rounds twice, while multiplying by x three times rounds three times and
  // can end in another last bit.
  EXPECT_BIT_EQ(pow(x, 4), (x * x) * (x * x));
  EXPECT_BIT_EQ(pow(x, 0), 1.0Q);
  EXPECT_BIT_EQ(pow(x, -2), 1.0Q / (x * x));
}

TEST(Real, EpsilonIsTwoToMinus112) {
  EXPECT_BIT_EQ(Real::Epsilon, ldexpq(1.0Q, -112));
  EXPECT_TRUE(1.0Q + Real::Epsilon > 1.0Q);
  // Half of epsilon is a tie between 1 and its upper neighbour, and goes to the even significand,
  // 1.
  EXPECT_TRUE(1.0Q + Real::Epsilon / 2 == 1.0Q);
}

// The printed exponentials and logarithms are handed out again for an argument seen before; every
// value must still be, bit for bit, the function of its own argument.
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "reports/PrintedValues_routines.hpp"
#include "support/TestSupport.hpp"

namespace {

bool sameBits(real16 a, real16 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

TEST(PrintedValues, EveryValueIsTheFunctionOfItsOwnArgumentWhateverCameBefore) {
  // Far more distinct arguments than the memo keeps, each beside its binary128 neighbours (a key
  // cut to double, or compared loosely, would hand out a neighbour's value), in a random order and
  // again in another: ln gamma and ln a_w of order 1, K* from 1e-14 to 1.
  std::mt19937_64 rng(36);
  std::uniform_real_distribution<double> lnGamma(-8.0, 2.0), log10K(-14.0, 0.0);
  std::vector<real16> lnArgs, kArgs;
  for (int k = 0; k < 1500; ++k) {
    const real16 a = static_cast<real16>(lnGamma(rng)) + static_cast<real16>(lnGamma(rng)) * 1e-20Q;
    const real16 c = powq(10.0Q, static_cast<real16>(log10K(rng))) * (1 + 1e-25Q * static_cast<real16>(k));
    for (const real16 d : {a, nextafterq(a, 10.0Q), nextafterq(a, -10.0Q)}) lnArgs.push_back(d);
    for (const real16 d : {c, nextafterq(c, 10.0Q), nextafterq(c, 0.0Q)}) kArgs.push_back(d);
  }
  int wrong = 0;
  for (int pass = 0; pass < 2; ++pass) {
    std::shuffle(lnArgs.begin(), lnArgs.end(), rng);
    std::shuffle(kArgs.begin(), kArgs.end(), rng);
    for (size_t k = 0; k < lnArgs.size(); ++k) {
      // Each argument twice in a row, as two files print it, then the next.
      for (int again = 0; again < 2; ++again) {
        if (!sameBits(PrintedValues_routines::expOf(lnArgs[k]), expq(lnArgs[k])) && ++wrong <= 5)
          ADD_FAILURE() << "exp of " << Real::toText(lnArgs[k]);
        if (!sameBits(PrintedValues_routines::log10Of(kArgs[k]), log10q(kArgs[k])) && ++wrong <= 5)
          ADD_FAILURE() << "log10 of " << Real::toText(kArgs[k]);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(PrintedValues, ExpAndLog10AreKeptApartAndEdgesPassThrough) {
  // The same argument in both functions, and the arguments whose results are not finite.
  const real16 inf = HUGE_VALQ;
  for (const real16 x : {0.0Q, -0.0Q, 1.0Q, 2.5Q, 1e-300Q, 20000.0Q, -20000.0Q, inf, -inf}) {
    for (int again = 0; again < 2; ++again) {
      EXPECT_TRUE(sameBits(PrintedValues_routines::expOf(x), expq(x))) << Real::toText(x);
      EXPECT_TRUE(sameBits(PrintedValues_routines::log10Of(x), log10q(x))) << Real::toText(x);
    }
  }
  EXPECT_TRUE(isnanq(PrintedValues_routines::log10Of(-1.0Q)));
  EXPECT_TRUE(sameBits(PrintedValues_routines::log10Of(100.0Q), 2.0Q));
}

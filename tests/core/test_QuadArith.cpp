#include "core/QuadArith.hpp"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "support/TestSupport.hpp"

namespace {

using u128 = unsigned __int128;

u128 BitsOf(real16 x) {
  u128 b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

real16 OfBits(u128 b) {
  real16 x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// Operands drawn to reach every path: exponents near 1, the whole range (overflow, underflow,
// subnormals, infinities, NaNs), significands with long runs of zeros (ties and exact results),
// signed zeros, and near-cancelling pairs.
struct Draw {
  std::mt19937_64 gen{20261226};
  real16 operator()() {
    const int kind = static_cast<int>(gen() % 8);
    u128 b = (u128(gen()) << 64) | gen();
    const u128 expMask = u128(0x7fff) << 112;
    if (kind < 4) {
      b = (b & ~expMask) | (u128(16383 + static_cast<int>(gen() % 200) - 100) << 112);
    } else if (kind < 6) {
      b = (b & ~expMask) | (u128(16383 + static_cast<int>(gen() % 6) - 3) << 112);
      b &= ~((u128(1) << (gen() % 112)) - 1);
    } else if (kind == 6) {
      b = (b & ~expMask) | (u128(gen() % 32768) << 112);
    } else {
      b = (gen() % 2) ? 0 : u128(1) << 127;
    }
    return OfBits(b);
  }
};

bool SameResult(real16 got, real16 want) {
  if (want != want) return got != got;
  return BitsOf(got) == BitsOf(want);
}

} // namespace

TEST(QuadArith, ProductsSumsAndDifferencesEqualTheOperatorsBitForBit) {
  Draw draw;
  int64 nBad = 0;
  for (int64 k = 0; k < 2000000; ++k) {
    const real16 a = draw();
    real16 b = draw();
    if (k % 4 == 0) b = -a * OfBits(BitsOf(1.0Q) + static_cast<u128>(draw.gen() % 5));
    if (!SameResult(QuadArith::mul(a, b), a * b) || !SameResult(QuadArith::add(a, b), a + b) ||
        !SameResult(QuadArith::sub(a, b), a - b))
      ++nBad;
  }
  EXPECT_EQ(nBad, 0);
}

TEST(QuadArith, EdgeCasesFollowTheOperators) {
  const real16 big = OfBits((u128(0x7ffe) << 112) | ((u128(1) << 112) - 1));  // largest finite
  const real16 tiny = OfBits(u128(1) << 112);                                  // smallest normal
  const real16 sub = OfBits(1);                                                // smallest subnormal
  const real16 inf = big * 2;
  const real16 cases[] = {0.0Q, -0.0Q, 1.0Q, -1.0Q, big, -big, tiny, -tiny, sub, inf, -inf, 1.5Q, 3.0Q, 0.1Q};
  for (real16 a : cases)
    for (real16 b : cases) {
      EXPECT_TRUE(SameResult(QuadArith::mul(a, b), a * b));
      EXPECT_TRUE(SameResult(QuadArith::add(a, b), a + b));
      EXPECT_TRUE(SameResult(QuadArith::sub(a, b), a - b));
    }
  EXPECT_BIT_EQ(QuadArith::add(1.0Q, -1.0Q), 0.0Q);
  EXPECT_BIT_EQ(QuadArith::add(-0.0Q, -0.0Q), -0.0Q);
  EXPECT_BIT_EQ(QuadArith::mul(-0.0Q, 3.0Q), -0.0Q);
  EXPECT_BIT_EQ(QuadArith::mul(tiny, 0.5Q), tiny * 0.5Q);
}

TEST(QuadArith, ConversionsToAndFromDoubleEqualTheCompilersBitForBit) {
  Draw draw;
  int64 nBad = 0;
  auto sameDouble = [](double got, double want) {
    if (want != want) return got != got;
    return std::memcmp(&got, &want, sizeof got) == 0;
  };
  // The draws, the ties and neighbours of ties of double's rounding, and the edges of its range.
  std::vector<real16> cases;
  for (int64 k = 0; k < 1000000; ++k) cases.push_back(draw());
  const u128 half = u128(1) << 59;
  for (int64 k = 0; k < 100000; ++k) {
    u128 b = (u128(draw.gen()) << 64) | draw.gen();
    b = (b & ~(u128(0x7fff) << 112)) | (u128(16383 + static_cast<int>(draw.gen() % 2200) - 1100) << 112);
    b = (b & ~((u128(1) << 60) - 1)) | (half + static_cast<u128>(draw.gen() % 3) - 1);
    cases.push_back(OfBits(b));
  }
  const double edges[] = {DBL_MAX, DBL_MIN, DBL_TRUE_MIN, -DBL_MAX, 0.0, -0.0, 1.0, HUGE_VAL};
  for (double d : edges) {
    cases.push_back(real16(d));
    cases.push_back(real16(d) * (1 + 1e-30Q));
    cases.push_back(real16(d) * (1 - 1e-30Q));
  }
  cases.push_back(real16(DBL_MAX) * (1 + 0x1p-53Q));  // rounds up out of range
  for (real16 x : cases) {
    if (!sameDouble(QuadArith::toDouble(x), static_cast<double>(x))) ++nBad;
    const double d = static_cast<double>(x);
    if (!SameResult(QuadArith::fromDouble(d), static_cast<real16>(d))) ++nBad;
  }
  EXPECT_EQ(nBad, 0);
}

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

namespace {

// ---- A reference for log and exp: double-binary128 arithmetic (hi + lo, about 226 bits) ----

struct Wide {
  real16 hi, lo;
};

Wide quickTwoSum(real16 a, real16 b) {
  const real16 s = a + b;
  return {s, b - (s - a)};
}

Wide twoSum(real16 a, real16 b) {
  const real16 s = a + b;
  const real16 bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// The exact product by Dekker's splitting (57 + 56 bits); the operands stay far from overflow.
Wide twoProd(real16 a, real16 b) {
  const real16 c = 0x1p57Q + 1;
  const real16 ca = c * a, cb = c * b;
  const real16 ah = ca - (ca - a), al = a - ah, bh = cb - (cb - b), bl = b - bh;
  const real16 p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Wide operator+(Wide a, Wide b) {
  Wide s = twoSum(a.hi, b.hi);
  s.lo += a.lo + b.lo;
  return quickTwoSum(s.hi, s.lo);
}
Wide operator-(Wide a) { return {-a.hi, -a.lo}; }
Wide operator-(Wide a, Wide b) { return a + -b; }

Wide operator*(Wide a, Wide b) {
  Wide p = twoProd(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return quickTwoSum(p.hi, p.lo);
}

Wide operator/(Wide a, Wide b) {
  const real16 q1 = a.hi / b.hi;
  const Wide r = a - b * Wide{q1, 0};
  const real16 q2 = r.hi / b.hi;
  const Wide r2 = r - b * Wide{q2, 0};
  return Wide{q1, 0} + Wide{q2, 0} + Wide{r2.hi / b.hi, 0};
}

// 2 atanh(z) = log((1 + z) / (1 - z)) by its series, for |z| <= 1/3.
Wide twiceAtanh(Wide z) {
  const Wide z2 = z * z;
  Wide term = z, sum = z;
  for (int n = 3; fabsq(term.hi) > 0x1p-240Q * fabsq(sum.hi); n += 2) {
    term = term * z2;
    sum = sum + term / Wide{static_cast<real16>(n), 0};
  }
  return sum + sum;
}

const Wide& ln2Wide() {
  static const Wide v = twiceAtanh(Wide{1, 0} / Wide{3, 0});
  return v;
}

//! log(x) for a positive normal x, to about 2^-220 relative: x = 2^k m with m in [sqrt(1/2), sqrt(2)).
Wide referenceLog(real16 x) {
  int k = 0;
  real16 m = frexpq(x, &k);  // m in [1/2, 1)
  if (m < 0.70710678118654752440084436210484903928Q) {
    m *= 2;
    --k;
  }
  const Wide num = twoSum(m, -1), den = twoSum(m, 1);
  return Wide{static_cast<real16>(k), 0} * ln2Wide() + twiceAtanh(num / den);
}

// The spacing of binary128 reals at y (y normal and non-zero).
real16 ulpOf(real16 y) {
  int e = 0;
  frexpq(y, &e);
  return ldexpq(1.0Q, e - 113);
}

//! The error of y = log(x) in ulps of y, from the reference.
real16 logErrorUlps(real16 x, real16 y) {
  const Wide d = Wide{y, 0} - referenceLog(x);
  return fabsq(d.hi + d.lo) / ulpOf(y);
}

//! The error of y = exp(x) in ulps of y: log y - x is y's relative error.
real16 expErrorUlps(real16 x, real16 y) {
  const Wide d = referenceLog(y) - Wide{x, 0};
  return fabsq(d.hi + d.lo) * y / ulpOf(y);
}

// Arguments for log: the whole normal range, dense near 1 (from both sides, down to 1 ulp away),
// near powers of 2 and near the boundaries of the reduction's table (every 1/256 of a binade).
struct LogDraw {
  std::mt19937_64 gen{20261227};
  real16 uniform01() { return static_cast<real16>(gen() >> 11) * 0x1p-53Q + static_cast<real16>(gen() >> 11) * 0x1p-106Q; }
  real16 operator()() {
    switch (gen() % 4) {
      case 0: {
        const u128 b = ((u128(gen()) << 64) | gen()) & ((u128(1) << 112) - 1);
        return OfBits(b | (u128(1 + gen() % 32766) << 112));
      }
      case 1: {
        const real16 d = ldexpq(uniform01(), -static_cast<int>(gen() % 113));
        return gen() % 2 ? 1 + d : 1 - d / 2;
      }
      case 2: {
        const real16 d = ldexpq(uniform01(), -static_cast<int>(gen() % 113));
        return ldexpq(gen() % 2 ? 1 + d : 1 - d / 2, static_cast<int>(gen() % 200) - 100);
      }
      default: {
        const real16 edge = 1 + static_cast<real16>(gen() % 256) / 256;
        const real16 d = ldexpq(uniform01(), -static_cast<int>(40 + gen() % 73));
        return ldexpq(gen() % 2 ? edge + d : edge - d, static_cast<int>(gen() % 60) - 30);
      }
    }
  }
};

// Arguments for exp: the whole range to the overflow and underflow edges, near 0 (down to the
// arguments that go to expq), and near the boundaries of the reduction (odd multiples of ln2/256).
struct ExpDraw {
  std::mt19937_64 gen{20261228};
  real16 uniform01() { return static_cast<real16>(gen() >> 11) * 0x1p-53Q + static_cast<real16>(gen() >> 11) * 0x1p-106Q; }
  real16 operator()() {
    const real16 sign = gen() % 2 ? 1 : -1;
    switch (gen() % 4) {
      case 0:
        return sign * 11360 * uniform01();
      case 1:
        return sign * ldexpq(1 + uniform01(), -static_cast<int>(gen() % 130));
      case 2: {
        const real16 edge = gen() % 2 ? 11356.5234062941439488Q : -11355.1375902121000175Q;
        return edge + 2 * (uniform01() - 0.5Q);
      }
      default: {
        const real16 half = (2 * static_cast<real16>(static_cast<int>(gen() % 20000) - 10000) + 1) *
                            (0.69314718055994530941723212145817656807Q / 256);
        return half + ldexpq(uniform01() - 0.5Q, -static_cast<int>(40 + gen() % 70));
      }
    }
  }
};

// Within 2 ulps of logq and expq (each within about 1 ulp of the truth), the same NaNs and
// infinities, and zero bit for bit where they give zero.
bool Within2UlpsOf(real16 got, real16 want) {
  if (want != want || isinfq(want) || want == 0) return SameResult(got, want);
  return fabsq(got - want) <= 2 * ulpOf(want);
}

} // namespace

TEST(QuadArith, LogAndExpOfMillionsOfArgumentsStayWithin2UlpsOfTheLibrary) {
  LogDraw logDraw;
  ExpDraw expDraw;
  int64 nBadLog = 0, nBadExp = 0;
  for (int64 k = 0; k < 2000000; ++k) {
    const real16 x = logDraw();
    if (!Within2UlpsOf(QuadArith::log(x), logq(x))) ++nBadLog;
    const real16 y = expDraw();
    if (!Within2UlpsOf(QuadArith::exp(y), expq(y))) ++nBadExp;
  }
  EXPECT_EQ(nBadLog, 0);
  EXPECT_EQ(nBadExp, 0);
}

// Against the wide reference: within 1 ulp everywhere (a fault of a few ulps, or of a table
// entry, shows at once), near 1 and near 0 included.
TEST(QuadArith, LogAndExpAreWithin1UlpOfAWideReference) {
  LogDraw logDraw;
  ExpDraw expDraw;
  real16 worstLog = 0, worstExp = 0;
  for (int64 k = 0; k < 20000; ++k) {
    const real16 x = logDraw();
    const real16 y = QuadArith::log(x);
    if (y != 0) worstLog = fmaxq(worstLog, logErrorUlps(x, y));
    const real16 u = expDraw();
    const real16 v = QuadArith::exp(u);
    if (v != 0 && !isinfq(v) && v >= 0x1p-16382Q) worstExp = fmaxq(worstExp, expErrorUlps(u, v));
  }
  EXPECT_LT(worstLog, 1.0Q) << TestSupport::show(worstLog);
  EXPECT_LT(worstExp, 1.0Q) << TestSupport::show(worstExp);
  // The reference itself: log 2 and log 10 against their digits.
  EXPECT_BIT_EQ(ln2Wide().hi, 0.693147180559945309417232121458176568Q);
  EXPECT_BIT_EQ(referenceLog(10).hi, 2.30258509299404568401799145468436421Q);
}

// The table path nearest 1: x in [1 - 2^-8, 1 - 2^-9) and [1 + 2^-8, 1 + 2^-7), where |log x|
// comes down to 2^-9 and the ulp of the result to 2^-121. The fixed-point sum's error of about
// 2^-125 is then up to 1/16 ulp beside the final rounding's half ulp.
TEST(QuadArith, LogNextToTheNearOnePathIsWithinHalfAnUlpAndTheFixedPointError) {
  std::mt19937_64 gen{20261229};
  const auto uniform01 = [&] {
    return static_cast<real16>(gen() >> 11) * 0x1p-53Q + static_cast<real16>(gen() >> 11) * 0x1p-106Q;
  };
  real16 worstBelow = 0, worstAbove = 0;
  for (int64 k = 0; k < 20000; ++k) {
    const real16 below = 1 - 0x1p-8Q + 0x1p-9Q * uniform01(), above = 1 + 0x1p-8Q + 0x1p-8Q * uniform01();
    worstBelow = fmaxq(worstBelow, logErrorUlps(below, QuadArith::log(below)));
    worstAbove = fmaxq(worstAbove, logErrorUlps(above, QuadArith::log(above)));
  }
  EXPECT_LT(worstBelow, 0.5625Q) << TestSupport::show(worstBelow);
  EXPECT_LT(worstAbove, 0.5625Q) << TestSupport::show(worstAbove);
}

// Every entry of the reduction's tables: the first argument of each 1/256 of a binade for log,
// each tabulated power 2^(j/128) for exp.
TEST(QuadArith, EveryTableEntryGivesAResultWithin1Ulp) {
  for (int64 j = 0; j < 256; ++j)
    for (real16 x : {1 + static_cast<real16>(j) / 256, (1 + static_cast<real16>(j) / 256) * 0.5Q,
                     ldexpq(1 + static_cast<real16>(j) / 256 + 0x1p-60Q, 7)}) {
      if (x == 1) continue;
      EXPECT_LT(logErrorUlps(x, QuadArith::log(x)), 1.0Q) << TestSupport::show(x);
    }
  const Wide ln2 = ln2Wide();
  for (int64 j = 0; j < 128; ++j)
    for (int64 k : {-3, 0, 5}) {
      const Wide w = Wide{static_cast<real16>(128 * k + j), 0} * ln2 / Wide{128, 0};
      const real16 x = w.hi;  // within half an ulp of (128 k + j) ln2 / 128
      EXPECT_LT(expErrorUlps(x, QuadArith::exp(x)), 1.0Q) << TestSupport::show(x);
    }
}

TEST(QuadArith, LogAndExpEdgeCasesGiveWhatTheLibraryGives) {
  const real16 big = OfBits((u128(0x7ffe) << 112) | ((u128(1) << 112) - 1));  // largest finite
  const real16 tiny = OfBits(u128(1) << 112);                                  // smallest normal
  const real16 sub = OfBits(1), subMax = OfBits((u128(1) << 112) - 1);          // subnormals
  const real16 inf = big * 2, nan = inf - inf;
  for (real16 x : {0.0Q, -0.0Q, -1.0Q, -tiny, -big, sub, subMax, inf, -inf, nan, -nan, 1.0Q})
    EXPECT_TRUE(SameResult(QuadArith::log(x), logq(x))) << TestSupport::show(x);
  EXPECT_BIT_EQ(QuadArith::log(1.0Q), 0.0Q);
  // The ends of the normal range take the fast path.
  EXPECT_LT(logErrorUlps(tiny, QuadArith::log(tiny)), 1.0Q);
  EXPECT_LT(logErrorUlps(big, QuadArith::log(big)), 1.0Q);
  for (real16 x : {0.0Q, -0.0Q, sub, -sub, 0x1p-121Q, -0x1p-121Q, inf, -inf, nan, big, -big, 11355.0Q, -11355.0Q,
                   11356.5Q, 11357.0Q, -11355.2Q, -11400.0Q, -11433.0Q, -12000.0Q})
    EXPECT_TRUE(SameResult(QuadArith::exp(x), expq(x))) << TestSupport::show(x);
  EXPECT_BIT_EQ(QuadArith::exp(0.0Q), 1.0Q);
}

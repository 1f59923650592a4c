// QuadArith.hpp
// Binary128 product and sum, rounded to nearest-even like the compiler's own operators and
// bit for bit equal to them, but inline: the library routines behind the operators cost a call,
// a rounding-mode read and exception bookkeeping per operation, which dominates the long sums
// of the activity model. Operands or results outside the normal range (zero aside), infinities
// and NaNs go to the library operators, so every case gives what the operators give.
// log and exp for the hot paths of the binary128 evaluation: within 1 ulp (not always correctly
// rounded) and several times faster than the library's; the edge cases go to the library.
#pragma once
#include <emmintrin.h>

#include <cstdint>

#include "core/Real.hpp"

namespace QuadArith {

//! a * b and a + b through the operators; the rare cases of mul and add.
[[gnu::const]] real16 MulByOperator(real16 a, real16 b);
[[gnu::const]] real16 AddByOperator(real16 a, real16 b);
//! double(x) and real16(d) through the conversions; the rare cases of toDouble and fromDouble.
[[gnu::const]] double ToDoubleByConversion(real16 x);
[[gnu::const]] real16 FromDoubleByConversion(double d);

namespace detail {
using u128 = unsigned __int128;
using u64 = std::uint64_t;
constexpr u128 kSign = u128(1) << 127;
constexpr u128 kHidden = u128(1) << 112;
constexpr u128 kFrac = kHidden - 1;
// Through the vector registers, where a binary128 lives: a round trip through memory would
// stall on the store of two halves followed by one wide load.
inline u128 Bits(real16 x) {
  const __m128i v = __builtin_bit_cast(__m128i, x);
  const u64 lo = static_cast<u64>(_mm_cvtsi128_si64(v));
  const u64 hi = static_cast<u64>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
  return (u128(hi) << 64) | lo;
}
inline real16 FromBits(u128 b) {
  const __m128i lo = _mm_cvtsi64_si128(static_cast<long long>(static_cast<u64>(b)));
  const __m128i hi = _mm_cvtsi64_si128(static_cast<long long>(static_cast<u64>(b >> 64)));
  return __builtin_bit_cast(real16, _mm_unpacklo_epi64(lo, hi));
}
inline unsigned BiasedExp(u128 b) { return static_cast<unsigned>(b >> 112) & 0x7fffu; }
} // namespace detail

//! The natural logarithm within 1 ulp; log(1) = 0 and near 1 the error stays relative. Zero,
//! negative, subnormal, infinite and NaN arguments give what logq gives.
[[gnu::const]] real16 log(real16 x);
//! The exponential within 1 ulp. |x| < 2^-120, results outside the normal range, infinities and
//! NaNs give what expq gives.
[[gnu::const]] real16 exp(real16 x);

//! a * b, bit for bit as the operator gives it.
[[gnu::const]] inline real16 mul(real16 a, real16 b) {
  using namespace detail;
  const u128 ua = Bits(a), ub = Bits(b);
  const unsigned ea = BiasedExp(ua), eb = BiasedExp(ub);
  const u128 sign = (ua ^ ub) & kSign;
  if (ea - 1 >= 0x7ffeu || eb - 1 >= 0x7ffeu) [[unlikely]] {
    // A zero times a finite number is a zero of the product's sign.
    const bool za = (ua << 1) == 0, zb = (ub << 1) == 0;
    if ((za && eb != 0x7fffu) || (zb && ea != 0x7fffu)) return FromBits(sign);
    return MulByOperator(a, b);
  }
  // 113 x 113 bit significands in 64-bit limbs; the product has 225 or 226 bits.
  const u128 ma = (ua & kFrac) | kHidden, mb = (ub & kFrac) | kHidden;
  const u64 a0 = static_cast<u64>(ma), a1 = static_cast<u64>(ma >> 64);
  const u64 b0 = static_cast<u64>(mb), b1 = static_cast<u64>(mb >> 64);
  const u128 p00 = u128(a0) * b0, mid = u128(a0) * b1 + u128(a1) * b0, p11 = u128(a1) * b1;
  const u128 t = (p00 >> 64) + static_cast<u64>(mid);
  const u64 w0 = static_cast<u64>(p00), w1 = static_cast<u64>(t);
  const u128 high = p11 + (mid >> 64) + (t >> 64);
  u128 q = (high << 16) | (w1 >> 48);
  const u64 r1 = w1 & ((u64(1) << 48) - 1);
  int e = static_cast<int>(ea) + static_cast<int>(eb) - 16383;
  bool guard, sticky;
  if (q >> 113) {
    guard = (q & 1) != 0;
    sticky = (r1 | w0) != 0;
    q >>= 1;
    ++e;
  } else {
    guard = ((r1 >> 47) & 1) != 0;
    sticky = ((r1 & ((u64(1) << 47) - 1)) | w0) != 0;
  }
  if (guard && (sticky || (q & 1))) {
    ++q;
    if (q >> 113) {
      q >>= 1;
      ++e;
    }
  }
  if (e < 1 || e > 0x7ffe) [[unlikely]] return MulByOperator(a, b);
  return FromBits(sign | (u128(static_cast<unsigned>(e)) << 112) | (q & kFrac));
}

//! a + b, bit for bit as the operator gives it.
[[gnu::const]] inline real16 add(real16 a, real16 b) {
  using namespace detail;
  u128 ua = Bits(a), ub = Bits(b);
  unsigned ea = BiasedExp(ua), eb = BiasedExp(ub);
  if (ea - 1 >= 0x7ffeu || eb - 1 >= 0x7ffeu) [[unlikely]] {
    // A zero added to a finite non-zero number leaves it; two zeros go by the sign rules.
    const bool za = (ua << 1) == 0, zb = (ub << 1) == 0;
    if (zb && !za && ea != 0x7fffu) return a;
    if (za && !zb && eb != 0x7fffu) return b;
    if (za && zb) return FromBits(ua & ub & kSign);
    return AddByOperator(a, b);
  }
  if ((ua & ~kSign) < (ub & ~kSign)) {
    const u128 tu = ua;
    ua = ub;
    ub = tu;
    const unsigned te = ea;
    ea = eb;
    eb = te;
  }
  const u128 sign = ua & kSign;
  const bool lSubtract = ((ua ^ ub) & kSign) != 0;
  // Three extra low bits: guard, round and sticky.
  const u128 ma = ((ua & kFrac) | kHidden) << 3;
  u128 mb = ((ub & kFrac) | kHidden) << 3;
  const unsigned d = ea - eb;
  if (d >= 120)
    mb = 1;
  else if (d > 0)
    mb = (mb >> d) | u128((mb & ((u128(1) << d) - 1)) != 0);
  int e = static_cast<int>(ea);
  u128 m;
  if (!lSubtract) {
    m = ma + mb;
    if (m >> 116) {
      m = (m >> 1) | (m & 1);
      ++e;
    }
  } else {
    m = ma - mb;
    if (m == 0) return FromBits(0);
    const u64 hi = static_cast<u64>(m >> 64);
    const int lz = hi ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<u64>(m));
    const int s = lz - 12;
    if (s > 0) {
      m <<= s;
      e -= s;
    }
  }
  const unsigned rest = static_cast<unsigned>(m) & 7u;
  m >>= 3;
  if (rest > 4 || (rest == 4 && (m & 1))) {
    ++m;
    if (m >> 113) {
      m >>= 1;
      ++e;
    }
  }
  if (e < 1 || e > 0x7ffe) [[unlikely]] return AddByOperator(a, b);
  return FromBits(sign | (u128(static_cast<unsigned>(e)) << 112) | (m & kFrac));
}

//! a - b, bit for bit as the operator gives it.
inline real16 sub(real16 a, real16 b) {
  if (b != b) [[unlikely]] return a - b;
  return add(a, -b);
}

//! double(x), bit for bit as the conversion gives it (nearest, ties to even).
[[gnu::const]] inline double toDouble(real16 x) {
  using namespace detail;
  const u128 b = Bits(x);
  const unsigned e = BiasedExp(b);
  // Results in double's normal range only: 16383 - 1022 .. 16383 + 1023 (a carry out of the
  // largest binade goes to the conversion too).
  if (e - 15361u > 2045u) [[unlikely]] {
    if ((b << 1) == 0) return static_cast<u64>(b >> 64) ? -0.0 : 0.0;
    return ToDoubleByConversion(x);
  }
  const u64 frac = static_cast<u64>((b & kFrac) >> 60);  // the leading 52 of the 112 bits
  const u64 rest = static_cast<u64>(b) & ((u64(1) << 60) - 1);
  u64 d = (static_cast<u64>(e - 15360u) << 52) | frac;
  constexpr u64 half = u64(1) << 59;
  if (rest > half || (rest == half && (d & 1))) ++d;
  if ((d >> 52) >= 2047u) [[unlikely]] return ToDoubleByConversion(x);
  d |= static_cast<u64>(b >> 64) & (u64(1) << 63);
  return __builtin_bit_cast(double, d);
}

//! real16(d): exact; bit for bit as the conversion gives it.
[[gnu::const]] inline real16 fromDouble(double d) {
  using namespace detail;
  const u64 u = __builtin_bit_cast(u64, d);
  const unsigned e = static_cast<unsigned>(u >> 52) & 0x7ffu;
  if (e - 1u >= 0x7feu) [[unlikely]] {
    if ((u << 1) == 0) return FromBits(u128(u >> 63) << 127);
    return FromDoubleByConversion(d);
  }
  const u128 b = (u128(u >> 63) << 127) | (u128(e + 15360u) << 112) | (u128(u & ((u64(1) << 52) - 1)) << 60);
  return FromBits(b);
}

} // namespace QuadArith

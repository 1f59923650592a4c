// PrintedValues_routines.cpp
#include "reports/PrintedValues_routines.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace PrintedValues_routines {

namespace {

//! Results kept by the bits of their argument, one slot per hash (a clash evaluates anew). A
//! seawater problem prints some 60 distinct values; 512 slots keep nearly all of them.
class Memo {
 public:
  template <typename F>
  real16 of(real16 x, F f) {
    std::uint64_t w[2];
    std::memcpy(w, &x, sizeof w);
    const std::uint64_t h = (w[0] ^ (w[1] * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
    Slot& s = slots_[h >> (64 - Bits)];
    if (!s.used || s.key[0] != w[0] || s.key[1] != w[1]) {
      s.value = f(x);
      s.key[0] = w[0];
      s.key[1] = w[1];
      s.used = true;
    }
    return s.value;
  }

 private:
  static constexpr int Bits = 9;
  struct Slot {
    std::uint64_t key[2] = {0, 0};
    real16 value = 0;
    bool used = false;
  };
  std::array<Slot, std::size_t{1} << Bits> slots_{};
};

Memo ExpMemo, Log10Memo;

} // namespace

real16 expOf(real16 x) {
  return ExpMemo.of(x, [](real16 v) { return exp(v); });
}

real16 log10Of(real16 x) {
  return Log10Memo.of(x, [](real16 v) { return log10(v); });
}

} // namespace PrintedValues_routines

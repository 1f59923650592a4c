// The built-in reaction equations hold no pole or logarithm inside the problems' temperatures:
// each ln K, and the water density behind ln Kw, is smooth across the whole range by the
// criterion that measures the parameter equations' limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/SmoothnessSweep.hpp"
#include "reactions/ReactionEquations_routines.hpp"

namespace RE = ReactionEquations_routines;

namespace {

template <typename F>
int firstUsable(F f) {
  std::vector<real16> v(SmoothnessSweep::kPoints);
  for (int k = 0; k < SmoothnessSweep::kPoints; ++k) v[k] = f(SmoothnessSweep::T(k));
  return SmoothnessSweep::firstUsable({v});
}

TEST(ReactionEquationLimits, EveryBuiltInEquationIsSmoothAcrossTheRange) {
  for (int64 n = 1; n <= 16; ++n)
    EXPECT_EQ(firstUsable([n](real16 T) { return RE::CalcKEql_MS(T, 1, n); }), 1) << "equation " << n;
  EXPECT_EQ(firstUsable([](real16 T) { return RE::CalcRhoWater(T); }), 1) << "water density";
}

} // namespace

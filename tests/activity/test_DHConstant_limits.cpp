// The low-temperature limit of the Debye-Hueckel equations, measured as the parameter equations'
// are: code 2 holds 1/(T - 263), and its values must be smooth exactly from the limit that the
// table gives it; code 1 has no such term and is smooth across the problems' range.
#include <gtest/gtest.h>

#include <vector>

#include "activity/DHConstant_routines.hpp"
#include "params/ParamEquations_routines.hpp"
#include "params/SmoothnessSweep.hpp"
#include "support/TestSupport.hpp"

namespace {

std::vector<std::vector<real16>> sweep(real16 (*Aphi)(const real16&, const real16&)) {
  std::vector<real16> v(SmoothnessSweep::kPoints);
  for (int k = 0; k < SmoothnessSweep::kPoints; ++k) v[k] = Aphi(SmoothnessSweep::T(k), 1);
  return {v};
}

TEST(DHConstantLimits, EachEquationIsSmoothFromItsLimitUp) {
  const ParamEquations_routines::LowTLimit* l = ParamEquations_routines::LowTLimitOf(0, 2);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(SmoothnessSweep::firstUsable(sweep(DHConstant_routines::AphiCalc_Moller)),
            SmoothnessSweep::index(l->Tusable));
  EXPECT_GT(l->Tusable, l->Tsingular);
  EXPECT_EQ(ParamEquations_routines::LowTLimitOf(0, 1), nullptr);
  EXPECT_EQ(SmoothnessSweep::firstUsable(sweep(DHConstant_routines::AphiCalc_Archer)), 1);
}

} // namespace

// CO2 between gas and solution: the Henry's-law constant, the fugacity coefficient and the
// activity of CO2(aq) in equilibrium with a given pCO2 or fCO2.
#include <gtest/gtest.h>

#include <random>

#include "carbonate/CO2Gas_routines.hpp"
#include "support/TestSupport.hpp"

using namespace CO2Gas_routines;

TEST(CalcKH_CO2, publishedValueAt25C) {
  const real16 KH = CalcKH_CO2(298.15Q);
  EXPECT_ABS_CLOSE(KH, 0.0340533Q, 5e-8Q);  // to the printed digits
  EXPECT_ABS_CLOSE(log10(KH), -1.467841Q, 5e-7Q);
}

TEST(CalcFugCoeffCO2, publishedValueAt25CAnd1atm) {
  EXPECT_ABS_CLOSE(CalcFugCoeffCO2(298.15Q, 1, 1 - 4e-4Q), 0.996809Q, 5e-7Q);
}

// ln(phi) of a virial gas is proportional to the pressure, and the gas of pure CO2 (h = 0) has
// the second virial coefficient alone; checked over the temperatures and pressures of a run.
TEST(CalcFugCoeffCO2, lnPhiIsLinearInPressureAcrossTemperatures) {
  std::mt19937_64 rng(1974);
  std::uniform_real_distribution<double> uT(253.15, 323.15), uP(0.2, 3), uH(0.99, 1);
  for (int k = 0; k < 100; ++k) {
    const real16 T = uT(rng), P = uP(rng), h = uH(rng);
    const real16 lnPhi = log(CalcFugCoeffCO2(T, P, h));
    EXPECT_REL_CLOSE(log(CalcFugCoeffCO2(T, 2 * P, h)), 2 * lnPhi, 1e-30Q) << k;
    EXPECT_LT(lnPhi, 0) << "CO2 is a sub-ideal gas near room temperature";
    // Changing h changes only the 2 h^2 delta term.
    const real16 lnPhi0 = log(CalcFugCoeffCO2(T, P, 0));
    const real16 delta = (57.7Q - 0.118Q * T) * 1e-6Q * (P * 101325) / (8.31446Q * T);
    EXPECT_REL_CLOSE(lnPhi - lnPhi0, 2 * h * h * delta, 1e-28Q) << k;
  }
}

TEST(CalcCO2aqFromGas, fugacityIsIndependentOfPressureAndPartialPressureTakesPhi) {
  std::mt19937_64 rng(2026);
  std::uniform_real_distribution<double> uT(253.15, 323.15), uP(0.5, 2), uV(5e-5, 2e-3);
  for (int k = 0; k < 100; ++k) {
    const real16 T = uT(rng), P = uP(rng), V = uV(rng);
    const real16 KH = CalcKH_CO2(T);
    EXPECT_BIT_EQ(CalcCO2aqFromGas(T, P, V, 2), CalcCO2aqFromGas(T, 1, V, 2));
    EXPECT_REL_CLOSE(CalcCO2aqFromGas(T, P, V, 2), KH * V, 1e-33Q);
    const real16 a = CalcCO2aqFromGas(T, P, V, 1);
    EXPECT_REL_CLOSE(a / (KH * V), CalcFugCoeffCO2(T, P, 1 - V / P), 1e-32Q) << k;
    EXPECT_LT(a, KH * V);
  }
  // 400 uatm of CO2 at 25 C: phi taken with 1 - 0.0004.
  EXPECT_REL_CLOSE(CalcCO2aqFromGas(298.15Q, 1, 4e-4Q, 1), 0.0340533Q * 0.996809Q * 4e-4Q, 2e-6Q);
}

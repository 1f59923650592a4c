// A single 1-1 salt, NaCl at 298.15 K (beta0 0.0765, beta1 0.2664, Cphi 0.00127 so C0 = Cphi/2,
// alpha 2, b 1.2), against a careful evaluation of the standard Pitzer formulas and, loosely,
// against published values.
#include "activity/ActCoeffCalcs_routines.hpp"
#include "activity/DHConstant_routines.hpp"
#include "activity/Tessel_routines.hpp"
#include "support/TestSupport.hpp"
#include "ActivityFixture.hpp"

using namespace ActivityFixture;

namespace {

struct Result {
  real16 lnGammaNa, lnGammaCl, phi, lnAw, GexRT;
};

Result SolveNaCl(real16 m) {
  Composition s({m}, {m}, {});
  Result r{};
  const int64 one = 1;
  ActCoeffCalcs_routines::CalcActCoeffs(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, s.lnCat, s.lnAn, s.lnNeut, r.phi,
                                        r.lnAw, r.GexRT, s.iCat, s.iAn, s.iNeut, one, one, one, s.userI, s.userR);
  r.lnGammaNa = s.lnCat(1);
  r.lnGammaCl = s.lnAn(1);
  return r;
}

void SetNaCl() {
  SetSystem({{"NA", 1}}, {{"CL", 1}}, {});
  SetBC(1, 1, 0.0765Q, 0.2664Q, 0.00127Q / 2);
}

} // namespace

TEST(NaCl, CarefulValuesWithAphiHeldAt0_3915) {
  SetNaCl();
  DHConstant_routines::Aphi = 0.3915Q;
  const Result one = SolveNaCl(1.0Q);
  EXPECT_ABS_CLOSE(one.lnGammaNa, -0.4223446328Q, 6e-11Q);
  EXPECT_BIT_EQ(one.lnGammaNa, one.lnGammaCl);  // a 1-1 salt: both ions alike
  EXPECT_ABS_CLOSE(exp(one.lnGammaNa), 0.6555081Q, 6e-8Q);
  EXPECT_ABS_CLOSE(one.phi, 0.9358687740Q, 6e-11Q);
  EXPECT_ABS_CLOSE(one.GexRT, -0.716426813638Q, 6e-13Q);
  EXPECT_REL_CLOSE(one.lnAw, -0.01801528Q * 2 * one.phi, 1e-32Q);

  const Result tenth = SolveNaCl(0.1Q);
  EXPECT_ABS_CLOSE(tenth.lnGammaNa, -0.2525089806Q, 6e-11Q);
  EXPECT_ABS_CLOSE(tenth.phi, 0.9320694542Q, 6e-11Q);
}

TEST(NaCl, WithTheProgramsOwnAphi) {
  SetNaCl();
  Tessel_related::iDH = 1;
  DHConstant_routines::AphiCalc(298.15Q, 1.0Q);
  const Result one = SolveNaCl(1.0Q);
  EXPECT_ABS_CLOSE(one.lnGammaNa, -0.4223008898Q, 6e-11Q);
  EXPECT_ABS_CLOSE(one.phi, 0.9358800161Q, 6e-11Q);
  EXPECT_ABS_CLOSE(Tessel_routines::FFunc, -0.735445931405733220Q, 6e-19Q);
}

// Published mean activity coefficients and osmotic coefficients at 0.1 and 1 mol/kg. They are
// given to three digits and come from measurements, not from this parameter set, so the model
// meets them within 2e-3 (gamma at 0.1 mol/kg is 0.7769 against 0.778).
TEST(NaCl, AgreesWithPublishedValuesToTheirDigits) {
  SetNaCl();
  DHConstant_routines::AphiCalc(298.15Q, 1.0Q);
  const Result tenth = SolveNaCl(0.1Q);
  EXPECT_ABS_CLOSE(exp(tenth.lnGammaNa), 0.778Q, 2e-3Q);
  EXPECT_ABS_CLOSE(tenth.phi, 0.932Q, 1e-3Q);
  const Result one = SolveNaCl(1.0Q);
  EXPECT_ABS_CLOSE(exp(one.lnGammaNa), 0.657Q, 3e-3Q);
  EXPECT_ABS_CLOSE(one.phi, 0.936Q, 1e-3Q);
}

TEST(NaCl, SingleSaltTotals) {
  // I = m, B0ca_T = m^2 beta0, B1ca_Ta - B1ca_Tb = m^2 beta1 (e^-x - g(x)) at x = 2 sqrt(m), no C1.
  SetNaCl();
  DHConstant_routines::Aphi = 0.3915Q;
  const real16 m = 0.7Q;
  SolveNaCl(m);
  using namespace Tessel_routines;
  EXPECT_REL_CLOSE(Ionstr, m, 1e-33Q);
  EXPECT_REL_CLOSE(B0ca_T, m * m * 0.0765Q, 1e-32Q);
  const real16 x = 2 * sqrt(m), e = exp(-x), g = 2 * (1 - (1 + x) * e) / (x * x);
  EXPECT_REL_CLOSE(B1ca_Ta - B1ca_Tb, m * m * 0.2664Q * (e - g), 1e-30Q);
  EXPECT_BIT_EQ(C1ca_Ta, 0.0Q);
  EXPECT_BIT_EQ(C1ca_Tb, 0.0Q);
}

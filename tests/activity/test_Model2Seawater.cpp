// Seawater with the parameters of built-in model 2, through the entry with the source "model":
// the entry creates the parameter arrays, evaluates every parameter and Aphi, and follows the
// temperature. The identities and the self-test derivatives hold for the whole model.
#include <random>

#include "activity/ActCoeffCalcs_routines.hpp"
#include "activity/DHConstant_routines.hpp"
#include "activity/DerivCheck_routines.hpp"
#include "catalogue/FillParamEqns_routines.hpp"
#include "species/Tessel_related.hpp"
#include "params/CatalogueTestSupport.hpp"
#include "params/ParamEquations.hpp"
#include "params/ParamEquations_reference.hpp"
#include "params/ParamModels_reference.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/ParamsBase_routines.hpp"
#include "species/Species_reference.hpp"
#include "support/ReferenceSpeciesFixture.hpp"
#include "support/TestSupport.hpp"
#include "ActivityFixture.hpp"

namespace TR = Tessel_related;
using ActivityFixture::Composition;

namespace {

// The seawater system of model 2 with the model's equations attached to its Base records.
void StartSeawater() {
  TestSupport::LoadReferenceSpecies();
  ParamEquations_reference::InitParamEqns();
  CatalogueTest::setSystem({"H", "NA", "K", "MG", "CA", "SR", "MGOH", "MGF", "CAF"},
                           {"CL", "SO4", "HSO4", "OH", "BR", "F", "HCO3", "CO3", "BOH4"},
                           {"CO2", "BOH3", "HF", "MGCO3", "CACO3", "SRCO3"});
  for (int64 i = 1; i <= TR::NC; ++i) TR::CatCHRG(i) = Species_reference::RefCations(TR::iCatRef(i)).Charge;
  for (int64 i = 1; i <= TR::NA; ++i) TR::AnCHRG(i) = Species_reference::RefAnions(TR::iAnRef(i)).Charge;
  ParamEquations::addModelEquations(2);
  ParamsBase_routines::CreateBaseStructures(TR::NC, TR::NA, TR::NN);
  ParamEquations::addEquationsToBase();
  TR::CalcSource.Params(1) = "model";
}

// Seawater of salinity 35 at 25 C [mol/kg water], with small amounts of the ion pairs.
Composition SeawaterComposition() {
  return Composition({8e-9Q, 0.4861Q, 0.01058Q, 0.05475Q, 0.01065Q, 9.4e-5Q, 1e-7Q, 1.5e-6Q, 2e-7Q},
                     {0.5658Q, 0.02927Q, 1e-9Q, 3e-6Q, 8.7e-4Q, 4e-5Q, 1.6e-3Q, 1.8e-5Q, 8e-5Q},
                     {1.1e-5Q, 3.3e-4Q, 1e-10Q, 2.5e-5Q, 1e-5Q, 1e-8Q});
}

struct Outputs {
  real16 phi = 0, lnAw = 0, gex = 0;
};

Outputs Evaluate(Composition& s, real16 T) {
  Outputs o;
  const int64 one = 1;
  ActCoeffCalcs_routines::CalcActCoeffs(T, 1.0Q, s.mCat, s.mAn, s.mNeut, s.lnCat, s.lnAn, s.lnNeut, o.phi, o.lnAw,
                                        o.gex, s.iCat, s.iAn, s.iNeut, one, one, one, s.userI, s.userR);
  return o;
}

} // namespace

TEST(Model2Seawater, IdentitiesAndSelfTestsHold) {
  StartSeawater();
  Composition s = SeawaterComposition();
  const Outputs o = Evaluate(s, 298.15Q);
  ASSERT_TRUE(ParamArrays_routines::Beta0_ca.allocated());
  // Seawater of salinity 35 at 25 C has an osmotic coefficient near 0.90.
  EXPECT_ABS_CLOSE(o.phi, 0.90Q, 0.01Q);
  real16 sumM = 0, sumMlnGamma = 0;
  for (int64 i = 1; i <= TR::NC; ++i) sumM += s.mCat(i), sumMlnGamma += s.mCat(i) * s.lnCat(i);
  for (int64 i = 1; i <= TR::NA; ++i) sumM += s.mAn(i), sumMlnGamma += s.mAn(i) * s.lnAn(i);
  for (int64 i = 1; i <= TR::NN; ++i) sumM += s.mNeut(i), sumMlnGamma += s.mNeut(i) * s.lnNeut(i);
  EXPECT_REL_CLOSE(o.gex, sumM * (1 - o.phi) + sumMlnGamma, 1e-30Q);
  Array1<real16> contrib;
  contrib.allocate(33);
  real16 deriv = 0;
  const int64 NA_ = 2, SO4 = 2, CO2 = 1, MG = 4;
  DerivCheck_routines::SetCalc(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, NA_, 1, deriv, contrib);
  EXPECT_REL_CLOSE(deriv, s.lnCat(NA_), 1e-20Q);
  DerivCheck_routines::SetCalc(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, MG, 1, deriv, contrib);
  EXPECT_REL_CLOSE(deriv, s.lnCat(MG), 1e-20Q);
  DerivCheck_routines::SetCalc(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, SO4, 2, deriv, contrib);
  EXPECT_REL_CLOSE(deriv, s.lnAn(SO4), 1e-20Q);
  DerivCheck_routines::SetCalc(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, CO2, 3, deriv, contrib);
  EXPECT_REL_CLOSE(deriv, s.lnNeut(CO2), 1e-20Q);
  DerivCheck_routines::SetCalc(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, 0, 0, deriv, contrib);
  EXPECT_REL_CLOSE(1 - deriv / sumM, o.phi, 1e-20Q);
}

TEST(Model2Seawater, ANewTemperatureReEvaluatesTheModel) {
  StartSeawater();
  Composition s = SeawaterComposition();
  Evaluate(s, 298.15Q);
  const real16 aphi25 = DHConstant_routines::Aphi, beta0 = ParamArrays_routines::Beta0_ca(2, 1);
  const real16 lnNa25 = s.lnCat(2);
  Evaluate(s, 278.15Q);
  EXPECT_LT(DHConstant_routines::Aphi, aphi25);
  EXPECT_NE(ParamArrays_routines::Beta0_ca(2, 1), beta0);
  EXPECT_NE(s.lnCat(2), lnNa25);
  // Back at 25 C the first values come back exactly.
  Evaluate(s, 298.15Q);
  EXPECT_BIT_EQ(DHConstant_routines::Aphi, aphi25);
  EXPECT_BIT_EQ(s.lnCat(2), lnNa25);
}

TEST(Model2Seawater, TheDoubleInstanceFollowsTheBinary128Model) {
  // A seeded family of compositions around seawater (salinity 5 to 45, each species scaled
  // apart, now and then one absent) and temperatures where model 2 is usable (269.10 K up): the
  // double evaluation agrees with the binary128 one to double rounding, and a double evaluation
  // in between leaves the binary128 results unchanged to the last bit.
  StartSeawater();
  std::mt19937_64 rng(35);
  std::uniform_real_distribution<double> u(0, 1);
  const Composition base = SeawaterComposition();
  for (int k = 0; k < 200; ++k) {
    const real16 T = real16(269.10 + 53 * u(rng)), S = real16(5 + 40 * u(rng));
    SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S));
    Composition s = base;
    const int64 absent = static_cast<int64>(u(rng) * 40);  // a species index, or none past the end
    for (int64 i = 1; i <= TR::NC; ++i) s.mCat(i) *= S / 35 * real16(0.3 + 2.7 * u(rng)) * (i == absent ? 0 : 1);
    for (int64 i = 1; i <= TR::NA; ++i)
      s.mAn(i) *= S / 35 * real16(0.3 + 2.7 * u(rng)) * (i + TR::NC == absent ? 0 : 1);
    for (int64 i = 1; i <= TR::NN; ++i) s.mNeut(i) *= S / 35 * real16(0.3 + 2.7 * u(rng));
    const Outputs q = Evaluate(s, T);
    const Composition first = s;

    Array1<double> mc, ma, mn, lc, la, ln;
    mc.allocate(TR::NC), ma.allocate(TR::NA), mn.allocate(TR::NN);
    lc.allocate(TR::NC), la.allocate(TR::NA), ln.allocate(TR::NN);
    for (int64 i = 1; i <= TR::NC; ++i) mc(i) = double(s.mCat(i));
    for (int64 i = 1; i <= TR::NA; ++i) ma(i) = double(s.mAn(i));
    for (int64 i = 1; i <= TR::NN; ++i) mn(i) = double(s.mNeut(i));
    double phi = 0, lnAw = 0;
    const int64 one = 1;
    // At another temperature first, so that the binary128 model has to follow it back.
    ActCoeffCalcs_routines::CalcActCoeffs(T + 1, 1.0Q, mc, ma, mn, lc, la, ln, phi, lnAw, s.iCat, s.iAn, s.iNeut, one,
                                          one, s.userI, s.userR);
    ActCoeffCalcs_routines::CalcActCoeffs(T, 1.0Q, mc, ma, mn, lc, la, ln, phi, lnAw, s.iCat, s.iAn, s.iNeut, one,
                                          one, s.userI, s.userR);
    for (int64 i = 1; i <= TR::NC; ++i) EXPECT_NEAR(lc(i), double(first.lnCat(i)), 1e-12) << "cation " << i;
    for (int64 i = 1; i <= TR::NA; ++i) EXPECT_NEAR(la(i), double(first.lnAn(i)), 1e-12) << "anion " << i;
    for (int64 i = 1; i <= TR::NN; ++i) EXPECT_NEAR(ln(i), double(first.lnNeut(i)), 1e-12) << "neutral " << i;
    EXPECT_NEAR(phi, double(q.phi), 1e-13);
    EXPECT_NEAR(lnAw, double(q.lnAw), 1e-14);

    const Outputs again = Evaluate(s, T);
    EXPECT_TRUE(again.lnAw == q.lnAw && again.phi == q.phi && again.gex == q.gex);
    for (int64 i = 1; i <= TR::NC; ++i) EXPECT_TRUE(s.lnCat(i) == first.lnCat(i)) << "cation " << i;
    for (int64 i = 1; i <= TR::NA; ++i) EXPECT_TRUE(s.lnAn(i) == first.lnAn(i)) << "anion " << i;
    for (int64 i = 1; i <= TR::NN; ++i) EXPECT_TRUE(s.lnNeut(i) == first.lnNeut(i)) << "neutral " << i;
  }
}

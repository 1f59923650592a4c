// Seawater quantities of a solved composition: every record on both bases from a hand-set
// composition, the gates of absent or zero species, and relations between the records of
// seeded compositions.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "carbonate/CarbonateFixture.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "carbonate/SeawaterProperties_routines.hpp"
#include "support/TestSupport.hpp"

using namespace SeawaterProperties_related;
using namespace SeawaterProperties_routines;
using CarbonateTest::Composition;
using CarbonateTest::kSeawater;
using CarbonateTest::lnGammaCO2;
using CarbonateTest::Molality;
using CarbonateTest::T25;
using CarbonateTest::seawater;

namespace {

void calc(const Composition& c, real16 T = T25, real16 S = 35) {
  CalcSeawaterProperties(S, T, 1, c.mCat, c.mAn, c.mNeut, c.lnNeut);
}

} // namespace

TEST(CalcSeawaterProperties, everyRecordOfAHandSetSeawaterOnBothBases) {
  CarbonateTest::setSeawaterSystem();
  SetupSeawaterProperties();
  const Composition c = seawater();
  calc(c);
  auto m = [&](const char* s, int64 t) { return c.m(s, t); };
  real16 mass = 1000;
  for (const Molality& x : kSeawater) mass += x.m * CarbonateTest::massOf(x.s);
  const real16 f = 1000 / mass;
  EXPECT_REL_CLOSE(SolnBasisFactor, f, 1e-32Q);
  EXPECT_BIT_EQ(Salinity_saved, 35.0Q);

  const real16 H_F = m("H", 1), H_T = H_F + m("HSO4", 2), H_SW = H_T + m("HF", 3);
  const real16 CO3_T = m("CO3", 2) + m("MGCO3", 3) + m("CACO3", 3) + m("SRCO3", 3);
  const real16 aCO2_ = m("CO2", 3) * exp(lnGammaCO2);
  const real16 KH = 0.0340533Q, phi = 0.996809Q;  // published values at 25 C, 1 atm
  struct Row {
    SeawaterProperty& r;
    real16 v1, v2, tol;
  };
  const real16 alk = m("HCO3", 2) + 2 * CO3_T + m("BOH4", 2) + m("OH", 2) + m("MGOH", 1) + m("HPO4", 2) +
                     2 * m("PO4", 2) + m("SIOOH3", 2) + m("NH3", 3) - H_T - m("HF", 3) - m("H3PO4", 3);
  const real16 dic = CO3_T + m("HCO3", 2) + m("CO2", 3);
  const real16 caco3 = (m("CA", 1) + m("CAF", 1) + m("CACO3", 3)) * CO3_T;
  const Row rows[] = {
      {pH_F, -log10(H_F), -log10(H_F * f), 1e-32Q},
      {pH_T, -log10(H_T), -log10(H_T * f), 1e-32Q},
      {pH_SW, -log10(H_SW), -log10(H_SW * f), 1e-32Q},
      {fCO2, aCO2_ / KH, aCO2_ / KH, 2e-6Q},
      {pCO2, aCO2_ / KH / phi, aCO2_ / KH / phi, 2e-6Q},
      {DIC, dic, dic * f, 1e-32Q},
      {TotAlk, alk, alk * f, 1e-30Q},
      {Ca_CO3, caco3, caco3 * f * f, 1e-32Q},
  };
  for (const Row& r : rows) {
    EXPECT_REL_CLOSE(r.r.Value(1), r.v1, r.tol) << r.r.ShortName;
    EXPECT_REL_CLOSE(r.r.Value(2), r.v2, r.tol) << r.r.ShortName;
  }
  EXPECT_BIT_EQ(aCO2, aCO2_);

  // The constants: hydrogen of the scale times the ratio; basis 2 with f, K*(H2O) with f^2.
  const real16 ratio[7] = {0,
                           m("HCO3", 2) / m("CO2", 3),
                           CO3_T / m("HCO3", 2),
                           m("BOH4", 2) / m("BOH3", 3),
                           m("OH", 2) + m("MGOH", 1),
                           (m("F", 2) + m("MGF", 1) + m("CAF", 1)) / m("HF", 3),
                           m("SO4", 2) / m("HSO4", 2)};
  for (int64 k = 1; k <= 6; ++k) {
    const real16 fk = k == 4 ? f * f : f;
    EXPECT_REL_CLOSE(KStar_F(k).Value(1), H_F * ratio[k], 1e-31Q) << k;
    EXPECT_REL_CLOSE(KStar_F(k).Value(2), H_F * ratio[k] * fk, 1e-31Q) << k;
    if (k <= 5) {
      EXPECT_REL_CLOSE(KStar_T(k).Value(1), H_T * ratio[k], 1e-31Q) << k;
      EXPECT_REL_CLOSE(KStar_T(k).Value(2), H_T * ratio[k] * fk, 1e-31Q) << k;
    } else {
      EXPECT_BIT_EQ(KStar_T(k).Value(1), 0.0Q);
    }
    if (k <= 4) {
      EXPECT_REL_CLOSE(KStar_SW(k).Value(1), H_SW * ratio[k], 1e-31Q) << k;
      EXPECT_REL_CLOSE(KStar_SW(k).Value(2), H_SW * ratio[k] * fk, 1e-31Q) << k;
    } else {
      EXPECT_BIT_EQ(KStar_SW(k).Value(1), 0.0Q);
    }
  }
  // A basis-2 pH is the basis-1 pH less log10 f.
  EXPECT_REL_CLOSE(pH_T.Value(2), pH_T.Value(1) - log10(f), 1e-32Q);
  // Alkalinity is the quantity of the carbonate tables.
  Carbonate_related::SetupCarbonateTables();
  EXPECT_REL_CLOSE(TotAlk.Value(1), Carbonate_related::CalcAlkalinity(c.mCat, c.mAn, c.mNeut), 1e-31Q);
  EXPECT_REL_CLOSE(DIC.Value(1), Carbonate_related::CalcDIC(c.mCat, c.mAn, c.mNeut), 1e-32Q);
}

// Without carbonate ion pairs the carbonate totals are the free carbonate.
TEST(CalcSeawaterProperties, carbonateTotalsWithoutIonPairs) {
  CarbonateTest::setSystem({"NA", "CA", "H"}, {"CL", "SO4", "HSO4", "OH", "HCO3", "CO3"}, {"CO2"});
  SetupSeawaterProperties();
  Composition c;
  c.set("NA", 1, 0.5Q);
  c.set("CA", 1, 0.01Q);
  c.set("H", 1, 1e-8Q);
  c.set("CL", 2, 0.5Q);
  c.set("SO4", 2, 0.01Q);
  c.set("HSO4", 2, 3e-9Q);
  c.set("OH", 2, 1e-6Q);
  c.set("HCO3", 2, 2e-3Q);
  c.set("CO3", 2, 1e-4Q);
  c.set("CO2", 3, 1e-5Q);
  calc(c);
  EXPECT_REL_CLOSE(KStar_F(2).Value(1), 1e-8Q * (1e-4Q / 2e-3Q), 1e-32Q);
  EXPECT_REL_CLOSE(Ca_CO3.Value(1), 0.01Q * 1e-4Q, 1e-32Q);
  EXPECT_REL_CLOSE(DIC.Value(1), 1e-4Q + 2e-3Q + 1e-5Q, 1e-32Q);
  EXPECT_REL_CLOSE(KStar_F(4).Value(1), 1e-8Q * 1e-6Q, 1e-32Q);
  EXPECT_FALSE(pH_SW.lCalc);
  EXPECT_BIT_EQ(pH_SW.Value(1), 0.0Q);
  EXPECT_BIT_EQ(KStar_F(5).Value(1), 0.0Q);
}

// A problem whose CO2 and CO3 are 0: the records that need them stay 0, and the activity of CO2
// is that of this problem, not of the one before.
TEST(CalcSeawaterProperties, zeroMolalitiesLeaveTheirRecordsAtZeroAndResetTheCO2Activity) {
  CarbonateTest::setSeawaterSystem();
  SetupSeawaterProperties();
  Composition c = seawater();
  calc(c);
  ASSERT_GT(aCO2, 0);
  ASSERT_GT(DIC.Value(1), 0);
  c.set("CO3", 2, 0);
  c.set("CO2", 3, 0);
  calc(c, 288.15Q, 30);
  for (SeawaterProperty* r : {&DIC, &TotAlk, &Ca_CO3, &pCO2, &fCO2, &KStar_F(1), &KStar_T(1), &KStar_SW(1),
                              &KStar_F(2), &KStar_T(2), &KStar_SW(2)}) {
    EXPECT_FALSE(r->lCalc) << r->ShortName;
    EXPECT_BIT_EQ(r->Value(1), 0.0Q);
    EXPECT_BIT_EQ(r->Value(2), 0.0Q);
  }
  EXPECT_BIT_EQ(aCO2, 0.0Q);
  EXPECT_BIT_EQ(Salinity_saved, 30.0Q);
  EXPECT_GT(pH_T.Value(1), 0);
  EXPECT_GT(KStar_F(3).Value(1), 0);
}

// Seeded compositions at temperatures of a run: the records agree with each other as the
// chemistry demands: K* on two scales differ by the ratio of their hydrogen concentrations,
// fCO2 K_H is the CO2 activity, pCO2 phi is fCO2, and each pK* of basis 2 moves by log10 f.
TEST(CalcSeawaterProperties, recordsOfRandomCompositionsAreMutuallyConsistent) {
  CarbonateTest::setSeawaterSystem();
  SetupSeawaterProperties();
  std::mt19937_64 rng(35);
  std::uniform_real_distribution<double> uT(253.15, 323.15), uLn(-1, 1);
  for (int k = 0; k < 60; ++k) {
    Composition c;
    c.randomise(rng);
    for (int64 i = 1; i <= Tessel_related::NN; ++i) c.lnNeut(i) = uLn(rng);
    const real16 T = uT(rng);
    calc(c, T);
    SCOPED_TRACE("case " + std::to_string(k));
    const real16 f = SolnBasisFactor;
    EXPECT_GT(f, 0);
    EXPECT_LE(f, 1);
    const real16 rT = pow(10.0Q, pH_F.Value(1) - pH_T.Value(1));
    const real16 rSW = pow(10.0Q, pH_F.Value(1) - pH_SW.Value(1));
    for (int64 kk = 1; kk <= 6; ++kk) {
      const real16 fk = kk == 4 ? f * f : f;
      EXPECT_REL_CLOSE(KStar_F(kk).Value(2), KStar_F(kk).Value(1) * fk, 1e-32Q) << kk;
      if (kk <= 5) {
        EXPECT_REL_CLOSE(KStar_T(kk).Value(1), KStar_F(kk).Value(1) * rT, 1e-30Q) << kk;
      }
      if (kk <= 4) {
        EXPECT_REL_CLOSE(KStar_SW(kk).Value(1), KStar_F(kk).Value(1) * rSW, 1e-30Q) << kk;
      }
    }
    const real16 a = c.m("CO2", 3) * exp(c.lnNeut(KeySpecies_routines::iCO2));
    EXPECT_REL_CLOSE(aCO2, a, 1e-33Q);
    EXPECT_REL_CLOSE(fCO2.Value(1) * CalcKH_CO2(T), a, 1e-32Q);
    EXPECT_BIT_EQ(fCO2.Value(2), fCO2.Value(1));
    EXPECT_REL_CLOSE(pCO2.Value(1) * CalcFugCoeffCO2(T, 1, 1 - fCO2.Value(1)), fCO2.Value(1), 1e-32Q);
    EXPECT_BIT_EQ(pCO2.Value(2), pCO2.Value(1));
    for (SeawaterProperty* r : {&pH_F, &pH_T, &pH_SW})
      EXPECT_REL_CLOSE(r->Value(2), r->Value(1) - log10(f), 1e-30Q) << r->ShortName;
  }
}

// The relation of a fixed pCO2 to the pCO2 reported: the conversion to the CO2 activity takes phi
// at 1 - pCO2, the report at 1 - fCO2, so the round trip is close but not exact.
TEST(CalcSeawaterProperties, pCO2RoundTripThroughTheCO2Activity) {
  CarbonateTest::setSeawaterSystem();
  SetupSeawaterProperties();
  Composition c = seawater();
  const real16 p = 4e-4Q;
  const real16 a = CO2Gas_routines::CalcCO2aqFromGas(T25, 1, p, 1);
  c.set("CO2", 3, a / exp(lnGammaCO2));
  calc(c);
  EXPECT_REL_CLOSE(pCO2.Value(1), p, 1e-8Q);
  EXPECT_GT(abs(pCO2.Value(1) - p), 1e-12Q * p);
  EXPECT_REL_CLOSE(fCO2.Value(1), p * CalcFugCoeffCO2(T25, 1, 1 - p), 1e-32Q);
}

// Seawater and buffer quantities at the points of the sensitivity calculation.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "carbonate/ASWbuffer_related.hpp"
#include "carbonate/CarbonateFixture.hpp"
#include "carbonate/SeawaterDerivs_routines.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "carbonate/SeawaterProperties_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace SeawaterDerivs_routines;
using namespace SeawaterProperties_related;
using CarbonateTest::Composition;

namespace {

constexpr int64 Jmax = 6;

// The driver's point tables: rows of the full composition arrays, one column per point.
struct Points {
  // The rows run to NCmax, NAmax and NNmax rather than to the current counts, and the column is
  // the point. Seawater and Buffer hold one row per result item, found through the iItem of its
  // record.
  Array2<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut, Seawater, Buffer;
  Array1<real16> Osm, lnAw;
  Points() {
    using namespace Tessel_related;
    for (auto* a : {&mCat, &lnCat}) { a->allocate(NCmax, Jmax); a->fill(0); }
    for (auto* a : {&mAn, &lnAn}) { a->allocate(NAmax, Jmax); a->fill(0); }
    for (auto* a : {&mNeut, &lnNeut}) { a->allocate(NNmax, Jmax); a->fill(0); }
    Seawater.allocate(nSeawaterItems, Jmax);
    // The value -7 marks rows that were never written. It has to differ from 1, which is what a
    // record that is not computed receives, and from 0.
    Seawater.fill(-7);
    Buffer.allocate(ASWbuffer_related::nBufferItems, Jmax);
    Buffer.fill(-7);
    Osm.allocate(Jmax);
    lnAw.allocate(Jmax);
  }
  // Copies whole columns, including the rows beyond NC, NA and NN, so a later change to the
  // composition does not reach the table.
  void setColumn(int64 j, const Composition& c) {
    for (int64 i = 1; i <= Tessel_related::NCmax; ++i) { mCat(i, j) = c.mCat(i); lnCat(i, j) = c.lnCat(i); }
    for (int64 i = 1; i <= Tessel_related::NAmax; ++i) { mAn(i, j) = c.mAn(i); lnAn(i, j) = c.lnAn(i); }
    for (int64 i = 1; i <= Tessel_related::NNmax; ++i) { mNeut(i, j) = c.mNeut(i); lnNeut(i, j) = c.lnNeut(i); }
  }
  // Of the three ln arrays only that of the neutrals is passed, since the CO2 rows are the ones
  // that need an activity coefficient.
  void seawater() { AssignSeawaterDerivs(298.15Q, 1, mCat, mAn, mNeut, lnNeut, Seawater); }
};

// Lists the records that own a result row: eight quantities and the 6 + 5 + 4 constants of the
// free, total and seawater scales, 23 in all. KStar_T(6), KStar_SW(5) and KStar_SW(6) have no
// item, and their iItem of 0 would not be a valid row.
std::vector<SeawaterProperty*> itemRecords() {
  std::vector<SeawaterProperty*> r = {&pH_T, &pH_SW, &pH_F, &pCO2, &fCO2, &DIC, &TotAlk, &Ca_CO3};
  for (int64 k = 1; k <= 6; ++k) {
    r.push_back(&KStar_F(k));
    if (k <= 5) r.push_back(&KStar_T(k));
    if (k <= 4) r.push_back(&KStar_SW(k));
  }
  return r;
}

} // namespace

// Every point at the solved problem: the rows reproduce the values of the seawater calculation.
TEST(AssignSeawaterDerivs, unperturbedPointsReproduceTheProblemsValues) {
  CarbonateTest::setSeawaterSystem();
  SetupSeawaterProperties();
  const Composition c = CarbonateTest::seawater();
  // Has to run before the points are assigned: it sets the lCalc flags that decide which rows are
  // computed, and the record values and aCO2 that the rows are compared with.
  SeawaterProperties_routines::CalcSeawaterProperties(35, 298.15Q, 1, c.mCat, c.mAn, c.mNeut, c.lnNeut);
  Points p;
  for (int64 j = 1; j <= Jmax; ++j) p.setColumn(j, c);
  p.seawater();
  const std::vector<SeawaterProperty*> records = itemRecords();
  ASSERT_EQ(records.size(), 23u);
  for (int64 j = 1; j <= Jmax; ++j) {
    // Points are on basis 1, so each row is compared with Value(1) and never with Value(2).
    for (SeawaterProperty* r : {&pH_T, &pH_SW, &pH_F, &Ca_CO3}) EXPECT_BIT_EQ(p.Seawater(r->iItem, j), r->Value(1));
    EXPECT_REL_CLOSE(p.Seawater(DIC.iItem, j), DIC.Value(1), 1e-32Q);
    for (SeawaterProperty* r : records) {
      // The short names of the constants are the ones that begin with K, which selects the 15
      // equilibrium constants from the list. They are allowed a small relative error, unlike the
      // pH rows, which must agree in every bit.
      if (r->ShortName[0] != 'K') continue;
      EXPECT_REL_CLOSE(p.Seawater(r->iItem, j), r->Value(1), 1e-30Q) << r->ShortName;
    }
    // The CO2 rows hold the activity, not fCO2 or pCO2.
    EXPECT_BIT_EQ(p.Seawater(pCO2.iItem, j), SeawaterProperties_routines::aCO2);
    EXPECT_BIT_EQ(p.Seawater(fCO2.iItem, j), SeawaterProperties_routines::aCO2);
    // The points take the phosphate, silicate and ammonia terms like the solution's alkalinity.
    ASSERT_GT(c.m("HPO4", 2) + 2 * c.m("PO4", 2) + c.m("SIOOH3", 2) + c.m("NH3", 3) - c.m("H3PO4", 3), 0);
    // The assertion before this line keeps the comparison meaningful: with a net phosphate,
    // silicate and ammonia contribution of zero, a sum that left these terms out would pass as
    // well.
    EXPECT_BIT_EQ(p.Seawater(TotAlk.iItem, j), TotAlk.Value(1));
  }
}

TEST(AssignSeawaterDerivs, alkalinityOfASystemWithoutPhosphateSilicateOrAmmonia) {
  CarbonateTest::setSystem({"NA", "MG", "CA", "H", "MGOH"}, {"CL", "SO4", "HSO4", "OH", "HCO3", "CO3", "BOH4", "F"},
                           {"CO2", "BOH3", "HF", "MGCO3", "CACO3"});
  SetupSeawaterProperties();
  Composition c;
  for (const CarbonateTest::Molality& x : CarbonateTest::kSeawater) c.set(x.s, x.t, x.m);
  SeawaterProperties_routines::CalcSeawaterProperties(35, 298.15Q, 1, c.mCat, c.mAn, c.mNeut, c.lnNeut);
  Points p;
  for (int64 j = 1; j <= Jmax; ++j) p.setColumn(j, c);
  p.seawater();
  // Here the terms of the absent species must drop out of both calculations alike, so the points
  // still have to match the alkalinity of the problem.
  for (int64 j = 1; j <= Jmax; ++j) EXPECT_REL_CLOSE(p.Seawater(TotAlk.iItem, j), TotAlk.Value(1), 1e-31Q);
}

// Seeded perturbed points, each column its own composition: each row at point j is the quantity
// of column j, and a record that the problem does not compute is 1 everywhere.
TEST(AssignSeawaterDerivs, eachPointFromItsOwnColumnAndRowsNotComputedAreOne) {
  CarbonateTest::setSeawaterSystem();
  SetupSeawaterProperties();
  Composition c = CarbonateTest::seawater();
  // Set before the calculation because the flags are taken from this composition. DIC, alkalinity,
  // Ca_CO3 and the second constant on all three scales are then not computed.
  c.set("CO3", 2, 0);  // the problem has no free carbonate
  SeawaterProperties_routines::CalcSeawaterProperties(35, 298.15Q, 1, c.mCat, c.mAn, c.mNeut, c.lnNeut);
  std::mt19937_64 rng(105);
  std::uniform_real_distribution<double> u(0.9, 1.1);
  Points p;
  // One element more than the points, so that column j of the table and cols[j] share the same
  // 1-based index; cols[0] is not used.
  std::vector<Composition> cols(Jmax + 1);
  for (int64 j = 1; j <= Jmax; ++j) {
    cols[j] = c;
    // The factor between 0.9 and 1.1 keeps positive molalities positive and leaves the zero of CO3
    // at zero, so no point departs from the flags of the problem.
    for (int64 i = 1; i <= Tessel_related::NC; ++i) cols[j].mCat(i) *= static_cast<real16>(u(rng));
    for (int64 i = 1; i <= Tessel_related::NA; ++i) cols[j].mAn(i) *= static_cast<real16>(u(rng));
    for (int64 i = 1; i <= Tessel_related::NN; ++i) {
      cols[j].mNeut(i) *= static_cast<real16>(u(rng));
      cols[j].lnNeut(i) += static_cast<real16>(u(rng) - 1);
    }
    p.setColumn(j, cols[j]);
  }
  p.seawater();
  for (int64 j = 1; j <= Jmax; ++j) {
    const Composition& x = cols[j];
    auto m = [&](const char* s, int64 t) { return x.m(s, t); };
    SCOPED_TRACE("point " + std::to_string(j));
    // Hydrogen on the total scale is free H plus HSO4, and the seawater scale adds HF to it. The
    // free-scale constants below use m("H", 1) alone.
    const real16 H_T = m("H", 1) + m("HSO4", 2);
    EXPECT_REL_CLOSE(p.Seawater(pH_T.iItem, j), -log10(H_T), 1e-32Q);
    EXPECT_REL_CLOSE(p.Seawater(pH_SW.iItem, j), -log10(H_T + m("HF", 3)), 1e-32Q);
    EXPECT_REL_CLOSE(p.Seawater(KStar_T(1).iItem, j), H_T * m("HCO3", 2) / m("CO2", 3), 1e-31Q);
    // Ion pairs count with their ligand: MGOH is added to OH here, and MGF and CAF are added to F
    // in the fifth constant.
    EXPECT_REL_CLOSE(p.Seawater(KStar_F(4).iItem, j), m("H", 1) * (m("OH", 2) + m("MGOH", 1)), 1e-31Q);
    EXPECT_REL_CLOSE(p.Seawater(KStar_T(5).iItem, j),
                     H_T * (m("F", 2) + m("MGF", 1) + m("CAF", 1)) / m("HF", 3), 1e-31Q);
    EXPECT_REL_CLOSE(p.Seawater(KStar_F(6).iItem, j), m("H", 1) * m("SO4", 2) / m("HSO4", 2), 1e-31Q);
    // The expected value is the activity, molality times exp(ln gamma), with the shifted
    // coefficient of this very column; using the coefficient of the problem would fail.
    EXPECT_REL_CLOSE(p.Seawater(pCO2.iItem, j), m("CO2", 3) * exp(x.lnNeut(KeySpecies_routines::iCO2)), 1e-32Q);
    EXPECT_BIT_EQ(p.Seawater(pCO2.iItem, j), p.Seawater(fCO2.iItem, j));
    for (SeawaterProperty* r : {&DIC, &TotAlk, &Ca_CO3, &KStar_F(2), &KStar_T(2), &KStar_SW(2)})
      EXPECT_BIT_EQ(p.Seawater(r->iItem, j), 1.0Q) << r->ShortName;
  }
}

TEST(AssignSeawaterDerivs, noHydrogenIonStops) {
  CarbonateTest::setSystem({"NA"}, {"CL", "OH"}, {});
  SetupSeawaterProperties();
  Points p;
  // Without H the free pH cannot be computed, and as the other scales build on it the routine
  // stops instead of returning rows of 1. The fragments must appear in the text of the stop.
  TestSupport::expectFatalMessage([&] { p.seawater(); },
                                  {"Error: no H+ ion found (iH is 0) and the value of",
                                   "pH_F%lCalc is F. This should not occur. Stop in routine",
                                   "AssignSeawaterDerivs (module SeawaterDerivs_routines)."});
}

// The buffer records are never set up in a run: every point stays 1.
TEST(AssignASWbufferDerivs, withoutTheSetUpEveryPointIsOne) {
  CarbonateTest::setSystem({"NA", "H", "TRISH"}, {"CL", "OH", "SO4", "HSO4"}, {"TRIS"});
  Points p;
  p.Osm.fill(0.9Q);
  // Buffer starts at -7, so the ones expected below show that the routine writes every row even
  // when no record is to be computed.
  AssignASWbufferDerivs(298.15Q, 1, p.mCat, p.mAn, p.mNeut, p.Osm, p.lnAw, p.lnCat, p.lnAn, p.Buffer);
  for (int64 i = 1; i <= ASWbuffer_related::nBufferItems; ++i)
    for (int64 j = 1; j <= Jmax; ++j) EXPECT_BIT_EQ(p.Buffer(i, j), 1.0Q);
}

TEST(AssignASWbufferDerivs, pointsOfASetUpBufferMatchItsCalculation) {
  using namespace ASWbuffer_related;
  CarbonateTest::setSystem({"NA", "H", "TRISH"}, {"CL", "OH", "SO4", "HSO4"}, {"TRIS"});
  SetupASWbufferProperties();
  std::mt19937_64 rng(8);
  Points p;
  std::vector<Composition> cols(Jmax + 1);
  for (int64 j = 1; j <= Jmax; ++j) {
    cols[j].randomise(rng);
    // Position 2 is H and anion 1 is CL in this system. The values move with j, from -0.31 to
    // -0.36 and from -0.39 to -0.34, so a value taken from the wrong column shows up as a
    // difference.
    cols[j].lnCat(2) = -0.3Q - 0.01Q * j;
    cols[j].lnAn(1) = -0.4Q + 0.01Q * j;
    p.setColumn(j, cols[j]);
    p.Osm(j) = 0.9Q + 0.001Q * j;
    p.lnAw(j) = -0.018Q - 0.0001Q * j;
  }
  // Flags from the first point, as from the unperturbed problem.
  CalcASWbufferProperties(298.15Q, cols[1].mCat, cols[1].mAn, cols[1].mNeut, p.Osm(1), p.lnAw(1), cols[1].lnCat,
                          cols[1].lnAn);
  ASWbufferProperty* recs[8] = {&ASW_OsmCoeff, &ASW_lnAw,  &ASW_lnK_H2O,   &ASW_pH_F,
                                &ASW_pH_T,     &ASW_E_E0, &ASW_lnK_TrisH, &ASW_lnK_HSO4};
  // Fills all points before the loop below, which recalculates the records one point at a time and
  // overwrites their values; the table keeps its own numbers.
  AssignASWbufferDerivs(298.15Q, 1, p.mCat, p.mAn, p.mNeut, p.Osm, p.lnAw, p.lnCat, p.lnAn, p.Buffer);
  for (int64 j = 1; j <= Jmax; ++j) {
    CalcASWbufferProperties(298.15Q, cols[j].mCat, cols[j].mAn, cols[j].mNeut, p.Osm(j), p.lnAw(j), cols[j].lnCat,
                            cols[j].lnAn);
    // Both routines must evaluate each quantity in the same order of operations, since the values
    // are compared in every bit.
    for (ASWbufferProperty* r : recs) EXPECT_BIT_EQ(p.Buffer(r->iItem, j), r->Value) << r->ShortName << " " << j;
  }
}

// The special quantity: its keywords and their range messages, the problem's test that it can be
// formed, and its values at the points, by cases and by relations between the quantities on a
// seeded family of compositions.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "sensitivity/Sensitivity_routines.hpp"
#include "species/KeySpecies_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace Sensitivity_routines;
using TestSupport::expectFatalMessage;
namespace KS = KeySpecies_routines;

namespace {

constexpr int64 nPoints = 6;

//! Key species at fixed positions of a synthetic system (the previous positions put back after
//! each test), with point tables of one column per point.
class Special : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {KS::iH, KS::iCa, KS::iMgOH, KS::iMgF, KS::iCaF, KS::iCl, KS::iSO4, KS::iHSO4, KS::iOH,
              KS::iCO3, KS::iHCO3, KS::iBOH4, KS::iF, KS::iBOH3, KS::iCO2, KS::iHF, KS::iMgCO3, KS::iCaCO3,
              KS::iSrCO3};
    KS::iH = 1, KS::iCa = 2, KS::iMgOH = 3, KS::iMgF = 4, KS::iCaF = 5;
    KS::iCl = 1, KS::iSO4 = 2, KS::iHSO4 = 3, KS::iOH = 4, KS::iCO3 = 5, KS::iHCO3 = 6, KS::iBOH4 = 7, KS::iF = 8;
    KS::iBOH3 = 1, KS::iCO2 = 2, KS::iHF = 3, KS::iMgCO3 = 4, KS::iCaCO3 = 5, KS::iSrCO3 = 6;
    for (Array2<real16>* t : {&mCat, &mAn, &mNeut, &lnCat, &lnAn, &lnNeut}) t->allocate(8, nPoints);
    for (Array1<int64>* s : {&iCat, &iAn, &iNeut}) {
      s->allocate(8);
      s->fill(1);
    }
  }
  void TearDown() override {
    int64* k[] = {&KS::iH, &KS::iCa, &KS::iMgOH, &KS::iMgF, &KS::iCaF, &KS::iCl, &KS::iSO4, &KS::iHSO4, &KS::iOH,
                  &KS::iCO3, &KS::iHCO3, &KS::iBOH4, &KS::iF, &KS::iBOH3, &KS::iCO2, &KS::iHF, &KS::iMgCO3,
                  &KS::iCaCO3, &KS::iSrCO3};
    for (size_t i = 0; i < saved_.size(); ++i) *k[i] = saved_[i];
  }

  //! Random molalities (1e-6 to 0.5 mol/kg) and ln activity coefficients (-1 to 0.5) at every
  //! point.
  void randomize(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> lgm(-6, log10(0.5)), lng(-1, 0.5);
    for (Array2<real16>* t : {&mCat, &mAn, &mNeut})
      for (real16& x : *t) x = pow(10.0Q, static_cast<real16>(lgm(rng)));
    for (Array2<real16>* t : {&lnCat, &lnAn, &lnNeut})
      for (real16& x : *t) x = static_cast<real16>(lng(rng));
  }

  //! The quantity of keyword k with transformation tr at every point.
  std::vector<real16> values(const std::string& k, const std::string& tr = "") {
    FixedArray<std::string, 2> type;
    type(1) = k, type(2) = tr;
    std::vector<real16> v(nPoints);
    AssigSpecialValues(type, 298.15Q, 1, mCat, mAn, mNeut, lnCat, lnAn, lnNeut, v);
    return v;
  }

  //! The problem's test with the molalities of point 1.
  void tests(const std::string& k) {
    FixedArray<std::string, 2> type;
    type(1) = k;
    Array1<real16> c, a, n;
    c.allocate(8), a.allocate(8), n.allocate(8);
    for (int64 i = 1; i <= 8; ++i) c(i) = mCat(i, 1), a(i) = mAn(i, 1), n(i) = mNeut(i, 1);
    HDerivTests(type, iCat, iAn, iNeut, c, a, n);
  }

  Array2<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut;
  Array1<int64> iCat, iAn, iNeut;

 private:
  std::vector<int64> saved_;
};

FixedArray<int64, 3> choice(int64 n, int64 tr) {
  FixedArray<int64, 3> h;
  h(1) = n, h(2) = tr;
  return h;
}

} // namespace

TEST(SetHDerivType, NumbersGiveTheirKeywordsAndTransformations) {
  struct Case {
    int64 n, tr;
    const char *keyword, *transform;
  };
  for (const Case& c : {Case{0, 1, "", "log10"}, Case{1, 0, "free", ""}, Case{9, 0, "special", ""},
                        Case{13, 2, "K1_free", "ln"}, Case{14, 1, "K1_total", "log10"}, Case{27, 0, "KHSO4_free", ""}}) {
    FixedArray<std::string, 2> type;
    SetHDerivType(type, choice(c.n, c.tr));
    EXPECT_EQ(type(1), c.keyword);
    EXPECT_EQ(type(2), c.transform);
  }
}

// Out of range: element 1 is examined first, and element 2 only when element 1 is in range.
// "special" is already a logarithm that is negative in seawater, so it takes no transformation.
TEST(SetHDerivType, ValuesOutOfRangeAndATransformedSpecialCaseStop) {
  FixedArray<std::string, 2> type;
  const auto range = [](int64 element, int64 value, int64 highest) {
    return std::vector<std::string>{"Error: the value of iUserSensH(" + std::to_string(element) + ") (" +
                                        std::to_string(value) + ") has",
                                    "not been recognised (it should be 0 to " + std::to_string(highest) + "). Stop",
                                    "in routine SetHDerivType (module Sensitivity_routines)."};
  };
  for (const auto& [h, lines] : {std::pair{choice(28, 0), range(1, 28, 27)}, std::pair{choice(-1, 7), range(1, -1, 27)},
                                 std::pair{choice(3, 3), range(2, 3, 2)}, std::pair{choice(3, -1), range(2, -1, 2)}}) {
    const std::string out = TestSupport::stopOutput([&] { SetHDerivType(type, h); });
    EXPECT_EQ(out.find(" " + lines[0] + "\n " + lines[1] + "\n " + lines[2] + "\n"), 1u) << out;
  }
  for (int64 tr : {1, 2}) {
    const std::string out = TestSupport::stopOutput([&] { SetHDerivType(type, choice(9, tr)); });
    EXPECT_EQ(out.find(" Error: invalid input option in file BRN.sen. A log10() of\n the quantity selected for the"
                       " sensitivity calculation is not\n permitted. The requested calculation is noted below. Stop\n"
                       " in routine SetHDerivType (module Sensitivity_routines).\n\n \"special case\"\n"),
              1u)
        << out;
  }
}

TEST_F(Special, TheProblemsTestRefusesMissingActivityCoefficientsAndZeroSums) {
  std::mt19937_64 rng(7);
  randomize(rng);
  tests("");
  tests("KW_free");
  iAn(KS::iOH) = 0;
  expectFatalMessage([&] { tests("KW_free"); },
                     {"Error: for sensitivity calculation \"KW_free\" one or more of",
                      "the required activity coefficients are not being calculated",
                      "or molalities are zero. The value of lErrActCoeff is T,", "and that of lErrConc is F. Stop in routine",
                      "HDerivTests (module Sensitivities_routines)."});
  mAn(KS::iHCO3, 1) = mAn(KS::iCO3, 1) = mNeut(KS::iCO2, 1) = 0;
  expectFatalMessage([&] { tests("mCa.mCO3"); },
                     {"Error: for sensitivity calculation \"mCa.mCO3\" one or more of",
                      "the required activity coefficients are not being calculated",
                      "or molalities are zero. The value of lErrActCoeff is F,", "and that of lErrConc is T. Stop in routine",
                      "HDerivTests (module Sensitivities_routines)."});
  // An absent species has no activity coefficient to calculate.
  KS::iBOH4 = 0;
  expectFatalMessage([&] { tests("KBor_sws"); },
                     {"Error: for sensitivity calculation \"KBor_sws\" one or more of",
                      "the required activity coefficients are not being calculated",
                      "or molalities are zero. The value of lErrActCoeff is T,", "and that of lErrConc is F. Stop in routine",
                      "HDerivTests (module Sensitivities_routines)."});
}

// The scales without their species, and the transformations.
TEST_F(Special, ScalesWithoutTheirSpeciesAndTransformations) {
  std::mt19937_64 rng(11);
  randomize(rng);
  const std::vector<real16> free = values("free"), emf = values("emf");
  KS::iMgCO3 = KS::iCaCO3 = KS::iSrCO3 = 0;
  const std::vector<real16> k2 = values("K2_free");
  KS::iHF = 0;
  const std::vector<real16> sws = values("sws");
  KS::iHSO4 = 0;
  const std::vector<real16> total = values("total");
  for (int64 j = 1; j <= nPoints; ++j) {
    const size_t p = static_cast<size_t>(j - 1);
    EXPECT_BIT_EQ(free[p], mCat(1, j));
    EXPECT_BIT_EQ(total[p], mCat(1, j));
    EXPECT_BIT_EQ(sws[p], mCat(1, j) + mAn(3, j));
    EXPECT_BIT_EQ(k2[p], (mCat(1, j) * mAn(5, j)) / mAn(6, j));
    EXPECT_BIT_EQ(values("free", "log10")[p], -log10(mCat(1, j)));
    // The EMF is never transformed.
    EXPECT_BIT_EQ(values("emf", "log10")[p], emf[p]);
    EXPECT_BIT_EQ(values("emf", "ln")[p], emf[p]);
  }
}

// Relations between the quantities, on a seeded family of compositions: the scales add HSO4 and
// HF, each constant scales with its hydrogen concentration, the activity products and mean
// activity coefficient agree, the EMF is -RT/F ln(aH aCl), the "special" case is ln K*(HSO4),
// and ln is -ln(10) times the -log10 transformation.
TEST_F(Special, RelationsBetweenTheQuantitiesOnRandomCompositions) {
  std::mt19937_64 rng(20261227);
  const real16 RTF = 8.31446Q * 298.15Q / 96485.337Q;
  for (int trial = 0; trial < 40; ++trial) {
    randomize(rng);
    auto v = [&](const std::string& k, const std::string& tr = "") { return values(k, tr); };
    const auto free = v("free"), total = v("total"), sws = v("sws"), aH = v("activity"), aHaCl = v("aH.aCl"),
               g = v("gHCl"), emf = v("emf"), special = v("special"), kHSO4 = v("KHSO4_free");
    for (int64 j = 1; j <= nPoints; ++j) {
      const size_t p = static_cast<size_t>(j - 1);
      const real16 mHSO4 = mAn(3, j), mHF = mNeut(3, j), mCl = mAn(1, j);
      EXPECT_REL_CLOSE(total[p] - free[p], mHSO4, 1e-28Q);
      EXPECT_REL_CLOSE(sws[p] - total[p], mHF, 1e-25Q);
      for (const char* base : {"K1_", "K2_", "KBor_", "KW_"}) {
        const std::string b(base);
        EXPECT_REL_CLOSE(v(b + "total")[p] / v(b + "free")[p], total[p] / free[p], 1e-32Q) << b;
        EXPECT_REL_CLOSE(v(b + "sws")[p] / v(b + "free")[p], sws[p] / free[p], 1e-32Q) << b;
      }
      EXPECT_REL_CLOSE(v("KHF_total")[p] / v("KHF_free")[p], total[p] / free[p], 1e-32Q);
      EXPECT_REL_CLOSE(aHaCl[p], aH[p] * mCl * exp(lnAn(1, j)), 1e-32Q);
      EXPECT_REL_CLOSE(g[p] * g[p] * free[p] * mCl, aHaCl[p], 1e-32Q);
      EXPECT_REL_CLOSE(emf[p], -RTF * log(aHaCl[p]), 1e-30Q);
      EXPECT_REL_CLOSE(exp(special[p]), kHSO4[p], 1e-30Q);
      EXPECT_REL_CLOSE(v("K1_total", "ln")[p], -log(10.0Q) * v("K1_total", "log10")[p], 1e-32Q);
    }
  }
}

// A quotient by a zero molality, or a logarithm of zero, would put an infinity or NaN into the
// derivatives: the run stops with the quantity named.
TEST_F(Special, AQuantityWithoutAFiniteValueStops) {
  std::mt19937_64 rng(3);
  randomize(rng);
  mNeut(KS::iCO2, 4) = 0;
  for (const auto& [k, j] : {std::pair{std::string("K1_free"), 4}, std::pair{std::string("mCO2Star"), 4}}) {
    const std::string tr = k == "mCO2Star" ? "log10" : "";
    const std::string out = TestSupport::stopOutput([&] { values(k, tr); });
    EXPECT_EQ(out.find(" Error: the special quantity for sensitivity calculation \"" + k +
                       "\" has no finite value at point " + std::to_string(j) +
                       ": it\n divides by a zero molality or takes the logarithm of a value that is\n not positive. "
                       "Stop in routine AssigSpecialValues (module\n Sensitivity_routines).\n"),
              1u)
        << out;
  }
}

// The totals inside the quantities, on a seeded family of compositions: every species that a
// total holds (MgOH in OH, MgF and CaF in F, the carbonate ion pairs in CO3, CaCO3 and CaF in Ca)
// adds its molality with the weight of the rest of the formula, so raising it by d raises the
// quantity by that weight times d, however small the species is beside the total. The quantities that no scale relation reaches are checked
// against their chemistry: the stoichiometric mean activity coefficient is the mean one scaled by
// the free share of the hydrogen ion, the activity product is the product of the activities, and
// K1, K*(B(OH)3) undo to mH.
TEST_F(Special, TheTotalsAndTheQuantitiesOutsideTheScaleRelations) {
  std::mt19937_64 rng(20270101);
  enum Table { Cat, An, Neut };
  struct Case {
    const char* keyword;
    Table table;
    int64 index;
    //! The weight of the species at point j, from the molalities before it is raised.
    std::function<real16(int64)> weight;
  };
  auto CO3T = [this](int64 j) { return ((mAn(5, j) + mNeut(4, j)) + mNeut(5, j)) + mNeut(6, j); };
  auto CaT = [this](int64 j) { return (mCat(2, j) + mNeut(5, j)) + mCat(5, j); };
  auto mH = [this](int64 j) { return mCat(1, j); };
  auto mHPerHF = [this](int64 j) { return mCat(1, j) / mNeut(3, j); };
  auto mHPerHCO3 = [this](int64 j) { return mCat(1, j) / mAn(6, j); };
  const Case cases[] = {
      {"KW_free", Cat, 3, mH},
      {"KW_free", An, 4, mH},
      {"KHF_free", Cat, 4, mHPerHF},
      {"KHF_free", Cat, 5, mHPerHF},
      {"KHF_free", An, 8, mHPerHF},
      {"K2_free", Neut, 4, mHPerHCO3},
      {"K2_free", Neut, 5, mHPerHCO3},
      {"K2_free", Neut, 6, mHPerHCO3},
      {"mCa.mCO3", Cat, 2, CO3T},
      {"mCa.mCO3", Cat, 5, CO3T},
      {"mCa.mCO3", Neut, 6, CaT},
      {"mCa.mCO3", An, 5, CaT},
  };
  for (int trial = 0; trial < 20; ++trial) {
    for (const Case& c : cases) {
      randomize(rng);
      Array2<real16>& t = c.table == Cat ? mCat : c.table == An ? mAn : mNeut;
      const std::vector<real16> before = values(c.keyword);
      std::vector<real16> w(nPoints), d(nPoints);
      for (int64 j = 1; j <= nPoints; ++j) {
        const size_t p = static_cast<size_t>(j - 1);
        w[p] = c.weight(j);
        d[p] = 0.01Q * before[p] / w[p];  // a change of 1 %: no digits lost to cancellation
        t(c.index, j) = t(c.index, j) + d[p];
      }
      const std::vector<real16> after = values(c.keyword);
      for (size_t p = 0; p < static_cast<size_t>(nPoints); ++p)
        EXPECT_REL_CLOSE(after[p] - before[p], w[p] * d[p], 1e-26Q) << c.keyword << " species " << c.index;
    }
    randomize(rng);
    const auto gStoic = values("gHCl_stoic"), g = values("gHCl"), aCaCO3 = values("aCa.aCO3"),
               k1 = values("K1_free"), kBor = values("KBor_free"), co2 = values("mCO2Star");
    for (int64 j = 1; j <= nPoints; ++j) {
      const size_t p = static_cast<size_t>(j - 1);
      const real16 h = mCat(1, j);
      EXPECT_REL_CLOSE(gStoic[p] * gStoic[p], g[p] * g[p] * h / (h + mAn(3, j)), 1e-30Q);
      EXPECT_REL_CLOSE(log(aCaCO3[p]), log(mCat(2, j)) + lnCat(2, j) + log(mAn(5, j)) + lnAn(5, j), 1e-30Q);
      EXPECT_BIT_EQ(co2[p], mNeut(2, j));
      EXPECT_REL_CLOSE(k1[p] * mNeut(2, j) / mAn(6, j), h, 1e-30Q);
      EXPECT_REL_CLOSE(kBor[p] * mNeut(1, j) / mAn(7, j), h, 1e-30Q);
    }
  }
}

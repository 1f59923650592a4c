// The reaction checks after a solve: Q/K - 1 of every reaction of model 2 on a solved seawater
// composition, the tolerance and its boundary, reactions that cannot be tested, the water term,
// the flag of the column file, the stops of the getter, and the products held at the amount
// floor.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <random>
#include <string>
#include <vector>

#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reports/ResultInfo_routines.hpp"
#include "reports/ResultsFixture.hpp"
#include "solver/Solve_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace ResultInfo_routines;
using ReactionEquations_List::nReactionList;
using ReactionEquations_List::ReactionList;
using ResultsTest::Solved;

namespace {

void check(const Solved& x) {
  ReactionChecks(x.T, x.P, x.mCat, x.mAn, x.mNeut, x.lnCat, x.lnAn, x.lnNeut, x.lnAw);
  ReactionFlagString();
}

//! Position of the reaction whose product is Name.
int64 reactionOf(const std::string& Name) {
  for (int64 i = 1; i <= nReactionList; ++i)
    if (ReactionList(i).Eqn.Name(6) == Name) return i;
  ADD_FAILURE() << "no reaction for " << Name;
  return 0;
}

//! The solved seawater at a random temperature, its masters' molalities scaled by up to e^2 either
//! way and random ln gamma; the products are left as they were.
Solved randomComposition(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(0, 1);
  Solved x = ResultsTest::solvedSeawater();
  x.T = 253.15Q + 70 * static_cast<real16>(u(rng));
  for (int64 i = 1; i <= Tessel_related::NC; ++i) {
    x.mCat(i) *= exp(static_cast<real16>(4 * u(rng) - 2));
    x.lnCat(i) = static_cast<real16>(-2 * u(rng));
  }
  for (int64 j = 1; j <= Tessel_related::NA; ++j) {
    x.mAn(j) *= exp(static_cast<real16>(4 * u(rng) - 2));
    x.lnAn(j) = static_cast<real16>(-2 * u(rng));
  }
  for (int64 k = 1; k <= Tessel_related::NN; ++k) x.lnNeut(k) = static_cast<real16>(0.3 * u(rng));
  x.lnAw = static_cast<real16>(-0.05 * u(rng));
  return x;
}

} // namespace

TEST(ReactionChecks, systemWithoutReactionsCreatesNothingAndFlagsDash) {
  ResultsTest::setSmallSystem();
  const Solved x = ResultsTest::solvedSmall();
  check(x);
  EXPECT_EQ(nReactChecks, 0);
  EXPECT_FALSE(ResultReactions.allocated());
  EXPECT_EQ(NumReactionChecks(), 0);
  EXPECT_EQ(ReactionFlag, "-");
  TestSupport::expectFatalMessage([] { getItemReactCheck(1); },
                                  {"Error: the reaction index number (1) must be between 1",
                                   "and 0. Stop in in routine getItemReactCheck (module", "ResultInfo_routine."});
}

TEST(ReactionChecks, solvedSeawaterPassesEveryReaction) {
  ResultsTest::setSeawaterSystem();
  const Solved x = ResultsTest::solvedSeawater();
  check(x);
  ASSERT_GE(nReactionList, 10);
  EXPECT_EQ(nReactChecks, nReactionList);
  EXPECT_EQ(NumReactionChecks(), nReactionList);
  for (int64 i = 1; i <= nReactChecks; ++i) {
    bool lChecked = false, lPass = false;
    int64 iEqnRef = -1;
    std::string Product;
    real16 Deviation = 1, lnK = 0;
    getItemReactCheck(i, &lChecked, &lPass, &iEqnRef, &Product, &Deviation, &lnK);
    SCOPED_TRACE(Product);
    EXPECT_TRUE(lChecked);
    EXPECT_TRUE(lPass);
    EXPECT_EQ(Product, ReactionList(i).Eqn.Name(6));
    EXPECT_EQ(iEqnRef, ReactionList(i).iEqnRef);
    EXPECT_ABS_CLOSE(Deviation, 0.0Q, 1e-28Q);
    EXPECT_BIT_EQ(lnK, GibbsEnergies_routines::CalcKEql(x.T, x.P, i));
  }
  EXPECT_EQ(ReactionFlag, "-");
}

TEST(ReactionChecks, deviationBeyondTheToleranceFailsAndFlagsK) {
  ResultsTest::setSeawaterSystem();
  Solved x = ResultsTest::solvedSeawater();
  const int64 iHF = reactionOf("HF"), iCO2 = reactionOf("CO2");
  std::vector<real16> offset(static_cast<size_t>(nReactionList), 0.0Q);
  offset[iHF - 1] = log1pq(2.0e-6Q);   // Q/K - 1 = 2e-6: fails
  offset[iCO2 - 1] = log1pq(-0.9e-6Q);  // within the tolerance: passes
  ResultsTest::equilibrateProducts(x, offset);
  check(x);
  EXPECT_FALSE(ResultReactions(iHF).lPass);
  EXPECT_REL_CLOSE(ResultReactions(iHF).Deviation, 2.0e-6Q, 1e-20Q);
  EXPECT_TRUE(ResultReactions(iCO2).lPass);
  EXPECT_REL_CLOSE(ResultReactions(iCO2).Deviation, -0.9e-6Q, 1e-20Q);
  EXPECT_EQ(ReactionFlag, "K");

  // The next problem starts from a blank flag: back at equilibrium it is "-" again.
  ResultsTest::equilibrateProducts(x);
  check(x);
  EXPECT_TRUE(ResultReactions(iHF).lPass);
  EXPECT_EQ(ReactionFlag, "-");
}

TEST(ReactionChecks, toleranceBoundaryPassesAtEqualityOnly) {
  EXPECT_TRUE(lWithinTolerance(1.0e-6Q));
  EXPECT_TRUE(lWithinTolerance(-1.0e-6Q));
  EXPECT_FALSE(lWithinTolerance(nextafterq(1.0e-6Q, 1.0Q)));
  EXPECT_FALSE(lWithinTolerance(nextafterq(-1.0e-6Q, -1.0Q)));
  EXPECT_TRUE(lWithinTolerance(nextafterq(1.0e-6Q, 0.0Q)));

  // Through the checks: the closest deviations on either side of 1e-6 that a composition gives.
  ResultsTest::setSeawaterSystem();
  Solved x = ResultsTest::solvedSeawater();
  const int64 iHF = reactionOf("HF");
  std::vector<real16> offset(static_cast<size_t>(nReactionList), 0.0Q);
  offset[iHF - 1] = log1pq(1.0e-6Q - 1e-24Q);
  ResultsTest::equilibrateProducts(x, offset);
  check(x);
  EXPECT_TRUE(ResultReactions(iHF).lPass);
  EXPECT_EQ(ReactionFlag, "-");
  offset[iHF - 1] = log1pq(1.0e-6Q + 1e-24Q);
  ResultsTest::equilibrateProducts(x, offset);
  check(x);
  EXPECT_FALSE(ResultReactions(iHF).lPass);
  EXPECT_EQ(ReactionFlag, "K");
}

TEST(ReactionChecks, zeroMolalityOfAReactantOrProductSkipsTheTest) {
  ResultsTest::setSeawaterSystem();
  Solved x = ResultsTest::solvedSeawater();
  std::vector<real16> offset(static_cast<size_t>(nReactionList), log1pq(1e-3Q));  // every one would fail
  ResultsTest::equilibrateProducts(x, offset);
  // F is a reactant of HF, MGF and CAF; CACO3 is a product.
  x.mAn(9) = 0;
  x.mNeut(5) = 0;
  check(x);
  for (const char* Name : {"HF", "MGF", "CAF", "CACO3"}) {
    const ReactionCheck& r = ResultReactions(reactionOf(Name));
    SCOPED_TRACE(Name);
    EXPECT_FALSE(r.lChecked);
    EXPECT_TRUE(r.lPass);
    EXPECT_BIT_EQ(r.Deviation, 0.0Q);
    EXPECT_BIT_EQ(r.lnK, 0.0Q);
    EXPECT_EQ(r.Product, Name);
  }
  EXPECT_FALSE(ResultReactions(reactionOf("HSO4")).lPass);
  EXPECT_EQ(ReactionFlag, "K");
}

TEST(ReactionChecks, waterEntersWithItsCoefficientTimesLnAw) {
  ResultsTest::setSeawaterSystem();
  Solved x = ResultsTest::solvedSeawater();
  const real16 delta = 0.01Q;
  x.lnAw += delta;  // after equilibration: only reactions with water move
  check(x);
  for (int64 i = 1; i <= nReactionList; ++i) {
    const ReactionEqn& e = ReactionList(i).Eqn;
    real16 nuWater = 0;  // net coefficient of water on the product side
    if (e.iType(6) == 0) nuWater += e.Stoich(6);
    for (int64 s = 1; s <= e.nReactants; ++s)
      if (e.iType(s) == 0) nuWater -= e.Stoich(s);
    SCOPED_TRACE(e.Name(6));
    EXPECT_ABS_CLOSE(ResultReactions(i).Deviation, expm1q(nuWater * delta), 1e-28Q);
  }
  // OH and MGOH take water as a reactant, CO2 and BOH3 give it back.
  EXPECT_LT(ResultReactions(reactionOf("OH")).Deviation, 0);
  EXPECT_GT(ResultReactions(reactionOf("CO2")).Deviation, 0);
}

// Random compositions at random temperatures with random offsets from equilibrium: each deviation
// must be exp(offset) - 1, each verdict that of the tolerance, and the flag their summary.
TEST(ReactionChecks, seededFamilyOfPerturbedCompositions) {
  ResultsTest::setSeawaterSystem();
  std::mt19937_64 rng(20261226);
  std::uniform_real_distribution<double> u(0, 1);
  int nFailSeen = 0, nPassSeen = 0;
  for (int c = 0; c < 60; ++c) {
    Solved x = randomComposition(rng);
    std::vector<real16> offset;
    for (int64 i = 1; i <= nReactionList; ++i) offset.push_back(static_cast<real16>(4e-6 * u(rng) - 2e-6));
    ResultsTest::equilibrateProducts(x, offset);
    check(x);
    bool anyFail = false;
    for (int64 i = 1; i <= nReactionList; ++i) {
      const real16 want = expm1q(offset[i - 1]);
      // Both sides of the comparison come from ln Q - ln K; keep clear of rounding at the boundary.
      if (fabsq(fabsq(want) - 1.0e-6Q) < 1e-25Q) continue;
      const bool pass = fabsq(want) <= 1.0e-6Q;
      EXPECT_ABS_CLOSE(ResultReactions(i).Deviation, want, 1e-27Q) << "case " << c << ", reaction " << i;
      EXPECT_EQ(ResultReactions(i).lPass, pass) << "case " << c << ", reaction " << i;
      EXPECT_TRUE(ResultReactions(i).lChecked);
      anyFail = anyFail || !pass;
      (pass ? nPassSeen : nFailSeen) += 1;
    }
    EXPECT_EQ(ReactionFlag, anyFail ? "K" : "-") << "case " << c;
  }
  EXPECT_GT(nFailSeen, 100);
  EXPECT_GT(nPassSeen, 100);
}

TEST(ReactionChecks, getterRefusesIndexOutsideTheChecks) {
  ResultsTest::setSeawaterSystem();
  const Solved x = ResultsTest::solvedSeawater();
  check(x);
  const std::string n = std::to_string(nReactChecks);
  TestSupport::expectFatalMessage([] { getItemReactCheck(0); },
                                  {"Error: the reaction index number (0) must be between 1",
                                   "and " + n + ". Stop in in routine getItemReactCheck (module",
                                   "ResultInfo_routine."});
  TestSupport::expectFatalMessage([] { getItemReactCheck(nReactChecks + 1); },
                                  {"Error: the reaction index number (" + std::to_string(nReactChecks + 1) +
                                       ") must be between 1",
                                   "and " + n + ". Stop in in routine getItemReactCheck (module",
                                   "ResultInfo_routine."});
  // Only the outputs asked for are filled.
  std::string Product;
  getItemReactCheck(1, nullptr, nullptr, nullptr, &Product);
  EXPECT_EQ(Product, ReactionList(1).Eqn.Name(6));
}

// ---------------------------------------------------------------------------------------------
// Products held at the amount floor.

namespace {

//! The solver's amount floor for one test, put back afterwards.
struct FloorSetting {
  real16 saved = Solve_routines::MinBoundProduct;
  explicit FloorSetting(real16 Floor) { Solve_routines::MinBoundProduct = Floor; }
  ~FloorSetting() { Solve_routines::MinBoundProduct = saved; }
};

//! Random composition as randomComposition, then every product at equilibrium.
Solved randomSeawater(std::mt19937_64& rng) {
  Solved x = randomComposition(rng);
  ResultsTest::equilibrateProducts(x);
  return x;
}

} // namespace

// Seeded: one product per case moved off its equilibrium molality mEq (set by the fixture from
// ln K) to m = mEq e^r, with the floor placed either just under m (within the floor's margin, so
// m is on the floor) or well under it; or taken out (molality 0). A product on the floor above
// mEq is held there, with ln Q - ln K = Stoich ln(m / mEq) and mEq as its equilibrium molality;
// one below mEq or off the floor is not; one taken out beside present reactants is "not formed",
// with mEq as its equilibrium molality. No other reaction is touched.
TEST(FloorChecks, seededFamilyOfProductsMovedOntoTheFloorOrTakenOut) {
  ResultsTest::setSeawaterSystem();
  std::mt19937_64 rng(20261227);
  std::uniform_real_distribution<double> u(0, 1);
  int nHeld = 0, nBelowEquilibrium = 0, nOffTheFloor = 0, nNotFormed = 0;
  for (int c = 0; c < 90; ++c) {
    Solved x = randomSeawater(rng);
    const int64 i = 1 + static_cast<int64>(u(rng) * static_cast<double>(nReactionList)) % nReactionList;
    const ReactionEqn& e = ReactionList(i).Eqn;
    real16& m = ResultsTest::molality(x, e.iType(6), e.iSpecies(6));
    const real16 mEq = m;
    const int kind = c % 3;  // 0 on the floor, 1 off the floor, 2 taken out
    real16 r = static_cast<real16>(8 * u(rng) - 4);
    if (fabsq(r) < 1e-4Q) r = 1e-4Q;  // clear of the tolerance of the checks
    m = kind == 2 ? 0 : mEq * exp(r);
    const real16 Margin = kind == 0 ? static_cast<real16>(0.9e-3 * u(rng)) : static_cast<real16>(2e-3 + u(rng));
    const FloorSetting floor(kind == 2 ? 1e-23Q : m / (1 + Margin));
    check(x);
    SCOPED_TRACE("case " + std::to_string(c) + ", product " + e.Name(6));
    for (int64 k = 1; k <= nReactionList; ++k) {
      if (k == i) continue;
      EXPECT_FALSE(ResultReactions(k).lFloor) << ReactionList(k).Eqn.Name(6);
    }
    const ReactionCheck& t = ResultReactions(i);
    if (kind == 2) {
      EXPECT_TRUE(t.lFloor);
      EXPECT_FALSE(t.lFormed);
      EXPECT_FALSE(t.lChecked);
      EXPECT_BIT_EQ(t.mHeld, 0.0Q);
      EXPECT_REL_CLOSE(t.mEquil, mEq, 1e-25Q);
      ++nNotFormed;
    } else {
      const bool held = kind == 0 && r > 0;
      EXPECT_EQ(t.lFloor, held);
      if (held) {
        EXPECT_TRUE(t.lFormed);
        EXPECT_ABS_CLOSE(t.lnQK, e.Stoich(6) * r, 1e-25Q);
        EXPECT_REL_CLOSE(t.mEquil, mEq, 1e-25Q);
        EXPECT_BIT_EQ(t.mHeld, m);
      }
      (held ? nHeld : kind == 0 ? nBelowEquilibrium : nOffTheFloor) += 1;
    }
    EXPECT_EQ(lProductsAtFloor, t.lFloor);
    EXPECT_EQ(FloorLetters(), t.lFloor ? "F" : "");
    // The reaction flag stays that of the tests alone.
    EXPECT_EQ(ReactionFlag, kind == 2 ? "-" : "K");
  }
  EXPECT_GE(nHeld, 8);
  EXPECT_GE(nBelowEquilibrium, 8);
  EXPECT_GE(nOffTheFloor, 20);
  EXPECT_EQ(nNotFormed, 30);
}

TEST(FloorChecks, aProductMissingWithAReactantIsNoFloorCaseAndTheNextProblemStartsClear) {
  ResultsTest::setSeawaterSystem();
  const FloorSetting floor(1e-23Q);
  Solved x = ResultsTest::solvedSeawater();
  // F is a reactant of HF, MGF and CAF: with F missing, their missing products say nothing.
  x.mAn(9) = 0;
  for (const char* Name : {"HF", "MGF", "CAF"}) {
    const ReactionEqn& e = ReactionList(reactionOf(Name)).Eqn;
    ResultsTest::molality(x, e.iType(6), e.iSpecies(6)) = 0;
  }
  check(x);
  for (int64 i = 1; i <= nReactChecks; ++i) EXPECT_FALSE(ResultReactions(i).lFloor) << i;
  EXPECT_FALSE(lProductsAtFloor);

  // A problem with a product on the floor (HF, whose equilibrium molality lies under it at
  // 1e-20 mol/kg of F), then one at equilibrium: the marks are made anew.
  Solved y = ResultsTest::solvedSeawater();
  y.mAn(9) = 1e-20Q;
  ResultsTest::equilibrateProducts(y);
  const ReactionEqn& e = ReactionList(reactionOf("HF")).Eqn;
  real16& mHF = ResultsTest::molality(y, e.iType(6), e.iSpecies(6));
  ASSERT_LT(mHF, 1e-25Q);
  mHF = 1e-23Q;
  check(y);
  EXPECT_TRUE(ResultReactions(reactionOf("HF")).lFloor);
  EXPECT_TRUE(lProductsAtFloor);
  check(ResultsTest::solvedSeawater());
  for (int64 i = 1; i <= nReactChecks; ++i) EXPECT_FALSE(ResultReactions(i).lFloor) << i;
  EXPECT_FALSE(lProductsAtFloor);
  EXPECT_EQ(FloorLetters(), "");
}

// Tests of the two-pass solve and the fast solve on seawater of built-in model 2 with the Pitzer
// model: both passes converge, the equilibrium and balance conditions hold, at every temperature
// and salinity of the sweep, and the fast re-solve follows a moved Gibbs energy.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/TestSupport.hpp"
#include "SeawaterModel2.hpp"
#include "SolveChecks.hpp"
#include "SolverFixture.hpp"

using namespace Solve_routines;
using SolverFixture::Molalities;
using SolveChecks::Solution;
using SolveChecks::worstBalance;
using SolveChecks::worstReaction;
namespace TR = Tessel_related;

// ---------------------------------------------------------------------------------------------
// Seawater of built-in model 2.

namespace {
void StartSeawater() { SeawaterModel2::Start(TestSupport::fixture("catalogue/reference_species.par").string()); }
Molalities Seawater(real16 S) { return SeawaterModel2::Composition(S); }
} // namespace

class Model2Seawater : public testing::TestWithParam<double> {};

TEST_P(Model2Seawater, BothPassesConvergeToEquilibriumWithBalancedMassAndCharge) {
  StartSeawater();
  const real16 T = GetParam();
  const Molalities in = Seawater(35);
  Solution s(in);
  s.solve(T);
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.iUser(1), 0) << "ideal pass";
  EXPECT_EQ(s.iUser(3), 0) << "Pitzer pass";
  EXPECT_LE(worstBalance(in, s), 1e-28Q);
  EXPECT_LE(worstReaction(s, T), 1e-25Q);
  // A seawater of pH near 8.
  EXPECT_GT(-log10(s.mCat(1) * exp(s.lnCat(1))), 7.5);
}

INSTANTIATE_TEST_SUITE_P(Temperatures, Model2Seawater, testing::Values(273.15, 298.15, 323.15));

// A sweep of salinities and temperatures: every solve converges (a status 1 of the Pitzer pass
// would end a user's batch). 269.10 K is the lowest temperature model 2's seawater is usable at.
TEST(Model2SeawaterSweep, SalinitiesAndTemperaturesAllConverge) {
  StartSeawater();
  for (real16 T : {269.10Q, 273.15Q, 298.15Q, 323.15Q})
    for (real16 S : {5.0Q, 15.0Q, 25.0Q, 35.0Q, 45.0Q}) {
      SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S));
      const Molalities in = Seawater(S);
      Solution s(in);
      s.solve(T);
      ASSERT_TRUE(s.ok);
      EXPECT_EQ(s.iUser(1), 0);
      EXPECT_EQ(s.iUser(3), 0);
      EXPECT_LE(worstReaction(s, T), 1e-25Q);
      EXPECT_LE(worstBalance(in, s), 1e-28Q);
    }
}

// ---------------------------------------------------------------------------------------------
// The fast solve.

TEST(Model2FastSolve, ReproducesTheFullSolveAndFollowsAPerturbedEnergy) {
  StartSeawater();
  const real16 T = 298.15Q;
  const Molalities in = Seawater(35);
  Solution full(in);
  full.solve(T);
  ASSERT_TRUE(full.ok);
  const int64 calls = nSolveCalls;

  Solution fast(in);
  fast.fast(T, true);
  ASSERT_TRUE(fast.ok);
  EXPECT_EQ(fast.iUser(1), 0);
  EXPECT_TRUE(fast.iUser(3) == 0 || fast.iUser(3) == 1 || fast.iUser(3) == 6);
  for (int64 i = 1; i <= TR::NC; ++i) EXPECT_REL_CLOSE(fast.mCat(i), full.mCat(i), 1e-26Q) << i;
  for (int64 i = 1; i <= TR::NA; ++i) EXPECT_REL_CLOSE(fast.mAn(i), full.mAn(i), 1e-26Q) << i;

  // One product's energy moved by 1e-6 RT: the fast re-solve matches a cold solve of it.
  const ReactionEqn& hco3 = ReactionEquations_List::ReactionList(5).Eqn;
  GibbsEnergies_routines::GefCalc(hco3.iType(6), hco3.iSpecies(6)) += 1e-6Q * 8.31446Q * T;
  Solution moved(in);
  moved.fast(T, true);
  ASSERT_TRUE(moved.ok);
  Solution movedAgain(in);
  movedAgain.fast(T, false);
  ASSERT_TRUE(movedAgain.ok);
  EXPECT_EQ(nSolveCalls, calls);
  Solution cold(in);
  cold.solve(T);
  ASSERT_TRUE(cold.ok);
  EXPECT_NE(moved.mAn(7), full.mAn(7));
  for (int64 i = 1; i <= TR::NC; ++i) EXPECT_REL_CLOSE(moved.mCat(i), cold.mCat(i), 1e-25Q) << i;
  for (int64 i = 1; i <= TR::NA; ++i) EXPECT_REL_CLOSE(moved.mAn(i), cold.mAn(i), 1e-25Q) << i;
  for (int64 i = 1; i <= TR::NN; ++i) EXPECT_REL_CLOSE(moved.mNeut(i), cold.mNeut(i), 1e-25Q) << i;
  for (int64 i = 1; i <= TR::NA; ++i) EXPECT_REL_CLOSE(movedAgain.mAn(i), moved.mAn(i), 1e-25Q) << i;
}

TEST(Model2FastSolve, TheModelsHessianServesTheBinary128RunAndTheFastSolves) {
  // A moved Gibbs energy, as each step of a sensitivity run makes it, re-solved from the end
  // state of a full solve made without and with fast solves to follow.
  StartSeawater();
  const real16 T = 298.15Q;
  const Molalities in = Seawater(35);
  const ReactionEqn& hco3 = ReactionEquations_List::ReactionList(5).Eqn;
  int64 coldQuad[2] = {}, coldDouble[2] = {}, fastEvals[2] = {};
  real16 mHCO3[2] = {};
  for (int follow = 0; follow <= 1; ++follow) {
    lWarmStartsFollow = follow == 1;
    Solution full(in);
    full.solve(T);
    ASSERT_TRUE(full.ok);
    ASSERT_EQ(full.iUser(3), 0);
    coldQuad[follow] = nEvalsQuad;
    coldDouble[follow] = nEvalsDouble;
    GibbsEnergies_routines::GefCalc(hco3.iType(6), hco3.iSpecies(6)) += 1e-6Q * 8.31446Q * T;
    Solution moved(in);
    moved.fast(T, true);
    GibbsEnergies_routines::GefCalc(hco3.iType(6), hco3.iSpecies(6)) -= 1e-6Q * 8.31446Q * T;
    ASSERT_TRUE(moved.ok);
    fastEvals[follow] = moved.iUser(4);
    mHCO3[follow] = moved.mAn(7);
  }
  // With the model's own Hessian the binary128 run from the double stage's end takes one or two
  // Newton steps, and ends with that Hessian's factor: fast solves to follow cost it nothing
  // more, and a fast solve converges quadratically from the moved solution either way.
  for (int follow = 0; follow <= 1; ++follow) EXPECT_LE(coldQuad[follow], 2) << follow;
  EXPECT_EQ(coldQuad[1], coldQuad[0]);
  EXPECT_EQ(coldDouble[1], coldDouble[0]);
  EXPECT_EQ(fastEvals[1], fastEvals[0]);
  EXPECT_LE(fastEvals[1], 4);
  EXPECT_REL_CLOSE(mHCO3[1], mHCO3[0], 1e-25Q);
}

// The Hessian kept from the end of the double run serves the binary128 run that starts there
// and its end point: a cold solve and fast re-solves of moved energies (each with its own
// quantities, so nothing of the one before may serve it) reach the equilibria of the same
// solves with a Hessian made at every point, to 1e-28 in ln m, with no more evaluations; so do
// the fast solves whose warm binary128 run is failed by force, where the run from the fast
// solve's own start decides.
TEST(Model2FastSolve, TheKeptHessianServesTheBinary128RunWithoutChangingItsEquilibrium) {
  struct Forced {
    ~Forced() { iWarmStatusForced = -1; }
  } restore;
  StartSeawater();
  const real16 T = 298.15Q;
  const Molalities in = Seawater(35);
  const ReactionEqn& hco3 = ReactionEquations_List::ReactionList(5).Eqn;
  const real16 moves[] = {0, 1e-6Q, -3e-6Q, 2e-4Q, 0.05Q};
  for (int64 forced : {int64(-1), int64(1)}) {
    SCOPED_TRACE("warm status forced to " + std::to_string(forced));
    std::vector<Solution> got[2];
    int64 quad[2] = {}, kept[2] = {};
    lWarmStartsFollow = true;
    for (int keep = 0; keep <= 1; ++keep) {
      lKeptHessians = keep == 1;
      nKeptHessians = 0;
      iWarmStatusForced = -1;
      Solution full(in);
      full.solve(T);
      ASSERT_TRUE(full.ok);
      ASSERT_EQ(full.iUser(3), 0);
      quad[keep] += nEvalsQuad;
      got[keep].push_back(full);
      bool first = true;
      iWarmStatusForced = forced;
      for (real16 move : moves) {
        real16& g = GibbsEnergies_routines::GefCalc(hco3.iType(6), hco3.iSpecies(6));
        const real16 saved = g;
        g += move * 8.31446Q * T;
        Solution moved(in);
        moved.fast(T, first);
        first = false;
        g = saved;
        ASSERT_TRUE(moved.ok);
        ASSERT_EQ(moved.iUser(3), 0);
        quad[keep] += moved.iUser(4);
        got[keep].push_back(moved);
      }
      kept[keep] = nKeptHessians;
    }
    EXPECT_EQ(kept[0], 0);
    // The start and the end of each binary128 run from the double run's end, at least.
    EXPECT_GE(kept[1], 2 * static_cast<int64>(std::size(moves)));
    EXPECT_LE(quad[1], quad[0]);
    for (size_t k = 0; k < got[0].size(); ++k) {
      SCOPED_TRACE("solve " + std::to_string(k));
      for (int64 i = 1; i <= TR::NC; ++i) EXPECT_REL_CLOSE(got[1][k].mCat(i), got[0][k].mCat(i), 1e-28Q) << i;
      for (int64 i = 1; i <= TR::NA; ++i) EXPECT_REL_CLOSE(got[1][k].mAn(i), got[0][k].mAn(i), 1e-28Q) << i;
      for (int64 i = 1; i <= TR::NN; ++i) EXPECT_REL_CLOSE(got[1][k].mNeut(i), got[0][k].mNeut(i), 1e-28Q) << i;
    }
  }
}

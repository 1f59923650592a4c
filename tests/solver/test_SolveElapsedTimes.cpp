// The timing of the solver under lElapsedTimes: clock 1 is started before each optimiser run and
// stopped after it on every path of a solve, so that no run finds it running; ElapsedEstimate and
// ElapsedFinal hold the time of the passes whose results the solve reports, a pass of several
// runs (the double Pitzer pass and its binary128 polish, a pass and the run that takes it up
// again) the sum of their times, and no run of a start that was given up.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>

#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/Timer_routines.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/Solve_routines.hpp"
#include "solver/Solve_routines_internal.hpp"
#include "support/TestSupport.hpp"
#include "ExampleSets.hpp"
#include "SolveChecks.hpp"

using SolverFixture::Molalities;
using SolveChecks::Solution;
namespace SR = Solve_routines;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int nDraws = 1;
#else
constexpr int nDraws = 3;
#endif

//! One way through a solve, forced by the solver's test hooks, and the optimiser runs that the
//! passes it reports are made of.
struct SolvePath {
  const char* name;
  bool lDoubleStage;
  int64 iWarmStatus;  // forced status of the binary128 run from the double stage's end; -1 none
  int64 iPassStatus;  // forced status of the binary128 Pitzer pass from the start; -1 none
  bool lRetryForced;  // ... and of the run that takes it up again
  bool lSuccess;
  int64 nEstimateRuns, nFinalRuns;
};

const SolvePath kFullSolves[] = {
    {"DoubleStageAndPolish", true, -1, -1, false, true, 1, 2},
    {"PolishShortGivesWayToTheBinary128Passes", true, 1, -1, false, true, 1, 1},
    {"PolishAtTheIterationLimit", true, 4, -1, false, true, 1, 1},
    {"Binary128PassesFromTheStart", false, -1, -1, false, true, 1, 1},
    {"PassTakenUpAgain", false, -1, 1, false, true, 1, 2},
    {"PassTakenUpAgainAndFailing", false, -1, 1, true, false, 1, 2},
};

const SolvePath kFastSolves[] = {
    {"DoubleRunAndBinary128Run", true, -1, -1, false, true, 0, 2},
    {"WarmRunShortGivesWayToTheRunFromTheStart", true, 1, -1, false, true, 0, 1},
    {"Binary128RunAlone", false, -1, -1, false, true, 0, 1},
};

class SolveElapsedTimes : public testing::Test {
 protected:
  void SetUp() override {
    ExampleData::Start(ExampleData::kExamples[0]);
    DiagnosticFlags_routines::lElapsedTimes = true;
  }
  void TearDown() override {
    DiagnosticFlags_routines::lElapsedTimes = false;
    force({"", true, -1, -1, false, true, 0, 0});
    SR::lWarmStartsFollow = false;
  }
  static void force(const SolvePath& p) {
    SR::lDoubleStage = p.lDoubleStage;
    SR::iWarmStatusForced = p.iWarmStatus;
    SR::iPassStatusForced = p.iPassStatus;
    SR::lRetryStatusForced = p.lRetryForced;
  }
};

//! Runs one solve and checks the clock and the times it leaves against the wall time of the
//! call: the clock is stopped, and its time (that of the last run, which every reported pass ends
//! with) is part of ElapsedFinal, strictly less when the pass has an earlier run as well.
void expectTimed(const std::function<void()>& solve, const SolvePath& p, bool lFull) {
  SR::ElapsedEstimate = SR::ElapsedFinal = -1;
  SR::Internal::nRunsEstimate = SR::Internal::nRunsFinal = -1;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_NO_THROW(solve()) << "the run stopped";
  const real16 wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  int64 status = -1;
  real16 lastRun = -1;
  Timer_routines::enquireTimer(1, &status, nullptr, &lastRun);
  EXPECT_EQ(status, 3) << "clock 1 stopped";
  if (lFull) {
    EXPECT_EQ(SR::Internal::nRunsEstimate, p.nEstimateRuns);
    EXPECT_GT(SR::ElapsedEstimate, 0) << TestSupport::show(SR::ElapsedEstimate);
  } else {
    EXPECT_BIT_EQ(SR::ElapsedEstimate, -1) << "a fast solve times its one pass only";
  }
  EXPECT_EQ(SR::Internal::nRunsFinal, p.nFinalRuns);
  const std::string times = "final " + TestSupport::show(SR::ElapsedFinal) + " s, last run " +
                            TestSupport::show(lastRun) + " s, estimate " + TestSupport::show(SR::ElapsedEstimate) +
                            " s, wall " + TestSupport::show(wall) + " s";
  EXPECT_GT(lastRun, 0) << times;
  if (p.nFinalRuns > 1)
    EXPECT_GT(SR::ElapsedFinal, lastRun) << "the earlier runs of the pass: " << times;
  else
    EXPECT_BIT_EQ(SR::ElapsedFinal, lastRun) << times;
  EXPECT_LE((lFull ? SR::ElapsedEstimate : 0) + SR::ElapsedFinal, wall) << times;
}

TEST_F(SolveElapsedTimes, EveryPathOfAFullSolveKeepsTheClockPairedAndTimesItsReportedPasses) {
  std::mt19937_64 rng(48001u);
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 0; k < nDraws; ++k) {
    const real16 T = 273.15Q + real16(u(rng)) * 35, S = real16(5 + 40 * u(rng));
    const Molalities in = ExampleData::Composition(ExampleData::kExamples[0], S);
    for (const SolvePath& p : kFullSolves) {
      SCOPED_TRACE(std::string(p.name) + " at " + TestSupport::show(T) + " K, S = " + TestSupport::show(S));
      Solution s(in);
      force(p);
      expectTimed([&] { s.solve(T); }, p, true);
      EXPECT_EQ(s.ok, p.lSuccess);
      EXPECT_EQ(s.iUser(1), 0) << "ideal pass status";
      if (p.lSuccess) {
        EXPECT_EQ(s.iUser(3), 0) << "Pitzer pass status";
      }
    }
  }
}

TEST_F(SolveElapsedTimes, EveryPathOfAFastSolveKeepsTheClockPairedAndTimesItsPass) {
  const real16 T = 298.15Q;
  const Molalities in = ExampleData::Composition(ExampleData::kExamples[0], 35);
  SR::lWarmStartsFollow = true;
  Solution full(in);
  full.solve(T);
  ASSERT_TRUE(full.ok);
  // Moved problems, as the sensitivities make them: the Gibbs energy of the product of the
  // first reaction displaced by a few parts per million of RT.
  const ReactionEqn& eq = ReactionEquations_List::ReactionList(1).Eqn;
  real16& g = GibbsEnergies_routines::GefCalc(eq.iType(6), eq.iSpecies(6));
  const real16 saved = g;
  bool first = true;
  for (const SolvePath& p : kFastSolves)
    for (const real16 move : {2e-6Q, -3e-6Q}) {
      SCOPED_TRACE(std::string(p.name) + ", moved by " + TestSupport::show(move) + " RT");
      g = saved + move * 8.31446Q * T;
      Solution s(in);
      force(p);
      expectTimed([&] { s.fast(T, first); }, p, false);
      first = false;
      EXPECT_TRUE(s.ok);
      EXPECT_EQ(s.iUser(3), 0);
    }
  g = saved;
}

} // namespace

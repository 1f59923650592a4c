// Tests of the speciation entry, the two-pass solve and the warm-started fast solve: ideal cases
// against their analytic answers, seawater of built-in model 2 against its equilibrium and
// balance conditions, the fast re-solve against a cold solve, and the failure paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "activity/ActivityFixture.hpp"
#include "activity/DHConstant_routines.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "driver/Tessel_Main.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/ObjConFun_routines.hpp"
#include "solver/SpeciationCalc_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"
#include "SolveChecks.hpp"
#include "SolverFixture.hpp"

using namespace Solve_routines;
using SolverFixture::AddReaction;
using SolverFixture::Molalities;
using SolveChecks::Solution;
using SolveChecks::worstBalance;
using SolveChecks::worstReaction;
namespace TR = Tessel_related;

namespace {

constexpr real16 MW = 1000.0Q / 18.01528Q;
constexpr real16 Mw = 0.01801528Q;

// An ideal solution: no parameters, a vanishing Debye-Hueckel constant, so that the Pitzer pass
// solves the ideal problem too.
void IdealSystem(std::initializer_list<ActivityFixture::Ion> c, std::initializer_list<ActivityFixture::Ion> a,
                 std::initializer_list<const char*> n) {
  ActivityFixture::SetSystem(c, a, n);
  DHConstant_routines::Aphi = 1e-60Q;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Ideal cases with analytic answers.

TEST(SolveIdeal, WaterAutoprotolysisInNaClGivesEqualHAndOH) {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"OH", 1}, {"CL", 1}}, {});
  const real16 lnK = -32.2Q;  // ln(m_H m_OH / a_w)
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, lnK);
  Solution s(Molalities({0, 0.5Q}, {0, 0.5Q}));
  s.solve(298.15Q);
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.iUser(1), 0);
  EXPECT_EQ(s.iUser(3), 0);
  EXPECT_GT(s.iUser(2), 0);
  // y mol of water dissociated: n_w = MW - y; m = y MW / n_w; ln m_H + ln m_OH - ln a_w = ln K with
  // ln a_w = -Mw (1 + 2 y) MW / n_w. Newton on y.
  real16 y = 1e-7Q;
  for (int it = 0; it < 60; ++it) {
    const real16 nw = MW - y, m = y * MW / nw;
    const real16 F = 2 * log(m) + Mw * (1 + 2 * y) * MW / nw - lnK;
    const real16 dF = 2 / y + 2 / nw + Mw * MW * (2 * nw + (1 + 2 * y)) / (nw * nw);
    y -= F / dF;
  }
  // The rows tie the trace amounts to the 55 mol of water, so they hold to a few roundings of
  // that amount (about 1e-33 mol): 1e-26 relative at 1e-7 mol/kg.
  const real16 m = y * MW / (MW - y);
  EXPECT_REL_CLOSE(s.mCat(1), m, 1e-26Q);
  EXPECT_REL_CLOSE(s.mAn(1), m, 1e-26Q);
  EXPECT_REL_CLOSE(s.mCat(2), 0.5Q * MW / (MW - y), 1e-28Q);
}

TEST(SolveIdeal, HSO4FormationAtFixedTotals) {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"SO4", 2}, {"HSO4", 1}, {"CL", 1}}, {});
  const real16 lnK = 2.3Q;
  AddReaction({{"H", 1, 1, 1}, {"SO4", 2, 1, 1}}, {"HSO4", 2, 2, 1}, lnK);
  Solution s(Molalities({0.01Q, 0.02Q}, {0.01Q, 0, 0.01Q}));
  s.solve(298.15Q);
  ASSERT_TRUE(s.ok);
  // x = K (0.01 - x)^2, water held at 1 kg.
  const real16 K = exp(lnK), b = 0.01Q;
  const real16 x = ((2 * K * b + 1) - sqrt(4 * K * b + 1)) / (2 * K);
  EXPECT_REL_CLOSE(s.mAn(2), x, 1e-28Q);
  EXPECT_REL_CLOSE(s.mCat(1), b - x, 1e-28Q);
  EXPECT_REL_CLOSE(s.mAn(1), b - x, 1e-28Q);
  EXPECT_BIT_EQ(s.mCat(2), 0.02Q);
}

TEST(SolveIdeal, CarbonateSystemAtFixedTotals) {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"CO3", 2}, {"HCO3", 1}, {"OH", 1}, {"CL", 1}}, {"CO2"});
  AddReaction({{"H", 1, 1, 1}, {"CO3", 2, 1, 1}}, {"HCO3", 2, 2, 1}, 23.0Q);
  AddReaction({{"H", 1, 1, 2}, {"CO3", 2, 1, 1}, {"H2O", 0, 1, -1}}, {"CO2", 3, 1, 1}, 37.0Q);
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 3, 1}, -32.2Q);
  const Molalities in({1e-8Q, 0.6Q}, {1e-4Q, 2e-3Q, 1e-6Q, 0.6Q - 2e-4Q - 2e-3Q - 1e-6Q + 1e-8Q}, {1e-5Q});
  Solution s(in);
  s.solve(298.15Q);
  ASSERT_TRUE(s.ok);
  EXPECT_LE(worstReaction(s, 298.15Q), 1e-28Q);
  EXPECT_LE(worstBalance(in, s), 1e-28Q);
}

// ---------------------------------------------------------------------------------------------
// The entry's short paths.

TEST(SolveEntry, WithoutReactionsOnlyTheActivityModelRuns) {
  IdealSystem({{"NA", 1}}, {{"CL", 1}}, {});
  Solution s(Molalities({0.5Q}, {0.5Q}));
  s.iUser.fill(7);
  s.solve(298.15Q);
  s.solve(298.15Q);
  EXPECT_TRUE(s.ok);
  EXPECT_EQ(nSolveCalls, 2);
  for (int64 k = 1; k <= 4; ++k) EXPECT_EQ(s.iUser(k), 0);
  EXPECT_EQ(s.iUser(5), 7);
  EXPECT_BIT_EQ(s.mCat(1), 0.5Q);
  EXPECT_FALSE(lSolveCreated);
  EXPECT_BIT_EQ(T_saved, -99);
}

TEST(SolveEntry, NoProductCanFormSoTheCompositionIsReturned) {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"SO4", 2}, {"HSO4", 1}, {"CL", 1}}, {});
  AddReaction({{"H", 1, 1, 1}, {"SO4", 2, 1, 1}}, {"HSO4", 2, 2, 1}, 2.3Q);
  Solution s(Molalities({0, 0.5Q}, {0, 0, 0.5Q}));
  s.solve(298.15Q);
  EXPECT_TRUE(s.ok);
  EXPECT_TRUE(lSolveCreated);
  EXPECT_EQ(s.iUser(1), 0);
  EXPECT_BIT_EQ(T_saved, -99);
  // The fast path only evaluates the activity model then.
  s.fast(298.15Q, true);
  EXPECT_TRUE(s.ok);
  EXPECT_BIT_EQ(s.nWater, MW);
}

TEST(SolveEntry, GibbsEnergiesFollowTemperatureAndPressure) {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"OH", 1}, {"CL", 1}}, {});
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, -32.2Q);
  Solution s(Molalities({1e-7Q, 0.5Q}, {1e-7Q, 0.5Q}));
  s.solve(298.15Q);
  ASSERT_TRUE(GibbsEnergies_routines::GefCalc.allocated());
  // A marked energy survives a solve at the same conditions (within 2**-56) and is recomputed
  // after a change of temperature.
  GibbsEnergies_routines::GefCalc(2, 1) += 1;
  const real16 marked = GibbsEnergies_routines::GefCalc(2, 1);
  Solution t(Molalities({1e-7Q, 0.5Q}, {1e-7Q, 0.5Q}));
  const real16 T2 = 298.15Q + 0x1p-58Q;
  const int64 one = 1, zero = 0;
  Tessel_Solve(T2, 1.0Q, t.mCat, t.mAn, t.mNeut, t.lnCat, t.lnAn, t.lnNeut, t.phi, t.lnAw, t.gex, t.iCat, t.iAn,
               t.iNeut, one, one, zero, t.iUser, t.rUser, t.ok);
  EXPECT_BIT_EQ(GibbsEnergies_routines::GefCalc(2, 1), marked);
  s.solve(300);
  EXPECT_NE(GibbsEnergies_routines::GefCalc(2, 1), marked);
  EXPECT_EQ(nSolveCalls, 3);
}

TEST(SolveEntry, TooShortUserArrayStops) {
  IdealSystem({{"NA", 1}}, {{"CL", 1}}, {});
  Solution s(Molalities({0.5Q}, {0.5Q}));
  s.iUser.allocate(3);
  TestSupport::expectFatalMessage([&] { s.solve(298.15Q); },
                                  {"Error: the array iUserActCoeffs has 3 elements, but at least 4 are",
                                   "needed for the statuses and evaluation counts of the optimiser.",
                                   "Stop in routine Tessel_Solve (module Solve_routines)."});
}

// ---------------------------------------------------------------------------------------------
// Failures: an input whose charge is not balanced makes the rows inconsistent, so the ideal pass
// cannot find a feasible point.

namespace {
void ImbalancedOH() {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"OH", 1}, {"CL", 1}}, {});
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, -32.2Q);
}
Molalities ImbalancedInput() { return Molalities({1e-7Q, 0.5Q}, {1e-7Q, 0.4Q}); }
} // namespace

TEST(SolveFailure, InTheDllModeAFailedIdealPassReturnsItsStatus) {
  ImbalancedOH();
  Tessel_Main::RunMode = "brn_dll";
  Solution good(Molalities({1e-7Q, 0.5Q}, {1e-7Q, 0.5Q}));
  good.solve(298.15Q);
  ASSERT_TRUE(good.ok);
  EXPECT_TRUE(lSavedAssigned);
  Solution s(ImbalancedInput());
  s.lnCat(1) = 42;
  s.solve(298.15Q);
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.iUser(1), 0);
  EXPECT_NE(s.iUser(1), 4);
  EXPECT_NE(s.iUser(1), 6);
  EXPECT_GE(s.iUser(2), 0);
  EXPECT_EQ(s.iUser(3), 0);
  EXPECT_EQ(s.iUser(4), 0);
  EXPECT_BIT_EQ(s.mAn(2), 0.4Q);
  EXPECT_BIT_EQ(s.lnCat(1), 42);
  // The saved state was made anew for this solve and never filled: no fast solve from it.
  EXPECT_FALSE(lSavedAssigned);
  TestSupport::expectFatalMessage([&] { s.fast(298.15Q, true); },
                                  {"Error: the _saved arrays containing R, iState, and X have",
                                   "not been allocated and assigned (which requires a call to",
                                   "Tessel_Solve). Stop in routine FastCalcSpeciation (module", "Solve_routines)."});
}

TEST(SolveFailure, OutsideTheDllModeAFailedPassStops) {
  ImbalancedOH();
  Solution s(ImbalancedInput());
  const std::vector<std::string> lines = TestSupport::stopMessage([&] { s.solve(298.15Q); });
  // The failure, then the solutes of the system's variables (H+ and OH-) nearest their lower
  // bounds, nearest first; they lie moles above them, so no advice that they are too dilute.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1].substr(0, 43), " Error: E04UCF has returned iFail equal to ");
  EXPECT_EQ(lines[2], " calculation of the initial estimate for problem number 1.");
  EXPECT_EQ(lines[3].substr(0, 11), " There were");
  EXPECT_EQ(lines[4], " CalcSpeciation (module Solve_routines).");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], " The species nearest their lower bounds at the end of the pass:");
  EXPECT_EQ(lines[7], "   Species          Amount (mol)    Lower bound (mol)");
  std::vector<std::string> names;
  double lastDistance = -1e300;
  for (size_t k = 8; k <= 9; ++k) {
    SCOPED_TRACE(lines[k]);
    ASSERT_EQ(lines[k].size(), 49u);
    EXPECT_EQ(lines[k].substr(0, 3), "   ");
    names.push_back(std::string(Strings_routines::trimmed(lines[k].substr(3, 16))));
    const double amount = std::stod(lines[k].substr(19, 14)), bound = std::stod(lines[k].substr(35, 14));
    EXPECT_DOUBLE_EQ(bound, 1e-23);  // the amount floor of a master and of a product
    const double distance = (amount - bound) / bound;
    EXPECT_GE(distance, lastDistance);
    EXPECT_GT(amount, 2 * bound);
    lastDistance = distance;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"H", "OH"}));
}

TEST(SolveFailure, AFastSolveBeforeAnyFullSolveStops) {
  ImbalancedOH();
  Solution s(Molalities({1e-7Q, 0.5Q}, {1e-7Q, 0.5Q}));
  s.solve(298.15Q);
  lSavedAssigned = false;
  TestSupport::expectFatalMessage([&] { s.fast(298.15Q, true); },
                                  {"Error: the _saved arrays containing R, iState, and X have",
                                   "not been allocated and assigned (which requires a call to",
                                   "Tessel_Solve). Stop in routine FastCalcSpeciation (module", "Solve_routines)."});
}

TEST(SolveFailure, AResultThatIsNotAFiniteNumberFailsTheSolve) {
  struct Case {
    real16 mNa, mCl;
    std::string what;  // the quantity named
  };
  const real16 inf = 1.0Q / 0.0Q;
  const Case cases[] = {
      {nanq(""), 0.5Q, "the molality of NA"},
      {0.5Q, inf, "the molality of CL"},
  };
  IdealSystem({{"NA", 1}}, {{"CL", 1}}, {});
  for (const Case& c : cases) {
    for (const bool fast : {false, true}) {
      Tessel_Main::RunMode = "brn_exe";
      Solution s(Molalities({c.mNa}, {c.mCl}));
      const std::vector<std::string> lines =
          TestSupport::stopMessage([&] { fast ? s.fast(298.15Q, true) : s.solve(298.15Q); });
      ASSERT_EQ(lines.size(), 5u);
      const std::string head = " Error: the speciation of problem number ";
      const std::string tail = " has given a result that is not a finite";
      EXPECT_EQ(lines[1].substr(0, head.size()), head);
      EXPECT_TRUE(lines[1].ends_with(tail)) << lines[1];
      EXPECT_EQ(lines[2], " number: " + c.what + ".");
      EXPECT_EQ(lines[3], " The input composition may hold values too small or too large to compute with.");
      EXPECT_EQ(lines[4], std::string(" Stop in routine ") + (fast ? "FastSolve" : "Tessel_Solve") +
                              " (module Solve_routines).");
      Tessel_Main::RunMode = "brn_dll";
      s.ok = true;
      fast ? s.fast(298.15Q, true) : s.solve(298.15Q);
      EXPECT_FALSE(s.ok);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The objective's pieces.

TEST(ObjectiveFunction, ContinuedLogarithmBelowTheLimit) {
  using ObjConFun_routines::lnContinued;
  const real16 t = 1.1e-29Q;
  EXPECT_BIT_EQ(lnContinued(t, t), log(t));
  // The series at y = -1 and y = -2.
  EXPECT_REL_CLOSE(exp(lnContinued(0, t)), t * exp(-7129.0Q / 2520), 1e-30Q);
  EXPECT_REL_CLOSE(exp(lnContinued(-t, t)), t * exp(-42496.0Q / 315), 1e-30Q);
  EXPECT_BIT_EQ(lnContinued(-5 * t, t), lnContinued(-t, t));
  // Just below t: the truncation of a series of ln(1 + y) is of order y^10.
  const real16 x = t * (1 - 1e-3Q);
  EXPECT_LE(abs(lnContinued(x, t) - log(x)), 1e-30Q);
}

TEST(ObjectiveFunction, UnknownActivityModelStops) {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"OH", 1}, {"CL", 1}}, {});
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, -32.2Q);
  SolverFixture::BuildStructures();
  SolverFixture::SetUpSolve(Molalities({1e-7Q, 0.5Q}, {1e-7Q, 0.5Q}));
  GibbsEnergies_routines::CalcAllGef(298.15Q, 1);
  SpeciationCalc_routines::SetIndicatorVars(2, 2, 0, nVar, ListVariables);
  Array1<real16> x, g, rUser;
  Array1<int64> iUser;
  x.allocate(3), g.allocate(3), rUser.allocate(20), iUser.allocate(20);
  x.fill(1);
  iUser(2) = 2;
  rUser(1) = 1.1e-29Q, rUser(2) = 298.15Q, rUser(3) = 1;
  int64 mode = 2;
  real16 f = 0;
  TestSupport::expectFatalMessage([&] { ObjConFun_routines::ObjFun(mode, 3, x, f, g, 0, iUser, rUser); },
                                  {"Error: the value of iActCoeffs (2) should be 0 or 1.",
                                   "Stop in routine ObjFun (module ObjConFun_routines)."});
}

// The ideal Hessian against centred differences of the gradient that ObjFun returns.
TEST(ObjectiveFunction, IdealHessianIsTheDerivativeOfTheGradient) {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"OH", 1}, {"CL", 1}}, {});
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, -32.2Q);
  SolverFixture::BuildStructures();
  const Molalities m({1e-7Q, 0.5Q}, {1e-7Q, 0.5Q});
  SolverFixture::SetUpSolve(m);
  GibbsEnergies_routines::CalcAllGef(298.15Q, 1);
  SpeciationCalc_routines::SetIndicatorVars(2, 2, 0, nVar, ListVariables);
  SpeciationCalc_routines::SetFixedMoles(2, 2, 0, m.mCat, m.mAn, m.mNeut);
  Array1<real16> x, g1, g2, rUser;
  Array1<int64> iUser;
  Array2<real16> H;
  x.allocate(3), g1.allocate(3), g2.allocate(3), rUser.allocate(20), iUser.allocate(20), H.allocate(3, 3);
  rUser(1) = 1.1e-29Q, rUser(2) = 298.15Q, rUser(3) = 1;
  x(1) = 50, x(2) = 2e-7Q, x(3) = 3e-7Q;
  ObjConFun_routines::IdealHessian(3, x, H, iUser, rUser);
  int64 mode = 1;
  real16 f = 0;
  for (int64 j = 1; j <= 3; ++j) {
    const real16 h = x(j) * 1e-12Q;
    Array1<real16> xp = x, xm = x;
    xp(j) += h, xm(j) -= h;
    ObjConFun_routines::ObjFun(mode, 3, xp, f, g1, 0, iUser, rUser);
    ObjConFun_routines::ObjFun(mode, 3, xm, f, g2, 0, iUser, rUser);
    for (int64 i = 1; i <= 3; ++i) EXPECT_REL_CLOSE(H(i, j), (g1(i) - g2(i)) / (2 * h), 1e-14Q) << i << "," << j;
  }
}


// ---------------------------------------------------------------------------------------------
// The fast solve, on the ideal carbonate system (whose Pitzer pass is ideal too).

namespace {
void IdealCarbonate() {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"CO3", 2}, {"HCO3", 1}, {"OH", 1}, {"CL", 1}}, {"CO2"});
  AddReaction({{"H", 1, 1, 1}, {"CO3", 2, 1, 1}}, {"HCO3", 2, 2, 1}, 23.0Q);
  AddReaction({{"H", 1, 1, 2}, {"CO3", 2, 1, 1}, {"H2O", 0, 1, -1}}, {"CO2", 3, 1, 1}, 37.0Q);
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 3, 1}, -32.2Q);
}
Molalities CarbonateInput() {
  return Molalities({1e-8Q, 0.6Q}, {1e-4Q, 2e-3Q, 1e-6Q, 0.6Q - 2e-4Q - 2e-3Q - 1e-6Q + 1e-8Q}, {1e-5Q});
}
void expectSame(const Solution& a, const Solution& b, real16 rel) {
  for (int64 i = 1; i <= TR::NC; ++i) EXPECT_REL_CLOSE(a.mCat(i), b.mCat(i), rel) << "cation " << i;
  for (int64 i = 1; i <= TR::NA; ++i) EXPECT_REL_CLOSE(a.mAn(i), b.mAn(i), rel) << "anion " << i;
  for (int64 i = 1; i <= TR::NN; ++i) EXPECT_REL_CLOSE(a.mNeut(i), b.mNeut(i), rel) << "neutral " << i;
}
} // namespace

TEST(FastSolve, ReproducesTheFullSolveAndFollowsAPerturbedEnergy) {
  IdealCarbonate();
  const real16 T = 298.15Q;
  const Molalities in = CarbonateInput();
  Solution full(in);
  full.solve(T);
  ASSERT_TRUE(full.ok);
  const int64 calls = nSolveCalls;

  Solution fast(in);
  fast.fast(T, true);
  ASSERT_TRUE(fast.ok);
  EXPECT_EQ(fast.iUser(1), 0);
  EXPECT_EQ(fast.iUser(2), 0);
  EXPECT_TRUE(fast.iUser(3) == 0 || fast.iUser(3) == 1 || fast.iUser(3) == 6) << fast.iUser(3);
  expectSame(fast, full, 1e-28Q);
  EXPECT_REL_CLOSE(fast.nWater, X_saved(1), 1e-33Q);

  // The Gibbs energy of HCO3- moved by 1e-6 RT: the fast re-solves match a cold solve of the moved
  // problem, and only the cold one counts as a call of the entry.
  GibbsEnergies_routines::GefCalc(2, 2) += 1e-6Q * 8.31446Q * T;
  Solution moved(in), again(in), cold(in);
  moved.fast(T, true);
  ASSERT_TRUE(moved.ok);
  again.fast(T, false);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(nSolveCalls, calls);
  cold.solve(T);
  ASSERT_TRUE(cold.ok);
  EXPECT_EQ(nSolveCalls, calls + 1);
  EXPECT_GT(abs(moved.mAn(1) - full.mAn(1)), 1e-8Q * full.mAn(1)) << "CO3 follows the moved HCO3";
  expectSame(moved, cold, 1e-25Q);
  expectSame(again, moved, 1e-25Q);
  // Against the unmoved constants only the HCO3- reaction is off, by the 1e-6 of the move.
  EXPECT_ABS_CLOSE(worstReaction(moved, T), 1e-6Q, 1e-24Q);
}

TEST(FastSolve, AFailedFastSolveInTheDllModeReturnsItsStatus) {
  IdealCarbonate();
  Tessel_Main::RunMode = "brn_dll";
  const Molalities in = CarbonateInput();
  Solution full(in);
  full.solve(298.15Q);
  ASSERT_TRUE(full.ok);
  // A fast solve whose rows no longer fit its saved state cannot be feasible: the charge row of
  // the saved set-up asks for a charge the mass rows exclude.
  Solution fast(in);
  fast.fast(298.15Q, true);
  ASSERT_TRUE(fast.ok);
  FastArrays.Bounds_Low(FastArrays.nTotal) = FastArrays.Bounds_High(FastArrays.nTotal) = 0.1Q;
  Solution bad(in);
  bad.lnAn(1) = 42;
  bad.fast(298.15Q, false);
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.iUser(1), 0);
  EXPECT_EQ(bad.iUser(2), 0);
  EXPECT_NE(bad.iUser(3), 0);
  EXPECT_NE(bad.iUser(3), 1);
  EXPECT_NE(bad.iUser(3), 6);
  EXPECT_BIT_EQ(bad.lnAn(1), 42);
  EXPECT_BIT_EQ(bad.mAn(2), in.mAn(2));
  EXPECT_FALSE(FastArrays.X.allocated());
}

// At a fixed CO2 potential the solution is held at ln a(CO2) = lnCO2aqFixed, whatever its
// carbonate input, and every reaction is at equilibrium.
TEST(SolveIdeal, FixedCO2HoldsTheCO2ActivityOfTheGasPhase) {
  IdealCarbonate();
  Carbonate_related::iCO3_Carb = 1;
  Carbonate_related::iCO2_Carb = 1;
  Carbonate_related::lFixedCO2 = true;
  for (real16 aCO2 : {1e-5Q, 3e-4Q}) {
    SCOPED_TRACE(TestSupport::show(aCO2));
    Carbonate_related::lnCO2aqFixed = log(aCO2);
    Solution s(CarbonateInput());
    s.solve(298.15Q);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.iUser(1), 0);
    EXPECT_EQ(s.iUser(3), 0);
    EXPECT_ABS_CLOSE(log(s.mNeut(1)) + s.lnNeut(1), log(aCO2), 1e-25Q);
    EXPECT_LE(worstReaction(s, 298.15Q), 1e-25Q);
  }
}

// The objective listing of one evaluation, with water a variable and two fixed species.
TEST(ObjectiveFunction, DiagnosticsListing) {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"OH", 1}, {"CL", 1}}, {});
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, -32.2Q);
  SolverFixture::BuildStructures();
  const Molalities m({1e-7Q, 0.5Q}, {1e-7Q, 0.5Q});
  SolverFixture::SetUpSolve(m);
  GibbsEnergies_routines::CalcAllGef(298.15Q, 1);
  SpeciationCalc_routines::SetIndicatorVars(2, 2, 0, nVar, ListVariables);
  SpeciationCalc_routines::SetFixedMoles(2, 2, 0, m.mCat, m.mAn, m.mNeut);
  Array1<real16> x, g, rUser;
  Array1<int64> iUser;
  x.allocate(3), g.allocate(3), rUser.allocate(20), iUser.allocate(20);
  rUser(1) = 1.1e-29Q, rUser(2) = 298.15Q, rUser(3) = 1;
  // H+ below the limit: the "X" column shows it, the "Moles" column the continued amount.
  x(1) = 55.4Q, x(2) = 1e-30Q, x(3) = 1.5e-7Q;
  int64 mode = 2;
  real16 f = 0;
  DiagnosticFlags_routines::lPrintObjFun = true;
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "BRN.dia").string();
  ASSERT_EQ(IO::open(FatalStop_routines::iDiaUnit, path, "UNKNOWN", "REWIND"), 0);
  ObjConFun_routines::ObjFun(mode, 3, x, f, g, 0, iUser, rUser);
  IO::close(FatalStop_routines::iDiaUnit);
  EXPECT_EQ(iUser(3), 1);
  EXPECT_TRUE(TestSupport::MatchesGolden(TestSupport::readFile(path), TestSupport::fixture("solver/objfun_listing.dia")));
}

// A Pitzer model that gives no finite activity coefficients fails the second pass only: in the
// brn_dll mode the call returns both passes' statuses and counts, keeps the saved end state of the
// failed pass, and leaves the caller's arrays as they were.
TEST(SolveFailure, InTheDllModeAFailedPitzerPassReturnsBothStatuses) {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"OH", 1}, {"CL", 1}}, {});
  ActivityFixture::SetBC(2, 2, __builtin_nanq(""), 0, 0);
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, -32.2Q);
  Tessel_Main::RunMode = "brn_dll";
  Solution s(Molalities({1e-7Q, 0.5Q}, {1e-7Q, 0.5Q}));
  s.lnAn(2) = 42;
  s.solve(298.15Q);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.iUser(1), 0);
  EXPECT_GT(s.iUser(2), 0);
  EXPECT_NE(s.iUser(3), 0);
  EXPECT_GT(s.iUser(4), 0);
  EXPECT_BIT_EQ(s.mAn(1), 1e-7Q);
  EXPECT_BIT_EQ(s.lnAn(2), 42);
  EXPECT_TRUE(lSavedAssigned);
  EXPECT_EQ(X_saved.extent(), 3);
}

// The rows of the worked example, as the solve lists them: x1 + x3 = b1 (water), x2 - x3 = b2
// (H+) and the charge row x2 - x3 = -(net charge of the constant ions), here one constant cation
// of charge 2 at 0.01 mol: -0.02.
TEST(SolveEntry, RowsOfTheOHExampleWithAChargeRow) {
  IdealSystem({{"H", 1}, {"MG", 2}}, {{"OH", 1}}, {});
  AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, -32.2Q);
  DiagnosticFlags_routines::lPrintCalcSpec = true;
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "BRN.dia").string();
  ASSERT_EQ(IO::open(FatalStop_routines::iDiaUnit, path, "UNKNOWN", "REWIND"), 0);
  Solution s(Molalities({0, 0.01Q}, {0.02Q}));
  s.solve(298.15Q);
  IO::close(FatalStop_routines::iDiaUnit);
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(SolveArrays.nLinConstr, 3);
  EXPECT_EQ(SolveArrays.nTotal, 6);
  EXPECT_TRUE(SolveArrays.lChargeRow);
  const std::vector<std::string> lines = TestSupport::readLines(path);
  auto row = [&](const std::string& name) {
    for (const std::string& l : lines)
      if (l.rfind(" " + name, 0) == 0 && l.size() > 60 && l.find('.') < 20) return l;
    return std::string();
  };
  // Water's total holds the input OH- (55.508 + 0.02).
  EXPECT_EQ(row("H2O  "), " H2O          5.552843506E+01   5.552843506E+01     1.00         0.00         1.00");
  EXPECT_EQ(row("H    "), " H           -2.000000000E-02  -2.000000000E-02     0.00         1.00        -1.00");
  EXPECT_EQ(row("Charge"), " Charge      -2.000000000E-02  -2.000000000E-02     0.00         1.00        -1.00");
  EXPECT_LE(worstBalance(Molalities({0, 0.01Q}, {0.02Q}), s), 1e-28Q);
}

// The set-up part of the Solve listing comes with the first listing of the run, also when the
// run's first call returned before the optimiser; the reaction list is written once, at the
// construction.
TEST(SolveEntry, SetUpListingFollowsAnEarlyReturnOfTheFirstCall) {
  IdealSystem({{"H", 1}, {"NA", 1}}, {{"SO4", 2}, {"HSO4", 1}, {"CL", 1}}, {});
  AddReaction({{"H", 1, 1, 1}, {"SO4", 2, 1, 1}}, {"HSO4", 2, 2, 1}, 2.3Q);
  DiagnosticFlags_routines::lPrintSolveSpec = true;
  DiagnosticFlags_routines::lPrintReactionList = true;
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "BRN.dia").string();
  ASSERT_EQ(IO::open(FatalStop_routines::iDiaUnit, path, "UNKNOWN", "REWIND"), 0);
  Solution none(Molalities({0, 0.5Q}, {0, 0, 0.5Q}));
  none.solve(298.15Q);
  IO::flushAll();
  const std::string afterFirst = TestSupport::readFile(path);
  Solution s(Molalities({0.01Q, 0.02Q}, {0.01Q, 0, 0.01Q}));
  s.solve(298.15Q);
  s.solve(298.15Q);
  IO::close(FatalStop_routines::iDiaUnit);
  ASSERT_TRUE(s.ok);
  const std::string dia = TestSupport::readFile(path);
  auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = dia.find(text); at != std::string::npos; at = dia.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(afterFirst.find("D I A G N O S T I C S"), std::string::npos);
  EXPECT_EQ(count("D I A G N O S T I C S   F O R   T H E   S P E C I A T I O N"), 1u);
  EXPECT_LT(dia.find("D I A G N O S T I C S   F O R"), dia.find(" PROBLEM No. 2\n"));
  EXPECT_EQ(count(" PROBLEM No. "), 2u);
  EXPECT_NE(dia.find(" PROBLEM No. 3\n"), std::string::npos);
  // The reaction list came with the construction, before any Solve listing.
  EXPECT_LT(afterFirst.find("HSO4"), std::string::npos);
}

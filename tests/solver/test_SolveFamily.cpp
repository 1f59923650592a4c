// A seeded family of problems over every example set, at random temperatures and salinities:
// each full solve (double stage, then the binary128 run) ends with status 0, at equilibrium and
// in balance, and its ln m agree with those of the binary128 passes alone from the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <random>
#include <string>

#include "activity/ActCoeffCalcs_routines.hpp"
#include "driver/Brinova_TraceMetals_related.hpp"
#include "driver/Input_routines.hpp"
#include "driver/Tessel_Main.hpp"
#include "solver/Solve_routines.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"
#include "support/TestSupport.hpp"
#include "ExampleSets.hpp"
#include "SolveChecks.hpp"
#include "SolveKkt.hpp"
#include "SolverFixture.hpp"

using SolverFixture::Molalities;
using SolveChecks::Solution;
using SolveChecks::worstBalance;
using SolveChecks::worstLnM;
using SolveChecks::worstReaction;

namespace {

namespace TR = Tessel_related;

using ExampleData::Example;

// Sixty problems per set in the release build; the sanitizer build takes a sample.
#if defined(__SANITIZE_ADDRESS__)
constexpr int nPerSet = 8;
#else
constexpr int nPerSet = 60;
#endif

//! The same problem by the binary128 passes alone from the start: its ln m equal s's to 1e-25.
void expectAsTheBinary128Passes(const Molalities& in, real16 T, const Solution& s) {
  Solution ref(in);
  Solve_routines::lDoubleStage = false;
  ref.solve(T);
  Solve_routines::lDoubleStage = true;
  ASSERT_TRUE(ref.ok);
  EXPECT_LE(worstLnM(s, ref), 1e-25Q);
}

//! The end point the solve reported is a KKT point of the binary128 problem.
void expectKkt(const Molalities& in, real16 T) {
  const OptimiserTestProblems::Kkt<real16> k = SolveKkt::lastSolve(in, T);
  EXPECT_TRUE(k.finite);
  EXPECT_LE(k.residual, 1e-25Q) << "stationarity " << TestSupport::show(k.residual);
  EXPECT_LE(k.wrongSign, 1e-25Q) << "multiplier of a bound " << TestSupport::show(k.wrongSign);
  EXPECT_LE(k.violation, 1e-28Q) << "feasibility " << TestSupport::show(k.violation);
}

class SolveFamily : public testing::TestWithParam<Example> {};

TEST_P(SolveFamily, DoubleStageThenBinary128MatchesTheBinary128Passes) {
  const Example& e = GetParam();
  ExampleData::Start(e);
  std::mt19937_64 rng(20261227u + std::string(e.name).size());
  std::uniform_real_distribution<double> u(0, 1);
  int64 nOptimised = 0, nDoubleUsed = 0;
  for (int k = 0; k < nPerSet; ++k) {
    // From the lowest temperature the set's model is usable at.
    const real16 T0 = e.Tmin;
    real16 T = T0 + real16(u(rng)) * (323.15Q - T0);
    // The first problems take the ends of the range.
    if (k == 0) T = e.Tmin;
    if (k == 1) T = 323.15Q;
    const real16 S = real16(5 + 40 * u(rng));
    SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S));
    const Molalities in = ExampleData::Composition(e, S);

    Solution s(in);
    Solve_routines::lDoubleStage = true;
    s.solve(T);
    const bool lOptimised = Solve_routines::nEvalsQuad > 0;
    if (lOptimised) {
      ++nOptimised;
      // A few binary128 steps from the double end point, not the binary128 passes (60 and more).
      nDoubleUsed += Solve_routines::nEvalsDouble > 0 && Solve_routines::nEvalsQuad <= 20;
    }
    ASSERT_TRUE(s.ok) << "statuses " << s.iUser(1) << ", " << s.iUser(3);
    EXPECT_EQ(s.iUser(1), 0);
    EXPECT_EQ(s.iUser(3), 0);
    EXPECT_LE(worstReaction(s, T), 1e-25Q);
    EXPECT_LE(worstBalance(in, s), 1e-28Q);
    if (lOptimised) expectKkt(in, T);

    expectAsTheBinary128Passes(in, T, s);
  }
  // The double stage serves every problem with reactions; with trace metals it gives way to the
  // binary128 passes for some.
  if (e.lTrace) {
    EXPECT_GT(nDoubleUsed, 0);
  } else {
    EXPECT_EQ(nDoubleUsed, nOptimised);
  }
}

// The binary128 run from the double stage's end converges quadratically (Newton steps with the
// model's Hessian): on a seeded family of each example set, every solve that the double stage
// serves takes at most four binary128 evaluations (the secant curvature of before took five or
// more), and without trace metals a third or more take two, one Newton step.
TEST_P(SolveFamily, TheBinary128RunFromTheDoubleStageConvergesInAFewNewtonSteps) {
  const Example& e = GetParam();
  ExampleData::Start(e);
  std::mt19937_64 rng(361228u + std::string(e.name).size());
  std::uniform_real_distribution<double> u(0, 1);
  int64 nServed = 0, nTwo = 0;
  // The same thirty problems in both builds: the share in two evaluations needs them.
  for (int k = 0; k < 30; ++k) {
    const real16 T = e.Tmin + real16(u(rng)) * (323.15Q - e.Tmin);
    const real16 S = real16(5 + 40 * u(rng));
    SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S));
    Solution s(ExampleData::Composition(e, S));
    s.solve(T);
    ASSERT_TRUE(s.ok);
    if (Solve_routines::nEvalsQuad == 0 || Solve_routines::nEvalsQuad > 20) continue;  // no reactions, or the binary128 passes
    ++nServed;
    EXPECT_LE(Solve_routines::nEvalsQuad, 4);
    nTwo += Solve_routines::nEvalsQuad == 2;
  }
  if (nServed > 0 && !e.lTrace) {
    EXPECT_GE(3 * nTwo, nServed) << nTwo << " of " << nServed << " in two evaluations";
  }
}

bool sameBits(real16 a, real16 b) { return std::memcmp(&a, &b, sizeof(real16)) == 0; }

//! The results of a solve equal, bit for bit, those of a fresh evaluation of the model at its
//! molalities with the same requests.
void expectAsAFreshEvaluation(const Solution& s, real16 T, int64 iCalcGex) {
  Solution f(s);
  const int64 one = 1;
  ActCoeffCalcs_routines::CalcActCoeffs(T, 1.0Q, f.mCat, f.mAn, f.mNeut, f.lnCat, f.lnAn, f.lnNeut, f.phi, f.lnAw,
                                        f.gex, f.iCat, f.iAn, f.iNeut, one, one, iCalcGex, f.iUser, f.rUser);
  for (int64 i = 1; i <= TR::NC; ++i) EXPECT_TRUE(sameBits(s.lnCat(i), f.lnCat(i))) << "cation " << i;
  for (int64 i = 1; i <= TR::NA; ++i) EXPECT_TRUE(sameBits(s.lnAn(i), f.lnAn(i))) << "anion " << i;
  for (int64 i = 1; i <= TR::NN; ++i) EXPECT_TRUE(sameBits(s.lnNeut(i), f.lnNeut(i))) << "neutral " << i;
  EXPECT_TRUE(sameBits(s.phi, f.phi)) << TestSupport::show(s.phi) << " vs " << TestSupport::show(f.phi);
  EXPECT_TRUE(sameBits(s.lnAw, f.lnAw)) << TestSupport::show(s.lnAw) << " vs " << TestSupport::show(f.lnAw);
  EXPECT_TRUE(sameBits(s.gex, f.gex)) << TestSupport::show(s.gex) << " vs " << TestSupport::show(f.gex);
}

//! Every species of the system is present in s: the objective then evaluates every ln(gamma)
//! that the solve's caller asks for.
bool allPresent(const Solution& s) {
  for (int64 i = 1; i <= TR::NC; ++i)
    if (s.mCat(i) == 0) return false;
  for (int64 i = 1; i <= TR::NA; ++i)
    if (s.mAn(i) == 0) return false;
  for (int64 i = 1; i <= TR::NN; ++i)
    if (s.mNeut(i) == 0) return false;
  return true;
}

// The results of a solve come from its run's last evaluation where that was at the end point
// and covered what the caller asks for: on a seeded family of each example set, full solves and
// the fast re-solves of a moved ln K (some asking for Gex/RT too, which the objective never
// computes) give the results of a fresh evaluation bit for bit, and where every species is
// present the solves with reactions mostly take them from the evaluation.
TEST_P(SolveFamily, TheResultsFromTheLastEvaluationAreThoseOfAFreshOne) {
  const Example& e = GetParam();
  ExampleData::Start(e);
  std::mt19937_64 rng(3612270u + std::string(e.name).size());
  std::uniform_real_distribution<double> u(0, 1);
  int64 nEligible = 0, nReused = 0;
  for (int k = 0; k < 12; ++k) {
    const real16 T = e.Tmin + real16(u(rng)) * (323.15Q - e.Tmin);
    const real16 S = real16(5 + 40 * u(rng));
    const int64 iCalcGex = k % 2, one = 1;
    SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S) + ", Gex " + std::to_string(iCalcGex));
    const Molalities in = ExampleData::Composition(e, S);
    Solution s(in);
    int64 before = ActCoeffCalcs_routines::nCoreReuses;
    Solve_routines::Tessel_Solve(T, 1.0Q, s.mCat, s.mAn, s.mNeut, s.lnCat, s.lnAn, s.lnNeut, s.phi, s.lnAw, s.gex,
                                 s.iCat, s.iAn, s.iNeut, one, one, iCalcGex, s.iUser, s.rUser, s.ok);
    ASSERT_TRUE(s.ok);
    const bool lReactions = Solve_routines::nEvalsQuad > 0;
    const bool lEligible = lReactions && allPresent(s);
    nEligible += lEligible;
    nReused += lEligible && ActCoeffCalcs_routines::nCoreReuses > before;
    if (!lReactions) {
      EXPECT_EQ(ActCoeffCalcs_routines::nCoreReuses, before);
    }
    expectAsAFreshEvaluation(s, T, iCalcGex);
    if (!lReactions) continue;

    // The first reaction's ln K moved by 1e-7 through its product's standard potential.
    const ReactionEqn& eq = ReactionEquations_List::ReactionList(1).Eqn;
    real16& g = GibbsEnergies_routines::GefCalc(eq.iType(6), eq.iSpecies(6));
    const real16 g0 = g;
    g += 1e-7Q * 8.31446Q * T;
    Solution m(in);
    before = ActCoeffCalcs_routines::nCoreReuses;
    Solve_routines::FastSolve(T, 1.0Q, m.mCat, m.mAn, m.mNeut, m.nWater, m.lnCat, m.lnAn, m.lnNeut, m.phi, m.lnAw,
                              m.gex, m.iCat, m.iAn, m.iNeut, one, one, iCalcGex, m.iUser, m.rUser, m.ok, true);
    const bool ok = m.ok;
    if (ok) {
      expectAsAFreshEvaluation(m, T, iCalcGex);
      const bool lFastEligible = allPresent(m);
      nEligible += lFastEligible;
      nReused += lFastEligible && ActCoeffCalcs_routines::nCoreReuses > before;
    }
    g = g0;
    EXPECT_TRUE(ok);
  }
  // Those that the binary128 passes from the start end with a curvature by differences.
  EXPECT_GE(2 * nReused, nEligible) << nReused << " of " << nEligible;
  if (e.lSalinity && !e.lTrace) {
    EXPECT_GT(nEligible, 0);
  }
}

// The binary128 runs' Hessian kept in double changes no digit: on a seeded family of each
// example set, full solves and fast re-solves of a moved ln K give bit for bit the molalities
// and results, in the same evaluations, as with the Hessian converted to binary128 and back.
TEST_P(SolveFamily, TheHessianInDoubleGivesTheSameSolvesAsItsBinary128Copy) {
  const Example& e = GetParam();
  ExampleData::Start(e);
  std::mt19937_64 rng(3612271u + std::string(e.name).size());
  std::uniform_real_distribution<double> u(0, 1);
  auto expectSameBits = [](const Solution& a, const Solution& b) {
    for (int64 i = 1; i <= TR::NC; ++i)
      EXPECT_TRUE(sameBits(a.mCat(i), b.mCat(i)) && sameBits(a.lnCat(i), b.lnCat(i))) << "cation " << i;
    for (int64 i = 1; i <= TR::NA; ++i)
      EXPECT_TRUE(sameBits(a.mAn(i), b.mAn(i)) && sameBits(a.lnAn(i), b.lnAn(i))) << "anion " << i;
    for (int64 i = 1; i <= TR::NN; ++i)
      EXPECT_TRUE(sameBits(a.mNeut(i), b.mNeut(i)) && sameBits(a.lnNeut(i), b.lnNeut(i))) << "neutral " << i;
    EXPECT_TRUE(sameBits(a.phi, b.phi) && sameBits(a.lnAw, b.lnAw));
  };
  for (int k = 0; k < 8; ++k) {
    const real16 T = e.Tmin + real16(u(rng)) * (323.15Q - e.Tmin);
    const real16 S = real16(5 + 40 * u(rng));
    SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S));
    const Molalities in = ExampleData::Composition(e, S);
    Solution d(in), q(in);
    Solve_routines::lHessianInDouble = false;
    q.solve(T);
    const int64 nQuad = Solve_routines::nEvalsQuad;
    Solve_routines::lHessianInDouble = true;
    d.solve(T);
    ASSERT_TRUE(d.ok && q.ok);
    EXPECT_EQ(Solve_routines::nEvalsQuad, nQuad);
    expectSameBits(d, q);
    if (Solve_routines::nEvalsQuad == 0) continue;

    const ReactionEqn& eq = ReactionEquations_List::ReactionList(1).Eqn;
    real16& g = GibbsEnergies_routines::GefCalc(eq.iType(6), eq.iSpecies(6));
    const real16 g0 = g;
    g += 1e-7Q * 8.31446Q * T;
    Solution fd(in), fq(in);
    Solve_routines::lHessianInDouble = false;
    fq.fast(T, true);
    const int64 nFastQuad = Solve_routines::nEvalsQuad;
    Solve_routines::lHessianInDouble = true;
    fd.fast(T, true);
    g = g0;
    ASSERT_TRUE(fd.ok && fq.ok);
    EXPECT_EQ(Solve_routines::nEvalsQuad, nFastQuad);
    expectSameBits(fd, fq);
  }
}

TEST(SolveFamilyHardCases, AVanishingSpeciesAtTheEndsOfTheTemperatureRange) {
  // Seawater without fluoride: its products (HF, MgF+, CaF+) vanish with it; from the lowest
  // temperature model 2 is usable at.
  ExampleData::Start(ExampleData::kExamples[0]);
  int64 iF = 0, iCl = 0;
  for (int64 i = 1; i <= TR::NA; ++i) {
    if (TR::AnNames(i) == "F") iF = i;
    if (TR::AnNames(i) == "CL") iCl = i;
  }
  ASSERT_GT(iF, 0);
  ASSERT_GT(iCl, 0);
  for (real16 T : {269.10Q, 298.15Q, 323.15Q}) {
    SCOPED_TRACE(TestSupport::show(T) + " K");
    Molalities in;
    Input_routines::SeawaterFromSalinity(35, in.mCat, in.mAn, in.mNeut);
    bool lFail = false;
    Input_routines::ChargeBalance(in.mCat, in.mAn, lFail);
    ASSERT_FALSE(lFail);
    // Chloride keeps the charge balance.
    in.mAn(iCl) += in.mAn(iF), in.mAn(iF) = 0;
    Solution s(in);
    s.solve(T);
    ASSERT_TRUE(s.ok) << "statuses " << s.iUser(1) << ", " << s.iUser(3);
    EXPECT_EQ(s.iUser(3), 0);
    EXPECT_GT(Solve_routines::nEvalsDouble, 0);
    EXPECT_LE(Solve_routines::nEvalsQuad, 20);
    EXPECT_LE(worstReaction(s, T), 1e-25Q);
    EXPECT_LE(worstBalance(in, s), 1e-28Q);
    expectKkt(in, T);
    EXPECT_EQ(s.mAn(iF), 0);
    expectAsTheBinary128Passes(in, T, s);
  }
}

//! Seawater of salinity 35 with the species Name of type iType at molality m; sodium or chloride
//! keeps the charge balance.
Molalities seawaterWithTrace(const char* Name, int64 iType, real16 m) {
  return ExampleData::withSpecies(ExampleData::Composition(ExampleData::kExamples[0], 35), Name, iType, m);
}

// A trace of 1e-20 mol/kg, on which the double stage once failed (its ideal pass at status 4)
// and handed over to the binary128 passes from the start: the double stage and a few binary128
// steps now solve it, with the ln m of those passes alone.
TEST(SolveFamilyHardCases, TracesAt1em20TakeTheDoubleStageToTheBinary128PassesResult) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the binary128 passes of the reference: release build only";
#endif
  ExampleData::Start(ExampleData::kExamples[0]);
  const real16 T = 298.15Q;
  struct Case {
    const char* name;
    int64 iType;
  };
  for (const Case& c : {Case{"F", 2}, Case{"SR", 1}}) {
    SCOPED_TRACE(c.name);
    const Molalities in = seawaterWithTrace(c.name, c.iType, 1e-20Q);
    Solution s(in), ref(in);
    Solve_routines::lDoubleStage = true;
    s.solve(T);
    const int64 nDouble = Solve_routines::nEvalsDouble, nQuad = Solve_routines::nEvalsQuad;
    Solve_routines::lDoubleStage = false;
    ref.solve(T);
    Solve_routines::lDoubleStage = true;
    EXPECT_GT(nDouble, 0) << "the double stage ran";
    EXPECT_LE(nQuad, 20) << "a few binary128 steps from its end, not the binary128 passes";
    ASSERT_TRUE(s.ok) << "statuses " << s.iUser(1) << ", " << s.iUser(3);
    ASSERT_TRUE(ref.ok) << "statuses " << ref.iUser(1) << ", " << ref.iUser(3);
    EXPECT_EQ(s.iUser(3), 0);
    EXPECT_EQ(ref.iUser(3), 0);
    EXPECT_LE(worstLnM(s, ref), 1e-25Q);
  }
}

// Seawater with one element cut to a trace: where the binary128 passes from the start solve it,
// the double stage gives the same ln m; where they fail, the new path fails too, and no result
// is reported as a solution.
TEST(SolveFamilyHardCases, TraceElementsFailExactlyWhereTheBinary128PassesFail) {
  ExampleData::Start(ExampleData::kExamples[0]);
  struct Trace {
    const char* name;
    int64 iType;  // of the input species that carries the element
    real16 m;     // its molality [mol/kg]
    bool lLong;   // thousands of evaluations: not in the sanitizer build
  };
  // F and Ca at 1e-20 end with a product on its bound.
  const Trace kTraces[] = {{"F", 2, 1e-20Q, true},     {"F", 2, 1e-12Q, false},   {"BR", 2, 1e-20Q, false},
                           {"BR", 2, 1e-12Q, false},   {"SR", 1, 1e-20Q, true},   {"SR", 1, 1e-12Q, false},
                           {"CA", 1, 1e-20Q, true},    {"CA", 1, 1e-12Q, false},  {"BOH3", 3, 1e-20Q, false},
                           {"BOH3", 3, 1e-12Q, false}};
  const real16 T = 298.15Q;
  for (const Trace& t : kTraces) {
#if defined(__SANITIZE_ADDRESS__)
    if (t.lLong) continue;
#endif
    SCOPED_TRACE(std::string(t.name) + " at " + TestSupport::show(t.m));
    const Molalities in = seawaterWithTrace(t.name, t.iType, t.m);
    Solution s(in), ref(in);
    Solve_routines::lDoubleStage = true;
    s.solve(T);
    OptimiserTestProblems::Kkt<real16> k;
    if (s.ok) k = SolveKkt::lastSolve(in, T);
    Solve_routines::lDoubleStage = false;
    ref.solve(T);
    Solve_routines::lDoubleStage = true;
    ASSERT_EQ(s.ok, ref.ok) << "statuses " << s.iUser(1) << ", " << s.iUser(3) << "; reference " << ref.iUser(1)
                            << ", " << ref.iUser(3);
    if (!ref.ok) {
      EXPECT_EQ(s.iUser(1), ref.iUser(1));
      EXPECT_EQ(s.iUser(3), ref.iUser(3));
      continue;
    }
    EXPECT_EQ(s.iUser(3), 0);
    EXPECT_LE(worstLnM(s, ref), 1e-25Q);
    // Products of a trace held on their lower bounds are off ln K: the KKT conditions, with the
    // multipliers of those bounds, judge every case.
    EXPECT_LE(k.residual, 1e-25Q) << "stationarity " << TestSupport::show(k.residual);
    EXPECT_LE(k.wrongSign, 1e-25Q) << "multiplier of a bound " << TestSupport::show(k.wrongSign);
    EXPECT_LE(k.violation, 1e-28Q) << "feasibility " << TestSupport::show(k.violation);
    if (k.onBound > 0) continue;
    EXPECT_LE(worstReaction(s, T), 1e-25Q) << TestSupport::show(worstReaction(s, T));
    EXPECT_LE(worstBalance(in, s), 1e-28Q) << TestSupport::show(worstBalance(in, s));
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, SolveFamily, testing::ValuesIn(ExampleData::kExamples),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace

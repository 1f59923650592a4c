// A seeded family of problems over every example set, at random temperatures and salinities:
// each full solve (double stage, then the binary128 run) ends with status 0, at equilibrium and
// in balance, and its ln m agree with those of the binary128 passes alone from the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "driver/Brinova_TraceMetals_related.hpp"
#include "driver/Input_routines.hpp"
#include "driver/Tessel_Main.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/TestSupport.hpp"
#include "ExampleSets.hpp"
#include "SolveChecks.hpp"
#include "SolverFixture.hpp"

using SolverFixture::Molalities;
using SolveChecks::Solution;
using SolveChecks::worstBalance;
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

//! Largest |ln m - ln m_ref| over the species present in either solution.
real16 worstLnM(const Solution& s, const Solution& ref) {
  real16 worst = 0;
  auto cmp = [&worst](real16 a, real16 b) {
    if (a == 0 && b == 0) return;
    worst = (a > 0 && b > 0) ? max(worst, abs(log(a) - log(b))) : real16(1);
  };
  for (int64 i = 1; i <= TR::NC; ++i) cmp(s.mCat(i), ref.mCat(i));
  for (int64 i = 1; i <= TR::NA; ++i) cmp(s.mAn(i), ref.mAn(i));
  for (int64 i = 1; i <= TR::NN; ++i) cmp(s.mNeut(i), ref.mNeut(i));
  return worst;
}

//! The same problem by the binary128 passes alone from the start: its ln m equal s's to 1e-25.
void expectAsTheBinary128Passes(const Molalities& in, real16 T, const Solution& s) {
  Solution ref(in);
  Solve_routines::lDoubleStage = false;
  ref.solve(T);
  Solve_routines::lDoubleStage = true;
  ASSERT_TRUE(ref.ok);
  EXPECT_LE(worstLnM(s, ref), 1e-25Q);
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
    if (Solve_routines::nEvalsQuad > 0) {
      ++nOptimised;
      // A few binary128 steps from the double end point, not the binary128 passes (60 and more).
      nDoubleUsed += Solve_routines::nEvalsDouble > 0 && Solve_routines::nEvalsQuad <= 20;
    }
    ASSERT_TRUE(s.ok) << "statuses " << s.iUser(1) << ", " << s.iUser(3);
    EXPECT_EQ(s.iUser(1), 0);
    EXPECT_EQ(s.iUser(3), 0);
    EXPECT_LE(worstReaction(s, T), 1e-25Q);
    EXPECT_LE(worstBalance(in, s), 1e-28Q);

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
    EXPECT_EQ(s.mAn(iF), 0);
    expectAsTheBinary128Passes(in, T, s);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, SolveFamily, testing::ValuesIn(ExampleData::kExamples),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace

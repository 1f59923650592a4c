// The binary128 run warm-started from the double stage decides a solve only when it ends at
// status 0. Any other status, the low-accuracy 1 among them, gives the solve to the binary128
// passes from the start: the result, statuses and counts are then exactly theirs.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "solver/Solve_routines.hpp"
#include "support/TestSupport.hpp"
#include "ExampleSets.hpp"
#include "SolveChecks.hpp"
#include "SolverFixture.hpp"

using SolverFixture::Molalities;
using SolveChecks::Solution;
using SolveChecks::worstLnM;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int nProblems = 1;
#else
constexpr int nProblems = 3;
#endif

TEST(SolveDoubleStageFallBack, AWarmRunShortOfStatusZeroGivesWayToTheBinary128Passes) {
  ExampleData::Start(ExampleData::kExamples[0]);
  std::mt19937_64 rng(36);
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 0; k < nProblems; ++k) {
    const real16 T = 273.15Q + real16(u(rng)) * 35;
    const real16 S = real16(5 + 40 * u(rng));
    const Molalities in = ExampleData::Composition(ExampleData::kExamples[0], S);
    Solution ref(in);
    Solve_routines::lDoubleStage = false;
    ref.solve(T);
    Solve_routines::lDoubleStage = true;
    ASSERT_TRUE(ref.ok);
    ASSERT_EQ(ref.iUser(3), 0);
    // 1: optimal short of the accuracy asked; 4: iteration limit; 6: cannot improve.
    for (const int64 status : {int64{1}, int64{4}, int64{6}}) {
      SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S) + ", warm run status " +
                   std::to_string(status));
      Solution s(in);
      Solve_routines::iWarmStatusForced = status;
      s.solve(T);
      const int64 nDouble = Solve_routines::nEvalsDouble;
      Solve_routines::iWarmStatusForced = -1;
      EXPECT_GT(nDouble, 0) << "the double stage ran";
      ASSERT_TRUE(s.ok);
      for (int64 i = 1; i <= 4; ++i) EXPECT_EQ(s.iUser(i), ref.iUser(i)) << "status or count " << i;
      EXPECT_EQ(worstLnM(s, ref), 0);
      EXPECT_EQ(s.lnAw, ref.lnAw);
    }
  }
}

} // namespace

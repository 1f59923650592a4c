// Every example set, loaded by the model start-up, solved over a sweep of temperatures and
// salinities: both passes end with status 0 (a status 1 of the Pitzer pass would end a user's
// batch), every reaction is at equilibrium and every balance holds.
#include <gtest/gtest.h>

#include <filesystem>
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

using ExampleData::Example;

class ExampleSets : public testing::TestWithParam<Example> {};

TEST_P(ExampleSets, SweepOfTemperaturesAndSalinitiesConverges) {
  const Example& e = GetParam();
  ExampleData::Start(e);
  for (real16 T : {e.Tmin, 273.15Q, 298.15Q, 323.15Q}) {
    for (real16 S : {5.0Q, 15.0Q, 25.0Q, 35.0Q, 45.0Q}) {
      SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S));
      const Molalities in = ExampleData::Composition(e, S);
      Solution s(in);
      s.solve(T);
      ASSERT_TRUE(s.ok) << "statuses " << s.iUser(1) << ", " << s.iUser(3);
      EXPECT_EQ(s.iUser(1), 0);
      EXPECT_EQ(s.iUser(3), 0);
      EXPECT_LE(worstReaction(s, T), 1e-25Q);
      EXPECT_LE(worstBalance(in, s), 1e-28Q);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleSets, testing::ValuesIn(ExampleData::kExamples),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace

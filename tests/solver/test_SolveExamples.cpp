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
#include "SolveChecks.hpp"
#include "SolverFixture.hpp"

using SolverFixture::Molalities;
using SolveChecks::Solution;
using SolveChecks::worstBalance;
using SolveChecks::worstReaction;

namespace {

struct Example {
  const char* name;
  bool lSalinity;  // the composition is built from a salinity
  real16 Tmin;     // lowest temperature of the sweep [K]: the lowest its model is usable at
  // Otherwise the example's first composition, taken as salinity 35 and scaled.
  std::initializer_list<real16> cat, an, neut;
  bool lTrace = false;  // the trace metals of the system are added with their chloride, as a run adds them
};

// Below 269.10 K (269.50 K for model 3) the built-in models' CA, CL equations are not usable.
const Example kExamples[] = {
    {"seawater", true, 269.10Q, {}, {}, {}},
    {"model4_trace", true, 269.10Q, {}, {}, {}, true},
    {"NaCl", false, 253.15Q, {1.0Q}, {1.0Q}, {}},
    {"model1_artificial_seawater", false, 269.10Q, {1e-8Q, 0.40Q, 0.05Q, 0.01Q, 0.01Q, 0, 0.04Q, 0},
     {0.51000001Q, 0.03Q, 0, 0}, {0.04Q}},
    {"model3_ammonia", false, 269.50Q, {1e-8Q, 0.40Q, 0.05Q, 0.01Q, 0.01Q, 0, 0.04Q, 0, 0.001Q},
     {0.51100001Q, 0.03Q, 0, 0}, {0.04Q, 0.001Q}},
};

class ExampleSets : public testing::TestWithParam<Example> {};

TEST_P(ExampleSets, SweepOfTemperaturesAndSalinitiesConverges) {
  const Example& e = GetParam();
  Tessel_Main::PathModel = (std::filesystem::path(BRINOVA_EXAMPLES) / e.name).string() + "/";
  Tessel_Main::Tessel_Start();
  Tessel_Main::RunMode = "brn_dll";
  if (e.lSalinity) Input_routines::PositionSeawaterSpecies();
  if (e.lTrace) Brinova_TraceMetals_related::SetupTraceMetals();
  for (real16 T : {e.Tmin, 273.15Q, 298.15Q, 323.15Q}) {
    for (real16 S : {5.0Q, 15.0Q, 25.0Q, 35.0Q, 45.0Q}) {
      SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S));
      Molalities in;
      if (e.lSalinity) {
        Input_routines::SeawaterFromSalinity(S, in.mCat, in.mAn, in.mNeut);
        if (e.lTrace) Brinova_TraceMetals_related::AddTraceCounterIons(in.mCat, in.mAn, in.mNeut);
        // The main program restores the charge balance of the rounded table before it solves.
        bool lFail = false;
        Input_routines::ChargeBalance(in.mCat, in.mAn, lFail);
        ASSERT_FALSE(lFail);
      } else {
        const Molalities base(e.cat, e.an, e.neut);
        for (int64 i = 1; i <= 50; ++i) in.mCat(i) = base.mCat(i) * S / 35;
        for (int64 i = 1; i <= 40; ++i) in.mAn(i) = base.mAn(i) * S / 35;
        for (int64 i = 1; i <= 45; ++i) in.mNeut(i) = base.mNeut(i) * S / 35;
      }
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

INSTANTIATE_TEST_SUITE_P(Examples, ExampleSets, testing::ValuesIn(kExamples),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace

// A run of the program with sensitivities and uncertainties on a small seawater system: the
// standard deviations of the seawater quantities stand beside their values in every result file.
#include <gtest/gtest.h>

#include "support/TestSupport.hpp"
#include "uncertainty/SeawaterRunSupport.hpp"

namespace {

TEST(SeawaterRun, EveryComputedQuantityButDICAndAlkalinityHasAStandardDeviation) {
  TestSupport::ScratchDir dir;
  SeawaterRun::writeSmallSystem(dir);
  const auto run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
  // The system gives 14 of the 23 seawater quantities (no HF, borate or calcium).
  SeawaterRun::expectStandardDeviations(dir, 1, 14);
}

} // namespace

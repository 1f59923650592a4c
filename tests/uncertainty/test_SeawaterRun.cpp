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

namespace {

//! The value of a column of the single result line of BRN.rs4.
double rs4Column(const TestSupport::ScratchDir& dir, const std::string& name) {
  std::vector<std::string> head;
  for (const std::string& l : TestSupport::readLines(dir / "BRN.rs4")) {
    const auto f = SeawaterRun::fields(l);
    if (!f.empty() && f[0] == "iCount") {
      head = f;
    } else if (!head.empty() && f.size() == head.size()) {
      for (size_t i = 0; i < f.size(); ++i)
        if (head[i] == name) return std::stod(f[i]);
    }
  }
  ADD_FAILURE() << "no column " << name;
  return 0;
}

// The re-solves keep the problem's final composition, so DIC and alkalinity do not move with the
// parameters whatever the problem fixes; only a held CO2(g) lets DIC move, through CO2(aq).
TEST(SeawaterRun, DICHasAStandardDeviationOnlyWhereCO2IsHeld) {
  struct Case {
    const char* head;    // the problem type and the option lines
    const char* values;  // the fixed values with their u(...), before T and the molalities
    bool lDIC;
  };
  const Case cases[] = {
      {"0\n", "", false},
      {"1\n(1) basis): 1\n(2) by): 1\n(3) scale): 1\n(4) gas):\n", "8.1 0.01 0.0023 0.00001 ", false},
      {"2\n(1) basis): 1\n(2) by): 1\n(3) scale):\n(4) gas):\n", "0.0020 0.00001 0.0023 0.00001 ", false},
      {"3\n(1) basis): 1\n(2) by): 1\n(3) scale):\n(4) gas): 1\n", "0.0004 0.00001 0.0023 0.00001 ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    TestSupport::ScratchDir dir;
    SeawaterRun::writeSmallSystem(dir);
    dir.write("BRN.dat", std::string("Problem type (enter 0-11): ") + c.head +
                             "Enter the type of input composition (1, 2 or 3): 1\n" + c.values +
                             "298.15  1.0e-8 0.45 0.05  0.50000001 0.02 0.0 0.0 0.01 0.0  1.0e-4\nend of data\n");
    const auto run = TestSupport::runBrinova(dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const double DIC = rs4Column(dir, "DIC"), uDIC = rs4Column(dir, "uDIC");
    ASSERT_GT(DIC, 0);
    if (c.lDIC) {
      EXPECT_GT(uDIC, 0);
      EXPECT_LT(uDIC, 0.01 * DIC);
    } else {
      EXPECT_EQ(uDIC, 99.0);
    }
    EXPECT_EQ(rs4Column(dir, "uTotAlk"), 99.0);
  }
}

} // namespace

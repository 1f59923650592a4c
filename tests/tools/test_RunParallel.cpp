// The batch split over several runs: its joined column files must be those of one run of the
// whole batch, byte for byte, whatever the split.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestSupport.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kScript = (fs::path(BRINOVA_EXAMPLES).parent_path() / "tools" / "run-parallel").string();
const char* const kColumnFiles[] = {"BRN.rs2", "BRN.rs2.csv", "BRN.rs4", "BRN.rs4.csv", "BRN.rs5", "BRN.rs5.csv"};

//! A folder with the model files of an example and the given BRN.dat.
void makeBatch(const fs::path& dir, const std::string& example, const std::string& dat) {
  fs::create_directories(dir);
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::canonical(fs::path(BRINOVA_EXAMPLES) / example / f), dir / f);
  std::ofstream(dir / "BRN.dat") << dat;
}

//! A salinity batch of n problems with comment and blank lines among them.
std::string salinityBatch(int n) {
  std::string dat = "! salinities\nProblem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n";
  for (int i = 1; i <= n; ++i) {
    dat += std::to_string(273.15 + 4 * i).substr(0, 6) + "  " + std::to_string(18 + 2 * i) + "\n";
    if (i % 3 == 0) dat += "! a comment\n\n";
  }
  return dat + "end of data\n298.15 35\n";
}

} // namespace

TEST(RunParallel, JoinedColumnFilesEqualThoseOfOneRun) {
  struct Case {
    const char* what;
    const char* example;
    std::string dat;
    int parts, jobs;
  };
  const std::string type1 = TestSupport::readFile(fs::path(BRINOVA_EXAMPLES) / "carbonate" / "type01" / "BRN.dat");
  const Case cases[] = {
      {"seven problems in three parts", "seawater", salinityBatch(7), 3, 2},
      {"more parts than problems", "seawater", salinityBatch(2), 5, 5},
      {"a carbonate batch, whose head has option lines", "seawater", type1, 2, 2},
      {"a model without seawater quantities", "NaCl",
       "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n298.15 1 1\n"
       "283.15 2 2\n308.15 0.5 0.5\n",
       2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::ScratchDir scratch;
    makeBatch(scratch / "one", c.example, c.dat);
    makeBatch(scratch / "split", c.example, c.dat);
    const TestSupport::RunResult one = TestSupport::runBrinova(scratch / "one");
    ASSERT_EQ(one.exitCode, 0) << one.out;
    const TestSupport::RunResult split =
        TestSupport::runCommand("bash '" + kScript + "' -n " + std::to_string(c.parts) + " -j " +
                                    std::to_string(c.jobs) + " -b '" BRINOVA_BINARY "' .",
                                scratch / "split");
    ASSERT_EQ(split.exitCode, 0) << split.out;
    for (const char* f : kColumnFiles) {
      SCOPED_TRACE(f);
      ASSERT_EQ(fs::exists(scratch / "one" / f), fs::exists(scratch / "split" / f));
      if (fs::exists(scratch / "one" / f)) {
        EXPECT_EQ(TestSupport::readFile(scratch / "split" / f), TestSupport::readFile(scratch / "one" / f));
      }
    }
  }
}

TEST(RunParallel, APartThatFailsFailsTheWholeRunWithItsMessage) {
  TestSupport::ScratchDir scratch;
  // The fourth problem is out of charge balance: the second of two parts stops there.
  makeBatch(scratch.path(), "NaCl",
            "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n298.15 1 1\n"
            "298.15 2 2\n298.15 1 1\n298.15 1 1.5\n");
  const TestSupport::RunResult split =
      TestSupport::runCommand("bash '" + kScript + "' -n 2 -j 2 -b '" BRINOVA_BINARY "' .", scratch.path());
  EXPECT_EQ(split.exitCode, 1);
  EXPECT_NE(split.out.find("BRN.parts/002/ failed"), std::string::npos) << split.out;
  EXPECT_NE(split.out.find("do not balance"), std::string::npos) << split.out;
  EXPECT_EQ(split.out.find("BRN.parts/001/ failed"), std::string::npos) << split.out;
  EXPECT_FALSE(fs::exists(scratch / "BRN.rs2"));  // nothing is joined from an incomplete batch
}

// The trace-metal result file of a run of the binary on the trace-metal fixture models and on the
// trace example: its head, its lines per problem, the fractions of each metal, and the stop of a
// trace-metal system whose problem type is not 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/Strings_routines.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kType = "Problem type (enter 0-11):";
const std::string kConc = "Enter the type of input composition (1, 2 or 3):";

void copyFixture(const TestSupport::ScratchDir& dir) {
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"}) dir.copyFixture(std::string("driver/trace/") + f);
}

//! Molalities of the fixture's species in its order: H NA PB PBCL CU[2] CU[2]OH CU[2]2OH2
//! CU[2]HCO3 ZN; CL OH CO3 HCO3 PBCL3; PBCL2 CU[2]CO3 CO2. Charge-balanced.
std::string problem(const std::string& T) {
  return T + "  1e-7 0.1 1e-3 0 1e-3 0 0 0 1e-3   0.1 1e-7 2e-3 2e-3 0   0 0 0\n";
}

TEST(TraceFile, headAndTheFractionsOfEveryProblem) {
  TestSupport::ScratchDir dir;
  copyFixture(dir);
  dir.write("BRN.dat", kType + " 0\n" + kConc + " 1\n" + problem("298.15") + problem("278.15") + "end of data\n");
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_TRUE(fs::exists(dir / "BRN_trace.res"));
  const std::vector<std::string> lines = TestSupport::readLines(dir / "BRN_trace.res");
  const std::vector<std::string> head = {
      " Fractions of trace metals that are free  of complexed by seawater anions",
      " " + std::string(72, '-'),
      "",
      " The results printed in this file are, for each trace metal present in",
      " the solution, the fraction in the free (uncomplexed form) and then the",
      " fractions complexed by each of the seawater anions that are also present.",
      " If a trace metal and/or anion is not present in a particular solution",
      " then there will be no entry for it in the list.",
      "",
      " iCount     Species               Fraction",
  };
  ASSERT_GE(lines.size(), head.size());
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << i;
  const std::vector<std::string> labels = {"CU[2] (free)", "CU[2] (as HCO3)", "CU[2] (as CO3)", "CU[2] (as OH)",
                                           "PB (free)",    "PB (as CL)",      "ZN (free)"};
  ASSERT_EQ(lines.size(), head.size() + 2 * labels.size());
  for (int problemNo = 1; problemNo <= 2; ++problemNo) {
    std::map<std::string, double> sum;
    for (size_t k = 0; k < labels.size(); ++k) {
      const std::string& l = lines[head.size() + (problemNo - 1) * labels.size() + k];
      SCOPED_TRACE(l);
      ASSERT_EQ(l.size(), 49u);
      EXPECT_EQ(l.substr(0, 7), "      " + std::to_string(problemNo));
      EXPECT_EQ(l.substr(7, 5), "     ");
      EXPECT_EQ(l.substr(12, 21), labels[k] + std::string(21 - labels[k].size(), ' '));
      // ES16.9: one blank, one digit, the point, nine digits and the exponent.
      const std::string f = l.substr(33);
      EXPECT_EQ(f[0], ' ');
      EXPECT_EQ(f[2], '.');
      EXPECT_EQ(f[12], 'E');
      const double x = std::stod(f);
      EXPECT_TRUE(x >= 0 && x <= 1);
      sum[labels[k].substr(0, labels[k].find(' '))] += x;
    }
    // Each metal's fractions add up to one, to the printed digits.
    for (const auto& [metal, s] : sum) EXPECT_NEAR(s, 1.0, 5e-9) << metal;
    EXPECT_EQ(lines[head.size() + problemNo * labels.size() - 1].substr(33), " 1.000000000E+00");
  }
}

TEST(TraceFile, aTraceSystemWithProblemType1StopsAtStartUpAfterCreatingTheEmptyFile) {
  TestSupport::ScratchDir dir;
  copyFixture(dir);
  dir.write("BRN.dat", kType + " 1\n(1) scale): 1\n(2) alkalinity): 1\n(3) pH): 1\n(4) CO2(g)):\n" + kConc + " 1\n" +
                           "8.1 0.01 0.0023 0.00001 " + problem("298.15"));
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "\n"
                     " Error: the problem type (1) must be zero for solutions\n"
                     " that can contain trace metals. The ability to adjust the\n"
                     " input solution to fixed values of seawater state parameters\n"
                     " has not yet been implemented for this case. Stop in the main\n"
                     " program.\n");
  // Created, and holding nothing but what the write test of its opening left.
  ASSERT_TRUE(fs::exists(dir / "BRN_trace.res"));
  EXPECT_EQ(TestSupport::readFile(dir / "BRN_trace.res").find_first_not_of(" \n"), std::string::npos);
}

TEST(TraceFile, aSystemWithoutTraceMetalsHasNoTraceFile) {
  TestSupport::ScratchDir dir;
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::path(BRINOVA_EXAMPLES) / "NaCl" / f, dir / f);
  dir.write("BRN.dat", kType + " 0\n" + kConc + " 1\n298.15 0.5 0.5\nend of data\n");
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_FALSE(fs::exists(dir / "BRN_trace.res"));
}

//! The trace-metal lines of a run: problem number, label and fraction of each.
struct TraceLine {
  int problem;
  std::string label;
  double fraction;
};
std::vector<TraceLine> traceLines(const fs::path& file) {
  std::vector<TraceLine> out;
  const std::vector<std::string> lines = TestSupport::readLines(file);
  for (size_t i = 10; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    out.push_back({std::stoi(l.substr(0, 7)), std::string(Strings_routines::trimmed(l.substr(12, 21))),
                   std::stod(l.substr(33))});
  }
  return out;
}

TEST(TraceFile, salinityInputAddsEveryMetalWithItsChloride) {
  TestSupport::ScratchDir dir;
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    dir.copyFixture(std::string("driver/trace_seawater/") + f);
  dir.write("BRN.dat", kType + " 0\n" + kConc + " 3\n298.15 35\n273.15 20\nend of data\n");
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // The salinity composition holds no trace metal: each line comes from the 1e-8 mol/kg added
  // with its chloride (which also keeps the charge balance).
  const std::vector<std::string> labels = {"CD (free)", "CD (as OH)", "CU[2] (free)", "CU[2] (as OH)",
                                           "PB (free)", "PB (as CL)", "ZN (free)",    "ZN (as OH)"};
  const std::vector<TraceLine> lines = traceLines(dir / "BRN_trace.res");
  ASSERT_EQ(lines.size(), 2 * labels.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].problem, 1 + static_cast<int>(i / labels.size()));
    EXPECT_EQ(lines[i].label, labels[i % labels.size()]);
    if (i % 2 == 1) { EXPECT_NEAR(lines[i - 1].fraction + lines[i].fraction, 1.0, 5e-9) << labels[i % labels.size()]; }
  }
}

TEST(TraceFile, molalityInputAddsNothing) {
  TestSupport::ScratchDir dir;
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    dir.copyFixture(std::string("driver/trace_seawater/") + f);
  // 17 cations, 10 anions, 10 neutral species: NaCl with a trace of H+ and OH-, no metal.
  dir.write("BRN.dat", kType + " 0\n" + kConc + " 1\n" +
                           "298.15  1e-8 0.5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0   0.5 0 0 1e-8 0 0 0 0 0 0   "
                           "0 0 0 0 0 0 0 0 0 0\nend of data\n");
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(traceLines(dir / "BRN_trace.res").empty());
  EXPECT_EQ(TestSupport::readLines(dir / "BRN_trace.res").size(), 10u);  // the head only
}

} // namespace

namespace {

//! Runs an example batch as it stands in a scratch directory.
std::vector<TraceLine> runExample(const std::string& name, int& nProblems) {
  TestSupport::ScratchDir dir;
  for (const auto& entry : fs::directory_iterator(fs::path(BRINOVA_EXAMPLES) / name))
    fs::copy_file(entry.path(), dir / entry.path().filename());
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  nProblems = static_cast<int>(TestSupport::readLines(dir / "BRN.rs2.csv").size()) - 1;
  return traceLines(dir / "BRN_trace.res");
}

} // namespace

TEST(TraceFile, theTraceExampleGivesEachMetalFreeAndBoundFractionsThatAddUpToOne) {
  int nProblems = 0;
  const std::vector<TraceLine> lines = runExample("model4_trace", nProblems);
  ASSERT_GT(nProblems, 0);
  // Problem and metal -> the sum of its fractions and the bound part of it.
  std::map<std::pair<int, std::string>, std::pair<double, double>> metals;
  for (const TraceLine& l : lines) {
    const size_t open = l.label.find(" (");
    ASSERT_NE(open, std::string::npos) << l.label;
    auto& [sum, bound] = metals[{l.problem, l.label.substr(0, open)}];
    EXPECT_GE(l.fraction, 0.0) << l.label;
    sum += l.fraction;
    if (l.label.substr(open) != " (free)") bound += l.fraction;
  }
  // Every metal of every problem, each with a real share of it complexed; Cd only in its
  // hydroxo complexes, since the model holds its chloride binding in the Pitzer parameters of
  // CD, CL.
  ASSERT_EQ(metals.size(), static_cast<size_t>(4 * nProblems));
  for (const auto& [key, fractions] : metals) {
    SCOPED_TRACE("problem " + std::to_string(key.first) + ", " + key.second);
    EXPECT_NEAR(fractions.first, 1.0, 2e-9);  // ten printed digits per fraction
    EXPECT_GT(fractions.second, key.second == "CD" ? 1e-4 : 0.01);
  }
  // No complex of a pair whose binding the model's parameters hold already.
  for (const TraceLine& l : lines) EXPECT_TRUE(l.label != "CD (as CL)" && l.label != "ZN (as CL)") << l.label;
}

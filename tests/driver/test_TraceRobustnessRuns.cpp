// Batches that once ended at a solve of trace amounts (status 4): dilute waters with the trace
// metals, a trace metal and a minor species at natural amounts and below, given by molality.
// The program runs each to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Real.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"
#include "support/TestSupport.hpp"
#include "solver/ExampleSets.hpp"

namespace fs = std::filesystem;
namespace TR = Tessel_related;

namespace {

void copyModel(const TestSupport::ScratchDir& dir, const char* set) {
  const fs::path src = fs::path(BRINOVA_EXAMPLES) / set;
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"}) fs::copy_file(src / f, dir / f);
}

void expectRunToItsEnd(const TestSupport::ScratchDir& dir, int nProblems) {
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.find("E04UCF"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" A total of " + std::to_string(nProblems) + " problems have been"), std::string::npos)
      << run.out;
}

TEST(TraceRobustnessRuns, DiluteWatersWithTheTraceMetals) {
  TestSupport::ScratchDir dir;
  copyModel(dir, "model4_trace");
  dir.write("BRN.dat",
            "Problem type (enter 0-11): 0\n"
            "Enter the type of input composition (1, 2 or 3): 3\n"
            "298.15 35.0\n283.15 0.1\n298.15 20.0\n298.15 0.001\n269.10 0.002\n313.15 0.02\n273.15 0.01\n"
            "end of data\n");
  expectRunToItsEnd(dir, 7);
}

// A composition by molality (the set's seawater of salinity 35) with one species at m, each on a
// line of its own; chloride or sodium keeps the charge balance.
struct ByMolality {
  const char* set;
  const char* name;
  int64 iType;
  real16 ms[3];
};

class TraceByMolality : public testing::TestWithParam<ByMolality> {};

TEST_P(TraceByMolality, EachLineSolves) {
  const ByMolality& c = GetParam();
  ExampleData::Example e{};
  for (const ExampleData::Example& x : ExampleData::kExamples)
    if (std::string(x.name) == c.set) e = x;
  e.lTrace = false;
  ExampleData::Start(e);
  const int64 i = Utility_routines::getSpeciesByName(c.name, c.iType);
  ASSERT_GT(i, 0);
  std::string lines;
  for (real16 m : c.ms) {
    SolverFixture::Molalities in = ExampleData::Composition(e, 35);
    Array1<real16>& a = c.iType == 1 ? in.mCat : c.iType == 2 ? in.mAn : in.mNeut;
    const real16 cut = a(i) - m;
    a(i) = m;
    if (c.iType == 1) in.mAn(Utility_routines::getSpeciesByName("CL", 2)) -= cut * TR::CatCHRG(i);
    if (c.iType == 2) in.mAn(Utility_routines::getSpeciesByName("CL", 2)) += cut * TR::AnCHRG(i);
    std::string line = "298.15";
    for (int64 k = 1; k <= TR::NC; ++k) line += " " + TestSupport::show(in.mCat(k));
    for (int64 k = 1; k <= TR::NA; ++k) line += " " + TestSupport::show(in.mAn(k));
    for (int64 k = 1; k <= TR::NN; ++k) line += " " + TestSupport::show(in.mNeut(k));
    lines += line + "\n";
  }
  TestSupport::ScratchDir dir;
  copyModel(dir, c.set);
  dir.write("BRN.dat", "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n" + lines +
                           "end of data\n");
  expectRunToItsEnd(dir, 3);
}

const ByMolality kCases[] = {{"model4_trace", "CU[2]", 1, {1e-9Q, 1e-12Q, 1e-20Q}},
                             {"seawater", "SR", 1, {1e-12Q, 1e-18Q, 1e-20Q}}};

INSTANTIATE_TEST_SUITE_P(Runs, TraceByMolality, testing::ValuesIn(kCases), [](const auto& p) {
  std::string n = std::string(p.param.set) + "_" + p.param.name;
  for (char& ch : n)
    if (ch == '[' || ch == ']') ch = '_';
  return n;
});

} // namespace

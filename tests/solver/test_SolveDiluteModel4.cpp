// Dilute waters of model 4 with its trace metals: the binary128 end game of waters below
// salinity 0.001, where the last Newton steps fall on amounts of 1e-22 to 1e-11 mol and change the
// Gibbs energy by less than its rounding. Each solve must end at an equilibrium, whatever the
// salinity, temperature or dilution of the water.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>

#include "solver/ObjConFun_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Utility_routines.hpp"
#include "support/TestSupport.hpp"
#include "Equilibrium.hpp"
#include "ExampleSets.hpp"

namespace {

using Equilibrium::expectEquilibrium;
using ExampleData::Example;
using ExampleData::exampleSet;
using SolveChecks::Solution;
using SolverFixture::Molalities;

struct Water {
  real16 T, S;
};

// Waters that once stopped their run as its first problem: the double stage succeeded, and the
// binary128 runs from its end and from the start each stretched a Newton step hundreds of times
// on a slope that was the rounding of the step off the balance rows, times the potentials.
const Water kOnceFailed[] = {{296.79Q, 0.000874946Q}, {295.39Q, 0.000491705Q}, {283.82Q, 0.000270438Q},
                             {301.99Q, 0.000432419Q}, {269.80Q, 0.000141464Q}, {280.16Q, 0.000275999Q},
                             {281.31Q, 0.000932371Q}, {293.11Q, 0.00037588Q},  {317.61Q, 0.000111967Q},
                             {300.22Q, 0.000110566Q}};

class DiluteModel4 : public testing::TestWithParam<Water> {
 protected:
  //! Model 4 started as a run starts it; the water of the parameter, with the trace metals a run
  //! adds to a salinity.
  Molalities start() {
    const Example& e = exampleSet("model4_trace");
    ExampleData::Start(e);
    return ExampleData::Composition(e, GetParam().S);
  }
  void TearDown() override {
    Solve_routines::lDoubleStage = true;
    Solve_routines::iPassIterationLimit = 0;
    Solve_routines::PitzerHessianDouble = ObjConFun_routines::PitzerHessian;
  }
};

// Each the first solve of its own process, as the first problem of a run.
TEST_P(DiluteModel4, OnceFailedWaterSolvesAsTheFirstProblem) {
  const Molalities in = start();
  const Water w = GetParam();
  Solution s(in);
  s.solve(w.T);
  expectEquilibrium(in, s, w.T);
  EXPECT_EQ(Solve_routines::nPassesTakenUp, 0) << "the double stage and its binary128 run decide";
}

// The binary128 passes alone, from the start: their Pitzer pass on the learnt curvature, and
// where it stops short the Newton run, end at the equilibrium of the double stage.
TEST_P(DiluteModel4, OnceFailedWaterSolvesByTheBinary128PassesAlone) {
  const Molalities in = start();
  const Water w = GetParam();
  Solution ref(in);
  ref.solve(w.T);
  ASSERT_TRUE(ref.ok);
  Solve_routines::lDoubleStage = false;
  Solution s(in);
  s.solve(w.T);
  expectEquilibrium(in, s, w.T);
  EXPECT_LE(SolveChecks::worstLnM(s, ref), 1e-25Q);
}

//! Calls of the model's Hessian, which only a Newton run asks for.
int64 nModelHessians = 0;
void countedHessian(int64 n, const Array1<double>& x, Array2<double>& H, Array1<int64>& iUser, Array1<double>& rUser) {
  ++nModelHessians;
  ObjConFun_routines::PitzerHessian(n, x, H, iUser, rUser);
}

// A Pitzer pass on the learnt curvature that really stops short, at its iteration limit a
// step or two from the ideal end, is finished by the Newton run on the model's Hessian, and the
// solve counts the evaluations of both runs.
TEST_P(DiluteModel4, APassStoppedShortIsFinishedByTheNewtonRun) {
  const Molalities in = start();
  const Water w = GetParam();
  Solve_routines::lDoubleStage = false;
  Solve_routines::PitzerHessianDouble = countedHessian;
  Solution ref(in);
  ref.solve(w.T);
  ASSERT_TRUE(ref.ok);
  ASSERT_EQ(Solve_routines::nPassesTakenUp, 0);
  EXPECT_EQ(nModelHessians, 0) << "the passes from the start run on the learnt curvature";
  for (const int64 nLimit : {1, 2}) {
    SCOPED_TRACE("pass limited to " + std::to_string(nLimit) + " iterations");
    Solve_routines::nPassesTakenUp = nModelHessians = 0;
    Solve_routines::iPassIterationLimit = nLimit;
    Solution s(in);
    s.solve(w.T);
    Solve_routines::iPassIterationLimit = 0;
    expectEquilibrium(in, s, w.T);
    EXPECT_EQ(Solve_routines::nPassesTakenUp, 1);
    EXPECT_GT(nModelHessians, 0) << "the pass taken up by Newton steps";
    EXPECT_EQ(s.iUser(2) + s.iUser(4), Solve_routines::nEvalsQuad) << "every binary128 evaluation counted";
    EXPECT_LE(SolveChecks::worstLnM(s, ref), 1e-25Q);
  }
}

std::string name(const Water& w) {
  char s[32];
  std::snprintf(s, sizeof s, "%.2fK_S%.3g", double(w.T), double(w.S));
  std::string n = s;
  for (char& c : n)
    if (c == '.' || c == '-') c = '_';
  return n;
}
void PrintTo(const Water& w, std::ostream* os) { *os << name(w); }

INSTANTIATE_TEST_SUITE_P(Waters, DiluteModel4, testing::ValuesIn(kOnceFailed),
                         [](const auto& p) { return name(p.param); });

// A dilution series of 200 waters from S = 1e-4 to 1e-3, one batch through the program: it
// runs to its end, every problem solved, each line written, those with a product on the floor
// marked.
TEST(DiluteModel4Batch, ADilutionSeriesRunsToItsEnd) {
  const TestSupport::ScratchDir dir;
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    std::filesystem::copy_file(std::filesystem::path(BRINOVA_EXAMPLES) / "model4_trace" / f, dir / f);
  std::string dat = "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n";
  constexpr int nLines = 200;
  for (int i = 0; i < nLines; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "298.15 %.9g\n", std::pow(10.0, -4 + i / 199.0));
    dat += line;
  }
  dir.write("BRN.dat", dat + "end of data\n");
  const TestSupport::RunResult r = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("A total of 200 problems have been"), std::string::npos) << r.out;
  // The head of BRN.rs2 and one line per problem, whose "Err" field is empty or the floor's F.
  int nProblems = 0;
  for (const std::string& line : TestSupport::readLines(dir / "BRN.rs2")) {
    const std::vector<std::string> f = TestSupport::fields(line);
    if (f.size() < 3 || f[0].find_first_not_of("0123456789") != std::string::npos) continue;
    ++nProblems;
    EXPECT_EQ(line.find("Error"), std::string::npos) << line.substr(0, 60);
  }
  EXPECT_EQ(nProblems, nLines);
}

// Seeded families, each solve from the state a run starts with, checked against the conditions
// of an equilibrium. The waters of a family are shared among its shards, so that the shards run
// side by side.
constexpr int kShards = 4;

class DiluteModel4FamilyReleaseOnly : public testing::TestWithParam<int> {};

//! The shard's part of nWaters waters of the example set from a salinity, S log-uniform over 1e-9
//! to 55 and T uniform over 269.10 to 323.15 K, drawn from seed.
void salinityFamily(const char* set, unsigned seed, int nWaters, int shard) {
  const Example& e = exampleSet(set);
  ExampleData::Start(e);
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 0; k < nWaters; ++k) {
    const real16 S = 1e-9Q * pow(55e9Q, real16(u(rng)));
    const real16 T = 269.10Q + real16(u(rng)) * (323.15Q - 269.10Q);
    if (k % kShards != shard) continue;
    SCOPED_TRACE("water " + std::to_string(k) + ": S = " + TestSupport::show(S) + ", " + TestSupport::show(T) + " K");
    const Molalities in = ExampleData::Composition(e, S);
    Solution s(in);
    s.solve(T);
    expectEquilibrium(in, s, T);
  }
}

// Model 4 from a salinity, with the trace metals a run adds: 2000 waters.
TEST_P(DiluteModel4FamilyReleaseOnly, SalinityWatersFrom1em9To55) { salinityFamily("model4_trace", 47001u, 2000, GetParam()); }

// Model 4 by molalities: the seawater of S = 35 scaled down by 10^-U(0, 6), with one trace metal
// at 10^-U(8, 14) mol/kg and chloride raised by twice it; 1000 waters.
TEST_P(DiluteModel4FamilyReleaseOnly, ScaledSeawaterWithATraceMetal) {
  Example e = exampleSet("model4_trace");
  e.lTrace = false;
  ExampleData::Start(e);
  const char* const metals[] = {"CU[2]", "ZN", "PB", "CD"};
  const int64 iCl = Utility_routines::getSpeciesByName("CL", 2);
  std::mt19937_64 rng(47002u);
  std::uniform_real_distribution<double> u(0, 1);
  constexpr int nWaters = 1000;
  const Molalities sw = ExampleData::Composition(e, 35);
  for (int k = 0; k < nWaters; ++k) {
    const real16 f = pow(10.0Q, -6 * real16(u(rng)));
    const char* metal = metals[k % 4];
    const real16 m = pow(10.0Q, -8 - 6 * real16(u(rng)));
    const real16 T = 269.10Q + real16(u(rng)) * (323.15Q - 269.10Q);
    if (k % kShards != GetParam()) continue;
    SCOPED_TRACE("water " + std::to_string(k) + ": scaled by " + TestSupport::show(f) + ", " + metal + " " +
                 TestSupport::show(m) + ", " + TestSupport::show(T) + " K");
    Molalities in = sw;
    for (int64 i = 1; i <= 50; ++i) in.mCat(i) *= f;
    for (int64 i = 1; i <= 40; ++i) in.mAn(i) *= f;
    for (int64 i = 1; i <= 45; ++i) in.mNeut(i) *= f;
    in.mCat(Utility_routines::getSpeciesByName(metal, 1)) = m;
    in.mAn(iCl) += 2 * m;
    Solution s(in);
    s.solve(T);
    expectEquilibrium(in, s, T);
  }
}

// Model 2 over its salinity range: 500 waters.
TEST_P(DiluteModel4FamilyReleaseOnly, Model2WatersOverTheSalinityRange) { salinityFamily("seawater", 47003u, 500, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Shards, DiluteModel4FamilyReleaseOnly, testing::Range(0, kShards),
                         [](const auto& p) { return "Shard" + std::to_string(p.param); });

}  // namespace

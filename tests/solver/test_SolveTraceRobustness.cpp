// Compositions at the edges of what users solve: dilute waters with the trace metals, trace metals
// and minor species from their natural amounts down to 1e-20 mol/kg (1e-22 for the metals of
// model 4). Every solve ends at status 0, in balance, with every reaction whose species lie above
// the amount floor at its ln K, and a product on the floor held above its equilibrium amount (its
// reaction's ln Q above ln K). Also the last resort of a solve that stops short of status 0, and
// the advice of its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "driver/Brinova_TraceMetals_related.hpp"
#include "driver/Input_routines.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "solver/Solve_routines.hpp"
#include "solver/Solve_routines_internal.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"
#include "Equilibrium.hpp"
#include "ExampleSets.hpp"
#include "SolveChecks.hpp"
#include "SolverFixture.hpp"

using SolverFixture::Molalities;
using SolveChecks::Solution;

namespace {

namespace TR = Tessel_related;
namespace TM = Brinova_TraceMetals_related;
using ExampleData::Example;

using ExampleData::exampleSet;

using Equilibrium::expectEquilibrium;
using Equilibrium::fromLine;
using Equilibrium::molality;

using ExampleData::withSpecies;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizer = true;
#else
constexpr bool kSanitizer = false;
#endif

// Model 4 with its trace metals (1e-8 mol/kg each, with chloride) over salinities 0.001 to 55 on a
// log scale and the model's whole range of temperatures; the first draws are the dilute waters
// that once ended the batch.
TEST(SolveTraceRobustness, TraceMetalSeawaterFromRiverToBrine) {
  const Example& e = exampleSet("model4_trace");
  ExampleData::Start(e);
  struct Point {
    real16 S, T;
  };
  std::vector<Point> points = {{0.001Q, 269.10Q}, {0.001Q, 323.15Q}, {0.002Q, 298.15Q}, {0.005Q, 298.15Q},
                               {0.01Q, 273.15Q},  {0.02Q, 313.15Q},  {0.1Q, 283.15Q},   {55, 269.10Q}};
  std::mt19937_64 rng(37001u);
  std::uniform_real_distribution<double> u(0, 1);
  const int nDraws = kSanitizer ? 4 : 60;
  for (int k = 0; k < nDraws; ++k)
    points.push_back({0.001Q * pow(55000.0Q, real16(u(rng))), e.Tmin + real16(u(rng)) * (323.15Q - e.Tmin)});
  if (kSanitizer) points.resize(6);
  for (const Point& p : points) {
    SCOPED_TRACE("S = " + TestSupport::show(p.S) + ", " + TestSupport::show(p.T) + " K");
    const Molalities in = ExampleData::Composition(e, p.S);
    Solution s(in);
    s.solve(p.T);
    expectEquilibrium(in, s, p.T);
  }
}

// Each trace metal and each minor species alone at 10^-k mol/kg, k = 8 .. 20, in its model's
// seawater of salinity 35 (the trace metals without the others; model 3's own composition for
// NH4), each at a temperature drawn over the model's range.
struct Trace {
  const char* set;
  const char* name;
  int64 iType;
};
const Trace kTraces[] = {{"model4_trace", "CU[2]", 1}, {"model4_trace", "ZN", 1}, {"model4_trace", "PB", 1},
                         {"model4_trace", "CD", 1},    {"seawater", "SR", 1},     {"seawater", "F", 2},
                         {"seawater", "BR", 2},        {"seawater", "BOH3", 3},   {"seawater", "CA", 1},
                         {"model3_ammonia", "NH4", 1}};

class SolveTraceSpecies : public testing::TestWithParam<Trace> {};

TEST_P(SolveTraceSpecies, FromNaturalAmountsDownTo1em20) {
  const Trace& t = GetParam();
  Example e = exampleSet(t.set);
  e.lTrace = false;  // the metal alone
  ExampleData::Start(e);
  std::mt19937_64 rng(37002u + std::string(t.name).size());
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 8; k <= 20; ++k) {
    const real16 T = e.Tmin + real16(u(rng)) * (323.15Q - e.Tmin);
    // The sanitizer build takes the ends and the middle.
    if (kSanitizer && k != 8 && k != 14 && k != 20) continue;
    const real16 m = pow(10.0Q, real16(-k));
    SCOPED_TRACE(std::string(t.name) + " at 1e-" + std::to_string(k) + ", " + TestSupport::show(T) + " K");
    const Molalities in = withSpecies(ExampleData::Composition(e, 35), t.name, t.iType, m);
    Solution s(in);
    s.solve(T);
    expectEquilibrium(in, s, T);
  }
}

INSTANTIATE_TEST_SUITE_P(Traces, SolveTraceSpecies, testing::ValuesIn(kTraces), [](const auto& p) {
  std::string n = std::string(p.param.set) + "_" + p.param.name;
  for (char& c : n)
    if (c == '[' || c == ']') c = '_';
  return n;
});

// Model-4 waters given by molality with cadmium at 1e-15 to 1e-16 mol/kg, each of which once
// ended its run at status 1 when solved as the first problem: the Newton steps that finish the
// cadmium hydroxo complexes change the Gibbs energy by 1e-57 J, below its rounding, and the
// slope that judges such steps is known only to the precision of the gradient.
const char* const kDiluteCadmiumLines[] = {
    "317.82 0 0.4860597 0.0547421 0.0106568 0.0105797 9.4e-05 0 0 0 0 0 0 0 0 0 0 2.12385e-15 0 0 0.5657647 "
    "0.0292643 0 8.2e-06 0.0008728 7.08e-05 0.0017803 0.0002477 0.0001045 0 0 0 1e-05 0.0003258 0 0 0 0 0 0 0 0 0 0",
    "311.31 0 0.4860597 0.0547421 0.0106568 0.0105797 9.4e-05 0 0 0 0 0 0 0 0 0 0 1.11235e-16 0 0 0.5657647 "
    "0.0292643 0 8.2e-06 0.0008728 7.08e-05 0.0017803 0.0002477 0.0001045 0 0 0 1e-05 0.0003258 0 0 0 0 0 0 0 0 0 0",
    "292.41 0 0.4860597 0.0547421 0.0106568 0.0105797 9.4e-05 0 0 0 0 0 0 0 0 0 0 2.3045e-15 0 0 0.5657647 "
    "0.0292643 0 8.2e-06 0.0008728 7.08e-05 0.0017803 0.0002477 0.0001045 0 0 0 1e-05 0.0003258 0 0 0 0 0 0 0 0 0 0",
};

// Each line is the first solve of its own process, as the first problem of a run.
class SolveDiluteCadmium : public testing::TestWithParam<const char*> {};

TEST_P(SolveDiluteCadmium, AsTheFirstProblemOfARun) {
  Example e = exampleSet("model4_trace");
  e.lTrace = false;
  ExampleData::Start(e);
  real16 T = 0;
  const Molalities in = fromLine(GetParam(), T);
  Solution s(in);
  s.solve(T);
  expectEquilibrium(in, s, T);
}

INSTANTIATE_TEST_SUITE_P(Lines, SolveDiluteCadmium, testing::ValuesIn(kDiluteCadmiumLines),
                         [](const auto& p) { return "At" + std::string(p.param).substr(0, 3) + "K"; });

// The last resort of a solve, the binary128 passes from the start: a Pitzer pass that stops
// short of status 0 on a sound problem (low accuracy, the iteration limit, no further progress)
// is taken up again and the solve ends at an equilibrium, the evaluations of both runs counted;
// a pass that finds the rows infeasible or the objective unbounded is not.
struct ForcedPass {
  int64 status;
  bool lTakenUp;
};
const ForcedPass kForcedPasses[] = {{1, true}, {4, true}, {6, true}, {2, false}, {5, false}};

class SolveLastResort : public testing::TestWithParam<ForcedPass> {
 protected:
  void TearDown() override {
    Solve_routines::iPassStatusForced = -1;
    Solve_routines::lRetryStatusForced = false;
    Solve_routines::lDoubleStage = true;
  }
};

TEST_P(SolveLastResort, APassShortOfStatusZeroIsTakenUpAgain) {
  Example e = exampleSet("model4_trace");
  e.lTrace = false;
  ExampleData::Start(e);
  Solve_routines::lDoubleStage = false;
  real16 T = 0;
  const Molalities in = fromLine(kDiluteCadmiumLines[0], T);
  Solution ref(in);
  ref.solve(T);
  ASSERT_TRUE(ref.ok);
  Solution s(in);
  Solve_routines::iPassStatusForced = GetParam().status;
  s.solve(T);
  if (!GetParam().lTakenUp) {
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.iUser(3), GetParam().status);
    EXPECT_EQ(s.iUser(4), ref.iUser(4)) << "the pass alone";
    return;
  }
  expectEquilibrium(in, s, T);
  EXPECT_GT(s.iUser(4), ref.iUser(4)) << "the evaluations of the run that took the pass up";
  EXPECT_LE(SolveChecks::worstLnM(s, ref), 1e-25Q);
  // The run that takes the pass up ends short as well: the solve fails with its status.
  Solution t(in);
  Solve_routines::lRetryStatusForced = true;
  t.solve(T);
  EXPECT_FALSE(t.ok);
  EXPECT_EQ(t.iUser(3), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Statuses, SolveLastResort, testing::ValuesIn(kForcedPasses),
                         [](const auto& p) { return "Status" + std::to_string(p.param.status); });

// The message of a solve that fails names the species nearest their lower bounds, and advises
// raising a species too dilute for the solver only where the nearest lies at or near its floor,
// the floor holding half its amount or more: Cu(OH)2 on it in a water with Cu at 1e-22 mol/kg,
// against CdOH2 at 18 times it in the first of the dilute cadmium waters.
struct FailedWater {
  const char* name;
  const char* metal;  // with an amount given, the metal in the S = 35 seawater; else the first cadmium line
  real16 m;
};
const FailedWater kFailedWaters[] = {{"CopperHydroxideOnTheFloor", "CU[2]", 1e-22Q}, {"CadmiumHydroxideAboveIt", nullptr, 0}};

class SolveFailureAdvice : public testing::TestWithParam<FailedWater> {
 protected:
  void TearDown() override {
    Solve_routines::iPassStatusForced = -1;
    Solve_routines::lRetryStatusForced = false;
    Solve_routines::lDoubleStage = true;
  }
};

TEST_P(SolveFailureAdvice, OnlyWhereASpeciesLiesAtOrNearItsFloor) {
  const FailedWater& w = GetParam();
  Example e = exampleSet("model4_trace");
  e.lTrace = false;
  ExampleData::Start(e);
  Tessel_Main::RunMode = "brn_exe";
  real16 T = 298.15Q;
  const Molalities in = w.metal ? withSpecies(ExampleData::Composition(e, 35), w.metal, 1, w.m)
                                : fromLine(kDiluteCadmiumLines[0], T);
  Solve_routines::lDoubleStage = false;
  Solve_routines::iPassStatusForced = 1;
  Solve_routines::lRetryStatusForced = true;
  Solution s(in);
  const std::vector<std::string> lines = TestSupport::stopMessage([&] { s.solve(T); });
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[2], " calculation of the final result for problem number 1.");
  // The evaluations of the pass and of the run that took it up, all but the ideal pass's.
  EXPECT_EQ(lines[3], " There were " + std::to_string(Solve_routines::nEvalsQuad - s.iUser(2)) +
                          " calls of ObjFun. Stop in routine");
  EXPECT_GT(Solve_routines::nPassesTakenUp, 0);
  EXPECT_EQ(lines[6], " The species nearest their lower bounds at the end of the pass:");
  // Nearest first: the amount of the first over its bound decides.
  ASSERT_GE(lines[8].size(), 49u);
  const double amount = std::stod(lines[8].substr(19, 14)), bound = std::stod(lines[8].substr(35, 14));
  const bool lNear = amount <= 2 * bound;
  const std::vector<std::string> advice = {
      " A species at or near the lower bound of 1.0E-23 mol is too dilute for the",
      " solver in this composition. Raise its amount in BRN.dat (or the amount of the",
      " species it is formed from), or leave the species out of the system in",
      " Pitzer.mst; then run the problem again."};
  const size_t nTable = 11;  // the heading, the column titles and three species
  ASSERT_EQ(lines.size(), lNear ? nTable + advice.size() : nTable) << lines[8];
  for (size_t k = 0; lNear && k < advice.size(); ++k) EXPECT_EQ(lines[nTable + k], advice[k]);
  EXPECT_EQ(lNear, w.metal != nullptr) << lines[8];
}

INSTANTIATE_TEST_SUITE_P(Waters, SolveFailureAdvice, testing::ValuesIn(kFailedWaters),
                         [](const auto& p) { return std::string(p.param.name); });

// The same message written for end points set by hand on the variables of a seawater solve, each
// with a lower bound of its own: the table ranks the species by their distance from the bound
// relative to it, and the advice follows the nearest alone. The nearest, at r times its bound,
// with the next two 1e3 and 1e4 times theirs and the rest farther: r = 1 (on the floor) and r = 2
// (the floor holding half its amount) advise; a nearest clearly above it does not, while the
// next two would. Then a seeded family of r from 1 to 4 over random choices of the three and of
// the bounds, with an iterate that is not a number, which ranks nowhere.
class NearestBoundsMessage : public testing::Test {
 protected:
  void SetUp() override {
    ExampleData::Start(exampleSet("seawater"));
    Solution s(ExampleData::Composition(exampleSet("seawater"), 35));
    s.solve(298.15Q);
    ASSERT_TRUE(s.ok);
    a.X.allocate(Solve_routines::nVar), a.Bounds_Low.allocate(Solve_routines::nVar);
    for (int64 l = 1; l <= Solve_routines::nVar; ++l)
      if (Solve_routines::ListVariables(l).iType != 0) solutes.push_back(l);
    ASSERT_GE(solutes.size(), 10u);
  }

  //! Every solute at 1e6 times its bound or more, the three given at dist times theirs.
  void place(const int64 (&three)[3], const real16 (&dist)[3], const std::vector<real16>& bounds) {
    for (size_t k = 0; k < solutes.size(); ++k) {
      const int64 l = solutes[k];
      a.Bounds_Low(l) = bounds[k];
      a.X(l) = bounds[k] * (1e6Q + real16(k));
    }
    for (int j = 0; j < 3; ++j) a.X(three[j]) = a.Bounds_Low(three[j]) * dist[j];
    // Water's amount is no concern of the message, however near its safeguard.
    for (int64 l = 1; l <= Solve_routines::nVar; ++l)
      if (Solve_routines::ListVariables(l).iType == 0) a.Bounds_Low(l) = a.X(l) = 55;
  }

  //! The lines the routine writes.
  std::vector<std::string> message() {
    TestSupport::ScratchDir dir;
    const int64 unit = 61, saved = FatalStop_routines::iMsgUnit;
    EXPECT_EQ(IO::open(unit, (dir / "messages.txt").string(), "REPLACE"), 0);
    FatalStop_routines::iMsgUnit = unit;
    Solve_routines::Internal::WriteNearestBounds(a);
    FatalStop_routines::iMsgUnit = saved;
    IO::close(unit);
    return TestSupport::readLines(dir / "messages.txt");
  }

  static std::string symbol(int64 l) {
    const SOLVE_RELATED::VariableSpecies& v = Solve_routines::ListVariables(l);
    const std::string& n = v.iType == 1   ? TR::CatNames(v.iSpecies)
                           : v.iType == 2 ? TR::AnNames(v.iSpecies)
                                          : TR::NeutNames(v.iSpecies);
    return std::string(n.substr(0, n.find_last_not_of(' ') + 1));
  }

  //! The table names these three species nearest first, and the advice follows iff lAdvice.
  void expectMessage(const int64 (&three)[3], bool lAdvice) {
    const std::vector<std::string> lines = message();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[1], " The species nearest their lower bounds at the end of the pass:");
    for (int j = 0; j < 3; ++j) {
      const std::vector<std::string> f = TestSupport::fields(lines[3 + j]);
      ASSERT_EQ(f.size(), 3u) << lines[3 + j];
      EXPECT_EQ(f[0], symbol(three[j])) << "rank " << j + 1;
      EXPECT_NEAR(std::stod(f[1]) / double(a.X(three[j])), 1, 1e-7) << lines[3 + j];
      EXPECT_NEAR(std::stod(f[2]) / double(a.Bounds_Low(three[j])), 1, 1e-7) << lines[3 + j];
    }
    ASSERT_EQ(lines.size(), lAdvice ? 10u : 6u) << "advice " << lAdvice;
    if (lAdvice) {
      EXPECT_EQ(lines[6].substr(0, 41), " A species at or near the lower bound of ");
    }
  }

  Solve_routines::NAGArrays a;
  std::vector<int64> solutes;
};

TEST_F(NearestBoundsMessage, TheAdviceFollowsTheSpeciesNearestItsBoundAlone) {
  const std::vector<real16> bounds(solutes.size(), 1e-23Q);
  const int64 three[3] = {solutes[4], solutes[1], solutes[7]};
  struct Case {
    const char* what;
    real16 dist[3];
    bool lAdvice;
  };
  const Case cases[] = {
      {"the nearest on its floor, the next two far above theirs", {1, 1e3Q, 1e4Q}, true},
      {"the nearest at twice its bound", {2, 1e3Q, 1e4Q}, true},
      {"the nearest just beyond twice its bound", {2 + 1e-30Q, 1e3Q, 1e4Q}, false},
      {"the nearest at three times its bound, the next two just above it", {3, 3.5Q, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    place(three, c.dist, bounds);
    expectMessage(three, c.lAdvice);
  }
}

TEST_F(NearestBoundsMessage, ASeededFamilyOfEndPointsRanksByTheRelativeDistance) {
  std::mt19937_64 rng(48006u);
  std::uniform_real_distribution<double> u(0, 1);
  for (int draw = 0; draw < 40; ++draw) {
    std::vector<real16> bounds;
    for (size_t k = 0; k < solutes.size(); ++k) bounds.push_back(pow(10.0Q, -23 + 13 * real16(u(rng))));
    std::vector<int64> order = solutes;
    std::shuffle(order.begin(), order.end(), rng);
    const int64 three[3] = {order[0], order[1], order[2]};
    // The nearest from its floor to 4 times it; the next two above it, either side of the
    // threshold, so that only the nearest can decide.
    const real16 r = 1 + 3 * real16(u(rng));
    const real16 next = r * (1 + 2 * real16(u(rng))), last = next * (1 + 2 * real16(u(rng)));
    const real16 dist[3] = {r, next, last};
    SCOPED_TRACE("draw " + std::to_string(draw) + ", nearest at " + TestSupport::show(r) + " times its bound");
    place(three, dist, bounds);
    a.X(order[3]) = nanq("");
    expectMessage(three, r <= 2);
  }
}

// The fractions of each trace metal (free and in each complex) at 1e-12 mol/kg against those at
// 1e-9 in the same seawater: at trace level they do not depend on the metal's total, and what
// they do move by is the change of the activities of the ligands and of the activity
// coefficients that the metal itself brings about. The test carries the 1e-9 fractions over
// by those changes, reaction by reaction, and the 1e-12 solve must give them.
TEST(SolveTraceRobustness, TraceFractionsAtTraceLevelFollowTheLigands) {
  Example e = exampleSet("model4_trace");
  e.lTrace = false;
  ExampleData::Start(e);
  TM::SetupTraceMetals();
  std::mt19937_64 rng(37003u);
  std::uniform_real_distribution<double> u(0, 1);
  for (int draw = 0; draw < (kSanitizer ? 1 : 4); ++draw) {
    const real16 T = e.Tmin + real16(u(rng)) * (323.15Q - e.Tmin);
    const real16 S = 5 + 40 * real16(u(rng));
    SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S));
    auto solved = [&](real16 m) {
      Molalities in = ExampleData::Composition(e, S);
      for (int64 i = 1; i <= TM::nMetals; ++i)
        if (TM::Metals(i).lPresent) in = withSpecies(in, TM::Metals(i).Name.c_str(), 1, m);
      Solution s(in);
      s.solve(T);
      expectEquilibrium(in, s, T);
      return s;
    };
    const Solution s9 = solved(1e-9Q), s12 = solved(1e-12Q);
    if (!s9.ok || !s12.ok) continue;
    for (int64 i = 1; i <= TM::nMetals; ++i) {
      if (!TM::Metals(i).lPresent) continue;
      const int64 iM = TM::Metals(i).iSpecies;
      SCOPED_TRACE(TM::Metals(i).Name);
      // Per complex: metal atoms in it over the free metal, at 1e-9, at 1e-12, and carried over.
      std::vector<real16> r9, r12, rPred;
      for (int64 j = 1; j <= TM::nLigands; ++j)
        for (int64 k = 1; k <= TM::ComplexTable(i, j).nComplex; ++k) {
          const TM::TraceComplex& c = TM::ComplexTable(i, j).Complex(k);
          const ReactionEqn& eq = ReactionEquations_List::ReactionList(c.iReaction).Eqn;
          // ln m + ln gamma of the complex follows ln K + the reactants' ln a.
          real16 dLnM = 0;
          for (int64 l = 1; l <= eq.nReactants; ++l)
            dLnM += eq.Stoich(l) * (s12.lnActivity(eq.iType(l), eq.iSpecies(l)) - s9.lnActivity(eq.iType(l), eq.iSpecies(l)));
          dLnM /= eq.Stoich(6);
          dLnM -= (s12.lnActivity(c.iTypeProduct, c.iProduct) - log(molality(s12, c.iTypeProduct, c.iProduct))) -
                  (s9.lnActivity(c.iTypeProduct, c.iProduct) - log(molality(s9, c.iTypeProduct, c.iProduct)));
          const real16 a9 = c.Ratio * molality(s9, c.iTypeProduct, c.iProduct) / s9.mCat(iM);
          r9.push_back(a9);
          r12.push_back(c.Ratio * molality(s12, c.iTypeProduct, c.iProduct) / s12.mCat(iM));
          rPred.push_back(a9 * exp(dLnM - (log(s12.mCat(iM)) - log(s9.mCat(iM)))));
        }
      ASSERT_FALSE(r9.empty());
      auto free = [](const std::vector<real16>& r) {
        real16 sum = 1;
        for (real16 v : r) sum += v;
        return 1 / sum;
      };
      const real16 f9 = free(r9), f12 = free(r12), fPred = free(rPred);
      EXPECT_ABS_CLOSE(f12, fPred, 1e-22Q) << "free fraction, at 1e-9 " << TestSupport::show(f9);
      for (size_t k = 0; k < r12.size(); ++k)
        EXPECT_ABS_CLOSE(r12[k] * f12, rPred[k] * fPred, 1e-22Q) << "complex " << k + 1;
    }
  }
}

// Model-4 seawater (S = 35) with a trace metal at 10^-U(8, 22) mol/kg, each of Cu, Zn, Pb and Cd
// alone in turn and every fifth water all four at amounts of their own, at temperatures drawn
// over the model's range: one water in a few hundred once ended its run.
TEST(SolveTraceWatersReleaseOnly, TraceMetalsFrom1em8To1em22OverTheTemperatureRange) {
  Example e = exampleSet("model4_trace");
  e.lTrace = false;
  ExampleData::Start(e);
  const char* const metals[] = {"CU[2]", "ZN", "PB", "CD"};
  std::mt19937_64 rng(43008u);
  std::uniform_real_distribution<double> u(0, 1);
  constexpr int nDraws = 500;
  int nFloor = 0;
  for (int k = 0; k < nDraws; ++k) {
    const real16 T = e.Tmin + real16(u(rng)) * (323.15Q - e.Tmin);
    Molalities in = ExampleData::Composition(e, 35);
    std::string what;
    for (int i = 0; i < 4; ++i) {
      if (k % 5 != 4 && k % 5 != i) continue;
      const real16 m = pow(10.0Q, -8 - 14 * real16(u(rng)));
      in = withSpecies(in, metals[i], 1, m);
      what += std::string(metals[i]) + " " + TestSupport::show(m) + " ";
    }
    SCOPED_TRACE("water " + std::to_string(k) + ": " + what + "at " + TestSupport::show(T) + " K");
    Solution s(in);
    s.solve(T);
    nFloor += expectEquilibrium(in, s, T) > 0;
  }
  RecordProperty("WatersWithProductsOnTheFloor", nFloor);
}

}  // namespace

// The carbonate adjustment against a scripted solve: the trial sequences of the bracket search and
// of Ridders' method, the exits, the reports and their display, the paths of the problem types,
// the composition changes on both bases and the refusals of the adjustment.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "carbonate/CO2Gas_routines.hpp"
#include "carbonate/CarbonateFix_routines.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "carbonate/ScriptedSolver.hpp"
#include "core/IO.hpp"
#include "driver/Tessel_Main.hpp"
#include "species/Tessel_related.hpp"
#include "support/RunCaptured.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace CarbonateFix_routines;
using CarbonateTest::Composition;
using CarbonateTest::script;

namespace {

// Search range of the alkalinity-iterating types: centre and step of the bracket search.
const real16 xLB = -0.015Q, xHB = 0.02Q;
// The centre is 0.0025 and the step 0.0035, so the search points are xC plus or minus one to five
// steps. Five steps end exactly on the range: 0.0025 + 0.0175 = 0.02 and 0.0025 - 0.0175 = -0.015.
const real16 xC = 0.5Q * (xHB + xLB), dx = (xHB - xLB) / 10;

// Holds the arguments that the adjustment reads and overwrites, and replaces the speciation solver
// with a scripted one. The script decides the deviation that each trial composition shows and
// records what it was given (in, x) and what it returned (out), so a test can follow the search
// trial by trial.
class CarbonateFixTest : public testing::Test {
 protected:
  // Both input and output: each solve overwrites it, so a test that needs the starting composition
  // copies it before the call.
  Composition c;
  Array1<int64> iUser;
  Array1<real16> User;
  real16 Osm = 0, lnAw = 0;
  bool lSuccess = false;
  ProblemInfo Info;

  void SetUp() override {
    // The chemical system comes first, because the carbonate tables are set up for the species it
    // contains. Tests that change the system repeat the two calls in this order.
    CarbonateTest::setSeawaterSystem();
    Carbonate_related::SetupCarbonateTables();
    c = CarbonateTest::seawater();
    iUser.allocate(10);
    User.allocate(10);
    SpeciationSolve = CarbonateTest::scriptedSolve;
    // The script and the run mode are globals that outlive a test, so both are set afresh here.
    // Otherwise the call count and the recorded trials of an earlier test would carry over.
    script = CarbonateTest::Script{};
    Tessel_Main::RunMode = "brn_exe";
    // pH fixed on the free scale, per kg of water, alkalinity through NaOH / H+ for Na+.
    Info.iProblemType = 9;
    Info.iCompMode = 1;
    Info.ipHType = 2;
    Info.iCO2gType = 2;
    Info.iAlkType = 1;
    // The first index is the slot of the fixed property, 1 or 2, and the second is the set of
    // conditions, which is 1 throughout these tests. A type that fixes two properties has its
    // second value set by the test itself.
    Info.FixedValue(1, 1) = 8;
  }

  // Takes the full path: the check for needed species, the choice between assigning and iterating,
  // the refinement, and the flag and console report of a failure. iCount is the problem number
  // shown in messages.
  void fix(int64 iCount = 1) {
    CarbonateFix(Info, iCount, CarbonateTest::T25, 1, c.mCat, c.mAn, c.mNeut, c.lnCat, c.lnAn, c.lnNeut, Osm, lnAw,
                 iUser, User, lSuccess);
  }
  // Runs a single iteration and nothing around it, so the trials, the exit and the message lines
  // belong to one search.
  void solveIter(bool lSecondPass = false) {
    CarbonateSolve(Info, CarbonateTest::T25, 1, c.mCat, c.mAn, c.mNeut, c.lnCat, c.lnAn, c.lnNeut, Osm, lnAw, iUser,
                   User, lSuccess, lSecondPass);
  }
  // Copies the message lines without the blank ones at the end, since the array has a fixed
  // length. Blank lines inside a report stay and count towards its size.
  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    for (const std::string& s : MessageLines) v.push_back(s);
    while (!v.empty() && v.back().empty()) v.pop_back();
    return v;
  }
  // Compares the whole trial sequence, not just its end. The size is asserted first so that the
  // loop cannot read past the recorded trials. A failed ASSERT leaves this helper only, and the
  // calling test goes on.
  void expectTrials(const std::vector<real16>& want) const {
    ASSERT_EQ(script.x.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) EXPECT_ABS_CLOSE(script.x[k], want[k], 1e-30Q) << "trial " << k + 1;
  }
};

// ---------------------------------------------------------------------------------------------
// The bracket search and Ridders' method, with the deviation a function of the trial value.

struct SearchCase {
  const char* name;
  real16 root;                  // deviation 10 (x - root); absent root: see oneSign
  bool oneSign;                 // deviation x - 0.03: negative over the range, falling towards its top
  std::vector<real16> trials;   // in units of dx about xC; the last is the final trial
  // The exit code: 0 when no bracket is found, 1 or 2 when a low or high point of the bracket
  // search already meets the tolerance, 3 for Ridders' midpoint and 5 for his new estimate. Codes
  // 4 and 6 are exits on the width in x, tested further down.
  int64 iExit;
  bool lSuccess;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the structure.
void PrintTo(const SearchCase& k, std::ostream* os) { *os << k.name; }
// The deviation changes by 10 x 0.0035 = 0.035 per step. For rootHighUp it is -0.1225 at -1 and
// -0.0525 at 1, so the high side is extended: -0.0175 at 2, then 0.0175 at 3. The bracket from 2
// to 3 has its midpoint on the root, which gives exit 3, and the final trial repeats 2.5.
const SearchCase kSearch[] = {
    // A root between the first two points: bracketed after two trials, exact for the linear
    // deviation at Ridders' first estimate, then the final trial there.
    {"centralRoot", xC + 0.3Q * dx, false, {-1, 1, 0, 0.3Q, 0.3Q}, 5, true},
    // fMid meets the tolerance: the final trial repeats the midpoint (bracket + 2).
    {"rootAtMidpoint", xC, false, {-1, 1, 0, 0}, 3, true},
    // A trial point of the search meets the tolerance: no Ridders, no final trial.
    {"rootAtFirstLowPoint", xC - dx, false, {-1}, 1, true},
    {"rootAtFirstHighPoint", xC + dx, false, {-1, 1}, 2, true},
    // The end with the smaller |f| is extended: upward, then the bracket is closed.
    {"rootHighUp", xC + 2.5Q * dx, false, {-1, 1, 2, 3, 2.5Q, 2.5Q}, 3, true},
    {"rootLowDown", xC - 3.5Q * dx, false, {-1, 1, -2, -3, -4, -3.5Q, -3.5Q}, 3, true},
    // No sign change: xC - dx, xC + dx, then up to the top of the range, 6 trials.
    {"noSignChange", 0, true, {-1, 1, 2, 3, 4, 5}, 0, false},
};

class BracketSearch : public CarbonateFixTest, public testing::WithParamInterface<SearchCase> {};

// Replays each case through one search and compares the trials in absolute units, the exit and the
// count. The expected count is simply the length of the trial list, so a final trial counts as a
// call like the others.
TEST_P(BracketSearch, trialSequenceExitAndCount) {
  const SearchCase& k = GetParam();
  const real16 r = k.root;
  // Both branches are wrapped in std::function because two lambdas have unrelated types, and the
  // conditional operator needs a common one. The root is captured by value, so the script does not
  // depend on the parameter object.
  script.fOfX = k.oneSign ? std::function<real16(real16)>([](real16 x) { return x - 0.03Q; })
                          : std::function<real16(real16)>([r](real16 x) { return 10 * (x - r); });
  solveIter();
  std::vector<real16> want;
  for (real16 t : k.trials) want.push_back(xC + t * dx);
  expectTrials(want);
  EXPECT_EQ(lSuccess, k.lSuccess);
  EXPECT_EQ(IterationResults.nCalls, static_cast<int64>(k.trials.size()));
  EXPECT_EQ(IterationResults.iExit, k.iExit);
  EXPECT_EQ(IterationResults.lSuccess, k.lSuccess);
  // A search without a bracket has no test value to compare, so these checks are for successful
  // cases. pH is -log10 of m(H+), hence the sum with log10 is the deviation from the fixed value:
  // 8 + log10(1e-8) = 0.
  if (k.lSuccess) {
    EXPECT_LT(IterationResults.TestValue, IterationResults.TestTol);
    // The composition left is that of the last trial, which meets the fixed pH.
    EXPECT_LT(abs(Info.FixedValue(1, 1) + log10(c.mCat(Carbonate_related::iH_Carb))), 1e-8Q);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, BracketSearch, testing::ValuesIn(kSearch),
                         [](const auto& p) { return std::string(p.param.name); });

// The deviation is still negative at the top of the range. The last two points are xC + 4 dx =
// 0.0165 and xC + 5 dx = 0.02, where x - 0.03 gives -0.0135 and -0.01, the numbers in the report.
TEST_F(CarbonateFixTest, noSignChangeReportsTheLastBracketAndLeavesTheLastTrial) {
  script.fOfX = [](real16 x) { return x - 0.03Q; };
  solveIter();
  EXPECT_FALSE(lSuccess);
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         " An error has occurred when determining solution composition",
                         " for fixed seawater parameter(s) in routine CarbonateSolve",
                         " (module CarbonateFix_routines). The zero of the function has",
                         " not been bracketted (see fLow and fHigh below), suggesting",
                         " that the input value(s) of the fixed property(s) may be too",
                         " high or too low. Details are as follows:",
                         "",
                         " Problem type = 9             iCall (of the function) = 6",
                         " Property = pH                Quantity iterated = Alkalinity",
                         " xLow =  1.6500E-02           xHigh =  2.0000E-02",
                         " fLow = -1.3500E-02           fHigh = -1.0000E-02",
                     }));
  EXPECT_EQ(IterationResults.iExit, 0);
  // -99 is the mark of an unset value: no convergence test was reached, so none may be recorded.
  EXPECT_BIT_EQ(IterationResults.TestValue, -99.0Q);
  // A failed search does not restore the input composition. The caller gets the cations of the
  // sixth trial, bit for bit, and has to look at lSuccess before using them.
  for (int64 i = 1; i <= Tessel_related::NC; ++i) EXPECT_BIT_EQ(c.mCat(i), script.out.back().mCat(i));
}

// ---------------------------------------------------------------------------------------------
// Ridders' exits with deviations given call by call (the value of the quantity then does not
// matter to the deviation).

struct ExitCase {
  const char* name;
  // One deviation per solve, in the order of the calls: low point, high point, then midpoints and
  // new estimates in turn, and the final trial last. The length of the list is therefore the
  // expected number of calls.
  std::vector<real16> f;
  int64 iExit;
  real16 TestTol;
  const char* testName;
};
void PrintTo(const ExitCase& k, std::ostream* os) { *os << k.name; }
// In the second case the deviation of -1e10 at the second midpoint swamps those at the bracket
// ends, so Ridders' formula moves almost the full half width and lands on the previous estimate.
// In the last case the move from the midpoint is 0.0035 x 2e-12 / 10 = 7e-16. Its 2e-12 would
// already pass a tolerance of 1e-8, so the case depends on deviations of a(CO2) being scaled up
// before the comparison.
const ExitCase kExits[] = {
    {"fMid", {-1e-3Q, 1e-3Q, 0, 0}, 3, 1e-8Q, "fMid"},
    // Ridders' estimate lands (nearly) on the previous one: no trial at it.
    {"xNewMinusZriddr", {-1e-3Q, 1e-3Q, -1e-4Q, 1e-4Q, -1e10Q, 0}, 4, 1e-8Q, "xNew - zriddr"},
    {"fNew", {-1e-3Q, 1e-3Q, -1e-4Q, 0, 0}, 5, 1e-8Q, "fNew"},
    // A new estimate 7e-16 from the midpoint, of the other sign: the bracket is that narrow.
    {"xHighMinusXLow", {-10, 10, 2e-12Q, -2e-12Q, 0}, 6, 1e-8Q, "xHigh - xLow"},
};

class RiddersExit : public CarbonateFixTest, public testing::WithParamInterface<ExitCase> {};

// Feeds the listed deviations to a CO2(g) search and checks which test ended it. The final trial
// always has its own solve, so the composition left behind is the one at xFinal and not that of
// some earlier point.
TEST_P(RiddersExit, recordedWithItsTestAndTheFinalTrial) {
  const ExitCase& k = GetParam();
  // CO2(g) through alkalinity: deviations of a(CO2), which the scripted m(CO2) shows exactly.
  Info.iProblemType = 11;
  Info.FixedValue(1, 1) = 4e-4Q;
  script.Property = "CO2(g)";
  // The fixed value is that of the gas, while the solver works with dissolved CO2. The script
  // needs the target in the second form so that the deviation it builds is the one the search
  // computes.
  script.Target = CO2Gas_routines::CalcCO2aqFromGas(CarbonateTest::T25, 1, 4e-4Q, 2);
  script.fByCall = k.f;
  solveIter();
  EXPECT_TRUE(lSuccess);
  const IterationResultsRecord& R = IterationResults;
  EXPECT_EQ(R.iExit, k.iExit);
  EXPECT_EQ(R.nCalls, static_cast<int64>(k.f.size()));
  EXPECT_EQ(script.calls, static_cast<int>(k.f.size()));
  EXPECT_BIT_EQ(R.TestTol, k.TestTol);
  // Exits 3 and 5 compare a scaled deviation and need it strictly below the tolerance. Exits 4 and
  // 6 compare a distance in x, where equality is accepted.
  if (k.iExit == 3 || k.iExit == 5) {
    EXPECT_LT(R.TestValue, R.TestTol);
  } else {
    EXPECT_LE(R.TestValue, R.TestTol);
  }
  // The final trial is made at xFinal.
  EXPECT_ABS_CLOSE(script.x.back(), R.xFinal, 1e-30Q);
  // Trial index 3 is the first new estimate and index 5 the final trial. The second estimate fell
  // on the first, so the final solve returns to nearly the same x, and there was no separate solve
  // at that estimate.
  if (k.iExit == 4) {
    EXPECT_ABS_CLOSE(script.x[5], script.x[3], 1e-14Q);
  }
  // The new estimate and the midpoint form the last bracket, and the final value is the estimate,
  // trial index 3.
  if (k.iExit == 6) {
    EXPECT_ABS_CLOSE(R.xFinal, script.x[3], 1e-30Q);
  }
  EXPECT_EQ(TestNames(R.iExit), k.testName);
}
INSTANTIATE_TEST_SUITE_P(Exits, RiddersExit, testing::ValuesIn(kExits),
                         [](const auto& p) { return std::string(p.param.name); });

// Seeded monotone, curved deviations with a root anywhere in the range, rising or falling: every
// search ends with a final composition whose deviation, recomputed here from the script, meets
// the tolerance, and its trials of the bracket search stay inside the range.
TEST_F(CarbonateFixTest, randomCurvedDeviationsConvergeWithinTheTolerance) {
  // A fixed seed makes the 200 cases the same in each run, so a failure reported with its k can be
  // repeated.
  std::mt19937_64 rng(7211);
  std::uniform_real_distribution<double> uRoot(-0.0149, 0.0199), uB(-300, 300), uA(1e-3, 2);
  for (int k = 0; k < 200; ++k) {
    // Even k give a falling function and odd k a rising one, so the sign logic of the bracket is
    // tried both ways. The roots are drawn just inside the range ends of -0.015 and 0.02.
    const real16 r = uRoot(rng), b = uB(rng), a = uA(rng) * (k % 2 ? 1 : -1);
    script = CarbonateTest::Script{};
    // a (exp(b (x - r)) - 1) / b: monotone, slope a at the root; b near 0 is nearly linear.
    const auto f = [=](real16 x) { return abs(b) < 1e-3Q ? a * (x - r) : a * (exp(b * (x - r)) - 1) / b; };
    script.fOfX = f;
    // Each search leaves its last trial in c, so without this the next case would start from the
    // solution of the previous one.
    c = CarbonateTest::seawater();
    solveIter();
    ASSERT_TRUE(lSuccess) << k;
    // The deviation is worked out again from the recorded x, so the check does not rely on the
    // value that the search itself recorded.
    EXPECT_LT(abs(f(script.x.back())), 1e-8Q) << k;
    EXPECT_ABS_CLOSE(IterationResults.xFinal, script.x.back(), 1e-30Q) << k;
    EXPECT_EQ(IterationResults.nCalls, script.calls) << k;
    // The bracket search has at most 10 points, five on each side of the centre. Each Ridders step
    // then costs up to two solves, at the midpoint and at the new estimate, and the final trial
    // adds one.
    EXPECT_LE(script.calls, 10 + 2 * nRiddersMax + 1) << k;
    // The margin of 1e-30 allows for rounding when the end points are built up from the centre and
    // the step.
    for (size_t t = 0; t < script.x.size(); ++t) {
      EXPECT_GE(script.x[t], xLB - 1e-30Q) << k << " trial " << t;
      EXPECT_LE(script.x[t], xHB + 1e-30Q) << k << " trial " << t;
    }
  }
}

// |f| x fScale equal to fTol is outside the tolerance: the run stops; a hair below it passes.
TEST_F(CarbonateFixTest, finalDeviationEqualToTheToleranceStops) {
  // With the target pH equal to fTol, a returned m(H+) of exactly 1 shows a deviation of
  // exactly the target.
  Info.FixedValue(1, 1) = 1e-8Q;
  script.Target = 1e-8Q;
  // The zero at the midpoint ends the search, so the fourth value is the deviation of the final
  // trial. The two runs differ there alone: 1e-8 stops, because the comparison is strict, and
  // 0.99e-8 passes.
  script.fByCall = {-1e-3Q, 1e-3Q, 0, 1e-8Q};
  TestSupport::expectFatalMessage([&] { solveIter(); },
                                  {"Error: the final estimate of the solution, iterating Alkalinity",
                                   "to obtain a set value of pH, may not be correct. The",
                                   "scaled function value ( 1.0000E-08) is outside the tolerance",
                                   "of +_ 1.000E-08. Stop in routine CarbonateSolve (module",
                                   "CarbonateFix_routines)."});
  script = CarbonateTest::Script{};
  script.Target = 1e-8Q;
  script.fByCall = {-1e-3Q, 1e-3Q, 0, 0.99e-8Q};
  solveIter();
  EXPECT_TRUE(lSuccess);
}

// ---------------------------------------------------------------------------------------------
// Failed trial solves (the solver's status false, as in the library run mode).

struct FailCase {
  const char* name;
  std::vector<real16> f;
  // The number of the solve that reports failure, counted from 1. Together with the deviations
  // before it, this decides which point of the search is being solved at that moment.
  int failAt;
  const char* variable;
};
void PrintTo(const FailCase& k, std::ostream* os) { *os << k.name; }
// Each list steers the search to the wanted point. For newEstimate the midpoint gives -1e-4, which
// is outside the tolerance, so the fourth solve is at xNew. For finalTrial the midpoint gives 0,
// so the fourth solve is the one at xFinal.
const FailCase kFails[] = {
    {"lowSide", {-1e-3Q}, 1, "xLow"},
    {"highSide", {-1e-3Q, 1e-3Q}, 2, "xHigh"},
    {"midpoint", {-1e-3Q, 1e-3Q, 0}, 3, "xMid"},
    {"newEstimate", {-1e-3Q, 1e-3Q, -1e-4Q, 0}, 4, "xNew"},
    {"finalTrial", {-1e-3Q, 1e-3Q, 0, 0}, 4, "xFinal"},
};

class FailedTrial : public CarbonateFixTest, public testing::WithParamInterface<FailCase> {};

// A failed solve ends the search at once. The full path is run first, to see that the library mode
// sets the failure flag without writing to the console, and then the iteration alone, to read the
// report left in the message lines.
TEST_P(FailedTrial, reportsLayoutAWithTheSolverStatus) {
  const FailCase& k = GetParam();
  script.fByCall = k.f;
  script.failAt = {k.failAt};
  Tessel_Main::RunMode = "brn_dll";
  const TestSupport::CapturedRun run = TestSupport::runCaptured([&] {
    fix();
    // Assertions in the captured run would not reach this test, so a wrong flag is turned into
    // exit code 2, which the check of exitCode then catches.
    if (lSuccess || !lAdjustFailed) std::exit(2);
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.console, "") << "nothing is written in the library run mode";

  solveIter();
  EXPECT_FALSE(lSuccess);
  EXPECT_EQ(IterationResults.nCalls, k.failAt);
  const std::vector<std::string> L = lines();
  ASSERT_EQ(L.size(), 12u);
  EXPECT_EQ(L[0], " An error in the calculation of chemical equilibrium has");
  EXPECT_EQ(L[4], "");
  EXPECT_EQ(L[5], " Problem type = 9             iCall (of the function) = " + std::to_string(k.failAt));
  EXPECT_EQ(L[6], " Property = pH                Quantity iterated = Alkalinity");
  // Formats a value with the same edit descriptor as the report, eleven characters wide, so the
  // expected text follows the trial value and needs no fixed digits.
  auto es = [](real16 v) {
    std::string t;
    IO::writeText(t, 11, "(ES11.4)", v);
    return t;
  };
  std::string head = std::string(" Variable = ") + k.variable;
  // The first column of the report is padded to 30 characters, and the second entry starts right
  // after it whatever the length of the variable name.
  head.resize(30, ' ');
  EXPECT_EQ(L[7], head + "Value = " + es(script.x.back()));
  head = " X(1) = " + es(script.x.back());
  head.resize(30, ' ');
  EXPECT_EQ(L[8], head + "X(2) =  0.0000E+00");
  EXPECT_EQ(L[9], " The solver was not able to determine the speciation of the");
  // The scripted solver reports its counts as 10 and 30 plus the number of the call. A failure at
  // call 4 therefore shows 14 and 34, which proves that the status shown is that of the failing
  // solve.
  EXPECT_EQ(L[10], " solution. First estimate: iFail = 3, nObjFun = " + std::to_string(10 + k.failAt) + ".");
  EXPECT_EQ(L[11], " Full calculation: iFail = 6, nObjFun = " + std::to_string(30 + k.failAt) + ".");
}
INSTANTIATE_TEST_SUITE_P(Trials, FailedTrial, testing::ValuesIn(kFails),
                         [](const auto& p) { return std::string(p.param.name); });

// The solver report fills 12 lines and the bracket report 11. Were the array not cleared in
// between, the twelfth line of the first report would still be there and the second size would be
// 12.
TEST_F(CarbonateFixTest, aShorterReportBlanksTheLinesOfALongerOne) {
  script.fByCall = {-1e-3Q};
  script.failAt = {1};
  solveIter();
  ASSERT_EQ(lines().size(), 12u);
  script = CarbonateTest::Script{};
  script.fOfX = [](real16 x) { return x - 0.03Q; };
  solveIter();
  EXPECT_EQ(lines().size(), 11u);
}

// Codes on both sides of the recognised ones must stop the run instead of leaving an empty or
// misleading report. No search is needed, as the handler takes its state as an argument.
TEST(ErrorHandler, unknownCodesStop) {
  for (int64 code : {9, 16}) {
    FixedArray<std::string, nMessageLines> L;
    TestSupport::expectFatalMessage([&] { ErrorHandler(L, code, CarbonateSolveState{}); },
                                    {"Error: the value of the flag iError (" + std::to_string(code) + ") is not",
                                     "recognised. Stop in routine ErrorHandler (module", "CarbonateFix_routines."});
  }
}

// ---------------------------------------------------------------------------------------------
// The console report of an unsuccessful adjustment.

TEST_F(CarbonateFixTest, unsuccessfulAdjustmentIsShownWithTheLikelyCauseOfType1) {
  Info.iProblemType = 1;
  Info.ipHType = 1;
  Info.FixedValue(1, 1) = 10;
  Info.FixedValue(2, 1) = -0.01Q;
  // The total pH scale counts HSO4- together with H+. With its molality at zero, the scripted
  // m(H+) alone determines the pH, and the deviations come out as scripted.
  c.set("HSO4", 2, 0);
  script.Target = 10;
  // Quantity 2 makes the script take DIC as x, and 1 makes it take the alkalinity. It has to match
  // the quantity that the problem type iterates, or the recorded trials would be of something
  // else.
  script.iQuantity = 2;
  script.fOfX = [](real16 x) { return x - 0.01Q; };
  const TestSupport::CapturedRun run = TestSupport::runCaptured([&] {
    fix(7);
    // The error letter is read inside the captured run, right after the failure: "C" takes the
    // place of "-" and follows an existing "K".
    if (lSuccess || !lAdjustFailed || ErrFlag("-") != "C" || ErrFlag("K") != "KC") std::exit(2);
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.console, TestSupport::records({
                             " Problem number: 7",
                             " An error has occurred when determining solution composition",
                             " for fixed seawater parameter(s) in routine CarbonateSolve",
                             " (module CarbonateFix_routines). The zero of the function has",
                             " not been bracketted (see fLow and fHigh below), suggesting",
                             " that the input value(s) of the fixed property(s) may be too",
                             " high or too low. Details are as follows:",
                             "",
                             " Problem type = 1             iCall (of the function) = 6",
                             " Property = pH                Quantity iterated = DIC",
                             " xLow =  4.9515E-03           xHigh =  5.5000E-03",
                             " fLow = -5.0485E-03           fHigh = -4.5000E-03",
                             "",
                             " It is likely that the input combination of total pH",
                             " ( 10.0000) and alkalinity (-1.00000E-02) is not possible. A",
                             " pH range of about 6 to 10 can be attained for near normal",
                             " seawater alkalinities by adjusting DIC (which is the method",
                             " used). However, the two quantities are closely correlated,",
                             " and higher alkalinities are consistent only with high pH.",
                         }));
}

TEST_F(CarbonateFixTest, likelyCausesOfTypes5And6AndNoneForType11) {
  struct Case {
    int64 type;
    int64 iCO2gType;
    std::vector<std::string> cause;
  };
  const Case cases[] = {
      {5, 1, {"", " It is likely that the input combination of pCO2(g)", " ( 4.00000E-04) and free pH (  8.1000) is not possible.",
              " Remember that at high pH most DIC will be present as HCO3-",
              " and CO32- ions, so that the equilibrium pCO2 will be low", " even for high values of DIC."}},
      {6, 2, {"", " It is likely that the input combination of fCO2(g)", " ( 4.00000E-04) DIC (  2.00000E-03 mol per kg) is not possible.",
              " Remember that the equilibrium fCO2(g) is limited to the",
              " value that can be attained in a very low alkalinity (acidic)",
              " solution in which input DIC is all present as species CO2(aq)."}},
      {11, 2, {}},
  };
  for (const Case& k : cases) {
    Info.iProblemType = k.type;
    Info.iCO2gType = k.iCO2gType;
    Info.FixedValue(1, 1) = 4e-4Q;
    // The second slot holds pH for type 5 and DIC for type 6, so the value has to follow the type.
    // Both values appear again in the expected messages.
    Info.FixedValue(2, 1) = k.type == 5 ? 8.1Q : 2e-3Q;
    script = CarbonateTest::Script{};
    script.fOfX = [](real16 x) { return x - 0.03Q; };
    if (k.type != 5) {
      script.Property = "CO2(g)";
      script.Target = CO2Gas_routines::CalcCO2aqFromGas(CarbonateTest::T25, 1, 4e-4Q, k.iCO2gType);
    }
    const TestSupport::CapturedRun run = TestSupport::runCaptured([&] { fix(); });
    std::string want;
    for (const std::string& s : k.cause) want += s + "\n";
    ASSERT_GE(run.console.size(), want.size());
    // The cause is the last part of the console text, so only the tail is compared. For type 11
    // the expected tail is empty and matches anything, so the search for the opening words on the
    // next line is what shows that no cause is printed.
    EXPECT_EQ(run.console.substr(run.console.size() - want.size()), want) << k.type;
    EXPECT_EQ(run.console.find(" It is likely") == std::string::npos, k.cause.empty()) << k.type;
  }
}

// ---------------------------------------------------------------------------------------------
// The paths of the problem types.

struct PathCase {
  int64 type;
  int64 iCompMode;
  int searches;     // calls of the iteration (the second with a narrow range)
  int assignSolves; // solves of the assignment path; -1: none
  bool lFixed;      // solved at a fixed CO2(aq) activity
};
void PrintTo(const PathCase& k, std::ostream* os) { *os << "type " << k.type << " mode " << k.iCompMode; }
// Assignments are solved twice on the molality basis, and on the solution basis at a fixed CO2(g)
// (type 3), whose solve moves the mass of solution after the first.
const PathCase kPaths[] = {
    {1, 1, 2, -1, false}, {1, 2, 1, -1, false}, {2, 1, 0, 2, false},  {2, 2, 0, 1, false},
    {3, 1, 0, 2, true},   {3, 2, 0, 2, true},   {4, 1, 2, -1, false}, {4, 2, 1, -1, false},
    {5, 1, 1, -1, true},  {6, 1, 2, -1, false}, {6, 2, 1, -1, false}, {7, 1, 0, 2, false},
    {7, 2, 0, 1, false},  {8, 1, 0, 2, false},  {8, 2, 0, 1, false},  {9, 1, 1, -1, false},
    {10, 0, 0, -1, true}, {11, 0, 1, -1, false},
};

class ProblemPath : public CarbonateFixTest, public testing::WithParamInterface<PathCase> {};

// Runs each type on the bases it supports and infers its path from the script: the number of
// solves, whether the CO2(aq) activity was held fixed, and the range of the last search.
TEST_P(ProblemPath, searchesAssignmentsAndFixedCO2) {
  const PathCase& k = GetParam();
  Info.iProblemType = k.type;
  Info.iCompMode = k.iCompMode;
  const std::string Property[] = {"", "pH", "DIC", "CO2(g)", "DIC", "CO2(g)", "CO2(g)", "Alkalinity", "DIC",
                                  "pH", "CO2(g)", "CO2(g)"};
  // Fixed values inside their ranges: slot 1 by its property, slot 2 likewise.
  auto value = [](std::string_view p) {
    return p == "pH" ? 8.0Q : p == "DIC" ? 2.1e-3Q : p == "CO2(g)" ? 4e-4Q : 2.3e-3Q;
  };
  for (int64 i = 1; i <= 2; ++i) {
    std::string p;
    Carbonate_related::getCO3FixProblem(k.type, i, &p);
    // A type with one fixed property has an empty name in its second slot, which then gets 0. The
    // other values lie inside the ranges accepted for their property.
    Info.FixedValue(i, 1) = p.empty() ? 0 : value(p);
  }
  // The slot whose property is reached by iteration, or 0 when the type has none. In that case the
  // script gets no deviation function, and its composition follows from the assignment or the
  // fixed activity.
  const int64 iIter = Carbonate_related::getMethodIndex(k.type, "iterate");
  std::string iterProperty, quantity;
  if (iIter > 0) Carbonate_related::getCO3FixProblem(k.type, iIter, &iterProperty, nullptr, nullptr, &quantity);
  script.iQuantity = quantity == "DIC" ? 2 : 1;
  if (iIter > 0) {
    // A root inside both the first range and the second, narrow one around it.
    const real16 r = quantity == "DIC" ? 2.0e-3Q : 2.2e-3Q;
    script.fOfX = [r](real16 x) { return 10 * (x - r); };
    script.Property = iterProperty;
    script.Target = iterProperty == "pH" ? Info.FixedValue(iIter, 1)
                                          : CO2Gas_routines::CalcCO2aqFromGas(CarbonateTest::T25, 1, 4e-4Q, 2);
  }
  const Composition input = c;
  fix();
  EXPECT_TRUE(lSuccess);
  EXPECT_FALSE(lAdjustFailed);
  EXPECT_EQ(lFixedCO2, k.lFixed);
  // The flag is checked at each recorded solve and not just after the run, since a solve made
  // before it was set would use the wrong constraint.
  for (bool b : script.fixedCO2) EXPECT_EQ(b, k.lFixed);
  if (k.lFixed) {
    const int64 iCO2 = Carbonate_related::getMethodIndex(k.type, "co2aqfix");
    // The solver works with the logarithm of the dissolved activity, so the fixed gas value is
    // converted first. Types without a fixed activity must leave exactly 0, or a value from an
    // earlier problem could persist.
    EXPECT_BIT_EQ(lnCO2aqFixed, log(CO2Gas_routines::CalcCO2aqFromGas(CarbonateTest::T25, 1,
                                                                      Info.FixedValue(iCO2, 1), 2)));
  } else {
    EXPECT_BIT_EQ(lnCO2aqFixed, 0.0Q);
  }
  if (k.assignSolves >= 0) {
    EXPECT_EQ(script.calls, k.assignSolves);
  }
  // Type 10 changes nothing in the composition. Fixing the activity is the whole adjustment, so
  // its single solve must receive the input bit for bit.
  if (k.type == 10) {
    ASSERT_EQ(script.calls, 1);
    for (int64 i = 1; i <= Tessel_related::NC; ++i) EXPECT_BIT_EQ(script.in[0].mCat(i), input.mCat(i));
    for (int64 i = 1; i <= Tessel_related::NA; ++i) EXPECT_BIT_EQ(script.in[0].mAn(i), input.mAn(i));
    for (int64 i = 1; i <= Tessel_related::NN; ++i) EXPECT_BIT_EQ(script.in[0].mNeut(i), input.mNeut(i));
  }
  if (k.searches == 2) {
    // The second search runs over the value that the first one left, divided and multiplied
    // by 1.01.
    const Composition& left = script.out[script.out.size() - IterationResults.nCalls - 1];
    // Two searches occur on the molality basis alone, so the reached value is taken per kg of
    // water, with no conversion. nCalls counts the last search, and stepping back by it finds the
    // last solve of the first: with 12 solves and nCalls = 5, that is index 6.
    const real16 reached = quantity == "DIC" ? Carbonate_related::CalcDIC(left.mCat, left.mAn, left.mNeut)
                                             : Carbonate_related::CalcAlkalinity(left.mCat, left.mAn, left.mNeut);
    EXPECT_REL_CLOSE(IterationResults.x_LowBound, reached / 1.01Q, 1e-30Q);
    EXPECT_REL_CLOSE(IterationResults.x_HighBound, reached * 1.01Q, 1e-30Q);
  } else if (k.searches == 1) {
    // With one search its own count equals that of the script. The low bound shows that the wide
    // first range was used: 0.000015 for DIC, which must stay positive, and -0.015 for alkalinity,
    // which may be negative.
    EXPECT_EQ(IterationResults.nCalls, script.calls);
    EXPECT_BIT_EQ(IterationResults.x_LowBound, quantity == "DIC" ? 0.000015Q : -0.015Q);
  }
}
INSTANTIATE_TEST_SUITE_P(Types, ProblemPath, testing::ValuesIn(kPaths), [](const auto& p) {
  return "type" + std::to_string(p.param.type) + "mode" + std::to_string(p.param.iCompMode);
});

// Types 10 and 11 read no composition mode: type 11 is adjusted on the molality basis.
TEST_F(CarbonateFixTest, type11WithoutACompositionModeIteratesTheMolalityAlkalinity) {
  Info.iProblemType = 11;
  Info.iCompMode = 0;
  Info.FixedValue(1, 1) = 4e-4Q;
  script.Property = "CO2(g)";
  script.Target = CO2Gas_routines::CalcCO2aqFromGas(CarbonateTest::T25, 1, 4e-4Q, 2);
  // The slope of 1e-3 keeps the deviations small on the scale of a CO2 activity: at the first low
  // point, -0.001, the result is 1e-3 x (-0.0032) = -3.2e-6.
  script.fOfX = [](real16 x) { return 1e-3Q * (x - 2.2e-3Q); };
  fix();
  EXPECT_TRUE(lSuccess);
  // The script records x per kg of water. A search on the solution basis would show points shifted
  // by the mass of solution, so hitting xC - dx and xC + dx exactly identifies the basis.
  EXPECT_ABS_CLOSE(script.x[0], xC - dx, 1e-30Q);
  EXPECT_ABS_CLOSE(script.x[1], xC + dx, 1e-30Q);
  EXPECT_ABS_CLOSE(script.x.back(), 2.2e-3Q, 1e-12Q);
}

// A negative alkalinity reached by the first search gives the refinement a range whose low end
// lies above its high end: the step is negative, the low side steps upward, and the search runs
// as usual.
TEST_F(CarbonateFixTest, reversedRangeOfTheRefinement) {
  Info.iProblemType = 6;
  Info.iCO2gType = 2;
  Info.FixedValue(1, 1) = 4e-4Q;
  Info.FixedValue(2, 1) = 2.0e-3Q;
  script.Property = "CO2(g)";
  script.Target = CO2Gas_routines::CalcCO2aqFromGas(CarbonateTest::T25, 1, 4e-4Q, 2);
  // Dividing a negative value by 1.01 raises it and multiplying lowers it. From -0.00512 the low
  // bound becomes about -0.005069 and the high bound -0.005171, so the step is about -1.02e-5.
  const real16 r = -0.00512Q;
  script.fOfX = [r](real16 x) { return 1e-3Q * (x - r); };
  fix();
  ASSERT_TRUE(lSuccess);
  const IterationResultsRecord& R = IterationResults;
  // nCalls covers the refinement alone, so this is the index of its first trial, and the entry
  // before it holds the solution of the first search.
  const int64 first = script.calls - R.nCalls;
  const Composition& left = script.out[first - 1];
  const real16 c0 = Carbonate_related::CalcAlkalinity(left.mCat, left.mAn, left.mNeut);
  ASSERT_LT(c0, 0);
  EXPECT_GT(R.x_LowBound, R.x_HighBound);
  EXPECT_BIT_EQ(R.x_LowBound, c0 / 1.01Q);
  EXPECT_BIT_EQ(R.x_HighBound, c0 * 1.01Q);
  const real16 xc = 0.5Q * (R.x_HighBound + R.x_LowBound), step = (R.x_HighBound - R.x_LowBound) / 10;
  // The formulas are those of an ordinary range. As the step is negative, subtracting it puts the
  // first point above the centre and the second below.
  EXPECT_ABS_CLOSE(script.x[first], xc - step, 1e-30Q);
  EXPECT_GT(script.x[first], xc) << "the low side lies above the centre";
  EXPECT_ABS_CLOSE(script.x[first + 1], xc + step, 1e-30Q);
  EXPECT_ABS_CLOSE(script.x.back(), r, 1e-12Q);
}

// The refinement of a molality-basis problem that finds no bracket leaves the first search's
// solution, which met the fixed values.
TEST_F(CarbonateFixTest, failedRefinementRestoresTheFirstSearchSolution) {
  // Type 4 on the molality basis searches twice. A failed second search must not spoil a result
  // that already met the fixed values, so the overall status stays true while the iteration
  // record, which describes the latest search, says false.
  Info.iProblemType = 4;
  Info.FixedValue(1, 1) = 2.1e-3Q;
  Info.FixedValue(2, 1) = 8;
  int firstPassCalls = 0;
  script.fOfX = [&](real16 x) {
    // The first search: a central root, 5 trials; then no root at all.
    return script.calls <= 5 ? 10 * (x - (xC + 0.3Q * dx)) : real16(1);
  };
  fix();
  firstPassCalls = 5;
  EXPECT_TRUE(lSuccess);
  EXPECT_FALSE(lAdjustFailed);
  ASSERT_GT(script.calls, firstPassCalls);
  EXPECT_FALSE(IterationResults.lSuccess) << "the refinement failed";
  const Composition& first = script.out[firstPassCalls - 1];
  for (int64 i = 1; i <= Tessel_related::NC; ++i) EXPECT_BIT_EQ(c.mCat(i), first.mCat(i));
  for (int64 i = 1; i <= Tessel_related::NA; ++i) EXPECT_BIT_EQ(c.mAn(i), first.mAn(i));
  for (int64 i = 1; i <= Tessel_related::NN; ++i) EXPECT_BIT_EQ(c.mNeut(i), first.mNeut(i));
  // The solver's own counters go back along with the composition: 10 + 5 = 15 is what the fifth
  // solve reported, not the count of a refinement trial.
  EXPECT_EQ(iUser(2), 10 + firstPassCalls);
}

TEST_F(CarbonateFixTest, failedAssignmentSolveWritesItsReport) {
  Info.iProblemType = 2;
  Info.FixedValue(1, 1) = 2.1e-3Q;
  Info.FixedValue(2, 1) = 2.3e-3Q;
  // On the molality basis type 2 solves twice, and the second solve fails here. The counts 12 and
  // 32 in the report confirm that the failure came from that solve.
  script.failAt = {2};
  Tessel_Main::RunMode = "brn_dll";
  fix();
  EXPECT_FALSE(lSuccess);
  EXPECT_TRUE(lAdjustFailed);
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         " An error in the calculation of chemical equilibrium has",
                         " occurred when determining solution composition for fixed",
                         " seawater parameter(s), in routine CarbonateAssign (module",
                         " CarbonateFix_routines). Details are as follows:",
                         "",
                         " Problem type = 2",
                         " Property(1)  = DIC           Value(1) =  2.1000E-03",
                         " Property(2)  = Alkalinity    Value(2) =  2.3000E-03",
                         " The solver was not able to determine the speciation of the",
                         " solution. First estimate: iFail = 3, nObjFun = 12.",
                         " Full calculation: iFail = 6, nObjFun = 32.",
                     }));
}

// ---------------------------------------------------------------------------------------------
// Composition changes.

struct AlkCase {
  // One wanted change of alkalinity and the changes of molality it must produce. The direction
  // matters, since each method pairs its ions differently for a rise and for a fall.
  const char* name;
  int64 iAlkType;
  real16 dAlk;                       // wanted change of alkalinity [mol/kg water]
  std::vector<std::pair<const char*, real16>> changes;  // (symbol, change of its molality)
};
void PrintTo(const AlkCase& k, std::ostream* os) { *os << k.name; }
// Each pair keeps the charge balance. Calcium carries two charges, so a rise of 0.0004 needs
// 0.0002 Ca2+ with 0.0004 OH-. In the third method a rise exchanges Cl- for OH-, while a fall adds
// H+ and Cl- together.
const AlkCase kAlk[] = {
    {"naohRaises", 1, 0.0003Q, {{"NA", 0.0003Q}, {"OH", 0.0003Q}}},
    {"naForHLowers", 1, -0.0002Q, {{"NA", -0.0002Q}, {"H", 0.0002Q}}},
    {"caoh2Raises", 2, 0.0004Q, {{"CA", 0.0002Q}, {"OH", 0.0004Q}}},
    {"caForHLowers", 2, -0.0004Q, {{"CA", -0.0002Q}, {"H", 0.0004Q}}},
    {"ohForClRaises", 3, 0.0002Q, {{"OH", 0.0002Q}, {"CL", -0.0002Q}}},
    {"hclLowers", 3, -0.0001Q, {{"H", 0.0001Q}, {"CL", 0.0001Q}}},
    {"equalTargetChangesNothing", 1, 0, {}},
};

class AlkalinityChange : public CarbonateFixTest, public testing::WithParamInterface<AlkCase> {};

TEST_P(AlkalinityChange, onTheMolalityBasis) {
  const AlkCase& k = GetParam();
  Info.iProblemType = 7;
  Info.iAlkType = k.iAlkType;
  const Composition before = c;
  const real16 A0 = Carbonate_related::CalcAlkalinity(c.mCat, c.mAn, c.mNeut);
  // The target is an absolute alkalinity, so the wanted change is added to the present value. Type
  // 7 uses the first entry alone, and the second stays 0.
  AssignValues({{A0 + k.dAlk, 0}}, Info, c.mCat, c.mAn, c.mNeut, 0);
  for (const auto& [s, d] : k.changes) {
    // The composition is looked up by symbol and list: 1 for cations, 2 for anions and 3 for
    // neutral species.
    const int64 t = (std::string(s) == "NA" || std::string(s) == "CA" || std::string(s) == "H") ? 1 : 2;
    EXPECT_ABS_CLOSE(c.m(s, t) - before.m(s, t), d, 1e-30Q) << s;
  }
  // Counting the changed molalities shows that no other species was touched. The equal-target case
  // lists no changes, so its count must be 0.
  int changed = 0;
  for (int64 i = 1; i <= Tessel_related::NC; ++i) changed += !(c.mCat(i) == before.mCat(i));
  for (int64 i = 1; i <= Tessel_related::NA; ++i) changed += !(c.mAn(i) == before.mAn(i));
  for (int64 i = 1; i <= Tessel_related::NN; ++i) changed += !(c.mNeut(i) == before.mNeut(i));
  EXPECT_EQ(changed, static_cast<int>(k.changes.size()));
}
INSTANTIATE_TEST_SUITE_P(Methods, AlkalinityChange, testing::ValuesIn(kAlk),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CarbonateFixTest, dicChangesOnlyCO2AndMayLeaveItsDeficitToTheOtherCarbonateSpecies) {
  Info.iProblemType = 8;
  const Composition before = c;
  AssignValues({{1e-4Q, 0}}, Info, c.mCat, c.mAn, c.mNeut, 0);
  // DIC is set through CO2 alone. The other carbonate species already hold more than 1e-4, so the
  // balance can be met only by a negative m(CO2). The total is still right, and a later solve
  // redistributes it among the species.
  EXPECT_LT(c.m("CO2", 3), 0);
  EXPECT_ABS_CLOSE(Carbonate_related::CalcDIC(c.mCat, c.mAn, c.mNeut), 1e-4Q, 1e-30Q);
  for (int64 i = 1; i <= Tessel_related::NC; ++i) EXPECT_BIT_EQ(c.mCat(i), before.mCat(i));
  for (int64 i = 1; i <= Tessel_related::NA; ++i) EXPECT_BIT_EQ(c.mAn(i), before.mAn(i));
}

// On the basis of mass of solution, the change reaches the targets per kg of solution with the
// mass it adds; the charge balance is kept. Seeded random compositions, targets and methods.
TEST_F(CarbonateFixTest, solutionBasisReachesTheTargetsPerKgOfSolution) {
  std::mt19937_64 rng(20261226);
  std::uniform_real_distribution<double> uA(-0.01, 0.015), uC(2e-5, 5e-3), uScale(0.5, 2);
  const int64 types[] = {2, 7, 8};
  for (int k = 0; k < 150; ++k) {
    c = CarbonateTest::seawater();
    for (int64 i = 1; i <= Tessel_related::NC; ++i) c.mCat(i) *= static_cast<real16>(uScale(rng));
    for (int64 i = 1; i <= Tessel_related::NA; ++i) c.mAn(i) *= static_cast<real16>(uScale(rng));
    for (int64 i = 1; i <= Tessel_related::NN; ++i) c.mNeut(i) *= static_cast<real16>(uScale(rng));
    Info.iProblemType = types[k % 3];
    Info.iCompMode = 2;
    // The type follows k % 3 and the method (k / 3) % 3, so nine successive cases cover the nine
    // combinations. Case 4, for example, is type 7 with method 2.
    Info.iAlkType = 1 + (k / 3) % 3;
    const real16 XA = uA(rng), XC = uC(rng);
    FixedArray<real16, 2> X = {{0, 0}};
    // The order of the targets follows the slots of the type: DIC and then alkalinity for type 2,
    // and a single value in the first entry for types 7 and 8.
    if (Info.iProblemType == 2) X = {{XC, XA}};
    if (Info.iProblemType == 7) X = {{XA, 0}};
    if (Info.iProblemType == 8) X = {{XC, 0}};
    auto charge = [](const Composition& s) {
      // The sum covers just the ions that the three methods move. Those left out do not change, so
      // a constant partial sum means that the charge balance of the whole solution is kept.
      return s.m("NA", 1) + 2 * s.m("CA", 1) + s.m("H", 1) - s.m("OH", 2) - s.m("CL", 2);
    };
    const real16 q0 = charge(c);
    AssignValues(X, Info, c.mCat, c.mAn, c.mNeut, 0);
    // Converts molalities to amounts per kg of solution. It is taken after the change, because the
    // added ions alter the mass: a mass of 1035 would give a factor of about 0.9662.
    const real16 f = 1000 / Carbonate_related::CalcSolutionMass(c.mCat, c.mAn, c.mNeut);
    // Type 8 sets no alkalinity and type 7 no DIC. The quantity without a target may shift per kg
    // of solution when the mass changes, so it is not compared.
    if (Info.iProblemType != 8) {
      EXPECT_ABS_CLOSE(Carbonate_related::CalcAlkalinity(c.mCat, c.mAn, c.mNeut) * f, XA, 1e-30Q) << k;
    }
    if (Info.iProblemType != 7) {
      EXPECT_ABS_CLOSE(Carbonate_related::CalcDIC(c.mCat, c.mAn, c.mNeut) * f, XC, 1e-30Q) << k;
    }
    EXPECT_ABS_CLOSE(charge(c), q0, 1e-30Q) << k;
  }
}

// The result is the mass per mole of alkalinity change, signed so that multiplying by the change
// gives the mass gained. Lowering by one mole with method 3 adds HCl, and -1 x -(H + Cl) is a gain
// of H + Cl.
TEST(AlkAdjustMass, massesOfTheAddedAndExchangedIons) {
  CarbonateTest::setSeawaterSystem();
  Carbonate_related::SetupCarbonateTables();
  using CarbonateTest::massOf;
  EXPECT_BIT_EQ(AlkAdjustMass(1, 1), massOf("NA") + massOf("OH"));
  EXPECT_BIT_EQ(AlkAdjustMass(1, -1), massOf("NA") - massOf("H"));
  EXPECT_BIT_EQ(AlkAdjustMass(2, 1), 0.5Q * massOf("CA") + massOf("OH"));
  EXPECT_BIT_EQ(AlkAdjustMass(2, -1), 0.5Q * massOf("CA") - massOf("H"));
  EXPECT_BIT_EQ(AlkAdjustMass(3, 1), massOf("OH") - massOf("CL"));
  EXPECT_BIT_EQ(AlkAdjustMass(3, -1), -(massOf("H") + massOf("CL")));
}

// ---------------------------------------------------------------------------------------------
// Refusals.

TEST_F(CarbonateFixTest, aMissingSpeciesStopsAtTheFirstProblemThatNeedsIt) {
  struct Case {
    std::vector<std::string> cat, an, neut;
    int64 type, iAlkType;
    std::string what;
  };
  std::vector<std::string> cat = CarbonateTest::SeawaterCations, an = CarbonateTest::SeawaterAnions,
                           neut = CarbonateTest::SeawaterNeutrals;
  auto without = [](std::vector<std::string> v, const std::string& s) {
    std::erase(v, s);
    return v;
  };
  // Sodium, calcium or chloride is needed just by the method that uses it, so those cases vary
  // iAlkType. H+ is tested through a fixed pH, OH- through the alkalinity, and CO2 through both
  // DIC and a fixed gas value.
  const Case cases[] = {
      {without(cat, "NA"), an, neut, 7, 1, "cation NA"},   {without(cat, "CA"), an, neut, 7, 2, "cation CA"},
      {cat, without(an, "CL"), neut, 7, 3, "anion CL"},    {without(cat, "H"), an, neut, 9, 1, "cation H"},
      {cat, without(an, "OH"), neut, 7, 1, "anion OH"},    {cat, an, without(neut, "CO2"), 8, 1, "neutral species CO2"},
      {cat, an, without(neut, "CO2"), 10, 1, "neutral species CO2"},
  };
  for (const Case& k : cases) {
    // The tables must be set up again for each reduced system, because they hold the positions of
    // the species and those shift when one is removed.
    CarbonateTest::setSystem(k.cat, k.an, k.neut);
    Carbonate_related::SetupCarbonateTables();
    Info.iProblemType = k.type;
    Info.iAlkType = k.iAlkType;
    // The split is at the last blank, so "neutral species CO2" gives the symbol CO2 and the words
    // "neutral species".
    const std::string sym = k.what.substr(k.what.rfind(' ') + 1);
    const std::string word = k.what.substr(0, k.what.rfind(' '));
    const std::string head = "Error: the " + word + " " + sym + " is needed to adjust problem 3 (problem";
    const std::string out = TestSupport::stopOutput([&] { fix(3); });
    // The message begins with a line break and a blank, hence the two extra characters. The head
    // and the rest are checked apart because the line break falls between "problem" and "type".
    EXPECT_EQ(out.substr(0, head.size() + 2), "\n " + head) << k.what;
    EXPECT_NE(out.find("type " + std::to_string(k.type) + ") to its fixed values, but the chemical system does not\n"
                       " contain it. Stop in routine CarbonateFix (module CarbonateFix_routines).\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(script.calls, 0);
  }
}

TEST_F(CarbonateFixTest, anAssignmentThatDrivesAnIonBelowZeroIsReportedAndTheInputSolvedInstead) {
  Info.iProblemType = 7;
  c.set("NA", 1, 0.001Q);
  const CarbonateTest::Composition in = c;
  const real16 A0 = Carbonate_related::CalcAlkalinity(c.mCat, c.mAn, c.mNeut);
  // Lowering the alkalinity by 0.004 with Na+ removed for H+ takes 0.004 from m(NA), which is
  // 0.001, and leaves the -0.003 named in the report. iCall is 0 because the refusal comes before
  // any trial of a function.
  Info.FixedValue(1, 1) = A0 - 0.004Q;
  fix(4);
  EXPECT_FALSE(lSuccess);
  EXPECT_TRUE(lAdjustFailed);
  const std::vector<std::string> L = lines();
  ASSERT_GE(L.size(), 6u);
  EXPECT_EQ(L[0], " The fixed seawater parameter(s) cannot be assigned to the");
  EXPECT_EQ(L[1], " solution in routine CarbonateAssign (module CarbonateFix_routines):");
  EXPECT_EQ(L[2], " the molality of NA would become negative (-3.0000E-03).");
  EXPECT_EQ(L[5], " Problem type = 7             iCall = 0");
  // Nothing negative reaches the solver: the composition as given is solved once.
  ASSERT_EQ(script.calls, 1);
  for (int64 i = 1; i <= Tessel_related::NC; ++i) EXPECT_BIT_EQ(script.in[0].mCat(i), in.mCat(i));
  for (int64 i = 1; i <= Tessel_related::NA; ++i) EXPECT_BIT_EQ(script.in[0].mAn(i), in.mAn(i));
}

TEST_F(CarbonateFixTest, aStepBeyondTheLimitIsMadeAtTheLimitAndTheRootNearItIsFound) {
  // Alkalinity can fall only to the floor (m(NA) reaches 0), which lies above the first low
  // point xC - dx: that probe is made at the floor, and the root just above it is found.
  const real16 A0 = Carbonate_related::CalcAlkalinity(c.mCat, c.mAn, c.mNeut);
  const real16 floor = xC - 0.6Q * dx, root = xC - 0.55Q * dx;
  // With the NaOH / H+ method m(NA) falls one for one with the alkalinity, so this amount runs out
  // exactly at the floor. The floor is 0.0004 and the root 0.000575, while the unrestricted first
  // point would be -0.001.
  c.set("NA", 1, A0 - floor);
  script.fOfX = [root](real16 x) { return 10 * (x - root); };
  solveIter();
  EXPECT_TRUE(lSuccess);
  // At the floor the deviation is 10 x (0.0004 - 0.000575) = -0.00175, still on the negative side,
  // so the high point closes the bracket. Skipping the point instead would have lost the root.
  EXPECT_ABS_CLOSE(script.x.front(), floor, 1e-30Q);
  EXPECT_LT(abs(Info.FixedValue(1, 1) + log10(c.mCat(Carbonate_related::iH_Carb))), 1e-8Q);
  for (const real16 x : script.x) EXPECT_GE(x, floor);
}

TEST_F(CarbonateFixTest, randomLimitsOfTheAlkalinityNeverLetANegativeMolalityReachTheSolver) {
  // A floor (m(NA) for NaOH / H+) or a ceiling (m(CL) for OH- / HCl) of the alkalinity drawn at
  // random, and a root drawn inside or outside the reachable part of the range: every
  // composition handed to the solver is non-negative, a reachable root is found, and an
  // unreachable one is reported.
  std::mt19937_64 rng(20261227);
  std::uniform_real_distribution<double> u(0, 1);
  const CarbonateTest::Composition base = c;
  const real16 A0 = Carbonate_related::CalcAlkalinity(base.mCat, base.mAn, base.mNeut);
  for (int k = 0; k < 60; ++k) {
    c = base;
    script = CarbonateTest::Script{};
    // Even cases limit the fall and odd cases the rise, each with the method whose ion runs out in
    // that direction.
    const bool lFloor = k % 2 == 0;
    Info.iAlkType = lFloor ? 1 : 3;
    real16 lo = xLB, hi = xHB;
    if (lFloor) {
      // The floor is drawn at least 1e-5 below the present alkalinity, so the starting m(NA) is
      // positive and the input itself is valid. The ceiling below is drawn above it in the same
      // way.
      lo = xLB + real16(u(rng)) * (A0 - 1e-5Q - xLB);
      c.set("NA", 1, A0 - lo);
    } else {
      hi = A0 + 1e-5Q + real16(u(rng)) * (xHB - A0);
      // Raising the alkalinity exchanges Cl- for OH- one for one, so with this molality chloride
      // reaches zero exactly at the ceiling.
      c.set("CL", 2, hi - A0);
    }
    const real16 root = xLB + real16(u(rng)) * (xHB - xLB);
    // The margin matches the tolerance: with a slope of 10, a deviation of 1e-8 corresponds to
    // 1e-9 in x. A root beyond that distance inside the limits can be bracketed.
    const bool reachable = root > lo + 1e-9Q && root < hi - 1e-9Q;
    script.fOfX = [root](real16 x) { return 10 * (x - root); };
    fix(k + 1);
    SCOPED_TRACE("case " + std::to_string(k));
    // The recorded inputs are checked, not the results, as the rule concerns what the solver is
    // handed. Zero is accepted, because a trial at the limit uses up the ion completely. The check
    // covers failed searches too.
    for (const CarbonateTest::Composition& m : script.in) {
      for (int64 i = 1; i <= Tessel_related::NC; ++i) ASSERT_GE(m.mCat(i), 0);
      for (int64 i = 1; i <= Tessel_related::NA; ++i) ASSERT_GE(m.mAn(i), 0);
      for (int64 i = 1; i <= Tessel_related::NN; ++i) ASSERT_GE(m.mNeut(i), 0);
    }
    // Success is required to agree with reachability in both directions, so an unreachable root
    // reported as found fails as well. The limits are printed, since they differ from case to
    // case.
    EXPECT_EQ(lSuccess, reachable) << "root " << TestSupport::show(root) << " in " << TestSupport::show(lo) << " .. "
                                   << TestSupport::show(hi);
    EXPECT_EQ(lAdjustFailed, !reachable);
    if (reachable) {
      EXPECT_LT(abs(Info.FixedValue(1, 1) + log10(c.mCat(Carbonate_related::iH_Carb))), 1e-8Q);
    }
  }
}

// Calls the two routines directly with types that the full path would not send to them. Type 10
// has neither a value to assign nor one to iterate, and type 8 has one to assign but none to
// iterate.
TEST_F(CarbonateFixTest, noAssignSlotAndNoIterateSlotStop) {
  Info.iProblemType = 10;
  const std::string out = TestSupport::stopOutput([&] {
    CarbonateAssign(Info, CarbonateTest::T25, 1, c.mCat, c.mAn, c.mNeut, c.lnCat, c.lnAn, c.lnNeut, Osm, lnAw, iUser,
                    User, lSuccess);
  });
  const std::string want = " Error: there are no values (DIC or alkalinity) to assign\n"
                           " for this problem (of type 10). This should not occur.\n"
                           " Stop in routine CarbonateAssign (module CarbonateFix_routines).\n";
  EXPECT_EQ(out.substr(0, want.size()), want);
  TestSupport::expectFatalMessage([&] { solveIter(); },
                                  {"Error: the value of iIter (0) for problem type 10",
                                   "should be greater than zero. Check structure SolveCO3Fix.",
                                   "Stop in routine CarbonateSolve (module", "CarbonateFix_routines)."});
  Info.iProblemType = 8;
  TestSupport::expectFatalMessage([&] { solveIter(); },
                                  {"Error: the value of iIter (0) for problem type 8",
                                   "should be greater than zero. Check structure SolveCO3Fix.",
                                   "Stop in routine CarbonateSolve (module", "CarbonateFix_routines)."});
}

// ---------------------------------------------------------------------------------------------
// The record of the iteration.

TEST(PrintIterationResults, afterAResetShowsTheUnsetMarks) {
  // Fills two fields first, so that the zeros printed for the problem type and the number of calls
  // prove that the reset cleared them and not that they had never been set.
  SetIterationResults({.iProblemType = 4, .nCalls = 9});
  SetIterationResults({.lReset = true});
  TestSupport::ScratchDir dir;
  ASSERT_EQ(IO::open(62, (dir / "iter.txt").string(), "REPLACE"), 0);
  PrintIterationResults(62);
  // The unit is closed before the file is read, so that buffered output has reached it.
  IO::close(62);
  EXPECT_EQ(TestSupport::readFile(dir / "iter.txt"),
            "\n"
            "\n"
            " Results of the iteration in routine CarbonateSolve\n"
            " --------------------------------------------------\n"
            "\n"
            " Problem type   = 0             Composition mode  = 0\n"
            " Property name  = --            Quantity (x) name = --             \n"
            " Property value = -9.90000E+01\n"
            " (iIter = 0, iAssign = 0)\n"
            "\n"
            " x_LowBound = -9.90000E+01      x_HighBound = -9.90000E+01\n"
            " f_LowBound = -9.90000E+01      f_HighBound = -9.90000E+01\n"
            "\n"
            " xFinal = -9.90000E+01\n"
            " fFinal = -9.90000E+01          fFinal (scaled) = -9.90000E+01\n"
            " fTol   = -9.90000E+01\n"
            "\n"
            " iExit  = 0                     Test quantity = --             \n"
            " Value (scaled) = -9.90000E+01  Tolerance     = -9.90000E+01\n"
            "\n"
            " nCalls = 0  (lSuccess = F)\n"
            "\n");
}

// The print of a search that ended at the midpoint (exit 3), with the deviations of a(CO2).
TEST_F(CarbonateFixTest, printOfASearchEndedAtTheMidpoint) {
  Info.iProblemType = 11;
  Info.FixedValue(1, 1) = 4e-4Q;
  script.Property = "CO2(g)";
  script.Target = CO2Gas_routines::CalcCO2aqFromGas(CarbonateTest::T25, 1, 4e-4Q, 2);
  // The two ends of opposite sign bracket the root, and the zero at the third call ends the search
  // at the midpoint, 0.0025. The fourth call is the final trial there, which gives nCalls = 4 and
  // a scaled deviation of 0.
  script.fByCall = {-1e-3Q, 1e-3Q, 0, 0};
  solveIter();
  ASSERT_TRUE(lSuccess);
  std::string target;
  // The printed property value is the dissolved CO2 computed from the gas value, so the expected
  // text is formatted from the script's target and not written out.
  IO::writeText(target, 12, "(ES12.5)", script.Target);
  TestSupport::ScratchDir dir;
  ASSERT_EQ(IO::open(62, (dir / "iter.txt").string(), "REPLACE"), 0);
  PrintIterationResults(62);
  IO::close(62);
  EXPECT_EQ(TestSupport::readFile(dir / "iter.txt"),
            "\n"
            "\n"
            " Results of the iteration in routine CarbonateSolve\n"
            " --------------------------------------------------\n"
            "\n"
            " Problem type   = 11            Composition mode  = 1\n"
            " Property name  = CO2(g)        Quantity (x) name = Alkalinity     \n"
            " Property value = " + target + "\n"
            " (iIter = 1, iAssign = 0)\n"
            "\n"
            " x_LowBound = -1.50000E-02      x_HighBound =  2.00000E-02\n"
            " f_LowBound = -1.00000E-03      f_HighBound =  1.00000E-03\n"
            "\n"
            " xFinal =  2.50000E-03\n"
            " fFinal =  0.00000E+00          fFinal (scaled) =  0.00000E+00\n"
            " fTol   =  1.00000E-08\n"
            "\n"
            " iExit  = 3                     Test quantity = fMid           \n"
            " Value (scaled) =  0.00000E+00  Tolerance     =  1.00000E-08\n"
            "\n"
            " nCalls = 4  (lSuccess = T)\n"
            "\n");
}

TEST_F(CarbonateFixTest, iterationRecordOfASearch) {
  script.fOfX = [](real16 x) { return 10 * (x - (xC + 0.3Q * dx)); };
  solveIter();
  const IterationResultsRecord& R = IterationResults;
  EXPECT_EQ(R.PropertyName, "pH");
  EXPECT_EQ(R.QuantityName, "Alkalinity");
  EXPECT_EQ(R.iProblemType, 9);
  EXPECT_EQ(R.iIter, 1);
  EXPECT_EQ(R.iAssign, 0);
  EXPECT_BIT_EQ(R.PropertyValue, 8.0Q);
  EXPECT_BIT_EQ(R.x_LowBound, xLB);
  EXPECT_BIT_EQ(R.x_HighBound, xHB);
  // The bounds in x are the ends of the whole range, but the deviations belong to the first
  // bracket, at xC - dx and xC + dx: 10 x (-1.3 x 0.0035) = -0.0455 and 10 x (0.7 x 0.0035) =
  // 0.0245.
  EXPECT_ABS_CLOSE(R.f_LowBound, 10 * (-1.3Q * dx), 1e-28Q);
  EXPECT_ABS_CLOSE(R.f_HighBound, 10 * (0.7Q * dx), 1e-28Q);
  EXPECT_ABS_CLOSE(R.xFinal, xC + 0.3Q * dx, 1e-30Q);
  EXPECT_LT(abs(R.fFinal), 1e-8Q);
  // For pH the scale factor is 1, so the scaled deviation equals the plain one bit for bit.
  EXPECT_BIT_EQ(R.fFinalScaled, R.fFinal);
  EXPECT_BIT_EQ(R.fTol, 1e-8Q);
}

} // namespace

// The "Err" field: the reaction flag, then C of a failed adjustment, then the letters of the later
// checks, in that order; "-" only when there is no letter at all.
TEST(ErrFlag, lettersOfTheReactionTestsTheAdjustmentAndTheLaterChecksInTheirOrder) {
  struct Case {
    std::string_view ReactionFlag;
    bool lFailed;
    std::string_view Later;
    std::string_view want;
  };
  // The letters keep their order, so K, a failure and a later F give "KCF". The last two cases
  // pass the flag padded with blanks, which must be dropped before letters are joined or compared
  // with "-".
  const Case cases[] = {
      {"-", false, "", "-"},      {"K", false, "", "K"},     {"-", true, "", "C"},     {"K", true, "", "KC"},
      {"-", false, "F", "F"},     {"K", false, "F", "KF"},   {"-", true, "F", "CF"},   {"K", true, "F", "KCF"},
      {"K     ", true, "F", "KCF"}, {"-     ", false, "", "-"},
  };
  // The flag is global and this test has no fixture to reset it, so its value is put back at the
  // end. The loop uses EXPECT, which does not leave the test, so the last line is reached even
  // after a mismatch.
  const bool saved = lAdjustFailed;
  for (const Case& c : cases) {
    lAdjustFailed = c.lFailed;
    EXPECT_EQ(ErrFlag(c.ReactionFlag, c.Later), c.want) << c.ReactionFlag << " " << c.lFailed << " " << c.Later;
  }
  lAdjustFailed = saved;
}

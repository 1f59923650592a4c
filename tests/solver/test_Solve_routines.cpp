// Tests of the optimiser's tolerances and option lines: the lines written, and the settings the
// optimiser keeps from them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "solver/MinimiseLinearlyConstrained.hpp"
#include "solver/Solve_routines.hpp"
#include "support/TestSupport.hpp"

using namespace Solve_routines;
namespace Opt = MinimiseLinearlyConstrained;

namespace {

// Needs s to be no longer than n: the size difference is unsigned, so a longer s would wrap to a
// huge count and the string constructor would throw. The 17 characters of " Cr =  0.0000D+00" get
// 8 blanks to reach 25.
std::string padded(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

// Has to run before anything else in the process calls InitOptimiserSettings, because the
// tolerances are shared globals and the zeros can be seen only once. Its place as the first test
// of the suite provides that; shuffling the tests would break it.
TEST(OptimiserOptions, TolerancesAreZeroUntilTheFirstSolveSetsThem) {
  EXPECT_EQ(FeasTol, 0);
  EXPECT_FALSE(lLargeMinBounds);
  InitOptimiserSettings();
  EXPECT_BIT_EQ(FeasTol, 1e-29Q);
  EXPECT_BIT_EQ(FuncPrec, 1e-29Q);
  EXPECT_BIT_EQ(OptTol, 1e-29Q);
  EXPECT_TRUE(lLargeMinBounds);
}

TEST(OptimiserOptions, ToleranceLinesAreWrittenAndReadBack) {
  InitOptimiserSettings();
  SetNAGTolerances();
  // The mantissa is written in the range 0.1 to 1, so the exponent is one higher than in the usual
  // form: 1e-29 appears as 0.1000D-28 and 100000 as 0.1000D+06.
  const char* expected[] = {" Fe =  0.1000D-28", " Fu =  0.1000D-28", " Op =  0.1000D-28", " Lines =  0.2000D+00",
                            " Ste =  0.1000D-01", " In B =  0.1000D+06", " Cr =  0.0000D+00"};
  // Slots count from 1 while the array counts from 0. The lines have a fixed width, so the
  // trailing blanks are part of the comparison.
  for (int64 slot = 1; slot <= 7; ++slot) EXPECT_EQ(OptionLines(slot), padded(expected[slot - 1], 25)) << slot;
  const Opt::Options<real16>& o = Opt::Optimiser.options;
  EXPECT_BIT_EQ(o.feasibilityTolerance, FeasTol);
  EXPECT_BIT_EQ(o.functionPrecision, FuncPrec);
  EXPECT_BIT_EQ(o.optimalityTolerance, OptTol);
  EXPECT_BIT_EQ(o.linesearchTolerance, 0.2Q);
  EXPECT_BIT_EQ(o.stepLimit, 0.01Q);
  EXPECT_BIT_EQ(o.infiniteBoundSize, 100000);
  EXPECT_BIT_EQ(o.crashTolerance, 0);
  EXPECT_FALSE(o.listOptions);
}

// The two values go in by pointer; when they are left out, as in the test above, the lines carry
// 0.2 and 0.01.
TEST(OptimiserOptions, LineSearchAndStepValuesReplaceTheirLines) {
  InitOptimiserSettings();
  const real16 lines = 0.9Q, step = 2;
  SetNAGTolerances(&lines, &step);
  EXPECT_EQ(OptionLines(4), padded(" Lines =  0.9000D+00", 25));
  EXPECT_EQ(OptionLines(5), padded(" Ste =  0.2000D+01", 25));
  EXPECT_BIT_EQ(Opt::Optimiser.options.linesearchTolerance, 0.9Q);
  EXPECT_BIT_EQ(Opt::Optimiser.options.stepLimit, 2);
}

TEST(OptimiserOptions, LimitsGrowWithTheProblemAndStartIsColdUnlessWarm) {
  InitOptimiserSettings();
  SetNAGTolerances();
  struct Case { int64 n, nclin, major, minor; };
  // The expected limits fit 30 and 6 times n + nclin, with floors of 500 and 100. For 20 and 8 the
  // sum 28 gives 840 and 168; for 10 and 6 the products 480 and 96 fall below the floors, so 500
  // and 100 hold.
  const Case cases[] = {{20, 8, 840, 168}, {10, 6, 500, 100}, {1, 0, 500, 100}, {136, 137, 8190, 1638}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // The trailing blanks are deliberate input: the text must be accepted with them.
    const std::string warm = "Warm start   ";
    SetNAGLimitsAndStart(c.n, c.nclin, 0, &warm);
    EXPECT_TRUE(Opt::Optimiser.options.warmStart);
    // Follows the warm call on the same settings, so the flag passes only if a call without text
    // actively resets it to cold.
    SetNAGLimitsAndStart(c.n, c.nclin, 0);
    EXPECT_FALSE(Opt::Optimiser.options.warmStart);
    char major[64], minor[64];
    // The number is right-aligned in six places, so 840 gets three leading blanks; the 31
    // characters are then padded to 35.
    std::snprintf(major, sizeof major, " Major Iteration Limit = %6lld", static_cast<long long>(c.major));
    std::snprintf(minor, sizeof minor, " Minor Iteration Limit = %6lld", static_cast<long long>(c.minor));
    EXPECT_EQ(OptionLines(8), padded(major, 35));
    EXPECT_EQ(OptionLines(9), padded(minor, 35));
    EXPECT_EQ(Opt::Optimiser.options.majorIterationLimit, c.major);
    EXPECT_EQ(Opt::Optimiser.options.minorIterationLimit, c.minor);
  }
  const Opt::Options<real16>& o = Opt::Optimiser.options;
  EXPECT_EQ(o.derivativeLevel, 3);
  EXPECT_EQ(o.verifyLevel, -1);
  EXPECT_EQ(o.majorPrintLevel, 0);
  EXPECT_EQ(o.minorPrintLevel, 0);
  EXPECT_TRUE(o.hessianOutput);
  // The tolerance lines of the earlier call still hold.
  EXPECT_BIT_EQ(o.feasibilityTolerance, 1e-29Q);
  EXPECT_BIT_EQ(o.stepLimit, 0.01Q);
}

// Keyword abbreviations, optional "=", case, D exponents; faulty lines change nothing.
TEST(OptimiserOptions, OptionLineParsing) {
  // The status is 0 for an accepted line, 1 when the keywords are unknown or ambiguous, the line
  // is empty or it has too many values, and 2 when the keyword is known but its value does not
  // fit. The last two fields are the settings expected afterwards.
  struct Case { const char* line; int64 status; real16 feas; int64 major; };
  const Case cases[] = {
      {"Feasibility Tolerance = 1.0D-10", 0, 1e-10Q, 0},
      {"feas tol 1.0d-10", 0, 1e-10Q, 0},
      {"  FE=1E-10  ", 0, 1e-10Q, 0},
      {"Major Iteration Limit = 840", 0, 0.5Q, 840},
      {"Major I 840", 0, 0.5Q, 840},
      {"Major = 840", 1, 0.5Q, 0},         // Major Iteration Limit or Major Print Level
      {"Feasibility 1e-10 2", 1, 0.5Q, 0},  // one value too many
      {"Frobnicate = 1", 1, 0.5Q, 0},
      {"Fe = abc", 2, 0.5Q, 0},
      {"Major Iteration Limit = 8.5", 2, 0.5Q, 0},
      {"", 1, 0.5Q, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Opt::Options<real16> o;
    // No line in the table sets 0.5, so a faulty line that still wrote the tolerance would show
    // up.
    o.feasibilityTolerance = 0.5Q;
    EXPECT_EQ(Opt::applyOptionLine(o, c.line), c.status);
    EXPECT_BIT_EQ(o.feasibilityTolerance, c.feas);
    EXPECT_EQ(o.majorIterationLimit, c.major);
  }
  // The same parser is also run on double settings, here reusing one object so that later lines
  // act on what earlier ones set.
  Opt::Options<double> d;
  EXPECT_EQ(Opt::applyOptionLine(d, " In B =  0.1000D+06"), 0);
  EXPECT_EQ(d.infiniteBoundSize, 1e5);
  EXPECT_EQ(Opt::applyOptionLine(d, "Hessian = No"), 0);
  EXPECT_FALSE(d.hessianOutput);
  EXPECT_EQ(Opt::applyOptionLine(d, "Hessian = Maybe"), 2);
  EXPECT_EQ(Opt::applyOptionLine(d, "WARM START"), 0);
  EXPECT_TRUE(d.warmStart);
  // The flag was set just before, so this shows that the line clears it rather than finding it
  // false already.
  EXPECT_EQ(Opt::applyOptionLine(d, "Cold Start"), 0);
  EXPECT_FALSE(d.warmStart);
}

} // namespace

#include "OptimiserTestProblems.hpp"

namespace {

// No settings are passed as arguments, so the tolerances, limits and kind of start must be set
// through the SetNAG calls before this runs. Results and the failure code come back in r.
void runProgramOptimiser(OptimiserTestProblems::Run<real16>& r) {
  r.iUser(1) = 0;
  Opt::Minimise(r.n, r.nclin, 0, r.nclin, 1, r.n, r.A, r.bl, r.bu, nullptr, r.objfun, r.iter, r.iState, r.c, r.cJac,
                r.cLambda, r.objf, r.objGrad, r.R, r.x, r.iWork, r.iWork.extent(), r.work, r.work.extent(), r.iUser,
                r.rUser, r.iFail);
}

// The lines as the solve passes them drive the program's optimiser: a cold start, then a warm
// start from the saved state, then a cold start again.
TEST(OptimiserOptions, TheSolversLinesDriveTheProgramsOptimiser) {
  InitOptimiserSettings();
  SetNAGTolerances();
  SetNAGLimitsAndStart(10, 3, 0);
  OptimiserTestProblems::Run<real16> cold = OptimiserTestProblems::makeHS112<real16>();
  runProgramOptimiser(cold);
  ASSERT_EQ(cold.iFail, 0);
  EXPECT_REL_CLOSE(cold.objf, -47.761090859365864284528337720447755Q, 1e-30Q);
  // Kept as the reference for the last run, which must repeat the cold start exactly.
  const int64 coldEvaluations = cold.evaluations();

  const std::string warmStart = "Warm start";
  SetNAGTolerances();
  SetNAGLimitsAndStart(10, 3, 0, &warmStart);
  // Starting from the finished run hands over its point, constraint states, multipliers and
  // factor, which a warm start continues from.
  OptimiserTestProblems::Run<real16> warm = cold;
  // A relative change of one millionth makes a slightly different problem, which a warm start
  // should solve in a handful of evaluations.
  warm.rUser(5) *= 1 + 1e-6Q;
  runProgramOptimiser(warm);
  EXPECT_EQ(warm.iFail, 0);
  EXPECT_LE(warm.evaluations(), 6);

  SetNAGLimitsAndStart(10, 3, 0);
  OptimiserTestProblems::Run<real16> again = OptimiserTestProblems::makeHS112<real16>();
  runProgramOptimiser(again);
  EXPECT_EQ(again.iFail, 0);
  // An equal count shows that the warm pass left nothing behind that changes a later cold start.
  EXPECT_EQ(again.evaluations(), coldEvaluations);
}

// Each solve sets the settings again without text: after the lines were written and read once,
// a repeat for the same values (over settings scribbled on in between) leaves the optimiser with
// exactly what the lines give a fresh set of settings, field by field, for cold and warm passes
// alike. Seeded tolerances of many digits check that the settings are the values read back from
// the rounded lines, not the values themselves.
TEST(OptimiserOptions, SettingsOfARepeatedSolveAreThoseTheLinesGive) {
  struct Case { real16 feas, func, opt; const real16 *lines, *step; int64 n, nclin; bool warm; };
  const real16 lines = 0.9Q, step = 2;
  std::vector<Case> cases = {{1e-29Q, 1e-29Q, 1e-29Q, nullptr, nullptr, 20, 8, false},
                             {1e-29Q, 1e-29Q, 1e-29Q, nullptr, nullptr, 20, 8, true},
                             {1e-29Q, 1e-29Q, 1e-29Q, &lines, &step, 136, 137, true}};
  // The fixed seed keeps the cases the same from run to run with a given standard library.
  std::mt19937_64 rng(36);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-33, -5), size(1, 200);
  for (int k = 0; k < 20; ++k) {
    // Gives values from 1e-33 up to just below 1e-4, with far more digits than the four a line
    // keeps. For instance 1.23456e-10 is written as 0.1235D-09 and reads back as 1.235e-10.
    auto tol = [&] { return real16(mantissa(rng)) * pow(10.0Q, real16(exponent(rng))); };
    cases.push_back({tol(), tol(), tol(), k % 3 == 0 ? &lines : nullptr, k % 4 == 0 ? &step : nullptr, size(rng),
                     size(rng), k % 2 == 0});
  }
  const std::string warmLine = "Warm start";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << double(c.feas) << " " << c.n << " " << c.nclin << " " << c.warm);
    FeasTol = c.feas, FuncPrec = c.func, OptTol = c.opt;
    SetNAGTolerances(c.lines, c.step);
    SetNAGLimitsAndStart(c.n, c.nclin, 0, c.warm ? &warmLine : nullptr);
    // The reference is built only by parsing lines: the fixed ones spelled out here, then the nine
    // slots that hold the tolerances and limits.
    Opt::Options<real16> fromLines;
    for (const char* line : {"Nolist", "Derivative Level   = 3", "Verify Level       = -1", "Major Print Level  = 0",
                             "Minor Print Level  = 0", "Hessian = Yes", c.warm ? "Warm start" : "Cold start"})
      ASSERT_EQ(Opt::applyOptionLine(fromLines, line), 0) << line;
    for (int64 slot = 1; slot <= 9; ++slot) ASSERT_EQ(Opt::applyOptionLine(fromLines, OptionLines(slot)), 0) << slot;

    Opt::Options<real16>& o = Opt::Optimiser.options;
    // 7 differs from every value the lines can give these fields, so a field the repeated calls
    // fail to set is caught below. The flags are likewise set to the opposite of what is expected.
    o.feasibilityTolerance = o.functionPrecision = o.optimalityTolerance = o.linesearchTolerance = o.stepLimit =
        o.infiniteBoundSize = o.crashTolerance = 7;
    o.majorIterationLimit = o.minorIterationLimit = o.derivativeLevel = o.verifyLevel = o.majorPrintLevel =
        o.minorPrintLevel = 7;
    o.hessianOutput = false, o.warmStart = !c.warm, o.listOptions = true;
    SetNAGTolerances(c.lines, c.step);
    // Passes the start as a flag instead of text, with the same values as the first pass; this is
    // the path under test.
    SetNAGLimitsAndStart(c.n, c.nclin, 0, c.warm);

    // Compared bit by bit, since a setting taken straight from the unrounded tolerance would
    // differ from the parsed one.
    EXPECT_BIT_EQ(o.feasibilityTolerance, fromLines.feasibilityTolerance);
    EXPECT_BIT_EQ(o.functionPrecision, fromLines.functionPrecision);
    EXPECT_BIT_EQ(o.optimalityTolerance, fromLines.optimalityTolerance);
    EXPECT_BIT_EQ(o.linesearchTolerance, fromLines.linesearchTolerance);
    EXPECT_BIT_EQ(o.stepLimit, fromLines.stepLimit);
    EXPECT_BIT_EQ(o.infiniteBoundSize, fromLines.infiniteBoundSize);
    EXPECT_BIT_EQ(o.crashTolerance, fromLines.crashTolerance);
    EXPECT_EQ(o.majorIterationLimit, fromLines.majorIterationLimit);
    EXPECT_EQ(o.minorIterationLimit, fromLines.minorIterationLimit);
    EXPECT_EQ(o.derivativeLevel, fromLines.derivativeLevel);
    EXPECT_EQ(o.verifyLevel, fromLines.verifyLevel);
    EXPECT_EQ(o.majorPrintLevel, fromLines.majorPrintLevel);
    EXPECT_EQ(o.minorPrintLevel, fromLines.minorPrintLevel);
    EXPECT_EQ(o.hessianOutput, fromLines.hessianOutput);
    EXPECT_EQ(o.warmStart, fromLines.warmStart);
    EXPECT_EQ(o.listOptions, fromLines.listOptions);
  }
  // The loop overwrote the shared tolerances, so the defaults are put back for whatever runs next.
  InitOptimiserSettings();
}

} // namespace

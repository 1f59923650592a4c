// Solve_routines.cpp
#include "solver/Solve_routines.hpp"

#include <cstring>

#include "core/IO.hpp"
#include "solver/MinimiseLinearlyConstrained.hpp"

namespace Solve_routines {

namespace {
// Hands the optimiser its tolerances, iteration limits and start mode. Settings travel as text: a
// value is written into one of the OptionLines, SetOption reads it, and the result lands in
// Optimiser.options. Because formatting and reading repeat for identical input, the two caches
// below keep what was read back and later calls assign it directly. InitOptimiserSettings fills
// the shared tolerances that SetNAGTolerances reads, so it has to run before it, unless they are
// set elsewhere.
constexpr size_t ToleranceLength = 25;
// Both lengths leave room for the longest line: 1 + 8 + 11 = 20 characters for "Lines = " with
// D11.4, and 1 + 24 + 6 = 31 for an iteration limit with I6.
constexpr size_t LimitLength = 35;

using MinimiseLinearlyConstrained::Optimiser;

void writeTolerance(int64 slot, const char* keyword, real16 value) {
  IO::writeText(OptionLines(slot), ToleranceLength, "(1X, A, D11.4)", keyword, value);
}

// Compares representations, not values: a NaN matches itself, while 0 and -0 differ. A needless
// mismatch only costs writing the lines again.
bool sameBits(const real16& a, const real16& b) { return std::memcmp(&a, &b, sizeof(real16)) == 0; }

//! What the tolerance lines gave the optimiser, for the values they were written from: every
//! solve sets the same, but only a change of the values writes and reads the lines again (their
//! D11.4 rounds, so the settings are those read back, not the values). Kept only when every line
//! was read, since a faulty one would leave the setting before it.
struct ToleranceSettings {
  bool made = false;
  // These five are the key of the cache; the fields after them are the settings read back.
  real16 feas = 0, func = 0, opt = 0, lines = 0, step = 0;
  real16 feasibility = 0, precision = 0, optimality = 0, linesearch = 0, stepLimit = 0, infiniteBound = 0,
         crash = 0;
};
ToleranceSettings Tolerances;

//! The same for the limit lines, for the problem size they were written from.
struct LimitSettings {
  bool made = false;
  int64 n = 0, nclin = 0, ncnln = 0;
  int64 major = 0, minor = 0;
};
LimitSettings Limits;

void setLimits(int64 n, int64 nclin, int64 ncnln) {
  MinimiseLinearlyConstrained::Options<real16>& o = Optimiser.options;
  LimitSettings& c = Limits;
  // This branch must set the same options as the text lines further down; an option added there
  // and not here would be missing on repeated calls.
  if (c.made && c.n == n && c.nclin == nclin && c.ncnln == ncnln) {
    o.listOptions = false;
    o.majorIterationLimit = c.major;
    o.minorIterationLimit = c.minor;
    o.derivativeLevel = 3;
    o.verifyLevel = -1;
    o.majorPrintLevel = 0;
    o.minorPrintLevel = 0;
    o.hessianOutput = true;
    return;
  }
  int64 status = MinimiseLinearlyConstrained::SetOption("Nolist");
  // Limits grow with the problem but have a floor. With n = 10, nclin = 5 and ncnln = 0 both sums
  // are 45, raised to 50, giving 500 major and 100 minor iterations; with n = 20 and nclin = 10
  // they are 90, giving 900 and 180.
  const int64 major = 3 * (n + nclin) + 10 * ncnln;
  const int64 minor = 3 * (n + nclin + ncnln);
  const int64 majorLimit = 10 * (major > 50 ? major : 50);
  const int64 minorLimit = 2 * (minor > 50 ? minor : 50);
  IO::writeText(OptionLines(8), LimitLength, "(1X, A, I6)", "Major Iteration Limit = ", majorLimit);
  IO::writeText(OptionLines(9), LimitLength, "(1X, A, I6)", "Minor Iteration Limit = ", minorLimit);
  status |= MinimiseLinearlyConstrained::SetOption(OptionLines(8));
  status |= MinimiseLinearlyConstrained::SetOption(OptionLines(9));
  status |= MinimiseLinearlyConstrained::SetOption("Derivative Level   = 3");
  status |= MinimiseLinearlyConstrained::SetOption("Verify Level       = -1");
  status |= MinimiseLinearlyConstrained::SetOption("Major Print Level  = 0");
  status |= MinimiseLinearlyConstrained::SetOption("Minor Print Level  = 0");
  status |= MinimiseLinearlyConstrained::SetOption("Hessian = Yes");
  // The statuses were or-ed together, so one non-zero result keeps made false and the next call
  // goes through the text again.
  c.made = status == 0;
  c.n = n, c.nclin = nclin, c.ncnln = ncnln;
  c.major = o.majorIterationLimit, c.minor = o.minorIterationLimit;
}
} // namespace

// Changes the shared values only; the optimiser sees them at the next SetNAGTolerances, whose
// comparison notices the change.
void InitOptimiserSettings() {
  FeasTol = 1e-29Q;
  FuncPrec = 1e-29Q;
  OptTol = 1e-29Q;
  lLargeMinBounds = true;
}

void SetNAGTolerances(const real16* LinesValue, const real16* StepValue) {
  MinimiseLinearlyConstrained::Options<real16>& o = Optimiser.options;
  ToleranceSettings& c = Tolerances;
  const real16 lines = LinesValue ? *LinesValue : 0.2Q;
  const real16 step = StepValue ? *StepValue : 0.01Q;
  // The key holds the resolved values, so passing 0.2 explicitly matches an earlier call that
  // passed null.
  if (c.made && sameBits(c.feas, FeasTol) && sameBits(c.func, FuncPrec) && sameBits(c.opt, OptTol) &&
      sameBits(c.lines, lines) && sameBits(c.step, step)) {
    o.listOptions = false;
    o.feasibilityTolerance = c.feasibility;
    o.functionPrecision = c.precision;
    o.optimalityTolerance = c.optimality;
    o.linesearchTolerance = c.linesearch;
    o.stepLimit = c.stepLimit;
    o.infiniteBoundSize = c.infiniteBound;
    o.crashTolerance = c.crash;
    return;
  }
  int64 status = MinimiseLinearlyConstrained::SetOption("Nolist");
  writeTolerance(1, "Fe = ", FeasTol);
  writeTolerance(2, "Fu = ", FuncPrec);
  writeTolerance(3, "Op = ", OptTol);
  // Slots 4 and 5 get their defaults first and are overwritten below when the caller gives a
  // value, so the lines finally read agree with lines and step in the key.
  writeTolerance(4, "Lines = ", 0.2Q);
  writeTolerance(5, "Ste = ", 0.01Q);
  // This bound size and the crash tolerance are constants, which is why they are absent from the
  // key.
  writeTolerance(6, "In B = ", 100000.0Q);
  writeTolerance(7, "Cr = ", 0.0Q);
  if (LinesValue) writeTolerance(4, "Lines = ", *LinesValue);
  if (StepValue) writeTolerance(5, "Ste = ", *StepValue);
  for (int64 slot = 1; slot <= 7; ++slot) status |= MinimiseLinearlyConstrained::SetOption(OptionLines(slot));
  c.made = status == 0;
  c.feas = FeasTol, c.func = FuncPrec, c.opt = OptTol, c.lines = lines, c.step = step;
  c.feasibility = o.feasibilityTolerance, c.precision = o.functionPrecision, c.optimality = o.optimalityTolerance;
  c.linesearch = o.linesearchTolerance, c.stepLimit = o.stepLimit, c.infiniteBound = o.infiniteBoundSize;
  c.crash = o.crashTolerance;
}

void SetNAGLimitsAndStart(int64 n, int64 nclin, int64 ncnln, const std::string* StartOption) {
  setLimits(n, nclin, ncnln);
  if (StartOption) {
    std::string start = *StartOption;
    while (!start.empty() && start.back() == ' ') start.pop_back();
    // The start mode is set after the limits on every call and is not cached, since it can change
    // while the problem size stays the same.
    MinimiseLinearlyConstrained::SetOption(start);
  } else {
    MinimiseLinearlyConstrained::SetOption("Cold Start");
  }
}

// Same as the overload above, but the flag is assigned directly, without an option text.
void SetNAGLimitsAndStart(int64 n, int64 nclin, int64 ncnln, bool lWarmStart) {
  setLimits(n, nclin, ncnln);
  Optimiser.options.warmStart = lWarmStart;
}

} // namespace Solve_routines

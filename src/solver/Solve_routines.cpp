// Solve_routines.cpp
#include "solver/Solve_routines.hpp"

#include "core/IO.hpp"
#include "solver/MinimiseLinearlyConstrained.hpp"

namespace Solve_routines {

namespace {
constexpr size_t ToleranceLength = 25;
constexpr size_t LimitLength = 35;

void writeTolerance(int64 slot, const char* keyword, real16 value) {
  IO::writeText(OptionLines(slot), ToleranceLength, "(1X, A, D11.4)", keyword, value);
}
} // namespace

void InitOptimiserSettings() {
  FeasTol = 1e-29Q;
  FuncPrec = 1e-29Q;
  OptTol = 1e-29Q;
  lLargeMinBounds = true;
}

void SetNAGTolerances(const real16* LinesValue, const real16* StepValue) {
  MinimiseLinearlyConstrained::SetOption("Nolist");
  writeTolerance(1, "Fe = ", FeasTol);
  writeTolerance(2, "Fu = ", FuncPrec);
  writeTolerance(3, "Op = ", OptTol);
  writeTolerance(4, "Lines = ", 0.2Q);
  writeTolerance(5, "Ste = ", 0.01Q);
  writeTolerance(6, "In B = ", 100000.0Q);
  writeTolerance(7, "Cr = ", 0.0Q);
  if (LinesValue) writeTolerance(4, "Lines = ", *LinesValue);
  if (StepValue) writeTolerance(5, "Ste = ", *StepValue);
  for (int64 slot = 1; slot <= 7; ++slot) MinimiseLinearlyConstrained::SetOption(OptionLines(slot));
}

void SetNAGLimitsAndStart(int64 n, int64 nclin, int64 ncnln, const std::string* StartOption) {
  MinimiseLinearlyConstrained::SetOption("Nolist");
  const int64 major = 3 * (n + nclin) + 10 * ncnln;
  const int64 minor = 3 * (n + nclin + ncnln);
  const int64 majorLimit = 10 * (major > 50 ? major : 50);
  const int64 minorLimit = 2 * (minor > 50 ? minor : 50);
  IO::writeText(OptionLines(8), LimitLength, "(1X, A, I6)", "Major Iteration Limit = ", majorLimit);
  IO::writeText(OptionLines(9), LimitLength, "(1X, A, I6)", "Minor Iteration Limit = ", minorLimit);
  MinimiseLinearlyConstrained::SetOption(OptionLines(8));
  MinimiseLinearlyConstrained::SetOption(OptionLines(9));
  MinimiseLinearlyConstrained::SetOption("Derivative Level   = 3");
  MinimiseLinearlyConstrained::SetOption("Verify Level       = -1");
  MinimiseLinearlyConstrained::SetOption("Major Print Level  = 0");
  MinimiseLinearlyConstrained::SetOption("Minor Print Level  = 0");
  MinimiseLinearlyConstrained::SetOption("Hessian = Yes");
  if (StartOption) {
    std::string start = *StartOption;
    while (!start.empty() && start.back() == ' ') start.pop_back();
    MinimiseLinearlyConstrained::SetOption(start);
  } else {
    MinimiseLinearlyConstrained::SetOption("Cold Start");
  }
}

} // namespace Solve_routines

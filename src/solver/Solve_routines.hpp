// Solve_routines.hpp
// Speciation solve: the optimiser's tolerances and the option lines that hand them, with the
// iteration limits and the start, to the optimiser.
#pragma once
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace Solve_routines {

//! Feasibility tolerance, function precision and optimality tolerance of the optimiser [-];
//! 0 at program start, 1e-29 from InitOptimiserSettings on.
inline real16 FeasTol = 0;
inline real16 FuncPrec = 0;
inline real16 OptTol = 0;
//! Makes the minimum bounds of active species 1e6 x FeasTol (10 x FeasTol when false); set by
//! InitOptimiserSettings.
inline bool lLargeMinBounds = false;
//! The option lines of the last call: 1..7 the tolerance lines (25 characters), 8..9 the major and
//! minor iteration limits (35 characters); written by SetNAGTolerances / SetNAGLimitsAndStart.
inline FixedArray<std::string, 9> OptionLines;

//! Sets the tolerances once per run, before the first solve.
void InitOptimiserSettings();

//! Hands the tolerance lines to the optimiser.
//!   LinesValue  in  optional; replaces the line-search tolerance 0.2
//!   StepValue   in  optional; replaces the step limit 0.01
void SetNAGTolerances(const real16* LinesValue = nullptr, const real16* StepValue = nullptr);

//! Hands the iteration limits, the derivative, verification, print and Hessian settings and the
//! start to the optimiser.
//!   n, nclin, ncnln  in  variables, linear rows, nonlinear constraints
//!   StartOption      in  optional; "Warm start" (trailing blanks removed), else a cold start
void SetNAGLimitsAndStart(int64 n, int64 nclin, int64 ncnln, const std::string* StartOption = nullptr);

} // namespace Solve_routines

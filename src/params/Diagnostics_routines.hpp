// Diagnostics_routines.hpp
// Report of the built-in equation catalogue's repeated interactions: for each parameter type the
// groups of records that share one species set, written to the diagnostics file at start-up.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"
#include "params/ParamEquations_reference.hpp"

namespace Diagnostics_routines {

//! True until the report's banner has been written (at most once per run).
inline bool lBanner = true;

//! Parameter types whose lines carry the lSym column.
constexpr int64 iParamsWithSym[4] = {2, 3, 4, 5};

//! Reports every section of the catalogue, types 1 to 24 in turn.
void Print_AllInteractSame();

//! Reports the groups of records of one section (Eqns, of type iParam) whose species types and
//! reference numbers agree place by place; writes nothing when no set occurs twice. A grouped
//! record that no built-in model lists ends the run.
void Print_InteractSame(ParamEquations_reference::EqnSection Eqns, int64 iParam);

} // namespace Diagnostics_routines

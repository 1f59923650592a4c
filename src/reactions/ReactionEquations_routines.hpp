// ReactionEquations_routines.hpp
// ln K of one reaction at a temperature: from the temperature equation of a built-in equation,
// or from the reaction file's values at 298.15 K; with the density of pure water and ln Kw, on
// which two built-in equations rest. Pressure is accepted and handed on; it enters no result.
#pragma once
#include "core/Real.hpp"

namespace ReactionEquations_routines {

//! ln K at T [K] of built-in equation iEqnRef (1..16; any other number is fatal).
real16 CalcKEql_MS(real16 T, real16 P, int64 iEqnRef);

//! Density of pure water at T [K], g/cm3.
real16 CalcRhoWater(real16 T);

//! ln Kw, the ionic product of water, at T [K].
real16 CalcKw(real16 T);

//! ln K at T [K] of value reaction I (1..125; outside stops in getPropReactValues).
real16 CalcKEql_V(real16 T, real16 P, int64 I);

} // namespace ReactionEquations_routines

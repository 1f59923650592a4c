// ParamEquations_routines_constants.hpp
// Fixed numbers shared by the model sources of ParamEquations_routines.
#pragma once
#include "core/PhysicalConstants.hpp"
#include "core/Real.hpp"

namespace ParamEquations_routines::constants {

//! Reference temperature of the anchored forms [K].
constexpr real16 Tr = PhysicalConstants::Tref;
//! 1/298.15 as the binary128 quotient of 1 by Tr.
constexpr real16 InvTr = 1.0Q / Tr;
//! 2 sqrt(2), 2 sqrt(3), 2 sqrt(6): the binary128 values nearest to sqrt(8), sqrt(12), sqrt(24).
//! Written with more digits than the 34 usually printed, which would round one unit low.
constexpr real16 TwoSqrt2 = 2.828427124746190097603377448419396157139Q;
constexpr real16 TwoSqrt3 = 3.464101615137754587054892683011744733886Q;
constexpr real16 TwoSqrt6 = 4.898979485566356196394568149411782783932Q;

} // namespace ParamEquations_routines::constants

// DHConstant_routines.hpp
// The Debye-Hueckel constant of the osmotic coefficient, Aphi, at a temperature, by the
// formulation that the setting iDH chooses: 1 a Chebyshev series, 2 a closed function of T.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace DHConstant_routines {

//! Debye-Hueckel constant A-phi [kg^1/2 mol^-1/2] of the last AphiCalc; -1 until the first one,
//! so that a value of 0 or below means "never computed". Written by AphiCalc (or by a host).
inline real16 Aphi = -1;
//! Chebyshev polynomials T_0..T_18 of the last AphiCalc_Archer; read by nothing else.
inline FixedArray<real16, 19, 0> ChebT;

//! Lowest and highest temperature [K] at which either formulation may be evaluated.
constexpr real16 TminAphi = 234.15Q;
constexpr real16 TmaxAphi = 373.15Q;

//! Sets Aphi at T [K] by the formulation of iDH; P [atm] is handed on and unused.
void AphiCalc(const real16& T, const real16& P);
//! Chebyshev series of degree 18 in T (iDH = 1).
real16 AphiCalc_Archer(const real16& T, const real16& P);
//! Closed function of T (iDH = 2); it has a pole at 263 K.
real16 AphiCalc_Moller(const real16& T, const real16& P);

} // namespace DHConstant_routines

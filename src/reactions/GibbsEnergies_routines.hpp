// GibbsEnergies_routines.hpp
// Standard Gibbs energies of every species of the current system at the working temperature:
// species with thermodynamic data from the reaction file get theirs from that data, and every
// reaction product then the energy that makes its reaction's equilibrium constant come out right.
// Also the ln K of any reaction of the reaction list.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace GibbsEnergies_routines {

//! Standard Gibbs energies [J/mol]: (type 0..3, position 1..max(NC, NA, NN, 1)); water (0, 1).
//! Created by the first CalcAllGef, refilled by each; the sensitivity code may shift product
//! entries between calls.
inline Array2<real16> GefCalc;
//! True until the first CalcAllGef has finished.
inline bool lFirstGef = true;

//! Fills GefCalc at T [K], P [atm] (P enters no result). Reactions are taken in list order, so a
//! product that is a reactant of a later reaction enters it with its new value.
void CalcAllGef(real16 T, real16 P);

//! ln K of reaction I of the reaction list at T [K].
real16 CalcKEql(real16 T, real16 P, int64 I);

//! Gibbs energy [J/mol] of one species at T [K] from Gf, Hf [J/mol] at Tr [K] and its heat
//! capacity Cp1 + Cp2 T + Cp3 T^2 + Cp4 T^3 [J/(mol K)].
real16 CalcGef_T(real16 T, real16 Tr, real16 Gf, real16 Hf, const FixedArray<real16, 4>& Cp);

} // namespace GibbsEnergies_routines

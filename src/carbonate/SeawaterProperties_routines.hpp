// SeawaterProperties_routines.hpp
// The seawater quantities of a solved problem: pH on the free, total and seawater scales, total
// alkalinity, DIC, fCO2, pCO2, the stoichiometric constants K* and Ca.CO3 on both concentration
// bases, written into the records of SeawaterProperties_related; with the problem's salinity, the
// factor between the bases and the activity of CO2(aq), which the result writers and the
// uncertainty calculation read.
#pragma once
#include "carbonate/CO2Gas_routines.hpp"
#include <span>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace SeawaterProperties_routines {

//! The Salinity argument of the last CalcSeawaterProperties; -1 before the first.
inline real16 Salinity_saved = -1;
//! f = 1000 / (grams of solution per kg of water): turns a molality of the current problem into
//! mol per kg of solution.
inline real16 SolnBasisFactor = 1;
//! a(CO2,aq) = mCO2 gamma(CO2) of the current problem; 0 when fCO2 is not computed for it.
inline real16 aCO2 = 0;

using CO2Gas_routines::CalcFugCoeffCO2;
using CO2Gas_routines::CalcKH_CO2;

//! Computes every seawater record of a solved composition whose species are present and have
//! positive molalities; the others keep Value 0.
//!   Salinity   in  salinity of the problem (only kept for the results)
//!   T          in  temperature [K]
//!   P          in  pressure [atm]
//!   mCat, mAn, mNeut  in  equilibrium molalities of the current species [mol/kg]
//!   lnNeutAct  in  ln(activity coefficient) of the neutral species
void CalcSeawaterProperties(real16 Salinity, real16 T, real16 P, const Array1<real16>& mCat,
                            const Array1<real16>& mAn, const Array1<real16>& mNeut,
                            const Array1<real16>& lnNeutAct);

//! Total alkalinity of a composition [mol/kg water]: the one sum behind the solution's value and
//! the values at the displaced points of the sensitivities. Element i - 1 of mCat, mAn, mNeut is
//! the molality of species i; an absent key species adds nothing.
real16 TotalAlkalinity(std::span<const real16> mCat, std::span<const real16> mAn, std::span<const real16> mNeut);

} // namespace SeawaterProperties_routines

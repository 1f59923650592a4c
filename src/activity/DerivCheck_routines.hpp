// DerivCheck_routines.hpp
// Numerical derivatives of Gex/RT for the self-tests: with respect to one solute's molality
// (its ln(activity coefficient)) or to the mass of water (the osmotic coefficient), by six-point
// forward or centre differences.
#pragma once
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "activity/Tessel_routines.hpp"

namespace DerivCheck_routines {

// Working storage, kept between calls but read by nothing across them.
inline std::string DerivMethod;                         //!< "FORWARD" or "CENTER"
inline FixedArray<real16, 6> GexAtPoints;               //!< Gex/RT at each evaluation point
inline FixedArray<Array1<real16>, 6> GexContribAtPoints;  //!< the 33 Gex/RT contributions per point

//! Numerical derivative of Gex/RT (Deriv) and of its 33 contributions (DerivContrib, >= 33
//! elements) with respect to species iSpecies of type iType (1 cation, 2 anion, 3 neutral), or,
//! for iType 0, of the total for the solution's water with respect to the mass of water.
void SetCalc(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
             const Array1<real16>& mNeut, const int64& iSpecies, const int64& iType, real16& Deriv,
             Array1<real16>& DerivContrib);

} // namespace DerivCheck_routines

// SeawaterDerivs_routines.hpp
// The seawater and buffer quantities at the perturbed points of the sensitivity calculation:
// molality basis only, one column per point, for the records that the unperturbed problem
// computed. The records themselves are only read.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace SeawaterDerivs_routines {

//! Seawater items at every point. Rows of the point tables are species positions (at least NC,
//! NA, NN; the driver's tables may be longer), columns the points 1..Jmax, Jmax being the column
//! extent of SeawaterJ. A record that is not computed keeps 1 at every point; pCO2 and fCO2 hold
//! the CO2(aq) activity.
//!   T, P        in   temperature [K], pressure [atm] (not used)
//!   mCatJ, mAnJ, mNeutJ  in  molalities at the points [mol/kg]
//!   lnNeutActJ  in   ln(activity coefficient) of the neutral species at the points
//!   SeawaterJ   out  rows 1..23 (items), columns 1..Jmax
void AssignSeawaterDerivs(real16 T, real16 P, const Array2<real16>& mCatJ, const Array2<real16>& mAnJ,
                          const Array2<real16>& mNeutJ, const Array2<real16>& lnNeutActJ, Array2<real16>& SeawaterJ);

//! Buffer items at every point, like AssignSeawaterDerivs; BufferJ rows 1..8.
//!   T          in   temperature [K] (for E - E0); P not used
//!   OsmCoeffJ, lnAwJ  in  osmotic coefficient and ln(water activity) at the points, 1..Jmax
//!   lnCatActJ, lnAnActJ  in  ln(activity coefficient) of the cations and anions at the points
void AssignASWbufferDerivs(real16 T, real16 P, const Array2<real16>& mCatJ, const Array2<real16>& mAnJ,
                           const Array2<real16>& mNeutJ, const Array1<real16>& OsmCoeffJ,
                           const Array1<real16>& lnAwJ, const Array2<real16>& lnCatActJ,
                           const Array2<real16>& lnAnActJ, Array2<real16>& BufferJ);

} // namespace SeawaterDerivs_routines

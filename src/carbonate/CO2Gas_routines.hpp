// CO2Gas_routines.hpp
// CO2 between the gas phase and the solution: the Henry's-law constant of CO2, the fugacity
// coefficient of CO2 in a gas at 1 atm and the activity of CO2(aq) in equilibrium with a given
// pCO2 or fCO2.
#pragma once
#include "core/Real.hpp"

namespace CO2Gas_routines {

//! Henry's-law constant of CO2 [mol kg-1 atm-1] at temperature T [K].
real16 CalcKH_CO2(real16 T);

//! Fugacity coefficient of CO2 [-] in a gas at total pressure P [atm], given one minus the mole
//! fraction of CO2, OneMinusX [-]; T in K.
real16 CalcFugCoeffCO2(real16 T, real16 P, real16 OneMinusX);

//! a(CO2,aq) [mol/kg water] in equilibrium with the fixed CO2(g) Value [atm], which is pCO2 when
//! iCO2gType is 1 and fCO2 when it is 2; T in K, P in atm.
real16 CalcCO2aqFromGas(real16 T, real16 P, real16 Value, int64 iCO2gType);

} // namespace CO2Gas_routines

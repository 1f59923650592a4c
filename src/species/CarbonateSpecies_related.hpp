// CarbonateSpecies_related.hpp
// What the solver needs of the carbonate system: the positions of the carbonate species in the
// current system and the fixed-CO2 state of the current problem. The carbonate set-up and the
// carbonate adjustment above the solver write them; the solver only reads them.
#pragma once
#include "core/Real.hpp"

namespace CarbonateSpecies_related {

//! True while the current problem is equilibrated at a fixed pCO2 or fCO2; set per problem by
//! the carbonate adjustment before each solve, read by the solver at every solve and evaluation.
inline bool lFixedCO2 = false;
//! ln a(CO2,aq) in equilibrium with the fixed gas phase; meaningful only while lFixedCO2.
inline real16 lnCO2aqFixed = 0;

//! Positions of the carbonate species in the current lists of their types (0 when absent, and
//! 0 until SetupCarbonateTables has run).
inline int64 iH_Carb = 0;     //!< "H", cation
inline int64 iNa_Carb = 0;    //!< "NA", cation
inline int64 iCa_Carb = 0;    //!< "CA", cation
inline int64 iCl_Carb = 0;    //!< "CL", anion
inline int64 iHSO4_Carb = 0;  //!< "HSO4", anion
inline int64 iCO3_Carb = 0;   //!< "CO3", anion
inline int64 iOH_Carb = 0;    //!< "OH", anion
inline int64 iCO2_Carb = 0;   //!< "CO2", neutral

} // namespace CarbonateSpecies_related

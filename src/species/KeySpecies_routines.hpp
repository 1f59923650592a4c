// KeySpecies_routines.hpp
// Positions of the key seawater species in the current system, which the seawater quantities,
// their sensitivities and their uncertainties read directly: each is the species' position in the
// list of its type (1..NC, NA or NN), or 0 when the system does not hold it. 0 until
// SetKeySpeciesIndices runs, once, after the model is loaded; constant afterwards.
#pragma once
#include "core/Real.hpp"

namespace KeySpecies_routines {

inline int64 iH = 0;  //!< H (cation)
inline int64 iNa = 0;  //!< NA (cation)
inline int64 iMg = 0;  //!< MG (cation)
inline int64 iCa = 0;  //!< CA (cation)
inline int64 iK = 0;  //!< K (cation)
inline int64 iSr = 0;  //!< SR (cation)
inline int64 iMgOH = 0;  //!< MGOH (cation)
inline int64 iMgF = 0;  //!< MGF (cation)
inline int64 iCaF = 0;  //!< CAF (cation)
inline int64 iCl = 0;  //!< CL (anion)
inline int64 iSO4 = 0;  //!< SO4 (anion)
inline int64 iHSO4 = 0;  //!< HSO4 (anion)
inline int64 iOH = 0;  //!< OH (anion)
inline int64 iCO3 = 0;  //!< CO3 (anion)
inline int64 iHCO3 = 0;  //!< HCO3 (anion)
inline int64 iBOH4 = 0;  //!< BOH4 (anion)
inline int64 iBr = 0;  //!< BR (anion)
inline int64 iF = 0;  //!< F (anion)
inline int64 iSiOOH3 = 0;  //!< SIOOH3 (anion)
inline int64 iHPO4 = 0;  //!< HPO4 (anion)
inline int64 iPO4 = 0;  //!< PO4 (anion)
inline int64 iBOH3 = 0;  //!< BOH3 (neutral)
inline int64 iCO2 = 0;  //!< CO2 (neutral)
inline int64 iHF = 0;  //!< HF (neutral)
inline int64 iMgCO3 = 0;  //!< MGCO3 (neutral)
inline int64 iCaCO3 = 0;  //!< CACO3 (neutral)
inline int64 iSrCO3 = 0;  //!< SRCO3 (neutral)
inline int64 iNH3 = 0;  //!< NH3 (neutral)
inline int64 iH3PO4 = 0;  //!< H3PO4 (neutral)
inline int64 iTrisH = 0;  //!< TRISH (cation)
inline int64 iTris = 0;  //!< TRIS (neutral)

//! Looks up every key species by its symbol and type and sets the positions above.
void SetKeySpeciesIndices();

} // namespace KeySpecies_routines

// KeySpecies_routines.cpp
#include "species/KeySpecies_routines.hpp"

#include "species/Utility_routines.hpp"

namespace KeySpecies_routines {

// Looks up a fixed set of symbols in the current species lists and stores their positions in the
// module's variables, for direct indexing later. The species lists must be filled before it runs,
// and a stored 0 has to be tested before use as an index because the lists count from 1.
void SetKeySpeciesIndices() {
  using Utility_routines::getSpeciesByName;
  iH = getSpeciesByName("H", 1);
  iNa = getSpeciesByName("NA", 1);
  iMg = getSpeciesByName("MG", 1);
  iCa = getSpeciesByName("CA", 1);
  iK = getSpeciesByName("K", 1);
  iSr = getSpeciesByName("SR", 1);
  iMgOH = getSpeciesByName("MGOH", 1);
  iMgF = getSpeciesByName("MGF", 1);
  iCaF = getSpeciesByName("CAF", 1);
  // The second argument picks the list searched: 1 cations, 2 anions, 3 neutrals. A position is
  // therefore valid only in the list of that type.
  iCl = getSpeciesByName("CL", 2);
  iSO4 = getSpeciesByName("SO4", 2);
  iHSO4 = getSpeciesByName("HSO4", 2);
  iOH = getSpeciesByName("OH", 2);
  iCO3 = getSpeciesByName("CO3", 2);
  iHCO3 = getSpeciesByName("HCO3", 2);
  iBOH4 = getSpeciesByName("BOH4", 2);
  iBr = getSpeciesByName("BR", 2);
  iF = getSpeciesByName("F", 2);
  iSiOOH3 = getSpeciesByName("SIOOH3", 2);
  iHPO4 = getSpeciesByName("HPO4", 2);
  iPO4 = getSpeciesByName("PO4", 2);
  iBOH3 = getSpeciesByName("BOH3", 3);
  iCO2 = getSpeciesByName("CO2", 3);
  iHF = getSpeciesByName("HF", 3);
  iMgCO3 = getSpeciesByName("MGCO3", 3);
  iCaCO3 = getSpeciesByName("CACO3", 3);
  iSrCO3 = getSpeciesByName("SRCO3", 3);
  iNH3 = getSpeciesByName("NH3", 3);
  iH3PO4 = getSpeciesByName("H3PO4", 3);
  iTrisH = getSpeciesByName("TRISH", 1);
  iTris = getSpeciesByName("TRIS", 3);
}

} // namespace KeySpecies_routines

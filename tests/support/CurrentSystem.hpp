// CurrentSystem.hpp
// The current chemical system of a test set up from symbols, as the master-data reader leaves it:
// the species lists in their order, their counts, their reference numbers and the presence
// switches.
#pragma once
#include <string>
#include <vector>

#include "species/Tessel_related.hpp"
#include "species/Species_reference.hpp"

namespace TestSupport {

//! Reference number of a symbol in the list of its type (1 cation, 2 anion, 3 neutral); 0 when absent.
inline int64 refOf(const std::string& Name, int64 iType) {
  int64 ref = 0, iError = 0;
  Species_reference::getSpeciesPropByName(nullptr, nullptr, &ref, iType, Name, &iError);
  return iError == 0 ? ref : 0;
}

//! The current system: its species in the given order, with their reference numbers in the
//! reference lists as they stand (0 for a symbol they do not hold).
inline void setSystem(const std::vector<std::string>& Cations, const std::vector<std::string>& Anions,
                      const std::vector<std::string>& Neutrals) {
  using namespace Tessel_related;
  NC = 0;
  for (const std::string& s : Cations) {
    CatNames(++NC) = s;
    iCatRef(NC) = refOf(s, 1);
  }
  NA = 0;
  for (const std::string& s : Anions) {
    AnNames(++NA) = s;
    iAnRef(NA) = refOf(s, 2);
  }
  NN = 0;
  for (const std::string& s : Neutrals) {
    NeutNames(++NN) = s;
    iNeutRef(NN) = refOf(s, 3);
  }
  IonsPresent = NC > 0 || NA > 0;
  NeutralsPresent = NN > 0;
}

} // namespace TestSupport

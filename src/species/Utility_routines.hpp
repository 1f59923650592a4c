// Utility_routines.hpp
// Lookups in the current chemical system (Tessel_related): a species' position by its symbol or
// by its reference number, one molality by species type and position, and whether two lists of
// species numbers denote the same interaction of a Pitzer parameter type.
#pragma once
#include <span>
#include <string_view>

#include "core/Real.hpp"

namespace Utility_routines {

//! Position (1..NC, NA or NN) of the first current species of type iType (1, 2, 3) whose symbol
//! equals Name as blank-padded text; 0 when there is none. Another type is fatal.
int64 getSpeciesByName(std::string_view Name, int64 iType);

//! Position of the first current species of type iType (1, 2, 3) with reference number
//! iSpeciesRef; 0 when there is none. Another type is fatal.
int64 getSpeciesByRef(int64 iSpeciesRef, int64 iType);

//! Checks the arguments of getMolality: a type other than 1, 2, 3 or a position outside 1 to the
//! count of that type is fatal.
void checkMolalityArgs(int64 iType, int64 iSpecies);

//! Molality of species iSpecies of type iType (1 mCat, 2 mAn, 3 mNeut; arrays indexed from 1).
template <typename A, typename B, typename C>
real16 getMolality(int64 iType, int64 iSpecies, const A& mCat, const B& mAn, const C& mNeut) {
  checkMolalityArgs(iType, iSpecies);
  if (iType == 1) return mCat(iSpecies);
  if (iType == 2) return mAn(iSpecies);
  return mNeut(iSpecies);
}

//! True when iSpeciesA and iSpeciesB (1 to 3 species numbers each, in the order of the type's
//! species types) denote the same interaction of parameter type iParam (1..24), trying the
//! orders that the type allows. Wrong sizes, a type outside 1..24 or a number of species that
//! does not fit the type is fatal.
bool sameSpecies(std::span<const int64> iSpeciesA, std::span<const int64> iSpeciesB, int64 iParam);

} // namespace Utility_routines

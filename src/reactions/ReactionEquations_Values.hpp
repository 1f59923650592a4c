// ReactionEquations_Values.hpp
// The reactions given by values in the reaction file: ln K, enthalpy change and heat-capacity
// terms at 298.15 K, with equations whose iSpecies are positions in the current system's lists.
#pragma once
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "reactions/ReactionModels_reference.hpp"

namespace ReactionEquations_Values {

//! One reaction given by values.
struct ReactionValue {
  real16 Tref = 0;               //!< reference temperature of the values, 298.15 [K]
  real16 Pref = 0;               //!< reference pressure, 1 [atm]
  real16 Keql = 0;               //!< ln K at Tref, as read
  real16 delH = 0;               //!< enthalpy change at Tref [J/mol]
  FixedArray<real16, 4> delCp;   //!< heat-capacity change Cp1 + Cp2 T + Cp3 T^2 + Cp4 T^3 [J/(mol K)]
  ReactionEqn Eqn;               //!< iSpecies: positions in the current system (water 1)
};

//! Capacity of ReactionValues.
constexpr int64 maxReactionValues = 125;

//! The value reactions, 1..nReactionValues in use; appended by Reactions::addReaction.
inline FixedArray<ReactionValue, maxReactionValues> ReactionValues;
//! Number of entries of ReactionValues in use; written by Reactions::addReaction.
inline int64 nReactionValues = 0;

//! Fields of value reaction I (1..125; the capacity is checked, not nReactionValues). Every output
//! is optional; iType, iSpecies, Stoich and Name are those of slot iSpeciesReac (1..nReactants
//! or 6) and are filled only when iSpeciesReac is given.
void getPropReactValues(int64 I, const int64* iSpeciesReac = nullptr, ReactionEqn* Eqn = nullptr,
                        int64* nReactants = nullptr, int64* iType = nullptr, int64* iSpecies = nullptr,
                        real16* Stoich = nullptr, std::string* Name = nullptr, real16* Tref = nullptr,
                        real16* Pref = nullptr, real16* Keql = nullptr, real16* delH = nullptr,
                        FixedArray<real16, 4>* delCp = nullptr);

//! The optional outputs that the getters of value reactions and of the reaction list share: the
//! fields of slot k of Eqn (when k is given, already checked), the equation, its reactant count.
void getEqnProps(const ReactionEqn& Eqn, const int64* k, ReactionEqn* EqnOut, int64* nReactants, int64* iType,
                 int64* iSpecies, real16* Stoich, std::string* Name);

} // namespace ReactionEquations_Values

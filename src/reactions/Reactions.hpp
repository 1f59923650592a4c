// Reactions.hpp
// Appending value reactions, and the standard thermodynamic properties at 298.15 K of water and
// of every species of the current system, indexed by the species' position in its list.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace Reactions {

//! Standard thermodynamic properties of one species at 298.15 K.
struct SpeciesThermo {
  std::string Name;          //!< symbol (12-character field), blank until assigned
  bool lAssigned = false;    //!< the record has been assigned
  real16 Gf = 0;             //!< Gibbs energy of formation [J/mol]
  real16 Hf = 0;             //!< enthalpy of formation [J/mol]
  FixedArray<real16, 4> Cp;  //!< heat capacity Cp1 + Cp2 T + Cp3 T^2 + Cp4 T^3 [J/(mol K)]
};

//! Water; written by assignThermo (type 0).
inline SpeciesThermo ThermoH2O;
//! Cations, anions, neutral species by position in the current system; written by assignThermo.
inline FixedArray<SpeciesThermo, 50> ThermoCat;
inline FixedArray<SpeciesThermo, 40> ThermoAn;
inline FixedArray<SpeciesThermo, 45> ThermoNeut;

//! Appends one value reaction (Tref 298.15 K, Pref 1 atm); nothing is converted.
//!   Name, iType, iSpecies, Stoich  the six slots (6 elements each; symbols cut or padded to 12)
//!   Keql   ln K at 298.15 K
//!   delH   enthalpy change [J/mol]
//!   delCp  four heat-capacity terms [J/(mol K) and its powers of T]
void addReaction(int64 nReactants, std::span<const std::string> Name, std::span<const int64> iType,
                 std::span<const int64> iSpecies, std::span<const real16> Stoich, real16 Keql, real16 delH,
                 std::span<const real16> delCp);

//! Stores the record of one species: type 0 water (iSpecies unused), 1, 2, 3 the record at
//! position iSpecies of the cations, anions, neutral species. A later call overwrites.
void assignThermo(std::string_view Name, real16 Gf, real16 Hf, const FixedArray<real16, 4>& Cp, bool lAssigned,
                  int64 iType, int64 iSpecies);

//! Every reactant ("R") or product ("P") of every value reaction must have a non-zero Gibbs
//! energy of formation; the hydrogen ion given in the reaction file is exempt.
void checkThermo(std::string_view strCheck);

} // namespace Reactions

// Sensitivities_choices.hpp
// The catalogue of the 28 special quantities of BRN.sen (numbers 0 to 27 of iUserSensH(1)): the
// display name of each, the species it needs and whether a logarithm of it may be taken; and two
// checks built on it, of the choices read from BRN.sen against the current system and of the
// molalities of a solution. A host's operations; the sensitivity driver does not call them.
#pragma once
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace Sensitivities_choices {

//! One special quantity.
struct SensChoice {
  std::string Name;           //!< display name (30-character field)
  bool lLogAllowed = true;    //!< a transformation (log10, ln) may be applied
  int64 nSpecies = 0;         //!< number of required species, 0..3
  FixedArray<int64, 3> iType;     //!< type of each required species: 1 cation, 2 anion, 3 neutral
  FixedArray<int64, 3> iSpecies;  //!< its position in the current system's list; 0 when absent
  //! Symbol of each required species as the key species name it, also when the system lacks it.
  FixedArray<std::string, 3> Symbol;
};

//! Records 0..27, numbered like iUserSensH(1); filled by SetSensChoices with the key-species
//! positions of the moment.
inline FixedArray<SensChoice, 28, 0> SensChoices;

//! Fills SensChoices: names, required species with their positions, lLogAllowed (false for 0
//! "no derivative" and 5, the EMF).
void SetSensChoices();

//! Checks the choices of BRN.sen (ReadSensitivities_routines::iUserSensH, iUserSensOther) in this
//! order and stops the run at the first failure: iUserSensH(1) in 0..27; every species the chosen
//! quantity needs present in the system; iUserSensH(2) in 0..2; no transformation of a quantity
//! that allows none; iUserSensH(3) in 0..1; every iUserSensOther element 0 or 1. Fills
//! SensChoices first.
void CheckiUserSensBoth();

//! Stops the run, listing them, when species that the chosen quantity (record iUserSensH(1) of
//! SensChoices, as CheckiUserSensBoth left it) needs have a molality of zero or less.
//!   mCat, mAn, mNeut  in  molalities of the current species [mol/kg water]
void CheckSpeciesMolalities(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut);

} // namespace Sensitivities_choices

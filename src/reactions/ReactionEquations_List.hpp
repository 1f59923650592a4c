// ReactionEquations_List.hpp
// The reactions of the current chemical system: one entry per product species, from up to three
// sources ("M" a built-in reaction model, "V" the reaction file's values, "S" built-in equations
// named in the master file); a later source replaces an earlier entry of the same product.
// iSpecies in every entry are positions in the current system's lists.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "reactions/ReactionModels_reference.hpp"

namespace ReactionEquations_List {

//! One reaction of the current system.
struct ReactionListEntry {
  std::string Source;   //!< "M", "S" or "V"
  int64 iPosition = 0;  //!< position in ReactionEquations ("M", "S") or ReactionValues ("V")
  int64 iModel = 0;     //!< reaction model number for "M", else 0
  int64 iEqnRef = 0;    //!< built-in equation number for "M" and "S", else 0
  ReactionEqn Eqn;      //!< iSpecies: positions in the current system
};

//! One {Name, iEqn} pair of the master file's stored-equation line.
struct StoredEquation {
  std::string Name;  //!< product symbol (12-character field)
  int64 iEqn = 0;    //!< relative equation number
};

//! Capacity of ReactionList.
constexpr int64 maxReactionList = 150;

//! The reactions of the current system, 1..nReactionList; built at start-up.
inline FixedArray<ReactionListEntry, maxReactionList> ReactionList;
//! Number of entries of ReactionList in use.
inline int64 nReactionList = 0;
//! Pairs of the stored-equation line, 1..nStoredEqn; created by AddStoredReactions.
inline Array1<StoredEquation> StoredEqn;
//! Number of stored-equation pairs (0 for a blank line).
inline int64 nStoredEqn = 0;

//! Fills the list from built-in reaction model iModel (1..4); reactions with a species outside
//! the current system are skipped.
void AddModelReactions(int64 iModel);

//! Parses the stored-equation line of the master file (symbols in upper case) into StoredEqn.
void AddStoredReactions(std::string_view Line);

//! Merges the value reactions of the reaction file into the list ("V").
void MergeValueReactions();

//! Merges the stored equations into the list ("S").
void MergeStoredReactions();

//! True when every species (types and reference numbers, of equal length) is in the current
//! system; a type outside 0..3 counts as present.
bool ReactionSpeciesPresent(std::span<const int64> iType, std::span<const int64> iSpecies);

//! Replaces, in place, the reference numbers of slots 1..nReactants and 6 by positions in the
//! current system; a species that is not there is fatal.
void ConvertSpecies(FixedArray<int64, 6>& iType, FixedArray<int64, 6>& iSpecies, int64 nReactants);

//! Fields of reaction I (1..150, the capacity is checked). Every output is optional; iType,
//! iSpecies, Stoich and Name are those of slot iSpeciesReac (1..nReactants or 6) and are filled
//! only when iSpeciesReac is given.
void getPropReactList(int64 I, const int64* iSpeciesReac = nullptr, ReactionEqn* Eqn = nullptr,
                      int64* nReactants = nullptr, int64* iType = nullptr, int64* iSpecies = nullptr,
                      real16* Stoich = nullptr, std::string* Name = nullptr, std::string* Source = nullptr,
                      int64* iPosition = nullptr, int64* iEqnRef = nullptr, int64* iModel = nullptr);

//! Writes the whole list to the diagnostics unit.
void PrintReactionList();

} // namespace ReactionEquations_List

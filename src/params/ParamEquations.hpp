// ParamEquations.hpp
// The system's equation list: the catalogue equations chosen for the current chemical system,
// from the built-in model named in the master file and from the master file's single
// parameter equations, and their copy into the Base records.
#pragma once
#include <span>
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "params/ParamEquations_reference.hpp"
#include "species/ParamsBase_routines.hpp"

namespace ParamEquations {

//! One equation of the system: the catalogue record, with iSpeciesRef holding the species'
//! positions in the current system's lists (not their reference numbers), and its model.
struct EquationListEntry : ParamEquations_reference::ParamEqn {
  int64 iModel = 0;  //!< built-in model (1..4) whose list supplied it; 0 named in the master file
};

//! Capacity of the list: as many entries as the catalogue has records.
constexpr int64 MaxEquationList = 687;

//! The list, entries 1..nEquationList in use; written by addModelEquations and addParamEquation,
//! read once by addEquationsToBase.
inline FixedArray<EquationListEntry, MaxEquationList> EquationList;
//! Number of entries in use; 0 at start.
inline int64 nEquationList = 0;

//! Fills the list from entry 1 with the equations of built-in model iModel (1..4) whose species
//! are all in the current system, and sets iDH to the model's Debye-Hueckel code.
void addModelEquations(int64 iModel);

//! True when every species (reference numbers iSpeciesRef of types iType, 1..3; other types are
//! not tested) is in the current system; true for empty arrays.
bool allSpeciesPresent(std::span<const int64> iSpeciesRef, std::span<const int64> iType);

//! Puts catalogue equation (iParam, iEqnRef) for the species at positions iSpecies into the list:
//! over the entry of the same interaction where there is one, else as a new last entry. Names
//! and iType serve the size check only.
void addParamEquation(std::span<const std::string> Names, std::span<const int64> iType,
                      std::span<const int64> iSpecies, int64 iEqnRef, int64 iParam);

//! Writes every entry of the list into the Base records, like-species interactions in every
//! order that denotes them.
void addEquationsToBase();

//! Sets iEqnRef, iModel, lEqnT and lEqnP of the record given (BC first; a BaseParam also lSym)
//! from entry i of the list; with neither record does nothing.
void CopyEqnToBase(ParamsBase_routines::BaseParamBC* BC, ParamsBase_routines::BaseParam* Base, int64 i);

} // namespace ParamEquations

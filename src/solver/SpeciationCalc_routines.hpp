// SpeciationCalc_routines.hpp
// The map from the optimiser's variables to the species of the system, the moles of every species
// in the current evaluation, the species present in the solve, and the conversions from the
// optimiser's amounts to moles and from moles to molalities.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"
#include "solver/SOLVE_RELATED.hpp"

namespace SpeciationCalc_routines {

//! Variable number of each cation, anion, neutral species (1..NC, NA, NN) and of water; 0 when
//! the species is not a variable. Written by SetIndicatorVars at every optimiser set-up.
inline Array1<int64> iCationVar, iAnionVar, iNeutralVar;
inline int64 iWaterVar = 0;
//! Moles of every species in the current evaluation [mol]: the fixed ones from SetFixedMoles,
//! the variable ones from XToMoles.
inline Array1<real16> molesCat, molesAn, molesNeut;
inline real16 molesWater = 0;
//! 1 for a species present in the current solve (a variable, or at a non-zero fixed amount);
//! written by SetSpeciesPresent; they select the species of the activity model's calls.
inline Array1<int64> iCatArray, iAnArray, iNeutArray;

//! Creates the nine arrays once, cleared.
void CreateIndicatorArrays(int64 NC, int64 NA, int64 NN);
//! Fills iCationVar, iAnionVar, iNeutralVar and iWaterVar from the variable list.
void SetIndicatorVars(int64 NC, int64 NA, int64 NN, int64 nVar,
                      const Array1<SOLVE_RELATED::VariableSpecies>& ListVariables);
//! Moles of the species that are not variables: their input molalities; water 1000/18.01528.
void SetFixedMoles(int64 NC, int64 NA, int64 NN, const Array1<real16>& mCat, const Array1<real16>& mAn,
                   const Array1<real16>& mNeut);
//! Fills iCatArray, iAnArray and iNeutArray.
void SetSpeciesPresent(int64 NC, int64 NA, int64 NN);
//! Moles of the variable species from X.
void XToMoles(int64 NC, int64 NA, int64 NN, const Array1<real16>& X);
//! Molalities of every species from the moles: the moles themselves with 1 kg of water, else
//! scaled by (1000/18.01528) / molesWater.
void MolesToMolalities(int64 NC, int64 NA, int64 NN, Array1<real16>& mCat, Array1<real16>& mAn,
                       Array1<real16>& mNeut);

} // namespace SpeciationCalc_routines

// Tessel_related.hpp
// The current chemical system and the model choices of the run: species counts, symbols,
// reference numbers, charges and molar masses, the presence and extension switches, the
// Debye-Hueckel code and the sources of parameters and equilibrium constants. Written once at
// start-up by the master-data interpretation (AssignMasterData, AssignRefSpecies); read-only
// afterwards by every subsystem. Only elements 1..NC, 1..NA, 1..NN of the species arrays are
// meaningful; the rest keep their values at load.
#pragma once
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace Tessel_related {

//! Largest numbers of cations, anions and neutral species of a system.
constexpr int64 NCmax = 50;
constexpr int64 NAmax = 40;
constexpr int64 NNmax = 45;

//! Numbers of cations, anions and neutral species of the current system (0..NCmax, 0..NAmax,
//! 0..NNmax); written by AssignMasterData.
inline int64 NC = 0;
inline int64 NA = 0;
inline int64 NN = 0;

//! Upper-case species symbols (12-character fields, held without trailing blanks) in the order of
//! the master data; 1..NC, 1..NA, 1..NN in use; written by AssignMasterData.
inline FixedArray<std::string, NCmax> CatNames;
inline FixedArray<std::string, NAmax> AnNames;
inline FixedArray<std::string, NNmax> NeutNames;

//! Reference number (iSpeciesRef) of each current species in the reference list of its type;
//! written by AssignRefSpecies.
inline FixedArray<int64, NCmax> iCatRef;
inline FixedArray<int64, NAmax> iAnRef;
inline FixedArray<int64, NNmax> iNeutRef;

//! Charges of the current cations and anions as the reference lists hold them (anions as positive
//! magnitudes); written by AssignRefSpecies.
inline FixedArray<real16, NCmax> CatCHRG;
inline FixedArray<real16, NAmax> AnCHRG;

//! Molar masses of the current species [g/mol]; written by AssignRefSpecies.
inline FixedArray<real16, NCmax> CatMolarMass;
inline FixedArray<real16, NAmax> AnMolarMass;
inline FixedArray<real16, NNmax> NeutMolarMass;

//! NC >= 1 or NA >= 1; written by AssignMasterData right after the counts.
inline bool IonsPresent = false;
//! NN >= 1; written with IonsPresent.
inline bool NeutralsPresent = false;

//! Extended binary neutral parameters (lambdaStar with its alpha, parameter types 12 to 14) in use;
//! from master-file section 9.
inline bool ExtendedBinaryParams = false;
//! Extended ternary neutral parameters (mu and nu, parameter types 15 to 24) in use; section 10.
inline bool ExtendedTernaryParams = false;
//! Symmetrical like-sign mixing terms (theta_S with its own alpha) in use; section 11.
inline bool SymmetricalMixTerms = false;

//! Formulation of the Debye-Hueckel constant (1 or 2); set by a built-in model's header and by
//! master-file section 7.
inline int64 iDH = 1;

//! Sources of the model data.
struct CalcSourceData {
  //! Params(1): source of the Pitzer parameters, Params(2): of the equilibrium constants; each
  //! "model", "file" or "user" (5-character words), blank at load.
  FixedArray<std::string, 2> Params;
  //! Read the parameter sections of Pitzer.par although the parameters come from the model.
  bool lReadParFile = false;
  //! Merge the reaction values of Pitzer.rcn although the constants come from the model.
  bool lReadRcnFile = false;
  //! Master-file section 6 names stored reaction equations.
  bool lStoredEqns = false;
};
//! Written by AssignMasterData.
inline CalcSourceData CalcSource;

} // namespace Tessel_related

// Tessel_Uncert_routines.hpp
// The start of the uncertainty propagation for the main program: chooses where uncertainty
// messages go by the run mode, reads Uncert.mst and the covariance-matrix files, and refuses an
// Uncert.mst whose chemical system is not the speciation system, species by species in order (so
// that a species number means the same species in the sensitivity rows and the uncertainty
// entries).
#pragma once
#include <string>

#include "core/Real.hpp"
#include "uncertainty/Uncert_routines.hpp"

namespace Tessel_Uncert_routines {

//! The cation, anion and neutral-species names of the Uncert.mst system and their counts, kept
//! for the comparison with the speciation system; written by Tessel_UncertStart.
inline Uncert_routines::NameList UncertCatNames, UncertAnNames, UncertNeutNames;
inline int64 nUncertCat = 0, nUncertAn = 0, nUncertNeut = 0;

//! Prepares the uncertainty data of the run once, before the first problem.
//!   PathMst  in  directory of Uncert.mst, ending in "/" (the model directory of the run)
void Tessel_UncertStart(const std::string& PathMst);

} // namespace Tessel_Uncert_routines

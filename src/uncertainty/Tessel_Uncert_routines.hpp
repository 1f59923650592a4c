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

//! Relative variance of the Henry's-law constant of CO2, (10^0.005 - 1)^2, which the standard
//! deviations of pCO2 and fCO2 add to that of a(CO2,aq).
inline const real16 HenryRelVariance = (pow(10.0Q, 0.005Q) - 1) * (pow(10.0Q, 0.005Q) - 1);
//! DIC and total alkalinity: a standard deviation below this fraction of the value is stored as
//! 0 (their totals are fixed by the problem, so what remains is noise of the differences).
constexpr real16 DICAlkRelThreshold = 1e-6Q;

//! Group shares and their order for each driver; the run never asks for shares, so they stay
//! unallocated.
inline Array1<Uncert_routines::GroupContrib> SeawaterContribs, BufferContribs, WaterContribs;
inline Array1<int64> SeawaterContribOrder, BufferContribOrder, WaterContribOrder;

//! The standard deviations of the seawater properties of one problem from its sensitivity rows
//! (derivative group 2), into Uncert(1:2) of every seawater record: 99 for a property not
//! computed; pCO2 and fCO2 with the Henry's-law term; on basis 2 the basis-1 number times
//! Value(2) / Value(1), except pH, whose scales differ by a constant. Warns on the uncertainty
//! unit of a negative variance and of a standard deviation that is no finite number or too
//! large for the result files (both stored as 99), and of a covariance entry that no row supplies.
//!   TesselSensArray  in  the sensitivity rows of the problem
//!   iSoln            in  solution number (1)
//!   iProblem         in  number of the problem, which the warnings name
void CalcUncertainties(const Array1<std::string>& TesselSensArray, int64 iSoln, int64 iProblem);

//! The same for the eight buffer-solution records (group 3); no caller in the run.
void CalcBufferUncertainties(const Array1<std::string>& TesselSensArray, int64 iSoln, int64 iProblem);

//! Standard deviations of the osmotic coefficient (group 10) and ln(water activity) (group 11);
//! no caller in the run.
void CalcWaterUncertainties(const Array1<std::string>& TesselSensArray, real16& OsmStdDev, real16& LnAwStdDev,
                            int64 iSoln, int64 iProblem);

} // namespace Tessel_Uncert_routines

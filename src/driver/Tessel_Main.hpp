// Tessel_Main.hpp
// The model start-up: loads the whole chemical model once, before any problem is read, from the
// diagnostic flags, the built-in catalogue and reaction equations and the three model files
// Pitzer.mst, Pitzer.par and Pitzer.rcn, in the order that each reader needs.
#pragma once
#include "core/Real.hpp"
#include "core/RunSettings.hpp"

namespace Tessel_Main {

// The run settings, under the names the main program has always used.
using RunSettings::lCSV;
using RunSettings::lRs3;
using RunSettings::lTraceCounterIons;
using RunSettings::ModelDir;
using RunSettings::PathModel;
using RunSettings::PathRun;
using RunSettings::RunMode;
using RunSettings::SolutionType;
using RunSettings::UncertType;

//! Loads the model; afterwards the species, parameter structures, equation list and reaction
//! list are complete for the run.
void Tessel_Start();

} // namespace Tessel_Main

// Tessel_Main.hpp
// The model start-up: loads the whole chemical model once, before any problem is read, from the
// diagnostic flags, the built-in catalogue and reaction equations and the three model files
// Pitzer.mst, Pitzer.par and Pitzer.rcn, in the order that each reader needs.
#pragma once
#include <string>

#include "core/Real.hpp"

namespace Tessel_Main {

//! Run mode (15-character setting held without trailing blanks): "brn_exe" for the console
//! program, "brn_dll" when a host supplies the master lines; written by the main program.
inline std::string RunMode = "brn_exe";
//! Directory prefix of the three model files (150 characters at most).
inline std::string PathModel = "./";

//! Loads the model; afterwards the species, parameter structures, equation list and reaction
//! list are complete for the run.
void Tessel_Start();

} // namespace Tessel_Main

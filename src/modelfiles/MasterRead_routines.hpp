// MasterRead_routines.hpp
// The master file Pitzer.mst: its reader, which keeps the data lines of its 12 sections unparsed
// in BufferArray, and their interpretation into the current chemical system (Tessel_related),
// the sources of parameters and equilibrium constants, the built-in model, the options and the
// parameter equations that the last section adds to the system's equation list.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace MasterRead_routines {

//! Number of master lines: the data lines of sections 1..11, then the 24 lines of section 12.
constexpr int64 nMasterLines = 35;
//! Length of a master line.
constexpr int64 MasterLineLength = 750;
//! Most sets (interactions) that one line of section 12 may name.
constexpr int64 maxParamSets = 50;

//! The master lines (upper case, comments removed, held without trailing blanks; blank when a
//! section has no data line): 1..11 the data lines of sections 1..11, 12..35 the lines of
//! section 12. Created and filled by ReadMasterFile (or by a host in the brn_dll run mode);
//! AssignMasterData blanks the parentheses of lines 12..35.
inline Array1<std::string> BufferArray;

//! Reads Pitzer.mst, open on iUnit, as far as its "FINISH" line into BufferArray.
void ReadMasterFile(int64 iUnit);

//! Interprets BufferArray: the system's species with their reference data, CalcSource, the
//! model and its equations and reactions, the options and the section-12 equations.
void AssignMasterData();

//! The checks of the species counts; returns only when they pass.
void TestSpeciesNumbers(int64 NC, int64 NA, int64 NN);

//! Reference numbers, charges and molar masses of the system's species from the reference lists.
void AssignRefSpecies();

//! Adds the equations named on one section-12 line to the equation list.
//!   Data    in/out  the line after its colon; its parentheses are blanked
//!   iParam  in      the parameter type of the line (1..24)
void AssignParamEqns(std::string& Data, int64 iParam);

} // namespace MasterRead_routines

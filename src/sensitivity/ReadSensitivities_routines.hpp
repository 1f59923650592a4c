// ReadSensitivities_routines.hpp
// The run's sensitivity choices: the thirteen integers of BRN.sen and the switch that turns the
// sensitivities and uncertainties of the run on.
#pragma once
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace ReadSensitivities_routines {

//! Length of a line of BRN.sen; a longer record is cut.
constexpr int64 SenLineLength = 250;

//! iUserSensH(1): number of the special quantity whose derivatives are wanted (0 none);
//! iUserSensH(2): its transformation (0 none, 1 log10, 2 ln); iUserSensH(3) = 1 takes the
//! compiled-in selection of parameters and reactions, any other value every one of the system.
//! Zero at load; written by ReadTesselSensFile.
inline FixedArray<int64, 3> iUserSensH;
//! Element k = 1 asks for result group k + 1 of the sensitivity driver (1 seawater, 2 buffer,
//! 3..5 molalities of cations, anions, neutrals, 6..8 their ln activity coefficients, 9 osmotic
//! coefficient, 10 ln water activity); any other value leaves the group out. Zero at load;
//! written by ReadTesselSensFile.
inline FixedArray<int64, 10> iUserSensOther;
//! The run computes sensitivities and uncertainties: BRN.sen exists, iUserSensOther(1) = 1 and the
//! seawater quantities can be computed. False at load; set once at start-up by the main program.
inline bool lSens = false;

//! Reads the choices from the file open on iUnit, one integer from each significant line: first
//! the elements of iUserSensH, then those of iUserSensOther. The end of the file before the last
//! element, or a line that does not begin with an integer, is fatal.
//!   iUnit           in   unit on which the file is open
//!   iUserSensH      out  3 integers, in order
//!   iUserSensOther  out  10 integers, in order
//!   FileName        in   name of the file for the messages
void ReadTesselSensFile(int64 iUnit, FixedArray<int64, 3>& iUserSensH, FixedArray<int64, 10>& iUserSensOther,
                        std::string_view FileName);

} // namespace ReadSensitivities_routines

// RunSettings.hpp
// The run settings: fixed by the main program before any file is opened and read by the solver,
// the carbonate adjustment and the uncertainty start as well, so they sit below all of them. Each
// text is a fixed-length setting held without trailing blanks.
#pragma once
#include <string>

namespace RunSettings {

//! Run mode (15-character setting held without trailing blanks): "brn_exe" for the console
//! program, "brn_dll" when a host supplies the master lines; written by the main program.
inline std::string RunMode = "brn_exe";
//! Directory prefix of the three model files (150 characters at most).
inline std::string PathModel = "./";
//! Directory prefix of every file whose name begins "BRN." (150 characters at most).
inline std::string PathRun = "./";
//! Directory of the uncertainty control file (175 characters at most): PathRun, "seawater", "/".
inline std::string ModelDir = "./seawater/";
//! Kind of solution (15-character setting); fixed by the main program.
inline std::string SolutionType = "seawater";
//! Kind of propagated uncertainty (15-character setting); fixed by the main program.
inline std::string UncertType = "total";

//! Switches of the main program, constant in this program.
//! Comma-separated copies of BRN.rs2, BRN.rs4 and BRN.rs5 are opened and written.
inline bool lCSV = true;
//! BRN.rs3 and the second sensitivity listing (never, in this program).
inline bool lRs3 = false;
//! Trace metals get chloride counter-ions when the composition is given as a salinity.
inline bool lTraceCounterIons = true;

} // namespace RunSettings

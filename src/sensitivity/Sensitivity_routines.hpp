// Sensitivity_routines.hpp
// Sensitivities of the results to the Pitzer parameters and equilibrium constants: the run
// setting of the re-solve entry.
#pragma once

namespace Sensitivity_routines {

//! Re-solve each displaced problem by the warm-started fast pass (true) or the full two-pass
//! solve (false). False at load; set true once by the main program at start-up.
inline bool lFastSensSolve = false;

} // namespace Sensitivity_routines

// Diagnostics_routines.hpp
// The report of the catalogue's repeated interactions lives with the parameters, which call it at
// start-up; this name still reaches it.
#pragma once
#include "params/Diagnostics_routines.hpp"

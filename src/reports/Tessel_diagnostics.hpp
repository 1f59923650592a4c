// Tessel_diagnostics.hpp
// The diagnostic prints of the Base_ records and the parameter values live with the parameters,
// below the activity model that calls them; this name still reaches them.
#pragma once
#include "params/Tessel_diagnostics.hpp"

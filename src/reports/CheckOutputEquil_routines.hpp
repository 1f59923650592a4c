// CheckOutputEquil_routines.hpp
// The last section of the check listing: every reaction of the current system with ln K at the
// listing's temperature and pressure, where the constant comes from, whether it depends on
// temperature and on pressure, and the reaction written out as an equation. No state of its own.
#pragma once
#include <string>

#include "core/Real.hpp"

namespace CheckOutputEquil_routines {

//! Writes the equilibrium-constant section to iUnit.
//!   T      in  temperature [K]
//!   P      in  pressure [atm]
//!   iUnit  in  unit to write to (iChkUnit from the check listing)
void PrintEquilConstants(const real16& T, const real16& P, const int64& iUnit);

//! Stoichiometric factor as short text for the reaction line.
//!   Factor  out  magnitude of Stoich, left-aligned (20 characters; held without trailing blanks):
//!                a whole number without a point, otherwise with as many decimals as it needs
//!                (at most four)
//!   Sign    out  "-" when Stoich < 0, else "+"
//!   Stoich  in   stoichiometric coefficient
//! A failed internal write stops the run.
void getFactorAndSign(std::string& Factor, std::string& Sign, const real16& Stoich);

} // namespace CheckOutputEquil_routines

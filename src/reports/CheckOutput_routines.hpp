// CheckOutput_routines.hpp
// The check listing BRN.chk: written once per run, at the first problem, after the main program's
// banner. It shows the model, the solutes, every Pitzer parameter with its origin and every
// equilibrium constant at that problem's temperature and the run's pressure, so that a user can
// see what the run actually uses. No state of its own: it reads the current system, its display
// names, the model code and its description, the parameter values and the reaction list.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Real.hpp"

namespace CheckOutput_routines {

//! Writes the whole check listing to iChkUnit (opened by the main program).
//!   T   in  temperature of the first problem  [K]
//!   P   in  pressure of the run               [atm]
//! Called once, after the first problem has been solved, so the parameter values, masks and
//! all-zero flags are those of T and P.
void PrintCheckOutput(const real16& T, const real16& P);

//! Writes one solute table to iChkUnit.
//!   n             in  number of species (elements 1..n of the lists are shown)
//!   TypeName      in  "Cations", "Anions" or "Neutrals"
//!   InputNames    in  symbols as given in Pitzer.mst (12 characters)
//!   VerboseNames  in  display names as in BRN.rs1 (14 characters)
//!   ColumnNames   in  names of the column files (12 characters)
//!   Charges       in  optional; charges of the ions (anions as magnitudes); absent for neutrals
void PrintSpeciesNames(int64 n, std::string_view TypeName, std::span<const std::string> InputNames,
                       std::span<const std::string> VerboseNames, std::span<const std::string> ColumnNames,
                       std::optional<std::span<const real16>> Charges = std::nullopt);

} // namespace CheckOutput_routines

// Sensitivities_select.hpp
// The compiled-in selection of B/C sets, general Pitzer parameters and reactions whose
// sensitivities are computed when the run asks for the selection. To change it, edit the records
// and their counts and build again. Each record: parameter type (1 a B/C set, 2..24 a general
// parameter, 25..27 the ln K of a reaction whose product is a cation, an anion, a neutral),
// number of species, and the species numbers in the current system's lists (for a reaction the
// product's number in the list of its type), 0 beyond the item's species.
#pragma once
#include "sensitivity/SelectSensitivities.hpp"

namespace SelectSensitivities {

// The B/C set of cation 1 with anion 1.
inline constexpr SELECT_DESCR BC_Selected[] = {{1, 2, {1, 1, 0}}};
inline constexpr int64 nBC_Selected = 1;

// theta_cc of cations 1 and 2.
inline constexpr SELECT_DESCR General_Selected[] = {{2, 2, {1, 2, 0}}};
inline constexpr int64 nGeneral_Selected = 1;

// ln K of the reaction whose product is anion 3.
inline constexpr SELECT_DESCR Reactions_Selected[] = {{26, 1, {3, 0, 0}}};
inline constexpr int64 nReactions_Selected = 1;

} // namespace SelectSensitivities

// SelectSensitivities.hpp
// The compiled-in selection of the parameters and reactions whose sensitivities are computed
// when the run asks for it instead of every parameter and reaction of the system, and the
// reaction types of the sensitivity entries (the code of a reaction by the species type of its
// product, and back).
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace SelectSensitivities {

//! One reaction type: its code, the species type of the product (1 cation, 2 anion, 3 neutral)
//! and its name (13-character field).
struct ReacType {
  int64 iReacType;
  int64 iType;
  std::string_view Name;
};

//! The three reaction types, in this order; fixed.
inline const FixedArray<ReacType, 3> ReacTypeList = {{{25, 1, "lnkeql_c"}, {26, 2, "lnkeql_a"}, {27, 3, "lnkeql_n"}}};

//! Converts between a reaction type code and the species type of a reaction's product, by the
//! first matching record of ReacTypeList; none is fatal.
//!   Case       in   "P": iType in, iReacType and Name out; "R": iReacType in, iType and Name out
//!                   (upper case only; another letter is fatal without a message of its own)
//!   iReacType  in/out
//!   iType      in/out
//!   Name       out  the type name, without trailing blanks
void getPropReacType(std::string_view Case, int64& iReacType, int64& iType, std::string& Name);

//! One selected item: parameter type (1 a B/C set, 2..24 a general parameter, 25..27 a
//! reaction; 0 a record that holds no item), species count and species numbers (0 beyond).
struct SELECT_DESCR {
  int64 iParamType = 0;
  int64 nSpecies = 0;
  FixedArray<int64, 3> iSpecies;
};

//! Capacities of the selection arrays; the record after the last used one must stay empty, so
//! at most one fewer items are selected.
constexpr int64 nBC_SelectMax = 100;
constexpr int64 nGeneral_SelectMax = 200;
constexpr int64 nReactions_SelectMax = 100;

//! The selection arrays and their counts, all records empty until SelectParamsReactions writes
//! them from the compiled-in selection (Sensitivities_select.hpp).
inline FixedArray<SELECT_DESCR, nBC_SelectMax> BC_Select;
inline FixedArray<SELECT_DESCR, nGeneral_SelectMax> General_Select;
inline FixedArray<SELECT_DESCR, nReactions_SelectMax> Reactions_Select;
inline int64 nBC_Select = 0;
inline int64 nGeneral_Select = 0;
inline int64 nReactions_Select = 0;

//! Writes the compiled-in selection into the selection arrays, checks each count against its
//! records (the last counted record holds an item of its kind, the next none) and returns the
//! three counts, the sizes of ListBC, ListGeneral, ListReactions.
void SelectParamsReactions(int64& nBC, int64& nGeneral, int64& nReactions);

//! Fills the three lists (created with these sizes) from the selection arrays, with the values of
//! the parameters and ln K at T [K], P [atm].
void AssignSelectionToLists(real16 T, real16 P, int64 nBC, int64 nGeneral, int64 nReactions);

//! Enter records 1..n as ListBC(1..n), ListGeneral(1..n). A record whose species are not in the
//! current system, or whose value array the system does not have, is fatal.
void BC_List(std::span<const SELECT_DESCR> Records, int64 n);
void General_List(std::span<const SELECT_DESCR> Records, int64 n);
//! Enters, for records 1..n, every reaction of ReactionList whose product is the record's species,
//! with ln K at T, P. A record that no reaction matches, or more matches than ListReactions holds,
//! is fatal.
void Reaction_List(real16 T, real16 P, std::span<const SELECT_DESCR> Records, int64 n);

} // namespace SelectSensitivities

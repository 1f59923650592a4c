// SelectSensitivities.hpp
// The reaction types of the sensitivity entries: the code of a reaction by the species type of
// its product, and back.
#pragma once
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

} // namespace SelectSensitivities

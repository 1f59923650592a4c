// PrintSeawaterResults_routines.hpp
// The seawater block of each problem in BRN.rs1: salinity, pH on three scales, pCO2, fCO2, DIC,
// total alkalinity, the K* on three pH scales and Ca.CO3, each with its uncertainty, on the
// molality basis and per kg of solution (where the constants are shown as pK*); and the plain
// test listing of the 23 seawater items. Reads the seawater property records as the seawater
// calculation left them for the problem.
#pragma once
#include <string>
#include <string_view>

#include "carbonate/SeawaterProperties_related.hpp"
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace PrintSeawaterResults_routines {

using SeawaterProperties_related::SeawaterProperty;

//! Writes the whole block.
//!   Salinity  in  the problem's salinity; -1 when the problem gave none
void PrintSeawaterQuantities(const real16& Salinity);

//! Writes one list of constants (KStar_T, KStar_SW or KStar_F) under Title, two to a line, up to
//! the last available one.
//!   Props   in  the constants, 1..n
//!   iScale  in  basis: 1 molality, 2 mol per kg of solution
void PrintKStarList(const FixedArray<SeawaterProperty, 6>& Props, int64 n, std::string_view Title, int64 iScale);

//! Fills the name, value and uncertainty texts of both halves of a line (index 1 left, 2 right;
//! held without trailing blanks) from Prop1 with Kind1 and Prop2 with Kind2. Kinds: "PH",
//! "OTHER", "KSTAR", "CALCITE" and "NONE" (a half left empty). A value that its field cannot show
//! is given " ---" and " n.a.", as one not computed, and noted for the warning (ShownValues_routines).
void PrintValueAndUncert(const SeawaterProperty& Prop1, const SeawaterProperty& Prop2,
                         FixedArray<std::string, 2>& Names, FixedArray<std::string, 2>& Values,
                         FixedArray<std::string, 2>& Uncerts, std::string_view Kind1, std::string_view Kind2,
                         int64 iScale);

//! The value and uncertainty to show for one record on one basis, and the format of the value.
//! A constant on basis 2 is shown as pK* = -log10 K* with log10(1 + u/K*). A stored 0 of a
//! record that is computed is an inconsistency for the kinds shown as or through a logarithm
//! (PH, KSTAR, CALCITE): the run stops; an OTHER quantity (an alkalinity) may be 0.
void AssignValueAndUncert(const SeawaterProperty& Prop, std::string_view Kind, real16& Value, real16& Uncert,
                          int64 iScale, std::string& Fmt);

//! The test listing of the 23 items of problem iCount on basis iBasis, with 99.0 for a quantity
//! that was not computed. The main program's call of it is switched off.
void PrintSeawaterTest(const int64& iCount, const int64& iBasis);

} // namespace PrintSeawaterResults_routines

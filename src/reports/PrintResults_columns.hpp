// PrintResults_columns.hpp
// The column file BRN.rs2: a header line and one line per problem with the problem's counters,
// temperature, pressure, water activity, osmotic coefficient and chosen values of every species,
// in columns set by the choice string ColOutChoices; and the conversion of a column line to its
// comma-separated copy. The lines are built as text; the main program writes them.
// Lines grow as their columns need (a large system with many columns is never cut); they are
// held without trailing blanks.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/IO.hpp"
#include "core/Real.hpp"
#include "species/Tessel_related.hpp"

namespace PrintResults_columns {

//! The layout of the column lines, five characters: 1 "Q" columns grouped by quantity within a
//! species type, "S" by species; 2 "Y" a molinity column per species, "N" none; 3 quantity set
//! 1 (m, g, a), 2 (m, g) or 3 (m, a); 4-5 digits after the point of every species value, 1 to 34.
//! Fixed for the run; validated by WriteColumnHeaders.
inline std::string ColOutChoices = "SY206";

//! Returns when Choices (its full length counts) is a valid choice string; otherwise writes the
//! reason and ends the run.
void CheckChoices(const std::string& Choices);

using CatNameList = FixedArray<std::string, Tessel_related::NCmax>;
using AnNameList = FixedArray<std::string, Tessel_related::NAmax>;
using NeutNameList = FixedArray<std::string, Tessel_related::NNmax>;

//! Validates ColOutChoices and fills Line with the header line.
//!   Line                       out  the header line
//!   CatNames, AnNames, NeutNames in species symbols (12-character fields)
//!   NC, NA, NN                 in   numbers of cations, anions, neutral species
void WriteColumnHeaders(std::string& Line, const CatNameList& CatNames, const AnNameList& AnNames,
                        const NeutNameList& NeutNames, const int64& NC, const int64& NA, const int64& NN);

//! Fills Line with the column line of problem iCount. Reads iFailFinal (PrintResults_Full),
//! ReactionFlag (ResultInfo_routines) and, for molinities, the molar masses of the species. An
//! amount too small for its field is written as 0 and noted for the warning (ShownValues_routines).
//!   iCount                     in   problem number
//!   Line                       out  the problem's line
//!   T, P                       in   temperature [K], pressure [atm]
//!   mCat, mAn, mNeut           in   equilibrium molalities [mol/kg], 1..NC, 1..NA, 1..NN
//!   lnCatActArray, lnAnActArray, lnNeutActArray
//!                              in   ln(activity coefficient) of the same species
//!   OsmCoeff, lnAw             in   osmotic coefficient, ln(water activity)
//!   NC, NA, NN                 in   numbers of cations, anions, neutral species
void BuildColumnLine(const int64& iCount, std::string& Line, const real16& T, const real16& P,
                     const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                     const Array1<real16>& lnCatActArray, const Array1<real16>& lnAnActArray,
                     const Array1<real16>& lnNeutActArray, const real16& OsmCoeff, const real16& lnAw,
                     const int64& NC, const int64& NA, const int64& NN);

//! Labels of species 1..n of one type from Column, Width apart (Column advances): grouped by
//! quantity ("Q") or by species ("S"). Names is one of the three symbol lists.
template <typename NameList>
void WriteHeadersByQuantity(std::string& Line, bool lMolinity, int64 iQuantitySet, int64& Column, int64 Width,
                            const NameList& Names, int64 n);
template <typename NameList>
void WriteHeadersBySpecies(std::string& Line, bool lMolinity, int64 iQuantitySet, int64& Column, int64 Width,
                           const NameList& Names, int64 n);

//! Turns a blank-separated line into its comma-separated form in place: left-adjusted, every
//! run of blanks between two fields one comma, nothing before the first field or after the last.
//! A number with a three-digit exponent written without its letter (9.999998-121) gets the E
//! (9.999998E-121); every other field is kept as it is.
void ConvertToCSV(std::string& Line);

//! Internal write of one record into Line from column Column: Line keeps columns 1..Column-1
//! (blank-filled up to there) and takes the record from Column on; trailing blanks are dropped.
//! A format fault or a record of several lines is a programming error of the caller.
void WriteIntoLine(std::string& Line, int64 Column, std::string_view fmt, const IO::ItemList& items);

template <typename... A>
void WriteInto(std::string& Line, int64 Column, std::string_view fmt, const A&... a) {
  IO::ItemList l;
  (l.add(a), ...);
  WriteIntoLine(Line, Column, fmt, l);
}

} // namespace PrintResults_columns

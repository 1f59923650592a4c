// ReactionsRead_routines.hpp
// Reader of the reaction file Pitzer.rcn: section 10 holds one reaction per line (up to five
// reactants, one product, ln K at 298.15 K, the enthalpy change and four heat-capacity terms),
// section 20 one species per line with its standard Gibbs energy and enthalpy of formation and
// four heat-capacity terms. Reactions and species outside the current system are passed over, so
// that one file serves many systems. Every fault ends the run with its message.
#pragma once
#include <string>
#include <string_view>

#include "core/Real.hpp"

namespace ReactionsRead_routines {

//! Length of a line of the file; a longer record is cut.
constexpr int64 RcnLineLength = 250;

//! Reads sections 10 and 20 of the file open on iUnit, then checks that every reactant of every
//! stored reaction has a Gibbs energy of formation.
void ReadReactionFile(int64 iUnit);

//! One line of section 10 (as the line reader left it) with its line number: appends the
//! reaction, or passes the line over when one of its species is not in the current system.
void ReadReaction(std::string_view Line, int64 LineNo);

//! One species field of a reaction: an optional coefficient followed by a symbol.
//!   Field     in   the field's text (blanks anywhere are ignored)
//!   iField    in   field number, 1..5 reactants, 6 the product (for messages)
//!   LineNo    in   line number (for messages)
//!   Name      out  the symbol (12-character field), blank when not identified
//!   lFound    out  the symbol is water or a species of the current system
//!   iType, iSpecies  out  its type and position (0 when not identified)
//!   Stoich    out  its signed coefficient (0 when not identified)
void ReadReactionItem(std::string_view Field, int64 iField, int64 LineNo, std::string& Name, bool& lFound,
                      int64& iType, int64& iSpecies, real16& Stoich);

//! Identifies a symbol among water ("H2O": type 0, position 1) and the current system's cations,
//! anions and neutral species, searched in that order. Not found: lFound false, iType and
//! iSpecies -99.
void findReactionSpecies(std::string_view Name, bool& lFound, int64& iType, int64& iSpecies);

//! One line of section 20 with its line number: stores the properties of a species of the
//! current system (or water); other species are passed over.
void ReadThermoQuant(std::string_view Line, int64 LineNo);

} // namespace ReactionsRead_routines

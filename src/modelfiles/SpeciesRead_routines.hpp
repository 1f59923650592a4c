// SpeciesRead_routines.hpp
// Reader of the three reference species lists that open Pitzer.par (section 10 cations, 11
// anions, 12 neutral species): each a count line and entry lines of five entries (symbol,
// charge for ions, molar mass). Fills the lists of Species_reference once, at start-up; a
// species' reference number is its position in its list.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "species/Species_reference.hpp"

namespace SpeciesRead_routines {

//! Reads the three lists and leaves the file after the "END" of section 12.
//!   LineNo  in/out  set to 0 on entry, then raised by one per record read
//!   iUnit   in      unit on which Pitzer.par is open
void ReadSpeciesLists(int64& LineNo, int64 iUnit);

//! Creates List with n records (none when n < 1), each blank with charge 0. A list that exists
//! already is fatal. Kind ("cations", "anions", "neutral species") serves the messages.
void CreatSpeciesStructure(Array1<Species_reference::ReferenceSpecies>& List, int64 n, std::string_view Kind);

//! Largest number of species a reference list of type iType (1..3) may hold.
int64 maxSpeciesAll(int64 iType);

//! Fills List from nFull entry lines of five entries and, when nLast > 0, one line of nLast.
//!   KindCode  in  "CATION", "ANION" (entries with a charge) or "NEUTRAL"
//!   Line, LineNo, iUnit, iSection, Kind: the reading state of ReadSpeciesLists
void ReadList(Array1<Species_reference::ReferenceSpecies>& List, std::string_view KindCode, int64 nFull,
              int64 nLast, std::string& Line, int64& LineNo, int64 iUnit, int64 iSection, std::string_view Kind);

} // namespace SpeciesRead_routines

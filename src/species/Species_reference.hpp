// Species_reference.hpp
// The reference species lists of the parameter file, one per species type (1 cations, 2 anions,
// 3 neutral species), and the lookups from a symbol or a reference number to a species'
// properties. Water (type 0) is built in and never stored in a list. The lists are created and
// filled once at start-up by the reader of Pitzer.par and only read afterwards.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace Species_reference {

//! Largest charge magnitude of an ion in a reference list: the activity model sizes its tables of
//! charge pairs by the square of the largest charge, and no natural ion exceeds 4.
constexpr int64 MaxCharge = 10;

//! One species of a reference list; a new record holds a blank Name and zeros.
struct ReferenceSpecies {
  std::string Name;        //!< symbol, 12-character field held without trailing blanks
  int64 Charge = 0;        //!< charge number: > 0 cation, < 0 anion, 0 neutral
  int64 iSpeciesRef = 0;   //!< reference number: the record's position in its list
  real16 MolarMass = 0;    //!< [g/mol]
};

//! Reference lists of cations, anions and neutral species, 1..nRefCations etc.; created and
//! filled by ReadSpeciesLists.
inline Array1<ReferenceSpecies> RefCations;
inline Array1<ReferenceSpecies> RefAnions;
inline Array1<ReferenceSpecies> RefNeutrals;
//! Numbers of records of the lists (at most 100 each); written by ReadSpeciesLists.
inline int64 nRefCations = 0;
inline int64 nRefAnions = 0;
inline int64 nRefNeutrals = 0;

//! Molar mass of water [g/mol]: one unit in the last place above the binary128 value nearest to
//! 18.01528, the value every caller of the lookups receives.
constexpr real16 MolarMassWater = 18.015280000000000000000000000000002Q;

//! Symbols compared as blank-padded text: equal when they agree after the shorter has been
//! padded with blanks. Case and leading blanks count.
bool equalPadded(std::string_view a, std::string_view b);

//! Properties of the species Name of type iType (0 water, 1 cation, 2 anion, 3 neutral).
//!   Charge       out  optional
//!   MolarMass    out  optional [g/mol]
//!   iSpeciesRef  out  optional
//!   iError       out  optional; 0 found, 1 Name blank, 2 iType outside 0..3, 3 not found.
//!                     When present no failure is fatal and a failure changes nothing else;
//!                     when absent each failure writes its message and makes the fatal stop.
void getSpeciesPropByName(int64* Charge, real16* MolarMass, int64* iSpeciesRef, int64 iType,
                          std::string_view Name, int64* iError = nullptr);

//! Properties of the species of type iType whose record holds the reference number iSpeciesRef
//! (matched on the record's field, not its position). Every failure is fatal.
//!   Name        out  optional; the symbol cut to NameLength characters
void getSpeciesPropByRef(int64* Charge, real16* MolarMass, int64 iSpeciesRef, int64 iType,
                         std::string* Name = nullptr, size_t NameLength = 12);

} // namespace Species_reference

// Species_reference.cpp
#include "species/Species_reference.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace Species_reference {

namespace {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Strings_routines::fitField;
using Strings_routines::trimmed;

//! The list of a species type 1..3 with its count; nullptr for any other type.
const Array1<ReferenceSpecies>* listOf(int64 iType, int64& n) {
  // Type 0 also gives nullptr, so callers must deal with water before they ask for a list.
  switch (iType) {
    case 1: n = nRefCations; return &RefCations;
    case 2: n = nRefAnions; return &RefAnions;
    case 3: n = nRefNeutrals; return &RefNeutrals;
    default: n = 0; return nullptr;
  }
}

} // namespace

bool equalPadded(std::string_view a, std::string_view b) {
  // The views are swapped so that a is the longer one; without this, "Na" against "Na  " would
  // fail the prefix test. The rest of a must then be blank: "Na" and "Na+" differ because '+' is
  // found at position 2. With equal lengths there is no rest and the prefix decides.
  if (a.size() < b.size()) std::swap(a, b);
  if (a.compare(0, b.size(), b) != 0) return false;
  return a.find_first_not_of(' ', b.size()) == std::string_view::npos;
}

void getSpeciesPropByName(int64* Charge, real16* MolarMass, int64* iSpeciesRef, int64 iType,
                          std::string_view Name, int64* iError) {
  // An empty name counts as blank too. This test comes before the type is looked at, so a blank
  // name with iType 7 gives error 1, not 2. It also keeps a blank name from matching a record
  // whose Name is still blank.
  if (Name.find_first_not_of(' ') == std::string_view::npos) {
    if (iError) {
      *iError = 1;
      return;
    }
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A)", "Error: the input name (parameter type ",
              iType, ") is blank.", "This should not occur. Stop in routine getSpeciesPropByName",
              "(module Species_reference).");
    FatalStop();
  }
  if (iType == 0) {
    // Any other name of type 0 skips the list search and ends as not found, error 3.
    if (equalPadded(Name, "H2O")) {
      if (iError) *iError = 0;
      if (Charge) *Charge = 0;
      if (MolarMass) *MolarMass = MolarMassWater;
      if (iSpeciesRef) *iSpeciesRef = 1;
      return;
    }
  } else {
    int64 n = 0;
    const Array1<ReferenceSpecies>* list = listOf(iType, n);
    if (!list) {
      if (iError) {
        *iError = 2;
        return;
      }
      IO::write(iMsgUnit, "(/, 1X, A, A, A, /, 1X, A, I0, A, /, 1X, A)",
                "Error: the type of the requested species \"", trimmed(Name), "\", which", "is ", iType,
                ", must lie in the range 0-3. Stop in routine", "getSpeciesPropByName (module Species_reference).");
      FatalStop();
    }
    // The first match wins if a symbol occurs twice, and an empty list goes straight to the
    // not-found exit.
    for (int64 i = 1; i <= n; ++i) {
      const ReferenceSpecies& r = (*list)(i);
      if (equalPadded(r.Name, Name)) {
        if (iError) *iError = 0;
        if (Charge) *Charge = r.Charge;
        if (MolarMass) *MolarMass = r.MolarMass;
        // The number comes from the record's own field, the one getSpeciesPropByRef matches on,
        // and not from the loop index.
        if (iSpeciesRef) *iSpeciesRef = r.iSpeciesRef;
        return;
      }
    }
  }
  // Reached both by a type 0 name other than water and by a list without a match; the outputs are
  // still untouched here.
  if (iError) {
    *iError = 3;
    return;
  }
  IO::write(iMsgUnit, "(/, 1X, A, A, A, I0, A, /, 1X, A, /, 1X, A)", "Error: the requested species (name \"",
            trimmed(Name), "\", and type ", iType, ")", "has not been found in the reference list. Stop in routine",
            "getSpeciesPropByName (module Species_reference).");
  FatalStop();
}

void getSpeciesPropByRef(int64* Charge, real16* MolarMass, int64 iSpeciesRef, int64 iType, std::string* Name,
                         size_t NameLength) {
  if (iType == 0) {
    // Water answers only to number 1, the number getSpeciesPropByName gives for it; type 0 with
    // number 2 falls through to the fatal message at the end.
    if (iSpeciesRef == 1) {
      if (Charge) *Charge = 0;
      if (MolarMass) *MolarMass = MolarMassWater;
      if (Name) *Name = fitField("H2O", static_cast<int64>(NameLength));
      return;
    }
  } else {
    int64 n = 0;
    const Array1<ReferenceSpecies>* list = listOf(iType, n);
    if (!list) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the type of requested species no. ",
                iSpeciesRef, " which", "is ", iType, ", must lie in the range 0-3. Stop in routine",
                "getSpeciesPropByRef (module Species_reference).");
      FatalStop();
    }
    for (int64 i = 1; i <= n; ++i) {
      const ReferenceSpecies& r = (*list)(i);
      // The whole list is scanned rather than indexed by iSpeciesRef, so a number of 0 or beyond n
      // is reported as not found and never used as a subscript.
      if (r.iSpeciesRef == iSpeciesRef) {
        if (Charge) *Charge = r.Charge;
        if (MolarMass) *MolarMass = r.MolarMass;
        if (Name) *Name = fitField(r.Name, static_cast<int64>(NameLength));
        return;
      }
    }
  }
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, A)", "Error: the requested solute (number ",
            iSpeciesRef, ", and type ", iType, ")", "has not been found in the reference list. Stop in routine",
            "getSpeciesPropByRef (module Species_reference).");
  FatalStop();
}

} // namespace Species_reference

// Sensitivities_choices.cpp
#include "sensitivity/Sensitivities_choices.hpp"

#include <string_view>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "sensitivity/ReadSensitivities_routines.hpp"
#include "species/KeySpecies_routines.hpp"
#include "species/Tessel_related.hpp"

namespace Sensitivities_choices {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Strings_routines::trimmed;
namespace KS = KeySpecies_routines;
namespace TR = Tessel_related;

namespace {

// The position in this table, counted from 0, is the option number that the user enters as
// iUserSens(1). SetSensChoices gives the required species by the same numbers, so a name that is
// moved or inserted must be followed there: option 12, "mCO2*", is the one that requires CO2.
const FixedArray<std::string_view, 28, 0> Names = {{
    "no derivative",         "mH+",                      "mH+ + mHSO4-",           "mH+ + mHSO4- + mHF",
    "aH+",                   "Harned Cell EMF (V)",      "aH+ . aCl-",             "g(HCl)",
    "g(HCl)(stoich.)",       "special case",             "K*(Calcite)",            "aCa2+ . aCO32-",
    "mCO2*",                 "K*(CO2) (free H+)",        "K*(CO2) (total H+)",     "K*(CO2) (seawater H+)",
    "K*(HCO3) (free H+)",    "K*(HCO3) (total H+)",      "K*(HCO3) (seawater H+)", "K*(B(OH)4) (free H+)",
    "K*(B(OH)4) (total H+)", "K*(B(OH)4) (seawater H+)", "K*(H2O) (free H+)",      "K*(H2O) (total H+)",
    "K*(H2O) (seawater H+)", "K*(HF) (free H+)",         "K*(HF) (total H+)",      "K*(HSO4) (free H+)",
}};

//! A required species: its type, its key-species position and its symbol.
struct Required {
  // 1 cation, 2 anion, 3 neutral species, the numbering that SymbolOf and CheckSpeciesMolalities
  // select by.
  int64 iType;
  // A pointer to the key-species variable; the position is read only when require copies it into a
  // record.
  const int64* iSpecies;
  std::string_view Symbol;
};

// Replaces the requirements of c by the given list, in its order, which is also the order in which
// messages show them. The positions are copied as they are at this moment, and 0 stands for a
// species the system does not have.
void require(SensChoice& c, std::initializer_list<Required> species) {
  c.nSpecies = 0;
  for (const Required& r : species) {
    ++c.nSpecies;
    c.iType(c.nSpecies) = r.iType;
    c.iSpecies(c.nSpecies) = *r.iSpecies;
    c.Symbol(c.nSpecies) = std::string(r.Symbol);
  }
}

const std::string_view FileName = "BRN.sen";

// iElement is the number of the entry within iUserSens. A second entry of 5, for instance, is
// reported as iUserSens(2) with the permitted range 0 to 2.
void RangeStop(int64 iElement, int64 Value, int64 Lo, int64 Hi) {
  IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, I0, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)",
            "Error: the value of the integer entered in file ", FileName, " for", "iUserSens(", iElement,
            "), whcih is ", Value, ", is outside the permitted", "range of ", Lo, " to ", Hi,
            ". Stop in routine CheckiUserSensBoth", "(module Sensitivities_choices).");
  FatalStop();
}

//! The symbol a message shows for required species k of a record: the system's own when the
//! species is present, else the key-species symbol.
std::string_view SymbolOf(const SensChoice& c, int64 k) {
  // A position outside the list of its type, such as 0 for an absent species, leaves the switch
  // and falls back to the symbol given in SetSensChoices.
  const int64 s = c.iSpecies(k);
  switch (c.iType(k)) {
    case 1: if (s >= 1 && s <= TR::NC) return trimmed(TR::CatNames(s)); break;
    case 2: if (s >= 1 && s <= TR::NA) return trimmed(TR::AnNames(s)); break;
    case 3: if (s >= 1 && s <= TR::NN) return trimmed(TR::NeutNames(s)); break;
    default: break;
  }
  return c.Symbol(k);
}

std::string Quoted(std::string_view Name) { return "\"" + std::string(trimmed(Name)) + "\""; }

} // namespace

// Builds the 28 records anew from the current key-species positions. It must run after these
// positions are set, and again when the chemical system changes, because the records hold copies.
void SetSensChoices() {
  for (int64 n = 0; n <= 27; ++n) {
    SensChoice& c = SensChoices(n);
    // Clears what an earlier call left. Options 0 and 9 get no list below and so keep the species
    // count of a fresh record.
    c = SensChoice{};
    c.Name = std::string(Names(n));
  }
  const Required H{1, &KS::iH, "H"}, CL{2, &KS::iCl, "CL"}, CA{1, &KS::iCa, "CA"}, CO3{2, &KS::iCO3, "CO3"},
      HCO3{2, &KS::iHCO3, "HCO3"}, CO2{3, &KS::iCO2, "CO2"}, BOH4{2, &KS::iBOH4, "BOH4"},
      BOH3{3, &KS::iBOH3, "BOH3"}, OH{2, &KS::iOH, "OH"}, F{2, &KS::iF, "F"}, HF{3, &KS::iHF, "HF"},
      HSO4{2, &KS::iHSO4, "HSO4"}, SO4{2, &KS::iSO4, "SO4"};
  // The ranges follow the positions in Names. Options 2 and 3 add mHSO4- and mHF to mH+, yet only
  // H is required for them.
  for (int64 n = 1; n <= 4; ++n) require(SensChoices(n), {H});
  for (int64 n = 5; n <= 8; ++n) require(SensChoices(n), {H, CL});
  for (int64 n = 10; n <= 11; ++n) require(SensChoices(n), {CA, CO3});
  require(SensChoices(12), {CO2});
  // Options that differ only in the hydrogen ion scale (free, total, seawater) share one list,
  // here for K*(CO2).
  for (int64 n = 13; n <= 15; ++n) require(SensChoices(n), {H, HCO3, CO2});
  for (int64 n = 16; n <= 18; ++n) require(SensChoices(n), {H, HCO3, CO3});
  for (int64 n = 19; n <= 21; ++n) require(SensChoices(n), {H, BOH4, BOH3});
  for (int64 n = 22; n <= 24; ++n) require(SensChoices(n), {H, OH});
  for (int64 n = 25; n <= 26; ++n) require(SensChoices(n), {H, F, HF});
  require(SensChoices(27), {H, HSO4, SO4});
  // Option 0 has no quantity to take a logarithm of, and option 5 is a cell voltage. This has to
  // follow the loop that resets the records.
  SensChoices(0).lLogAllowed = false;
  SensChoices(5).lLogAllowed = false;
}

void CheckiUserSensBoth() {
  const FixedArray<int64, 3>& H = ReadSensitivities_routines::iUserSensH;
  const FixedArray<int64, 10>& Other = ReadSensitivities_routines::iUserSensOther;
  // The tests below read the records, so these are brought up to date with the current system
  // first.
  SetSensChoices();
  // Must precede the next line, where the entry is used as an index into the records 0..27.
  if (H(1) < 0 || H(1) > 27) RangeStop(1, H(1), 0, 27);
  const SensChoice& c = SensChoices(H(1));
  bool lMissing = false;
  // Position 0 marks an absent species. An option without required species skips the loop and
  // passes.
  for (int64 k = 1; k <= c.nSpecies; ++k) lMissing = lMissing || c.iSpecies(k) == 0;
  if (lMissing) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, 3A)",
              "Error: one or more of the chemical species required for the",
              "sensitivity calculation specified in file ", FileName, " is not",
              "present in the currently defined chemical system. The",
              "requested calculation is noted below, and the solute species",
              "that must be present. Stop in routine CheckiUserSensBoth", "(module Sensitivities_choices).",
              "Calculation ", Quoted(c.Name), ", and the required species are:");
    // Lists the whole requirement of the option, including the species that are present.
    for (int64 k = 1; k <= c.nSpecies; ++k) IO::write(iMsgUnit, "(1X, A)", SymbolOf(c, k));
    FatalStop();
  }
  if (H(2) < 0 || H(2) > 2) RangeStop(2, H(2), 0, 2);
  // Both non-zero settings, 1 and 2, ask for a logarithm and are refused for options 0 and 5.
  if (H(2) > 0 && !c.lLogAllowed) {
    IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
              "Error: invalid input option in file ", FileName, ". A log10() of",
              "the quantity selected for the sensitivity calculation is not",
              "permitted. The requested calculation is noted below. Stop",
              "in routine CheckiUserSensBoth (module Sensitivities_choices).", Quoted(c.Name));
    FatalStop();
  }
  if (H(3) < 0 || H(3) > 1) RangeStop(3, H(3), 0, 1);
  for (int64 k = 1; k <= 10; ++k) {
    // The first of the ten entries that is neither 0 nor 1 ends the run.
    if (Other(k) == 0 || Other(k) == 1) continue;
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, /, 1X, 3A, /, 1X, A)",
              "Error: the option values for calculating partial derivatives",
              "of solute molalities, activity coefficients, and osmotic",
              "coefficient and water activity, must be 1 or 0. These values", "are in file ", FileName,
              ". Stop in routine CheckiUserSensBoth", "(module Sensitivities_choices).");
    FatalStop();
  }
}

void CheckSpeciesMolalities(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  // Relies on CheckiUserSensBoth having run before: it fills the records and makes sure that this
  // index lies within 0..27.
  const SensChoice& c = SensChoices(ReadSensitivities_routines::iUserSensH(1));
  bool lFound = false;
  for (int64 k = 1; k <= c.nSpecies; ++k) {
    const Array1<real16>& m = c.iType(k) == 1 ? mCat : c.iType(k) == 2 ? mAn : mNeut;
    // An absent species (position 0) has no molality: it is listed with the zero ones.
    if (c.iSpecies(k) >= 1 && m(c.iSpecies(k)) > 0) continue;
    // The heading is written once, ahead of the first species found. For option 13 with only HCO3
    // at zero, the heading and that one symbol appear.
    if (!lFound)
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, 3A)",
                "Error: one or more of the chemical species required for the",
                "sensitivity calculation specified in file ", FileName, " has a",
                "molality of zero in the current solution. The requested",
                "requested calculation is noted below, and the solute species",
                "that have zero molality. Stop in routine CheckSpeciesMolalities", "(module Sensitivities_choices).",
                "Calculation ", Quoted(c.Name), ", and the required species are:");
    lFound = true;
    IO::write(iMsgUnit, "(1X, A)", SymbolOf(c, k));
  }
  // Stops only after the loop, so that the message names each required species without a positive
  // molality and not just the first.
  if (lFound) FatalStop();
}

} // namespace Sensitivities_choices

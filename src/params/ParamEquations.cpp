// ParamEquations.cpp
#include "params/ParamEquations.hpp"

#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/Tessel_related.hpp"
#include "params/ParamModels_reference.hpp"
#include "species/Utility_routines.hpp"

namespace ParamEquations {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using ParamEquations_reference::ParamEqn;

// Starts again at entry 1 and replaces the count at the end, so whatever the list held before is
// dropped. It therefore has to run before the addParamEquation calls, whose entries would
// otherwise be lost, and before addEquationsToBase reads the list.
void addModelEquations(int64 iModel) {
  EquationListEntry Entry;
  int64 n = 0, nEntries = 0;
  // Only the number of entries and the Debye-Hueckel code are wanted; null is passed for the two
  // other header values.
  ParamModels_reference::getModelHeader(&nEntries, nullptr, nullptr, &Tessel_related::iDH, iModel);
  for (int64 j = 1; j <= nEntries; ++j) {
    int64 iParam = 0, iEqnRef = 0;
    ParamModels_reference::getModelEntry(iParam, iEqnRef, iModel, j);
    // Assigns the catalogue part of Entry only; iModel belongs to the derived type and is set
    // further down. The record is a copy, so the changes made to it below do not reach the
    // catalogue.
    static_cast<ParamEqn&>(Entry) = ParamEquations_reference::get_ParamEquation(iParam, iEqnRef);
    // Has to precede the conversion below, because the test looks species up by reference number
    // and iSpeciesRef still holds those at this point. One absent species is enough to leave the
    // equation out.
    if (!allSpeciesPresent(Entry.iSpeciesRef.first(Entry.nSpecies), Entry.iType.first(Entry.nSpecies)))
      continue;
    // Changes reference numbers into positions in the current system, in place. The test above has
    // ruled out 0 for types 1 to 3. Places beyond nSpecies keep their catalogue values.
    for (int64 k = 1; k <= Entry.nSpecies; ++k)
      Entry.iSpeciesRef(k) = Utility_routines::getSpeciesByRef(Entry.iSpeciesRef(k), Entry.iType(k));
    Entry.iModel = iModel;
    // n counts the entries kept, not those read, so the list has no gaps: if entries 2 and 4 of a
    // five-entry model are left out, entries 1, 3 and 5 land at 1, 2 and 3.
    EquationList(++n) = Entry;
  }
  nEquationList = n;
}

// The two spans are read in parallel by the index of iSpeciesRef, so iType must be at least as
// long.
bool allSpeciesPresent(std::span<const int64> iSpeciesRef, std::span<const int64> iType) {
  using namespace Tessel_related;
  for (size_t k = 0; k < iSpeciesRef.size(); ++k) {
    const int64 iRef = iSpeciesRef[k];
    switch (iType[k]) {
      case 1: case 2: case 3:
        // Position 0 is the answer for a species that the current system does not contain.
        if (Utility_routines::getSpeciesByRef(iRef, iType[k]) == 0) return false;
        break;
      default: break;
    }
  }
  return true;
}

// Looks for an entry of the same type and species first and appends only when there is none, so an
// interaction named in the master file overrides the model's choice, and a later call for the same
// interaction overrides an earlier one. iSpecies holds positions in the current system, as the
// list does.
void addParamEquation(std::span<const std::string> Names, std::span<const int64> iType,
                      std::span<const int64> iSpecies, int64 iEqnRef, int64 iParam) {
  if (Names.size() != iSpecies.size() || Names.size() != iType.size()) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I2, A, /, 1X, A, /, 1X, A)",
              "Error: the numbers of names, species numbers, and species", "types (input for Pitzer parameter number ",
              iParam, ") must all", "be the same. Stop in routine addParamEquation (module",
              "ParamEquations). Diagnostic information follows:");
    std::vector<std::string> Trimmed;
    for (const std::string& s : Names) Trimmed.emplace_back(Strings_routines::trimmed(s));
    IO::write(iMsgUnit, "(1X, A, I1, A, 3(A, '  '))", "Names (", static_cast<int64>(Names.size()), "): ", Trimmed);
    IO::write(iMsgUnit, "(1X, A, I1, A, 3(I3, '  '))", "Species numbers (", static_cast<int64>(iSpecies.size()),
              "): ", iSpecies);
    IO::write(iMsgUnit, "(1X, A, I1, A, 3(I1, '  '))", "Species types (", static_cast<int64>(iType.size()), "): ",
              iType);
    FatalStop();
  }
  const int64 n = static_cast<int64>(iSpecies.size());
  // The search covers entries from the model and from earlier calls alike.
  for (int64 i = 1; i <= nEquationList; ++i) {
    EquationListEntry& Entry = EquationList(i);
    if (Entry.iParam != iParam) continue;
    // Entries of one type must agree on the number of species. This also ensures that the two sets
    // compared below have the same length.
    if (Entry.nSpecies != n) {
      IO::write(iMsgUnit, "(/, 1X, A, I1, A, /, 1X, A, I2, A, /, 1X, A, /, 1X, A, I1, A, I3, A, /, 1X, A)",
                "Error: the number of interacting species (", n, ") that has",
                "been input for Pitzer parameter number ", iParam, " does not",
                "not agree with the number found for the same parameter", "in the equation list (", Entry.nSpecies,
                " species for equation ", i, ").", "Stop in routine addParamEquation (module ParamEquations).");
      FatalStop();
    }
    // Both sides are positions in the current system. Comparing reference numbers with positions
    // would give false matches, which is why each entry is converted when it is stored.
    if (Utility_routines::sameSpecies(Entry.iSpeciesRef.first(n), iSpecies, iParam)) {
      // The master file's equation replaces the model's where it stands.
      static_cast<ParamEqn&>(Entry) = ParamEquations_reference::get_ParamEquation(iParam, iEqnRef);
      // The record just copied brought the catalogue's reference numbers with it, so they are
      // overwritten with positions. The list counts from 1 and the span from 0, hence k - 1.
      for (int64 k = 1; k <= n; ++k) Entry.iSpeciesRef(k) = iSpecies[k - 1];
      Entry.iModel = 0;
      // The entry was replaced where it stands, so nEquationList stays as it was.
      return;
    }
  }
  ++nEquationList;
  // The count is raised first and tested before the entry is touched: with 686 entries in use the
  // new one goes to 687, the last place, while with 687 the count becomes 688 and the run ends.
  if (nEquationList > MaxEquationList) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A)",
              "Error: the number of parameter equations specified for the", "current chemical system (", nEquationList,
              ") exceeds the size of the", "list that holds them (EquationList). This should not occur",
              "because it should be able to hold all equations. Stop in",
              "routine addParamEquation (module ParamEquations).");
    FatalStop();
  }
  EquationListEntry& Entry = EquationList(nEquationList);
  static_cast<ParamEqn&>(Entry) = ParamEquations_reference::get_ParamEquation(iParam, iEqnRef);
  for (int64 k = 1; k <= n; ++k) Entry.iSpeciesRef(k) = iSpecies[k - 1];
  Entry.iModel = 0;
}

// Runs after the list is complete. The parameter type selects the Base array, and the species
// positions are its subscripts. For interactions with interchangeable species the same entry is
// written under each order, so that later code finds it whichever order it uses.
void addEquationsToBase() {
  using namespace ParamsBase_routines;
  for (int64 i = 1; i <= nEquationList; ++i) {
    const EquationListEntry& Entry = EquationList(i);
    const int64 n = Entry.nSpecies, iParam = Entry.iParam;
    // All three places are read whatever the type. The cases below use only as many as their type
    // has species, so s3 has no meaning for a pair.
    const int64 s1 = Entry.iSpeciesRef(1), s2 = Entry.iSpeciesRef(2), s3 = Entry.iSpeciesRef(3);
    // Keeps the loop over the species and the printout of the first n of them within the three
    // places of iSpeciesRef.
    if (n < 1 || n > 3) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, I0, A, I0, A, /, 1X, A, /, 1X, A)",
                "Error: the number of interacting species (", n, ") in element", i,
                " of EquationList for parameter type ", iParam, " must lie in",
                "the range 1 to 3. Stop in routine addEquationsToBase (module", "ParamEquations).");
      FatalStop();
    }
    // The positions become subscripts of arrays that count from 1, so a 0, meaning a species
    // outside the current system, must not reach the switch.
    bool positive = true;
    for (int64 k = 1; k <= n; ++k) positive = positive && Entry.iSpeciesRef(k) > 0;
    if (!positive) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, /)",
                "Error: the number of interacting species associated with", "parameter type ", iParam, " in element ",
                i, " of EquationList", "is equal to ", n, ", but one of the species is numbered zero",
                "which is not allowed. The species numbers are printed below.",
                "Stop in routine addEquationsToBase (module ParamEquations).");
      IO::write(iMsgUnit, "(1X, *(I0, '  '))", Entry.iSpeciesRef.first(n));
      FatalStop();
    }
    switch (iParam) {
      // Type 1 has a record type of its own and goes through the first argument; all other types
      // use the second. Cation and anion have fixed places, so one write is enough.
      case 1: CopyEqnToBase(&BC_ca(s1, s2), nullptr, i); break;
      case 2:
        // Two cations may be named in either order: for positions 2 and 5 both (2, 5) and (5, 2)
        // are set. Writing one alone would leave the other without its equation.
        CopyEqnToBase(nullptr, &Base_Theta_cc(s1, s2), i);
        CopyEqnToBase(nullptr, &Base_Theta_cc(s2, s1), i);
        break;
      case 3:
        // Only the two cations change places; the anion stays third.
        CopyEqnToBase(nullptr, &Base_Psi_cca(s1, s2, s3), i);
        CopyEqnToBase(nullptr, &Base_Psi_cca(s2, s1, s3), i);
        break;
      case 4:
        CopyEqnToBase(nullptr, &Base_Theta_aa(s1, s2), i);
        CopyEqnToBase(nullptr, &Base_Theta_aa(s2, s1), i);
        break;
      case 5:
        CopyEqnToBase(nullptr, &Base_Psi_aac(s1, s2, s3), i);
        CopyEqnToBase(nullptr, &Base_Psi_aac(s2, s1, s3), i);
        break;
      // A species interacting with itself needs a single subscript.
      case 6: CopyEqnToBase(nullptr, &Base_Lambda_n2(s1), i); break;
      case 7: CopyEqnToBase(nullptr, &Base_Mu__n3(s1), i); break;
      case 8:
        CopyEqnToBase(nullptr, &Base_Lambda_nn(s1, s2), i);
        CopyEqnToBase(nullptr, &Base_Lambda_nn(s2, s1), i);
        break;
      case 9: CopyEqnToBase(nullptr, &Base_Lambda_nc(s1, s2), i); break;
      case 10: CopyEqnToBase(nullptr, &Base_Lambda_na(s1, s2), i); break;
      case 11: CopyEqnToBase(nullptr, &Base_Eta_nca(s1, s2, s3), i); break;
      case 12: CopyEqnToBase(nullptr, &Base_LambdaStar_nc(s1, s2), i); break;
      case 13: CopyEqnToBase(nullptr, &Base_LambdaStar_na(s1, s2), i); break;
      case 14: CopyEqnToBase(nullptr, &Base_LambdaStar_n2(s1), i); break;
      // Not mirrored, although both species are neutral: one of them counts twice in the
      // interaction, so exchanging the places would denote a different one.
      case 15: CopyEqnToBase(nullptr, &Base_Mu_n2n(s1, s2), i); break;
      case 16:
        // Three interchangeable neutrals have 3 x 2 x 1 = 6 orders, and each is written.
        CopyEqnToBase(nullptr, &Base_Mu_nnn(s1, s2, s3), i);
        CopyEqnToBase(nullptr, &Base_Mu_nnn(s1, s3, s2), i);
        CopyEqnToBase(nullptr, &Base_Mu_nnn(s2, s1, s3), i);
        CopyEqnToBase(nullptr, &Base_Mu_nnn(s2, s3, s1), i);
        CopyEqnToBase(nullptr, &Base_Mu_nnn(s3, s1, s2), i);
        CopyEqnToBase(nullptr, &Base_Mu_nnn(s3, s2, s1), i);
        break;
      case 17: CopyEqnToBase(nullptr, &Base_Mu_n2c(s1, s2), i); break;
      case 18:
        CopyEqnToBase(nullptr, &Base_Mu_nnc(s1, s2, s3), i);
        CopyEqnToBase(nullptr, &Base_Mu_nnc(s2, s1, s3), i);
        break;
      case 19: CopyEqnToBase(nullptr, &Base_Mu_n2a(s1, s2), i); break;
      case 20:
        CopyEqnToBase(nullptr, &Base_Mu_nna(s1, s2, s3), i);
        CopyEqnToBase(nullptr, &Base_Mu_nna(s2, s1, s3), i);
        break;
      case 21: CopyEqnToBase(nullptr, &Base_Nu_nc2(s1, s2), i); break;
      case 22:
        // Here the neutral comes first, so the like species are in places 2 and 3 and those are
        // exchanged; types 18 and 20 exchange places 1 and 2 instead.
        CopyEqnToBase(nullptr, &Base_Nu_ncc(s1, s2, s3), i);
        CopyEqnToBase(nullptr, &Base_Nu_ncc(s1, s3, s2), i);
        break;
      case 23: CopyEqnToBase(nullptr, &Base_Nu_na2(s1, s2), i); break;
      case 24:
        CopyEqnToBase(nullptr, &Base_Nu_naa(s1, s2, s3), i);
        CopyEqnToBase(nullptr, &Base_Nu_naa(s1, s3, s2), i);
        break;
      default:
        IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, I0, A, /, 1X, A, /, 1X, A)", "Error: the parameter type (",
                  iParam, ") specified in element", i, " of EquationList is invalid (it must lie in the range",
                  "1 to 24. Stop in routine addEquationsToBase (module", "ParamEquations).");
        FatalStop();
    }
  }
}

// The pointer that is not null selects the record type, which lets one routine serve every case of
// addEquationsToBase. When BC is given, Base is not looked at.
void CopyEqnToBase(ParamsBase_routines::BaseParamBC* BC, ParamsBase_routines::BaseParam* Base, int64 i) {
  const EquationListEntry& Entry = EquationList(i);
  if (BC) {
    BC->iEqnRef = Entry.iEqnRef;
    BC->iModel = Entry.iModel;
    BC->lEqnT = Entry.lEqnT;
    BC->lEqnP = Entry.lEqnP;
  } else if (Base) {
    Base->iEqnRef = Entry.iEqnRef;
    Base->iModel = Entry.iModel;
    Base->lEqnT = Entry.lEqnT;
    Base->lEqnP = Entry.lEqnP;
    // BaseParam alone receives lSym; the BC branch has no counterpart.
    Base->lSym = Entry.lSym;
  }
}

} // namespace ParamEquations

// ReactionEquations_List.cpp
#include "reactions/ReactionEquations_List.hpp"

#include <new>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/Tessel_related.hpp"
#include "reactions/ReactionEquations_Reference.hpp"
#include "reactions/ReactionEquations_Values.hpp"
#include "species/Species_reference.hpp"

namespace ReactionEquations_List {

using FatalStop_routines::iMsgUnit;

namespace {

// Are the reactants and the product of a built-in equation (reference numbers) all in the system?
bool allSpeciesPresent(const ReactionEqn& e) {
  // The spans cover the nReactants leading slots; slots between them and the product in slot 6
  // hold no species and must not be tested.
  const std::span<const int64> types(e.iType.begin(), static_cast<size_t>(e.nReactants));
  const std::span<const int64> species(e.iSpecies.begin(), static_cast<size_t>(e.nReactants));
  return ReactionSpeciesPresent(types, species) &&
         ReactionSpeciesPresent(std::span<const int64>(&e.iType(6), 1), std::span<const int64>(&e.iSpecies(6), 1));
}

// Position of the first entry whose product is that of e, 0 when none.
int64 findProduct(const ReactionEqn& e) {
  // Numbers are compared as they stand, so e must already hold positions in the current system, as
  // the list entries do. Reference numbers would match the wrong product.
  for (int64 j = 1; j <= nReactionList; ++j) {
    const ReactionEqn& f = ReactionList(j).Eqn;
    if (f.iType(6) == e.iType(6) && f.iSpecies(6) == e.iSpecies(6)) return j;
  }
  return 0;
}

// Overwrites the entry of the same product, or appends.
void putEntry(const ReactionListEntry& entry) {
  // A replaced entry keeps its place in the list, which matters because CalcAllGef solves the
  // reactions in list order. A new product goes to the end.
  int64 j = findProduct(entry.Eqn);
  if (j == 0) j = ++nReactionList;
  ReactionList(j) = entry;
}

// Is the reference number in the first n elements of the list?
template <int64 N>
int64 findRef(const FixedArray<int64, N>& ref, int64 n, int64 iSpeciesRef) {
  // With the list 7, 3, 9 and n = 3, reference number 3 gives position 2. An n of 0 gives 0, the
  // mark for a species that is absent.
  for (int64 k = 1; k <= n; ++k)
    if (ref(k) == iSpeciesRef) return k;
  return 0;
}

// Turns a reference number into the position within its type. Water (type 0) falls to the default
// and gives 0, so callers deal with it before they come here.
int64 positionInSystem(int64 iType, int64 iSpeciesRef) {
  using namespace Tessel_related;
  switch (iType) {
    case 1: return findRef(iCatRef, NC, iSpeciesRef);
    case 2: return findRef(iAnRef, NA, iSpeciesRef);
    case 3: return findRef(iNeutRef, NN, iSpeciesRef);
    default: return 0;
  }
}

} // namespace

// Takes reference numbers, not positions, and needs iSpecies to be at least as long as iType.
// Empty lists count as present. A type outside 0 to 3 also passes here; ConvertSpecies is the one
// that stops on it.
bool ReactionSpeciesPresent(std::span<const int64> iType, std::span<const int64> iSpecies) {
  for (size_t k = 0; k < iType.size(); ++k) {
    const int64 t = iType[k], s = iSpecies[k];
    if (t == 0) {
      if (s != 1) return false;
    } else if (t >= 1 && t <= 3) {
      if (positionInSystem(t, s) == 0) return false;
    }
  }
  return true;
}

// Replaces reference numbers by positions in place, so it must run once per equation: a second
// pass would take the positions for reference numbers. Types are left unchanged. AddModelReactions
// and MergeStoredReactions test for presence first, so an equation with an absent species is
// skipped there and does not reach the stop below.
void ConvertSpecies(FixedArray<int64, 6>& iType, FixedArray<int64, 6>& iSpecies, int64 nReactants) {
  for (int64 i = 1; i <= 6; ++i) {
    // With nReactants = 2 the slots handled are 1, 2 and 6.
    if (i > nReactants && i != 6) continue;
    const int64 t = iType(i);
    if (t == 0) {
      // Water has number 1 both as reference and as position, so nothing needs converting.
      if (iSpecies(i) == 1) continue;
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A)", "Error: water (type number 0) must have species number 1, not ",
                iSpecies(i), ". Stop in routine", "ConvertSpecies (module ReactionEquations_List).");
      FatalStop_routines::FatalStop();
    }
    if (t < 0 || t > 3) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, A)", "Error: the type number (", t, ") of species ", i,
                " is not recognised. Stop in routine", "ConvertSpecies (module ReactionEquations_List).");
      FatalStop_routines::FatalStop();
    }
    const int64 k = positionInSystem(t, iSpecies(i));
    if (k > 0) {
      iSpecies(i) = k;
      continue;
    }
    std::string name;
    // The name is looked up for the message alone.
    Species_reference::getSpeciesPropByRef(nullptr, nullptr, iSpecies(i), t, &name);
    IO::write(iMsgUnit, "(/, 1X, A, A, A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: species ",
              std::string(Strings_routines::trimmed(name)), " (absolute species number ", iSpecies(i), ", and",
              "type number ", t, ") is not in this chemical system. Stop",
              "in routine ConvertSpecies (module ReactionEquations_List).");
    FatalStop_routines::FatalStop();
  }
}

// Starts the list afresh: entries are written from position 1 and the old count is replaced at the
// end. It therefore has to run before the merge routines, whose additions it would otherwise
// discard.
void AddModelReactions(int64 iModel) {
  int64 n = 0;
  for (int64 j = 1; j <= ReactionModels_reference::get_nReactions(iModel); ++j) {
    const int64 e = ReactionModels_reference::get_iEqnRefbyIndex(iModel, j);
    ReactionEqn eqn;
    int64 iPosition = 0;
    ReactionEquations_Reference::getPropReactReference(e, &eqn, nullptr, nullptr, &iPosition);
    // A skipped equation leaves no gap, because n advances on accepted ones alone: if the second
    // of three is absent, the third becomes entry 2.
    if (!allSpeciesPresent(eqn)) continue;
    ConvertSpecies(eqn.iType, eqn.iSpecies, eqn.nReactants);
    ReactionListEntry& entry = ReactionList(++n);
    entry.Source = "M";
    entry.iPosition = iPosition;
    entry.iModel = iModel;
    entry.iEqnRef = e;
    entry.Eqn = eqn;
  }
  // Set after the loop, also to 0 when no equation fits, so entries left from a longer earlier
  // list fall outside the count.
  nReactionList = n;
}

// Reads name and equation number pairs from one line into StoredEqn. Nothing is added to the
// reaction list here; MergeStoredReactions does that later.
void AddStoredReactions(std::string_view Line) {
  std::string copy(Strings_routines::trimmed(Line));
  if (copy.find_first_not_of(' ') == std::string::npos) {
    // A blank line means no stored equations; the zero count keeps MergeStoredReactions from
    // touching StoredEqn.
    nStoredEqn = 0;
    return;
  }
  // Commas become blanks so that the count below has one separator to look for. The error texts
  // show the line in this changed form.
  for (char& c : copy)
    if (c == ',') c = ' ';
  const std::string shown = Strings_routines::padField(copy, 75);

  int64 count = 0;
  // A word starts at a non-blank that is first or follows a blank. "A, 2, B, 5" becomes four words
  // and so two pairs; "A, 2, B" gives three and stops the run. A name with a blank inside would
  // count as two words.
  for (size_t k = 0; k < copy.size(); ++k)
    if (copy[k] != ' ' && (k == 0 || copy[k - 1] == ' ')) ++count;
  if (count % 2 != 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, //, 1X, A, A, A)",
              "Error: the reactions must be specified as {Name, iEqn}",
              "pairs in the .mst (master) file, but there is an odd", "number of entities on the line (a total of ",
              count, "). Stop in", "routine AddStoredReactions (module ReactionEquations_List).", "The first ", 75,
              " characters of Line are", "shown below:", "\"", shown, "\"");
    FatalStop_routines::FatalStop();
  }

  nStoredEqn = count / 2;
  try {
    StoredEqn.allocate(nStoredEqn);
  } catch (const std::bad_alloc&) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
              "Error: failed to allocate variable StoredEqn of size ", nStoredEqn, ".", "The value of iError is ", 1,
              ". Stop in routine", "AddStoredReactions (module ReactionEquations_List).");
    FatalStop_routines::FatalStop();
  }

  // The targets refer to the elements of StoredEqn, so the array must have its final size before
  // they are collected. Name and number alternate in the order they have on the line.
  std::vector<IO::Target> targets;
  for (StoredEquation& s : StoredEqn) {
    targets.push_back(IO::target(s.Name));
    targets.push_back(IO::target(s.iEqn));
  }
  // State -1 means the line ended before every target was filled, a positive state that an item
  // could not be read, such as text where a number is due.
  const int64 state = IO::readListTargets(copy, targets);
  if (state == -1) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A, //, 1X, A, A, A)",
              "Error: end of line reached while trying to read ", nStoredEqn, "equations specified in section ", 6,
              " of the .mst (master)", "file. The value of IOSTAT is ", state, ". Stop in routine ",
              "AddStoredReactions (module ReactionEquations_List). The", "first ", 75,
              " characters of Line are shown below:", "\"", shown, "\"");
    FatalStop_routines::FatalStop();
  }
  if (state > 0) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A, //, 1X, A, A, A)",
              "Error: failure while trying to read ", nStoredEqn, " equations", "specified in section ", 6,
              " of the .mst (master) file. The", "value of IOSTAT is ", state, ". Stop in routine ",
              "AddStoredReactions (module ReactionEquations_List). The", "first ", 75,
              " characters of Lineare shown below:", "\"", shown, "\"");
    FatalStop_routines::FatalStop();
  }
  // Brings the names to the fixed width of 12 characters before they are used to look up
  // equations.
  for (StoredEquation& s : StoredEqn) s.Name = Strings_routines::fitField(s.Name, 12);
}

// Value reactions are copied without ConvertSpecies, so their species numbers must already be
// positions in the current system. Each takes the place of an entry with the same product,
// whatever its source.
void MergeValueReactions() {
  // A second value reaction for the same product replaces the first also when the list starts
  // empty: two entries for one product would give the solver two variables for one species.
  for (int64 i = 1; i <= ReactionEquations_Values::nReactionValues; ++i) {
    ReactionListEntry entry;
    entry.Source = "V";
    // CalcKEql finds the reaction again through this position; model and reference number do not
    // apply and are 0.
    entry.iPosition = i;
    entry.iModel = 0;
    entry.iEqnRef = 0;
    entry.Eqn = ReactionEquations_Values::ReactionValues(i).Eqn;
    putEntry(entry);
  }
}

// Needs the names and numbers read by AddStoredReactions. As each equation replaces an entry with
// the same product, the merge routine called last decides which reaction a product keeps.
void MergeStoredReactions() {
  for (int64 i = 1; i <= nStoredEqn; ++i) {
    const int64 e = ReactionEquations_Reference::get_iEqnRef(StoredEqn(i).iEqn, StoredEqn(i).Name);
    ReactionListEntry entry;
    int64 iPosition = 0;
    ReactionEquations_Reference::getPropReactReference(e, &entry.Eqn, nullptr, nullptr, &iPosition);
    // Tested while the equation still holds reference numbers; ConvertSpecies must follow before
    // putEntry, which compares products by position.
    if (!allSpeciesPresent(entry.Eqn)) continue;
    ConvertSpecies(entry.Eqn.iType, entry.Eqn.iSpecies, entry.Eqn.nReactants);
    entry.Source = "S";
    entry.iPosition = iPosition;
    entry.iModel = 0;
    entry.iEqnRef = e;
    putEntry(entry);
  }
}

// Copies out the properties for which the caller passes a pointer; a null pointer for Source,
// iPosition, iEqnRef or iModel leaves that property out. The equation's own properties go through
// getEqnProps, which also receives iSpeciesReac.
void getPropReactList(int64 I, const int64* iSpeciesReac, ReactionEqn* Eqn, int64* nReactants, int64* iType,
                      int64* iSpecies, real16* Stoich, std::string* Name, std::string* Source, int64* iPosition,
                      int64* iEqnRef, int64* iModel) {
  if (I < 1 || I > maxReactionList) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the value of argument I (", I,
              ") must be greater than", "or equal to 1, and less than or equal to SIZE(ReactionList)", "(",
              maxReactionList, "). Stop in routine getPropReactList (module", "ReactionEquations_List).");
    FatalStop_routines::FatalStop();
  }
  const ReactionListEntry& r = ReactionList(I);
  if (iSpeciesReac) {
    const int64 k = *iSpeciesReac;
    // With two reactants 1, 2 and 6 are accepted, while 3 stops the run because that slot holds no
    // species. The product slot is valid for any number of reactants.
    if ((k < 1 || k > r.Eqn.nReactants) && k != 6) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
                "Error: the value of argument iSpeciesReac (", k, ") must be",
                "greater than or equal to 1 and less than or equal to the", "number of reactants nReactants (",
                r.Eqn.nReactants, "), or equal to the", "product value (", 6, "). Stop in routine getPropReactList",
                "(module ReactionEquations_List).");
      FatalStop_routines::FatalStop();
    }
  }
  ReactionEquations_Values::getEqnProps(r.Eqn, iSpeciesReac, Eqn, nReactants, iType, iSpecies, Stoich, Name);
  if (Source) *Source = r.Source;
  if (iPosition) *iPosition = r.iPosition;
  if (iEqnRef) *iEqnRef = r.iEqnRef;
  if (iModel) *iModel = r.iModel;
}

void PrintReactionList() {
  const int64 u = FatalStop_routines::iDiaUnit;
  IO::write(u, "(//, 1X, A, A, //, 1X, A)", "C O N T E N T S   O F   T H E   R e a c t i o n s ",
            "L i s t   S T R U C T U R E", std::string(77, '='));
  IO::write(u, "(//, 1X, A, I0)", "Number of reactions for this system = ", nReactionList);
  for (int64 i = 1; i <= nReactionList; ++i) {
    const ReactionListEntry& r = ReactionList(i);
    const ReactionEqn& e = r.Eqn;
    IO::write(u, "(/, 1X, A, I0, A, /, 3X, A, A1, A, T17, A, I0, A, T32, A, I0, A, T48, A, I0, /, 3X, A, I0)",
              "Reaction (", i, ")", "Source = ", r.Source, ",", "iModel = ", r.iModel, ",", "iEqnRef = ", r.iEqnRef,
              ",", "iPosition = ", r.iPosition, "Number of reactants = ", e.nReactants);
    std::string line = "Equation:  ";
    std::string number;
    for (int64 j = 1; j <= e.nReactants; ++j) {
      // The coefficient is written without its sign, which goes in front as the operator:
      // coefficients 1 for A and -2 for B appear as + 1.0*A - 2.0*B. The first reactant gets its
      // sign too.
      IO::writeText(number, 4, "(F4.1)", abs(e.Stoich(j)));
      line += (e.Stoich(j) < 0 ? " - " : " + ") + number + "*" + std::string(Strings_routines::trimmed(e.Name(j)));
    }
    // The product coefficient keeps its own sign, since no operator is written for it.
    IO::writeText(number, 4, "(F4.1)", e.Stoich(6));
    line += "  = " + number + "*" + std::string(Strings_routines::trimmed(e.Name(6)));
    IO::write(u, "(1X, A)", line);
    for (int64 j = 1; j <= 6; ++j) {
      // Skips the slots between the last reactant and the product, as ConvertSpecies does, so each
      // line printed belongs to a species of the equation.
      if (j > e.nReactants && j != 6) continue;
      const std::string name = Strings_routines::fitField(e.Name(j), 12);
      IO::write(u, "(1X, A, T11, A12, A, I1, A, I3, A, F7.3, A)", "Species", std::string(12 - name.size(), ' ') + name,
                " (iType = ", e.iType(j), ", iSpecies = ", e.iSpecies(j), " Stoich = ", e.Stoich(j), ")");
    }
  }
}

} // namespace ReactionEquations_List

// ReactionEquations_Reference.cpp
#include "reactions/ReactionEquations_Reference.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/Species_reference.hpp"

namespace ReactionEquations_Reference {

using FatalStop_routines::iMsgUnit;

// Builds the table one entry per call, each equation giving one unit of its product. A reactant
// with a negative coefficient stands on the product side: equation 5 reads 2 H + CO3 - H2O = CO2.
// The coefficients must balance in charge as well as in atoms: there 2 x 1 - 2 = 0, the charge of
// CO2. First and second argument must stay equal, since the number is also the entry's position.
void InitReactionEquations() {
  // i, iEqnRef, iEqn, lEqnT, lEqnP, nReactants, reactants, product, their types, their coefficients.
  Assign_Eqns(1, 1, 1, true, false, 2, {"H", "SO4"}, "HSO4", {1, 2}, 2, {1.0Q, 1.0Q}, 1.0Q);
  // Water dissociation written for OH: H2O - H = OH, so H carries -1 and the ln K belonging to it
  // is ln Kw.
  Assign_Eqns(2, 2, 1, true, false, 2, {"H", "H2O"}, "OH", {1, 0}, 2, {-1.0Q, 1.0Q}, 1.0Q);
  Assign_Eqns(3, 3, 1, true, false, 3, {"H", "MG", "H2O"}, "MGOH", {1, 1, 0}, 1, {-1.0Q, 1.0Q, 1.0Q}, 1.0Q);
  Assign_Eqns(4, 4, 1, true, false, 2, {"H", "TRISH"}, "TRIS", {1, 1}, 3, {-1.0Q, 1.0Q}, 1.0Q);
  Assign_Eqns(5, 5, 1, true, false, 3, {"H", "CO3", "H2O"}, "CO2", {1, 2, 0}, 3, {2.0Q, 1.0Q, -1.0Q}, 1.0Q);
  Assign_Eqns(6, 6, 1, true, false, 2, {"H", "CO3"}, "HCO3", {1, 2}, 2, {1.0Q, 1.0Q}, 1.0Q);
  Assign_Eqns(7, 7, 1, true, false, 3, {"H", "BOH4", "H2O"}, "BOH3", {1, 2, 0}, 3, {1.0Q, 1.0Q, -1.0Q}, 1.0Q);
  Assign_Eqns(8, 8, 1, true, false, 2, {"H", "F"}, "HF", {1, 2}, 3, {1.0Q, 1.0Q}, 1.0Q);
  Assign_Eqns(9, 9, 1, true, false, 2, {"MG", "CO3"}, "MGCO3", {1, 2}, 3, {1.0Q, 1.0Q}, 1.0Q);
  Assign_Eqns(10, 10, 1, true, false, 2, {"CA", "CO3"}, "CACO3", {1, 2}, 3, {1.0Q, 1.0Q}, 1.0Q);
  Assign_Eqns(11, 11, 1, true, false, 2, {"SR", "CO3"}, "SRCO3", {1, 2}, 3, {1.0Q, 1.0Q}, 1.0Q);
  Assign_Eqns(12, 12, 1, true, false, 2, {"MG", "F"}, "MGF", {1, 2}, 1, {1.0Q, 1.0Q}, 1.0Q);
  Assign_Eqns(13, 13, 1, true, false, 2, {"CA", "F"}, "CAF", {1, 2}, 1, {1.0Q, 1.0Q}, 1.0Q);
  // Same reaction as equation 3, but with relative number 2, so get_iEqnRef(2, "MGOH") gives 14
  // while get_iEqnRef(1, "MGOH") gives 3.
  Assign_Eqns(14, 14, 2, false, false, 3, {"H", "MG", "H2O"}, "MGOH", {1, 1, 0}, 1, {-1.0Q, 1.0Q, 1.0Q}, 1.0Q);
  Assign_Eqns(15, 15, 1, true, false, 2, {"H", "NH4"}, "NH3", {1, 1}, 3, {-1.0Q, 1.0Q}, 1.0Q);
  // Second equation for OH: the species and coefficients equal those of equation 2, and
  // CalcKEql_MS tells the two apart by number, taking CalcKw for 16.
  Assign_Eqns(16, 16, 2, true, false, 2, {"H", "H2O"}, "OH", {1, 0}, 2, {-1.0Q, 1.0Q}, 1.0Q);
}

// Works in three steps: compare the list lengths, reset and fill the entry, then turn each name
// and type into a reference number. The last step reads the names and types back from the entry,
// so it has to follow the filling.
void Assign_Eqns(int64 i, int64 iEqnRef, int64 iEqn, bool lEqnT, bool lEqnP, int64 nReactants,
                 std::initializer_list<std::string_view> NameReactant, std::string_view NameProduct,
                 std::initializer_list<int64> iTypeReactant, int64 iTypeProduct,
                 std::initializer_list<real16> StoichReactant, real16 StoichProduct) {
  const int64 nName = static_cast<int64>(NameReactant.size());
  const int64 nType = static_cast<int64>(iTypeReactant.size());
  const int64 nStoich = static_cast<int64>(StoichReactant.size());
  // The lists are copied below by their own lengths, not by nReactants. A list too short would
  // leave a used slot at its reset value, and one too long would fill slots that the rest of the
  // code takes as unused.
  if (nName != nReactants || nType != nReactants || nStoich != nReactants) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
              "Error: one of the sizes of arrays NameReactant (", nName, "),", "iTypeReactant (", nType,
              "), and/or StoichReactant (", nStoich, ")", "is not equal to ", nReactants,
              ". This should not occur. The reaction", "equation number is ", i, ". Stop in routine Assign_Eqns",
              "(module ReactionEquations_Reference).");
    FatalStop_routines::FatalStop();
  }

  ReactionReference& e = ReactionEquations(i);
  // Slots between nReactants and 6 keep these values: with two reactants, slots 3 to 5 stay at
  // blank name, type -1, species 0 and coefficient 0.
  for (int64 j = 1; j <= 6; ++j) {
    e.Eqn.Name(j).clear();
    e.Eqn.iType(j) = -1;
    e.Eqn.iSpecies(j) = 0;
    e.Eqn.Stoich(j) = 0;
  }
  e.iEqnRef = iEqnRef;
  e.iEqn = iEqn;
  e.lEqnT = lEqnT;
  e.lEqnP = lEqnP;
  e.Eqn.nReactants = nReactants;
  int64 j = 0;
  for (std::string_view name : NameReactant) e.Eqn.Name(++j) = Strings_routines::fitField(name, 12);
  j = 0;
  for (int64 type : iTypeReactant) e.Eqn.iType(++j) = type;
  j = 0;
  for (real16 stoich : StoichReactant) e.Eqn.Stoich(++j) = stoich;
  // The product sits in slot 6 whatever the number of reactants, so readers find it without
  // knowing nReactants. That leaves slots 1 to 5 for reactants.
  e.Eqn.Name(6) = Strings_routines::fitField(NameProduct, 12);
  e.Eqn.iType(6) = iTypeProduct;
  e.Eqn.Stoich(6) = StoichProduct;

  // Reactant slots first, then the product; water needs no reference-list entry as a reactant.
  for (int64 k = 1; k <= 6; ++k) {
    // Visits the used slots: with nReactants = 2, k takes the values 1, 2 and 6.
    if (k > nReactants && k < 6) continue;
    int64 iError = 0;
    // Water has type 0, while the lookup accepts types 1 to 3 according to the message for code 2,
    // so its number is set directly to 1.
    if (k < 6 && e.Eqn.Name(k) == "H2O") {
      e.Eqn.iSpecies(k) = 1;
    } else {
      // The number found goes straight into the entry. The error code is taken back here so that
      // the message can name the equation and slot at fault.
      Species_reference::getSpeciesPropByName(nullptr, nullptr, &e.Eqn.iSpecies(k), e.Eqn.iType(k), e.Eqn.Name(k),
                                              &iError);
    }
    if (iError == 0) continue;
    const std::string& name = e.Eqn.Name(k);
    const int64 type = e.Eqn.iType(k);
    // Codes as the messages below give them: 1 blank name, 2 type out of range, 3 species not
    // found. Whichever it is, the run ends after the switch.
    switch (iError) {
      case 1:
        IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A)",
                  "Error: the name of reacting species number ", k, ", to be", "assigned to reaction equation ", i,
                  ", is blank. This should", "not occur. Stop in routine Assign_Eqns (module",
                  "ReactionEquations_Reference).");
        break;
      case 2:
        IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, /, 1X, A, A, A, I0, A, /, 1X, A, /, 1X, A)", "Error: the type (",
                  type, ") of reacting species number ", k, "(name ", name, "), to be assigned to reaction equation ",
                  i, ",", "must have a value of 1, 2, or 3. Stop in routine Assign_Eqns",
                  "(module ReactionEquations_Reference).");
        break;
      case 3:
        IO::write(iMsgUnit, "(/, 1X, A, A, A, I0, /, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, A)", "Error: the name (",
                  name, ") of reacting species number ", k, "(type ", type,
                  "), to be assigned to reaction equation ", i, ",",
                  "could not be found. Stop in routine Assign_Eqns (module", "ReactionEquations_Reference).");
        break;
      default:
        IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, A, I0, A, /, 1X, A)",
                  "Error: an unknown error code of ", iError, " was returned by",
                  "routine getSpeciesPropByName while searching for species", name, " of type ", type,
                  ". Stop in routine routine Assign_Eqns", "(module ReactionsEquations_reference).");
        break;
    }
    // A broken built-in table is not an input error: no closing paragraph.
    FatalStop_routines::PlainStop(1);
  }
}

// Linear search on the pair of product name and relative number. The pair is unique in the table,
// so the first match is the sole one: "OH" with 1 gives 2, and with 2 gives 16. The comparison is
// case-sensitive, so Name must be in upper case like the table.
int64 get_iEqnRef(int64 iEqn, std::string_view Name) {
  const std::string_view name = Strings_routines::trimmed(Name);
  for (int64 i = 1; i <= nReactionEquations; ++i) {
    const ReactionReference& e = ReactionEquations(i);
    if (e.Eqn.Name(6) == name && e.iEqn == iEqn) return e.iEqnRef;
  }
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, A, A, /, 1X, A)", "Error: failed to find relative reaction number ",
            iEqn, " for", "product ", std::string(name), " in the reaction equations structure. Stop in",
            "routine get_iEqnRef (module ReactionEquations_Reference).");
  // No value is returned after this call; the function relies on FatalStop not coming back.
  FatalStop_routines::FatalStop();
}

// Searches by the stored number instead of indexing with it. Until InitReactionEquations has run,
// the stored numbers are all 0 and a search for 1..16 ends in the fatal stop.
void getPropReactReference(int64 iEqnRef, ReactionEqn* Eqn, bool* lEqnT, bool* lEqnP, int64* iPosition, int64* iEqn) {
  for (int64 i = 1; i <= nReactionEquations; ++i) {
    const ReactionReference& e = ReactionEquations(i);
    if (e.iEqnRef != iEqnRef) continue;
    // Hands out a copy, so a caller can replace the reference numbers by positions in the current
    // system while the table keeps its own.
    if (Eqn) *Eqn = e.Eqn;
    if (lEqnT) *lEqnT = e.lEqnT;
    if (lEqnP) *lEqnP = e.lEqnP;
    if (iPosition) *iPosition = i;
    if (iEqn) *iEqn = e.iEqn;
    return;
  }
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A)", "Error: the equation reference number ", iEqnRef,
            " could not be", "found in the ReactionEquations structure. Stop in routine",
            "getPropReactReference (module ReactionEquations_Reference).");
  FatalStop_routines::FatalStop();
}

} // namespace ReactionEquations_Reference

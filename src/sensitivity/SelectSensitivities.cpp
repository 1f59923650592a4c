// SelectSensitivities.cpp
#include "sensitivity/SelectSensitivities.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/Sensitivities_select.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/Tessel_related.hpp"

namespace SelectSensitivities {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;

// One loop over ReacTypeList serves both directions: Case decides which field is the key and which
// is filled in. With "R" and iReacType 26 the second record matches, so iType becomes 2 and Name
// "lnkeql_a"; with "P" and iType 2 the same record gives iReacType 26.
void getPropReacType(std::string_view Case, int64& iReacType, int64& iType, std::string& Name) {
  const bool byProduct = Case == "P";
  const bool byReaction = Case == "R";
  if (!byProduct && !byReaction) FatalStop();
  for (const ReacType& r : ReacTypeList) {
    if (byProduct ? r.iType == iType : r.iReacType == iReacType) {
      // Only the field that was not the key is written, so the caller's key keeps its value.
      if (byProduct)
        iReacType = r.iReacType;
      else
        iType = r.iType;
      Name = std::string(r.Name);
      return;
    }
  }
  // Reached only when no record matched; the number printed is the key that was searched for.
  IO::write(iMsgUnit, "(/, 1X, 5A, I0, A, /, 1X, A, /, 1X, A)", "Error: for input case ", Case, " the ",
            byProduct ? "product" : "reaction", " type (", byProduct ? iType : iReacType, ") was not",
            "found. Stop in routine getPropReacType (module", "SelectSensitivities).");
  FatalStop();
}

namespace {

namespace PA = ParamArrays_routines;
namespace TR = Tessel_related;

//! Species counts of the letters of a class: C cations, A anions, N neutral species.
int64 CountOf(char L) { return L == 'C' ? TR::NC : L == 'A' ? TR::NA : TR::NN; }

//! A selected item whose species or value array the current system does not have.
[[noreturn]] void NotInSystem(std::string_view Routine, int64 i, int64 iParamType, std::string_view Name) {
  // i is the record's position in the selection array, counted from 1, so that the user can find
  // the item in the compiled-in table.
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, 3A, /, 1X, A, /, 1X, 3A)", "Error: the selected item ", i,
            " (parameter type ", iParamType, ", ", Name, ") names species or parameter values",
            "that do not exist in this chemical system.", "Stop in routine ", Routine,
            " (module SelectSensitivities).");
  FatalStop();
}

//! Value of parameter type t (2..24) at species s, when its array exists.
bool ValueAt(int64 t, const FixedArray<int64, 3>& s, real16& v) {
  // A one- or two-index array ignores the later numbers. The indices are not checked against the
  // species counts here; General_List does that before it calls.
  const int64 a = s(1), b = s(2), c = s(3);
  // In these three helpers the comma expression stores the element in v and then yields true. An
  // array that is not allocated gives false and leaves v as it was.
  auto at1 = [&](const Array1<real16>& V) { return V.allocated() ? (v = V(a), true) : false; };
  auto at2 = [&](const Array2<real16>& V) { return V.allocated() ? (v = V(a, b), true) : false; };
  auto at3 = [&](const Array3<real16>& V) { return V.allocated() ? (v = V(a, b, c), true) : false; };
  switch (t) {
    // The number of indices follows the array and not the number of interacting ions: Lambda_n2
    // (type 6) takes a single species, Mu_n2c (type 17) takes two.
    case 2: return at2(PA::Theta_cc);
    case 3: return at3(PA::Psi_cca);
    case 4: return at2(PA::Theta_aa);
    case 5: return at3(PA::Psi_aac);
    case 6: return at1(PA::Lambda_n2);
    case 7: return at1(PA::Mu__n3);
    case 8: return at2(PA::Lambda_nn);
    case 9: return at2(PA::Lambda_nc);
    case 10: return at2(PA::Lambda_na);
    case 11: return at3(PA::Eta_nca);
    case 12: return at2(PA::LambdaStar_nc);
    case 13: return at2(PA::LambdaStar_na);
    case 14: return at1(PA::LambdaStar_n2);
    case 15: return at2(PA::Mu_n2n);
    case 16: return at3(PA::Mu_nnn);
    case 17: return at2(PA::Mu_n2c);
    case 18: return at3(PA::Mu_nnc);
    case 19: return at2(PA::Mu_n2a);
    case 20: return at3(PA::Mu_nna);
    case 21: return at2(PA::Nu_nc2);
    case 22: return at3(PA::Nu_ncc);
    case 23: return at2(PA::Nu_na2);
    case 24: return at3(PA::Nu_naa);
  }
  // Reached for a type outside 2..24, which the caller then treats like a value array that does
  // not exist.
  return false;
}

//! The non-zero mask of parameter type t (2..24) at species s, whose array exists: the activity
//! model takes a parameter into its sums only where the mask is set.
bool MaskAt(int64 t, const FixedArray<int64, 3>& s) {
  const int64 a = s(1), b = s(2), c = s(3);
  // The allocation test comes first, so the mask is not read when it does not exist; a missing
  // mask counts as not set.
  auto at1 = [&](const Array1<bool>& M) { return M.allocated() && M(a); };
  auto at2 = [&](const Array2<bool>& M) { return M.allocated() && M(a, b); };
  auto at3 = [&](const Array3<bool>& M) { return M.allocated() && M(a, b, c); };
  switch (t) {
    // The type numbers must pair with the same parameters as in ValueAt, or General_List would
    // test the mask of one parameter and enter the value of another.
    case 2: return at2(PA::Theta_NonZero_cc);
    case 3: return at3(PA::Psi_NonZero_cca);
    case 4: return at2(PA::Theta_NonZero_aa);
    case 5: return at3(PA::Psi_NonZero_aac);
    case 6: return at1(PA::Lambda_NonZero_n2);
    case 7: return at1(PA::Mu_NonZero_n3);
    case 8: return at2(PA::Lambda_NonZero_nn);
    case 9: return at2(PA::Lambda_NonZero_nc);
    case 10: return at2(PA::Lambda_NonZero_na);
    case 11: return at3(PA::Eta_NonZero_nca);
    case 12: return at2(PA::LambdaStar_NonZero_nc);
    case 13: return at2(PA::LambdaStar_NonZero_na);
    case 14: return at1(PA::LambdaStar_NonZero_n2);
    case 15: return at2(PA::Mu_NonZero_n2n);
    case 16: return at3(PA::Mu_NonZero_nnn);
    case 17: return at2(PA::Mu_NonZero_n2c);
    case 18: return at3(PA::Mu_NonZero_nnc);
    case 19: return at2(PA::Mu_NonZero_n2a);
    case 20: return at3(PA::Mu_NonZero_nna);
    case 21: return at2(PA::Nu_NonZero_nc2);
    case 22: return at3(PA::Nu_NonZero_ncc);
    case 23: return at2(PA::Nu_NonZero_na2);
    case 24: return at3(PA::Nu_NonZero_naa);
  }
  return false;
}

//! Checks one selection array against its count.
void CheckSelection(std::span<const SELECT_DESCR> Records, int64 n, bool lBC, std::string_view Item,
                    std::string_view CountName) {
  // A count of 0 selects nothing of this kind and is accepted without a look at the records.
  if (n <= 0) return;
  const SELECT_DESCR& last = Records[static_cast<size_t>(n - 1)];
  // For the general and the reaction arrays this asks only for a type above 1. The exact ranges
  // are enforced later, 2..24 in General_List and 25..27 by getPropReacType in Reaction_List.
  const bool lastOK = lBC ? last.iParamType == 1 : last.iParamType > 1;
  // Records counts from 0, so Records[n] is the one after the last counted record. With n = 3,
  // Records[2] must hold an item and Records[3] must be empty. The size test stands first so that
  // a count equal to the capacity (100 for the B/C sets) is refused without reading past the end.
  const bool nextEmpty = n < static_cast<int64>(Records.size()) && Records[static_cast<size_t>(n)].iParamType == 0;
  if (lastOK && nextEmpty) return;
  IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, 3A, /, 1X, 2A, I0, A, /, 1X, A)", "Error: the number of entries for ", Item,
            " in the", "include file ", "Sensitivities_select", " is not the same as that specified by", CountName,
            " (", n, "). Stop in routine SelectParamsReactions (module", "SelectSensitivities).");
  FatalStop();
}

//! Copies a compiled-in table into a selection array (its records beyond the table empty).
template <int64 N, size_t M>
void Fill(FixedArray<SELECT_DESCR, N>& Select, const SELECT_DESCR (&Table)[M]) {
  // A table longer than the selection array stops the compilation instead of being cut off at run
  // time.
  static_assert(static_cast<int64>(M) <= N, "the selection array holds every compiled-in record");
  // Select counts from 1 and Table from 0. All N records are written, so a repeated call leaves
  // nothing from the one before, and the empty records behind the table are what CheckSelection
  // looks for after the last item.
  for (int64 i = 1; i <= N; ++i) Select(i) = i <= static_cast<int64>(M) ? Table[i - 1] : SELECT_DESCR{};
}

} // namespace

void SelectParamsReactions(int64& nBC, int64& nGeneral, int64& nReactions) {
  Fill(BC_Select, BC_Selected);
  Fill(General_Select, General_Selected);
  Fill(Reactions_Select, Reactions_Selected);
  nBC_Select = nBC_Selected;
  nGeneral_Select = nGeneral_Selected;
  nReactions_Select = nReactions_Selected;
  // The checks need both the filled arrays and the counts, so they follow the copying. Only the
  // B/C call passes true, which demands parameter type 1.
  CheckSelection(BC_Select.first(nBC_SelectMax), nBC_Select, true, "BC parameters", "nBC_Select");
  CheckSelection(General_Select.first(nGeneral_SelectMax), nGeneral_Select, false, "general parameters",
                 "nGeneral_Select");
  CheckSelection(Reactions_Select.first(nReactions_SelectMax), nReactions_Select, false, "ln(Keql) values",
                 "nReactions_Select");
  // The counts are handed back only after the three checks have passed, since the caller's lists
  // are sized by them.
  nBC = nBC_Select;
  nGeneral = nGeneral_Select;
  nReactions = nReactions_Select;
}

// T and P reach only Reaction_List. The Pitzer values are copied from the parameter arrays as they
// stand, so those arrays must already have been evaluated at the same temperature and pressure.
void AssignSelectionToLists(real16 T, real16 P, int64 nBC, int64 nGeneral, int64 nReactions) {
  if (nBC > 0) BC_List(BC_Select.first(nBC_SelectMax), nBC);
  if (nGeneral > 0) General_List(General_Select.first(nGeneral_SelectMax), nGeneral);
  if (nReactions > 0) Reaction_List(T, P, Reactions_Select.first(nReactions_SelectMax), nReactions);
}

void BC_List(std::span<const SELECT_DESCR> Records, int64 n) {
  for (int64 i = 1; i <= n; ++i) {
    const SELECT_DESCR& r = Records[static_cast<size_t>(i - 1)];
    const int64 c = r.iSpecies(1), a = r.iSpecies(2);
    // The tests run from left to right before an element is read. Only Beta0_ca is tested for
    // allocation, so the other four B/C arrays must exist whenever it does.
    if (!PA::Beta0_ca.allocated() || c < 1 || c > TR::NC || a < 1 || a > TR::NA) NotInSystem("BC_List", i, 1, "BC_ca");
    FixedArray<int64, 3> s;
    s(1) = c, s(2) = a;
    FixedArray<real16, 5> Values;
    // The order must be that of BCNames (beta0, beta1, beta2, C0, C1), because name k and value k
    // are stored as a pair. The pointer array counts from 0, hence k - 1 below.
    const Array2<real16>* bc[5] = {&PA::Beta0_ca, &PA::Beta1_ca, &PA::Beta2_ca, &PA::C0_ca, &PA::C1_ca};
    for (int64 k = 1; k <= 5; ++k) Values(k) = (*bc[k - 1])(c, a);
    // The constants are parameter type 1 and a species count of 2; record i becomes list entry i.
    Sensitivity_routines::setListBC(i, 1, 2, s, SENSITIVITIES_RELATED::BCNames, Values);
  }
}

void General_List(std::span<const SELECT_DESCR> Records, int64 n) {
  for (int64 i = 1; i <= n; ++i) {
    const SELECT_DESCR& r = Records[static_cast<size_t>(i - 1)];
    const int64 t = r.iParamType;
    // CheckSelection lets any type above 1 through and looks only at the last counted record, so
    // each type is tested here before it selects a class name and an array.
    if (t < 2 || t > 24) {
      IO::write(iMsgUnit, "(1X, A, I0, A, /, 1X, A, /, 1X, A)", "Error: the Pitzer parameter type number (", t,
                ") is not", "recognised. Stop in routine General_List (module", "SelectSensitivities).");
      FatalStop();
    }
    const std::string_view name = Sensitivity_routines::ParamClassNames(t);
    const std::string_view letters = Sensitivity_routines::ParamLetters(t);
    // The species that index the value array: one per letter of the class.
    for (size_t k = 0; k < letters.size() && letters[k] != ' '; ++k) {
      // Letter k, counted from 0, belongs to iSpecies(k + 1). For a class with the letters NCA the
      // three numbers are held against NN, NC and NA in turn.
      const int64 s = r.iSpecies(static_cast<int64>(k + 1));
      if (s < 1 || s > CountOf(letters[k])) NotInSystem("General_List", i, t, name);
    }
    real16 v = 0;
    // The species numbers are within range by now; a false result means that the system has no
    // array for this parameter type.
    if (!ValueAt(t, r.iSpecies, v)) NotInSystem("General_List", i, t, name);
    // A parameter that the activity model leaves out would get derivatives of 0 whatever the
    // results depend on it.
    if (!MaskAt(t, r.iSpecies)) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, 3A, /, 1X, A, /, 1X, A, /, 1X, A)", "Error: the selected item ", i,
                " (parameter type ", t, ", ", name, ") is zero in this chemical",
                "system and is left out of the activity model, so that its",
                "derivatives would all be 0. Stop in routine General_List (module", "SelectSensitivities).");
      FatalStop();
    }
    // The species count is taken from the record as written, while the checks above went by the
    // letters of the class.
    Sensitivity_routines::setListGeneral(i, t, r.nSpecies, r.iSpecies, name, v);
  }
}

void Reaction_List(real16 T, real16 P, std::span<const SELECT_DESCR> Records, int64 n) {
  // Counts entries over all records, because one record can match several reactions. If record 1
  // matches two reactions and record 2 one, they become entries 1, 2 and 3.
  int64 nEntered = 0;
  const int64 productSlot = 6;
  for (int64 i = 1; i <= n; ++i) {
    const SELECT_DESCR& r = Records[static_cast<size_t>(i - 1)];
    int64 iReacType = r.iParamType, iType = 0;
    const int64 s = r.iSpecies(1);
    std::string Name;
    // Gives the species type and the name that belong to the record's code; a code other than 25,
    // 26 or 27 is fatal there, so no range test is needed here.
    getPropReacType("R", iReacType, iType, Name);
    bool found = false;
    // The search goes on after a match, so that each reaction with this product is entered.
    for (int64 j = 1; j <= ReactionEquations_List::nReactionList; ++j) {
      int64 jType = 0, jSpecies = 0;
      ReactionEquations_List::getPropReactList(j, &productSlot, nullptr, nullptr, &jType, &jSpecies);
      // Positions are counted separately within each species type, so cation 2 and anion 2 are
      // different species and both numbers have to agree.
      if (jType != iType || jSpecies != s) continue;
      found = true;
      ++nEntered;
      // Tested before the entry is written. A list created for two records is full after two
      // matches, and a third match stops the run.
      if (nEntered > SENSITIVITIES_RELATED::ListReactions.size()) {
        // More reactions share the selected products than the list has room for.
        IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A)",
                  "Error: more reactions have the selected products than the", "list of reactions holds (",
                  SENSITIVITIES_RELATED::ListReactions.size(), "). Stop in routine Reaction_List (module",
                  "SelectSensitivities).");
        FatalStop();
      }
      // j is kept as the reaction's position in ReactionList, and the constant is evaluated for
      // that same reaction.
      Sensitivity_routines::setListReaction(nEntered, iReacType, j, iType, s, Name,
                                            GibbsEnergies_routines::CalcKEql(T, P, j));
    }
    // found is reset for each record, so one record without a reaction is refused even if others
    // have matched.
    if (!found) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, A, /, 1X, 2A, /, 1X, A)",
                "Error: the reaction in the user-specified list of required", "sensitivities (product type ", iType,
                ", species ", s, ", and name", Name, ") was not found in the list for this chemical system.",
                "Stop in routine Reaction_List (module SelectSensitivities).");
      FatalStop();
    }
  }
}

} // namespace SelectSensitivities

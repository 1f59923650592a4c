// Sensitivity_routines_queries.cpp
// Single derivatives of one result item, looked up by parameter type and species.
#include <algorithm>
#include <string>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "sensitivity/PrintSensitivities_routines.hpp"
#include "sensitivity/Sensitivity_routines.hpp"

namespace Sensitivity_routines {

using namespace SENSITIVITIES_RELATED;
using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using PrintSensitivities_routines::ParamTypeList;

namespace {

constexpr std::string_view Stop = "Stop in routine getDerivValue (module Sensitivity_routines).";

std::string dq(std::string_view Name) { return "\"" + std::string(Name) + "\""; }

//! NamesSpecies(1..n) the symbols of the requested species, in the requested order, by the
//! species types of parameter type iParamType; the numbers are those of a stored entry.
void setNames(int64 iParamType, std::span<const int64> iSpecies, int64 n, std::span<std::string> NamesSpecies) {
  // Copied into a full three-element array because the name lookup takes one. At most three
  // numbers are taken from the request, and n itself must not exceed 3, since the loop below reads
  // names(k) up to n.
  FixedArray<int64, 3> s;
  for (int64 k = 1; k <= std::min<int64>(n, 3); ++k) s(k) = iSpecies[static_cast<size_t>(k - 1)];
  FixedArray<std::string, 3> names;
  PrintSensitivities_routines::getSpeciesNames(names, iParamType, s);
  for (int64 k = 1; k <= n; ++k) NamesSpecies[static_cast<size_t>(k - 1)] = names(k);
}

//! The object array of group iDerivObject 1..10.
const Array1<DERIV_DESCR>& groupOf(int64 iDerivObject) {
  // This numbering is not that of the driver's Groups table: ASWbuffer_derivs is left out, so
  // every group after the second sits one place lower. For example, 3 selects mCat_derivs here,
  // where the driver counts it as 4.
  const Array1<DERIV_DESCR>* groups[10] = {&Special_derivs,  &Seawater_derivs, &mCat_derivs,      &mAn_derivs,
                                           &mNeut_derivs,    &lnCatAct_derivs, &lnAnAct_derivs,   &lnNeutAct_derivs,
                                           &OsmCoeff_derivs, &lnAw_derivs};
  // There is no range check at this point; getDerivValue has to reject numbers outside 1 to 10
  // before calling.
  return *groups[iDerivObject - 1];
}

// Reports an argument array that is too short and stops. Callers carry straight on to index the
// array, so they depend on FatalStop not returning.
void sizeMessage(std::string_view Name, size_t n, int64 nSpecies) {
  IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the size of array argument ", dq(Name),
            " (", static_cast<int64>(n), ") must", "be greater than or equal to ", nSpecies, " for this parameter type.",
            Stop);
  FatalStop();
}

// Reports a parameter type outside lo to hi for the kind of derivative named by What, then stops.
// As with sizeMessage, nothing after the call handles a return.
void rangeMessage(int64 iParamType, int64 lo, int64 hi, std::string_view What) {
  IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, A, I0, A, I0, 2A, /, 1X, A, /, 1X, A)",
            "Error: the value of integer argument ", dq("iParamType"), " (", iParamType, ") must", "be from ", lo, " to ",
            hi, " inclusive when a ", dq(What), "derivative is requested. Stop in routine getDerivValue",
            "(module Sensitivity_routines).");
  FatalStop();
}

} // namespace

// Puts species numbers in place into the order in which getFromGeneral compares them with stored
// entries. Which positions may be exchanged depends on the parameter type; types not listed keep
// the order given. The span needs two elements for the first set of cases and three for the
// others.
void OrderSpecies(int64 iParamType, std::span<int64> s) {
  switch (iParamType) {
    case 2: case 3: case 4: case 5: case 8: case 18: case 20:
      // Only the first two positions are interchangeable here; a third number stays where it is.
      // For example, 7, 3, 5 becomes 3, 7, 5.
      if (s[1] < s[0]) std::swap(s[0], s[1]);
      return;
    case 22: case 24:
      // The first species keeps its place and only the last two are sorted, so 5, 9, 2 becomes 5,
      // 2, 9.
      if (s[2] < s[1]) std::swap(s[1], s[2]);
      return;
    case 16: {
      // Full ascending sort of three different numbers: the middle one is whichever equals neither
      // the lowest nor the highest. From 7, 2, 5 come lo = 2, hi = 7 and mid = 5, giving 2, 5, 7.
      const int64 lo = *std::min_element(s.begin(), s.end()), hi = *std::max_element(s.begin(), s.end());
      int64 mid = 0;
      bool lMid = false;
      for (int k = 0; k < 3 && !lMid; ++k)
        if (s[k] != lo && s[k] != hi) mid = s[k], lMid = true;
      // A repeated number leaves no middle value: 4, 4, 9 has lo = 4 and hi = 9, and every element
      // equals one of them.
      if (!lMid) {
        IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, A, I0, A, /, 1X, A, /, 1X, A)",
                  "Error: the subscript ordering for the 3 different neutral", "species for parameter mu_nnn (", s[0],
                  ",", s[1], ",", s[2], ") is not", "correct. Stop in routine OrderSpecies (module",
                  "Sensitivities_routines).");
        FatalStop();
      }
      s[0] = lo, s[1] = mid, s[2] = hi;
      return;
    }
    default:
      return;
  }
}

// Searches linearly for the first B/C entry with the requested species and returns its five values
// together. Species are compared in the order given, without OrderSpecies, so the request must use
// the stored order. The flags are only ever set to true, so the caller must clear them first.
void getFromBC(const DERIV_DESCR& DerivObj, int64 nSpecies, std::span<const int64> iSpecies,
               std::span<std::string> NamesSpecies, FixedArray<real16, 5>& BC, bool& lFoundSpecies, bool& lFound) {
  // Values and names are reset before the search, so a miss cannot leave results of an earlier
  // query in the caller's variables.
  BC = FixedArray<real16, 5>();
  for (std::string& n : NamesSpecies) n.clear();
  for (int64 e = 1; e <= DerivObj.BC.size(); ++e) {
    const BC_DESCR& b = DerivObj.BC(e);
    bool lSame = true;
    // Species alone decide the match. An entry the driver opened for a set with no displaced
    // coefficient is therefore found as well.
    for (int64 k = 1; k <= nSpecies; ++k) lSame = lSame && b.iSpecies(k) == iSpecies[static_cast<size_t>(k - 1)];
    if (!lSame) continue;
    lFoundSpecies = true;
    BC = b.Value;
    setNames(1, iSpecies, 2, NamesSpecies);
    lFound = true;
    return;
  }
}

// Looks for an entry that agrees in both type and species. The two flags are kept apart so that
// the caller can tell a type absent from the object from a type present only with other species.
void getFromGeneral(const DERIV_DESCR& DerivObj, int64 iParamType, int64 nSpecies, std::span<const int64> iSpecies,
                    std::span<std::string> NamesSpecies, real16& General, bool& lFoundType, bool& lFoundSpecies,
                    bool& lFound) {
  General = 0;
  for (std::string& n : NamesSpecies) n.clear();
  for (int64 e = 1; e <= DerivObj.General.size(); ++e) {
    const GENERAL_DESCR& g = DerivObj.General(e);
    if (g.iParamType != iParamType) continue;
    lFoundType = true;
    // The sort works on a copy, because the request is read-only and its own order is still needed
    // for the names. Unused places stay zero, which gives OrderSpecies three elements whatever the
    // type.
    int64 ordered[3] = {0, 0, 0};
    std::copy_n(iSpecies.begin(), std::min<size_t>(iSpecies.size(), 3), ordered);
    // Reached only once an entry of the requested type exists. A type 16 request with a repeated
    // species therefore stops the program here, but counts as not found when the object holds no
    // type 16 entry.
    OrderSpecies(iParamType, ordered);
    bool lSame = true;
    for (int64 k = 1; k <= nSpecies; ++k) lSame = lSame && g.iSpecies(k) == ordered[k - 1];
    if (!lSame) continue;
    lFoundSpecies = true;
    General = g.Value;
    // Names follow the request, not the sorted copy. A type 2 request for 7, 3 is matched as 3, 7,
    // yet the names come back for 7 and then 3.
    setNames(iParamType, iSpecies, nSpecies, NamesSpecies);
    lFound = true;
    return;
  }
}

// A reaction is identified by its type and one species number, so no ordering is needed, and the
// name is taken directly from the stored entry.
void getFromReaction(const DERIV_DESCR& DerivObj, int64 iReacType, int64 iSpecies1, std::string& NamesSpecies1,
                     real16& Reaction, bool& lFoundType, bool& lFoundSpecies, bool& lFound) {
  Reaction = 0;
  NamesSpecies1.clear();
  for (int64 e = 1; e <= DerivObj.Reaction.size(); ++e) {
    const REACTION_DESCR& r = DerivObj.Reaction(e);
    if (r.iReacType != iReacType) continue;
    lFoundType = true;
    if (r.iSpecies != iSpecies1) continue;
    lFoundSpecies = true;
    NamesSpecies1 = r.Name;
    Reaction = r.Value;
    lFound = true;
    return;
  }
}

// Checks the arguments, searches one object, and consults iOptions only if the search fails.
// Exactly one of BC, General and Reaction must be non-null, and it must suit iParamType: 1 for BC,
// 2 to 24 for General, 25 to 27 for Reaction.
void getDerivValue(int64 iDerivObject, int64 iItem, int64 iParamType, std::span<const int64> iSpecies,
                   std::span<std::string> NamesSpecies, std::span<const int64> iOptions, FixedArray<real16, 5>* BC,
                   real16* General, real16* Reaction) {
  // Group 11 of the printing routines (ln water activity there) has no object group here.
  if (iDerivObject < 1 || iDerivObject > 10) {
    IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)", "Error: the integer argument ",
              dq("iDerivObject"), " (equal to ", iDerivObject, ")", "can only have values from ", int64{1}, " to ",
              int64{10}, " inclusive. Stop", "in routine getDerivValue (module Sensitivity_routines).");
    FatalStop();
  }
  CheckDerivObj(iDerivObject);
  // Each non-null pointer counts as 1, so passing none (0) or, say, both BC and General (2) is
  // refused.
  if ((BC != nullptr) + (General != nullptr) + (Reaction != nullptr) != 1) {
    IO::write(iMsgUnit, "(/, 1X, 5A, /, 1X, 2A, /, 1X, 3A, /, 1X, A)", "Error: only one of the arguments ", dq("BC"),
              ", ", dq("General"), " and", dq("Reaction"), " should be present, depending on the value of",
              "integer argument ", dq("iDerivObject"), ". Stop in routine getDerivValue",
              "(module Sensitivity_routines).");
    FatalStop();
  }
  // This and the next two checks tie the type to the pointer supplied. The search below chooses
  // its branch by type alone and dereferences the matching pointer without testing it.
  if (General && (iParamType < 2 || iParamType > 24)) rangeMessage(iParamType, 2, 24, "General");
  if (BC && iParamType != 1) {
    IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, A, I0, 3A, /, 1X, A)", "Error: the value of integer argument ",
              dq("iParamType"), " (", iParamType, ") must", "be ", int64{1}, " when a ", dq("BC"),
              " derivative is requested. Stop in", "routine getDerivValue (module Sensitivity_routines).");
    FatalStop();
  }
  if (Reaction && (iParamType < 25 || iParamType > 27)) rangeMessage(iParamType, 25, 27, "Reaction");
  if (BC || General) {
    // Both spans must hold the number of species this type has, since the search routines index
    // them without checking.
    const int64 n = ParamTypeList(iParamType).nSpecies;
    if (iSpecies.size() < static_cast<size_t>(n)) sizeMessage("iSpecies", iSpecies.size(), n);
    if (NamesSpecies.size() < static_cast<size_t>(n)) sizeMessage("NamesSpecies", NamesSpecies.size(), n);
  } else if (iSpecies.empty() || NamesSpecies.empty()) {
    sizeMessage(iSpecies.empty() ? "iSpecies" : "NamesSpecies", 0, 1);
  }
  if (iOptions.size() < 2) {
    IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the size of array argument ",
              dq("iOptions"), " (", static_cast<int64>(iOptions.size()), ") must", "be greater than or equal to ",
              int64{2}, ". Stop in routine", "getDerivValue (module Sensitivity_routines).");
    FatalStop();
  }
  const Array1<DERIV_DESCR>& objs = groupOf(iDerivObject);
  // An item beyond the group's objects would be read outside its array.
  if (iItem < 1 || iItem > objs.size()) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the item number (", iItem,
              ") must lie in the range 1 to ", objs.size(), " of the", "derivative objects of derivative type ",
              iDerivObject, ".", Stop);
    FatalStop();
  }

  const DERIV_DESCR& obj = objs(iItem);
  // Must start false, because the search routines never reset them.
  bool lFoundType = false, lFoundSpecies = false, lFound = false;
  if (iParamType == 1) {
    // Type 1 counts as found without a search, so a missing B/C pair can be trapped only through
    // iOptions(2).
    lFoundType = true;
    getFromBC(obj, 2, iSpecies, NamesSpecies, *BC, lFoundSpecies, lFound);
  } else if (iParamType <= 24) {
    getFromGeneral(obj, iParamType, ParamTypeList(iParamType).nSpecies, iSpecies, NamesSpecies, *General, lFoundType,
                   lFoundSpecies, lFound);
  } else {
    getFromReaction(obj, iParamType, iSpecies[0], NamesSpecies[0], *Reaction, lFoundType, lFoundSpecies, lFound);
  }
  // A successful search returns before iOptions is examined, so an invalid option value is
  // reported only after a miss.
  if (lFound) return;

  // k is the one-based option number used in the message, hence the subtraction when indexing.
  auto badOption = [&](int64 k) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, 3A, /, 1X, A)", "Error: the value of iOptions(", k, ") (",
              iOptions[static_cast<size_t>(k - 1)], ") must be ", "0 or 1", ".", Stop);
    FatalStop();
  };
  if (iOptions[0] == 1 && !lFoundType) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 3A, /, 1X, A, I0, 3A, /, 1X, A, /, 1X, A)",
              "Error: the parameter type or reaction number (", iParamType, ") has",
              "not been found for the requested derivative (", dq("iDerivObject"), " equal", "to ", iDerivObject,
              "). Argument ", dq("iOptions"), " has been set to trap this as", "an error. Stop in routine getDerivValue (module",
              "Sensitivity_routines).");
    FatalStop();
  }
  if (iOptions[0] != 0 && iOptions[0] != 1) badOption(1);
  // Also traps a missing type when iOptions(1) is 0, because the species flag cannot be set
  // without a type match.
  if (iOptions[1] == 1 && !lFoundSpecies) {
    const int64 n = iParamType <= 24 ? ParamTypeList(iParamType).nSpecies : 1;
    std::string numbers;
    // Lists the numbers as requested, not as sorted for the comparison.
    for (int64 k = 1; k <= n; ++k) numbers += std::to_string(iSpecies[static_cast<size_t>(k - 1)]) + (k < 3 ? " " : "");
    IO::write(iMsgUnit,
              "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A, I0, 3A, /, 1X, A, I0, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A, /, "
              "/, 1X, A)",
              "Error: one or more of the requested species numbers have ",
              "not been found for parameter type or reaction number ", iParamType, ",", "and derivative type ",
              iDerivObject, ". Argument ", dq("iOptions"), " has", "been set to trap this as an error. The numbers of the ",
              n, "interacting species for this parameter type are listed",
              "below. (If this is a reactio, and not a parameter, then the",
              "species number is that of the product only.) Stop in routine",
              "getDerivValue (module Sensitivity_routines).", numbers);
    FatalStop();
  }
  // With both options 0, a miss returns normally with a zero result and cleared names. A zero
  // value alone therefore does not show whether the derivative was found.
  if (iOptions[1] != 0 && iOptions[1] != 1) badOption(2);
}

} // namespace Sensitivity_routines

// Sensitivity_routines.cpp
#include "sensitivity/Sensitivity_routines.hpp"

#include <algorithm>
#include <exception>
#include <new>
#include <type_traits>

#include "carbonate/ASWbuffer_related.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "core/CreateArray_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/PhysicalConstants.hpp"
#include "core/Strings_routines.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "sensitivity/SelectSensitivities.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/Tessel_related.hpp"

namespace Sensitivity_routines {

using namespace SENSITIVITIES_RELATED;
using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Strings_routines::fitField;
using Strings_routines::padField;
using Strings_routines::trimmed;
namespace PA = ParamArrays_routines;
namespace TR = Tessel_related;

namespace {

using PhysicalConstants::R;

//! Offsets d(j) of the stencil points, in steps, for Jmax = 6, 4, 2.
const real16 d6[6] = {-3, -2, -1, 1, 2, 3};
// No stencil has an offset of 0, because a central difference does not use the undisplaced point;
// Jmax is therefore also the number of displaced solutions per parameter. Entry j here belongs to
// column j of the value tables that CalcDerivsMasked reads, so the order of these tables and the
// weights there have to change together.
const real16 d4[4] = {-2, -1, 1, 2};
const real16 d2[2] = {-1, 1};

//! The Jmax message of the routine named; the module name is the one these messages carry.
[[noreturn]] void JmaxStop(int64 Jmax, std::string_view Routine) {
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 5A, /, 1X, A)", "Error: the value of Jmax (", Jmax,
            ") is not recognised. It", "should be ", "2, 4, or 6", ". Stop in routine ", Routine, " (module",
            "Sensitivities_routines).");
  FatalStop();
}

//! d(j) of the stencil of Jmax points; Jmax is checked before the table is read.
real16 Offset(int64 j, int64 Jmax, std::string_view Routine) {
  // j counts from 1 and is not checked, so the caller keeps it within 1..Jmax. With Jmax = 4 and j
  // = 4 the result is d4[3] = 2, two steps above the saved value.
  if (Jmax == 6) return d6[j - 1];
  if (Jmax == 4) return d4[j - 1];
  if (Jmax == 2) return d2[j - 1];
  JmaxStop(Jmax, Routine);
}

int64 NonNegative(int64 n) { return n < 0 ? 0 : n; }

// The position searches take a type code of 0 as the mark of a free entry, so a default-made
// record has to carry 0 in iParamType (iReacType for a reaction).
void Clear(BC_DESCR& e) { e = BC_DESCR{}; }
void Clear(GENERAL_DESCR& e) { e = GENERAL_DESCR{}; }
void Clear(REACTION_DESCR& e) { e = REACTION_DESCR{}; }

//! Frees list L when it exists and allocates it with n entries; a failure is fatal.
template <typename E>
void RecreateList(Array1<E>& L, std::string_view ListName, int64 n) {
  // An existing list is always dropped, even when the new size is the same, so references to its
  // entries taken earlier must not be used after this.
  if (L.allocated()) L.deallocate();
  try {
    // A negative n gives a list of no entries rather than a failed allocation.
    L.allocate(NonNegative(n));
  } catch (const std::bad_alloc&) {
    // The exception carries no status number, so the message prints a fixed 1 as iError.
    IO::write(iMsgUnit, "(/, 1X, 5A, /, 1X, I0, A, I4, A, /, 1X, A)", "Error: unable to ", "allocate",
              " derived type ", ListName, ", of size ", n, ". The value of iError is ", static_cast<int64>(1),
              ". Stop in routine", "CreateParamLists (module Sensitivity_routines).");
    FatalStop();
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Lists and derivative objects.

void CreateParamLists(int64 nBC, int64 nGeneral, int64 nReactions) {
  // The arguments hide the module counts of the same names, and this routine does not set those
  // counts. Each list is cleared straight after its allocation, so that an entry not yet assigned
  // reads as empty.
  RecreateList(ListBC, "ListBC", nBC);
  ClearListBC();
  RecreateList(ListGeneral, "ListGeneral", nGeneral);
  ClearListGeneral();
  RecreateList(ListReactions, "ListReactions", nReactions);
  ClearListReactions();
}

// Builds one object per item of a group, for example one per cation, each with room for a
// derivative with respect to every B/C set, general parameter and reaction. Whatever the array
// held before is lost. The closing ClearDerivObjArray goes by the module counts, not by the
// arguments given here.
void CreateDerivObj(Array1<DERIV_DESCR>& DerivObjs, std::string_view ObjName, int64 nBC, int64 nGeneral,
                    int64 nReactions, int64 nItems) {
  if (DerivObjs.allocated()) DerivObjs.deallocate();
  try {
    DerivObjs.allocate(NonNegative(nItems));
    // Every item owns its three components, so storage grows as nItems times (nBC + nGeneral +
    // nReactions). Running out of memory part of the way through ends in the same fatal stop as a
    // failure of the outer allocation.
    for (DERIV_DESCR& o : DerivObjs) {
      o.nBC = NonNegative(nBC);
      o.nGeneral = NonNegative(nGeneral);
      o.nReactions = NonNegative(nReactions);
      o.BC.allocate(o.nBC);
      o.General.allocate(o.nGeneral);
      o.Reaction.allocate(o.nReactions);
    }
  } catch (const std::bad_alloc&) {
    IO::write(iMsgUnit, "(/, 1X, 4A, /, 1X, A, I0, A, I0, A, I0, A, I0, A, /, 1X, A, I4, A, /, 1X, A)",
              "Error: unable to ", "allocate", " parameterised derived type ", ObjName, "with LEN parameters (", nBC,
              ",", nGeneral, ",", nReactions, "), and size ", nItems, ".", "The value of iError is ",
              static_cast<int64>(1), ". Stop in routine", "CreateDerivObj (module Sensitivity_routines).");
    FatalStop();
  }
  ClearDerivObjArray(DerivObjs);
}

// The loop runs over the extent of the list, so no count has to be right for it; the list keeps
// its size and only its contents go. The two routines after it work in the same way.
void ClearListBC() {
  for (BC_DESCR& e : ListBC) Clear(e);
}
void ClearListGeneral() {
  for (GENERAL_DESCR& e : ListGeneral) Clear(e);
}
void ClearListReactions() {
  for (REACTION_DESCR& e : ListReactions) Clear(e);
}

void ClearDerivObjArray(Array1<DERIV_DESCR>& DerivObjs) {
  for (DERIV_DESCR& o : DerivObjs) ClearDerivObj(o);
}

void ClearDerivObj(DERIV_DESCR& DerivObj) {
  // The module counts, but never beyond the object's own components: an object created with
  // other lengths is cleared without writing past its end.
  const auto upTo = [](int64 count, int64 extent) { return count < extent ? count : extent; };
  // With a count of 12 and an extent of 10, entries 1 to 10 are cleared; with a count of 8 and an
  // extent of 10, entries 9 and 10 keep their contents. Clearing is also what lets the position
  // searches start again at entry 1 for a new set of derivatives.
  for (int64 i = 1; i <= upTo(nBC, DerivObj.BC.extent()); ++i) Clear(DerivObj.BC(i));
  for (int64 i = 1; i <= upTo(nGeneral, DerivObj.General.extent()); ++i) Clear(DerivObj.General(i));
  for (int64 i = 1; i <= upTo(nReactions, DerivObj.Reaction.extent()); ++i) Clear(DerivObj.Reaction(i));
}

// Files one cation-anion pair with all five coefficients, the zero ones included, so that iPar
// always means the same coefficient. getParamFromList later tells its caller to pass over the zero
// ones. The index i is not checked here; Assign_ListBC compares it with the list size before the
// call.
void setListBC(int64 i, int64 iParamType, int64 nSpecies, const FixedArray<int64, 3>& iSpecies,
               const FixedArray<std::string, 5>& Names, const FixedArray<real16, 5>& Values) {
  BC_DESCR& e = ListBC(i);
  e.iParamType = iParamType;
  e.nSpecies = nSpecies;
  e.iSpecies = iSpecies;
  for (int64 k = 1; k <= 5; ++k) {
    // Names are brought to the common field length on entry, as StoreParamDerivs does for the
    // objects, so both sides hold a name cut at the same place when Differ compares them.
    e.Name(k) = fitField(Names(k), NameLength);
    e.Value(k) = Values(k);
  }
}

void setListGeneral(int64 i, int64 iParamType, int64 nSpecies, const FixedArray<int64, 3>& iSpecies,
                    std::string_view Name, real16 Value) {
  GENERAL_DESCR& e = ListGeneral(i);
  e.iParamType = iParamType;
  e.nSpecies = nSpecies;
  e.iSpecies = iSpecies;
  e.Name = fitField(Name, NameLength);
  e.Value = Value;
}

void setListReaction(int64 i, int64 iReacType, int64 iReaction, int64 iType, int64 iSpecies, std::string_view Name,
                     real16 Value) {
  REACTION_DESCR& e = ListReactions(i);
  e.iReacType = iReacType;
  e.iReaction = iReaction;
  e.iType = iType;
  e.iSpecies = iSpecies;
  e.Name = fitField(Name, NameLength);
  e.Value = Value;
}

// iPar, 1 to 5, picks one coefficient of the pair in the order beta0, beta1, beta2, C0, C1; the
// type and species are those of the whole entry. Neither index is checked here.
void getListBC(int64 i, int64 iPar, int64& iParamType, int64& nSpecies, FixedArray<int64, 3>& iSpecies,
               std::string& Name, real16& Value) {
  const BC_DESCR& e = ListBC(i);
  iParamType = e.iParamType;
  nSpecies = e.nSpecies;
  iSpecies = e.iSpecies;
  Name = e.Name(iPar);
  Value = e.Value(iPar);
}

void getListGeneral(int64 i, int64& iParamType, int64& nSpecies, FixedArray<int64, 3>& iSpecies, std::string& Name,
                    real16& Value) {
  const GENERAL_DESCR& e = ListGeneral(i);
  iParamType = e.iParamType;
  nSpecies = e.nSpecies;
  iSpecies = e.iSpecies;
  Name = e.Name;
  Value = e.Value;
}

// Every output is optional: a null pointer means that the caller does not want that field.
// getReactionProduct uses this to read iReaction alone.
void getListReaction(int64 i, int64* iReacType, int64* iReaction, int64* iType, int64* iSpecies, std::string* Name,
                     real16* Value) {
  const REACTION_DESCR& e = ListReactions(i);
  if (iReacType) *iReacType = e.iReacType;
  if (iReaction) *iReaction = e.iReaction;
  if (iType) *iType = e.iType;
  if (iSpecies) *iSpecies = e.iSpecies;
  if (Name) *Name = e.Name;
  if (Value) *Value = e.Value;
}

// Fills entry i from reaction i, so list position and reaction number agree after this call. The
// values belong to the T and P given, and the list has to be assigned again when these change. It
// must already have room for nReactions entries.
void Assign_ListReactions(real16 T, real16 P, int64 nReactions) {
  const int64 productSlot = 6;
  for (int64 i = 1; i <= nReactions; ++i) {
    int64 iType = 0, iSpecies = 0, iReacType = 0;
    // Slot 6 of a reaction is its product. Its type has to be known first, because the next call
    // derives the reaction's type code and name from it.
    ReactionEquations_List::getPropReactList(i, &productSlot, nullptr, nullptr, &iType, &iSpecies);
    std::string Name;
    SelectSensitivities::getPropReacType("P", iReacType, iType, Name);
    // The name is fitted to 12 characters here and then to NameLength by setListReaction, so
    // anything past the twelfth character does not reach the list.
    setListReaction(i, iReacType, i, iType, iSpecies, fitField(Name, 12),
                    GibbsEnergies_routines::CalcKEql(T, P, i));
  }
}

// ---------------------------------------------------------------------------------------------
// The parameters of the current system.

namespace {

// Counts every true element as it stands. Where a mask holds one parameter under several index
// orders, the caller divides by the number of orders.
template <typename M>
int64 CountTrue(const M& Mask) {
  int64 n = 0;
  for (const bool b : Mask) n += b ? 1 : 0;
  return n;
}

//! True elements of Mu_NonZero(n2n) off its diagonal: mu_n2n(i, j) and (j, i) are two
//! parameters, and those are the pairs the walk offers.
int64 CountOffDiagonal(const Array2<bool>& Mask) {
  // For three neutrals with every off-diagonal element true the result is 6: three pairs, each
  // offered by AssignParamsToList once as (n1, n2) and once as (n2, n1). It is not halved for that
  // reason.
  int64 n = 0;
  for (int64 j = 1; j <= Mask.extent(2); ++j)
    for (int64 i = 1; i <= Mask.extent(1); ++i) n += (i != j && Mask(i, j)) ? 1 : 0;
  return n;
}

bool NonZero(real16 x) { return !(x == 0); }  // a NaN differs from 0

} // namespace

// Finds the list sizes before the lists are created. It has to count exactly what
// AssignParamsToList will enter, under the same switches and the same tests, because that routine
// stops the run on any difference. A new parameter class therefore needs a line in both, besides
// its letters, its name and its case in ApplyToParameter.
void CountListEntries(int64& nBC, int64& nGeneral) {
  using TR::ExtendedBinaryParams, TR::ExtendedTernaryParams, TR::IonsPresent, TR::NeutralsPresent;
  nBC = 0;
  nGeneral = 0;
  if (IonsPresent) {
    for (int64 c = 1; c <= TR::NC; ++c)
      for (int64 a = 1; a <= TR::NA; ++a)
        if (NonZero(PA::Beta0_ca(c, a)) || NonZero(PA::Beta1_ca(c, a)) || NonZero(PA::Beta2_ca(c, a)) ||
            NonZero(PA::C0_ca(c, a)) || NonZero(PA::C1_ca(c, a)))
          ++nBC;
    // A symmetric mask holds each pair twice. If cations 1-2 and 2-3 have a theta, four elements
    // are true and the count is 2, matching the walk, which visits only c1 < c2. This relies on
    // the mask being symmetric with a false diagonal. The psi masks are halved for their first two
    // indices in the same way.
    nGeneral += CountTrue(PA::Theta_NonZero_cc) / 2;
    nGeneral += CountTrue(PA::Psi_NonZero_cca) / 2;
    nGeneral += CountTrue(PA::Theta_NonZero_aa) / 2;
    nGeneral += CountTrue(PA::Psi_NonZero_aac) / 2;
  }
  if (NeutralsPresent) {
    // Classes with a single index have one element per parameter and are counted as they are; only
    // lambda_nn, with two neutrals in either order, is halved.
    nGeneral += CountTrue(PA::Lambda_NonZero_n2);
    nGeneral += CountTrue(PA::Mu_NonZero_n3);
    nGeneral += CountTrue(PA::Lambda_NonZero_nn) / 2;
  }
  const bool both = IonsPresent && NeutralsPresent;
  if (both) {
    // A neutral and an ion are numbered in separate lists, so each element of these masks is a
    // parameter of its own and no division is needed.
    nGeneral += CountTrue(PA::Lambda_NonZero_nc);
    nGeneral += CountTrue(PA::Lambda_NonZero_na);
    nGeneral += CountTrue(PA::Eta_NonZero_nca);
  }
  if (ExtendedBinaryParams && NeutralsPresent) nGeneral += CountTrue(PA::LambdaStar_NonZero_n2);
  if (ExtendedBinaryParams && both) {
    nGeneral += CountTrue(PA::LambdaStar_NonZero_nc);
    nGeneral += CountTrue(PA::LambdaStar_NonZero_na);
  }
  if (ExtendedTernaryParams && NeutralsPresent) {
    nGeneral += CountOffDiagonal(PA::Mu_NonZero_n2n);
    // Three different neutrals can be written in 3! = 6 orders. One mu_nnn for neutrals 1, 2 and 3
    // thus sets six elements and counts once, as the walk offers it once with n1 < n2 < n3.
    nGeneral += CountTrue(PA::Mu_NonZero_nnn) / 6;
  }
  if (ExtendedTernaryParams && both) {
    nGeneral += CountTrue(PA::Mu_NonZero_n2c);
    nGeneral += CountTrue(PA::Nu_NonZero_nc2);
    nGeneral += CountTrue(PA::Mu_NonZero_n2a);
    nGeneral += CountTrue(PA::Nu_NonZero_na2);
    // The halved masks of this block contain two ions of one kind (ncc, naa) or two neutrals (nnc,
    // nna) that can change places; the four before them have no such pair.
    nGeneral += CountTrue(PA::Nu_NonZero_ncc) / 2;
    nGeneral += CountTrue(PA::Nu_NonZero_naa) / 2;
    nGeneral += CountTrue(PA::Mu_NonZero_nnc) / 2;
    nGeneral += CountTrue(PA::Mu_NonZero_nna) / 2;
  }
}

namespace {

//! One AssignParamsToList call: the two list sizes and the entries made so far.
struct ListWalk {
  // These two sizes are limits that the walk does not change, while iBC and iGeneral are both the
  // running counts and the index of the entry last written. The walk starts both at 0, so the
  // first accepted parameter becomes entry 1.
  int64 nBC;
  int64 nGeneral;
  int64 iBC = 0;
  int64 iGeneral = 0;

  void Assign_ListBC(real16 beta0, real16 beta1, real16 beta2, real16 C0, real16 C1, int64 iCat, int64 iAn,
                     int64 iParamType) {
    // A pair with five zero coefficients uses up no entry number. A NaN compares unequal to 0 and
    // so is entered, which agrees with NonZero in CountListEntries; a different test here would
    // put the two counts apart.
    if (beta0 == 0 && beta1 == 0 && beta2 == 0 && C0 == 0 && C1 == 0) return;
    ++iBC;
    // The limit is tested after counting but before writing, so an entry beyond the end of ListBC
    // stops the run instead of being stored.
    if (iBC > nBC) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)",
                "Error: the number of sets of non-zero B,C parameters has", "exceeded the maximum (", nBC,
                "), at cation-anion pair", "(", iCat, ",", iAn, "). Stop in routine Assign_ListBC (module",
                "Sensitivity_routines).");
      FatalStop();
    }
    FixedArray<int64, 3> iSpecies;
    iSpecies(1) = iCat;
    iSpecies(2) = iAn;
    FixedArray<real16, 5> Values;
    // This order has to match BCNames and the bc table in ApplyToParameter, since iPar = 4, for
    // example, must mean C0 in all of them.
    const real16 values[5] = {beta0, beta1, beta2, C0, C1};
    for (int64 k = 1; k <= 5; ++k) Values(k) = values[k - 1];
    setListBC(iBC, iParamType, 2, iSpecies, BCNames, Values);
  }

  // The mask alone decides whether a parameter is entered; one whose mask is true but whose value
  // is 0 still gets an entry. i2 and i3 may be null when nSpecies does not call for them.
  void Assign_ListGeneral(real16 Value, bool lNonZero, std::string_view Name, int64 i1, const int64* i2,
                          const int64* i3, int64 nSpecies, int64 iParamType) {
    if (!lNonZero) return;
    ++iGeneral;
    if (iGeneral > nGeneral) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, /, 1X, 3A, I0, A, /, 1X, A, /, 1X, A)",
                "Error: the number of sets of non-zero parameters has", "exceeded the maximum (", nGeneral,
                "), at parameter type ", iParamType, "(", trimmed(Name),
                "). The number of the interacting species is ", nSpecies, ".",
                "Stop in routine Assign_ListGeneral (module", "Sensitivity_routines).");
      FatalStop();
    }
    FixedArray<int64, 3> iSpecies;
    // iSpecies has three places and the pointers are followed by the value of nSpecies, so the
    // range is settled before either is used.
    if (nSpecies < 1 || nSpecies > 3) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, I0, /, 1X, A, /, 1X, A)",
                "Error: the number of interacting species (", nSpecies, "), specified", "for parameter type ",
                iParamType, ", has exceeded the maximum of ", static_cast<int64>(3),
                "allowed for any parameter. Stop in routine", "Assign_ListGeneral (module Sensitivity_routines).");
      FatalStop();
    }
    iSpecies(1) = i1;
    if (nSpecies >= 2) iSpecies(2) = *i2;
    if (nSpecies == 3) iSpecies(3) = *i3;
    setListGeneral(iGeneral, iParamType, nSpecies, iSpecies, Name, Value);
  }

  // Offers of one class at one, two or three species.
  template <typename V, typename M>
  void Offer(const V& Value, const M& Mask, std::string_view Name, int64 iParamType, int64 i1) {
    // Value and mask are both read before the decision to enter is taken, so both arrays must
    // exist and cover the index. The switches around the calls in AssignParamsToList see to it
    // that a class is offered only when its species and extensions are in use.
    Assign_ListGeneral(Value(i1), Mask(i1), Name, i1, nullptr, nullptr, 1, iParamType);
  }
  template <typename V, typename M>
  void Offer(const V& Value, const M& Mask, std::string_view Name, int64 iParamType, int64 i1, int64 i2) {
    Assign_ListGeneral(Value(i1, i2), Mask(i1, i2), Name, i1, &i2, nullptr, 2, iParamType);
  }
  template <typename V, typename M>
  void Offer(const V& Value, const M& Mask, std::string_view Name, int64 iParamType, int64 i1, int64 i2,
             int64 i3) {
    Assign_ListGeneral(Value(i1, i2, i3), Mask(i1, i2, i3), Name, i1, &i2, &i3, 3, iParamType);
  }
};

} // namespace

// Fills ListBC and ListGeneral by one fixed walk over the current system. The order of the walk is
// the numbering of the entries, and CheckDerivAgainstLists later compares list and objects entry
// by entry, so derivatives have to be stored in this same order. The lists must have been created
// with the sizes from CountListEntries.
void AssignParamsToList(int64 nBC, int64 nGeneral) {
  using TR::ExtendedBinaryParams, TR::ExtendedTernaryParams, TR::IonsPresent, TR::NeutralsPresent;
  const int64 NC = TR::NC, NA = TR::NA, NN = TR::NN;
  ListWalk w{nBC, nGeneral};
  if (IonsPresent) {
    // Anions run fastest. With two cations and three anions that all have coefficients, entry 3 is
    // pair (1,3) and entry 4 is pair (2,1).
    for (int64 c = 1; c <= NC; ++c)
      for (int64 a = 1; a <= NA; ++a)
        w.Assign_ListBC(PA::Beta0_ca(c, a), PA::Beta1_ca(c, a), PA::Beta2_ca(c, a), PA::C0_ca(c, a),
                        PA::C1_ca(c, a), c, a, 1);
    // Only c1 < c2 is visited, since (c2, c1) is the same parameter; with a single cation the loop
    // does nothing. Each theta is followed at once by the psi values of its pair, so types 2 and 3
    // alternate in the list when both are present.
    for (int64 c1 = 1; c1 <= NC - 1; ++c1)
      for (int64 c2 = c1 + 1; c2 <= NC; ++c2) {
        w.Offer(PA::Theta_cc, PA::Theta_NonZero_cc, "theta_cc", 2, c1, c2);
        for (int64 a = 1; a <= NA; ++a) w.Offer(PA::Psi_cca, PA::Psi_NonZero_cca, "psi_cca", 3, c1, c2, a);
      }
    for (int64 a1 = 1; a1 <= NA - 1; ++a1)
      for (int64 a2 = a1 + 1; a2 <= NA; ++a2) {
        w.Offer(PA::Theta_aa, PA::Theta_NonZero_aa, "theta_aa", 4, a1, a2);
        for (int64 c = 1; c <= NC; ++c) w.Offer(PA::Psi_aac, PA::Psi_NonZero_aac, "psi_aac", 5, a1, a2, c);
      }
  }
  if (NeutralsPresent) {
    for (int64 n = 1; n <= NN; ++n) {
      w.Offer(PA::Lambda_n2, PA::Lambda_NonZero_n2, "lambda_n2", 6, n);
      w.Offer(PA::Mu__n3, PA::Mu_NonZero_n3, "mu_n3", 7, n);
    }
    for (int64 n1 = 1; n1 <= NN - 1; ++n1)
      for (int64 n2 = n1 + 1; n2 <= NN; ++n2) w.Offer(PA::Lambda_nn, PA::Lambda_NonZero_nn, "lambda_nn", 8, n1, n2);
  }
  if (IonsPresent && NeutralsPresent) {
    for (int64 n = 1; n <= NN; ++n) {
      for (int64 c = 1; c <= NC; ++c) w.Offer(PA::Lambda_nc, PA::Lambda_NonZero_nc, "lambda_nc", 9, n, c);
      for (int64 a = 1; a <= NA; ++a) w.Offer(PA::Lambda_na, PA::Lambda_NonZero_na, "lambda_na", 10, n, a);
      for (int64 c = 1; c <= NC; ++c)
        for (int64 a = 1; a <= NA; ++a) w.Offer(PA::Eta_nca, PA::Eta_NonZero_nca, "eta_nca", 11, n, c, a);
    }
  }
  // Position in the list follows the walk and not the type number: type 14 is entered here before
  // types 12 and 13.
  if (ExtendedBinaryParams) {
    if (NeutralsPresent)
      for (int64 n = 1; n <= NN; ++n)
        w.Offer(PA::LambdaStar_n2, PA::LambdaStar_NonZero_n2, "lambdaStar_n2", 14, n);
    if (IonsPresent && NeutralsPresent)
      for (int64 n = 1; n <= NN; ++n) {
        for (int64 c = 1; c <= NC; ++c)
          w.Offer(PA::LambdaStar_nc, PA::LambdaStar_NonZero_nc, "lambdaStar_nc", 12, n, c);
        for (int64 a = 1; a <= NA; ++a)
          w.Offer(PA::LambdaStar_na, PA::LambdaStar_NonZero_na, "lambdaStar_na", 13, n, a);
      }
  }
  if (ExtendedTernaryParams) {
    if (NeutralsPresent) {
      // mu_n2n is not symmetric: (n1, n2) and (n2, n1) are both parameters of the pair.
      for (int64 n1 = 1; n1 <= NN - 1; ++n1)
        for (int64 n2 = n1 + 1; n2 <= NN; ++n2) {
          w.Offer(PA::Mu_n2n, PA::Mu_NonZero_n2n, "mu_n2n", 15, n1, n2);
          w.Offer(PA::Mu_n2n, PA::Mu_NonZero_n2n, "mu_n2n", 15, n2, n1);
        }
      // Each set of three different neutrals is met once, in rising order; with fewer than three
      // neutrals nothing is offered.
      for (int64 n1 = 1; n1 <= NN - 2; ++n1)
        for (int64 n2 = n1 + 1; n2 <= NN - 1; ++n2)
          for (int64 n3 = n2 + 1; n3 <= NN; ++n3) w.Offer(PA::Mu_nnn, PA::Mu_NonZero_nnn, "mu_nnn", 16, n1, n2, n3);
    }
    if (IonsPresent && NeutralsPresent) {
      for (int64 n = 1; n <= NN; ++n) {
        // Types 17 and 21 alternate from cation to cation, so splitting this into two loops would
        // renumber the entries.
        for (int64 c = 1; c <= NC; ++c) {
          w.Offer(PA::Mu_n2c, PA::Mu_NonZero_n2c, "mu_n2c", 17, n, c);
          w.Offer(PA::Nu_nc2, PA::Nu_NonZero_nc2, "nu_nc2", 21, n, c);
        }
        for (int64 a = 1; a <= NA; ++a) {
          w.Offer(PA::Mu_n2a, PA::Mu_NonZero_n2a, "mu_n2a", 19, n, a);
          w.Offer(PA::Nu_na2, PA::Nu_NonZero_na2, "nu_na2", 23, n, a);
        }
        for (int64 c1 = 1; c1 <= NC - 1; ++c1)
          for (int64 c2 = c1 + 1; c2 <= NC; ++c2) w.Offer(PA::Nu_ncc, PA::Nu_NonZero_ncc, "nu_ncc", 22, n, c1, c2);
        for (int64 a1 = 1; a1 <= NA - 1; ++a1)
          for (int64 a2 = a1 + 1; a2 <= NA; ++a2) w.Offer(PA::Nu_naa, PA::Nu_NonZero_naa, "nu_naa", 24, n, a1, a2);
      }
      for (int64 n1 = 1; n1 <= NN - 1; ++n1)
        for (int64 n2 = n1 + 1; n2 <= NN; ++n2) {
          for (int64 c = 1; c <= NC; ++c) w.Offer(PA::Mu_nnc, PA::Mu_NonZero_nnc, "mu_nnc", 18, n1, n2, c);
          for (int64 a = 1; a <= NA; ++a) w.Offer(PA::Mu_nna, PA::Mu_NonZero_nna, "mu_nna", 20, n1, n2, a);
        }
    }
  }
  // Too many entries have already stopped the run inside the walk, so what is caught here is too
  // few. That would leave entries at the end of the list with type 0, which the rest of the module
  // takes as empty.
  if (w.iBC != nBC) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, A)",
              "Error: the numbers of B,C parameters assigned to the list", "(", w.iBC,
              ") should be equal to the size of the list (", nBC, ").", "Stop in routine AssignParamsToList (module",
              "Sensitivity_routines).");
    FatalStop();
  }
  // A mask that is not symmetric shows up here: the walk reads only the elements with rising
  // indices, while CountListEntries halves the number of all true elements, so the two totals can
  // differ.
  if (w.iGeneral != nGeneral) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, A)",
              "Error: the numbers of parameters assigned to ListGeneral", "(", w.iGeneral,
              ") should be equal to the size of the list (", nGeneral, ").",
              "Stop in routine AssignParamsToList (module", "Sensitivity_routines).");
    FatalStop();
  }
}

// Gives the caller the next parameter to displace. For a B/C set, index is the pair and iPar the
// coefficient, and lSkip says that this coefficient is zero and has no derivative to compute. A
// general parameter is never skipped, whatever its value, and iPar is not used for it.
void getParamFromList(bool lBC, int64 index, int64& iParamType, int64 iPar, int64& nSpecies,
                      FixedArray<int64, 3>& iSpecies, std::string& Name, real16& Value, bool& lSkip) {
  if (!lBC) {
    getListGeneral(index, iParamType, nSpecies, iSpecies, Name, Value);
    lSkip = false;
    return;
  }
  getListBC(index, iPar, iParamType, nSpecies, iSpecies, Name, Value);
  lSkip = Value == 0;
  // A skipped coefficient returns type 0, no species and an empty name, so data of the pair cannot
  // be taken for a parameter by mistake; Value keeps the 0 that was read.
  if (lSkip) {
    iParamType = 0;
    nSpecies = 0;
    iSpecies = FixedArray<int64, 3>{};
    Name.clear();
  }
}

// ---------------------------------------------------------------------------------------------
// Displacement and restoring.

namespace {

//! Species-type letters of parameter types 1..24: C a cation, A an anion, N a neutral number.
const char* const kLetters[24] = {"CA ", "CC ", "CCA", "AA ", "AAC", "N  ", "N  ", "NN ", "NC ", "NA ", "NCA", "NC ",
                                  "NA ", "N  ", "NN ", "NNN", "NC ", "NNC", "NA",  "NNA", "NC ", "NCC", "NA ", "NAA"};

//! Class names of parameter types 1..24.
const char* const kClassNames[24] = {
    "BC_ca",         "theta_cc",      "psi_cca",       "theta_aa", "psi_aac", "lambda_n2", "mu_n3",  "lambda_nn",
    "lambda_nc",     "lambda_na",     "eta_nca",       "lambdaStar_nc", "lambdaStar_na", "lambdaStar_n2", "mu_n2n",
    "mu_nnn",        "mu_n2c",        "mu_nnc",        "mu_n2a",  "mu_nna",  "nu_nc2",    "nu_ncc", "nu_na2",
    "nu_naa"};

//! A value array that the current system does not have (its switches do not hold): writing into
//! it would reach memory that is not there.
template <typename A>
void RequireArray(const A& Values, int64 iParam) {
  if (Values.allocated()) return;
  IO::write(iMsgUnit, "(/, 1X, A, I0, 3A, /, 1X, A, /, 1X, A)", "Error: the values of parameter type ", iParam, " (",
            kClassNames[iParam - 1], ") do not exist for this chemical system,",
            "so the parameter cannot be displaced. Stop in routine ApplyToParameter",
            "(module Sensitivity_routines).");
  FatalStop();
}

template <typename A>
void Write1(A& V, int64 iParam, int64 s1, real16 x) {
  RequireArray(V, iParam);
  V(s1) = x;
}
template <typename A>
void Write2(A& V, int64 iParam, int64 s1, int64 s2, real16 x, bool lTransposed) {
  // The existence test comes before any element is touched. For a class such as theta_cc the
  // elements (s1, s2) and (s2, s1) hold one parameter, so both take the new value; otherwise code
  // reading the other order would still see the old one.
  RequireArray(V, iParam);
  V(s1, s2) = x;
  if (lTransposed) V(s2, s1) = x;
}
// Orders of the three indices written with (s1, s2, s3).
enum class Orders { One, Swap12, Swap23, All };
template <typename A>
void Write3(A& V, int64 iParam, int64 s1, int64 s2, int64 s3, real16 x, Orders o) {
  // Swap12 serves classes whose first two species are of one kind, Swap23 those with a leading
  // neutral and two like ions. For (1, 2, 3) with All, the first write and the five below cover
  // all six orders.
  RequireArray(V, iParam);
  V(s1, s2, s3) = x;
  if (o == Orders::Swap12) V(s2, s1, s3) = x;
  if (o == Orders::Swap23) V(s1, s3, s2) = x;
  if (o == Orders::All) {
    V(s1, s3, s2) = x;
    V(s2, s1, s3) = x;
    V(s2, s3, s1) = x;
    V(s3, s1, s2) = x;
    V(s3, s2, s1) = x;
  }
}

} // namespace

// The type number counts from 1 and is not checked, so it must lie in 1..24; the reaction types
// above that have no entry. The returned views refer to fixed text and stay valid for the whole
// run.
std::string_view ParamClassNames(int64 iParam) { return kClassNames[iParam - 1]; }
std::string_view ParamLetters(int64 iParam) { return kLetters[iParam - 1]; }

// Moves one parameter to stencil point j, or puts it back. An Action other than ASSIGN or RESTORE
// changes nothing. RESTORE ignores j, Jmax and h, which is why the destructor of ParamDisplacement
// can pass zeros for them.
void ApplyINCR(int64 j, int64 Jmax, real16 h, int64 iParam, int64 iPar, int64 nSpecies,
               const FixedArray<int64, 3>& iSpecies, real16 Saved, std::string_view Action) {
  const std::string_view action = trimmed(Action);
  if (action == "ASSIGN") {
    // The new value is formed from Saved and not from what the array holds now, so successive
    // points do not add up. With Saved = 0.1, h = 0.001, Jmax = 6 and j = 1 the offset is -3 and
    // the array receives 0.097.
    const real16 dh = Offset(j, Jmax, "ApplyINCR") * h;
    ApplyToParameter(iParam, iPar, nSpecies, iSpecies, Saved + dh);
  } else if (action == "RESTORE") {
    ApplyToParameter(iParam, iPar, nSpecies, iSpecies, Saved);
  }
}

// An equilibrium constant is displaced through the Gibbs energy of the reaction's product, so the
// change acts wherever GefCalc of that species is read. T has to be the temperature of the
// calculation and Stoich must not be zero.
void ApplyINCR_R(int64 j, int64 Jmax, real16 h, int64 iType, int64 iSpecies, real16 Stoich, real16 T, real16 SavedG,
                 std::string_view Action) {
  const std::string_view action = trimmed(Action);
  if (action == "ASSIGN") {
    // G of the product = (sum of the reactants' nu G - R T ln K) / Stoich, so lowering it by
    // R T d(j) h / Stoich raises ln K by d(j) h.
    const real16 a = Offset(j, Jmax, "ApplyINCR_R") * h;
    // With h = 0.001, Jmax = 2, j = 2 and Stoich = 2, a is 0.001 and e is 0.0005 R T. G of the
    // product falls by e, and since the product counts twice in the reaction, ln K rises by 0.001.
    // Regrouping these products could change the last digits of the result.
    const real16 b = R * T;
    const real16 c = b * a;
    const real16 e = c / Stoich;
    GibbsEnergies_routines::GefCalc(iType, iSpecies) = SavedG + (-e);
  } else if (action == "RESTORE") {
    // The saved number itself is put back, instead of undoing the shift by arithmetic, so no
    // rounding remains from the displacement.
    GibbsEnergies_routines::GefCalc(iType, iSpecies) = SavedG;
  }
}

// Collects what ReactionDisplacement needs for entry i of ListReactions. SavedG is read from the
// live table, so this has to be called before the product's G is displaced; called afterwards, it
// would record the shifted value as the one to restore.
void getReactionProduct(int64 i, int64& iType, int64& iSpecies, real16& Stoich, real16& SavedG) {
  int64 iReaction = 0;
  getListReaction(i, nullptr, &iReaction);
  const int64 productSlot = 6;
  ReactionEquations_List::getPropReactList(iReaction, &productSlot, nullptr, nullptr, &iType, &iSpecies, &Stoich);
  SavedG = GibbsEnergies_routines::GefCalc(iType, iSpecies);
}

// The single place where a parameter value is written, for displacement and for restoring alike.
// The checks run from type to indices to coefficient number, each before the value it guards is
// used as a subscript. Only the value arrays change; the NonZero masks stay as they were, so a
// displacement does not alter which parameters the lists would contain.
void ApplyToParameter(int64 iParam, int64 iPar, int64 nSpecies, const FixedArray<int64, 3>& iSpecies, real16 Value) {
  if (iParam < 1 || iParam > 24) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 3A, /, 1X, A)", "Error: the parameter type (", iParam,
              ") is outside the allowable", "range of ", "1-24", ". Stop in routine ApplyToParameter",
              "(module Sensitivity_routines).");
    FatalStop();
  }
  // The indices are compared with the counts of the current system, so a parameter chosen for
  // another system is stopped here if its species numbers do not fit.
  CheckIndices(iParam, nSpecies, iSpecies, kLetters[iParam - 1]);
  // For classes with fewer than three species the surplus numbers are read but not used.
  const int64 s1 = iSpecies(1), s2 = iSpecies(2), s3 = iSpecies(3);
  const real16 x = Value;
  switch (iParam) {
    case 1: {
      // iPar - 1 selects the array, so the order has to stay that of Assign_ListBC. Keeping the
      // five behind one type number lets a pair take a single list entry while each coefficient is
      // still displaced on its own.
      Array2<real16>* bc[5] = {&PA::Beta0_ca, &PA::Beta1_ca, &PA::Beta2_ca, &PA::C0_ca, &PA::C1_ca};
      if (iPar < 1 || iPar > 5) {
        IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)",
                  "Error: the B,C parameter number (corresponding to one of", "b{0-2} or C{0,1} is out of range (",
                  iPar, ") for cation-anion", "pair (", s1, ",", s2, "). Stop in routine ApplyToParameter",
                  "(module Sensitivity_routines).");
        FatalStop();
      }
      // No mirrored write: the first index is a cation and the second an anion, so (s2, s1) would
      // belong to another pair or lie outside the array.
      Write2(*bc[iPar - 1], iParam, s1, s2, x, false);
      break;
    }
    // From here on, the flag or Orders value of each case has to agree with the way
    // CountListEntries divides the mask of that class: mirrored or swapped where it halves, All
    // where it divides by 6, and neither where it counts as is.
    case 2: Write2(PA::Theta_cc, iParam, s1, s2, x, true); break;
    case 3: Write3(PA::Psi_cca, iParam, s1, s2, s3, x, Orders::Swap12); break;
    case 4: Write2(PA::Theta_aa, iParam, s1, s2, x, true); break;
    case 5: Write3(PA::Psi_aac, iParam, s1, s2, s3, x, Orders::Swap12); break;
    case 6: Write1(PA::Lambda_n2, iParam, s1, x); break;
    case 7: Write1(PA::Mu__n3, iParam, s1, x); break;
    case 8: Write2(PA::Lambda_nn, iParam, s1, s2, x, true); break;
    case 9: Write2(PA::Lambda_nc, iParam, s1, s2, x, false); break;
    case 10: Write2(PA::Lambda_na, iParam, s1, s2, x, false); break;
    case 11: Write3(PA::Eta_nca, iParam, s1, s2, s3, x, Orders::One); break;
    case 12: Write2(PA::LambdaStar_nc, iParam, s1, s2, x, false); break;
    case 13: Write2(PA::LambdaStar_na, iParam, s1, s2, x, false); break;
    case 14: Write1(PA::LambdaStar_n2, iParam, s1, x); break;
    // Not mirrored although both species are neutrals: (1, 2) and (2, 1) are two separate
    // parameters with entries of their own, and writing both would mix their derivatives.
    case 15: Write2(PA::Mu_n2n, iParam, s1, s2, x, false); break;
    case 16: Write3(PA::Mu_nnn, iParam, s1, s2, s3, x, Orders::All); break;
    case 17: Write2(PA::Mu_n2c, iParam, s1, s2, x, false); break;
    case 18: Write3(PA::Mu_nnc, iParam, s1, s2, s3, x, Orders::Swap12); break;
    case 19: Write2(PA::Mu_n2a, iParam, s1, s2, x, false); break;
    case 20: Write3(PA::Mu_nna, iParam, s1, s2, s3, x, Orders::Swap12); break;
    case 21: Write2(PA::Nu_nc2, iParam, s1, s2, x, false); break;
    case 22: Write3(PA::Nu_ncc, iParam, s1, s2, s3, x, Orders::Swap23); break;
    case 23: Write2(PA::Nu_na2, iParam, s1, s2, x, false); break;
    case 24: Write3(PA::Nu_naa, iParam, s1, s2, s3, x, Orders::Swap23); break;
  }
}

void CheckIndices(int64 iParam, int64 nSpecies, const FixedArray<int64, 3>& iSpecies, std::string_view Letters) {
  // Letter k names the list that species k belongs to, and so the count that limits it. For type
  // 9, letters NC, with species (2, 5) in a system of three neutrals and four cations, the first
  // number passes and the second stops the run because 5 > 4.
  for (int64 k = 1; k <= nSpecies; ++k) {
    // A letter beyond the text counts as a blank, which no species type has.
    const char L = k <= static_cast<int64>(Letters.size()) ? Letters[k - 1] : ' ';
    const std::string letter(1, L);
    int64 limit = 0;
    if (L == 'C')
      limit = TR::NC;
    else if (L == 'A')
      limit = TR::NA;
    else if (L == 'N')
      limit = TR::NN;
    else {
      IO::write(iMsgUnit, "(/, 1X, 5A, I0, /, 1X, A, I0, A, /, 1X, 5A, /, 1X, A)", "Error: interacting species ", "\"",
                letter, "\"", " for parameter type ", iParam, "is not recognised. The ", nSpecies,
                " interacting species are given", "as ", "\"", Strings_routines::padField(Letters, nSpecies), "\"",
                ". Stop in routine CheckIndices (module", "Sensitivity_routines).");
      FatalStop();
    }
    if (iSpecies(k) < 1 || iSpecies(k) > limit) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, 4A, /, 1X, A, I0, A, /, 1X, I0, A, /, 1X, A)", "Error: for parameter type ",
                iParam, " and species type ", "\"", letter, "\"", "the species number (", iSpecies(k),
                ") exceeds the maximum which is", limit, ". Stop in routine CheckIndices (module",
                "Sensitivity_routines).");
      FatalStop();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Derivatives and their storage.

namespace {

// Each row of Values is an item and each column a stencil point, so the number of columns decides
// which formula applies. Values needs at least as many rows as Derivs has elements, and h must be
// the nonzero step with which the points were displaced. The result is the derivative with respect
// to the parameter itself, or to ln K for a reaction.
void CalcDerivsMasked(std::span<real16> Derivs, const Array2<real16>& Values, real16 h, const int64* Mask) {
  const int64 n = static_cast<int64>(Derivs.size());
  const int64 Jmax = Values.extent(2);
  real16 k = 0;
  // The divisor goes with the weights used below: 60 with 45, -9, 1 and 12 with 8, -1. Changing
  // one without the other scales every derivative.
  if (Jmax == 6)
    k = 60;
  else if (Jmax == 4)
    k = 12;
  else if (Jmax == 2)
    k = 2;
  else
    JmaxStop(Jmax, "CalcDerivs");
  const real16 kh = k * h;
  const real16 factor = 1 / kh;
  for (int64 i = 1; i <= n; ++i) {
    real16 W = 0;
    // An item whose mask is not 1 keeps W = 0 and so gets a derivative of exactly 0; its row of
    // Values is not read.
    if (!Mask || Mask[i - 1] == 1) {
      auto V = [&](int64 j) { return Values(i, j); };
      // Central differences in the point order -3h, -2h, -h, +h, +2h, +3h (Jmax 6), -2h .. +2h
      // (Jmax 4), -h, +h (Jmax 2), each over k h.
      if (Jmax == 6) {
        // Check with values equal to the displacement, -3h to 3h: a = 2h gives b = 90h, c = 4h
        // gives d = 36h, e = 54h, f = 6h, so W = 60h and the derivative is 1.
        const real16 a = V(4) - V(3);
        const real16 b = 45 * a;
        const real16 c = V(5) - V(2);
        const real16 d = 9 * c;
        const real16 e = b - d;
        const real16 f = V(6) - V(1);
        W = e + f;
      } else if (Jmax == 4) {
        // The differences are taken lower point minus upper, hence the minus sign on b. For values
        // equal to the displacement, a = -2h, b = -16h and d = -4h, so W = 16h - 4h = 12h, which
        // over 12h is 1.
        const real16 a = V(2) - V(3);
        const real16 b = 8 * a;
        const real16 d = V(1) - V(4);
        W = (-b) + d;
      } else {
        W = -(V(1) - V(2));
      }
    }
    Derivs[i - 1] = W * factor;
  }
}

// Compares the cation and the anion only; a B/C set has no third species.
bool SamePair(const FixedArray<int64, 3>& a, const FixedArray<int64, 3>& b) { return a(1) == b(1) && a(2) == b(2); }

} // namespace

void CalcDerivs(std::span<real16> Derivs, const Array2<real16>& Values, real16 h) {
  CalcDerivsMasked(Derivs, Values, h, nullptr);
}

// Mask is read once for each element of Derivs and its own length is not looked at, so it must be
// at least as long.
void CalcDerivs(std::span<real16> Derivs, const Array2<real16>& Values, real16 h, std::span<const int64> Mask) {
  CalcDerivsMasked(Derivs, Values, h, Mask.data());
}

// Finds the entry of an object in which a coefficient of the given pair belongs. Entries fill from
// the front without gaps, so the first one of type 0 ends the used part. The caller has to store
// all coefficients of one pair before those of the next; an earlier pair is not searched for
// again.
int64 getPositionBC(const Array1<BC_DESCR>& BC, int64 nBC, const FixedArray<int64, 3>& iSpecies, int64 iPar) {
  const int64 n = nBC;
  for (int64 i = 1; i <= n; ++i) {
    if (BC(i).iParamType == 0) {
      // Settles the empty array first, so that BC(i - 1) below is never entry 0.
      if (i == 1) return 1;
      // beta0 is the first coefficient of a pair and so opens a new entry. If it is zero and was
      // skipped, the first one stored has iPar above 1; the previous entry then holds another pair
      // and the search still ends at i. With pair (1,1) in entry 1, iPar = 3 for (1,1) finds entry
      // 2 empty and returns 1.
      if (iPar == 1) return i;
      // The components of one pair come one after another, so only the entry before the first
      // empty one can hold the pair.
      if (SamePair(BC(i - 1).iSpecies, iSpecies)) return i - 1;
      return i;
    }
    // The last entry is already in use, so nothing can be opened any more. Further coefficients of
    // the pair it holds are still welcome; any other pair means more results than list entries and
    // stops the run.
    if (i == n) {
      if (SamePair(BC(n).iSpecies, iSpecies)) return n;
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A, I0, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)",
                "Error: the last element (", n, ") of the BC component array",
                "has been reached while searching for a position to store a",
                "new result. The interacting cation and anion for this", "element are species ", BC(n).iSpecies(1),
                " and ", BC(n).iSpecies(2), ", but those for the", "new result are ", iSpecies(1), " and ",
                iSpecies(2), ". Stop in routine", "getPositionBC (module Sensitivity_routines).");
      FatalStop();
    }
  }
  // Reached only when nBC is below 1, since for a longer array the test of the last entry either
  // returns or stops.
  IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, I0, A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
            "Error: the end the the BC component array has been reached",
            "without finding a place to store a result for interacting", "cation and anion ", iSpecies(1), " and ",
            iSpecies(2), ". The value of iPar", "(which refers to b0, b1, b2, C0, or C1) is ", iPar, ". Stop",
            "in routine getPositionBC (module Sensitivity_routines).");
  FatalStop();
}

namespace {

template <typename E>
int64 FirstEmpty(const Array1<E>& L, int64 n, std::string_view Component, std::string_view Routine) {
  // Reaction records keep their code in iReacType and the others in iParamType, hence the choice
  // by type. A full component stops the run, so storing a second set of derivatives requires the
  // objects to be cleared first.
  for (int64 i = 1; i <= n; ++i) {
    if constexpr (std::is_same_v<E, REACTION_DESCR>) {
      if (L(i).iReacType == 0) return i;
    } else {
      if (L(i).iParamType == 0) return i;
    }
  }
  IO::write(iMsgUnit, "(/, 1X, A, I0, 3A, /, 1X, A, /, 1X, 2A, /, 1X, A)", "Error: the last element (", n, ") of the ",
            Component, " component", "array has been reached while searching for a position to",
            "store a new result. Stop in routine ", Routine, "(module Sensitivity_routines).");
  FatalStop();
}

} // namespace

int64 getPositionGeneral(const Array1<GENERAL_DESCR>& General, int64 nGeneral) {
  return FirstEmpty(General, nGeneral, "General", "getPositionGeneral");
}

int64 getPositionReaction(const Array1<REACTION_DESCR>& Reaction, int64 nReactions) {
  return FirstEmpty(Reaction, nReactions, "Reaction", "getPositionReaction");
}

// Object c receives Derivs[c], so the two spans must be equally long and in the same item order.
// Each call for a general parameter takes the next free entry in every object, so calling twice
// for one parameter makes two entries and puts all later ones out of step with ListGeneral.
void StoreParamDerivs(std::span<DERIV_DESCR> DerivObjs, std::span<const real16> Derivs, int64 nBC, int64 nGeneral,
                      bool lBC, int64 iParam, int64 iPar, int64 nSpecies, const FixedArray<int64, 3>& iSpecies,
                      std::string_view Name) {
  for (size_t c = 0; c < DerivObjs.size(); ++c) {
    DERIV_DESCR& o = DerivObjs[c];
    if (lBC) {
      BC_DESCR& e = o.BC(getPositionBC(o.BC, nBC, iSpecies, iPar));
      // Type and species are written by whichever coefficient of the pair arrives first; later
      // ones add only their own name and value. Coefficients that were skipped keep the name and
      // value left by clearing, which Differ allows for.
      if (e.iParamType == 0) {
        e.iParamType = iParam;
        e.nSpecies = nSpecies;
        e.iSpecies = iSpecies;
      }
      e.Name(iPar) = fitField(Name, NameLength);
      e.Value(iPar) = Derivs[c];
    } else {
      GENERAL_DESCR& e = o.General(getPositionGeneral(o.General, nGeneral));
      e.iParamType = iParam;
      e.nSpecies = nSpecies;
      e.iSpecies = iSpecies;
      e.Name = fitField(Name, NameLength);
      e.Value = Derivs[c];
    }
  }
}

void StoreReactionDerivs(std::span<DERIV_DESCR> DerivObjs, std::span<const real16> Derivs, int64 nReactions,
                         int64 iReacType, int64 iType, int64 iSpecies, std::string_view Name) {
  for (size_t c = 0; c < DerivObjs.size(); ++c) {
    DERIV_DESCR& o = DerivObjs[c];
    // iReaction is not filled in the objects, and the comparison with ListReactions leaves it out
    // accordingly.
    REACTION_DESCR& e = o.Reaction(getPositionReaction(o.Reaction, nReactions));
    e.iReacType = iReacType;
    e.iType = iType;
    e.iSpecies = iSpecies;
    e.Name = fitField(Name, NameLength);
    e.Value = Derivs[c];
  }
}

namespace {

//! Largest number of items of a group: max(NCmax, NAmax, NNmax, 23).
constexpr int64 nItemsMax = 50;

//! Calls Store for every group whose object array exists, after forming its derivatives.
template <typename S>
void ForEachGroup(const PointTables& W, int64 NC, int64 NA, int64 NN, int64 iCalcOsm, int64 iCalcAw, S Store) {
  // The osmotic coefficient and the water activity have one flag each instead of an array, so each
  // is wrapped as a mask of one element and can go through the same path as the species groups.
  const int64 osm[1] = {iCalcOsm};
  const int64 aw[1] = {iCalcAw};
  struct Group {
    Array1<DERIV_DESCR>& objs;
    int64 N;
    const Array2<real16>& values;
    const int64* mask;
    size_t maskSize;
  };
  // N is the number of items, that is both the rows taken from the table and the objects written.
  // Only the activity coefficients, the osmotic coefficient and the water activity carry a mask;
  // the remaining groups are differentiated for every item.
  const Group groups[] = {
      {Special_derivs, 1, W.SpecialValues, nullptr, 0},
      {Seawater_derivs, 23, W.SeawaterValues, nullptr, 0},
      {ASWbuffer_derivs, 8, W.ASWbufferValues, nullptr, 0},
      {mCat_derivs, NC, W.mCatValues, nullptr, 0},
      {mAn_derivs, NA, W.mAnValues, nullptr, 0},
      {mNeut_derivs, NN, W.mNeutValues, nullptr, 0},
      {lnCatAct_derivs, NC, W.lnCatActValues, W.iCatArray.data(), W.iCatArray.size()},
      {lnAnAct_derivs, NA, W.lnAnActValues, W.iAnArray.data(), W.iAnArray.size()},
      {lnNeutAct_derivs, NN, W.lnNeutActValues, W.iNeutArray.data(), W.iNeutArray.size()},
      {OsmCoeff_derivs, 1, W.OsmCoeffValues, osm, 1},
      {lnAw_derivs, 1, W.lnAwValues, aw, 1},
  };
  // One buffer serves all groups in turn, so Store has to use up the derivatives before it
  // returns. N must not exceed nItemsMax, because the span below is laid over the buffer without a
  // check.
  real16 scratch[nItemsMax];
  for (const Group& g : groups) {
    // An object array that was never created marks a group that was not asked for, and its table
    // is then not read.
    if (!g.objs.allocated()) continue;
    const std::span<real16> derivs(scratch, static_cast<size_t>(g.N));
    if (g.mask)
      CalcDerivs(derivs, g.values, W.INCR, std::span<const int64>(g.mask, g.maskSize));
    else
      CalcDerivs(derivs, g.values, W.INCR);
    // The array has to hold at least N objects; any beyond N are left as they are.
    Store(std::span<DERIV_DESCR>(g.objs.data(), static_cast<size_t>(g.N)), std::span<const real16>(derivs));
  }
}

} // namespace

// Call once per parameter, after the tables W hold the values of all stencil points, in the order
// in which getParamFromList delivers the parameters. The list sizes handed on to the storing
// routine are the module counts.
void AssignParamDerivs(const PointTables& W, bool lBC, int64 iParam, int64 iPar, int64 nSpecies,
                       const FixedArray<int64, 3>& iSpecies, std::string_view Name, int64 NC, int64 NA, int64 NN,
                       int64 iCalcOsm, int64 iCalcAw) {
  ForEachGroup(W, NC, NA, NN, iCalcOsm, iCalcAw, [&](std::span<DERIV_DESCR> objs, std::span<const real16> d) {
    StoreParamDerivs(objs, d, nBC, nGeneral, lBC, iParam, iPar, nSpecies, iSpecies, Name);
  });
}

// The counterpart for reactions: the same tables and masks, but each call takes the next free
// entry of the Reaction component, so reactions must come in the order of ListReactions.
void AssignReactionDerivs(const PointTables& W, int64 iReacType, int64 iType, int64 iSpecies, std::string_view Name,
                          int64 NC, int64 NA, int64 NN, int64 iCalcOsm, int64 iCalcAw) {
  ForEachGroup(W, NC, NA, NN, iCalcOsm, iCalcAw, [&](std::span<DERIV_DESCR> objs, std::span<const real16> d) {
    StoreReactionDerivs(objs, d, nReactions, iReacType, iType, iSpecies, Name);
  });
}

// ---------------------------------------------------------------------------------------------
// Item names and the checks of the objects.

void AssignItemNames(const FixedArray<std::string, 2>& HDerivType, const FixedArray<int64, 3>& iUserSensH,
                     const FixedArray<int64, 10>& iUserSensOther) {
  // Choice 0 stands for no special quantity, and NameItemSpecial then keeps its earlier content.
  if (iUserSensH(1) > 0) NameItemSpecial = fitField(HDerivType(1), 16);
  if (iUserSensOther(1) == 1) {
    // The array is created before it is handed over to be filled, and both happen only if the
    // property group was switched on; its names should not be read otherwise.
    CreateArray_routines::CreateArray(NameItemSeawater, "NameItemSeawater", 16,
                                      SeawaterProperties_related::nSeawaterItems);
    SeawaterProperties_related::AssignSeawaterNames(NameItemSeawater);
  }
  if (iUserSensOther(2) == 1) {
    CreateArray_routines::CreateArray(NameItemASWbuffer, "NameItemASWbuffer", 16, ASWbuffer_related::nBufferItems);
    ASWbuffer_related::AssignBufferNames(NameItemASWbuffer);
  }
}

void CheckDerivObj(int64 iDerivObject) {
  struct Group {
    const Array1<DERIV_DESCR>& objs;
    const char* phrase;
  };
  // The position in this table is the number that callers pass, so inserting a group in the middle
  // would change the meaning of every number after it.
  const Group groups[10] = {{Special_derivs, "a special quantity"},
                            {Seawater_derivs, "a seawater property"},
                            {mCat_derivs, "a cation molality"},
                            {mAn_derivs, "an anion molality"},
                            {mNeut_derivs, "a neutral species molality"},
                            {lnCatAct_derivs, "a cation activity coefficient"},
                            {lnAnAct_derivs, "an anion activity coefficient"},
                            {lnNeutAct_derivs, "a neutral species activity coefficient"},
                            {OsmCoeff_derivs, "the osmotic coefficient"},
                            {lnAw_derivs, "the water activity"}};
  // A number outside the table returns without a message; only a known group whose objects were
  // not created stops the run.
  if (iDerivObject < 1 || iDerivObject > 10) return;
  const Group& g = groups[iDerivObject - 1];
  if (g.objs.allocated()) return;
  IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, /, 1X, A, /, 1X, A)", "Error: a derivative of ", g.phrase,
            " has been requested, but no", "derivatives of this type have been calculated (the object",
            "is unallocated). Stop in routine CheckDerivObj", "(module Sensitivity_routines).");
  FatalStop();
}

namespace {

//! Entry j of a list or an object's component; an empty entry beyond its extent, so that an entry
//! missing from either side shows as a disagreement rather than a read past the end.
template <typename E>
const E& EntryAt(const Array1<E>& L, int64 j) {
  // Static, because a reference to it is returned and has to outlive the call; there is one such
  // empty record per entry type. For a list of 4 entries, j = 5 yields this record with type 0.
  static const E empty{};
  return j >= 1 && j <= L.size() ? L(j) : empty;
}

//! "n1, n2, ..., " of species numbers 1..nSpecies (at least the first, at most three).
std::string SpeciesNumbers(int64 nSpecies, const FixedArray<int64, 3>& iSpecies) {
  // For nSpecies = 2 and numbers (1, 3, 0) the text is "1, 3, ". The limit of 3 keeps a wrong
  // nSpecies, which may be the very mismatch being listed, from reading past the array.
  std::string t = std::to_string(iSpecies(1));
  for (int64 k = 2; k <= std::min<int64>(nSpecies, 3); ++k) t += ", " + std::to_string(iSpecies(k));
  return t + ", ";
}

//! The listings of CheckDerivAgainstLists: list entry and object entry side by side.
class MismatchListing {
 public:
  // Only a reference and a view are kept, so the object array and the group name must outlive the
  // listing, as they do for the local one in CheckDerivAgainstLists.
  MismatchListing(const Array1<DERIV_DESCR>& DerivObjs, std::string_view GroupName)
      : objs_(DerivObjs), group_(trimmed(GroupName)) {}

  void PrintMismatchBC(int64 j, int64 i, int64 iPar) const {
    const BC_DESCR& L = EntryAt(ListBC, j);
    const BC_DESCR& O = EntryAt(objs_(i).BC, j);
    // Name and value exist for 1..5 only; a number outside that falls back to the first
    // coefficient so the listing can still be printed.
    const int64 l = iPar >= 1 && iPar <= 5 ? iPar : 1;
    IO::write(iMsgUnit, "(/, T2, A, T24, A, I0, A, T44, 2A, I0, A, I0, A)", "Quantity", "ListBC(", j, ")", group_,
              "(", i, ")%BC(", j, ")");
    Integers("iParamType", L.iParamType, O.iParamType);
    Integers("iPar", iPar, iPar);
    Texts("Name", L.Name(l), O.Name(l));
    Integers("nSpecies", L.nSpecies, O.nSpecies);
    SpeciesLine(L.nSpecies, L.iSpecies, O.nSpecies, O.iSpecies);
    IO::write(iMsgUnit, "(T2, A, I0, 3A, I0, A, T23, ES13.6, T43, ES13.6)", "Value(", iPar, "), ", "Deriv", "(", iPar,
              ")", L.Value(l), O.Value(l));
  }

  void PrintMismatchGeneral(int64 m, int64 i) const {
    const GENERAL_DESCR& L = EntryAt(ListGeneral, m);
    const GENERAL_DESCR& O = EntryAt(objs_(i).General, m);
    IO::write(iMsgUnit, "(/, T2, A, T24, 2A, I0, A, T44, 2A, I0, 3A, I0, A, /)", "Quantity", "ListGeneral", "(", m, ")",
              group_, "(", i, ")%", "General", "(", m, ")");
    Integers("iParamType", L.iParamType, O.iParamType);
    Texts("Name", L.Name, O.Name);
    IO::write(iMsgUnit, "(A)", "");
    Integers("nSpecies", L.nSpecies, O.nSpecies);
    SpeciesLine(L.nSpecies, L.iSpecies, O.nSpecies, O.iSpecies);
    ValueLine(L.Value, O.Value);
  }

  void PrintMismatchReaction(int64 r, int64 i) const {
    const REACTION_DESCR& L = EntryAt(ListReactions, r);
    const REACTION_DESCR& O = EntryAt(objs_(i).Reaction, r);
    IO::write(iMsgUnit, "(/, T2, A, T24, A, I0, A, T44, 2A, I0, 3A, I0, A, /)", "Quantity", "ListReactions(", r, ")", group_,
              "(", i, ")%", "Reaction", "(", r, ")");
    Integers("iReacType", L.iReacType, O.iReacType);
    Texts("Name", L.Name, O.Name);
    IO::write(iMsgUnit, "(T2, A, T24, I0, A, I0, A)", "iType", L.iType, ", ", O.iType, ", ");
    IO::write(iMsgUnit, "(T2, A, T24, I0, A, I0, A)", "iSpecies", L.iSpecies, ", ", O.iSpecies, ", ");
    ValueLine(L.Value, O.Value);
  }

 private:
  void Integers(std::string_view What, int64 a, int64 b) const {
    IO::write(iMsgUnit, "(T2, A, T24, I0, T44, I0)", What, a, b);
  }
  void Texts(std::string_view What, std::string_view a, std::string_view b) const {
    IO::write(iMsgUnit, "(T2, A, T24, A, T44, A)", What, trimmed(a), trimmed(b));
  }
  void ValueLine(real16 a, real16 b) const {
    IO::write(iMsgUnit, "(T2, A, T23, ES13.6, T43, ES13.6)", "Value, Deriv", a, b);
  }
  //! The object's numbers replace columns 44 to 100 of the line, whatever the list's reached.
  void SpeciesLine(int64 nL, const FixedArray<int64, 3>& sL, int64 nO, const FixedArray<int64, 3>& sO) const {
    std::string line;
    // The widths follow from the columns: 77 characters from column 24 and 57 from column 44 both
    // end at column 100. Padding the second text with blanks wipes out whatever the first one left
    // there.
    IO::writeText(line, 100, "(T2, A, T24, A, T44, A)", "iSpecies", fitField(SpeciesNumbers(nL, sL), 77),
                  padField(SpeciesNumbers(nO, sO), 57));
    IO::write(iMsgUnit, "(A)", trimmed(line));
  }

  const Array1<DERIV_DESCR>& objs_;
  std::string_view group_;
};

bool SameSpecies(const FixedArray<int64, 3>& a, const FixedArray<int64, 3>& b) {
  // All three places are compared, including those beyond nSpecies, so both sides must fill unused
  // places alike; the lists and objects do so by copying the whole array.
  return a(1) == b(1) && a(2) == b(2) && a(3) == b(3);
}

//! A list entry L and an object entry O disagree in what identifies them. An empty list entry
//! agrees with any object entry of code 0. iPar (B/C only) the coefficient whose name differs.
bool Differ(const BC_DESCR& L, const BC_DESCR& O, int64& iPar) {
  // Stays 1 when the entries differ in type or species, where no single coefficient is to blame.
  iPar = 1;
  // Values are not compared here or in the other two versions, because the list holds the
  // parameter itself and the object the derivative with respect to it.
  if (L.iParamType != O.iParamType) return true;
  if (L.iParamType == 0) return false;
  if (L.nSpecies != O.nSpecies || !SameSpecies(L.iSpecies, O.iSpecies)) return true;
  // The name of a zero coefficient is never filed, so only the non-zero ones are compared.
  for (int64 l = 1; l <= 5; ++l)
    if (NonZero(L.Value(l)) && trimmed(L.Name(l)) != trimmed(O.Name(l))) return iPar = l, true;
  return false;
}
bool Differ(const GENERAL_DESCR& L, const GENERAL_DESCR& O, int64&) {
  // Two empty entries agree. An empty one against a filled one is a difference of type, which is
  // how a derivative that was not stored, or was stored once too often within the range checked,
  // comes to light.
  if (L.iParamType != O.iParamType) return true;
  return L.iParamType != 0 &&
         (L.nSpecies != O.nSpecies || !SameSpecies(L.iSpecies, O.iSpecies) || trimmed(L.Name) != trimmed(O.Name));
}
//! iReaction is not filed in the objects, so it is not compared.
bool Differ(const REACTION_DESCR& L, const REACTION_DESCR& O, int64&) {
  if (L.iReacType != O.iReacType) return true;
  return L.iReacType != 0 && (L.iType != O.iType || L.iSpecies != O.iSpecies || trimmed(L.Name) != trimmed(O.Name));
}

//! Entries 1..n of a list against those of one object's component; the first disagreement is
//! listed by Print(entry, iPar) and stops the run.
template <typename E, typename P>
void CheckEntries(const Array1<E>& List, const Array1<E>& Component, int64 n, P Print) {
  for (int64 j = 1; j <= n; ++j) {
    int64 iPar = 1;
    // If n is larger than both extents, two empty records are compared and pass. The listing has
    // to come before the stop, as nothing after FatalStop is carried out.
    if (Differ(EntryAt(List, j), EntryAt(Component, j), iPar)) {
      Print(j, iPar);
      FatalStop();
    }
  }
}

} // namespace

void CheckDerivAgainstLists(const Array1<DERIV_DESCR>& DerivObjs, std::string_view GroupName, int64 nBC,
                            int64 nGeneral, int64 nReactions) {
  // Run this after all derivatives are stored. It confirms that entry j of every object belongs to
  // entry j of the lists, on which any output pairing the two by position depends. The counts are
  // arguments here and hide the module counts.
  const MismatchListing listing(DerivObjs, GroupName);
  for (int64 i = 1; i <= DerivObjs.size(); ++i) {
    const DERIV_DESCR& obj = DerivObjs(i);
    CheckEntries(ListBC, obj.BC, nBC, [&](int64 j, int64 iPar) { listing.PrintMismatchBC(j, i, iPar); });
    CheckEntries(ListGeneral, obj.General, nGeneral, [&](int64 m, int64) { listing.PrintMismatchGeneral(m, i); });
    CheckEntries(ListReactions, obj.Reaction, nReactions,
                 [&](int64 r, int64) { listing.PrintMismatchReaction(r, i); });
  }
}

// ---------------------------------------------------------------------------------------------
// Holds.

ParamDisplacement::ParamDisplacement(int64 iParam, int64 iPar, int64 nSpecies, const FixedArray<int64, 3>& iSpecies,
                                     real16 Saved)
    : iParam_(iParam), iPar_(iPar), nSpecies_(nSpecies), iSpecies_(iSpecies), Saved_(Saved),
      exceptions_(std::uncaught_exceptions()) {}

// Points may be visited in any order, since each starts from Saved_. The value returned is the
// displacement applied, for instance -0.002 for Jmax = 4, j = 1 and h = 0.001.
real16 ParamDisplacement::Assign(int64 j, int64 Jmax, real16 h) {
  ApplyINCR(j, Jmax, h, iParam_, iPar_, nSpecies_, iSpecies_, Saved_, "ASSIGN");
  return Offset(j, Jmax, "ApplyINCR") * h;
}

// The parameter returns to its saved value when the object goes out of scope, so the object must
// not live on into the displacement of another parameter that is meant to start from the
// undisturbed state.
ParamDisplacement::~ParamDisplacement() {
  // Unwinding from the fatal stop: the run is ending, and a second stop would abort it.
  if (std::uncaught_exceptions() > exceptions_) return;
  // The zeros are placeholders: RESTORE reads neither the stencil nor the step, so a Jmax of 0
  // does not reach the check in Offset.
  ApplyINCR(0, 0, 0, iParam_, iPar_, nSpecies_, iSpecies_, Saved_, "RESTORE");
}

ReactionDisplacement::ReactionDisplacement(int64 iType, int64 iSpecies, real16 Stoich, real16 T, real16 SavedG)
    : iType_(iType), iSpecies_(iSpecies), Stoich_(Stoich), T_(T), SavedG_(SavedG),
      exceptions_(std::uncaught_exceptions()) {}

// The returned step is in ln K and not in G, so that the derivative taken over h is one with
// respect to ln K.
real16 ReactionDisplacement::Assign(int64 j, int64 Jmax, real16 h) {
  ApplyINCR_R(j, Jmax, h, iType_, iSpecies_, Stoich_, T_, SavedG_, "ASSIGN");
  return Offset(j, Jmax, "ApplyINCR_R") * h;
}

ReactionDisplacement::~ReactionDisplacement() {
  // The count is compared with that at construction, so an object made while another exception is
  // already unwinding still restores normally. After an exception passes through, G keeps its
  // displaced value, and code catching it must not go on with the table as if it were undisturbed.
  if (std::uncaught_exceptions() > exceptions_) return;
  ApplyINCR_R(0, 0, 0, iType_, iSpecies_, Stoich_, T_, SavedG_, "RESTORE");
}

// The old setting is copied in the initialiser, before the body overwrites it. Holds may be
// nested: the inner one saves and restores "user", and only the outermost brings back the original
// setting.
ParamSourceHold::ParamSourceHold()
    : saved_(TR::CalcSource.Params(1)), exceptions_(std::uncaught_exceptions()) {
  TR::CalcSource.Params(1) = "user";
}

ParamSourceHold::~ParamSourceHold() {
  // As with the displacements, nothing is put back while an exception raised during the hold is
  // unwinding; the source then stays "user".
  if (std::uncaught_exceptions() > exceptions_) return;
  TR::CalcSource.Params(1) = saved_;
}

} // namespace Sensitivity_routines

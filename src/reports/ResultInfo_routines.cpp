// ResultInfo_routines.cpp
#include "reports/ResultInfo_routines.hpp"

#include <new>

#include "carbonate/CarbonateFix_routines.hpp"
#include "core/Compare_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/Solve_routines.hpp"

namespace ResultInfo_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;

namespace {

//! The value of the species of slot s (types 1 to 3 only) in the arrays of cations, anions and
//! neutral species: its molality, or its ln gamma.
real16 SlotValue(const ReactionEqn& Eqn, int64 s, const Array1<real16>& Cat, const Array1<real16>& An,
                 const Array1<real16>& Neut) {
  switch (Eqn.iType(s)) {
    case 1: return Cat(Eqn.iSpecies(s));
    case 2: return An(Eqn.iSpecies(s));
    default: return Neut(Eqn.iSpecies(s));
  }
}

//! Every reactant of types 1 to 3 has a molality other than 0.
bool ReactantsNonZero(const ReactionEqn& Eqn, const Array1<real16>& mCat, const Array1<real16>& mAn,
                      const Array1<real16>& mNeut) {
  for (int64 s = 1; s <= Eqn.nReactants; ++s) {
    const int64 t = Eqn.iType(s);
    if (t >= 1 && t <= 3 && SlotValue(Eqn, s, mCat, mAn, mNeut) == 0) return false;
  }
  return true;
}

//! The test can be made only when no species of the reaction has a molality of exactly 0 (its
//! ln a would be -infinity); water is not looked at.
bool AllSpeciesNonZero(const ReactionEqn& Eqn, const Array1<real16>& mCat, const Array1<real16>& mAn,
                       const Array1<real16>& mNeut) {
  const int64 t = Eqn.iType(6);
  if (t >= 1 && t <= 3 && SlotValue(Eqn, 6, mCat, mAn, mNeut) == 0) return false;
  return ReactantsNonZero(Eqn, mCat, mAn, mNeut);
}

//! Stoich(s) ln a(s): ln a is ln aw for water, ln m + ln gamma for a solute.
real16 LnActivityTerm(const ReactionEqn& Eqn, int64 s, const Array1<real16>& mCat, const Array1<real16>& mAn,
                      const Array1<real16>& mNeut, const Array1<real16>& lnCat, const Array1<real16>& lnAn,
                      const Array1<real16>& lnNeut, real16 lnAw) {
  const int64 k = Eqn.iSpecies(s);
  real16 lnA = 0;
  switch (Eqn.iType(s)) {
    case 0: lnA = lnAw; break;
    case 1: lnA = log(mCat(k)) + lnCat(k); break;
    case 2: lnA = log(mAn(k)) + lnAn(k); break;
    default: lnA = log(mNeut(k)) + lnNeut(k); break;
  }
  return Eqn.Stoich(s) * lnA;
}

} // namespace

void ReactionChecks(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                    const Array1<real16>& mNeut, const Array1<real16>& lnCatActArray,
                    const Array1<real16>& lnAnActArray, const Array1<real16>& lnNeutActArray, const real16& lnAw) {
  if (lFirstReactionCheck) {
    nReactChecks = ReactionEquations_List::nReactionList;
    if (nReactChecks >= 1) {
      try {
        ResultReactions.allocate(nReactChecks);
      } catch (const std::bad_alloc&) {
        IO::write(iMsgUnit, "(/, 1X, 'Error: failed to allocate derived type structure ', A, '.', /, 1X, "
                            "'The value of iError is ', I0, '. Stop in routine', /, 1X, "
                            "'ReactionChecks (module ResultInfo_routines).')",
                  "ResultReactions", 1);
        FatalStop();
      }
    }
    lFirstReactionCheck = false;
  }

  // The reaction under test and its product symbol, reused from one reaction to the next.
  ReactionEqn Eqn;
  std::string ProductName;
  lProductsAtFloor = false;
  // The amount floor of an active product [mol]; 0 before the solver has set it.
  const real16 Floor = Solve_routines::MinBoundProduct;
  for (int64 i = 1; i <= nReactChecks; ++i) {
    ReactionCheck& r = ResultReactions(i);
    int64 iEqnRef = 0;
    ReactionEquations_List::getPropReactList(i, nullptr, &Eqn, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, &iEqnRef);
    ProductName = Eqn.Name(6);
    r.Product = Strings_routines::fitField(ProductName, 12);
    r.iEqnRef = iEqnRef;

    r.lFloor = r.lFormed = false;
    r.lnQK = r.mEquil = r.mHeld = 0;
    const int64 tProduct = Eqn.iType(6);
    const bool lSolute = tProduct >= 1 && tProduct <= 3;
    auto sumReactants = [&] {
      real16 Sum = 0;
      for (int64 s = 1; s <= Eqn.nReactants; ++s)
        Sum += LnActivityTerm(Eqn, s, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, lnAw);
      return Sum;
    };
    if (!AllSpeciesNonZero(Eqn, mCat, mAn, mNeut)) {
      r.lChecked = false;
      r.lPass = true;
      r.Deviation = 0;
      r.lnK = 0;
      // A product missing beside present reactants was left out by the solver because a total it
      // needs lies below what the floor commits: its equilibrium amount is below the floor.
      if (lSolute && SlotValue(Eqn, 6, mCat, mAn, mNeut) == 0 && ReactantsNonZero(Eqn, mCat, mAn, mNeut)) {
        const real16 SumReactants = sumReactants();
        const real16 lnK = GibbsEnergies_routines::CalcKEql(T, P, i);
        // Stoich(6) ln(m gamma) = ln K + sum of the reactant terms.
        const real16 lnGamma = SlotValue(Eqn, 6, lnCatActArray, lnAnActArray, lnNeutActArray);
        r.lFloor = true;
        r.mEquil = exp((lnK + SumReactants) / Eqn.Stoich(6) - lnGamma);
        lProductsAtFloor = true;
      }
      continue;
    }
    r.lChecked = true;
    const real16 SumReactants = sumReactants();
    const real16 lnQ =
        LnActivityTerm(Eqn, 6, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, lnAw) - SumReactants;
    const real16 lnK = GibbsEnergies_routines::CalcKEql(T, P, i);
    const real16 Deviation = exp(lnQ - lnK) - 1;
    r.lPass = lWithinTolerance(Deviation);
    r.Deviation = Deviation;
    r.lnK = lnK;
    // Q above K says the product would be lower: on the floor, the floor holds it up.
    const real16 mProduct = lSolute ? SlotValue(Eqn, 6, mCat, mAn, mNeut) : real16(0);
    if (lSolute && !r.lPass && Deviation > 0 && Floor > 0 &&
        Compare_routines::ApproxLE(mProduct, Floor, FloorMargin, "REL")) {
      r.lFloor = r.lFormed = true;
      r.lnQK = lnQ - lnK;
      r.mHeld = mProduct;
      r.mEquil = mProduct * exp(-r.lnQK / Eqn.Stoich(6));
      lProductsAtFloor = true;
    }
  }
}

void ReactionFlagString() {
  ReactionFlag.clear();
  bool lFailed = false;
  for (int64 i = 1; i <= nReactChecks; ++i)
    if (ResultReactions(i).lChecked && !ResultReactions(i).lPass) lFailed = true;
  if (lFailed) ReactionFlag.append(1, 'K');
  if (Strings_routines::trimmed(ReactionFlag).empty()) ReactionFlag.assign(1, '-');
}

std::string ErrField() { return CarbonateFix_routines::ErrFlag(ReactionFlag, FloorLetters()); }

void getItemReactCheck(int64 I, bool* lChecked, bool* lPass, int64* iEqnRef, std::string* Product,
                       real16* Deviation, real16* lnK) {
  const int64 n = NumReactionChecks();
  if (I < 1 || I > n) {
    IO::write(iMsgUnit, "(/, 1X, 'Error: the reaction index number (', I0, ') must be between 1', /, 1X, "
                        "'and ', I0, '. Stop in in routine getItemReactCheck (module', /, 1X, "
                        "'ResultInfo_routine.')",
              I, n);
    FatalStop();
  }
  const ReactionCheck& r = ResultReactions(I);
  if (lChecked) *lChecked = r.lChecked;
  if (lPass) *lPass = r.lPass;
  if (iEqnRef) *iEqnRef = r.iEqnRef;
  if (Product) *Product = r.Product;
  if (Deviation) *Deviation = r.Deviation;
  if (lnK) *lnK = r.lnK;
}

int64 NumReactionChecks() { return ResultReactions.allocated() ? ResultReactions.size() : 0; }

} // namespace ResultInfo_routines

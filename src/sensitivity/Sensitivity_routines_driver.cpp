// Sensitivity_routines_driver.cpp
// The sensitivity driver: for one solved problem, every listed parameter and ln K displaced to
// the six points of the stencil, the problem re-solved at each, the results captured and
// differentiated.
#include <span>
#include <string>

#include "carbonate/SeawaterDerivs_routines.hpp"
#include "core/PhysicalConstants.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "sensitivity/SelectSensitivities.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Tessel_related.hpp"

namespace Sensitivity_routines {

using namespace SENSITIVITIES_RELATED;
namespace TR = Tessel_related;

FastSolveRoutine SensFastSolve = Solve_routines::FastSolve;

namespace {

//! The eleven result groups in their iDerivType order, with their names.
struct GroupRef {
  Array1<DERIV_DESCR>& objs;
  std::string_view name;
};
GroupRef Groups[11] = {{Special_derivs, "Special_derivs"},     {Seawater_derivs, "Seawater_derivs"},
                       {ASWbuffer_derivs, "ASWbuffer_derivs"}, {mCat_derivs, "mCat_derivs"},
                       {mAn_derivs, "mAn_derivs"},             {mNeut_derivs, "mNeut_derivs"},
                       {lnCatAct_derivs, "lnCatAct_derivs"},   {lnAnAct_derivs, "lnAnAct_derivs"},
                       {lnNeutAct_derivs, "lnNeutAct_derivs"}, {OsmCoeff_derivs, "OsmCoeff_derivs"},
                       {lnAw_derivs, "lnAw_derivs"}};

//! The entry of a listed B/C set none of whose coefficients is displaced (all zero): opened in
//! every object all the same, so that entry e of the objects stays entry e of ListBC.
void OpenUndisplacedBC(const BC_DESCR& listed) {
  for (const GroupRef& g : Groups) {
    if (!g.objs.allocated()) continue;
    for (DERIV_DESCR& o : g.objs) {
      BC_DESCR& e = o.BC(getPositionBC(o.BC, nBC, listed.iSpecies, 1));
      e.iParamType = listed.iParamType;
      e.nSpecies = listed.nSpecies;
      e.iSpecies = listed.iSpecies;
    }
  }
}

//! Working state of one driver call: the point tables, the columns a re-solve works on, and the
//! caller's arguments that every re-solve passes through.
struct Resolver {
  const real16& T;
  const real16& P;
  const Array1<int64>& iCatArray;
  const Array1<int64>& iAnArray;
  const Array1<int64>& iNeutArray;
  const int64& iCalcOsm;
  const int64& iCalcAw;
  const int64& iCalcGex;
  Array1<int64>& iUserActCoeffs;
  Array1<real16>& UserActCoeffs;
  PointTables& W;
  Array1<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut;
  bool lFirstCall = true;

  void Allocate(int64 nCat, int64 nAn, int64 nNeut) {
    mCat.allocate(nCat), lnCat.allocate(nCat);
    mAn.allocate(nAn), lnAn.allocate(nAn);
    mNeut.allocate(nNeut), lnNeut.allocate(nNeut);
  }

  static void ToColumn(const Array1<real16>& v, Array2<real16>& t, int64 j) {
    for (int64 i = 1; i <= v.extent(); ++i) t(i, j) = v(i);
  }
  static void FromColumn(const Array2<real16>& t, int64 j, Array1<real16>& v) {
    for (int64 i = 1; i <= v.extent(); ++i) v(i) = t(i, j);
  }

  //! The re-solve at point j: column j of the molality tables in, the equilibrium out, starting
  //! from what the previous quantity's re-solve at this point left. Ratio: the displacement
  //! relative to that of the quantity's first point, 0 at that point itself.
  void Solve(int64 j, bool& lOK, real16 Ratio = 0) {
    FromColumn(W.mCatValues, j, mCat), FromColumn(W.mAnValues, j, mAn), FromColumn(W.mNeutValues, j, mNeut);
    real16 Osm = 0, lnAw = 0, GexRT = 0;
    if (lFastSensSolve) {
      if (Ratio == 0 || !Solve_routines::PredictFastStartScaled(Ratio)) Solve_routines::PredictFastStart(T, P);
      SensFastSolve(T, P, mCat, mAn, mNeut, nWaterValues(j), lnCat, lnAn, lnNeut, Osm, lnAw, GexRT,
                                iCatArray, iAnArray, iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUserActCoeffs,
                                UserActCoeffs, lOK, lFirstCall);
      lFirstCall = false;
    } else {
      Solve_routines::Tessel_Solve(T, P, mCat, mAn, mNeut, lnCat, lnAn, lnNeut, Osm, lnAw, GexRT, iCatArray,
                                   iAnArray, iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUserActCoeffs, UserActCoeffs,
                                   lOK);
    }
    ++nSensResolves;
    ToColumn(mCat, W.mCatValues, j), ToColumn(mAn, W.mAnValues, j), ToColumn(mNeut, W.mNeutValues, j);
    ToColumn(lnCat, W.lnCatActValues, j), ToColumn(lnAn, W.lnAnActValues, j), ToColumn(lnNeut, W.lnNeutActValues, j);
    W.OsmCoeffValues(1, j) = Osm;
    W.lnAwValues(1, j) = lnAw;
  }
};

} // namespace

real16 ParamStep(real16 Value) {
  const real16 h = StepFraction * abs(Value);
  return h >= StepFloor ? h : StepFloor;
}

void CalcSensitivities(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                       const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                       const Array1<int64>& iNeutArray, const int64& iCalcOsm, const int64& iCalcAw,
                       const int64& iCalcGex, Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs,
                       const FixedArray<int64, 3>& iUserSensH, const FixedArray<int64, 10>& iUserSensOther, bool& lOK) {
  lOK = true;
  nSensResolves = 0;

  if (lFirstSensCall) {
    SetHDerivType(HDerivType, iUserSensH);
    AssignItemNames(HDerivType, iUserSensH, iUserSensOther);
    lUseSelection = iUserSensH(3) == 1;
    lFirstSensCall = false;
  }
  HDerivTests(HDerivType, iCatArray, iAnArray, iNeutArray, mCat, mAn, mNeut);

  // Lists, with the parameter values and ln K at this problem's T and P.
  if (lUseSelection) {
    SelectSensitivities::SelectParamsReactions(nBC, nGeneral, nReactions);
    CreateParamLists(nBC, nGeneral, nReactions);
    SelectSensitivities::AssignSelectionToLists(T, P, nBC, nGeneral, nReactions);
  } else {
    CountListEntries(nBC, nGeneral);
    nReactions = ReactionEquations_List::nReactionList;
    CreateParamLists(nBC, nGeneral, nReactions);
    AssignParamsToList(nBC, nGeneral);
    Assign_ListReactions(T, P, nReactions);
  }

  // Objects of the chosen groups, in the order 1, 2, 3, 4, 5, 7, 8, 6, 9, 10, 11; a group not
  // chosen has no array, so that nothing of an earlier call is taken for this problem's.
  const int64 NC = TR::NC, NA = TR::NA, NN = TR::NN;
  const bool ions = TR::IonsPresent, neutrals = TR::NeutralsPresent;
  const struct {
    int64 iDerivType;
    bool lCreate;
    int64 nItems;
  } chosen[11] = {
      {1, iUserSensH(1) > 0, 1},
      {2, iUserSensOther(1) == 1, 23},
      {3, iUserSensOther(2) == 1, 8},
      {4, ions && iUserSensOther(3) == 1, NC},
      {5, ions && iUserSensOther(4) == 1, NA},
      {7, ions && iUserSensOther(6) == 1, NC},
      {8, ions && iUserSensOther(7) == 1, NA},
      {6, neutrals && iUserSensOther(5) == 1, NN},
      {9, neutrals && iUserSensOther(8) == 1, NN},
      {10, iCalcOsm == 1 && iUserSensOther(9) == 1, 1},
      {11, iCalcAw == 1 && iUserSensOther(10) == 1, 1},
  };
  for (const auto& c : chosen) {
    GroupRef& g = Groups[c.iDerivType - 1];
    if (c.lCreate)
      CreateDerivObj(g.objs, g.name, nBC, nGeneral, nReactions, c.nItems);
    else if (g.objs.allocated())
      g.objs.deallocate();
  }

  PointTables W;
  W.iCatArray = std::span<const int64>(iCatArray.data(), static_cast<size_t>(iCatArray.size()));
  W.iAnArray = std::span<const int64>(iAnArray.data(), static_cast<size_t>(iAnArray.size()));
  W.iNeutArray = std::span<const int64>(iNeutArray.data(), static_cast<size_t>(iNeutArray.size()));
  {
    // Params(1) reads "user" until the end of this block, whichever way it is left.
    const ParamSourceHold source;

    const int64 nCat = mCat.extent(), nAn = mAn.extent(), nNeut = mNeut.extent();
    W.mCatValues.allocate(nCat, Jmax), W.lnCatActValues.allocate(nCat, Jmax);
    W.mAnValues.allocate(nAn, Jmax), W.lnAnActValues.allocate(nAn, Jmax);
    W.mNeutValues.allocate(nNeut, Jmax), W.lnNeutActValues.allocate(nNeut, Jmax);
    W.OsmCoeffValues.allocate(1, Jmax), W.lnAwValues.allocate(1, Jmax);
    W.SpecialValues.allocate(1, Jmax);
    W.SeawaterValues.allocate(23, Jmax);
    W.ASWbufferValues.allocate(8, Jmax);
    for (int64 j = 1; j <= Jmax; ++j) {
      for (int64 i = 1; i <= NC; ++i) W.mCatValues(i, j) = mCat(i);
      for (int64 i = 1; i <= NA; ++i) W.mAnValues(i, j) = mAn(i);
      for (int64 i = 1; i <= NN; ++i) W.mNeutValues(i, j) = mNeut(i);
    }
    Resolver r{T, P, iCatArray, iAnArray, iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUserActCoeffs, UserActCoeffs, W,
               {}, {}, {}, {}, {}, {}};
    r.Allocate(nCat, nAn, nNeut);
    Array1<real16> OsmJ, lnAwJ;
    OsmJ.allocate(Jmax), lnAwJ.allocate(Jmax);

    auto capture = [&] {
      if (iUserSensH(1) > 0)
        AssigSpecialValues(HDerivType, T, P, W.mCatValues, W.mAnValues, W.mNeutValues, W.lnCatActValues,
                           W.lnAnActValues, W.lnNeutActValues, std::span<real16>(W.SpecialValues.data(), Jmax));
      if (iUserSensOther(1) == 1)
        SeawaterDerivs_routines::AssignSeawaterDerivs(T, P, W.mCatValues, W.mAnValues, W.mNeutValues,
                                                      W.lnNeutActValues, W.SeawaterValues);
      if (iUserSensOther(2) == 1) {
        for (int64 j = 1; j <= Jmax; ++j) OsmJ(j) = W.OsmCoeffValues(1, j), lnAwJ(j) = W.lnAwValues(1, j);
        SeawaterDerivs_routines::AssignASWbufferDerivs(T, P, W.mCatValues, W.mAnValues, W.mNeutValues, OsmJ, lnAwJ,
                                                       W.lnCatActValues, W.lnAnActValues, W.ASWbufferValues);
      }
    };

    // The fast re-solves start from the first-order move of the base solution.
    if (lFastSensSolve) Solve_routines::SetFirstOrderBase(T, P);

    // The re-solves of one displaced quantity; false at the first that fails, the quantity still
    // displaced (its hold puts it back).
    auto atSixPoints = [&](auto& displaced) {
      real16 first = 0;
      for (int64 j = 1; j <= Jmax; ++j) {
        const real16 d = displaced.Assign(j, Jmax, W.INCR);
        if (j == 1) first = d;
        r.Solve(j, lOK, j == 1 ? 0.0Q : d / first);
        if (!lOK) return false;
      }
      return true;
    };

    for (int64 k = 1; k <= nBC + nGeneral + nReactions; ++k) {
      if (k <= nBC + nGeneral) {
        const bool lBC = k <= nBC;
        const int64 entry = lBC ? k : k - nBC;
        bool lDisplaced = false;
        for (int64 iPar = 1; iPar <= (lBC ? 5 : 1); ++iPar) {
          int64 iParamType = 0, nSpecies = 0;
          FixedArray<int64, 3> iSpecies;
          std::string Name;
          real16 Value = 0;
          bool lSkip = false;
          getParamFromList(lBC, entry, iParamType, iPar, nSpecies, iSpecies, Name, Value, lSkip);
          if (lSkip) continue;
          lDisplaced = true;
          W.INCR = ParamStep(Value);
          {
            ParamDisplacement displaced(iParamType, iPar, nSpecies, iSpecies, Value);
            if (!atSixPoints(displaced)) return;
          }
          capture();
          AssignParamDerivs(W, lBC, iParamType, iPar, nSpecies, iSpecies, Name, NC, NA, NN, iCalcOsm, iCalcAw);
        }
        if (lBC && !lDisplaced) OpenUndisplacedBC(ListBC(entry));
      } else {
        const int64 i = k - nBC - nGeneral;
        W.INCR = StepLnK;
        int64 iType = 0, iSpecies = 0;
        real16 Stoich = 0, G0 = 0;
        getReactionProduct(i, iType, iSpecies, Stoich, G0);
        {
          ReactionDisplacement displaced(iType, iSpecies, Stoich, T, G0);
          if (!atSixPoints(displaced)) return;
        }
        capture();
        const REACTION_DESCR& e = ListReactions(i);
        AssignReactionDerivs(W, e.iReacType, e.iType, e.iSpecies, e.Name, NC, NA, NN, iCalcOsm, iCalcAw);
      }
    }
  }

  // The special, seawater and buffer groups are not checked.
  for (std::string_view name : {"mCat_derivs", "mAn_derivs", "mNeut_derivs", "lnCatAct_derivs", "lnAnAct_derivs",
                                "lnNeutAct_derivs", "OsmCoeff_derivs", "lnAw_derivs"})
    for (const GroupRef& g : Groups)
      if (g.name == name && g.objs.allocated()) CheckDerivAgainstLists(g.objs, g.name, nBC, nGeneral, nReactions);
}

void ConvertDispMolalities(const Array2<real16>& mCatTab, const Array2<real16>& mAnTab, const Array2<real16>& mNeutTab,
                           Array2<real16>& CatOut, Array2<real16>& AnOut, Array2<real16>& NeutOut,
                           std::span<const real16> nWater, real16 Mass) {
  for (int64 j = 1; j <= static_cast<int64>(nWater.size()); ++j) {
    // kg of water at point j per kg of Mass
    const real16 f = nWater[static_cast<size_t>(j - 1)] * PhysicalConstants::MolarMassWaterKg / Mass;
    for (int64 i = 1; i <= CatOut.extent(1); ++i) CatOut(i, j) = mCatTab(i, j) * f;
    for (int64 i = 1; i <= AnOut.extent(1); ++i) AnOut(i, j) = mAnTab(i, j) * f;
    for (int64 i = 1; i <= NeutOut.extent(1); ++i) NeutOut(i, j) = mNeutTab(i, j) * f;
  }
}

int64 CountDerivColumns(const Array1<DERIV_DESCR>& DerivObjs) {
  int64 n = 0;
  for (const DERIV_DESCR& o : DerivObjs) {
    for (int64 i = 1; i <= nBC; ++i) n += o.BC(i).iParamType > 0 ? 1 : 0;
    for (int64 i = 1; i <= nGeneral; ++i) n += o.General(i).iParamType > 0 ? 1 : 0;
    for (int64 i = 1; i <= nReactions; ++i) n += o.Reaction(i).iReacType > 0 ? 1 : 0;
  }
  return n;
}

} // namespace Sensitivity_routines

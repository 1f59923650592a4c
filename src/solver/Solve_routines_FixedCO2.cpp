// Solve_routines_FixedCO2.cpp
// Solves at a fixed CO2 potential (a given pCO2 or fCO2): the altered rows and the offsets of the
// chemical potentials of CO3 and the species formed from it.
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/Solve_routines.hpp"
#include "species/CarbonateSpecies_related.hpp"

namespace Solve_routines {

using FatalStop_routines::iMsgUnit;

namespace {
//! A reaction equation copied from the reaction list, one at a time.
ReactionEqn ReactionScratch;

//! Row of an active master species: the number of active masters up to it.
int64 rowOf(int64 iMst) {
  int64 row = 0;
  for (int64 k = 1; k <= iMst; ++k) row += Master(k).Active;
  return row;
}
} // namespace

void SetConstraintsFixedCO2(Array1<real16>& Bounds_Low, Array1<real16>& Bounds_High, Array2<real16>& Lin_Constr_Array,
                            const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                            const Array1<VariableSpecies>& LV, int64 nVar_) {
  const bool lH = iH_Master != 0, lH2O = iH2O_Master != 0, lCO3 = iCO3_Master != 0;
  auto fail = [](const char* line3, const char* line4, bool a, bool b, bool c) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A, L1, A, L1, A, L1, A, /, 1X, A)",
              "Error: this is a calculation in which the solution is being",
              "equilibrated to a fixed pCO2 or fCO3, but not all of (H+,", line3, line4, "H+ = ", a, ", H2O = ", b,
              ", and CO32- = ", c, ". Stop in", "routine SetConstraintsFixedCO2 (module Solve_routines).");
    FatalStop_routines::FatalStop();
  };
  if (!(lH && lH2O && lCO3))
    fail("H2O, and CO32-) are master species. This should not occur.",
         "Values of the flags indicating master species are:", lH, lH2O, lCO3);
  const bool aH = Master(iH_Master).Active, aH2O = Master(iH2O_Master).Active, aCO3 = Master(iCO3_Master).Active;
  if (!(aH && aH2O && aCO3))
    fail("H2O, and CO32-) are active master species. This should not",
         "occur. Values of the flags indicating active status are:", aH, aH2O, aCO3);

  const int64 rowH = rowOf(iH_Master), rowH2O = rowOf(iH2O_Master), rowCO3 = rowOf(iCO3_Master);
  // The CO3 row keeps its upper bound and may fall to what the lower bounds take up.
  Bounds_Low(nVar_ + rowCO3) = Master(iCO3_Master).AmountTotal - Master(iCO3_Master).AmountAvail;
  // Beyond the infinite bound size: the water row is free.
  Bounds_Low(nVar_ + rowH2O) = -200000;
  Bounds_High(nVar_ + rowH2O) = 200000;
  for (int64 j = 1; j <= Lin_Constr_Array.extent(2); ++j)
    Lin_Constr_Array(rowH, j) = 2 * Lin_Constr_Array(rowH2O, j) + Lin_Constr_Array(rowH, j);
  // The H + 2 H2O content of the input, counted over the variable species.
  real16 total = 0;
  for (int64 l = 1; l <= nVar_; ++l) {
    real16 amount = 0;
    getAmount(amount, mCat, mAn, mNeut, LV(l).iType, LV(l).iSpecies);
    total += amount * Lin_Constr_Array(rowH, l);
  }
  Bounds_Low(nVar_ + rowH) = Bounds_High(nVar_ + rowH) = total;
}

void SetCO2Offsets(FixedArray<FixedArray<CO2OffsetRecord, 50>, 3>& Offsets, const Array2<real16>& GefCalc,
                   const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
                   real16 RT) {
  using CarbonateSpecies_related::iCO2_Carb;
  using CarbonateSpecies_related::iCO3_Carb;
  // Chemical potential of CO2(aq) at the fixed gas phase [J/mol].
  const real16 muCO2 = RT * CarbonateSpecies_related::lnCO2aqFixed + GefCalc(3, iCO2_Carb);
  for (int64 k = 1; k <= 3; ++k)
    for (int64 i = 1; i <= 50; ++i) Offsets(k)(i) = CO2OffsetRecord();
  if (iAnArray(iCO3_Carb) == 1) Offsets(2)(iCO3_Carb) = {true, muCO2};
  for (int64 r = 1; r <= ReactionEquations_List::nReactionList; ++r) {
    ReactionEquations_List::getPropReactList(r, nullptr, &ReactionScratch);
    const int64 k = ReactionScratch.iType(6), i = ReactionScratch.iSpecies(6);
    const bool present = (k == 1 && iCatArray(i) == 1) || (k == 2 && iAnArray(i) == 1) || (k == 3 && iNeutArray(i) == 1);
    if (!present) continue;
    for (int64 s = 1; s <= ReactionScratch.nReactants; ++s) {
      if (ReactionScratch.iType(s) != 2 || ReactionScratch.iSpecies(s) != iCO3_Carb) continue;
      Offsets(k)(i) = {true, (ReactionScratch.Stoich(s) / ReactionScratch.Stoich(6)) * muCO2};
      break;
    }
  }
}

} // namespace Solve_routines

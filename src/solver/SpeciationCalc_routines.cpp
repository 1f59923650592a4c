// SpeciationCalc_routines.cpp
#include "solver/SpeciationCalc_routines.hpp"

#include "core/CreateArray_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/PhysicalConstants.hpp"

namespace SpeciationCalc_routines {

using CreateArray_routines::CreateArray;

using PhysicalConstants::MolesWater1kg;

// Maps the optimiser's variables onto the amounts of cations, anions, neutrals and water, and
// turns those amounts into molalities. The steps share the module's arrays and depend on their
// order: SetIndicatorVars first, then SetFixedMoles and SetSpeciesPresent, which read its
// indicators, and at an evaluation XToMoles before MolesToMolalities.
void CreateIndicatorArrays(int64 NC, int64 NA, int64 NN) {
  CreateArray(iCationVar, "iCationVar", NC);
  CreateArray(iAnionVar, "iAnionVar", NA);
  CreateArray(iNeutralVar, "iNeutralVar", NN);
  CreateArray(molesCat, "molesCat", NC);
  CreateArray(molesAn, "molesAn", NA);
  CreateArray(molesNeut, "molesNeut", NN);
  CreateArray(iCatArray, "iCatArray", NC);
  CreateArray(iAnArray, "iAnArray", NA);
  CreateArray(iNeutArray, "iNeutArray", NN);
}

void SetIndicatorVars(int64 NC, int64 NA, int64 NN, int64 nVar,
                      const Array1<SOLVE_RELATED::VariableSpecies>& ListVariables) {
  // Cleared first because 0 marks a species that is not a variable; an entry left from an earlier
  // list would still point into X.
  iCationVar.fill(0);
  iAnionVar.fill(0);
  iNeutralVar.fill(0);
  iWaterVar = 0;
  for (int64 l = 1; l <= nVar; ++l) {
    const SOLVE_RELATED::VariableSpecies& v = ListVariables(l);
    // v.iSpecies counts within the species' own type: cation 3 listed as variable 7 gives
    // iCationVar(3) = 7.
    switch (v.iType) {
      case 1: iCationVar(v.iSpecies) = l; break;
      case 2: iAnionVar(v.iSpecies) = l; break;
      case 3: iNeutralVar(v.iSpecies) = l; break;
      case 0: iWaterVar = l; break;
      default:
        IO::write(FatalStop_routines::iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
                  "Error: the species type in element ", l, " of ListVariables", "(", v.iType,
                  ") is not recognised. Stop in routine SetIndicatorVars", "(module SpeciationCalc_routines).");
        FatalStop_routines::FatalStop();
    }
  }
}

void SetFixedMoles(int64 NC, int64 NA, int64 NN, const Array1<real16>& mCat, const Array1<real16>& mAn,
                   const Array1<real16>& mNeut) {
  // Variable species stay at zero until XToMoles fills them, so the amounts are complete only
  // after both have run.
  molesCat.fill(0);
  molesAn.fill(0);
  molesNeut.fill(0);
  molesWater = 0;
  for (int64 l = 1; l <= NC; ++l)
    if (iCationVar(l) == 0) molesCat(l) = mCat(l);
  for (int64 l = 1; l <= NA; ++l)
    if (iAnionVar(l) == 0) molesAn(l) = mAn(l);
  for (int64 l = 1; l <= NN; ++l)
    if (iNeutralVar(l) == 0) molesNeut(l) = mNeut(l);
  if (iWaterVar == 0) molesWater = MolesWater1kg;
}

void SetSpeciesPresent(int64 NC, int64 NA, int64 NN) {
  // A variable counts as present whatever its amount; only a fixed species at exactly zero is left
  // out, so SetFixedMoles must have run.
  for (int64 i = 1; i <= NC; ++i) iCatArray(i) = (iCationVar(i) == 0 && molesCat(i) == 0) ? 0 : 1;
  for (int64 i = 1; i <= NA; ++i) iAnArray(i) = (iAnionVar(i) == 0 && molesAn(i) == 0) ? 0 : 1;
  for (int64 i = 1; i <= NN; ++i) iNeutArray(i) = (iNeutralVar(i) == 0 && molesNeut(i) == 0) ? 0 : 1;
}

void XToMoles(int64 NC, int64 NA, int64 NN, const Array1<real16>& X) {
  for (int64 i = 1; i <= NC; ++i)
    if (iCationVar(i) > 0) molesCat(i) = X(iCationVar(i));
  for (int64 i = 1; i <= NA; ++i)
    if (iAnionVar(i) > 0) molesAn(i) = X(iAnionVar(i));
  for (int64 i = 1; i <= NN; ++i)
    if (iNeutralVar(i) > 0) molesNeut(i) = X(iNeutralVar(i));
  if (iWaterVar > 0) molesWater = X(iWaterVar);
}

void MolesToMolalities(int64 NC, int64 NA, int64 NN, Array1<real16>& mCat, Array1<real16>& mAn,
                       Array1<real16>& mNeut) {
  // Fixed water was set to MolesWater1kg by SetFixedMoles, so the factor would be 1 and the
  // division is skipped.
  if (iWaterVar < 1) {
    for (int64 i = 1; i <= NC; ++i) mCat(i) = molesCat(i);
    for (int64 i = 1; i <= NA; ++i) mAn(i) = molesAn(i);
    for (int64 i = 1; i <= NN; ++i) mNeut(i) = molesNeut(i);
    return;
  }
  // molality = moles x 55.508... / moles of water
  const real16 f = MolesWater1kg / molesWater;
  // With about 27.75 mol of water, half a kilogram, f is 2 and 0.1 mol becomes 0.2 mol/kg;
  // molesWater must not be zero.
  for (int64 i = 1; i <= NC; ++i) mCat(i) = molesCat(i) * f;
  for (int64 i = 1; i <= NA; ++i) mAn(i) = molesAn(i) * f;
  for (int64 i = 1; i <= NN; ++i) mNeut(i) = molesNeut(i) * f;
}

} // namespace SpeciationCalc_routines

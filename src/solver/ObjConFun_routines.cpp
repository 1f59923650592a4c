// ObjConFun_routines.cpp
#include "solver/ObjConFun_routines.hpp"

#include <algorithm>

#include "activity/ActCoeffCalcs_routines.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/PhysicalConstants.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "solver/SpeciationCalc_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "species/CarbonateSpecies_related.hpp"
#include "species/Tessel_related.hpp"

namespace ObjConFun_routines {

namespace SC = SpeciationCalc_routines;
using GibbsEnergies_routines::GefCalc;

namespace {

using PhysicalConstants::MolarMassWaterKg;
using PhysicalConstants::MolesWater1kg;
using PhysicalConstants::R;

real16 OsmCoeff = 0, lnAw = 0, GexRT = 0;

template <typename T>
void ensure(Array1<T>& a, int64 n) {
  if (!a.allocated() || a.extent() < n) a.allocate(n > 0 ? n : 1);
}

//! Creates the work arrays that are missing or too short for this run.
void makeWorkArrays(int64 n) {
  using namespace Tessel_related;
  ensure(XCopy, n);
  ensure(mCat, NC), ensure(mAn, NA), ensure(mNeut, NN);
  ensure(lnCatActArray, NC), ensure(lnAnActArray, NA), ensure(lnNeutActArray, NN);
  ensure(iUserActCoeffs, 1), ensure(UserActCoeffs, 1);
  const int64 nMax = std::max<int64>({NC, NA, NN, 1});
  if (!QuantCalc.allocated() || QuantCalc.extent(2) < nMax) QuantCalc.allocateBounds({0, 1}, {3, nMax});
}

//! d ln(amount)/dx of an amount x continued below t (1/x above it).
real16 dlnAmount(real16 x, real16 t) {
  if (!(x < t)) return 1 / x;
  if (x <= -t) return 0;
  const real16 y = x / t - 1;
  // d/dy of the nine-term series: 1 - y + y^2 - ... + y^8
  real16 s = 1;
  for (int k = 0; k < 8; ++k) s = 1 - y * s;
  return s / t;
}

} // namespace

real16 lnContinued(real16 x, real16 t) {
  const real16 y = max(x, -t) / t - 1;
  real16 s = y * (1.0Q / 9);
  s = y * (-1.0Q / 8 + s);
  s = y * (1.0Q / 7 + s);
  s = y * (-1.0Q / 6 + s);
  s = y * (1.0Q / 5 + s);
  s = y * (-1.0Q / 4 + s);
  s = y * (1.0Q / 3 + s);
  s = y * (-1.0Q / 2 + s);
  s = y * (1 + s);
  return log(t) + s;
}

void AssignGradient(int64 NC, int64 NA, int64 NN, int64 n, const Array2<real16>& Q, Array1<real16>& ObjGrad) {
  for (int64 i = 1; i <= NC; ++i)
    if (SC::iCationVar(i) > 0) ObjGrad(SC::iCationVar(i)) = Q(1, i);
  for (int64 i = 1; i <= NA; ++i)
    if (SC::iAnionVar(i) > 0) ObjGrad(SC::iAnionVar(i)) = Q(2, i);
  for (int64 i = 1; i <= NN; ++i)
    if (SC::iNeutralVar(i) > 0) ObjGrad(SC::iNeutralVar(i)) = Q(3, i);
  if (SC::iWaterVar >= 1) ObjGrad(SC::iWaterVar) = Q(0, 1);
}

void ObjFun(int64& Mode, int64 n, const Array1<real16>& x, real16& ObjFunc, Array1<real16>& ObjGrad, int64 nState,
            Array1<int64>& iUser, Array1<real16>& rUser) {
  using namespace Tessel_related;
  ++iUser(1);
  if (iUser(1) == 1) {
    LowAmountLimit = rUser(1);
    T = rUser(2);
    P = rUser(3);
    iActCoeffs = iUser(2);
    RT = R * T;
    makeWorkArrays(n);
    SC::SetSpeciesPresent(NC, NA, NN);
    if (CarbonateSpecies_related::lFixedCO2)
      Solve_routines::SetCO2Offsets(Solve_routines::CO2Offset, GefCalc, SC::iCatArray, SC::iAnArray, SC::iNeutArray, RT);
    iCalcOsm = 0;
    iCalcGex = 0;
    iCalcAw = 1;
    lLowAmount = false;
    iUser(3) = 0;
  }

  for (int64 j = 1; j <= n; ++j) XCopy(j) = x(j);
  for (int64 j = 1; j <= n; ++j) {
    if (!(x(j) < LowAmountLimit)) continue;
    XCopy(j) = exp(lnContinued(x(j), LowAmountLimit));
    lLowAmount = true;
  }
  if (lLowAmount) iUser(3) = 1;
  SC::XToMoles(NC, NA, NN, XCopy);
  SC::MolesToMolalities(NC, NA, NN, mCat, mAn, mNeut);

  switch (iActCoeffs) {
    case 0: {
      for (int64 i = 1; i <= NC; ++i) lnCatActArray(i) = 0;
      for (int64 i = 1; i <= NA; ++i) lnAnActArray(i) = 0;
      for (int64 i = 1; i <= NN; ++i) lnNeutActArray(i) = 0;
      real16 Scat = 0, San = 0, Sneut = 0;
      for (int64 i = 1; i <= NC; ++i) Scat += mCat(i);
      for (int64 i = 1; i <= NA; ++i) San += mAn(i);
      for (int64 i = 1; i <= NN; ++i) Sneut += mNeut(i);
      lnAw = -MolarMassWaterKg * ((Scat + San) + Sneut);
      break;
    }
    case 1:
      ActCoeffCalcs_routines::CalcActCoeffs(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray,
                                            OsmCoeff, lnAw, GexRT, SC::iCatArray, SC::iAnArray, SC::iNeutArray,
                                            iCalcOsm, iCalcAw, iCalcGex, iUserActCoeffs, UserActCoeffs);
      break;
    default:
      IO::write(FatalStop_routines::iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A)", "Error: the value of iActCoeffs (",
                iActCoeffs, ") should be 0 or 1.", "Stop in routine ObjFun (module ObjConFun_routines).");
      FatalStop_routines::FatalStop();
  }

  // mu = (ln gamma + ln m) RT + mu0; mu_w = RT ln aw + mu0_w
  QuantCalc.fill(0);
  QuantCalc(0, 1) = RT * lnAw + GefCalc(0, 1);
  for (int64 i = 1; i <= NC; ++i)
    if (SC::iCatArray(i) == 1) QuantCalc(1, i) = (lnCatActArray(i) + log(mCat(i))) * RT + GefCalc(1, i);
  for (int64 i = 1; i <= NA; ++i)
    if (SC::iAnArray(i) == 1) QuantCalc(2, i) = (lnAnActArray(i) + log(mAn(i))) * RT + GefCalc(2, i);
  for (int64 i = 1; i <= NN; ++i)
    if (SC::iNeutArray(i) == 1) QuantCalc(3, i) = (lnNeutActArray(i) + log(mNeut(i))) * RT + GefCalc(3, i);

  if (CarbonateSpecies_related::lFixedCO2) {
    const int64 count[3] = {NC, NA, NN};
    for (int64 k = 1; k <= 3; ++k)
      for (int64 i = 1; i <= count[k - 1]; ++i)
        if (Solve_routines::CO2Offset(k)(i).lOffset) QuantCalc(k, i) -= Solve_routines::CO2Offset(k)(i).Offset;
  }

  if (Mode == 1 || Mode == 2) AssignGradient(NC, NA, NN, n, QuantCalc, ObjGrad);
  if (Mode == 0 || Mode == 2) {
    ObjFunc = QuantCalc(0, 1) * SC::molesWater;
    for (int64 i = 1; i <= NC; ++i)
      if (SC::iCatArray(i) == 1) ObjFunc += SC::molesCat(i) * QuantCalc(1, i);
    for (int64 i = 1; i <= NA; ++i)
      if (SC::iAnArray(i) == 1) ObjFunc += SC::molesAn(i) * QuantCalc(2, i);
    for (int64 i = 1; i <= NN; ++i)
      if (SC::iNeutArray(i) == 1) ObjFunc += SC::molesNeut(i) * QuantCalc(3, i);
  }

  if (DiagnosticFlags_routines::lPrintObjFun)
    PrintObjFunDiagnostics(iUser(1), n, iActCoeffs, Mode, T, P, ObjFunc, x, ObjGrad, GefCalc, QuantCalc, SC::molesWater,
                           SC::molesCat, SC::molesAn, SC::molesNeut, mCat, mAn, mNeut, lnAw, lnCatActArray,
                           lnAnActArray, lnNeutActArray, SC::iCatArray, SC::iAnArray, SC::iNeutArray);
}

void ConFun(int64& Mode, int64 ncnln, int64 n, int64 ldcj, const Array1<int64>& needc, const Array1<real16>& x,
            Array1<real16>& C, Array2<real16>& CJac, int64 nState, Array1<int64>& iUser, Array1<real16>& rUser) {
  for (int64 k = 1; k <= ncnln; ++k) C(k) = 0;
}

void IdealHessian(int64 n, const Array1<real16>& x, Array2<real16>& H, Array1<int64>& iUser, Array1<real16>& rUser) {
  using namespace Tessel_related;
  const real16 t = rUser(1), rt = R * rUser(2);
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= n; ++i) H(i, j) = 0;
  auto amount = [t](real16 v) { return v < t ? exp(lnContinued(v, t)) : v; };
  // Moles of every solute (the fixed ones from the solve, the variables from x) and of water.
  real16 S = 0;
  for (int64 i = 1; i <= NC; ++i) S += SC::iCationVar(i) > 0 ? amount(x(SC::iCationVar(i))) : SC::molesCat(i);
  for (int64 i = 1; i <= NA; ++i) S += SC::iAnionVar(i) > 0 ? amount(x(SC::iAnionVar(i))) : SC::molesAn(i);
  for (int64 i = 1; i <= NN; ++i) S += SC::iNeutralVar(i) > 0 ? amount(x(SC::iNeutralVar(i))) : SC::molesNeut(i);
  const int64 w = SC::iWaterVar;
  const real16 nw = w > 0 ? amount(x(w)) : MolesWater1kg;
  // ln aw = -k S / nw with k = Mw x 1000/18.01528; ln m_s = ln n_s + ln(1000/18.01528) - ln nw.
  const real16 k = MolarMassWaterKg * MolesWater1kg;
  const real16 dw = w > 0 ? dlnAmount(x(w), t) : 0;
  for (int64 l = 1; l <= n; ++l) {
    if (l == w) continue;
    const real16 dl = dlnAmount(x(l), t);
    // d mu_s / d x_s = RT d ln n_s / dx_s
    H(l, l) = rt * dl;
    if (w > 0) {
      // d mu_s / d x_w = -RT d ln nw/dx_w; d mu_w / d x_s = -RT k / nw dn_s/dx_s; their mean keeps H symmetric.
      const real16 hsw = -rt * dw, hws = -rt * k / nw * (amount(x(l)) * dl);
      H(l, w) = H(w, l) = (hsw + hws) / 2;
    }
  }
  if (w > 0) H(w, w) = rt * k * S / (nw * nw) * (nw * dw);
}

} // namespace ObjConFun_routines

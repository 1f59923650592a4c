// ObjConFun_routines.cpp
#include "solver/ObjConFun_routines.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "activity/ActCoeffCalcs_routines.hpp"
#include "activity/ExcessHessian_routines.hpp"
#include "activity/Tessel_routines.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/PhysicalConstants.hpp"
#include "core/QuadArith.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "solver/DenseLinearAlgebra.hpp"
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

//! ln of the evaluation's amounts: the binary128 instance through the fast logarithm (24 calls
//! an evaluation), the double instance through the standard one.
template <typename Num>
inline Num lnOf(Num x) {
  if constexpr (std::is_same_v<Num, real16>) return QuadArith::log(x);
  else return std::log(x);
}

//! ensureExtent for the tables of species type (rows 0..3) by species (columns 1..nMax).
template <typename T>
void ensureTypeTable(Array2<T>& a, int64 nMax) {
  if (!a.allocated() || a.extent(2) < nMax) a.allocateBounds({0, 1}, {3, nMax});
}

//! Creates the work arrays that are missing or too short for this run.
template <typename Num>
void makeWorkArrays(Evaluation<Num>& e, int64 n) {
  using namespace Tessel_related;
  ensureExtent(e.XCopy, n);
  ensureExtent(e.mCat, NC), ensureExtent(e.mAn, NA), ensureExtent(e.mNeut, NN);
  ensureExtent(e.lnCatActArray, NC), ensureExtent(e.lnAnActArray, NA), ensureExtent(e.lnNeutActArray, NN);
  ensureExtent(iUserActCoeffs, 1), ensureExtent(UserActCoeffs, 1);
  const int64 nMax = std::max<int64>({NC, NA, NN, 1});
  ensureTypeTable(e.QuantCalc, nMax);
  if constexpr (!std::is_same_v<Num, real16>) {
    ensureExtent(e.molesCat, NC), ensureExtent(e.molesAn, NA), ensureExtent(e.molesNeut, NN);
    ensureTypeTable(e.Gef, nMax), ensureTypeTable(e.Offset, nMax);
  }
}

template <typename Num> Array1<Num>& molesCatOf(Evaluation<Num>& e) { return e.molesCat; }
template <typename Num> Array1<Num>& molesAnOf(Evaluation<Num>& e) { return e.molesAn; }
template <typename Num> Array1<Num>& molesNeutOf(Evaluation<Num>& e) { return e.molesNeut; }
template <typename Num> Num& molesWaterOf(Evaluation<Num>& e) { return e.molesWater; }
template <> Array1<real16>& molesCatOf(Evaluation<real16>&) { return SC::molesCat; }
template <> Array1<real16>& molesAnOf(Evaluation<real16>&) { return SC::molesAn; }
template <> Array1<real16>& molesNeutOf(Evaluation<real16>&) { return SC::molesNeut; }
template <> real16& molesWaterOf(Evaluation<real16>&) { return SC::molesWater; }

//! The run's settings, and for the double instance its copies of the fixed moles, the standard
//! potentials and the fixed-CO2 offsets.
template <typename Num>
void startRun(Evaluation<Num>& e, int64 n, Array1<int64>& iUser, Array1<Num>& rUser) {
  using namespace Tessel_related;
  e.LowAmountLimit = rUser(1);
  e.T = rUser(2);
  e.P = rUser(3);
  e.iActCoeffs = iUser(2);
  e.RT = Num(R) * e.T;
  makeWorkArrays(e, n);
  SC::SetSpeciesPresent(NC, NA, NN);
  const real16 rt = R * real16(e.T);
  if (CarbonateSpecies_related::lFixedCO2)
    Solve_routines::SetCO2Offsets(Solve_routines::CO2Offset, GefCalc, SC::iCatArray, SC::iAnArray, SC::iNeutArray, rt);
  if constexpr (!std::is_same_v<Num, real16>) {
    for (int64 i = 1; i <= NC; ++i) e.molesCat(i) = Num(SC::molesCat(i));
    for (int64 i = 1; i <= NA; ++i) e.molesAn(i) = Num(SC::molesAn(i));
    for (int64 i = 1; i <= NN; ++i) e.molesNeut(i) = Num(SC::molesNeut(i));
    e.molesWater = Num(SC::molesWater);
    const int64 count[4] = {1, NC, NA, NN};
    for (int64 k = 0; k <= 3; ++k)
      for (int64 i = 1; i <= count[k]; ++i) {
        e.Gef(k, i) = Num(GefCalc(k, i));
        e.Offset(k, i) = k > 0 && CarbonateSpecies_related::lFixedCO2 && Solve_routines::CO2Offset(k)(i).lOffset
                             ? Num(Solve_routines::CO2Offset(k)(i).Offset)
                             : Num(0);
      }
  }
  // Parameters may have been set by hand since the last run: the double copies are made anew.
  if constexpr (!std::is_same_v<Num, real16>) Tessel_routines::lInputsCopied = false;
  e.lLowAmount = false;
  iUser(3) = 0;
}

template <typename Num>
Num gef(const Evaluation<Num>& e, int64 k, int64 i) {
  if constexpr (std::is_same_v<Num, real16>) return GefCalc(k, i);
  else return e.Gef(k, i);
}

template <typename Num>
bool hasOffset(int64 k, int64 i) {
  return Solve_routines::CO2Offset(k)(i).lOffset;
}

template <typename Num>
Num offset(const Evaluation<Num>& e, int64 k, int64 i) {
  if constexpr (std::is_same_v<Num, real16>) return Solve_routines::CO2Offset(k)(i).Offset;
  else return e.Offset(k, i);
}

//! Moles of the variable species from the amounts, then the molalities of every species.
template <typename Num>
void molalities(Evaluation<Num>& e) {
  using namespace Tessel_related;
  Array1<Num>&mc = molesCatOf(e), &ma = molesAnOf(e), &mn = molesNeutOf(e);
  Num& mw = molesWaterOf(e);
  for (int64 i = 1; i <= NC; ++i)
    if (SC::iCationVar(i) > 0) mc(i) = e.XCopy(SC::iCationVar(i));
  for (int64 i = 1; i <= NA; ++i)
    if (SC::iAnionVar(i) > 0) ma(i) = e.XCopy(SC::iAnionVar(i));
  for (int64 i = 1; i <= NN; ++i)
    if (SC::iNeutralVar(i) > 0) mn(i) = e.XCopy(SC::iNeutralVar(i));
  if (SC::iWaterVar > 0) mw = e.XCopy(SC::iWaterVar);
  if (SC::iWaterVar < 1) {
    for (int64 i = 1; i <= NC; ++i) e.mCat(i) = mc(i);
    for (int64 i = 1; i <= NA; ++i) e.mAn(i) = ma(i);
    for (int64 i = 1; i <= NN; ++i) e.mNeut(i) = mn(i);
    return;
  }
  // molality = moles x 55.508... / moles of water
  using DenseLinearAlgebra::Mul;
  const Num f = Num(MolesWater1kg) / mw;
  for (int64 i = 1; i <= NC; ++i) e.mCat(i) = Mul(mc(i), f);
  for (int64 i = 1; i <= NA; ++i) e.mAn(i) = Mul(ma(i), f);
  for (int64 i = 1; i <= NN; ++i) e.mNeut(i) = Mul(mn(i), f);
}

template <typename Num>
void pitzerActivities(Evaluation<Num>& e) {
  ActCoeffCalcs_routines::CalcActCoeffs(e.T, e.P, e.mCat, e.mAn, e.mNeut, e.lnCatActArray, e.lnAnActArray,
                                        e.lnNeutActArray, e.OsmCoeff, e.lnAw, e.GexRT, SC::iCatArray, SC::iAnArray,
                                        SC::iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUserActCoeffs, UserActCoeffs);
}

template <>
void pitzerActivities(Evaluation<double>& e) {
  ActCoeffCalcs_routines::CalcActCoeffs(e.Tq, e.Pq, e.mCat, e.mAn, e.mNeut, e.lnCatActArray, e.lnAnActArray,
                                        e.lnNeutActArray, e.OsmCoeff, e.lnAw, SC::iCatArray, SC::iAnArray,
                                        SC::iNeutArray, iCalcOsm, iCalcAw, iUserActCoeffs, UserActCoeffs);
}

//! d ln(amount)/dx of an amount x continued below t (1/x above it).
template <typename Num>
Num dlnAmount(Num x, Num t) {
  if (!(x < t)) return 1 / x;
  if (x <= -t) return 0;
  const Num y = x / t - 1;
  // d/dy of the nine-term series: 1 - y + y^2 - ... + y^8
  Num s = 1;
  for (int k = 0; k < 8; ++k) s = 1 - y * s;
  return s / t;
}

} // namespace

template <typename Num>
Num lnContinued(Num x, Num t) {
  const Num y = (x > -t ? x : -t) / t - 1;
  Num s = y * Num(1.0Q / 9);
  s = y * (Num(-1.0Q / 8) + s);
  s = y * (Num(1.0Q / 7) + s);
  s = y * (Num(-1.0Q / 6) + s);
  s = y * (Num(1.0Q / 5) + s);
  s = y * (Num(-1.0Q / 4) + s);
  s = y * (Num(1.0Q / 3) + s);
  s = y * (Num(-1.0Q / 2) + s);
  s = y * (1 + s);
  return lnOf(t) + s;
}

template <typename Num>
void AssignGradient(int64 NC, int64 NA, int64 NN, int64 n, const Array2<Num>& Q, Array1<Num>& ObjGrad) {
  for (int64 i = 1; i <= NC; ++i)
    if (SC::iCationVar(i) > 0) ObjGrad(SC::iCationVar(i)) = Q(1, i);
  for (int64 i = 1; i <= NA; ++i)
    if (SC::iAnionVar(i) > 0) ObjGrad(SC::iAnionVar(i)) = Q(2, i);
  for (int64 i = 1; i <= NN; ++i)
    if (SC::iNeutralVar(i) > 0) ObjGrad(SC::iNeutralVar(i)) = Q(3, i);
  if (SC::iWaterVar >= 1) ObjGrad(SC::iWaterVar) = Q(0, 1);
}

template <typename Num>
void ObjFun(int64& Mode, int64 n, const Array1<Num>& x, Num& ObjFunc, Array1<Num>& ObjGrad, int64 nState,
            Array1<int64>& iUser, Array1<Num>& rUser) {
  using namespace Tessel_related;
  Evaluation<Num>& e = [] () -> Evaluation<Num>& {
    if constexpr (std::is_same_v<Num, real16>) return Quad;
    else return Dbl;
  }();
  ++iUser(1);
  if (iUser(1) == 1) startRun(e, n, iUser, rUser);

  for (int64 j = 1; j <= n; ++j) e.XCopy(j) = x(j);
  for (int64 j = 1; j <= n; ++j) {
    if (!(x(j) < e.LowAmountLimit)) continue;
    e.XCopy(j) = exp(lnContinued(x(j), e.LowAmountLimit));
    e.lLowAmount = true;
  }
  if (e.lLowAmount) iUser(3) = 1;
  molalities(e);

  switch (e.iActCoeffs) {
    case 0: {
      for (int64 i = 1; i <= NC; ++i) e.lnCatActArray(i) = 0;
      for (int64 i = 1; i <= NA; ++i) e.lnAnActArray(i) = 0;
      for (int64 i = 1; i <= NN; ++i) e.lnNeutActArray(i) = 0;
      Num Scat = 0, San = 0, Sneut = 0;
      for (int64 i = 1; i <= NC; ++i) Scat += e.mCat(i);
      for (int64 i = 1; i <= NA; ++i) San += e.mAn(i);
      for (int64 i = 1; i <= NN; ++i) Sneut += e.mNeut(i);
      e.lnAw = -Num(MolarMassWaterKg) * ((Scat + San) + Sneut);
      break;
    }
    case 1:
      pitzerActivities(e);
      break;
    default:
      IO::write(FatalStop_routines::iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A)", "Error: the value of iActCoeffs (",
                e.iActCoeffs, ") should be 0 or 1.", "Stop in routine ObjFun (module ObjConFun_routines).");
      FatalStop_routines::FatalStop();
  }

  // mu = (ln gamma + ln m) RT + mu0; mu_w = RT ln aw + mu0_w
  Array2<Num>& Q = e.QuantCalc;
  const Num RT_ = e.RT;
  Q.fill(0);
  using DenseLinearAlgebra::Add, DenseLinearAlgebra::Mul;
  Q(0, 1) = Add(Mul(RT_, e.lnAw), gef(e, 0, 1));
  for (int64 i = 1; i <= NC; ++i)
    if (SC::iCatArray(i) == 1) Q(1, i) = Add(Mul(Add(e.lnCatActArray(i), lnOf(e.mCat(i))), RT_), gef(e, 1, i));
  for (int64 i = 1; i <= NA; ++i)
    if (SC::iAnArray(i) == 1) Q(2, i) = Add(Mul(Add(e.lnAnActArray(i), lnOf(e.mAn(i))), RT_), gef(e, 2, i));
  for (int64 i = 1; i <= NN; ++i)
    if (SC::iNeutArray(i) == 1) Q(3, i) = Add(Mul(Add(e.lnNeutActArray(i), lnOf(e.mNeut(i))), RT_), gef(e, 3, i));

  if (CarbonateSpecies_related::lFixedCO2) {
    const int64 count[3] = {NC, NA, NN};
    for (int64 k = 1; k <= 3; ++k)
      for (int64 i = 1; i <= count[k - 1]; ++i)
        if (hasOffset<Num>(k, i)) Q(k, i) -= offset(e, k, i);
  }

  if (Mode == 1 || Mode == 2) AssignGradient(NC, NA, NN, n, Q, ObjGrad);
  if (Mode == 0 || Mode == 2) {
    const Array1<Num>&mc = molesCatOf(e), &ma = molesAnOf(e), &mn = molesNeutOf(e);
    ObjFunc = Mul(Q(0, 1), molesWaterOf(e));
    for (int64 i = 1; i <= NC; ++i)
      if (SC::iCatArray(i) == 1) ObjFunc = Add(ObjFunc, Mul(mc(i), Q(1, i)));
    for (int64 i = 1; i <= NA; ++i)
      if (SC::iAnArray(i) == 1) ObjFunc = Add(ObjFunc, Mul(ma(i), Q(2, i)));
    for (int64 i = 1; i <= NN; ++i)
      if (SC::iNeutArray(i) == 1) ObjFunc = Add(ObjFunc, Mul(mn(i), Q(3, i)));
  }

  if constexpr (std::is_same_v<Num, real16>)
    if (DiagnosticFlags_routines::lPrintObjFun)
      PrintObjFunDiagnostics(iUser(1), n, e.iActCoeffs, Mode, e.T, e.P, ObjFunc, x, ObjGrad, GefCalc, Q,
                             SC::molesWater, SC::molesCat, SC::molesAn, SC::molesNeut, e.mCat, e.mAn, e.mNeut, e.lnAw,
                             e.lnCatActArray, e.lnAnActArray, e.lnNeutActArray, SC::iCatArray, SC::iAnArray,
                             SC::iNeutArray);
}

template <typename Num>
void ConFun(int64& Mode, int64 ncnln, int64 n, int64 ldcj, const Array1<int64>& needc, const Array1<Num>& x,
            Array1<Num>& C, Array2<Num>& CJac, int64 nState, Array1<int64>& iUser, Array1<Num>& rUser) {
  for (int64 k = 1; k <= ncnln; ++k) C(k) = 0;
}

namespace {

//! The ideal Hessian with the fixed moles of a solute from fixed(type, species).
template <typename Num, typename Fixed>
void idealHessian(int64 n, const Array1<Num>& x, Array2<Num>& H, Num t, Num rt, Fixed fixed) {
  using namespace Tessel_related;
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= n; ++i) H(i, j) = 0;
  auto amount = [t](Num v) { return v < t ? exp(lnContinued(v, t)) : v; };
  // Moles of every solute (the fixed ones from the solve, the variables from x) and of water.
  Num S = 0;
  for (int64 i = 1; i <= NC; ++i) S += SC::iCationVar(i) > 0 ? amount(x(SC::iCationVar(i))) : fixed(1, i);
  for (int64 i = 1; i <= NA; ++i) S += SC::iAnionVar(i) > 0 ? amount(x(SC::iAnionVar(i))) : fixed(2, i);
  for (int64 i = 1; i <= NN; ++i) S += SC::iNeutralVar(i) > 0 ? amount(x(SC::iNeutralVar(i))) : fixed(3, i);
  const int64 w = SC::iWaterVar;
  const Num nw = w > 0 ? amount(x(w)) : Num(MolesWater1kg);
  // ln aw = -k S / nw with k = MolarMassWaterKg x 1000/18.01528; ln m_s = ln n_s + ln(1000/18.01528) - ln nw.
  const Num k = Num(MolarMassWaterKg * MolesWater1kg);
  const Num dw = w > 0 ? dlnAmount(x(w), t) : Num(0);
  for (int64 l = 1; l <= n; ++l) {
    if (l == w) continue;
    const Num dl = dlnAmount(x(l), t);
    // d mu_s / d x_s = RT d ln n_s / dx_s
    H(l, l) = rt * dl;
    if (w > 0) {
      // d mu_s / d x_w = -RT d ln nw/dx_w; d mu_w / d x_s = -RT k / nw dn_s/dx_s; their mean keeps H symmetric.
      const Num hsw = -rt * dw, hws = -rt * k / nw * (amount(x(l)) * dl);
      H(l, w) = H(w, l) = (hsw + hws) / 2;
    }
  }
  if (w > 0) H(w, w) = rt * k * S / (nw * nw) * (nw * dw);
}

//! Work of PitzerHessian, made on its first call of a system size: the continued amounts of the
//! variables and their derivatives, the molalities, the molality Hessian, the species of each
//! variable (combined index, 0 for water) and the Hessian times m.
struct HessianWork {
  Array1<double> amount, dAmount, mCat, mAn, mNeut, u;
  Array2<double> Hm;
  Array1<int64> species;
};
HessianWork hessianWork;

} // namespace

template <typename Num>
void IdealHessian(int64 n, const Array1<Num>& x, Array2<Num>& H, Array1<int64>& iUser, Array1<Num>& rUser) {
  const Num t = rUser(1), rt = Num(R) * rUser(2);
  idealHessian(n, x, H, t, rt, [](int64 k, int64 i) {
    return Num(k == 1 ? SC::molesCat(i) : k == 2 ? SC::molesAn(i) : SC::molesNeut(i));
  });
}

void PitzerHessian(int64 n, const Array1<double>& x, Array2<double>& H, Array1<int64>& iUser, Array1<double>& rUser) {
  using namespace Tessel_related;
  namespace EH = ExcessHessian_routines;
  constexpr double Rd = static_cast<double>(R), M1 = static_cast<double>(MolesWater1kg);
  const Evaluation<double>& e = Dbl;
  const double t = rUser(1), rt = Rd * rUser(2);
  idealHessian(n, x, H, t, rt, [&e](int64 k, int64 i) {
    return k == 1 ? e.molesCat(i) : k == 2 ? e.molesAn(i) : e.molesNeut(i);
  });
  if (iUser(2) != 1) return;
  // The double copies of the parameters, should the binary128 model have moved on since.
  if (!Tessel_routines::lInputsCopied) Tessel_routines::CopyInputs();

  HessianWork& k = hessianWork;
  const int64 ns = NC + NA + NN;
  ensureExtent(k.amount, n), ensureExtent(k.dAmount, n), ensureExtent(k.species, n);
  ensureExtent(k.mCat, NC), ensureExtent(k.mAn, NA), ensureExtent(k.mNeut, NN), ensureExtent(k.u, ns);
  ensureSquare(k.Hm, ns);
  for (int64 j = 1; j <= n; ++j) {
    const double a = x(j) < t ? std::exp(lnContinued(x(j), t)) : x(j);
    k.amount(j) = a;
    k.dAmount(j) = a * dlnAmount(x(j), t);  // dn/dx: 1 above the limit
    k.species(j) = 0;
  }
  const int64 w = SC::iWaterVar;
  const double nw = w > 0 ? k.amount(w) : e.molesWater;
  // Molalities as ObjFun forms them: per kg of the water of x, or the moles when water is fixed.
  const double f = w > 0 ? M1 / nw : 1;
  for (int64 i = 1; i <= NC; ++i) {
    const int64 v = SC::iCationVar(i);
    k.mCat(i) = (v > 0 ? k.amount(v) : e.molesCat(i)) * f;
    if (v > 0) k.species(v) = EH::CationIndex(i);
  }
  for (int64 i = 1; i <= NA; ++i) {
    const int64 v = SC::iAnionVar(i);
    k.mAn(i) = (v > 0 ? k.amount(v) : e.molesAn(i)) * f;
    if (v > 0) k.species(v) = EH::AnionIndex(i);
  }
  for (int64 i = 1; i <= NN; ++i) {
    const int64 v = SC::iNeutralVar(i);
    k.mNeut(i) = (v > 0 ? k.amount(v) : e.molesNeut(i)) * f;
    if (v > 0) k.species(v) = EH::NeutralIndex(i);
  }
  EH::CalcExcessHessian(k.mCat, k.mAn, k.mNeut, k.Hm);

  // The excess Gibbs energy over RT is w Gex/RT(n/w) with w = nw / M1 kg of water: its second
  // derivatives in moles are Hm M1/nw between solutes, -(Hm m)_s / nw between a solute and water,
  // and m.Hm.m / (M1 nw) for water.
  double mHm = 0;
  if (w > 0) {
    auto mOf = [&k](int64 s) {
      return s <= NC ? k.mCat(s) : s <= NC + NA ? k.mAn(s - NC) : k.mNeut(s - NC - NA);
    };
    for (int64 s = 1; s <= ns; ++s) k.u(s) = 0;
    for (int64 s2 = 1; s2 <= ns; ++s2) {
      const double m2 = mOf(s2);
      if (m2 == 0) continue;
      for (int64 s1 = 1; s1 <= ns; ++s1) k.u(s1) += k.Hm(s1, s2) * m2;
    }
    for (int64 s = 1; s <= ns; ++s) mHm += mOf(s) * k.u(s);
  }
  // d mu_i / d x_j = RT Phi_ij dn_j/dx_j; the mean of the two orders keeps H symmetric.
  for (int64 j = 1; j <= n; ++j) {
    const int64 sj = k.species(j);
    for (int64 i = 1; i <= j; ++i) {
      const int64 si = k.species(i);
      double phi = 0;
      if (si > 0 && sj > 0) phi = k.Hm(si, sj) * f;
      else if (si > 0) phi = -k.u(si) / nw;
      else if (sj > 0) phi = -k.u(sj) / nw;
      else phi = mHm / (M1 * nw);
      const double h = rt * phi * ((k.dAmount(i) + k.dAmount(j)) / 2);
      H(i, j) += h;
      if (i != j) H(j, i) += h;
    }
  }
}

template void ObjFun<real16>(int64&, int64, const Array1<real16>&, real16&, Array1<real16>&, int64, Array1<int64>&,
                             Array1<real16>&);
template void ObjFun<double>(int64&, int64, const Array1<double>&, double&, Array1<double>&, int64, Array1<int64>&,
                             Array1<double>&);
template void ConFun<real16>(int64&, int64, int64, int64, const Array1<int64>&, const Array1<real16>&,
                             Array1<real16>&, Array2<real16>&, int64, Array1<int64>&, Array1<real16>&);
template void ConFun<double>(int64&, int64, int64, int64, const Array1<int64>&, const Array1<double>&,
                             Array1<double>&, Array2<double>&, int64, Array1<int64>&, Array1<double>&);
template void IdealHessian<real16>(int64, const Array1<real16>&, Array2<real16>&, Array1<int64>&, Array1<real16>&);
template void IdealHessian<double>(int64, const Array1<double>&, Array2<double>&, Array1<int64>&, Array1<double>&);
template real16 lnContinued<real16>(real16, real16);
template double lnContinued<double>(double, double);

} // namespace ObjConFun_routines

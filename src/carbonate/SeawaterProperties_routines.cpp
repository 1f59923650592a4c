// SeawaterProperties_routines.cpp
#include "carbonate/SeawaterProperties_routines.hpp"

#include "carbonate/Carbonate_related.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "species/KeySpecies_routines.hpp"

namespace SeawaterProperties_routines {

namespace {

using namespace SeawaterProperties_related;
using namespace KeySpecies_routines;

//! The solved composition of the current call and its basis factor.
struct Solution {
  const Array1<real16>& mCat;
  const Array1<real16>& mAn;
  const Array1<real16>& mNeut;
  const Array1<real16>& lnNeutAct;
  real16 f;
  // Molality of a key species; an absent species (position 0) adds nothing to a sum.
  real16 cat(int64 i) const { return i > 0 ? mCat(i) : 0; }
  real16 an(int64 i) const { return i > 0 ? mAn(i) : 0; }
  real16 neut(int64 i) const { return i > 0 ? mNeut(i) : 0; }
  //! Carbonate free and in its ion pairs.
  real16 CO3_T() const { return ((an(iCO3) + neut(iMgCO3)) + neut(iCaCO3)) + neut(iSrCO3); }
  //! a(CO2,aq) = mCO2 gamma(CO2); CO2 is present whenever fCO2 is computed.
  real16 activityCO2() const { return mNeut(iCO2) * exp(lnNeutAct(iCO2)); }
  //! fCO2 = a(CO2,aq) / K_H [atm].
  real16 fugacity(real16 T) const { return activityCO2() / CalcKH_CO2(T); }
};

void setBoth(SeawaterProperty& r, real16 v1, real16 v2) {
  r.Value(1) = v1;
  r.Value(2) = v2;
}

void CalcSeawater_DIC(const Solution& s) {
  const real16 sum = (s.CO3_T() + s.an(iHCO3)) + s.neut(iCO2);
  setBoth(DIC, sum, sum * s.f);
}

void CalcSeawater_TotAlk(const Solution& s) {
  const auto span = [](const Array1<real16>& a) { return std::span<const real16>(a.data(), static_cast<size_t>(a.size())); };
  const real16 TA = TotalAlkalinity(span(s.mCat), span(s.mAn), span(s.mNeut));
  setBoth(TotAlk, TA, TA * s.f);
}

void CalcSeawater_fCO2(const Solution& s, real16 T) {
  const real16 f = s.fugacity(T);
  setBoth(fCO2, f, f);
}

// pCO2 = fCO2 / phi, phi at the mole fraction fCO2 / P of CO2 in the gas.
void CalcSeawater_pCO2(const Solution& s, real16 T, real16 P) {
  const real16 f = s.fugacity(T);
  setBoth(fCO2, f, f);
  const real16 x = f / P;
  const real16 phi = CalcFugCoeffCO2(T, P, 1 - x);
  const real16 p = f / phi;
  setBoth(pCO2, p, p);
}

// Total calcium times total carbonate; CaCO3 counts in both.
void CalcSeawater_CaCO3(const Solution& s) {
  const real16 Ca_T = (s.cat(iCa) + s.cat(iCaF)) + s.neut(iCaCO3);
  const real16 v = Ca_T * s.CO3_T();
  setBoth(Ca_CO3, v, v * (s.f * s.f));
}

void setpH(SeawaterProperty& r, real16 H, real16 f) { setBoth(r, -log10(H), -log10(H * f)); }

void CalcSeawater_pH(const Solution& s) {
  const real16 H_F = s.cat(iH);
  setpH(pH_F, H_F, s.f);
  if (pH_T.lCalc) setpH(pH_T, H_F + s.an(iHSO4), s.f);
  if (pH_SW.lCalc) setpH(pH_SW, (H_F + s.an(iHSO4)) + s.neut(iHF), s.f);
}

//! h_s from the basis-1 pH just computed for the scale, computed once a problem for each
//! scale (every K* of a scale multiplies the same h, and the power costs).
struct HOfScale {
  real16 h = 0;
  bool lKnown = false;
};
HOfScale H_F, H_T, H_SW;

real16 hOf(const SeawaterProperty& pH) {
  HOfScale& s = &pH == &pH_F ? H_F : &pH == &pH_T ? H_T : H_SW;
  if (!s.lKnown) s.h = pow(10.0Q, -pH.Value(1)), s.lKnown = true;
  return s.h;
}

//! K* of constant k on every scale whose record is computed (the free scale always, by the
//! caller's gate): h_s times ratio; basis 2 times f2, f to the power of the constant's
//! concentration dimension.
void setKStar(int64 k, real16 ratio, real16 f2) {
  KStar_F(k).Value(1) = hOf(pH_F) * ratio;
  KStar_F(k).Value(2) = KStar_F(k).Value(1) * f2;
  if (KStar_T(k).lCalc) setBoth(KStar_T(k), hOf(pH_T) * ratio, hOf(pH_T) * ratio * f2);
  if (KStar_SW(k).lCalc) setBoth(KStar_SW(k), hOf(pH_SW) * ratio, hOf(pH_SW) * ratio * f2);
}

void CalcKStar_H2O(const Solution& s) { setKStar(4, s.an(iOH) + s.cat(iMgOH), s.f * s.f); }
void CalcKStar_BOH3(const Solution& s) { setKStar(3, s.an(iBOH4) / s.neut(iBOH3), s.f); }
void CalcKStar_CO2(const Solution& s) { setKStar(1, s.an(iHCO3) / s.neut(iCO2), s.f); }
void CalcKStar_HCO3(const Solution& s) { setKStar(2, s.CO3_T() / s.an(iHCO3), s.f); }
void CalcKStar_HF(const Solution& s) {
  setKStar(5, ((s.an(iF) + s.cat(iMgF)) + s.cat(iCaF)) / s.neut(iHF), s.f);
}
// (h mSO4) / mHSO4, multiplied in that order, free scale only.
void CalcKStar_HSO4(const Solution& s) {
  const real16 v = (hOf(pH_F) * s.an(iSO4)) / s.an(iHSO4);
  setBoth(KStar_F(6), v, v * s.f);
}

} // namespace

// The same quantity as CalcAlkalinity, summed in three parts.
real16 TotalAlkalinity(std::span<const real16> mCat, std::span<const real16> mAn, std::span<const real16> mNeut) {
  const auto at = [](std::span<const real16> m, int64 i) { return i > 0 ? m[static_cast<size_t>(i - 1)] : real16(0); };
  const auto cat = [&](int64 i) { return at(mCat, i); };
  const auto an = [&](int64 i) { return at(mAn, i); };
  const auto neut = [&](int64 i) { return at(mNeut, i); };
  const real16 C = ((an(iCO3) + neut(iMgCO3)) + neut(iCaCO3)) + neut(iSrCO3);
  const real16 O = an(iOH) + cat(iMgOH);
  real16 S = an(iHCO3);
  S = S + an(iBOH4);
  S = S - cat(iH);
  S = S - an(iHSO4);
  S = S - neut(iHF);
  S = S + 2 * an(iPO4);
  S = S + an(iHPO4);
  S = S - neut(iH3PO4);
  S = S + an(iSiOOH3);
  S = S + neut(iNH3);
  return (S + 2 * C) + O;
}

void CalcSeawaterProperties(real16 Salinity, real16 T, real16 P, const Array1<real16>& mCat,
                            const Array1<real16>& mAn, const Array1<real16>& mNeut,
                            const Array1<real16>& lnNeutAct) {
  Salinity_saved = Salinity;
  SolnBasisFactor = 1000 / Carbonate_related::CalcSolutionMass(mCat, mAn, mNeut);
  const Solution s{mCat, mAn, mNeut, lnNeutAct, SolnBasisFactor};

  SetSeawaterCalcFlags(mCat, mAn, mNeut);
  ClearSeawater("Value");

  // Reset per problem, so that an activity of an earlier problem never stands in for one that
  // this problem cannot give.
  aCO2 = 0;
  if (fCO2.lCalc) aCO2 = s.activityCO2();

  if (DIC.lCalc) CalcSeawater_DIC(s);
  if (TotAlk.lCalc) CalcSeawater_TotAlk(s);
  if (fCO2.lCalc) CalcSeawater_fCO2(s, T);
  if (pCO2.lCalc) CalcSeawater_pCO2(s, T, P);
  if (Ca_CO3.lCalc) CalcSeawater_CaCO3(s);
  if (pH_F.lCalc) CalcSeawater_pH(s);
  H_F.lKnown = H_T.lKnown = H_SW.lKnown = false;
  if (KStar_F(4).lCalc) CalcKStar_H2O(s);
  if (KStar_F(3).lCalc) CalcKStar_BOH3(s);
  if (KStar_F(1).lCalc) CalcKStar_CO2(s);
  if (KStar_F(2).lCalc) CalcKStar_HCO3(s);
  if (KStar_F(5).lCalc) CalcKStar_HF(s);
  if (KStar_F(6).lCalc) CalcKStar_HSO4(s);
}

} // namespace SeawaterProperties_routines

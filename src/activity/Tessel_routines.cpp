// Tessel_routines.cpp
#include "activity/Tessel_routines.hpp"

#include <cstdint>
#include <string>

#include "activity/DHConstant_routines.hpp"
#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "core/CreateArray_routines.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "params/ParamEquations_routines.hpp"
#include "species/ParamArrays_routines.hpp"

namespace Tessel_routines {

using namespace Tessel_related;
using namespace ParamArrays_routines;
using namespace FUNCTIONOBJECTS_RELATED;
using CreateArray_routines::CreateArray;
using DHConstant_routines::Aphi;
using FatalStop_routines::FatalStop;
using FatalStop_routines::iDiaUnit;
using FatalStop_routines::iMsgUnit;
using Strings_routines::padField;

namespace {

//! 2/b of the Debye-Hueckel terms, b = 1.2: the binary128 value nearest 5/3, not a quotient.
constexpr real16 TwoOverB = 1.666666666666666666666666666666667Q;
//! b of the Debye-Hueckel terms [kg^1/2 mol^-1/2].
constexpr real16 bDH = 1.2Q;
//! Molar mass of water [kg/mol].
constexpr real16 MwWater = 0.01801528Q;

// Arguments, J and J' of the last E-theta pair (x12, x11, x22); read by nothing else.
real16 xJ[3], J[3], dJ[3];

} // namespace

// ------------------------------------------------------------------------------------------
// Set-up and ionic strength

void SetChargeArrays(int64 NC, int64 NA) {
  for (int64 i = 1; i <= NC; ++i) {
    iCatCHRG(i) = static_cast<int64>(llroundq(CatCHRG(i)));
    CatCHRGSqr(i) = CatCHRG(i) * CatCHRG(i);
  }
  for (int64 i = 1; i <= NA; ++i) {
    iAnCHRG(i) = static_cast<int64>(llroundq(AnCHRG(i)));
    AnCHRGSqr(i) = AnCHRG(i) * AnCHRG(i);
  }
}

void CalcIonicStrength(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  ZFunc = 0;
  Ionstr = 0;
  SumMol = 0;
  for (int64 i = 1; i <= NC; ++i) {
    if (!lCation(i)) continue;
    ZFunc += mCat(i) * CatCHRG(i);
    Ionstr += mCat(i) * CatCHRGSqr(i);
    SumMol += mCat(i);
  }
  for (int64 i = 1; i <= NA; ++i) {
    if (!lAnion(i)) continue;
    ZFunc += mAn(i) * AnCHRG(i);
    Ionstr += mAn(i) * AnCHRGSqr(i);
    SumMol += mAn(i);
  }
  for (int64 i = 1; i <= NN; ++i)
    if (lNeutral(i)) SumMol += mNeut(i);
  if (Ionstr > 0) {
    Ionstr = 0.5Q * Ionstr;
    SQRTIonstr = sqrt(Ionstr);
    Ionstr_rcp = 1 / Ionstr;
  } else {
    SQRTIonstr = 0;
    Ionstr_rcp = 0;
  }
}

void SetUnsymIdArray(Array2<int64>& UnsymId, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray) {
  UnsymId.fill(0);
  // A pair of unlike charges is needed when both ions are present, or when one is wanted and the
  // other present.
  for (int64 i = 1; i <= NC - 1; ++i)
    for (int64 j = i + 1; j <= NC; ++j) {
      const int64 zi = iCatCHRG(i), zj = iCatCHRG(j);
      if (zi == zj) continue;
      if ((lCation(i) && lCation(j)) || (iCatArray(i) == 1 && lCation(j)) || (iCatArray(j) == 1 && lCation(i)))
        UnsymId(zi < zj ? zi : zj, zi < zj ? zj : zi) = 1;
    }
  for (int64 i = 1; i <= NA - 1; ++i)
    for (int64 j = i + 1; j <= NA; ++j) {
      const int64 zi = iAnCHRG(i), zj = iAnCHRG(j);
      if (zi == zj) continue;
      if ((lAnion(i) && lAnion(j)) || (iAnArray(i) == 1 && lAnion(j)) || (iAnArray(j) == 1 && lAnion(i)))
        UnsymId(zi < zj ? zi : zj, zi < zj ? zj : zi) = 1;
    }
}

void CreateEThetaArrays(int64 maxZ) {
  CreateArray(EThetaCalc, "EThetaCalc(iz1,iz2)", maxZ, maxZ);
  CreateArray(EdThetaCalc, "EdThetaCalc(iz1,iz2)", maxZ, maxZ);
}

// ------------------------------------------------------------------------------------------
// Unsymmetrical mixing: Pitzer's approximation of the J integral,
// J(x) = x / (4 + 4.581 x^-0.7237 exp(-0.012 x^0.528)).

void CalcETheta(int64 z1, int64 z2, real16& ETheta, real16& EdTheta) {
  if (z1 == z2 || !(SQRTIonstr > 0)) {
    ETheta = 0;
    EdTheta = 0;
    return;
  }
  const real16 s = (6 * Aphi) * SQRTIonstr;
  xJ[0] = static_cast<real16>(z1 * z2) * s;
  xJ[1] = static_cast<real16>(z1 * z1) * s;
  xJ[2] = static_cast<real16>(z2 * z2) * s;
  for (int k = 0; k < 3; ++k) {
    const real16 x = xJ[k];
    const real16 xp = 0.012Q * pow(x, 0.528Q);
    const real16 A = (4.581Q * pow(x, -0.7237Q)) * exp(-xp);
    const real16 D = 4 + A;
    const real16 rD = 1 / D;
    J[k] = x * rD;
    dJ[k] = (D + A * (0.528Q * xp - (-0.7237Q))) * (rD * rD);
  }
  const real16 q = ((0.125Q * static_cast<real16>(z1)) * static_cast<real16>(z2)) * Ionstr_rcp;
  ETheta = q * ((2 * J[0] - J[1]) - J[2]);
  EdTheta = (q * Ionstr_rcp) * (xJ[0] * dJ[0] - 0.5Q * (xJ[1] * dJ[1] + xJ[2] * dJ[2])) - ETheta * Ionstr_rcp;
}

// ------------------------------------------------------------------------------------------
// Molality products

void CreateProductArrays(int64 NC, int64 NA, int64 NN) {
  if (IonsPresent) {
    CreateArray(CA_product, "CA_product(ca)", NC, NA);
    CreateArray(CC_product, "CC_product(cc)", NC, NC);
    CreateArray(AA_product, "AA_product(aa)", NA, NA);
  }
  if (NeutralsPresent) CreateArray(NN_product, "NN_product(nn)", NN, NN);
  if (IonsPresent && NeutralsPresent) {
    CreateArray(NC_product, "NC_product(nc)", NN, NC);
    CreateArray(NA_product, "NA_product(na)", NN, NA);
  }
}

void CalcProducts(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  if (IonsPresent) {
    CA_product.fill(0);
    CC_product.fill(0);
    AA_product.fill(0);
    for (int64 a = 1; a <= NA; ++a) {
      if (!lAnion(a)) continue;
      for (int64 c = 1; c <= NC; ++c)
        if (lCation(c)) CA_product(c, a) = mCat(c) * mAn(a);
    }
    for (int64 i = 1; i <= NC; ++i) {
      if (!lCation(i)) continue;
      for (int64 j = i; j <= NC; ++j) {
        if (!lCation(j)) continue;
        CC_product(i, j) = mCat(i) * mCat(j);
        if (j != i) CC_product(j, i) = CC_product(i, j);
      }
    }
    for (int64 i = 1; i <= NA; ++i) {
      if (!lAnion(i)) continue;
      for (int64 j = i; j <= NA; ++j) {
        if (!lAnion(j)) continue;
        AA_product(i, j) = mAn(i) * mAn(j);
        if (j != i) AA_product(j, i) = AA_product(i, j);
      }
    }
  }
  if (NeutralsPresent) {
    NN_product.fill(0);
    for (int64 i = 1; i <= NN; ++i) {
      if (!lNeutral(i)) continue;
      for (int64 j = i; j <= NN; ++j) {
        if (!lNeutral(j)) continue;
        NN_product(i, j) = mNeut(i) * mNeut(j);
        if (j != i) NN_product(j, i) = NN_product(i, j);
      }
    }
  }
  if (IonsPresent && NeutralsPresent) {
    NC_product.fill(0);
    NA_product.fill(0);
    for (int64 c = 1; c <= NC; ++c) {
      if (!lCation(c)) continue;
      for (int64 n = 1; n <= NN; ++n)
        if (lNeutral(n)) NC_product(n, c) = mNeut(n) * mCat(c);
    }
    for (int64 a = 1; a <= NA; ++a) {
      if (!lAnion(a)) continue;
      for (int64 n = 1; n <= NN; ++n)
        if (lNeutral(n)) NA_product(n, a) = mNeut(n) * mAn(a);
    }
  }
}

// ------------------------------------------------------------------------------------------
// Scalar totals. Every total is set to 0 first, so a class whose gate is off holds exactly 0.

namespace {

void CalcDHTerms() {
  DHT_O = 0;
  DHT_F = 0;
  DHT_G = 0;
  if (!(Ionstr > 0)) return;
  const real16 D = 1 + bDH * SQRTIonstr;
  const real16 L = log(D);
  DHT_O = -((Aphi * Ionstr) * (SQRTIonstr / D));
  DHT_F = -(Aphi * (SQRTIonstr / D + TwoOverB * L));
  DHT_G = -((((2 * Aphi) * Ionstr) * TwoOverB) * L);
}

void CalcTotals_ca() {
  B0ca_T = B1ca_Ta = B1ca_Tb = C0ca_T = B2ca_Ta = B2ca_Tb = C1ca_Ta = C1ca_Tb = 0;
  if (!IonsPresent) return;
  real16 c1e = 0, c1h = 0;
  for (int64 c = 1; c <= NC; ++c)
    for (int64 a = 1; a <= NA; ++a) {
      const real16 P = CA_product(c, a);
      if (BC_std_NonZero_ca(c, a)) {
        B0ca_T += P * Beta0_ca(c, a);
        B1ca_Ta += (P * Beta1_ca(c, a)) * expAlpha_ca(c, a);
        B1ca_Tb += (P * Beta1_ca(c, a)) * gfunc_ca(c, a);
        C0ca_T += P * C0_ca(c, a);
      }
      if (Beta2_NonZero_ca(c, a)) {
        B2ca_Ta += (P * Beta2_ca(c, a)) * expAlpha2_ca(c, a);
        B2ca_Tb += (P * Beta2_ca(c, a)) * gfunc2_ca(c, a);
      }
      if (C1_NonZero_ca(c, a)) {
        c1e += (P * C1_ca(c, a)) * expOmega_ca(c, a);
        c1h += (P * C1_ca(c, a)) * hfunc_ca(c, a);
      }
    }
  C1ca_Ta = ZFunc * c1e;
  C1ca_Tb = 4 * c1h;
}

void CalcTotals_nn() {
  Lambda_n2_T = Lambda_nn_T = LambdaStar_n2_Ta = LambdaStar_n2_Tb = 0;
  if (!NeutralsPresent) return;
  if (!Lambda_AllZero_n2)
    for (int64 n = 1; n <= NN; ++n)
      if (Lambda_NonZero_n2(n)) Lambda_n2_T += NN_product(n, n) * Lambda_n2(n);
  if (!Lambda_AllZero_nn)
    for (int64 i = 1; i <= NN - 1; ++i)
      for (int64 j = i + 1; j <= NN; ++j)
        if (Lambda_NonZero_nn(i, j)) Lambda_nn_T += NN_product(i, j) * Lambda_nn(i, j);
  if (ExtendedBinaryParams && !LambdaStar_AllZero_n2)
    for (int64 n = 1; n <= NN; ++n)
      if (LambdaStar_NonZero_n2(n)) {
        LambdaStar_n2_Ta += (NN_product(n, n) * expAlpha_n(n)) * LambdaStar_n2(n);
        LambdaStar_n2_Tb += (NN_product(n, n) * gfunc_n(n)) * LambdaStar_n2(n);
      }
}

void CalcTotals_ni() {
  Lambda_nc_T = Lambda_na_T = LambdaStar_nc_Ta = LambdaStar_nc_Tb = LambdaStar_na_Ta = LambdaStar_na_Tb = 0;
  if (!(IonsPresent && NeutralsPresent)) return;
  for (int64 n = 1; n <= NN; ++n) {
    if (!Lambda_AllZero_nc)
      for (int64 c = 1; c <= NC; ++c)
        if (Lambda_NonZero_nc(n, c)) Lambda_nc_T += NC_product(n, c) * Lambda_nc(n, c);
    if (!Lambda_AllZero_na)
      for (int64 a = 1; a <= NA; ++a)
        if (Lambda_NonZero_na(n, a)) Lambda_na_T += NA_product(n, a) * Lambda_na(n, a);
    if (ExtendedBinaryParams && !LambdaStar_AllZero_nc)
      for (int64 c = 1; c <= NC; ++c)
        if (LambdaStar_NonZero_nc(n, c)) {
          LambdaStar_nc_Ta += (NC_product(n, c) * LambdaStar_nc(n, c)) * expAlpha_nc(n, c);
          LambdaStar_nc_Tb += (NC_product(n, c) * LambdaStar_nc(n, c)) * gfunc_nc(n, c);
        }
    if (ExtendedBinaryParams && !LambdaStar_AllZero_na)
      for (int64 a = 1; a <= NA; ++a)
        if (LambdaStar_NonZero_na(n, a)) {
          LambdaStar_na_Ta += (NA_product(n, a) * LambdaStar_na(n, a)) * expAlpha_na(n, a);
          LambdaStar_na_Tb += (NA_product(n, a) * LambdaStar_na(n, a)) * gfunc_na(n, a);
        }
  }
}

void CalcTotals_mix(const Array1<real16>& mCat, const Array1<real16>& mAn) {
  Theta_cc_T = ETheta_cc_T = EdTheta_cc_T = Psi_cca_T = Theta_S_cc_Ta = Theta_S_cc_Tb = 0;
  Theta_aa_T = ETheta_aa_T = EdTheta_aa_T = Psi_aac_T = Theta_S_aa_Ta = Theta_S_aa_Tb = 0;
  if (!IonsPresent) return;
  const bool lSymCC = SymmetricalMixTerms && !Theta_S_cc_AllZero_cc;
  const bool lSymAA = SymmetricalMixTerms && !Theta_S_aa_AllZero_aa;
  for (int64 i = 1; i <= NC - 1; ++i)
    for (int64 j = i + 1; j <= NC; ++j) {
      const real16 P = CC_product(i, j);
      if (Theta_NonZero_cc(i, j)) Theta_cc_T += P * Theta_cc(i, j);
      if (iCatCHRG(i) != iCatCHRG(j)) {
        ETheta_cc_T += P * EThetaCalc(iCatCHRG(i), iCatCHRG(j));
        EdTheta_cc_T += P * EdThetaCalc(iCatCHRG(i), iCatCHRG(j));
      }
      for (int64 a = 1; a <= NA; ++a)
        if (Psi_NonZero_cca(i, j, a)) Psi_cca_T += (P * mAn(a)) * Psi_cca(i, j, a);
      if (lSymCC && Theta_S_cc_NonZero_cc(i, j)) {
        Theta_S_cc_Ta += (P * Theta_S_cc(i, j)) * expAlpha_cc(i, j);
        Theta_S_cc_Tb += (P * Theta_S_cc(i, j)) * gfunc_cc(i, j);
      }
    }
  for (int64 i = 1; i <= NA - 1; ++i)
    for (int64 j = i + 1; j <= NA; ++j) {
      const real16 P = AA_product(i, j);
      if (Theta_NonZero_aa(i, j)) Theta_aa_T += P * Theta_aa(i, j);
      if (iAnCHRG(i) != iAnCHRG(j)) {
        ETheta_aa_T += P * EThetaCalc(iAnCHRG(i), iAnCHRG(j));
        EdTheta_aa_T += P * EdThetaCalc(iAnCHRG(i), iAnCHRG(j));
      }
      for (int64 c = 1; c <= NC; ++c)
        if (Psi_NonZero_aac(i, j, c)) Psi_aac_T += (P * mCat(c)) * Psi_aac(i, j, c);
      if (lSymAA && Theta_S_aa_NonZero_aa(i, j)) {
        Theta_S_aa_Ta += (P * Theta_S_aa(i, j)) * expAlpha_aa(i, j);
        Theta_S_aa_Tb += (P * Theta_S_aa(i, j)) * gfunc_aa(i, j);
      }
    }
}

void CalcFFunc() {
  FFunc = 0;
  if (!IonsPresent) return;
  real16 S = 0;
  S = S + B1ca_Ta - B1ca_Tb + B2ca_Ta - B2ca_Tb + C1ca_Ta - ZFunc * C1ca_Tb;
  if (SymmetricalMixTerms) S = S + Theta_S_cc_Ta - Theta_S_cc_Tb + Theta_S_aa_Ta - Theta_S_aa_Tb;
  if (NeutralsPresent && ExtendedBinaryParams)
    S = S + LambdaStar_nc_Ta - LambdaStar_nc_Tb + LambdaStar_na_Ta - LambdaStar_na_Tb;
  FFunc = ((DHT_F + Ionstr_rcp * S) + EdTheta_cc_T) + EdTheta_aa_T;
}

void CalcTotals_n3(const Array1<real16>& mNeut) {
  Mu_n3_T = Mu_n2n_T = Mu_nnn_T = 0;
  if (!NeutralsPresent) return;
  if (!Mu_AllZero_n3)
    for (int64 n = 1; n <= NN; ++n)
      if (Mu_NonZero_n3(n)) Mu_n3_T += (mNeut(n) * NN_product(n, n)) * Mu__n3(n);
  if (!ExtendedTernaryParams) return;
  if (!Mu_AllZero_n2n)
    for (int64 i = 1; i <= NN; ++i)
      for (int64 j = 1; j <= NN; ++j)
        if (j != i && Mu_NonZero_n2n(i, j)) Mu_n2n_T += (NN_product(i, i) * mNeut(j)) * Mu_n2n(i, j);
  if (!Mu_AllZero_nnn)
    for (int64 i = 1; i <= NN - 2; ++i)
      for (int64 j = i + 1; j <= NN - 1; ++j)
        for (int64 k = j + 1; k <= NN; ++k)
          if (Mu_NonZero_nnn(i, j, k)) Mu_nnn_T += (NN_product(i, j) * mNeut(k)) * Mu_nnn(i, j, k);
}

void CalcTotals_nij(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  Eta_nca_T = Mu_n2c_T = Mu_n2a_T = Mu_nnc_T = Mu_nna_T = Nu_nc2_T = Nu_na2_T = Nu_ncc_T = Nu_naa_T = 0;
  if (!(IonsPresent && NeutralsPresent)) return;
  if (!Eta_AllZero_nca)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 c = 1; c <= NC; ++c)
        for (int64 a = 1; a <= NA; ++a)
          if (Eta_NonZero_nca(n, c, a)) Eta_nca_T += (CA_product(c, a) * mNeut(n)) * Eta_nca(n, c, a);
  if (!ExtendedTernaryParams) return;
  if (!Mu_AllZero_n2c)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 c = 1; c <= NC; ++c)
        if (Mu_NonZero_n2c(n, c)) Mu_n2c_T += (NN_product(n, n) * mCat(c)) * Mu_n2c(n, c);
  if (!Mu_AllZero_n2a)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 a = 1; a <= NA; ++a)
        if (Mu_NonZero_n2a(n, a)) Mu_n2a_T += (NN_product(n, n) * mAn(a)) * Mu_n2a(n, a);
  if (!Mu_AllZero_nnc)
    for (int64 i = 1; i <= NN - 1; ++i)
      for (int64 j = i + 1; j <= NN; ++j)
        for (int64 c = 1; c <= NC; ++c)
          if (Mu_NonZero_nnc(i, j, c)) Mu_nnc_T += (NN_product(i, j) * mCat(c)) * Mu_nnc(i, j, c);
  if (!Mu_AllZero_nna)
    for (int64 i = 1; i <= NN - 1; ++i)
      for (int64 j = i + 1; j <= NN; ++j)
        for (int64 a = 1; a <= NA; ++a)
          if (Mu_NonZero_nna(i, j, a)) Mu_nna_T += (NN_product(i, j) * mAn(a)) * Mu_nna(i, j, a);
  if (!Nu_AllZero_nc2)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 c = 1; c <= NC; ++c)
        if (Nu_NonZero_nc2(n, c)) Nu_nc2_T += (CC_product(c, c) * mNeut(n)) * Nu_nc2(n, c);
  if (!Nu_AllZero_na2)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 a = 1; a <= NA; ++a)
        if (Nu_NonZero_na2(n, a)) Nu_na2_T += (AA_product(a, a) * mNeut(n)) * Nu_na2(n, a);
  if (!Nu_AllZero_ncc)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 i = 1; i <= NC - 1; ++i)
        for (int64 j = i + 1; j <= NC; ++j)
          if (Nu_NonZero_ncc(n, i, j)) Nu_ncc_T += (CC_product(i, j) * mNeut(n)) * Nu_ncc(n, i, j);
  if (!Nu_AllZero_naa)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 i = 1; i <= NA - 1; ++i)
        for (int64 j = i + 1; j <= NA; ++j)
          if (Nu_NonZero_naa(n, i, j)) Nu_naa_T += (AA_product(i, j) * mNeut(n)) * Nu_naa(n, i, j);
}

} // namespace

void CalcTotals(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  CalcDHTerms();
  CalcTotals_ca();
  CalcTotals_nn();
  CalcTotals_ni();
  CalcTotals_mix(mCat, mAn);
  CalcFFunc();
  CalcTotals_n3(mNeut);
  CalcTotals_nij(mCat, mAn, mNeut);
}

// ------------------------------------------------------------------------------------------
// Per-species sums: each term is formed left to right and added; constant factors are applied
// by the ln(gamma) routines.

void CalcCationSums(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                    const Array1<int64>& iCatArray) {
  for (int64 M = 1; M <= NC; ++M) {
    B0Ma_M(M) = B1Ma_M(M) = B2Ma_M(M) = C0Ma_M(M) = C1Ma_M(M) = Theta_Mc_M(M) = Etheta_Mc_M(M) = 0;
    Psi_Mca_M(M) = Psi_aaM_M(M) = Lambda_nM_M(M) = Eta_nMa_M(M) = Theta_S_Mc_M(M) = LambdaStar_nM_M(M) = 0;
    Mu_n2M_M(M) = Mu_nnM_M(M) = Nu_nM2_M(M) = Nu_nMc_M(M) = 0;
  }
  if (!IonsPresent) return;
  const bool lSym = SymmetricalMixTerms && !Theta_S_cc_AllZero_cc;
  const bool lNeut = NeutralsPresent;
  const bool lTern = ExtendedTernaryParams && lNeut;
  for (int64 M = 1; M <= NC; ++M) {
    if (iCatArray(M) != 1) continue;
    for (int64 a = 1; a <= NA; ++a) {
      if (BC_std_NonZero_ca(M, a)) {
        B0Ma_M(M) += mAn(a) * Beta0_ca(M, a);
        B1Ma_M(M) += mAn(a) * Beta1_ca(M, a) * gfunc_ca(M, a);
        C0Ma_M(M) += mAn(a) * C0_ca(M, a);
      }
      if (Beta2_NonZero_ca(M, a)) B2Ma_M(M) += mAn(a) * Beta2_ca(M, a) * gfunc2_ca(M, a);
      if (C1_NonZero_ca(M, a)) C1Ma_M(M) += mAn(a) * C1_ca(M, a) * hfunc_ca(M, a);
    }
    for (int64 c = 1; c <= NC; ++c) {
      if (c == M) continue;
      if (Theta_NonZero_cc(M, c)) Theta_Mc_M(M) += mCat(c) * Theta_cc(M, c);
      if (iCatCHRG(c) != iCatCHRG(M)) Etheta_Mc_M(M) += mCat(c) * EThetaCalc(iCatCHRG(M), iCatCHRG(c));
      for (int64 a = 1; a <= NA; ++a)
        if (Psi_NonZero_cca(M, c, a)) Psi_Mca_M(M) += CA_product(c, a) * Psi_cca(M, c, a);
      if (lSym && Theta_S_cc_NonZero_cc(M, c)) Theta_S_Mc_M(M) += mCat(c) * Theta_S_cc(M, c) * gfunc_cc(M, c);
    }
    for (int64 a = 1; a <= NA - 1; ++a)
      for (int64 b = a + 1; b <= NA; ++b)
        if (Psi_NonZero_aac(a, b, M)) Psi_aaM_M(M) += AA_product(a, b) * Psi_aac(a, b, M);
    if (!lNeut) continue;
    if (!Lambda_AllZero_nc)
      for (int64 n = 1; n <= NN; ++n)
        if (Lambda_NonZero_nc(n, M)) Lambda_nM_M(M) += mNeut(n) * Lambda_nc(n, M);
    if (!Eta_AllZero_nca)
      for (int64 n = 1; n <= NN; ++n)
        for (int64 a = 1; a <= NA; ++a)
          if (Eta_NonZero_nca(n, M, a)) Eta_nMa_M(M) += NA_product(n, a) * Eta_nca(n, M, a);
    if (ExtendedBinaryParams && !LambdaStar_AllZero_nc)
      for (int64 n = 1; n <= NN; ++n)
        if (LambdaStar_NonZero_nc(n, M)) LambdaStar_nM_M(M) += mNeut(n) * LambdaStar_nc(n, M) * gfunc_nc(n, M);
    if (!lTern) continue;
    if (!Mu_AllZero_n2c)
      for (int64 n = 1; n <= NN; ++n)
        if (Mu_NonZero_n2c(n, M)) Mu_n2M_M(M) += NN_product(n, n) * Mu_n2c(n, M);
    if (!Mu_AllZero_nnc)
      for (int64 n = 1; n <= NN - 1; ++n)
        for (int64 m = n + 1; m <= NN; ++m)
          if (Mu_NonZero_nnc(n, m, M)) Mu_nnM_M(M) += NN_product(n, m) * Mu_nnc(n, m, M);
    if (!Nu_AllZero_nc2)
      for (int64 n = 1; n <= NN; ++n)
        if (Nu_NonZero_nc2(n, M)) Nu_nM2_M(M) += NC_product(n, M) * Nu_nc2(n, M);
    if (!Nu_AllZero_ncc)
      for (int64 n = 1; n <= NN; ++n)
        for (int64 c = 1; c <= NC; ++c)
          if (c != M && Nu_NonZero_ncc(n, M, c)) Nu_nMc_M(M) += NC_product(n, c) * Nu_ncc(n, M, c);
  }
}

void CalcAnionSums(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                   const Array1<int64>& iAnArray) {
  for (int64 X = 1; X <= NA; ++X) {
    B0cX_X(X) = B1cX_X(X) = B2cX_X(X) = C0cX_X(X) = C1cX_X(X) = Theta_Xa_X(X) = Etheta_Xa_X(X) = 0;
    Psi_Xac_X(X) = Psi_ccX_X(X) = Lambda_nX_X(X) = Eta_ncX_X(X) = Theta_S_Xa_X(X) = LambdaStar_nX_X(X) = 0;
    Mu_n2X_X(X) = Mu_nnX_X(X) = Nu_nX2_X(X) = Nu_nXa_X(X) = 0;
  }
  if (!IonsPresent) return;
  const bool lSym = SymmetricalMixTerms && !Theta_S_aa_AllZero_aa;
  const bool lNeut = NeutralsPresent;
  const bool lTern = ExtendedTernaryParams && lNeut;
  for (int64 X = 1; X <= NA; ++X) {
    if (iAnArray(X) != 1) continue;
    for (int64 c = 1; c <= NC; ++c) {
      if (BC_std_NonZero_ca(c, X)) {
        B0cX_X(X) += mCat(c) * Beta0_ca(c, X);
        B1cX_X(X) += mCat(c) * Beta1_ca(c, X) * gfunc_ca(c, X);
        C0cX_X(X) += mCat(c) * C0_ca(c, X);
      }
      if (Beta2_NonZero_ca(c, X)) B2cX_X(X) += mCat(c) * Beta2_ca(c, X) * gfunc2_ca(c, X);
      if (C1_NonZero_ca(c, X)) C1cX_X(X) += mCat(c) * C1_ca(c, X) * hfunc_ca(c, X);
    }
    for (int64 a = 1; a <= NA; ++a) {
      if (a == X) continue;
      if (Theta_NonZero_aa(X, a)) Theta_Xa_X(X) += mAn(a) * Theta_aa(X, a);
      if (iAnCHRG(a) != iAnCHRG(X)) Etheta_Xa_X(X) += mAn(a) * EThetaCalc(iAnCHRG(X), iAnCHRG(a));
      for (int64 c = 1; c <= NC; ++c)
        if (Psi_NonZero_aac(X, a, c)) Psi_Xac_X(X) += CA_product(c, a) * Psi_aac(X, a, c);
      if (lSym && Theta_S_aa_NonZero_aa(X, a)) Theta_S_Xa_X(X) += mAn(a) * Theta_S_aa(X, a) * gfunc_aa(X, a);
    }
    for (int64 c = 1; c <= NC - 1; ++c)
      for (int64 d = c + 1; d <= NC; ++d)
        if (Psi_NonZero_cca(c, d, X)) Psi_ccX_X(X) += CC_product(c, d) * Psi_cca(c, d, X);
    if (!lNeut) continue;
    if (!Lambda_AllZero_na)
      for (int64 n = 1; n <= NN; ++n)
        if (Lambda_NonZero_na(n, X)) Lambda_nX_X(X) += mNeut(n) * Lambda_na(n, X);
    if (!Eta_AllZero_nca)
      for (int64 n = 1; n <= NN; ++n)
        for (int64 c = 1; c <= NC; ++c)
          if (Eta_NonZero_nca(n, c, X)) Eta_ncX_X(X) += NC_product(n, c) * Eta_nca(n, c, X);
    if (ExtendedBinaryParams && !LambdaStar_AllZero_na)
      for (int64 n = 1; n <= NN; ++n)
        if (LambdaStar_NonZero_na(n, X)) LambdaStar_nX_X(X) += mNeut(n) * LambdaStar_na(n, X) * gfunc_na(n, X);
    if (!lTern) continue;
    if (!Mu_AllZero_n2a)
      for (int64 n = 1; n <= NN; ++n)
        if (Mu_NonZero_n2a(n, X)) Mu_n2X_X(X) += NN_product(n, n) * Mu_n2a(n, X);
    if (!Mu_AllZero_nna)
      for (int64 n = 1; n <= NN - 1; ++n)
        for (int64 m = n + 1; m <= NN; ++m)
          if (Mu_NonZero_nna(n, m, X)) Mu_nnX_X(X) += NN_product(n, m) * Mu_nna(n, m, X);
    if (!Nu_AllZero_na2)
      for (int64 n = 1; n <= NN; ++n)
        if (Nu_NonZero_na2(n, X)) Nu_nX2_X(X) += NA_product(n, X) * Nu_na2(n, X);
    if (!Nu_AllZero_naa)
      for (int64 n = 1; n <= NN; ++n)
        for (int64 a = 1; a <= NA; ++a)
          if (a != X && Nu_NonZero_naa(n, X, a)) Nu_nXa_X(X) += NA_product(n, a) * Nu_naa(n, X, a);
  }
}

void CalcNeutralSums(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                     const Array1<int64>& iNeutArray) {
  for (int64 N = 1; N <= NN; ++N) {
    Lambda_N2_N(N) = Lambda_Nn_N(N) = Mu_N3_N(N) = Lambda_Nc_N(N) = Lambda_Na_N(N) = Eta_Nca_N(N) = 0;
    LambdaStar_N2_N(N) = LambdaStar_Nc_N(N) = LambdaStar_Na_N(N) = 0;
    Mu_N2n_N(N) = Mu_Nn2_N(N) = Mu_Nnn_N(N) = Mu_N2c_N(N) = Mu_Nnc_N(N) = Mu_N2a_N(N) = Mu_Nna_N(N) = 0;
    Nu_Nc2_N(N) = Nu_Ncc_N(N) = Nu_Na2_N(N) = Nu_Naa_N(N) = 0;
  }
  if (!NeutralsPresent) return;
  const bool lIons = IonsPresent;
  const bool lBin = ExtendedBinaryParams;
  const bool lTern = ExtendedTernaryParams;
  for (int64 N = 1; N <= NN; ++N) {
    if (iNeutArray(N) != 1) continue;
    if (!Lambda_AllZero_n2 && Lambda_NonZero_n2(N)) Lambda_N2_N(N) += mNeut(N) * Lambda_n2(N);
    if (!Mu_AllZero_n3 && Mu_NonZero_n3(N)) Mu_N3_N(N) += mNeut(N) * mNeut(N) * Mu__n3(N);
    if (!Lambda_AllZero_nn)
      for (int64 n = 1; n <= NN; ++n)
        if (n != N && Lambda_NonZero_nn(N, n)) Lambda_Nn_N(N) += mNeut(n) * Lambda_nn(N, n);
    if (lIons) {
      if (!Lambda_AllZero_nc)
        for (int64 c = 1; c <= NC; ++c)
          if (Lambda_NonZero_nc(N, c)) Lambda_Nc_N(N) += mCat(c) * Lambda_nc(N, c);
      if (!Lambda_AllZero_na)
        for (int64 a = 1; a <= NA; ++a)
          if (Lambda_NonZero_na(N, a)) Lambda_Na_N(N) += mAn(a) * Lambda_na(N, a);
      if (!Eta_AllZero_nca)
        for (int64 c = 1; c <= NC; ++c)
          for (int64 a = 1; a <= NA; ++a)
            if (Eta_NonZero_nca(N, c, a)) Eta_Nca_N(N) += CA_product(c, a) * Eta_nca(N, c, a);
    }
    if (lBin) {
      if (!LambdaStar_AllZero_n2 && LambdaStar_NonZero_n2(N))
        LambdaStar_N2_N(N) += mNeut(N) * LambdaStar_n2(N) * (gfunc_n(N) + expAlpha_n(N));
      if (lIons) {
        if (!LambdaStar_AllZero_nc)
          for (int64 c = 1; c <= NC; ++c)
            if (LambdaStar_NonZero_nc(N, c)) LambdaStar_Nc_N(N) += mCat(c) * gfunc_nc(N, c) * LambdaStar_nc(N, c);
        if (!LambdaStar_AllZero_na)
          for (int64 a = 1; a <= NA; ++a)
            if (LambdaStar_NonZero_na(N, a)) LambdaStar_Na_N(N) += mAn(a) * gfunc_na(N, a) * LambdaStar_na(N, a);
      }
    }
    if (!lTern) continue;
    if (!Mu_AllZero_n2n)
      for (int64 n = 1; n <= NN; ++n) {
        if (n == N) continue;
        if (Mu_NonZero_n2n(N, n)) Mu_N2n_N(N) += NN_product(N, n) * Mu_n2n(N, n);
        if (Mu_NonZero_n2n(n, N)) Mu_Nn2_N(N) += NN_product(n, n) * Mu_n2n(n, N);
      }
    if (!Mu_AllZero_nnn)
      for (int64 n = 1; n <= NN - 1; ++n) {
        if (n == N) continue;
        for (int64 m = n + 1; m <= NN; ++m)
          if (Mu_NonZero_nnn(N, n, m)) Mu_Nnn_N(N) += NN_product(n, m) * Mu_nnn(N, n, m);
      }
    if (!lIons) continue;
    if (!Mu_AllZero_n2c)
      for (int64 c = 1; c <= NC; ++c)
        if (Mu_NonZero_n2c(N, c)) Mu_N2c_N(N) += NC_product(N, c) * Mu_n2c(N, c);
    if (!Nu_AllZero_nc2)
      for (int64 c = 1; c <= NC; ++c)
        if (Nu_NonZero_nc2(N, c)) Nu_Nc2_N(N) += CC_product(c, c) * Nu_nc2(N, c);
    if (!Mu_AllZero_n2a)
      for (int64 a = 1; a <= NA; ++a)
        if (Mu_NonZero_n2a(N, a)) Mu_N2a_N(N) += NA_product(N, a) * Mu_n2a(N, a);
    if (!Nu_AllZero_na2)
      for (int64 a = 1; a <= NA; ++a)
        if (Nu_NonZero_na2(N, a)) Nu_Na2_N(N) += AA_product(a, a) * Nu_na2(N, a);
    if (!Nu_AllZero_ncc)
      for (int64 c = 1; c <= NC - 1; ++c)
        for (int64 d = c + 1; d <= NC; ++d)
          if (Nu_NonZero_ncc(N, c, d)) Nu_Ncc_N(N) += CC_product(c, d) * Nu_ncc(N, c, d);
    if (!Mu_AllZero_nnc)
      for (int64 n = 1; n <= NN; ++n) {
        if (n == N) continue;
        for (int64 c = 1; c <= NC; ++c)
          if (Mu_NonZero_nnc(N, n, c)) Mu_Nnc_N(N) += NC_product(n, c) * Mu_nnc(N, n, c);
      }
    if (!Nu_AllZero_naa)
      for (int64 a = 1; a <= NA - 1; ++a)
        for (int64 b = a + 1; b <= NA; ++b)
          if (Nu_NonZero_naa(N, a, b)) Nu_Naa_N(N) += AA_product(a, b) * Nu_naa(N, a, b);
    if (!Mu_AllZero_nna)
      for (int64 n = 1; n <= NN; ++n) {
        if (n == N) continue;
        for (int64 a = 1; a <= NA; ++a)
          if (Mu_NonZero_nna(N, n, a)) Mu_Nna_N(N) += NA_product(n, a) * Mu_nna(N, n, a);
      }
  }
}

// ------------------------------------------------------------------------------------------
// The core driver

void CalcPitzerCore(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                    const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                    const Array1<int64>& iNeutArray, const FixedArray<bool, 10>& CoreFlags,
                    const Array1<int64>& iUser, const Array1<real16>& User) {
  const bool lTChanged = CoreFlags(1);
  if (lCoreFirstCall) {
    CreateFuncArrays(NC, NA, NN);
    CreateProductArrays(NC, NA, NN);
    CreateFunctionObjects(NC, NA, NN);
    if (IonsPresent) {
      SetChargeArrays(NC, NA);
      maxZ_Cat = INT64_MIN;
      for (int64 i = 1; i <= NC; ++i)
        if (iCatCHRG(i) > maxZ_Cat) maxZ_Cat = iCatCHRG(i);
      maxZ_An = INT64_MIN;
      for (int64 i = 1; i <= NA; ++i)
        if (iAnCHRG(i) > maxZ_An) maxZ_An = iAnCHRG(i);
      maxZ = maxZ_Cat > maxZ_An ? maxZ_Cat : maxZ_An;
      FillPairObject(Alpha_ca, Alpha_Obj);
      FillPairObject(Alpha2_ca, Alpha2_Obj);
      FillPairObject(Omega_ca, Omega_Obj);
      CreateArray(UnsymIdArray, "UnsymIdArray(iz1,iz2)", maxZ, maxZ);
      CreateEThetaArrays(maxZ);
      if (SymmetricalMixTerms) {
        FillPairObject(Alpha_cc, Alpha_cc_Obj);
        FillPairObject(Alpha_aa, Alpha_aa_Obj);
      }
    }
    if (IonsPresent && NeutralsPresent && ExtendedBinaryParams) {
      FillPairObject(Alpha_nc, Alpha_nc_Obj);
      FillPairObject(Alpha_na, Alpha_na_Obj);
    }
    if (NeutralsPresent && ExtendedBinaryParams) FillSingleObject(Alpha_n2, Alpha_n2_Obj);
  } else if (lTChanged && ParamEquations_routines::lAlphaT) {
    FillPairObject(Alpha_ca, Alpha_Obj);
  }

  for (int64 i = 1; i <= NC; ++i) lCation(i) = mCat(i) > 0;
  for (int64 i = 1; i <= NA; ++i) lAnion(i) = mAn(i) > 0;
  for (int64 i = 1; i <= NN; ++i) lNeutral(i) = mNeut(i) > 0;

  CalcIonicStrength(mCat, mAn, mNeut);

  if (IonsPresent) {
    CalcGFunc(Alpha_Obj, expAlpha_ca, gfunc_ca);
    CalcGFunc(Alpha2_Obj, expAlpha2_ca, gfunc2_ca);
    CalcHFunc(Omega_Obj, expOmega_ca, hfunc_ca);
    SetUnsymIdArray(UnsymIdArray, iCatArray, iAnArray);
    EThetaCalc.fill(0);
    EdThetaCalc.fill(0);
    for (int64 iz1 = 1; iz1 <= maxZ - 1; ++iz1)
      for (int64 iz2 = iz1 + 1; iz2 <= maxZ; ++iz2) {
        if (UnsymIdArray(iz1, iz2) != 1) continue;
        CalcETheta(iz1, iz2, EThetaCalc(iz1, iz2), EdThetaCalc(iz1, iz2));
        EThetaCalc(iz2, iz1) = EThetaCalc(iz1, iz2);
        EdThetaCalc(iz2, iz1) = EdThetaCalc(iz1, iz2);
      }
    if (SymmetricalMixTerms) {
      if (lTChanged || lCoreFirstCall) {
        CalcTheta_S(Alpha_cc_Obj, CatCHRGSqr, Theta_cc, Theta_S_cc);
        CalcTheta_S(Alpha_aa_Obj, AnCHRGSqr, Theta_aa, Theta_S_aa);
      }
      CalcGFunc(Alpha_cc_Obj, expAlpha_cc, gfunc_cc);
      CalcGFunc(Alpha_aa_Obj, expAlpha_aa, gfunc_aa);
    }
    if (NeutralsPresent && ExtendedBinaryParams) {
      CalcGFunc(Alpha_nc_Obj, expAlpha_nc, gfunc_nc);
      CalcGFunc(Alpha_na_Obj, expAlpha_na, gfunc_na);
    }
  }
  if (NeutralsPresent && ExtendedBinaryParams) CalcGFunc_n2(Alpha_n2_Obj, expAlpha_n, gfunc_n, mNeut);

  CalcProducts(mCat, mAn, mNeut);
  CalcTotals(mCat, mAn, mNeut);

  if (CoreFlags(3)) CalcCationSums(mCat, mAn, mNeut, iCatArray);
  if (CoreFlags(4)) CalcAnionSums(mCat, mAn, mNeut, iAnArray);
  if (CoreFlags(5)) CalcNeutralSums(mCat, mAn, mNeut, iNeutArray);

  if (DiagnosticFlags_routines::lPrintSumsTotals)
    PrintSumsTotals(T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray);

  lCoreFirstCall = false;
}

// ------------------------------------------------------------------------------------------
// ln(activity coefficient) of cations and anions

namespace {

// x / I of a split term; 0 without ions, where every such total is 0 (0/0 otherwise).
inline real16 PerI(const real16& x) { return Ionstr > 0 ? x / Ionstr : 0; }

// Pure water: nothing depends on the composition, so every selected ln(gamma) is 0.
bool ZeroSolution(const Array1<real16>& mNeut) {
  if (Ionstr != 0) return false;
  for (int64 i = 1; i <= NN; ++i)
    if (mNeut(i) != 0) return false;
  return true;
}

void SelectionError(const char* name, int64 i, int64 value, const char* routine) {
  IO::write(iMsgUnit, "(/, 1X, A, A, I3, A, I6, A, /, 1X, A, A, A)", "Error - the value of ", name, i,
            "), which is ", value, ",", "should be 1 or 0. Stop in routine ", routine, ".");
  FatalStop();
}

void ContribSizeError(const char* arrayName, int64 size, int64 nRequired, const char* routine, bool lBreakAt) {
  // The neutral message breaks its first line one word earlier than the ion messages.
  if (lBreakAt)
    IO::write(iMsgUnit, "(/, 1X, A, A, A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, A)", "Error: the size of the ",
              arrayName, " array (", size, ") must be at", "least ", nRequired,
              " in order to hold the values of all the", "contributions from individual parameters. Stop in routine",
              routine, " (module Tessel_routines).");
  else
    IO::write(iMsgUnit, "(/, 1X, A, A, A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, A)", "Error: the size of the ",
              arrayName, " array (", size, ") must be", "at least ", nRequired,
              " in order to hold the values of all the", "contributions from individual parameters. Stop in routine",
              routine, " (module Tessel_routines).");
  FatalStop();
}

void SelectedRangeError(const char* kind, int64 i, int64 n, const char* plural, const char* routine) {
  IO::write(iMsgUnit, "(/, 1X, A, A, A, I0, A, /, 1X, A, I0, A, A, A, /, 1X, A, A, A, /, 1X, A)", "Error: the selected ",
            kind, " (", i, ") must be between", "1 and ", n, " (which is the total number of ", plural, " in the",
            "current problem). Stop in routine ", routine, " (module", "Tessel_routines).");
  FatalStop();
}

void PrintLabelled(const char* label, int64 i, const real16& value) {
  IO::write(iDiaUnit, "(1X, A20, A, I3, A, ES40.33)", label, "(", i, ") = ", value);
}

void PrintIonTerms(bool lCat, const Array1<int64>& iSel, const Array1<real16>& lnAct) {
  const int64 n = lCat ? NC : NA;
  IO::write(iDiaUnit, "(/, /, 1X, A, A, A)", std::string(20, '*'),
            lCat ? " Cation Act. Coeff. Terms " : " Anion Act. Coeff. Terms ", std::string(20, '*'));
  IO::write(iDiaUnit, "(A)", " ");
  IO::write(iDiaUnit, "(/, 1X, A, ES40.33)", "FFunc = ", FFunc);
  IO::write(iDiaUnit, "(A)", " ");
  for (int64 i = 1; i <= n; ++i) {
    IO::write(iDiaUnit, "(/, 1X, A10, A, I3, A, I3)", lCat ? "iCatArray" : "iAnArray", "(", i, ") = ", iSel(i));
    if (lCat) {
      PrintLabelled("2 * B0Ma_M", i, 2 * B0Ma_M(i));
      PrintLabelled("2 * B1Ma_M", i, 2 * B1Ma_M(i));
      PrintLabelled("2 * B2Ma_M", i, 2 * B2Ma_M(i));
      PrintLabelled("    ZFunc * C0Ma_M", i, ZFunc * C0Ma_M(i));
      PrintLabelled("4 * ZFunc * C1Ma_M", i, 4 * ZFunc * C1Ma_M(i));
      PrintLabelled("2 * Theta_Mc_M", i, 2 * Theta_Mc_M(i));
      PrintLabelled("2 * ETheta_Mc_M", i, 2 * Etheta_Mc_M(i));
      PrintLabelled("2 * Theta_S_Mc_M", i, 2 * Theta_S_Mc_M(i));
      PrintLabelled("Psi_Mca_M", i, Psi_Mca_M(i));
      PrintLabelled("Psi_aaM_M", i, Psi_aaM_M(i));
      PrintLabelled("zM * C0ca_T", i, CatCHRG(i) * C0ca_T);
      PrintLabelled("zM * C1ca_Tb ", i, CatCHRG(i) * C1ca_Tb);
      PrintLabelled("2 * Lambda_nM_M", i, 2 * Lambda_nM_M(i));
      PrintLabelled("Eta_nMa_M", i, Eta_nMa_M(i));
      PrintLabelled("2 * LambdaStar_nM_M", i, 2 * LambdaStar_nM_M(i));
      PrintLabelled("3 * Mu_n2M_M", i, 3 * Mu_n2M_M(i));
      PrintLabelled("6 * Mu_nnM_M", i, 6 * Mu_nnM_M(i));
      PrintLabelled("    Nu_nM2_M", i, Nu_nM2_M(i));
      PrintLabelled("    Nu_nMc_M", i, Nu_nMc_M(i));
      PrintLabelled("lnCatActArray", i, lnAct(i));
    } else {
      PrintLabelled("2 * B0cX_X", i, 2 * B0cX_X(i));
      PrintLabelled("2 * B1cX_X", i, 2 * B1cX_X(i));
      PrintLabelled("2 * B2cX_X", i, 2 * B2cX_X(i));
      PrintLabelled("    ZFunc * C0cX_X", i, ZFunc * C0cX_X(i));
      PrintLabelled("4 * ZFunc * C1cX_X", i, 4 * ZFunc * C1cX_X(i));
      PrintLabelled("2 * Theta_Xa_X", i, 2 * Theta_Xa_X(i));
      PrintLabelled("2 * ETheta_Xa_X", i, 2 * Etheta_Xa_X(i));
      PrintLabelled("2 * Theta_S_Xa_X", i, 2 * Theta_S_Xa_X(i));
      PrintLabelled("Psi_Xac_X", i, Psi_Xac_X(i));
      PrintLabelled("Psi_ccX_X", i, Psi_ccX_X(i));
      PrintLabelled("zX * C0ca_T", i, AnCHRG(i) * C0ca_T);
      PrintLabelled("zX * C1ca_Tb ", i, AnCHRG(i) * C1ca_Tb);
      PrintLabelled("2 * Lambda_nX_X", i, 2 * Lambda_nX_X(i));
      PrintLabelled("Eta_ncX_X", i, Eta_ncX_X(i));
      PrintLabelled("2 * LambdaStar_nX_X", i, 2 * LambdaStar_nX_X(i));
      PrintLabelled("3 * Mu_n2X_X", i, 3 * Mu_n2X_X(i));
      PrintLabelled("6 * Mu_nnX_X", i, 6 * Mu_nnX_X(i));
      PrintLabelled("    Nu_nX2_X", i, Nu_nX2_X(i));
      PrintLabelled("    Nu_nXa_X", i, Nu_nXa_X(i));
      PrintLabelled("lnAnActArray", i, lnAct(i));
    }
  }
}

} // namespace

void nCation(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
             const Array1<int64>& iCatArray, Array1<real16>& lnCatActArray, const Array1<int64>& iUserCation,
             Array1<real16>& UserCation) {
  if (ZeroSolution(mNeut)) {
    for (int64 M = 1; M <= NC; ++M)
      if (iCatArray(M) == 1) lnCatActArray(M) = 0;
    return;
  }
  for (int64 M = 1; M <= NC; ++M) {
    if (iCatArray(M) == 0) {
      lnCatActArray(M) = 0;
      continue;
    }
    if (iCatArray(M) != 1) SelectionError("iCatArray(", M, iCatArray(M), "nCation");
    const real16 zM = CatCHRG(M), zM2 = CatCHRGSqr(M);
    real16 ln = zM2 * FFunc + 2 * (B0Ma_M(M) + B1Ma_M(M) + B2Ma_M(M)) + ZFunc * (C0Ma_M(M) + 4 * C1Ma_M(M)) +
                2 * (Theta_Mc_M(M) + Etheta_Mc_M(M)) + Psi_Mca_M(M) + Psi_aaM_M(M) + zM * (C0ca_T + C1ca_Tb);
    if (SymmetricalMixTerms) ln += 2 * Theta_S_Mc_M(M);
    if (NeutralsPresent) ln += 2 * Lambda_nM_M(M) + Eta_nMa_M(M);
    if (ExtendedBinaryParams && NeutralsPresent) ln += 2 * LambdaStar_nM_M(M);
    if (ExtendedTernaryParams && NeutralsPresent) ln += 3 * (Mu_n2M_M(M) + 2 * Mu_nnM_M(M)) + Nu_nM2_M(M) + Nu_nMc_M(M);
    lnCatActArray(M) = ln;
  }
  if (iUserCation(1) == 1) StoreCation(UserCation, nContribs, iUserCation(2));
  if (DiagnosticFlags_routines::lPrintCation) PrintIonTerms(true, iCatArray, lnCatActArray);
}

void nAnion(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
            const Array1<int64>& iAnArray, Array1<real16>& lnAnActArray, const Array1<int64>& iUserAnion,
            Array1<real16>& UserAnion) {
  if (ZeroSolution(mNeut)) {
    for (int64 X = 1; X <= NA; ++X)
      if (iAnArray(X) == 1) lnAnActArray(X) = 0;
    return;
  }
  for (int64 X = 1; X <= NA; ++X) {
    if (iAnArray(X) == 0) {
      lnAnActArray(X) = 0;
      continue;
    }
    if (iAnArray(X) != 1) SelectionError("iAnArray(", X, iAnArray(X), "nAnion");
    const real16 zX = AnCHRG(X), zX2 = AnCHRGSqr(X);
    real16 ln = zX2 * FFunc + 2 * (B0cX_X(X) + B1cX_X(X) + B2cX_X(X)) + ZFunc * (C0cX_X(X) + 4 * C1cX_X(X)) +
                2 * (Theta_Xa_X(X) + Etheta_Xa_X(X)) + Psi_Xac_X(X) + Psi_ccX_X(X) + zX * (C0ca_T + C1ca_Tb);
    if (SymmetricalMixTerms) ln += 2 * Theta_S_Xa_X(X);
    if (NeutralsPresent) ln += 2 * Lambda_nX_X(X) + Eta_ncX_X(X);
    if (ExtendedBinaryParams && NeutralsPresent) ln += 2 * LambdaStar_nX_X(X);
    if (ExtendedTernaryParams && NeutralsPresent) ln += 3 * (Mu_n2X_X(X) + 2 * Mu_nnX_X(X)) + Nu_nX2_X(X) + Nu_nXa_X(X);
    lnAnActArray(X) = ln;
  }
  if (iUserAnion(1) == 1) StoreAnion(UserAnion, nContribs, iUserAnion(2));
  if (DiagnosticFlags_routines::lPrintAnion) PrintIonTerms(false, iAnArray, lnAnActArray);
}

void StoreCation(Array1<real16>& UserCation, int64 nRequired, int64 M) {
  if (UserCation.extent() < nRequired) ContribSizeError("UserCation", UserCation.extent(), nRequired, "StoreCation", true);
  if (M < 1 || M > NC) SelectedRangeError("cation", M, NC, "cations", "StoreCation");
  const real16 zM = CatCHRG(M), zM2 = zM * zM, Z = ZFunc;
  auto u = [&UserCation](int64 k) -> real16& { return UserCation(k); };
  u(1) = zM2 * DHT_F;
  u(2) = 2 * B0Ma_M(M);
  u(3) = 2 * B1Ma_M(M) + PerI(zM2 * (B1ca_Ta - B1ca_Tb));
  u(4) = 2 * B2Ma_M(M) + PerI(zM2 * (B2ca_Ta - B2ca_Tb));
  u(5) = Z * C0Ma_M(M) + zM * C0ca_T;
  u(6) = 4 * Z * C1Ma_M(M) + zM * C1ca_Tb + PerI(zM2 * (C1ca_Ta - Z * C1ca_Tb));
  u(7) = 2 * Theta_Mc_M(M);
  u(8) = 2 * Etheta_Mc_M(M) + zM2 * EdTheta_cc_T;
  u(9) = 2 * Theta_S_Mc_M(M) + PerI(zM2 * (Theta_S_cc_Ta - Theta_S_cc_Tb));
  u(10) = Psi_Mca_M(M);
  u(11) = 0;
  u(12) = zM2 * EdTheta_aa_T;
  u(13) = PerI(zM2 * (Theta_S_aa_Ta - Theta_S_aa_Tb));
  u(14) = Psi_aaM_M(M);
  u(15) = u(16) = u(17) = 0;
  u(18) = 2 * Lambda_nM_M(M);
  u(19) = 0;
  u(20) = Eta_nMa_M(M);
  u(21) = 2 * LambdaStar_nM_M(M) + PerI(zM2 * (LambdaStar_nc_Ta - LambdaStar_nc_Tb));
  u(22) = PerI(zM2 * (LambdaStar_na_Ta - LambdaStar_na_Tb));
  u(23) = u(24) = u(25) = 0;
  u(26) = 3 * Mu_n2M_M(M);
  u(27) = 6 * Mu_nnM_M(M);
  u(28) = u(29) = 0;
  u(30) = Nu_nM2_M(M);
  u(31) = Nu_nMc_M(M);
  u(32) = u(33) = 0;
}

void StoreAnion(Array1<real16>& UserAnion, int64 nRequired, int64 X) {
  if (UserAnion.extent() < nRequired) ContribSizeError("UserAnion", UserAnion.extent(), nRequired, "StoreAnion", true);
  if (X < 1 || X > NA) SelectedRangeError("anion", X, NA, "anions", "StoreAnion");
  const real16 zX = AnCHRG(X), zX2 = zX * zX, Z = ZFunc;
  auto u = [&UserAnion](int64 k) -> real16& { return UserAnion(k); };
  u(1) = zX2 * DHT_F;
  u(2) = 2 * B0cX_X(X);
  u(3) = 2 * B1cX_X(X) + PerI(zX2 * (B1ca_Ta - B1ca_Tb));
  u(4) = 2 * B2cX_X(X) + PerI(zX2 * (B2ca_Ta - B2ca_Tb));
  u(5) = Z * C0cX_X(X) + zX * C0ca_T;
  u(6) = 4 * Z * C1cX_X(X) + zX * C1ca_Tb + PerI(zX2 * (C1ca_Ta - Z * C1ca_Tb));
  u(7) = 0;
  u(8) = zX2 * EdTheta_cc_T;
  u(9) = PerI(zX2 * (Theta_S_cc_Ta - Theta_S_cc_Tb));
  u(10) = Psi_ccX_X(X);
  u(11) = 2 * Theta_Xa_X(X);
  u(12) = 2 * Etheta_Xa_X(X) + zX2 * EdTheta_aa_T;
  u(13) = 2 * Theta_S_Xa_X(X) + PerI(zX2 * (Theta_S_aa_Ta - Theta_S_aa_Tb));
  u(14) = Psi_Xac_X(X);
  u(15) = u(16) = u(17) = u(18) = 0;
  u(19) = 2 * Lambda_nX_X(X);
  u(20) = Eta_ncX_X(X);
  u(21) = PerI(zX2 * (LambdaStar_nc_Ta - LambdaStar_nc_Tb));
  u(22) = 2 * LambdaStar_nX_X(X) + PerI(zX2 * (LambdaStar_na_Ta - LambdaStar_na_Tb));
  u(23) = u(24) = u(25) = u(26) = u(27) = 0;
  u(28) = 3 * Mu_n2X_X(X);
  u(29) = 6 * Mu_nnX_X(X);
  u(30) = u(31) = 0;
  u(32) = Nu_nX2_X(X);
  u(33) = Nu_nXa_X(X);
}

// ------------------------------------------------------------------------------------------
// ln(activity coefficient) of neutral species

void nNeutral(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
              const Array1<int64>& iNeutArray, Array1<real16>& lnNeutActArray, const Array1<int64>& iUserNeutral,
              Array1<real16>& UserNeutral) {
  if (ZeroSolution(mNeut)) {
    for (int64 N = 1; N <= NN; ++N)
      if (iNeutArray(N) == 1) lnNeutActArray(N) = 0;
    return;
  }
  for (int64 N = 1; N <= NN; ++N) {
    if (iNeutArray(N) == 0) {
      lnNeutActArray(N) = 0;
      continue;
    }
    if (iNeutArray(N) != 1) SelectionError("iNeutArray(", N, iNeutArray(N), "nNeutral");
    real16 ln = 0;
    ln += 2 * (Lambda_N2_N(N) + Lambda_Nn_N(N)) + 3 * Mu_N3_N(N);
    if (IonsPresent) ln += 2 * (Lambda_Nc_N(N) + Lambda_Na_N(N)) + Eta_Nca_N(N);
    if (ExtendedBinaryParams) {
      ln += LambdaStar_N2_N(N);
      if (IonsPresent) ln += 2 * LambdaStar_Nc_N(N) + 2 * LambdaStar_Na_N(N);
    }
    if (ExtendedTernaryParams) {
      ln += 3 * Mu_Nn2_N(N) + 6 * Mu_N2n_N(N) + 6 * Mu_Nnn_N(N);
      if (IonsPresent)
        ln += 6 * Mu_N2c_N(N) + 6 * Mu_Nnc_N(N) + 6 * Mu_N2a_N(N) + 6 * Mu_Nna_N(N) + 0.5Q * Nu_Nc2_N(N) +
              Nu_Ncc_N(N) + 0.5Q * Nu_Na2_N(N) + Nu_Naa_N(N);
    }
    lnNeutActArray(N) = ln;
  }
  if (iUserNeutral(1) == 1) StoreNeutral(UserNeutral, nContribs, iUserNeutral(2));
  if (DiagnosticFlags_routines::lPrintNeutral) {
    IO::write(iDiaUnit, "(/, 1X, A, A, A)", std::string(13, '*'), " Neutral Solute Terms ", std::string(13, '*'));
    IO::write(iDiaUnit, "(A)", " ");
    for (int64 i = 1; i <= NN; ++i) {
      IO::write(iDiaUnit, "(/, 1X, A10, A, I3, A, I3)", "iNeutArray", "(", i, ") = ", iNeutArray(i));
      PrintLabelled("2 * Lambda_N2_N", i, 2 * Lambda_N2_N(i));
      PrintLabelled("2 * Lambda_Nn_N", i, 2 * Lambda_Nn_N(i));
      PrintLabelled("2 * Lambda_Nc_N", i, 2 * Lambda_Nc_N(i));
      PrintLabelled("2 * Lambda_Na_N", i, 2 * Lambda_Na_N(i));
      PrintLabelled("Eta_Nca_N", i, Eta_Nca_N(i));
      PrintLabelled("LambdaStar_N2_N", i, LambdaStar_N2_N(i));
      PrintLabelled("2 * LambdaStar_Nc_N", i, 2 * LambdaStar_Nc_N(i));
      PrintLabelled("2 * LambdaStar_Na_N", i, 2 * LambdaStar_Na_N(i));
      PrintLabelled("3 * Mu_N3_N", i, 3 * Mu_N3_N(i));
      PrintLabelled("3 * Mu_Nn2_N", i, 3 * Mu_Nn2_N(i));
      PrintLabelled("6 * Mu_N2n_N", i, 6 * Mu_N2n_N(i));
      PrintLabelled("6 * Mu_Nnn_N", i, 6 * Mu_Nnn_N(i));
      PrintLabelled("6 * Mu_N2c_N", i, 6 * Mu_N2c_N(i));
      PrintLabelled("6 * Mu_Nnc_N", i, 6 * Mu_Nnc_N(i));
      PrintLabelled("6 * Mu_N2a_N", i, 6 * Mu_N2a_N(i));
      PrintLabelled("6 * Mu_Nna_N", i, 6 * Mu_Nna_N(i));
      PrintLabelled("0.5 * Nu_Nc2_N", i, 0.5Q * Nu_Nc2_N(i));
      PrintLabelled("Nu_Ncc_N", i, Nu_Ncc_N(i));
      PrintLabelled("0.5 * Nu_Na2_N", i, 0.5Q * Nu_Na2_N(i));
      PrintLabelled("Nu_Naa_N", i, Nu_Naa_N(i));
      PrintLabelled("lnNeutActArray", i, lnNeutActArray(i));
    }
  }
}

void StoreNeutral(Array1<real16>& UserNeutral, int64 nRequired, int64 N) {
  if (UserNeutral.extent() < nRequired)
    ContribSizeError("UserNeutral", UserNeutral.extent(), nRequired, "StoreNeutral", false);
  if (N < 1 || N > NN) SelectedRangeError("neutral species", N, NN, "neutrals", "StoreNeutral");
  auto u = [&UserNeutral](int64 k) -> real16& { return UserNeutral(k); };
  for (int64 k = 1; k <= 14; ++k) u(k) = 0;
  u(15) = 2 * Lambda_N2_N(N);
  u(16) = 3 * Mu_N3_N(N);
  u(17) = 2 * Lambda_Nn_N(N);
  u(18) = 2 * Lambda_Nc_N(N);
  u(19) = 2 * Lambda_Na_N(N);
  u(20) = Eta_Nca_N(N);
  u(21) = 2 * LambdaStar_Nc_N(N);
  u(22) = 2 * LambdaStar_Na_N(N);
  u(23) = LambdaStar_N2_N(N);
  u(24) = 3 * Mu_Nn2_N(N) + 6 * Mu_N2n_N(N);
  u(25) = 6 * Mu_Nnn_N(N);
  u(26) = 6 * Mu_N2c_N(N);
  u(27) = 6 * Mu_Nnc_N(N);
  u(28) = 6 * Mu_N2a_N(N);
  u(29) = 6 * Mu_Nna_N(N);
  u(30) = 0.5Q * Nu_Nc2_N(N);
  u(31) = Nu_Ncc_N(N);
  u(32) = 0.5Q * Nu_Na2_N(N);
  u(33) = Nu_Naa_N(N);
}

// ------------------------------------------------------------------------------------------
// Osmotic coefficient and water activity

namespace {

void PrintValueLine(const char* label, const real16& value) {
  IO::write(iDiaUnit, "(1X, A, T24, A, ES40.33)", label, " = ", value);
}

// Extended totals enter only when they are non-zero.
inline void AddNonZero(real16& S, const real16& term, const real16& total) {
  if (total != 0) S += term;
}

} // namespace

void nOsmCoeff(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
               real16& OsmCoeff, real16& lnAw, const int64& iCalcOsm, const int64& iCalcAw,
               const Array1<int64>& iUserOsmCoeff, Array1<real16>& UserOsmCoeff) {
  if (ZeroSolution(mNeut)) {
    OsmCoeff = 1;
    lnAw = 0;
    return;
  }
  real16 S = 0;
  if (IonsPresent) {
    S += DHT_O;
    S += B0ca_T;
    S += B1ca_Ta;
    S += B2ca_Ta;
    S += ZFunc * C0ca_T;
    S += C1ca_Ta;
    S += Theta_cc_T;
    S += ETheta_cc_T;
    S += Ionstr * (EdTheta_cc_T + EdTheta_aa_T);
    S += Theta_aa_T;
    S += ETheta_aa_T;
    S += Psi_cca_T;
    S += Psi_aac_T;
    if (SymmetricalMixTerms) {
      S += Theta_S_cc_Ta;
      S += Theta_S_aa_Ta;
    }
  }
  if (NeutralsPresent) {
    S += 0.5Q * Lambda_n2_T;
    S += Lambda_nn_T;
    S += Mu_n3_T;
    if (IonsPresent) {
      S += Lambda_nc_T;
      S += Lambda_na_T;
      S += Eta_nca_T;
    }
    if (ExtendedBinaryParams) {
      AddNonZero(S, 0.5Q * LambdaStar_n2_Ta, LambdaStar_n2_Ta);
      if (IonsPresent) {
        AddNonZero(S, LambdaStar_nc_Ta, LambdaStar_nc_Ta);
        AddNonZero(S, LambdaStar_na_Ta, LambdaStar_na_Ta);
      }
    }
    if (ExtendedTernaryParams) {
      AddNonZero(S, 3 * Mu_n2n_T, Mu_n2n_T);
      AddNonZero(S, 6 * Mu_nnn_T, Mu_nnn_T);
      if (IonsPresent) {
        AddNonZero(S, 3 * Mu_n2c_T, Mu_n2c_T);
        AddNonZero(S, 6 * Mu_nnc_T, Mu_nnc_T);
        AddNonZero(S, 3 * Mu_n2a_T, Mu_n2a_T);
        AddNonZero(S, 6 * Mu_nna_T, Mu_nna_T);
        AddNonZero(S, 0.5Q * Nu_nc2_T, Nu_nc2_T);
        AddNonZero(S, Nu_ncc_T, Nu_ncc_T);
        AddNonZero(S, 0.5Q * Nu_na2_T, Nu_na2_T);
        AddNonZero(S, Nu_naa_T, Nu_naa_T);
      }
    }
  }
  OsmCoeff = 1 + (2 / SumMol) * S;
  lnAw = -((MwWater * SumMol) * OsmCoeff);
  if (iUserOsmCoeff(1) == 1) StoreOsmCoeff(UserOsmCoeff, nContribs);
  if (DiagnosticFlags_routines::lPrintOsm) {
    IO::write(iDiaUnit, "(/, /, 1X, A, A, A)", std::string(20, '*'), " Osmotic Coefficient Terms ",
              std::string(20, '*'));
    IO::write(iDiaUnit, "(1X, A, L1)", "IonsPresent     = ", IonsPresent);
    IO::write(iDiaUnit, "(1X, A, L1)", "NeutralsPresent = ", NeutralsPresent);
    IO::write(iDiaUnit, "(1X, A, L1)", "ExtendedBinaryParams  = ", ExtendedBinaryParams);
    IO::write(iDiaUnit, "(1X, A, L1, /)", "ExtendedTernaryParams = ", ExtendedTernaryParams);
    PrintValueLine("SumMol", SumMol);
    PrintValueLine("Zfunc ", ZFunc);
    PrintValueLine("DHT_O ", DHT_O);
    PrintValueLine("B0ca_T", B0ca_T);
    PrintValueLine("B1ca_Ta", B1ca_Ta);
    PrintValueLine("B2ca_Ta", B2ca_Ta);
    PrintValueLine("Zfunc*C0ca_T", ZFunc * C0ca_T);
    PrintValueLine("C1ca_Ta", C1ca_Ta);
    PrintValueLine("Theta_cc_T", Theta_cc_T);
    PrintValueLine("ETheta_cc_T", ETheta_cc_T);
    PrintValueLine("Ionstr*Edtheta_cc_T", Ionstr * EdTheta_cc_T);
    PrintValueLine("Theta_aa_T", Theta_aa_T);
    PrintValueLine("ETheta_aa_T", ETheta_aa_T);
    PrintValueLine("Ionstr*Edtheta_aa_T", Ionstr * EdTheta_aa_T);
    PrintValueLine("Psi_cca_T", Psi_cca_T);
    PrintValueLine("Psi_aac_T", Psi_aac_T);
    PrintValueLine("Theta_S_cc_Ta", Theta_S_cc_Ta);
    PrintValueLine("Theta_S_aa_Ta", Theta_S_aa_Ta);
    PrintValueLine("0.5 * Lambda_n2_T", 0.5Q * Lambda_n2_T);
    PrintValueLine("Lambda_nn_T", Lambda_nn_T);
    PrintValueLine("Lambda_nc_T", Lambda_nc_T);
    PrintValueLine("Lambda_na_T", Lambda_na_T);
    PrintValueLine("Eta_nca_T", Eta_nca_T);
    PrintValueLine("0.5 * LambdaStar_n2_Ta", 0.5Q * LambdaStar_n2_Ta);
    PrintValueLine("LambdaStar_nc_Ta", LambdaStar_nc_Ta);
    PrintValueLine("LambdaStar_na_Ta", LambdaStar_na_Ta);
    PrintValueLine("3 * Mu_n2c_T", 3 * Mu_n2c_T);
    PrintValueLine("6 * Mu_nnc_T", 6 * Mu_nnc_T);
    PrintValueLine("3 * Mu_n2a_T", 3 * Mu_n2a_T);
    PrintValueLine("6 * Mu_nna_T", 6 * Mu_nna_T);
    PrintValueLine("Mu_n3_T", Mu_n3_T);
    PrintValueLine("3 * Mu_n2n_T", 3 * Mu_n2n_T);
    PrintValueLine("6 * Mu_nnn_T", 6 * Mu_nnn_T);
    PrintValueLine("0.5 * Nu_nc2_T", 0.5Q * Nu_nc2_T);
    PrintValueLine("Nu_ncc_T", Nu_ncc_T);
    PrintValueLine("0.5 * Nu_na2_T", 0.5Q * Nu_na2_T);
    PrintValueLine("Nu_naa_T", Nu_naa_T);
  }
}

void StoreOsmCoeff(Array1<real16>& UserOsmCoeff, int64 n) {
  const int64 size = UserOsmCoeff.extent() < 0 ? 0 : UserOsmCoeff.extent();
  if (size < n) ContribSizeError("UserOsmCoeff", size, n, "StoreOsmCoeff", false);
  auto u = [&UserOsmCoeff](int64 k) -> real16& { return UserOsmCoeff(k); };
  u(1) = DHT_O;
  u(2) = B0ca_T;
  u(3) = B1ca_Ta;
  u(4) = B2ca_Ta;
  u(5) = ZFunc * C0ca_T;
  u(6) = C1ca_Ta;
  u(7) = Theta_cc_T;
  u(8) = ETheta_cc_T + Ionstr * EdTheta_cc_T;
  u(9) = Theta_S_cc_Ta;
  u(10) = Psi_cca_T;
  u(11) = Theta_aa_T;
  u(12) = ETheta_aa_T + Ionstr * EdTheta_aa_T;
  u(13) = Theta_S_aa_Ta;
  u(14) = Psi_aac_T;
  u(15) = 0.5Q * Lambda_n2_T;
  u(16) = Mu_n3_T;
  u(17) = Lambda_nn_T;
  u(18) = Lambda_nc_T;
  u(19) = Lambda_na_T;
  u(20) = Eta_nca_T;
  u(21) = LambdaStar_nc_Ta;
  u(22) = LambdaStar_na_Ta;
  u(23) = 0.5Q * LambdaStar_n2_Ta;
  u(24) = 3 * Mu_n2n_T;
  u(25) = 6 * Mu_nnn_T;
  u(26) = 3 * Mu_n2c_T;
  u(27) = 6 * Mu_nnc_T;
  u(28) = 3 * Mu_n2a_T;
  u(29) = 6 * Mu_nna_T;
  u(30) = 0.5Q * Nu_nc2_T;
  u(31) = Nu_ncc_T;
  u(32) = 0.5Q * Nu_na2_T;
  u(33) = Nu_naa_T;
}

// ------------------------------------------------------------------------------------------
// Excess Gibbs energy

void nGexRT(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut, real16& GexRT,
            const Array1<int64>& iUserGex, Array1<real16>& UserGex) {
  if (ZeroSolution(mNeut)) {
    GexRT = 0;
    return;
  }
  real16 G = 0;
  if (IonsPresent) {
    G += DHT_G;
    G += 2 * (B0ca_T + B1ca_Tb + B2ca_Tb);
    G += ZFunc * (C0ca_T + C1ca_Tb);
    G += 2 * (Theta_cc_T + ETheta_cc_T + Theta_aa_T + ETheta_aa_T);
    G += Psi_cca_T;
    G += Psi_aac_T;
    if (SymmetricalMixTerms) G += 2 * (Theta_S_cc_Tb + Theta_S_aa_Tb);
  }
  if (NeutralsPresent) {
    G += Lambda_n2_T;
    G += 2 * Lambda_nn_T;
    G += Mu_n3_T;
    if (IonsPresent) {
      G += 2 * Lambda_nc_T;
      G += 2 * Lambda_na_T;
      G += Eta_nca_T;
    }
    if (ExtendedBinaryParams) {
      AddNonZero(G, LambdaStar_n2_Tb, LambdaStar_n2_Tb);
      if (IonsPresent) {
        AddNonZero(G, 2 * LambdaStar_nc_Tb, LambdaStar_nc_Tb);
        AddNonZero(G, 2 * LambdaStar_na_Tb, LambdaStar_na_Tb);
      }
    }
    if (ExtendedTernaryParams) {
      AddNonZero(G, 3 * Mu_n2n_T, Mu_n2n_T);
      AddNonZero(G, 6 * Mu_nnn_T, Mu_nnn_T);
      if (IonsPresent) {
        AddNonZero(G, 3 * Mu_n2c_T, Mu_n2c_T);
        AddNonZero(G, 6 * Mu_nnc_T, Mu_nnc_T);
        AddNonZero(G, 3 * Mu_n2a_T, Mu_n2a_T);
        AddNonZero(G, 6 * Mu_nna_T, Mu_nna_T);
        AddNonZero(G, 0.5Q * Nu_nc2_T, Nu_nc2_T);
        AddNonZero(G, Nu_ncc_T, Nu_ncc_T);
        AddNonZero(G, 0.5Q * Nu_na2_T, Nu_na2_T);
        AddNonZero(G, Nu_naa_T, Nu_naa_T);
      }
    }
  }
  GexRT = G;
  if (iUserGex(1) == 1) StoreGexRT(UserGex, nContribs);
  if (DiagnosticFlags_routines::lPrintGex) {
    IO::write(iDiaUnit, "(/, /, 1X, A, A, A)", std::string(20, '*'), " Excess Gibbs Energy Terms ",
              std::string(20, '*'));
    IO::write(iDiaUnit, "(1X, A, L1)", "IonsPresent         = ", IonsPresent);
    IO::write(iDiaUnit, "(1X, A, L1)", "SymmetricalMixTerms = ", SymmetricalMixTerms);
    IO::write(iDiaUnit, "(1X, A, L1)", "NeutralsPresent     = ", NeutralsPresent);
    IO::write(iDiaUnit, "(1X, A, L1)", "ExtendedBinaryParams  = ", ExtendedBinaryParams);
    IO::write(iDiaUnit, "(1X, A, L1, /)", "ExtendedTernaryParams = ", ExtendedTernaryParams);
    PrintValueLine("Zfunc ", ZFunc);
    PrintValueLine("DHT_G ", DHT_G);
    PrintValueLine("2 * B0ca_T", 2 * B0ca_T);
    PrintValueLine("2 * B1ca_Tb", 2 * B1ca_Tb);
    PrintValueLine("2 * B2ca_Tb", 2 * B2ca_Tb);
    PrintValueLine("Zfunc * C0ca_T", ZFunc * C0ca_T);
    PrintValueLine("Zfunc * C1ca_Tb", ZFunc * C1ca_Tb);
    PrintValueLine("2 * Theta_cc_T", 2 * Theta_cc_T);
    PrintValueLine("2 * ETheta_cc_T", 2 * ETheta_cc_T);
    PrintValueLine("2 * Theta_aa_T", 2 * Theta_aa_T);
    PrintValueLine("2 * ETheta_aa_T", 2 * ETheta_aa_T);
    PrintValueLine("Psi_cca_T", Psi_cca_T);
    PrintValueLine("Psi_aac_T", Psi_aac_T);
    PrintValueLine("2 * Theta_S_cc_Tb", 2 * Theta_S_cc_Tb);
    PrintValueLine("2 * Theta_S_aa_Tb", 2 * Theta_S_aa_Tb);
    PrintValueLine("Lambda_n2_T", Lambda_n2_T);
    PrintValueLine("2 * Lambda_nn_T", 2 * Lambda_nn_T);
    PrintValueLine("2 * Lambda_nc_T", 2 * Lambda_nc_T);
    PrintValueLine("2 * Lambda_na_T", 2 * Lambda_na_T);
    PrintValueLine("Eta_nca_T", Eta_nca_T);
    PrintValueLine("LambdaStar_n2_Tb", LambdaStar_n2_Tb);
    PrintValueLine("2 * LambdaStar_nc_Tb", 2 * LambdaStar_nc_Tb);
    PrintValueLine("2 * LambdaStar_na_Tb", 2 * LambdaStar_na_Tb);
    PrintValueLine("Mu_n3_T", Mu_n3_T);
    PrintValueLine("3 * Mu_n2n_T", 3 * Mu_n2n_T);
    PrintValueLine("6 * Mu_nnn_T", 6 * Mu_nnn_T);
    PrintValueLine("3 * Mu_n2c_T", 3 * Mu_n2c_T);
    PrintValueLine("6 * Mu_nnc_T", 6 * Mu_nnc_T);
    PrintValueLine("3 * Mu_n2a_T", 3 * Mu_n2a_T);
    PrintValueLine("6 * Mu_nna_T", 6 * Mu_nna_T);
    PrintValueLine("0.5 * Nu_nc2_T", 0.5Q * Nu_nc2_T);
    PrintValueLine("Nu_ncc_T", Nu_ncc_T);
    PrintValueLine("0.5 * Nu_na2_T", 0.5Q * Nu_na2_T);
    PrintValueLine("Nu_naa_T", Nu_naa_T);
  }
}

void StoreGexRT(Array1<real16>& UserGex, int64 n) {
  const int64 size = UserGex.extent() < 0 ? 0 : UserGex.extent();
  if (size < n) ContribSizeError("UserGex", size, n, "StoreGexRT", true);
  auto u = [&UserGex](int64 k) -> real16& { return UserGex(k); };
  u(1) = DHT_G;
  u(2) = 2 * B0ca_T;
  u(3) = 2 * B1ca_Tb;
  u(4) = 2 * B2ca_Tb;
  u(5) = ZFunc * C0ca_T;
  u(6) = ZFunc * C1ca_Tb;
  u(7) = 2 * Theta_cc_T;
  u(8) = 2 * ETheta_cc_T;
  u(9) = 2 * Theta_S_cc_Tb;
  u(10) = Psi_cca_T;
  u(11) = 2 * Theta_aa_T;
  u(12) = 2 * ETheta_aa_T;
  u(13) = 2 * Theta_S_aa_Tb;
  u(14) = Psi_aac_T;
  u(15) = Lambda_n2_T;
  u(16) = Mu_n3_T;
  u(17) = 2 * Lambda_nn_T;
  u(18) = 2 * Lambda_nc_T;
  u(19) = 2 * Lambda_na_T;
  u(20) = Eta_nca_T;
  u(21) = 2 * LambdaStar_nc_Tb;
  u(22) = 2 * LambdaStar_na_Tb;
  u(23) = LambdaStar_n2_Tb;
  u(24) = 3 * Mu_n2n_T;
  u(25) = 6 * Mu_nnn_T;
  u(26) = 3 * Mu_n2c_T;
  u(27) = 6 * Mu_nnc_T;
  u(28) = 3 * Mu_n2a_T;
  u(29) = 6 * Mu_nna_T;
  u(30) = 0.5Q * Nu_nc2_T;
  u(31) = Nu_ncc_T;
  u(32) = 0.5Q * Nu_na2_T;
  u(33) = Nu_naa_T;
}

// ------------------------------------------------------------------------------------------
// The sums-and-totals listing (BRN.dia)

namespace {

void PrintPairObject(const COEFFPAIRSPECIESDESCR& Obj, const char* Label, const char* ObjName, const char* Kind) {
  const std::string dashes(60, '-');
  if (Obj.nValues < 1) {
    IO::write(iDiaUnit, "(/, /, 1X, A, /, 1X, A, A, A, A, /, 1X, A)", dashes, "There are no ", Label,
              " values stored in ", ObjName, dashes);
    return;
  }
  const std::string k = Kind;
  const char* head1 = (k == "ca" || k == "cc") ? "Cation no." : (k == "aa" ? "Anion no." : "Neutral no.");
  const char* head2 = (k == "nc" || k == "cc") ? "Cation no." : "Anion no.";
  IO::write(iDiaUnit, "(/, /, 1X, A, /, 1X, A, I2, A, A, A, A, /, 1X, A, /, 3X, A, T10, A, T24, A, T38, A)", dashes,
            "List of ", Obj.nValues, " ", Label, " values stored in ", ObjName, dashes, "I", head1, head2, "Value");
  for (int64 v = 1; v <= Obj.nValues; ++v)
    for (int64 j = 1; j <= Obj.nSpecies1; ++j)
      for (int64 l = 1; l <= Obj.nSpecies2; ++l)
        if (Obj.iValue(j, l) == v)
          IO::write(iDiaUnit, "(1X, I3, 8X, I3, 8X, I3, 8X, ES11.4)", v, j, l, Obj.Values(v));
}

void PrintSingleObject(const COEFFSINGLESPECIESDESCR& Obj, const char* Label, const char* ObjName) {
  const std::string dashes(60, '-');
  if (Obj.nValues < 1) {
    IO::write(iDiaUnit, "(/, /, 1X, A, /, 1X, A, A, A, A, /, 1X, A)", dashes, "There are no ", Label,
              " values stored in ", ObjName, dashes);
    return;
  }
  IO::write(iDiaUnit, "(/, /, 1X, A, /, 1X, A, I2, A, A, A, A, /, 1X, A, /, 3X, A, 5X, A, 5X, A)", dashes, "List of ",
            Obj.nValues, " ", Label, " values stored in ", ObjName, dashes, "I", "Neutral no.", "Value");
  for (int64 v = 1; v <= Obj.nValues; ++v)
    for (int64 j = 1; j <= Obj.nSpecies; ++j)
      if (Obj.iValue(j) == v) IO::write(iDiaUnit, "(1X, I3, 8X, I3, 8X, ES11.4)", v, j, Obj.Values(v));
}

void PrintTotal(const char* label, const real16& value) { IO::write(iDiaUnit, "(1X, A, ES40.33)", label, value); }

template <int64 N>
void PrintSumRows(const char* name, const FixedArray<real16, N>& sum, int64 n, bool lFirstWrite) {
  for (int64 i = 1; i <= n; ++i) {
    if (lFirstWrite)
      IO::write(iDiaUnit, "(1X, A, A, I3, A, T19, A, ES40.33)", name, "(", i, ")", " = ", sum(i));
    else
      IO::write(iDiaUnit, "(1X, A, A, I3, A, ES40.33)", name, "(", i, ") = ", sum(i));
  }
}

void PrintSumHead(const char* title, int64 nDashes) {
  const std::string d(static_cast<size_t>(nDashes), '-');
  IO::write(iDiaUnit, "(/, 1X, A, /, 1X, A, /, 1X, A)", d, title, d);
}

void PrintExtHead(const char* title, int64 nDashes) {
  IO::write(iDiaUnit, "(/, 1X, A, /, 1X, A)", title, std::string(static_cast<size_t>(nDashes), '-'));
}

} // namespace

void PrintSumsTotals(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                     const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                     const Array1<int64>& iNeutArray) {
  const int64 u = iDiaUnit;
  // 1. System description
  IO::write(u, "(/, 1X, A, A, A, /, /, 1X, A, /, 1X, A)", std::string(20, '*'), "  Tessel Quantities  ",
            std::string(20, '*'), "System description", std::string(18, '-'));
  IO::write(u, "(1X, A, I3, A, I3)", "No. of Cations  (NC) = ", NC, ", max. allowed (NCmax) = ", NCmax);
  IO::write(u, "(1X, A, I3, A, I3)", "No. of Anions   (NA) = ", NA, ", max. allowed (NAmax) = ", NAmax);
  IO::write(u, "(1X, A, I3, A, I3)", "No. of Neutrals (NN) = ", NN, ", max. allowed (NNmax) = ", NNmax);

  // 2. Species table: columns of absent species stay blank.
  IO::write(u, "(/, /, 1X, A, /, 1X, A)", "   I    Cations    Ref.       Anions     Ref.       Neutrals   Ref.",
            std::string(66, '-'));
  const int64 nRows = NC > NA ? (NC > NN ? NC : NN) : (NA > NN ? NA : NN);
  for (int64 i = 1; i <= nRows; ++i) {
    std::string line(100, ' ');
    std::string f;
    auto put = [&line](size_t col, const std::string& text) { line.replace(col - 1, text.size(), text); };
    IO::writeText(f, 3, "(I3)", i);
    put(1, f);
    if (i <= NC) {
      put(8, padField(CatNames(i), 12).substr(0, 10));
      IO::writeText(f, 3, "(I3)", iCatRef(i));
      put(19, f);
    }
    if (i <= NA) {
      put(30, padField(AnNames(i), 12).substr(0, 10));
      IO::writeText(f, 3, "(I3)", iAnRef(i));
      put(41, f);
    }
    if (i <= NN) {
      put(52, padField(NeutNames(i), 12).substr(0, 10));
      IO::writeText(f, 3, "(I3)", iNeutRef(i));
      put(63, f);
    }
    IO::write(u, "(2X, A)", Strings_routines::trimmed(line));
  }

  // 3. System flags
  IO::write(u, "(/, /, 1X, A, L1, /, 1X, A, L1, /, 1X, A, L1, /, 1X, A, L1, /, A)", "IonsPresent           = ",
            IonsPresent, "NeutralsPresent       = ", NeutralsPresent, "ExtendedBinaryParams  = ", ExtendedBinaryParams,
            "ExtendedTernaryParams = ", ExtendedTernaryParams, " ");

  // 4. Charges
  if (NC > 0) {
    IO::write(u, "(/, 1X, A, /, 1X, A)", "  I   Cation    iCatCHRG  CatCHRG  CatCHRGSqr", std::string(45, '-'));
    for (int64 i = 1; i <= NC; ++i)
      IO::write(u, "(1X, I3, 3X, A10, 2X, I2, 7X, F5.1, 4X, F6.1)", i, padField(CatNames(i), 12), iCatCHRG(i), CatCHRG(i),
                CatCHRGSqr(i));
    IO::write(u, "(/, 1X, A, /, 1X, A)", "  I   Anion     iAnCHRG    AnCHRG   AnCHRGSqr", std::string(45, '-'));
    for (int64 i = 1; i <= NA; ++i)
      IO::write(u, "(1X, I3, 3X, A10, 2X, I2, 7X, F5.1, 4X, F6.1)", i, padField(AnNames(i), 12), iAnCHRG(i), AnCHRG(i),
                AnCHRGSqr(i));
  }

  // 5. Composition
  if (NC > 0) {
    IO::write(u, "(/, /, 1X, A, /, 1X, A)", "  I   Cation      iCatArray   lCation   mCat", std::string(80, '-'));
    for (int64 i = 1; i <= NC; ++i)
      IO::write(u, "(1X, I3, 3X, A10, 2X, I2, 10X, L1, 8X, ES40.33)", i, padField(CatNames(i), 12), iCatArray(i),
                lCation(i), mCat(i));
  }
  if (NA > 0) {
    IO::write(u, "(/, /, 1X, A, /, 1X, A)", "  I   Anion       iAnArray    lAnion    mAn", std::string(80, '-'));
    for (int64 i = 1; i <= NA; ++i)
      IO::write(u, "(1X, I3, 3X, A10, 2X, I2, 10X, L1, 8X, ES40.33)", i, padField(AnNames(i), 12), iAnArray(i), lAnion(i),
                mAn(i));
  }
  if (NN > 0) {
    IO::write(u, "(/, /, 1X, A, /, 1X, A)", "  I   Neutral     iNeutArray  lNeutral  mNeut", std::string(80, '-'));
    for (int64 i = 1; i <= NN; ++i)
      IO::write(u, "(1X, I3, 3X, A10, 2X, I2, 10X, L1, 8X, ES40.33)", i, padField(NeutNames(i), 12), iNeutArray(i),
                lNeutral(i), mNeut(i));
  }

  // 6. Temperature and pressure
  IO::write(u, "(/, /, 1X, A, /, 1X, A, /, 1X, A, F15.10, A, ES17.10, A)", "Temperature and pressure",
            std::string(24, '-'), "T = ", T, ",   P = ", P, " atm");

  // 7. Scalar values
  IO::write(u, "(/, /, 1X, A, /, A)", "Scalar values from DHConstant and Tessel_related", std::string(50, '-'));
  PrintTotal("Aphi     =   ", Aphi);
  PrintTotal("FFunc    =   ", FFunc);
  PrintTotal("ZFunc    =   ", ZFunc);
  PrintTotal("Ionstr   =   ", Ionstr);
  PrintTotal("SQRTIonstr = ", SQRTIonstr);
  PrintTotal("Ionstr_rcp = ", Ionstr_rcp);
  PrintTotal("SumMol     = ", SumMol);

  // 8. Scalar totals
  IO::write(u, "(/, 1X, A, /, 1X, A)", "Scalar Totals (Base)", std::string(19, '-'));
  PrintTotal("DHT_O    = ", DHT_O);
  PrintTotal("DHT_F    = ", DHT_F);
  PrintTotal("DHT_G    = ", DHT_G);
  PrintTotal("B0ca_T   = ", B0ca_T);
  PrintTotal("B1ca_Ta  = ", B1ca_Ta);
  PrintTotal("B1ca_Tb  = ", B1ca_Tb);
  PrintTotal("B2ca_Ta  = ", B2ca_Ta);
  PrintTotal("B2ca_Tb  = ", B2ca_Tb);
  PrintTotal("C0ca_T   = ", C0ca_T);
  PrintTotal("C1ca_Ta  = ", C1ca_Ta);
  PrintTotal("C1ca_Tb  = ", C1ca_Tb);
  PrintTotal("Theta_cc_T   = ", Theta_cc_T);
  PrintTotal("ETheta_cc_T  = ", ETheta_cc_T);
  PrintTotal("EdTheta_cc_T = ", EdTheta_cc_T);
  PrintTotal("Theta_aa_T   = ", Theta_aa_T);
  PrintTotal("ETheta_aa_T  = ", ETheta_aa_T);
  PrintTotal("EdTheta_aa_T = ", EdTheta_aa_T);
  PrintTotal("Psi_cca_T    = ", Psi_cca_T);
  PrintTotal("Psi_aac_T    = ", Psi_aac_T);
  PrintTotal("Lambda_n2_T  = ", Lambda_n2_T);
  PrintTotal("Lambda_nn_T  = ", Lambda_nn_T);
  PrintTotal("Mu_n3_T      = ", Mu_n3_T);
  PrintTotal("Lambda_nc_T  = ", Lambda_nc_T);
  PrintTotal("Lambda_na_T  = ", Lambda_na_T);
  PrintTotal("Eta_nca_T    = ", Eta_nca_T);
  IO::write(u, "(/, 1X, A, /, 1X, A)", "Scalar Totals (Symmetrical Like Sign)", std::string(31, '-'));
  PrintTotal("Theta_S_cc_Ta = ", Theta_S_cc_Ta);
  PrintTotal("Theta_S_cc_Tb = ", Theta_S_cc_Tb);
  PrintTotal("Theta_S_aa_Ta = ", Theta_S_aa_Ta);
  PrintTotal("Theta_S_aa_Tb = ", Theta_S_aa_Tb);
  IO::write(u, "(/, 1X, A, /, 1X, A)", "Scalar Totals (Extended Binary)", std::string(31, '-'));
  PrintTotal("LambdaStar_n2_Ta = ", LambdaStar_n2_Ta);
  PrintTotal("LambdaStar_n2_Tb = ", LambdaStar_n2_Tb);
  PrintTotal("LambdaStar_nc_Ta = ", LambdaStar_nc_Ta);
  PrintTotal("LambdaStar_nc_Tb = ", LambdaStar_nc_Tb);
  PrintTotal("LambdaStar_na_Ta = ", LambdaStar_na_Ta);
  PrintTotal("LambdaStar_na_Tb = ", LambdaStar_na_Tb);
  IO::write(u, "(/, 1X, A, /, 1X, A)", "Scalar Totals (Extended Ternary)", std::string(32, '-'));
  PrintTotal("Mu_n2n_T = ", Mu_n2n_T);
  PrintTotal("Mu_nnn_T = ", Mu_nnn_T);
  PrintTotal("Mu_n2c_T = ", Mu_n2c_T);
  PrintTotal("Mu_nnc_T = ", Mu_nnc_T);
  PrintTotal("Mu_n2a_T = ", Mu_n2a_T);
  PrintTotal("Mu_nna_T = ", Mu_nna_T);
  PrintTotal("Nu_nc2_T = ", Nu_nc2_T);
  PrintTotal("Nu_ncc_T = ", Nu_ncc_T);
  PrintTotal("Nu_na2_T = ", Nu_na2_T);
  PrintTotal("Nu_naa_T = ", Nu_naa_T);

  // 9. Function objects
  if (IonsPresent) {
    PrintPairObject(Alpha_Obj, "alpha(ca)", "Alpha_Obj", "ca");
    PrintPairObject(Alpha2_Obj, "alpha2(ca)", "Alpha2_Obj", "ca");
    PrintPairObject(Omega_Obj, "omega(ca)", "Omega_Obj", "ca");
    if (SymmetricalMixTerms) {
      PrintPairObject(Alpha_cc_Obj, "alpha_cc(cc)", "Alpha_cc_Obj", "cc");
      PrintPairObject(Alpha_aa_Obj, "alpha_aa(aa)", "Alpha_aa_Obj", "aa");
    }
  }
  if (NeutralsPresent && ExtendedBinaryParams) PrintSingleObject(Alpha_n2_Obj, "alpha_n2(n)", "Alpha_n2_Obj");
  if (IonsPresent && NeutralsPresent && ExtendedBinaryParams) {
    PrintPairObject(Alpha_nc_Obj, "alpha_nc(nc)", "Alpha_nc_Obj", "nc");
    PrintPairObject(Alpha_na_Obj, "alpha_na(na)", "Alpha_na_Obj", "na");
  }

  // 10. Per-species sums
  if (NC > 0) {
    PrintSumHead("Individual sums for each CATION", 31);
    PrintSumRows("B0Ma_M", B0Ma_M, NC, true);
    PrintSumRows("B1Ma_M", B1Ma_M, NC, true);
    PrintSumRows("B2Ma_M", B2Ma_M, NC, true);
    PrintSumRows("C0Ma_M", C0Ma_M, NC, true);
    PrintSumRows("C1Ma_M", C1Ma_M, NC, true);
    PrintSumRows("Theta_Mc_M", Theta_Mc_M, NC, true);
    PrintSumRows("Etheta_Mc_M", Etheta_Mc_M, NC, true);
    PrintSumRows("Theta_S_Mc_M", Theta_S_Mc_M, NC, true);
    PrintSumRows("Psi_Mca_M", Psi_Mca_M, NC, true);
    PrintSumRows("Psi_aaM_M", Psi_aaM_M, NC, true);
    PrintSumRows("Lambda_nM_M", Lambda_nM_M, NC, true);
    PrintSumRows("Eta_nMa_M", Eta_nMa_M, NC, true);
    PrintExtHead("Extended binary sums", 20);
    PrintSumRows("LambdaStar_nM_M", LambdaStar_nM_M, NC, false);
    PrintExtHead("Extended ternary sums", 21);
    PrintSumRows("Mu_n2M_M", Mu_n2M_M, NC, false);
    PrintSumRows("Mu_nnM_M", Mu_nnM_M, NC, false);
    PrintSumRows("Nu_nM2_M", Nu_nM2_M, NC, false);
    PrintSumRows("Nu_nMc_M", Nu_nMc_M, NC, false);
  }
  if (NA > 0) {
    PrintSumHead("Individual sums for each ANION", 30);
    PrintSumRows("B0cX_X", B0cX_X, NA, true);
    PrintSumRows("B1cX_X", B1cX_X, NA, true);
    PrintSumRows("B2cX_X", B2cX_X, NA, true);
    PrintSumRows("C0cX_X", C0cX_X, NA, true);
    PrintSumRows("C1cX_X", C1cX_X, NA, true);
    PrintSumRows("Theta_Xa_X", Theta_Xa_X, NA, true);
    PrintSumRows("Etheta_Xa_X", Etheta_Xa_X, NA, true);
    PrintSumRows("Theta_S_Xa_X", Theta_S_Xa_X, NA, true);
    PrintSumRows("Psi_Xac_X", Psi_Xac_X, NA, true);
    PrintSumRows("Psi_ccX_X", Psi_ccX_X, NA, true);
    PrintSumRows("Lambda_nX_X", Lambda_nX_X, NA, true);
    PrintSumRows("Eta_ncX_X", Eta_ncX_X, NA, true);
    PrintExtHead("Extended binary sums", 20);
    PrintSumRows("LambdaStar_nX_X", LambdaStar_nX_X, NA, false);
    PrintExtHead("Extended ternary sums", 21);
    PrintSumRows("Mu_n2X_X", Mu_n2X_X, NA, false);
    PrintSumRows("Mu_nnX_X", Mu_nnX_X, NA, false);
    PrintSumRows("Nu_nX2_X", Nu_nX2_X, NA, false);
    PrintSumRows("Nu_nXa_X", Nu_nXa_X, NA, false);
  }
  if (NN > 0) {
    PrintSumHead("Individual sums for each NEUTRAL", 32);
    PrintSumRows("Lambda_N2_N", Lambda_N2_N, NN, true);
    PrintSumRows("Lambda_Nn_N", Lambda_Nn_N, NN, true);
    PrintSumRows("Mu_N3_N", Mu_N3_N, NN, true);
    PrintSumRows("Lambda_Nc_N", Lambda_Nc_N, NN, true);
    PrintSumRows("Lambda_Na_N", Lambda_Na_N, NN, true);
    PrintSumRows("Eta_Nca_N", Eta_Nca_N, NN, true);
    PrintExtHead("Extended binary sums", 20);
    PrintSumRows("LambdaStar_N2_N", LambdaStar_N2_N, NN, false);
    PrintSumRows("LambdaStar_Nc_N", LambdaStar_Nc_N, NN, false);
    PrintSumRows("LambdaStar_Na_N", LambdaStar_Na_N, NN, false);
    PrintExtHead("Extended ternary sums", 21);
    PrintSumRows("Mu_N2n_N", Mu_N2n_N, NN, false);
    PrintSumRows("Mu_Nn2_N", Mu_Nn2_N, NN, false);
    PrintSumRows("Mu_Nnn_N", Mu_Nnn_N, NN, false);
    PrintSumRows("Mu_N2c_N", Mu_N2c_N, NN, false);
    PrintSumRows("Mu_Nnc_N", Mu_Nnc_N, NN, false);
    PrintSumRows("Mu_N2a_N", Mu_N2a_N, NN, false);
    PrintSumRows("Mu_Nna_N", Mu_Nna_N, NN, false);
    PrintSumRows("Nu_Nc2_N", Nu_Nc2_N, NN, false);
    PrintSumRows("Nu_Ncc_N", Nu_Ncc_N, NN, false);
    PrintSumRows("Nu_Na2_N", Nu_Na2_N, NN, false);
    PrintSumRows("Nu_Naa_N", Nu_Naa_N, NN, false);
  }
}

} // namespace Tessel_routines

// Tessel_routines.hpp
// The Pitzer activity-coefficient model: the core (CalcPitzerCore), which turns one composition
// into ionic-strength quantities, g/h values, E-theta tables, molality products, 51 scalar
// totals and the per-species sums; and the routines that combine them into ln(activity
// coefficient) of cations, anions and neutrals, the osmotic coefficient, ln(water activity) and
// Gex/RT, each with its split into the 33 contribution kinds and its diagnostic print.
// Index letters: c, M cations 1..NC; a, X anions 1..NA; n, N neutrals 1..NN.
#pragma once
#include "activity/DHConstant_routines.hpp"
#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "core/Array.hpp"
#include "core/Real.hpp"
#include "species/Tessel_related.hpp"

namespace Tessel_routines {

using Tessel_related::NAmax;
using Tessel_related::NCmax;
using Tessel_related::NNmax;

//! Number of contribution kinds of the per-parameter splits (1 DH ... 33 Nu_naa).
constexpr int64 nContribs = 33;

// ---- State of the core, kept between calls (written by CalcPitzerCore) ----
//! The one-time set-up has not run; cleared at the end of every core call.
inline bool lCoreFirstCall = true;
//! Each cation's and anion's charge magnitude rounded to the nearest integer; set on the first call.
inline FixedArray<int64, NCmax> iCatCHRG;
inline FixedArray<int64, NAmax> iAnCHRG;
//! Squared charges; set on the first call.
inline FixedArray<real16, NCmax> CatCHRGSqr;
inline FixedArray<real16, NAmax> AnCHRGSqr;
//! Largest integer charge of the cations, of the anions, and of both.
inline int64 maxZ_Cat = 0, maxZ_An = 0, maxZ = 0;
//! (maxZ, maxZ): 1 where E-theta of charges iz1 < iz2 is needed for this composition.
inline Array2<int64> UnsymIdArray;
//! (maxZ, maxZ): E-theta and E-theta' of each pair of charge magnitudes, symmetric, 0 on the
//! diagonal and where not needed.
inline Array2<real16> EThetaCalc, EdThetaCalc;
//! Z = sum of m |z| over the present ions [mol/kg].
inline real16 ZFunc = 0;
//! Ionic strength I [mol/kg], its square root and its reciprocal (both 0 when I <= 0).
inline real16 Ionstr = 0, SQRTIonstr = 0, Ionstr_rcp = 0;
//! Sum of the molalities of every present solute, neutrals included [mol/kg].
inline real16 SumMol = 0;
//! Presence of each species in the last composition (molality > 0); 1..NC, 1..NA, 1..NN.
inline FixedArray<bool, NCmax> lCation;
inline FixedArray<bool, NAmax> lAnion;
inline FixedArray<bool, NNmax> lNeutral;

// ---- Molality products (created on the first call; rewritten every call) ----
inline Array2<real16> CA_product;  //!< (NC, NA): m_c m_a
inline Array2<real16> CC_product;  //!< (NC, NC): m_i m_j, diagonal included
inline Array2<real16> AA_product;  //!< (NA, NA)
inline Array2<real16> NN_product;  //!< (NN, NN)
inline Array2<real16> NC_product;  //!< (NN, NC): m_n m_c
inline Array2<real16> NA_product;  //!< (NN, NA): m_n m_a

// ---- Scalar totals of the last core call; "_Ta" osmotic form, "_Tb" Gex form ----
inline real16 DHT_O = 0, DHT_F = 0, DHT_G = 0;  //!< Debye-Hueckel terms of phi, F and Gex/RT
inline real16 FFunc = 0;                        //!< F of the Pitzer equations
inline real16 B0ca_T = 0, B1ca_Ta = 0, B1ca_Tb = 0, B2ca_Ta = 0, B2ca_Tb = 0;
inline real16 C0ca_T = 0, C1ca_Ta = 0, C1ca_Tb = 0;
inline real16 Theta_cc_T = 0, ETheta_cc_T = 0, EdTheta_cc_T = 0;
inline real16 Theta_aa_T = 0, ETheta_aa_T = 0, EdTheta_aa_T = 0;
inline real16 Psi_cca_T = 0, Psi_aac_T = 0;
inline real16 Lambda_n2_T = 0, Lambda_nn_T = 0, Mu_n3_T = 0;
inline real16 Lambda_nc_T = 0, Lambda_na_T = 0, Eta_nca_T = 0;
inline real16 Theta_S_cc_Ta = 0, Theta_S_cc_Tb = 0, Theta_S_aa_Ta = 0, Theta_S_aa_Tb = 0;
inline real16 LambdaStar_n2_Ta = 0, LambdaStar_n2_Tb = 0;
inline real16 LambdaStar_nc_Ta = 0, LambdaStar_nc_Tb = 0, LambdaStar_na_Ta = 0, LambdaStar_na_Tb = 0;
inline real16 Mu_n2n_T = 0, Mu_nnn_T = 0, Mu_n2c_T = 0, Mu_nnc_T = 0, Mu_n2a_T = 0, Mu_nna_T = 0;
inline real16 Nu_nc2_T = 0, Nu_ncc_T = 0, Nu_na2_T = 0, Nu_naa_T = 0;

// ---- Per-species sums (written by CalcCationSums, CalcAnionSums, CalcNeutralSums) ----
// 0 for species not selected with 1; a class whose routine did not run keeps its last values.
inline FixedArray<real16, NCmax> B0Ma_M, B1Ma_M, B2Ma_M, C0Ma_M, C1Ma_M, Theta_Mc_M, Etheta_Mc_M,
    Psi_Mca_M, Psi_aaM_M, Lambda_nM_M, Eta_nMa_M, Theta_S_Mc_M, LambdaStar_nM_M, Mu_n2M_M, Mu_nnM_M,
    Nu_nM2_M, Nu_nMc_M;
inline FixedArray<real16, NAmax> B0cX_X, B1cX_X, B2cX_X, C0cX_X, C1cX_X, Theta_Xa_X, Etheta_Xa_X,
    Psi_Xac_X, Psi_ccX_X, Lambda_nX_X, Eta_ncX_X, Theta_S_Xa_X, LambdaStar_nX_X, Mu_n2X_X, Mu_nnX_X,
    Nu_nX2_X, Nu_nXa_X;
inline FixedArray<real16, NNmax> Lambda_N2_N, Lambda_Nn_N, Mu_N3_N, Lambda_Nc_N, Lambda_Na_N, Eta_Nca_N,
    LambdaStar_N2_N, LambdaStar_Nc_N, LambdaStar_Na_N, Mu_N2n_N, Mu_Nn2_N, Mu_Nnn_N, Mu_N2c_N, Mu_Nnc_N,
    Mu_N2a_N, Mu_Nna_N, Nu_Nc2_N, Nu_Ncc_N, Nu_Na2_N, Nu_Naa_N;

// ---- The core ----
//! Every composition-dependent intermediate of the model for one composition.
//!   T, P          in  temperature [K], pressure [atm]; only listed
//!   mCat, mAn, mNeut  in  molalities [mol/kg], 1..NC, 1..NA, 1..NN read
//!   iCatArray, iAnArray, iNeutArray  in  1 marks a species whose ln(gamma) is wanted
//!   CoreFlags     in  (1) T changed; (3), (4), (5) compute cation, anion, neutral sums
//!   iUser, User   in  not used
void CalcPitzerCore(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                    const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                    const Array1<int64>& iNeutArray, const FixedArray<bool, 10>& CoreFlags,
                    const Array1<int64>& iUser, const Array1<real16>& User);

void SetChargeArrays(int64 NC, int64 NA);
void CalcIonicStrength(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut);
void SetUnsymIdArray(Array2<int64>& UnsymId, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray);
void CreateEThetaArrays(int64 maxZ);
//! E-theta and E-theta' of charge magnitudes z1, z2 at the current I and Aphi (J approximation).
void CalcETheta(int64 z1, int64 z2, real16& ETheta, real16& EdTheta);
//! Symmetrical-mixing terms of one sign: Result(j,l) = -theta(j,l) z_j^2 / (z_j^2 + alpha/(9 Aphi)).
//! Obj is the object of that sign's alphas, zSqr its squared charges, Theta its theta array.
template <int64 N>
void CalcTheta_S(const FUNCTIONOBJECTS_RELATED::COEFFPAIRSPECIESDESCR& Obj, const FixedArray<real16, N>& zSqr,
                 const Array2<real16>& Theta, Array2<real16>& Result) {
  Result.fill(0);
  const real16 c = 1 / (9 * DHConstant_routines::Aphi);
  for (int64 k = 1; k <= Obj.nValues; ++k) {
    const real16 a = Obj.Values(k) * c;
    for (int64 j = 1; j <= Obj.nSpecies1 - 1; ++j) {
      const real16 r = zSqr(j) / (zSqr(j) + a);
      for (int64 l = j + 1; l <= Obj.nSpecies2; ++l) {
        if (Obj.iValue(j, l) != k) continue;
        Result(j, l) = -(Theta(j, l) * r);
        Result(l, j) = Result(j, l);
      }
    }
  }
}
void CreateProductArrays(int64 NC, int64 NA, int64 NN);
void CalcProducts(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut);
void CalcTotals(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut);
void CalcCationSums(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                    const Array1<int64>& iCatArray);
void CalcAnionSums(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                   const Array1<int64>& iAnArray);
void CalcNeutralSums(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                     const Array1<int64>& iNeutArray);
//! The sums-and-totals listing to BRN.dia.
void PrintSumsTotals(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                     const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                     const Array1<int64>& iNeutArray);

// ---- ln(activity coefficient), osmotic coefficient, Gex/RT ----
//! ln(gamma) of every cation selected with 1 (0 for those selected with 0); iUserCation(1) = 1
//! asks for the 33 contributions of cation iUserCation(2) in UserCation.
void nCation(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
             const Array1<int64>& iCatArray, Array1<real16>& lnCatActArray, const Array1<int64>& iUserCation,
             Array1<real16>& UserCation);
void nAnion(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
            const Array1<int64>& iAnArray, Array1<real16>& lnAnActArray, const Array1<int64>& iUserAnion,
            Array1<real16>& UserAnion);
void nNeutral(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
              const Array1<int64>& iNeutArray, Array1<real16>& lnNeutActArray, const Array1<int64>& iUserNeutral,
              Array1<real16>& UserNeutral);
void StoreCation(Array1<real16>& UserCation, int64 nRequired, int64 iSelected);
void StoreAnion(Array1<real16>& UserAnion, int64 nRequired, int64 iSelected);
void StoreNeutral(Array1<real16>& UserNeutral, int64 nRequired, int64 iSelected);
//! phi = 1 + (2/sum m) S and ln aw = -0.01801528 sum m phi; iCalcOsm, iCalcAw are not consulted.
void nOsmCoeff(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
               real16& OsmCoeff, real16& lnAw, const int64& iCalcOsm, const int64& iCalcAw,
               const Array1<int64>& iUserOsmCoeff, Array1<real16>& UserOsmCoeff);
void StoreOsmCoeff(Array1<real16>& UserOsmCoeff, int64 n);
//! Gex/RT [mol/kg] of the composition the core has just processed.
void nGexRT(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut, real16& GexRT,
            const Array1<int64>& iUserGex, Array1<real16>& UserGex);
void StoreGexRT(Array1<real16>& UserGex, int64 n);

} // namespace Tessel_routines

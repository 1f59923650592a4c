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
#include <type_traits>

#include "core/Array.hpp"
#include "core/QuadArith.hpp"
#include "core/Real.hpp"
#include "species/Tessel_related.hpp"

namespace Tessel_routines {

using Tessel_related::NAmax;
using Tessel_related::NCmax;
using Tessel_related::NNmax;

//! Number of contribution kinds of the per-parameter splits (1 DH ... 33 Nu_naa).
constexpr int64 nContribs = 33;

//! The inputs of the core that depend on temperature only: the parameters, the symmetrical-mixing
//! terms theta_S, the per-pair exp and g/h results (rewritten at each evaluation), and the work
//! lists of the function objects. For binary128 they are the model's own arrays, for double their
//! copies.
#define TESSEL_CORE_PARAMS(X) X(Array2, Beta0_ca) X(Array2, Beta1_ca) X(Array2, C0_ca) X(Array2, Beta2_ca) \
  X(Array2, C1_ca) X(Array2, Theta_cc) X(Array2, Theta_aa) X(Array3, Psi_cca) X(Array3, Psi_aac) \
  X(Array1, Lambda_n2) X(Array2, Lambda_nn) X(Array1, Mu__n3) X(Array2, Lambda_nc) X(Array2, Lambda_na) \
  X(Array3, Eta_nca) X(Array1, LambdaStar_n2) X(Array2, Mu_n2n) X(Array3, Mu_nnn) X(Array2, LambdaStar_nc) \
  X(Array2, LambdaStar_na) X(Array2, Mu_n2c) X(Array3, Mu_nnc) X(Array2, Mu_n2a) X(Array3, Mu_nna) \
  X(Array2, Nu_nc2) X(Array3, Nu_ncc) X(Array2, Nu_na2) X(Array3, Nu_naa)
#define TESSEL_CORE_FUNCS(X) X(Array2, expAlpha_ca) X(Array2, gfunc_ca) X(Array2, expAlpha2_ca) X(Array2, gfunc2_ca) \
  X(Array2, expOmega_ca) X(Array2, hfunc_ca) X(Array2, expAlpha_cc) X(Array2, gfunc_cc) X(Array2, expAlpha_aa) \
  X(Array2, gfunc_aa) X(Array1, expAlpha_n) X(Array1, gfunc_n) X(Array2, expAlpha_nc) X(Array2, gfunc_nc) \
  X(Array2, expAlpha_na) X(Array2, gfunc_na) X(Array1, eWork) X(Array1, fWork)
#define TESSEL_CORE_PERPAIR(X) X(Array2, Theta_S_cc) X(Array2, Theta_S_aa) TESSEL_CORE_FUNCS(X)

//! The composition-dependent part of the model, once for each number type: binary128 for every
//! result, double for the double stage of the solver. The same code and order of arithmetic serve
//! both; the double instance reads double copies of the temperature-dependent inputs, made by
//! CopyInputs whenever the binary128 model has changed them.
template <typename Num>
struct Core {
  // ---- State of the core, kept between calls (written by CalcPitzerCore) ----
  //! Squared charges; set on the first call.
  static inline FixedArray<Num, NCmax> CatCHRGSqr;
  static inline FixedArray<Num, NAmax> AnCHRGSqr;
  //! (maxZ, maxZ): E-theta and E-theta' of each pair of charge magnitudes, symmetric, 0 on the
  //! diagonal and where not needed.
  static inline Array2<Num> EThetaCalc, EdThetaCalc;
  //! Z = sum of m |z| over the present ions [mol/kg].
  static inline Num ZFunc = 0;
  //! Ionic strength I [mol/kg], its square root and its reciprocal (both 0 when I <= 0).
  static inline Num Ionstr = 0, SQRTIonstr = 0, Ionstr_rcp = 0;
  //! Sum of the molalities of every present solute, neutrals included [mol/kg].
  static inline Num SumMol = 0;
  //! Presence of each species in the last composition (molality > 0); 1..NC, 1..NA, 1..NN.
  static inline FixedArray<bool, NCmax> lCation;
  static inline FixedArray<bool, NAmax> lAnion;
  static inline FixedArray<bool, NNmax> lNeutral;

  // ---- Molality products (created on the first call; rewritten every call) ----
  static inline Array2<Num> CA_product;  //!< (NC, NA): m_c m_a
  static inline Array2<Num> CC_product;  //!< (NC, NC): m_i m_j, diagonal included
  static inline Array2<Num> AA_product;  //!< (NA, NA)
  static inline Array2<Num> NN_product;  //!< (NN, NN)
  static inline Array2<Num> NC_product;  //!< (NN, NC): m_n m_c
  static inline Array2<Num> NA_product;  //!< (NN, NA): m_n m_a

  // ---- Scalar totals of the last core call; "_Ta" osmotic form, "_Tb" Gex form ----
  static inline Num DHT_O = 0, DHT_F = 0, DHT_G = 0;  //!< Debye-Hueckel terms of phi, F and Gex/RT
  static inline Num FFunc = 0;                        //!< F of the Pitzer equations
  static inline Num B0ca_T = 0, B1ca_Ta = 0, B1ca_Tb = 0, B2ca_Ta = 0, B2ca_Tb = 0;
  static inline Num C0ca_T = 0, C1ca_Ta = 0, C1ca_Tb = 0;
  static inline Num Theta_cc_T = 0, ETheta_cc_T = 0, EdTheta_cc_T = 0;
  static inline Num Theta_aa_T = 0, ETheta_aa_T = 0, EdTheta_aa_T = 0;
  static inline Num Psi_cca_T = 0, Psi_aac_T = 0;
  static inline Num Lambda_n2_T = 0, Lambda_nn_T = 0, Mu_n3_T = 0;
  static inline Num Lambda_nc_T = 0, Lambda_na_T = 0, Eta_nca_T = 0;
  static inline Num Theta_S_cc_Ta = 0, Theta_S_cc_Tb = 0, Theta_S_aa_Ta = 0, Theta_S_aa_Tb = 0;
  static inline Num LambdaStar_n2_Ta = 0, LambdaStar_n2_Tb = 0;
  static inline Num LambdaStar_nc_Ta = 0, LambdaStar_nc_Tb = 0, LambdaStar_na_Ta = 0, LambdaStar_na_Tb = 0;
  static inline Num Mu_n2n_T = 0, Mu_nnn_T = 0, Mu_n2c_T = 0, Mu_nnc_T = 0, Mu_n2a_T = 0, Mu_nna_T = 0;
  static inline Num Nu_nc2_T = 0, Nu_ncc_T = 0, Nu_na2_T = 0, Nu_naa_T = 0;

  // ---- Per-species sums (written by CalcCationSums, CalcAnionSums, CalcNeutralSums) ----
  // 0 for species not selected with 1; a class whose routine did not run keeps its last values.
  static inline FixedArray<Num, NCmax> B0Ma_M, B1Ma_M, B2Ma_M, C0Ma_M, C1Ma_M, Theta_Mc_M, Etheta_Mc_M,
      Psi_Mca_M, Psi_aaM_M, Lambda_nM_M, Eta_nMa_M, Theta_S_Mc_M, LambdaStar_nM_M, Mu_n2M_M, Mu_nnM_M,
      Nu_nM2_M, Nu_nMc_M;
  static inline FixedArray<Num, NAmax> B0cX_X, B1cX_X, B2cX_X, C0cX_X, C1cX_X, Theta_Xa_X, Etheta_Xa_X,
      Psi_Xac_X, Psi_ccX_X, Lambda_nX_X, Eta_ncX_X, Theta_S_Xa_X, LambdaStar_nX_X, Mu_n2X_X, Mu_nnX_X,
      Nu_nX2_X, Nu_nXa_X;
  static inline FixedArray<Num, NNmax> Lambda_N2_N, Lambda_Nn_N, Mu_N3_N, Lambda_Nc_N, Lambda_Na_N, Eta_Nca_N,
      LambdaStar_N2_N, LambdaStar_Nc_N, LambdaStar_Na_N, Mu_N2n_N, Mu_Nn2_N, Mu_Nnn_N, Mu_N2c_N, Mu_Nnc_N,
      Mu_N2a_N, Mu_Nna_N, Nu_Nc2_N, Nu_Ncc_N, Nu_Na2_N, Nu_Naa_N;


  // ---- Inputs of the instance (references to the model's arrays for binary128) ----
#define TESSEL_CORE_REF(A, name) static A<Num>& name;
  TESSEL_CORE_PARAMS(TESSEL_CORE_REF)
  TESSEL_CORE_PERPAIR(TESSEL_CORE_REF)
#undef TESSEL_CORE_REF
  static Num& Aphi;
  static FixedArray<Num, NCmax>& CatCHRG;
  static FixedArray<Num, NAmax>& AnCHRG;

  //! a * b and a + b: inline binary128 products and sums for binary128, the operators for double.
  static Num mul(Num a, Num b) {
    if constexpr (std::is_same_v<Num, real16>) return QuadArith::mul(a, b);
    else return a * b;
  }
  static Num add(Num a, Num b) {
    if constexpr (std::is_same_v<Num, real16>) return QuadArith::add(a, b);
    else return a + b;
  }

  // ---- The evaluation (the steps of CalcPitzerCore after the set-up) ----
  static void Evaluate(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut,
                       const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
                       const FixedArray<bool, 10>& CoreFlags, bool lThetaS);
  static void CalcIonicStrength(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut);
  static void CalcETheta(int64 z1, int64 z2, Num& ETheta, Num& EdTheta);
  static void JOfProduct(int64 product, const Num& s, Num& x, Num& Jx, Num& dJx);
  static void CalcProducts(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut);
  static void CalcTotals(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut);
  static void CalcDHTerms();
  static void CalcTotals_ca();
  static void CalcTotals_nn();
  static void CalcTotals_ni();
  static void CalcTotals_mix(const Array1<Num>& mCat, const Array1<Num>& mAn);
  static void CalcFFunc();
  static void CalcTotals_n3(const Array1<Num>& mNeut);
  static void CalcTotals_nij(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut);
  static void CalcCationSums(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut,
                             const Array1<int64>& iCatArray);
  static void CalcAnionSums(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut,
                            const Array1<int64>& iAnArray);
  static void CalcNeutralSums(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut,
                              const Array1<int64>& iNeutArray);
  static bool ZeroSolution(const Array1<Num>& mNeut);
  //! ln(gamma) of the selected cations, anions, neutrals and the osmotic sum (no splits, no prints).
  static void lnCations(const Array1<int64>& iCatArray, Array1<Num>& lnCatActArray);
  static void lnAnions(const Array1<int64>& iAnArray, Array1<Num>& lnAnActArray);
  static void lnNeutrals(const Array1<int64>& iNeutArray, Array1<Num>& lnNeutActArray);
  static void OsmCoeffOf(Num& OsmCoeff, Num& lnAw);
  //! The pairs of unlike charges this composition needs (as SetUnsymIdArray), by the instance's
  //! presence flags.
  static void SetUnsymId(Array2<int64>& UnsymId, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray);

  // Arguments, J and J' of the last E-theta pair (x12, x11, x22). J and J' by the product of two
  // charges at the argument scale JScale = 6 Aphi sqrt(I): J depends on x = product * scale
  // alone, so pairs of charges that share a product, and repeated evaluations at one ionic
  // strength and temperature, reuse the values. A new scale forgets them all.
  static constexpr int64 nJProducts = 36;
  static inline Num xJ[3], J[3], dJ[3];
  static inline Num JScale = -1;
  static inline bool lJKnown[nJProducts + 1];
  static inline Num JKnown[nJProducts + 1], dJKnown[nJProducts + 1];
};

//! The double instance's copies of the temperature-dependent inputs; CopyInputs makes them when
//! the binary128 model has moved on (lInputsCopied false).
struct DoubleInputs {
#define TESSEL_CORE_STORE(A, name) A<double> name;
  TESSEL_CORE_PARAMS(TESSEL_CORE_STORE)
  TESSEL_CORE_PERPAIR(TESSEL_CORE_STORE)
#undef TESSEL_CORE_STORE
  double Aphi = 0;
  FixedArray<double, NCmax> CatCHRG;
  FixedArray<double, NAmax> AnCHRG;
  //! The distinct values of the function objects (Alpha_Obj, Alpha2_Obj, Omega_Obj, Alpha_cc_Obj,
  //! Alpha_aa_Obj, Alpha_nc_Obj, Alpha_na_Obj, Alpha_n2_Obj), 1..nValues, for the double Hessian.
  Array1<double> AlphaValues, Alpha2Values, OmegaValues, AlphaValues_cc, AlphaValues_aa, AlphaValues_nc,
      AlphaValues_na, AlphaValues_n2;
};
inline DoubleInputs DoubleCopies;
//! The double copies are those of the model's present parameters; cleared whenever the binary128
//! set-up or the parameters change.
inline bool lInputsCopied = false;
//! Makes the double copies from the binary128 model.
void CopyInputs();

// The inputs of each instance, bound where the model is built.
#define TESSEL_CORE_DECLARE(A, name) \
  template <> A<real16>& Core<real16>::name; \
  template <> A<double>& Core<double>::name;
TESSEL_CORE_PARAMS(TESSEL_CORE_DECLARE)
TESSEL_CORE_PERPAIR(TESSEL_CORE_DECLARE)
#undef TESSEL_CORE_DECLARE
template <> real16& Core<real16>::Aphi;
template <> double& Core<double>::Aphi;
template <> FixedArray<real16, NCmax>& Core<real16>::CatCHRG;
template <> FixedArray<double, NCmax>& Core<double>::CatCHRG;
template <> FixedArray<real16, NAmax>& Core<real16>::AnCHRG;
template <> FixedArray<double, NAmax>& Core<double>::AnCHRG;

// ---- State of the binary128 core, under the model's names ----
//! The one-time set-up has not run; cleared at the end of every core call.
inline bool lCoreFirstCall = true;
//! Each cation's and anion's charge magnitude rounded to the nearest integer; set on the first call.
inline FixedArray<int64, NCmax> iCatCHRG;
inline FixedArray<int64, NAmax> iAnCHRG;
//! Largest integer charge of the cations, of the anions, and of both.
inline int64 maxZ_Cat = 0, maxZ_An = 0, maxZ = 0;
//! (maxZ, maxZ): 1 where E-theta of charges iz1 < iz2 is needed for this composition.
inline Array2<int64> UnsymIdArray;
inline FixedArray<real16, NCmax>& CatCHRGSqr = Core<real16>::CatCHRGSqr;
inline FixedArray<bool, NCmax>& lCation = Core<real16>::lCation;
inline FixedArray<bool, NAmax>& lAnion = Core<real16>::lAnion;
inline FixedArray<bool, NNmax>& lNeutral = Core<real16>::lNeutral;
inline FixedArray<real16, NAmax>& AnCHRGSqr = Core<real16>::AnCHRGSqr;
inline Array2<real16>& EThetaCalc = Core<real16>::EThetaCalc;
inline Array2<real16>& EdThetaCalc = Core<real16>::EdThetaCalc;
inline real16& ZFunc = Core<real16>::ZFunc;
inline real16& Ionstr = Core<real16>::Ionstr;
inline real16& SQRTIonstr = Core<real16>::SQRTIonstr;
inline real16& Ionstr_rcp = Core<real16>::Ionstr_rcp;
inline real16& SumMol = Core<real16>::SumMol;
inline Array2<real16>& CA_product = Core<real16>::CA_product;
inline Array2<real16>& CC_product = Core<real16>::CC_product;
inline Array2<real16>& AA_product = Core<real16>::AA_product;
inline Array2<real16>& NN_product = Core<real16>::NN_product;
inline Array2<real16>& NC_product = Core<real16>::NC_product;
inline Array2<real16>& NA_product = Core<real16>::NA_product;
inline real16& DHT_O = Core<real16>::DHT_O;
inline real16& DHT_F = Core<real16>::DHT_F;
inline real16& DHT_G = Core<real16>::DHT_G;
inline real16& FFunc = Core<real16>::FFunc;
inline real16& B0ca_T = Core<real16>::B0ca_T;
inline real16& B1ca_Ta = Core<real16>::B1ca_Ta;
inline real16& B1ca_Tb = Core<real16>::B1ca_Tb;
inline real16& B2ca_Ta = Core<real16>::B2ca_Ta;
inline real16& B2ca_Tb = Core<real16>::B2ca_Tb;
inline real16& C0ca_T = Core<real16>::C0ca_T;
inline real16& C1ca_Ta = Core<real16>::C1ca_Ta;
inline real16& C1ca_Tb = Core<real16>::C1ca_Tb;
inline real16& Theta_cc_T = Core<real16>::Theta_cc_T;
inline real16& ETheta_cc_T = Core<real16>::ETheta_cc_T;
inline real16& EdTheta_cc_T = Core<real16>::EdTheta_cc_T;
inline real16& Theta_aa_T = Core<real16>::Theta_aa_T;
inline real16& ETheta_aa_T = Core<real16>::ETheta_aa_T;
inline real16& EdTheta_aa_T = Core<real16>::EdTheta_aa_T;
inline real16& Psi_cca_T = Core<real16>::Psi_cca_T;
inline real16& Psi_aac_T = Core<real16>::Psi_aac_T;
inline real16& Lambda_n2_T = Core<real16>::Lambda_n2_T;
inline real16& Lambda_nn_T = Core<real16>::Lambda_nn_T;
inline real16& Mu_n3_T = Core<real16>::Mu_n3_T;
inline real16& Lambda_nc_T = Core<real16>::Lambda_nc_T;
inline real16& Lambda_na_T = Core<real16>::Lambda_na_T;
inline real16& Eta_nca_T = Core<real16>::Eta_nca_T;
inline real16& Theta_S_cc_Ta = Core<real16>::Theta_S_cc_Ta;
inline real16& Theta_S_cc_Tb = Core<real16>::Theta_S_cc_Tb;
inline real16& Theta_S_aa_Ta = Core<real16>::Theta_S_aa_Ta;
inline real16& Theta_S_aa_Tb = Core<real16>::Theta_S_aa_Tb;
inline real16& LambdaStar_n2_Ta = Core<real16>::LambdaStar_n2_Ta;
inline real16& LambdaStar_n2_Tb = Core<real16>::LambdaStar_n2_Tb;
inline real16& LambdaStar_nc_Ta = Core<real16>::LambdaStar_nc_Ta;
inline real16& LambdaStar_nc_Tb = Core<real16>::LambdaStar_nc_Tb;
inline real16& LambdaStar_na_Ta = Core<real16>::LambdaStar_na_Ta;
inline real16& LambdaStar_na_Tb = Core<real16>::LambdaStar_na_Tb;
inline real16& Mu_n2n_T = Core<real16>::Mu_n2n_T;
inline real16& Mu_nnn_T = Core<real16>::Mu_nnn_T;
inline real16& Mu_n2c_T = Core<real16>::Mu_n2c_T;
inline real16& Mu_nnc_T = Core<real16>::Mu_nnc_T;
inline real16& Mu_n2a_T = Core<real16>::Mu_n2a_T;
inline real16& Mu_nna_T = Core<real16>::Mu_nna_T;
inline real16& Nu_nc2_T = Core<real16>::Nu_nc2_T;
inline real16& Nu_ncc_T = Core<real16>::Nu_ncc_T;
inline real16& Nu_na2_T = Core<real16>::Nu_na2_T;
inline real16& Nu_naa_T = Core<real16>::Nu_naa_T;
inline FixedArray<real16, NCmax>& B0Ma_M = Core<real16>::B0Ma_M;
inline FixedArray<real16, NCmax>& B1Ma_M = Core<real16>::B1Ma_M;
inline FixedArray<real16, NCmax>& B2Ma_M = Core<real16>::B2Ma_M;
inline FixedArray<real16, NCmax>& C0Ma_M = Core<real16>::C0Ma_M;
inline FixedArray<real16, NCmax>& C1Ma_M = Core<real16>::C1Ma_M;
inline FixedArray<real16, NCmax>& Theta_Mc_M = Core<real16>::Theta_Mc_M;
inline FixedArray<real16, NCmax>& Etheta_Mc_M = Core<real16>::Etheta_Mc_M;
inline FixedArray<real16, NCmax>& Psi_Mca_M = Core<real16>::Psi_Mca_M;
inline FixedArray<real16, NCmax>& Psi_aaM_M = Core<real16>::Psi_aaM_M;
inline FixedArray<real16, NCmax>& Lambda_nM_M = Core<real16>::Lambda_nM_M;
inline FixedArray<real16, NCmax>& Eta_nMa_M = Core<real16>::Eta_nMa_M;
inline FixedArray<real16, NCmax>& Theta_S_Mc_M = Core<real16>::Theta_S_Mc_M;
inline FixedArray<real16, NCmax>& LambdaStar_nM_M = Core<real16>::LambdaStar_nM_M;
inline FixedArray<real16, NCmax>& Mu_n2M_M = Core<real16>::Mu_n2M_M;
inline FixedArray<real16, NCmax>& Mu_nnM_M = Core<real16>::Mu_nnM_M;
inline FixedArray<real16, NCmax>& Nu_nM2_M = Core<real16>::Nu_nM2_M;
inline FixedArray<real16, NCmax>& Nu_nMc_M = Core<real16>::Nu_nMc_M;
inline FixedArray<real16, NAmax>& B0cX_X = Core<real16>::B0cX_X;
inline FixedArray<real16, NAmax>& B1cX_X = Core<real16>::B1cX_X;
inline FixedArray<real16, NAmax>& B2cX_X = Core<real16>::B2cX_X;
inline FixedArray<real16, NAmax>& C0cX_X = Core<real16>::C0cX_X;
inline FixedArray<real16, NAmax>& C1cX_X = Core<real16>::C1cX_X;
inline FixedArray<real16, NAmax>& Theta_Xa_X = Core<real16>::Theta_Xa_X;
inline FixedArray<real16, NAmax>& Etheta_Xa_X = Core<real16>::Etheta_Xa_X;
inline FixedArray<real16, NAmax>& Psi_Xac_X = Core<real16>::Psi_Xac_X;
inline FixedArray<real16, NAmax>& Psi_ccX_X = Core<real16>::Psi_ccX_X;
inline FixedArray<real16, NAmax>& Lambda_nX_X = Core<real16>::Lambda_nX_X;
inline FixedArray<real16, NAmax>& Eta_ncX_X = Core<real16>::Eta_ncX_X;
inline FixedArray<real16, NAmax>& Theta_S_Xa_X = Core<real16>::Theta_S_Xa_X;
inline FixedArray<real16, NAmax>& LambdaStar_nX_X = Core<real16>::LambdaStar_nX_X;
inline FixedArray<real16, NAmax>& Mu_n2X_X = Core<real16>::Mu_n2X_X;
inline FixedArray<real16, NAmax>& Mu_nnX_X = Core<real16>::Mu_nnX_X;
inline FixedArray<real16, NAmax>& Nu_nX2_X = Core<real16>::Nu_nX2_X;
inline FixedArray<real16, NAmax>& Nu_nXa_X = Core<real16>::Nu_nXa_X;
inline FixedArray<real16, NNmax>& Lambda_N2_N = Core<real16>::Lambda_N2_N;
inline FixedArray<real16, NNmax>& Lambda_Nn_N = Core<real16>::Lambda_Nn_N;
inline FixedArray<real16, NNmax>& Mu_N3_N = Core<real16>::Mu_N3_N;
inline FixedArray<real16, NNmax>& Lambda_Nc_N = Core<real16>::Lambda_Nc_N;
inline FixedArray<real16, NNmax>& Lambda_Na_N = Core<real16>::Lambda_Na_N;
inline FixedArray<real16, NNmax>& Eta_Nca_N = Core<real16>::Eta_Nca_N;
inline FixedArray<real16, NNmax>& LambdaStar_N2_N = Core<real16>::LambdaStar_N2_N;
inline FixedArray<real16, NNmax>& LambdaStar_Nc_N = Core<real16>::LambdaStar_Nc_N;
inline FixedArray<real16, NNmax>& LambdaStar_Na_N = Core<real16>::LambdaStar_Na_N;
inline FixedArray<real16, NNmax>& Mu_N2n_N = Core<real16>::Mu_N2n_N;
inline FixedArray<real16, NNmax>& Mu_Nn2_N = Core<real16>::Mu_Nn2_N;
inline FixedArray<real16, NNmax>& Mu_Nnn_N = Core<real16>::Mu_Nnn_N;
inline FixedArray<real16, NNmax>& Mu_N2c_N = Core<real16>::Mu_N2c_N;
inline FixedArray<real16, NNmax>& Mu_Nnc_N = Core<real16>::Mu_Nnc_N;
inline FixedArray<real16, NNmax>& Mu_N2a_N = Core<real16>::Mu_N2a_N;
inline FixedArray<real16, NNmax>& Mu_Nna_N = Core<real16>::Mu_Nna_N;
inline FixedArray<real16, NNmax>& Nu_Nc2_N = Core<real16>::Nu_Nc2_N;
inline FixedArray<real16, NNmax>& Nu_Ncc_N = Core<real16>::Nu_Ncc_N;
inline FixedArray<real16, NNmax>& Nu_Na2_N = Core<real16>::Nu_Na2_N;
inline FixedArray<real16, NNmax>& Nu_Naa_N = Core<real16>::Nu_Naa_N;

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

//! The binary128 core's state is that of its last evaluation, made at exactly this T, P and
//! these molalities (bit for bit, 1..NC, 1..NA, 1..NN) with every species selected here selected
//! then, and with the sums of each class whose CoreFlags (3..5) are set: the results at this
//! composition may be taken from it. Only the evaluations since the last ForgetCore count.
bool CoreHolds(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
               const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
               const Array1<int64>& iNeutArray, const FixedArray<bool, 10>& CoreFlags);
//! Forgets the last evaluation: the parameters may change before the next one.
void ForgetCore();

//! The one-time set-up of the binary128 core on its first call, and the terms that depend on
//! temperature alone when lTChanged; clears lCoreFirstCall and lInputsCopied.
void SetUpCore(bool lTChanged);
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

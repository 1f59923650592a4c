// ParamArrays_routines.hpp
// The Pitzer parameters of the current system at the working temperature and pressure: one array
// per parameter and interaction class, indexed by species positions (c cations 1..NC, a anions
// 1..NA, n neutral species 1..NN, the neutral index first; "n2", "nc2" mark a species that occurs
// twice, so Mu_n2c(n, c) holds mu(n, n, c)), non-zero masks of the same extents, and all-zero
// flags of the neutral-species classes and the symmetrical-mixing terms. The C++ name of an array
// is its text name with "(" written "_" and ")" dropped ("Beta0(ca)" is Beta0_ca).
// CreateParamArrays creates the arrays whose switches hold (cleared to 0 and false); SetParams
// fills values and masks and clears flags; the activity-coefficient core writes Theta_S_cc and
// Theta_S_aa; the sensitivity calculation perturbs and restores single values. An array whose
// switches do not hold stays unallocated for the whole run.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace ParamArrays_routines {

// Created when IonsPresent.
//! "Beta0(ca)" (NC, NA): beta0 of each cation-anion pair, parameter type 1 BC_ca.
inline Array2<real16> Beta0_ca;
//! "Beta1(ca)" (NC, NA): beta1, parameter type 1.
inline Array2<real16> Beta1_ca;
//! "C0(ca)" (NC, NA): C0, parameter type 1.
inline Array2<real16> C0_ca;
//! "BC_std_NonZero(ca)" (NC, NA): non-zero mask of "Beta0(ca)", "Beta1(ca)", "C0(ca)".
inline Array2<bool> BC_std_NonZero_ca;
//! "Beta2(ca)" (NC, NA): beta2, parameter type 1.
inline Array2<real16> Beta2_ca;
//! "Beta2_NonZero(ca)" (NC, NA): non-zero mask of "Beta2(ca)".
inline Array2<bool> Beta2_NonZero_ca;
//! "C1(ca)" (NC, NA): C1, parameter type 1.
inline Array2<real16> C1_ca;
//! "C1_NonZero(ca)" (NC, NA): non-zero mask of "C1(ca)".
inline Array2<bool> C1_NonZero_ca;
//! "Alpha(ca)" (NC, NA): parameter type 1, alpha of beta1.
inline Array2<real16> Alpha_ca;
//! "Alpha2(ca)" (NC, NA): parameter type 1, alpha of beta2.
inline Array2<real16> Alpha2_ca;
//! "Omega(ca)" (NC, NA): parameter type 1, exponent coefficient of C1.
inline Array2<real16> Omega_ca;
// Symmetrical mixing: also only when SymmetricalMixTerms.
//! "Theta_S(cc)" (NC, NC): symmetrical-mixing term of a cation pair.
inline Array2<real16> Theta_S_cc;
//! "Alpha(cc)" (NC, NC): alpha of that term.
inline Array2<real16> Alpha_cc;
//! "Theta_S_cc_NonZero(cc)" (NC, NC): non-zero mask of "Theta_S(cc)".
inline Array2<bool> Theta_S_cc_NonZero_cc;
//! "Theta_S(aa)" (NA, NA): symmetrical-mixing term of an anion pair.
inline Array2<real16> Theta_S_aa;
//! "Alpha(aa)" (NA, NA): alpha of that term.
inline Array2<real16> Alpha_aa;
//! "Theta_S_aa_NonZero(aa)" (NA, NA): non-zero mask of "Theta_S(aa)".
inline Array2<bool> Theta_S_aa_NonZero_aa;
// Again under IonsPresent alone.
//! "Theta(cc)" (NC, NC): parameter type 2 theta_cc.
inline Array2<real16> Theta_cc;
//! "Theta_NonZero(cc)" (NC, NC): non-zero mask of "Theta(cc)".
inline Array2<bool> Theta_NonZero_cc;
//! "Theta(aa)" (NA, NA): parameter type 4 theta_aa.
inline Array2<real16> Theta_aa;
//! "Theta_NonZero(aa)" (NA, NA): non-zero mask of "Theta(aa)".
inline Array2<bool> Theta_NonZero_aa;
//! "Psi(cca)" (NC, NC, NA): parameter type 3 psi_cca.
inline Array3<real16> Psi_cca;
//! "Psi_NonZero(cca)" (NC, NC, NA): non-zero mask of "Psi(cca)".
inline Array3<bool> Psi_NonZero_cca;
//! "Psi(aac)" (NA, NA, NC): parameter type 5 psi_aac.
inline Array3<real16> Psi_aac;
//! "Psi_NonZero(aac)" (NA, NA, NC): non-zero mask of "Psi(aac)".
inline Array3<bool> Psi_NonZero_aac;

// Created when NeutralsPresent.
//! "Lambda(n2)" (NN): parameter type 6 lambda_n2.
inline Array1<real16> Lambda_n2;
//! "Lambda_NonZero(n2)" (NN): non-zero mask of "Lambda(n2)".
inline Array1<bool> Lambda_NonZero_n2;
//! "Lambda(nn)" (NN, NN): parameter type 8 lambda_nn.
inline Array2<real16> Lambda_nn;
//! "Lambda_NonZero(nn)" (NN, NN): non-zero mask of "Lambda(nn)".
inline Array2<bool> Lambda_NonZero_nn;
//! "Mu_(n3)" (NN): parameter type 7 mu_n3.
inline Array1<real16> Mu__n3;
//! "Mu_NonZero(n3)" (NN): non-zero mask of "Mu_(n3)".
inline Array1<bool> Mu_NonZero_n3;

// Created when IonsPresent and NeutralsPresent.
//! "Lambda(nc)" (NN, NC): parameter type 9 lambda_nc.
inline Array2<real16> Lambda_nc;
//! "Lambda_NonZero(nc)" (NN, NC): non-zero mask of "Lambda(nc)".
inline Array2<bool> Lambda_NonZero_nc;
//! "Lambda(na)" (NN, NA): parameter type 10 lambda_na.
inline Array2<real16> Lambda_na;
//! "Lambda_NonZero(na)" (NN, NA): non-zero mask of "Lambda(na)".
inline Array2<bool> Lambda_NonZero_na;
//! "Eta(nca)" (NN, NC, NA): parameter type 11 eta_nca.
inline Array3<real16> Eta_nca;
//! "Eta_NonZero(nca)" (NN, NC, NA): non-zero mask of "Eta(nca)".
inline Array3<bool> Eta_NonZero_nca;

// Created when ExtendedBinaryParams and NeutralsPresent.
//! "LambdaStar(n2)" (NN): parameter type 14 lambdaStar_n2.
inline Array1<real16> LambdaStar_n2;
//! "LambdaStar_NonZero(n2)" (NN): non-zero mask of "LambdaStar(n2)".
inline Array1<bool> LambdaStar_NonZero_n2;
//! "Alpha(n2)" (NN): alpha of lambdaStar(n2).
inline Array1<real16> Alpha_n2;

// Created when ExtendedTernaryParams and NeutralsPresent.
//! "Mu(n2n)" (NN, NN): parameter type 15 mu_n2n.
inline Array2<real16> Mu_n2n;
//! "Mu_NonZero(n2n)" (NN, NN): non-zero mask of "Mu(n2n)".
inline Array2<bool> Mu_NonZero_n2n;
//! "Mu(nnn)" (NN, NN, NN): parameter type 16 mu_nnn.
inline Array3<real16> Mu_nnn;
//! "Mu_NonZero(nnn)" (NN, NN, NN): non-zero mask of "Mu(nnn)".
inline Array3<bool> Mu_NonZero_nnn;

// Created when ExtendedBinaryParams, IonsPresent and NeutralsPresent.
//! "LambdaStar(nc)" (NN, NC): parameter type 12 lambdaStar_nc.
inline Array2<real16> LambdaStar_nc;
//! "LambdaStar_NonZero(nc)" (NN, NC): non-zero mask of "LambdaStar(nc)".
inline Array2<bool> LambdaStar_NonZero_nc;
//! "Alpha(nc)" (NN, NC): alpha of lambdaStar(nc).
inline Array2<real16> Alpha_nc;
//! "LambdaStar(na)" (NN, NA): parameter type 13 lambdaStar_na.
inline Array2<real16> LambdaStar_na;
//! "LambdaStar_NonZero(na)" (NN, NA): non-zero mask of "LambdaStar(na)".
inline Array2<bool> LambdaStar_NonZero_na;
//! "Alpha(na)" (NN, NA): alpha of lambdaStar(na).
inline Array2<real16> Alpha_na;

// Created when ExtendedTernaryParams, IonsPresent and NeutralsPresent.
//! "Mu(n2c)" (NN, NC): parameter type 17 mu_n2c.
inline Array2<real16> Mu_n2c;
//! "Mu_NonZero(n2c)" (NN, NC): non-zero mask of "Mu(n2c)".
inline Array2<bool> Mu_NonZero_n2c;
//! "Mu(nnc)" (NN, NN, NC): parameter type 18 mu_nnc.
inline Array3<real16> Mu_nnc;
//! "Mu_NonZero(nnc)" (NN, NN, NC): non-zero mask of "Mu(nnc)".
inline Array3<bool> Mu_NonZero_nnc;
//! "Mu(n2a)" (NN, NA): parameter type 19 mu_n2a.
inline Array2<real16> Mu_n2a;
//! "Mu_NonZero(n2a)" (NN, NA): non-zero mask of "Mu(n2a)".
inline Array2<bool> Mu_NonZero_n2a;
//! "Mu(nna)" (NN, NN, NA): parameter type 20 mu_nna.
inline Array3<real16> Mu_nna;
//! "Mu_NonZero(nna)" (NN, NN, NA): non-zero mask of "Mu(nna)".
inline Array3<bool> Mu_NonZero_nna;
//! "Nu(nc2)" (NN, NC): parameter type 21 nu_nc2.
inline Array2<real16> Nu_nc2;
//! "Nu_NonZero(nc2)" (NN, NC): non-zero mask of "Nu(nc2)".
inline Array2<bool> Nu_NonZero_nc2;
//! "Nu(ncc)" (NN, NC, NC): parameter type 22 nu_ncc.
inline Array3<real16> Nu_ncc;
//! "Nu_NonZero(ncc)" (NN, NC, NC): non-zero mask of "Nu(ncc)".
inline Array3<bool> Nu_NonZero_ncc;
//! "Nu(na2)" (NN, NA): parameter type 23 nu_na2.
inline Array2<real16> Nu_na2;
//! "Nu_NonZero(na2)" (NN, NA): non-zero mask of "Nu(na2)".
inline Array2<bool> Nu_NonZero_na2;
//! "Nu(naa)" (NN, NA, NA): parameter type 24 nu_naa.
inline Array3<real16> Nu_naa;
//! "Nu_NonZero(naa)" (NN, NA, NA): non-zero mask of "Nu(naa)".
inline Array3<bool> Nu_NonZero_naa;

// All-zero flags: true until SetParams stores a non-zero value of the class; never set back.
inline bool Theta_S_cc_AllZero_cc = true;
inline bool Theta_S_aa_AllZero_aa = true;
inline bool Lambda_AllZero_n2 = true;
inline bool Lambda_AllZero_nn = true;
inline bool Mu_AllZero_n3 = true;
inline bool Lambda_AllZero_nc = true;
inline bool Lambda_AllZero_na = true;
inline bool Eta_AllZero_nca = true;
inline bool LambdaStar_AllZero_n2 = true;
inline bool Mu_AllZero_n2n = true;
inline bool Mu_AllZero_nnn = true;
inline bool LambdaStar_AllZero_nc = true;
inline bool LambdaStar_AllZero_na = true;
inline bool Mu_AllZero_n2c = true;
inline bool Mu_AllZero_nnc = true;
inline bool Mu_AllZero_n2a = true;
inline bool Mu_AllZero_nna = true;
inline bool Nu_AllZero_nc2 = true;
inline bool Nu_AllZero_ncc = true;
inline bool Nu_AllZero_na2 = true;
inline bool Nu_AllZero_naa = true;

//! Creates, in a fixed order, every parameter-value array and mask whose switches of the current
//! system (IonsPresent, NeutralsPresent, SymmetricalMixTerms, ExtendedBinaryParams,
//! ExtendedTernaryParams) hold, with the extents NC, NA, NN of the current system. An array that
//! already exists stops the run with the message of CreateArray.
void CreateParamArrays(int64 NC, int64 NA, int64 NN);

} // namespace ParamArrays_routines

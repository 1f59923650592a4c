// Tessel_routines_sums.cpp
// The per-species sums of the core.
#include "activity/Tessel_routines.hpp"

#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "core/QuadArith.hpp"
#include "species/ParamArrays_routines.hpp"

namespace Tessel_routines {

using namespace Tessel_related;
using namespace ParamArrays_routines;
using namespace FUNCTIONOBJECTS_RELATED;

// ------------------------------------------------------------------------------------------
// Per-species sums: each term is formed left to right and added; constant factors are applied
// by the ln(gamma) routines. In binary128, products and sums go through QuadArith, which rounds as
// the operators do at a fraction of their cost.

template <typename Num>
void Core<Num>::CalcCationSums(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut,
                    const Array1<int64>& iCatArray) {
  // Results go to shared members, not to a return value. The clearing covers every cation and
  // comes before any exit, so a cation that is not selected, or a solution without ions, reads as
  // 0 and not as a value left from an earlier call.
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
    // Only cations whose entry is exactly 1 get sums. The selection does not limit the partners:
    // the inner loops still use mCat of every other cation, whatever its own entry says.
    if (iCatArray(M) != 1) continue;
    for (int64 a = 1; a <= NA; ++a) {
      // One flag covers Beta0, Beta1 and C0 of a pair, while Beta2 and C1 have their own, so a
      // pair with only Beta2 still counts. The parameters themselves are not tested: a value whose
      // flag is off is left out.
      if (BC_std_NonZero_ca(M, a)) {
        B0Ma_M(M) = add(B0Ma_M(M), mul(mAn(a), Beta0_ca(M, a)));
        B1Ma_M(M) = add(B1Ma_M(M), mul(mul(mAn(a), Beta1_ca(M, a)), gfunc_ca(M, a)));
        C0Ma_M(M) = add(C0Ma_M(M), mul(mAn(a), C0_ca(M, a)));
      }
      if (Beta2_NonZero_ca(M, a)) B2Ma_M(M) = add(B2Ma_M(M), mul(mul(mAn(a), Beta2_ca(M, a)), gfunc2_ca(M, a)));
      if (C1_NonZero_ca(M, a)) C1Ma_M(M) = add(C1Ma_M(M), mul(mul(mAn(a), C1_ca(M, a)), hfunc_ca(M, a)));
    }
    for (int64 c = 1; c <= NC; ++c) {
      // M is not its own mixing partner. Every other c is visited, below and above M, so the cc
      // and cca tables are read in both index orders and must hold the same value at (M, c) and
      // (c, M). CalcTotals_mix reads only the half with the smaller index first.
      if (c == M) continue;
      if (Theta_NonZero_cc(M, c)) Theta_Mc_M(M) = add(Theta_Mc_M(M), mul(mCat(c), Theta_cc(M, c)));
      // The electrostatic mixing term has no parameter and so no flag. It vanishes for equal
      // charges, which makes the charge comparison the whole gate.
      if (iCatCHRG(c) != iCatCHRG(M))
        Etheta_Mc_M(M) = add(Etheta_Mc_M(M), mul(mCat(c), EThetaCalc(iCatCHRG(M), iCatCHRG(c))));
      for (int64 a = 1; a <= NA; ++a)
        if (Psi_NonZero_cca(M, c, a)) Psi_Mca_M(M) = add(Psi_Mca_M(M), mul(CA_product(c, a), Psi_cca(M, c, a)));
      if (lSym && Theta_S_cc_NonZero_cc(M, c))
        Theta_S_Mc_M(M) = add(Theta_S_Mc_M(M), mul(mul(mCat(c), Theta_S_cc(M, c)), gfunc_cc(M, c)));
    }
    // Starting b at a + 1 takes each anion pair once: NA = 3 gives (1,2), (1,3) and (2,3). With NA
    // = 1 the outer loop does not run and the sum stays 0.
    for (int64 a = 1; a <= NA - 1; ++a)
      for (int64 b = a + 1; b <= NA; ++b)
        if (Psi_NonZero_aac(a, b, M)) Psi_aaM_M(M) = add(Psi_aaM_M(M), mul(AA_product(a, b), Psi_aac(a, b, M)));
    // Everything below needs a neutral partner. The ion-only terms must stay above this exit, or
    // they would be lost in a solution without neutrals.
    if (!lNeut) continue;
    // The AllZero flag skips a whole table at once. It has to agree with the NonZero flags: if it
    // is true while an entry is set, that entry is silently dropped.
    if (!Lambda_AllZero_nc)
      for (int64 n = 1; n <= NN; ++n)
        if (Lambda_NonZero_nc(n, M)) Lambda_nM_M(M) = add(Lambda_nM_M(M), mul(mNeut(n), Lambda_nc(n, M)));
    // The weight holds the two partners only. CalcTotals_nij multiplies the same parameter by all
    // three molalities, and here the one of M is taken out.
    if (!Eta_AllZero_nca)
      for (int64 n = 1; n <= NN; ++n)
        for (int64 a = 1; a <= NA; ++a)
          if (Eta_NonZero_nca(n, M, a)) Eta_nMa_M(M) = add(Eta_nMa_M(M), mul(NA_product(n, a), Eta_nca(n, M, a)));
    if (ExtendedBinaryParams && !LambdaStar_AllZero_nc)
      for (int64 n = 1; n <= NN; ++n)
        if (LambdaStar_NonZero_nc(n, M))
          LambdaStar_nM_M(M) = add(LambdaStar_nM_M(M), mul(mul(mNeut(n), LambdaStar_nc(n, M)), gfunc_nc(n, M)));
    if (!lTern) continue;
    // The neutral is the doubled member, so the weight is the diagonal entry NN_product(n, n),
    // which therefore has to be filled as well as the off-diagonal ones.
    if (!Mu_AllZero_n2c)
      for (int64 n = 1; n <= NN; ++n)
        if (Mu_NonZero_n2c(n, M)) Mu_n2M_M(M) = add(Mu_n2M_M(M), mul(NN_product(n, n), Mu_n2c(n, M)));
    if (!Mu_AllZero_nnc)
      for (int64 n = 1; n <= NN - 1; ++n)
        for (int64 m = n + 1; m <= NN; ++m)
          if (Mu_NonZero_nnc(n, m, M)) Mu_nnM_M(M) = add(Mu_nnM_M(M), mul(NN_product(n, m), Mu_nnc(n, m, M)));
    // M is the doubled member here, so one factor of it stays in the weight. With mNeut(n) = 0.5,
    // mCat(M) = 2 and a parameter of 1, the total gets 2 * 2 * 0.5 = 2 and this sum 0.5 * 2 = 1;
    // the derivative's factor 2 is not applied here.
    if (!Nu_AllZero_nc2)
      for (int64 n = 1; n <= NN; ++n)
        if (Nu_NonZero_nc2(n, M)) Nu_nM2_M(M) = add(Nu_nM2_M(M), mul(NC_product(n, M), Nu_nc2(n, M)));
    // M is already one member of the cation pair, so c runs over the full range and not over
    // pairs. The case c == M belongs to the nc2 term above.
    if (!Nu_AllZero_ncc)
      for (int64 n = 1; n <= NN; ++n)
        for (int64 c = 1; c <= NC; ++c)
          if (c != M && Nu_NonZero_ncc(n, M, c)) Nu_nMc_M(M) = add(Nu_nMc_M(M), mul(NC_product(n, c), Nu_ncc(n, M, c)));
  }
}

// Mirrors CalcCationSums with the ions swapped: X is the fixed anion, and the sums run over
// cations, other anions and neutrals. The shared tables keep their index order, so X moves to a
// different position from the one M had. A change to a term here usually needs its counterpart
// there.
template <typename Num>
void Core<Num>::CalcAnionSums(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut,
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
      // The ca tables have the cation first, so the fixed anion is the second index and the loop
      // variable the first.
      if (BC_std_NonZero_ca(c, X)) {
        B0cX_X(X) = add(B0cX_X(X), mul(mCat(c), Beta0_ca(c, X)));
        B1cX_X(X) = add(B1cX_X(X), mul(mul(mCat(c), Beta1_ca(c, X)), gfunc_ca(c, X)));
        C0cX_X(X) = add(C0cX_X(X), mul(mCat(c), C0_ca(c, X)));
      }
      if (Beta2_NonZero_ca(c, X)) B2cX_X(X) = add(B2cX_X(X), mul(mul(mCat(c), Beta2_ca(c, X)), gfunc2_ca(c, X)));
      if (C1_NonZero_ca(c, X)) C1cX_X(X) = add(C1cX_X(X), mul(mul(mCat(c), C1_ca(c, X)), hfunc_ca(c, X)));
    }
    for (int64 a = 1; a <= NA; ++a) {
      if (a == X) continue;
      if (Theta_NonZero_aa(X, a)) Theta_Xa_X(X) = add(Theta_Xa_X(X), mul(mAn(a), Theta_aa(X, a)));
      if (iAnCHRG(a) != iAnCHRG(X))
        Etheta_Xa_X(X) = add(Etheta_Xa_X(X), mul(mAn(a), EThetaCalc(iAnCHRG(X), iAnCHRG(a))));
      // Psi_aac takes both anions first and the cation last, while CA_product takes the cation
      // first. The same c and a therefore stand in opposite order within one term.
      for (int64 c = 1; c <= NC; ++c)
        if (Psi_NonZero_aac(X, a, c)) Psi_Xac_X(X) = add(Psi_Xac_X(X), mul(CA_product(c, a), Psi_aac(X, a, c)));
      if (lSym && Theta_S_aa_NonZero_aa(X, a))
        Theta_S_Xa_X(X) = add(Theta_S_Xa_X(X), mul(mul(mAn(a), Theta_S_aa(X, a)), gfunc_aa(X, a)));
    }
    // This reads the table that CalcCationSums reads with M first; here the fixed ion is the last
    // index and both cations vary, each pair once.
    for (int64 c = 1; c <= NC - 1; ++c)
      for (int64 d = c + 1; d <= NC; ++d)
        if (Psi_NonZero_cca(c, d, X)) Psi_ccX_X(X) = add(Psi_ccX_X(X), mul(CC_product(c, d), Psi_cca(c, d, X)));
    if (!lNeut) continue;
    if (!Lambda_AllZero_na)
      for (int64 n = 1; n <= NN; ++n)
        if (Lambda_NonZero_na(n, X)) Lambda_nX_X(X) = add(Lambda_nX_X(X), mul(mNeut(n), Lambda_na(n, X)));
    if (!Eta_AllZero_nca)
      for (int64 n = 1; n <= NN; ++n)
        for (int64 c = 1; c <= NC; ++c)
          if (Eta_NonZero_nca(n, c, X)) Eta_ncX_X(X) = add(Eta_ncX_X(X), mul(NC_product(n, c), Eta_nca(n, c, X)));
    if (ExtendedBinaryParams && !LambdaStar_AllZero_na)
      for (int64 n = 1; n <= NN; ++n)
        if (LambdaStar_NonZero_na(n, X))
          LambdaStar_nX_X(X) = add(LambdaStar_nX_X(X), mul(mul(mNeut(n), LambdaStar_na(n, X)), gfunc_na(n, X)));
    // The terms below are the ones that ExtendedTernaryParams switches. The Eta sum also joins
    // three species but stands above this exit, so it counts with the option off.
    if (!lTern) continue;
    if (!Mu_AllZero_n2a)
      for (int64 n = 1; n <= NN; ++n)
        if (Mu_NonZero_n2a(n, X)) Mu_n2X_X(X) = add(Mu_n2X_X(X), mul(NN_product(n, n), Mu_n2a(n, X)));
    if (!Mu_AllZero_nna)
      for (int64 n = 1; n <= NN - 1; ++n)
        for (int64 m = n + 1; m <= NN; ++m)
          if (Mu_NonZero_nna(n, m, X)) Mu_nnX_X(X) = add(Mu_nnX_X(X), mul(NN_product(n, m), Mu_nna(n, m, X)));
    // X is doubled, so NA_product(n, X) keeps one factor of it. Pairs of X with a different anion
    // follow in the naa term.
    if (!Nu_AllZero_na2)
      for (int64 n = 1; n <= NN; ++n)
        if (Nu_NonZero_na2(n, X)) Nu_nX2_X(X) = add(Nu_nX2_X(X), mul(NA_product(n, X), Nu_na2(n, X)));
    if (!Nu_AllZero_naa)
      for (int64 n = 1; n <= NN; ++n)
        for (int64 a = 1; a <= NA; ++a)
          if (a != X && Nu_NonZero_naa(n, X, a)) Nu_nXa_X(X) = add(Nu_nXa_X(X), mul(NA_product(n, a), Nu_naa(n, X, a)));
  }
}

// Fixes one neutral N and sums over its partners. Neutral-only terms are formed even when no ions
// are present, so the ion terms sit behind lIons and do not share one early return as in the ion
// routines.
template <typename Num>
void Core<Num>::CalcNeutralSums(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut,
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
    // In the self terms one power of N's molality is dropped against the totals: for mNeut(N) = 3
    // the weights are 3 for Lambda_n2 and 9 for Mu__n3, where the totals use 9 and 27. Neither
    // term depends on the extended options.
    if (!Lambda_AllZero_n2 && Lambda_NonZero_n2(N)) Lambda_N2_N(N) = add(Lambda_N2_N(N), mul(mNeut(N), Lambda_n2(N)));
    if (!Mu_AllZero_n3 && Mu_NonZero_n3(N)) Mu_N3_N(N) = add(Mu_N3_N(N), mul(mul(mNeut(N), mNeut(N)), Mu__n3(N)));
    // Partners below and above N are both read with N first, so Lambda_nn must be filled in both
    // orders, although CalcTotals_nn uses only one.
    if (!Lambda_AllZero_nn)
      for (int64 n = 1; n <= NN; ++n)
        if (n != N && Lambda_NonZero_nn(N, n)) Lambda_Nn_N(N) = add(Lambda_Nn_N(N), mul(mNeut(n), Lambda_nn(N, n)));
    if (lIons) {
      if (!Lambda_AllZero_nc)
        for (int64 c = 1; c <= NC; ++c)
          if (Lambda_NonZero_nc(N, c)) Lambda_Nc_N(N) = add(Lambda_Nc_N(N), mul(mCat(c), Lambda_nc(N, c)));
      if (!Lambda_AllZero_na)
        for (int64 a = 1; a <= NA; ++a)
          if (Lambda_NonZero_na(N, a)) Lambda_Na_N(N) = add(Lambda_Na_N(N), mul(mAn(a), Lambda_na(N, a)));
      if (!Eta_AllZero_nca)
        for (int64 c = 1; c <= NC; ++c)
          for (int64 a = 1; a <= NA; ++a)
            if (Eta_NonZero_nca(N, c, a)) Eta_Nca_N(N) = add(Eta_Nca_N(N), mul(CA_product(c, a), Eta_nca(N, c, a)));
    }
    if (lBin) {
      // The g function and the exponential are added before the multiplication, so one sum carries
      // both. CalcTotals_nn keeps the same two parts separate.
      if (!LambdaStar_AllZero_n2 && LambdaStar_NonZero_n2(N))
        LambdaStar_N2_N(N) =
            add(LambdaStar_N2_N(N), mul(mul(mNeut(N), LambdaStar_n2(N)), add(gfunc_n(N), expAlpha_n(N))));
      if (lIons) {
        // The g function is multiplied in before the parameter, while the ion routines take the
        // parameter first. Exchanging the factors can change the last digits of the result.
        if (!LambdaStar_AllZero_nc)
          for (int64 c = 1; c <= NC; ++c)
            if (LambdaStar_NonZero_nc(N, c))
              LambdaStar_Nc_N(N) = add(LambdaStar_Nc_N(N), mul(mul(mCat(c), gfunc_nc(N, c)), LambdaStar_nc(N, c)));
        if (!LambdaStar_AllZero_na)
          for (int64 a = 1; a <= NA; ++a)
            if (LambdaStar_NonZero_na(N, a))
              LambdaStar_Na_N(N) = add(LambdaStar_Na_N(N), mul(mul(mAn(a), gfunc_na(N, a)), LambdaStar_na(N, a)));
      }
    }
    if (!lTern) continue;
    if (!Mu_AllZero_n2n)
      for (int64 n = 1; n <= NN; ++n) {
        if (n == N) continue;
        // N has two roles in this table. As the doubled species it is the first index and keeps
        // one factor; as the single one it is the second and drops out. With N at 2 and n at 3 the
        // weights are 2 * 3 = 6 and 3 * 3 = 9.
        if (Mu_NonZero_n2n(N, n)) Mu_N2n_N(N) = add(Mu_N2n_N(N), mul(NN_product(N, n), Mu_n2n(N, n)));
        if (Mu_NonZero_n2n(n, N)) Mu_Nn2_N(N) = add(Mu_Nn2_N(N), mul(NN_product(n, n), Mu_n2n(n, N)));
      }
    if (!Mu_AllZero_nnn)
      for (int64 n = 1; n <= NN - 1; ++n) {
        if (n == N) continue;
        for (int64 m = n + 1; m <= NN; ++m)
          if (Mu_NonZero_nnn(N, n, m)) Mu_Nnn_N(N) = add(Mu_Nnn_N(N), mul(NN_product(n, m), Mu_nnn(N, n, m)));
      }
    // What follows needs ions, so the neutral-only ternary sums have to be finished before this
    // exit.
    if (!lIons) continue;
    if (!Mu_AllZero_n2c)
      for (int64 c = 1; c <= NC; ++c)
        if (Mu_NonZero_n2c(N, c)) Mu_N2c_N(N) = add(Mu_N2c_N(N), mul(NC_product(N, c), Mu_n2c(N, c)));
    // N occurs once in this interaction, so the weight is the full square of the cation, unlike
    // the n2c term above, where N is doubled and stays in the weight.
    if (!Nu_AllZero_nc2)
      for (int64 c = 1; c <= NC; ++c)
        if (Nu_NonZero_nc2(N, c)) Nu_Nc2_N(N) = add(Nu_Nc2_N(N), mul(CC_product(c, c), Nu_nc2(N, c)));
    if (!Mu_AllZero_n2a)
      for (int64 a = 1; a <= NA; ++a)
        if (Mu_NonZero_n2a(N, a)) Mu_N2a_N(N) = add(Mu_N2a_N(N), mul(NA_product(N, a), Mu_n2a(N, a)));
    if (!Nu_AllZero_na2)
      for (int64 a = 1; a <= NA; ++a)
        if (Nu_NonZero_na2(N, a)) Nu_Na2_N(N) = add(Nu_Na2_N(N), mul(AA_product(a, a), Nu_na2(N, a)));
    if (!Nu_AllZero_ncc)
      for (int64 c = 1; c <= NC - 1; ++c)
        for (int64 d = c + 1; d <= NC; ++d)
          if (Nu_NonZero_ncc(N, c, d)) Nu_Ncc_N(N) = add(Nu_Ncc_N(N), mul(CC_product(c, d), Nu_ncc(N, c, d)));
    // N is one of two different neutrals and n the other; n == N is covered by the n2c term. N
    // stands first whatever the size of n, so both orders of the neutral indexes are read.
    if (!Mu_AllZero_nnc)
      for (int64 n = 1; n <= NN; ++n) {
        if (n == N) continue;
        for (int64 c = 1; c <= NC; ++c)
          if (Mu_NonZero_nnc(N, n, c)) Mu_Nnc_N(N) = add(Mu_Nnc_N(N), mul(NC_product(n, c), Mu_nnc(N, n, c)));
      }
    if (!Nu_AllZero_naa)
      for (int64 a = 1; a <= NA - 1; ++a)
        for (int64 b = a + 1; b <= NA; ++b)
          if (Nu_NonZero_naa(N, a, b)) Nu_Naa_N(N) = add(Nu_Naa_N(N), mul(AA_product(a, b), Nu_naa(N, a, b)));
    if (!Mu_AllZero_nna)
      for (int64 n = 1; n <= NN; ++n) {
        if (n == N) continue;
        for (int64 a = 1; a <= NA; ++a)
          if (Mu_NonZero_nna(N, n, a)) Mu_Nna_N(N) = add(Mu_Nna_N(N), mul(NA_product(n, a), Mu_nna(N, n, a)));
      }
  }
}

// The plain functions forward to the binary128 instance. They are called without an object, so the
// sums stay in static state and the next call replaces them.
void CalcCationSums(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                    const Array1<int64>& iCatArray) {
  Core<real16>::CalcCationSums(mCat, mAn, mNeut, iCatArray);
}
void CalcAnionSums(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                   const Array1<int64>& iAnArray) {
  Core<real16>::CalcAnionSums(mCat, mAn, mNeut, iAnArray);
}
void CalcNeutralSums(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                     const Array1<int64>& iNeutArray) {
  Core<real16>::CalcNeutralSums(mCat, mAn, mNeut, iNeutArray);
}

// The member definitions live in a source file, so other translation units can link only to the
// instances named here. A further number type needs its own line below.
#define TESSEL_SUMS_INSTANTIATE(Num)                                                                       \
  template void Core<Num>::CalcCationSums(const Array1<Num>&, const Array1<Num>&, const Array1<Num>&,      \
                                          const Array1<int64>&);                                          \
  template void Core<Num>::CalcAnionSums(const Array1<Num>&, const Array1<Num>&, const Array1<Num>&,       \
                                         const Array1<int64>&);                                           \
  template void Core<Num>::CalcNeutralSums(const Array1<Num>&, const Array1<Num>&, const Array1<Num>&,     \
                                           const Array1<int64>&);
TESSEL_SUMS_INSTANTIATE(real16)
TESSEL_SUMS_INSTANTIATE(double)
#undef TESSEL_SUMS_INSTANTIATE

} // namespace Tessel_routines

// Tessel_routines_totals.cpp
// The scalar totals of the core: Debye-Hueckel terms and the sums over every interaction class.
#include "activity/Tessel_routines.hpp"

#include <cmath>

#include "activity/DHConstant_routines.hpp"
#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "core/QuadArith.hpp"
#include "species/ParamArrays_routines.hpp"

namespace Tessel_routines {

using namespace Tessel_related;
using namespace ParamArrays_routines;
using namespace FUNCTIONOBJECTS_RELATED;
// log of both number types: the standard one for the double instance.
using ::log;
using std::log;

namespace {

//! 2/b of the Debye-Hueckel terms, b = 1.2: the binary128 value nearest 5/3, not a quotient.
constexpr real16 TwoOverB = 1.666666666666666666666666666666667Q;
//! b of the Debye-Hueckel terms [kg^1/2 mol^-1/2].
constexpr real16 bDH = 1.2Q;

} // namespace

// ------------------------------------------------------------------------------------------
// Scalar totals. Every total is set to 0 first, so a class whose gate is off holds exactly 0.

template <typename Num>
void Core<Num>::CalcDHTerms() {
  // The test also catches a NaN ionic strength, which leaves all three terms at 0. SQRTIonstr is
  // read and not computed, so it must already be the root of the current Ionstr.
  DHT_O = 0;
  DHT_F = 0;
  DHT_G = 0;
  if (!(Ionstr > 0)) return;
  // The constants are converted to Num first, which keeps the double instance in double
  // arithmetic. For Ionstr = 1, D is 2.2 and L about 0.788, so DHT_O is about -0.455 Aphi, DHT_F
  // -1.769 Aphi and DHT_G -2.628 Aphi.
  const Num D = 1 + Num(bDH) * SQRTIonstr;
  const Num L = log(D);
  DHT_O = -((Aphi * Ionstr) * (SQRTIonstr / D));
  DHT_F = -(Aphi * (SQRTIonstr / D + Num(TwoOverB) * L));
  DHT_G = -((((2 * Aphi) * Ionstr) * Num(TwoOverB)) * L);
}

// Sums over all cation-anion pairs. The Ta totals carry the exponential and the Tb totals the g or
// h function; they are kept apart because CalcFFunc needs their difference.
template <typename Num>
void Core<Num>::CalcTotals_ca() {
  B0ca_T = B1ca_Ta = B1ca_Tb = C0ca_T = B2ca_Ta = B2ca_Tb = C1ca_Ta = C1ca_Tb = 0;
  if (!IonsPresent) return;
  // The C1 parts are gathered in locals without their constant factors, which are then applied
  // once after the loops and not in each term.
  Num c1e = 0, c1h = 0;
  for (int64 c = 1; c <= NC; ++c)
    for (int64 a = 1; a <= NA; ++a) {
      const Num P = CA_product(c, a);
      if (BC_std_NonZero_ca(c, a)) {
        B0ca_T = add(B0ca_T, mul(P, Beta0_ca(c, a)));
        // The product of weight and parameter is formed once and used for both totals, so the two
        // share the same rounding.
        const Num PB1 = mul(P, Beta1_ca(c, a));
        B1ca_Ta = add(B1ca_Ta, mul(PB1, expAlpha_ca(c, a)));
        B1ca_Tb = add(B1ca_Tb, mul(PB1, gfunc_ca(c, a)));
        C0ca_T = add(C0ca_T, mul(P, C0_ca(c, a)));
      }
      if (Beta2_NonZero_ca(c, a)) {
        const Num PB2 = mul(P, Beta2_ca(c, a));
        B2ca_Ta = add(B2ca_Ta, mul(PB2, expAlpha2_ca(c, a)));
        B2ca_Tb = add(B2ca_Tb, mul(PB2, gfunc2_ca(c, a)));
      }
      if (C1_NonZero_ca(c, a)) {
        const Num PC1 = mul(P, C1_ca(c, a));
        c1e = add(c1e, mul(PC1, expOmega_ca(c, a)));
        c1h = add(c1h, mul(PC1, hfunc_ca(c, a)));
      }
    }
  // ZFunc goes into the exponential part only. CalcFFunc multiplies the h part by it later, so
  // moving the factor here would count it twice.
  C1ca_Ta = ZFunc * c1e;
  C1ca_Tb = 4 * c1h;
}

// Self terms use the diagonal of NN_product, and unlike neutrals are taken once with i < j. No
// ions are needed for any of these.
template <typename Num>
void Core<Num>::CalcTotals_nn() {
  Lambda_n2_T = Lambda_nn_T = LambdaStar_n2_Ta = LambdaStar_n2_Tb = 0;
  if (!NeutralsPresent) return;
  if (!Lambda_AllZero_n2)
    for (int64 n = 1; n <= NN; ++n)
      if (Lambda_NonZero_n2(n)) Lambda_n2_T = add(Lambda_n2_T, mul(NN_product(n, n), Lambda_n2(n)));
  if (!Lambda_AllZero_nn)
    for (int64 i = 1; i <= NN - 1; ++i)
      for (int64 j = i + 1; j <= NN; ++j)
        if (Lambda_NonZero_nn(i, j)) Lambda_nn_T = add(Lambda_nn_T, mul(NN_product(i, j), Lambda_nn(i, j)));
  if (ExtendedBinaryParams && !LambdaStar_AllZero_n2)
    for (int64 n = 1; n <= NN; ++n)
      if (LambdaStar_NonZero_n2(n)) {
        LambdaStar_n2_Ta = add(LambdaStar_n2_Ta, mul(mul(NN_product(n, n), expAlpha_n(n)), LambdaStar_n2(n)));
        LambdaStar_n2_Tb = add(LambdaStar_n2_Tb, mul(mul(NN_product(n, n), gfunc_n(n)), LambdaStar_n2(n)));
      }
}

// Neutral-ion totals, which need both kinds of species. The plain Lambda terms are always included
// then, while the LambdaStar terms also require ExtendedBinaryParams.
template <typename Num>
void Core<Num>::CalcTotals_ni() {
  Lambda_nc_T = Lambda_na_T = LambdaStar_nc_Ta = LambdaStar_nc_Tb = LambdaStar_na_Ta = LambdaStar_na_Tb = 0;
  if (!(IonsPresent && NeutralsPresent)) return;
  for (int64 n = 1; n <= NN; ++n) {
    if (!Lambda_AllZero_nc)
      for (int64 c = 1; c <= NC; ++c)
        if (Lambda_NonZero_nc(n, c)) Lambda_nc_T = add(Lambda_nc_T, mul(NC_product(n, c), Lambda_nc(n, c)));
    if (!Lambda_AllZero_na)
      for (int64 a = 1; a <= NA; ++a)
        if (Lambda_NonZero_na(n, a)) Lambda_na_T = add(Lambda_na_T, mul(NA_product(n, a), Lambda_na(n, a)));
    if (ExtendedBinaryParams && !LambdaStar_AllZero_nc)
      for (int64 c = 1; c <= NC; ++c)
        if (LambdaStar_NonZero_nc(n, c)) {
          // As in the pair totals, the exponential part goes to Ta and the g part to Tb, with the
          // same product in front of both.
          LambdaStar_nc_Ta = add(LambdaStar_nc_Ta, mul(mul(NC_product(n, c), LambdaStar_nc(n, c)), expAlpha_nc(n, c)));
          LambdaStar_nc_Tb = add(LambdaStar_nc_Tb, mul(mul(NC_product(n, c), LambdaStar_nc(n, c)), gfunc_nc(n, c)));
        }
    if (ExtendedBinaryParams && !LambdaStar_AllZero_na)
      for (int64 a = 1; a <= NA; ++a)
        if (LambdaStar_NonZero_na(n, a)) {
          LambdaStar_na_Ta = add(LambdaStar_na_Ta, mul(mul(NA_product(n, a), LambdaStar_na(n, a)), expAlpha_na(n, a)));
          LambdaStar_na_Tb = add(LambdaStar_na_Tb, mul(mul(NA_product(n, a), LambdaStar_na(n, a)), gfunc_na(n, a)));
        }
  }
}

// Each pair of like-signed ions is counted once, with the smaller index first, so only that half
// of the cc and aa tables matters here. Both molality arrays are needed because the ternary Psi
// terms add one ion of opposite charge.
template <typename Num>
void Core<Num>::CalcTotals_mix(const Array1<Num>& mCat, const Array1<Num>& mAn) {
  Theta_cc_T = ETheta_cc_T = EdTheta_cc_T = Psi_cca_T = Theta_S_cc_Ta = Theta_S_cc_Tb = 0;
  Theta_aa_T = ETheta_aa_T = EdTheta_aa_T = Psi_aac_T = Theta_S_aa_Ta = Theta_S_aa_Tb = 0;
  if (!IonsPresent) return;
  const bool lSymCC = SymmetricalMixTerms && !Theta_S_cc_AllZero_cc;
  const bool lSymAA = SymmetricalMixTerms && !Theta_S_aa_AllZero_aa;
  for (int64 i = 1; i <= NC - 1; ++i)
    for (int64 j = i + 1; j <= NC; ++j) {
      const Num P = CC_product(i, j);
      if (Theta_NonZero_cc(i, j)) Theta_cc_T = add(Theta_cc_T, mul(P, Theta_cc(i, j)));
      // Both electrostatic functions vanish for equal charges and are skipped then. ETheta and
      // EdTheta are summed with the same weight, and only the EdTheta total goes on to CalcFFunc.
      if (iCatCHRG(i) != iCatCHRG(j)) {
        ETheta_cc_T = add(ETheta_cc_T, mul(P, EThetaCalc(iCatCHRG(i), iCatCHRG(j))));
        EdTheta_cc_T = add(EdTheta_cc_T, mul(P, EdThetaCalc(iCatCHRG(i), iCatCHRG(j))));
      }
      // P already holds the cation pair, so one anion molality completes the weight. With cations
      // at 2 and 3 and an anion at 0.5 it is 6 * 0.5 = 3.
      for (int64 a = 1; a <= NA; ++a)
        if (Psi_NonZero_cca(i, j, a)) Psi_cca_T = add(Psi_cca_T, mul(mul(P, mAn(a)), Psi_cca(i, j, a)));
      if (lSymCC && Theta_S_cc_NonZero_cc(i, j)) {
        Theta_S_cc_Ta = add(Theta_S_cc_Ta, mul(mul(P, Theta_S_cc(i, j)), expAlpha_cc(i, j)));
        Theta_S_cc_Tb = add(Theta_S_cc_Tb, mul(mul(P, Theta_S_cc(i, j)), gfunc_cc(i, j)));
      }
    }
  for (int64 i = 1; i <= NA - 1; ++i)
    for (int64 j = i + 1; j <= NA; ++j) {
      const Num P = AA_product(i, j);
      if (Theta_NonZero_aa(i, j)) Theta_aa_T = add(Theta_aa_T, mul(P, Theta_aa(i, j)));
      if (iAnCHRG(i) != iAnCHRG(j)) {
        ETheta_aa_T = add(ETheta_aa_T, mul(P, EThetaCalc(iAnCHRG(i), iAnCHRG(j))));
        EdTheta_aa_T = add(EdTheta_aa_T, mul(P, EdThetaCalc(iAnCHRG(i), iAnCHRG(j))));
      }
      for (int64 c = 1; c <= NC; ++c)
        if (Psi_NonZero_aac(i, j, c)) Psi_aac_T = add(Psi_aac_T, mul(mul(P, mCat(c)), Psi_aac(i, j, c)));
      if (lSymAA && Theta_S_aa_NonZero_aa(i, j)) {
        Theta_S_aa_Ta = add(Theta_S_aa_Ta, mul(mul(P, Theta_S_aa(i, j)), expAlpha_aa(i, j)));
        Theta_S_aa_Tb = add(Theta_S_aa_Tb, mul(mul(P, Theta_S_aa(i, j)), gfunc_aa(i, j)));
      }
    }
}

// Combines totals that must already be current: the Debye-Hueckel term and the ca, ni and mix
// totals. Without ions it is 0 and the other totals are not looked at.
template <typename Num>
void Core<Num>::CalcFFunc() {
  FFunc = 0;
  if (!IonsPresent) return;
  Num S = 0;
  // Each pair of totals enters as exponential part minus function part. C1ca_Tb is multiplied by
  // ZFunc here because, unlike C1ca_Ta, it does not contain it yet.
  S = S + B1ca_Ta - B1ca_Tb + B2ca_Ta - B2ca_Tb + C1ca_Ta - ZFunc * C1ca_Tb;
  // These totals are already 0 when their option is off, so the conditions here and below spare
  // work and do not change the value.
  if (SymmetricalMixTerms) S = S + Theta_S_cc_Ta - Theta_S_cc_Tb + Theta_S_aa_Ta - Theta_S_aa_Tb;
  if (NeutralsPresent && ExtendedBinaryParams)
    S = S + LambdaStar_nc_Ta - LambdaStar_nc_Tb + LambdaStar_na_Ta - LambdaStar_na_Tb;
  // Only S is scaled by the reciprocal ionic strength; the EdTheta totals are added as they are.
  // With DHT_F = -1, S = -0.2, Ionstr_rcp = 2 and no EdTheta part, FFunc is -1 - 0.4 = -1.4.
  FFunc = ((DHT_F + Ionstr_rcp * S) + EdTheta_cc_T) + EdTheta_aa_T;
}

// Totals of three neutrals. The term of one neutral with itself stands before the
// ExtendedTernaryParams exit and so counts without that option.
template <typename Num>
void Core<Num>::CalcTotals_n3(const Array1<Num>& mNeut) {
  Mu_n3_T = Mu_n2n_T = Mu_nnn_T = 0;
  if (!NeutralsPresent) return;
  if (!Mu_AllZero_n3)
    for (int64 n = 1; n <= NN; ++n)
      if (Mu_NonZero_n3(n)) Mu_n3_T = add(Mu_n3_T, mul(mul(mNeut(n), NN_product(n, n)), Mu__n3(n)));
  if (!ExtendedTernaryParams) return;
  // Both orders of i and j are visited because they are different interactions: i is the doubled
  // species. With molalities 2 and 3 the weights are 2 * 2 * 3 = 12 for (1,2) and 3 * 3 * 2 = 18
  // for (2,1).
  if (!Mu_AllZero_n2n)
    for (int64 i = 1; i <= NN; ++i)
      for (int64 j = 1; j <= NN; ++j)
        if (j != i && Mu_NonZero_n2n(i, j))
          Mu_n2n_T = add(Mu_n2n_T, mul(mul(NN_product(i, i), mNeut(j)), Mu_n2n(i, j)));
  // The increasing indexes take each triple of different neutrals once: NN = 4 gives four triples,
  // and fewer than three neutrals give none.
  if (!Mu_AllZero_nnn)
    for (int64 i = 1; i <= NN - 2; ++i)
      for (int64 j = i + 1; j <= NN - 1; ++j)
        for (int64 k = j + 1; k <= NN; ++k)
          if (Mu_NonZero_nnn(i, j, k)) Mu_nnn_T = add(Mu_nnn_T, mul(mul(NN_product(i, j), mNeut(k)), Mu_nnn(i, j, k)));
}

// Ternary totals that mix neutrals and ions. Every weight is a stored pair product times the third
// molality, so the products must belong to the same molalities as the arguments.
template <typename Num>
void Core<Num>::CalcTotals_nij(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut) {
  Eta_nca_T = Mu_n2c_T = Mu_n2a_T = Mu_nnc_T = Mu_nna_T = Nu_nc2_T = Nu_na2_T = Nu_ncc_T = Nu_naa_T = 0;
  if (!(IonsPresent && NeutralsPresent)) return;
  if (!Eta_AllZero_nca)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 c = 1; c <= NC; ++c)
        for (int64 a = 1; a <= NA; ++a)
          if (Eta_NonZero_nca(n, c, a))
            Eta_nca_T = add(Eta_nca_T, mul(mul(CA_product(c, a), mNeut(n)), Eta_nca(n, c, a)));
  // The Eta total is complete at this point and does not depend on the option; the Mu and Nu
  // totals below stay 0 when it is off.
  if (!ExtendedTernaryParams) return;
  if (!Mu_AllZero_n2c)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 c = 1; c <= NC; ++c)
        if (Mu_NonZero_n2c(n, c)) Mu_n2c_T = add(Mu_n2c_T, mul(mul(NN_product(n, n), mCat(c)), Mu_n2c(n, c)));
  if (!Mu_AllZero_n2a)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 a = 1; a <= NA; ++a)
        if (Mu_NonZero_n2a(n, a)) Mu_n2a_T = add(Mu_n2a_T, mul(mul(NN_product(n, n), mAn(a)), Mu_n2a(n, a)));
  // Different neutrals are paired once with i < j. A neutral paired with itself is not included,
  // as the n2c and n2a totals hold that case.
  if (!Mu_AllZero_nnc)
    for (int64 i = 1; i <= NN - 1; ++i)
      for (int64 j = i + 1; j <= NN; ++j)
        for (int64 c = 1; c <= NC; ++c)
          if (Mu_NonZero_nnc(i, j, c)) Mu_nnc_T = add(Mu_nnc_T, mul(mul(NN_product(i, j), mCat(c)), Mu_nnc(i, j, c)));
  if (!Mu_AllZero_nna)
    for (int64 i = 1; i <= NN - 1; ++i)
      for (int64 j = i + 1; j <= NN; ++j)
        for (int64 a = 1; a <= NA; ++a)
          if (Mu_NonZero_nna(i, j, a)) Mu_nna_T = add(Mu_nna_T, mul(mul(NN_product(i, j), mAn(a)), Mu_nna(i, j, a)));
  if (!Nu_AllZero_nc2)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 c = 1; c <= NC; ++c)
        if (Nu_NonZero_nc2(n, c)) Nu_nc2_T = add(Nu_nc2_T, mul(mul(CC_product(c, c), mNeut(n)), Nu_nc2(n, c)));
  if (!Nu_AllZero_na2)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 a = 1; a <= NA; ++a)
        if (Nu_NonZero_na2(n, a)) Nu_na2_T = add(Nu_na2_T, mul(mul(AA_product(a, a), mNeut(n)), Nu_na2(n, a)));
  // The ion pair is again taken once, and its repeated-ion case is in the nc2 total.
  // CalcNeutralSums forms the same pairs but leaves out the molality of n.
  if (!Nu_AllZero_ncc)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 i = 1; i <= NC - 1; ++i)
        for (int64 j = i + 1; j <= NC; ++j)
          if (Nu_NonZero_ncc(n, i, j)) Nu_ncc_T = add(Nu_ncc_T, mul(mul(CC_product(i, j), mNeut(n)), Nu_ncc(n, i, j)));
  if (!Nu_AllZero_naa)
    for (int64 n = 1; n <= NN; ++n)
      for (int64 i = 1; i <= NA - 1; ++i)
        for (int64 j = i + 1; j <= NA; ++j)
          if (Nu_NonZero_naa(n, i, j)) Nu_naa_T = add(Nu_naa_T, mul(mul(AA_product(i, j), mNeut(n)), Nu_naa(n, i, j)));
}

// CalcFFunc has to follow the Debye-Hueckel, ca, ni and mix steps, whose results it reads; earlier
// it would use those of the previous call. The nn, n3 and nij steps do not feed it and could run
// at another point.
template <typename Num>
void Core<Num>::CalcTotals(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut) {
  CalcDHTerms();
  CalcTotals_ca();
  CalcTotals_nn();
  CalcTotals_ni();
  CalcTotals_mix(mCat, mAn);
  CalcFFunc();
  CalcTotals_n3(mNeut);
  CalcTotals_nij(mCat, mAn, mNeut);
}

// Runs the binary128 instance only. The double instance is reached through Core<double>.
void CalcTotals(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  Core<real16>::CalcTotals(mCat, mAn, mNeut);
}

// Lists every member defined here, so that both number types are available to other translation
// units. A new member of this group has to be added to the list, or a call from elsewhere may not
// link.
#define TESSEL_TOTALS_INSTANTIATE(Num)                                                                   \
  template void Core<Num>::CalcDHTerms();                                                              \
  template void Core<Num>::CalcTotals_ca();                                                            \
  template void Core<Num>::CalcTotals_nn();                                                            \
  template void Core<Num>::CalcTotals_ni();                                                            \
  template void Core<Num>::CalcTotals_mix(const Array1<Num>&, const Array1<Num>&);                     \
  template void Core<Num>::CalcFFunc();                                                                \
  template void Core<Num>::CalcTotals_n3(const Array1<Num>&);                                          \
  template void Core<Num>::CalcTotals_nij(const Array1<Num>&, const Array1<Num>&, const Array1<Num>&); \
  template void Core<Num>::CalcTotals(const Array1<Num>&, const Array1<Num>&, const Array1<Num>&);
TESSEL_TOTALS_INSTANTIATE(real16)
TESSEL_TOTALS_INSTANTIATE(double)
#undef TESSEL_TOTALS_INSTANTIATE

} // namespace Tessel_routines

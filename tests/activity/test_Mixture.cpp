// A mixture with every interaction class non-zero: the thermodynamic identities that tie
// ln(gamma), phi and Gex/RT together, the per-species sums against their totals, the
// contribution splits, the numerical derivatives of the self-tests, and the gates.
#include "activity/ActCoeffCalcs_routines.hpp"
#include "activity/DerivCheck_routines.hpp"
#include "activity/Tessel_routines.hpp"
#include "support/TestSupport.hpp"
#include "MixtureFixture.hpp"

using namespace Tessel_routines;
using ActivityFixture::Composition;

namespace {

struct Outputs {
  real16 phi = 0, lnAw = 0, GexRT = 0;
};

Outputs Evaluate(Composition& s, real16 T = 298.15Q) {
  Outputs o;
  const int64 one = 1;
  ActCoeffCalcs_routines::CalcActCoeffs(T, 1.0Q, s.mCat, s.mAn, s.mNeut, s.lnCat, s.lnAn, s.lnNeut, o.phi, o.lnAw,
                                        o.GexRT, s.iCat, s.iAn, s.iNeut, one, one, one, s.userI, s.userR);
  return o;
}

real16 SumM(const Array1<real16>& m) {
  real16 s = 0;
  for (const real16& v : m) s += v;
  return s;
}

} // namespace

// Gex/RT = sum m (1 - phi) + sum m ln(gamma), an identity of the model's functions.
TEST(Mixture, ExcessGibbsEnergyIdentityHoldsTo30Digits) {
  MixtureFixture::SetMixture();
  Composition s = MixtureFixture::MixtureComposition();
  const Outputs o = Evaluate(s);
  real16 sumMlnGamma = 0;
  for (int64 i = 1; i <= 3; ++i)
    sumMlnGamma += s.mCat(i) * s.lnCat(i) + s.mAn(i) * s.lnAn(i) + s.mNeut(i) * s.lnNeut(i);
  const real16 sumM = SumM(s.mCat) + SumM(s.mAn) + SumM(s.mNeut);
  EXPECT_REL_CLOSE(o.GexRT, sumM * (1 - o.phi) + sumMlnGamma, 1e-30Q);
  EXPECT_REL_CLOSE(o.lnAw, -0.01801528Q * sumM * o.phi, 1e-32Q);
  // Every class is in use: none of the totals that the mixture is built to exercise is zero.
  for (real16 t : {B0ca_T, B1ca_Tb, B2ca_Tb, C0ca_T, C1ca_Tb, Theta_cc_T, ETheta_cc_T, Theta_aa_T, ETheta_aa_T,
                   Psi_cca_T, Psi_aac_T, Theta_S_cc_Tb, Theta_S_aa_Tb, Lambda_n2_T, Lambda_nn_T, Mu_n3_T, Lambda_nc_T,
                   Lambda_na_T, Eta_nca_T, LambdaStar_n2_Tb, LambdaStar_nc_Tb, LambdaStar_na_Tb, Mu_n2n_T, Mu_nnn_T,
                   Mu_n2c_T, Mu_nnc_T, Mu_n2a_T, Mu_nna_T, Nu_nc2_T, Nu_ncc_T, Nu_na2_T, Nu_naa_T})
    EXPECT_NE(t, 0.0Q);
}

// Each molality-weighted per-species sum reproduces its scalar total (a like pair counted from
// both ends gives twice the total).
TEST(Mixture, PerSpeciesSumsAddUpToTheirTotals) {
  MixtureFixture::SetMixture();
  Composition s = MixtureFixture::MixtureComposition();
  Evaluate(s);
  auto wC = [&](const FixedArray<real16, 50>& a) {
    real16 t = 0;
    for (int64 i = 1; i <= 3; ++i) t += s.mCat(i) * a(i);
    return t;
  };
  auto wA = [&](const FixedArray<real16, 40>& a) {
    real16 t = 0;
    for (int64 i = 1; i <= 3; ++i) t += s.mAn(i) * a(i);
    return t;
  };
  auto wN = [&](const FixedArray<real16, 45>& a) {
    real16 t = 0;
    for (int64 i = 1; i <= 3; ++i) t += s.mNeut(i) * a(i);
    return t;
  };
  struct Row {
    const char* name;
    real16 weighted, total;
  };
  const Row rows[] = {
      {"B0Ma_M", wC(B0Ma_M), B0ca_T},           {"B0cX_X", wA(B0cX_X), B0ca_T},
      {"B1Ma_M", wC(B1Ma_M), B1ca_Tb},          {"B1cX_X", wA(B1cX_X), B1ca_Tb},
      {"B2Ma_M", wC(B2Ma_M), B2ca_Tb},          {"C0cX_X", wA(C0cX_X), C0ca_T},
      {"C1Ma_M", 4 * wC(C1Ma_M), C1ca_Tb},      {"C1cX_X", 4 * wA(C1cX_X), C1ca_Tb},
      {"Theta_Mc_M", wC(Theta_Mc_M), 2 * Theta_cc_T},      {"Theta_Xa_X", wA(Theta_Xa_X), 2 * Theta_aa_T},
      {"Etheta_Mc_M", wC(Etheta_Mc_M), 2 * ETheta_cc_T},   {"Etheta_Xa_X", wA(Etheta_Xa_X), 2 * ETheta_aa_T},
      {"Theta_S_Mc_M", wC(Theta_S_Mc_M), 2 * Theta_S_cc_Tb}, {"Theta_S_Xa_X", wA(Theta_S_Xa_X), 2 * Theta_S_aa_Tb},
      {"Psi_Mca_M", wC(Psi_Mca_M), 2 * Psi_cca_T},         {"Psi_ccX_X", wA(Psi_ccX_X), Psi_cca_T},
      {"Psi_aaM_M", wC(Psi_aaM_M), Psi_aac_T},             {"Psi_Xac_X", wA(Psi_Xac_X), 2 * Psi_aac_T},
      {"Lambda_nM_M", wC(Lambda_nM_M), Lambda_nc_T},       {"Lambda_Nc_N", wN(Lambda_Nc_N), Lambda_nc_T},
      {"Lambda_nX_X", wA(Lambda_nX_X), Lambda_na_T},       {"Lambda_Na_N", wN(Lambda_Na_N), Lambda_na_T},
      {"Eta_nMa_M", wC(Eta_nMa_M), Eta_nca_T},             {"Eta_ncX_X", wA(Eta_ncX_X), Eta_nca_T},
      {"Eta_Nca_N", wN(Eta_Nca_N), Eta_nca_T},             {"LambdaStar_nM_M", wC(LambdaStar_nM_M), LambdaStar_nc_Tb},
      {"LambdaStar_Nc_N", wN(LambdaStar_Nc_N), LambdaStar_nc_Tb},
      {"LambdaStar_nX_X", wA(LambdaStar_nX_X), LambdaStar_na_Tb},
      {"LambdaStar_Na_N", wN(LambdaStar_Na_N), LambdaStar_na_Tb},
      {"Lambda_N2_N", wN(Lambda_N2_N), Lambda_n2_T},       {"Lambda_Nn_N", wN(Lambda_Nn_N), 2 * Lambda_nn_T},
      {"Mu_N3_N", wN(Mu_N3_N), Mu_n3_T},                   {"Mu_N2n_N", wN(Mu_N2n_N), Mu_n2n_T},
      {"Mu_Nn2_N", wN(Mu_Nn2_N), Mu_n2n_T},                {"Mu_Nnn_N", wN(Mu_Nnn_N), 3 * Mu_nnn_T},
      {"Mu_n2M_M", wC(Mu_n2M_M), Mu_n2c_T},                {"Mu_N2c_N", wN(Mu_N2c_N), Mu_n2c_T},
      {"Mu_nnM_M", wC(Mu_nnM_M), Mu_nnc_T},                {"Mu_Nnc_N", wN(Mu_Nnc_N), 2 * Mu_nnc_T},
      {"Mu_n2X_X", wA(Mu_n2X_X), Mu_n2a_T},                {"Mu_N2a_N", wN(Mu_N2a_N), Mu_n2a_T},
      {"Mu_nnX_X", wA(Mu_nnX_X), Mu_nna_T},                {"Mu_Nna_N", wN(Mu_Nna_N), 2 * Mu_nna_T},
      {"Nu_nM2_M", wC(Nu_nM2_M), Nu_nc2_T},            {"Nu_Nc2_N", wN(Nu_Nc2_N), Nu_nc2_T},
      {"Nu_nMc_M", wC(Nu_nMc_M), 2 * Nu_ncc_T},            {"Nu_Ncc_N", wN(Nu_Ncc_N), Nu_ncc_T},
      {"Nu_nX2_X", wA(Nu_nX2_X), Nu_na2_T},            {"Nu_Na2_N", wN(Nu_Na2_N), Nu_na2_T},
      {"Nu_nXa_X", wA(Nu_nXa_X), 2 * Nu_naa_T},            {"Nu_Naa_N", wN(Nu_Naa_N), Nu_naa_T},
  };
  for (const Row& r : rows) {
    EXPECT_NE(r.total, 0.0Q) << r.name;
    EXPECT_REL_CLOSE(r.weighted, r.total, 1e-30Q) << r.name;
  }
  // The neutral lambdaStar sum with itself carries g + e, the derivative of m^2 g: its weighted
  // sum is Tb + Ta.
  EXPECT_REL_CLOSE(wN(LambdaStar_N2_N), LambdaStar_n2_Ta + LambdaStar_n2_Tb, 1e-30Q);
}

// The splits into the 33 kinds add up to the whole value with every flag on.
TEST(Mixture, ContributionSplitsAddUpToTheirValues) {
  MixtureFixture::SetMixture();
  Composition s = MixtureFixture::MixtureComposition();
  const Outputs o = Evaluate(s);
  Array1<int64> req;
  req.allocate(2);
  req(1) = 1;
  Array1<real16> split, ln;
  split.allocate(33);
  ln.allocate(3);
  auto total = [&] {
    real16 t = 0;
    for (real16 v : split) t += v;
    return t;
  };
  for (int64 k = 1; k <= 3; ++k) {
    req(2) = k;
    nCation(s.mCat, s.mAn, s.mNeut, s.iCat, ln, req, split);
    EXPECT_REL_CLOSE(total(), s.lnCat(k), 1e-30Q) << "cation " << k;
    nAnion(s.mCat, s.mAn, s.mNeut, s.iAn, ln, req, split);
    EXPECT_REL_CLOSE(total(), s.lnAn(k), 1e-30Q) << "anion " << k;
    nNeutral(s.mCat, s.mAn, s.mNeut, s.iNeut, ln, req, split);
    EXPECT_REL_CLOSE(total(), s.lnNeut(k), 1e-30Q) << "neutral " << k;
  }
  real16 phi = 0, lnAw = 0, gex = 0;
  nOsmCoeff(s.mCat, s.mAn, s.mNeut, phi, lnAw, 1, 1, req, split);
  EXPECT_REL_CLOSE(total(), (o.phi - 1) * SumMol / 2, 1e-30Q);
  nGexRT(s.mCat, s.mAn, s.mNeut, gex, req, split);
  EXPECT_REL_CLOSE(total(), o.GexRT, 1e-30Q);
}

// The six-point differences of Gex/RT reproduce the analytic ln(gamma) and phi, and each of
// their contributions, to at least 20 digits.
TEST(Mixture, NumericalDerivativesAgreeTo20Digits) {
  MixtureFixture::SetMixture();
  Composition s = MixtureFixture::MixtureComposition();
  const Outputs o = Evaluate(s);
  Array1<int64> req;
  req.allocate(2);
  req(1) = 1;
  Array1<real16> direct, numeric, ln;
  direct.allocate(33);
  numeric.allocate(33);
  ln.allocate(3);
  for (int64 type = 1; type <= 3; ++type)
    for (int64 k = 1; k <= 3; ++k) {
      real16 deriv = 0;
      // Analytic split at the entry's composition, before the differences move the core.
      FixedArray<bool, 10> control;
      control(2 + type) = true;
      Array1<int64> iEmpty;
      Array1<real16> rEmpty;
      iEmpty.allocate(0);
      rEmpty.allocate(0);
      CalcPitzerCore(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, s.iCat, s.iAn, s.iNeut, control, iEmpty, rEmpty);
      req(2) = k;
      if (type == 1) nCation(s.mCat, s.mAn, s.mNeut, s.iCat, ln, req, direct);
      if (type == 2) nAnion(s.mCat, s.mAn, s.mNeut, s.iAn, ln, req, direct);
      if (type == 3) nNeutral(s.mCat, s.mAn, s.mNeut, s.iNeut, ln, req, direct);
      DerivCheck_routines::SetCalc(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, k, type, deriv, numeric);
      const real16 lnGamma = type == 1 ? s.lnCat(k) : (type == 2 ? s.lnAn(k) : s.lnNeut(k));
      EXPECT_REL_CLOSE(deriv, lnGamma, 1e-20Q) << "type " << type << " species " << k;
      for (int64 c = 1; c <= 33; ++c) EXPECT_ABS_CLOSE(numeric(c), direct(c), 1e-21Q) << "contribution " << c;
    }
  real16 deriv = 0;
  DerivCheck_routines::SetCalc(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, 0, 0, deriv, numeric);
  const real16 sumM = SumM(s.mCat) + SumM(s.mAn) + SumM(s.mNeut);
  EXPECT_REL_CLOSE(1 - deriv / sumM, o.phi, 1e-20Q);
}

TEST(Mixture, StepAndMethodFollowTheMolality) {
  // Below 3e-6 mol/kg a forward difference from the molality itself; above, centred.
  MixtureFixture::SetMixture();
  Composition s = MixtureFixture::MixtureComposition();
  Array1<real16> numeric;
  numeric.allocate(33);
  real16 deriv = 0;
  s.mCat(2) = 0;
  DerivCheck_routines::SetCalc(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, 2, 1, deriv, numeric);
  EXPECT_EQ(DerivCheck_routines::DerivMethod, "FORWARD");
  s.mCat(2) = 3e-6Q;
  DerivCheck_routines::SetCalc(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, 2, 1, deriv, numeric);
  EXPECT_EQ(DerivCheck_routines::DerivMethod, "CENTER");
  // The forward difference of a trace cation still gives its ln(gamma) at zero molality.
  s.mCat(2) = 0;
  Evaluate(s);
  const real16 lnTrace = s.lnCat(2);
  DerivCheck_routines::SetCalc(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, 2, 1, deriv, numeric);
  EXPECT_REL_CLOSE(deriv, lnTrace, 1e-12Q);
}

// Each switch and each all-zero flag removes its terms exactly, whatever the arrays hold.
TEST(Mixture, GatesSwitchedOffGiveExactZeros) {
  MixtureFixture::SetMixture();
  Composition s = MixtureFixture::MixtureComposition();
  Tessel_related::ExtendedTernaryParams = false;
  Tessel_related::ExtendedBinaryParams = false;
  Tessel_related::SymmetricalMixTerms = false;
  ParamArrays_routines::Eta_AllZero_nca = true;
  ParamArrays_routines::Lambda_AllZero_nn = true;
  Evaluate(s);
  for (real16 t : {Mu_n2n_T, Mu_nnn_T, Mu_n2c_T, Mu_nnc_T, Mu_n2a_T, Mu_nna_T, Nu_nc2_T, Nu_ncc_T, Nu_na2_T, Nu_naa_T,
                   LambdaStar_n2_Ta, LambdaStar_n2_Tb, LambdaStar_nc_Ta, LambdaStar_nc_Tb, LambdaStar_na_Ta,
                   LambdaStar_na_Tb, Theta_S_cc_Ta, Theta_S_cc_Tb, Theta_S_aa_Ta, Theta_S_aa_Tb, Eta_nca_T,
                   Lambda_nn_T})
    EXPECT_BIT_EQ(t, 0.0Q);
  for (int64 i = 1; i <= 3; ++i) {
    for (real16 v : {Mu_n2M_M(i), Mu_nnM_M(i), Nu_nM2_M(i), Nu_nMc_M(i), LambdaStar_nM_M(i), Theta_S_Mc_M(i),
                     Eta_nMa_M(i), Mu_n2X_X(i), Mu_nnX_X(i), Nu_nX2_X(i), Nu_nXa_X(i), LambdaStar_nX_X(i),
                     Theta_S_Xa_X(i), Eta_ncX_X(i), LambdaStar_N2_N(i), LambdaStar_Nc_N(i), LambdaStar_Na_N(i),
                     Mu_N2n_N(i), Mu_Nn2_N(i), Mu_Nnn_N(i), Mu_N2c_N(i), Mu_Nnc_N(i), Mu_N2a_N(i), Mu_Nna_N(i),
                     Nu_Nc2_N(i), Nu_Ncc_N(i), Nu_Na2_N(i), Nu_Naa_N(i), Eta_Nca_N(i), Lambda_Nn_N(i)})
      EXPECT_BIT_EQ(v, 0.0Q);
  }
  EXPECT_NE(Mu_n3_T, 0.0Q);  // the single-neutral mu is not an extended term
  // Unselected species have every sum zero, also with a non-zero molality.
  s.iCat(1) = 0;
  s.iAn(2) = 0;
  s.iNeut(3) = 0;
  Evaluate(s);
  EXPECT_BIT_EQ(s.lnCat(1), 0.0Q);
  for (real16 v : {B0Ma_M(1), B1Ma_M(1), C0Ma_M(1), Theta_Mc_M(1), Etheta_Mc_M(1), Psi_Mca_M(1), Psi_aaM_M(1),
                   Lambda_nM_M(1), B0cX_X(2), Psi_ccX_X(2), Etheta_Xa_X(2), Lambda_N2_N(3), Mu_N3_N(3), Lambda_Nc_N(3)})
    EXPECT_BIT_EQ(v, 0.0Q);
}

TEST(Mixture, PureWaterGivesIdealValues) {
  MixtureFixture::SetMixture();
  Composition s({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
  s.lnCat.fill(7);  // the selected elements are written
  const Outputs o = Evaluate(s);
  EXPECT_BIT_EQ(o.phi, 1.0Q);
  EXPECT_BIT_EQ(o.lnAw, 0.0Q);
  EXPECT_BIT_EQ(o.GexRT, 0.0Q);
  for (int64 i = 1; i <= 3; ++i) {
    EXPECT_BIT_EQ(s.lnCat(i), 0.0Q);
    EXPECT_BIT_EQ(s.lnAn(i), 0.0Q);
    EXPECT_BIT_EQ(s.lnNeut(i), 0.0Q);
  }
  for (real16 v : {Ionstr, SQRTIonstr, Ionstr_rcp, ZFunc, SumMol, DHT_O, DHT_F, DHT_G, FFunc}) EXPECT_BIT_EQ(v, 0.0Q);
}

TEST(Mixture, AbsentSpeciesEnterNoSumOrTotal) {
  // A negative molality counts as absent; a zero-molality cation still has its sums over the others.
  MixtureFixture::SetMixture();
  Composition s = MixtureFixture::MixtureComposition();
  s.mCat(3) = -0.2Q;
  Evaluate(s);
  const real16 I = Ionstr, Z = ZFunc, sumMol = SumMol;
  s.mCat(3) = 0;
  Evaluate(s);
  EXPECT_BIT_EQ(Ionstr, I);
  EXPECT_BIT_EQ(ZFunc, Z);
  EXPECT_BIT_EQ(SumMol, sumMol);
  EXPECT_BIT_EQ(CA_product(3, 1), 0.0Q);
  real16 b0 = 0;
  for (int64 a = 1; a <= 3; ++a) b0 += s.mAn(a) * ParamArrays_routines::Beta0_ca(3, a);
  EXPECT_REL_CLOSE(B0Ma_M(3), b0, 1e-33Q);
  EXPECT_BIT_EQ(Nu_nM2_M(3), 0.0Q);  // carries the cation's own molality
}

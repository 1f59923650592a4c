// Tessel_routines_species.cpp
// ln(activity coefficient) of cations, anions and neutrals, the osmotic coefficient, ln(water
// activity) and Gex/RT, each with its split into contribution kinds and its print.
#include "activity/Tessel_routines.hpp"

#include <string>

#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/PhysicalConstants.hpp"
#include "core/QuadArith.hpp"
#include "species/ParamArrays_routines.hpp"

namespace Tessel_routines {

using namespace Tessel_related;
using namespace ParamArrays_routines;
using namespace FUNCTIONOBJECTS_RELATED;
using FatalStop_routines::FatalStop;
using FatalStop_routines::iDiaUnit;
using FatalStop_routines::iMsgUnit;

using PhysicalConstants::MolarMassWaterKg;

// ------------------------------------------------------------------------------------------
// ln(activity coefficient) of cations and anions

namespace {

// x / I of a split term; 0 without ions, where every such total is 0 (0/0 otherwise).
inline real16 PerI(const real16& x) { return Ionstr > 0 ? x / Ionstr : 0; }

// Fixes the number type to real16, so the public routines below can share one test for pure water
// before they touch the model sums.
bool ZeroSolution(const Array1<real16>& mNeut) { return Core<real16>::ZeroSolution(mNeut); }


// The name argument carries its own opening parenthesis and the index is printed right after it.
// For "iCatArray(", index 3 and value 2 the text reads "iCatArray(  3), which is      2,". The
// routine named in the message is the public entry point, such as nCation, although the test sits
// in the Core loop.
void SelectionError(const char* name, int64 i, int64 value, const char* routine) {
  IO::write(iMsgUnit, "(/, 1X, A, A, I3, A, I6, A, /, 1X, A, A, A)", "Error - the value of ", name, i,
            "), which is ", value, ",", "should be 1 or 0. Stop in routine ", routine, ".");
  // The callers carry on without a return after this helper, so they rely on FatalStop not coming
  // back.
  FatalStop();
}

// lBreakAt changes the layout and nothing else: the word "at" ends the first line when it is true
// and starts the second when it is false. The cation, anion and Gex stores pass true, the neutral
// and osmotic stores pass false.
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
  // The stores write their slots straight after the size test, so execution must end here or those
  // writes would run past the end of the array.
  FatalStop();
}

// Valid indices run from 1 to n inclusive. With n = 0 there is no valid index, so asking for the
// split of a species kind that is absent from the problem ends here too.
void SelectedRangeError(const char* kind, int64 i, int64 n, const char* plural, const char* routine) {
  IO::write(iMsgUnit, "(/, 1X, A, A, A, I0, A, /, 1X, A, I0, A, A, A, /, 1X, A, A, A, /, 1X, A)", "Error: the selected ",
            kind, " (", i, ") must be between", "1 and ", n, " (which is the total number of ", plural, " in the",
            "current problem). Stop in routine ", routine, " (module", "Tessel_routines).");
  FatalStop();
}

void PrintLabelled(const char* label, int64 i, const real16& value) {
  IO::write(iDiaUnit, "(1X, A20, A, I3, A, ES40.33)", label, "(", i, ") = ", value);
}

// One routine serves both ion kinds, and lCat picks the species count, the labels and the set of
// sums. The values are recomputed from the shared sums with the same coefficients as in lnCations
// and lnAnions, so a coefficient changed there must be changed here as well.
void PrintIonTerms(bool lCat, const Array1<int64>& iSel, const Array1<real16>& lnAct) {
  const int64 n = lCat ? NC : NA;
  IO::write(iDiaUnit, "(/, /, 1X, A, A, A)", std::string(20, '*'),
            lCat ? " Cation Act. Coeff. Terms " : " Anion Act. Coeff. Terms ", std::string(20, '*'));
  IO::write(iDiaUnit, "(A)", " ");
  // FFunc is printed once, ahead of the species, because it does not depend on the ion. Its share
  // in an ion's result is FFunc times the squared charge, a product that is not listed below.
  IO::write(iDiaUnit, "(/, 1X, A, ES40.33)", "FFunc = ", FFunc);
  IO::write(iDiaUnit, "(A)", " ");
  // Species that were not selected are listed too, with selection value 0 and a final logarithm of
  // 0. The model switches are not consulted either, so a term can be printed although the result
  // above it left that term out.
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
      // These two lines show the halves of zM * (C0ca_T + C1ca_Tb), which lnCations adds as a
      // single product.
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
      // As with cations, the charge multiplies two totals that are the same for all anions, so
      // these lines differ between anions through the charge alone.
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

// Checks for pure water, lets Core sum the terms, then fills the split and prints if asked. The
// sums come from shared state and not from the arguments, so they must already have been evaluated
// for this composition. iUserCation(1) = 1 requests the split and iUserCation(2) is the index of
// the cation to split.
void nCation(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
             const Array1<int64>& iCatArray, Array1<real16>& lnCatActArray, const Array1<int64>& iUserCation,
             Array1<real16>& UserCation) {
  // This early exit also bypasses the split and the print, so UserCation keeps its earlier
  // contents. Entries of lnCatActArray that are not selected stay as they were, whereas the normal
  // path sets them to 0.
  if (ZeroSolution(mNeut)) {
    for (int64 M = 1; M <= NC; ++M)
      if (iCatArray(M) == 1) lnCatActArray(M) = 0;
    return;
  }
  Core<real16>::lnCations(iCatArray, lnCatActArray);
  if (iUserCation(1) == 1) StoreCation(UserCation, nContribs, iUserCation(2));
  // Printing comes last because it also shows the finished logarithms.
  if (DiagnosticFlags_routines::lPrintCation) PrintIonTerms(true, iCatArray, lnCatActArray);
}

// Anion counterpart of nCation, with the same order of steps and the same need for sums evaluated
// beforehand. iUserAnion(1) switches the split on and iUserAnion(2) names the anion.
void nAnion(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
            const Array1<int64>& iAnArray, Array1<real16>& lnAnActArray, const Array1<int64>& iUserAnion,
            Array1<real16>& UserAnion) {
  if (ZeroSolution(mNeut)) {
    for (int64 X = 1; X <= NA; ++X)
      if (iAnArray(X) == 1) lnAnActArray(X) = 0;
    return;
  }
  Core<real16>::lnAnions(iAnArray, lnAnActArray);
  if (iUserAnion(1) == 1) StoreAnion(UserAnion, nContribs, iUserAnion(2));
  if (DiagnosticFlags_routines::lPrintAnion) PrintIonTerms(false, iAnArray, lnAnActArray);
}

// Splits ln(activity coefficient) of cation M over 33 numbered slots. A slot number means the same
// kind of interaction in all five Store routines, so results can be compared slot by slot; kinds
// that cannot act on a cation directly get 0. The writes are fixed at 33 slots, so nRequired must
// be at least 33 for the size test to cover them.
void StoreCation(Array1<real16>& UserCation, int64 nRequired, int64 M) {
  if (UserCation.extent() < nRequired) ContribSizeError("UserCation", UserCation.extent(), nRequired, "StoreCation", true);
  // The range test has to come before CatCHRG(M) and the other per-cation sums are indexed with M.
  if (M < 1 || M > NC) SelectedRangeError("cation", M, NC, "cations", "StoreCation");
  const real16 zM = CatCHRG(M), zM2 = zM * zM, Z = ZFunc;
  // Returns a reference, so assigning to u(k), even in a chain such as u(15) = u(16) = 0, writes
  // into the caller's array.
  auto u = [&UserCation](int64 k) -> real16& { return UserCation(k); };
  // Takes DHT_F here, where lnCations multiplies the squared charge by FFunc. The other terms in
  // zM2 are booked under their own interaction kind below. For a charge of 2 this slot is 4 *
  // DHT_F.
  u(1) = zM2 * DHT_F;
  u(2) = 2 * B0Ma_M(M);
  // Two sources meet in this slot: the sum specific to cation M, and a part that acts on any ion
  // through its squared charge, built from the difference of the Ta and Tb totals over the ionic
  // strength.
  u(3) = 2 * B1Ma_M(M) + PerI(zM2 * (B1ca_Ta - B1ca_Tb));
  u(4) = 2 * B2Ma_M(M) + PerI(zM2 * (B2ca_Ta - B2ca_Tb));
  // The charge enters to the first power here. For a charge of 2 the slot is Z * C0Ma_M(M) + 2 *
  // C0ca_T.
  u(5) = Z * C0Ma_M(M) + zM * C0ca_T;
  // Three parts: the cation's own sum, a linear charge term and a squared charge term. Within the
  // last one ZFunc multiplies only the Tb total, so the difference cannot be shortened to the
  // plain Ta - Tb form of the slots for B1 and B2.
  u(6) = 4 * Z * C1Ma_M(M) + zM * C1ca_Tb + PerI(zM2 * (C1ca_Ta - Z * C1ca_Tb));
  u(7) = 2 * Theta_Mc_M(M);
  u(8) = 2 * Etheta_Mc_M(M) + zM2 * EdTheta_cc_T;
  u(9) = 2 * Theta_S_Mc_M(M) + PerI(zM2 * (Theta_S_cc_Ta - Theta_S_cc_Tb));
  u(10) = Psi_Mca_M(M);
  u(11) = 0;
  // Slot 10 is the cation-cation-anion kind and slot 14 the anion-anion-cation kind. For a cation
  // they take Psi_Mca_M and Psi_aaM_M respectively; StoreAnion fills the same two slots from its
  // own pair.
  u(12) = zM2 * EdTheta_aa_T;
  // There is no direct term between two anions for a cation, hence 0. The next two slots are still
  // not empty, because anion mixing that varies with ionic strength reaches a cation through its
  // squared charge.
  u(13) = PerI(zM2 * (Theta_S_aa_Ta - Theta_S_aa_Tb));
  u(14) = Psi_aaM_M(M);
  u(15) = u(16) = u(17) = 0;
  u(18) = 2 * Lambda_nM_M(M);
  u(19) = 0;
  u(20) = Eta_nMa_M(M);
  // The per-cation sum belongs to the neutral-cation kind. The neutral-anion slot that follows has
  // just the squared charge part.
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

// Mirror image of StoreCation: direct anion mixing goes to slots 11 to 13, while the cation mixing
// slots 8 and 9 keep just their squared charge part. The slot numbers must not be swapped along
// with the roles, since slot 7 stays cation-cation and is therefore 0 here.
void StoreAnion(Array1<real16>& UserAnion, int64 nRequired, int64 X) {
  if (UserAnion.extent() < nRequired) ContribSizeError("UserAnion", UserAnion.extent(), nRequired, "StoreAnion", true);
  if (X < 1 || X > NA) SelectedRangeError("anion", X, NA, "anions", "StoreAnion");
  const real16 zX = AnCHRG(X), zX2 = zX * zX, Z = ZFunc;
  auto u = [&UserAnion](int64 k) -> real16& { return UserAnion(k); };
  u(1) = zX2 * DHT_F;
  u(2) = 2 * B0cX_X(X);
  u(3) = 2 * B1cX_X(X) + PerI(zX2 * (B1ca_Ta - B1ca_Tb));
  u(4) = 2 * B2cX_X(X) + PerI(zX2 * (B2ca_Ta - B2ca_Tb));
  // zX enters to the first power, so the sign held in AnCHRG carries into this slot, unlike in the
  // terms with zX2.
  u(5) = Z * C0cX_X(X) + zX * C0ca_T;
  u(6) = 4 * Z * C1cX_X(X) + zX * C1ca_Tb + PerI(zX2 * (C1ca_Ta - Z * C1ca_Tb));
  u(7) = 0;
  u(8) = zX2 * EdTheta_cc_T;
  u(9) = PerI(zX2 * (Theta_S_cc_Ta - Theta_S_cc_Tb));
  // The cation-cation-anion kind stays in slot 10, so Psi_ccX_X goes here and Psi_Xac_X in slot
  // 14, the reverse of the order in which lnAnions adds them.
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
  // For pure water the selected logarithms are 0, and the split and the print are skipped as they
  // are for ions.
  if (ZeroSolution(mNeut)) {
    for (int64 N = 1; N <= NN; ++N)
      if (iNeutArray(N) == 1) lnNeutActArray(N) = 0;
    return;
  }
  // The split and the print below read the same shared sums as this call, and the print also needs
  // lnNeutActArray filled.
  Core<real16>::lnNeutrals(iNeutArray, lnNeutActArray);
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

// Neutrals carry no charge, so the charge-weighted parts of the ion splits have no counterpart
// here and the slots are plain multiples of the per-species sums. As in the ion stores, 33 slots
// are written whatever nRequired says.
void StoreNeutral(Array1<real16>& UserNeutral, int64 nRequired, int64 N) {
  if (UserNeutral.extent() < nRequired)
    ContribSizeError("UserNeutral", UserNeutral.extent(), nRequired, "StoreNeutral", false);
  if (N < 1 || N > NN) SelectedRangeError("neutral species", N, NN, "neutrals", "StoreNeutral");
  auto u = [&UserNeutral](int64 k) -> real16& { return UserNeutral(k); };
  // Slots 1 to 14 are the ion-only kinds, which add nothing directly to a neutral.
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
  // Two sums share this slot because a pair of unlike neutrals meets in two ways: N once with the
  // other species twice, factor 3, and N twice with the other once, factor 6. The print lists them
  // separately.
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

// T24 moves to column 24 before the equals sign. A label starts in column 2, so 22 characters is
// the longest that fits; "0.5 * LambdaStar_n2_Ta" uses exactly that.
void PrintValueLine(const char* label, const real16& value) {
  IO::write(iDiaUnit, "(1X, A, T24, A, ES40.33)", label, " = ", value);
}

// Extended totals enter only when they are non-zero.
template <typename Num>
inline void AddNonZero(Num& S, const Num& term, const Num& total) {
  // A NaN total compares unequal to 0, so it is still added and shows in the result instead of
  // being dropped.
  if (total != 0) S += term;
}

} // namespace

// Delivers the osmotic coefficient and ln(water activity) together, since the second is computed
// from the first. iUserOsmCoeff needs just its switch in element 1, because these totals belong to
// the whole solution and there is no species to choose.
void nOsmCoeff(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
               real16& OsmCoeff, real16& lnAw, const int64& iCalcOsm, const int64& iCalcAw,
               const Array1<int64>& iUserOsmCoeff, Array1<real16>& UserOsmCoeff) {
  // Must come before OsmCoeffOf, which divides by SumMol. The values set here are the pure water
  // limit: coefficient 1 and water activity 1, whose logarithm is 0.
  if (ZeroSolution(mNeut)) {
    OsmCoeff = 1;
    lnAw = 0;
    return;
  }
  Core<real16>::OsmCoeffOf(OsmCoeff, lnAw);
  if (iUserOsmCoeff(1) == 1) StoreOsmCoeff(UserOsmCoeff, nContribs);
  if (DiagnosticFlags_routines::lPrintOsm) {
    IO::write(iDiaUnit, "(/, /, 1X, A, A, A)", std::string(20, '*'), " Osmotic Coefficient Terms ",
              std::string(20, '*'));
    // The four flags are printed first because they tell which of the totals listed below entered
    // the sum; the totals themselves are printed regardless.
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

// The slots hold the terms of the inner sum S of OsmCoeffOf, not shares of the coefficient itself.
// With all term groups switched on, the coefficient is 1 + (2 / SumMol) times the sum of the
// slots, apart from rounding. The model switches are not tested here.
void StoreOsmCoeff(Array1<real16>& UserOsmCoeff, int64 n) {
  // A negative extent is counted as 0, so the error message reports a size of 0.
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
  // OsmCoeffOf adds Ionstr * (EdTheta_cc_T + EdTheta_aa_T) as one product. Here it is divided
  // between this slot and slot 12, so that cation and anion mixing stay apart.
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
  // Terms are gathered in a local sum by group: ions, neutrals, then the extended parameters. The
  // cross terms between neutrals and ions need both presence flags, so they sit in inner tests.
  real16 G = 0;
  if (IonsPresent) {
    G += DHT_G;
    // The excess energy takes the Tb totals of B1 and B2, while the osmotic coefficient takes the
    // Ta totals. The two sets are not interchangeable, as the ion splits make use of their
    // difference.
    G += 2 * (B0ca_T + B1ca_Tb + B2ca_Tb);
    // ZFunc multiplies both C totals here, whereas OsmCoeffOf applies it to C0ca_T and adds
    // C1ca_Ta without it.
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
    // The flags test whether an extended parameter group is in use, and AddNonZero then leaves out
    // single totals that are 0.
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
  // UserGex has a switch but no species index, as for the osmotic coefficient.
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

// The slots already include their coefficients, so with all term groups switched on they add up to
// GexRT itself, apart from rounding. That differs from StoreOsmCoeff, whose slots still need the
// factor 2 / SumMol and the added 1.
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
  // The four mixing totals that nGexRT sums inside one bracket are spread over slots 7, 8, 11 and
  // 12, each with the factor 2 taken inside.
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

// Pure water: nothing depends on the composition, so every selected ln(gamma) is 0.
template <typename Num>
bool Core<Num>::ZeroSolution(const Array1<Num>& mNeut) {
  // The comparison is exact, so even a tiny ionic strength counts as a solution. At zero ionic
  // strength no ions remain, which leaves just the neutrals to check; with NN = 0 the loop does
  // not run and the answer is true.
  if (Ionstr != 0) return false;
  for (int64 i = 1; i <= NN; ++i)
    if (mNeut(i) != 0) return false;
  return true;
}

// Sums the model terms for the selected cations. A selection of 0 stores 0, 1 computes, and other
// values stop the run. The coefficients here are repeated in PrintIonTerms and StoreCation, so the
// three must be kept in step.
template <typename Num>
void Core<Num>::lnCations(const Array1<int64>& iCatArray, Array1<Num>& lnCatActArray) {
  for (int64 M = 1; M <= NC; ++M) {
    if (iCatArray(M) == 0) {
      lnCatActArray(M) = 0;
      continue;
    }
    if (iCatArray(M) != 1) SelectionError("iCatArray(", M, iCatArray(M), "nCation");
    const Num zM = CatCHRG(M), zM2 = CatCHRGSqr(M);
    // Added left to right, as the one expression of the model reads.
    Num ln = mul(zM2, FFunc);
    // The order and grouping of these additions affect the last digits, because floating-point
    // addition is not associative. Regrouping terms could change results slightly.
    ln = add(ln, mul(2, add(add(B0Ma_M(M), B1Ma_M(M)), B2Ma_M(M))));
    // Expands to ZFunc * C0Ma_M + 4 * ZFunc * C1Ma_M, which is how the print and the split show
    // it.
    ln = add(ln, mul(ZFunc, add(C0Ma_M(M), mul(4, C1Ma_M(M)))));
    ln = add(ln, mul(2, add(Theta_Mc_M(M), Etheta_Mc_M(M))));
    ln = add(ln, Psi_Mca_M(M));
    ln = add(ln, Psi_aaM_M(M));
    ln = add(ln, mul(zM, add(C0ca_T, C1ca_Tb)));
    if (SymmetricalMixTerms) ln = add(ln, mul(2, Theta_S_Mc_M(M)));
    if (NeutralsPresent) ln = add(ln, add(mul(2, Lambda_nM_M(M)), Eta_nMa_M(M)));
    if (ExtendedBinaryParams && NeutralsPresent) ln = add(ln, mul(2, LambdaStar_nM_M(M)));
    // The nested form expands to 3 * Mu_n2M_M + 6 * Mu_nnM_M + Nu_nM2_M + Nu_nMc_M. With sums of
    // 1, 2, 0 and 0 it gives 3 * (1 + 4) = 15, the same as 3 + 12 from slots 26 and 27.
    if (ExtendedTernaryParams && NeutralsPresent)
      ln = add(ln, add(add(mul(3, add(Mu_n2M_M(M), mul(2, Mu_nnM_M(M)))), Nu_nM2_M(M)), Nu_nMc_M(M)));
    lnCatActArray(M) = ln;
  }
}

// Same scheme as lnCations with the roles of the ions exchanged. PrintIonTerms and StoreAnion
// repeat these coefficients.
template <typename Num>
void Core<Num>::lnAnions(const Array1<int64>& iAnArray, Array1<Num>& lnAnActArray) {
  for (int64 X = 1; X <= NA; ++X) {
    if (iAnArray(X) == 0) {
      lnAnActArray(X) = 0;
      continue;
    }
    if (iAnArray(X) != 1) SelectionError("iAnArray(", X, iAnArray(X), "nAnion");
    const Num zX = AnCHRG(X), zX2 = AnCHRGSqr(X);
    // Added left to right, as the one expression of the model reads.
    Num ln = mul(zX2, FFunc);
    ln = add(ln, mul(2, add(add(B0cX_X(X), B1cX_X(X)), B2cX_X(X))));
    ln = add(ln, mul(ZFunc, add(C0cX_X(X), mul(4, C1cX_X(X)))));
    ln = add(ln, mul(2, add(Theta_Xa_X(X), Etheta_Xa_X(X))));
    ln = add(ln, Psi_Xac_X(X));
    ln = add(ln, Psi_ccX_X(X));
    // This is the one term linear in the charge, so it depends on the sign stored in AnCHRG, while
    // the leading term uses the squared charge.
    ln = add(ln, mul(zX, add(C0ca_T, C1ca_Tb)));
    if (SymmetricalMixTerms) ln = add(ln, mul(2, Theta_S_Xa_X(X)));
    if (NeutralsPresent) ln = add(ln, add(mul(2, Lambda_nX_X(X)), Eta_ncX_X(X)));
    if (ExtendedBinaryParams && NeutralsPresent) ln = add(ln, mul(2, LambdaStar_nX_X(X)));
    if (ExtendedTernaryParams && NeutralsPresent)
      ln = add(ln, add(add(mul(3, add(Mu_n2X_X(X), mul(2, Mu_nnX_X(X)))), Nu_nX2_X(X)), Nu_nXa_X(X)));
    lnAnActArray(X) = ln;
  }
}

// Neutral counterpart without charge terms. The molality of N is not tested, so a selected neutral
// at zero molality still gets a value from its interactions with the other solutes.
template <typename Num>
void Core<Num>::lnNeutrals(const Array1<int64>& iNeutArray, Array1<Num>& lnNeutActArray) {
  for (int64 N = 1; N <= NN; ++N) {
    if (iNeutArray(N) == 0) {
      lnNeutActArray(N) = 0;
      continue;
    }
    if (iNeutArray(N) != 1) SelectionError("iNeutArray(", N, iNeutArray(N), "nNeutral");
    Num ln = 0;
    ln += 2 * (Lambda_N2_N(N) + Lambda_Nn_N(N)) + 3 * Mu_N3_N(N);
    // The tests on IonsPresent keep ion sums out of a solution that holds just neutrals.
    // NeutralsPresent is not tested in this routine.
    if (IonsPresent) ln += 2 * (Lambda_Nc_N(N) + Lambda_Na_N(N)) + Eta_Nca_N(N);
    if (ExtendedBinaryParams) {
      ln += LambdaStar_N2_N(N);
      if (IonsPresent) ln += 2 * LambdaStar_Nc_N(N) + 2 * LambdaStar_Na_N(N);
    }
    if (ExtendedTernaryParams) {
      ln += 3 * Mu_Nn2_N(N) + 6 * Mu_N2n_N(N) + 6 * Mu_Nnn_N(N);
      if (IonsPresent)
        ln += 6 * Mu_N2c_N(N) + 6 * Mu_Nnc_N(N) + 6 * Mu_N2a_N(N) + 6 * Mu_Nna_N(N) + Num(0.5Q) * Nu_Nc2_N(N) +
              Nu_Ncc_N(N) + Num(0.5Q) * Nu_Na2_N(N) + Nu_Naa_N(N);
    }
    lnNeutActArray(N) = ln;
  }
}

// Builds the sum S of interaction terms, then scales it into the osmotic coefficient and derives
// ln(water activity). Callers must rule out pure water first, since SumMol is a divisor.
template <typename Num>
void Core<Num>::OsmCoeffOf(Num& OsmCoeff, Num& lnAw) {
  Num S = 0;
  if (IonsPresent) {
    S += DHT_O;
    S += B0ca_T;
    S += B1ca_Ta;
    S += B2ca_Ta;
    S += ZFunc * C0ca_T;
    S += C1ca_Ta;
    S += Theta_cc_T;
    S += ETheta_cc_T;
    // Mixing that changes with ionic strength adds this derivative term for cations and anions
    // together, on top of the two ETheta totals.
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
    S += Num(0.5Q) * Lambda_n2_T;
    S += Lambda_nn_T;
    S += Mu_n3_T;
    if (IonsPresent) {
      S += Lambda_nc_T;
      S += Lambda_na_T;
      S += Eta_nca_T;
    }
    if (ExtendedBinaryParams) {
      // Both arguments after S must have type Num for template deduction to succeed, which is
      // another reason to convert the literal 0.5Q.
      AddNonZero(S, Num(0.5Q) * LambdaStar_n2_Ta, LambdaStar_n2_Ta);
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
        AddNonZero(S, Num(0.5Q) * Nu_nc2_T, Nu_nc2_T);
        AddNonZero(S, Nu_ncc_T, Nu_ncc_T);
        AddNonZero(S, Num(0.5Q) * Nu_na2_T, Nu_na2_T);
        AddNonZero(S, Nu_naa_T, Nu_naa_T);
      }
    }
  }
  // With SumMol = 2 and S = -0.1 the coefficient is 1 + (2 / 2) * -0.1 = 0.9.
  OsmCoeff = 1 + (2 / SumMol) * S;
  // Uses the coefficient just computed, so the order of these two lines matters. Continuing the
  // example with about 0.018015 kg/mol for water, ln(water activity) is -(0.018015 * 2 * 0.9), or
  // about -0.0324.
  lnAw = -((Num(MolarMassWaterKg) * SumMol) * OsmCoeff);
}

// The Core member templates are defined in this source file, so other translation units can link
// to them only through explicit instantiations. A new member template defined here, or a changed
// signature, needs a matching line in this macro.
#define TESSEL_SPECIES_INSTANTIATE(Num)                                         \
  template bool Core<Num>::ZeroSolution(const Array1<Num>&);                  \
  template void Core<Num>::lnCations(const Array1<int64>&, Array1<Num>&);     \
  template void Core<Num>::lnAnions(const Array1<int64>&, Array1<Num>&);      \
  template void Core<Num>::lnNeutrals(const Array1<int64>&, Array1<Num>&);    \
  template void Core<Num>::OsmCoeffOf(Num&, Num&);
// Two versions are generated. The public routines above call the real16 one.
TESSEL_SPECIES_INSTANTIATE(real16)
TESSEL_SPECIES_INSTANTIATE(double)
#undef TESSEL_SPECIES_INSTANTIATE


} // namespace Tessel_routines

// Tessel_routines_print.cpp
// The sums-and-totals listing of the core (BRN.dia).
#include "activity/Tessel_routines.hpp"

#include <string>

#include "activity/DHConstant_routines.hpp"
#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/ParamArrays_routines.hpp"

namespace Tessel_routines {

using namespace Tessel_related;
using namespace ParamArrays_routines;
using namespace FUNCTIONOBJECTS_RELATED;
using DHConstant_routines::Aphi;
using FatalStop_routines::iDiaUnit;
using Strings_routines::padField;

// ------------------------------------------------------------------------------------------
// The sums-and-totals listing (BRN.dia)

namespace {

// Lists the stored parameter values of a pair object together with the species pairs that use each
// one. The object keeps each value once and iValue(j, l) holds its number, so the table has to be
// searched backwards, value by value. Pairs whose number lies outside 1..nValues are left out.
// Kind, two letters such as "ca" or "nc", affects the column headings only; which indices are
// scanned comes from the object.
void PrintPairObject(const COEFFPAIRSPECIESDESCR& Obj, const char* Label, const char* ObjName, const char* Kind) {
  const std::string dashes(60, '-');
  // An empty object gets a two-rule notice instead of a table, so the listing still shows that the
  // object was looked at and held nothing.
  if (Obj.nValues < 1) {
    IO::write(iDiaUnit, "(/, /, 1X, A, /, 1X, A, A, A, A, /, 1X, A)", dashes, "There are no ", Label,
              " values stored in ", ObjName, dashes);
    return;
  }
  // Kind is copied to a std::string so that == compares the text; on the bare pointers it would
  // compare addresses.
  const std::string k = Kind;
  // The first letter picks head1 and the second picks head2. For "nc" this gives "Neutral no." and
  // "Cation no."; for "aa" it gives "Anion no." twice. An unlisted Kind would fall through to
  // "Neutral no." and "Anion no.".
  const char* head1 = (k == "ca" || k == "cc") ? "Cation no." : (k == "aa" ? "Anion no." : "Neutral no.");
  const char* head2 = (k == "nc" || k == "cc") ? "Cation no." : "Anion no.";
  IO::write(iDiaUnit, "(/, /, 1X, A, /, 1X, A, I2, A, A, A, A, /, 1X, A, /, 3X, A, T10, A, T24, A, T38, A)", dashes,
            "List of ", Obj.nValues, " ", Label, " values stored in ", ObjName, dashes, "I", head1, head2, "Value");
  // Having v outermost groups the rows by value, not by species. With iValue(1, 2) = iValue(3, 1)
  // = 2, both pairs follow each other under v = 2. The scan covers the whole nSpecies1 by
  // nSpecies2 table without a j < l limit, so a like-sign pair appears in both orders if its
  // number is stored in both.
  for (int64 v = 1; v <= Obj.nValues; ++v)
    for (int64 j = 1; j <= Obj.nSpecies1; ++j)
      for (int64 l = 1; l <= Obj.nSpecies2; ++l)
        if (Obj.iValue(j, l) == v)
          IO::write(iDiaUnit, "(1X, I3, 8X, I3, 8X, I3, 8X, ES11.4)", v, j, l, Obj.Values(v));
}

// Counterpart of PrintPairObject for objects with one species index: the same search by value
// number, but over iValue(j). The heading is fixed to neutrals, so an object indexed by ions would
// be mislabelled.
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

// ES40.33 gives 34 significant digits, about what binary128 carries. The width is just enough:
// sign, one digit, point, 33 decimals and a four-character exponent make 40. The label brings its
// own equals sign and padding, so values line up only where the callers' labels have equal length.
void PrintTotal(const char* label, const real16& value) { IO::write(iDiaUnit, "(1X, A, ES40.33)", label, value); }

// Prints rows 1..n of one per-species sum. N is the fixed capacity of the array, n the number of
// species in the model, so n must not exceed N; entries beyond n are not read.
template <int64 N>
void PrintSumRows(const char* name, const FixedArray<real16, N>& sum, int64 n, bool lFirstWrite) {
  for (int64 i = 1; i <= n; ++i) {
    // The two layouts exist because of name length. T19 puts the equals sign in a fixed column,
    // which works up to 12 characters: "Theta_S_Mc_M" fills columns 2 to 13 and "(", I3 and ")"
    // end at 18. A 15-character name such as "LambdaStar_nM_M" would reach column 21 and be partly
    // overwritten, so it needs the untabbed form.
    if (lFirstWrite)
      IO::write(iDiaUnit, "(1X, A, A, I3, A, T19, A, ES40.33)", name, "(", i, ")", " = ", sum(i));
    else
      IO::write(iDiaUnit, "(1X, A, A, I3, A, ES40.33)", name, "(", i, ") = ", sum(i));
  }
}

// Heading with a rule above and below, for the start of a species class. The caller counts the
// title's characters: "Individual sums for each CATION" takes 31. A negative count would become a
// huge size_t and make the string constructor throw.
void PrintSumHead(const char* title, int64 nDashes) {
  const std::string d(static_cast<size_t>(nDashes), '-');
  IO::write(iDiaUnit, "(/, 1X, A, /, 1X, A, /, 1X, A)", d, title, d);
}

// Lighter heading, underlined only, for the extended groups inside a class.
void PrintExtHead(const char* title, int64 nDashes) {
  IO::write(iDiaUnit, "(/, 1X, A, /, 1X, A)", title, std::string(static_cast<size_t>(nDashes), '-'));
}

} // namespace

// Writes a snapshot of the binary128 core and changes none of its state. Only T, P, the molalities
// and the selection arrays come from the arguments; the totals, sums and presence flags are read
// from what the last core call left behind. It therefore has to follow a core call made with these
// same arguments, or the molalities would stand beside results of another composition.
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
  // Largest of the three counts, so the longest column sets the table length. For NC = 3, NA = 5,
  // NN = 2 the first test fails, NA > NN holds, and 5 rows are written.
  const int64 nRows = NC > NA ? (NC > NN ? NC : NN) : (NA > NN ? NA : NN);
  for (int64 i = 1; i <= nRows; ++i) {
    // Each row is built in a blank buffer so that a class that has run out of species leaves a gap
    // and the columns to its right stay in place.
    std::string line(100, ' ');
    std::string f;
    // Columns are counted from 1, hence col - 1. Replacing exactly text.size() characters keeps
    // the buffer length, so one field cannot shift another. The last field starts at 63 and is
    // three wide, well inside the 100 blanks.
    auto put = [&line](size_t col, const std::string& text) { line.replace(col - 1, text.size(), text); };
    IO::writeText(f, 3, "(I3)", i);
    put(1, f);
    if (i <= NC) {
      // Names are padded and then cut to 10 characters, filling columns 8 to 17. A longer name
      // would otherwise run into the reference number at column 19.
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
    // The rounded integer charge stands beside the real one because they serve different purposes:
    // integers index the E-theta tables, while the squared real charge enters terms such as
    // theta_S.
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
    // Selection and presence are independent. A cation with zero molality may still be selected,
    // and then shows 1 under iCatArray and F under lCation.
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
  // Aphi belongs to DHConstant_routines; the values after it are the core's own. The three
  // ionic-strength lines can be checked against each other: I = 4 should show 2 and 0.25.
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
  // These and the extended totals below are printed whatever the model flags say, so the listing
  // keeps the same lines for every model. The flags in section 3 tell whether the extended sets
  // are in use.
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
    // Like-sign alphas matter only to the symmetrical-mixing terms, so their objects are listed
    // only when those terms are switched on.
    if (SymmetricalMixTerms) {
      PrintPairObject(Alpha_cc_Obj, "alpha_cc(cc)", "Alpha_cc_Obj", "cc");
      PrintPairObject(Alpha_aa_Obj, "alpha_aa(aa)", "Alpha_aa_Obj", "aa");
    }
  }
  if (NeutralsPresent && ExtendedBinaryParams) PrintSingleObject(Alpha_n2_Obj, "alpha_n2(n)", "Alpha_n2_Obj");
  // Neutral-ion objects need both classes present, unlike the single-neutral object above, which
  // needs no ions.
  if (IonsPresent && NeutralsPresent && ExtendedBinaryParams) {
    PrintPairObject(Alpha_nc_Obj, "alpha_nc(nc)", "Alpha_nc_Obj", "nc");
    PrintPairObject(Alpha_na_Obj, "alpha_na(na)", "Alpha_na_Obj", "na");
  }

  // 10. Per-species sums
  if (NC > 0) {
    // A zero in these rows can simply mean that the species was not selected; compare the
    // iCatArray column in section 5. All 17 cation sums of Core are named here by hand, so a newly
    // added sum needs its own line.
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
    // The short Mu and Nu names would fit the tabbed layout, but they share the untabbed form of
    // the extended group.
    PrintSumRows("Mu_n2M_M", Mu_n2M_M, NC, false);
    PrintSumRows("Mu_nnM_M", Mu_nnM_M, NC, false);
    PrintSumRows("Nu_nM2_M", Nu_nM2_M, NC, false);
    PrintSumRows("Nu_nMc_M", Nu_nMc_M, NC, false);
  }
  if (NA > 0) {
    PrintSumHead("Individual sums for each ANION", 30);
    // Same order as the cation block, term by term, so B0cX_X here corresponds to B0Ma_M there.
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
    // Neutrals have 20 sums, not 17, and their grouping differs from that of the ions: six base
    // sums, three extended binary and eleven extended ternary.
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

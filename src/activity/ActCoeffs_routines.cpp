// ActCoeffs_routines.cpp
#include "activity/ActCoeffs_routines.hpp"

#include <new>
#include <string>

#include "activity/DerivCheck_routines.hpp"
#include "activity/Tessel_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "species/Tessel_related.hpp"

namespace ActCoeffs_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iDiaUnit;
using FatalStop_routines::iMsgUnit;
using Tessel_routines::nContribs;

namespace {

//! Names of the 33 contribution kinds, as the listing prints them.
const FixedArray<const char*, nContribs> ContribName = {{
    "DH",        "B0ca",          "B1ca",          "B2ca",          "C0ca",       "C1ca",
    "Theta_cc",   "ETheta_cc", "Theta_S_cc",    "Psi_cca",       "Theta_aa",      "ETheta_aa",  "Theta_S_aa",
    "Psi_aac",    "Lambda_n2", "Mu_n3",         "Lambda_nn",     "Lambda_nc",     "Lambda_na",  "Eta_nca",
    "LambdaStar_nc", "LambdaStar_na", "LambdaStar_n2", "Mu_n2n", "Mu_nnn",        "Mu_n2c",     "Mu_nnc",
    "Mu_n2a",     "Mu_nna",    "Nu_nc2",        "Nu_ncc",        "Nu_na2",        "Nu_naa"}};

// Chooses the count, selection array, control element and property routine in SpeciesTest, so that
// one body serves the three checks.
enum class Kind { Cation, Anion, Neutral };

// The percentage line of a block; with a numerical value of exactly 0 there is no percentage to
// give, so the field shows a hyphen as the contribution notes do.
void WritePercent(int64 col, const real16& direct, const real16& numerical) {
  // Only an exact zero is caught, as it would be the divisor below. The text is 11 characters wide
  // like the ES11.4 field, which keeps the trailing label in the same column.
  if (numerical == 0) {
    IO::write(iDiaUnit, "(T" + std::to_string(col) + ", A11, 13X, A)", "  -        ", "(% diff.)");
  } else {
    // The deviation is relative to the numerical value and keeps its sign: direct 0.99 against
    // numerical 1.00 gives -1.
    IO::write(iDiaUnit, "(T" + std::to_string(col) + ", ES11.4, 13X, A)", 100 * (direct - numerical) / numerical,
              "(% diff.)");
  }
}

// Compares ln(gamma) of each selected species, and its separate contributions, with values from
// numerical differentiation. The work is split into two loops: all direct values are collected
// first from one core evaluation, and only then is SetCalc called, so nothing SetCalc does to the
// core can affect them.
void SpeciesTest(Kind kind, const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                 const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                 const Array1<int64>& iNeutArray) {
  using namespace Tessel_related;
  const int64 N = kind == Kind::Cation ? NC : (kind == Kind::Anion ? NA : NN);
  const Array1<int64>& S = kind == Kind::Cation ? iCatArray : (kind == Kind::Anion ? iAnArray : iNeutArray);
  const char* routine = kind == Kind::Cation ? "CheckCation" : (kind == Kind::Anion ? "CheckAnion" : "CheckNeutral");
  // SetCalc is told the kind of species by this number: 1 cation, 2 anion, 3 neutral.
  const int64 iType = kind == Kind::Cation ? 1 : (kind == Kind::Anion ? 2 : 3);

  // M counts the selected species, and c below numbers them without gaps. With S = 0, 1, 1 there
  // are M = 2 columns, and species k = 3 uses column c = 2.
  int64 M = 0;
  for (int64 k = 1; k <= N; ++k)
    if (S(k) == 1) ++M;
  Array1<Array1<real16>> lnAct_Contrib;  // 33 rows, one column per selected species
  // Running out of memory is turned into a message and a FatalStop, so the exception does not pass
  // to the caller.
  try {
    lnAct_Contrib.allocate(M);
    for (int64 c = 1; c <= M; ++c) lnAct_Contrib(c).allocate(nContribs);
  } catch (const std::bad_alloc&) {
    IO::write(iMsgUnit, "(/, 1X, A, A, A, A, /, 1X, A, I0, A, I0, A, I0, A, /, 1X, A, A, A)",
              "Error: unable to allocate array ", "\"", "lnAct_Contrib", "\", of dimensions", "(", nContribs, ",", M,
              "). The value of iError is ", int64{1}, ". Stop in", "routine ", routine,
              " (module ActCoeffs_routines).");
    FatalStop();
  }
  FixedArray<bool, 10> control;
  // Asks the core for this one kind only; the elements match lCoreControl, 3 for cations, 4 for
  // anions and 5 for neutrals.
  control(kind == Kind::Cation ? 3 : (kind == Kind::Anion ? 4 : 5)) = true;
  Array1<int64> iEmpty, iReq;
  Array1<real16> rEmpty, lnLocal, numContrib;
  // The zero-length pair goes to the core, from which no contributions are wanted here. iReq
  // carries the request to the property routines: element 1 switches it on and element 2 names the
  // species.
  iEmpty.allocate(0);
  rEmpty.allocate(0);
  iReq.allocate(2);
  // Indexed by the species number k, so it needs all N elements, unlike lnAct_Contrib, which is
  // indexed by the running number c.
  lnLocal.allocate(N);
  numContrib.allocate(nContribs);

  // Must run before the property routines, which work from the state it leaves.
  Tessel_routines::CalcPitzerCore(T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray, control, iEmpty, rEmpty);
  iReq(1) = 1;
  int64 c = 0;
  for (int64 k = 1; k <= N; ++k) {
    if (S(k) != 1) continue;
    iReq(2) = k;
    ++c;
    // One call is made per selected species because a request names a single species. The full
    // selection S is passed each time, while the contributions of species k go to column c.
    if (kind == Kind::Cation)
      Tessel_routines::nCation(mCat, mAn, mNeut, S, lnLocal, iReq, lnAct_Contrib(c));
    else if (kind == Kind::Anion)
      Tessel_routines::nAnion(mCat, mAn, mNeut, S, lnLocal, iReq, lnAct_Contrib(c));
    else
      Tessel_routines::nNeutral(mCat, mAn, mNeut, S, lnLocal, iReq, lnAct_Contrib(c));
  }
  // Restarted so that the second loop, which skips the same species, meets the columns in the
  // order they were filled.
  c = 0;
  const char* title = kind == Kind::Cation ? " Tests of the Selected Cations "
                                           : (kind == Kind::Anion ? " Tests of the Selected Anions "
                                                                  : " Tests of the Selected Neutrals ");
  const char* label = kind == Kind::Cation ? "Cation" : (kind == Kind::Anion ? "Anion" : "Neutral");
  for (int64 k = 1; k <= N; ++k) {
    if (S(k) != 1) continue;
    real16 Deriv = 0;
    // Returns the numerical ln(gamma) in Deriv and its parts in numContrib. That array is reused
    // for each species, so it has to be printed before the next pass.
    DerivCheck_routines::SetCalc(T, P, mCat, mAn, mNeut, k, iType, Deriv, numContrib);
    ++c;
    std::string symbol;
    if (kind == Kind::Cation)
      symbol = CatNames(k);
    else if (kind == Kind::Anion)
      symbol = AnNames(k);
    else
      symbol = NeutNames(k);
    // Pads a short name and cuts a long one, so that the symbol always takes 12 characters.
    symbol.resize(12, ' ');
    IO::write(iDiaUnit, "(/, /, 1X, A, A, A, /, /, 1X, A, A, I3, A, A, /)", std::string(10, '*'), title,
              std::string(10, '*'), label, "(", k, ") = ", symbol);
    IO::write(iDiaUnit, "(1X, A, ES23.16, A, /)", "ln(gamma) = ", lnLocal(k), " (direct)");
    // Column 14 puts this number directly below the direct one, which follows one blank and the 12
    // characters of "ln(gamma) = ".
    IO::write(iDiaUnit, "(T14, ES23.16, A, /)", Deriv, " (deriv.)");
    WritePercent(14, lnLocal(k), Deriv);
    PrintContributions(lnAct_Contrib(c), numContrib, nContribs);
  }
}

} // namespace

// Prints one row per contribution: direct value, numerical value and percentage difference. Both
// arrays need at least n elements. The caller must already have brought the two columns to the
// same scale, as CheckOsmCoeff does.
void PrintContributions(const Array1<real16>& Direct, const Array1<real16>& Numerical, int64 n) {
  IO::write(iDiaUnit, "(/, /, 1X, A, T31, A, T56, A, T75, A)", "Contributions", "direct", "deriv", "% diff.");
  IO::write(iDiaUnit, "(1X, T31, A, T56, A, T75, A)", "------", "-----", "-------");
  for (int64 i = 1; i <= n; ++i) {
    const real16 d = Direct(i), x = Numerical(i);
    std::string note;
    if (x == 0) {
      // The note is kept at 13 characters in both branches, the width of ES11.4 plus two blanks.
      note = "  -";
      note.resize(13, ' ');
    } else {
      IO::writeText(note, 13, "(ES11.4, 2X)", 100 * (d - x) / x);
      // Marks a term that is exactly zero in the direct result but clearly present numerically.
      // With d = 0 and x = 2e-6 the percentage is -100 and the row gets a star; x = 5e-9 is taken
      // as numerical noise and gets none.
      if (d == 0 && abs(x) > 1e-8Q) note[12] = '*';
    }
    // A row beyond the named kinds is still printed, with a blank name.
    std::string name = i <= nContribs ? ContribName(i) : "";
    name.resize(14, ' ');
    IO::write(iDiaUnit, "(1X, A, A, I2, A, ES23.16, 2X, ES23.16, 2X, A)", name, "(", i, ") = ", d, x, note);
    // A blank record closes each group of related rows. The numbers are positions in ContribName,
    // for example 6 for C1ca and 16 for Mu_n3, so a change in the order of that table has to be
    // repeated here.
    switch (i) {
      case 1: case 6: case 9: case 10: case 13: case 14: case 16: case 19: case 20: case 23: case 25: case 27:
      case 29: case 31:
        IO::writeRecord(iDiaUnit, "");
        break;
      default: break;
    }
  }
}

void CheckCation(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                 const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                 const Array1<int64>& iNeutArray) {
  SpeciesTest(Kind::Cation, T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray);
}

void CheckAnion(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                const Array1<int64>& iNeutArray) {
  SpeciesTest(Kind::Anion, T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray);
}

void CheckNeutral(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                  const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                  const Array1<int64>& iNeutArray) {
  SpeciesTest(Kind::Neutral, T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray);
}

// Compares the osmotic coefficient with the value obtained from a numerical derivative. Unlike
// SpeciesTest it covers the solution as a whole, so the request array has one element and names no
// species.
void CheckOsmCoeff(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                   const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                   const Array1<int64>& iNeutArray) {
  Array1<int64> iReq, iEmpty;
  Array1<real16> rEmpty, contrib, direct, numContrib;
  iReq.allocate(1);
  iEmpty.allocate(0);
  rEmpty.allocate(0);
  contrib.allocate(nContribs);
  direct.allocate(nContribs);
  numContrib.allocate(nContribs);
  iReq(1) = 1;
  FixedArray<bool, 10> control;
  Tessel_routines::CalcPitzerCore(T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray, control, iEmpty, rEmpty);
  real16 phi = 0, lnAwUnused = 0;
  const int64 one = 1, zero = 0;
  // The coefficient is requested and ln(water activity) is not; the variable for the latter only
  // fills the argument list.
  Tessel_routines::nOsmCoeff(mCat, mAn, mNeut, phi, lnAwUnused, one, zero, iReq, contrib);
  direct = contrib;
  real16 Deriv = 0;
  // Zero for both the species number and the kind asks for the derivative that belongs to the
  // osmotic coefficient instead of one for a species.
  DerivCheck_routines::SetCalc(T, P, mCat, mAn, mNeut, zero, zero, Deriv, numContrib);
  real16 sCat = 0, sAn = 0, sNeut = 0;
  for (const real16& m : mCat) sCat += m;
  for (const real16& m : mAn) sAn += m;
  for (const real16& m : mNeut) sNeut += m;
  // Needs at least one non-zero molality, since the total is the divisor.
  const real16 r = 1 / ((sCat + sAn) + sNeut);
  // With a total molality of 2 and Deriv = 0.2, r is 0.5 and the numerical coefficient is 1 - 0.1
  // = 0.9.
  const real16 phiNum = 1 - Deriv * r;
  for (int64 k = 1; k <= nContribs; ++k) {
    // Both columns are put on the scale of the coefficient minus 1. In the example above a direct
    // term of -0.1 becomes 2 * (-0.1) * 0.5 = -0.1, and a numerical term of 0.2 becomes -(0.2 *
    // 0.5) = -0.1, so the two agree.
    direct(k) = (2 * contrib(k)) * r;
    numContrib(k) = -(numContrib(k) * r);
  }
  IO::write(iDiaUnit, "(/, /, 1X, A, A, A, /)", std::string(10, '*'), " Tests of the Osmotic Coefficient ",
            std::string(10, '*'));
  IO::write(iDiaUnit, "(1X, A, ES23.16, A, /)", "Osm. Coeff. = ", phi, " (direct)");
  IO::write(iDiaUnit, "(T16, ES23.16, A, /)", phiNum, " (deriv.)");
  // Column 16 matches the line above, as the label "Osm. Coeff. = " is two characters longer than
  // the one for ln(gamma).
  WritePercent(16, phi, phiNum);
  PrintContributions(direct, numContrib, nContribs);
}

} // namespace ActCoeffs_routines

// Sensitivity_routines_special.cpp
// The special quantity of the sensitivity calculation: its keywords, the problem's test that it
// can be formed, and its value at every point of a displaced parameter.
#include <string>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "species/KeySpecies_routines.hpp"

namespace Sensitivity_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
namespace KS = KeySpecies_routines;

namespace {

//! Keywords of the special quantities 0..27.
constexpr std::string_view Keywords[28] = {
    "",           "free",       "total",     "sws",        "activity",   "emf",       "aH.aCl",
    "gHCl",       "gHCl_stoic", "special",   "mCa.mCO3",   "aCa.aCO3",   "mCO2Star",  "K1_free",
    "K1_total",   "K1_sws",     "K2_free",   "K2_total",   "K2_sws",     "KBor_free", "KBor_total",
    "KBor_sws",   "KW_free",    "KW_total",  "KW_sws",     "KHF_free",   "KHF_total", "KHSO4_free"};

//! Gas constant [J/(mol K)] and Faraday constant [C/mol].
constexpr real16 R = 8.31446Q;
constexpr real16 F = 96485.337Q;

// Substring match, so "total" finds the plain keyword and a suffixed one such as "K1_total" alike.
// AssigSpecialValues relies on this to pick the hydrogen ion scale.
bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

bool isOneOf(std::string_view k, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (k == w) return true;
  return false;
}

// Does not return, so SetHDerivType can use the value as an index straight after its range test.
[[noreturn]] void RangeStop(int64 element, int64 value, int64 highest) {
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)", "Error: the value of iUserSensH(",
            element, ") (", value, ") has", "not been recognised (it should be ", static_cast<int64>(0), " to ",
            highest, "). Stop", "in routine SetHDerivType (module Sensitivity_routines).");
  FatalStop();
}

} // namespace

// Turns two option codes into strings: element 1 selects the keyword, element 2 the transform. For
// example, codes 14 and 1 give "K1_total" and "log10", while 9 with transform 1 or 2 stops the
// run.
void SetHDerivType(FixedArray<std::string, 2>& HDerivType, const FixedArray<int64, 3>& iUserSensH) {
  HDerivType(1).clear();
  // Code 0 assigns no transform further down, so without this a value left from an earlier call
  // would survive.
  HDerivType(2).clear();
  // Must come before the table lookup, which has no bounds check of its own.
  if (iUserSensH(1) < 0 || iUserSensH(1) > 27) RangeStop(1, iUserSensH(1), 27);
  HDerivType(1) = std::string(Keywords[iUserSensH(1)]);
  if (iUserSensH(2) < 0 || iUserSensH(2) > 2) RangeStop(2, iUserSensH(2), 2);
  if (iUserSensH(2) == 1) HDerivType(2) = "log10";
  if (iUserSensH(2) == 2) HDerivType(2) = "ln";
  // "special" is already ln K*(HSO4), negative in seawater: a logarithm of it has no value.
  if (HDerivType(1) == "special" && !HDerivType(2).empty()) {
    IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, /, 1X, A, /, 1X, A, /, /, 1X, 3A)", "Error: invalid input option in file ",
              "BRN.sen", ". A log10() of", "the quantity selected for the sensitivity calculation is not",
              "permitted. The requested calculation is noted below. Stop",
              "in routine SetHDerivType (module Sensitivity_routines).", "\"", "special case", "\"");
    FatalStop();
  }
}

// Checks a single composition before the quantity is formed. Failures are gathered in two flags,
// one for missing activity coefficients and one for zero molalities, so that a single message can
// report both.
void HDerivTests(const FixedArray<std::string, 2>& HDerivType, const Array1<int64>& iCatArray,
                 const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray, const Array1<real16>& mCat,
                 const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  const std::string& k = HDerivType(1);
  if (k.empty()) return;
  bool lErrActCoeff = false, lErrConc = false;
  // An absent species (position 0) has no activity coefficient and a molality of 0.
  auto needCat = [&](int64 i) { lErrActCoeff |= i < 1 || iCatArray(i) == 0; };
  // The position test comes first and short-circuits, so an absent species never indexes the
  // array. With |= a later species that passes cannot clear an earlier failure.
  auto needAn = [&](int64 i) { lErrActCoeff |= i < 1 || iAnArray(i) == 0; };
  auto needNeut = [&](int64 i) { lErrActCoeff |= i < 1 || iNeutArray(i) == 0; };
  auto cat = [&](int64 i) { return i > 0 ? mCat(i) : real16(0); };
  auto an = [&](int64 i) { return i > 0 ? mAn(i) : real16(0); };
  auto neut = [&](int64 i) { return i > 0 ? mNeut(i) : real16(0); };
  auto nonZero = [&](real16 x) { lErrConc |= x == 0; };
  // The sum is zero only if all three carbon species are, given molalities that are not negative.
  // One zero species passes here; if it is a divisor, the finite test in AssigSpecialValues stops
  // the run.
  const real16 carbon = (an(KS::iHCO3) + an(KS::iCO3)) + neut(KS::iCO2);

  if (isOneOf(k, {"free", "total", "sws", "special"})) {
  } else if (k == "activity") {
    needCat(KS::iH);
  } else if (isOneOf(k, {"emf", "aH.aCl"})) {
    needCat(KS::iH), needAn(KS::iCl);
    // The emf takes the logarithm of the chloride molality, so the activity coefficient alone is
    // not enough.
    nonZero(an(KS::iCl));
  } else if (isOneOf(k, {"gHCl", "gHCl_stoic"})) {
    needCat(KS::iH), needAn(KS::iCl);
  } else if (k == "mCa.mCO3") {
    nonZero(cat(KS::iCa)), nonZero(carbon);
  } else if (k == "aCa.aCO3") {
    needCat(KS::iCa), needAn(KS::iCO3);
    nonZero(cat(KS::iCa)), nonZero(carbon);
  } else if (isOneOf(k, {"mCO2Star", "K1_free", "K1_total", "K1_sws"})) {
    needCat(KS::iH), needAn(KS::iHCO3), needNeut(KS::iCO2);
    nonZero(carbon);
  } else if (isOneOf(k, {"K2_free", "K2_total", "K2_sws"})) {
    needCat(KS::iH), needAn(KS::iHCO3), needAn(KS::iCO3);
    nonZero(carbon);
  } else if (isOneOf(k, {"KBor_free", "KBor_total", "KBor_sws"})) {
    needCat(KS::iH), needAn(KS::iBOH4), needNeut(KS::iBOH3);
    // The acid and its anion are tested as a sum, since either one shows that the element is
    // present.
    nonZero(an(KS::iBOH4) + neut(KS::iBOH3));
  } else if (isOneOf(k, {"KW_free", "KW_total", "KW_sws"})) {
    needCat(KS::iH), needAn(KS::iOH);
  } else if (isOneOf(k, {"KHF_free", "KHF_total"})) {
    needCat(KS::iH), needAn(KS::iF), needNeut(KS::iHF);
    nonZero(an(KS::iF) + neut(KS::iHF));
  } else if (k == "KHSO4_free") {
    needCat(KS::iH), needAn(KS::iHSO4), needAn(KS::iSO4);
    nonZero(an(KS::iSO4) + an(KS::iHSO4));
  }
  if (!lErrActCoeff && !lErrConc) return;
  IO::write(iMsgUnit, "(/, 1X, 4A, /, 1X, A, /, 1X, A, L1, A, /, 1X, A, L1, A, /, 1X, A)",
            "Error: for sensitivity calculation ", "\"", k, "\" one or more of",
            "the required activity coefficients are not being calculated",
            "or molalities are zero. The value of lErrActCoeff is ", lErrActCoeff, ",", "and that of lErrConc is ",
            lErrConc, ". Stop in routine", "HDerivTests (module Sensitivities_routines).");
  FatalStop();
}

// Fills element j-1 of SpecialValues from column j of the molality and ln activity coefficient
// arrays, which need at least as many columns as the span has elements. The steps are the hydrogen
// ion scale, the quantity, the optional logarithm and the finite test.
void AssigSpecialValues(const FixedArray<std::string, 2>& HDerivType, real16 T, real16 P, const Array2<real16>& mCat,
                        const Array2<real16>& mAn, const Array2<real16>& mNeut, const Array2<real16>& lnCatAct,
                        const Array2<real16>& lnAnAct, const Array2<real16>& lnNeutAct,
                        std::span<real16> SpecialValues) {
  const std::string& k = HDerivType(1);
  const std::string& tr = HDerivType(2);
  const int64 nPoints = static_cast<int64>(SpecialValues.size());
  for (int64 j = 1; j <= nPoints; ++j) {
    // Column j only; an absent species adds nothing to a sum.
    auto cat = [&](int64 i) { return i > 0 ? mCat(i, j) : real16(0); };
    auto an = [&](int64 i) { return i > 0 ? mAn(i, j) : real16(0); };
    auto neut = [&](int64 i) { return i > 0 ? mNeut(i, j) : real16(0); };
    // An ln coefficient of 0 means a coefficient of 1, so an absent species leaves a product
    // unchanged.
    auto lgCat = [&](int64 i) { return i > 0 ? lnCatAct(i, j) : real16(0); };
    auto lgAn = [&](int64 i) { return i > 0 ? lnAnAct(i, j) : real16(0); };
    const real16 mH = cat(KS::iH);

    // Starts as free H+ and gains HSO4- on the total scale, and HF as well on sws. With mH = 1e-8,
    // HSO4- = 2e-9 and HF = 1e-10 the three scales give 1e-8, 1.2e-8 and 1.21e-8.
    real16 mHScale = mH;
    if (contains(k, "free")) {
    } else if (contains(k, "total")) {
      if (KS::iHSO4 > 0) mHScale = mHScale + an(KS::iHSO4);
    } else if (contains(k, "sws")) {
      if (KS::iHSO4 > 0) mHScale = mHScale + an(KS::iHSO4);
      if (KS::iHF > 0) mHScale = mHScale + neut(KS::iHF);
    }
    real16 CO3T = 0;
    // Carbonate in ion pairs counts as carbonate here, so K2 and the calcium carbonate product are
    // stoichiometric.
    if (contains(k, "K2_") || k == "mCa.mCO3")
      CO3T = ((an(KS::iCO3) + neut(KS::iMgCO3)) + neut(KS::iCaCO3)) + neut(KS::iSrCO3);

    real16 v = 0;
    if (isOneOf(k, {"free", "total", "sws"})) {
      v = mHScale;
    } else if (k == "activity") {
      v = mH * exp(lgCat(KS::iH));
    } else if (k == "emf") {
      // Logarithms are added instead of taking the log of a product. With T = 298.15, R T / F is
      // about 0.02569 V, so an activity product of 0.01 gives about 0.1183 V.
      v = -(R * T / F) * (((log(mH) + lgCat(KS::iH)) + log(an(KS::iCl))) + lgAn(KS::iCl));
    } else if (k == "aH.aCl") {
      v = ((mH * exp(lgCat(KS::iH))) * an(KS::iCl)) * exp(lgAn(KS::iCl));
    } else if (k == "gHCl") {
      // Half the sum of the logarithms is the geometric mean: ln values of -0.2 and -0.4 give
      // exp(-0.3), about 0.741.
      v = exp(0.5Q * (lgCat(KS::iH) + lgAn(KS::iCl)));
    } else if (k == "gHCl_stoic") {
      real16 g = exp(lgCat(KS::iH));
      // Scales the H+ coefficient by the free fraction of H+ plus HSO4-: molalities of 0.03 and
      // 0.01 give a factor of 0.75.
      if (KS::iHSO4 > 0) g = (g * mH) / (mH + an(KS::iHSO4));
      v = sqrt(g * exp(lgAn(KS::iCl)));
    } else if (k == "special") {
      v = log((mH * an(KS::iSO4)) / an(KS::iHSO4));
    } else if (k == "mCa.mCO3") {
      const real16 CaT = (cat(KS::iCa) + neut(KS::iCaCO3)) + cat(KS::iCaF);
      v = CaT * CO3T;
    } else if (k == "aCa.aCO3") {
      // Uses the free ion molalities, not the totals with ion pairs taken for "mCa.mCO3", because
      // the activity coefficients multiply them.
      v = (cat(KS::iCa) * an(KS::iCO3)) * exp(lgCat(KS::iCa) + lgAn(KS::iCO3));
    } else if (k == "mCO2Star") {
      v = neut(KS::iCO2);
    } else if (isOneOf(k, {"K1_free", "K1_total", "K1_sws"})) {
      v = (mHScale * an(KS::iHCO3)) / neut(KS::iCO2);
    } else if (isOneOf(k, {"K2_free", "K2_total", "K2_sws"})) {
      v = (mHScale * CO3T) / an(KS::iHCO3);
    } else if (isOneOf(k, {"KW_free", "KW_total", "KW_sws"})) {
      // MgOH+ counts as hydroxide, in the same way that the fluoride total below includes its Mg
      // and Ca pairs.
      v = mHScale * (an(KS::iOH) + cat(KS::iMgOH));
    } else if (isOneOf(k, {"KBor_free", "KBor_total", "KBor_sws"})) {
      v = (mHScale * an(KS::iBOH4)) / neut(KS::iBOH3);
    } else if (isOneOf(k, {"KHF_free", "KHF_total"})) {
      const real16 FT = (an(KS::iF) + cat(KS::iMgF)) + cat(KS::iCaF);
      v = (mHScale * FT) / neut(KS::iHF);
    } else if (k == "KHSO4_free") {
      v = (mH * an(KS::iSO4)) / an(KS::iHSO4);
    } else {
      // An empty keyword also ends here, although HDerivTests accepts it, so this routine must not
      // be called with points to fill when no quantity is selected.
      IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, /, 1X, A)", "Error: the H+ derivative type (", k,
                ") is not recognised.", "Stop in routine AssigSpecialValues (module ", "Sensitivity_routines).");
      FatalStop();
    }
    // "log10" gives the negative logarithm, as in pK, but "ln" keeps its sign: 1e-6 becomes 6 or
    // about -13.8. The emf is already logarithmic and ignores the transform.
    if (!tr.empty() && k != "emf") v = tr == "log10" ? -log10(v) : log(v);
    // A zero molality in a quotient or a logarithm, or a logarithm of a negative value, would
    // put an infinity or NaN into every derivative of the quantity.
    if (!isfinite(v)) {
      IO::write(iMsgUnit, "(/, 1X, 4A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A)",
                "Error: the special quantity for sensitivity calculation ", "\"", k, "\" has no finite value at point ",
                j, ": it", "divides by a zero molality or takes the logarithm of a value that is",
                "not positive. Stop in routine AssigSpecialValues (module", "Sensitivity_routines).");
      FatalStop();
    }
    SpecialValues[static_cast<size_t>(j - 1)] = v;
  }
}

} // namespace Sensitivity_routines

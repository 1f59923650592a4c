// ASWbuffer_related.cpp
#include "carbonate/ASWbuffer_related.hpp"

#include <array>

#include "core/PhysicalConstants.hpp"
#include "core/Strings_routines.hpp"
#include "species/KeySpecies_routines.hpp"

namespace ASWbuffer_related {

namespace {

using PhysicalConstants::Faraday;
using PhysicalConstants::R;

// The order here is a contract: SetASWbufferItems numbers the records 1 to 8 by position, and
// SetASWbufferNames pairs them by position with the rows of its table.
std::array<ASWbufferProperty*, 8> allRecords() {
  return {&ASW_OsmCoeff, &ASW_lnAw, &ASW_lnK_H2O, &ASW_pH_F, &ASW_pH_T, &ASW_E_E0, &ASW_lnK_TrisH, &ASW_lnK_HSO4};
}

//! Molality of a key species; 0 when the system lacks it (an absent species is never looked up).
real16 mol(int64 i, const Array1<real16>& m) { return i > 0 ? m(i) : 0; }

} // namespace

void SetASWbufferNames() {
  // Each row holds the display name, then the short name. Rows are matched to allRecords by index
  // alone, so moving a row or a record in only one place mislabels results.
  const char* names[8][2] = {{"Osm. coeff.", "Osm.coeff"},       {"ln(aW)", "ln(aW)"},
                             {"ln(K*(H2O))(m)", "ln(K_H2O)"},    {"-log10(mH)", "pH_F"},
                             {"-log10(mH+mHSO4)", "pH_T"},       {"E-E0", "E-E0"},
                             {"ln(K*(TrisH))(m)", "ln(K_TrisH)"}, {"ln(K*(HSO4))(m)", "ln(K_HSO4)"}};
  int k = 0;
  for (ASWbufferProperty* r : allRecords()) {
    r->DisplayName = names[k][0];
    r->ShortName = names[k][1];
    ++k;
  }
}

void SetASWbufferItems() {
  int64 item = 0;
  for (ASWbufferProperty* r : allRecords()) r->iItem = ++item;
}

// The key-species positions must be set before this runs, since a position of 0 marks a species as
// absent and makes the quantities that need it unavailable.
void SetupASWbufferProperties() {
  using namespace KeySpecies_routines;
  SetASWbufferNames();
  SetASWbufferItems();
  ASW_OsmCoeff.lAvail = true;
  ASW_lnAw.lAvail = true;
  ASW_lnK_H2O.lAvail = iH > 0 && iOH > 0;
  ASW_pH_F.lAvail = iH > 0;
  ASW_pH_T.lAvail = iH > 0 && iHSO4 > 0;
  ASW_E_E0.lAvail = iH > 0 && iCl > 0;
  ASW_lnK_TrisH.lAvail = iH > 0 && iTrisH > 0 && iTris > 0 && iOH > 0;
  ASW_lnK_HSO4.lAvail = iH > 0 && iHSO4 > 0 && iSO4 > 0 && iOH > 0;
  lASWbufferCalc = true;
}

void SetASWbufferCalcFlags(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  using namespace KeySpecies_routines;
  ClearASWbuffer("lCalc");
  // Every quantity except the osmotic coefficient and water activity takes a logarithm involving
  // mH, so all of those share this test.
  const bool H = ASW_pH_F.lAvail && mol(iH, mCat) > 0;
  ASW_OsmCoeff.lCalc = ASW_OsmCoeff.lAvail;
  ASW_lnAw.lCalc = ASW_lnAw.lAvail;
  ASW_lnK_H2O.lCalc = ASW_lnK_H2O.lAvail && H && mol(iOH, mAn) > 0;
  ASW_pH_F.lCalc = ASW_pH_F.lAvail && H;
  ASW_pH_T.lCalc = ASW_pH_T.lAvail && H && mol(iHSO4, mAn) > 0;
  ASW_E_E0.lCalc = ASW_E_E0.lAvail && H && mol(iCl, mAn) > 0;
  ASW_lnK_TrisH.lCalc = ASW_lnK_TrisH.lAvail && H && mol(iTrisH, mCat) > 0 && mol(iTris, mNeut) > 0;
  ASW_lnK_HSO4.lCalc = ASW_lnK_HSO4.lAvail && H && mol(iSO4, mAn) > 0 && mol(iHSO4, mAn) > 0;
}

void ClearASWbuffer(std::string_view What) {
  const std::string_view w = Strings_routines::trimmed(What);
  for (ASWbufferProperty* r : allRecords()) {
    // CalcASWbufferProperties clears "lCalc" and "Value" on each call but leaves Uncert alone.
    if (w == "Value") r->Value = 0;
    else if (w == "Uncert") r->Uncert = 0;
    else if (w == "lCalc") r->lCalc = false;
  }
}

void CalcASWbufferProperties(real16 T, const Array1<real16>& mCat, const Array1<real16>& mAn,
                             const Array1<real16>& mNeut, real16 OsmCoeff, real16 lnAw,
                             const Array1<real16>& lnCatAct, const Array1<real16>& lnAnAct) {
  using namespace KeySpecies_routines;
  // The flags must come first: they guard the direct lookups below, such as mAn(iOH), against
  // absent species, and keep zero molalities out of the logarithms and divisors. Clearing the
  // values then leaves 0, not the previous solution's result, in any quantity skipped.
  SetASWbufferCalcFlags(mCat, mAn, mNeut);
  ClearASWbuffer("Value");
  const real16 mH = mol(iH, mCat);
  if (ASW_OsmCoeff.lCalc) ASW_OsmCoeff.Value = OsmCoeff;
  if (ASW_lnAw.lCalc) ASW_lnAw.Value = lnAw;
  if (ASW_lnK_H2O.lCalc) ASW_lnK_H2O.Value = log(mH * mAn(iOH));
  if (ASW_pH_F.lCalc) ASW_pH_F.Value = -log10(mH);
  // With mH = 6e-9 and mHSO4 = 4e-9 the sum is 1e-8, giving 8.00 here against 8.22 for pH_F.
  if (ASW_pH_T.lCalc) ASW_pH_T.Value = -log10(mH + mAn(iHSO4));
  if (ASW_E_E0.lCalc) ASW_E_E0.Value = EMinusE0(T, mH, mAn(iCl), lnCatAct(iH), lnAnAct(iCl));
  // A quotient of molalities without activity coefficients: equal Tris and TrisH cancel, leaving
  // ln(mH).
  if (ASW_lnK_TrisH.lCalc) ASW_lnK_TrisH.Value = log((mH * mNeut(iTris)) / mCat(iTrisH));
  if (ASW_lnK_HSO4.lCalc) ASW_lnK_HSO4.Value = log((mH * mAn(iSO4)) / mAn(iHSO4));
}

real16 EMinusE0(real16 T, real16 mH, real16 mCl, real16 lnGammaH, real16 lnGammaCl) {
  // The molality product must be positive. At 298.15 K, with both molalities 0.1 and both lnGamma
  // 0, ln(0.01) = -4.605 times -0.02569 V gives about 0.118 V.
  return -((R * T) / Faraday) * ((log(mH * mCl) + lnGammaH) + lnGammaCl);
}

void AssignBufferNames(Array1<std::string>& NameList) {
  for (ASWbufferProperty* r : allRecords())
    if (r->iItem >= 1 && r->iItem <= nBufferItems) NameList(r->iItem) = r->ShortName;
}

} // namespace ASWbuffer_related

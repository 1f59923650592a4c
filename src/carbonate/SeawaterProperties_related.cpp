// SeawaterProperties_related.cpp
#include "carbonate/SeawaterProperties_related.hpp"

#include <array>

#include "core/Strings_routines.hpp"
#include "species/KeySpecies_routines.hpp"

namespace SeawaterProperties_related {

namespace {

//! The 26 records, for the operations that treat them all alike.
std::array<SeawaterProperty*, 26> allRecords() {
  // Whatever is cleared or named in bulk goes through this list. A new record must be added here,
  // or its lCalc would survive ClearSeawater from one problem to the next. The order does not
  // matter, since names are placed by iItem.
  return {&pH_F,       &pH_T,       &pH_SW,      &pCO2,       &fCO2,       &TotAlk,     &DIC,
          &Ca_CO3,     &KStar_F(1), &KStar_F(2), &KStar_F(3), &KStar_F(4), &KStar_F(5), &KStar_F(6),
          &KStar_T(1), &KStar_T(2), &KStar_T(3), &KStar_T(4), &KStar_T(5), &KStar_T(6), &KStar_SW(1),
          &KStar_SW(2), &KStar_SW(3), &KStar_SW(4), &KStar_SW(5), &KStar_SW(6)};
}

void setNames(SeawaterProperty& r, const char* Display, const char* Short) {
  r.DisplayName = Display;
  r.ShortName = Short;
}

//! The species at position i (0 when the system lacks it) has a molality above 0. An absent
//! species is never looked up.
bool positive(int64 i, const Array1<real16>& m) { return i > 0 && m(i) > 0; }

} // namespace

void SetSeawaterNames() {
  setNames(pH_T, "pH(T)", "pH_T");
  setNames(pH_SW, "pH(SW)", "pH_SW");
  setNames(pH_F, "pH(F)", "pH_F");
  setNames(pCO2, "pCO2", "pCO2");
  setNames(fCO2, "fCO2", "fCO2");
  setNames(DIC, "DIC", "DIC");
  setNames(TotAlk, "Tot.Alk.", "TotAlk");
  setNames(Ca_CO3, "Ca.CO3", "Ca_CO3");
  for (int64 k = 1; k <= 6; ++k) {
    // The stem takes the suffix of the scale, so "KCO2" becomes "KCO2_F", "KCO2_T" and "KCO2_SW".
    // The display name has no suffix and is the same on all three scales.
    const std::string stem(Strings_routines::trimmed(KStarShortNames(k)));
    KStar_F(k).DisplayName = KStar_T(k).DisplayName = KStar_SW(k).DisplayName = KStarDisplayNames(k);
    KStar_F(k).ShortName = stem + "_F";
    KStar_T(k).ShortName = stem + "_T";
    KStar_SW(k).ShortName = stem + "_SW";
  }
}

// The item number doubles as the row in SeawaterJ and the index in NameList, so the numbers must
// stay unique and within 1..23. The constants take 5 + 4 + 6 = 15 of them, and the other eight
// records the rest.
void SetSeawaterItems() {
  pH_T.iItem = 1;
  pH_SW.iItem = 2;
  pH_F.iItem = 3;
  pCO2.iItem = 4;
  fCO2.iItem = 5;
  DIC.iItem = 6;
  TotAlk.iItem = 7;
  for (int64 k = 1; k <= 5; ++k) KStar_T(k).iItem = 7 + k;    // 8..12
  KStar_T(6).iItem = 0;
  for (int64 k = 1; k <= 4; ++k) KStar_SW(k).iItem = 12 + k;  // 13..16
  KStar_SW(5).iItem = 0;
  KStar_SW(6).iItem = 0;
  for (int64 k = 1; k <= 6; ++k) KStar_F(k).iItem = 16 + k;   // 17..22
  Ca_CO3.iItem = 23;
}

// The order of the steps matters: the pH flags and KAvail feed the flags of the constants, and
// those feed lSeawaterCalc. The key-species positions must already be set, since an availability
// test is simply a position above 0.
void SetupSeawaterProperties() {
  using namespace KeySpecies_routines;
  SetSeawaterNames();
  SetSeawaterItems();

  pH_F.lAvail = iH > 0;
  pH_T.lAvail = iH > 0 && iHSO4 > 0;
  pH_SW.lAvail = iH > 0 && iHSO4 > 0 && iHF > 0;

  KAvail(1) = iHCO3 > 0 && iCO2 > 0;
  KAvail(2) = iCO3 > 0 && iHCO3 > 0;
  KAvail(3) = iBOH4 > 0 && iBOH3 > 0;
  KAvail(4) = iOH > 0;
  KAvail(5) = iF > 0 && iHF > 0;
  KAvail(6) = iSO4 > 0 && iHSO4 > 0;

  pCO2.lAvail = iCO2 > 0;
  fCO2.lAvail = iCO2 > 0;
  DIC.lAvail = iCO2 > 0 && iHCO3 > 0 && iCO3 > 0;
  // Needs just H, OH, HCO3 and CO3; a system without borate or the minor species still offers
  // total alkalinity.
  TotAlk.lAvail = iH > 0 && iOH > 0 && iHCO3 > 0 && iCO3 > 0;

  for (int64 k = 1; k <= 6; ++k) {
    // A constant needs its own species and the hydrogen concentration of its scale, so a system
    // without HF can still have constants on the free and total scales but none on the seawater
    // scale.
    KStar_F(k).lAvail = KAvail(k) && pH_F.lAvail;
    KStar_T(k).lAvail = KAvail(k) && pH_T.lAvail;
    KStar_SW(k).lAvail = KAvail(k) && pH_SW.lAvail;
  }
  // No result item: K*(HSO4) on the total scale, K*(HF) and K*(HSO4) on the seawater scale
  // (whose hydrogen concentrations already hold HSO4 and HF).
  KStar_T(6).lAvail = false;
  KStar_SW(5).lAvail = false;
  KStar_SW(6).lAvail = false;

  Ca_CO3.lAvail = iCa > 0 && iCO3 > 0;

  // H+ needs no test of its own because each KStar_F flag already includes pH_F. Fluoride is not
  // required, so the result can be true while pH_SW is unavailable.
  lSeawaterCalc = ((KStar_F(1).lAvail && KStar_F(2).lAvail) || KStar_F(3).lAvail) && KStar_F(6).lAvail &&
                  KStar_F(4).lAvail;
}

// Narrows what the system can provide to what this composition allows: a species that is present
// but has zero molality would give a logarithm or quotient that is not finite.
void SetSeawaterCalcFlags(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  using namespace KeySpecies_routines;
  // Clearing comes first because most assignments below are skipped for unavailable records, which
  // would otherwise keep an old flag.
  ClearSeawater("lCalc");

  // Each scale builds on the one before. With HF at zero molality, cF and cT can hold while cSW is
  // false, so only the seawater-scale results drop out.
  const bool cF = pH_F.lAvail && positive(iH, mCat);
  const bool cT = pH_T.lAvail && cF && positive(iHSO4, mAn);
  const bool cSW = pH_SW.lAvail && cT && positive(iHF, mNeut);

  for (int64 k = 1; k <= 6; ++k) KCalc(k) = false;
  // Testing the free-scale record is enough for all three scales, because a constant available on
  // the total or seawater scale is also available on the free one.
  if (KStar_F(1).lAvail) KCalc(1) = positive(iHCO3, mAn) && positive(iCO2, mNeut);
  if (KStar_F(2).lAvail) KCalc(2) = positive(iCO3, mAn) && positive(iHCO3, mAn);
  if (KStar_F(3).lAvail) KCalc(3) = positive(iBOH4, mAn) && positive(iBOH3, mNeut);
  if (KStar_F(4).lAvail) KCalc(4) = positive(iOH, mAn);
  if (KStar_F(5).lAvail) KCalc(5) = positive(iF, mAn) && positive(iHF, mNeut);
  if (KStar_F(6).lAvail) KCalc(6) = positive(iSO4, mAn) && positive(iHSO4, mAn);

  pH_F.lCalc = cF;
  pH_T.lCalc = cT;
  pH_SW.lCalc = cSW;

  if (pCO2.lAvail) pCO2.lCalc = positive(iCO2, mNeut);
  if (fCO2.lAvail) fCO2.lCalc = positive(iCO2, mNeut);
  if (DIC.lAvail) DIC.lCalc = positive(iCO2, mNeut) && positive(iHCO3, mAn) && positive(iCO3, mAn);
  if (TotAlk.lAvail)
    TotAlk.lCalc = positive(iH, mCat) && positive(iHCO3, mAn) && positive(iCO3, mAn) && positive(iOH, mAn);

  // Joins the test of the scale with the test of the species. The three records without an item
  // have lAvail false and keep the cleared flag.
  for (int64 k = 1; k <= 6; ++k) {
    if (KStar_F(k).lAvail) KStar_F(k).lCalc = cF && KCalc(k);
    if (KStar_T(k).lAvail) KStar_T(k).lCalc = cT && KCalc(k);
    if (KStar_SW(k).lAvail) KStar_SW(k).lCalc = cSW && KCalc(k);
  }

  if (Ca_CO3.lAvail) Ca_CO3.lCalc = positive(iCa, mCat) && positive(iCO3, mAn);
}

// Handles one kind of field per call and compares the text with case respected. Names, item
// numbers and lAvail are left alone, so the start-up settings survive clearing between problems.
void ClearSeawater(std::string_view What) {
  const std::string_view w = Strings_routines::trimmed(What);
  for (SeawaterProperty* r : allRecords()) {
    if (w == "Value") {
      r->Value(1) = 0;
      r->Value(2) = 0;
    } else if (w == "Uncert") {
      r->Uncert(1) = 0;
      r->Uncert(2) = 0;
    } else if (w == "lCalc") {
      r->lCalc = false;
    }
  }
}

void AssignSeawaterNames(Array1<std::string>& NameList) {
  // Skips item 0, which is not a valid index in NameList. Names and numbers must be set
  // beforehand; item 8 then receives "KCO2_T" and item 16 "KH2O_SW".
  for (SeawaterProperty* r : allRecords())
    if (r->iItem != 0) NameList(r->iItem) = r->ShortName;
}

} // namespace SeawaterProperties_related

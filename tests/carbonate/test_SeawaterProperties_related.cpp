// Seawater property records: names and items, availability from the species of the system, the
// per-problem calculation flags and the clearing of the records.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "carbonate/CarbonateFixture.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "support/TestSupport.hpp"

using namespace SeawaterProperties_related;
using CarbonateTest::Composition;

namespace {

using Needs = std::vector<std::pair<const char*, int64>>;

// What each record needs, written out by symbol: the species of the pH scale, then those of the
// quantity. A record is available when all are in the system and computed when all are positive.
const Needs ScaleF = {{"H", 1}};
// Each scale contains the species of the one before it, so a system without HSO4 loses the total
// and seawater scales together, and one without HF loses only the latter.
const Needs ScaleT = {{"H", 1}, {"HSO4", 2}};
const Needs ScaleSW = {{"H", 1}, {"HSO4", 2}, {"HF", 3}};
// Entry 0 is empty so that constant k is found at index k. The number after each symbol is the
// kind: 1 cation, 2 anion, 3 neutral. Ion pairs such as MGOH or MGCO3 are not listed, because
// their absence does not make a constant unavailable.
const Needs KNeeds[7] = {{},
                         {{"HCO3", 2}, {"CO2", 3}},
                         {{"CO3", 2}, {"HCO3", 2}},
                         {{"BOH4", 2}, {"BOH3", 3}},
                         {{"OH", 2}},
                         {{"F", 2}, {"HF", 3}},
                         {{"SO4", 2}, {"HSO4", 2}}};

struct Expect {
  // Filled for the first eight entries and left empty for the constants; failure messages take the
  // ShortName of the record instead.
  const char* what;
  // Points at the shared record itself, so an entry shows the state at the moment it is read,
  // whenever the list was built.
  SeawaterProperty* r;
  Needs needs;
  bool never;  // a constant without a result item
};

// Returns 26 entries: eight quantities and six constants on each of three scales. Three of them
// are marked never, which leaves the 23 records with a result item.
std::vector<Expect> expectations() {
  std::vector<Expect> e = {
      {"pH_T", &pH_T, ScaleT, false},
      {"pH_SW", &pH_SW, ScaleSW, false},
      {"pH_F", &pH_F, ScaleF, false},
      {"pCO2", &pCO2, {{"CO2", 3}}, false},
      {"fCO2", &fCO2, {{"CO2", 3}}, false},
      {"DIC", &DIC, {{"CO2", 3}, {"HCO3", 2}, {"CO3", 2}}, false},
      {"TotAlk", &TotAlk, {{"H", 1}, {"OH", 2}, {"HCO3", 2}, {"CO3", 2}}, false},
      {"Ca_CO3", &Ca_CO3, {{"CA", 1}, {"CO3", 2}}, false},
  };
  for (int64 k = 1; k <= 6; ++k) {
    // Puts the species of the scale before those of the constant. A species may then occur twice,
    // as HSO4 does for the sixth constant on the total scale, which changes nothing because all
    // entries must hold anyway.
    auto join = [&](const Needs& scale) {
      Needs n = scale;
      n.insert(n.end(), KNeeds[k].begin(), KNeeds[k].end());
      return n;
    };
    e.push_back({"", &KStar_F(k), join(ScaleF), false});
    e.push_back({"", &KStar_T(k), join(ScaleT), k == 6});
    e.push_back({"", &KStar_SW(k), join(ScaleSW), k >= 5});
  }
  return e;
}

// Tests whether every listed species is in the current system. Only the first NC, NA or NN names
// count, and an empty list is true.
bool present(const Needs& n) {
  using Tessel_related::NC, Tessel_related::NA, Tessel_related::NN;
  for (const auto& [s, t] : n) {
    bool found = false;
    const int64 count = t == 1 ? NC : t == 2 ? NA : NN;
    for (int64 i = 1; i <= count; ++i) {
      const std::string& name = t == 1 ? Tessel_related::CatNames(i) : t == 2 ? Tessel_related::AnNames(i)
                                                                               : Tessel_related::NeutNames(i);
      found = found || name == s;
    }
    if (!found) return false;
  }
  return true;
}

bool positive(const Needs& n, const Composition& c) {
  for (const auto& [s, t] : n)
    if (!(c.m(s, t) > 0)) return false;
  return true;
}

bool seawaterSupported() {
  // Four species are required in every case, and either the three carbon species or the borate
  // pair must be complete as well. Carbon with only two of its three species does not qualify
  // unless borate does.
  return present({{"H", 1}, {"OH", 2}, {"SO4", 2}, {"HSO4", 2}}) &&
         (present({{"CO2", 3}, {"HCO3", 2}, {"CO3", 2}}) || present({{"BOH4", 2}, {"BOH3", 3}}));
}

const std::vector<std::string> kItemNames = {
    "pH_T",     "pH_SW",    "pH_F",     "pCO2",    "fCO2",   "DIC",     "TotAlk",  "KCO2_T",
    "KHCO3_T",  "KBOH3_T",  "KH2O_T",   "KHF_T",   "KCO2_SW", "KHCO3_SW", "KBOH3_SW", "KH2O_SW",
    "KCO2_F",   "KHCO3_F",  "KBOH3_F",  "KH2O_F",  "KHF_F",  "KHSO4_F", "Ca_CO3"};

} // namespace

TEST(SeawaterProperties, recordsAreBlankBeforeTheSetUp) {
  // No set-up is called here, so the records are read as they stand when the test starts.
  for (const Expect& e : expectations()) {
    EXPECT_FALSE(e.r->lAvail);
    EXPECT_EQ(e.r->iItem, 0);
    EXPECT_EQ(e.r->ShortName, "");
  }
  EXPECT_FALSE(lSeawaterCalc);
}

TEST(AssignSeawaterNames, theTwentyThreeItemNamesInItemOrder) {
  CarbonateTest::setSeawaterSystem();
  SetupSeawaterProperties();
  Array1<std::string> names;
  // The array must have its full size before the call, as the names are stored at the item number
  // of their record.
  names.allocate(nSeawaterItems);
  AssignSeawaterNames(names);
  for (int64 i = 1; i <= nSeawaterItems; ++i) EXPECT_EQ(names(i), kItemNames[i - 1]) << "item " << i;
  // A set drops repeats, so a size of 23 means that no two items share a name.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 23u);
  // Each item belongs to exactly one record; the three constants without an item are 0.
  std::multiset<int64> items;
  // A multiset keeps repeats, so two records with the same item number give a count of 2 below
  // instead of merging into one.
  for (const Expect& e : expectations()) items.insert(e.r->iItem);
  EXPECT_EQ(items.count(0), 3u);
  for (int64 i = 1; i <= nSeawaterItems; ++i) EXPECT_EQ(items.count(i), 1u) << i;
  EXPECT_EQ(KStar_T(6).iItem, 0);
  EXPECT_EQ(KStar_SW(5).iItem, 0);
  EXPECT_EQ(KStar_SW(6).iItem, 0);
  // Display names: the scales share the constants' names.
  EXPECT_EQ(TotAlk.DisplayName, "Tot.Alk.");
  EXPECT_EQ(pH_SW.DisplayName, "pH(SW)");
  EXPECT_EQ(Ca_CO3.DisplayName, "Ca.CO3");
  for (int64 k = 1; k <= 6; ++k) {
    EXPECT_EQ(KStar_F(k).DisplayName, KStarDisplayNames(k));
    EXPECT_EQ(KStar_SW(k).DisplayName, KStarDisplayNames(k));
  }
  EXPECT_EQ(KStar_T(3).DisplayName, "K*(B(OH)3)");
  // The constants without a result item still carry a short name, so that messages can identify
  // them.
  EXPECT_EQ(KStar_SW(6).ShortName, "KHSO4_SW");
  EXPECT_EQ(KStar_T(6).ShortName, "KHSO4_T");
}

// The systems of the edge cases that decide what a run can show.
TEST(SetupSeawaterProperties, availabilityOfCharacteristicSystems) {
  struct Case {
    const char* name;
    std::vector<std::string> cat, an, neut;
    bool lSeawater;
    // Holds the records of interest for the case, not a full list: without HSO4 the second
    // constant on the total scale is unavailable too, but it is not named.
    std::vector<SeawaterProperty*> unavailable;
  };
  const std::vector<std::string>& C = CarbonateTest::SeawaterCations;
  const std::vector<std::string>& A = CarbonateTest::SeawaterAnions;
  const Case cases[] = {
      {"no HF", C, A, {"BOH3", "CO2", "MGCO3", "CACO3", "SRCO3"}, true,
       {&pH_SW, &KStar_SW(1), &KStar_SW(2), &KStar_SW(3), &KStar_SW(4), &KStar_F(5), &KStar_T(5)}},
      {"borate without carbon", {"NA", "H", "MG"}, {"CL", "SO4", "HSO4", "OH", "BOH4", "F"}, {"BOH3", "HF"}, true,
       {&pCO2, &fCO2, &DIC, &TotAlk, &Ca_CO3, &KStar_F(1), &KStar_T(1), &KStar_SW(1), &KStar_F(2), &KStar_T(2),
        &KStar_SW(2)}},
      {"carbon without SO4", {"NA", "H", "CA"}, {"CL", "HSO4", "OH", "CO3", "HCO3"}, {"CO2"}, false,
       {&KStar_F(6)}},
      {"carbon without HSO4", {"NA", "H", "CA"}, {"CL", "SO4", "OH", "CO3", "HCO3"}, {"CO2"}, false,
       {&pH_T, &pH_SW, &KStar_F(6), &KStar_T(1)}},
      {"no OH", {"NA", "H"}, {"CL", "SO4", "HSO4", "CO3", "HCO3"}, {"CO2"}, false, {&TotAlk, &KStar_F(4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CarbonateTest::setSystem(c.cat, c.an, c.neut);
    SetupSeawaterProperties();
    // Single quantities can be available although the seawater calculation as a whole is not
    // supported: the system without SO4 still has all its carbon species, yet the expected flag is
    // false.
    EXPECT_EQ(lSeawaterCalc, c.lSeawater);
    for (SeawaterProperty* r : c.unavailable) EXPECT_FALSE(r->lAvail) << r->ShortName;
    // Every system above contains H, which is all that the free scale needs.
    EXPECT_EQ(pH_F.lAvail, true);
  }
}

TEST(SetSeawaterCalcFlags, carbonateOfZeroMolalityStopsTheQuantitiesThatNeedIt) {
  CarbonateTest::setSeawaterSystem();
  SetupSeawaterProperties();
  ASSERT_TRUE(lSeawaterCalc);
  Composition c;
  std::mt19937_64 rng(7);
  c.randomise(rng);
  SetSeawaterCalcFlags(c.mCat, c.mAn, c.mNeut);
  // All molalities are positive here and every species is present, so the only records not
  // computed are the three that never have an item.
  for (const Expect& e : expectations()) EXPECT_EQ(e.r->lCalc, !e.never) << e.r->ShortName;
  c.set("CO3", 2, 0);
  // The flags belong to one composition, so they are set again after the change; those left true
  // by the first call must be withdrawn.
  SetSeawaterCalcFlags(c.mCat, c.mAn, c.mNeut);
  for (SeawaterProperty* r : {&DIC, &TotAlk, &Ca_CO3, &KStar_F(2), &KStar_T(2), &KStar_SW(2)})
    EXPECT_FALSE(r->lCalc) << r->ShortName;
  EXPECT_TRUE(KStar_F(1).lCalc);
  EXPECT_TRUE(pCO2.lCalc);
  // KCalc follows the species of the constant itself, independent of the pH scale, which is why
  // one zero molality of CO3 clears entry 2 and leaves entry 1.
  EXPECT_FALSE(KCalc(2));
  EXPECT_TRUE(KCalc(1));
}

// Seeded systems (random subsets of the seawater species) and compositions with molalities of
// zero here and there: availability and flags agree with the needs written out above.
TEST(SetSeawaterCalcFlags, randomSystemsAndCompositionsAgreeWithTheNeedsOfEachRecord) {
  std::mt19937_64 rng(20261227);
  int supported = 0;
  for (int k = 0; k < 200; ++k) {
    std::bernoulli_distribution keep(0.85), zero(0.1);
    std::vector<std::string> cat, an, neut;
    for (const std::string& s : CarbonateTest::SeawaterCations) if (keep(rng)) cat.push_back(s);
    for (const std::string& s : CarbonateTest::SeawaterAnions) if (keep(rng)) an.push_back(s);
    for (const std::string& s : CarbonateTest::SeawaterNeutrals) if (keep(rng)) neut.push_back(s);
    CarbonateTest::setSystem(cat, an, neut);
    SetupSeawaterProperties();
    Composition c;
    c.randomise(rng);
    // Zeros are set after the random filling and leave the species in the system, which separates
    // the two flags: lAvail depends on presence alone, lCalc also on a positive molality.
    for (int64 i = 1; i <= Tessel_related::NC; ++i) if (zero(rng)) c.mCat(i) = 0;
    for (int64 i = 1; i <= Tessel_related::NA; ++i) if (zero(rng)) c.mAn(i) = 0;
    for (int64 i = 1; i <= Tessel_related::NN; ++i) if (zero(rng)) c.mNeut(i) = 0;
    SetSeawaterCalcFlags(c.mCat, c.mAn, c.mNeut);
    SCOPED_TRACE("case " + std::to_string(k));
    EXPECT_EQ(lSeawaterCalc, seawaterSupported());
    supported += lSeawaterCalc;
    for (const Expect& e : expectations()) {
      const bool avail = !e.never && present(e.needs);
      // The records are reused from case to case, so this also fails if availability from an
      // earlier, larger system is carried over.
      EXPECT_EQ(e.r->lAvail, avail) << e.r->ShortName;
      EXPECT_EQ(e.r->lCalc, avail && positive(e.needs, c)) << e.r->ShortName;
    }
    // KAvail takes only the species of the constant and ignores the scale: it can be true for the
    // first constant in a system without H, where all three KStar records are unavailable.
    for (int64 kk = 1; kk <= 6; ++kk)
      EXPECT_EQ(KAvail(kk), present(KNeeds[kk])) << "KAvail " << kk;
  }
  // Guards the value of the random cases: with nearly all systems supported, or nearly none, one
  // branch of the comparison would hardly be exercised. Of 200 cases, 41 to 189 must be supported.
  EXPECT_GT(supported, 40);  // the family reaches both outcomes
  EXPECT_LT(supported, 190);
}

TEST(ClearSeawater, eachWordClearsItsFieldOfAllRecords) {
  CarbonateTest::setSeawaterSystem();
  SetupSeawaterProperties();
  // Gives both bases of the values and uncertainties distinct nonzero numbers, so a clearing that
  // reaches the wrong field or only one basis is noticed.
  auto fill = [] {
    for (const Expect& e : expectations()) {
      e.r->Value(1) = e.r->Value(2) = 1;
      e.r->Uncert(1) = e.r->Uncert(2) = 2;
      e.r->lCalc = true;
    }
  };
  fill();
  // Trailing blanks of the word are ignored, so the padded form clears the values as the bare word
  // would.
  ClearSeawater("Value   ");
  for (const Expect& e : expectations()) {
    EXPECT_BIT_EQ(e.r->Value(1), 0.0Q);
    EXPECT_BIT_EQ(e.r->Value(2), 0.0Q);
    EXPECT_BIT_EQ(e.r->Uncert(2), 2.0Q);
    EXPECT_TRUE(e.r->lCalc);
  }
  // Filled again because the values are now zero, and the check after the next clearing needs them
  // at 1.
  fill();
  ClearSeawater("Uncert");
  for (const Expect& e : expectations()) {
    EXPECT_BIT_EQ(e.r->Uncert(1), 0.0Q);
    EXPECT_BIT_EQ(e.r->Uncert(2), 0.0Q);
    EXPECT_BIT_EQ(e.r->Value(1), 1.0Q);
  }
  fill();
  ClearSeawater("lCalc");
  for (const Expect& e : expectations()) EXPECT_FALSE(e.r->lCalc);
  fill();
  // The word is case-sensitive: "value" must not act as "Value", and an empty text must not clear
  // everything.
  ClearSeawater("value");  // any other text does nothing
  ClearSeawater("");
  for (const Expect& e : expectations()) {
    EXPECT_BIT_EQ(e.r->Value(1), 1.0Q);
    EXPECT_TRUE(e.r->lCalc);
  }
}

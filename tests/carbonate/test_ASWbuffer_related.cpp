// Buffer-solution records: their blank state without the set-up, names, availability, flags
// and values of a solved Tris buffer.
#include <gtest/gtest.h>

#include <string>

#include "carbonate/ASWbuffer_related.hpp"
#include "carbonate/CarbonateFixture.hpp"
#include "support/TestSupport.hpp"

using namespace ASWbuffer_related;
using CarbonateTest::Composition;

namespace {

// The order is shared with the expected lists below, which are compared by index. The first two
// records are passed in as solution results; those from index 2 on are derived from ion
// molalities, so the loops starting at 2 cover exactly the ones that need H.
ASWbufferProperty* const kRecords[8] = {&ASW_OsmCoeff, &ASW_lnAw,  &ASW_lnK_H2O,   &ASW_pH_F,
                                        &ASW_pH_T,     &ASW_E_E0, &ASW_lnK_TrisH, &ASW_lnK_HSO4};

// The order given here fixes the indices that buffer() uses for the activity coefficients: H is
// cation 3 and CL is anion 1.
void setBufferSystem() {
  CarbonateTest::setSystem({"NA", "TRISH", "H", "MG"}, {"CL", "SO4", "HSO4", "OH"}, {"TRIS"});
}

// TRISH and TRIS are equal, so their ratio drops out and ln(K_TrisH) reduces to ln(mH), about
// -18.24.
Composition buffer() {
  Composition c;
  c.set("NA", 1, 0.44Q);
  c.set("TRISH", 1, 0.04Q);
  c.set("H", 1, 1.2e-8Q);
  c.set("MG", 1, 0.055Q);
  c.set("CL", 2, 0.47Q);
  c.set("SO4", 2, 0.029Q);
  c.set("HSO4", 2, 4.1e-9Q);
  c.set("OH", 2, 2.2e-6Q);
  c.set("TRIS", 3, 0.04Q);
  c.lnCat(3) = -0.31Q;  // H
  c.lnAn(1) = -0.42Q;   // CL
  return c;
}

} // namespace

// The records are globals that keep their state between tests, so this must run before any test in
// the same process calls the set-up.
TEST(AssignBufferNames, withoutTheSetUpTheListStaysAsCreated) {
  Array1<std::string> names;
  names.allocate(nBufferItems);
  // A filler that is not blank tells an untouched entry from one overwritten with an empty name.
  for (int64 i = 1; i <= nBufferItems; ++i) names(i) = "x";
  AssignBufferNames(names);
  for (int64 i = 1; i <= nBufferItems; ++i) EXPECT_EQ(names(i), "x");
  for (ASWbufferProperty* r : kRecords) {
    EXPECT_EQ(r->iItem, 0);
    EXPECT_FALSE(r->lAvail);
  }
  EXPECT_FALSE(lASWbufferCalc);
}

TEST(AssignBufferNames, theEightItemNamesAfterTheSetUp) {
  setBufferSystem();
  SetupASWbufferProperties();
  EXPECT_TRUE(lASWbufferCalc);
  Array1<std::string> names;
  names.allocate(nBufferItems);
  AssignBufferNames(names);
  const char* expected[8] = {"Osm.coeff", "ln(aW)", "ln(K_H2O)",  "pH_F",
                             "pH_T",      "E-E0",   "ln(K_TrisH)", "ln(K_HSO4)"};
  for (int64 i = 1; i <= nBufferItems; ++i) EXPECT_EQ(names(i), expected[i - 1]);
  EXPECT_EQ(ASW_pH_T.DisplayName, "-log10(mH+mHSO4)");
  EXPECT_EQ(ASW_lnK_TrisH.DisplayName, "ln(K*(TrisH))(m)");
  for (ASWbufferProperty* r : kRecords) EXPECT_TRUE(r->lAvail) << r->ShortName;
}

// Both constants are unavailable without OH even though every species in their own quotients is
// present.
TEST(SetupASWbufferProperties, theTrisAndHSO4ConstantsNeedOH) {
  CarbonateTest::setSystem({"NA", "TRISH", "H"}, {"CL", "SO4", "HSO4"}, {"TRIS"});
  SetupASWbufferProperties();
  EXPECT_FALSE(ASW_lnK_TrisH.lAvail);
  EXPECT_FALSE(ASW_lnK_HSO4.lAvail);
  EXPECT_FALSE(ASW_lnK_H2O.lAvail);
  EXPECT_TRUE(ASW_pH_T.lAvail);
  EXPECT_TRUE(ASW_E_E0.lAvail);
  // A second set-up on a smaller system has to withdraw flags the first one granted, such as that
  // of pH_T.
  CarbonateTest::setSystem({"NA"}, {"CL", "OH"}, {});
  SetupASWbufferProperties();
  for (int k = 2; k < 8; ++k) EXPECT_FALSE(kRecords[k]->lAvail) << kRecords[k]->ShortName;
  EXPECT_TRUE(ASW_OsmCoeff.lAvail);
}

TEST(CalcASWbufferProperties, valuesOfASolvedTrisBuffer) {
  setBufferSystem();
  SetupASWbufferProperties();
  Composition c = buffer();
  const real16 T = 298.15Q;
  CalcASWbufferProperties(T, c.mCat, c.mAn, c.mNeut, 0.9012Q, -0.0181Q, c.lnCat, c.lnAn);
  const real16 mH = 1.2e-8Q;
  const real16 RTF = 8.31446Q * T / 96485.337Q;  // about 25.7 mV
  // For E-E0, ln(1.2e-8 * 0.47) is -18.993; adding the two ln gammas gives -19.723, and times
  // -0.025693 V this is 0.50674 V. pH_F is 7.921, while adding HSO4 lowers pH_T to 7.793.
  const real16 expected[8] = {0.9012Q,
                              -0.0181Q,
                              log(mH * 2.2e-6Q),
                              -log10(mH),
                              -log10(mH + 4.1e-9Q),
                              -RTF * (log(mH * 0.47Q) - 0.31Q - 0.42Q),
                              log(mH * 0.04Q / 0.04Q),
                              log(mH * 0.029Q / 4.1e-9Q)};
  for (int k = 0; k < 8; ++k) {
    EXPECT_TRUE(kRecords[k]->lCalc) << kRecords[k]->ShortName;
    EXPECT_REL_CLOSE(kRecords[k]->Value, expected[k], 1e-31Q) << kRecords[k]->ShortName;
  }
  EXPECT_REL_CLOSE(ASW_E_E0.Value, 0.50674Q, 1e-4Q);  // in volts
  // No hydrogen ion in the solution: only the osmotic coefficient and the water activity.
  c.set("H", 1, 0);
  // No clearing comes between the two calls, so the calculation itself must reset the values left
  // by the first.
  CalcASWbufferProperties(T, c.mCat, c.mAn, c.mNeut, 0.9Q, -0.02Q, c.lnCat, c.lnAn);
  EXPECT_BIT_EQ(ASW_OsmCoeff.Value, 0.9Q);
  EXPECT_BIT_EQ(ASW_lnAw.Value, -0.02Q);
  for (int k = 2; k < 8; ++k) {
    EXPECT_FALSE(kRecords[k]->lCalc) << kRecords[k]->ShortName;
    EXPECT_BIT_EQ(kRecords[k]->Value, 0.0Q);
  }
}

TEST(ClearASWbuffer, eachWordClearsItsField) {
  for (ASWbufferProperty* r : kRecords) { r->Value = 1; r->Uncert = 2; r->lCalc = true; }
  // A trailing blank is accepted in the word.
  ClearASWbuffer("Uncert ");
  // Case matters: this word matches no field, so Value stays 1 below.
  ClearASWbuffer("VALUE");
  for (ASWbufferProperty* r : kRecords) {
    EXPECT_BIT_EQ(r->Uncert, 0.0Q);
    EXPECT_BIT_EQ(r->Value, 1.0Q);
    EXPECT_TRUE(r->lCalc);
  }
  ClearASWbuffer("Value");
  ClearASWbuffer("lCalc");
  for (ASWbufferProperty* r : kRecords) {
    EXPECT_BIT_EQ(r->Value, 0.0Q);
    EXPECT_FALSE(r->lCalc);
  }
}

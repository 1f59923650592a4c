// Tests of the names of the result items of the special, seawater and buffer groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carbonate/ASWbuffer_related.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "sensitivity/Sensitivity_routines.hpp"

using namespace Sensitivity_routines;

namespace {

class ItemNames : public testing::Test {
 protected:
  void SetUp() override {
    NameItemSpecial.clear();
    NameItemSeawater.deallocate();
    NameItemASWbuffer.deallocate();
    SeawaterProperties_related::SetSeawaterNames();
    SeawaterProperties_related::SetSeawaterItems();
  }
  FixedArray<std::string, 2> HDerivType;
  FixedArray<int64, 3> iUserSensH;
  FixedArray<int64, 10> iUserSensOther;
};

TEST_F(ItemNames, theSpecialItemIsNamedByItsKeywordOnlyWhenOneIsChosen) {
  HDerivType(1) = "K1_free";
  HDerivType(2) = "log10";
  iUserSensH(1) = 0;
  AssignItemNames(HDerivType, iUserSensH, iUserSensOther);
  EXPECT_EQ(NameItemSpecial, "");
  iUserSensH(1) = 13;
  AssignItemNames(HDerivType, iUserSensH, iUserSensOther);
  EXPECT_EQ(NameItemSpecial, "K1_free");
  EXPECT_FALSE(NameItemSeawater.allocated());
  EXPECT_FALSE(NameItemASWbuffer.allocated());
}

TEST_F(ItemNames, theSeawaterItemsInItemOrder) {
  iUserSensOther(1) = 1;
  AssignItemNames(HDerivType, iUserSensH, iUserSensOther);
  const std::vector<std::string> want = {"pH_T",     "pH_SW",    "pH_F",     "pCO2",    "fCO2",    "DIC",
                                         "TotAlk",   "KCO2_T",   "KHCO3_T",  "KBOH3_T", "KH2O_T",  "KHF_T",
                                         "KCO2_SW",  "KHCO3_SW", "KBOH3_SW", "KH2O_SW", "KCO2_F",  "KHCO3_F",
                                         "KBOH3_F",  "KH2O_F",   "KHF_F",    "KHSO4_F", "Ca_CO3"};
  ASSERT_EQ(NameItemSeawater.size(), 23);
  for (int64 k = 1; k <= 23; ++k) EXPECT_EQ(NameItemSeawater(k), want[static_cast<size_t>(k - 1)]) << "item " << k;
  EXPECT_FALSE(NameItemASWbuffer.allocated());
}

// The buffer list exists when its group is chosen; it stays blank while the buffer records carry
// no item numbers (a run never numbers them), and takes their names once they do.
TEST_F(ItemNames, theBufferItemsStayBlankUntilTheRecordsAreNumbered) {
  using namespace ASWbuffer_related;
  for (ASWbufferProperty* r : {&ASW_OsmCoeff, &ASW_lnAw, &ASW_lnK_H2O, &ASW_pH_F, &ASW_pH_T, &ASW_E_E0,
                               &ASW_lnK_TrisH, &ASW_lnK_HSO4})
    *r = ASWbufferProperty{};
  SetASWbufferNames();  // names, but no item numbers
  iUserSensOther(2) = 1;
  AssignItemNames(HDerivType, iUserSensH, iUserSensOther);
  ASSERT_EQ(NameItemASWbuffer.size(), 8);
  for (const std::string& n : NameItemASWbuffer) EXPECT_EQ(n, "");
  EXPECT_FALSE(NameItemSeawater.allocated());

  NameItemASWbuffer.deallocate();
  SetASWbufferItems();
  AssignItemNames(HDerivType, iUserSensH, iUserSensOther);
  const std::vector<std::string> want = {"Osm.coeff", "ln(aW)", "ln(K_H2O)",   "pH_F",
                                         "pH_T",      "E-E0",   "ln(K_TrisH)", "ln(K_HSO4)"};
  for (int64 k = 1; k <= 8; ++k) EXPECT_EQ(NameItemASWbuffer(k), want[static_cast<size_t>(k - 1)]);
}

TEST_F(ItemNames, onlyAChoiceOfExactlyOneCreatesAList) {
  for (const int64 v : {0, 2, -1}) {
    iUserSensOther(1) = v, iUserSensOther(2) = v;
    AssignItemNames(HDerivType, iUserSensH, iUserSensOther);
    EXPECT_FALSE(NameItemSeawater.allocated()) << v;
    EXPECT_FALSE(NameItemASWbuffer.allocated()) << v;
  }
}

// A seawater record without an item number names nothing; the list keeps its blank there.
TEST_F(ItemNames, aSeawaterRecordWithoutAnItemNumberNamesNothing) {
  SeawaterProperties_related::pCO2.iItem = 0;
  iUserSensOther(1) = 1;
  AssignItemNames(HDerivType, iUserSensH, iUserSensOther);
  EXPECT_EQ(NameItemSeawater(4), "");
  EXPECT_EQ(NameItemSeawater(5), "fCO2");
}

} // namespace

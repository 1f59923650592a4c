// Tests of the entry lists and derivative objects: creation, clearing, the entry readers and
// writers, the reaction list of the system and the reaction types.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reactions/Reactions.hpp"
#include "reactions/ReactionsTestSupport.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/SelectSensitivities.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace Sensitivity_routines;
using namespace SENSITIVITIES_RELATED;
using SelectSensitivities::getPropReacType;
using TestSupport::expectFatalMessage;

namespace {

// The counts 0 and -2 must both give an array that reports allocated with size 0, which is a
// different state from one never created. The second call runs without any release in between, so
// creation itself has to drop the earlier arrays.
TEST(ParamListCreation, countsOfZeroOrBelowGiveAllocatedEmptyLists_andASecondCreationReplacesTheFirst) {
  CreateParamLists(3, 0, -2);
  EXPECT_EQ(ListBC.size(), 3);
  EXPECT_TRUE(ListGeneral.allocated());
  EXPECT_EQ(ListGeneral.size(), 0);
  EXPECT_TRUE(ListReactions.allocated());
  EXPECT_EQ(ListReactions.size(), 0);
  // Entry 2 is marked because it exists in both the first list (3 entries) and the second (2
  // entries). Anything carried over by the second creation would show up in the checks on this
  // entry below.
  ListBC(2).iParamType = 1;
  ListBC(2).Name(3) = "beta2";
  ListBC(2).Value(3) = 1.5Q;
  CreateParamLists(2, 1, 4);
  ASSERT_EQ(ListBC.size(), 2);
  EXPECT_EQ(ListGeneral.size(), 1);
  EXPECT_EQ(ListReactions.size(), 4);
  EXPECT_EQ(ListBC(2).iParamType, 0);
  EXPECT_EQ(ListBC(2).Name(3), "");
  EXPECT_BIT_EQ(ListBC(2).Value(3), 0.0Q);
}

TEST(ParamListCreation, derivativeObjectsGetTheLengthParametersAndClearedEntries) {
  // These counts are module variables, not locals, so the values stay set after this test ends.
  // They are also handed to CreateDerivObj as arguments, and each object must record them and size
  // its own three lists from them.
  nBC = 2, nGeneral = 0, nReactions = 1;
  CreateDerivObj(Seawater_derivs, "Seawater_derivs", nBC, nGeneral, nReactions, 23);
  ASSERT_EQ(Seawater_derivs.size(), 23);
  for (const DERIV_DESCR& o : Seawater_derivs) {
    EXPECT_EQ(o.nBC, 2);
    EXPECT_EQ(o.BC.size(), 2);
    EXPECT_EQ(o.General.size(), 0);
    EXPECT_EQ(o.Reaction.size(), 1);
    EXPECT_EQ(o.BC(2).iParamType, 0);
    EXPECT_EQ(o.Reaction(1).Name, "");
  }
  // The mark is followed by a creation with identical sizes. Code that kept the array because the
  // length is still 23 would leave the 26 in place and fail the next check.
  Seawater_derivs(5).Reaction(1).iReacType = 26;
  CreateDerivObj(Seawater_derivs, "Seawater_derivs", nBC, nGeneral, nReactions, 23);
  EXPECT_EQ(Seawater_derivs(5).Reaction(1).iReacType, 0);
  CreateDerivObj(Special_derivs, "Special_derivs", nBC, nGeneral, nReactions, 0);
  EXPECT_TRUE(Special_derivs.allocated());
  EXPECT_EQ(Special_derivs.size(), 0);
  // With -1 for the length as well as the three counts, the result must still be an empty array
  // and not an allocation error.
  CreateDerivObj(lnAw_derivs, "lnAw_derivs", -1, -1, -1, -1);
  EXPECT_EQ(lnAw_derivs.size(), 0);
}

// One B/C entry covers five coefficients under a single type and species set: the writer takes
// whole arrays of five, while the reader returns one coefficient, chosen by its second argument.
TEST(ParamListEntries, namesAreCutOrPaddedToThirteen_andReadersReturnWhatWasWritten) {
  CreateParamLists(1, 1, 1);
  FixedArray<int64, 3> s;
  s(1) = 4, s(2) = 2;
  FixedArray<std::string, 5> names;
  names(1) = "beta0";
  // The name has 21 characters; the first 13, "a_name_longer", are what the entry keeps and what
  // the reader hands back.
  names(2) = "a_name_longer_than_13";
  FixedArray<real16, 5> values;
  values(2) = -0.5Q;
  setListBC(1, 1, 2, s, names, values);
  EXPECT_EQ(ListBC(1).Name(2), "a_name_longer");
  int64 t = 0, n = 0;
  FixedArray<int64, 3> got;
  std::string name;
  real16 v = 0;
  getListBC(1, 2, t, n, got, name, v);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(got(1), 4);
  EXPECT_EQ(got(2), 2);
  EXPECT_EQ(name, "a_name_longer");
  EXPECT_BIT_EQ(v, -0.5Q);

  setListReaction(1, 27, 9, 3, 2, "lnkeql_n", 3.25Q);
  // The presets of -1 differ from the values just written (27, 9, 3), so an output that was
  // touched by mistake can be told from one left alone.
  int64 iReacType = -1, iReaction = -1, iType = -1;
  real16 lnK = 0;
  // Outputs are passed by pointer and a null pointer means the caller doesn't want that one. The
  // later call with four arguments relies on the remaining pointers having defaults.
  getListReaction(1, &iReacType, nullptr, nullptr, nullptr, nullptr, &lnK);
  EXPECT_EQ(iReacType, 27);
  EXPECT_BIT_EQ(lnK, 3.25Q);
  EXPECT_EQ(iReaction, -1);  // absent outputs are left alone
  EXPECT_EQ(iType, -1);
  getListReaction(1, nullptr, &iReaction, &iType);
  EXPECT_EQ(iReaction, 9);
  EXPECT_EQ(iType, 3);
}

// The reaction type code is the product type plus 24: cation 1 gives 25, anion 2 gives 26, neutral
// 3 gives 27. "R" converts code to product type and "P" goes the other way.
TEST(ReactionTypes, convertBetweenCodeAndProductType) {
  struct Case {
    const char* c;
    int64 in, wantOut;
    const char* name;
  };
  const Case cases[] = {{"R", 25, 1, "lnkeql_c"}, {"R", 26, 2, "lnkeql_a"}, {"R", 27, 3, "lnkeql_n"},
                        {"P", 1, 25, "lnkeql_c"}, {"P", 2, 26, "lnkeql_a"}, {"P", 3, 27, "lnkeql_n"}};
  for (const Case& k : cases) {
    // The input side gets the case value and the other side starts at 0, so the result can't be
    // right by accident. For {"P", 2, 26}, iType is 2 on entry and iReacType must come back as 26.
    int64 iReacType = k.c[0] == 'R' ? k.in : 0, iType = k.c[0] == 'P' ? k.in : 0;
    std::string name;
    getPropReacType(k.c, iReacType, iType, name);
    EXPECT_EQ(k.c[0] == 'R' ? iType : iReacType, k.wantOut) << k.c << k.in;
    EXPECT_EQ(name, k.name);
  }
}

TEST(ReactionTypes, unknownTypesStop_aLowerCaseLetterWithoutAMessage) {
  std::string name;
  // 24 lies just below the lowest valid code, 25; the 0 used for "P" further down lies just below
  // the lowest product type, 1.
  int64 r = 24, t = 0;
  expectFatalMessage([&] { getPropReacType("R", r, t, name); },
                     {"Error: for input case R the reaction type (24) was not",
                      "found. Stop in routine getPropReacType (module", "SelectSensitivities)."});
  r = 0, t = 0;
  expectFatalMessage([&] { getPropReacType("P", r, t, name); },
                     {"Error: for input case P the product type (0) was not",
                      "found. Stop in routine getPropReacType (module", "SelectSensitivities)."});
  // Product type 3 is valid for "P", so the stop that follows can be due to the letter alone.
  t = 3;
  const std::string out = TestSupport::stopOutput([&] { getPropReacType("p", r, t, name); });
  // Searching backwards from position 0 is a prefix test: the output must begin with the general
  // stop line, with no specific error text ahead of it.
  EXPECT_EQ(out.rfind("\n Brinova cannot continue", 0), 0u) << out;
}

// System: cations H, NA; anions F, CL, OH; neutral HF, with two value reactions.
class ReactionEntries : public testing::Test {
 protected:
  void SetUp() override {
    ReactionsTest::setReferenceLists();
    ReactionsTest::setSystem({"H", "NA"}, {"F", "CL", "OH"}, {"HF"});
    const FixedArray<real16, 4> noCp;
    Reactions::assignThermo("H2O", -237129.0Q, -285830.0Q, noCp, true, 0, 1);
    Reactions::assignThermo("H", 0.0Q, 0.0Q, noCp, true, 1, 1);
    Reactions::assignThermo("F", -281500.0Q, -335350.0Q, noCp, true, 2, 1);
    Reactions::assignThermo("OH", -157220.0Q, -229990.0Q, noCp, true, 2, 3);
    // Each array has six slots: reactants from the front, the product in the last, unused ones
    // blank or 0. Types are 1 cation, 2 anion, 3 neutral and 0 for water; species are indices
    // within their own type, so HF is neutral 1.
    add({"H", "F", "", "", "", "HF"}, {1, 2, 0, 0, 0, 3}, {1, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 1}, 1, 7.3Q);
    // A second reaction, whose product is anion 3 with the coefficient 2.
    add({"H2O", "F", "", "", "", "OH"}, {0, 2, 0, 0, 0, 2}, {1, 1, 0, 0, 0, 3}, {2, 1, 0, 0, 0, 2}, 2, -2.5Q);
    ReactionEquations_List::MergeValueReactions();
    GibbsEnergies_routines::CalcAllGef(298.15Q, 1.0Q);
  }
  static void add(std::array<std::string, 6> names, std::array<int64, 6> types, std::array<int64, 6> species,
                  std::array<real16, 6> stoich, int64 nReactants, real16 lnK) {
    const real16 delCp[4] = {};
    Reactions::addReaction(nReactants, names, types, species, stoich, lnK, 0, delCp);
  }
};

TEST_F(ReactionEntries, everyReactionIsEnteredInListOrderWithItsLnK) {
  const int64 n = ReactionEquations_List::nReactionList;
  // The count comes from the merged list and sizes ListReactions below. The assertion on 2 ends
  // the test before entries 1 and 2 are accessed if the merge gave another number.
  ASSERT_EQ(n, 2);
  CreateParamLists(0, 0, n);
  Assign_ListReactions(298.15Q, 1.0Q, n);
  const REACTION_DESCR& r1 = ListReactions(1);
  EXPECT_EQ(r1.iReacType, 27);
  EXPECT_EQ(r1.iReaction, 1);
  EXPECT_EQ(r1.iType, 3);
  EXPECT_EQ(r1.iSpecies, 1);
  EXPECT_EQ(r1.Name, "lnkeql_n");
  // The entry must hold the very number CalcKEql gives for the same temperature, pressure and
  // reaction. The next check ties that number to the 7.3 given in SetUp, with a tolerance because
  // it is a computed result.
  EXPECT_BIT_EQ(r1.Value, GibbsEnergies_routines::CalcKEql(298.15Q, 1.0Q, 1));
  EXPECT_REL_CLOSE(r1.Value, 7.3Q, 1e-30Q);
  const REACTION_DESCR& r2 = ListReactions(2);
  // The product OH is an anion, type 2, hence code 26. Its stoichiometric coefficient of 2 doesn't
  // scale the value: lnK is expected as -2.5, not -1.25.
  EXPECT_EQ(r2.iReacType, 26);
  EXPECT_EQ(r2.iSpecies, 3);
  EXPECT_EQ(r2.Name, "lnkeql_a");
  EXPECT_REL_CLOSE(r2.Value, -2.5Q, 1e-30Q);
}

} // namespace

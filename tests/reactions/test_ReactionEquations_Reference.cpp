// Tests of the reaction models and the built-in reaction equations.
#include <gtest/gtest.h>

#include <string>

#include "reactions/ReactionEquations_Reference.hpp"
#include "reactions/ReactionModels_reference.hpp"
#include "reactions/ReactionsTestSupport.hpp"
#include "support/ReferenceSpeciesFixture.hpp"

using namespace ReactionEquations_Reference;
using namespace ReactionModels_reference;

namespace {

// Model 3 reaches OH and MGOH through equations 16 and 14, whereas model 2 uses equations 2 and 3
// for the same products. The equation number therefore depends on the model as well as the
// product.
TEST(ReactionModels, countsAndLookupsByIndexAndName) {
  EXPECT_EQ(get_nReactions(1), 4);
  EXPECT_EQ(get_nReactions(2), 12);
  EXPECT_EQ(get_nReactions(3), 5);
  EXPECT_EQ(get_nReactions(4), 12);
  EXPECT_EQ(get_iEqnRefbyIndex(3, 2), 16);
  EXPECT_EQ(get_iEqnRefbyIndex(3, 3), 14);
  EXPECT_EQ(get_iEqnRefbyName(2, "SRCO3"), 11);
  EXPECT_EQ(get_iEqnRefbyName(4, "CAF"), 13);
  EXPECT_EQ(get_iEqnRefbyName(3, "OH"), 16);
  // Names padded with blanks to 12 characters must match the unpadded ones.
  EXPECT_EQ(get_iEqnRefbyName(1, "HSO4        "), get_iEqnRefbyName(1, "HSO4"));
  for (int64 m = 1; m <= 4; ++m) {
    // The slots after the last reaction of a model, up to 20, must stay empty, so that no stray
    // product can be found there.
    for (int64 i = get_nReactions(m) + 1; i <= 20; ++i) {
      EXPECT_EQ(ReactionModels(m).ProductName(i), "");
      EXPECT_EQ(ReactionModels(m).iEqnRef(i), 0);
    }
  }
  // Model 4 lists the same products and equations as model 2, in the same order. A change to one
  // of the two tables has to be made in the other too.
  for (int64 i = 1; i <= 12; ++i) {
    EXPECT_EQ(ReactionModels(4).ProductName(i), ReactionModels(2).ProductName(i));
    EXPECT_EQ(get_iEqnRefbyIndex(4, i), get_iEqnRefbyIndex(2, i));
  }
}

TEST(ReactionModels, productMissingFromModelStops) {
  ReactionsTest::expectFatal([] { get_iEqnRefbyName(1, "CO2"); },
                             "\n Error: failed to find a reaction for product CO2 and\n"
                             " model 1 in the reaction model structure. Stop in\n"
                             " routine get_iEqnRefbyName (module ReactionModels_reference).\n");
}

// The reference lists of every catalogue species.
class BuiltinEquations : public testing::Test {
 protected:
  // InitReactionEquations turns symbols into reference numbers, so the species must be loaded
  // before it runs.
  void SetUp() override {
    TestSupport::LoadReferenceSpecies();
    InitReactionEquations();
  }
};

// Each number is looked up again by type and name and compared with the stored one, so the test
// does not depend on the order of the catalogue.
TEST_F(BuiltinEquations, speciesCarryReferenceNumbersAndEmptySlotsAreCleared) {
  for (int64 i = 1; i <= nReactionEquations; ++i) {
    const ReactionReference& r = ReactionEquations(i);
    EXPECT_EQ(r.iEqnRef, i);
    EXPECT_BIT_EQ(r.Eqn.Stoich(6), 1.0Q);
    for (int64 j = 1; j <= 6; ++j) {
      // The slots between the last reactant and the product are unused; with three reactants these
      // are 4 and 5. Their type is -1 and not 0, because 0 stands for water.
      if (j > r.Eqn.nReactants && j < 6) {
        EXPECT_EQ(r.Eqn.Name(j), "") << i << " " << j;
        EXPECT_EQ(r.Eqn.iType(j), -1);
        EXPECT_EQ(r.Eqn.iSpecies(j), 0);
        EXPECT_BIT_EQ(r.Eqn.Stoich(j), 0.0Q);
        continue;
      }
      int64 ref = 0, iError = 0;
      Species_reference::getSpeciesPropByName(nullptr, nullptr, &ref, r.Eqn.iType(j), r.Eqn.Name(j), &iError);
      EXPECT_EQ(iError, 0) << r.Eqn.Name(j);
      EXPECT_EQ(r.Eqn.iSpecies(j), ref) << i << " " << r.Eqn.Name(j);
    }
  }
  // Equation 5: 2 H + CO3 - H2O = CO2, water with its number 1.
  const ReactionEqn& e5 = ReactionEquations(5).Eqn;
  EXPECT_EQ(e5.nReactants, 3);
  EXPECT_EQ(e5.Name(3), "H2O");
  EXPECT_EQ(e5.iType(3), 0);
  EXPECT_EQ(e5.iSpecies(3), 1);
  EXPECT_BIT_EQ(e5.Stoich(1), 2.0Q);
  EXPECT_BIT_EQ(e5.Stoich(3), -1.0Q);
  EXPECT_EQ(e5.iSpecies(2), 8);  // CO3 is eighth in the anion reference list
  EXPECT_FALSE(ReactionEquations(14).lEqnT);
  EXPECT_TRUE(ReactionEquations(16).lEqnT);
  // Equations 14 and 16 are the second ones for MGOH and OH, so both have relative number 2
  // although their reference numbers differ.
  EXPECT_EQ(ReactionEquations(14).iEqn, 2);
  EXPECT_EQ(ReactionEquations(16).iEqn, 2);
}

// The models and the equations are separate tables joined only by number. This catches a model
// entry that points to the equation of another product.
TEST_F(BuiltinEquations, everyModelProductIsTheProductOfItsEquation) {
  for (int64 m = 1; m <= 4; ++m) {
    for (int64 i = 1; i <= get_nReactions(m); ++i) {
      ReactionEqn e;
      getPropReactReference(get_iEqnRefbyIndex(m, i), &e);
      EXPECT_EQ(e.Name(6), ReactionModels(m).ProductName(i)) << m << " " << i;
    }
  }
}

// The relative number counts equations of one product: OH has 1 at equation 2 and 2 at equation
// 16. HSO4 has a single equation, so asking for its second one stops.
TEST_F(BuiltinEquations, lookupByProductAndRelativeNumber) {
  EXPECT_EQ(get_iEqnRef(2, "OH"), 16);
  EXPECT_EQ(get_iEqnRef(2, "MGOH"), 14);
  EXPECT_EQ(get_iEqnRef(1, "OH"), 2);
  EXPECT_EQ(get_iEqnRef(1, "NH3         "), 15);
  ReactionsTest::expectFatal([] { get_iEqnRef(2, "HSO4"); },
                             "\n Error: failed to find relative reaction number 2 for\n"
                             " product HSO4 in the reaction equations structure. Stop in\n"
                             " routine get_iEqnRef (module ReactionEquations_Reference).\n");
}

// Arguments passed as nullptr, or left out, are skipped. lEqnP starts as true and must come back
// false, which shows that the getter really writes it.
TEST_F(BuiltinEquations, getterFillsOnlyWhatIsAskedAndRefusesUnknownNumbers) {
  int64 iPosition = 0, iEqn = 0;
  bool lEqnT = true, lEqnP = true;
  getPropReactReference(16, nullptr, &lEqnT, &lEqnP, &iPosition, &iEqn);
  EXPECT_EQ(iPosition, 16);
  EXPECT_EQ(iEqn, 2);
  EXPECT_TRUE(lEqnT);
  EXPECT_FALSE(lEqnP);
  ReactionsTest::expectFatal([] { getPropReactReference(17); },
                             "\n Error: the equation reference number 17 could not be\n"
                             " found in the ReactionEquations structure. Stop in routine\n"
                             " getPropReactReference (module ReactionEquations_Reference).\n");
}

// NH4 is left out of the loaded species, and equation 15, which forms NH3, needs it as its second
// reactant. Initialisation must stop there, since the equation would otherwise have no valid
// species number.
TEST(BuiltinEquationsTableChecks, referenceListWithoutNH4EndsWithoutTheParagraph) {
  TestSupport::LoadReferenceSpecies({"NH4"});
  ReactionsTest::expectPlainStop([] { InitReactionEquations(); },
                                 "\n Error: the name (NH4) of reacting species number 2\n"
                                 " (type 1), to be assigned to reaction equation 15,\n"
                                 " could not be found. Stop in routine Assign_Eqns (module\n"
                                 " ReactionEquations_Reference).\n");
}

TEST(BuiltinEquationsTableChecks, blankSymbolAndBadTypeEndWithoutTheParagraph) {
  ReactionsTest::setReferenceLists();
  // The blank name is that of the product, so the message reports slot 6 although the equation has
  // only one reactant.
  ReactionsTest::expectPlainStop([] { Assign_Eqns(3, 3, 1, true, false, 1, {"H"}, "", {1}, 2, {1.0Q}, 1.0Q); },
                                 "\n Error: the name of reacting species number 6, to be\n"
                                 " assigned to reaction equation 3, is blank. This should\n"
                                 " not occur. Stop in routine Assign_Eqns (module\n"
                                 " ReactionEquations_Reference).\n");
  // H in slot 1 is valid, so the check reaches F in slot 2 and reports its type 7 there. The name
  // is included because it is not blank.
  ReactionsTest::expectPlainStop([] { Assign_Eqns(4, 4, 1, true, false, 2, {"H", "F"}, "HF", {1, 7}, 3, {1.0Q, 1.0Q}, 1.0Q); },
                                 "\n Error: the type (7) of reacting species number 2\n"
                                 " (name F), to be assigned to reaction equation 4,\n"
                                 " must have a value of 1, 2, or 3. Stop in routine Assign_Eqns\n"
                                 " (module ReactionEquations_Reference).\n");
}

// Two reactants are announced, but only one type is given. The message prints all three sizes, so
// the list that is too short can be picked out. Unlike the stops on a blank name or a bad type,
// this one also writes the closing paragraph, hence expectFatal.
TEST(BuiltinEquationsTableChecks, listsOfUnequalSizeStopWithTheParagraph) {
  ReactionsTest::setReferenceLists();
  ReactionsTest::expectFatal([] { Assign_Eqns(2, 2, 1, true, false, 2, {"H", "H2O"}, "OH", {1}, 2, {-1.0Q, 1.0Q}, 1.0Q); },
                             "\n Error: one of the sizes of arrays NameReactant (2),\n"
                             " iTypeReactant (1), and/or StoichReactant (2)\n"
                             " is not equal to 2. This should not occur. The reaction\n"
                             " equation number is 2. Stop in routine Assign_Eqns\n"
                             " (module ReactionEquations_Reference).\n");
}

} // namespace

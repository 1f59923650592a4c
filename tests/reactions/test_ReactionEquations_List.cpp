// Tests of the reaction list: its three sources, their merging, the conversion of species
// numbers, the getter and the diagnostic listing.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reactions/ReactionEquations_Reference.hpp"
#include "reactions/Reactions.hpp"
#include "reactions/ReactionsTestSupport.hpp"

using namespace ReactionEquations_List;

namespace {

// The built-in equations look up their species in the reference lists, so those lists are filled
// before InitReactionEquations. The system comes last and decides which equations can enter the
// list.
class ReactionListTest : public testing::Test {
 protected:
  void SetUp() override {
    ReactionsTest::setReferenceLists();
    ReactionEquations_Reference::InitReactionEquations();
    ReactionsTest::setSeawaterWithoutSr();
  }
  // A value reaction H + CO3 = HCO3 (system positions: H 1, CO3 7, HCO3 6).
  static void addValueHCO3(real16 Keql) {
    // Reactants fill slots 1 and 2 and the product slot 6, with the slots between left blank. Each
    // call appends one value reaction, so the order of calls gives the iPosition that the tests
    // look for.
    const std::string names[6] = {"H", "CO3", "", "", "", "HCO3"};
    const int64 types[6] = {1, 2, 0, 0, 0, 2}, species[6] = {1, 7, 0, 0, 0, 6};
    const real16 stoich[6] = {1, 1, 0, 0, 0, 1}, delCp[4] = {};
    Reactions::addReaction(2, names, types, species, stoich, Keql, 0, delCp);
  }
};

// Model 2 has 12 reactions. The one for SRCO3, equation 11, is left out because the system has no
// strontium, so the numbers jump from 10 to 12. Equation 4 does not belong to the model at all.
TEST_F(ReactionListTest, seawaterModelWithoutStrontiumHasElevenModelEntries) {
  AddModelReactions(2);
  ASSERT_EQ(nReactionList, 11);
  const struct {
    const char* product;
    int64 iEqn;
  } expected[] = {{"HSO4", 1}, {"OH", 2},  {"MGOH", 3},   {"CO2", 5},  {"HCO3", 6}, {"BOH3", 7},
                  {"HF", 8},   {"MGCO3", 9}, {"CACO3", 10}, {"MGF", 12}, {"CAF", 13}};
  int64 i = 0;
  for (const auto& e : expected) {
    const ReactionListEntry& r = ReactionList(++i);
    EXPECT_EQ(r.Eqn.Name(6), e.product);
    EXPECT_EQ(r.Source, "M");
    EXPECT_EQ(r.iModel, 2);
    EXPECT_EQ(r.iEqnRef, e.iEqn);
    // For an entry from a model, iPosition repeats the equation number; for a value reaction it is
    // the place among the value reactions instead.
    EXPECT_EQ(r.iPosition, e.iEqn);
  }
  // Species numbers are positions in the system, not reference numbers.
  const ReactionEqn& hso4 = ReactionList(1).Eqn;
  EXPECT_EQ(hso4.iSpecies(1), 1);  // H: sixth in the reference list, first in the system
  EXPECT_EQ(hso4.iSpecies(2), 2);  // SO4
  EXPECT_EQ(hso4.iSpecies(6), 3);  // HSO4: fourth in the reference list
  const ReactionEqn& caco3 = ReactionList(9).Eqn;
  // CA is the fourth cation of the reference list but the fifth of the system. The product also
  // has number 5, as positions are counted separately for each type: CACO3 is the fifth neutral.
  EXPECT_EQ(caco3.iSpecies(1), 5);
  EXPECT_EQ(caco3.iSpecies(6), 5);
  EXPECT_EQ(ReactionList(2).Eqn.iSpecies(2), 1);  // water
}

// The second call must rebuild the list; appending would give 22 entries.
TEST_F(ReactionListTest, modelReactionsStartTheListAfresh) {
  AddModelReactions(2);
  AddModelReactions(2);
  EXPECT_EQ(nReactionList, 11);
}

// Entries are matched by product name. HCO3 stands fifth in the model's order, so entry 5 is
// rewritten, the count stays at 11 and the neighbouring entry keeps its source. The model and
// equation numbers go to 0 because neither applies to a value reaction.
TEST_F(ReactionListTest, valueReactionForHCO3OverwritesTheModelEntryInPlace) {
  AddModelReactions(2);
  addValueHCO3(23.5Q);
  MergeValueReactions();
  ASSERT_EQ(nReactionList, 11);
  const ReactionListEntry& r = ReactionList(5);
  EXPECT_EQ(r.Source, "V");
  EXPECT_EQ(r.iPosition, 1);
  EXPECT_EQ(r.iModel, 0);
  EXPECT_EQ(r.iEqnRef, 0);
  EXPECT_EQ(r.Eqn.Name(6), "HCO3");
  EXPECT_EQ(r.Eqn.iSpecies(2), 7);
  EXPECT_EQ(ReactionList(6).Source, "M");
}

// Both reactions form HCO3, so the second overwrites the entry that the first has just made.
// iPosition 2 shows that the later one won.
TEST_F(ReactionListTest, laterValueReactionForTheSameProductReplacesTheEarlierInAnEmptyList) {
  addValueHCO3(23.5Q);
  addValueHCO3(24.0Q);
  MergeValueReactions();
  ASSERT_EQ(nReactionList, 1);
  EXPECT_EQ(ReactionList(1).Source, "V");
  EXPECT_EQ(ReactionList(1).iPosition, 2);
}

// The two HCO3 reactions both land on entry 5, and the last one stays. The reaction giving CL
// finds no entry to replace, so it is appended as number 12, with iPosition 3 as the third value
// reaction added.
TEST_F(ReactionListTest, laterValueReactionReplacesTheEarlierAfterModelReactionsToo) {
  AddModelReactions(2);
  addValueHCO3(23.5Q);
  addValueHCO3(24.0Q);
  const std::string names[6] = {"H", "BR", "", "", "", "CL"};  // a product the model lacks
  const int64 types[6] = {1, 2, 0, 0, 0, 2}, species[6] = {1, 5, 0, 0, 0, 1};
  const real16 stoich[6] = {1, 1, 0, 0, 0, 1}, delCp[4] = {};
  Reactions::addReaction(2, names, types, species, stoich, 1.0Q, 0, delCp);
  MergeValueReactions();
  ASSERT_EQ(nReactionList, 12);
  EXPECT_EQ(ReactionList(5).iPosition, 2);
  EXPECT_EQ(ReactionList(12).Eqn.Name(6), "CL");
  EXPECT_EQ(ReactionList(12).iPosition, 3);
}

// Merging runs in the order model, value, stored, and a later source wins: HCO3 goes from M to V
// to S. The number after each name is relative to that product, so OH 2 is equation 16, MGOH 2 is
// equation 14 and HCO3 1 is equation 6.
TEST_F(ReactionListTest, storedEquationsReplaceModelAndValueEntries) {
  AddModelReactions(2);
  addValueHCO3(23.5Q);
  MergeValueReactions();
  AddStoredReactions("OH 2, MGOH 2 HCO3 1");
  ASSERT_EQ(nStoredEqn, 3);
  MergeStoredReactions();
  ASSERT_EQ(nReactionList, 11);
  EXPECT_EQ(ReactionList(2).Source, "S");
  EXPECT_EQ(ReactionList(2).iEqnRef, 16);
  EXPECT_EQ(ReactionList(2).iPosition, 16);
  EXPECT_EQ(ReactionList(2).iModel, 0);
  EXPECT_EQ(ReactionList(3).iEqnRef, 14);
  EXPECT_EQ(ReactionList(5).Source, "S");
  EXPECT_EQ(ReactionList(5).iEqnRef, 6);
  // The species numbers of a stored equation are converted to system positions as well: CO3 is the
  // seventh anion here.
  EXPECT_EQ(ReactionList(5).Eqn.iSpecies(2), 7);
}

// A stored equation whose species are not all in the system is passed over without a stop. SRCO3
// therefore leaves no gap, and HF becomes entry 1.
TEST_F(ReactionListTest, storedEquationsOfAbsentSpeciesAreSkippedAndNewOnesAppended) {
  AddStoredReactions("SRCO3 1 HF 1");
  MergeStoredReactions();
  ASSERT_EQ(nReactionList, 1);
  EXPECT_EQ(ReactionList(1).Eqn.Name(6), "HF");
  EXPECT_EQ(ReactionList(1).Source, "S");
}

// Reading the line only stores the pair; the number is looked up when the equations are merged.
// The built-in table has just two equations for OH, so 3 ends the run there.
TEST_F(ReactionListTest, storedEquationNamingNoBuiltinEquationStops) {
  AddModelReactions(2);
  AddStoredReactions("OH 3");
  ReactionsTest::expectFatal([] { MergeStoredReactions(); },
                             "\n Error: failed to find relative reaction number 3 for\n"
                             " product OH in the reaction equations structure. Stop in\n"
                             " routine get_iEqnRef (module ReactionEquations_Reference).\n");
}

// A blank line must also leave StoredEqn unallocated, so code that reads it has to check
// nStoredEqn first.
TEST(StoredEquationLine, pairsAreReadWithCommasOrBlanksAndABlankLineGivesNone) {
  AddStoredReactions("   ");
  EXPECT_EQ(nStoredEqn, 0);
  EXPECT_FALSE(StoredEqn.allocated());
  AddStoredReactions("OH,2");
  ASSERT_EQ(nStoredEqn, 1);
  EXPECT_EQ(StoredEqn(1).Name, "OH");
  EXPECT_EQ(StoredEqn(1).iEqn, 2);
}

// The line is echoed after its commas have been turned into blanks, hence two blanks before HSO4.
// The ten characters are padded with 65 blanks to the fixed width of 75.
TEST(StoredEquationLine, oddNumberOfEntitiesStops) {
  ReactionsTest::expectFatal([] { AddStoredReactions("OH 2, HSO4"); },
                             "\n Error: the reactions must be specified as {Name, iEqn}\n"
                             " pairs in the .mst (master) file, but there is an odd\n"
                             " number of entities on the line (a total of 3). Stop in\n"
                             " routine AddStoredReactions (module ReactionEquations_List).\n"
                             " The first 75 characters of Line are\n"
                             " shown below:\n"
                             "\n"
                             " \"OH 2  HSO4" + std::string(65, ' ') + "\"\n");
}

// Only the start of the message and the echoed line are compared, so the text between them may
// vary. The count of 1 is in pairs, not in entities.
TEST(StoredEquationLine, relativeNumberThatIsNotAnIntegerStops) {
  const std::string text = TestSupport::stopOutput([] { AddStoredReactions("OH X"); });
  const std::string head = "\n Error: failure while trying to read 1 equations\n"
                           " specified in section 6 of the .mst (master) file. The\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_NE(text.find(" AddStoredReactions (module ReactionEquations_List). The\n"
                      " first 75 characters of Lineare shown below:\n\n \"OH X"),
            std::string::npos)
      << text;
}

// Fields of a single species are filled only when a slot is given, and slot 6 means the product
// whatever the number of reactants. Fields of the whole reaction, such as Source, come from the
// entry itself.
TEST_F(ReactionListTest, getterRangeChecksAndProductSlot) {
  AddModelReactions(2);
  const int64 product = 6, third = 3;
  std::string Name, Source;
  int64 iType = -1, iSpecies = -1, nReactants = 0;
  real16 Stoich = 0;
  getPropReactList(1, &product, nullptr, &nReactants, &iType, &iSpecies, &Stoich, &Name, &Source);
  EXPECT_EQ(nReactants, 2);
  EXPECT_EQ(Name, "HSO4");
  EXPECT_EQ(iType, 2);
  EXPECT_EQ(iSpecies, 3);
  EXPECT_EQ(Source, "M");
  // Slot fields are left untouched without iSpeciesReac.
  Name = "unchanged";
  getPropReactList(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &Name);
  EXPECT_EQ(Name, "unchanged");
  // The two values lie just outside the range 1 to 150. The upper limit is the allocated size of
  // the list, not the 11 entries in use.
  for (int64 I : {0, 151}) {
    ReactionsTest::expectFatal([&] { getPropReactList(I); },
                               "\n Error: the value of argument I (" + std::to_string(I) +
                                   ") must be greater than\n"
                                   " or equal to 1, and less than or equal to SIZE(ReactionList)\n"
                                   " (150). Stop in routine getPropReactList (module\n"
                                   " ReactionEquations_List).\n");
  }
  // Entry 1 has two reactants, so slots 3 to 5 are empty and asking for slot 3 must stop.
  ReactionsTest::expectFatal([&] { getPropReactList(1, &third); },
                             "\n Error: the value of argument iSpeciesReac (3) must be\n"
                             " greater than or equal to 1 and less than or equal to the\n"
                             " number of reactants nReactants (2), or equal to the\n"
                             " product value (6). Stop in routine getPropReactList\n"
                             " (module ReactionEquations_List).\n");
}

// The numbers passed in are reference numbers, not system positions. Water counts as present only
// with number 1. An unknown type such as 7 does not make a species absent, and neither does an
// empty list; ConvertSpecies is the routine that stops on an unknown type.
TEST_F(ReactionListTest, speciesPresenceAndConversion) {
  const int64 water[1] = {0}, two[1] = {2}, one[1] = {1};
  EXPECT_FALSE(ReactionSpeciesPresent(water, two));
  EXPECT_TRUE(ReactionSpeciesPresent(water, one));
  const int64 srType[1] = {1}, srRef[1] = {5};  // SR: in the reference list, not in the system
  EXPECT_FALSE(ReactionSpeciesPresent(srType, srRef));
  const int64 odd[1] = {7};
  EXPECT_TRUE(ReactionSpeciesPresent(odd, srRef));
  EXPECT_TRUE(ReactionSpeciesPresent({}, {}));

  // The three cases share these arrays and change only slot 1, which is enough to cause each stop.
  // SR is known to the reference list, so the message can name it although the system lacks it.
  FixedArray<int64, 6> iType, iSpecies;
  iType(1) = 1, iSpecies(1) = 5;  // SR
  iType(6) = 3, iSpecies(6) = 6;  // SRCO3
  ReactionsTest::expectFatal([&] { ConvertSpecies(iType, iSpecies, 1); },
                             "\n Error: species SR (absolute species number 5, and\n"
                             " type number 1) is not in this chemical system. Stop\n"
                             " in routine ConvertSpecies (module ReactionEquations_List).\n");
  iType(1) = 0, iSpecies(1) = 2;
  ReactionsTest::expectFatal([&] { ConvertSpecies(iType, iSpecies, 1); },
                             "\n Error: water (type number 0) must have species number 1, not 2. Stop in routine\n"
                             " ConvertSpecies (module ReactionEquations_List).\n");
  iType(1) = 4;
  // The message gives the slot, 1, and not the species number, which is still 2 from the case
  // before.
  ReactionsTest::expectFatal([&] { ConvertSpecies(iType, iSpecies, 1); },
                             "\n Error: the type number (4) of species 1 is not recognised. Stop in routine\n"
                             " ConvertSpecies (module ReactionEquations_List).\n");
}

TEST_F(ReactionListTest, printedListing) {
  AddModelReactions(2);
  TestSupport::ScratchDir dir;
  IO::open(FatalStop_routines::iDiaUnit, (dir / "BRN.dia").string(), "REPLACE");
  PrintReactionList();
  // The unit must be closed before the file is read back, or buffered lines could be absent.
  IO::close(FatalStop_routines::iDiaUnit);
  const std::vector<std::string> lines = TestSupport::readLines(dir / "BRN.dia");
  // The heading, the first two reactions and the start of the third are compared in full. Reaction
  // 2 covers a negative coefficient: the equation line prints the sign apart from the size, while
  // the species line prints -1.000.
  const std::vector<std::string> expected = {
      "",
      "",
      " C O N T E N T S   O F   T H E   R e a c t i o n s L i s t   S T R U C T U R E",
      "",
      " " + std::string(77, '='),
      "",
      "",
      " Number of reactions for this system = 11",
      "",
      " Reaction (1)",
      "   Source = M,  iModel = 2,    iEqnRef = 1,    iPosition = 1",
      "   Number of reactants = 2",
      " Equation:   +  1.0*H +  1.0*SO4  =  1.0*HSO4",
      " Species             H (iType = 1, iSpecies =   1 Stoich =   1.000)",
      " Species           SO4 (iType = 2, iSpecies =   2 Stoich =   1.000)",
      " Species          HSO4 (iType = 2, iSpecies =   3 Stoich =   1.000)",
      "",
      " Reaction (2)",
      "   Source = M,  iModel = 2,    iEqnRef = 2,    iPosition = 2",
      "   Number of reactants = 2",
      " Equation:   -  1.0*H +  1.0*H2O  =  1.0*OH",
      " Species             H (iType = 1, iSpecies =   1 Stoich =  -1.000)",
      " Species           H2O (iType = 0, iSpecies =   1 Stoich =   1.000)",
      " Species            OH (iType = 2, iSpecies =   4 Stoich =   1.000)",
      "",
      " Reaction (3)",
  };
  // This stops the test if the listing is too short, since the loop below indexes lines without a
  // check.
  ASSERT_GE(lines.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(lines[k], expected[k]) << "line " << k + 1;
  // The last line belongs to the product of reaction 11, which shows that the listing runs to the
  // end of the list.
  EXPECT_EQ(lines.back(), " Species           CAF (iType = 1, iSpecies =   8 Stoich =   1.000)");
}

} // namespace

// Tests of the value reactions and the species' thermodynamic records.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "reactions/ReactionEquations_Values.hpp"
#include "reactions/Reactions.hpp"
#include "reactions/ReactionsTestSupport.hpp"

using namespace Reactions;
using ReactionEquations_Values::getPropReactValues;
using ReactionEquations_Values::nReactionValues;

namespace {

// H (cation 1) + F (anion 1) = HF (neutral 1), ln K at 298.15 K given.
void addHF(real16 Keql = 7.3Q) {
  // The six slots have fixed roles: reactants fill slots 1 to 5 from the front and the product is
  // in slot 6. With two reactants, slots 3 to 5 stay blank with zero type, index and coefficient.
  const std::string names[6] = {"H", "F", "", "", "", "HF"};
  const int64 types[6] = {1, 2, 0, 0, 0, 3}, species[6] = {1, 1, 0, 0, 0, 1};
  // The four heat-capacity terms differ, so a test that reads one of them back can tell whether it
  // came from the right position.
  const real16 stoich[6] = {1, 1, 0, 0, 0, 1}, delCp[4] = {1, 2, 3, 4};
  addReaction(2, names, types, species, stoich, Keql, -1500.0Q, delCp);
}

// It fills the heat-capacity argument of assignThermo in tests that look only at names, flags and
// Gibbs energies. No expectation here depends on its contents.
const FixedArray<real16, 4> kNoCp;

TEST(ValueReactions, storedWithReferenceConditionsAndReadBackBySlot) {
  addHF(7.3Q);
  ReactionEqn e;
  // The outputs start at values the stored reaction does not contain, so an output that was never
  // written shows up as a failure.
  int64 n = 0, iType = -1, iSpecies = -1;
  real16 Tref = 0, Pref = 0, Keql = 0, delH = 0, Stoich = 0;
  std::string Name;
  FixedArray<real16, 4> delCp;
  // Slot 6 is the product, so the species-specific outputs must describe HF: type 3 (neutral),
  // index 1.
  const int64 slot = 6;
  getPropReactValues(1, &slot, &e, &n, &iType, &iSpecies, &Stoich, &Name, &Tref, &Pref, &Keql, &delH, &delCp);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Name, "HF");
  EXPECT_EQ(iType, 3);
  EXPECT_EQ(iSpecies, 1);
  // addHF passes neither a reference temperature nor a pressure. Both are set by addReaction when
  // it stores the entry.
  EXPECT_BIT_EQ(Tref, 298.15Q);
  EXPECT_BIT_EQ(Pref, 1.0Q);
  EXPECT_BIT_EQ(Keql, 7.3Q);
  EXPECT_BIT_EQ(delH, -1500.0Q);
  EXPECT_BIT_EQ(delCp(4), 4.0Q);
  // Slots count from 1, so Name(2) is names[1] of the array passed in.
  EXPECT_EQ(e.Name(2), "F");
  // Entries beyond the count but within the capacity are empty, not refused.
  getPropReactValues(2, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr, &Tref);
  // n still held 2, and Tref 298.15, from the first call, so the zeros prove that both were
  // overwritten. Outputs that are not wanted are passed as null.
  EXPECT_EQ(n, 0);
  EXPECT_BIT_EQ(Tref, 0.0Q);
}

TEST(ValueReactions, indexAndSlotOutsideTheirRangesStop) {
  // 0 and 126 lie just outside the capacity of 125. The table has no reactions yet, which shows
  // that the check is against the capacity and not against the number stored.
  for (int64 I : {0, 126}) {
    ReactionsTest::expectFatal([&] { getPropReactValues(I); },
                               "\n Error: the value of argument I (" + std::to_string(I) +
                                   ") must be greater than\n"
                                   " zero, and less than or equal to SIZE(ReactionValues)\n"
                                   " (125). Stop in routine getPropReactValues (module\n"
                                   " ReactionEquations_Values).\n");
  }
  addHF();
  // Slot 3 is inside the six slots but empty in a reaction with two reactants. For this reaction
  // the getter takes only slots 1, 2 and 6.
  const int64 slot = 3;
  ReactionsTest::expectFatal([&] { getPropReactValues(1, &slot); },
                             "\n Error: the value of argument iSpeciesReac (3) must be\n"
                             " greater than zero and less than or equal to the number of\n"
                             " reactants nReactants (2), or equal to the product index\n"
                             " (6). Stop in routine getPropReactValues (module\n"
                             " ReactionEquations_Values).\n");
}

TEST(ValueReactions, the126thReactionStops) {
  // The same reaction is added 125 times. Duplicates are not merged or refused, so each one uses
  // up an entry.
  for (int i = 1; i <= 125; ++i) addHF();
  EXPECT_EQ(nReactionValues, 125);
  // The number in the message is the count that the refused addition would have reached, 126, not
  // the 125 already held.
  ReactionsTest::expectFatal([] { addHF(); },
                             "\n Error: the number of reactions for this system (126)\n"
                             " exceeds the maximum allowed (125). Stop in routine\n"
                             " addReaction (module Reactions).\n");
}

TEST(ValueReactions, argumentsOfWrongSizeStop) {
  // Name has five elements where six are required. The other arrays and delCp4 have the right
  // size, so this is the only fault in the first call.
  const std::string names[5] = {"H", "F", "", "", "HF"};
  const int64 types[6] = {}, species[6] = {};
  // The contents can all be zero because the call must stop on sizes before the values matter.
  const real16 stoich[6] = {}, delCp4[4] = {}, delCp3[3] = {};
  ReactionsTest::expectFatal([&] { addReaction(2, names, types, species, stoich, 0, 0, delCp4); },
                             "\n Error: the sizes of the following array arguments should all\n"
                             " be equal to 6: Name (5), iType (6), iSpecies\n"
                             " (6), and Stoich (6). Stop in routine addReaction\n"
                             " (module Reactions).\n");
  // With six names the first size check passes, and the call gets as far as the heat-capacity
  // check, which delCp3 fails.
  const std::string names6[6] = {};
  ReactionsTest::expectFatal([&] { addReaction(2, names6, types, species, stoich, 0, 0, delCp3); },
                             "\n Error: the size of array delCp (3) is not equal to the\n"
                             " number of heat capacity terms (4). Stop in routine\n"
                             " addReaction (module Reactions).\n");
}

TEST(SpeciesThermoRecords, laterAssignmentOverwritesAndBadTypeStops) {
  // Type 2 with index 3 selects ThermoAn(3). The second call uses the same type and index, so it
  // must replace -1 by -5 rather than be refused or kept beside it.
  assignThermo("F", -1.0Q, -2.0Q, kNoCp, true, 2, 3);
  assignThermo("F", -5.0Q, -6.0Q, kNoCp, true, 2, 3);
  EXPECT_BIT_EQ(ThermoAn(3).Gf, -5.0Q);
  EXPECT_TRUE(ThermoAn(3).lAssigned);
  // Type 0 is water, which has a single record. The index 99 would be out of place in a species
  // list but must have no effect here.
  assignThermo("H2O", -237129.0Q, -285830.0Q, kNoCp, true, 0, 99);
  EXPECT_EQ(ThermoH2O.Name, "H2O");
  // Types 0 to 3 stand for water, cation, anion and neutral, so 4 is the first value without a
  // record.
  ReactionsTest::expectFatal([] { assignThermo("X", 1, 1, kNoCp, true, 4, 1); },
                             "\n Error: the type (4) of the input species has not been\n"
                             " recognised. Stop in routine assignThermo (module Reactions).\n");
}

TEST(CheckThermo, hydrogenGivenInTheFileIsExemptOthersNeedAGibbsEnergy) {
  addHF();
  // The Gibbs energy of hydrogen is zero by convention, so a zero that was explicitly assigned has
  // to pass while the same value for any other species stops.
  assignThermo("H", 0.0Q, 0.0Q, kNoCp, true, 1, 1);
  assignThermo("F", -281500.0Q, -335350.0Q, kNoCp, true, 2, 1);
  checkThermo("R");  // returns: the product HF has no data but is not checked
  // HF was never assigned. The check of reactants above accepted that, and the check of products
  // must not.
  ReactionsTest::expectFatal([] { checkThermo("P"); },
                             "\n Error: the assigned Gibbs energy of species HF (in\n"
                             " reaction 1) is zero. This should not occur, Stop in\n"
                             " routine checkThermo (module Reactions).\n");
}

TEST(CheckThermo, missingOrZeroGibbsEnergiesStopNamingTheSpecies) {
  addHF();
  assignThermo("H", 0.0Q, 0.0Q, kNoCp, true, 1, 1);
  // H comes first and is exempt, so the species named must be F. It has no record yet, and its
  // absence is reported in the same words as a zero energy.
  ReactionsTest::expectFatal([] { checkThermo("R"); },
                             "\n Error: the assigned Gibbs energy of species F (in\n"
                             " reaction 1) is zero. This should not occur, Stop in\n"
                             " routine checkThermo (module Reactions).\n");
  // Now F has a record with a valid enthalpy, but its Gibbs energy is zero. The check depends on
  // the Gibbs energy alone, so the message does not change.
  assignThermo("F", 0.0Q, -335350.0Q, kNoCp, true, 2, 1);
  ReactionsTest::expectFatal([] { checkThermo("R"); },
                             "\n Error: the assigned Gibbs energy of species F (in\n"
                             " reaction 1) is zero. This should not occur, Stop in\n"
                             " routine checkThermo (module Reactions).\n");
}

TEST(CheckThermo, hydrogenMissingFromTheFileIsNotExempt) {
  // The exemption rests on the record having been assigned, not on the name H. F is given a valid
  // energy so that hydrogen is the only species left to fail.
  addHF();
  assignThermo("F", -281500.0Q, -335350.0Q, kNoCp, true, 2, 1);
  ReactionsTest::expectFatal([] { checkThermo("R"); },
                             "\n Error: the assigned Gibbs energy of species H (in\n"
                             " reaction 1) is zero. This should not occur, Stop in\n"
                             " routine checkThermo (module Reactions).\n");
}

TEST(CheckThermo, waterIsNamedAndUnknownCheckCodesOrTypesStop) {
  const std::string names[6] = {"H", "H2O", "", "", "", "OH"};
  const int64 types[6] = {1, 0, 0, 0, 0, 2}, species[6] = {1, 1, 0, 0, 0, 2};
  // The coefficient -1 on H writes the dissociation of water as H2O - H = OH, which keeps a single
  // product in slot 6.
  const real16 stoich[6] = {-1, 1, 0, 0, 0, 1}, delCp[4] = {};
  addReaction(2, names, types, species, stoich, -32.2Q, 0, delCp);
  assignThermo("H", 0.0Q, 0.0Q, kNoCp, true, 1, 1);
  // Water is the second reactant and its record is empty. H passes by its exemption, so the check
  // reaches H2O and must report it by name.
  ReactionsTest::expectFatal([] { checkThermo("R"); },
                             "\n Error: the assigned Gibbs energy of species H2O (in\n"
                             " reaction 1) is zero. This should not occur, Stop in\n"
                             " routine checkThermo (module Reactions).\n");
  // The energy of water is still missing here, yet the message is about the code X. An unknown
  // code must therefore be refused before a species is judged.
  ReactionsTest::expectFatal([] { checkThermo("X"); },
                             "\n Error: the value of argument strCheck (X) has not been\n"
                             " recognised. Stop in routine checkThermo (module Reactions).\n");
  // Type 5 is accepted by addReaction and stored. The stop comes only when checkThermo looks up
  // the record for it.
  const int64 badTypes[6] = {1, 5, 0, 0, 0, 2};
  addReaction(2, names, badTypes, species, stoich, -32.2Q, 0, delCp);
  // Reaction 1 must now pass, or the check would stop there on H2O and never reach the bad type in
  // reaction 2.
  assignThermo("H2O", -237129.0Q, -285830.0Q, kNoCp, true, 0, 1);
  ReactionsTest::expectFatal([] { checkThermo("R"); },
                             "\n Error: the type (5) of reactant species 2 in\n"
                             " reaction number 2 has not been recognised. Stop in\n"
                             " routine checkThermo (module Reactions).\n");
}

} // namespace

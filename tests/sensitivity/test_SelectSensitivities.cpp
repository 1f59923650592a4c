// Tests of the compiled-in selection of parameters and reactions.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reactions/ReactionEquations_Values.hpp"
#include "reactions/Reactions.hpp"
#include "reactions/ReactionsTestSupport.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/SelectSensitivities.hpp"
#include "sensitivity/SensitivityTestSupport.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace SelectSensitivities;
using namespace SENSITIVITIES_RELATED;
using TestSupport::expectFatalMessage;
namespace PA = ParamArrays_routines;

namespace {

// Builds a selection record from type, number of species and up to three species indices; indices
// not given are stored as 0. For a reaction record the index is that of the product, so rec(26, 1,
// 3) asks for the reaction forming anion 3.
SELECT_DESCR rec(int64 t, int64 n, int64 a, int64 b = 0, int64 c = 0) {
  SELECT_DESCR r;
  r.iParamType = t, r.nSpecies = n;
  r.iSpecies(1) = a, r.iSpecies(2) = b, r.iSpecies(3) = c;
  return r;
}

// Cations H, NA; anions F, CL, OH; neutral HF: reactions to HF (neutral 1) and, when asked, to
// OH (anion 3).
class Selection : public testing::Test {
 protected:
  // The system has to be set before the parameter arrays are created, since their sizes are its
  // numbers of cations, anions and neutrals. The reactions are added before the merge that builds
  // the list the selection searches.
  void build(bool withOH) {
    ReactionsTest::setReferenceLists();
    ReactionsTest::setSystem({"H", "NA"}, {"F", "CL", "OH"}, {"HF"});
    // The reactions of this test only, also when the tests share one process.
    ReactionEquations_Values::nReactionValues = 0;
    // The merged list has its own counter, so clearing the count of value reactions alone would
    // still leave entries from an earlier test.
    ReactionEquations_List::nReactionList = 0;
    Tessel_related::ExtendedBinaryParams = Tessel_related::ExtendedTernaryParams = false;
    // Arrays from an earlier test may have other dimensions, so they are released before new ones
    // are created for this system.
    SensTest::freeParamArrays();
    PA::CreateParamArrays(Tessel_related::NC, Tessel_related::NA, Tessel_related::NN);
    // The selected theta_cc of cations 1 and 2, as the parameter evaluation leaves it.
    PA::Theta_cc(1, 2) = PA::Theta_cc(2, 1) = 0.036Q;
    // The mask is set along with the value because General_List refuses a parameter whose mask is
    // clear, even if its value isn't zero. Both index orders are filled to keep the matrix
    // symmetric.
    PA::Theta_NonZero_cc(1, 2) = PA::Theta_NonZero_cc(2, 1) = true;
    const FixedArray<real16, 4> noCp;
    Reactions::assignThermo("H2O", -237129.0Q, -285830.0Q, noCp, true, 0, 1);
    Reactions::assignThermo("H", 0.0Q, 0.0Q, noCp, true, 1, 1);
    Reactions::assignThermo("F", -281500.0Q, -335350.0Q, noCp, true, 2, 1);
    add({"H", "F", "", "", "", "HF"}, {1, 2, 0, 0, 0, 3}, {1, 1, 0, 0, 0, 1}, 7.3Q);
    // HF is reaction 1 and OH, when added, reaction 2. Without it no reaction has anion 3 as
    // product, which is what the compiled-in selection asks for.
    if (withOH) add({"H2O", "H", "", "", "", "OH"}, {0, 1, 0, 0, 0, 2}, {1, 1, 0, 0, 0, 3}, -32.2Q);
    ReactionEquations_List::MergeValueReactions();
    GibbsEnergies_routines::CalcAllGef(298.15Q, 1.0Q);
  }
  static void add(std::array<std::string, 6> names, std::array<int64, 6> types, std::array<int64, 6> species,
                  real16 lnK) {
    // The same coefficients serve both reactions: 1 and -1 for the two reactants, 1 for the
    // product in the last slot. For OH this reads H2O minus H gives OH.
    const std::array<real16, 6> stoich = {1, -1, 0, 0, 0, 1};
    const real16 delCp[4] = {};
    Reactions::addReaction(2, names, types, species, stoich, lnK, 0, delCp);
  }
};

TEST_F(Selection, theCompiledInSelectionGivesOneEntryPerList) {
  build(true);
  // Two of the five coefficients of the pair (1, 1) get distinct values, so that a mix-up of
  // positions in the entry shows: beta1 belongs at position 2 and C1 at position 5, while position
  // 1 stays 0.
  PA::Beta1_ca(1, 1) = 0.25Q;
  PA::C1_ca(1, 1) = -0.5Q;
  PA::Theta_cc(1, 2) = PA::Theta_cc(2, 1) = 0.036Q;
  PA::Theta_NonZero_cc(1, 2) = PA::Theta_NonZero_cc(2, 1) = true;
  int64 b = 0, g = 0, r = 0;
  // The order of calls matters: this one fills the selection records and returns the three counts,
  // CreateParamLists sizes the lists from them, and AssignSelectionToLists then writes into those
  // lists.
  SelectParamsReactions(b, g, r);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(g, 1);
  EXPECT_EQ(r, 1);
  // The record after the last selected one has type 0, so it doesn't count as a selection.
  EXPECT_EQ(BC_Select(2).iParamType, 0);
  Sensitivity_routines::CreateParamLists(b, g, r);
  AssignSelectionToLists(298.15Q, 1.0Q, b, g, r);
  EXPECT_EQ(ListBC(1).iParamType, 1);
  EXPECT_EQ(ListBC(1).iSpecies(1), 1);
  EXPECT_EQ(ListBC(1).iSpecies(2), 1);
  EXPECT_EQ(ListBC(1).Name(5), "C1");
  EXPECT_BIT_EQ(ListBC(1).Value(2), 0.25Q);
  EXPECT_BIT_EQ(ListBC(1).Value(5), -0.5Q);
  EXPECT_BIT_EQ(ListBC(1).Value(1), 0.0Q);
  const GENERAL_DESCR& e = ListGeneral(1);
  EXPECT_EQ(e.iParamType, 2);
  EXPECT_EQ(e.nSpecies, 2);
  EXPECT_EQ(e.iSpecies(2), 2);
  EXPECT_EQ(e.Name, "theta_cc");
  EXPECT_BIT_EQ(e.Value, 0.036Q);
  const REACTION_DESCR& x = ListReactions(1);
  // The selected product is anion 3, OH, so the code is 26 and the product type 2. The reaction
  // number 2 is its position in the merged list, behind HF.
  EXPECT_EQ(x.iReacType, 26);
  EXPECT_EQ(x.iReaction, 2);
  EXPECT_EQ(x.iType, 2);
  EXPECT_EQ(x.iSpecies, 3);
  EXPECT_EQ(x.Name, "lnkeql_a");
  EXPECT_BIT_EQ(x.Value, GibbsEnergies_routines::CalcKEql(298.15Q, 1.0Q, 2));
}

// The selection itself succeeds, as it doesn't look at the reactions; the missing product is
// noticed when the lists are filled, so the stop comes from AssignSelectionToLists.
TEST_F(Selection, noReactionWithTheSelectedProductStops) {
  build(false);
  int64 b = 0, g = 0, r = 0;
  SelectParamsReactions(b, g, r);
  Sensitivity_routines::CreateParamLists(b, g, r);
  expectFatalMessage([&] { AssignSelectionToLists(298.15Q, 1.0Q, b, g, r); },
                     {"Error: the reaction in the user-specified list of required",
                      "sensitivities (product type 2, species 3, and name",
                      "lnkeql_a) was not found in the list for this chemical system.",
                      "Stop in routine Reaction_List (module SelectSensitivities)."});
}

TEST_F(Selection, moreMatchingReactionsThanTheListHoldsStop) {
  build(true);
  // Two entries with the same product (the merge never leaves this, a hand-made list can).
  ReactionEquations_List::ReactionList(3) = ReactionEquations_List::ReactionList(2);
  // The count has to be raised by hand, or the copied third entry would lie beyond the part of the
  // list that is searched.
  ReactionEquations_List::nReactionList = 3;
  Sensitivity_routines::CreateParamLists(0, 0, 1);
  // The single record matches reactions 2 and 3, but the list was created with room for one, so
  // the second match must stop before it is written past the end. The blank record of type 0
  // closes the array.
  const SELECT_DESCR records[] = {rec(26, 1, 3), SELECT_DESCR{}};
  expectFatalMessage([&] { Reaction_List(298.15Q, 1.0Q, records, 1); },
                     {"Error: more reactions have the selected products than the", "list of reactions holds (1). Stop in routine Reaction_List (module",
                      "SelectSensitivities)."});
  // With room for both, both are entered.
  Sensitivity_routines::CreateParamLists(0, 0, 2);
  // The last argument is still 1: it counts selection records, not matches. One record therefore
  // fills two entries, in the order of the reaction list.
  Reaction_List(298.15Q, 1.0Q, records, 1);
  EXPECT_EQ(ListReactions(1).iReaction, 2);
  EXPECT_EQ(ListReactions(2).iReaction, 3);
}

TEST(SelectionGeneral, typesTakeTheirClassNameAndArray_andOthersStop) {
  // The first three arguments are the numbers of cations, anions and neutrals; two neutrals are
  // needed here for mu_n3 of neutral 2 and lambda_nn of the pair (1, 2).
  SensTest::makeSystem(2, 2, 2, false, false);
  PA::Mu__n3(2) = 0.125Q;
  PA::Lambda_nn(1, 2) = -0.0625Q;
  PA::Mu_NonZero_n3(2) = PA::Lambda_NonZero_nn(1, 2) = true;
  Sensitivity_routines::CreateParamLists(0, 2, 0);
  const SELECT_DESCR records[] = {rec(7, 1, 2), rec(8, 2, 1, 2)};
  General_List(records, 2);
  EXPECT_EQ(ListGeneral(1).Name, "mu_n3");
  EXPECT_BIT_EQ(ListGeneral(1).Value, 0.125Q);
  EXPECT_EQ(ListGeneral(2).Name, "lambda_nn");
  EXPECT_BIT_EQ(ListGeneral(2).Value, -0.0625Q);
  // Both numbers are valid elsewhere but not here: type 1 is a B/C pair, handled by BC_List, and
  // 25 is a reaction code, handled by Reaction_List.
  for (const int64 t : {1, 25}) {
    const SELECT_DESCR bad[] = {rec(t, 1, 1)};
    const std::string out = TestSupport::stopOutput([&] { General_List(bad, 1); });
    // A find result of 0 means the message opens the output. The line breaks are part of the
    // expected text, so the wrapping is tested too.
    EXPECT_EQ(out.substr(0, 200).find(" Error: the Pitzer parameter type number (" + std::to_string(t) +
                                      ") is not\n recognised. Stop in routine General_List (module\n"
                                      " SelectSensitivities).\n"),
              0u)
        << out;
  }
}

// The activity model leaves a zero parameter out of its sums: displacing it would give silent
// zero derivatives, so the selection refuses it, whether it is zero or only its mask is clear.
TEST(SelectionGeneral, aParameterTheActivityModelLeavesOutIsRefused) {
  SensTest::makeSystem(2, 2, 2, false, false);
  PA::Mu__n3(2) = 0.125Q;  // value without its mask
  Sensitivity_routines::CreateParamLists(0, 1, 0);
  const std::initializer_list<std::string> leftOut = {
      "Error: the selected item 1 (parameter type 7, mu_n3) is zero in this chemical",
      "system and is left out of the activity model, so that its",
      "derivatives would all be 0. Stop in routine General_List (module", "SelectSensitivities)."};
  // Neutral 2 has the value 0.125 with a clear mask, whereas the record below picks neutral 1,
  // whose value is 0. Both must end in the same message.
  const SELECT_DESCR masked[] = {rec(7, 1, 2)};
  expectFatalMessage([&] { General_List(masked, 1); }, leftOut);
  const SELECT_DESCR zero[] = {rec(7, 1, 1)};
  expectFatalMessage([&] { General_List(zero, 1); }, leftOut);
  // Setting the mask is the one change before the same record is tried again, which shows that the
  // mask alone caused the first refusal.
  PA::Mu_NonZero_n3(2) = true;
  General_List(masked, 1);
  EXPECT_BIT_EQ(ListGeneral(1).Value, 0.125Q);
}

TEST(SelectionGeneral, speciesOrArraysTheSystemDoesNotHaveAreRefused) {
  // With 2 cations, 1 anion and 1 neutral, the highest valid indices are 2, 1 and 1; the records
  // below step just past one of these limits at a time.
  SensTest::makeSystem(2, 1, 1, false, false);
  Sensitivity_routines::CreateParamLists(1, 1, 0);
  const std::initializer_list<std::string> notInSystem = {
      "Error: the selected item 1 (parameter type 3, psi_cca) names species or parameter values",
      "that do not exist in this chemical system.", "Stop in routine General_List (module SelectSensitivities)."};
  // Anion 2 does not exist; neither does a neutral 2; lambdaStar is not in use.
  const SELECT_DESCR psi[] = {rec(3, 3, 1, 2, 2)};
  expectFatalMessage([&] { General_List(psi, 1); }, notInSystem);
  const SELECT_DESCR lambda[] = {rec(6, 1, 2)};
  expectFatalMessage([&] { General_List(lambda, 1); },
                     {"Error: the selected item 1 (parameter type 6, lambda_n2) names species or parameter values",
                      "that do not exist in this chemical system.",
                      "Stop in routine General_List (module SelectSensitivities)."});
  // Neutral 1 does exist, so this refusal comes from the parameter array and not from the species
  // index.
  const SELECT_DESCR star[] = {rec(14, 1, 1)};
  expectFatalMessage([&] { General_List(star, 1); },
                     {"Error: the selected item 1 (parameter type 14, lambdaStar_n2) names species or parameter values",
                      "that do not exist in this chemical system.",
                      "Stop in routine General_List (module SelectSensitivities)."});
  // Cation 3 is one past the 2 in the system. B/C records go through BC_List, which has to make
  // the same check and name itself in the message.
  const SELECT_DESCR bc[] = {rec(1, 2, 3, 1)};
  expectFatalMessage([&] { BC_List(bc, 1); },
                     {"Error: the selected item 1 (parameter type 1, BC_ca) names species or parameter values",
                      "that do not exist in this chemical system.",
                      "Stop in routine BC_List (module SelectSensitivities)."});
  // Without ions the B/C arrays do not exist.
  SensTest::makeSystem(0, 0, 2, false, false);
  // The lowest possible indices, 1 and 1, must be refused as well when there are no ions; the
  // check has to come before any access to the arrays.
  const SELECT_DESCR first[] = {rec(1, 2, 1, 1)};
  expectFatalMessage([&] { BC_List(first, 1); },
                     {"Error: the selected item 1 (parameter type 1, BC_ca) names species or parameter values",
                      "that do not exist in this chemical system.",
                      "Stop in routine BC_List (module SelectSensitivities)."});
}

// A B/C pair is treated differently from a general parameter: zero coefficients don't stop the
// selection. The whole pair is entered, and the decision to leave out a coefficient is made later,
// one at a time.
TEST(SelectionBC, aSelectedPairWithFiveZeroCoefficientsIsEntered) {
  SensTest::makeSystem(2, 2, 0, false, false);
  Sensitivity_routines::CreateParamLists(1, 0, 0);
  const SELECT_DESCR records[] = {rec(1, 2, 2, 2)};
  BC_List(records, 1);
  EXPECT_EQ(ListBC(1).iParamType, 1);
  EXPECT_EQ(ListBC(1).Name(1), "beta0");
  int64 t = 0, n = 0;
  FixedArray<int64, 3> s;
  std::string name;
  real16 v = 1;
  bool skip = false;
  for (int64 iPar = 1; iPar <= 5; ++iPar) {
    // The reader reports a zero coefficient through its last argument, so a caller can pass over
    // it without a stop. All five coefficients of the pair (2, 2) are 0 here, so the flag must be
    // true for each iPar from 1 to 5.
    Sensitivity_routines::getParamFromList(true, 1, t, iPar, n, s, name, v, skip);
    EXPECT_TRUE(skip) << iPar;
  }
}

} // namespace

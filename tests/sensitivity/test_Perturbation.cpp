// Tests of the displacement of one parameter or ln K to the points of the stencil and its
// restoring.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "reactions/GibbsEnergies_routines.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/SensitivityTestSupport.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace Sensitivity_routines;
using SensTest::classOf;
using SensTest::sp;
using TestSupport::expectFatalMessage;
namespace PA = ParamArrays_routines;
namespace TR = Tessel_related;

namespace {

//! Three of each species with both extensions, every element of every array (alpha and omega
//! included) a different value, every mask element true or false by its position.
class Perturbation : public testing::Test {
 protected:
  // makeSystem must run first, because it creates the arrays that the loops fill. The counter x
  // rises before each store, so the elements hold 1.125, 1.25, 1.375 and so on. These multiples of
  // 1/8 are exact in binary, and since no two are equal, a write to a wrong element shows up.
  void SetUp() override {
    SensTest::makeSystem(3, 3, 3, true, true);
    real16 x = 1.0Q;
    for (const SensTest::ArrayRef& a : SensTest::valueArrays())
      for (int64 k = 0; k < a.size; ++k) a.data[k] = (x += 0.125Q);
    // The count runs on from one mask array to the next, so the third, sixth, ninth elements of
    // the whole sequence are true, wherever the array boundaries fall.
    int64 n = 0;
    for (const SensTest::MaskRef& m : SensTest::maskArrays())
      for (int64 k = 0; k < m.size; ++k) m.data[k] = (++n % 3) == 0;
  }
};

//! One parameter of every type, with the elements that its displacement must write.
struct Row {
  // iPar tells the five B/C parameters of type 1 apart (1 to 5); the rows of types 2 to 24 carry
  // 1.
  int64 iParam, iPar;
  FixedArray<int64, 3> s;
  // These point straight into the parameter arrays, so a row must be built after makeSystem and is
  // good only until those arrays are allocated again.
  std::vector<real16*> positions;
};

// Gives 28 rows: five for type 1, one for each of iPar 1 to 5, and one for each type from 2 to 24.
// Type 1 is built by hand, its position being the single element (3,2) of the array that iPar
// picks.
std::vector<Row> rowsOfEveryType() {
  std::vector<Row> rows;
  Array2<real16>* bc[5] = {&PA::Beta0_ca, &PA::Beta1_ca, &PA::Beta2_ca, &PA::C0_ca, &PA::C1_ca};
  for (int64 iPar = 1; iPar <= 5; ++iPar) rows.push_back({1, iPar, sp(3, 2), {&(*bc[iPar - 1])(3, 2)}});
  // Species chosen so that every order of a parameter is a different element.
  const FixedArray<int64, 3> s3[] = {sp(0), sp(0), sp(1, 3), sp(3, 1, 2), sp(2, 3), sp(1, 2, 3), sp(2), sp(3),
                                     sp(1, 3), sp(2, 3), sp(3, 1), sp(2, 1, 3), sp(1, 2), sp(3, 2), sp(1),
                                     sp(3, 1), sp(1, 3, 2), sp(2, 3), sp(3, 1, 2), sp(1, 2), sp(2, 3, 1),
                                     sp(3, 1), sp(2, 3, 1), sp(1, 3), sp(3, 2, 1)};
  // s3 is indexed by the type itself, so its entries 0 and 1 are only fillers. A new type needs
  // its species at the matching index.
  for (int64 t = 2; t <= 24; ++t) {
    const SensTest::GeneralClass& g = classOf(t);
    rows.push_back({t, 1, s3[t], SensTest::valuePositions(g, s3[t])});
  }
  return rows;
}

// Type 1 has two species, a cation and an anion; for the others the count is the number of letters
// in the class, so a class "CC" gives 2.
int64 nSpeciesOf(int64 iParam) {
  return iParam == 1 ? 2 : static_cast<int64>(classOf(iParam).letters.size());
}

TEST_F(Perturbation, assignWritesExactlyTheParametersPositions_andRestoreIsBitwise) {
  for (const Row& r : rowsOfEveryType()) {
    const std::string what = "type " + std::to_string(r.iParam) + " iPar " + std::to_string(r.iPar);
    // The orders of one parameter hold one value, as the evaluation leaves them.
    const real16 saved = *r.positions.front();
    // SetUp gave each order its own value, but RESTORE writes the one saved value to all of them.
    // Without this levelling the bitwise comparison after RESTORE would fail for parameters held
    // in several orders.
    for (real16* p : r.positions) *p = saved;
    const SensTest::Snapshot before = SensTest::snapshot();
    const std::set<const real16*> written(r.positions.begin(), r.positions.end());
    // The set drops duplicates, so equal sizes prove that no position is listed twice.
    EXPECT_EQ(written.size(), r.positions.size()) << what;
    const real16 h = 0.01Q * abs(saved);
    // The points are assigned one after another with no RESTORE between them. The element still
    // holds the previous point, so the check on want passes only if the displacement starts from
    // the value passed in and does not build up.
    for (int64 j = 1; j <= 6; ++j) {
      ApplyINCR(j, 6, h, r.iParam, r.iPar, nSpeciesOf(r.iParam), r.s, saved, "ASSIGN");
      const real16 d[6] = {-3, -2, -1, 1, 2, 3};
      const real16 want = saved + d[j - 1] * h;
      const std::vector<SensTest::ArrayRef> arrays = SensTest::valueArrays();
      for (size_t a = 0; a < arrays.size(); ++a)
        for (int64 k = 0; k < arrays[a].size; ++k) {
          const real16 now = arrays[a].data[k];
          // Snapshot and valueArrays list the arrays in the same order, which lets the index a
          // pair an array with its earlier contents.
          const real16 old = before.values[a].second[static_cast<size_t>(k)];
          if (written.count(arrays[a].data + k))
            ASSERT_BIT_EQ(now, want) << what << " " << arrays[a].name << " j " << j;
          else
            ASSERT_BIT_EQ(now, old) << what << ": " << arrays[a].name << " element " << k << " written";
        }
      ASSERT_EQ(SensTest::snapshot().masks, before.masks) << what;
    }
    // The elements hold saved + 3h here, left by point 6, so RESTORE has a real change to undo.
    ApplyINCR(1, 6, h, r.iParam, r.iPar, nSpeciesOf(r.iParam), r.s, saved, "RESTORE");
    const SensTest::Snapshot after = SensTest::snapshot();
    for (size_t a = 0; a < after.values.size(); ++a)
      for (size_t k = 0; k < after.values[a].second.size(); ++k)
        ASSERT_BIT_EQ(after.values[a].second[k], before.values[a].second[k]) << what << " " << after.values[a].first;
  }
}

TEST_F(Perturbation, thePointsOfTheStencil) {
  struct Case {
    real16 x, h;
    real16 points[6];
  };
  // x = 2 takes h = 0.02; x = 0 the floor 1e-4.
  const Case cases[] = {{2.0Q, 0.02Q, {1.94Q, 1.96Q, 1.98Q, 2.02Q, 2.04Q, 2.06Q}},
                        {0.0Q, 1e-4Q, {-3e-4Q, -2e-4Q, -1e-4Q, 1e-4Q, 2e-4Q, 3e-4Q}}};
  for (const Case& c : cases) {
    // The step is one percent of the magnitude, but at least 1e-4. For x = 2 that is 0.02, while x
    // = 0 would give a step of zero, and six equal points, without the floor.
    const real16 step = 0.01Q * abs(c.x) >= 1e-4Q ? 0.01Q * abs(c.x) : 1e-4Q;
    EXPECT_REL_CLOSE(step, c.h, 1e-32Q);
    for (int64 j = 1; j <= 6; ++j) {
      // The base is c.x and not what SetUp left in Mu__n3(2). For x = 2, point 1 is 2 - 3 * 0.02 =
      // 1.94 and point 4 is 2 + 0.02 = 2.02; the offsets skip zero.
      ApplyINCR(j, 6, step, 7, 1, 1, sp(2), c.x, "ASSIGN");
      EXPECT_ABS_CLOSE(PA::Mu__n3(2), c.points[j - 1], 1e-32Q) << "j " << j;
    }
  }
  // Jmax 4 and 2 take their own offsets.
  ApplyINCR(1, 4, 0.5Q, 6, 1, 1, sp(1), 1.0Q, "ASSIGN");
  // With Jmax 4 the first offset is -2, so 1 - 2 * 0.5 = 0. With Jmax 2 the second is +1, so 1 +
  // 0.5 = 1.5. Both are exact in binary, hence the bitwise checks.
  EXPECT_BIT_EQ(PA::Lambda_n2(1), 0.0Q);
  ApplyINCR(2, 2, 0.5Q, 6, 1, 1, sp(1), 1.0Q, "ASSIGN");
  EXPECT_BIT_EQ(PA::Lambda_n2(1), 1.5Q);
}

TEST_F(Perturbation, otherActionWordsDoNothing_andRestoreIgnoresJmax) {
  const SensTest::Snapshot before = SensTest::snapshot();
  // The action word is matched with its case and in full: neither a lower-case word nor one with
  // an extra letter counts as ASSIGN.
  ApplyINCR(1, 6, 0.1Q, 2, 1, 2, sp(1, 2), 5.0Q, "assign");
  ApplyINCR(1, 6, 0.1Q, 2, 1, 2, sp(1, 2), 5.0Q, "ASSIGNX");
  EXPECT_EQ(SensTest::snapshot().values, before.values);
  // Trailing blanks in the action word are ignored. Point 9 and Jmax 5 would be no use for ASSIGN,
  // but RESTORE needs only the saved value, which goes to both orders of the pair.
  ApplyINCR(9, 5, 0.1Q, 2, 1, 2, sp(1, 2), 5.0Q, "RESTORE  ");
  EXPECT_BIT_EQ(PA::Theta_cc(1, 2), 5.0Q);
  EXPECT_BIT_EQ(PA::Theta_cc(2, 1), 5.0Q);
}

TEST_F(Perturbation, badArgumentsStopBeforeAnythingIsWritten) {
  const SensTest::Snapshot before = SensTest::snapshot();
  expectFatalMessage([] { ApplyINCR(1, 5, 0.1Q, 2, 1, 2, sp(1, 2), 1.0Q, "ASSIGN"); },
                     {"Error: the value of Jmax (5) is not recognised. It",
                      "should be 2, 4, or 6. Stop in routine ApplyINCR (module", "Sensitivities_routines)."});
  expectFatalMessage([] { ApplyINCR_R(1, 3, 0.1Q, 2, 1, 1.0Q, 298.15Q, 1.0Q, "ASSIGN"); },
                     {"Error: the value of Jmax (3) is not recognised. It",
                      "should be 2, 4, or 6. Stop in routine ApplyINCR_R (module", "Sensitivities_routines)."});
  expectFatalMessage([] { ApplyINCR(1, 6, 0.1Q, 25, 1, 1, sp(1), 1.0Q, "ASSIGN"); },
                     {"Error: the parameter type (25) is outside the allowable",
                      "range of 1-24. Stop in routine ApplyToParameter", "(module Sensitivity_routines)."});
  // The parameter number is checked on RESTORE too, unlike Jmax, because both actions have to find
  // the element to write.
  expectFatalMessage([] { ApplyINCR(1, 6, 0.1Q, 1, 6, 2, sp(2, 3), 1.0Q, "RESTORE"); },
                     {"Error: the B,C parameter number (corresponding to one of",
                      "b{0-2} or C{0,1} is out of range (6) for cation-anion",
                      "pair (2,3). Stop in routine ApplyToParameter", "(module Sensitivity_routines)."});
  // Each case has one bad species number, k, in a different place: second, first and third. The
  // limit is 3 because the fixture has three species of each kind, and 0 is refused with the same
  // message as 4.
  for (const auto& [t, s, k, letter, limit] :
       {std::tuple{9, sp(1, 4), 4, "C", 3}, std::tuple{11, sp(0, 1, 1), 0, "N", 3},
        std::tuple{24, sp(1, 1, 4), 4, "A", 3}}) {
    expectFatalMessage([&, t = t, s = s] { ApplyINCR(1, 6, 0.1Q, t, 1, nSpeciesOf(t), s, 1.0Q, "ASSIGN"); },
                       {"Error: for parameter type " + std::to_string(t) + " and species type \"" + letter + "\"",
                        "the species number (" + std::to_string(k) + ") exceeds the maximum which is",
                        std::to_string(limit) + ". Stop in routine CheckIndices (module", "Sensitivity_routines)."});
  }
  // Type 2 has two letters, so a third species meets the blank in "CC " and is refused, although
  // the number 1 itself is in range.
  expectFatalMessage([] { ApplyINCR(1, 6, 0.1Q, 2, 1, 3, sp(1, 2, 1), 1.0Q, "ASSIGN"); },
                     {"Error: interacting species \" \" for parameter type 2",
                      "is not recognised. The 3 interacting species are given",
                      "as \"CC \". Stop in routine CheckIndices (module", "Sensitivity_routines)."});
  // One comparison after all the refusals is enough, since a write by any of them would remain in
  // the arrays.
  EXPECT_EQ(SensTest::snapshot().values, before.values);
}

TEST(PerturbationOfAbsentArrays, aClassTheSystemDoesNotHaveIsRefused) {
  SensTest::makeSystem(2, 2, 2, false, false);  // no lambdaStar, mu or nu arrays
  expectFatalMessage([] { ApplyINCR(1, 6, 0.1Q, 15, 1, 2, sp(1, 2), 1.0Q, "ASSIGN"); },
                     {"Error: the values of parameter type 15 (mu_n2n) do not exist for this chemical system,",
                      "so the parameter cannot be displaced. Stop in routine ApplyToParameter",
                      "(module Sensitivity_routines)."});
}

TEST(ReactionPerturbation, theProductsGibbsEnergyMovesLnKByTheOffset) {
  GibbsEnergies_routines::GefCalc.allocateBounds({0, 1}, {3, 3});
  const real16 G0 = -18111.4506177Q;
  for (const real16 stoich : {1.0Q, 2.0Q}) {
    for (int64 j = 1; j <= 6; ++j) {
      // Assigning offset d must leave G0 - d h R T / stoich. The product's energy enters ln K with
      // a minus sign, so a positive offset lowers it, and a coefficient of 2 halves the change.
      ApplyINCR_R(j, 6, 0.01Q, 3, 2, stoich, 298.15Q, G0, "ASSIGN");
      const real16 d[6] = {-3, -2, -1, 1, 2, 3};
      // ln K = (sum of nu G of the reactants - Stoich G) / (R T): the shift of ln K is d(j) h.
      const real16 dlnK = -stoich * (GibbsEnergies_routines::GefCalc(3, 2) - G0) / (8.31446Q * 298.15Q);
      // The shift is recovered from the difference of two close energies, which loses some digits,
      // so a relative tolerance stands in for bit equality.
      EXPECT_REL_CLOSE(dlnK, d[j - 1] * 0.01Q, 1e-28Q) << "j " << j;
    }
    // Point 6 lowers the energy by 8.31446 * 298.15 * 0.03 J/mol over the coefficient.
    EXPECT_REL_CLOSE(G0 - GibbsEnergies_routines::GefCalc(3, 2), 74.368687470Q / stoich, 1e-11Q);
    // Point 0 and Jmax 0 show that RESTORE reads neither of them here.
    ApplyINCR_R(0, 0, 0.01Q, 3, 2, stoich, 298.15Q, G0, "RESTORE");
    EXPECT_BIT_EQ(GibbsEnergies_routines::GefCalc(3, 2), G0);
  }
  // The energy is already G0; had the word been taken as ASSIGN, it would have moved by three
  // steps.
  ApplyINCR_R(1, 6, 0.01Q, 3, 2, 1.0Q, 298.15Q, G0, "restore");
  EXPECT_BIT_EQ(GibbsEnergies_routines::GefCalc(3, 2), G0);
  // The remaining elements must still hold the zero they had after allocation, which shows that
  // only (3,2) was written.
  for (int64 t = 0; t <= 3; ++t)
    for (int64 i = 1; i <= 3; ++i)
      if (!(t == 3 && i == 2)) {
        EXPECT_BIT_EQ(GibbsEnergies_routines::GefCalc(t, i), 0.0Q);
      }
}

// A perturbation that ends early (a failed re-solve returns from the middle of the stencil)
// still leaves the parameter, the product's Gibbs energy and the parameter source as they were.
TEST_F(Perturbation, everyWayOutOfAPerturbationPutsTheModelBack) {
  GibbsEnergies_routines::GefCalc.allocateBounds({0, 1}, {3, 3});
  GibbsEnergies_routines::GefCalc(2, 3) = -1234.5678Q;
  TR::CalcSource.Params(1) = "model";
  const FixedArray<int64, 3> s = sp(1, 3, 2);
  const real16 saved = PA::Mu_nnn(1, 3, 2);
  // The displacement puts one saved value back into all orders, so they must agree before the
  // snapshot is taken.
  for (real16* p : SensTest::valuePositions(classOf(16), s)) *p = saved;
  const SensTest::Snapshot held = SensTest::snapshot();
  // failAt numbers the twelve points in sequence: 1 to 6 leave during the parameter's stencil, 7
  // to 12 during the reaction's. Point 9, for example, is j = 3 of the reaction. A value of 0
  // matches no point, so the run completes and returns true.
  auto perturb = [&](int64 failAt) {
    // The hold switches the source to "user" while it lives. Being declared first, it is destroyed
    // last, after the displacement objects have put their values back.
    ParamSourceHold source;
    EXPECT_EQ(TR::CalcSource.Params(1), "user");
    {
      // The destructor does the restoring, so the inner block ends this displacement before the
      // reaction's begins, and an early return undoes it as well.
      ParamDisplacement p(16, 1, 3, s, saved);
      for (int64 j = 1; j <= 6; ++j) {
        p.Assign(j, 6, 0.01Q);
        // This reads another order of the same parameter than the one in s, so it also shows that
        // the orders move together.
        EXPECT_FALSE(PA::Mu_nnn(2, 1, 3) == saved);
        if (j == failAt) return false;  // the early return
      }
    }
    ReactionDisplacement r(2, 3, 2.0Q, 298.15Q, -1234.5678Q);
    for (int64 j = 1; j <= 6; ++j) {
      r.Assign(j, 6, 0.01Q);
      EXPECT_FALSE(GibbsEnergies_routines::GefCalc(2, 3) == -1234.5678Q);
      if (j + 6 == failAt) return false;
    }
    return true;
  };
  // The cases cover the first, a middle and the last point of the parameter's stencil, a middle
  // and the last of the reaction's, and a full run. They share one model, so a value left
  // displaced by one case would still be seen.
  for (const int64 failAt : {1, 4, 6, 9, 12, 0}) {
    EXPECT_EQ(perturb(failAt), failAt == 0);
    const SensTest::Snapshot after = SensTest::snapshot();
    EXPECT_EQ(after.masks, held.masks);
    for (size_t a = 0; a < after.values.size(); ++a)
      for (size_t k = 0; k < after.values[a].second.size(); ++k)
        ASSERT_BIT_EQ(after.values[a].second[k], held.values[a].second[k]) << "fail at " << failAt;
    EXPECT_BIT_EQ(GibbsEnergies_routines::GefCalc(2, 3), -1234.5678Q);
    EXPECT_EQ(TR::CalcSource.Params(1), "model");
  }
}

// A seeded family of systems: every entry of the lists, displaced to a point of the stencil,
// changes exactly the elements of its own parameter, and RESTORE gives every array back bit for
// bit. The elements are worked out here from the orders in which each class holds a parameter.
TEST(PerturbationFamily, everyListedEntryMovesOnlyItsOwnElements) {
  std::mt19937_64 rng(2026);
  // Counts the displacements really made. Small systems may have few entries and some are skipped,
  // so without the final check on this count the test could pass having tried almost nothing.
  int64 displaced = 0;
  for (int trial = 0; trial < 25; ++trial) {
    std::uniform_int_distribution<int64> count(0, 3);
    SensTest::makeSystem(count(rng), count(rng), count(rng), rng() % 2 == 0, rng() % 2 == 0);
    SensTest::setRandomParameters(rng);
    int64 b = 0, g = 0;
    // The order matters: the counts size the lists, the module counts are set to match, and only
    // then are the lists created and filled.
    CountListEntries(b, g);
    SENSITIVITIES_RELATED::nBC = b, SENSITIVITIES_RELATED::nGeneral = g;
    CreateParamLists(b, g, 0);
    AssignParamsToList(b, g);
    const SensTest::Snapshot before = SensTest::snapshot();
    Array2<real16>* bc[5] = {&PA::Beta0_ca, &PA::Beta1_ca, &PA::Beta2_ca, &PA::C0_ca, &PA::C1_ca};
    // One index runs over both lists. With b = 4, m = 4 is the last B/C set and m = 5 is general
    // entry 1, hence m - b below. A B/C set holds five parameters, a general entry one.
    for (int64 m = 1; m <= b + g; ++m) {
      const bool lBC = m <= b;
      for (int64 iPar = 1; iPar <= (lBC ? 5 : 1); ++iPar) {
        int64 t = 0, n = 0;
        FixedArray<int64, 3> s;
        std::string name;
        real16 x = 0;
        bool skip = false;
        getParamFromList(lBC, lBC ? m : m - b, t, iPar, n, s, name, x, skip);
        if (skip) continue;
        ++displaced;
        const std::vector<real16*> mine =
            lBC ? std::vector<real16*>{&(*bc[iPar - 1])(s(1), s(2))} : SensTest::valuePositions(classOf(t), s);
        const real16 h = 0.01Q * abs(x) >= 1e-4Q ? 0.01Q * abs(x) : 1e-4Q;
        const int64 j = static_cast<int64>(rng() % 6) + 1;
        ApplyINCR(j, 6, h, t, iPar, n, s, x, "ASSIGN");
        // The step is never zero, so a displaced element differs from its old value. With the
        // check that each element of mine holds the new point, an equal count means that nothing
        // else changed.
        int64 changed = 0;
        const std::vector<SensTest::ArrayRef> arrays = SensTest::valueArrays();
        for (size_t a = 0; a < arrays.size(); ++a)
          for (int64 k = 0; k < arrays[a].size; ++k)
            changed += !(arrays[a].data[k] == before.values[a].second[static_cast<size_t>(k)]);
        EXPECT_EQ(changed, static_cast<int64>(mine.size())) << "trial " << trial << " " << name;
        const real16 d[6] = {-3, -2, -1, 1, 2, 3};
        for (const real16* p : mine) EXPECT_BIT_EQ(*p, x + d[j - 1] * h) << "trial " << trial << " " << name;
        ApplyINCR(j, 6, h, t, iPar, n, s, x, "RESTORE");
        const SensTest::Snapshot after = SensTest::snapshot();
        ASSERT_EQ(after.masks, before.masks);
        for (size_t a = 0; a < after.values.size(); ++a)
          for (size_t k = 0; k < after.values[a].second.size(); ++k)
            ASSERT_BIT_EQ(after.values[a].second[k], before.values[a].second[k]) << "trial " << trial << " " << name;
      }
    }
  }
  EXPECT_GT(displaced, 200);  // the family reaches many entries of many classes
}

} // namespace

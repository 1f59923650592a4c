// Tests of the standard Gibbs energies of species and reaction products.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "species/Tessel_related.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reactions/ReactionEquations_routines.hpp"
#include "reactions/Reactions.hpp"
#include "reactions/ReactionsTestSupport.hpp"

using namespace GibbsEnergies_routines;
using ReactionEquations_List::ReactionList;

namespace {

//! Gas constant [J/(mol K)].
constexpr real16 R = 8.31446Q;
const FixedArray<real16, 4> kNoCp;

FixedArray<real16, 4> cp(real16 a, real16 b, real16 c, real16 d) {
  FixedArray<real16, 4> x;
  x(1) = a, x(2) = b, x(3) = c, x(4) = d;
  return x;
}

// The two temperatures lie on either side of 298.15, so a wrong sign in a term that is odd in T -
// Tr shows up in one of them. The tolerance of 1e-28 is far below double precision, so the
// reference numbers need their Q suffix.
TEST(SpeciesGibbsEnergy, temperatureDependenceMatchesIndependentEvaluation) {
  const FixedArray<real16, 4> c = cp(75.3Q, 0.01Q, -2e-5Q, 3e-8Q);
  EXPECT_REL_CLOSE(CalcGef_T(273.15Q, 298.15Q, -237129.0Q, -285830.0Q, c), -241295.927827561719612564377453286034Q,
                   1e-28Q);
  EXPECT_REL_CLOSE(CalcGef_T(323.15Q, 298.15Q, -237129.0Q, -285830.0Q, c), -233124.29789201743853001191947530205Q,
                   1e-28Q);
  // At the reference temperature every term vanishes, whatever Hf and Cp are.
  const real16 Gf = -15.07Q;
  // The expected value repeats the multiplication and division because their rounding can change
  // the last bits. A plain Gf could fail the bitwise comparison.
  EXPECT_BIT_EQ(CalcGef_T(298.15Q, 298.15Q, Gf, 1e6Q, c), (Gf * 298.15Q) / 298.15Q);
}

// System: cations H, NA; anions F, CL, OH; neutral HF. Value reactions are appended in order.
class GibbsTest : public testing::Test {
 protected:
  // The reference lists must come first, since setSystem expects a non-zero reference number for
  // each symbol. The last two arguments of assignThermo are type (0 water, 1 cation, 2 anion, 3
  // neutral) and position in the system. NA, OH and HF get no data here.
  void SetUp() override {
    ReactionsTest::setReferenceLists();
    ReactionsTest::setSystem({"H", "NA"}, {"F", "CL", "OH"}, {"HF"});
    Reactions::assignThermo("H2O", -237129.0Q, -285830.0Q, cp(75.3Q, 0, 0, 0), true, 0, 1);
    Reactions::assignThermo("H", 0.0Q, 0.0Q, kNoCp, true, 1, 1);
    // Gf chosen so that (Gf * 298.15) / 298.15 is not Gf.
    Reactions::assignThermo("F", -15.07Q, -335350.0Q, cp(-106.7Q, 0, 0, 0), true, 2, 1);
    Reactions::assignThermo("CL", -131228.0Q, -167159.0Q, kNoCp, true, 2, 2);
  }
  // The product is the last element of each list, so the reactant count is one less than the
  // number of names: {H, F, HF} has two reactants.
  static void addValue(std::initializer_list<std::string> names, std::initializer_list<int64> types,
                       std::initializer_list<int64> species, std::initializer_list<real16> stoich, real16 Keql,
                       real16 delH = 0) {
    const real16 delCp[4] = {};
    Reactions::addReaction(static_cast<int64>(names.size()) - 1, padded(names), padded(types), padded(species),
                           padded(stoich), Keql, delH, delCp);
  }
  // Reactants in slots 1.., the last element in slot 6.
  template <typename T>
  static std::array<T, 6> padded(std::initializer_list<T> v) {
    // Value initialisation leaves the unused slots at zero or an empty string. For three elements,
    // indices 0 and 1 are filled in turn and the last one goes to index 5, which is slot 6.
    std::array<T, 6> a{};
    size_t k = 0;
    for (const T& x : v) a[k == v.size() - 1 ? 5 : k] = x, ++k;
    return a;
  }
};

TEST_F(GibbsTest, atTheReferenceTemperatureStoredEnergiesAreUsedExactly) {
  ReactionEquations_List::MergeValueReactions();
  // A temperature 5e-11 above the reference must still count as the reference. F would expose a
  // detour through the formula by its last bits.
  for (real16 T : {298.15Q, 298.15Q + 5e-11Q}) {
    CalcAllGef(T, 1.0Q);
    EXPECT_BIT_EQ(GefCalc(2, 1), -15.07Q);
    EXPECT_BIT_EQ(GefCalc(0, 1), -237129.0Q);
  }
  EXPECT_EQ(GefCalc.lbound(1), 0);
  EXPECT_EQ(GefCalc.ubound(1), 3);
  // The second dimension follows the largest species count, here the three anions.
  EXPECT_EQ(GefCalc.ubound(2), 3);
}

TEST_F(GibbsTest, awayFromTheReferenceAssignedSpeciesFollowTheirData) {
  CalcAllGef(310.0Q, 1.0Q);
  EXPECT_BIT_EQ(GefCalc(2, 1), CalcGef_T(310.0Q, 298.15Q, -15.07Q, -335350.0Q, cp(-106.7Q, 0, 0, 0)));
  EXPECT_BIT_EQ(GefCalc(0, 1), CalcGef_T(310.0Q, 298.15Q, -237129.0Q, -285830.0Q, cp(75.3Q, 0, 0, 0)));
  // Neither assigned nor a product.
  EXPECT_BIT_EQ(GefCalc(1, 2), 0.0Q);
  EXPECT_BIT_EQ(GefCalc(2, 3), 0.0Q);
}

// The first reaction gives HF = H + F - RT * 7.3, replacing the assigned -296820. The second, HF +
// CL = 2 OH, starts from that new value, so HF must be worked out before OH.
TEST_F(GibbsTest, productsGetTheEnergyThatGivesTheirEquilibriumConstant) {
  Reactions::assignThermo("HF", -296820.0Q, 0, kNoCp, true, 3, 1);  // overwritten as a product
  addValue({"H", "F", "HF"}, {1, 2, 3}, {1, 1, 1}, {1, 1, 1}, 7.3Q);
  addValue({"HF", "CL", "OH"}, {3, 2, 2}, {1, 2, 3}, {1, 1, 2}, -2.0Q);  // a product as reactant
  ReactionEquations_List::MergeValueReactions();
  CalcAllGef(298.15Q, 1.0Q);
  const real16 RT = R * 298.15Q;
  const real16 gHF = -15.07Q - RT * 7.3Q;
  EXPECT_REL_CLOSE(GefCalc(3, 1), gHF, 1e-32Q);
  // Product coefficient 2: the energy is divided by 2.
  EXPECT_REL_CLOSE(GefCalc(2, 3), (gHF + -131228.0Q + RT * 2.0Q) / 2.0Q, 1e-32Q);
  // Against a number worked out by hand: -15.07 - 8.31446 * 298.15 * 7.3.
  EXPECT_REL_CLOSE(GefCalc(3, 1), -18111.4506177Q, 1e-30Q);

  // A second run must give the same bits, so nothing may build up in GefCalc from one call to the
  // next.
  Array2<real16> first = GefCalc;
  CalcAllGef(298.15Q, 1.0Q);
  for (int64 t = 0; t <= 3; ++t)
    for (int64 i = 1; i <= 3; ++i) EXPECT_BIT_EQ(GefCalc(t, i), first(t, i));
}

// One entry is relabelled by hand to reach each branch: V takes the constant of the value
// reaction, while M and S both evaluate the built-in equation in iEqnRef, here 8 for HF.
TEST_F(GibbsTest, lnKComesFromTheSourceOfEachEntry) {
  addValue({"H", "F", "HF"}, {1, 2, 3}, {1, 1, 1}, {1, 1, 1}, 7.3Q, -12000.0Q);
  ReactionEquations_List::MergeValueReactions();
  EXPECT_BIT_EQ(CalcKEql(310.0Q, 1.0Q, 1), ReactionEquations_routines::CalcKEql_V(310.0Q, 1.0Q, 1));
  ReactionList(1).Source = "M";
  ReactionList(1).iEqnRef = 8;
  EXPECT_BIT_EQ(CalcKEql(310.0Q, 1.0Q, 1), ReactionEquations_routines::CalcKEql_MS(310.0Q, 1.0Q, 8));
  ReactionList(1).Source = "S";
  EXPECT_BIT_EQ(CalcKEql(310.0Q, 1.0Q, 1), ReactionEquations_routines::CalcKEql_MS(310.0Q, 1.0Q, 8));
  ReactionList(1).Source = "X";
  ReactionsTest::expectFatal([] { CalcKEql(310.0Q, 1.0Q, 1); },
                             "\n Error: the value of Source (X) for reaction number 1\n"
                             " in ReactionList is not recognised. Stop in routine\n"
                             " CalcKEql (module GibbsEnergies_routines).\n");
}

// The first dimension keeps its four types, 0 to 3, and the second never shrinks below one,
// because water needs element (0, 1).
TEST(GibbsArray, aSystemWithoutSpeciesStillHasWater) {
  Tessel_related::NC = Tessel_related::NA = Tessel_related::NN = 0;
  CalcAllGef(298.15Q, 1.0Q);
  EXPECT_EQ(GefCalc.extent(1), 4);
  EXPECT_EQ(GefCalc.extent(2), 1);
  EXPECT_FALSE(lFirstGef);
}

} // namespace

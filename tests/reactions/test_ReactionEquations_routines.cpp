// Tests of the ln K equations, the density of water and ln Kw. Reference values were evaluated
// independently from the published equations in 60-digit decimal arithmetic; binary128 agrees
// with them to about 1e-31, so 1e-28 leaves room for rounding and none for a wrong constant.
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>

#include "reactions/ReactionEquations_Values.hpp"
#include "reactions/ReactionEquations_routines.hpp"
#include "reactions/Reactions.hpp"
#include "reactions/ReactionsTestSupport.hpp"

using namespace ReactionEquations_routines;

namespace {

// This is an absolute tolerance on ln K and on density. The largest reference value is about 38,
// so no case asks for more digits than binary128 holds.
constexpr real16 kTol = 1e-28Q;

// Two temperatures are kept for each equation because agreement at 298.15 K alone could hide a
// wrong coefficient in a temperature term.
struct LnKCase {
  int64 iEqnRef;
  real16 at298, at323;
};

// Some rows are tied together, so changing one means checking the others. Rows 10 and 11 are
// equal, row 16 repeats the ln Kw values of the water test below, and row 14 lies a constant
// 5.0426 above row 16.
const LnKCase kLnK[] = {
    {1, 4.55639028146758433318291368311659337Q, 5.36567032308019226128594233004123952Q},
    {2, -32.2238648916065775761132797711516175Q, -30.5352661188247808151943189205669756Q},
    {3, -27.1869538736625896505724446210593821Q, -25.1986576707356581167570606813591774Q},
    {4, -18.586140475426779815782828942093482Q, -17.1255334135173316867392415731592734Q},
    {5, 38.4098729382793868912051157733052315Q, 37.8975638657007220754544991395264948Q},
    {6, 23.7850493927322764999171202643960473Q, 23.4212166884000843385760895672111854Q},
    {7, 21.2676905090552597748665125040068809Q, 20.9084296808813518094572744256459616Q},
    {8, 7.30744306557102129800436022136508469Q, 7.72006544948166486151941822682964568Q},
    {9, 6.90863373822096521042288406797296925Q, 7.28944677382578545587419958470594283Q},
    {10, 7.25402150217007206302558278617562389Q, 7.63483453777489230847689830290859746Q},
    {11, 7.25402150217007206302558278617562389Q, 7.63483453777489230847689830290859746Q},
    {12, 4.1944473905842794103444906110638291Q, 4.4941387703821176175589847659570817Q},
    {13, 3.06618069501719702517567479826849064Q, 3.36587207481503523239016895316174324Q},
    {14, -27.1819282369715569634152362540246365Q, -25.5242000108178747532770641308716686Q},
    {15, -21.2864906295116102274768458466578553Q, -19.655794506627578002012913948974226Q},
    {16, -32.2245187023093640751609409065960198Q, -30.5667904761556818650227687834430519Q},
};

// GoogleTest finds this overload by argument-dependent lookup. Without it, a failing parameter
// would be printed as raw bytes.
void PrintTo(const LnKCase& c, std::ostream* os) { *os << "equation " << c.iEqnRef; }

class LnKEquation : public testing::TestWithParam<LnKCase> {};

TEST_P(LnKEquation, matchesIndependentEvaluationAt298And323K) {
  const LnKCase& c = GetParam();
  EXPECT_ABS_CLOSE(CalcKEql_MS(298.15Q, 1.0Q, c.iEqnRef), c.at298, kTol);
  EXPECT_ABS_CLOSE(CalcKEql_MS(323.15Q, 1.0Q, c.iEqnRef), c.at323, kTol);
}

// The comparison is of bits, so a pressure term too small for kTol to notice would still fail
// here.
TEST_P(LnKEquation, pressureEntersNoResult) {
  const LnKCase& c = GetParam();
  EXPECT_BIT_EQ(CalcKEql_MS(310.0Q, 1.0Q, c.iEqnRef), CalcKEql_MS(310.0Q, 250.0Q, c.iEqnRef));
}

// The suffixes run from eqn1 to eqn16. GoogleTest requires them to be unique, so a second row with
// the same iEqnRef would be refused.
INSTANTIATE_TEST_SUITE_P(Builtin, LnKEquation, testing::ValuesIn(kLnK),
                         [](const auto& p) { return "eqn" + std::to_string(p.param.iEqnRef); });

TEST(WaterProperties, densityAndLnKwMatchIndependentEvaluation) {
  struct Case {
    real16 T, rho, lnKw;
  };
  // The ln Kw values at 298.15 and 323.15 K are those of equation 16 in kLnK. The row at 273.15 K
  // is the zero of the Celsius scale, where the density reduces to its leading constant.
  const Case cases[] = {
      {273.15Q, 0.99983952Q, -34.3955886745221115970120778965586891Q},
      {298.15Q, 0.997044895417915461274950619595515811Q, -32.2245187023093640751609409065960198Q},
      {323.15Q, 0.988036291611476185505092889477587355Q, -30.5667904761556818650227687834430519Q},
  };
  for (const Case& c : cases) {
    EXPECT_ABS_CLOSE(CalcRhoWater(c.T), c.rho, kTol);
    EXPECT_ABS_CLOSE(CalcKw(c.T), c.lnKw, kTol);
  }
  // At 0 degrees Celsius every term but the first vanishes.
  EXPECT_BIT_EQ(CalcRhoWater(273.15Q), 0.99983952Q);
}

// These relations need no reference table, so they can be checked at temperatures kLnK does not
// cover, including 253.15 K, below the freezing point of water.
TEST(LnKEquations, relationsBetweenEquationsHoldAtEveryTemperature) {
  for (real16 T : {253.15Q, 273.15Q, 298.15Q, 310.65Q, 323.15Q}) {
    EXPECT_BIT_EQ(CalcKEql_MS(T, 1.0Q, 10), CalcKEql_MS(T, 1.0Q, 11));
    // Bit equality holds only while equation 16 goes through the same arithmetic as CalcKw. A
    // rearranged copy of the formula could fail here by a rounding error.
    EXPECT_BIT_EQ(CalcKEql_MS(T, 1.0Q, 16), CalcKw(T));
    // Equation 14 is ln Kw plus a constant: at 298.15 K, -27.18193 + 32.22452 = 5.04259. Both
    // values carry rounding and the difference is taken between them, hence a tolerance and not
    // bit equality.
    EXPECT_ABS_CLOSE(CalcKEql_MS(T, 1.0Q, 14) - CalcKw(T), 5.042590465337807111745704652571383Q, 1e-30Q);
  }
}

TEST(LnKEquations, unknownEquationNumberStops) {
  // 0 and 17 are the nearest numbers on either side of the valid range 1 to 16.
  for (int64 iEqnRef : {0, 17}) {
    ReactionsTest::expectFatal([&] { CalcKEql_MS(298.15Q, 1.0Q, iEqnRef); },
                               "\n Error: the reference number for equation" + std::to_string(iEqnRef) +
                                   " has not\n"
                                   " been recognised. Stop in routine CalcKEql_MS (module\n"
                                   " ReactionEquations_routines).\n");
  }
}

// Each call appends a reaction, so the first call of a test makes reaction 1 and the second
// reaction 2. The tests below depend on the table being empty when they start.
void addValueReaction(real16 Keql, real16 delH, std::initializer_list<real16> delCp) {
  const std::string names[6] = {"H", "F", "", "", "", "HF"};
  const int64 types[6] = {1, 2, 0, 0, 0, 3}, species[6] = {1, 1, 0, 0, 0, 1};
  const real16 stoich[6] = {1, 1, 0, 0, 0, 1};
  // A span cannot be built directly from an initializer_list in C++20, so it is made from pointer
  // and length. The list's storage lasts until the caller's statement ends, which covers this
  // call.
  Reactions::addReaction(2, names, types, species, stoich, Keql, delH,
                         std::span<const real16>(delCp.begin(), delCp.size()));
}

TEST(ValueReactionLnK, returnsKeqlExactlyAtTheReferenceTemperature) {
  addValueReaction(-10.5Q, -25000.0Q, {100.0Q, -0.5Q, 1e-3Q, -2e-6Q});
  // At T = 298.15 K the factor 1/T - 1/Tr is zero and the heat-capacity terms must cancel as well.
  // Equality of bits demands that they leave no rounding residue.
  EXPECT_BIT_EQ(CalcKEql_V(298.15Q, 1.0Q, 1), -10.5Q);
}

TEST(ValueReactionLnK, matchesIndependentEvaluationAwayFromTheReference) {
  addValueReaction(-10.5Q, -25000.0Q, {100.0Q, -0.5Q, 1e-3Q, -2e-6Q});
  // Reaction 2 differs from reaction 1 only in its zero heat capacities, which isolates the
  // enthalpy term.
  addValueReaction(-10.5Q, -25000.0Q, {0.0Q, 0.0Q, 0.0Q, 0.0Q});
  // With a negative delH, ln K falls as temperature rises: about -9.78 at 278.15 K, -10.5 at the
  // reference and -10.89 at 310.15 K. A sign error would reverse this.
  EXPECT_ABS_CLOSE(CalcKEql_V(278.15Q, 1.0Q, 1), -9.77791436204326338251418234597722846Q, kTol);
  EXPECT_ABS_CLOSE(CalcKEql_V(310.15Q, 1.0Q, 1), -10.8915751153125374985155110308146154Q, kTol);
  EXPECT_BIT_EQ(CalcKEql_V(310.15Q, 1.0Q, 1), CalcKEql_V(310.15Q, 99.0Q, 1));
  // Without heat-capacity terms: Keql - (delH/R)(1/T - 1/Tr).
  EXPECT_ABS_CLOSE(CalcKEql_V(323.15Q, 1.0Q, 2), -11.2802018847223757896661582245380058Q, kTol);
}

// The expected text names getPropReactValues, so CalcKEql_V must leave the range check to the
// getter. A check of its own placed earlier would change the message.
TEST(ValueReactionLnK, indexOutsideTheTableStopsInTheGetter) {
  ReactionsTest::expectFatal([] { CalcKEql_V(298.15Q, 1.0Q, 126); },
                             "\n Error: the value of argument I (126) must be greater than\n"
                             " zero, and less than or equal to SIZE(ReactionValues)\n"
                             " (125). Stop in routine getPropReactValues (module\n"
                             " ReactionEquations_Values).\n");
}

} // namespace

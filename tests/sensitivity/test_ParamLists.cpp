// Tests of the lists of the current system's parameters: their sizes, the walk order that fixes
// the entry numbers, and the entries handed to the perturbation loop.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/SensitivityTestSupport.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace Sensitivity_routines;
using namespace SENSITIVITIES_RELATED;
using SensTest::classOf;
using SensTest::generalClasses;
using SensTest::GeneralClass;
using SensTest::sp;
using TestSupport::expectFatalMessage;
namespace PA = ParamArrays_routines;
namespace TR = Tessel_related;

namespace {

//! Every parameter a system of its size can hold, in every class whose arrays exist: the value
//! 0.1 + k / 100 at the k-th parameter, so that each entry's value is its own.
void setEveryParameter() {
  real16 x = 0.1Q;
  auto next = [&] { return x += 0.01Q; };
  for (int64 c = 1; c <= TR::NC; ++c)
    for (int64 a = 1; a <= TR::NA; ++a) {
      PA::Beta0_ca(c, a) = next(), PA::Beta1_ca(c, a) = next(), PA::Beta2_ca(c, a) = next();
      PA::C0_ca(c, a) = next(), PA::C1_ca(c, a) = next();
    }
  for (const GeneralClass& g : generalClasses()) {
    if (!g.exists(sp(0))) continue;
    const int64 n = static_cast<int64>(g.letters.size());
    using SensTest::countOf;
    for (int64 i = 1; i <= countOf(g.letters[0]); ++i)
      for (int64 j = 1; j <= (n > 1 ? countOf(g.letters[1]) : 1); ++j)
        for (int64 k = 1; k <= (n > 2 ? countOf(g.letters[2]) : 1); ++k) {
          // Like species stand in increasing order, and the walk's other orders are set with them.
          if (n > 1 && g.letters[0] == g.letters[1] && (g.iParam != 15 ? j <= i : j == i)) continue;
          if (n > 2 && g.letters[1] == g.letters[2] && k <= j) continue;
          SensTest::setParam(g, sp(i, n > 1 ? j : 0, n > 2 ? k : 0), next());
        }
  }
}

//! The lists sized and filled as the driver does.
void buildLists() {
  int64 b = 0, g = 0;
  CountListEntries(b, g);
  nBC = b, nGeneral = g, nReactions = 0;
  CreateParamLists(b, g, 0);
  AssignParamsToList(b, g);
}

struct Listed {
  std::string name;
  FixedArray<int64, 3> s;
};

std::string show(const Listed& e) {
  return e.name + "(" + std::to_string(e.s(1)) + "," + std::to_string(e.s(2)) + "," + std::to_string(e.s(3)) + ")";
}

std::vector<std::string> generalList() {
  std::vector<std::string> v;
  for (const GENERAL_DESCR& e : ListGeneral) v.push_back(show({e.Name, e.iSpecies}));
  return v;
}

TEST(ParamLists, twoCationsOneAnionOneNeutralInTheWalkOrder) {
  SensTest::makeSystem(2, 1, 1, false, false);
  setEveryParameter();
  buildLists();
  EXPECT_EQ(nBC, 2);
  const std::vector<std::string> want = {"theta_cc(1,2,0)",  "psi_cca(1,2,1)",   "lambda_n2(1,0,0)",
                                         "mu_n3(1,0,0)",     "lambda_nc(1,1,0)", "lambda_nc(1,2,0)",
                                         "lambda_na(1,1,0)", "eta_nca(1,1,1)",   "eta_nca(1,2,1)"};
  EXPECT_EQ(generalList(), want);
  // Each entry holds the value of its array at its species.
  for (const GENERAL_DESCR& e : ListGeneral) {
    const GeneralClass& g = classOf(e.iParamType);
    EXPECT_EQ(e.Name, g.name);
    EXPECT_EQ(e.nSpecies, static_cast<int64>(g.letters.size()));
    EXPECT_BIT_EQ(e.Value, g.value(e.iSpecies(1), e.iSpecies(2), e.iSpecies(3)));
  }
  EXPECT_EQ(ListBC(2).iSpecies(1), 2);
  EXPECT_EQ(ListBC(2).iSpecies(2), 1);
  EXPECT_EQ(ListBC(2).Name(4), "C0");
  EXPECT_BIT_EQ(ListBC(2).Value(5), PA::C1_ca(2, 1));
}

TEST(ParamLists, theExtendedClassesFollowForOneNeutral) {
  SensTest::makeSystem(2, 1, 1, true, true);
  setEveryParameter();
  buildLists();
  std::vector<std::string> got = generalList();
  ASSERT_GE(got.size(), 9u);
  got.erase(got.begin(), got.begin() + 9);
  const std::vector<std::string> want = {
      "lambdaStar_n2(1,0,0)", "lambdaStar_nc(1,1,0)", "lambdaStar_nc(1,2,0)", "lambdaStar_na(1,1,0)",
      "mu_n2c(1,1,0)",        "nu_nc2(1,1,0)",        "mu_n2c(1,2,0)",        "nu_nc2(1,2,0)",
      "mu_n2a(1,1,0)",        "nu_na2(1,1,0)",        "nu_ncc(1,1,2)"};
  EXPECT_EQ(got, want);
}

const std::vector<std::string> kClassOrder = {
    "theta_cc",      "psi_cca", "theta_aa", "psi_aac", "lambda_n2", "mu_n3",  "lambda_nn", "lambda_nc",
    "lambda_na",     "eta_nca", "lambdaStar_n2", "lambdaStar_nc", "lambdaStar_na", "mu_n2n", "mu_nnn",
    "mu_n2c",        "nu_nc2",  "mu_n2a", "nu_na2", "nu_ncc", "nu_naa", "mu_nnc", "mu_nna"};

TEST(ParamLists, oneParameterPerClassAtTheFirstSpeciesShowsTheClassOrder) {
  // Two of each ion and three neutrals: every class can hold a parameter.
  SensTest::makeSystem(2, 2, 3, true, true);
  for (const GeneralClass& g : generalClasses()) {
    FixedArray<int64, 3> s = sp(1, g.letters.size() > 1 ? 1 : 0, g.letters.size() > 2 ? 1 : 0);
    if (g.letters.size() > 1 && g.letters[1] == g.letters[0]) s(2) = 2;
    if (g.letters.size() > 2 && g.letters[2] == g.letters[1]) s(3) = s(2) + 1;
    SensTest::setParam(g, s, 0.5Q + g.iParam);
  }
  buildLists();
  EXPECT_EQ(nBC, 0);
  std::vector<std::string> classes;
  for (const GENERAL_DESCR& e : ListGeneral) classes.push_back(e.Name);
  EXPECT_EQ(classes, kClassOrder);
}

TEST(ParamLists, theWalkGoesNeutralByNeutralWithinTheNeutralClasses) {
  SensTest::makeSystem(2, 2, 3, true, true);
  const std::map<int64, FixedArray<int64, 3>> at = {
      {2, sp(1, 2)},     {3, sp(1, 2, 2)},  {4, sp(1, 2)},     {5, sp(1, 2, 1)},  {6, sp(3)},        {7, sp(2)},
      {8, sp(2, 3)},     {9, sp(3, 2)},     {10, sp(1, 2)},    {11, sp(2, 2, 1)}, {12, sp(1, 1)},    {13, sp(3, 2)},
      {14, sp(2)},       {15, sp(3, 1)},    {16, sp(1, 2, 3)}, {17, sp(1, 2)},    {18, sp(1, 3, 2)}, {19, sp(2, 1)},
      {20, sp(2, 3, 1)}, {21, sp(1, 1)},    {22, sp(3, 1, 2)}, {23, sp(1, 2)},    {24, sp(2, 1, 2)}};
  for (const auto& [t, s] : at) SensTest::setParam(classOf(t), s, 0.5Q + t);
  buildLists();
  const std::vector<std::string> want = {
      "theta_cc(1,2,0)",      "psi_cca(1,2,2)",       "theta_aa(1,2,0)",      "psi_aac(1,2,1)",
      "mu_n3(2,0,0)",         "lambda_n2(3,0,0)",     "lambda_nn(2,3,0)",     "lambda_na(1,2,0)",
      "eta_nca(2,2,1)",       "lambda_nc(3,2,0)",     "lambdaStar_n2(2,0,0)", "lambdaStar_nc(1,1,0)",
      "lambdaStar_na(3,2,0)", "mu_n2n(3,1,0)",        "mu_nnn(1,2,3)",        "nu_nc2(1,1,0)",
      "mu_n2c(1,2,0)",        "nu_na2(1,2,0)",        "mu_n2a(2,1,0)",        "nu_naa(2,1,2)",
      "nu_ncc(3,1,2)",        "mu_nnc(1,3,2)",        "mu_nna(2,3,1)"};
  EXPECT_EQ(generalList(), want);
}

TEST(ParamLists, countsFollowTheMasksAndTheFiveCoefficients) {
  SensTest::makeSystem(3, 2, 3, false, true);
  PA::C1_ca(1, 2) = 1e-3Q;  // only C1: one set
  PA::Beta2_ca(3, 1) = -2.0Q;
  PA::Alpha_ca(2, 2) = 2.0Q;  // alpha and the masks play no part
  PA::BC_std_NonZero_ca(2, 1) = true;
  SensTest::setParam(classOf(2), sp(1, 3), 0.1Q);     // theta in both orders: one
  SensTest::setParam(classOf(16), sp(1, 2, 3), 0.2Q);  // mu_nnn in six orders: one
  SensTest::setParam(classOf(22), sp(2, 1, 3), 0.3Q);  // nu_ncc in two orders: one
  int64 b = -1, g = -1;
  CountListEntries(b, g);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(g, 3);
  // With the ternary switch off its masks are not counted, whatever they hold.
  TR::ExtendedTernaryParams = false;
  CountListEntries(b, g);
  EXPECT_EQ(g, 1);
  // Without ions neither the B/C sets nor the ion classes count.
  TR::IonsPresent = false;
  CountListEntries(b, g);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(g, 0);
}

TEST(ParamLists, aSetWithOnlyBeta2IsEnteredWhole_andItsZeroCoefficientsAreSkipped) {
  SensTest::makeSystem(1, 2, 0, false, false);
  PA::Beta2_ca(1, 2) = 0.25Q;
  // A general parameter whose mask is set although its value is 0 is still entered.
  PA::Theta_NonZero_aa(1, 2) = PA::Theta_NonZero_aa(2, 1) = true;
  buildLists();
  ASSERT_EQ(nBC, 1);
  ASSERT_EQ(nGeneral, 1);
  for (int64 iPar = 1; iPar <= 5; ++iPar) {
    int64 t = -1, n = -1;
    FixedArray<int64, 3> s;
    std::string name = "x";
    real16 v = -1;
    bool skip = false;
    getParamFromList(true, 1, t, iPar, n, s, name, v, skip);
    EXPECT_EQ(skip, iPar != 3) << iPar;
    if (iPar == 3) {
      EXPECT_EQ(t, 1);
      EXPECT_EQ(n, 2);
      EXPECT_EQ(s(1), 1);
      EXPECT_EQ(s(2), 2);
      EXPECT_EQ(name, "beta2");
      EXPECT_BIT_EQ(v, 0.25Q);
    } else {
      EXPECT_EQ(t, 0);
      EXPECT_EQ(n, 0);
      EXPECT_EQ(s(1) + s(2) + s(3), 0);
      EXPECT_EQ(name, "");
      EXPECT_BIT_EQ(v, 0.0Q);
    }
  }
  int64 t = 0, n = 0;
  FixedArray<int64, 3> s;
  std::string name;
  real16 v = -1;
  bool skip = true;
  getParamFromList(false, 1, t, 1, n, s, name, v, skip);
  EXPECT_FALSE(skip);
  EXPECT_EQ(t, 4);
  EXPECT_EQ(name, "theta_aa");
  EXPECT_BIT_EQ(v, 0.0Q);
}

TEST(ParamLists, sizesThatDifferFromTheWalkStopWithTheirMessages) {
  SensTest::makeSystem(2, 1, 0, false, false);
  PA::Beta0_ca(1, 1) = PA::Beta0_ca(2, 1) = 0.1Q;
  SensTest::setParam(classOf(2), sp(1, 2), 0.1Q);
  SensTest::setParam(classOf(3), sp(1, 2, 1), 0.1Q);
  CreateParamLists(3, 3, 0);
  expectFatalMessage([] { AssignParamsToList(1, 2); },
                     {"Error: the number of sets of non-zero B,C parameters has", "exceeded the maximum (1), at cation-anion pair",
                      "(2,1). Stop in routine Assign_ListBC (module", "Sensitivity_routines)."});
  expectFatalMessage([] { AssignParamsToList(2, 1); },
                     {"Error: the number of sets of non-zero parameters has",
                      "exceeded the maximum (1), at parameter type 3",
                      "(psi_cca). The number of the interacting species is 3.",
                      "Stop in routine Assign_ListGeneral (module", "Sensitivity_routines)."});
  // Both too large: only the B/C message.
  expectFatalMessage([] { AssignParamsToList(3, 3); },
                     {"Error: the numbers of B,C parameters assigned to the list",
                      "(2) should be equal to the size of the list (3).", "Stop in routine AssignParamsToList (module",
                      "Sensitivity_routines)."});
  expectFatalMessage([] { AssignParamsToList(2, 3); },
                     {"Error: the numbers of parameters assigned to ListGeneral",
                      "(2) should be equal to the size of the list (3).", "Stop in routine AssignParamsToList (module",
                      "Sensitivity_routines)."});
}

TEST(ParamLists, muN2nHeldOnlyWithTheLargerNeutralFirstIsCountedAndListed) {
  // mu_n2n(2, 1) is mu of neutrals 2, 2, 1: a parameter of its own, not the partner of (1, 2).
  SensTest::makeSystem(0, 0, 2, false, true);
  SensTest::setParam(classOf(15), sp(2, 1), 0.7Q);
  buildLists();
  EXPECT_EQ(generalList(), std::vector<std::string>{"mu_n2n(2,1,0)"});
  EXPECT_BIT_EQ(ListGeneral(1).Value, 0.7Q);
  // Both orders: two parameters, (1, 2) first.
  SensTest::setParam(classOf(15), sp(1, 2), 0.8Q);
  buildLists();
  EXPECT_EQ(generalList(), (std::vector<std::string>{"mu_n2n(1,2,0)", "mu_n2n(2,1,0)"}));
}

TEST(ParamLists, fewSpeciesLeaveOutTheClassesThatNeedMore) {
  // One cation, two neutrals: no theta_cc, psi_cca, nu_ncc, mu_nnn.
  SensTest::makeSystem(1, 1, 2, true, true);
  setEveryParameter();
  buildLists();
  std::set<std::string> names;
  for (const GENERAL_DESCR& e : ListGeneral) names.insert(e.Name);
  for (const char* absent : {"theta_cc", "psi_cca", "theta_aa", "psi_aac", "nu_ncc", "nu_naa", "mu_nnn"})
    EXPECT_EQ(names.count(absent), 0u) << absent;
  for (const char* present : {"lambda_nn", "mu_n2n", "mu_nnc", "mu_nna", "eta_nca"})
    EXPECT_EQ(names.count(present), 1u) << present;
  // The extended switches without neutral species add nothing.
  SensTest::makeSystem(2, 2, 0, true, true);
  setEveryParameter();
  buildLists();
  // theta_cc, psi_cca (1,2,1), (1,2,2), theta_aa, psi_aac (1,2,1), (1,2,2).
  EXPECT_EQ(nGeneral, 6);
}

// A seeded family of systems and sparse parameter sets as the parameter evaluation leaves them:
// the lists must hold every parameter once, with its value, and nothing else. Judged by covering
// the true mask elements with the positions of the listed entries, computed here.
TEST(ParamLists, randomSystemsListEveryParameterExactlyOnce) {
  std::mt19937_64 rng(20261226);
  for (int trial = 0; trial < 60; ++trial) {
    std::uniform_int_distribution<int64> count(0, 4);
    const int64 nC = count(rng), nA = count(rng), nN = count(rng);
    SensTest::makeSystem(nC, nA, nN, rng() % 2 == 0, rng() % 2 == 0);
    const int64 wantBC = SensTest::setRandomParameters(rng);
    buildLists();
    ASSERT_EQ(nBC, wantBC) << "trial " << trial;
    // Each true mask element is covered by exactly one listed entry.
    std::map<const bool*, int> covered;
    for (const GENERAL_DESCR& e : ListGeneral) {
      const GeneralClass& g = classOf(e.iParamType);
      EXPECT_EQ(e.Name, g.name);
      EXPECT_BIT_EQ(e.Value, g.value(e.iSpecies(1), e.iSpecies(2), e.iSpecies(3)));
      for (const SensTest::Order& o : g.orders) {
        const FixedArray<int64, 3> p = SensTest::permuted(e.iSpecies, o);
        const bool& m = g.mask(p(1), p(2), p(3));
        EXPECT_TRUE(m) << "trial " << trial << " " << e.Name;
        ++covered[&m];
      }
    }
    int64 trueElements = 0;
    for (const SensTest::MaskRef& m : SensTest::maskArrays())
      if (m.name.rfind("BC_", 0) != 0 && m.name.rfind("Beta2_", 0) != 0 && m.name.rfind("C1_", 0) != 0)
        for (int64 x = 0; x < m.size; ++x) trueElements += m.data[x];
    EXPECT_EQ(static_cast<int64>(covered.size()), trueElements) << "trial " << trial;
    for (const auto& [p, n] : covered) EXPECT_EQ(n, 1) << "trial " << trial;
  }
}

} // namespace

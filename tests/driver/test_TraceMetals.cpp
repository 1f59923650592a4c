// Trace metals: the complexes found among a system's reactions by the rules of each ligand, the
// chloride counter-ions of a salinity composition, and the free and complexed fractions.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "driver/Brinova_TraceMetals_related.hpp"
#include "driver/DriverTestSupport.hpp"
#include "driver/Tessel_Main.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace Brinova_TraceMetals_related;
using DriverTest::Composition;

namespace {

// Builds the expected stop message: an empty line first, then each line with a leading blank,
// while empty lines stay empty. For example, msg({"A", "B"}) gives "", " A", " B".
std::vector<std::string> msg(std::initializer_list<std::string> lines) {
  std::vector<std::string> r = {""};
  for (const std::string& l : lines) r.push_back(l.empty() ? "" : " " + l);
  return r;
}

//! The fixture model: lead chloro complexes, copper hydroxo (one binuclear), carbonato and
//! bicarbonato complexes, and zinc without complexes.
void loadTraceFixture() {
  // The start must come first, because SetupTraceMetals searches the species and reactions that it
  // loads.
  Tessel_Main::PathModel = TestSupport::fixture("driver/trace").string() + "/";
  Tessel_Main::Tessel_Start();
  SetupTraceMetals();
}

// The second argument is the species type: 1 cation, 2 anion, 3 neutral. The same codes appear in
// iTypeProduct and in the slots of a reaction.
int64 cat(const char* s) { return Utility_routines::getSpeciesByName(s, 1); }
int64 an(const char* s) { return Utility_routines::getSpeciesByName(s, 2); }
int64 neut(const char* s) { return Utility_routines::getSpeciesByName(s, 3); }

// Finds the row of a metal in the Metals table, which is not its place among the cations; 0 means
// that the table has no such name.
int64 metal(const char* s) {
  for (int64 i = 1; i <= nMetals; ++i)
    if (Metals(i).Name == s) return i;
  return 0;
}
// The counterpart for the Ligands table. Together the two indices select an entry of ComplexTable.
int64 ligand(const char* s) {
  for (int64 j = 1; j <= nLigands; ++j)
    if (Ligands(j).Name == s) return j;
  return 0;
}

// The result tables that CalcTraceFractions fills: a label and a row of two numbers per line. The
// size n is also the limit at which the calculation stops, which the overflow test uses.
struct Tables {
  Array2<double> TraceFrac;
  Array1<std::string> TraceLines;
  explicit Tables(int64 n = 50) {
    TraceFrac.allocate(n, 2);
    TraceFrac.fill(0);
    TraceLines.allocate(n);
  }
  // Counts the labels that are not empty, relying on new strings being empty and on unused lines
  // staying so.
  int64 nLines() const {
    int64 n = 0;
    for (const std::string& s : TraceLines) n += !s.empty();
    return n;
  }
};

//! One reaction of the list set by hand: slots as {symbol, type, position, factor}; the product last.
struct Slot {
  std::string Name;
  // Water is entered with type 0 and species 1, outside the three species lists.
  int64 iType, iSpecies;
  // A negative factor puts the species on the product side, as for the H+ released by a hydroxo
  // complex.
  real16 Stoich;
};
// Writes reaction r from scratch. Reactants take the slots from 1 upwards and the product takes
// slot 6, so at most five reactants fit.
void setReaction(int64 r, const std::vector<Slot>& reactants, const Slot& product) {
  ReactionEqn& e = ReactionEquations_List::ReactionList(r).Eqn;
  // Clears the slots that a longer reaction written earlier under the same number would leave
  // behind.
  e = ReactionEqn();
  e.nReactants = static_cast<int64>(reactants.size());
  int64 s = 0;
  for (const Slot& x : reactants) {
    ++s;
    e.Name(s) = x.Name, e.iType(s) = x.iType, e.iSpecies(s) = x.iSpecies, e.Stoich(s) = x.Stoich;
  }
  e.Name(6) = product.Name, e.iType(6) = product.iType, e.iSpecies(6) = product.iSpecies, e.Stoich(6) = product.Stoich;
  ReactionEquations_List::ReactionList(r).Source = "V";
  // The count only grows here, so rewriting reaction 1 leaves it unchanged. Tests set it to 0
  // first to drop the reactions of an earlier system.
  ReactionEquations_List::nReactionList = std::max(ReactionEquations_List::nReactionList, r);
}

TEST(TraceMetals, complexesOfTheFixtureByTheRuleOfEachLigand) {
  loadTraceFixture();
  ASSERT_TRUE(lTrace);
  for (const char* m : {"CU[2]", "PB", "ZN"}) EXPECT_TRUE(Metals(metal(m)).lPresent) << m;
  // Metals that the system lacks stay in the table and are only marked as not present, so metal()
  // finds them too.
  for (const char* m : {"AL", "CD", "CO", "FE[2]", "FE[3]", "MN", "NI"}) EXPECT_FALSE(Metals(metal(m)).lPresent) << m;
  for (const char* l : {"CL", "HCO3", "CO3", "OH"}) EXPECT_TRUE(Ligands(ligand(l)).lPresent) << l;
  for (const char* l : {"SO4", "F"}) EXPECT_FALSE(Ligands(ligand(l)).lPresent) << l;
  EXPECT_EQ(Metals(metal("PB")).iSpecies, cat("PB"));

  struct Expected {
    const char* metal;
    const char* ligand;
    std::vector<std::string> products;
    // Metal atoms per formula unit of the product: 1 for most complexes, 2 for the binuclear
    // CU[2]2OH2.
    std::vector<real16> ratios;
  };
  const Expected table[] = {
      {"PB", "CL", {"PBCL", "PBCL2", "PBCL3"}, {1, 1, 1}},
      {"CU[2]", "OH", {"CU[2]OH", "CU[2]2OH2"}, {1, 2}},
      {"CU[2]", "CO3", {"CU[2]CO3"}, {1}},
      {"CU[2]", "HCO3", {"CU[2]HCO3"}, {1}},
      {"CU[2]", "CL", {}, {}},
      {"PB", "OH", {}, {}},
      {"ZN", "OH", {}, {}},
      {"ZN", "CL", {}, {}},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(std::string(e.metal) + "-" + e.ligand);
    const ComplexPair& p = ComplexTable(metal(e.metal), ligand(e.ligand));
    // Stops before the loop when the counts differ, since k - 1 indexes the expected lists. An
    // empty list expects a pair without complexes.
    ASSERT_EQ(p.nComplex, static_cast<int64>(e.products.size()));
    for (int64 k = 1; k <= p.nComplex; ++k) {
      const TraceComplex& c = p.Complex(k);
      EXPECT_EQ(c.ProductName, e.products[k - 1]);
      EXPECT_BIT_EQ(c.Ratio, e.ratios[k - 1]);
      // The product's type and position are those of the system.
      EXPECT_EQ(Utility_routines::getSpeciesByName(c.ProductName, c.iTypeProduct), c.iProduct);
      std::string product;
      // Slot 6 holds the product. The function takes addresses, hence the named constant, and
      // nullptr for the properties not wanted.
      const int64 six = 6;
      ReactionEquations_List::getPropReactList(c.iReaction, &six, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               &product);
      // iReaction must lead back to the reaction in the system's list that forms this very
      // product.
      EXPECT_EQ(product, c.ProductName);
    }
  }
  // Complexes of one pair can differ in type: PBCL is a cation, PBCL2 a neutral and PBCL3 an
  // anion. The position alone would therefore not identify a product.
  EXPECT_EQ(ComplexTable(metal("PB"), ligand("CL")).Complex(3).iTypeProduct, 2);  // PBCL3 is an anion
  EXPECT_EQ(ComplexTable(metal("CU[2]"), ligand("CO3")).Complex(1).iTypeProduct, 3);
}

TEST(TraceMetals, fractionsOfTheFixtureComposition) {
  loadTraceFixture();
  Composition m;
  // The amounts give each of copper and lead a total of 10e-9, so the expected fractions are round
  // numbers.
  m.mCat(cat("PB")) = 1e-9Q, m.mCat(cat("PBCL")) = 3e-9Q, m.mNeut(neut("PBCL2")) = 4e-9Q, m.mAn(an("PBCL3")) = 2e-9Q;
  m.mCat(cat("CU[2]")) = 2e-9Q, m.mCat(cat("CU[2]OH")) = 1e-9Q, m.mCat(cat("CU[2]2OH2")) = 0.5e-9Q;
  m.mNeut(neut("CU[2]CO3")) = 4e-9Q, m.mCat(cat("CU[2]HCO3")) = 2e-9Q;
  m.mCat(cat("ZN")) = 7e-9Q;
  Tables t;
  CalcTraceFractions(m.mCat, m.mAn, m.mNeut, t.TraceFrac, t.TraceLines);
  struct Line {
    const char* label;
    double fraction;
  };
  // Copper: 2 free + 1 + 2 x 0.5 (binuclear) + 4 + 2 = 10; lead: 1 free + 3 + 4 + 2 = 10.
  const Line want[] = {{"CU[2] (free)", 0.2}, {"CU[2] (as HCO3)", 0.2}, {"CU[2] (as CO3)", 0.4},
                       {"CU[2] (as OH)", 0.2}, {"PB (free)", 0.1},      {"PB (as CL)", 0.9},
                       {"ZN (free)", 1.0}};
  // Four lines for copper, two for lead and one for zinc. Lead's three chloro complexes share one
  // line: (3 + 4 + 2) / 10 = 0.9.
  ASSERT_EQ(t.nLines(), 7);
  int64 n = 0;
  for (const Line& l : want) {
    ++n;
    EXPECT_EQ(t.TraceLines(n), l.label);
    EXPECT_NEAR(t.TraceFrac(n, 1), l.fraction, 1e-15) << l.label;
    EXPECT_EQ(t.TraceFrac(n, 2), 0.0);
  }
  EXPECT_REL_CLOSE(Total(metal("CU[2]")), 10e-9Q, 1e-32Q);
  // mBound counts bound metal, not complex: 0.5e-9 of the binuclear species holds 1e-9 of copper.
  EXPECT_REL_CLOSE(ComplexTable(metal("CU[2]"), ligand("OH")).Complex(2).mBound, 1e-9Q, 1e-32Q);
  EXPECT_BIT_EQ(Total(metal("AL")), 0.0Q);

  // A metal without any molality gets no line; its complexes alone do not make one.
  m.mCat(cat("PB")) = 0;
  Tables t2;
  CalcTraceFractions(m.mCat, m.mAn, m.mNeut, t2.TraceFrac, t2.TraceLines);
  EXPECT_EQ(t2.nLines(), 5);
  EXPECT_EQ(t2.TraceLines(5), "ZN (free)");
  // The total is 0 although 9e-9 of lead is still bound in the three complexes.
  EXPECT_BIT_EQ(Total(metal("PB")), 0.0Q);
}

TEST(TraceMetals, randomCompositionsGiveFractionsThatCloseEachMetalsMassBalance) {
  loadTraceFixture();
  // The fixed seed makes every run use the same compositions, so the number k in a failure message
  // can be reproduced.
  std::mt19937_64 rng(112);
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 0; k < 100; ++k) {
    Composition m;
    // The exponent is uniform between -12 and -6, which spreads the molalities evenly over six
    // decades, so that free ion and complexes take turns in dominating.
    for (int64 i = 1; i <= Tessel_related::NC; ++i) m.mCat(i) = pow(10.0Q, static_cast<real16>(-12 + 6 * u(rng)));
    for (int64 i = 1; i <= Tessel_related::NA; ++i) m.mAn(i) = pow(10.0Q, static_cast<real16>(-12 + 6 * u(rng)));
    for (int64 i = 1; i <= Tessel_related::NN; ++i) m.mNeut(i) = pow(10.0Q, static_cast<real16>(-12 + 6 * u(rng)));
    Tables t;
    CalcTraceFractions(m.mCat, m.mAn, m.mNeut, t.TraceFrac, t.TraceLines);
    // Totals from the species of the fixture, counted here: metal atoms in every form.
    const real16 cu = m.mCat(cat("CU[2]")) + m.mCat(cat("CU[2]OH")) + 2 * m.mCat(cat("CU[2]2OH2")) +
                      m.mNeut(neut("CU[2]CO3")) + m.mCat(cat("CU[2]HCO3"));
    const real16 pb =
        m.mCat(cat("PB")) + m.mCat(cat("PBCL")) + m.mNeut(neut("PBCL2")) + m.mAn(an("PBCL3"));
    ASSERT_EQ(t.nLines(), 7);
    double sumCu = 0, sumPb = 0;
    for (int64 n = 1; n <= 4; ++n) sumCu += t.TraceFrac(n, 1);
    for (int64 n = 5; n <= 6; ++n) sumPb += t.TraceFrac(n, 1);
    EXPECT_NEAR(sumCu, 1.0, 1e-15) << k;
    EXPECT_NEAR(sumPb, 1.0, 1e-15) << k;
    EXPECT_NEAR(t.TraceFrac(1, 1), static_cast<double>(m.mCat(cat("CU[2]")) / cu), 1e-15) << k;
    EXPECT_NEAR(t.TraceFrac(4, 1),
                static_cast<double>((m.mCat(cat("CU[2]OH")) + 2 * m.mCat(cat("CU[2]2OH2"))) / cu), 1e-15) << k;
    EXPECT_NEAR(t.TraceFrac(6, 1), static_cast<double>((pb - m.mCat(cat("PB"))) / pb), 1e-15) << k;
    // Zinc has no complexes, so its free amount is divided by itself and the result is exactly 1.
    EXPECT_EQ(t.TraceFrac(7, 1), 1.0) << k;
  }
}

TEST(TraceMetals, counterIonsOfASalinityComposition) {
  loadTraceFixture();
  Composition m;
  m.mCat(cat("NA")) = 0.5Q, m.mAn(an("CL")) = 0.5Q;
  const Composition before = m;
  AddTraceCounterIons(m.mCat, m.mAn, m.mNeut);
  // The free ion of each metal present receives 1e-8; the next line shows that complexes such as
  // PBCL and the other cations keep their values.
  for (const char* s : {"CU[2]", "PB", "ZN"}) EXPECT_BIT_EQ(m.mCat(cat(s)), 1e-8Q) << s;
  for (const char* s : {"H", "NA", "PBCL", "CU[2]OH"}) EXPECT_BIT_EQ(m.mCat(cat(s)), before.mCat(cat(s))) << s;
  // Each divalent metal brings two chlorides, 2e-8. The three additions are written out because
  // adding 6e-8 at once could round differently in the last bit.
  EXPECT_BIT_EQ(m.mAn(an("CL")), 0.5Q + 2e-8Q + 2e-8Q + 2e-8Q);
  real16 dCharge = 0;
  // Only the changes are summed. Anion charges are stored as magnitudes and are therefore
  // subtracted: three metals give +6e-8 and the chloride -6e-8.
  for (int64 i = 1; i <= Tessel_related::NC; ++i) dCharge += Tessel_related::CatCHRG(i) * (m.mCat(i) - before.mCat(i));
  for (int64 i = 1; i <= Tessel_related::NA; ++i) dCharge -= Tessel_related::AnCHRG(i) * (m.mAn(i) - before.mAn(i));
  EXPECT_ABS_CLOSE(dCharge, 0.0Q, 1e-33Q);
}

TEST(TraceMetals, counterIonsNeedChloride) {
  DriverTest::setSystem({{"H", 1, 1}, {"ZN", 2, 65}, {"ZNOH", 1, 82}}, {{"OH", 1, 17}});
  ReactionEquations_List::nReactionList = 0;
  // A valid zinc hydroxo complex, written with H2O and a negative H+, so that the system counts as
  // one with trace metals.
  setReaction(1, {{"ZN", 1, 2, 1}, {"H2O", 0, 1, 1}, {"H", 1, 1, -1}}, {"ZNOH", 1, 3, 1});
  SetupTraceMetals();
  // Without this the missing stop could be blamed on a system that has no trace work to do.
  ASSERT_TRUE(lTrace);
  Composition m;
  EXPECT_EQ(TestSupport::stopMessage([&] { AddTraceCounterIons(m.mCat, m.mAn, m.mNeut); }),
            msg({"Error: the chemical system contains trace metals and the input composition is",
                 "a salinity, so each trace metal is added with chloride as its counter-ion.",
                 "However, the system does not contain chloride (CL). Stop in routine",
                 "AddTraceCounterIons (module Brinova_TraceMetals_related)."}));
}

TEST(TraceMetals, howAReactionMustBeWrittenForEachLigand) {
  // H+ 1, CU[2] 2, X 3 (a product); CL 1, OH 2, CO3 3, HCO3 4, SO4 5; Y 1 (a neutral product).
  DriverTest::setSystem({{"H", 1, 1}, {"CU[2]", 2, 64}, {"X", 1, 0}},
                        {{"CL", 1, 35}, {"OH", 1, 17}, {"CO3", 2, 60}, {"HCO3", 1, 61}, {"SO4", 2, 96}}, {{"Y", 0}});
  ReactionEquations_List::nReactionList = 0;
  SetupTraceMetals();
  // The first number after the name is the type, the second the position in the system set above,
  // the third the factor; mh is H+ with factor -1.
  const Slot cu = {"CU[2]", 1, 2, 1}, h = {"H", 1, 1, 1}, mh = {"H", 1, 1, -1}, w = {"H2O", 0, 1, 1};
  const Slot co3 = {"CO3", 2, 3, 1}, cl = {"CL", 2, 1, 1}, oh = {"OH", 2, 2, 1}, so4 = {"SO4", 2, 5, 1};
  const Slot x = {"X", 1, 3, 1}, y = {"Y", 3, 1, 1};
  // One way of writing the reaction, the ligand it is tested for, and whether it should count as a
  // complex. A ratio of 0 goes with every rejected case.
  struct Case {
    const char* name;
    std::vector<Slot> reactants;
    Slot product;
    const char* ligand;
    bool lComplex;
    real16 ratio;
  };
  // The ratio is the metal's factor divided by the product's: 2 / 1 = 2 for the binuclear sulphato
  // case and 1 / 2 = 0.5 for halfAProductPerMetal. The ligand's factor does not enter, so
  // dicarbonato still gives 1.
  const Case cases[] = {
      {"hydroxo", {cu, w, mh}, x, "OH", true, 1},
      {"hydroxoWrittenWithOH", {cu, oh}, x, "OH", false, 0},
      {"hydroxoWithoutWater", {cu, mh}, x, "OH", false, 0},
      {"hydroxoWithHOnTheLeft", {cu, w, h}, x, "OH", false, 0},
      {"bicarbonato", {cu, h, co3}, x, "HCO3", true, 1},
      {"bicarbonatoWithoutH", {cu, co3}, x, "HCO3", false, 0},
      {"bicarbonatoWrittenWithHCO3", {cu, {"HCO3", 2, 4, 1}}, x, "HCO3", false, 0},
      {"carbonato", {cu, co3}, y, "CO3", true, 1},
      {"carbonatoWithH", {cu, h, co3}, y, "CO3", false, 0},
      {"dicarbonato", {cu, {"CO3", 2, 3, 2}}, {"Y", 3, 1, 1}, "CO3", true, 1},
      {"chloro", {cu, cl}, x, "CL", true, 1},
      {"chloroOfAnotherLigand", {cu, so4}, y, "CL", false, 0},
      {"ligandWithANegativeFactor", {cu, {"CL", 2, 1, -1}}, x, "CL", false, 0},
      {"noMetal", {h, co3}, {"HCO3", 2, 4, 1}, "CO3", false, 0},
      {"binuclearSulphato", {{"CU[2]", 1, 2, 2}, so4}, {"Y", 3, 1, 1}, "SO4", true, 2},
      {"halfAProductPerMetal", {cu, cl}, {"X", 1, 3, 2}, "CL", true, 0.5Q},
      // A species in two slots counts with its last.
      {"metalTwiceLastCounts", {cu, cl, {"CU[2]", 1, 2, 3}}, x, "CL", true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setReaction(1, c.reactants, c.product);
    // The outputs start with values that no case expects, and the flag with the opposite of the
    // expected one, so an output left unset fails the checks.
    int64 iType = -1, iProduct = -1;
    std::string name = "junk";
    real16 ratio = -1;
    bool lIsComplex = !c.lComplex;
    // Asks about reaction 1, with cation 2 (CU[2]) as the metal and the anion named by the case as
    // the ligand.
    ComplexReacDetails(1, 1, 2, 2, Utility_routines::getSpeciesByName(c.ligand, 2), iType, iProduct, name, ratio,
                       lIsComplex);
    EXPECT_EQ(lIsComplex, c.lComplex);
    EXPECT_BIT_EQ(ratio, c.ratio);
    // A rejected reaction must also clear the outputs: empty name, type 0, product 0.
    EXPECT_EQ(name, c.lComplex ? c.product.Name : "");
    EXPECT_EQ(iType, c.lComplex ? c.product.iType : 0);
    EXPECT_EQ(iProduct, c.lComplex ? c.product.iSpecies : 0);
  }

  // Two H2O against one released H+ break the rule of equal and opposite factors, which is a stop
  // and not a mere rejection as when one of them is absent.
  setReaction(1, {cu, {"H2O", 0, 1, 2}, mh}, x);
  int64 iType = 0, iProduct = 0;
  std::string name;
  real16 ratio = 0;
  bool lIsComplex = false;
  EXPECT_EQ(TestSupport::stopMessage([&] { ComplexReacDetails(1, 1, 2, 2, 2, iType, iProduct, name, ratio, lIsComplex); }),
            msg({"Error: for OH- as a ligand the reaction should be written",
                 "with equal (and opposite sign) stoichiometric factors for",
                 "H+ and H2O. For the current reaction (product X) the", "values are -1 and 2. Stop in routine",
                 "ComplexReacDetails (module Brinova_TraceMetals_related)."}));
  // The same check for bicarbonate, where H+ and CO3 must have equal factors; here they are 2 and
  // 1. The ligand is anion 4, HCO3.
  setReaction(1, {cu, {"H", 1, 1, 2}, co3}, x);
  EXPECT_EQ(TestSupport::stopMessage([&] { ComplexReacDetails(1, 1, 2, 2, 4, iType, iProduct, name, ratio, lIsComplex); }),
            msg({"Error: for HCO3- as a ligand the reaction should be written",
                 "with equal stoichiometric factors for H+ and CO32-. For the",
                 "current reaction (product X) the values are 2 and ", "1. Stop in routine ComplexReacDetails (module",
                 "Brinova_TraceMetals_related)."}));
}

TEST(TraceMetals, noTraceWorkWithoutAComplex) {
  // Metals without complexes of a ligand of the system.
  DriverTest::setSystem({{"H", 1, 1}, {"ZN", 2, 65}, {"ZNOH", 1, 82}}, {{"OH", 1, 17}, {"CL", 1, 35}});
  ReactionEquations_List::nReactionList = 0;
  // Written with OH- instead of H2O and H+, this reaction does not count as a hydroxo complex, so
  // lTrace stays false even though zinc and both ligands are there.
  setReaction(1, {{"ZN", 1, 2, 1}, {"OH", 2, 1, 1}}, {"ZNOH", 1, 3, 1});
  SetupTraceMetals();
  EXPECT_FALSE(lTrace);
  // No metal at all.
  DriverTest::setSystem({{"NA", 1, 23}}, {{"CL", 1, 35}});
  ReactionEquations_List::nReactionList = 0;
  SetupTraceMetals();
  EXPECT_FALSE(lTrace);
  // Zinc was present in the previous system, so this also shows that a new set-up clears the old
  // marks.
  for (int64 i = 1; i <= nMetals; ++i) EXPECT_FALSE(Metals(i).lPresent);
}

TEST(TraceMetals, tablesThatWouldOverflowAreRefused) {
  DriverTest::setSystem({{"PB", 2, 207}, {"P1", 1, 0}}, {{"CL", 1, 35}});
  ReactionEquations_List::nReactionList = 0;
  // Seven identical reactions are enough, since each entry of the list is counted by itself.
  for (int64 r = 1; r <= 7; ++r) setReaction(r, {{"PB", 1, 1, 1}, {"CL", 2, 1, 1}}, {"P1", 1, 2, 1});
  EXPECT_EQ(TestSupport::stopMessage([] { SetupTraceMetals(); }),
            msg({"Error: more than 6 complexes of the trace metal PB with the ligand CL",
                 "have been found among the reactions of the system. Stop in",
                 "routine SetupTraceMetals (module Brinova_TraceMetals_related)."}));
  // Lowering the count hides reaction 7 without erasing it and leaves exactly the six complexes
  // that a pair may have.
  ReactionEquations_List::nReactionList = 6;
  SetupTraceMetals();
  // Six again after the stopped attempt: the set-up counts from zero each time.
  EXPECT_EQ(ComplexTable(metal("PB"), ligand("CL")).nComplex, 6);
  Composition m;
  m.mCat(1) = 1;
  // One line holds "PB (free)", but the chloride complexes need a second, so the calculation has
  // to stop.
  Tables small(1);
  EXPECT_EQ(TestSupport::stopMessage([&] { CalcTraceFractions(m.mCat, m.mAn, m.mNeut, small.TraceFrac, small.TraceLines); }),
            msg({"Error: the trace-metal fractions need more than 1 lines, which is as many as the",
                 "result tables hold. Stop in routine CalcTraceFractions (module", "Brinova_TraceMetals_related)."}));
  Tables two(2);
  CalcTraceFractions(m.mCat, m.mAn, m.mNeut, two.TraceFrac, two.TraceLines);
  // Two lines are just enough, as the six complexes share one. The line is written although P1 has
  // no molality here.
  EXPECT_EQ(two.TraceLines(2), "PB (as CL)");
}

} // namespace

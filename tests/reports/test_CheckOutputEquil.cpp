// The equilibrium-constant section of the check listing: the factor texts of the coefficients,
// the reaction texts and source columns on reaction lists set up directly, and, on the seawater
// model at temperatures across the range, the values and flags read back from the listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CheckOutputSupport.hpp"
#include "core/Compare_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reports/CheckOutputEquil_routines.hpp"
#include "species/DisplayNames_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using CheckOutputEquil_routines::getFactorAndSign;
using CheckOutputTest::linesOf;
using ReactionEquations_List::nReactionList;
using ReactionEquations_List::ReactionList;

namespace {

std::string equilOf(real16 T, real16 P) {
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "BRN.chk").string();
  EXPECT_EQ(IO::open(FatalStop_routines::iChkUnit, path, "REPLACE"), 0);
  CheckOutputEquil_routines::PrintEquilConstants(T, P, FatalStop_routines::iChkUnit);
  IO::close(FatalStop_routines::iChkUnit);
  return TestSupport::readFile(path);
}

struct Slot {
  const char* name;
  real16 stoich;
};

//! Appends a reaction of source "M" (ln K of built-in equation iEqnRef) with these reactants
//! and product.
void addReaction(std::vector<Slot> reactants, Slot product, int64 iEqnRef = 1, const char* Source = "M") {
  ReactionEquations_List::ReactionListEntry& r = ReactionList(++nReactionList);
  r.Source = Source;
  r.iModel = 2;
  r.iEqnRef = iEqnRef;
  r.Eqn.nReactants = static_cast<int64>(reactants.size());
  int64 j = 0;
  for (const Slot& s : reactants) {
    ++j;
    r.Eqn.Name(j) = s.name;
    r.Eqn.Stoich(j) = s.stoich;
  }
  r.Eqn.Name(6) = product.name;
  r.Eqn.Stoich(6) = product.stoich;
}

//! The reaction text of each line of the listing (from column 56).
std::vector<std::string> reactionTexts(const std::string& listing) {
  std::vector<std::string> out;
  for (const std::string& l : linesOf(listing))
    if (l.size() > 55 && l[1] >= '0' && l[1] <= '9') out.push_back(l.substr(55));
  return out;
}

} // namespace

TEST(getFactorAndSign, FactorTextsAndSigns) {
  struct Case {
    real16 stoich;
    const char* factor;
    const char* sign;
  };
  const Case cases[] = {
      {1, "1", "+"},          {-1, "1", "-"},        {2, "2", "+"},           {0, "0", "+"},
      {-3, "3", "-"},         {1000, "1000", "+"},   {123456789, "123456789", "+"},
      {0.5Q, "0.5", "+"},     {-0.5Q, "0.5", "-"},   {0.25Q, "0.25", "+"},    {1.5Q, "1.5", "+"},
      {1 / 3.0Q, "0.3333", "+"}, {-2 / 3.0Q, "0.6667", "-"}, {0.125Q, "0.125", "+"},
      {12.75Q, "12.75", "+"}, {999.5Q, "999.5", "+"},
      // Beyond the eight columns of (F8.4): no point, so every character counts as a decimal.
      {1234.5Q, "********", "+"}, {-1000.25Q, "********", "-"},
      // Rounds to four zero decimals: the layout keeps the point alone.
      {2.00001Q, "2.", "+"},
  };
  for (const Case& c : cases) {
    std::string factor = "old", sign = "?";
    getFactorAndSign(factor, sign, c.stoich);
    EXPECT_EQ(factor, c.factor) << TestSupport::show(c.stoich);
    EXPECT_EQ(sign, c.sign) << TestSupport::show(c.stoich);
  }
}

TEST(getFactorAndSign, RandomCoefficientsReadBackAsTheirShortestText) {
  // Coefficients of one to four decimals and up to three integer digits: the text must read
  // back as the coefficient's magnitude, carry no trailing zero decimal, and a whole number no
  // point at all.
  std::mt19937_64 rng(20261226);
  std::uniform_int_distribution<int> units(-9999999, 9999999), places(0, 4);
  for (int n = 0; n < 2000; ++n) {
    const int p = places(rng);
    const int u = units(rng);
    int scale = 1;
    for (int k = 0; k < p; ++k) scale *= 10;
    const real16 stoich = static_cast<real16>(u % (1000 * scale)) / scale;
    std::string factor, sign;
    getFactorAndSign(factor, sign, stoich);
    SCOPED_TRACE(TestSupport::show(stoich));
    EXPECT_EQ(sign, stoich < 0 ? "-" : "+");
    bool ok = false;
    const real16 back = Real::parse(factor, &ok);
    ASSERT_TRUE(ok) << factor;
    EXPECT_TRUE(Compare_routines::ApproxEQ(back, abs(stoich), 1e-30Q, "REL") || (back == 0 && stoich == 0)) << factor;
    const size_t dot = factor.find('.');
    if (fmodq(stoich, 1) == 0) {
      EXPECT_EQ(dot, std::string::npos) << factor;
    } else {
      ASSERT_NE(dot, std::string::npos) << factor;
      EXPECT_NE(factor.back(), '0') << factor;
      EXPECT_LE(factor.size() - dot - 1, 4u) << factor;
    }
  }
}

TEST(getFactorAndSign, AWholeCoefficientBeyondTheIntegersStops) {
  std::string factor, sign;
  TestSupport::expectFatalMessage([&] { getFactorAndSign(factor, sign, 1e20Q); },
                                  {"Error: failed to write ABS(INT(Stoich)) using format (I0) to an",
                                   "internal file. Stop in routine getFactorAndSign (module",
                                   "CheckOutputEquil_routines)."});
}

TEST(PrintEquilConstants, ReactionTextsOfEveryForm) {
  using namespace Tessel_related;
  addReaction({{"MG", 1}, {"OH", 1}}, {"MGOH", 1});
  addReaction({{"H", -1}, {"H2O", 1}}, {"OH", 1});           // first reactant negative; water as it is
  addReaction({{"H", 2}, {"CO3", 1}, {"H2O", -1}}, {"CO2", 1});  // a later reactant negative
  addReaction({{"CA", 0.5Q}, {"SO4", 0.5Q}}, {"CASO4", -2});   // a negative product
  addReaction({{"FE[3]", 1}, {"OH", 3}}, {"FE[3]OH3", 1 / 3.0Q});
  // Five long reactants: the text is cut at 100 characters.
  addReaction({{"FE[3]OH2", 1.5Q}, {"CU[2]CO32", 0.1234Q}, {"FE[2]OH3", 12}, {"FE[3]OH4", 0.125Q},
               {"PBCO32", 0.0625Q}},
              {"CU[2]HCO3", 1});
  const std::vector<std::string> texts = reactionTexts(equilOf(298.15Q, 1.0Q));
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], "Mg  +  OH  =  MgOH");
  EXPECT_EQ(texts[1], "-H  +  H2O  =  OH");
  EXPECT_EQ(texts[2], "2H  +  CO3  -  H2O  =  CO2*");
  EXPECT_EQ(texts[3], "0.5Ca  +  0.5SO4  =  -2CASO4");
  EXPECT_EQ(texts[4], "Fe[3]  +  3OH  =  0.3333Fe[3](OH)3");
  const std::string full =
      "1.5Fe[3](OH)2  +  0.1234Cu[2](CO3)2  +  12Fe[2](OH)3  +  0.125Fe[3](OH)4  +  0.0625Pb(CO3)2  =  Cu[2]HCO3";
  ASSERT_GT(full.size(), 100u);
  EXPECT_EQ(texts[5], full.substr(0, 100));
}

TEST(PrintEquilConstants, ColumnsOfTheSources) {
  addReaction({{"H", 1}, {"SO4", 1}}, {"HSO4", 1}, 1, "M");
  addReaction({{"H", 1}, {"SO4", 1}}, {"HSO4", 1}, 12, "S");
  ReactionList(2).iModel = 0;
  const std::vector<std::string> lines = linesOf(equilOf(298.15Q, 1.0Q));
  std::vector<std::string> rows;
  for (const std::string& l : lines)
    if (l.size() > 1 && l[1] >= '0' && l[1] <= '9') rows.push_back(l.substr(0, 55));
  ASSERT_EQ(rows.size(), 2u);
  const real16 lnK1 = GibbsEnergies_routines::CalcKEql(298.15Q, 1.0Q, 1);
  std::string value;
  IO::writeText(value, 10, "(F10.5)", lnK1);
  EXPECT_EQ(rows[0], " 1     Model 2     1           y      n   " + value + "   ");
  const real16 lnK2 = GibbsEnergies_routines::CalcKEql(298.15Q, 1.0Q, 2);
  IO::writeText(value, 10, "(F10.5)", lnK2);
  EXPECT_EQ(rows[1], " 2     Internal    12          y      n   " + value + "   ");
}

// The verbose results of BRN.rs1: golden blocks of a system without reactions (five cations in
// two groups) and of seawater with the reactions of model 2 (one failing, some untested); the
// columns of the species table, the solver record, the mean activity coefficients.
// Regenerate the golden files with BRINOVA_UPDATE_GOLDEN=1 ctest --preset release -R ProblemResults,
// then review the diff.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carbonate/SeawaterProperties_related.hpp"
#include "core/FatalStop_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reports/PrintResults_Full.hpp"
#include "reports/ResultInfo_routines.hpp"
#include "reports/ResultsFixture.hpp"
#include "species/DisplayNames_routines.hpp"
#include "support/TestSupport.hpp"

using namespace PrintResults_Full;
using FatalStop_routines::iRs1Unit;
using ResultsTest::linesOf;
using ResultsTest::Solved;
using TestSupport::fixture;
using TestSupport::MatchesGolden;

namespace {

// Captures what is written to iRs1Unit for one problem. PrintProblemResults receives no test
// results as arguments, so ReactionChecks and ReactionFlagString run on the same x before it; in
// another order the block could show the outcome of an earlier problem. NC, NA, NN and the display
// names are global, so the caller must set up the system first.
std::string rs1Of(const Solved& x, int64 iCount) {
  return ResultsTest::unitOutput(iRs1Unit, [&] {
    ResultInfo_routines::ReactionChecks(x.T, x.P, x.mCat, x.mAn, x.mNeut, x.lnCat, x.lnAn, x.lnNeut, x.lnAw);
    ResultInfo_routines::ReactionFlagString();
    using namespace Tessel_related;
    using namespace DisplayNames_routines;
    PrintProblemResults(iCount, x.T, x.P, x.mCat, x.mAn, x.mNeut, x.lnCat, x.lnAn, x.lnNeut, x.OsmCoeff, x.lnAw,
                        CatDisplayNames, AnDisplayNames, NeutDisplayNames, NC, NA, NN);
  });
}

// The four counts are globals of PrintResults_Full that outlive a test, so the tests that print a
// problem block set them beforehand and do not depend on the order in which tests run.
void setSolverCounts(int64 iFailE, int64 nE, int64 iFailF, int64 nF) {
  iFailEstimate = iFailE;
  nIterEstimate = nE;
  iFailFinal = iFailF;
  nIterFinal = nF;
}

//! A name line of the species table: the label from column 2, the names from column 15, each
//! in 14 characters and 4 blanks (none after the last).
std::string nameLine(const std::string& Label, const std::vector<std::string>& Names, size_t from = 15) {
  std::string l = " " + Label;
  // Pads the label so that the first name lands at the 1-based column from: " Cation" has 7
  // characters and grows to 14, and the name follows at column 15. A label that is too long would
  // be cut.
  l.resize(from - 1, ' ');
  for (size_t k = 0; k < Names.size(); ++k) {
    if (k > 0) l += "    ";
    // A name may have at most 14 characters; the difference is unsigned and would wrap to a huge
    // count for a longer one.
    l += Names[k] + std::string(14 - Names[k].size(), ' ');
  }
  return l;
}

//! Index of the first line equal to text, or -1.
int find(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == text) return static_cast<int>(i);
  return -1;
}

} // namespace

TEST(ProblemResults, goldenBlockWithoutReactions) {
  ResultsTest::setSmallSystem();
  setSolverCounts(0, 14, 0, 37);
  const std::string rs1 = rs1Of(ResultsTest::solvedSmall(), 3);
  EXPECT_TRUE(MatchesGolden(rs1, fixture("reports/rs1_no_reactions.txt")));

  const std::vector<std::string> lines = linesOf(rs1);
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[0], " Problem no. 3");
  EXPECT_EQ(lines[1], " Temperature = 278.15 K");
  EXPECT_EQ(lines[2], " Pressure    = 1.000E+00 atm");
  // Five cations make two groups, the second with one species; no neutral table.
  int groups = 0;
  // With position 0, rfind can match only at the start of the line, and the comparison adds 1 or
  // 0.
  for (const std::string& l : lines) groups += l.rfind(" Cation", 0) == 0;
  EXPECT_EQ(groups, 2);
  EXPECT_EQ(find(lines, " Neutral"), -1);
  const int noReactions = find(lines, " There are no reactions for this solution composition.");
  // Stops the test when the sentence is absent, since the next check reads the line before it.
  ASSERT_GT(noReactions, 0);
  EXPECT_EQ(lines[noReactions - 1].substr(0, 8), " Product");
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(lines[lines.size() - 2], " " + std::string(99, '*'));
}

TEST(ProblemResults, speciesValuesStandUnderTheirNames) {
  ResultsTest::setSmallSystem();
  setSolverCounts(0, 1, 0, 1);
  const Solved x = ResultsTest::solvedSmall();
  const std::vector<std::string> lines = linesOf(rs1Of(x, 1));
  const int head = find(lines, nameLine("Cation", {"Na", "K", "Mg", "Ca"}));
  ASSERT_GT(head, 0) << "name line of the first group";
  // Each name starts at column 15 + 18 (g - 1); the first digit of its value in the same column.
  for (int k = 0; k < 4; ++k) {
    // Zero-based index of the name's first character: 14, 32, 50 and 68 for the four species.
    const size_t col = 14 + 18 * static_cast<size_t>(k);
    EXPECT_NE(lines[head][col], ' ');
    for (int r = 1; r <= 3; ++r) {
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(lines[head + r][col]))) << lines[head + r];
      EXPECT_EQ(lines[head + r][col - 1], ' ');
    }
  }
  EXPECT_EQ(lines[head + 1].substr(0, 12), " Act. Coeff.");
  EXPECT_EQ(lines[head + 2].substr(0, 9), " Molality");
  EXPECT_EQ(lines[head + 3].substr(0, 9), " Molinity");
  // Molinity = molality * 1000 / (1000 + grams of solutes per kg of water).
  using namespace Tessel_related;
  // Grams of solutes per kg of water, summed over ions alone; a system with neutral species would
  // need a third sum.
  real16 S = 0;
  for (int64 i = 1; i <= NC; ++i) S += x.mCat(i) * CatMolarMass(i);
  for (int64 j = 1; j <= NA; ++j) S += x.mAn(j) * AnMolarMass(j);
  char want[32];
  // Nine decimals give 15 characters for a positive value with a two-digit exponent (11 for the
  // digits and point, 4 for the exponent), which is the length cut from the molinity line below.
  quadmath_snprintf(want, sizeof want, "%.9QE", x.mCat(1) * 1000 / (1000 + S));
  EXPECT_EQ(lines[head + 3].substr(14, 15), want);
}

TEST(ProblemResults, noSolverRecordWithoutFinalIterations) {
  ResultsTest::setSmallSystem();
  // The estimate has a failure code and iterations here, yet zero final iterations must be enough
  // to suppress the record.
  setSolverCounts(3, 9, 0, 0);
  const std::vector<std::string> lines = linesOf(rs1Of(ResultsTest::solvedSmall(), 1));
  EXPECT_EQ(find(lines, " Solver Details"), -1);
  // Four different numbers, so that values printed in each other's place would show.
  setSolverCounts(3, 9, 1, 250);
  const std::vector<std::string> with = linesOf(rs1Of(ResultsTest::solvedSmall(), 2));
  const int at = find(with, " Solver Details");
  ASSERT_GT(at, 0);
  // The underline is as long as the heading without its leading blank.
  EXPECT_EQ(with[at + 1], " " + std::string(14, '-'));
  EXPECT_EQ(with[at + 2], "             iFail   Iterations");
  EXPECT_EQ(with[at + 3], " Estimate:    3         9");
  EXPECT_EQ(with[at + 4], " Final:       1         250");
}

TEST(ProblemResults, goldenSeawaterBlockWithReactions) {
  ResultsTest::setSeawaterSystem();
  setSolverCounts(0, 21, 0, 48);
  Solved x = ResultsTest::solvedSeawater();
  const int64 n = ReactionEquations_List::nReactionList;
  std::vector<real16> offset(static_cast<size_t>(n), 0.0Q);
  int64 iHSO4 = 0;
  for (int64 i = 1; i <= n; ++i)
    if (ReactionEquations_List::ReactionList(i).Eqn.Name(6) == "HSO4") iHSO4 = i;
  // The offset is a logarithm: ln(1 - 2.5e-5) scales the product by 0.999975, an error of -2.5e-3
  // percent, the figure expected in the HSO4 row below. The vector counts from 0 and the reaction
  // list from 1, hence the index shift.
  offset[iHSO4 - 1] = log1pq(-2.5e-5Q);
  ResultsTest::equilibrateProducts(x, offset);
  x.mAn(9) = 0;  // no fluoride: HF, MGF and CAF are not tested
  // These zeros follow equilibrateProducts, so they hold whatever that call did to x, and precede
  // the records made from x. HF is neutral species 3; it drops out of the reaction tests but keeps
  // its place in the species table.
  x.mNeut(3) = x.mCat(7) = x.mCat(8) = 0;
  ResultsTest::setSeawaterRecords(x, 35);
  ASSERT_TRUE(SeawaterProperties_related::lSeawaterCalc);
  const std::string rs1 = rs1Of(x, 1);
  EXPECT_TRUE(MatchesGolden(rs1, fixture("reports/rs1_seawater.txt")));

  const std::vector<std::string> lines = linesOf(rs1);
  // The seawater block stands between the ionic strength and the reaction tests.
  const int block = find(lines, " Seawater Related Quantities");
  ASSERT_GT(block, 0);
  EXPECT_EQ(lines[block - 3].substr(0, 15), " Ionic strength");
  EXPECT_EQ(lines[block + 3], " Salinity = 35.0000");
  const int head = find(lines, " Tests of the Calculation of Solution Equilibria");
  ASSERT_GT(head, block);
  EXPECT_EQ(lines[head + 1], " " + std::string(47, '-'));
  EXPECT_EQ(lines[head + 3], " Product           Equation     Percent Error     Result");
  int listed = 0;
  // The rows run from below the column heading to the first empty line; listed goes up once per
  // row.
  for (int k = head + 4; k < static_cast<int>(lines.size()) && !lines[k].empty(); ++k, ++listed) {
    const std::string& l = lines[k];
    EXPECT_TRUE(l.find("HF") == std::string::npos && l.find("MgF") == std::string::npos &&
                l.find("CaF") == std::string::npos)
        << l;
    if (l.rfind(" HSO4", 0) == 0) {
      EXPECT_EQ(l.substr(31), "-2.5000000E-03     Fail");  // percent, with its sign
    } else {
      EXPECT_EQ(l.substr(l.size() - 7), "     OK") << l;
    }
  }
  // The list is complete except for the three fluoride products.
  EXPECT_EQ(listed, n - 3);
  // Neutral species are listed with their display names.
  EXPECT_NE(find(lines, nameLine("Neutral", {"CO2*", "B(OH)3", "HF", "MgCO3"})), -1);
}

TEST(ProblemResults, reactionsAllUntestedSayThereAreNone) {
  ResultsTest::setSeawaterSystem();
  setSolverCounts(0, 1, 0, 1);
  Solved x = ResultsTest::solvedSeawater();
  // The state is not equilibrated, as no reaction should be left to test once these molalities are
  // zero. The sentence is then the same as for a system that has no reactions at all.
  x.mCat(1) = 0;  // H takes part in nearly every reaction
  x.mCat(4) = x.mCat(5) = 0;
  x.mAn(9) = 0;
  const std::vector<std::string> lines = linesOf(rs1Of(x, 1));
  EXPECT_NE(find(lines, " There are no reactions for this solution composition."), -1);
}

TEST(MeanActCoeffs, weightsFollowTheNeutralSalt) {
  ResultsTest::setSmallSystem();
  // Replaces the charges and molar masses of the small system, so it must follow setSmallSystem.
  // Cation 4 gets charge 3, which brings in salts with unequal weights such as 2 to 3.
  ResultsTest::setSpeciesData({{1, 23.0Q}, {1, 39.1Q}, {2, 24.3Q}, {3, 27.0Q}, {2, 87.6Q}}, {{1, 35.5Q}, {2, 96.1Q}},
                              {});
  Solved x = ResultsTest::solvedSmall();
  const real16 lnNa = x.lnCat(1), lnMg = x.lnCat(3), lnAl = x.lnCat(4), lnCl = x.lnAn(1), lnSO4 = x.lnAn(2);
  struct Case { int64 i, j; real16 want; };
  // The weights are the ion numbers of the neutral salt: charges 3 and 2 need 2 cations and 3
  // anions, so the sum of logarithms is divided by 5. For charges 2 and 2, weights 1 and 1 give
  // the same mean as 2 and 2.
  const Case cases[] = {
      {1, 1, exp((lnNa + lnCl) / 2)},           // NaCl
      {3, 1, exp((lnMg + 2 * lnCl) / 3)},       // MgCl2
      {1, 2, exp((2 * lnNa + lnSO4) / 3)},      // Na2SO4
      {3, 2, exp((lnMg + lnSO4) / 2)},          // MgSO4
      {4, 2, exp((2 * lnAl + 3 * lnSO4) / 5)},  // Al2(SO4)3
      {4, 1, exp((lnAl + 3 * lnCl) / 4)},       // AlCl3
  };
  // The relative tolerance is about 50 times the epsilon of the quad type, room for a few
  // roundings.
  for (const Case& c : cases)
    EXPECT_REL_CLOSE(MeanActCoeff(c.i, c.j, x.lnCat, x.lnAn), c.want, 1e-32Q) << c.i << ", " << c.j;
}

TEST(MeanActCoeffs, tableOfEveryCationWithEachAnion) {
  ResultsTest::setSmallSystem();
  const Solved x = ResultsTest::solvedSmall();
  using namespace DisplayNames_routines;
  const std::vector<std::string> lines = linesOf(ResultsTest::unitOutput(iRs1Unit, [&] {
    PrintMeanActCoeffs(Tessel_related::NC, Tessel_related::NA, x.lnCat, x.lnAn, CatDisplayNames, AnDisplayNames);
  }));
  // Six lines up to the names plus one row for each of the five cations; the indices below rely on
  // this count.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], " Mean Activity Coefficients");
  EXPECT_EQ(lines[3], " " + std::string(26, '-'));
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], nameLine("", {"Cl", "SO4"}, 20));
  char g1[16], g2[16];
  quadmath_snprintf(g1, sizeof g1, "%12.8Qf", MeanActCoeff(1, 1, x.lnCat, x.lnAn));
  quadmath_snprintf(g2, sizeof g2, "%12.8Qf", MeanActCoeff(1, 2, x.lnCat, x.lnAn));
  // The label fills 17 characters and each value 12, right-aligned. A coefficient below 10 takes
  // 10 of them, so its first digit stands at column 20, under Cl; after 6 blanks the second starts
  // at column 38, under SO4.
  EXPECT_EQ(lines[6], " Na              " + std::string(g1) + "      " + g2);
  EXPECT_EQ(lines[10].substr(0, 17), " Sr              ");
}

TEST(MeanActCoeffs, switchedOffInTheProblemBlock) {
  ResultsTest::setSmallSystem();
  setSolverCounts(0, 1, 0, 1);
  // The problem block must not contain the table's heading; the table is obtained by calling
  // PrintMeanActCoeffs directly, as in the test above.
  const std::string rs1 = rs1Of(ResultsTest::solvedSmall(), 1);
  EXPECT_EQ(rs1.find("Mean Activity Coefficients"), std::string::npos);
}

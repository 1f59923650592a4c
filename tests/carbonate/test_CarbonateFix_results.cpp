// The marks of a problem whose carbonate adjustment failed: the warning at the head of its block
// in BRN.rs1 and the letter in the "Err" field of its BRN.rs2 line; the rest of both unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carbonate/CarbonateFix_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "reports/PrintResults_Full.hpp"
#include "reports/PrintResults_columns.hpp"
#include "reports/ResultInfo_routines.hpp"
#include "reports/ResultsFixture.hpp"
#include "species/DisplayNames_routines.hpp"

using ResultsTest::Solved;

namespace {

// Runs the verbose report of one solved problem and returns what it writes to the BRN.rs1 unit.
// The report reads lAdjustFailed from its global, so a caller sets that flag first and calls again
// to see its effect.
std::string rs1Of(const Solved& x) {
  return ResultsTest::unitOutput(FatalStop_routines::iRs1Unit, [&] {
    using namespace Tessel_related;
    using namespace DisplayNames_routines;
    PrintResults_Full::PrintProblemResults(2, x.T, x.P, x.mCat, x.mAn, x.mNeut, x.lnCat, x.lnAn, x.lnNeut,
                                           x.OsmCoeff, x.lnAw, CatDisplayNames, AnDisplayNames, NeutDisplayNames, NC,
                                           NA, NN);
  });
}

std::string columnLine(const Solved& x) {
  std::string Line;
  PrintResults_columns::BuildColumnLine(2, Line, x.T, x.P, x.mCat, x.mAn, x.mNeut, x.lnCat, x.lnAn, x.lnNeut,
                                        x.OsmCoeff, x.lnAw, Tessel_related::NC, Tessel_related::NA,
                                        Tessel_related::NN);
  return Line;
}

} // namespace

TEST(AdjustFailedMarks, verboseBlockOpensWithTheWarning) {
  ResultsTest::setSmallSystem();
  const Solved x = ResultsTest::solvedSmall();
  ResultInfo_routines::ReactionFlag = "-";
  CarbonateFix_routines::lAdjustFailed = false;
  // The baseline is taken with the flag clear and a fixed reaction flag, so the two blocks can
  // differ by the warning alone.
  std::vector<std::string> plain = ResultsTest::linesOf(rs1Of(x));
  CarbonateFix_routines::lAdjustFailed = true;
  const std::vector<std::string> marked = ResultsTest::linesOf(rs1Of(x));
  ASSERT_GT(plain.size(), 4u);
  EXPECT_EQ(plain[3], "");
  // The first four lines, the blank one at index 3 included, stay in place. The warning takes
  // indices 4 to 6 and pushes the rest down by three.
  plain.insert(plain.begin() + 4, {" Warning: the composition could not be adjusted to the fixed",
                                   " carbonate-system values of this problem (see the console). The",
                                   " results below do not meet them."});
  EXPECT_EQ(marked, plain);
}

TEST(AdjustFailedMarks, errFieldCarriesItsLetterBesideTheReactionFlag) {
  ResultsTest::setSmallSystem();
  const Solved x = ResultsTest::solvedSmall();
  struct Case {
    const char* ReactionFlag;
    bool lFailed;
    const char* field;  // columns 17 to 22
  };
  // A failed adjustment replaces the placeholder "-" with "C", but is appended to a real letter,
  // so "K" becomes "KC". The field is padded to six characters.
  const Case cases[] = {{"-", false, "-     "}, {"K", false, "K     "}, {"-", true, "C     "}, {"K", true, "KC    "}};
  ResultInfo_routines::ReactionFlag = "-";
  CarbonateFix_routines::lAdjustFailed = false;
  const std::string plain = columnLine(x);
  for (const Case& k : cases) {
    ResultInfo_routines::ReactionFlag = k.ReactionFlag;
    CarbonateFix_routines::lAdjustFailed = k.lFailed;
    const std::string l = columnLine(x);
    ASSERT_EQ(l.size(), plain.size());
    // Offset 16 is column 17. The slices before it and from offset 22 are compared with the
    // baseline, so a field that grew or shrank would show as shifted columns.
    EXPECT_EQ(l.substr(16, 6), k.field);
    EXPECT_EQ(l.substr(0, 16), plain.substr(0, 16));
    EXPECT_EQ(l.substr(22), plain.substr(22));
  }
}

// Tests of the reader of the sensitivity choices (BRN.sen).
#include <gtest/gtest.h>

#include <string>

#include "core/IO.hpp"
#include "sensitivity/ReadSensitivities_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace ReadSensitivities_routines;
using TestSupport::expectFatalMessage;
using TestSupport::ScratchDir;

namespace {

constexpr int64 kUnit = 1;

//! Reads content as BRN.sen from a scratch directory into the module's arrays.
void readSen(const std::string& content) {
  ScratchDir dir;
  dir.write("BRN.sen", content);
  ASSERT_EQ(IO::open(kUnit, (dir / "BRN.sen").string(), "OLD"), 0);
  ReadTesselSensFile(kUnit, iUserSensH, iUserSensOther, "BRN.sen");
  IO::close(kUnit);
}

// Thirteen significant lines between comment lines, blank lines and trailing comments.
const std::string kChoices = R"(# special quantity, its transformation, selection
3 ! pH on the free scale
   1
0

! groups
1 # seawater
2
1, 9
1
1
1
1
1
0
1
extra lines are not read
)";

TEST(ReadTesselSensFile, readsTheThirteenValuesPastCommentsAndBlankLines) {
  readSen(kChoices);
  const int64 wantH[] = {3, 1, 0};
  const int64 wantOther[] = {1, 2, 1, 1, 1, 1, 1, 1, 0, 1};
  for (int64 i = 1; i <= 3; ++i) EXPECT_EQ(iUserSensH(i), wantH[i - 1]) << "iUserSensH(" << i << ")";
  for (int64 i = 1; i <= 10; ++i) EXPECT_EQ(iUserSensOther(i), wantOther[i - 1]) << "iUserSensOther(" << i << ")";
  EXPECT_FALSE(lSens);  // the reader never sets the switch; the main program does
}

TEST(ReadTesselSensFile, aValueFollowedByAnExclamationCommentGivesTheValue) {
  std::string text = "1 ! note\n";
  for (int k = 0; k < 12; ++k) text += "0\n";
  readSen(text);
  EXPECT_EQ(iUserSensH(1), 1);
}

TEST(ReadTesselSensFile, twelveSignificantLinesStopAtTheEndOfTheFile) {
  // Twelve values on fourteen records: one comment line and one blank line among them.
  std::string text = "# head\n";
  for (int k = 0; k < 12; ++k) text += (k == 5 ? "\n1\n" : "1\n");
  expectFatalMessage([&] { readSen(text); },
                     {"Error: end of file BRN.sen reached while trying to read one",
                      "of 10 lines of data for variable iUserSensOther (at line number",
                      "15). Stop in routine ReadTesselSensFile (module", "ReadSensitivities_routines)."});
}

TEST(ReadTesselSensFile, anEmptyFileStopsOnTheFirstVariable) {
  expectFatalMessage([&] { readSen(""); },
                     {"Error: end of file BRN.sen reached while trying to read one",
                      "of 3 lines of data for variable iUserSensH (at line number",
                      "1). Stop in routine ReadTesselSensFile (module", "ReadSensitivities_routines)."});
}

TEST(ReadTesselSensFile, aLetterWhereAnIntegerIsExpectedNamesTheVariableIndexAndLine) {
  // A letter at iUserSensOther(4) (the seventh value, on line 8 after one comment line), and a
  // non-integer number at iUserSensH(2).
  const std::string letter = "! choices\n0\n0\n0\n1\n1\n1\nX\n1\n1\n1\n1\n1\n1\n";
  expectFatalMessage([&] { readSen(letter); },
                     {"Error: failed to read an integer value for variable ",
                      "iUserSensOther(4) from line 8 of file BRN.sen. Stop", "in routine ReadTesselSensFile (module",
                      "ReadSensitivities_routines)."});
  expectFatalMessage([&] { readSen("0\n1.5\n"); },
                     {"Error: failed to read an integer value for variable ",
                      "iUserSensH(2) from line 2 of file BRN.sen. Stop", "in routine ReadTesselSensFile (module",
                      "ReadSensitivities_routines)."});
}

} // namespace

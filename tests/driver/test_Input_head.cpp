// The head of BRN.dat: problem type, options and the type of input composition, with every
// message of their readers and checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "driver/DriverTestSupport.hpp"
#include "driver/Input_routines.hpp"
#include "support/RunCaptured.hpp"
#include "support/StopCapture.hpp"

using namespace Input_routines;
using DriverTest::DatFile;
using FatalStop_routines::iDatUnit;

namespace {

// Writes small data files and runs the two readers of the head over them: ReadProblemInfo for the
// problem type and its options, then ReadInputInfo for the type of input composition. Both read
// from the same unit and advance one line counter, so they must run in that order, and the counter
// ends up in results and messages alike. Valid heads are compared field by field, and faulty ones
// by the full list of message records. Input by salinity also depends on the chemical system that
// is set at the time, which those tests choose first.
const std::string kType = "Problem type (enter 0-11):";
// The search compares this text literally and messages quote it, so it has to agree with the
// reader's own copy in every character. The value is expected after the colon.
const std::string kConc = "Enter the type of input composition (1, 2 or 3):";

//! Option lines (1) to (4) with the given texts after their colons.
std::string options(const std::string& o1, const std::string& o2, const std::string& o3, const std::string& o4) {
  // The number in brackets at the start and the "):" before the value are the parts that the
  // reader looks for; the words between them are free. An empty argument leaves nothing after the
  // colon, which is accepted where the problem type does not need that option.
  return "(1) Concentration scale (1 mol/kg H2O, 2 mol/kg solution): " + o1 + "\n" +
         "(2) Alkalinity adjustment (1 Na, 2 Ca, 3 Cl): " + o2 + "\n" + "(3) pH scale (1 total, 2 free): " + o3 +
         "\n" + "(4) CO2(g) measure (1 pCO2, 2 fCO2): " + o4 + "\n";
}

// Gathers what the two readers deliver. LineNo starts at 0 and counts the records read, so after a
// good head it is the number of the composition line.
struct Head {
  ProblemInfo Info;
  int64 iInputType = 0;
  int64 LineNo = 0;
};

// The DatFile object has to outlive both reads, as they take their records from the unit it
// serves. The same LineNo goes to both calls, so the second continues the count of the first.
Head readHead(const std::string& content) {
  DatFile dat(content);
  Head h;
  h.Info = ReadProblemInfo(h.LineNo, iDatUnit, "BRN.dat", false);
  h.iInputType = ReadInputInfo(h.LineNo, iDatUnit, "BRN.dat");
  return h;
}

//! The message records: an empty one, then each line after one blank.
std::vector<std::string> msg(std::initializer_list<std::string> lines) {
  std::vector<std::string> r = {""};
  for (const std::string& l : lines) r.push_back(l.empty() ? "" : " " + l);
  return r;
}

// Compares the complete list of records, so a change in wording, line breaks or the number of
// lines fails the test.
void expectHeadStops(const std::string& content, const std::vector<std::string>& want) {
  const std::vector<std::string> got = TestSupport::stopMessage([&] { readHead(content); });
  EXPECT_EQ(got, want);
}

// Covers the forms a good head may take. Options that the problem type does not need must come
// back as 0, whatever their lines hold.
TEST(ProblemHead, validHeadsGiveTypeOptionsAndComposition) {
  struct Case {
    const char* name;
    std::string content;
    int64 type, compMode, alkType, pHType, co2Type, inputType, lineNo;
  };
  const Case cases[] = {
      {"type0DirectlyFollowedByComposition", kType + " 0\n" + kConc + " 1\n", 0, 0, 0, 0, 0, 1, 2},
      {"nothingAfterTheColonIsType0", "  " + kType + "\n" + kConc + " 2\n", 0, 0, 0, 0, 0, 2, 2},
      {"onlyACommentAfterTheColonIsType0", "# head\n\n" + kType + "   ! none\n" + kConc + "1\n", 0, 0, 0, 0, 0, 1, 4},
      {"type0SkipsOptionLinesBeforeComposition", kType + " 0\n" + options("1", "1", "1", "1") + kConc + " 1\n", 0, 0,
       0, 0, 0, 1, 6},
      {"type1ReadsOptions123", kType + " 1\n" + options("2", "3", "1", "7") + kConc + " 1\n", 1, 2, 3, 1, 0, 1, 6},
      {"type8NeedsOnlyOption1", kType + " 8\n" + options("1", "", "", "") + kConc + " 1\n", 8, 1, 0, 0, 0, 1, 6},
      {"type10IgnoresOption1", kType + " 10\n" + options("7", "x", "", "2") + kConc + " 1\n", 10, 0, 0, 0, 2, 1, 6},
      {"digitRightAfterTheColon", kType + "7\n" + options("2", "1", "", "") + kConc + " 1\n", 7, 2, 1, 0, 0, 1, 6},
      {"type11ReadsOptions2And4", kType + "11\n" + options("", "2", "", "1") + kConc + " 2\n", 11, 0, 2, 0, 1, 2, 6},
      {"type5ReadsAllFour", kType + " 5 extra words\n" + options("2, 9", "3", "2", "2") + kConc + " 1\n", 5, 2, 3, 2,
       2, 1, 6},
      {"commentsAndBlanksBetweenOptionsAreCounted",
       kType + " 9\n" + "# c\n\n" + options("1", "1", "2", "") + "free text: 3\n" + kConc + " 1\n", 9, 1, 1, 2, 0, 1,
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Head h = readHead(c.content);
    EXPECT_EQ(h.Info.iProblemType, c.type);
    EXPECT_EQ(h.Info.iCompMode, c.compMode);
    EXPECT_EQ(h.Info.iAlkType, c.alkType);
    EXPECT_EQ(h.Info.ipHType, c.pHType);
    EXPECT_EQ(h.Info.iCO2gType, c.co2Type);
    EXPECT_EQ(h.iInputType, c.inputType);
    EXPECT_EQ(h.LineNo, c.lineNo);
    // The pairs are read later from the problem lines, so they must still be zero when the head is
    // done.
    for (int64 p = 1; p <= 2; ++p)
      for (int64 k = 1; k <= 2; ++k) EXPECT_TRUE(h.Info.FixedValue(p, k) == 0);
  }
}

// The readers must not take a record beyond the composition line, because the problem lines are
// read next from the same unit.
TEST(ProblemHead, theFileStaysPositionedAfterTheCompositionLine) {
  DatFile dat(kType + " 0\n" + kConc + " 1\n298.15 0.1 0.1\n");
  int64 LineNo = 0;
  ReadProblemInfo(LineNo, iDatUnit, "BRN.dat", false);
  ReadInputInfo(LineNo, iDatUnit, "BRN.dat");
  std::string line;
  // Status 0 means that a record was read; without it the comparison below would say nothing about
  // the position in the file.
  ASSERT_EQ(IO::readRecord(iDatUnit, line), 0);
  EXPECT_EQ(line, "298.15 0.1 0.1");
}

TEST(ProblemHead, requiredOptionsAndTheirTable) {
  // Columns: options 1, 2, 3, 4; rows: problem types 0 to 11.
  const char* table[12] = {"0000", "1110", "1100", "1101", "1110", "1111",
                           "1101", "1100", "1000", "1110", "0001", "0101"};
  // One entry for each type from 0 to 11: none for type 0, two pairs for types 1 to 6 and one for
  // types 7 to 11. This count decides how many numbers are taken from the start of a problem line.
  const int64 pairs[12] = {0, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1};
  for (int64 t = 0; t <= 11; ++t) {
    // Options count from 1 but characters from 0, hence k - 1. Row "1101" of type 3, for example,
    // asks for options 1, 2 and 4 and leaves out the pH scale.
    for (int64 k = 1; k <= 4; ++k) EXPECT_EQ(isOptionRequired(t, k), table[t][k - 1] == '1') << t << " " << k;
    EXPECT_EQ(nFixedPairs(t), pairs[t]) << t;
  }
}

// Goes through the ways the first step can fail: no data line at all, a data line with other text,
// a value that is not an integer, and an integer out of range. The first three are reported by the
// reader itself, the last by the separate check that runs after it.
TEST(ProblemHead, problemTypeMessages) {
  // The count includes the read that met the end of the file.
  expectHeadStops("# only comments\n\n! and blanks\n",
                  msg({"Error: failed to find a line of data (i.e., one not starting",
                       "with a comment character) in file BRN.dat when looking for the",
                       "line containing the problem type. This line should begin",
                       "with the text below. A total of 4 lines have been read.",
                       "Stop in routine ReadProblemType (module Input_routines).", "", "\"" + kType + "\""}));
  // The text differs from the expected one in a single small letter, so this also shows that the
  // comparison respects case. The comment above it is skipped but counted, which makes the
  // reported line number 2.
  expectHeadStops("# head\nproblem type (enter 0-11): 1\n",
                  msg({"Error: a line of input data (i.e., one that does not begin",
                       "with a comment character) has been found at line 2 of",
                       "file BRN.dat. However, it does not contain the expected text",
                       "for a line specifying the problem type. The line should",
                       "begin with the text below. Stop in routine ReadProblemType", "(module Input_routines).", "",
                       "\"" + kType + "\""}));
  // The expected text is 26 characters long, so the value is sought from position 27, and that is
  // the number in the message.
  expectHeadStops(kType + " x\n", msg({"Error: failed to read a value for the problem type starting",
                                       "from character position 27 of line 1 of input file",
                                       "BRN.dat. The first 50 characters of the line are printed",
                                       "below. Stop in routine ReadProblemType (module", "Input_routines).", "",
                                       "\"" + kType + " x\""}));
  // A null, a repeat count or a decimal is not an integer value.
  for (const char* bad : {" ,3", " 2*3", " 1.0", " /"}) {
    const std::vector<std::string> got = TestSupport::stopMessage([&] { readHead(kType + bad + "\n"); });
    // Guards the index below: if no message was captured, the test ends here instead of reading
    // past the end of the vector.
    ASSERT_GE(got.size(), 2u) << bad;
    EXPECT_EQ(got[1], " Error: failed to read a value for the problem type starting") << bad;
  }
  // Both 12 and -1 are read without trouble, so it is the range check that stops them, and it
  // quotes the number without the line it came from.
  expectHeadStops(kType + " 12\n", msg({"Error: input argument iProblemType (12) is outside the",
                                        "the permitted range of 0 to 11. Stop in routine",
                                        "CheckProblemType (module Input_routines)."}));
  expectHeadStops(kType + " -1\n", msg({"Error: input argument iProblemType (-1) is outside the",
                                        "the permitted range of 0 to 11. Stop in routine",
                                        "CheckProblemType (module Input_routines)."}));
}

// Option lines are taken in order, and each must carry its own number. The faults are an early end
// of the file, a missing part of the fixed text, a wrong number and a value that cannot be read.
TEST(ProblemHead, optionMessages) {
  // Made longer than 75 characters on purpose, so that the quoted line is cut and the position of
  // the value lies beyond the part shown.
  const std::string longOption3 = "(3) pH scale of a fixed pH, which is either total (1) or free (2), and nothing else (1 or 2): ";
  // Three records are present and the read that meets the end of the file is counted as well,
  // giving 4. There is no line of text to quote, so the message shows the number in brackets that
  // was being looked for.
  expectHeadStops(kType + " 1\n" + "(1) scale): 1\n(2) alk): 1\n",
                  msg({"Error: failed to find a line of data (i.e., one not starting",
                       "with a comment character) in file BRN.dat when looking for the",
                       "line containing option number 3. This line should begin",
                       "with the text below. A total of 4 lines have been read.",
                       "Stop in routine ReadOptions (module Input_routines).", "", "\"(3)\""}));
  // The line has "(2)" but no "):", because the closing bracket is absent. Without both marks the
  // reader cannot tell where the value starts, so it stops before trying to read the 1.
  expectHeadStops(kType + " 1\n" + "(1) scale): 1\n(2) alk: 1\n",
                  msg({"Error: a line in file BRN.dat from which option number 2",
                       "should be read has been found (at line number 3) but",
                       "part(s) of the text (\"(2)\" and \"):\") that should",
                       "precede the integer option value are missing. The first 75",
                       "characters of the line are printed below. Stop in routine",
                       "ReadOptions (module Input_routines).", "", "\"(2) alk: 1\""}));
  // The option text must be that of the line's own number.
  expectHeadStops(kType + " 1\n" + "(2) scale): 1\n",
                  msg({"Error: a line in file BRN.dat from which option number 1",
                       "should be read has been found (at line number 2) but",
                       "part(s) of the text (\"(1)\" and \"):\") that should",
                       "precede the integer option value are missing. The first 75",
                       "characters of the line are printed below. Stop in routine",
                       "ReadOptions (module Input_routines).", "", "\"(2) scale): 1\""}));
  const std::string bad3 = longOption3 + "total";
  // find counts from 0 and the message from 1. The bracket is at index 91, thus at position 92,
  // the colon is at 93 and the value is sought from 94, which is 91 + 3.
  expectHeadStops(kType + " 1\n" + "(1) scale): 1\n(2) alk): 1\n" + bad3 + "\n(4) co2):\n",
                  msg({"Error: failed to read a value for option number 3",
                       "starting at character position " + std::to_string(bad3.find("):") + 3) + " of line 4 of",
                       "input file BRN.dat. The first 75 characters of the line",
                       "are printed below. Stop in routine ReadOptions (module", "Input_routines).", "",
                       "\"" + bad3.substr(0, 75) + "\""}));
  // A blank rest is a read failure for a required option.
  const std::vector<std::string> blank = TestSupport::stopMessage(
      [&] { readHead(kType + " 2\n" + "(1) scale): 1\n(2) alk):\n(3) pH):\n(4) co2):\n" + kConc + " 1\n"); });
  // An empty rest means type 0 on the problem type line, but a required option has no such
  // default. The size is checked first so that the index below is valid.
  ASSERT_GE(blank.size(), 2u);
  EXPECT_EQ(blank[1], " Error: failed to read a value for option number 2");
}

// Here the options are read without trouble and fail in the check of their values. The message
// names the quantity the option controls, so each option has its own wording.
TEST(ProblemHead, optionRangeMessages) {
  struct Case {
    int64 type;
    std::string o1, o2, o3, o4;
    std::vector<std::string> want;
  };
  // Option 2 accepts 1 to 3 and the others 1 or 2. For type 7 both options are out of range, with
  // 3 and 4, and the message is about option 1, so the check stops at the first fault in numerical
  // order. Options that a type does not need are left empty in places, to show that they play no
  // part.
  const Case cases[] = {
      {1, "1", "1", "3", "1",
       msg({"Error: option (3) in the data file, which specifies",
            "the measure of pH (total or free) for the fixed seawater property",
            "values, must be equal to 1 or 2. (A value of 3", "has been entered.) Stop in routine CheckOptions (module",
            "Input_routines)."})},
      {3, "1", "1", "", "0",
       msg({"Error: option (4) in the data file, which specifies",
            "the measure of CO2(g) (pCO2 or fCO2) for the fixed seawater property",
            "values, must be equal to 1 or 2. (A value of 0", "has been entered.) Stop in routine CheckOptions (module",
            "Input_routines)."})},
      {3, "1", "1", "", "3",
       msg({"Error: option (4) in the data file, which specifies",
            "the measure of CO2(g) (pCO2 or fCO2) for the fixed seawater property",
            "values, must be equal to 1 or 2. (A value of 3", "has been entered.) Stop in routine CheckOptions (module",
            "Input_routines)."})},
      {7, "3", "4", "", "",
       msg({"Error: option (1) in the data file, which specifies", "the concentration scale for the fixed seawater property",
            "values, must be equal to 1 or 2. (A value of 3", "has been entered.) Stop in routine CheckOptions (module",
            "Input_routines)."})},
      {2, "1", "4", "", "",
       msg({"Error: option (2) in the data file, which specifies",
            "the method of alkalinity adjustment for the fixed seawater property",
            "values, must be equal to 1 or 3. (A value of 4", "has been entered.) Stop in routine CheckOptions (module",
            "Input_routines)."})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The composition line is valid in each case, so the stop can only come from the options
    // before it.
    expectHeadStops(kType + " " + std::to_string(c.type) + "\n" + options(c.o1, c.o2, c.o3, c.o4) + kConc + " 1\n",
                    c.want);
  }
}

// The function checks its own arguments, as it can be called with numbers that did not come from a
// file. The option number is tested on both sides of its range, at 0 and 5.
TEST(ProblemHead, isOptionRequiredRefusesOutOfRangeArguments) {
  EXPECT_EQ(TestSupport::stopMessage([] { isOptionRequired(1, 5); }),
            msg({"Error: the input option number (5) is not recognised.", "The valid range is 1 - 4. Stop in routine",
                 "isOptionRequired (module Input_routines)."}));
  EXPECT_EQ(TestSupport::stopMessage([] { isOptionRequired(1, 0); }),
            msg({"Error: the input option number (0) is not recognised.", "The valid range is 1 - 4. Stop in routine",
                 "isOptionRequired (module Input_routines)."}));
  // Both arguments are out of range here and the problem type is the one reported, which fixes the
  // order of the two checks.
  EXPECT_EQ(TestSupport::stopMessage([] { isOptionRequired(12, 5); }),
            msg({"Error: input argument iProblemType (12) is outside the", "the permitted limits of 0 to 11. Stop in routine",
                 "isOptionRequired (module Input_routines)."}));
}

// With type 0 no options are read, so two lines are enough to reach the search for the
// composition. Unlike the problem type, which must be on the first data line, this text is
// searched for past other lines, and other words may stand before it.
TEST(ProblemHead, compositionTypeMessages) {
  // A line with other text is no fault in itself; the stop comes when the file ends before the
  // searched text has turned up.
  expectHeadStops(kType + " 0\nfree text\n",
                  msg({"Error: unable to find the line specifying the type of input",
                       "composition, in file BRN.dat. The text being searched for is",
                       "printed below. Stop in routine ReadInputInfo (module", "Input_routines).", "",
                       "\"" + kConc + "\""}));
  // The 4 is a proper integer, so the read succeeds and ReadInputInfo refuses it afterwards.
  expectHeadStops(kType + " 0\n" + kConc + " 4\n",
                  msg({"Error: the value of the composition mode (indicating",
                       "salinity, species molality or amount content input), which",
                       "must be 1, 2, or 3, has a value of 4. Stop in routine", "ReadInputInfo (module Input_routines)."}));
  // A missing value is an error here, whereas on the problem type line it stands for 0. The three
  // blanks after the colon do not appear in the quoted line, so trailing blanks are dropped before
  // printing.
  expectHeadStops(kType + " 0\n" + kConc + "   \n",
                  msg({"Error: the type of input composition has not been entered",
                       "in data file BRN.dat. (It should be entered following the \":\"",
                       "on the line printed below. Stop in routine ReadConcChoice", "(module Input_routines).", "",
                       "\"" + kConc + "\""}));
  // A note with a colon before the searched text is read from that first colon.
  expectHeadStops(kType + " 0\nNote: " + kConc + " 1\n",
                  msg({"Error: failed to read an integer value for the type of input",
                       "composition from line 2 of file BRN.dat. The value of",
                       "IOSTAT is 5010. The line of input is printed below. Stop",
                       "in routine ReadConcChoice (module Input_routines).", "", "\"Note: " + kConc + " 1\""}));
}

// The limit guards against reading through a long file in search of a line that belongs near its
// top. It applies to the count from the start of the file, which includes the line taken by
// ReadProblemInfo.
TEST(ProblemHead, compositionLineWithinTheFirst250Records) {
  auto head = [](int64 nFiller) {
    std::string s = kType + " 0\n";
    for (int64 i = 0; i < nFiller; ++i) s += "filler\n";
    return s + kConc + " 1\n";
  };
  EXPECT_EQ(readHead(head(248)).LineNo, 250);
  expectHeadStops(head(249), msg({"Error: a total of 250 lines of file BRN.dat have been read",
                                  "without finding the line for entering the concentration",
                                  "type, which should be near the top of the file. The line",
                                  "being searched for is given below. Stop in routine",
                                  "ReadInputInfo (module Input_routines).", "", "\"" + kConc + "\""}));
}

// ReadInputInfo is called on its own, because ReadProblemInfo would stop first on the same unit.
TEST(ProblemHead, aRecordThatCannotBeReadStopsTheSearch) {
  IO::close(iDatUnit);
  int64 LineNo = 0;
  const std::vector<std::string> got = TestSupport::stopMessage([&] { ReadInputInfo(LineNo, iDatUnit, "BRN.dat"); });
  // The status is taken from the constant, so the test does not depend on its number.
  EXPECT_EQ(got, msg({"Error: failed to read a line of text at line 1 of file",
                      "BRN.dat. The value of IOSTAT is " + std::to_string(IO::StatusBadUnit) + ". Stop in routine",
                      "ReadInputInfo (module Input_routines)."}));
}

// Composition type 3 makes ReadInputInfo look up each species of the seawater model in the current
// system and store its index there. The argument is the place in the seawater model and the result
// the place in the system, and the two need not agree.
TEST(ProblemHead, salinityInputLocatesTheSeawaterSpeciesAtTheHead) {
  DriverTest::setSeawaterSystem();
  const Head h = readHead(kType + " 0\n" + kConc + " 3\n");
  EXPECT_EQ(h.iInputType, 3);
  // The test system holds the neutrals in an order of its own.
  EXPECT_EQ(iSeawaterNeut(1), 2);  // BOH3
  EXPECT_EQ(iSeawaterNeut(2), 1);  // CO2
  EXPECT_EQ(iSeawaterAn(6), 7);    // HCO3
  EXPECT_EQ(iSeawaterCat(9), 9);   // CAF

  // This form of the system lacks one species, SRCO3, so the list at the end of the message has a
  // single name.
  DriverTest::setSeawaterSystem(false);
  expectHeadStops(kType + " 0\n" + kConc + " 3\n",
                  msg({"Error: one or more of the species in the model of standard",
                       "seawater has not been found in the current chemical system.",
                       "This should not occur when salinity is the input",
                       "composition variable. Missing species are listed below. Stop",
                       "in routine PositionSeawaterSpecies (module Input_routines).", "", "SRCO3"}));
  // NA, CL and F are the only species present, so the other 21 of the model are reported together:
  // the search goes through the whole model before it stops, cations first, then anions, then
  // neutrals.
  DriverTest::setSystem({{"NA", 1, 22.98977Q}}, {{"CL", 1, 35.453Q}, {"F", 1, 18.998403Q}});
  const std::vector<std::string> got = TestSupport::stopMessage([&] { readHead(kType + " 0\n" + kConc + " 3\n"); });
  // Skips the empty record, the five lines of text and the blank one after them, 1 + 5 + 1 = 7,
  // which leaves the names.
  const std::vector<std::string> missing(got.begin() + 7, got.end());
  EXPECT_EQ(missing, (std::vector<std::string>{" H", " MG", " CA", " K", " MGOH", " SR", " MGF", " CAF", " SO4",
                                               " HSO4", " OH", " BR", " HCO3", " CO3", " BOH4", " BOH3", " CO2",
                                               " HF", " MGCO3", " CACO3", " SRCO3"}));
}

// The other tests intercept the stop to look at its records. Here it is allowed to run its course,
// which shows the exit status and the text a user would see on the console.
TEST(ProblemHead, aFaultInTheHeadEndsTheProcessWithStatus1) {
  const TestSupport::CapturedRun run = TestSupport::runCaptured([] {
    // The message unit is switched to the console inside the captured function, so that the
    // message lands in the output being collected.
    FatalStop_routines::iMsgUnit = IO::ConsoleUnit;
    readHead(kType + " 3\n" + options("1", "1", "", "5") + kConc + " 1\n");
  });
  EXPECT_EQ(run.exitCode, 1);
  // The records are written out with their leading blanks because msg is not used here. After them
  // comes the closing paragraph, which the captured records of the other tests do not include.
  EXPECT_EQ(run.console, TestSupport::records({"", " Error: option (4) in the data file, which specifies",
                                               " the measure of CO2(g) (pCO2 or fCO2) for the fixed seawater property",
                                               " values, must be equal to 1 or 2. (A value of 5",
                                               " has been entered.) Stop in routine CheckOptions (module",
                                               " Input_routines)."}) +
                             TestSupport::closingParagraph());
}

} // namespace

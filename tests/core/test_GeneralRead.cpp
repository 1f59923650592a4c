/*
 * Checks the reading of sectioned data files, from single lines up to the walk through a whole
 * file, and the counting of parenthesised groups. ReadLine delivers the next line that holds data,
 * getTypeLine classifies such a line, and SectionStart and SectionEnd move from a BEGIN line to
 * its END and on to FINISH. The position in the file belongs to the unit, while the caller keeps
 * the line number and passes it on from call to call, so both must advance together. Errors end
 * the program, so those cases run inside runCaptured, which yields the exit code and the console
 * text.
 */
#include "core/GeneralRead_routines.hpp"

#include <string>
#include <vector>

#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

using namespace GeneralRead_routines;
using TestSupport::records;
using TestSupport::runCaptured;

namespace {

// Closes the console text of a fatal stop; the expected messages below have it appended before
// they are compared in full.
const std::string paragraph = TestSupport::closingParagraph();
// The readers must be given the unit that openText connects; the read failure test uses another
// number because it needs an unconnected one.
constexpr int64 unit = 1;

//! Opens a file of the given content on the test unit.
void openText(const TestSupport::ScratchDir& dir, const std::string& content, const std::string& name = "t.mst") {
  // The name on disk and the name handed to ReadLine are independent: the messages show the one
  // handed over, so a test may open "t.mst" and expect "Pitzer.mst" in the text.
  dir.write(name, content);
  ASSERT_EQ(IO::open(unit, (dir / name).string(), "OLD"), 0);
}

//! The last record of several messages: the first 50 characters of the line, quoted.
std::string shown(const std::string& line) { return " \"" + Strings_routines::padField(line, 50) + "\""; }

} // namespace

TEST(ReadLine, SkipsCommentsAndBlankLinesAndCutsInlineComments) {
  TestSupport::ScratchDir dir;
  openText(dir, "  # note\n\n! note\n \t\f \n\t! tabbed note\n\f#\n  beta 1 # x\nA ! B # C\n\tabc\n");
  std::string line;
  // iEnd starts at 7 so that the 0 expected below must have been stored by ReadLine. Passing its
  // address also turns the end of the file from a fatal stop into a value of -1.
  int64 lineNo = 0, iEnd = 7;
  ReadLine(line, 250, lineNo, unit, "t.mst", &iEnd);
  EXPECT_EQ(line, "BETA 1");
  EXPECT_EQ(lineNo, 7);  // white space (tabs, form feeds) makes a blank line, and a comment may follow it
  EXPECT_EQ(iEnd, 0);
  ReadLine(line, 250, lineNo, unit, "t.mst", &iEnd);
  EXPECT_EQ(line, "A ! B");  // the cut is made at the "#", not at the earlier "!"
  ReadLine(line, 250, lineNo, unit, "t.mst", &iEnd);
  EXPECT_EQ(line, "ABC");  // leading white space goes, tabs too
  // The nine records are used up by now. The failed attempt still advances the counter, hence 10.
  ReadLine(line, 250, lineNo, unit, "t.mst", &iEnd);
  EXPECT_EQ(iEnd, -1);
  EXPECT_EQ(lineNo, 10);  // one more than the records of the file
}

TEST(ReadLine, KeepsTheCaseWhenAskedAndPassesOverWhatIsBlankOrCommentBeyondTheLength) {
  TestSupport::ScratchDir dir;
  // Exactly 250 characters, the length passed to ReadLine, so the record is full but still
  // allowed. The blanks, tab, form feed and carriage return that follow it in the file lie beyond
  // the length and are dropped.
  const std::string data = std::string(200, 'a') + std::string(50, 'b');
  const std::string comment = "  # " + std::string(300, 'c');
  // The "!" stands in column 242, within the length, so the text running on past column 250
  // belongs to a comment and does not count as too long.
  const std::string inlineComment = std::string(240, 'd') + " ! " + std::string(100, 'e');
  openText(dir, "File.txt ! Note\n" + data + " \t \f\r\n" + comment + "\n" + inlineComment + "\n" + data +
                    std::string(3000, ' ') + "\n");
  std::string line;
  int64 lineNo = 0;
  // The null end flag keeps the end of the file fatal; it is passed so that the last argument,
  // which turns off the change to upper case, can follow it.
  ReadLine(line, 250, lineNo, unit, "t.mst", nullptr, false);
  EXPECT_EQ(line, "File.txt");
  ReadLine(line, 250, lineNo, unit, "t.mst", nullptr, false);
  EXPECT_EQ(line, data);
  ReadLine(line, 250, lineNo, unit, "t.mst", nullptr, false);
  EXPECT_EQ(line, std::string(240, 'd'));
  // The third call passed over the comment in record 3 and returned record 4.
  EXPECT_EQ(lineNo, 4);
  ReadLine(line, 250, lineNo, unit, "t.mst", nullptr, false);
  EXPECT_EQ(line, data);
}

TEST(ReadLine, ARecordWithTextBeyondTheLengthStopsWithFileLineAndLength) {
  struct Case {
    std::string content;  // the file; its last record is the long one
    int64 lineNo, length;
  };
  // The length reported is that of the whole record without its line end: 260 blanks and "1.0"
  // make 263, and the carriage return is not counted. Records before the long one are read
  // normally, so the line number shows that comments and blank lines are counted too.
  const Case cases[] = {
      {std::string(200, 'a') + std::string(100, 'b') + "\n", 1, 300},
      {"x\n" + std::string(260, ' ') + "1.0\r\n", 2, 263},  // blank within the length, a number beyond it
      {"! c\n\nx\n" + std::string(250, 'a') + "b\n", 4, 251},
      {std::string(251, 'a'), 1, 251},                          // the last record without its end of line
  };
  for (const Case& c : cases) {
    TestSupport::ScratchDir dir;
    const TestSupport::CapturedRun r = runCaptured([&] {
      openText(dir, c.content, "Pitzer.par");
      std::string line;
      int64 lineNo = 0;
      // The loop has no exit of its own; it ends when ReadLine stops the run at the long record. A
      // case without such a record would stop at the end of the file instead, with a different
      // message.
      for (;;) ReadLine(line, 250, lineNo, unit, "Pitzer.par");
    });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.console, records({"", " Error: line " + std::to_string(c.lineNo) + " of file Pitzer.par is " +
                                          std::to_string(c.length) + " characters long,",
                                  " but only its first 250 characters can be read, and what lies",
                                  " beyond them is not blank. Stop in routine ReadLine (module "
                                  "GeneralRead_routines)."}) +
                             paragraph);
  }
}

TEST(ReadLine, EndOfFileWithoutFlagIsFatal) {
  TestSupport::ScratchDir dir;
  const auto run = runCaptured([&] {
    openText(dir, "x\n");
    std::string line;
    int64 lineNo = 0;
    ReadLine(line, 250, lineNo, unit, "test.dat  ");
    ReadLine(line, 250, lineNo, unit, "test.dat  ");
  });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, records({"", " Error: an end-of-file has been encountered while trying to",
                                  " read line    2 of file test.dat. The value of IOSTAT is",
                                  "    -1. Stop in routine ReadLine (module GeneralRead_routines)."}) +
                             paragraph);
}

//! Text as UTF-16, little- or big-endian, with or without the byte-order mark.
std::string utf16(const std::string& text, bool lLittle, bool lMark) {
  std::string s = lMark ? (lLittle ? "\xFF\xFE" : "\xFE\xFF") : "";
  // Pairs each character with a zero byte, which is valid UTF-16 for ASCII text only: "B" becomes
  // B, 0 in little-endian order and 0, B in big-endian order.
  for (char c : text) s += lLittle ? std::string{c, '\0'} : std::string{'\0', c};
  return s;
}

TEST(ReadLine, UnicodeEncodingsAreReportedAsSuch) {
  const std::string utf16Message = " appears to be encoded as UTF-16 (line ";
  const std::string plain = "It must be saved as plain text (ASCII) for it to be read.";
  const std::string stop = " Stop in routine ReadLine (module GeneralRead_routines).";
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> message;
  };
  // UTF-16 is recognised by its zero bytes even where no mark is present, and the line reported is
  // the one where it is noticed, 3 in the last case. That case gives its length, 21, because a
  // string built from the bare literal would end at the zero byte. The UTF-8 literal is split
  // before BEGIN, since B and E would otherwise be read as further hexadecimal digits.
  const Case cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "BEGIN 1\n",
       {"", " Error: file Pitzer.mst begins with a byte-order mark (line 1).",
        " It must be saved as plain text (ASCII), without the mark.", stop}},
      {"UTF-16 little-endian with its mark", utf16("BEGIN 1\n", true, true),
       {"", " Error: file Pitzer.mst" + utf16Message + "1).", " " + plain, stop}},
      {"UTF-16 big-endian without a mark", utf16("BEGIN 1\n", false, false),
       {"", " Error: file Pitzer.mst" + utf16Message + "1).", " " + plain, stop}},
      {"a zero byte after two comment lines", std::string("# one\n! two\nBEG\0IN 1\n", 21),
       {"", " Error: file Pitzer.mst" + utf16Message + "3).", " " + plain, stop}},
  };
  for (const Case& c : cases) {
    TestSupport::ScratchDir dir;
    const auto run = runCaptured([&] {
      openText(dir, c.file);
      std::string line;
      int64 lineNo = 0;
      ReadLine(line, 250, lineNo, unit, "Pitzer.mst");
    });
    EXPECT_EQ(run.exitCode, 1) << c.what;
    // Put together by hand from the lines, each with its newline, and then closed by the common
    // paragraph.
    std::string want;
    for (const std::string& l : c.message) want += l + "\n";
    EXPECT_EQ(run.console, want + paragraph) << c.what;
  }
  // Text in UTF-8 beyond ASCII, without a mark, is read as it stands.
  TestSupport::ScratchDir dir;
  // The literals are split after the hexadecimal escapes because the following c and C are
  // hexadecimal digits themselves.
  openText(dir, "# Debye-H\xC3\xBC" "ckel\nBEGIN 1 \xC2\xB0" "C\n");
  std::string line;
  int64 lineNo = 0;
  ReadLine(line, 250, lineNo, unit, "Pitzer.mst");
  // The two bytes of the degree sign must come through the change to upper case unaltered.
  EXPECT_EQ(line, "BEGIN 1 \xC2\xB0" "C");
}

TEST(ReadLine, ReadFailureIsFatal) {
  std::string probe;
  // The probe obtains the status that ReadLine will meet on the same unit, so the expected message
  // does not depend on a fixed number.
  const int64 ios = IO::readRecord(44, probe);  // unit 44 is connected to nothing
  ASSERT_GT(ios, 0);
  std::string status;
  IO::writeText(status, 5, "(I5)", ios);
  const auto run = runCaptured([] {
    std::string line;
    int64 lineNo = 9;
    ReadLine(line, 250, lineNo, 44, "Pitzer.par");
  });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, records({"", " Error: failed to read a line of text at line number   10",
                                  " of file Pitzer.par. The value of IOSTAT is " + status + ". Stop in",
                                  " routine ReadLine (module GeneralRead_routines)."}) +
                             paragraph);
}

// The type of a BEGIN line is its section number, and other lines yield one of the named
// constants. Keywords are matched by their first letters, so ENDING counts as END, while FINIS
// falls short of FINISH and is data. A blank after BEGIN is not needed, and of several numbers the
// first is taken. The lines are in upper case, as ReadLine delivers them by default.
TEST(getTypeLine, ClassifiesLines) {
  struct Case { const char* line; int64 type; };
  const Case cases[] = {
      {"BEGIN 12: CATIONS", 12}, {"BEGIN12", 12}, {"BEGIN 3 4", 3}, {"BEGIN 7, 8", 7},
      {"END OF SECTION", SectionEndLine}, {"ENDING", SectionEndLine}, {"END", SectionEndLine},
      {"FINISHED", FinishLine}, {"FINISH", FinishLine}, {"&  1.0", ContinuationLine},
      {"NA 1", DataLine}, {"BEGI 1", DataLine}, {"FINIS", DataLine}, {"EN", DataLine},
  };
  for (const auto& c : cases) EXPECT_EQ(getTypeLine(c.line, 1, "Pitzer.mst"), c.type) << c.line;
}

TEST(getTypeLine, SectionNumberFieldEndsAtColumn50WithoutAColon) {
  // Five letters and 44 blanks put the 9 in column 50, the last one searched.
  EXPECT_EQ(getTypeLine("BEGIN" + std::string(44, ' ') + "9", 1, "f"), 9);  // the 9 in column 50
  // One more blank moves the 9 to column 51, so the field holds no number and the run stops.
  const auto run = runCaptured([] { getTypeLine("BEGIN" + std::string(45, ' ') + "9", 1, "f"); });
  EXPECT_EQ(run.exitCode, 1);  // column 51 lies beyond the field
}

TEST(getTypeLine, BadSectionNumbersAreFatal) {
  int64 n = 0;
  // Reads the same text that follows BEGIN in the "BEGIN X" case, to learn which status its
  // message must print.
  const int64 iosX = IO::readList(" X", n);
  ASSERT_GT(iosX, 0);
  std::string statusX;
  IO::writeText(statusX, 5, "(I5)", iosX);
  const std::string g1Tail = " (module GeneralRead_routines). The first  50 characters\n"
                             " of the line are printed below.\n\n";
  struct Case { const char* line; std::string message; };
  // There are three kinds of failure. In "BEGIN: 5" the colon ends the field at once, so the 5 is
  // not looked at and the result is the same end of line, status -1, as for a bare BEGIN. X cannot
  // be read as an integer. 0 and -3 are read but lie below the minimum of 1.
  const Case cases[] = {
      {"BEGIN: 5", records({"", " Error: the end of line    7 of file Pitzer.mst has been",
                            " reached while attempting to read a data section number.",
                            " The value of IOSTAT is    -1. Stop in routine getTypeLine"}) +
                       g1Tail + records({shown("BEGIN: 5")})},
      {"BEGIN", records({"", " Error: the end of line    7 of file Pitzer.mst has been",
                         " reached while attempting to read a data section number.",
                         " The value of IOSTAT is    -1. Stop in routine getTypeLine"}) +
                    g1Tail + records({shown("BEGIN")})},
      {"BEGIN X", records({"", " Error: a read failure has occurred on line    7 of file",
                           " Pitzer.mst while attempting to read a data section number.",
                           " The value of IOSTAT is " + statusX + ". Stop in routine getTypeLine"}) +
                      g1Tail + records({shown("BEGIN X")})},
      {"BEGIN 0", records({"", " Error: the number of the new section (    0) that has been",
                           " found on line     7 of file Pitzer.mst is less than the minimum",
                           " expected value of     1. Stop in routine getTypeLine",
                           " (module GeneralRead_routines). The first   50 characters",
                           " of the line (with comments removed are shown below:", "", shown("BEGIN 0")})},
      {"BEGIN -3: X", records({"", " Error: the number of the new section (   -3) that has been",
                               " found on line     7 of file Pitzer.mst is less than the minimum",
                               " expected value of     1. Stop in routine getTypeLine",
                               " (module GeneralRead_routines). The first   50 characters",
                               " of the line (with comments removed are shown below:", "", shown("BEGIN -3: X")})},
  };
  for (const auto& c : cases) {
    // The name is padded with blanks here, and the expected messages show it trimmed.
    const auto run = runCaptured([&c] { getTypeLine(c.line, 7, "Pitzer.mst  "); });
    EXPECT_EQ(run.exitCode, 1) << c.line;
    EXPECT_EQ(run.console, c.message + paragraph) << c.line;
  }
}

TEST(Sections, WalkAFileOfSections) {
  TestSupport::ScratchDir dir;
  openText(dir,
           "# head comment\n"
           "BEGIN 1: species\n"
           "NA 1\n"
           "& cont\n"
           "END\n"
           "! between\n"
           "\n"
           "  begin 2\n"
           "x\n"
           "END OF SECTION 5\n"
           "FINISH\n"
           "never read\n");
  // Both presets differ from what the first SectionStart must set, 1 and false, so the checks
  // prove that it stores them.
  int64 lineNo = 0, iSection = -5;
  bool lFinish = true;
  SectionStart(lineNo, unit, "t.mst", iSection, lFinish);
  EXPECT_EQ(iSection, 1);
  EXPECT_FALSE(lFinish);
  EXPECT_EQ(lineNo, 2);
  SectionEnd(lineNo, unit, "t.mst", iSection);
  EXPECT_EQ(lineNo, 5);
  // The comment and the blank line between the sections are skipped. The indented lower-case
  // "begin 2" is recognised.
  SectionStart(lineNo, unit, "t.mst", iSection, lFinish);
  EXPECT_EQ(iSection, 2);
  EXPECT_EQ(lineNo, 8);
  std::string line;
  ReadLine(line, 750, lineNo, unit, "t.mst");
  EXPECT_EQ(getTypeLine(line, lineNo, "t.mst"), DataLine);
  SectionEnd(lineNo, unit, "t.mst", 99);  // any END closes the section
  EXPECT_EQ(lineNo, 10);
  // FINISH sets the flag, keeps the last section number and closes the unit, so the text after it
  // stays unread.
  SectionStart(lineNo, unit, "t.mst", iSection, lFinish);
  EXPECT_TRUE(lFinish);
  EXPECT_EQ(iSection, 2);
  EXPECT_EQ(lineNo, 11);
  EXPECT_FALSE(IO::isOpen(unit));
  EXPECT_EQ(IO::close(unit), 0);  // closing again does no harm
}

TEST(Sections, MisplacedLinesAreFatal) {
  const std::string s2Tail = records({" the start of a new section. This should not occur. Stop",
                                      " in routine SectionStart (module GeneralRead_routines). The",
                                      " first   50 characters of the line (with comments removed)", " are shown below:", ""});
  const std::string eTail = records({" in routine SectionEnd (module GeneralRead_routines). The",
                                     " first   50 characters of the line (with comments removed)", " are shown below:", ""});
  // start selects the routine under test: true for SectionStart on the first line, false for
  // SectionEnd after an opening BEGIN. what labels the case in a failure.
  struct Case { const char* what; const char* content; bool start; std::string message; };
  const Case cases[] = {
      {"S1", "  # only a comment\n", true,
       records({"", " Error: an end-of-file has been encountered while trying to",
                " read line    2 of file t.mst, searching for the start of",
                " a new section. This should not occur. Stop in routine", " SectionStart (module GeneralRead_routines)."})},
      {"S2", "END\n", true,
       records({"", " Error: the end of a data section (marked by \"END\") has",
                " been found on line    1 of file t.mst while searching for"}) +
           s2Tail + records({shown("END")})},
      {"S3", "data line ! c\n", true,
       records({"", " Error: either a line of data or a continuation marker has",
                " been found on line    1 of file t.mst while searching for"}) +
           s2Tail + records({shown("DATA LINE")})},
      {"S3 continuation", "& 1\n", true,
       records({"", " Error: either a line of data or a continuation marker has",
                " been found on line    1 of file t.mst while searching for"}) +
           s2Tail + records({shown("& 1")})},
      {"E1", "BEGIN 3\nx\n", false,
       records({"", " Error: an end-of-file has been encountered while trying to",
                " read line    3 of file t.mst, while searching for the end",
                " of section     3. This should not occur. Stop in routine", " SectionEnd (module GeneralRead_routines)."})},
      {"E2", "BEGIN 3\nFINISH\n", false,
       records({"", " Error: the end of data marker (\"FINISH\") has been found",
                " on line    2 of file t.mst while searching for the end",
                " of section     3. This should not occur. Stop in routine"}) +
           eTail + records({shown("FINISH")})},
      {"E3", "BEGIN 3\nBEGIN 4\n", false,
       records({"", " Error: the start of a new data section (    4 has been",
                " found on line     2 of file t.mst while searching for the",
                " end of section     3. This should not occur. Stop in"}) +
           eTail + records({shown("BEGIN 4")})},
  };
  for (const auto& c : cases) {
    TestSupport::ScratchDir dir;
    const auto run = runCaptured([&] {
      openText(dir, c.content);
      int64 lineNo = 0, iSection = 0;
      bool lFinish = false;
      // The cases for SectionEnd first need the BEGIN line consumed; this also sets iSection to 3,
      // the number their messages name.
      if (!c.start) SectionStart(lineNo, unit, "t.mst", iSection, lFinish);
      if (c.start) SectionStart(lineNo, unit, "t.mst", iSection, lFinish);
      else SectionEnd(lineNo, unit, "t.mst", iSection);
    });
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_EQ(run.console, c.message + paragraph) << c.what;
  }
}

// A pair counts only if something other than blanks stands between its parentheses: "A (1) B (x y)
// C ()" gives 2 and "( )" gives 0. Text between groups is optional.
TEST(numPairsParentheses, CountsGroupsWithContent) {
  struct Case { const char* line; int64 n; };
  const Case cases[] = {
      {"A (1) B (x y) C ()", 2}, {"no groups", 0}, {"( )", 0}, {"(NA)(CL) (MG) ", 3}, {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(numPairsParentheses(c.line, 3, "Pitzer.par"), c.n) << c.line;
}

TEST(numPairsParentheses, UnpairedParenthesesAreFatal) {
  const std::string tail = records({" numPairsParentheses (module GeneralRead_routines). The first",
                                    "   50 characters of the line (with comments removed) are", " shown below:", ""});
  const std::string closeFirst = " Error: a close parenthesis \")\" has been found at character";
  const std::string openFirst = " Error: an open parenthesis \"(\" has been found at character";
  const std::string wantOpen = " corresponding open parenthesis \"(\". Stop in routine";
  const std::string wantClose = " corresponding close parenthesis \")\". Stop in routine";
  struct Case { const char* line; bool lineNo; std::string message; };
  // The wording depends on what else the line holds. A close parenthesis with an open one later on
  // is reported as standing before it, as in ")a("; with none left to match, the message says "but
  // no". In "(a(b)c)" the close at position 5 ends the group begun at position 1, so the one at
  // position 7 has no partner.
  const Case cases[] = {
      {"a)", true,
       records({"", closeFirst, " position    2 on line   12                 of file Pitzer.par, but no", wantOpen}) + tail +
           records({shown("a)")})},
      {"(a", false,
       records({"", openFirst, " position    1 on the current line          of file Pitzer.par, but no", wantClose}) +
           tail + records({shown("(a")})},
      {")a(", true,
       records({"", closeFirst, " position    1 on line   12                 of file Pitzer.par, before the", wantOpen}) +
           tail + records({shown(")a(")})},
      {"(a(b)c)", true,  // groups do not nest
       records({"", closeFirst, " position    7 on line   12                 of file Pitzer.par, but no", wantOpen}) +
           tail + records({shown("(a(b)c)")})},
  };
  for (const auto& c : cases) {
    const auto run = runCaptured([&c] {
      if (c.lineNo) numPairsParentheses(c.line, 12, "Pitzer.par");
      else numPairsParentheses(c.line, "Pitzer.par");
    });
    EXPECT_EQ(run.exitCode, 1) << c.line;
    EXPECT_EQ(run.console, c.message + paragraph) << c.line;
  }
}

/*
 * Checks how ReadDiagnosticFlags turns a BRN.con in the current directory into the global flag
 * variables, the DiagFlags table and the listing BRN.dia. Tests that look at flag values call the
 * reader directly, from a scratch directory they make current and leave again. Tests of a fatal
 * stop go through runCaptured, which hands back the exit code and the console text. Flags and IO
 * units are global state, so a test whose direct call leaves BRN.dia open closes the units before
 * it ends.
 */
#include "core/DiagnosticFlags_routines.hpp"

#include <unistd.h>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

using namespace DiagnosticFlags_routines;
using TestSupport::records;
using TestSupport::runCaptured;
namespace fs = std::filesystem;

namespace {

const std::string paragraph = TestSupport::closingParagraph();

//! The flags in table order.
bool* const flags[nFlags] = {&DiagnosticFlags_routines::Test,           &lPrintCation,     &lPrintAnion,        &lPrintNeutral, &lPrintOsm,
                             &lPrintSumsTotals, &lPrintGex,      &lPrintBaseParams,   &lPrintParams,
                             &lPrintInteractSame, &lPrintReactionList, &lPrintTotalHCalc, &lPrintSolveSpec,
                             &lPrintCalcSpec, &lPrintObjFun,     &lCheckEquations,    &lElapsedTimes};

// Used beside the checks of single flags: a count of 4 after four named flags were found true
// proves that no other flag was switched on.
int countSet() {
  int n = 0;
  for (bool* f : flags) n += *f ? 1 : 0;
  return n;
}

//! Reads the flags from a BRN.con of the given content in a fresh working directory.
struct FlagRun {
  TestSupport::ScratchDir dir;
  // Initialised before the constructor body runs, so it holds the directory that was current
  // before the change.
  fs::path old = fs::current_path();
  explicit FlagRun(const std::string& con) {
    dir.write("BRN.con", con);
    fs::current_path(dir.path());
  }
  // The body runs before the members are destroyed, so the process has left the scratch directory
  // by the time dir goes.
  ~FlagRun() { fs::current_path(old); }
};

} // namespace

TEST(DiagnosticFlags, WithoutBRNconEveryFlagStaysFalse) {
  TestSupport::ScratchDir dir;
  const fs::path old = fs::current_path();
  fs::current_path(dir.path());
  ReadDiagnosticFlags();
  fs::current_path(old);
  EXPECT_EQ(countSet(), 0);
  EXPECT_FALSE(fs::exists(dir / "BRN.dia"));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(DiagnosticFlags, ListingOfAFileOfEveryKindOfLine) {
  TestSupport::ScratchDir dir;
  dir.copyFixture("core/flags/BRN.con");
  const auto run = runCaptured(
      [] {
        ReadDiagnosticFlags();
        // BRN.con is closed and BRN.dia stays open for the diagnostic prints.
        if (IO::isOpen(FatalStop_routines::iConUnit) || !IO::isOpen(FatalStop_routines::iDiaUnit))
          FatalStop_routines::PlainStop(2);
      },
      dir.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.console, "");
  EXPECT_TRUE(TestSupport::MatchesGolden(TestSupport::readFile(dir / "BRN.dia"), TestSupport::fixture("core/flags/BRN.dia")));
}

TEST(DiagnosticFlags, FlagValuesFollowTheLastLineThatNamesThem) {
  FlagRun r(TestSupport::readFile(TestSupport::fixture("core/flags/BRN.con")));
  ReadDiagnosticFlags();
  EXPECT_TRUE(DiagnosticFlags_routines::Test);
  EXPECT_TRUE(lPrintCation);
  EXPECT_TRUE(lPrintParams);
  EXPECT_TRUE(lCheckEquations);
  EXPECT_FALSE(lElapsedTimes);  // T, then .false.
  // Test, lPrintCation, lPrintParams and lCheckEquations make up the four; lElapsedTimes was named
  // but ended false.
  EXPECT_EQ(countSet(), 4);
  // DiagFlags counts from 1, so 17 is lElapsedTimes, the last flag. lFound records that a line
  // named the flag, whatever value it was given.
  EXPECT_TRUE(DiagFlags(17).lFound);
  EXPECT_FALSE(DiagFlags(4).lFound);  // lPrintNeutral: no ":::" on its line
  IO::closeAll();
}

TEST(DiagnosticFlags, TestAloneIsListedWithEveryOtherFlagFalse) {
  FlagRun r(" test ::: true\n");  // names match without regard to case
  ReadDiagnosticFlags();
  // BRN.dia is still connected after a reading with Test true, and must be closed before its lines
  // are read back.
  IO::closeAll();
  EXPECT_TRUE(DiagnosticFlags_routines::Test);
  EXPECT_EQ(countSet(), 1);
  const auto lines = TestSupport::readLines(r.dir / "BRN.dia");
  // Three heading lines and one line for each of the 17 flags.
  ASSERT_EQ(lines.size(), 20u);
  // Names are right-aligned to end in column 26: 22 blanks and the four letters of "Test". The two
  // columns after it therefore start at offset 26, where the loop below cuts each line.
  EXPECT_EQ(lines[3], std::string(22, ' ') + "Test     T      T");
  for (size_t i = 4; i < 20; ++i) EXPECT_EQ(lines[i].substr(26), "     F      F") << lines[i];
}

TEST(DiagnosticFlags, TestFalseFirstStopsTheReading) {
  // The third line has a value that is not logical and would be fatal if it were read, so a normal
  // return shows that reading ended at the first line.
  FlagRun r(" Test ::: F\n lPrintParams ::: T\n malformed ::: x\n");
  ReadDiagnosticFlags();
  EXPECT_EQ(countSet(), 0);
  EXPECT_FALSE(fs::exists(r.dir / "BRN.dia"));
  EXPECT_FALSE(IO::isOpen(FatalStop_routines::iConUnit));
}

TEST(DiagnosticFlags, NamesFromColumnOneAreSkipped) {
  // The same lines with a leading blank would set both flags; here the name starts in column one
  // and neither line counts.
  FlagRun r("Test ::: T\nlPrintParams ::: T\n");
  ReadDiagnosticFlags();
  EXPECT_EQ(countSet(), 0);
  EXPECT_FALSE(fs::exists(r.dir / "BRN.dia"));
}

// Test set false again on a later line would leave prints switched on with BRN.dia never
// opened: every flag is cleared instead.
TEST(DiagnosticFlags, LaterTestFalseClearsEveryFlag) {
  FlagRun r(" Test ::: T\n lPrintParams ::: T\n lPrintObjFun ::: T\n Test ::: F\n");
  ReadDiagnosticFlags();
  EXPECT_EQ(countSet(), 0);
  EXPECT_FALSE(fs::exists(r.dir / "BRN.dia"));
  EXPECT_FALSE(IO::isOpen(FatalStop_routines::iDiaUnit));
}

TEST(DiagnosticFlags, FaultyLinesAreFatal) {
  bool probe = false;
  std::string maybeStatus;
  // The status for a bad logical is taken from the reader itself and written in the five columns
  // the message gives it, so the expected text holds no fixed number.
  IO::writeText(maybeStatus, 5, "(I5)", IO::readList(" MAYBE", probe));
  std::string list;
  for (int64 i = 1; i <= nFlags; i += 2) {
    list += "    " + Strings_routines::padField(DiagFlags(i).Name, 25);
    // Names are listed two to a row. With 17 flags the last row has one name, and the test on i
    // keeps the loop from asking for entry 18.
    if (i < nFlags) list += "    " + Strings_routines::padField(DiagFlags(i + 1).Name, 25);
    list += "\n";
  }
  struct Case { const char* what; const char* con; std::string message; };
  const Case cases[] = {
      {"first flag not Test", "# flags\n lPrintCation ::: T\n",
       records({"", " Error - the first diagnostic flag in file BRN.con must be \"Test\".",
                " However, on line    2 the flag \"lPrintCation\" has been found.",
                " The line containing \"Test\" may be missing or invalid. Stop",
                " in ReadDiagnosticFlags (module DiagnosticFlags_routines)."})},
      {"unknown name first", " Test2 ::: T\n",
       records({"", " Error - line    1 of file BRN.con should contain a value for",
                " one of the diagnostic flags. However, the name \"Test2\" does",
                " not match any of the known flags, which are listed below.",
                " Stop in ReadDiagnosticFlags (module DiagnosticFlags_routines).", " "}) + list},
      {"no name", " :::T\n",
       records({"", " Error - failure attempting to read a diagnostic flag name",
                " on line    1 of file BRN.con, between characters   1 and",
                "   1. The value of IOSTAT is    -1. The line is printed", " below. Stop in ReadDiagnosticFlags (module",
                " DiagnosticFlags_routines).", " \" :::T\""})},
      {"no value", " Test :::   \n",
       records({"", " Error - failure attempting to read a diagnostic flag",
                " on line    1 of file BRN.con, following character ",
                " number  10. The value of IOSTAT is    -1. The line is",
                " printed below. Stop in ReadDiagnosticFlags (module", " DiagnosticFlags_routines).", " \" Test :::\""})},
      {"value not logical", " Test ::: T\n\n lPrintGex ::: maybe\n",
       records({"", " Error - failure attempting to read a diagnostic flag",
                " on line    3 of file BRN.con, following character ",
                " number  15. The value of IOSTAT is " + maybeStatus + ". The line is",
                " printed below. Stop in ReadDiagnosticFlags (module", " DiagnosticFlags_routines).",
                " \" lPrintGex ::: MAYBE\""})},
  };
  for (const auto& c : cases) {
    TestSupport::ScratchDir dir;
    dir.write("BRN.con", c.con);
    const auto run = runCaptured([] { ReadDiagnosticFlags(); }, dir.path());
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_EQ(run.console, c.message + paragraph) << c.what;
    EXPECT_FALSE(fs::exists(dir / "BRN.dia")) << c.what;
  }
}

TEST(DiagnosticFlags, FlagNumberOutsideTheTableIsFatal) {
  // The nearest numbers on either side of the valid range 1 to 17.
  for (int64 n : {0, 18}) {
    const auto run = runCaptured([n] { AssignFlagValue(n); });
    EXPECT_EQ(run.exitCode, 1);
    std::string num;
    IO::writeText(num, 3, "(I3)", n);
    EXPECT_EQ(run.console, records({"", " Error - the diagnostic flag number (" + num + ") must lie within",
                                    " the range 1 to 17. Stop in internal routine AssignFlagValue",
                                    " in ReadDiagnosticFlags (module DiagnosticFlags_routines)."}) +
                               paragraph);
  }
}

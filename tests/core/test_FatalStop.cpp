#include "core/FatalStop_routines.hpp"

#include "core/IO.hpp"
#include "species/Utility_routines.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

using namespace FatalStop_routines;
using TestSupport::records;
using TestSupport::runCaptured;

namespace {
// Written out here, not taken from the support helper, so that the paragraph itself is checked.
const std::string paragraph = records({
    "",
    " Brinova cannot continue, because of the issue",
    " described above. If this is an error, please correct it",
    " and try again. If, after reading the help information",
    " you still do not understand the cause, please contact",
    " the Brinova developers.",
});
} // namespace

TEST(FatalStop, WritesTheParagraphAndEndsWithStatusOne) {
  const auto run = runCaptured([] { FatalStop(); });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, paragraph);
}

TEST(FatalStop, WritesAGivenMessageTrimmedBeforeTheParagraph) {
  const auto run = runCaptured([] { FatalStopMessage("abc     "); });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, records({"", " abc"}) + paragraph);
}

TEST(FatalStop, SupportLineFitsAMessageLine) {
  EXPECT_LE(1 + SupportContact.size(), 64u);
}

// The species-type check's message followed by the stop, written before any start-up has set the
// message unit: the nine records reach the console, and a result file written before the stop
// keeps what was written to it.
TEST(FatalStop, SpeciesTypeErrorEndsTheRunWithNineConsoleRecords) {
  TestSupport::ScratchDir dir;
  const auto run = runCaptured(
      [] {
        IO::open(iRs1Unit, "./BRN.rs1", "UNKNOWN");
        IO::write(iRs1Unit, "(1X, A)", "results so far");
        Utility_routines::getSpeciesByRef(1, 5);
      },
      dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, records({"", " Error: the value of iType (5) must be 1, 2, or 3.",
                                  " Stop in routine getSpeciesByRef (module Utility_routines)."}) +
                             paragraph);
  EXPECT_EQ(TestSupport::readFile(dir / "BRN.rs1"), " results so far\n");
}

TEST(FatalStop, PlainStopWritesNothingAndKeepsItsStatus) {
  for (int status : {0, 1}) {
    const auto run = runCaptured([status] { PlainStop(status); });
    EXPECT_EQ(run.exitCode, status);
    EXPECT_EQ(run.console, "");
  }
}

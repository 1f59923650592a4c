/*
 * Runs OpenFile and its companions AddInput and CheckResultFile inside runCaptured, then compares
 * the exit code, the console text and the files left in a scratch directory. Inputs are opened
 * with status "OLD", results with "UNKNOWN", and a further argument asks for a write test.
 * AddInput must come before the open or check that is to be refused, because a result file is
 * compared with the inputs registered so far. Within a case the steps share the unit table, so an
 * earlier open can make a later one fail.
 */
#include "core/Files_routines.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

using Files_routines::OpenFile;
using TestSupport::records;
using TestSupport::runCaptured;

namespace {
const std::string paragraph = TestSupport::closingParagraph();
} // namespace

// Every message closes with the note line: three blanks and the note, blank unless one is given.

TEST(OpenFile, MissingInputFileIsReportedWithItsPathAndStatus) {
  TestSupport::ScratchDir dir;
  // IO::open returns a status where OpenFile would stop the run, so opening the same missing file
  // on another unit supplies the number the message must show.
  const int64 ios = IO::open(77, (dir / "BRN.dat").string(), "OLD");
  ASSERT_GT(ios, 0);
  const auto run = runCaptured([] { OpenFile(FatalStop_routines::iDatUnit, "./", "BRN.dat", "OLD"); }, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, records({"", " Error: there has been a failure when opening file ./BRN.dat",
                                  " for connection to unit number 2. The value of IOSTAT",
                                  " is " + std::to_string(ios) + ". Stop in routine OpenFile (module Files_routines).",
                                  " Reason: No such file or directory.", "   "}) +
                             paragraph);
  // A failed open of an input must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "BRN.dat"));
}

TEST(OpenFile, RefusesAUnitInUseAndAFileAlreadyOpen) {
  struct Case { const char* what; std::function<void()> steps; std::string message; };
  // The second case repeats both unit and file and gets the message about the unit, so the unit is
  // checked before the file. The third pads path and name with blanks, which neither hide the
  // match with ./BRN.rs1 nor appear in the message. The last shows that a note loses its trailing
  // blanks but keeps the three in front.
  const Case cases[] = {
      {"unit in use", [] { OpenFile(3, "./", "BRN.rs1", "UNKNOWN", true); OpenFile(3, "./", "BRN.rs2", "UNKNOWN"); },
       records({"", " Error: file BRN.rs2 cannot be connected to unit 3",
                " because it is already connected to another file", " (./BRN.rs1).",
                " Stop in routine OpenFile (module Files_routines).", "   "})},
      {"same file, same unit", [] { OpenFile(3, "./", "BRN.rs1", "UNKNOWN"); OpenFile(3, "./", "BRN.rs1", "UNKNOWN"); },
       records({"", " Error: file BRN.rs1 cannot be connected to unit 3",
                " because it is already connected to another file", " (./BRN.rs1).",
                " Stop in routine OpenFile (module Files_routines).", "   "})},
      {"file open", [] { OpenFile(3, "./", "BRN.rs1", "UNKNOWN"); OpenFile(4, "./     ", "BRN.rs1   ", "UNKNOWN"); },
       records({"", " Error: file BRN.rs1 is already open, and cannot be opened",
                " again for connection to unit 4. Stop in routine", " OpenFile (module Files_routines).", "   "})},
      {"with a note", [] { OpenFile(3, "./", "BRN.rs1", "UNKNOWN"); OpenFile(4, "./", "BRN.rs1", "UNKNOWN", false, "see x  "); },
       records({"", " Error: file BRN.rs1 is already open, and cannot be opened",
                " again for connection to unit 4. Stop in routine", " OpenFile (module Files_routines).", "   see x"})},
  };
  for (const auto& c : cases) {
    TestSupport::ScratchDir dir;
    const auto run = runCaptured(c.steps, dir.path());
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_EQ(run.console, c.message + paragraph) << c.what;
  }
}

TEST(OpenFile, MessagesGoToTheConsoleWhenTheMessageUnitIsNotConnected) {
  TestSupport::ScratchDir dir;
  const auto run = runCaptured(
      [] {
        // No file is opened on unit 55, so the message needs the console as its fallback.
        FatalStop_routines::iMsgUnit = 55;
        OpenFile(2, "./", "BRN.dat", "OLD");
      },
      dir.path());
  EXPECT_EQ(run.exitCode, 1);
  // One empty record of a single newline, 60 characters of text and a closing newline make 62; the
  // rest of the message is covered by the first test.
  EXPECT_EQ(run.console.substr(0, 62), "\n Error: there has been a failure when opening file ./BRN.dat\n");
}

TEST(OpenFile, WriteTestEmptiesAnExistingResultFile) {
  TestSupport::ScratchDir dir;
  dir.write("BRN.rs1", "old results\nmore\n");
  dir.write("BRN.rs2", "old line\n");
  const auto run = runCaptured(
      [] {
        OpenFile(3, "./", "BRN.rs1", "UNKNOWN", true);
        OpenFile(4, "./", "BRN.rs2", "UNKNOWN", true);
        // Only BRN.rs2 is written after its open. This shows that the unit is back at the start
        // after the write test: the new record replaces the test record instead of following it.
        IO::write(4, "(A)", "new");
      },
      dir.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.console, "");
  EXPECT_EQ(TestSupport::readFile(dir / "BRN.rs1"), " \n");  // the test record alone
  EXPECT_EQ(TestSupport::readFile(dir / "BRN.rs2"), "new\n");
}

TEST(OpenFile, InputFileIsReadFromItsStart) {
  TestSupport::ScratchDir dir;
  dir.write("BRN.con", " Test ::: T\n");
  const auto run = runCaptured(
      [] {
        OpenFile(15, "./", "BRN.con", "OLD");
        std::string line;
        // Status 2 tells a wrong record apart from the status 1 of a fatal stop inside OpenFile.
        if (IO::readRecord(15, line) != 0 || line != " Test ::: T") FatalStop_routines::PlainStop(2);
      },
      dir.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(TestSupport::readFile(dir / "BRN.con"), " Test ::: T\n");  // no write test for input files
}

TEST(OpenFile, FileThatCannotBeWrittenFailsTheWriteTest) {
  // The message names the reason the system gives: a full device, a file without write permission.
  const auto o4 = [](const std::string& why) {
    return records({"", " Error: it is not possible to write to file full.", " Reason: " + why + ".",
                    " Stop in routine OpenFile (module Files_routines).", "   "});
  };
  // On Linux /dev/full opens normally and fails each write for lack of space, so the failure comes
  // from the write test and not from the open.
  const auto run = runCaptured([] { OpenFile(8, "/dev/", "full", "UNKNOWN", true); });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, o4("No space left on device") + paragraph);

  if (geteuid() != 0) {  // the superuser may write a read-only file
    TestSupport::ScratchDir dir;
    dir.write("full", "kept\n");
    chmod((dir / "full").c_str(), 0444);
    const auto ro = runCaptured([] { OpenFile(8, "./", "full", "UNKNOWN", true); }, dir.path());
    EXPECT_EQ(ro.exitCode, 1);
    EXPECT_EQ(ro.console, o4("Permission denied") + paragraph);
  }
}

TEST(OpenFile, AResultFileThatIsAnInputUnderAnotherNameIsRefusedBeforeItIsTouched) {
  // Each result file is a link to an input, or an input a link to it; the input stays as it is.
  struct Case {
    const char* what;
    const char* result;
    bool lWriteTest;  // BRN.dia is written without the test
    // Called once both inputs exist and before OpenFile runs, since a hard link or a rename needs
    // its source to be there.
    std::function<void(const TestSupport::ScratchDir&)> link;
    bool lCheckOnly = false;  // asked by CheckResultFile before any open, which passes no note
  };
  // A hard link shares the file itself and carries no trace of the other name, so comparing names
  // or following links would not find it; the files' identity has to be compared. In the fourth
  // case the registered input is the link and the result name is the real file, so both sides must
  // be resolved.
  const Case cases[] = {
      {"a symbolic link to the input", "BRN.rs1", true,
       [](const auto& d) { std::filesystem::create_symlink("BRN.dat", d / "BRN.rs1"); }},
      {"a hard link to the input", "BRN.rs1", true,
       [](const auto& d) { std::filesystem::create_hard_link(d / "BRN.dat", d / "BRN.rs1"); }},
      {"without the write test", "BRN.dia", false,
       [](const auto& d) { std::filesystem::create_hard_link(d / "BRN.dat", d / "BRN.dia"); }},
      {"the input a link to the result file", "BRN.rs1", true,
       [](const auto& d) {
         std::filesystem::rename(d / "BRN.dat", d / "BRN.rs1");
         std::filesystem::create_symlink("BRN.rs1", d / "BRN.dat");
       }},
      {"asked before the open", "BRN.rs5.csv", true,
       [](const auto& d) { std::filesystem::create_symlink("Pitzer.mst", d / "BRN.rs5.csv"); }, true},
  };
  for (const Case& c : cases) {
    TestSupport::ScratchDir dir;
    dir.write("BRN.dat", "input\n");
    dir.write("Pitzer.mst", "model\n");
    c.link(dir);
    const auto run = runCaptured(
        [&] {
          // Two inputs are registered so that the match is found at either place in the list:
          // BRN.dat is the second, Pitzer.mst the first.
          Files_routines::AddInput("./Pitzer.mst");
          Files_routines::AddInput("./BRN.dat");
          // The blank after "./" must not show in the message, which is expected to read
          // ./BRN.rs5.csv.
          if (c.lCheckOnly) Files_routines::CheckResultFile("./ ", c.result);
          else OpenFile(7, "./", c.result, "UNKNOWN", c.lWriteTest, "note");
        },
        dir.path());
    EXPECT_EQ(run.exitCode, 1) << c.what;
    const std::string input = c.lCheckOnly ? "Pitzer.mst" : "BRN.dat", note = c.lCheckOnly ? "   " : "   note";
    EXPECT_EQ(run.console, records({"", " Error: result file ./" + std::string(c.result) + " is another name of input file",
                                    " ./" + input + ", which writing it would destroy.",
                                    " Stop in routine OpenFile (module Files_routines).", note}) +
                               paragraph)
        << c.what;
    // Contents are compared as well as the message, because a refusal after the write test would
    // already have emptied the input.
    EXPECT_EQ(TestSupport::readFile(dir / "BRN.dat"), "input\n") << c.what;
    EXPECT_EQ(TestSupport::readFile(dir / "Pitzer.mst"), "model\n") << c.what;
  }

  // Other files are opened as before: an input read once more, a result file that is no input,
  // and an input that names no file yet.
  TestSupport::ScratchDir dir;
  dir.write("BRN.dat", "input\n");
  dir.write("BRN.rs1", "old\n");
  const auto run = runCaptured(
      [] {
        Files_routines::AddInput("./BRN.dat");
        // BRN.sen does not exist when it is registered, so there is no file for a result to
        // destroy, and opening it for output below must succeed.
        Files_routines::AddInput("./BRN.sen");
        for (const char* name : {"BRN.rs1", "BRN.rs2", "BRN.sen"}) Files_routines::CheckResultFile("./", name);
        // A registered input opened with "OLD" is not a result file and passes.
        OpenFile(2, "./", "BRN.dat", "OLD");
        OpenFile(3, "./", "BRN.rs1", "UNKNOWN", true);
        OpenFile(4, "./", "BRN.sen", "UNKNOWN", true);
      },
      dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.console;
  EXPECT_EQ(TestSupport::readFile(dir / "BRN.rs1"), " \n");
  EXPECT_FALSE(std::filesystem::exists(dir / "BRN.rs2")) << "a result file only checked is not created";
}

TEST(OpenFile, ANameTheSystemCannotLookUpIsAFailedOpenWithItsReason) {
  // Longer than Linux allows for one name (255 bytes) and for a whole path (4096).
  const std::string name(5000, 'n');
  struct Case {
    const char* what;
    std::string path, file;
    const char* status;
    int ios;
  };
  // The 300-character directory breaks the limit on one name although the whole path is short
  // enough. The last case follows a link that leads back to itself, which the system gives up on
  // with ELOOP.
  const Case cases[] = {
      {"a name of 5000 characters, input", "./", name, "OLD", ENAMETOOLONG},
      {"a name of 5000 characters, result", "./", name, "UNKNOWN", ENAMETOOLONG},
      {"a directory of 300 characters", "./" + std::string(300, 'd') + "/", "BRN.dat", "OLD", ENAMETOOLONG},
      {"a link to itself", "./", "BRN.dat", "OLD", ELOOP},
  };
  for (const Case& c : cases) {
    TestSupport::ScratchDir dir;
    // Made in each case but reached only by the last one; the others fail on the length of a name
    // first.
    std::filesystem::create_symlink("BRN.dat", dir / "BRN.dat");
    // Only the result file asks for the write test, so the second case shows that a failed open is
    // reported as such and not as a failed write.
    const auto run = runCaptured([&] { OpenFile(2, c.path, c.file, c.status, std::string(c.status) == "UNKNOWN"); },
                                 dir.path());
    EXPECT_EQ(run.exitCode, 1) << c.what;
    // The expected IOSTAT is the system's errno value itself, and the reason is the text strerror
    // gives for it.
    EXPECT_EQ(run.console, records({"", " Error: there has been a failure when opening file " + c.path + c.file,
                                    " for connection to unit number 2. The value of IOSTAT",
                                    " is " + std::to_string(c.ios) + ". Stop in routine OpenFile (module Files_routines).",
                                    " Reason: " + std::string(std::strerror(c.ios)) + ".", "   "}) +
                               paragraph)
        << c.what;
  }
}

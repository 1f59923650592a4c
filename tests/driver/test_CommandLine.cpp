// The command line of the brinova binary, run in an empty working directory.
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;

namespace {
// Both texts are compared with the whole of run.out, so a changed space, quote or newline fails
// the tests.
const std::string versionLine = " This is version number \"1.1\" of the Brinova seawater model.\n";
const std::string commandLineError =
    "\n"
    " Error: one or more unrecognised characters have been entered\n"
    " on the command line following the program name. Please\n"
    " correct the error and try again.\n";
} // namespace

TEST(CommandLine, VersionLineAndNothingElse) {
  // The first element names its type because the bare braces after it cannot supply one for
  // deduction. Trailing blanks and a second argument make no difference: "V   " and "v" "extra"
  // give the same line as "v".
  for (const auto& args : {std::vector<std::string>{"v"}, {"V"}, {"V   "}, {"v", "extra"}}) {
    TestSupport::ScratchDir dir;
    const auto run = TestSupport::runBrinova(dir.path(), args);
    EXPECT_EQ(run.exitCode, 0) << args[0];
    EXPECT_EQ(run.out, versionLine) << args[0];
    EXPECT_TRUE(fs::is_empty(dir.path())) << args[0];
  }
}

TEST(CommandLine, AnyOtherFirstArgumentIsAnError) {
  // The whole argument has to match, so "version" and "VV" fail, and a leading blank is refused
  // although trailing ones are accepted.
  for (const char* arg : {"x", "VV", "-v", " v", "version", "1"}) {
    TestSupport::ScratchDir dir;
    const auto run = TestSupport::runBrinova(dir.path(), {arg});
    EXPECT_EQ(run.exitCode, 1) << arg;
    EXPECT_EQ(run.out, commandLineError) << arg;
    EXPECT_TRUE(fs::is_empty(dir.path())) << arg;
  }
}

TEST(CommandLine, NoArgumentRunsTheBatchOfTheWorkingDirectory) {
  // Without BRN.dat the run stops at start-up, after BRN.rs1 has been created.
  TestSupport::ScratchDir dir;
  // The Pitzer files are supplied so that the run gets as far as missing BRN.dat.
  for (const char* name : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::path(BRINOVA_EXAMPLES) / "seawater" / name, dir / name);
  const auto run = TestSupport::runBrinova(dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("BRN.dat"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(dir / "BRN.rs1"));
  // With BRN.rs1 present, this pins the stop to before BRN.rs2 is created.
  EXPECT_FALSE(fs::exists(dir / "BRN.rs2"));
}

// Tests of the uncertainty start of the main program: where the messages go in each run mode,
// and the refusal of an Uncert.mst whose system is not the speciation system.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "driver/Tessel_Main.hpp"
#include "support/CurrentSystem.hpp"
#include "uncertainty/Tessel_Uncert_routines.hpp"
#include "uncertainty/UncertTestSupport.hpp"

using namespace UncertTest;
using TestSupport::ScratchDir;
namespace fs = std::filesystem;

namespace {

//! The speciation system H, NA / CL without neutral species.
void setSystem() { TestSupport::setSystem({"H", "NA"}, {"CL"}, {}); }

//! An Uncert.mst in dir/seawater/ with the given section-1 lines and one theta_cc entry whose
//! 1 x 1 matrix lies beside it.
void writeModel(const ScratchDir& dir, const std::string& cations, const std::string& neutrals,
                const std::string& theta = "1, THETA_CC(H,Na), 'theta.dat'") {
  std::vector<std::string> file = exampleLines();
  file[1] = cations;
  file[3] = neutrals;
  file[18] = "PathBaeCovmx:";
  file[21] = theta;
  writeFile(dir / "seawater/Uncert.mst", joined(file));
  writeFile(dir / "seawater/theta/theta.dat", "2.5e-5\n");
}

//! Runs the start in a child in dir, in the given run mode, as the main program calls it.
TestSupport::CapturedRun startIn(const ScratchDir& dir, const std::string& mode) {
  // A refusal ends the process, so the start runs in a child, and the speciation system and run
  // mode set there do not reach the next test.
  return inChild(
      [&] {
        setSystem();
        Tessel_Main::RunMode = mode;
        Tessel_Uncert_routines::Tessel_UncertStart("./seawater/");
        // Reached only when the start returns, so this line on the console is itself the proof of
        // acceptance. ES10.3 pads 2.500E-05 with one blank, which together with 1X gives the two
        // blanks expected after the unit number.
        IO::write(IO::ConsoleUnit, "(A, I0, 1X, ES10.3)", "unit ", Uncert_routines::iUncertUnit,
                  Uncert_routines::CMatrix(1, 1));
      },
      dir.path());
}

// What the start prints when Uncert.mst gives the cations as Na H and the speciation system has H
// NA. Names appear in capitals, padded to 12 characters and two blanks apart, in the order of each
// source.
const std::vector<std::string> kNamesDiffer = {
    "Error: the cations read from file Uncert.mst (for the calculation",
    "of uncertainty must be the same as those specified for the", "Brinova calculation. Stop in routine",
    "Tessel_UncertStart (module Tessel_Uncert_routines).",
    " Uncertainty calc.: " + pad("NA", 12) + "  " + pad("H", 12),
    " Brinova calc.: " + pad("H", 12) + "  " + pad("NA", 12)};

// The names are compared without regard to case: "h na" in the file matches H and NA of the
// system.
TEST(Tessel_UncertStart, TheSameSystemIsAcceptedAndMessagesGoToTheConsole) {
  ScratchDir dir;
  writeModel(dir, "Cations: 2 h na", "Neutrals: 0");
  const auto run = startIn(dir, "brn_exe");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.console, "unit 6  2.500E-05\n");
  // Outside the Tessel run mode no message file is made, not even an empty one.
  EXPECT_FALSE(fs::exists(dir / "Uncert.err"));
}

TEST(Tessel_UncertStart, ASystemThatDiffersStops) {
  ScratchDir dir;
  writeModel(dir, "Cations: 2 H Na", "Neutrals: 1 CO2");
  auto run = startIn(dir, "brn_exe");
  EXPECT_EQ(run.exitCode, 1);
  // All three counts are printed although only the neutrals differ (1 against 0). The counts are
  // compared before the names, so no list of names follows.
  EXPECT_EQ(run.console, message({"Error: the numbers of cations, anions, and neutral solutes",
                                  "read from file Uncert.mst (for the calculation of uncertainty)",
                                  "must be the same as those specified for the Brinova", "calculation:",
                                  "  NC = 2 (uncertainty), NC = 2 (Brinova)",
                                  "  NA = 1 (uncertainty), NA = 1 (Brinova)",
                                  "  NN = 1 (uncertainty), NN = 0 (Brinova)",
                                  "Stop in in routine Tessel_UncertStart (module", "Tessel_Uncert_routines)."}));

  // The same names in another order: the counts agree, the names do not.
  writeModel(dir, "Cations: 2 Na H", "Neutrals: 0", "1, THETA_CC(Na,H), 'theta.dat'");
  // The theta entry was turned round together with the cations, because section 5 must follow the
  // order of section 1. THETA_CC(H,Na) would be an error of its own and would hide the one tested
  // here.
  run = startIn(dir, "brn_exe");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, message(kNamesDiffer));
}

// Three species types times three places give nine runs. Each has equal counts and a single wrong
// name, so a comparison that stopped early or skipped a type would let at least one of them pass.
TEST(Tessel_UncertStart, EveryNameOfEachSpeciesTypeIsCompared) {
  // Five species of each type; one name of Uncert.mst differs, at the first, a middle or the last
  // place. The entry of section 5 names the cations at places 2 and 4, which stay.
  const std::vector<std::vector<std::string>> names = {
      {"H", "NA", "K", "MG", "CA"}, {"CL", "SO4", "BR", "F", "OH"}, {"CO2", "BOH3", "HF", "NH3", "CACO3"}};
  const char* words[] = {"cations", "anions", "neutral species"};
  const char* heads[] = {"Cations: 5", "Anions: 5", "Neutrals: 5"};
  for (int t = 0; t < 3; ++t) {
    for (const size_t place : {size_t{0}, size_t{2}, size_t{4}}) {
      SCOPED_TRACE(std::string(words[t]) + ", place " + std::to_string(place + 1));
      ScratchDir dir;
      std::vector<std::string> file = exampleLines();
      for (int u = 0; u < 3; ++u) {
        file[1 + u] = heads[u];
        // XX replaces the name only on the line of type t; the other two lines stay equal to the
        // system, so the message must name exactly that type.
        for (size_t k = 0; k < 5; ++k) file[1 + u] += " " + (u == t && k == place ? std::string("XX") : names[u][k]);
      }
      for (int l = 9; l <= 14; ++l) file[l] = "List " + std::to_string(l - 8) + ":";
      file[18] = "PathBaeCovmx:";
      file[21] = "1, THETA_CC(NA,MG), 'theta.dat'";
      writeFile(dir / "seawater/Uncert.mst", joined(file));
      writeFile(dir / "seawater/theta/theta.dat", "2.5e-5\n");
      const auto run = inChild(
          [&] {
            TestSupport::setSystem(names[0], names[1], names[2]);
            Tessel_Main::RunMode = "brn_exe";
            Tessel_Uncert_routines::Tessel_UncertStart("./seawater/");
          },
          dir.path());
      EXPECT_EQ(run.exitCode, 1);
      std::string uncert = " Uncertainty calc.: ", system = " Brinova calc.: ";
      for (size_t k = 0; k < 5; ++k) {
        // Each name takes 12 characters and two blanks. The blanks after the fifth name are cut
        // off again where the message is put together, as they stand only between names.
        uncert += pad(k == place ? "XX" : names[t][k], 12) + "  ";
        system += pad(names[t][k], 12) + "  ";
      }
      EXPECT_EQ(run.console,
                message({std::string("Error: the ") + words[t] + " read from file Uncert.mst (for the calculation",
                         "of uncertainty must be the same as those specified for the",
                         "Brinova calculation. Stop in routine", "Tessel_UncertStart (module Tessel_Uncert_routines).",
                         uncert.substr(0, uncert.size() - 2), system.substr(0, system.size() - 2)}));
    }
  }
}

TEST(Tessel_UncertStart, TesselRunModeWritesItsMessagesToUncertErr) {
  ScratchDir dir;
  writeModel(dir, "Cations: 2 Na H", "Neutrals: 0", "1, THETA_CC(Na,H), 'theta.dat'");
  // The old file is longer than the new messages, so if it were overwritten in place rather than
  // replaced, part of the 5000 characters would remain and the comparison of the whole file would
  // fail.
  writeFile(dir / "Uncert.err", "the messages of an earlier run, longer than the new ones.\n" + std::string(5000, 'x'));
  auto run = startIn(dir, "tessl_exe");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, TestSupport::closingParagraph());  // the closing paragraph stays on the message unit
  EXPECT_EQ(TestSupport::readFile(dir / "Uncert.err"), "\n" + lines(kNamesDiffer));

  // The file goes to the run directory of the main program.
  fs::create_directory(dir / "run");
  // Only PathRun changes here: the model is still read from ./seawater/, which shows that the
  // place of Uncert.err does not depend on where Uncert.mst lies.
  run = inChild(
      [&] {
        setSystem();
        Tessel_Main::RunMode = "tessl_exe";
        Tessel_Main::PathRun = "./run/";
        Tessel_Uncert_routines::Tessel_UncertStart("./seawater/");
      },
      dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(TestSupport::readFile(dir / "run/Uncert.err"), "\n" + lines(kNamesDiffer));
}

TEST(Tessel_UncertStart, UncertErrThatCannotBeOpenedIsReportedOnTheConsole) {
  ScratchDir dir;
  writeModel(dir, "Cations: 2 H Na", "Neutrals: 0");
  // A directory with the name of the message file makes the open fail with EISDIR, whatever the
  // rights of the user. The model itself is valid, so the stop can come only from the open.
  fs::create_directory(dir / "Uncert.err");
  const auto run = startIn(dir, "tessl_exe");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, message({"Error: unable to open file ./Uncert.err.",
                                  "IOSTAT = " + std::to_string(EISDIR) + ". Stop in in routine Tessel_UncertStart",
                                  "(module Tessel_Uncert_routines)."}));
}

TEST(Tessel_UncertStart, LibraryRunModeWritesToTheMessageUnit) {
  ScratchDir dir;
  writeModel(dir, "Cations: 2 Na H", "Neutrals: 0", "1, THETA_CC(Na,H), 'theta.dat'");
  const auto run = inChild(
      [&] {
        // The caller of the library picks the message unit. It is opened and set before the start,
        // so that the whole message, closing paragraph included, lands in messages.txt and the
        // console stays empty.
        IO::open(61, "messages.txt", "REPLACE");
        FatalStop_routines::iMsgUnit = 61;
        setSystem();
        Tessel_Main::RunMode = "brn_dll";
        Tessel_Uncert_routines::Tessel_UncertStart("./seawater/");
      },
      dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, "");
  EXPECT_EQ(TestSupport::readFile(dir / "messages.txt"), message(kNamesDiffer));
}

} // namespace

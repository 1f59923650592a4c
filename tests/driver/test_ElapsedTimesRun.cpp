// The binary on every example batch with the solver's timing switched on in BRN.con: the run
// completes, and every file it writes but BRN.dia is byte for byte that of a run without it.
#include <algorithm>
#include <map>

#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using TestSupport::readFile;
using TestSupport::ScratchDir;

namespace {

const fs::path examplesDir = fs::path(BRINOVA_EXAMPLES);

std::vector<fs::path> exampleBatches(bool lSensitivities) {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(examplesDir))
    if (e.is_regular_file() && e.path().filename() == "BRN.dat" &&
        fs::exists(e.path().parent_path() / "BRN.sen") == lSensitivities)
      out.push_back(e.path().parent_path());
  std::sort(out.begin(), out.end());
  return out;
}

//! The files of a folder and its subfolders by relative path, with their text.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = readFile(e.path());
  return out;
}

void expectTimingChangesNoResult(const fs::path& batch) {
  SCOPED_TRACE(fs::relative(batch, examplesDir).string());
  ScratchDir plain, timed;
  for (const ScratchDir* d : {&plain, &timed})
    fs::copy(batch, d->path(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  timed.write("BRN.con", " Test ::: T\n lElapsedTimes ::: T\n");
  const auto run = TestSupport::runBrinova(plain.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const auto timedRun = TestSupport::runBrinova(timed.path());
  ASSERT_EQ(timedRun.exitCode, 0) << timedRun.out;
  EXPECT_EQ(timedRun.out, run.out);

  std::map<std::string, std::string> want = filesOf(plain.path()), got = filesOf(timed.path());
  ASSERT_TRUE(got.count("BRN.dia")) << "the flags were read";
  EXPECT_NE(got["BRN.dia"].find("lElapsedTimes     T"), std::string::npos);
  got.erase("BRN.dia");
  got.erase("BRN.con");
  ASSERT_TRUE(want.count("BRN.rs1") && want.count("BRN.rs2"));
  EXPECT_GT(want["BRN.rs2"].size(), 0u);
  for (const auto& [name, text] : want) {
    ASSERT_TRUE(got.count(name)) << name << " not written";
    EXPECT_TRUE(got[name] == text) << name << " differs";
  }
  EXPECT_EQ(got.size(), want.size()) << "a file of the timed run only";
}

TEST(ElapsedTimesRun, EveryExampleBatchGivesTheSameResultFilesWithTheSolverTimed) {
  const std::vector<fs::path> batches = exampleBatches(false);
  EXPECT_GE(batches.size(), 16u);
  for (const fs::path& batch : batches) expectTimingChangesNoResult(batch);
}

// The sensitivities solve each problem again by fast solves, which take the clock as well.
TEST(ElapsedTimesRunReleaseOnly, TheSensitivityBatchesGiveTheSameResultFilesWithTheSolverTimed) {
  const std::vector<fs::path> batches = exampleBatches(true);
  EXPECT_GE(batches.size(), 1u);
  for (const fs::path& batch : batches) expectTimingChangesNoResult(batch);
}

} // namespace

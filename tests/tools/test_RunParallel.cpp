// The batch split over several runs: its joined column files must be those of one run of the
// whole batch, byte for byte, whatever the split.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestSupport.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kScript = (fs::path(BRINOVA_EXAMPLES).parent_path() / "tools" / "run-parallel").string();
const char* const kColumnFiles[] = {"BRN.rs2", "BRN.rs2.csv", "BRN.rs4", "BRN.rs4.csv", "BRN.rs5", "BRN.rs5.csv"};

//! A folder with the model files of an example, the other inputs named (files or folders, copied
//! whole) and the given BRN.dat.
void makeBatch(const fs::path& dir, const std::string& example, const std::string& dat,
               const std::vector<std::string>& inputs = {}) {
  fs::create_directories(dir);
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::canonical(fs::path(BRINOVA_EXAMPLES) / example / f), dir / f);
  for (const std::string& f : inputs)
    fs::copy(fs::canonical(fs::path(BRINOVA_EXAMPLES) / example / f), dir / f, fs::copy_options::recursive);
  std::ofstream(dir / "BRN.dat") << dat;
}

std::string runParallel(int parts, int jobs, const std::string& options = "") {
  return "bash '" + kScript + "' " + options + " -n " + std::to_string(parts) + " -j " + std::to_string(jobs) +
         " -b '" BRINOVA_BINARY "' .";
}

//! A salinity batch of n problems with comment and blank lines among them.
std::string salinityBatch(int n) {
  std::string dat = "! salinities\nProblem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n";
  for (int i = 1; i <= n; ++i) {
    dat += std::to_string(273.15 + 4 * i).substr(0, 6) + "  " + std::to_string(18 + 2 * i) + "\n";
    if (i % 3 == 0) dat += "! a comment\n\n";
  }
  return dat + "end of data\n298.15 35\n";
}

} // namespace

TEST(RunParallel, JoinedColumnFilesEqualThoseOfOneRun) {
  struct Case {
    const char* what;
    const char* example;
    std::string dat;
    int parts, jobs;
    std::vector<std::string> inputs = {};
  };
  const std::string type1 = TestSupport::readFile(fs::path(BRINOVA_EXAMPLES) / "carbonate" / "type01" / "BRN.dat");
  const Case cases[] = {
      {"seven problems in three parts", "seawater", salinityBatch(7), 3, 2},
      {"more parts than problems", "seawater", salinityBatch(2), 5, 5},
      {"a carbonate batch, whose head has option lines", "seawater", type1, 2, 2},
      {"a model without seawater quantities", "NaCl",
       "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n298.15 1 1\n"
       "283.15 2 2\n308.15 0.5 0.5\n",
       2, 2},
      // A comment has its "#" or "!" in column 1, and may hold the words of the end marker; after
      // blanks the "!" makes no comment, and that line ends the batch.
      {"comment lines and a marker after blanks", "seawater",
       "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n298.15 35\n"
       "! what follows is no end of data\n283.15 30\n#\ta note\n\t \r\n278.15 33\n   ! end of data after blanks\n"
       "288.15 31\n",
       2, 2},
      // An end marker after blanks ends the batch as well: what follows it is in no part.
      {"an end marker after blanks", "seawater",
       "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n298.15 35\n"
       "   end of data\n283.15 30\n278.15 33\n288.15 31\n",
       2, 2},
      // The parts reach BRN.sen, seawater/Uncert.mst and the matrix files below seawater/.
      {"a sensitivity batch with uncertainties", "seawater_sensitivities", salinityBatch(3), 2, 2,
       {"BRN.sen", "seawater"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::ScratchDir scratch;
    makeBatch(scratch / "one", c.example, c.dat, c.inputs);
    makeBatch(scratch / "split", c.example, c.dat, c.inputs);
    const TestSupport::RunResult one = TestSupport::runBrinova(scratch / "one");
    ASSERT_EQ(one.exitCode, 0) << one.out;
    const TestSupport::RunResult split = TestSupport::runCommand(runParallel(c.parts, c.jobs), scratch / "split");
    ASSERT_EQ(split.exitCode, 0) << split.out;
    for (const char* f : kColumnFiles) {
      SCOPED_TRACE(f);
      ASSERT_EQ(fs::exists(scratch / "one" / f), fs::exists(scratch / "split" / f));
      if (fs::exists(scratch / "one" / f)) {
        EXPECT_EQ(TestSupport::readFile(scratch / "split" / f), TestSupport::readFile(scratch / "one" / f));
      }
    }
  }
}

TEST(RunParallel, APartThatFailsFailsTheWholeRunWithItsMessage) {
  TestSupport::ScratchDir scratch;
  // The fourth problem is out of charge balance: the second of two parts stops there.
  makeBatch(scratch.path(), "NaCl",
            "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n298.15 1 1\n"
            "298.15 2 2\n298.15 1 1\n298.15 1 1.5\n");
  const TestSupport::RunResult split =
      TestSupport::runCommand("bash '" + kScript + "' -n 2 -j 2 -b '" BRINOVA_BINARY "' .", scratch.path());
  EXPECT_EQ(split.exitCode, 1);
  EXPECT_NE(split.out.find("BRN.parts/002/ failed"), std::string::npos) << split.out;
  EXPECT_NE(split.out.find("do not balance"), std::string::npos) << split.out;
  EXPECT_EQ(split.out.find("BRN.parts/001/ failed"), std::string::npos) << split.out;
  EXPECT_FALSE(fs::exists(scratch / "BRN.rs2"));  // nothing is joined from an incomplete batch
}

TEST(RunParallel, AFailedRunLeavesNoColumnFilesOfAnEarlierOne) {
  // A batch that succeeds, then a new BRN.dat whose second part fails: neither the whole run nor
  // a join of its parts may leave the joined files of the first (nor half-written ones).
  const std::string head = "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n";
  const std::string good = head + "298.15 35\n288.15 30\n278.15 25\n";
  const std::string bad = head + "298.15 35\n288.15 30\n278.15 70\n";
  for (const char* options : {"", "-J"}) {
    SCOPED_TRACE(std::string("options: ") + options);
    TestSupport::ScratchDir scratch;
    makeBatch(scratch.path(), "seawater", good);
    const TestSupport::RunResult first = TestSupport::runCommand(runParallel(2, 2), scratch.path());
    ASSERT_EQ(first.exitCode, 0) << first.out;
    ASSERT_TRUE(fs::exists(scratch / "BRN.rs4"));
    std::ofstream(scratch / "BRN.dat") << bad;
    if (std::string(options) == "-J") {
      // The parts of the new batch, run as the tasks of a job array would run them; the split
      // already removes the joined files, so they are put back for the join to find.
      const std::string stale = TestSupport::readFile(scratch / "BRN.rs4");
      ASSERT_EQ(TestSupport::runCommand(runParallel(2, 2, "-s"), scratch.path()).exitCode, 0);
      EXPECT_FALSE(fs::exists(scratch / "BRN.rs4"));
      for (const char* part : {"001", "002"})
        TestSupport::runCommand("sh -c '\"" BRINOVA_BINARY "\" > console.txt 2>&1; echo $? > status'",
                                scratch / "BRN.parts" / part);
      std::ofstream(scratch / "BRN.rs4") << stale;
    }
    const TestSupport::RunResult second = TestSupport::runCommand(runParallel(2, 2, options), scratch.path());
    EXPECT_EQ(second.exitCode, 1) << second.out;
    EXPECT_NE(second.out.find("BRN.parts/002/ failed"), std::string::npos) << second.out;
    for (const fs::directory_entry& e : fs::directory_iterator(scratch.path())) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name.rfind("BRN.rs", 0) != 0 && name.find(".joining") == std::string::npos) << name;
    }
  }
}

TEST(RunParallel, AFailedPartNamesTheProblemAndLineOfTheUserFile) {
  // Problem lines among comments and blank lines: the failing one is found in the user's file by
  // its text, and its problem number counts the problem lines before it.
  struct Case {
    const char* what;
    std::vector<std::string> problems;  // in order; the failing one holds "70" or "#"
    int parts;
    const char* message = "either less than or equal to zero 0 or exceeds the maximum";
    const char* blankLine = "";  // the line after each comment
  };
  const Case cases[] = {
      {"the last problem of the last part", {"298.15 35", "288.15 30", "278.15 30", "298.15 70"}, 2},
      {"the first problem of the second part", {"298.15 35", "288.15 30", "278.15 70", "298.15 30"}, 2},
      {"a problem within the middle part", {"298.15 35", "298.15 30", "288.15 30", "283.15 70", "278.15 30",
                                            "273.15 30"},
       3},
      // A "#" after blanks makes no comment: the line is a problem, which the run refuses.
      {"a marker after blanks", {"298.15 35", "288.15 30", "  # 278.15 30", "298.15 30"}, 2,
       "Only numbers are expected."},
      // A line of blanks and tabs is skipped as an empty one is, and is no problem of a part.
      {"lines of only blanks", {"298.15 35", "288.15 30", "278.15 30", "283.15 30", "298.15 70"}, 2,
       "either less than or equal to zero 0 or exceeds the maximum", " \t  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dat = "! a comment\nProblem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n";
    int failLine = 0, failProblem = 0, nLines = 3;
    for (size_t i = 0; i < c.problems.size(); ++i) {
      dat += "! problem " + std::to_string(i + 1) + "\n" + c.blankLine + "\n" + c.problems[i] + "\n";
      nLines += 3;
      const bool lFails =
          c.problems[i].find(" 70") != std::string::npos || c.problems[i].find('#') != std::string::npos;
      if (lFails) failLine = nLines, failProblem = static_cast<int>(i + 1);
    }
    TestSupport::ScratchDir scratch;
    makeBatch(scratch.path(), "seawater", dat);
    const TestSupport::RunResult split = TestSupport::runCommand(runParallel(c.parts, c.parts), scratch.path());
    EXPECT_EQ(split.exitCode, 1);
    EXPECT_NE(split.out.find(c.message), std::string::npos) << split.out;
    const std::string where = "is problem " + std::to_string(failProblem) + " of the batch, on line " +
                              std::to_string(failLine) + " of " + fs::canonical(scratch.path()).string() + "/BRN.dat.";
    EXPECT_NE(split.out.find(where), std::string::npos) << where << "\n" << split.out;
    EXPECT_EQ(split.out.find("run-parallel: the run in"), split.out.rfind("run-parallel: the run in")) << split.out;
  }
}

TEST(RunParallel, AJoinAcrossProblem100000NumbersTheLinesAsOneRun) {
  // The parts run as the tasks of a job array; then the first part's BRN.rs4 and BRN.rs5.csv
  // hold the lines of 100,001 problems (its one problem's line again under every number, as a
  // run of that problem 100,001 times writes it), so that the join passes problem 100,000 both
  // within a part whose own numbers are that wide and in the part after it.
  constexpr int kPadded = 100001;
  TestSupport::ScratchDir scratch;
  makeBatch(scratch.path(), "seawater", salinityBatch(3));
  ASSERT_EQ(TestSupport::runCommand(runParallel(2, 2, "-s"), scratch.path()).exitCode, 0);
  for (const char* part : {"001", "002"})
    TestSupport::runCommand("sh -c '\"" BRINOVA_BINARY "\" > console.txt 2>&1; echo $? > status'",
                            scratch / "BRN.parts" / part);
  // The line of problem k from the line of another problem: BRN.rs4 and BRN.rs5 hold the number
  // in columns 3 to 7, in full where it is wider; a copy in its first field.
  auto numbered = [](const std::string& line, bool csv, int k) {
    if (csv) return std::to_string(k) + line.substr(line.find(','));
    std::string number = std::to_string(k);
    if (number.size() < 5) number.insert(0, 5 - number.size(), ' ');
    return "  " + number + line.substr(line.find(' ', line.find_first_not_of(' ')));
  };
  struct File {
    const char* name;
    bool csv;
  };
  for (const File& f : {File{"BRN.rs4", false}, File{"BRN.rs5.csv", true}}) {
    SCOPED_TRACE(f.name);
    const fs::path first = scratch / "BRN.parts" / "001" / f.name;
    std::vector<std::string> head = TestSupport::readLines(first);
    ASSERT_FALSE(head.empty());
    const std::string line1 = head.back();
    head.pop_back();
    ASSERT_EQ(numbered(line1, f.csv, 1), line1);
    std::ofstream out(first);
    for (const std::string& l : head) out << l << "\n";
    for (int k = 1; k <= kPadded; ++k) out << numbered(line1, f.csv, k) << "\n";
  }
  const TestSupport::RunResult join = TestSupport::runCommand(runParallel(2, 2, "-J"), scratch.path());
  ASSERT_EQ(join.exitCode, 0) << join.out;
  for (const File& f : {File{"BRN.rs4", false}, File{"BRN.rs5.csv", true}}) {
    SCOPED_TRACE(f.name);
    const std::vector<std::string> part1 = TestSupport::readLines(scratch / "BRN.parts" / "001" / f.name);
    const std::vector<std::string> part2 = TestSupport::readLines(scratch / "BRN.parts" / "002" / f.name);
    const std::vector<std::string> joined = TestSupport::readLines(scratch / f.name);
    const size_t nHead = part1.size() - kPadded;
    ASSERT_EQ(part2.size(), nHead + 2);
    ASSERT_EQ(joined.size(), part1.size() + 2);
    for (size_t i = 0; i < nHead; ++i) ASSERT_EQ(joined[i], part1[i]) << "line " << i + 1;
    for (size_t i = nHead; i < joined.size(); ++i) {
      const std::string& from = i < part1.size() ? part1[i] : part2[i - kPadded];
      ASSERT_EQ(joined[i], numbered(from, f.csv, static_cast<int>(i - nHead + 1))) << "line " << i + 1;
    }
    // The numbers at the turn, as they stand in the lines.
    struct At {
      size_t k;
      const char *fixed, *csv;
    };
    for (const At& a : {At{99999, "  99999  ", "99999,"}, At{100000, "  100000  ", "100000,"},
                        At{100003, "  100003  ", "100003,"}})
      EXPECT_TRUE(joined[nHead + a.k - 1].starts_with(f.csv ? a.csv : a.fixed)) << a.k;
  }
}

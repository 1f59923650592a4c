// The main program end to end: the binary on every example batch, its console text, its result
// files and exit statuses, and, in this process, the solved state of every problem of the example
// batches checked against mass balance, charge balance and the equilibrium constants.
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "driver/Brinova_Main.hpp"
#include "params/ParamModels_reference.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "species/Tessel_related.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using TestSupport::readFile;
using TestSupport::ScratchDir;

namespace {

//! A scratch directory holding the model files and BRN.dat of one example set.
void copyExample(const ScratchDir& dir, const std::string& set) {
  for (const auto& entry : fs::directory_iterator(fs::path(BRINOVA_EXAMPLES) / set)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("Pitzer.", 0) == 0 || name == "BRN.dat") fs::copy_file(entry.path(), dir / name);
  }
}

//! Problem lines of a BRN.dat of type 0: the lines after the composition-type line that are
//! neither blank nor comments, up to the end marker.
int countProblems(const fs::path& dat) {
  int n = 0;
  bool inData = false;
  for (const auto& line : TestSupport::readLines(dat)) {
    if (!inData) {
      inData = line.find("Enter the type of input composition (1, 2 or 3):") != std::string::npos;
      continue;
    }
    if (line.find_first_not_of(' ') == std::string::npos || line[0] == '#' || line[0] == '!') continue;
    if (line.rfind("end of data", 0) == 0) break;
    ++n;
  }
  return n;
}

std::string endMarkerMessage(int n) {
  return "\n This run of Brinova is complete. A total of " + std::to_string(n) +
         " problems have been\n processed successfully.\n\n (The program stopped when it reached the marker for"
         " the end of the\n input data (\"end of data\").)\n";
}

struct ExampleSet {
  std::string name;
  bool lSeawater;  // the system supports the seawater quantities: BRN.rs4 and BRN.rs5 are written
  bool lTrace;     // trace metals present: the trace-metal file is written
};

const std::vector<ExampleSet> exampleSets = {
    {"NaCl", false, false},
    {"seawater", true, false},
    {"model1_artificial_seawater", false, false},
    {"model3_ammonia", false, false},
    {"model4_trace", true, true},
};

} // namespace

TEST(Batch, EveryExampleSetRunsToItsEndMarkerAndWritesEveryResultFile) {
  for (const auto& set : exampleSets) {
    SCOPED_TRACE(set.name);
    ScratchDir dir;
    copyExample(dir, set.name);
    const int n = countProblems(dir / "BRN.dat");
    ASSERT_GT(n, 0);
    const auto run = TestSupport::runBrinova(dir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, " BRN working.. \n" + endMarkerMessage(n));
    for (const char* f : {"BRN.rs1", "BRN.rs2", "BRN.rs2.csv", "BRN.chk"}) EXPECT_TRUE(fs::exists(dir / f)) << f;
    for (const char* f : {"BRN.rs4", "BRN.rs4.csv", "BRN.rs5", "BRN.rs5.csv"})
      EXPECT_EQ(fs::exists(dir / f), set.lSeawater) << f;
    EXPECT_EQ(fs::exists(dir / "BRN_trace.res"), set.lTrace);

    // One line per problem after the heads: 5 banner lines and the header in BRN.rs2, the header
    // alone in the copy.
    EXPECT_EQ(TestSupport::readLines(dir / "BRN.rs2").size(), size_t(6 + n));
    EXPECT_EQ(TestSupport::readLines(dir / "BRN.rs2.csv").size(), size_t(1 + n));
    if (set.lSeawater) {
      EXPECT_EQ(TestSupport::readLines(dir / "BRN.rs4.csv").size(), size_t(1 + n));
      EXPECT_EQ(TestSupport::readLines(dir / "BRN.rs5.csv").size(), size_t(1 + n));
    }
    // Every csv line has as many fields as its header.
    for (const char* f : {"BRN.rs2.csv", "BRN.rs4.csv", "BRN.rs5.csv"}) {
      if (!fs::exists(dir / f)) continue;
      const auto lines = TestSupport::readLines(dir / f);
      const auto fields = [](const std::string& l) { return std::count(l.begin(), l.end(), ',') + 1; };
      for (const auto& l : lines) EXPECT_EQ(fields(l), fields(lines.front())) << f << ": " << l;
    }
  }
}

namespace {

//! The text with every value of the form d.dddddddE-nn, nn from 26 to 99, or 0.0000000E+00 that
//! follows " -" or two blanks replaced, with its sign or blank, by "   <rounding>   ".
std::string markRounding(const std::string& text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto roundingAt = [&](size_t i) -> size_t {  // length of the value at i, 0 when none
    if (text.compare(i, 13, "0.0000000E+00") == 0) return 13;
    if (i + 13 > text.size() || !digit(text[i]) || text[i + 1] != '.') return 0;
    for (size_t k = i + 2; k < i + 9; ++k)
      if (!digit(text[k])) return 0;
    if (text.compare(i + 9, 2, "E-") != 0 || !digit(text[i + 11]) || !digit(text[i + 12])) return 0;
    const int exponent = (text[i + 11] - '0') * 10 + (text[i + 12] - '0');
    return exponent >= 26 ? 13 : 0;
  };
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const bool lead = text.compare(i, 2, " -") == 0 || text.compare(i, 2, "  ") == 0;
    if (const size_t n = lead ? roundingAt(i + 2) : 0; n > 0) {
      out += "   <rounding>   ";
      i += 2 + n;
    } else {
      out += text[i++];
    }
  }
  return out;
}

} // namespace

TEST(Batch, SeawaterResultFilesMatchTheirGoldenFiles) {
  ScratchDir dir;
  copyExample(dir, "seawater");
  const auto run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const fs::path golden = TestSupport::fixture("driver/seawater");
  // The equilibrium tests of BRN.rs1 print the rounding left by the solve (1e-26 % and below),
  // which any change of the optimiser's steps moves: the golden file holds a mark for such values,
  // and the equilibrium itself is checked to 1e-25 in ln K by the invariant test below.
  const std::string rs1 = markRounding(readFile(dir / "BRN.rs1"));
  EXPECT_TRUE(TestSupport::MatchesGolden(rs1, golden / "BRN.rs1"));
  for (const char* f : {"BRN.rs2", "BRN.rs2.csv", "BRN.rs4", "BRN.rs4.csv", "BRN.rs5", "BRN.rs5.csv"})
    EXPECT_TRUE(TestSupport::MatchesGolden(readFile(dir / f), golden / f)) << f;
  // The listing names the product's web site; the golden file holds a placeholder for it.
  std::string chk = readFile(dir / "BRN.chk");
  const std::string address = ParamModels_reference::ProductWebAddress;
  for (size_t at; (at = chk.find(address)) != std::string::npos;) chk.replace(at, address.size(), "<ProductWebAddress>");
  EXPECT_TRUE(TestSupport::MatchesGolden(chk, golden / "BRN.chk"));
}

namespace {

//! Runs a batch in this process (each test is a process of its own), in directory dir.
class InProcessBatch {
 public:
  explicit InProcessBatch(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ~InProcessBatch() { fs::current_path(old_); }

 private:
  fs::path old_;
};

real16 molality(int64 type, int64 i) {
  using namespace Brinova_Main;
  return type == 1 ? mCat(i) : type == 2 ? mAn(i) : mNeut(i);
}

//! Amounts of the species that no reaction forms, with each product broken down into the
//! species it is formed from (recursively). Water and H are left out: water is not a variable of
//! the balance and H is tied to it through OH; the charge balance covers H.
std::map<std::pair<int64, int64>, real16> masterTotals() {
  using namespace ReactionEquations_List;
  std::map<std::pair<int64, int64>, std::map<std::pair<int64, int64>, real16>> breakdown;
  std::set<std::pair<int64, int64>> products;
  for (int64 r = 1; r <= nReactionList; ++r)
    products.insert({ReactionList(r).Eqn.iType(6), ReactionList(r).Eqn.iSpecies(6)});
  std::function<void(std::pair<int64, int64>, real16, std::map<std::pair<int64, int64>, real16>&)> expand =
      [&](std::pair<int64, int64> sp, real16 amount, std::map<std::pair<int64, int64>, real16>& into) {
        if (sp.first == 0) return;
        for (int64 r = 1; r <= nReactionList; ++r) {
          const auto& e = ReactionList(r).Eqn;
          if (e.iType(6) != sp.first || e.iSpecies(6) != sp.second) continue;
          for (int64 s = 1; s <= e.nReactants; ++s)
            expand({e.iType(s), e.iSpecies(s)}, amount * e.Stoich(s) / e.Stoich(6), into);
          return;
        }
        into[sp] += amount;
      };
  std::map<std::pair<int64, int64>, real16> totals;
  const int64 counts[4] = {0, Tessel_related::NC, Tessel_related::NA, Tessel_related::NN};
  for (int64 type = 1; type <= 3; ++type)
    for (int64 i = 1; i <= counts[type]; ++i) expand({type, i}, molality(type, i), totals);
  for (auto it = totals.begin(); it != totals.end();)
    it = it->first.first == 1 && Tessel_related::CatNames(it->first.second) == "H" ? totals.erase(it) : std::next(it);
  return totals;
}

//! Largest |sum of charges| relative to the sum of |charges| of the current composition.
real16 chargeImbalance() {
  using namespace Tessel_related;
  real16 net = 0, gross = 0;
  for (int64 i = 1; i <= NC; ++i) {
    net += CatCHRG(i) * Brinova_Main::mCat(i);
    gross += CatCHRG(i) * Brinova_Main::mCat(i);
  }
  for (int64 i = 1; i <= NA; ++i) {
    net -= AnCHRG(i) * Brinova_Main::mAn(i);
    gross += AnCHRG(i) * Brinova_Main::mAn(i);
  }
  return abs(net) / gross;
}

//! Largest |ln Q - ln K| over the reactions of the system at the current solution.
real16 worstReactionResidual() {
  using namespace Brinova_Main;
  using namespace ReactionEquations_List;
  real16 worst = 0;
  for (int64 r = 1; r <= nReactionList; ++r) {
    const auto& e = ReactionList(r).Eqn;
    const auto lnA = [&](int64 s) -> real16 {
      const int64 k = e.iSpecies(s);
      switch (e.iType(s)) {
        case 0: return lnAw;
        case 1: return log(mCat(k)) + lnCatActArray(k);
        case 2: return log(mAn(k)) + lnAnActArray(k);
        default: return log(mNeut(k)) + lnNeutActArray(k);
      }
    };
    real16 lnQ = e.Stoich(6) * lnA(6);
    for (int64 s = 1; s <= e.nReactants; ++s) lnQ -= e.Stoich(s) * lnA(s);
    worst = max(worst, abs(lnQ - GibbsEnergies_routines::CalcKEql(T, Pressure, r)));
  }
  return worst;
}

} // namespace

TEST(Batch, EverySolvedProblemOfTheExamplesBalancesAndIsAtEquilibrium) {
  for (const auto& set : exampleSets) {
    SCOPED_TRACE(set.name);
    // One process per set: the model is loaded once per process.
    const auto run = TestSupport::runCaptured([&] {
      ScratchDir dir;
      copyExample(dir, set.name);
      InProcessBatch batch(dir.path());
      Brinova_Main::StartUp();
      std::string line;
      int exitStatus = -1;
      int failures = 0;
      while (Brinova_Main::ReadNextProblemLine(line, exitStatus)) {
        Brinova_Main::ReadProblem(line);
        const auto before = masterTotals();
        Brinova_Main::SolveAndReport();
        const auto after = masterTotals();
        // Molalities are per kg of water, and reactions that form or use water change its mass:
        // the totals are conserved as amounts, so their ratios to one of them are conserved.
        const auto ref = std::max_element(before.begin(), before.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& [sp, total] : before) {
          if (!(total > 0)) continue;
          const real16 rel = abs(after.at(sp) / after.at(ref->first) - total / ref->second) / (total / ref->second);
          if (rel > 1e-28Q) {
            IO::write(IO::ConsoleUnit, "(1X, A, I0, A, I0, A, I0, A, ES12.4)", "mass balance, problem ",
                      Brinova_Main::iCount, ", species ", sp.first, ":", sp.second, " relative error ", rel);
            ++failures;
          }
        }
        if (chargeImbalance() > 1e-28Q) {
          IO::write(IO::ConsoleUnit, "(1X, A, I0, ES12.4)", "charge balance, problem ", Brinova_Main::iCount,
                    chargeImbalance());
          ++failures;
        }
        if (worstReactionResidual() > 1e-25Q) {
          IO::write(IO::ConsoleUnit, "(1X, A, I0, ES12.4)", "ln Q - ln K, problem ", Brinova_Main::iCount,
                    worstReactionResidual());
          ++failures;
        }
      }
      IO::write(IO::ConsoleUnit, "(1X, A, I0)", "problems ", Brinova_Main::iCount);
      FatalStop_routines::PlainStop(failures == 0 && exitStatus == 0 ? 0 : 1);
    });
    EXPECT_EQ(run.exitCode, 0) << run.console;
    EXPECT_NE(run.console.find(" problems "), std::string::npos) << run.console;
  }
}

namespace {

const std::string naclHead =
    "Problem type (enter 0-11): 0\n"
    "Enter the type of input composition (1, 2 or 3): 1\n";

std::string eofMessage(int n) {
  return "\n This run of Brinova is complete. A total of " + std::to_string(n) +
         " problems have been\n processed successfully.\n\n (The program stopped when it reached the end of input"
         " data file BRN.dat.)\n";
}

const std::string emptyInputMessage =
    "\n Error: Brinova has reached the end of the input file BRN.dat\n without finding any data to read.\n\n"
    " Brinova cannot continue, because of the issue described above.\n Please correct the error and try again."
    " If, after reading the help\n information in the manual you still do not understand the cause,\n please"
    " contact " +
    std::string(FatalStop_routines::SupportContact) + "\n";

} // namespace

// From problem 100,000 a trace-metal line holds its problem number in full, and what follows it
// moves right by the extra digit; lines of smaller numbers keep their columns.
TEST(Batch, TraceLinesOfProblemsFrom100000HoldTheirNumberInFull) {
  TestSupport::ScratchDir dir;
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    dir.copyFixture(std::string("driver/trace_seawater/") + f);
  dir.write("BRN.dat", "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n"
                       "298.15 35\n298.15 35\n298.15 35\nend of data\n");
  const auto run = TestSupport::runCaptured(
      [&] {
        Brinova_Main::StartUp();
        std::string line;
        int exitStatus = -1;
        while (Brinova_Main::ReadNextProblemLine(line, exitStatus)) {
          Brinova_Main::ProcessProblem(line);
          if (Brinova_Main::iCount == 1) Brinova_Main::iCount = 99998;
        }
        FatalStop_routines::PlainStop(exitStatus);
      },
      dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.console;
  std::map<std::string, std::vector<std::string>> byNumber;
  const std::vector<std::string> lines = TestSupport::readLines(dir / "BRN_trace.res");
  for (size_t i = 10; i < lines.size(); ++i) byNumber[TestSupport::fields(lines[i], ' ').at(0)].push_back(lines[i]);
  ASSERT_EQ(byNumber.size(), 3u);
  const auto& first = byNumber["1"];
  const auto& below = byNumber["99999"];
  const auto& wide = byNumber["100000"];
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(below.size(), first.size());
  ASSERT_EQ(wide.size(), first.size());
  for (size_t k = 0; k < first.size(); ++k) {
    EXPECT_EQ(below[k], "  99999" + first[k].substr(7));
    EXPECT_EQ(wide[k], "  100000" + first[k].substr(7));
  }
}

TEST(Batch, EndsOfTheBatchWithTheirMessagesAndExitStatuses) {
  struct Case {
    const char* what;
    std::string data;  // after the head
    int exitCode;
    std::string console;
    int rs2Lines;  // data lines of BRN.rs2
  };
  const std::vector<Case> cases = {
      {"end marker after two problems", "298.15 1.0 1.0\n! note\n\n298.15 2.0 2.0\nend of data\n298.15 3 3\n", 0,
       " BRN working.. \n" + endMarkerMessage(2), 2},
      {"end of file after two problems", "298.15 1.0 1.0\n298.15 2.0 2.0\n", 0, " BRN working.. \n" + eofMessage(2),
       2},
      {"end marker with a trailing comment", "298.15 1.0 1.0\n  end of data ! done\n", 0,
       " BRN working.. \n" + endMarkerMessage(1), 1},
      {"comment lines only", "# end of data\n! nothing\n\n", 1, emptyInputMessage, 0},
      {"end marker before any problem", "! nothing yet\nend of data\n", 0, endMarkerMessage(0), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    copyExample(dir, "NaCl");
    fs::remove(dir / "BRN.dat");
    dir.write("BRN.dat", naclHead + c.data);
    const auto run = TestSupport::runBrinova(dir.path());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.console);
    // The rs2 heads (5 banner lines and the header) come with the first solved problem; before
    // it the file holds the blank record of the write test of its opening.
    const size_t heads = c.rs2Lines > 0 ? 6 : 1;
    EXPECT_EQ(TestSupport::readLines(dir / "BRN.rs2").size(), heads + c.rs2Lines);
  }
}

// What each form of a last line does after one problem: the words anywhere in a line end the run
// at that line (the problem before it solved, the line itself not read as a problem); a comment
// line ("#" or "!" in its first column) that holds them is skipped and the run goes on to the end
// of the file; after blanks the "!" makes no comment, and the line ends the run; the words with a
// capital letter are no marker, and the line is read as a problem and refused, as is one whose
// "#" follows blanks.
TEST(Batch, TheEndMarkerAnywhereInALineEndsTheRunAndACommentLineDoesNot) {
  struct Case {
    const char* line;
    int exitCode;
    std::string console;  // after the working line; for exit status 1, a part of it
    int rs2Lines;
  };
  const std::string notANumber = " the input data, which begins with the following characters:\n";
  const std::vector<Case> cases = {
      {"end of data", 0, endMarkerMessage(1), 1},
      {"  end of data", 0, endMarkerMessage(1), 1},
      {"end of data.", 0, endMarkerMessage(1), 1},
      {"298.15 3.0 3.0 end of data", 0, endMarkerMessage(1), 1},
      {"! end of data in a comment", 0, eofMessage(1), 1},
      {"   ! end of data after blanks", 0, endMarkerMessage(1), 1},
      {"End of data", 1, notANumber + " \"End of data\". Only numbers are expected.\n", 1},
      {"  # 298.15 2.0 2.0", 1, notANumber + " \"  # 298.15 2.0 2.0\". Only numbers are expected.\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ScratchDir dir;
    copyExample(dir, "NaCl");
    fs::remove(dir / "BRN.dat");
    dir.write("BRN.dat", naclHead + "298.15 1.0 1.0\n" + c.line + "\n");
    const auto run = TestSupport::runBrinova(dir.path());
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.exitCode == 0)
      EXPECT_EQ(run.out, " BRN working.. \n" + c.console);
    else
      EXPECT_NE(run.out.find("line 2 of\n" + c.console), std::string::npos) << run.out;
    EXPECT_EQ(TestSupport::readLines(dir / "BRN.rs2").size(), 6u + c.rs2Lines);
  }
}

TEST(Batch, AChargeImbalanceInTheThirdProblemStopsTheRunAfterTheFirstTwoAreWritten) {
  ScratchDir dir;
  copyExample(dir, "NaCl");
  fs::remove(dir / "BRN.dat");
  dir.write("BRN.dat", naclHead + "298.15 1.0 1.0\n298.15 2.0 2.0\n298.15 1.0 1.1\n298.15 1.0 1.0\n");
  const auto run = TestSupport::runBrinova(dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, " BRN working.. \n\n"
                     " Error: the cation and anion charges for input solution 3\n"
                     " do not balance. (They must do so to within a fractional\n"
                     " tolerance of  1.000E-05). A total of 2 problems have\n"
                     " been processed. Stop in the main program.\n" +
                         TestSupport::closingParagraph());
  EXPECT_EQ(TestSupport::readLines(dir / "BRN.rs2").size(), size_t(6 + 2));
  const std::string rs1 = readFile(dir / "BRN.rs1");
  EXPECT_NE(rs1.find("Brinova Results"), std::string::npos);
}

TEST(Batch, ACarbonateProblemIsAdjustedToItsFixedValuesBeforeItsResultsAreWritten) {
  // Type 1: pH on the total scale and alkalinity fixed, on the molality basis, through sodium.
  ScratchDir dir;
  copyExample(dir, "seawater");
  fs::remove(dir / "BRN.dat");
  dir.write("BRN.dat",
            "Problem type (enter 0-11): 1\n(1): 1\n(2): 1\n(3): 1\n(4): 1\n"
            "Enter the type of input composition (1, 2 or 3): 3\n"
            "8.0 0.01 0.0023 0.00001 298.15 35\n");
  const auto run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::string rs1 = readFile(dir / "BRN.rs1");
  EXPECT_NE(rs1.find(" pH(T)     =  8.000000 "), std::string::npos) << rs1;
  EXPECT_NE(rs1.find(" Tot.Alk.  =  2.300000E-03 "), std::string::npos) << rs1;
}

namespace {

//! The end of the binary's console text after a failure of OpenFile: the note line and the
//! closing paragraph.
std::string openFailure(const std::string& message) { return message + "   \n" + TestSupport::closingParagraph(); }

} // namespace

TEST(Batch, AMissingInputFileIsNamedWithTheSystemsReason) {
  ScratchDir dir;
  copyExample(dir, "NaCl");
  fs::remove(dir / "BRN.dat");
  const auto run = TestSupport::runBrinova(dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, openFailure("\n Error: there has been a failure when opening file ./BRN.dat\n"
                                 " for connection to unit number 2. The value of IOSTAT\n"
                                 " is 2. Stop in routine OpenFile (module Files_routines).\n"
                                 " Reason: No such file or directory.\n"));
}

TEST(Batch, AResultFileThatCannotBeWrittenIsNamedWithTheSystemsReason) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  struct Case {
    const char* what;
    std::function<void(const ScratchDir&)> setUp;
    std::string message;
    std::string rs2;  // BRN.rs2 after the run: a file that could not be written keeps what it held
  };
  const std::vector<Case> cases = {
      {"directory without write permission",
       [](const ScratchDir& dir) { fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove); },
       "\n Error: there has been a failure when opening file ./BRN.rs1\n"
       " for connection to unit number 3. The value of IOSTAT\n"
       " is 13. Stop in routine OpenFile (module Files_routines).\n"
       " Reason: Permission denied.\n",
       ""},
      {"result file without write permission",
       [](const ScratchDir& dir) {
         dir.write("BRN.rs2", "earlier results\n");
         fs::permissions(dir / "BRN.rs2", fs::perms::owner_read);
       },
       "\n Error: it is not possible to write to file BRN.rs2.\n Reason: Permission denied.\n"
       " Stop in routine OpenFile (module Files_routines).\n",
       "earlier results\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    copyExample(dir, "NaCl");
    c.setUp(dir);
    const auto run = TestSupport::runBrinova(dir.path());
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);  // so that it can be removed
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, openFailure(c.message));
    EXPECT_EQ(fs::exists(dir / "BRN.rs2") ? readFile(dir / "BRN.rs2") : "", c.rs2);
  }
}

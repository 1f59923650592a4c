// The user manual against the program: every column heading that the example batches write in
// BRN.rs2, BRN.rs4 and BRN.rs5 is documented in docs/manual.md, so a new column cannot appear
// undocumented.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using TestSupport::fields;
using TestSupport::readFile;
using TestSupport::readLines;
using TestSupport::ScratchDir;

namespace {

const fs::path examplesDir = fs::path(BRINOVA_EXAMPLES);

std::string manualText() { return readFile(examplesDir.parent_path() / "docs" / "manual.md"); }

//! The header line of a result file: its first line whose first field is "iCount".
std::vector<std::string> headings(const fs::path& file) {
  for (const auto& line : readLines(file)) {
    const auto f = fields(line);
    if (!f.empty() && f.front() == "iCount") return f;
  }
  return {};
}

//! The input names of the solutes that BRN.chk lists: the first field of every line of each
//! solute table, between its rule of dashes and the empty line that ends it.
std::set<std::string> speciesOfRun(const fs::path& chk) {
  std::set<std::string> names;
  bool inTable = false;
  for (const auto& line : readLines(chk)) {
    const auto f = fields(line);
    if (f.size() == 1 && f.front().find_first_not_of('-') == std::string::npos && f.front().size() >= 50) {
      inTable = true;
    } else if (f.empty()) {
      inTable = false;
    } else if (inTable) {
      names.insert(f.front());
    }
  }
  return names;
}

//! A heading is documented when the manual names it in code quotes, or, for a species column of
//! BRN.rs2 (a letter and a solute of the run), when the manual names that letter's column form.
bool documented(const std::string& manual, const std::string& heading, const std::set<std::string>& species) {
  if (manual.find("`" + heading + "`") != std::string::npos) return true;
  return heading.size() > 1 && species.count(heading.substr(1)) > 0 &&
         manual.find("`" + heading.substr(0, 1) + "<symbol>`") != std::string::npos;
}

//! Every folder of examples/ that holds a batch.
std::vector<fs::path> exampleBatches() {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(examplesDir))
    if (e.is_regular_file() && e.path().filename() == "BRN.dat") out.push_back(e.path().parent_path());
  std::sort(out.begin(), out.end());
  return out;
}

//! Runs one example batch in a copy of its folder, made as `cp -r` makes it (a link stays a
//! link, so one that points out of the folder dangles), and checks the headings of its column
//! files against the manual.
void checkHeadingsOfBatch(const std::string& manual, const fs::path& batch) {
  SCOPED_TRACE(fs::relative(batch, examplesDir).string());
  ScratchDir dir;
  fs::copy(batch, dir.path(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  const auto run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;

  const std::set<std::string> species = speciesOfRun(dir / "BRN.chk");
  ASSERT_FALSE(species.empty());
  for (const char* file : {"BRN.rs2", "BRN.rs4", "BRN.rs5"}) {
    if (std::string(file) != "BRN.rs2" && !fs::exists(dir / file)) continue;  // not a seawater system
    const auto heads = headings(dir / file);
    ASSERT_GT(heads.size(), 3u) << file;
    // Only BRN.rs2 has species columns; the seawater files name each of their columns.
    const std::set<std::string> none;
    for (const auto& h : heads)
      EXPECT_TRUE(documented(manual, h, std::string(file) == "BRN.rs2" ? species : none))
          << "column " << h << " of " << file << " is not described in docs/manual.md";
    // The comma-separated copy carries the same headings.
    const auto csv = readLines(dir / (std::string(file) + ".csv"));
    ASSERT_FALSE(csv.empty()) << file;
    EXPECT_EQ(fields(csv.front(), ','), heads) << file;
  }
}

} // namespace

TEST(Manual, TheSpeciesColumnFormsAcceptOnlyTheLettersItDescribes) {
  const std::string manual = manualText();
  ASSERT_FALSE(manual.empty());
  const std::set<std::string> species = {"NA", "CU[2]"};
  struct Case {
    std::string heading;
    bool lDocumented;
  };
  const std::vector<Case> cases = {
      {"kNA", true},   {"mCU[2]", true}, {"gNA", true}, {"aNA", false},  // activity: not written
      {"mK", false},                                                     // not a solute of the run
      {"TotAlk", true}, {"uKHSO4_F", true}, {"up[Ca_CO3]", true}, {"Err", true},
      {"uKHSO4_T", false},                                               // never written
  };
  for (const Case& c : cases) EXPECT_EQ(documented(manual, c.heading, species), c.lDocumented) << c.heading;
}

TEST(Manual, EveryColumnHeadingOfThePlainExampleBatchesIsDescribed) {
  const std::string manual = manualText();
  int nSeawater = 0, nBatches = 0;
  for (const auto& batch : exampleBatches()) {
    if (fs::exists(batch / "BRN.sen")) continue;  // the sensitivity batches: the test below
    ++nBatches;
    checkHeadingsOfBatch(manual, batch);
    nSeawater += batch.filename() == "seawater";
  }
  EXPECT_GE(nBatches, 16);
  EXPECT_EQ(nSeawater, 1);
}

TEST(Manual, EveryColumnHeadingOfTheSensitivityBatchesIsDescribedReleaseOnly) {
  const std::string manual = manualText();
  int n = 0;
  for (const auto& batch : exampleBatches())
    if (fs::exists(batch / "BRN.sen")) {
      checkHeadingsOfBatch(manual, batch);
      ++n;
    }
  EXPECT_GE(n, 1);
}

// The batches on the seawater model carry their own copies of its files, which must not drift
// apart from those of examples/seawater.
TEST(Manual, TheExamplesOnTheSeawaterModelHoldItsModelFilesByteForByte) {
  const fs::path seawater = examplesDir / "seawater";
  int n = 0;
  for (const auto& batch : exampleBatches()) {
    const std::string name = fs::relative(batch, examplesDir).string();
    if (name.rfind("carbonate/", 0) != 0 && name != "seawater_sensitivities") continue;
    ++n;
    for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"}) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(batch / f))) << name << "/" << f;
      EXPECT_EQ(readFile(batch / f), readFile(seawater / f)) << name << "/" << f;
    }
  }
  EXPECT_EQ(n, 12);
}

namespace {

//! The text of the manual between the lines "<!-- name begin -->" and "<!-- name end -->", or
//! an empty string with a failure when the markers are missing.
std::string markedBlock(const std::string& manual, const std::string& name) {
  const std::string begin = "<!-- " + name + " begin -->\n", end = "<!-- " + name + " end -->\n";
  const size_t b = manual.find(begin);
  const size_t e = b == std::string::npos ? b : manual.find(end, b);
  if (e == std::string::npos) {
    ADD_FAILURE() << "docs/manual.md lacks the markers of " << name;
    return {};
  }
  return manual.substr(b + begin.size(), e - b - begin.size());
}

std::string rightTrimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

} // namespace

// The sample of BRN.rs1 in section 4 is a shortened copy of the block of problem 1 of
// examples/seawater: the parts below, in order, each line indented by four blanks for the code
// block and without its trailing blanks, "..." between the parts. When the output changes (new
// iteration counts, digits of a solve), this test fails and prints the block it wants: put that
// block between the markers "<!-- rs1 sample begin -->" and "<!-- rs1 sample end -->" of
// docs/manual.md, then read the text of section 4 against it.
TEST(Manual, TheSampleOfBRNrs1IsTheOutputOfTheSeawaterBatch) {
  ScratchDir dir;
  fs::copy(examplesDir / "seawater", dir.path(), fs::copy_options::recursive);
  const auto run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;

  // The block of problem 1: from its head to the line of asterisks that closes it.
  const auto lines = readLines(dir / "BRN.rs1");
  const auto first = std::find(lines.begin(), lines.end(), " Problem no. 1");
  ASSERT_NE(first, lines.end());
  const auto last = std::find_if(first, lines.end(), [](const std::string& l) { return l.rfind(" *****", 0) == 0; });
  ASSERT_NE(last, lines.end());
  const std::vector<std::string> block(first, last);

  // Each part: the line it begins with and its number of lines (0: to the end of the block, its
  // empty lines at the end left out).
  struct Part {
    const char* start;
    size_t n;
  };
  const Part parts[] = {{" Problem no. 1", 12},          {" Osmotic Coeff.", 3},
                        {" Seawater Related Quantities", 16}, {" Tests of the Calculation", 0}};
  std::string wanted;
  for (const Part& p : parts) {
    const auto at = std::find_if(block.begin(), block.end(),
                                 [&](const std::string& l) { return l.rfind(p.start, 0) == 0; });
    ASSERT_NE(at, block.end()) << p.start;
    auto to = p.n == 0 ? block.end() : at + std::min<ptrdiff_t>(p.n, block.end() - at);
    while (p.n == 0 && to != at && rightTrimmed(*(to - 1)).empty()) --to;
    if (!wanted.empty()) wanted += "    ...\n";
    for (auto l = at; l != to; ++l) wanted += rightTrimmed("    " + *l) + "\n";
  }
  const std::string shown = markedBlock(manualText(), "rs1 sample");
  // The block is a code block of its own, between empty lines.
  EXPECT_EQ(shown, "\n" + wanted + "\n") << "docs/manual.md shows:\n" << shown << "\nthe run writes:\n\n" << wanted;
}

// The examples of section 14, made on copies of the seawater files as the manual tells: each
// loads and solves, and does what the manual says of it. Every line that an example writes into a
// file is shown in the manual, so that the two cannot part.
TEST(Manual, TheExamplesOfTheModelFilesLoadAndSolve) {
  struct Edit {
    const char* file;
    std::string from, to;  // to replaces the first from; an empty from writes the whole file
  };
  struct Case {
    const char* what;
    std::vector<Edit> edits;
    int nProblems;
    std::vector<std::vector<std::string>> rs1Lines, chkLines;  // lines of these fields must be there
    std::vector<std::string> absentFromRs1;
  };
  // The species line of the seawater files.
  const std::string kSpecies =
      "H NA MG CA K SR MGOH MGF CAF  CL SO4 HSO4 OH BR F HCO3 CO3 BOH4  CO2 BOH3 HF MGCO3 CACO3 SRCO3\n";
  const std::string noSrCO3Dat =
      "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n"
      "298.15  0 0.4860597 0.0547421 0.0106568 0.0105797 0.0000940 0 0 0  0.5657647 0.0292643 0 0.0000082 "
      "0.0008728 0.0000708 0.0017803 0.0002477 0.0001045  0.0000100 0.0003258 0 0 0\n";
  const std::vector<Case> cases = {
      {"a species left out",
       {{"Pitzer.mst", "\n9 9 6\n", "\n9 9 5\n"},
        {"Pitzer.mst", kSpecies,
         "H NA MG CA K SR MGOH MGF CAF  CL SO4 HSO4 OH BR F HCO3 CO3 BOH4  CO2 BOH3 HF MGCO3 CACO3\n"},
        {"BRN.dat", "", noSrCO3Dat}},
       1,
       {{"Cation", "K", "Sr", "MgOH", "MgF"}, {"Neutral", "CaCO3"}, {"CaCO3", "10"}},
       {},
       {"SrCO3"}},
      {"a parameter added to the built-in model",
       {{"Pitzer.mst", "also read the parameters of Pitzer.par\nNO\n", "also read the parameters of Pitzer.par\nYES\n"},
        {"Pitzer.par", "END\nFINISH", "END\nBEGIN 1004\nMG  SR  0.07  (CL -0.015)\nEND\nFINISH"}},
       3,
       {},
       {{"7.00000E-02", "25.0", "Mg", "Sr"}, {"-1.50000E-02", "25.0", "Mg", "Sr", "Cl"}},
       {}},
      {"a reaction added to the built-in model",
       {{"Pitzer.par", "Number of anions: 17", "Number of anions: 18"},
        {"Pitzer.par", "PBCL3     1 313.559  SIOOH3    1 95.10692\n",
         "PBCL3     1 313.559  SIOOH3    1 95.10692  KSO4      1 135.1609\n"},
        {"Pitzer.mst", "\n9 9 6\n", "\n9 10 6\n"},
        {"Pitzer.mst", kSpecies,
         "H NA MG CA K SR MGOH MGF CAF  CL SO4 HSO4 OH BR F HCO3 CO3 BOH4 KSO4  CO2 BOH3 HF MGCO3 CACO3 SRCO3\n"},
        {"Pitzer.mst", "also merge the reactions of Pitzer.rcn\nNO\n", "also merge the reactions of Pitzer.rcn\nYES\n"},
        {"Pitzer.rcn", "",
         "BEGIN 10\nK | SO4 | | | = KSO4 || 2.0263 0 0 0 0 0\nEND\nBEGIN 20\nK   -283270 -252380 0 0 0 0\n"
         "SO4 -744530 -909270 0 0 0 0\nEND\n"}},
       3,
       {{"Anion", "B(OH)4", "KSO4"}},
       {{"13", "File", "-", "n", "n", "2.02630", "K", "+", "SO4", "=", "KSO4"}},
       {}},
  };
  const std::string manual = manualText();
  ScratchDir plain;
  fs::copy(examplesDir / "seawater", plain.path(), fs::copy_options::recursive);
  ASSERT_EQ(TestSupport::runBrinova(plain.path()).exitCode, 0);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    fs::copy(examplesDir / "seawater", dir.path(), fs::copy_options::recursive);
    for (const Edit& e : c.edits) {
      std::string text = e.from.empty() ? e.to : readFile(dir / e.file);
      if (!e.from.empty()) {
        const size_t at = text.find(e.from);
        ASSERT_NE(at, std::string::npos) << e.file << ": " << e.from;
        text.replace(at, e.from.size(), e.to);
      }
      std::ofstream(dir / e.file, std::ios::trunc) << text;
      // The lines the example adds, as the manual shows them.
      std::istringstream added(e.to);
      for (std::string line; std::getline(added, line);) {
        if (!line.empty() && e.from.find(line) == std::string::npos) {
          EXPECT_NE(manual.find(line), std::string::npos) << "docs/manual.md does not show: " << line;
        }
      }
    }
    const auto run = TestSupport::runBrinova(dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("A total of " + std::to_string(c.nProblems) + " problems have been"), std::string::npos)
        << run.out;
    const std::string rs1 = readFile(dir / "BRN.rs1");
    EXPECT_NE(rs1, readFile(plain / "BRN.rs1"));
    auto hasLine = [](const fs::path& file, const std::vector<std::string>& want) {
      for (const auto& line : readLines(file)) {
        const auto f = fields(line);
        if (f.size() >= want.size() && std::equal(want.begin(), want.end(), f.begin())) return true;
      }
      return false;
    };
    for (const auto& want : c.rs1Lines) EXPECT_TRUE(hasLine(dir / "BRN.rs1", want)) << "BRN.rs1: " << want.front();
    for (const auto& want : c.chkLines) EXPECT_TRUE(hasLine(dir / "BRN.chk", want)) << "BRN.chk: " << want.front();
    for (const auto& word : c.absentFromRs1) EXPECT_EQ(rs1.find(word), std::string::npos) << word;
    // Every reaction that the run tests is met.
    for (const auto& line : readLines(dir / "BRN.rs1")) {
      const auto f = fields(line);
      EXPECT_TRUE(f.empty() || f.back() != "Fail") << line;
    }
  }
}

// A run opens its result files one after the other as it starts, and empties each when it opens
// it: a stop before the first problem leaves those opened before it empty and the later ones as an
// earlier run left them, or, in a folder without results, does not create them (section 3).
TEST(Manual, AStopBeforeTheFirstProblemEmptiesOnlyTheResultFilesOpenedBeforeIt) {
  const std::vector<std::string> results = {"BRN.rs1", "BRN.rs2", "BRN.rs2.csv", "BRN.chk", "BRN.rs4",
                                            "BRN.rs4.csv", "BRN.rs5", "BRN.rs5.csv", "BRN_trace.res"};
  struct Case {
    const char* what;
    const char* file;  // removed when there is no text
    std::string from, to;
    size_t nEmptied;  // the first nEmptied of the results, in the order they are opened
  };
  const Case cases[] = {
      {"a missing BRN.dat", "BRN.dat", "", "", 1},
      {"a missing Pitzer.par", "Pitzer.par", "", "", 4},
      {"a missing Pitzer.rcn", "Pitzer.rcn", "", "", 4},
      {"an error in the head of BRN.dat", "BRN.dat", "Problem type", "Problem kind", 8},
      {"an error in the first problem", "BRN.dat", "298.15  35.0", "400.0  35.0", 9},
  };
  for (const Case& c : cases) {
    for (const bool lEarlierRun : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (lEarlierRun ? ", after a run" : ", in a fresh folder"));
      ScratchDir dir;
      fs::copy(examplesDir / "model4_trace", dir.path(), fs::copy_options::recursive);
      std::vector<std::string> before(results.size());
      if (lEarlierRun) {
        ASSERT_EQ(TestSupport::runBrinova(dir.path()).exitCode, 0);
        for (size_t i = 0; i < results.size(); ++i) before[i] = readFile(dir / results[i]);
      }
      if (c.from.empty()) {
        fs::remove(dir / c.file);
      } else {
        std::string text = readFile(dir / c.file);
        ASSERT_NE(text.find(c.from), std::string::npos);
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::ofstream(dir / c.file, std::ios::trunc) << text;
      }
      const auto run = TestSupport::runBrinova(dir.path());
      ASSERT_EQ(run.exitCode, 1) << run.out;
      for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(results[i]);
        if (i < c.nEmptied) {
          ASSERT_TRUE(fs::exists(dir / results[i]));
          const std::string text = readFile(dir / results[i]);
          EXPECT_EQ(text.find_first_not_of(" \n"), std::string::npos) << text.substr(0, 200);
        } else if (lEarlierRun) {
          EXPECT_EQ(readFile(dir / results[i]), before[i]);
        } else {
          EXPECT_FALSE(fs::exists(dir / results[i]));
        }
      }
    }
  }
}

namespace {

//! The fields of the first problem line of a comma-separated copy, by heading.
std::map<std::string, std::string> firstRowOf(const fs::path& csv) {
  const auto lines = readLines(csv);
  std::map<std::string, std::string> row;
  if (lines.size() < 2) return row;
  const auto heads = fields(lines[0], ','), values = fields(lines[1], ',');
  for (size_t i = 0; i < heads.size() && i < values.size(); ++i) row[heads[i]] = values[i];
  return row;
}

} // namespace

// The standard deviations that no covariance reaches (sections 7 and 11): with an Uncert.mst that
// names no matrix, or with the compiled-in selection of BRN.sen and matrices of parameters outside
// it, pH and the K* are shown as missing and only pCO2 and fCO2 keep the uncertainty of the
// Henry's-law constant; the parameters that the manual lists for the selection are those that reach
// it.
TEST(Manual, StandardDeviationsThatNoCovarianceReachesAreShownAsMissing) {
  const std::string bcHCl = "1e-6 0 0 0 0\n0 1e-6 0 0 0\n0 0 0 0 0\n0 0 0 1e-8 0\n0 0 0 0 0\n";
  struct Case {
    const char* what;
    bool lSelection;             // line 3 of BRN.sen is 1
    std::string parameters;      // the lines of section 5 of Uncert.mst before END
    std::vector<std::pair<std::string, std::string>> matrices;  // files in seawater/own/
    std::vector<std::string> warned;  // the parameters the console names as reaching no derivative
    bool lpHHasStdDev;
  };
  const std::vector<Case> cases = {
      {"every parameter, no matrix", false, "", {}, {}, false},
      {"the selection and the matrices of the example", true,
       "Interaction: binary\n1, BC(Na,Cl), 'bc_na_cl.dat'\n1, BC(Mg,SO4), 'bc_mg_so4.dat'\n"
       "Interaction: lnk\n2, LNKEQL_N(CO2), LNKEQL_A(HCO3), 'lnk_carbonate.dat'\n",
       {},
       {"BC(NA,CL)", "BC(MG,SO4)", "LNKEQL_N(CO2)", "LNKEQL_A(HCO3)"},
       false},
      {"the selection and matrices of its own parameters", true,
       "Interaction: own\n1, BC(H,Cl), 'bc_h_cl.dat'\n1, THETA_CC(H,Na), 'theta_h_na.dat'\n"
       "1, LNKEQL_A(HSO4), 'lnk_hso4.dat'\n"
       "1, BC(Na,Cl), 'bc_na_cl.dat'\n",
       {{"bc_h_cl.dat", bcHCl}, {"theta_h_na.dat", "1e-6\n"}, {"lnk_hso4.dat", "1e-2\n"}, {"bc_na_cl.dat", bcHCl}},
       {"BC(NA,CL)"},
       true},
  };
  const fs::path example = examplesDir / "seawater_sensitivities";
  const std::string mst = readFile(example / "seawater" / "Uncert.mst");
  ASSERT_NE(mst.find("5. Parameters\n"), std::string::npos);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"}) fs::copy_file(example / f, dir / f);
    if (c.matrices.empty() && !c.parameters.empty()) {
      fs::copy(example / "seawater", dir / "seawater", fs::copy_options::recursive);
    } else {
      fs::create_directories(dir / "seawater" / "own");
      for (const auto& [name, text] : c.matrices) dir.write("seawater/own/" + name, text);
    }
    const std::string head = mst.substr(0, mst.find("5. Parameters\n"));
    dir.write("seawater/Uncert.mst", head + "5. Parameters\n" + c.parameters + "END\n");
    // pH(F) as the special quantity, the seawater group; one problem.
    dir.write("BRN.sen", std::string("1\n1\n") + (c.lSelection ? "1" : "0") + "\n1\n0\n0\n0\n0\n0\n0\n0\n1\n1\n");
    dir.write("BRN.dat",
              "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n298.15 35.0\n");
    const auto run = TestSupport::runBrinova(dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.out;

    const bool lWarning = run.out.find("hold\n no derivative for these parameters of Uncert.mst") != std::string::npos;
    EXPECT_EQ(lWarning, !c.warned.empty()) << run.out;
    for (const std::string& p : c.warned) EXPECT_NE(run.out.find("   " + p + "\n"), std::string::npos) << p;
    for (const char* p : {"BC(H,CL)", "THETA_CC(H,NA)", "LNKEQL_A(HSO4)"})
      EXPECT_EQ(run.out.find(p), std::string::npos) << p << "\n" << run.out;

    for (const char* file : {"BRN.rs4.csv", "BRN.rs5.csv"}) {
      SCOPED_TRACE(file);
      auto row = firstRowOf(dir / file);
      ASSERT_FALSE(row.empty());
      for (const char* u : {"upH_T", "upH_SW", "upH_F"})
        EXPECT_EQ(row[u] != "9.9E+01", c.lpHHasStdDev) << u << " " << row[u];
      // Without a covariance of their own parameters the K* have none.
      for (const auto& [head, value] : row) {
        if (!c.lpHHasStdDev && (head.rfind("uK", 0) == 0 || head.rfind("upK", 0) == 0)) {
          EXPECT_EQ(value, "9.9E+01") << head;
        }
      }
      // The Henry's-law constant of CO2 reaches pCO2 and fCO2 whatever the matrices.
      for (const char* u : {"upCO2", "ufCO2"}) EXPECT_EQ(row[u], "3.8E-06") << u;
    }
  }
}

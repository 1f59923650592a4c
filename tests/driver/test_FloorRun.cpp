// Runs of the binary whose compositions put products on the amount floor of the solver: the "F"
// of the field "Err" in BRN.rs2, BRN.rs4, BRN.rs5 and their copies, the block of BRN.rs1, the
// mark of BRN_trace.res and the note after the end message; a normal batch without any of them;
// and the message of a solve that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using TestSupport::fields;
using TestSupport::ScratchDir;

namespace {

const std::string kHead = "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n";

void copyModel(const ScratchDir& dir, const std::string& set) {
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::path(BRINOVA_EXAMPLES) / set / f, dir / f);
}

//! The S = 35 composition by molality (the table of a salinity input) in the species order of
//! model 2, with F- as given and chloride raised for what F- lacks of its 7.08e-5 mol/kg.
std::string seawater2(const std::string& T, const std::string& F, const std::string& Cl) {
  return T + "  0 0.4860597 0.0547421 0.0106568 0.0105797 0.0000940 0 0 0   " + Cl +
         " 0.0292643 0 0.0000082 0.0008728 " + F + " 0.0017803 0.0002477 0.0001045   0.0000100 0.0003258 0 0 0 0\n";
}

//! The same in the species order of model 4, with CU[2] and CD as given and no other trace metal.
std::string seawater4(const std::string& T, const std::string& Cu, const std::string& Cd = "0") {
  return T + "  0 0.4860597 0.0547421 0.0106568 0.0105797 0.0000940 0 0 0 " + Cu + " 0 0 0 0 0 0 " + Cd +
         " 0 0   0.5657647 0.0292643 0 0.0000082 0.0008728 0.0000708 0.0017803 0.0002477 0.0001045 "
         "0 0   0.0000100 0.0003258 0 0 0 0 0 0 0 0 0 0 0\n";
}

//! The last n lines of a file.
std::vector<std::string> tail(const fs::path& p, size_t n) {
  const std::vector<std::string> lines = TestSupport::readLines(p);
  EXPECT_GE(lines.size(), n) << p;
  return std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end());
}

//! The "Err" field of the last n problems in every column file and its copy: BRN.rs2 has it
//! third, BRN.rs4 and BRN.rs5 last.
void expectErr(const ScratchDir& dir, const std::vector<std::string>& want, bool lSeawaterFiles = true) {
  const size_t n = want.size();
  for (const char* f : {"BRN.rs2", "BRN.rs2.csv"}) {
    const std::vector<std::string> lines = tail(dir / f, n);
    const char sep = std::string(f).find(".csv") != std::string::npos ? ',' : ' ';
    for (size_t k = 0; k < n; ++k) {
      const std::vector<std::string> v = fields(lines[k], sep);
      ASSERT_GE(v.size(), 3u) << f;
      EXPECT_EQ(v[2], want[k]) << f << ": " << lines[k].substr(0, 40);
    }
  }
  if (!lSeawaterFiles) return;
  for (const char* f : {"BRN.rs4", "BRN.rs4.csv", "BRN.rs5", "BRN.rs5.csv"}) {
    const std::vector<std::string> lines = tail(dir / f, n);
    const char sep = std::string(f).find(".csv") != std::string::npos ? ',' : ' ';
    for (size_t k = 0; k < n; ++k) EXPECT_EQ(fields(lines[k], sep).back(), want[k]) << f << " problem " << k + 1;
  }
}

//! The lines of the block of problem iProblem in BRN.rs1.
std::vector<std::string> problemBlock(const ScratchDir& dir, int iProblem) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : TestSupport::readLines(dir / "BRN.rs1")) {
    if (l.rfind(" Problem no. ", 0) == 0) in = l == " Problem no. " + std::to_string(iProblem);
    if (in) out.push_back(l);
  }
  EXPECT_FALSE(out.empty()) << "problem " << iProblem;
  return out;
}

//! Position of the line of a block that equals text; the block's size when none.
size_t find(const std::vector<std::string>& block, const std::string& text) {
  for (size_t i = 0; i < block.size(); ++i)
    if (block[i] == text) return i;
  return block.size();
}

const std::vector<std::string> kFloorHead = {
    " Products Held at the Amount Floor",
    " ---------------------------------",
    "",
    " Product           Equation     Molality          At Equilibrium    ln Q - ln K",
};
const std::vector<std::string> kFloorNote = {
    " Their equilibrium amounts lie below the amount floor of 1.0E-23 mol. A product",
    " on the floor is held at it, above its equilibrium amount; one not formed",
    " (molality 0) needs a total that lies below what the floor commits. The",
    " reactions of these products are not at equilibrium.",
};

//! The rows of the floor block of a problem (after its head, up to the empty line), checking
//! the head and the note around them; empty, and no block, when expected absent.
std::vector<std::string> floorRows(const std::vector<std::string>& block) {
  const size_t h = find(block, kFloorHead[0]);
  std::vector<std::string> rows;
  if (h == block.size()) return rows;
  for (size_t k = 0; k < kFloorHead.size(); ++k) EXPECT_EQ(block.at(h + k), kFloorHead[k]);
  size_t i = h + kFloorHead.size();
  for (; i < block.size() && !block[i].empty(); ++i) rows.push_back(block[i]);
  for (size_t k = 0; k < kFloorNote.size(); ++k) EXPECT_EQ(block.at(i + 1 + k), kFloorNote[k]);
  // The block stands between the reaction tests and the solver's details.
  EXPECT_LT(find(block, " Tests of the Calculation of Solution Equilibria"), h);
  EXPECT_GT(find(block, " Solver Details"), h);
  return rows;
}

const std::string kNote1 = " of these problems have products held at the amount floor of the solver";

} // namespace

// CU[2] at 1e-25 mol/kg lies below the floor, so none of its complexes forms; at 1e-9 they all
// form. The first problem carries F everywhere, the second nothing.
TEST(FloorRun, copperBelowTheFloorInModel4IsMarkedInEveryFile) {
  ScratchDir dir;
  copyModel(dir, "model4_trace");
  dir.write("BRN.dat", kHead + seawater4("298.15", "1e-25") + seawater4("298.15", "1e-9") + "end of data\n");
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  expectErr(dir, {"F", "-"});

  const std::vector<std::string> rows = floorRows(problemBlock(dir, 1));
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<std::string> names = {"Cu[2]OH", "Cu[2](OH)2", "Cu[2]CO3"};
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(rows[k]);
    const std::vector<std::string> v = fields(rows[k], ' ');
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0], names[k]);
    EXPECT_EQ(v[2], "0.0000000E+00");
    // Formed from 1e-25 mol/kg of free copper, each lies below the floor (per kg of water,
    // within what the water's amount changes).
    const double mEq = std::stod(v[3]);
    EXPECT_GT(mEq, 0);
    EXPECT_LT(mEq, 1e-23 * 1.001);
    EXPECT_EQ(v[4] + " " + v[5], "not formed");
  }
  EXPECT_TRUE(floorRows(problemBlock(dir, 2)).empty());

  // Every line of copper in the first problem carries the mark, none in the second.
  int nMarked = 0, nPlain = 0;
  for (const std::string& l : TestSupport::readLines(dir / "BRN_trace.res")) {
    if (l.size() < 7 || l.substr(0, 2) != "  " || l[6] < '1' || l[6] > '2' || l.find("CU[2]") == std::string::npos)
      continue;
    SCOPED_TRACE(l);
    if (l[6] == '1') {
      EXPECT_EQ(l.size(), 52u);
      EXPECT_EQ(l.substr(49), "  F");
      ++nMarked;
    } else {
      EXPECT_EQ(l.size(), 49u);
      ++nPlain;
    }
  }
  EXPECT_EQ(nMarked, 3);
  EXPECT_EQ(nPlain, 3);

  EXPECT_NE(run.out.find("\n\n 1" + kNote1 + "\n"
                         " (above their equilibrium amounts). Their lines in BRN.rs2, BRN.rs4 and\n"
                         " BRN.rs5 (and the .csv copies) hold the letter F in the field \"Err\";\n"
                         " their results in BRN.rs1 list these products.\n"
                         " The lines of BRN_trace.res for the trace metals they affect end with F.\n"),
            std::string::npos)
      << run.out;
}

// The mark of BRN_trace.res follows the metal of each product on the floor, the product of the
// last reaction of the list among them: CD at 1e-19 mol/kg holds Cd(OH)2 alone on the floor (CdOH
// lies far above it), CU[2] at 1e-25 forms none of its complexes. Each problem's lines end with F
// for exactly the metals of its floor products.
TEST(FloorRun, theTraceFileMarksTheMetalOfEachProductOnTheFloor) {
  // Cd(OH)2 is the product of the last reaction that Pitzer.rcn adds.
  std::string last;
  bool inList = false;
  for (const std::string& l : TestSupport::readLines(fs::path(BRINOVA_EXAMPLES) / "model4_trace" / "Pitzer.rcn")) {
    if (l.rfind("BEGIN 10", 0) == 0) inList = true;
    else if (inList && l.rfind("END", 0) == 0) break;
    else if (inList && l.find(" = ") != std::string::npos) last = l;
  }
  ASSERT_NE(last.find("= CDOH2 "), std::string::npos) << last;

  struct Case {
    const char *Cu, *Cd, *err;
    std::vector<std::string> floor;  // the products of the block of BRN.rs1, in its order
    std::set<std::string> marked;
  };
  const std::vector<Case> cases = {
      {"1e-9", "1e-19", "KF", {"Cd(OH)2"}, {"CD"}},
      {"1e-25", "1e-19", "KF", {"Cu[2]OH", "Cu[2](OH)2", "Cu[2]CO3", "Cd(OH)2"}, {"CU[2]", "CD"}},
      {"1e-25", "1e-9", "F", {"Cu[2]OH", "Cu[2](OH)2", "Cu[2]CO3"}, {"CU[2]"}},
      {"1e-9", "1e-9", "-", {}, {}},
  };
  ScratchDir dir;
  copyModel(dir, "model4_trace");
  std::string dat = kHead;
  for (const Case& c : cases) dat += seawater4("298.15", c.Cu, c.Cd);
  dir.write("BRN.dat", dat + "end of data\n");
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::vector<std::string> errs;
  for (const Case& c : cases) errs.push_back(c.err);
  expectErr(dir, errs);

  const std::vector<std::string> trace = TestSupport::readLines(dir / "BRN_trace.res");
  for (size_t p = 0; p < cases.size(); ++p) {
    const Case& c = cases[p];
    SCOPED_TRACE("Cu " + std::string(c.Cu) + ", Cd " + c.Cd);
    std::vector<std::string> names;
    for (const std::string& row : floorRows(problemBlock(dir, static_cast<int>(p) + 1)))
      names.push_back(fields(row, ' ')[0]);
    EXPECT_EQ(names, c.floor);
    // Both metals have lines in every problem; a line ends with F where its metal is marked.
    std::set<std::string> seen;
    for (const std::string& l : trace) {
      if (l.size() < 49 || l.substr(0, 7) != "      " + std::to_string(p + 1)) continue;
      SCOPED_TRACE(l);
      const std::string metal = l.substr(12, l.find(' ', 12) - 12);
      seen.insert(metal);
      const bool lMarked = c.marked.count(metal) > 0;
      EXPECT_EQ(l.size(), lMarked ? 52u : 49u);
      if (lMarked) { EXPECT_EQ(l.substr(49), "  F"); }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"CD", "CU[2]"}));
  }
}

// F- at 1e-20 mol/kg in model-2 seawater: HF (1e-6 of F- at pH 8) sits on the floor above its
// equilibrium amount, so its reaction test fails too ("KF"). The block's numbers must agree with
// the reaction test: ln Q - ln K = ln(1 + percent error / 100), and the equilibrium molality is
// the molality held times exp(-(ln Q - ln K)). At 298.15 K this composition once stopped the batch
// (status 4); the problem after it must be computed too. The failure message of a solve that still
// fails is tested with the solver (SolveFailure), since no valid composition fails here.
TEST(FloorRun, fluorideAt1e20InSeawaterHoldsHFOnTheFloor) {
  for (const char* T : {"273.15", "298.15"}) {
    SCOPED_TRACE(T);
    ScratchDir dir;
    copyModel(dir, "seawater");
    dir.write("BRN.dat", kHead + seawater2(T, "1e-20", "0.5658355") + seawater2(T, "0.0000708", "0.5657647") +
                             "end of data\n");
    const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    expectErr(dir, {"KF", "-"});

    const std::vector<std::string> block = problemBlock(dir, 1);
    const std::vector<std::string> rows = floorRows(block);
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<std::string> v = fields(rows[0], ' ');
    ASSERT_EQ(v.size(), 5u) << rows[0];
    EXPECT_EQ(v[0], "HF");
    const double mHeld = std::stod(v[2]), mEq = std::stod(v[3]), lnQK = std::stod(v[4]);
    EXPECT_NEAR(mHeld / 1e-23, 1, 1e-3);
    EXPECT_GT(lnQK, 1);
    EXPECT_NEAR(mEq / (mHeld * std::exp(-lnQK)), 1, 1e-7);
    double percent = 0;
    for (const std::string& l : block)
      if (l.rfind(" HF ", 0) == 0 && l.find("Fail") != std::string::npos) percent = std::stod(l.substr(31, 14));
    ASSERT_GT(percent, 0);
    EXPECT_NEAR(std::log1p(percent / 100) / lnQK, 1, 1e-7);
    EXPECT_TRUE(floorRows(problemBlock(dir, 2)).empty());

    // Counted after the end message; no trace metals, so no word of their file.
    EXPECT_NE(run.out.find("\n\n 1" + kNote1 + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("BRN_trace.res"), std::string::npos) << run.out;
  }
}

TEST(FloorRun, aNormalSeawaterBatchHasNoMarkNoBlockAndNoNote) {
  ScratchDir dir;
  copyModel(dir, "seawater");
  fs::copy_file(fs::path(BRINOVA_EXAMPLES) / "seawater" / "BRN.dat", dir / "BRN.dat");
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  expectErr(dir, {"-", "-", "-"});
  EXPECT_EQ(TestSupport::readFile(dir / "BRN.rs1").find("Amount Floor"), std::string::npos);
  EXPECT_EQ(run.out.find("amount floor"), std::string::npos) << run.out;
}

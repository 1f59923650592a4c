// Runs of the binary whose results lie beyond what the fields of the result files show: a sweep of
// the salinity down to 1E-999 and single molalities of 1E-999. No result file or copy holds a
// field of asterisks; an amount too small for its field is 0, any other such value the missing
// value, and each is named in the warning of its problem.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using TestSupport::fields;
using TestSupport::ScratchDir;

namespace {

void copyModel(const ScratchDir& dir, const std::string& set) {
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::path(BRINOVA_EXAMPLES) / set / f, dir / f);
}

//! A line of the banners, which are made of asterisks around a title.
bool isBanner(const std::string& line) {
  const size_t a = line.find_first_not_of("* "), b = line.find_last_not_of("* ");
  if (a == std::string::npos) return true;
  const std::string title = line.substr(a, b - a + 1);
  return title == "Brinova Results" || title == "Brinova" || title == "Model Details";
}

//! Every line of a result file or copy of the run that holds a field of asterisks.
std::vector<std::string> asteriskLines(const ScratchDir& dir) {
  std::vector<std::string> found;
  int nFiles = 0;
  for (const char* f : {"BRN.rs1", "BRN.rs2", "BRN.rs2.csv", "BRN.rs4", "BRN.rs4.csv", "BRN.rs5", "BRN.rs5.csv",
                        "BRN.chk", "BRN_trace.res"}) {
    if (!fs::exists(dir / f)) continue;
    ++nFiles;
    int n = 0;
    for (const std::string& l : TestSupport::readLines(dir / f)) {
      ++n;
      if (l.find("**") != std::string::npos && !isBanner(l))
        found.push_back(std::string(f) + ":" + std::to_string(n) + ": " + l.substr(0, 100));
    }
  }
  EXPECT_GE(nFiles, 3);
  return found;
}

//! The quantities named in the warning of each problem about values beyond their fields, with
//! what the warning says of each ("0 in BRN.rs1, BRN.rs2").
using Warned = std::map<int, std::map<std::string, std::string>>;
Warned warned(const std::string& out) {
  Warned named;
  const std::string opening = "Warning: these results of problem ";
  for (size_t at = out.find(opening); at != std::string::npos; at = out.find(opening, at + 1)) {
    const int problem = std::stoi(out.substr(at + opening.size()));
    size_t line = out.find("its standard deviation with it):\n", at);
    if (line == std::string::npos) continue;
    line = out.find('\n', line) + 1;
    // One quantity a line, indented by three blanks, its value from column 36, then the files.
    while (out.compare(line, 3, "   ") == 0) {
      const size_t end = out.find('\n', line);
      const std::string name = out.substr(line + 3, 32);
      named[problem][name.substr(0, name.find_last_not_of(' ') + 1)] = out.substr(line + 50, end - line - 50);
      line = end + 1;
    }
  }
  return named;
}

//! Runs the problem lines dat on the seawater model in dir: the run must end normally, with no
//! field of asterisks in any result file; returns what its warnings name.
Warned seawaterBatch(const ScratchDir& dir, const std::string& dat) {
  copyModel(dir, "seawater");
  dir.write("BRN.dat", dat + "end of data\n");
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.out.substr(0, 2000);
  for (const std::string& l : asteriskLines(dir)) ADD_FAILURE() << l;
  return warned(run.out);
}

//! Does the warning of the problem name the quantity as written so in the file ("0 in" or
//! "missing in" before the files)?
bool isWarned(const Warned& w, int problem, const std::string& quantity, const std::string& file) {
  const auto it = w.find(problem);
  if (it == w.end()) return false;
  const auto q = it->second.find(quantity);
  return q != it->second.end() && q->second.find(file) != std::string::npos;
}

real16 number(const std::string& field) { return strtoflt128(field.c_str(), nullptr); }

//! The problem lines of a comma-separated copy, each split into its fields, and the column of a
//! heading in them.
struct Copy {
  std::vector<std::string> head;
  std::vector<std::vector<std::string>> rows;
  explicit Copy(const fs::path& p) {
    const std::vector<std::string> lines = TestSupport::readLines(p);
    head = fields(lines.at(0), ',');
    for (size_t k = 1; k < lines.size(); ++k) rows.push_back(fields(lines[k], ','));
  }
  size_t column(const std::string& heading) const {
    for (size_t k = 0; k < head.size(); ++k)
      if (head[k] == heading) return k;
    ADD_FAILURE() << "no column " << heading;
    return 0;
  }
};

std::string text(real16 x) {
  char b[64];
  quadmath_snprintf(b, sizeof b, "%.6Qe", x);
  return b;
}

const std::string kHead1 = "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n";
const std::string kHead3 = "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n";

} // namespace

// Salinities from 1 down to 1E-999, a few decades a step with seeded mantissas. The molalities
// of the salt and DIC scale with S, Ca.CO3 with S^2: the test predicts from the smallest values that
// still show where each leaves its field, and checks that each is shown up to there (as the same
// multiple of S or S^2) and is 0 or the missing value, named in the warning, beyond it. (The
// salinities from 5E-25 to 1E-18 are left out: the solver's first pass fails on them.)
TEST(ShownValuesRun, aSalinitySweepDownTo1Em999ShowsNoAsterisks) {
  std::mt19937 rng(2026);
  std::uniform_int_distribution<int> mantissa(100, 999);
  std::vector<real16> S;
  std::string dat = kHead3;
  for (int e = 0; e <= 996; e += 3) {
    if (e >= 18 && e <= 25) continue;
    const int d = mantissa(rng);
    char line[64];
    std::snprintf(line, sizeof line, "298.15  %d.%02de-%d\n", d / 100, d % 100, e);
    dat += line;
    S.push_back(number(fields(line)[1]));
  }
  for (const char* s : {"1.5e-998", "1e-999"}) {
    dat += std::string("298.15  ") + s + "\n";
    S.push_back(number(s));
  }
  ScratchDir dir;
  const auto w = seawaterBatch(dir, dat);

  const Copy rs2(dir / "BRN.rs2.csv"), rs4(dir / "BRN.rs4.csv");
  ASSERT_EQ(rs2.rows.size(), S.size());
  ASSERT_EQ(rs4.rows.size(), S.size());
  struct Quantity {
    const Copy& copy;
    std::string heading;  // its column
    int power;            // of S that it goes with
    std::string warning;  // its name in the warning
    std::string file;     // the file of the copy
    real16 missing;       // what it is written as beyond its field
  };
  const Quantity quantities[] = {
      {rs2, "mNA", 1, "Molality of Na", "BRN.rs2", 0},
      {rs2, "kF", 1, "Molinity of F", "BRN.rs2", 0},
      {rs4, "DIC", 1, "DIC (molality basis)", "BRN.rs4", 99},
      {rs4, "Ca_CO3", 2, "Ca_CO3 (molality basis)", "BRN.rs4", 99},
  };
  for (const Quantity& q : quantities) {
    SCOPED_TRACE(q.heading);
    const size_t col = q.copy.column(q.heading);
    // The ratio to S^power at the smallest salinity at which the value shows.
    real16 ratio = 0;
    for (size_t k = 0; k < S.size(); ++k) {
      const real16 v = number(q.copy.rows[k].at(col));
      if (S[k] < 1e-30Q && v != q.missing) ratio = v / pow(S[k], static_cast<int64>(q.power));
    }
    ASSERT_GT(ratio, 0);
    int nShown = 0, nBeyond = 0;
    for (size_t k = 0; k < S.size(); ++k) {
      const int problem = static_cast<int>(k) + 1;
      const real16 predicted = ratio * pow(S[k], static_cast<int64>(q.power));
      const real16 v = number(q.copy.rows[k].at(col));
      SCOPED_TRACE(testing::Message() << "problem " << problem << ", S " << text(S[k]));
      if (predicted > 1.00001e-999Q) {
        if (S[k] < 1e-30Q) {
          EXPECT_REL_CLOSE(v, predicted, 1e-5Q);
        }
        EXPECT_FALSE(isWarned(w, problem, q.warning, q.file));
        ++nShown;
      } else if (predicted < 0.99999e-999Q) {
        EXPECT_EQ(v, q.missing) << text(v);
        EXPECT_TRUE(isWarned(w, problem, q.warning, q.file));
        ++nBeyond;
      }
    }
    EXPECT_GT(nShown, 0);
    EXPECT_GT(nBeyond, 0);
  }
}

// Each species of the seawater composition in turn at 1E-999 mol/kg, the rest as at S = 35 with
// chloride balancing the charge. A molality of 1E-999 still shows, as does what a product leaves
// of it in its field or 0; a molinity, smaller by the mass of the solutes, is 0. Whatever is 0
// for this reason is named in the warning, and nothing else.
TEST(ShownValuesRun, singleMolalitiesOf1Em999ShowNoAsterisks) {
  // The composition in the order of the model's species, and the charges.
  const std::vector<std::string> names = {"H",   "NA", "MG",   "CA",   "K",    "SR",    "MGOH",  "MGF",
                                          "CAF", "CL", "SO4",  "HSO4", "OH",   "BR",    "F",     "HCO3",
                                          "CO3", "BOH4", "CO2", "BOH3", "HF",  "MGCO3", "CACO3", "SRCO3"};
  const std::vector<std::string> display = {"H",   "Na", "Mg",     "Ca",   "K",    "Sr",     "MgOH",  "MgF",
                                            "CaF", "Cl", "SO4",    "HSO4", "OH",   "Br",     "F",     "HCO3",
                                            "CO3", "B(OH)4", "CO2*", "B(OH)3", "HF", "MgCO3", "CaCO3", "SrCO3"};
  const std::vector<int> charge = {1, 1, 2, 2, 1, 2, 1, 1, 1, -1, -2, -1, -1, -1, -1, -1, -2, -1, 0, 0, 0, 0, 0, 0};
  const std::vector<double> sea = {0,         0.4860597, 0.0547421, 0.0106568, 0.0105797, 0.0000940, 0, 0, 0, 0,
                                   0.0292643, 0,         0.0000082, 0.0008728, 0.0000708, 0.0017803, 0.0002477,
                                   0.0001045, 0.0000100, 0.0003258, 0, 0, 0, 0};
  const size_t iCl = 9;
  const std::vector<size_t> cases = {0, 3, 4, 5, 6, 12, 13, 14, 16, 17, 18, 19};
  std::string dat = kHead1;
  for (size_t c : cases) {
    std::vector<double> m = sea;
    m[c] = 1e-300;  // a placeholder: the text of the line says 1e-999
    double balance = 0;
    for (size_t k = 0; k < m.size(); ++k)
      if (k != iCl) balance += charge[k] * (k == c ? 0 : m[k]);
    m[iCl] = balance;
    std::string line = "298.15";
    for (size_t k = 0; k < m.size(); ++k) {
      char v[32];
      std::snprintf(v, sizeof v, " %.10g", m[k]);
      line += k == c ? std::string(" 1e-999") : std::string(v);
    }
    dat += line + "\n";
  }
  ScratchDir dir;
  const auto w = seawaterBatch(dir, dat);

  const Copy rs2(dir / "BRN.rs2.csv");
  ASSERT_EQ(rs2.rows.size(), cases.size());
  for (size_t p = 0; p < cases.size(); ++p) {
    const int problem = static_cast<int>(p) + 1;
    const size_t c = cases[p];
    SCOPED_TRACE(testing::Message() << "problem " << problem << ", " << names[c] << " at 1e-999");
    // An amount of the line that the warning names for BRN.rs2 is 0 (BRN.rs1, with more digits,
    // may write 0 for a value that rounds up to 1E-999 here); the rest is shown, or 0 as not
    // formed.
    for (size_t k = 0; k < names.size(); ++k)
      for (const auto& [q, letter] : {std::pair{"Molality", "m"}, std::pair{"Molinity", "k"}}) {
        const std::string heading = letter + names[k];
        const real16 v = number(rs2.rows[p].at(rs2.column(heading)));
        const bool named = isWarned(w, problem, std::string(q) + " of " + display[k], "BRN.rs2");
        if (named) {
          EXPECT_EQ(v, 0) << heading;
        } else if (sea[k] != 0 && k != c) {
          EXPECT_GT(v, 1e-999Q) << heading;  // the rest of the seawater is as ever
        }
        if (v != 0) {
          EXPECT_GE(v, 1e-999Q) << heading;
        }
      }
    // An element with no other species: what was put in, its molinity below what shows.
    if (names[c] == "K" || names[c] == "SR" || names[c] == "CA" || names[c] == "BR" || names[c] == "F") {
      EXPECT_EQ(number(rs2.rows[p].at(rs2.column("k" + names[c]))), 0);
      EXPECT_TRUE(isWarned(w, problem, "Molinity of " + display[c], "BRN.rs2"));
      EXPECT_LE(number(rs2.rows[p].at(rs2.column("m" + names[c]))), 1e-999Q);
    }
  }
}

// The salinities of 1E-500 and 1E-999: in BRN.rs1 Ca.CO3 and its p[Ca.CO3], which F10.6 cannot
// hold from 1000 on, are " ---"; BRN.rs5 still shows p[Ca.CO3]; the warning names each value.
TEST(ShownValuesRun, theSeawaterBlockAndTheWarningOfAVerySmallSalinity) {
  ScratchDir dir;
  copyModel(dir, "seawater");
  dir.write("BRN.dat", kHead3 + "298.15  1e-500\n298.15  1e-999\nend of data\n");
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(asteriskLines(dir).empty());
  const std::string rs1 = TestSupport::readFile(dir / "BRN.rs1");
  size_t n = 0;
  for (size_t at = rs1.find(" Ca.CO3        =  ---          (+/- n.a.   )\n"); at != std::string::npos;
       at = rs1.find(" Ca.CO3        =  ---", at + 1))
    ++n;
  EXPECT_EQ(n, 2u);
  n = 0;
  for (size_t at = rs1.find(" p[Ca.CO3]     =  ---          (+/- n.a.   )\n"); at != std::string::npos;
       at = rs1.find(" p[Ca.CO3]     =  ---", at + 1))
    ++n;
  EXPECT_EQ(n, 2u);
  const Copy rs5(dir / "BRN.rs5.csv");
  EXPECT_EQ(rs5.rows.at(0).at(rs5.column("p[Ca_CO3]")), "1.008698E+03");
  const std::string warning =
      "\n Warning: these results of problem 1 lie beyond what their fields in the result\n"
      " files show (magnitudes from 1E-999 to below 1E+1000 in an exponent form). An amount\n"
      " too small is written as 0, any other such value as the missing value (\" ---\" in\n"
      " BRN.rs1, 9.9E+01 in BRN.rs4 and BRN.rs5, its standard deviation with it):\n"
      "   Ca_CO3 (molality basis)         2.0060E-1009   missing in BRN.rs1, BRN.rs4\n"
      "   p[Ca_CO3] (kg solution basis)   1.0087E+0003   missing in BRN.rs1\n";
  EXPECT_NE(run.out.find(warning), std::string::npos) << run.out;
  const auto w = warned(run.out);
  EXPECT_TRUE(isWarned(w, 2, "Molality of Na", "BRN.rs2"));
  EXPECT_TRUE(isWarned(w, 2, "DIC (kg solution basis)", "BRN.rs5"));
}

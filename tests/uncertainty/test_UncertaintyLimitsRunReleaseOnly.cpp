// Runs whose standard deviations the result files cannot show, and the problem numbers of the
// uncertainty warnings (release only: each problem's sensitivities take seconds under the
// sanitizers).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/TestSupport.hpp"
#include "uncertainty/SeawaterRunSupport.hpp"

namespace fs = std::filesystem;
using TestSupport::ScratchDir;
using SeawaterRun::fields;

namespace {

const std::string Batch = "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n"
                          "298.15  1.0e-8 0.45 0.05  0.50000001 0.02 0.0 0.0 0.01 0.0  1.0e-4\n"
                          "278.15  1.0e-8 0.45 0.05  0.50000001 0.02 0.0 0.0 0.01 0.0  1.0e-4\nend of data\n";

//! The quantities that the warnings of the run name as given the missing value, by problem.
std::vector<std::set<std::string>> namedInWarnings(const std::string& out, int nProblems) {
  std::vector<std::set<std::string>> named(static_cast<size_t>(nProblems + 1));
  const std::string opening = "Warning: the standard deviations of these seawater properties of problem ";
  for (size_t at = out.find(opening); at != std::string::npos; at = out.find(opening, at + 1)) {
    const int problem = std::stoi(out.substr(at + opening.size()));
    size_t line = out.find("missing value 99:\n", at);
    if (line == std::string::npos || problem < 1 || problem > nProblems) continue;
    line = out.find('\n', line) + 1;
    // The list: one quantity a line, indented by three blanks.
    while (out.compare(line, 3, "   ") == 0) {
      const size_t end = out.find('\n', line);
      named[static_cast<size_t>(problem)].insert(fields(out.substr(line, end - line))[0]);
      line = end + 1;
    }
  }
  return named;
}

} // namespace

TEST(UncertaintyLimitsRunReleaseOnly, StandardDeviationsBeyondTheFieldsAreReportedAndMissing) {
  // Covariance entries whose standard deviations reach 1E+1000 and more, or overflow in the
  // Henry's-law step of pCO2 and fCO2 (an entry near the largest binary128 number).
  struct Case {
    const char* what;
    const char* file;  // below seawater/
    const char* matrix;
  };
  const Case cases[] = {
      {"a variance of beta0 of 1e2500", "binary/bc_na_cl.dat",
       "1e2500 -9e-7 0 -2.25e-8 0\n-9e-7 9e-6 0 6e-8 0\n0 0 0 0 0\n-2.25e-8 6e-8 0 2.5e-9 0\n0 0 0 0 0\n"},
      {"a variance of ln K(CO2) of 1e4932", "lnk/lnk_carbonate.dat", "1e4932 6.0e-5\n6.0e-5 4.0e-4\n"},
      {"a variance of ln K(HCO3) of 1e2100", "lnk/lnk_carbonate.dat", "1.0e-4 6.0e-5\n6.0e-5 1e2100\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    SeawaterRun::writeSmallSystem(dir);
    dir.write("BRN.dat", Batch);
    dir.write(std::string("seawater/") + c.file, c.matrix);
    const TestSupport::RunResult r = TestSupport::runBrinova(dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto named = namedInWarnings(r.out, 2);
    for (const char* file : {"BRN.rs1", "BRN.rs4", "BRN.rs5", "BRN.rs4.csv", "BRN.rs5.csv"}) {
      const std::string text = TestSupport::readFile(dir / file);
      EXPECT_EQ(text.find("Inf"), std::string::npos) << file;
      EXPECT_EQ(text.find("NaN"), std::string::npos) << file;
    }
    EXPECT_EQ(TestSupport::readFile(dir / "BRN.rs1").find("(+/-*"), std::string::npos);
    // Every u field reads back as a number below 1E+1000; those at the missing value (beside a
    // computed value, DIC and alkalinity aside, which fixed totals leave without one) are
    // exactly the quantities that the warning of their problem names.
    for (const char* file : {"BRN.rs4", "BRN.rs5"}) {
      SCOPED_TRACE(file);
      std::vector<std::string> head;
      int problem = 0;
      for (const std::string& l : TestSupport::readLines(dir / file)) {
        const auto f = fields(l);
        if (!f.empty() && f[0] == "iCount") head = f;
        if (head.empty() || f.size() != head.size() || f[0] == "iCount") continue;
        ++problem;
        std::set<std::string> missing;
        for (size_t i = 1; i < f.size(); ++i) {
          if (head[i][0] != 'u') continue;
          ASSERT_EQ(f[i].find('*'), std::string::npos) << head[i];
          const long double u = std::stold(f[i]);
          EXPECT_TRUE(std::isfinite(u) && u >= 0 && u < 1e1000L) << head[i] << " " << f[i];
          // BRN.rs5 gives the constants as pK (pKCO2_T for KCO2_T).
          const std::string name = head[i].substr(head[i].compare(1, 2, "pK") == 0 ? 2 : 1);
          if (u == 99 && std::stold(f[i - 1]) != 99) missing.insert(name);
        }
        std::set<std::string> warned = named[static_cast<size_t>(problem)];
        // Truncated to the column heading's width; DIC and alkalinity have no deviation here.
        for (const char* fixed : {"DIC", "TotAlk"}) missing.erase(fixed), warned.erase(fixed);
        std::set<std::string> warnedShort;
        for (const std::string& w : warned) warnedShort.insert(w.substr(0, 8));
        std::set<std::string> missingShort;
        for (const std::string& m : missing) missingShort.insert(m.substr(0, 8));
        EXPECT_FALSE(missingShort.empty());
        EXPECT_EQ(missingShort, warnedShort) << r.out;
      }
      EXPECT_EQ(problem, 2);
    }
  }
}

TEST(UncertaintyLimitsRunReleaseOnly, TheWarningsOfAProblemNameItsNumber) {
  // A variance of beta2 of Na-Cl, which the model leaves at zero, so no sensitivity reaches it;
  // a matrix of ln K with a negative determinant, which gives pH a negative variance.
  ScratchDir dir;
  SeawaterRun::writeSmallSystem(dir);
  dir.write("BRN.dat", Batch);
  dir.write("seawater/binary/bc_na_cl.dat",
            "2.5e-7 -9e-7 0 -2.25e-8 0\n-9e-7 9e-6 0 6e-8 0\n0 0 1e-6 0 0\n-2.25e-8 6e-8 0 2.5e-9 0\n0 0 0 0 0\n");
  dir.write("seawater/lnk/lnk_carbonate.dat", "1.0e-4 3.0e-4\n3.0e-4 4.0e-4\n");
  const TestSupport::RunResult r = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("(solution"), std::string::npos) << r.out;
  for (const int problem : {1, 2}) {
    const std::string n = std::to_string(problem);
    EXPECT_NE(r.out.find("Warning: the sensitivities of the seawater properties of problem " + n + " hold\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Warning: the variance of pH_T (problem " + n + ") from the covariance matrices of\n"),
              std::string::npos)
        << r.out;
  }
}

// Salinities down to 1E-999 with the example's covariance matrices: the standard deviation of
// pCO2, about 1 % of the value, leaves the fields below 1E-999 before the value does. It is then
// missing and named in the warning of the problem, and no field of any result file shows asterisks.
TEST(UncertaintyLimitsRunReleaseOnly, StandardDeviationsBelow1Em999AreMissing) {
  ScratchDir dir;
  fs::copy(fs::path(BRINOVA_EXAMPLES) / "seawater_sensitivities", dir.path(), fs::copy_options::recursive);
  dir.write("BRN.dat", "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n"
                       "298.15  35\n298.15  1e-990\n298.15  1e-993\n298.15  1e-999\nend of data\n");
  const TestSupport::RunResult r = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  for (const char* file : {"BRN.rs1", "BRN.rs2", "BRN.rs4", "BRN.rs5", "BRN.rs4.csv", "BRN.rs5.csv"})
    for (const std::string& l : TestSupport::readLines(dir / file)) {
      const size_t a = l.find_first_not_of("* "), b = l.find_last_not_of("* ");
      const bool banner = a == std::string::npos || l.substr(a, b - a + 1) == "Brinova Results";
      EXPECT_TRUE(banner || l.find("**") == std::string::npos) << file << ": " << l.substr(0, 100);
    }
  const auto named = namedInWarnings(r.out, 4);
  std::vector<std::string> head;
  int problem = 0;
  for (const std::string& l : TestSupport::readLines(dir / "BRN.rs4")) {
    const auto f = fields(l);
    if (!f.empty() && f[0] == "iCount") head = f;
    if (head.empty() || f.size() != head.size() || f[0] == "iCount") continue;
    ++problem;
    SCOPED_TRACE(problem);
    size_t col = 0;
    while (head[col] != "pCO2") ++col;
    const bool valueShown = f[col] != "9.900000E+01", sdShown = f[col + 1] != "9.9E+01";
    EXPECT_EQ(valueShown, problem < 4) << f[col];
    EXPECT_EQ(sdShown, problem < 3) << f[col + 1];
    EXPECT_EQ(named[static_cast<size_t>(problem)].count("pCO2"), problem < 3 ? 0u : 1u);
  }
  EXPECT_EQ(problem, 4);
}

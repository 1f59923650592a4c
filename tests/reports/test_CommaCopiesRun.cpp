// Runs of the binary whose column files hold numbers with three-digit exponents: the fixed-width
// files keep the form without the letter, and every field of their comma-separated copies that
// is not text is read whole by strtod.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/TestSupport.hpp"
#include "uncertainty/SeawaterRunSupport.hpp"

namespace fs = std::filesystem;
using TestSupport::fields;
using TestSupport::ScratchDir;

namespace {

//! Model 2 seawater of S = 35 by molality, strontium at 1e-120 mol/kg and chloride lowered by
//! the strontium it lacks.
void tinyStrontium(const ScratchDir& dir) {
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::canonical(fs::path(BRINOVA_EXAMPLES) / "seawater" / f), dir / f);
  std::string dat = "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n";
  for (const char* T : {"298.15", "278.15"})
    dat += std::string(T) +
           "  0 0.4860597 0.0547421 0.0106568 0.0105797 1e-120 0 0 0   0.5655767 0.0292643 0 0.0000082 0.0008728 "
           "0.0000708 0.0017803 0.0002477 0.0001045   0.0000100 0.0003258 0 0 0 0\n";
  dir.write("BRN.dat", dat);
}

//! The small system with uncertainties, a variance of ln K(CO2) of 1e900: standard deviations
//! from about 1e430 to 1e450.
void hugeVariance(const ScratchDir& dir) {
  SeawaterRun::writeSmallSystem(dir);
  dir.write("seawater/lnk/lnk_carbonate.dat", "1e900 6.0e-5\n6.0e-5 4.0e-4\n");
}

//! The position of the sign of a three-digit exponent written without its letter, or npos.
size_t bareExponent(const std::string& f) {
  const size_t s = f.find_last_of("+-");
  if (s == std::string::npos || s == 0 || f.size() != s + 4 || f.find_first_of("Ee") != std::string::npos)
    return std::string::npos;
  return f.find('.') < s && f.find_first_not_of("0123456789", s + 1) == std::string::npos ? s : std::string::npos;
}

} // namespace

TEST(CommaCopiesRun, EveryNumberOfTheCopiesReadsWholeWhereTheFilesHaveExponentsWithoutTheirLetter) {
  struct Case {
    const char* what;
    void (*setUp)(const ScratchDir&);
    std::vector<const char*> withBare;  // the column files that must hold such numbers
  };
  const Case cases[] = {
      {"a molality of 1e-120", tinyStrontium, {"BRN.rs2"}},
      {"standard deviations above 1e430", hugeVariance, {"BRN.rs4", "BRN.rs5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    c.setUp(dir);
    const TestSupport::RunResult r = TestSupport::runBrinova(dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    for (const char* file : {"BRN.rs2", "BRN.rs4", "BRN.rs5"}) {
      SCOPED_TRACE(file);
      std::vector<std::string> fixed = TestSupport::readLines(dir / file);
      const std::vector<std::string> copy = TestSupport::readLines(dir / (std::string(file) + ".csv"));
      // The copy holds the column header line and the problem lines, the file a head before them.
      const auto header = std::find_if(fixed.begin(), fixed.end(), [](const std::string& l) {
        const std::vector<std::string> f = fields(l);
        return !f.empty() && f[0] == "iCount";
      });
      ASSERT_NE(header, fixed.end());
      fixed.erase(fixed.begin(), header);
      ASSERT_EQ(copy.size(), fixed.size());
      ASSERT_GE(copy.size(), 2u);
      const std::vector<std::string> names = fields(copy[0], ',');
      EXPECT_EQ(names, fields(fixed[0]));
      int nBare = 0;
      for (size_t l = 1; l < copy.size(); ++l) {
        const std::vector<std::string> f = fields(fixed[l]), v = fields(copy[l], ',');
        ASSERT_EQ(v.size(), names.size()) << copy[l];
        ASSERT_EQ(f.size(), names.size()) << fixed[l];
        for (size_t k = 0; k < v.size(); ++k) {
          SCOPED_TRACE(names[k] + " " + f[k]);
          if (names[k] == "Err") {
            EXPECT_EQ(v[k], f[k]);
            continue;
          }
          char* end = nullptr;
          std::strtod(v[k].c_str(), &end);
          EXPECT_TRUE(!v[k].empty() && *end == '\0') << v[k];
          // The field of the file, with the letter where its exponent lacks it.
          const size_t s = bareExponent(f[k]);
          if (s != std::string::npos) ++nBare;
          EXPECT_EQ(v[k], s == std::string::npos ? f[k] : f[k].substr(0, s) + "E" + f[k].substr(s));
        }
      }
      if (std::find(c.withBare.begin(), c.withBare.end(), std::string_view(file)) != c.withBare.end()) {
        EXPECT_GT(nBare, 0);
      }
    }
  }
}

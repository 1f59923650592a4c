// The check listing BRN.chk of the example model sets, written at the first problem's conditions
// after the start-up and the parameter evaluation, compared byte for byte with golden files.
// Regenerate them with BRINOVA_UPDATE_GOLDEN=1 ctest --preset debug -R CheckOutputGolden, then
// review the diff.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "CheckOutputSupport.hpp"
#include "core/Strings_routines.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "species/DisplayNames_routines.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using namespace CheckOutputTest;
using TestSupport::fixture;
using TestSupport::MatchesGolden;

namespace {

struct GoldenCase {
  const char* example;
  real16 T;
  const char* golden;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.example; }

class CheckOutputGolden : public ::testing::TestWithParam<GoldenCase> {};

} // namespace

TEST_P(CheckOutputGolden, ListingOfTheExampleSet) {
  const GoldenCase& c = GetParam();
  loadModel(fs::path(BRINOVA_EXAMPLES) / c.example);
  evaluateAt(c.T, 1.0Q);
  EXPECT_TRUE(MatchesGolden(checkListing(c.T, 1.0Q), fixture(std::string("reports/") + c.golden)));
}

INSTANTIATE_TEST_SUITE_P(Examples, CheckOutputGolden,
                         ::testing::Values(GoldenCase{"NaCl", 298.15Q, "nacl.chk"},
                                           GoldenCase{"seawater", 298.15Q, "seawater.chk"},
                                           GoldenCase{"model1_artificial_seawater", 298.15Q, "model1.chk"},
                                           GoldenCase{"model3_ammonia", 298.15Q, "model3.chk"},
                                           GoldenCase{"model4_trace", 298.15Q, "model4.chk"}),
                         [](const auto& p) { return std::string(fs::path(p.param.golden).stem()); });

namespace {

//! The seawater set of model 2 in a scratch directory with every source of the listing: the
//! file's Na-Cl values with derivative quantities in place of the model's equation, the stored
//! equation of HSO4 and the file's value reaction of MgOH.
void WriteMixedSeawater(const TestSupport::ScratchDir& dir) {
  for (const char* file : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::path(BRINOVA_EXAMPLES) / "seawater" / file, dir / file);
  std::string mst = TestSupport::readFile(dir / "Pitzer.mst");
  mst.replace(mst.find("Pitzer.par\nNO"), 13, "Pitzer.par\nYES");
  mst.replace(mst.find("Pitzer.rcn\nNO"), 13, "Pitzer.rcn\nYES");
  mst.replace(mst.find("stored reaction equations\n"), 26, "stored reaction equations\nHSO4 1\n");
  dir.write("Pitzer.mst", mst);
  std::string par = TestSupport::readFile(dir / "Pitzer.par");
  par.replace(par.find("FINISH"), 6,
              "BEGIN 1001\nNA CL 0.0765 0.2664 0 0.000635 0 2 0 2.5 6\nEND\n"
              "BEGIN 1004\nNA K -0.012 (CL -0.0018)\nEND\n"
              "BEGIN 2001\nNA CL 7.159E-4 7.005E-4 0 -5.27E-5 0\nEND\n"
              "BEGIN 4004\nNA K 1E-5 (CL 2E-6)\nEND\n"
              "FINISH");
  dir.write("Pitzer.par", par);
  dir.write("Pitzer.rcn", "BEGIN 10\nMG | OH | | | = MGOH || 5.04 0 0 0 0 0\nEND\n"
                          "BEGIN 20\nMG -454800 -466850 0 0 0 0\nOH -157244 -229994 0 0 0 0\n"
                          "MGOH -626700 0 0 0 0 0\nEND\n");
}

} // namespace

TEST(CheckOutputGoldenSources, ModelFileAndStoredSourcesInOneListing) {
  TestSupport::ScratchDir dir;
  WriteMixedSeawater(dir);
  loadModel(dir.path());
  evaluateAt(298.15Q, 1.0Q);
  const std::string chk = checkListing(298.15Q, 1.0Q);
  EXPECT_TRUE(MatchesGolden(chk, fixture("reports/seawater_sources.chk")));
  // The three sources side by side, and the reaction text of a value reaction.
  EXPECT_NE(chk.find(" 1     Internal    1           y      n      4.55639   H  +  SO4  =  HSO4\n"), std::string::npos);
  EXPECT_NE(chk.find("File        -           n      n      5.04000   Mg  +  OH  =  MgOH\n"), std::string::npos);
  EXPECT_NE(chk.find("Model 2     2           y      n"), std::string::npos);
}

namespace {

//! The number written in columns first..last (1-based) of a line.
real16 numberAt(const std::string& line, size_t first, size_t last) {
  bool ok = false;
  const std::string field = line.substr(first - 1, last - first + 1);
  const real16 v = Real::parse(std::string(Strings_routines::trimmed(field.substr(field.find_first_not_of(' ')))), &ok);
  EXPECT_TRUE(ok) << "[" << field << "] of [" << line << "]";
  return v;
}

} // namespace

TEST(CheckOutputSweep, ValuesReadBackAtTemperaturesAcrossTheRange) {
  // Seawater of model 2 at seeded random temperatures from 269.15 K (it is usable from 269.10 K)
  // to 323.15 K: every number of the listing read back from its columns must be the model's value
  // at that temperature to the printed digits, the pairs listed must be exactly those with a
  // coefficient, and f(T) must say whether ln K moves between 278.15 K and 298.15 K.
  using namespace ParamArrays_routines;
  using DisplayNames_routines::AnDisplayNames;
  using DisplayNames_routines::CatDisplayNames;
  using Tessel_related::NA;
  using Tessel_related::NC;
  loadModel(fs::path(BRINOVA_EXAMPLES) / "seawater");
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> celsius(-4.0, 50.0);
  for (int n = 0; n < 8; ++n) {
    const real16 T = 273.15Q + static_cast<real16>(std::round(celsius(rng) * 100) / 100);
    SCOPED_TRACE(TestSupport::show(T));
    evaluateAt(T, 1.0Q);
    const std::vector<std::string> lines = linesOf(checkListing(T, 1.0Q));
    size_t i = 0;
    auto next = [&](const std::string& start) {
      while (i < lines.size() && lines[i].compare(0, start.size(), start) != 0) ++i;
      EXPECT_LT(i, lines.size()) << "no line begins [" << start << "]";
      return i < lines.size();
    };
    ASSERT_TRUE(next(" Temperature:"));
    EXPECT_ABS_CLOSE(numberAt(lines[i], 16, 22), T - 273.15Q, 0.005Q + 1e-20Q);
    ASSERT_TRUE(next("      b0"));
    i += 2;
    for (int64 c = 1; c <= NC; ++c)
      for (int64 a = 1; a <= NA; ++a) {
        const real16 v[5] = {Beta0_ca(c, a), Beta1_ca(c, a), Beta2_ca(c, a), C0_ca(c, a), C1_ca(c, a)};
        if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0 && v[4] == 0) continue;
        ASSERT_LT(i, lines.size());
        const std::string& l = lines[i++];
        for (int k = 0; k < 5; ++k)
          EXPECT_ABS_CLOSE(numberAt(l, 2 + 14 * k, 13 + 14 * k), v[k], abs(v[k]) * 5e-6Q + 1e-30Q) << l;
        EXPECT_EQ(l.substr(74), Strings_routines::padField(CatDisplayNames(c), 14) + "  " +
                                    Strings_routines::padField(AnDisplayNames(a), 14));
      }
    EXPECT_EQ(lines[i], "") << "a pair listed that has no coefficient";
    ASSERT_TRUE(next(" No.   Source"));
    i += 2;
    for (int64 r = 1; r <= ReactionEquations_List::nReactionList; ++r) {
      ASSERT_LT(i, lines.size());
      const std::string& l = lines[i++];
      EXPECT_EQ(numberAt(l, 2, 6), static_cast<real16>(r));
      const real16 lnK = GibbsEnergies_routines::CalcKEql(T, 1.0Q, r);
      EXPECT_ABS_CLOSE(numberAt(l, 43, 52), lnK, 5e-6Q + 1e-25Q) << l;
      const bool moves = GibbsEnergies_routines::CalcKEql(298.15Q, 1.0Q, r) !=
                         GibbsEnergies_routines::CalcKEql(278.15Q, 1.0Q, r);
      EXPECT_EQ(l.substr(31, 1), moves ? "y" : "n") << l;
      EXPECT_EQ(l.substr(38, 1), "n") << l;
    }
    EXPECT_EQ(lines[i], "");
  }
}

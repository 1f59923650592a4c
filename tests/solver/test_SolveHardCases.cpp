// Batches whose solves once ended the run: the program runs them to the end and every problem
// reaches its fixed values.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "core/Real.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;

namespace {

// The number after the last "Label =" of the text between from and to.
real16 lastPrinted(const std::string& text, size_t from, size_t to, const std::string& Label) {
  const size_t at = text.rfind(" " + Label + " ", to);
  if (at == std::string::npos || at < from) {
    ADD_FAILURE() << Label << " not found";
    return -1;
  }
  std::istringstream in(text.substr(text.find('=', at) + 1));
  std::string w;
  in >> w;
  return Real::parse(w);
}

TEST(SolveHardCases, FCO2AndTotalPHWithAlkalinityThroughNaOnTheSolutionBasis) {
  // The search's first low-side trial of the second problem (alkalinity -0.001 at the first
  // problem's fCO2) used to end the batch with status 4 after 941 evaluations.
  TestSupport::ScratchDir dir;
  const fs::path src = fs::path(BRINOVA_EXAMPLES) / "carbonate" / "type05";
  for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"}) fs::copy_file(src / f, dir / f);
  dir.write("BRN.dat",
            "Problem type (enter 0-11): 5\n"
            "(1) basis of alkalinity and DIC (1 per kg water, 2 per kg solution): 2\n"
            "(2) alkalinity adjusted through (1 Na+, 2 Ca2+, 3 Cl-): 1\n"
            "(3) pH scale (1 total, 2 free): 1\n"
            "(4) CO2(g) given as (1 pCO2, 2 fCO2): 2\n"
            "Enter the type of input composition (1, 2 or 3): 3\n"
            "2.434009E-04 2.434E-06 8.257657E+00 0.01 273.24 30.779\n"
            "7.0E-04 7.0E-06 8.000000 0.01 273.24 30.779\n"
            "end of data\n");
  const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find(" A total of 2 problems have been"), std::string::npos) << run.out;
  const std::string rs1 = TestSupport::readFile(dir / "BRN.rs1");
  EXPECT_EQ(rs1.find("Warning: the composition could not be adjusted"), std::string::npos);
  const size_t second = rs1.find(" Problem no. 2");
  ASSERT_NE(second, std::string::npos);
  const struct {
    size_t from, to;
    real16 fCO2, pH;
  } problems[] = {{0, second, 2.434009E-04Q, 8.257657Q}, {second, rs1.size(), 7.0E-04Q, 8.0Q}};
  for (const auto& p : problems) {
    SCOPED_TRACE(TestSupport::show(p.fCO2));
    // Half a unit of the last printed digit, and a little.
    EXPECT_ABS_CLOSE(lastPrinted(rs1, p.from, p.to, "pH(T)    "), p.pH, 6e-7Q);
    EXPECT_REL_CLOSE(lastPrinted(rs1, p.from, p.to, "fCO2     "), p.fCO2, 6e-7Q);
  }
}

} // namespace

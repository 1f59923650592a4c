// Runs with covariance matrices that no covariance matrix can be (refused when read), that are
// doubtful (warned of), and that give standard deviations the result files cannot show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.hpp"
#include "uncertainty/SeawaterRunSupport.hpp"

namespace fs = std::filesystem;
using TestSupport::ScratchDir;

namespace {

const std::string Head = "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n";
const std::string LnKFile = "./seawater/lnk/lnk_carbonate.dat";

} // namespace

TEST(UncertaintyFiles, MatricesAreRefusedOrWarnedOfWhenRead) {
  // The 2 x 2 matrix of ln K(CO2) and ln K(HCO3); a batch without problems, so that the run ends
  // after reading its files.
  struct Case {
    const char* what;
    const char* matrix;
    int exitCode;
    std::vector<std::string> message;  // lines of the console; none: neither warning nor error
  };
  const Case cases[] = {
      {"the example's", "1.0e-4 6.0e-5\n6.0e-5 4.0e-4\n", 0, {}},
      {"a negative variance", "1.0e-4 6.0e-5\n6.0e-5 -4.0e-4\n", 1,
       {" Error: the covariance matrix in file " + LnKFile + " has",
        " a negative variance (-4.0000E-04) in row 2, column 2."}},
      {"antisymmetric", "1.0e-4 6.0e-5\n-6.0e-5 4.0e-4\n", 1,
       {" Error: the covariance matrix in file " + LnKFile + " is not",
        " symmetric: the value in row 1, column 2 ( 6.0000E-05) differs from",
        " the value in row 2, column 1 (-6.0000E-05)."}},
      {"asymmetric by 1e-8 of the entries", "1.0e-4 6.0e-5\n6.00000006e-5 4.0e-4\n", 1, {" symmetric: the value in row 1, column 2"}},
      {"asymmetric by the rounding of a double", "1.0e-4 6.0e-5\n6.000000000000001e-5 4.0e-4\n", 0, {}},
      {"symmetric, negative determinant", "1.0e-4 3.0e-4\n3.0e-4 4.0e-4\n", 0,
       {" Warning: the covariance matrix in file " + LnKFile + " is not",
        " positive semi-definite, so that a variance computed from it may be negative"}},
      {"correlation 1: semi-definite", "1.0e-4 2.0e-4\n2.0e-4 4.0e-4\n", 0, {}},
      {"a number beyond the first row", "1.0e-4 6.0e-5 7.0e-5\n6.0e-5 4.0e-4\n", 0,
       {" Warning: file " + LnKFile + " holds more numbers",
        " than its covariance matrix of 2 rows and 2 columns takes",
        " (after the last number of row 1, on line 1); they are not read."}},
      {"a row run over two lines, a number beyond it", "1.0e-4\n6.0e-5\n6.0e-5 4.0e-4, 1\n", 0,
       {" (after the last number of row 2, on line 3); they are not read."}},
      {"a third row", "1.0e-4 6.0e-5\n6.0e-5 4.0e-4\n\n1 2\n", 0, {" (after its last row, from line 4); they are not read."}},
      {"notes after a row and after the matrix", "1.0e-4 6.0e-5 from the fit\n6.0e-5 4.0e-4\nsee the paper\n", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    SeawaterRun::writeSmallSystem(dir);
    dir.write("BRN.dat", Head + "end of data\n");
    dir.write("seawater/lnk/lnk_carbonate.dat", c.matrix);
    const TestSupport::RunResult r = TestSupport::runBrinova(dir.path());
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
    if (c.message.empty()) {
      EXPECT_EQ(r.out.find("Warning"), std::string::npos) << r.out;
      EXPECT_EQ(r.out.find("Error"), std::string::npos) << r.out;
    }
    std::string lines;
    for (const std::string& l : c.message) lines += (lines.empty() ? "" : "\n") + l;
    EXPECT_NE(r.out.find(lines), std::string::npos) << lines << "\n" << r.out;
    if (c.exitCode == 1) {
      EXPECT_NE(r.out.find("Stop in routine ReadMatrixFiles"), std::string::npos) << r.out;
    }
  }
}

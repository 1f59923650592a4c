// Runs with covariance matrices that no covariance matrix can be (refused when read), that are
// doubtful (warned of), and that give standard deviations the result files cannot show.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <filesystem>
#include <random>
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

TEST(UncertaintyFiles, SeededMatricesOfKnownInertiaAreWarnedOfExactlyWhenIndefinite) {
  // C = B D B^T of the five B/C coefficients of Na-Cl, B nonsingular (1 on the diagonal, at most
  // 0.6 off it): C has as many negative eigenvalues as D has negative entries, and is singular
  // where D has zeros. Written with every binary128 digit, and symmetric.
  std::mt19937_64 rng(20261227);
  std::uniform_real_distribution<double> unit(-1, 1);
  int nSingular = 0, nIndefinite = 0;  // read to the end, beside those refused for a negative variance
  for (int seed = 0; seed < 24; ++seed) {
    real16 B[5][5], D[5];
    bool lIndefinite = false;
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 5; ++j) B[i][j] = i == j ? 1 : 0.6Q * static_cast<real16>(unit(rng));
      const int kind = static_cast<int>(rng() % 5);  // 0: zero, 1: negative (odd seeds), else positive
      D[i] = kind == 0 ? 0 : (0.1Q + static_cast<real16>(unit(rng) + 1) / 2) * 1e-6Q;
      // A small negative one, which the other coefficients' shares may hide on the diagonal.
      if (kind == 1 && seed % 2 == 1) D[i] = -D[i] / 20, lIndefinite = true;
    }
    std::string text;
    std::vector<std::string> written(25);
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 5; ++j) {
        if (j < i) {
          written[static_cast<size_t>(i * 5 + j)] = written[static_cast<size_t>(j * 5 + i)];
        } else {
          real16 c = 0;
          for (int k = 0; k < 5; ++k) c += B[i][k] * D[k] * B[j][k];
          char buf[64];
          quadmath_snprintf(buf, sizeof buf, "%.36Qe", c);
          written[static_cast<size_t>(i * 5 + j)] = buf;
        }
        text += written[static_cast<size_t>(i * 5 + j)] + (j == 4 ? "\n" : " ");
      }
    }
    bool lNegativeDiagonal = false;
    for (int i = 0; i < 5; ++i) lNegativeDiagonal = lNegativeDiagonal || written[static_cast<size_t>(i * 6)][0] == '-';
    SCOPED_TRACE("seed " + std::to_string(seed) + (lIndefinite ? ", indefinite" : ", semi-definite"));
    ScratchDir dir;
    SeawaterRun::writeSmallSystem(dir);
    dir.write("BRN.dat", Head + "end of data\n");
    dir.write("seawater/binary/bc_na_cl.dat", text);
    const TestSupport::RunResult r = TestSupport::runBrinova(dir.path());
    if (lNegativeDiagonal) {  // then indefinite too, and refused outright
      EXPECT_TRUE(lIndefinite);
      EXPECT_EQ(r.exitCode, 1) << r.out;
      EXPECT_NE(r.out.find("a negative variance"), std::string::npos) << r.out;
      continue;
    }
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("positive semi-definite") != std::string::npos, lIndefinite) << text << r.out;
    nIndefinite += lIndefinite;
    for (const real16 d : D) nSingular += !lIndefinite && d == 0;
  }
  EXPECT_GE(nIndefinite, 3);
  EXPECT_GE(nSingular, 3);
}

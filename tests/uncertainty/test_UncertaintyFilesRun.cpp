// Runs with covariance matrices that no covariance matrix can be (refused when read), that are
// doubtful (warned of), and that give standard deviations the result files cannot show; matrix
// files given as pipes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <quadmath.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

//! A run of the small seawater system, with no problem lines, with matrix as the covariance
//! matrix file of the carbonate ln K.
TestSupport::RunResult runWithCarbonateMatrix(const std::string& matrix) {
  ScratchDir dir;
  SeawaterRun::writeSmallSystem(dir);
  dir.write("BRN.dat", Head + "end of data\n");
  dir.write("seawater/lnk/lnk_carbonate.dat", matrix);
  return TestSupport::runBrinova(dir.path());
}

struct TimedRun {
  int exitCode = -1;  // -1 when the process ended by a signal
  int signal = 0;
  std::string out;    // standard output and error together
};

//! Runs a bash command in dir, killed after limit seconds: a run that waits on a pipe for ever
//! must not hold the tests up.
TimedRun runWithin(const fs::path& dir, const std::string& command, unsigned limit) {
  const std::string console = (dir / "console.txt").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), in = ::open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0 || chdir(dir.c_str()) != 0) _exit(97);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    alarm(limit);  // kept through the exec of the run
    execlp("bash", "bash", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(99);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  TimedRun r;
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  r.out = TestSupport::readFile(console);
  return r;
}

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
      // Null values leave an entry 0, as the reader does; the next row is no surplus.
      {"a row ended by a null value", "1.0e-4,,\n0 4.0e-4\n", 0, {}},
      {"a row ended by a slash", "1.0e-4 /\n0.0 4.0e-4\n", 0, {}},
      {"a null value, then a number beyond the row", "1.0e-4,,7.0e-5\n0 4.0e-4\n", 0,
       {" (after the last number of row 1, on line 1); they are not read."}},
      {"a repeat beyond the row", "1.0e-4 0\n0 2*4.0e-4\n", 0,
       {" (after the last number of row 2, on line 2); they are not read."}},
      // Entries and variances whose product or sum lies beyond the range of binary128.
      {"asymmetric, the product of the variances beyond the range", "1e2467 0\n5e2466 1e2467\n", 1,
       {" Error: the covariance matrix in file " + LnKFile + " is not",
        " symmetric: the value in row 1, column 2 ( 0.0000E+00) differs from"}},
      {"the same scaled into the range", "1e2460 0\n5e2459 1e2460\n", 1,
       {" symmetric: the value in row 1, column 2 ( 0.0000E+00) differs from"}},
      {"antisymmetric near the largest number", "1e4932 1e4932\n-1e4932 1e4932\n", 1,
       {" symmetric: the value in row 1, column 2"}},
      {"symmetric near the largest number", "1e4932 1e4932\n1e4932 1e4932\n", 0, {}},
      // Entries whose exponent has four digits are shown, not given as asterisks.
      {"antisymmetric near the largest number, as written", "1e4932 1.1e4932\n-1.1e4932 1e4932\n", 1,
       {" symmetric: the value in row 1, column 2 ( 1.1000E+4932) differs from",
        " the value in row 2, column 1 (-1.1000E+4932)."}},
      {"a negative variance near the largest number", "1.0e-4 0\n0 -1.1e4932\n", 1,
       {" a negative variance (-1.1000E+4932) in row 2, column 2."}},
      // As a value of BRN.dat: not 0, yet below what the result files show, or what binary128
      // holds (read as 0).
      {"an entry below 1E-999", "1.0e-4 1e-1000\n1e-1000 4.0e-4\n", 1,
       {" Error: the covariance matrix in file " + LnKFile + " holds a value",
        " in row 1, column 2 that is not 0 but smaller in magnitude than the",
        " smallest number that the result files can show (1.0E-999)."}},
      {"a variance beyond the range of binary128", "1.0e-4 6.0e-5\n6.0e-5 1e-5000\n", 1,
       {" in row 2, column 2 that is not 0 but smaller in magnitude than the"}},
      {"a negative entry beyond the range, after a repeat", "2*1.0e-4\n-1.0E-5000 4.0e-4\n", 1,
       {" in row 2, column 1 that is not 0 but smaller in magnitude than the"}},
      {"entries of 1E-999", "1.0e-4 -1e-999\n-1e-999 4.0e-4\n", 0, {}},
      {"zeros written with exponents beyond the range", "1.0e-4 0.0e-5000\n-0.000E-6000 4.0e-4\n", 0, {}},
      // A null repeat gives no number beyond the row.
      {"a row ended by null repeats", "1.0E-04 2*\n0 4.0e-4\n", 0, {}},
      {"a row ended by null repeats beyond it", "1.0E-04 5*\n0, 4.0e-4 3*\n", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TestSupport::RunResult r = runWithCarbonateMatrix(c.matrix);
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

TEST(UncertaintyFiles, AMatrixFileOrUncertMstGivenAsAPipeIsReadOnce) {
  // A named pipe, fed once, or a link to /dev/fd (a process substitution): the matrix is read
  // as from the file, and what it holds beyond the matrix is found in that one read; so is
  // Uncert.mst.
  ScratchDir ref;
  SeawaterRun::writeSmallSystem(ref);
  ASSERT_EQ(TestSupport::runBrinova(ref.path()).exitCode, 0);
  const std::string refRs4 = TestSupport::readFile(ref / "BRN.rs4");
  struct Case {
    const char* what;
    std::string file;
    bool lDevFd;
    std::string more;     // written after the matrix
    std::string warning;  // the line of the surplus warning; empty: none
  };
  const Case cases[] = {
      {"the carbonate ln K, a named pipe", "seawater/lnk/lnk_carbonate.dat", false, "", ""},
      {"the carbonate ln K, a named pipe, a third row", "seawater/lnk/lnk_carbonate.dat", false, "1 2\n",
       " (after its last row, from line 3); they are not read."},
      {"BC(Na,Cl), a named pipe, a number beyond the last row", "seawater/binary/bc_na_cl.dat", false, "",
       " (after the last number of row 5, on line 5); they are not read."},
      {"the carbonate ln K from /dev/fd, a third row", "seawater/lnk/lnk_carbonate.dat", true, "1 2\n",
       " (after its last row, from line 3); they are not read."},
      {"BC(Na,Cl) from /dev/fd", "seawater/binary/bc_na_cl.dat", true, "", ""},
      {"Uncert.mst, a named pipe", "seawater/Uncert.mst", false, "", ""},
      {"Uncert.mst from /dev/fd", "seawater/Uncert.mst", true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    SeawaterRun::writeSmallSystem(dir);
    std::string content = TestSupport::readFile(dir / c.file);
    ASSERT_TRUE(content.ends_with("\n"));
    if (!c.more.empty()) content += c.more;
    // A number at the end of the last line, after the m-th one.
    if (c.more.empty() && !c.warning.empty()) content.insert(content.size() - 1, " 1.0e-9");
    fs::remove(dir / c.file);
    std::string command = "exec '" BRINOVA_BINARY "'";
    pid_t writer = -1;
    if (c.lDevFd) {
      dir.write("piped.in", content);
      fs::create_symlink("/dev/fd/5", dir / c.file);
      command += " 5< <(cat piped.in)";
    } else {
      ASSERT_EQ(mkfifo((dir / c.file).c_str(), 0600), 0);
      writer = TestSupport::feedPipeOnce(dir / c.file, content);
    }
    const TimedRun r = runWithin(dir.path(), command, 60);
    if (writer > 0) {
      kill(writer, SIGKILL);  // one that the run never met waits in its open
      waitpid(writer, nullptr, 0);
    }
    EXPECT_EQ(r.signal, 0) << "the run did not end";
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(TestSupport::readFile(dir / "BRN.rs4"), refRs4);
    EXPECT_EQ(r.out.find("Warning: file ") != std::string::npos, !c.warning.empty()) << r.out;
    if (!c.warning.empty()) {
      EXPECT_NE(r.out.find(c.warning), std::string::npos) << r.out;
    }
  }
}

namespace {

//! text with the first occurrence of from replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

//! Lines of the console joined as it shows them.
std::string joinedLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += (s.empty() ? "" : "\n") + l;
  return s;
}

size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

} // namespace

TEST(UncertaintyFiles, ANameLongerThanItsFieldIsRefusedWithItsLine) {
  // The matrix files lie also where the name cut to its field leads, so that a name cut short
  // would be read from there without a word.
  struct Case {
    const char* what;
    size_t pathLength, typeLength;  // 0: as in the small system
    std::vector<std::string> message;  // none: the run reads its files and ends normally
  };
  const Case cases[] = {
      {"a directory of 200 characters", 200, 0, {}},
      {"a directory of 201 characters", 201, 0,
       {" Error: the directory PathBaeCovmx on line 19 of file Uncert.mst is",
        " too long: it has 201 characters, and only 200 can be read,",
        " so that it would be cut short and name another place.",
        " Stop in routine ReadMaster (module Uncert_routines)."}},
      {"a directory of 260 characters", 260, 0, {" too long: it has 260 characters, and only 200 can be read,"}},
      {"an interaction type of 30 characters", 0, 30, {}},
      {"an interaction type of 31 characters", 0, 31,
       {" Error: the interaction type on line 21 of file Uncert.mst is",
        " too long: it has 31 characters, and only 30 can be read,",
        " so that it would be cut short and name another place.",
        " Stop in routine ReadParamsFiles (module Uncert_routines)."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    SeawaterRun::writeSmallSystem(dir);
    std::string mst = TestSupport::readFile(dir / "seawater/Uncert.mst");
    if (c.pathLength > 0) {
      // Relative to the run's folder, where the run starts.
      const std::string name(c.pathLength, 'd');
      mst = replaced(mst, "PathBaeCovmx:\n", "PathBaeCovmx: " + name + "\n");
      fs::create_directory(dir / name.substr(0, 200));
      fs::copy(dir / "seawater/binary", dir / name.substr(0, 200) / "binary");
      fs::copy(dir / "seawater/lnk", dir / name.substr(0, 200) / "lnk");
      if (c.pathLength <= 200) fs::remove_all(dir / "seawater/binary");
    }
    if (c.typeLength > 0) {
      const std::string type(c.typeLength, 'b');
      mst = replaced(mst, "Interaction: binary", "Interaction: " + type);
      fs::rename(dir / "seawater/binary", dir / "seawater" / type.substr(0, 30));
    }
    dir.write("seawater/Uncert.mst", mst);
    const TestSupport::RunResult r = TestSupport::runBrinova(dir.path());
    EXPECT_EQ(r.exitCode, c.message.empty() ? 0 : 1) << r.out;
    if (c.message.empty()) {
      EXPECT_EQ(r.out.find("Error"), std::string::npos) << r.out;
      EXPECT_TRUE(fs::exists(dir / "BRN.rs4"));
    } else {
      EXPECT_NE(r.out.find(joinedLines(c.message)), std::string::npos) << r.out;
    }
  }
}

TEST(UncertaintyFiles, AnEndlessInputIsRefusedEarlyWithAMessageThatNamesIt) {
  // /dev/zero, or a named pipe fed without end and without line ends, as Uncert.mst or as a
  // matrix file: the run stops on its own within the time limit, in bounded memory, and says
  // which file it is.
  struct Case {
    const char* what;
    std::string file;
    bool lDevZero;
    std::string first, block;  // of a pipe: written once, then again and again
    std::vector<std::string> message;
  };
  const std::vector<std::string> longMst = {
      " Error: file ./seawater/Uncert.mst holds more than 16777216 characters,",
      " far more than a file of its kind holds: it may have no end (a device, or a",
      " pipe fed without end). Stop in the main program."};
  const std::string bc = "seawater/binary/bc_na_cl.dat";
  const Case cases[] = {
      {"Uncert.mst from /dev/zero", "seawater/Uncert.mst", true, "", "", longMst},
      {"Uncert.mst, a pipe fed without end", "seawater/Uncert.mst", false, "", std::string(4096, 'x'), longMst},
      {"Uncert.mst, a pipe of comment lines without end", "seawater/Uncert.mst", false, "1. System\n",
       "# a note\n", longMst},
      {"a matrix file from /dev/zero", bc, true, "", "",
       {" Error: line 1 of file ./" + bc + " has not ended within",
        " its first 1048576 characters, far more than a line of this file holds:",
        " the file is not a text file of lines, or it has no end (a device, or a pipe).",
        " Stop in routine ReadMatrixFiles (module Uncert_routines)."}},
      {"a matrix file, a pipe whose row goes on in a line without end", bc, false, "1.0e-4 0 0 0 0\n0 1.0e-4\n",
       "0 0 0 0 ", {" Error: line 3 of file ./" + bc + " has not ended within"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    SeawaterRun::writeSmallSystem(dir);
    const pid_t writer = TestSupport::endlessInput(dir / c.file, c.lDevZero, c.block, c.first);
    std::string command;
#if !defined(__SANITIZE_ADDRESS__)
    command = "ulimit -v 1000000; ";  // a gigabyte: far less than an endless file would take
#endif
    command += "exec '" BRINOVA_BINARY "'";
    const TimedRun r = runWithin(dir.path(), command, 60);
    TestSupport::stopWriter(writer);
    EXPECT_EQ(r.signal, 0) << "the run did not end on its own";
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find(joinedLines(c.message)), std::string::npos) << r.out;
  }
}

TEST(UncertaintyFiles, AMatrixFileNamedOnSeveralLinesIsReadOnce) {
  // The file of BC(Na,Cl) named again for other pairs, under its own name or through a link,
  // and given as a named pipe fed once: each group reads the text of that one reading, as the
  // groups of a plain file read the file.
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // the data lines of the binary interactions
    bool lLink;
  };
  const Case cases[] = {
      {"twice", {"1, BC(Na,Cl), 'bc_na_cl.dat'", "1, BC(Mg,Cl), 'bc_na_cl.dat'"}, false},
      {"twice, once through a link", {"1, BC(Na,Cl), 'bc_na_cl.dat'", "1, BC(Mg,Cl), 'bc_link.dat'"}, true},
      {"three times, apart",
       {"1, BC(Na,Cl), 'bc_na_cl.dat'", "1, BC(Mg,SO4), 'bc_mg_so4.dat'", "1, BC(Mg,Cl), 'bc_na_cl.dat'",
        "1, BC(Na,SO4), 'bc_na_cl.dat'"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string binary;
    for (const std::string& l : c.lines) binary += l + "\n";
    auto prepare = [&](const ScratchDir& dir) {
      SeawaterRun::writeSmallSystem(dir);
      fs::copy_file(fs::path(BRINOVA_EXAMPLES) / "seawater_sensitivities/seawater/binary/bc_mg_so4.dat",
                    dir / "seawater/binary/bc_mg_so4.dat");
      dir.write("seawater/Uncert.mst", replaced(TestSupport::readFile(dir / "seawater/Uncert.mst"),
                                                "1, BC(Na,Cl), 'bc_na_cl.dat'\n", binary));
      if (c.lLink) fs::create_symlink("bc_na_cl.dat", dir / "seawater/binary/bc_link.dat");
    };
    ScratchDir ref;
    prepare(ref);
    const TestSupport::RunResult refRun = TestSupport::runBrinova(ref.path());
    ASSERT_EQ(refRun.exitCode, 0) << refRun.out;

    ScratchDir dir;
    prepare(dir);
    const fs::path bc = dir / "seawater/binary/bc_na_cl.dat";
    const std::string content = TestSupport::readFile(bc);
    fs::remove(bc);
    ASSERT_EQ(mkfifo(bc.c_str(), 0600), 0);
    const pid_t writer = TestSupport::feedPipeOnce(bc, content);
    const TimedRun r = runWithin(dir.path(), "exec '" BRINOVA_BINARY "'", 60);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(r.signal, 0) << "the run did not end";
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(TestSupport::readFile(dir / "BRN.rs4"), TestSupport::readFile(ref / "BRN.rs4"));
    EXPECT_EQ(TestSupport::readFile(dir / "BRN.rs1"), TestSupport::readFile(ref / "BRN.rs1"));
  }
}

TEST(UncertaintyFiles, TheSurplusOfAMatrixIsReportedWhereItFirstStands) {
  // The first row with numbers beyond its m-th, with the line where that row ends; rows and
  // lines after it are not reported again, nor the lines after the last row.
  struct Case {
    const char* what;
    const char* matrix;
    std::string where;  // of the one warning
  };
  const Case cases[] = {
      {"both rows", "1.0e-4 6.0e-5 7\n6.0e-5 4.0e-4 8\n", "after the last number of row 1, on line 1"},
      {"both rows, the first over two lines", "1.0e-4\n6.0e-5 7\n6.0e-5 4.0e-4 8\n",
       "after the last number of row 1, on line 2"},
      {"the second row and a line after it", "1.0e-4 6.0e-5\n6.0e-5 4.0e-4 8\n1 2\n",
       "after the last number of row 2, on line 2"},
      {"the first row and a line after the last", "1.0e-4 6.0e-5 9\n6.0e-5 4.0e-4\n1 2\n3\n",
       "after the last number of row 1, on line 1"},
      {"two lines after the last row", "1.0e-4 6.0e-5\n6.0e-5 4.0e-4\nnote\n1 2\n3\n",
       "after its last row, from line 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TestSupport::RunResult r = runWithCarbonateMatrix(c.matrix);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(occurrences(r.out, "Warning: file "), 1u) << r.out;
    EXPECT_EQ(occurrences(r.out, " (after "), 1u) << r.out;
    EXPECT_NE(r.out.find(" (" + c.where + "); they are not read."), std::string::npos) << r.out;
  }
}

TEST(UncertaintyFiles, TheSymmetryTestIsRelativeToTheLargerEntryOrTheVariances) {
  // C(1,2) and C(2,1) are one covariance when they differ by at most 1e-9 of the largest of
  // |C(1,2)|, |C(2,1)| and sqrt(C(1,1) C(2,2)).
  struct Case {
    const char* what;
    std::string matrix;
    bool lSymmetric;
    bool lIndefinite;  // warned of, when accepted
  };
  const Case cases[] = {
      {"variances far below the entries, which differ by 1e-12", "1e-30 1\n1.000000000001 1e-30\n", true, true},
      {"the same with negative entries", "1e-30 -1\n-1.000000000001 1e-30\n", true, true},
      {"entries 0.99e-9 apart, relative to themselves", "1e-30 1\n1.00000000099 1e-30\n", true, true},
      {"entries 1.01e-9 apart, relative to themselves", "1e-30 1\n1.00000000101 1e-30\n", false, false},
      {"the larger entry first", "1e-30 -1.00000000099\n-1 1e-30\n", true, true},
      // Within 1e-9 of the larger entry, beyond 1e-9 of the smaller, in either place.
      {"just within the tolerance of the larger, below", "1e-30 1\n1.0000000010000000005 1e-30\n", true, true},
      {"just within the tolerance of the larger, above", "1e-30 1.0000000010000000005\n1 1e-30\n", true, true},
      {"just beyond the tolerance of the larger", "1e-30 1\n1.0000000010000000015 1e-30\n", false, false},
      {"entries 1.99e-9 apart, the root of the variances 2", "4 1\n1.00000000199 1\n", true, false},
      {"entries 2.01e-9 apart, the root of the variances 2", "4 1\n1.00000000201 1\n", false, false},
      {"entries 2e-30 apart, the root of the variances 1e-20", "1e-20 1e-30\n3e-30 1e-20\n", true, false},
      {"entries 1e-9 of the root apart, one of them 0", "1e-20 0\n1.01e-29 1e-20\n", false, false},
  };
  auto check = [](const TestSupport::RunResult& r, bool lSymmetric, bool lIndefinite) {
    EXPECT_EQ(r.exitCode, lSymmetric ? 0 : 1) << r.out;
    EXPECT_EQ(r.out.find(" symmetric: the value in row 1, column 2") == std::string::npos, lSymmetric) << r.out;
    if (lSymmetric) {
      EXPECT_EQ(r.out.find("positive semi-definite") != std::string::npos, lIndefinite) << r.out;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    check(runWithCarbonateMatrix(c.matrix), c.lSymmetric, c.lIndefinite);
  }
  // Seeded: entries and variances of magnitudes 1e-300 to 1e300, the second entry 0.9 or 1.1
  // times the tolerance away from the first, judged by the rule on the values as written (and
  // refused exactly when judged asymmetric).
  std::mt19937_64 rng(20261228);
  std::uniform_int_distribution<int> exponent(-300, 300);
  std::uniform_real_distribution<double> mantissa(1, 10);
  for (int k = 0; k < 12; ++k) {
    const auto draw = [&] { return static_cast<real16>(mantissa(rng)) * powq(10, exponent(rng)); };
    const real16 v1 = draw(), v2 = draw(), a = (k % 3 == 0 ? -1 : 1) * draw();
    const real16 scale = std::max(abs(a), sqrtq(v1) * sqrtq(v2));
    const real16 b = a + (k % 2 == 0 ? 0.9Q : 1.1Q) * 1e-9Q * scale * (k % 4 < 2 ? 1 : -1);
    auto text = [](real16 x) {
      char buf[64];
      quadmath_snprintf(buf, sizeof buf, "%.36Qe", x);
      return std::string(buf);
    };
    const real16 aw = strtoflt128(text(a).c_str(), nullptr), bw = strtoflt128(text(b).c_str(), nullptr);
    const real16 v1w = strtoflt128(text(v1).c_str(), nullptr), v2w = strtoflt128(text(v2).c_str(), nullptr);
    const bool lSymmetric =
        abs(aw - bw) <= 1e-9Q * std::max({abs(aw), abs(bw), sqrtq(v1w) * sqrtq(v2w)});
    SCOPED_TRACE("seed " + std::to_string(k) + ": " + text(v1) + " " + text(a) + " / " + text(b) + " " + text(v2));
    const TestSupport::RunResult r = runWithCarbonateMatrix(text(v1) + " " + text(a) + "\n" + text(b) + " " + text(v2) + "\n");
    EXPECT_EQ(r.exitCode, lSymmetric ? 0 : 1) << r.out;
    EXPECT_EQ(r.out.find(" symmetric: the value in row 1, column 2") == std::string::npos, lSymmetric) << r.out;
  }
}

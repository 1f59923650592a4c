// What a run leaves in its files, through the binary: a write refused under a file-size limit
// ends the run with a message and status 1; a run killed between problems leaves every file
// ending on the same finished problem; pipes in place of the input files; records longer than
// their reader takes; white-space and comment lines; input the activity model cannot compute
// with or the result files cannot show.
#include <fcntl.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using TestSupport::readFile;
using TestSupport::readLines;
using TestSupport::ScratchDir;

namespace {

const std::vector<std::string> ResultFiles = {"BRN.rs1",     "BRN.rs2", "BRN.rs2.csv", "BRN.rs4",
                                              "BRN.rs4.csv", "BRN.rs5", "BRN.rs5.csv", "BRN.chk"};
const std::string SeawaterHead = "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n";

void copyModel(const ScratchDir& dir, const std::string& set = "seawater") {
  for (const char* name : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::path(BRINOVA_EXAMPLES) / set / name, dir / name);
}

//! n seawater problem lines (temperature, salinity) from a seeded generator.
std::string seawaterLines(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> T(273.15, 308.15), S(5.0, 40.0);
  std::string s;
  char line[64];
  for (int i = 0; i < n; ++i) {
    std::snprintf(line, sizeof line, "%.2f %.3f\n", T(gen), S(gen));
    s += line;
  }
  return s;
}

struct RunResult {
  int exitCode = -1;  // -1 when the process ended by a signal
  int signal = 0;
  std::string out;    // console text, standard output and error together
};

//! Runs the binary in dir. fileLimit (bytes) is set in the child; ignoreXfsz gives the child
//! SIGXFSZ ignored, as a parent shell that ignores it would; a run over timeout seconds is killed.
RunResult runIn(const fs::path& dir, rlim_t fileLimit = RLIM_INFINITY, bool ignoreXfsz = false, unsigned timeout = 60) {
  ScratchDir console;
  const std::string outName = (console / "console.txt").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = ::open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || chdir(dir.c_str()) != 0) _exit(97);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    signal(SIGXFSZ, ignoreXfsz ? SIG_IGN : SIG_DFL);
    const rlimit limit{fileLimit, fileLimit};
    if (fileLimit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(98);
    alarm(timeout);
    execl(BRINOVA_BINARY, BRINOVA_BINARY, static_cast<char*>(nullptr));
    _exit(99);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  RunResult r;
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  r.out = readFile(outName);
  return r;
}

//! The problems a result file holds: data lines after its head (BRN.rs1: problem blocks).
size_t problemsIn(const fs::path& file) {
  const std::string name = file.filename().string();
  const auto lines = readLines(file);
  if (name == "BRN.rs1") {
    size_t n = 0;
    for (const auto& l : lines) n += l.starts_with(" Problem no. ");
    return n;
  }
  const size_t head = name == "BRN.rs2" ? 6 : name.ends_with(".csv") ? 1 : 13;
  return lines.size() > head ? lines.size() - head : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// A full disk, stood in for by a file-size limit.

TEST(RunFiles, AWriteRefusedUnderAFileSizeLimitEndsTheRunWithTheFileAndTheReason) {
  ScratchDir ref;
  copyModel(ref);
  const std::string dat = SeawaterHead + seawaterLines(10, 7) + "end of data\n";
  ref.write("BRN.dat", dat);
  ASSERT_EQ(runIn(ref.path()).exitCode, 0);
  const rlim_t limit = 32 * 1024;  // BRN.rs1 grows past it first, within a few problems
  ASSERT_GT(fs::file_size(ref / "BRN.rs1"), limit);
  for (const auto& f : ResultFiles) {
    if (f != "BRN.rs1") {
      ASSERT_LT(fs::file_size(ref / f), limit) << f;
    }
  }

  for (const bool ignoreXfsz : {false, true}) {
    SCOPED_TRACE(ignoreXfsz ? "SIGXFSZ ignored by the parent" : "SIGXFSZ as the parent found it");
    ScratchDir dir;
    copyModel(dir);
    dir.write("BRN.dat", dat);
    const RunResult r = runIn(dir.path(), limit, ignoreXfsz);
    EXPECT_EQ(r.signal, 0) << "the run must not end by the signal";
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("\n Error: writing to file ./BRN.rs1 (unit 3) has failed: File too large.\n"
                         " The file is incomplete: it ends inside or before the problem that was\n"
                         " being written. Stop in routine CheckWrites (module Files_routines).\n"
                         "\n Brinova cannot continue"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("successfully"), std::string::npos) << r.out;
    // BRN.rs1 is what fitted under the limit; every other file ends on the problem at whose end
    // the failure was found, as the complete run wrote it.
    const std::string rs1 = readFile(dir / "BRN.rs1");
    EXPECT_LE(rs1.size(), limit);
    EXPECT_EQ(readFile(ref / "BRN.rs1").substr(0, rs1.size()), rs1);
    const size_t n = problemsIn(dir / "BRN.rs2");
    EXPECT_GT(n, 0u);
    EXPECT_LT(n, 10u);
    for (const auto& f : ResultFiles) {
      if (f == "BRN.rs1" || f == "BRN.chk") continue;
      EXPECT_EQ(problemsIn(dir / f), n) << f;
      const std::string text = readFile(dir / f), whole = readFile(ref / f);
      EXPECT_EQ(whole.substr(0, text.size()), text) << f;
    }
    EXPECT_EQ(readFile(dir / "BRN.chk"), readFile(ref / "BRN.chk"));
  }
}

TEST(RunFiles, AConsoleThatCannotBeWrittenEndsTheRunWithStatusOneAndSaysSoOnStandardError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ScratchDir dir;
  copyModel(dir);
  dir.write("BRN.dat", SeawaterHead + seawaterLines(2, 3) + "end of data\n");
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = ::open("/dev/full", O_WRONLY), err = ::open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT, 0600);
    if (out < 0 || err < 0 || chdir(dir.path().c_str()) != 0) _exit(97);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    alarm(60);
    execl(BRINOVA_BINARY, BRINOVA_BINARY, static_cast<char*>(nullptr));
    _exit(99);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(readFile(dir / "stderr.txt"),
            "\n Error: writing to the console (standard output) has failed: No space left on device.\n");
  EXPECT_EQ(problemsIn(dir / "BRN.rs2"), 1u) << "the run ends at the first problem's end";
}

// ---------------------------------------------------------------------------------------------
// A run killed between problems.

TEST(RunFiles, ARunKilledAfterAFewProblemsLeavesEveryFileEndingOnTheSameProblem) {
  const std::string lines = seawaterLines(3, 11);
  ScratchDir ref;
  copyModel(ref);
  ref.write("BRN.dat", SeawaterHead + lines + "end of data\n");
  ASSERT_EQ(runIn(ref.path()).exitCode, 0);

  // BRN.dat is a pipe that holds back the fourth line: the run then waits for it with three
  // problems finished, and is killed there.
  ScratchDir dir;
  copyModel(dir);
  ASSERT_EQ(mkfifo((dir / "BRN.dat").c_str(), 0600), 0);
  const pid_t run = fork();
  if (run == 0) {
    const int fd = ::open((dir / "console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || chdir(dir.path().c_str()) != 0) _exit(97);
    dup2(fd, STDOUT_FILENO);
    alarm(60);
    execl(BRINOVA_BINARY, BRINOVA_BINARY, static_cast<char*>(nullptr));
    _exit(99);
  }
  // Opened for reading as well, so that the opening cannot wait for a run that never starts.
  std::FILE* pipe = fdopen(::open((dir / "BRN.dat").c_str(), O_RDWR), "w");
  ASSERT_NE(pipe, nullptr);
  std::fputs((SeawaterHead + lines).c_str(), pipe);
  std::fflush(pipe);
  // Until BRN.rs5.csv, the last file written for a problem, shows the third one.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(fs::exists(dir / "BRN.rs5.csv") && problemsIn(dir / "BRN.rs5.csv") == 3) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(run, SIGKILL);
  int status = 0;
  waitpid(run, &status, 0);
  std::fclose(pipe);
  ASSERT_TRUE(WIFSIGNALED(status));
  for (const auto& f : ResultFiles) EXPECT_EQ(readFile(dir / f), readFile(ref / f)) << f;
}

// ---------------------------------------------------------------------------------------------
// Pipes in place of the input files.

TEST(RunFiles, AModelFileOrBRNdatGivenAsAPipeIsReadToItsEnd) {
  // BRN.dat without its end marker and BRN.con are read to the end of the file, which a pipe
  // reaches only when no one holds it open for writing.
  ScratchDir ref;
  copyModel(ref);
  const std::string dat = SeawaterHead + seawaterLines(2, 5);
  ref.write("BRN.dat", dat);
  ref.write("BRN.con", " Test ::: F\n");
  ASSERT_EQ(runIn(ref.path()).exitCode, 0);
  for (const std::string piped : {"BRN.dat", "Pitzer.mst", "BRN.con"}) {
    SCOPED_TRACE(piped);
    ScratchDir dir;
    copyModel(dir);
    dir.write("BRN.dat", dat);
    dir.write("BRN.con", " Test ::: F\n");
    const std::string content = readFile(dir / piped);
    fs::remove(dir / piped);
    ASSERT_EQ(mkfifo((dir / piped).c_str(), 0600), 0);
    const pid_t writer = fork();
    if (writer == 0) {
      std::FILE* f = std::fopen((dir / piped).c_str(), "w");
      if (f) std::fputs(content.c_str(), f), std::fclose(f);
      _exit(0);
    }
    const RunResult r = runIn(dir.path(), RLIM_INFINITY, false, 30);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(r.signal, 0) << "the run did not reach the end of the pipe";
    EXPECT_EQ(r.exitCode, 0) << r.out;
    for (const auto& f : ResultFiles) EXPECT_EQ(readFile(dir / f), readFile(ref / f)) << f;
  }
}

TEST(RunFiles, InputsAreToldApartByTheFileAndNotByTheName) {
  // Inputs given as links to /dev/fd (standard input, process substitutions) are pipes that have
  // no path of their own; two names of one file, on the other hand, are one file.
  ScratchDir ref;
  copyModel(ref);
  const std::string dat = SeawaterHead + seawaterLines(2, 3);
  ref.write("BRN.dat", dat);
  ASSERT_EQ(runIn(ref.path()).exitCode, 0);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> piped;  // file and the descriptor it is given on
  };
  const Case cases[] = {
      {"BRN.dat from standard input, Pitzer.mst by a process substitution", {{"BRN.dat", 0}, {"Pitzer.mst", 5}}},
      {"the three model files", {{"Pitzer.mst", 5}, {"Pitzer.par", 6}, {"Pitzer.rcn", 7}}},
      {"every input", {{"BRN.dat", 0}, {"Pitzer.mst", 5}, {"Pitzer.par", 6}, {"Pitzer.rcn", 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    copyModel(dir);
    dir.write("BRN.dat", dat);
    std::string source, command = "'" BRINOVA_BINARY "'";
    for (const auto& [name, fd] : c.piped) {
      fs::rename(dir / name, dir / (name + ".in"));
      fs::create_symlink("/dev/fd/" + std::to_string(fd), dir / name);
      if (fd == 0)
        source = "cat '" + name + ".in' | ";
      else
        command += " " + std::to_string(fd) + "< <(cat '" + name + ".in')";
    }
    command = source + command;
    const TestSupport::RunResult r = TestSupport::runCommand("bash -c \"" + command + "\"", dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    for (const auto& f : ResultFiles) EXPECT_EQ(readFile(dir / f), readFile(ref / f)) << f;
  }

  // A result file that is a second name of BRN.dat would empty it: the run refuses it.
  ScratchDir dir;
  copyModel(dir);
  dir.write("BRN.dat", dat);
  fs::create_hard_link(dir / "BRN.dat", dir / "BRN.rs2");
  const RunResult r = runIn(dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("\n Error: file BRN.rs2 is already open, and cannot be opened\n"), std::string::npos) << r.out;
  EXPECT_EQ(readFile(dir / "BRN.dat"), dat);
}

// ---------------------------------------------------------------------------------------------
// Records longer than their reader takes, white-space and comment lines.

TEST(RunFiles, ALongLineStopsTheRunUnlessWhatLiesBeyondItsLengthIsBlankOrComment) {
  struct Case {
    std::string name;
    std::string file;     // BRN.dat or Pitzer.mst
    std::string line;     // added as the second problem line, or as the master file's first line
    std::string message;  // empty: the run goes on
  };
  const std::string text = "298.15 35.0";
  const Case cases[] = {
      {"blanks then data", "BRN.dat", std::string(2500, ' ') + text, "line 4 of file BRN.dat is 2511"},
      {"data beyond the length", "BRN.dat", text + std::string(2489, ' ') + "0.5", "line 4 of file BRN.dat is 2503"},
      {"blanks and tabs beyond", "BRN.dat", text + std::string(3000, ' ') + "\t\t", ""},
      {"a long comment", "BRN.dat", "# " + std::string(5000, 'c'), ""},
      {"a long line with its # after blanks", "BRN.dat", "  # " + std::string(5000, 'c'),
       "line 4 of file BRN.dat is 5004"},
      {"a long master line", "Pitzer.mst", std::string(800, 'x'), "line 1 of file Pitzer.mst is 800"},
      {"a long master comment", "Pitzer.mst", "! " + std::string(800, 'x'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    copyModel(dir);
    if (c.file == "BRN.dat") {
      dir.write("BRN.dat", SeawaterHead + "298.15 35.0\n" + c.line + "\n308.15 30.0\nend of data\n");
    } else {
      dir.write("BRN.dat", SeawaterHead + "298.15 35.0\nend of data\n");
      dir.write(c.file, c.line + "\n" + readFile(dir / c.file));
    }
    const RunResult r = runIn(dir.path());
    if (c.message.empty()) {
      EXPECT_EQ(r.exitCode, 0) << r.out;
      EXPECT_EQ(problemsIn(dir / "BRN.rs2"), c.file == "BRN.dat" ? 2u + c.line.starts_with("298") : 1u);
      continue;
    }
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find(" Error: " + c.message + " characters long,\n but only its first "), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("characters can be read, and what lies\n beyond them is not blank. Stop in "),
              std::string::npos)
        << r.out;
  }
}

TEST(RunFiles, WhiteSpaceLinesAreBlankAndOnlyTheFirstColumnMakesAComment) {
  // Lines of white space (a CRLF one among them) and comments in column 1 are passed over; a
  // comment marker after blanks is text of a problem line, and this one holds the end marker.
  ScratchDir dir;
  copyModel(dir);
  dir.write("BRN.dat", "\t\n" + SeawaterHead + "\t\n\f\n \t \f\v \n298.15 35.0\n! a note\n#\tend of data\n"
                           "\r\n  \t\n308.15 30.0\n \t\n   ! end of data after blanks\n288.15 33.0\n");
  RunResult r = runIn(dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("A total of 2 problems have been"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("reached the marker for the end of the"), std::string::npos) << r.out;
  EXPECT_EQ(problemsIn(dir / "BRN.rs2"), 2u);

  // Indented, the "#" is a word among the numbers of the second problem.
  dir.write("BRN.dat", SeawaterHead + "298.15 35.0\n! a note\n  # 298.15 2.0 2.0\n308.15 30.0\nend of data\n");
  r = runIn(dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find(" There was a failure trying to read values from line 2 of\n"
                       " the input data, which begins with the following characters:\n"
                       " \"  # 298.15 2.0 2.0\". Only numbers are expected.\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(problemsIn(dir / "BRN.rs2"), 1u);
}

// ---------------------------------------------------------------------------------------------
// Input that the activity model cannot compute with or the result files cannot show.

TEST(RunFiles, SubnormalMolalitiesAreRefusedWhenTheProblemLineIsRead) {
  ScratchDir dir;
  copyModel(dir, "NaCl");
  dir.write("BRN.dat", "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n"
                       "298.15 1.0 1.0\n298.15 1e-4940 1e-4940\nend of data\n");
  const RunResult r = runIn(dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("\n Error: one or more input molalities (or amount contents)\n"
                       " on line 2 of the input data is greater than 0 but smaller than the\n"
                       " smallest number that the result files can show (1.0E-999).\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(problemsIn(dir / "BRN.rs2"), 1u);
  EXPECT_EQ(readFile(dir / "BRN.rs2").find("NaN"), std::string::npos);
}

TEST(RunFiles, MolalitiesThatTheReaderTurnsIntoZeroAreRefusedAndZerosAreNot) {
  struct Case {
    const char* what;
    int compositionType;
    const char* line;     // the second problem of a NaCl batch
    const char* message;  // empty: the line is taken
  };
  const char* const tiny = " on line 2 of the input data is greater than 0 but smaller than the\n";
  const char* const negative = " on line 2 of the input data is either less than 0 or\n";
  const Case cases[] = {
      {"below the smallest subnormal", 1, "298.15 1e-5000 1e-5000", tiny},
      {"one of two, with a D exponent", 1, "298.15 1.0 1D-6000", tiny},
      {"through a repeat count", 1, "298.15 2*1.5E-5000", tiny},
      {"an amount content", 2, "298.15 0.05 1e-5000", tiny},
      {"with a leading plus", 1, "298.15 0.05 +1e-5000", tiny},
      {"below 0", 1, "298.15 -1e-5000 1e-5000", negative},
      {"zeros with exponents", 1, "298.15 0.00E-5000 -0.0e-9999", ""},
      {"plain zeros", 1, "298.15 0 0.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    copyModel(dir, "NaCl");
    dir.write("BRN.dat", "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): " +
                             std::to_string(c.compositionType) + "\n298.15 0.05 0.05\n" + c.line + "\nend of data\n");
    const RunResult r = runIn(dir.path());
    const bool refused = *c.message != 0;
    EXPECT_EQ(r.exitCode, refused ? 1 : 0) << r.out;
    if (refused) {
      EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    EXPECT_EQ(problemsIn(dir / "BRN.rs2"), refused ? 1u : 2u);
  }
}

TEST(RunFiles, ValuesBelowWhatTheResultFilesShowAndMolalitiesOverTheLimitAreRefused) {
  struct Case {
    const char* what;
    const char* model;
    int compositionType;
    const char* line;     // the second problem
    const char* message;  // empty: the line is taken
  };
  const char* const tiny = " on line 2 of the input data is greater than 0 but smaller than the\n"
                           " smallest number that the result files can show (1.0E-999).\n";
  const char* const salinity = " Error: the salinity on line 2 of the input data is\n";
  const char* const range = " on line 2 of the input data is either less than 0 or\n"
                            " exceeds the maximum permitted value of  25.00. (Previous\n";
  const Case cases[] = {
      {"a salinity of 1e-2470", "seawater", 3, "298.15 1e-2470", salinity},
      {"a salinity of 1e-2500", "seawater", 3, "298.15 1e-2500", salinity},
      {"molalities of 1e-2500", "NaCl", 1, "298.15 1e-2500 1e-2500", tiny},
      {"a molality just below 1E-999", "NaCl", 1, "298.15 9.99e-1000 9.99e-1000", tiny},
      {"molalities of 1E-999", "NaCl", 1, "298.15 1e-999 1e-999", ""},
      {"amount contents of 1e-2470", "NaCl", 2, "298.15 1e-2470 1e-2470", tiny},
      {"16 mol per kg of solution, 246 per kg of water", "NaCl", 2, "298.15 16 16", range},
      {"10 mol per kg of solution, 24.1 per kg of water", "NaCl", 2, "298.15 10 10", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    copyModel(dir, c.model);
    const std::string first = c.compositionType == 3 ? "298.15 35.0" : "298.15 0.05 0.05";
    dir.write("BRN.dat", "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): " +
                             std::to_string(c.compositionType) + "\n" + first + "\n" + c.line + "\nend of data\n");
    const RunResult r = runIn(dir.path());
    const bool refused = *c.message != 0;
    EXPECT_EQ(r.exitCode, refused ? 1 : 0) << r.out;
    if (refused) {
      EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
      EXPECT_EQ(r.out.find("This should not occur"), std::string::npos) << r.out;
    }
    EXPECT_EQ(problemsIn(dir / "BRN.rs2"), refused ? 1u : 2u);
    // What is taken is shown: no field of the problems' lines is asterisks.
    const auto lines = readLines(dir / "BRN.rs2");
    for (size_t i = 6; i < lines.size(); ++i) EXPECT_EQ(lines[i].find('*'), std::string::npos) << lines[i];
  }
}

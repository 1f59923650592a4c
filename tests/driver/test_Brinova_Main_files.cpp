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

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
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
    const pid_t writer = TestSupport::feedPipeOnce(dir / piped, content);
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
  EXPECT_NE(r.out.find("\n Error: result file ./BRN.rs2 is another name of input file\n ./BRN.dat,"), std::string::npos)
      << r.out;
  EXPECT_EQ(readFile(dir / "BRN.dat"), dat);
}

// ---------------------------------------------------------------------------------------------
// Result files that are inputs under another name, and names the system cannot look up.

namespace {

//! Every file that a run of the sensitivity example reads, by the names the run reads them.
const std::vector<std::string> SensitivityInputs = {
    "BRN.dat",    "BRN.con",    "BRN.sen",          "Pitzer.mst",
    "Pitzer.par", "Pitzer.rcn", "seawater/Uncert.mst", "seawater/binary/bc_na_cl.dat",
    "seawater/binary/bc_mg_so4.dat", "seawater/lnk/lnk_carbonate.dat"};
const std::vector<std::string> TraceInputs = {"BRN.dat", "BRN.con", "Pitzer.mst", "Pitzer.par", "Pitzer.rcn"};

//! A copy of an example folder made of files (links in it followed), with a BRN.con that
//! writes BRN.dia.
void copyExample(const ScratchDir& dir, const std::string& example) {
  fs::copy(fs::path(BRINOVA_EXAMPLES) / example, dir.path(), fs::copy_options::recursive);
  dir.write("BRN.con", " Test ::: T\n");
}

std::vector<std::string> contents(const ScratchDir& dir, const std::vector<std::string>& names) {
  std::vector<std::string> c;
  for (const std::string& n : names) c.push_back(readFile(dir / n));
  return c;
}

//! Every entry under dir, by its path from dir, with what it holds: a file its text, a link the
//! name it holds (not followed), a directory nothing.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).string();
    if (e.is_symlink()) entries[name] = "link to " + fs::read_symlink(e.path()).string();
    else if (e.is_directory()) entries[name] = "directory";
    else entries[name] = "file: " + readFile(e.path());
  }
  return entries;
}

//! What differs between two snapshots of a folder, one line for each entry.
std::vector<std::string> changes(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> d;
  for (const auto& [name, what] : after) {
    const auto it = before.find(name);
    if (it == before.end()) d.push_back(name + " created");
    else if (it->second != what) d.push_back(name + " changed");
  }
  for (const auto& [name, what] : before)
    if (!after.contains(name)) d.push_back(name + " removed");
  return d;
}

//! The message of OpenFile for an input that cannot be opened, up to its reason.
std::string openFailure(const std::string& file, int unit, int ios) {
  return " Error: there has been a failure when opening file ./" + file + "\n for connection to unit number " +
         std::to_string(unit) + ". The value of IOSTAT\n is " + std::to_string(ios) +
         ". Stop in routine OpenFile (module Files_routines).\n";
}

} // namespace

TEST(RunFiles, AResultFileThatIsAnInputUnderAnotherNameIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* result;
    const char* input;
    bool hardLink;  // else the result file is a symbolic link to the input
    const char* example = "seawater_sensitivities";
  };
  // Whether BRN.rs4, BRN.rs5 and the trace file are opened is known only once the model is read:
  // their names are compared with the inputs in every run, also where the run would not open them.
  const Case cases[] = {
      {"BRN.rs1", "BRN.dat", false},
      {"BRN.rs1", "BRN.dat", true},
      {"BRN.rs2", "Pitzer.mst", false},
      {"BRN.rs2.csv", "Pitzer.par", true},
      {"BRN.chk", "Pitzer.par", false},
      {"BRN.rs4", "Pitzer.rcn", false},
      {"BRN.rs4.csv", "BRN.con", true},
      {"BRN.rs5", "BRN.sen", false},
      {"BRN.rs5.csv", "seawater/Uncert.mst", true},
      {"BRN.rs1", "seawater/Uncert.mst", false},
      {"BRN.rs1", "seawater/binary/bc_na_cl.dat", false},
      {"BRN.rs4", "seawater/lnk/lnk_carbonate.dat", true},
      {"BRN.dia", "BRN.con", false},
      {"BRN.dia", "BRN.dat", true},
      {"BRN_trace.res", "Pitzer.rcn", false, "model4_trace"},
      {"BRN_trace.res", "BRN.dat", true, "model4_trace"},
      {"BRN.rs5", "Pitzer.mst", true, "model4_trace"},
      {"BRN_trace.res", "BRN.sen", false},
      {"BRN.rs4", "Pitzer.mst", false, "NaCl"},
      {"BRN.rs5.csv", "BRN.dat", true, "NaCl"},
  };
  // The folders of a complete earlier run, whose result files a refused run must leave as they are.
  std::map<std::string, ScratchDir> earlier;
  for (const char* example : {"seawater_sensitivities", "model4_trace", "NaCl"}) {
    copyExample(earlier[example], example);
    ASSERT_EQ(runIn(earlier[example].path()).exitCode, 0) << example;
  }
  for (const Case& c : cases) {
    for (const bool lEarlier : {false, true}) {
      SCOPED_TRACE(std::string(c.example) + ": " + c.result + (c.hardLink ? " a hard link to " : " a link to ") +
                   c.input + (lEarlier ? ", the results of an earlier run beside it" : ", no results yet"));
      ScratchDir dir;
      if (lEarlier) {
        fs::copy(earlier.at(c.example).path(), dir.path(), fs::copy_options::recursive);
        fs::remove(dir / c.result);
      } else {
        copyExample(dir, c.example);
      }
      const std::string example(c.example);
      const auto& inputs = example == "seawater_sensitivities" ? SensitivityInputs : TraceInputs;
      const std::vector<std::string> before = contents(dir, inputs);
      if (c.hardLink)
        fs::create_hard_link(dir / c.input, dir / c.result);
      else
        fs::create_symlink(c.input, dir / c.result);
      const auto entries = snapshot(dir.path());
      const RunResult r = runIn(dir.path());
      EXPECT_EQ(r.exitCode, 1) << r.out;
      EXPECT_NE(r.out.find("\n Error: result file ./" + std::string(c.result) + " is another name of input file\n ./" +
                           c.input + ", which writing it would destroy.\n Stop in routine OpenFile"),
                std::string::npos)
          << r.out;
      EXPECT_EQ(contents(dir, inputs), before);
      // No file is created, emptied or written: the folder is as the run found it.
      EXPECT_EQ(changes(entries, snapshot(dir.path())), std::vector<std::string>{});
    }
  }

  // BRN.dia is opened only by way of BRN.con: without it, a BRN.dia that is another name of an
  // input is not a file of the run.
  {
    ScratchDir dir;
    copyExample(dir, "NaCl");
    fs::remove(dir / "BRN.con");
    fs::create_symlink("BRN.dat", dir / "BRN.dia");
    const RunResult r = runIn(dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(readFile(dir / "BRN.dat"), readFile(fs::path(BRINOVA_EXAMPLES) / "NaCl/BRN.dat"));
  }

  // A result file that is a link to a file the run does not read is written through it.
  ScratchDir dir;
  copyExample(dir, "seawater_sensitivities");
  fs::create_directory(dir / "out");
  fs::create_symlink("out/results.txt", dir / "BRN.rs1");
  const RunResult r = runIn(dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  size_t n = 0;
  for (const auto& l : readLines(dir / "out/results.txt")) n += l.starts_with(" Problem no. ");
  EXPECT_EQ(n, 2u);
}

TEST(RunFiles, AnUncertaintyControlFileGivenAsAPipeIsReadOnceAndItsMatrixFilesAreKnownBeforeTheResults) {
  ScratchDir ref;
  copyExample(ref, "seawater_sensitivities");
  ASSERT_EQ(runIn(ref.path()).exitCode, 0);
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "BRN.rs1 a link to a matrix file" : "no link");
    ScratchDir dir;
    copyExample(dir, "seawater_sensitivities");
    const std::string mst = readFile(dir / "seawater/Uncert.mst");
    fs::remove(dir / "seawater/Uncert.mst");
    ASSERT_EQ(mkfifo((dir / "seawater/Uncert.mst").c_str(), 0600), 0);
    if (linked) fs::create_symlink("seawater/lnk/lnk_carbonate.dat", dir / "BRN.rs1");
    const std::vector<std::string> before = contents(dir, {"seawater/lnk/lnk_carbonate.dat"});
    // Fed once: a second reading would find the pipe empty, or wait for ever.
    const pid_t writer = TestSupport::feedPipeOnce(dir / "seawater/Uncert.mst", mst);
    const RunResult r = runIn(dir.path(), RLIM_INFINITY, false, 30);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(r.signal, 0) << "the run did not end";
    if (linked) {
      EXPECT_EQ(r.exitCode, 1) << r.out;
      EXPECT_NE(r.out.find(" Error: result file ./BRN.rs1 is another name of input file\n"
                           " ./seawater/lnk/lnk_carbonate.dat, which writing it would destroy.\n"),
                std::string::npos)
          << r.out;
      EXPECT_EQ(contents(dir, {"seawater/lnk/lnk_carbonate.dat"}), before);
    } else {
      EXPECT_EQ(r.exitCode, 0) << r.out;
      for (const auto& f : ResultFiles) EXPECT_EQ(readFile(dir / f), readFile(ref / f)) << f;
    }
  }
}

TEST(RunFiles, AnInputNameTheSystemCannotLookUpGetsTheMessageOfAFileThatCannotBeOpened) {
  // Each input is given as a link to a name of 255 characters (the longest a directory entry
  // takes: that file holds the input), of 300 and 4095 characters (the longest text a link
  // holds), or to itself; the covariance file is also named in Uncert.mst directly.
  ScratchDir ref;
  copyExample(ref, "seawater_sensitivities");
  ASSERT_EQ(runIn(ref.path()).exitCode, 0);
  const std::string tooLong = "Reason: File name too long.", loop = "Reason: Too many levels of symbolic links.";
  struct Kind {
    std::string input;                                // by the name the run reads it
    std::function<std::string(int ios)> message;      // of a name that cannot be looked up
  };
  const Kind kinds[] = {
      {"BRN.dat", [&](int ios) { return openFailure("BRN.dat", 2, ios); }},
      {"Pitzer.par", [&](int ios) { return openFailure("Pitzer.par", 1, ios); }},
      {"BRN.sen", [&](int ios) { return openFailure("BRN.sen", 1, ios); }},
      {"BRN.con", [&](int ios) { return openFailure("BRN.con", 15, ios); }},
      {"seawater/Uncert.mst",
       [](int ios) {
         return " Error: the file ./seawater/Uncert.mst could not be opened.\n The value of IOSTAT is " +
                std::to_string(ios) + ". Stop in routine UncertStart\n (module Uncert_routines).\n";
       }},
      {"seawater/lnk/lnk_carbonate.dat",
       [](int) {
         return " Failed to open covariance matrix file \"./seawater/lnk/lnk_carbonate.dat\".\n"
                " The path or the file name may be incorrect. The value of\n"
                " iFile is 3, and the total number of files to be read\n";
       }},
  };
  struct Target {
    std::string what;
    size_t length;  // of the name the link holds; 0: a link to itself
    std::string reason;  // empty: the run goes on
  };
  const Target targets[] = {{"255", 255, ""}, {"300", 300, tooLong}, {"4095", 4095, tooLong}, {"loop", 0, loop}};
  for (const Kind& k : kinds) {
    for (const Target& t : targets) {
      SCOPED_TRACE(k.input + " a link to a name of " + t.what);
      ScratchDir dir;
      copyExample(dir, "seawater_sensitivities");
      const fs::path input = dir / k.input;
      const std::string name = t.length == 0 ? input.filename().string() : std::string(t.length, 'n');
      if (t.reason.empty()) fs::rename(input, input.parent_path() / name);
      else fs::remove(input);
      fs::create_symlink(name, input);
      const RunResult r = runIn(dir.path());
      EXPECT_EQ(r.signal, 0);
      if (t.reason.empty()) {
        EXPECT_EQ(r.exitCode, 0) << r.out;
        for (const auto& f : ResultFiles) EXPECT_EQ(readFile(dir / f), readFile(ref / f)) << f;
        continue;
      }
      const int ios = t.reason == loop ? ELOOP : ENAMETOOLONG;
      EXPECT_EQ(r.exitCode, 1) << r.out;
      EXPECT_NE(r.out.find("\n" + k.message(ios)), std::string::npos) << r.out;
      EXPECT_NE(r.out.find(" " + t.reason + "\n"), std::string::npos) << r.out;
    }
  }

  // Names of the covariance file written in Uncert.mst as they stand.
  for (const size_t length : {size_t{255}, size_t{300}}) {
    SCOPED_TRACE("a matrix file name of " + std::to_string(length) + " characters in Uncert.mst");
    ScratchDir dir;
    copyExample(dir, "seawater_sensitivities");
    const std::string name(length, 'm');
    std::string mst = readFile(dir / "seawater/Uncert.mst");
    const size_t at = mst.find("lnk_carbonate.dat");
    ASSERT_NE(at, std::string::npos);
    mst.replace(at, std::strlen("lnk_carbonate.dat"), name);
    dir.write("seawater/Uncert.mst", mst);
    if (length == 255) fs::rename(dir / "seawater/lnk/lnk_carbonate.dat", dir / "seawater/lnk" / name);
    const RunResult r = runIn(dir.path());
    EXPECT_EQ(r.signal, 0);
    if (length == 255) {
      EXPECT_EQ(r.exitCode, 0) << r.out;
      for (const auto& f : ResultFiles) EXPECT_EQ(readFile(dir / f), readFile(ref / f)) << f;
      continue;
    }
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find(" Failed to open covariance matrix file \"./seawater/lnk/" + name + "\".\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(" Uncert_routines).\n " + tooLong + "\n"), std::string::npos) << r.out;
  }
}

TEST(RunFiles, ADirectoryInPlaceOfAnInputIsAFileThatCannotBeOpenedWithTheSystemsReason) {
  // Each input of the sensitivity example, a directory by its name or a link to one.
  const std::string matrix = " Failed to open covariance matrix file \"./seawater/";
  const std::string matrixEnd = ", and the total number of files to be read\n is 3. Stop in routine ReadMatrixFiles "
                                "(module\n Uncert_routines).\n";
  const std::string reason = " Reason: " + std::string(std::strerror(EISDIR)) + ".\n";
  const std::pair<std::string, std::string> inputs[] = {
      {"BRN.dat", openFailure("BRN.dat", 2, EISDIR)},
      {"BRN.con", openFailure("BRN.con", 15, EISDIR)},
      {"Pitzer.mst", openFailure("Pitzer.mst", 1, EISDIR)},
      {"Pitzer.par", openFailure("Pitzer.par", 1, EISDIR)},
      {"Pitzer.rcn", openFailure("Pitzer.rcn", 1, EISDIR)},
      {"BRN.sen", openFailure("BRN.sen", 1, EISDIR)},
      {"seawater/Uncert.mst", " Error: the file ./seawater/Uncert.mst could not be opened.\n The value of IOSTAT is " +
                                  std::to_string(EISDIR) + ". Stop in routine UncertStart\n (module Uncert_routines).\n"},
      {"seawater/binary/bc_na_cl.dat",
       matrix + "binary/bc_na_cl.dat\".\n The path or the file name may be incorrect. The value of\n iFile is 1" +
           matrixEnd},
      {"seawater/lnk/lnk_carbonate.dat",
       matrix + "lnk/lnk_carbonate.dat\".\n The path or the file name may be incorrect. The value of\n iFile is 3" +
           matrixEnd},
  };
  for (const auto& [input, message] : inputs) {
    for (const bool linked : {false, true}) {
      SCOPED_TRACE(input + (linked ? " a link to a directory" : " a directory"));
      ScratchDir dir;
      copyExample(dir, "seawater_sensitivities");
      fs::remove(dir / input);
      if (linked) {
        fs::create_directory(dir / "folder");
        fs::create_directory_symlink(fs::relative(dir / "folder", (dir / input).parent_path()), dir / input);
      } else {
        fs::create_directory(dir / input);
      }
      const RunResult r = runIn(dir.path());
      EXPECT_EQ(r.signal, 0);
      EXPECT_EQ(r.exitCode, 1) << r.out;
      EXPECT_NE(r.out.find("\n" + message + reason), std::string::npos) << r.out;
      EXPECT_TRUE(fs::is_directory(dir / input));
    }
  }
}

TEST(RunFiles, AnUncertaintyControlFileThatEndsEarlySaysWhereItEnds) {
  ScratchDir dir;
  copyExample(dir, "seawater_sensitivities");
  std::string mst = readFile(dir / "seawater/Uncert.mst");
  mst.resize(mst.find("4. Files"));
  dir.write("seawater/Uncert.mst", mst);
  const std::string endLine = std::to_string(std::count(mst.begin(), mst.end(), '\n') + 1);
  const RunResult r = runIn(dir.path());
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("\n Error: the end of file Uncert.mst was reached at line " + endLine + "\n"
                       " before the start of section 4. Stop in routine\n ReadMaster (module Uncert_routines).\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("should not occur"), std::string::npos) << r.out;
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

TEST(RunFiles, ALineWithoutEndStopsTheRunWithItsFileAndLineReleaseOnly) {
  // /dev/zero as BRN.dat (its head read by the line reader), and a pipe whose second problem line
  // has no end: each reader gives up at its limit, half a gigabyte that it passes over without
  // holding.
  struct Case {
    const char* what;
    std::string file;
    bool lDevZero;
    std::string message;  // the head of the message; then the limit and where it stopped
  };
  const std::string limit = " its first 536870912 characters, far more than a line of this file holds:\n";
  const Case cases[] = {
      {"BRN.dat from /dev/zero", "BRN.dat", true, " Error: line 1 of file BRN.dat has not ended within\n"},
      {"a problem line of BRN.dat without end", "BRN.dat", false,
       " Error: line 4 of file BRN.dat has not ended within\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    copyModel(dir);
    dir.write("BRN.dat", SeawaterHead + "298.15 35.0\nend of data\n");
    const pid_t writer = TestSupport::endlessInput(dir / c.file, c.lDevZero, "298.15 35.0 ", SeawaterHead + "298.15 35.0\n");
    const RunResult r = runIn(dir.path(), RLIM_INFINITY, false, 60);
    TestSupport::stopWriter(writer);
    EXPECT_EQ(r.signal, 0) << "the run did not end on its own";
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find(c.message + limit), std::string::npos) << r.out;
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

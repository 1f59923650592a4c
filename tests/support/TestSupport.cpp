/*
 * Gives tests their comparisons, scratch files and child processes. The comparisons return
 * assertion results that carry both values or the first difference, for the macros of the header
 * to report. Commands run through a shell with their output collected until it ends, while pipe
 * writers are forked and left running beside the test, which ends them through stopWriter. Scratch
 * directories and fixtures supply the files that these work on.
 */
#include "support/TestSupport.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace TestSupport {

// 36 significant digits are enough to tell any two different binary128 values apart.
std::string show(real16 x) { return Real::toText(x, "%.36Qg"); }

::testing::AssertionResult RelClose(const char* ea, const char* eb, const char* et, real16 a, real16 b,
                                    real16 relTol) {
  // The larger magnitude is the scale, so swapping a and b changes nothing: 100 and 101 differ by
  // 1/101, about 0.0099, and pass at 0.01. Two zeros pass because the test is <=, and a NaN fails
  // since its comparison is false.
  const real16 scale = max(abs(a), abs(b));
  if (abs(a - b) <= relTol * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ea << " and " << eb << " differ by more than " << et << " relative:\n  "
                                       << ea << " = " << show(a) << "\n  " << eb << " = " << show(b)
                                       << "\n  relative difference = "
                                       << show(scale > 0 ? abs(a - b) / scale : abs(a - b));
}

::testing::AssertionResult AbsClose(const char* ea, const char* eb, const char* et, real16 a, real16 b,
                                    real16 absTol) {
  if (abs(a - b) <= absTol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ea << " and " << eb << " differ by more than " << et << ":\n  " << ea
                                       << " = " << show(a) << "\n  " << eb << " = " << show(b)
                                       << "\n  difference = " << show(a - b);
}

::testing::AssertionResult BitEqual(const char* ea, const char* eb, real16 a, real16 b) {
  // Compares the bytes, not the values: 0 and -0 differ here although == holds, and a NaN equals a
  // NaN of the same bits.
  if (std::memcmp(&a, &b, sizeof a) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ea << " and " << eb << " are not the same binary128 value:\n  " << ea
                                       << " = " << show(a) << "\n  " << eb << " = " << show(b);
}

ScratchDir::ScratchDir() {
  std::random_device rd;
  for (;;) {
    path_ = fs::temp_directory_path() / ("brinova-test-" + std::to_string(rd()));
    // create_directory returns false when the directory already exists; another number is then
    // tried, so that no two objects share a directory.
    if (fs::create_directory(path_)) break;
  }
}

ScratchDir::~ScratchDir() {
  // With an error code remove_all reports a failed removal without throwing, which in a destructor
  // would end the program.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& name, const std::string& content) const {
  std::ofstream f(path_ / name, std::ios::binary);
  f << content;
}

void ScratchDir::copyFixture(const std::string& fixtureName, const std::string& newName) const {
  fs::path src = fixture(fixtureName);
  fs::copy_file(src, path_ / (newName.empty() ? src.filename().string() : newName),
                fs::copy_options::overwrite_existing);
}

std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> readLines(const fs::path& p) {
  std::vector<std::string> lines;
  std::ifstream f(p, std::ios::binary);
  std::string line;
  while (std::getline(f, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> fields(const std::string& line, char separator) {
  std::vector<std::string> out;
  std::istringstream in(line);
  if (separator == ' ') {
    for (std::string f; in >> f;) out.push_back(f);
  } else {
    for (std::string f; std::getline(in, f, separator);) out.push_back(f);
  }
  return out;
}

pid_t feedPipeOnce(const fs::path& fifo, const std::string& text) {
  const pid_t writer = fork();
  if (writer == 0) {
    // Opening a pipe for writing blocks until a reader opens it. That wait takes place in the
    // child, so the caller can go on to start the reader.
    std::FILE* f = std::fopen(fifo.c_str(), "wb");
    if (f) std::fputs(text.c_str(), f), std::fclose(f);
    _exit(0);
  }
  return writer;
}

pid_t feedPipeEndlessly(const fs::path& fifo, const std::string& block, const std::string& first) {
  const pid_t writer = fork();
  if (writer == 0) {
    signal(SIGPIPE, SIG_IGN);  // the reader's close ends the writes with EPIPE
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd < 0 || (!first.empty() && ::write(fd, first.data(), first.size()) <= 0)) _exit(0);
    // Whole blocks are added until there are at least 65,536 bytes: a block of 100 bytes is
    // repeated 656 times, giving 65,600.
    std::string many;  // the block repeated, so that the pipe is fed with few writes
    while (many.size() < (size_t{64} << 10)) many += block;
    while (::write(fd, many.data(), many.size()) > 0) {
    }
    _exit(0);
  }
  return writer;
}

pid_t endlessInput(const fs::path& file, bool lDevZero, const std::string& block, const std::string& first) {
  // Neither a link nor a pipe can be created where a file of that name exists.
  fs::remove(file);
  if (lDevZero) {
    fs::create_symlink("/dev/zero", file);
    return -1;
  }
  if (mkfifo(file.c_str(), 0600) != 0) {
    ADD_FAILURE() << "mkfifo " << file;
    return -1;
  }
  return feedPipeEndlessly(file, block, first);
}

void stopWriter(pid_t writer) {
  // The guard matters beyond saving a call: kill with -1 signals every process the user may
  // signal, and with 0 the whole process group of the test.
  if (writer <= 0) return;
  kill(writer, SIGKILL);
  // Reaps the child, which would otherwise remain a zombie until the test program ends.
  waitpid(writer, nullptr, 0);
}

fs::path fixture(const std::string& relative) { return fs::path(BRINOVA_FIXTURES) / relative; }

RunResult runCommand(const std::string& command, const fs::path& dir) {
  // When cd fails, the command is not run and the failure of cd becomes the exit code.
  const std::string cmd = "cd '" + dir.string() + "' && " + command + " </dev/null 2>&1";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // The output has been read to its end by now, so the command cannot be blocked on a full pipe
  // while pclose waits for it.
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

RunResult runBrinova(const fs::path& dir, const std::vector<std::string>& args) {
  // The single quotes keep blanks and wildcards in an argument from being interpreted by the
  // shell.
  std::string cmd = "'" BRINOVA_BINARY "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  return runCommand(cmd, dir);
}

::testing::AssertionResult MatchesGolden(const std::string& actual, const fs::path& golden) {
  const char* update = std::getenv("BRINOVA_UPDATE_GOLDEN");
  // In update mode nothing is compared: the actual text becomes the golden file and the check
  // passes.
  if (update && std::string(update) == "1") {
    std::ofstream f(golden, std::ios::binary);
    f << actual;
    return ::testing::AssertionSuccess();
  }
  if (!fs::exists(golden)) return ::testing::AssertionFailure() << "golden file " << golden << " is missing";
  const std::string expected = readFile(golden);
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t line = 1, col = 1;
  for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (actual[i] != expected[i]) break;
    if (actual[i] == '\n') { ++line; col = 1; } else { ++col; }
  }
  auto lineAt = [](const std::string& s, size_t l) {
    std::istringstream in(s);
    std::string t;
    for (size_t k = 0; k < l && std::getline(in, t); ++k) {}
    return t;
  };
  return ::testing::AssertionFailure() << "differs from " << golden << " at line " << line << ", column " << col
                                       << "\n  expected: [" << lineAt(expected, line) << "]\n  actual:   ["
                                       << lineAt(actual, line) << "]";
}

} // namespace TestSupport

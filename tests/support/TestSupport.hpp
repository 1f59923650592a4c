// TestSupport.hpp
// Shared test helpers: closeness checks for binary128 values (GoogleTest prints __float128 as 0
// and EXPECT_NEAR goes through double), scratch directories, file reading and running the real
// binary in a working directory.
#pragma once
#include <sys/types.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Real.hpp"

namespace TestSupport {

std::string show(real16 x);  // "%.36Qg"

::testing::AssertionResult RelClose(const char* ea, const char* eb, const char* et, real16 a, real16 b,
                                    real16 relTol);
::testing::AssertionResult AbsClose(const char* ea, const char* eb, const char* et, real16 a, real16 b,
                                    real16 absTol);
::testing::AssertionResult BitEqual(const char* ea, const char* eb, real16 a, real16 b);

//! A fresh empty directory under the system's temp directory, removed when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  //! Writes a text file in the directory.
  void write(const std::string& name, const std::string& content) const;
  //! Copies a file of tests/fixtures (relative path) into the directory, under newName if given.
  void copyFixture(const std::string& fixture, const std::string& newName = "") const;

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& p);
std::vector<std::string> readLines(const std::filesystem::path& p);
//! The fields of a line: separated by blanks (any number) when separator is ' ', else split at
//! each separator (a comma-separated line), empty fields kept.
std::vector<std::string> fields(const std::string& line, char separator = ' ');
std::filesystem::path fixture(const std::string& relative);
//! Starts a child that writes text into the named pipe fifo once and closes it; returns its pid.
//! A reader that opens the pipe a second time finds no writer and waits for ever.
pid_t feedPipeOnce(const std::filesystem::path& fifo, const std::string& text);
//! Starts a child that writes first, then block again and again, into the named pipe until its
//! reader closes the pipe (or the child is killed); returns its pid. block must not be empty.
pid_t feedPipeEndlessly(const std::filesystem::path& fifo, const std::string& block, const std::string& first = "");
//! Makes file an input without end: a link to /dev/zero, or a named pipe fed endlessly with block
//! (after first); returns the writer's pid, or -1 where there is none.
pid_t endlessInput(const std::filesystem::path& file, bool lDevZero, const std::string& block,
                   const std::string& first = "");
//! Ends a writer that endlessInput or feedPipeOnce started (none when writer <= 0).
void stopWriter(pid_t writer);

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output and standard error together
};
//! Runs a shell command in directory dir, without input.
RunResult runCommand(const std::string& command, const std::filesystem::path& dir);
//! Runs the brinova binary with the given arguments in directory dir.
RunResult runBrinova(const std::filesystem::path& dir, const std::vector<std::string>& args = {});

//! Compares text with a golden file byte for byte; on a difference names the first differing
//! line and column. Golden files are rewritten when BRINOVA_UPDATE_GOLDEN=1 is set.
::testing::AssertionResult MatchesGolden(const std::string& actual, const std::filesystem::path& golden);

} // namespace TestSupport

#define EXPECT_REL_CLOSE(a, b, rel) EXPECT_PRED_FORMAT3(::TestSupport::RelClose, a, b, rel)
#define ASSERT_REL_CLOSE(a, b, rel) ASSERT_PRED_FORMAT3(::TestSupport::RelClose, a, b, rel)
#define EXPECT_ABS_CLOSE(a, b, tol) EXPECT_PRED_FORMAT3(::TestSupport::AbsClose, a, b, tol)
#define ASSERT_ABS_CLOSE(a, b, tol) ASSERT_PRED_FORMAT3(::TestSupport::AbsClose, a, b, tol)
#define EXPECT_BIT_EQ(a, b) EXPECT_PRED_FORMAT2(::TestSupport::BitEqual, a, b)

// ModelFilesTestSupport.hpp
// Helpers of the model-file tests: a file opened on a unit in a scratch directory, a routine run
// in a child process as the main program runs it (messages to the console), and the message
// records as the console shows them.
#pragma once
#include <string>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

namespace ModelFilesTest {

//! Unit of the model files in these tests (the one the start-up uses).
constexpr int64 unit = 1;

//! Writes content as name in dir and opens it on the test unit.
inline void openFile(const TestSupport::ScratchDir& dir, const std::string& name, const std::string& content) {
  dir.write(name, content);
  if (IO::open(unit, (dir / name).string(), "OLD") != 0) throw std::runtime_error("cannot open " + name);
}

//! Runs f in a child process with the console as message unit.
template <typename F>
TestSupport::CapturedRun inChild(F f, const std::filesystem::path& dir = {}) {
  return TestSupport::runCaptured(
      [&] {
        FatalStop_routines::iMsgUnit = IO::ConsoleUnit;
        f();
      },
      dir);
}

//! A message as the console shows it: an empty record, then each line after one blank, then
//! the closing paragraph of the fatal stop.
inline std::string message(const std::vector<std::string>& lines) {
  std::string s = "\n";
  for (const std::string& l : lines) s += (l.empty() ? "" : " " + l) + "\n";
  return s + TestSupport::closingParagraph();
}

//! Writes content as Pitzer.par, runs read(LineNo) on it in a child with the line count from 0,
//! and checks that the run stops with the message of lines.
template <typename Reader>
void expectParFileStop(const std::string& content, Reader read, const std::vector<std::string>& lines) {
  TestSupport::ScratchDir dir;
  const auto run = inChild([&] {
    openFile(dir, "Pitzer.par", content);
    int64 LineNo = 0;
    read(LineNo);
  });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, message(lines));
}

//! The same without the leading empty record.
inline std::string messageNoGap(const std::vector<std::string>& lines) { return message(lines).substr(1); }

//! Text blank-padded to n characters (the quoted line of many messages).
inline std::string pad(const std::string& s, size_t n) { return s.size() >= n ? s.substr(0, n) : s + std::string(n - s.size(), ' '); }

} // namespace ModelFilesTest

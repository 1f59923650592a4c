// CatalogueTestSupport.hpp
// Helpers of the catalogue and equation-list tests: capture of the message unit across the end
// of a run; the current chemical system set up from symbols.
#pragma once
#include <string>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "support/CurrentSystem.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

namespace CatalogueTest {

//! How a call ended: the exit status of the run (0 when it did not stop) and what it wrote to
//! the console, its message unit.
struct Outcome {
  bool stopped = false;
  int status = 0;
  std::string text;
  //! The text ends with the closing paragraph of the fatal stop.
  bool paragraph() const {
    const std::string p = TestSupport::closingParagraph();
    return text.size() >= p.size() && text.compare(text.size() - p.size(), p.size(), p) == 0;
  }
  //! The text before the closing paragraph (all of it for a plain stop).
  std::string message() const {
    return paragraph() ? text.substr(0, text.size() - TestSupport::closingParagraph().size()) : text;
  }
};

//! Runs f in a child process as the main program runs the model, messages to the console.
template <typename F>
Outcome capture(F f) {
  const TestSupport::CapturedRun run = TestSupport::runCaptured([&] {
    FatalStop_routines::iMsgUnit = IO::ConsoleUnit;
    f();
  });
  return Outcome{run.exitCode != 0, run.exitCode, run.console};
}

//! f, run as capture runs it, ends the run through the fatal stop: exit status 1, this message,
//! then the closing paragraph. what names the case in a failure.
template <typename F>
void expectFatalStop(F f, const std::string& message, const std::string& what = "") {
  const Outcome r = capture(f);
  EXPECT_TRUE(r.stopped) << what;
  EXPECT_EQ(r.status, 1) << what;
  EXPECT_TRUE(r.paragraph()) << what;
  EXPECT_EQ(r.message(), message) << what;
}

//! f, run as capture runs it, ends the run with the plain stop: exit status 1 and this text,
//! without the closing paragraph. what names the case in a failure.
template <typename F>
void expectPlainStop(F f, const std::string& text, const std::string& what = "") {
  const Outcome r = capture(f);
  EXPECT_TRUE(r.stopped) << what;
  EXPECT_EQ(r.status, 1) << what;
  EXPECT_FALSE(r.paragraph()) << what;
  EXPECT_EQ(r.text, text) << what;
}

//! Runs f in this process, its messages to a scratch file, for tests of the state a stop leaves.
template <typename F>
void stopHere(F f) {
  constexpr int64 unit = 91;
  TestSupport::ScratchDir dir;
  IO::open(unit, (dir / "messages.txt").string(), "REPLACE");
  const int64 saved = FatalStop_routines::iMsgUnit;
  FatalStop_routines::iMsgUnit = unit;
  try {
    f();
  } catch (const FatalStop_routines::RunStop&) {
  }
  FatalStop_routines::iMsgUnit = saved;
  IO::close(unit);
}

//! Message records as written: an empty first record, then each line.
inline std::string lines(std::initializer_list<const char*> l) {
  std::string s = "\n";
  for (const char* x : l) s += std::string(x) + "\n";
  return s;
}

using TestSupport::refOf;
using TestSupport::setSystem;

} // namespace CatalogueTest

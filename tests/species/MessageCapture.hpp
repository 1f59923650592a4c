// MessageCapture.hpp
// Runs a routine that is expected to end the run with the fatal stop, with the message unit
// connected to a file of a scratch directory, and returns what was written there.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "support/TestSupport.hpp"

namespace SpeciesTest {

//! Output of f on the message unit; fails the test unless f ends in a stop with status 1.
inline std::string stopOutput(const std::function<void()>& f) {
  TestSupport::ScratchDir dir;
  const int64 unit = 61;
  const std::string path = (dir / "messages.txt").string();
  EXPECT_EQ(IO::open(unit, path, "REPLACE"), 0);
  const int64 saved = FatalStop_routines::iMsgUnit;
  FatalStop_routines::iMsgUnit = unit;
  int status = -1;
  try {
    f();
  } catch (const FatalStop_routines::RunStop& s) {
    status = s.exitStatus;
  }
  FatalStop_routines::iMsgUnit = saved;
  IO::close(unit);
  EXPECT_EQ(status, 1) << "the routine did not make the fatal stop";
  return TestSupport::readFile(path);
}

//! The message as written: an empty record, then each line after one blank.
inline std::string messageText(std::initializer_list<std::string> lines) {
  std::string t = "\n";
  for (const std::string& l : lines) t += " " + l + "\n";
  return t;
}

//! f writes exactly these lines, then the closing paragraph of the fatal stop.
inline void expectFatalMessage(const std::function<void()>& f, std::initializer_list<std::string> lines) {
  const std::string out = stopOutput(f);
  const std::string want = messageText(lines);
  EXPECT_EQ(out.substr(0, want.size()), want);
  EXPECT_EQ(out.substr(want.size(), 27), "\n Brinova cannot continue, ") << out;
}

} // namespace SpeciesTest

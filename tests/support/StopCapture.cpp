// StopCapture.cpp
#include "support/StopCapture.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

namespace TestSupport {

// Points iMsgUnit at a scratch file while f runs and puts the old unit back afterwards. Without a
// stop, status stays -1 and the check for 1 fails. The file is read before dir is destroyed, which
// deletes it.
std::string stopOutput(const std::function<void()>& f) {
  ScratchDir dir;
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
  return readFile(path);
}

std::vector<std::string> stopMessage(const std::function<void()>& f) {
  const std::string out = stopOutput(f);
  const std::string paragraph = closingParagraph();
  const size_t at = out.rfind(paragraph);
  // The paragraph must be the very end of the output. This failure does not return: when the
  // paragraph is absent, at is npos and lines takes the whole output.
  if (at == std::string::npos || at + paragraph.size() != out.size()) ADD_FAILURE() << "no closing paragraph";
  std::vector<std::string> lines;
  std::istringstream in(out.substr(0, at));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string messageText(std::initializer_list<std::string> lines) {
  std::string t = "\n";
  for (const std::string& l : lines) t += " " + l + "\n";
  return t;
}

void expectFatalMessage(const std::function<void()>& f, std::initializer_list<std::string> lines) {
  const std::string out = stopOutput(f);
  const std::string want = messageText(lines);
  EXPECT_EQ(out.substr(0, want.size()), want);
  // The 27 characters are the newline of the empty record and the next record up to the blank
  // after its comma.
  EXPECT_EQ(out.substr(want.size(), 27), "\n Brinova cannot continue, ") << out;
}

} // namespace TestSupport

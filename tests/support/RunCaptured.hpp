// RunCaptured.hpp
// Runs a piece of the program in a child process the way the main program runs it: a stop
// (FatalStop_routines::RunStop) ends it with its exit status after every unit has been flushed
// and closed. What it writes to the console is captured, so a test can compare the whole text
// of a message and the exit status.
#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

namespace TestSupport {

struct CapturedRun {
  int exitCode = -1;    // status of the child; 0 when body returned
  std::string console;  // everything written to the console (standard output)
};

//! Runs body in a child process, in directory dir when one is given.
CapturedRun runCaptured(const std::function<void()>& body, const std::filesystem::path& dir = {});

//! The records joined as the console shows them, each followed by a newline.
std::string records(std::initializer_list<std::string> lines);

//! The six records that the fatal stop writes after a message.
std::string closingParagraph();

} // namespace TestSupport

// StopCapture.hpp
// Runs, in this process, a routine that is expected to end the run with the fatal stop, with the
// message unit connected to a file of a scratch directory, and returns what was written there.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace TestSupport {

//! Output of f on the message unit; fails the test unless f ends in a stop with status 1.
std::string stopOutput(const std::function<void()>& f);

//! The records of f's message: those written before the closing paragraph of the fatal stop, the
//! empty first record included; fails the test when the paragraph does not follow.
std::vector<std::string> stopMessage(const std::function<void()>& f);

//! The message as written: an empty record, then each line after one blank.
std::string messageText(std::initializer_list<std::string> lines);

//! f writes exactly these lines, then the closing paragraph of the fatal stop.
void expectFatalMessage(const std::function<void()>& f, std::initializer_list<std::string> lines);

} // namespace TestSupport

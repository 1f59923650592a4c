/*
 * Forks a child that runs the body with standard output sent to a temporary file, then waits for
 * it and returns its exit status and the file's text. A stop gives its own status and any other
 * exception 99, and what the body changes in memory stays in the child. The text builders below
 * give expected output to compare with.
 */
#include "support/RunCaptured.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "support/TestSupport.hpp"

namespace TestSupport {

CapturedRun runCaptured(const std::function<void()>& body, const std::filesystem::path& dir) {
  CapturedRun result;
  char name[] = "/tmp/brinova-console-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return result;
  // Nothing buffered in this process may be written twice by the child.
  IO::flushAll();
  std::fflush(nullptr);
  std::cout.flush();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fd, STDOUT_FILENO);
    int status = 0;
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(98);
    try {
      body();
    } catch (const FatalStop_routines::RunStop& stop) {
      status = stop.exitStatus;
    } catch (...) {
      status = 99;
    }
    IO::flushAll();
    IO::closeAll();
    std::cout.flush();
    std::fflush(nullptr);
    // Skips the exit handlers and static destructors inherited from the test program; it flushes
    // no stdio buffers either, hence the flushes above.
    _exit(status);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(fd);
  // A child ended by a signal has no exit status and gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.console = readFile(name);
  unlink(name);
  return result;
}

std::string records(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

std::string closingParagraph() {
  return records({
      "",
      " Brinova cannot continue, because of the issue",
      " described above. If this is an error, please correct it",
      " and try again. If, after reading the help information",
      " you still do not understand the cause, please contact",
      " the Brinova developers.",
  });
}

} // namespace TestSupport

// The one main program of brinova. So far: the command line, the loading of the model and the
// end of the run.
#include <string>
#include <string_view>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "driver/Tessel_Main.hpp"

namespace {

//! Version text and model word of the version line.
constexpr std::string_view Version = "1.1";
constexpr std::string_view ModelWord = "seawater";

//! Only the first argument counts: none runs the batch, "V" or "v" prints the version line.
void ExamineCommandLine(int argc, char** argv) {
  if (argc < 2) return;
  const std::string arg = Strings_routines::fitField(argv[1], 50);
  if (arg == "V" || arg == "v") {
    IO::write(IO::ConsoleUnit, "(1X, 7A)", "This is version number ", "\"", Version, "\"", " of the Brinova ",
              ModelWord, " model.");
    FatalStop_routines::PlainStop(0);
  }
  IO::write(IO::ConsoleUnit, "(/, 1X, A, /, 1X, A, /, 1X, A)",
            "Error: one or more unrecognised characters have been entered",
            "on the command line following the program name. Please", "correct the error and try again.");
  FatalStop_routines::PlainStop(1);
}

void Run(int argc, char** argv) {
  ExamineCommandLine(argc, argv);
  Tessel_Main::RunMode = "brn_exe";
  FatalStop_routines::iMsgUnit = IO::ConsoleUnit;
  Tessel_Main::Tessel_Start();
}

} // namespace

int main(int argc, char** argv) {
  int status = 0;
  try {
    Run(argc, argv);
  } catch (const FatalStop_routines::RunStop& stop) {
    status = stop.exitStatus;
  }
  // Whatever was written before a stop stays in its file.
  IO::flushAll();
  IO::closeAll();
  return status;
}

// The one main program of brinova: the batch of BRN.dat, run by Brinova_Main.
#include <csignal>

#include "core/FatalStop_routines.hpp"
#include "core/Files_routines.hpp"
#include "core/IO.hpp"
#include "driver/Brinova_Main.hpp"

int main(int argc, char** argv) {
  // A file grown past the size limit must fail its write (EFBIG), which the run reports, rather
  // than end the process without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  int status = 0;
  try {
    status = Brinova_Main::Run(argc, argv);
    // A run is complete only when every file has been closed without loss.
    IO::closeAll();
    Files_routines::CheckWrites();
  } catch (const FatalStop_routines::RunStop& stop) {
    status = stop.exitStatus;
  }
  // Whatever was written before a stop stays in its file.
  IO::flushAll();
  IO::closeAll();
  return status;
}

// The one main program of brinova: the batch of BRN.dat, run by Brinova_Main.
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "driver/Brinova_Main.hpp"

int main(int argc, char** argv) {
  int status = 0;
  try {
    status = Brinova_Main::Run(argc, argv);
  } catch (const FatalStop_routines::RunStop& stop) {
    status = stop.exitStatus;
  }
  // Whatever was written before a stop stays in its file.
  IO::flushAll();
  IO::closeAll();
  return status;
}

// Benchmark of the sensitivity step of one problem of examples/seawater (built-in model 2,
// salinity 35, 298.15 K): every non-zero parameter and every reaction of the system displaced to
// the six points of the stencil and re-solved, the seawater derivatives formed and written as
// the rows of TesselSensArray. Reports seconds per problem, the count of re-solves and
// milliseconds per re-solve. Run it on one core (taskset -c N).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "driver/Brinova_Main.hpp"
#include "driver/Tessel_Main.hpp"
#include "sensitivity/Sensitivity_routines.hpp"

namespace fs = std::filesystem;

namespace {

//! A working directory with the seawater model files, a one-problem BRN.dat, the BRN.sen of the
//! seawater group and the Uncert.mst that a sensitivity run needs.
fs::path makeRun() {
  const fs::path dir = fs::temp_directory_path() / ("brinova_bench_sens_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "seawater");
  const fs::path example = fs::path(BRINOVA_SOURCE_DIR) / "examples" / "seawater_sensitivities";
  for (const char* name : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn", "BRN.sen"}) fs::copy_file(example / name, dir / name);
  fs::copy_file(example / "seawater" / "Uncert.mst", dir / "seawater" / "Uncert.mst");
  std::ofstream(dir / "BRN.dat") << "Problem type (enter 0-11): 0\n"
                                 << "Enter the type of input composition (1, 2 or 3): 3\n"
                                 << "298.15  35.0\n"
                                 << "end of data\n";
  return dir;
}

void SensitivityStepSeawater(benchmark::State& state) {
  const fs::path dir = makeRun();
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  double seconds = 0;
  try {
    Brinova_Main::StartUp();
    std::string line;
    int exitStatus = 0;
    if (!Brinova_Main::ReadNextProblemLine(line, exitStatus)) state.SkipWithError("no problem line");
    Brinova_Main::ReadProblem(line);
    Brinova_Main::SolveAndReport();  // the problem's own solve, with a first sensitivity step
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      Brinova_Main::SensitivityStep();
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  } catch (const FatalStop_routines::RunStop&) {
    state.SkipWithError("the run stopped (its message is on the console)");
  }
  IO::flushAll();
  const double resolves = double(Sensitivity_routines::nSensResolves);
  state.counters["resolves"] = resolves;
  const double perProblem = seconds / double(state.iterations());
  state.counters["s_per_problem"] = perProblem;
  state.counters["ms_per_resolve"] = 1e3 * perProblem / resolves;
  fs::current_path(old);
  fs::remove_all(dir);
}
BENCHMARK(SensitivityStepSeawater)->Unit(benchmark::kSecond)->Iterations(5);

} // namespace

// Benchmark of the sensitivity step of one problem of examples/seawater (built-in model 2,
// salinity 35, 298.15 K): every non-zero parameter and every reaction of the system displaced to
// the six points of the stencil and re-solved, the seawater derivatives formed and written as
// the rows of TesselSensArray. Reports seconds per problem, the count of re-solves and
// milliseconds per re-solve, the share of the step spent in the re-solves and their objective
// evaluations, and the share of them whose results came from the last evaluation. Run it on one
// core (taskset -c N).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/FatalStop_routines.hpp"
#include "activity/ActCoeffCalcs_routines.hpp"
#include "core/IO.hpp"
#include "driver/Brinova_Main.hpp"
#include "driver/Tessel_Main.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "solver/Solve_routines.hpp"

namespace fs = std::filesystem;

namespace {

//! A working directory with the seawater model files, a one-problem BRN.dat, the BRN.sen of the
//! seawater group and the seawater/ folder (Uncert.mst and its covariance matrices) that a
//! sensitivity run needs.
fs::path makeRun() {
  const fs::path dir = fs::temp_directory_path() / ("brinova_bench_sens_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path example = fs::path(BRINOVA_SOURCE_DIR) / "examples" / "seawater_sensitivities";
  for (const char* name : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn", "BRN.sen"}) fs::copy_file(example / name, dir / name);
  fs::copy(example / "seawater", dir / "seawater", fs::copy_options::recursive);
  std::ofstream(dir / "BRN.dat") << "Problem type (enter 0-11): 0\n"
                                 << "Enter the type of input composition (1, 2 or 3): 3\n"
                                 << "298.15  35.0\n"
                                 << "end of data\n";
  return dir;
}

//! Time spent in the re-solves and their objective evaluations, gathered by the timed re-solve.
double solveSeconds = 0;
int64 evaluations = 0;

void TimedFastSolve(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut,
                    real16& nWater, Array1<real16>& lnCat, Array1<real16>& lnAn, Array1<real16>& lnNeut, real16& Osm,
                    real16& lnAw, real16& Gex, const Array1<int64>& iCat, const Array1<int64>& iAn,
                    const Array1<int64>& iNeut, const int64& iOsm, const int64& iAw, const int64& iGex,
                    Array1<int64>& iUser, Array1<real16>& User, bool& lSuccess, bool lFirstCall) {
  const auto start = std::chrono::steady_clock::now();
  Solve_routines::FastSolve(T, P, mCat, mAn, mNeut, nWater, lnCat, lnAn, lnNeut, Osm, lnAw, Gex, iCat, iAn, iNeut,
                            iOsm, iAw, iGex, iUser, User, lSuccess, lFirstCall);
  solveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  evaluations += iUser(4);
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
    Sensitivity_routines::SensFastSolve = TimedFastSolve;
    solveSeconds = 0;
    evaluations = 0;
    ActCoeffCalcs_routines::nCoreReuses = 0;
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
  // The share of the step spent in the re-solves, and the objective evaluations of one re-solve.
  state.counters["resolve_share"] = solveSeconds / seconds;
  state.counters["evals_per_resolve"] = double(evaluations) / (resolves * double(state.iterations()));
  // The share of the re-solves whose results came from their last evaluation.
  state.counters["reused_results"] =
      double(ActCoeffCalcs_routines::nCoreReuses) / (resolves * double(state.iterations()));
  fs::current_path(old);
  fs::remove_all(dir);
}
BENCHMARK(SensitivityStepSeawater)->Unit(benchmark::kSecond)->Iterations(5);

} // namespace

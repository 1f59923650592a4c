// Benchmark of the uncertainty step of one problem of examples/seawater_sensitivities (built-in
// model 2, salinity 35, 298.15 K): the standard deviations of the seawater quantities from the
// problem's sensitivity rows, against the sensitivity step that makes the rows. Two covariance
// sets: the example's Uncert.mst (three matrices), and one entry for every displaced parameter
// and reaction of the problem (the largest CMatrix the rows can reach). Reports seconds per
// problem of each (the second as the "every_" counters) and its ratio to the sensitivity step. Run it on one core (taskset -c N).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/CreateArray_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "driver/Brinova_Main.hpp"
#include "sensitivity/PrintSensitivities_routines.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "uncertainty/Tessel_Uncert_routines.hpp"
#include "uncertainty/Uncert_routines.hpp"

namespace fs = std::filesystem;
namespace SR = SENSITIVITIES_RELATED;
namespace UR = Uncert_routines;

namespace {

//! A copy of the example in a working directory of its own; the run takes its first problem.
fs::path makeRun() {
  const fs::path dir = fs::temp_directory_path() / ("brinova_bench_uncert_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(BRINOVA_SOURCE_DIR) / "examples" / "seawater_sensitivities", dir, fs::copy_options::recursive);
  return dir;
}

//! One entry, group and diagonal covariance for every B/C set, general parameter and reaction of
//! the lists of the last sensitivity step.
void coverEveryParameter() {
  UR::nUncertEntries = 0;
  auto add = [](int64 iPT, int64 s1, int64 s2, int64 s3) {
    UR::UncertEntry& e = UR::UncertEntries(++UR::nUncertEntries);
    e.iParamType = iPT, e.iSpecies(1) = s1, e.iSpecies(2) = s2, e.iSpecies(3) = s3;
    e.iGroup = UR::nUncertEntries;
  };
  for (const SR::BC_DESCR& b : SR::ListBC) add(1, b.iSpecies(1), b.iSpecies(2), 0);
  for (const SR::GENERAL_DESCR& g : SR::ListGeneral) add(g.iParamType, g.iSpecies(1), g.iSpecies(2), g.iSpecies(3));
  for (const SR::REACTION_DESCR& r : SR::ListReactions) add(r.iReacType, r.iSpecies, 0, 0);
  int64 n = 0;
  for (int64 k = 1; k <= UR::nUncertEntries; ++k)
    for (int64 p = 1; p <= (UR::UncertEntries(k).iParamType == 1 ? 5 : 1); ++p) UR::UncertRows(++n).iGroup = k;
  UR::CMatrix.deallocate();
  UR::CMatrix.allocate(n, n);
  for (int64 l = 1; l <= n; ++l) UR::CMatrix(l, l) = 1e-6Q;
}

void UncertaintyStep(benchmark::State& state) {
  const fs::path dir = makeRun();
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  double sensSeconds = 0, seconds = 0, everySeconds = 0;
  constexpr int nEvery = 5;
  try {
    // A second run of this process starts its uncertainty data afresh.
    UR::CMatrix.deallocate();
    Brinova_Main::iCount = 0;
    Brinova_Main::StartUp();
    std::string line;
    int exitStatus = 0;
    if (!Brinova_Main::ReadNextProblemLine(line, exitStatus)) state.SkipWithError("no problem line");
    Brinova_Main::ReadProblem(line);
    Brinova_Main::SolveAndReport();
    auto start = std::chrono::steady_clock::now();
    Brinova_Main::SensitivityStep();
    sensSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The rows of the problem, made as the sensitivity step makes them.
    Array1<std::string> rows;
    CreateArray_routines::CreateArray(rows, "TesselSensArray", 275,
                                      Sensitivity_routines::CountDerivColumns(SR::Seawater_derivs));
    PrintSensitivities_routines::PrintSensitivities(2, 1, &SR::Seawater_derivs, &rows);
    for (auto _ : state) {
      start = std::chrono::steady_clock::now();
      Tessel_Uncert_routines::CalcUncertainties(rows, 1, 1);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rows"] = double(rows.size());
    state.counters["cmatrix_rows"] = double(UR::CMatrix.extent(1));
    coverEveryParameter();
    for (int i = 0; i < nEvery; ++i) {
      start = std::chrono::steady_clock::now();
      Tessel_Uncert_routines::CalcUncertainties(rows, 1, 1);
      everySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["every_cmatrix_rows"] = double(UR::CMatrix.extent(1));
  } catch (const FatalStop_routines::RunStop&) {
    state.SkipWithError("the run stopped (its message is on the console)");
  }
  IO::closeAll();
  const double perProblem = seconds / double(state.iterations());
  state.counters["s_per_problem"] = perProblem;
  state.counters["every_s_per_problem"] = everySeconds / nEvery;
  state.counters["every_ratio_to_sens_step"] = everySeconds / nEvery / sensSeconds;
  state.counters["sens_step_s"] = sensSeconds;
  state.counters["ratio_to_sens_step"] = perProblem / sensSeconds;
  fs::current_path(old);
  fs::remove_all(dir);
}

// One run of the program per process: the start-up cannot be repeated.
BENCHMARK(UncertaintyStep)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

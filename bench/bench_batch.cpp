// Benchmark of a whole batch run by the binary: 1,000 type-0 seawater problems of built-in model 2
// (salinity 35, temperatures spread from 273.15 to 308.15 K), every result file written.
// Reports milliseconds per problem; the model start-up is part of the run and spread over it.
// Beside it, the hand-over of one problem's output to the result files, which every problem
// ends with.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/IO.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int nProblems = 1000;

//! A working directory with the seawater model files and a BRN.dat of nProblems problems.
fs::path makeBatch() {
  const fs::path dir = fs::temp_directory_path() / ("brinova_bench_batch_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path examples = fs::path(BRINOVA_SOURCE_DIR) / "examples" / "seawater";
  for (const char* name : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"}) fs::copy_file(examples / name, dir / name);
  std::ofstream dat(dir / "BRN.dat");
  dat << "Problem type (enter 0-11): 0\n"
      << "Enter the type of input composition (1, 2 or 3): 3\n";
  for (int i = 0; i < nProblems; ++i) {
    const double T = 273.15 + 35.0 * i / (nProblems - 1);
    dat << T << "  35.0\n";
  }
  dat << "end of data\n";
  return dir;
}

void Batch1000Seawater(benchmark::State& state) {
  const fs::path dir = makeBatch();
  const std::string command = "cd '" + dir.string() + "' && '" + BRINOVA_BINARY + "' > run.log 2>&1";
  int status = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    status = std::system(command.c_str());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (status != 0) state.SkipWithError("the batch did not end normally (see run.log)");
  state.counters["ms_per_problem"] = 1e3 * seconds / (double(state.iterations()) * nProblems);
  fs::remove_all(dir);
}
BENCHMARK(Batch1000Seawater)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

namespace {

// The hand-over of one problem's output to the result files at its end: the records a seawater
// problem writes to each file (sizes of a run of examples/seawater), then IO::flushAll, which
// alone is timed. Reports microseconds per problem.
void FlushOfOneSeawaterProblem(benchmark::State& state) {
  struct File {
    const char* name;
    int records, length;
  };
  const File files[] = {{"BRN.rs1", 150, 44}, {"BRN.rs2", 1, 1600}, {"BRN.rs2.csv", 1, 1100},
                        {"BRN.rs4", 1, 620},  {"BRN.rs4.csv", 1, 380}, {"BRN.rs5", 1, 620},
                        {"BRN.rs5.csv", 1, 390}};
  const fs::path dir = fs::temp_directory_path() / ("brinova_bench_flush_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int64 unit = 60;
  for (const File& f : files) IO::open(unit++, (dir / f.name).string(), "REPLACE");
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    unit = 60;
    for (const File& f : files) {
      const std::string record(static_cast<size_t>(f.length), '1');
      for (int k = 0; k < f.records; ++k) IO::writeRecord(unit, record);
      ++unit;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(IO::flushAll());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["us_per_problem"] = 1e6 * seconds / double(state.iterations());
  IO::closeAll();
  fs::remove_all(dir);
}
BENCHMARK(FlushOfOneSeawaterProblem)->Unit(benchmark::kMicrosecond);

} // namespace

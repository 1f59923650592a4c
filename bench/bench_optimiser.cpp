// Benchmarks of the optimiser in binary128: HS112 cold and warm, the ideal Gibbs energy of a
// seawater (31 variables, 12 rows) and the seeded family of random ideal Gibbs problems.
// Counters give the objective evaluations per solve.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "../tests/solver/OptimiserTestProblems.hpp"

using namespace OptimiserTestProblems;

namespace {

Minimiser<real16> makeMinimiser() {
  Minimiser<real16> m;
  for (const char* line : {" Fe =  0.1000D-28", " Fu =  0.1000D-28", " Op =  0.1000D-28", " Lines =  0.2000D+00",
                           " Ste =  0.1000D-01", " In B =  0.1000D+06", " Cr =  0.0000D+00", "Hessian = Yes"})
    m.setOption(line);
  return m;
}

void report(benchmark::State& state, int64 evaluations, int64 iterations, int64 failures) {
  state.counters["evals"] = benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kAvgIterations);
  state.counters["iters"] = benchmark::Counter(static_cast<double>(iterations), benchmark::Counter::kAvgIterations);
  state.counters["not0"] = static_cast<double>(failures);
}

template <Run<real16> (*Make)(), bool Exact>
void cold(benchmark::State& state) {
  Minimiser<real16> opt = makeMinimiser();
  const Run<real16> start = Make();
  int64 evals = 0, iters = 0, failures = 0;
  for (auto _ : state) {
    Run<real16> r = start;
    if (Exact) r.hessfun = &Gibbs::hessian<real16>;
    r.solve(opt);
    evals += r.evaluations();
    iters += r.iter;
    failures += r.iFail != 0;
  }
  report(state, evals, iters, failures);
}

// Each solve perturbs one free energy by 1e-6 relative and resumes from the unperturbed solution.
template <Run<real16> (*Make)(), int64 Perturbed>
void warm(benchmark::State& state) {
  Minimiser<real16> opt = makeMinimiser();
  Run<real16> base = Make();
  base.solve(opt);
  opt.setOption("Warm start");
  int64 evals = 0, iters = 0, failures = 0, k = 0;
  for (auto _ : state) {
    Run<real16> r = base;
    const int64 j = 1 + (k++ % Perturbed);
    r.rUser(j) *= 1 + 1e-6Q;
    r.solve(opt);
    evals += r.evaluations();
    iters += r.iter;
    failures += r.iFail != 0;
  }
  report(state, evals, iters, failures);
}

// The ideal solution of the seawater problem, set up for the nonideal pass: the ideal Hessian as
// the approximation, or none.
template <bool Approximate>
Run<real16> nonidealFromIdeal(Minimiser<real16>& opt) {
  Run<real16> r = Gibbs::makeSeawater<real16>();
  r.hessfun = &Gibbs::hessian<real16>;
  r.solve(opt);
  r.objfun = &Gibbs::objectiveNonideal<real16>;
  r.rUser(Gibbs::nVar + 2) = 0.5Q;
  r.hessfun = Approximate ? &Gibbs::hessian<real16> : nullptr;
  r.hessianIsExact = false;
  return r;
}

// The second pass of a speciation: a nonideal model started from the ideal solution, with the
// ideal Hessian as the approximation.
template <bool Approximate>
void secondPass(benchmark::State& state) {
  Minimiser<real16> opt = makeMinimiser();
  Run<real16> start = nonidealFromIdeal<Approximate>(opt);
  int64 evals = 0, iters = 0, failures = 0;
  for (auto _ : state) {
    Run<real16> r = start;
    r.solve(opt);
    evals += r.evaluations();
    iters += r.iter;
    failures += r.iFail != 0;
  }
  report(state, evals, iters, failures);
}

// The fast pass of a sensitivity run: the nonideal solution perturbed and warm-started.
template <bool Approximate>
void nonidealWarm(benchmark::State& state) {
  Minimiser<real16> opt = makeMinimiser();
  Run<real16> base = nonidealFromIdeal<Approximate>(opt);
  base.solve(opt);
  opt.setOption("Warm start");
  int64 evals = 0, iters = 0, failures = 0, k = 0;
  for (auto _ : state) {
    Run<real16> r = base;
    r.rUser(1 + (k++ % Gibbs::nVar)) *= 1 + 1e-6Q;
    r.solve(opt);
    evals += r.evaluations();
    iters += r.iter;
    failures += r.iFail != 0;
  }
  report(state, evals, iters, failures);
}

// The random family, one problem per solve in turn, from x = 1 (Start = 0) or from the
// composition that made b (Start = 1); the median of the evaluations over the family as well.
template <int Start>
void family(benchmark::State& state) {
  constexpr int64 size = 50;
  std::vector<Run<real16>> runs;
  for (int64 p = 1; p <= size; ++p) {
    Run<real16> r = RandomGibbs::make<real16>(20261226 + p).run;
    if (Start == 0) r.x.fill(1);
    runs.push_back(r);
  }
  std::vector<int64> perProblem;
  int64 failures = 0;
  for (const Run<real16>& start : runs) {
    Minimiser<real16> opt = makeMinimiser();
    Run<real16> r = start;
    r.solve(opt);
    perProblem.push_back(r.evaluations());
    failures += r.iFail != 0;
  }
  std::sort(perProblem.begin(), perProblem.end());
  int64 evals = 0, iters = 0, k = 0;
  for (auto _ : state) {
    Minimiser<real16> opt = makeMinimiser();
    Run<real16> r = runs[k++ % size];
    r.solve(opt);
    evals += r.evaluations();
    iters += r.iter;
  }
  report(state, evals, iters, failures);
  state.counters["medianEvals"] = static_cast<double>(perProblem[size / 2]);
}

Run<real16> hs112() { return makeHS112<real16>(); }
Run<real16> seawater() { return Gibbs::makeSeawater<real16>(); }

} // namespace

BENCHMARK(cold<hs112, false>)->Name("HS112/cold")->Unit(benchmark::kMillisecond);
BENCHMARK(warm<hs112, 10>)->Name("HS112/warm")->Unit(benchmark::kMillisecond);
BENCHMARK(cold<seawater, false>)->Name("SeawaterIdeal/cold/finiteDifferenceHessian")->Unit(benchmark::kMillisecond);
BENCHMARK(cold<seawater, true>)->Name("SeawaterIdeal/cold/exactHessian")->Unit(benchmark::kMillisecond);
BENCHMARK(warm<seawater, Gibbs::nVar>)->Name("SeawaterIdeal/warm")->Unit(benchmark::kMillisecond);
BENCHMARK(secondPass<true>)->Name("SeawaterNonideal/fromIdeal/approximateHessian")->Unit(benchmark::kMillisecond);
BENCHMARK(secondPass<false>)->Name("SeawaterNonideal/fromIdeal/finiteDifferenceHessian")->Unit(benchmark::kMillisecond);
BENCHMARK(nonidealWarm<true>)->Name("SeawaterNonideal/warm/approximateHessian")->Unit(benchmark::kMillisecond);
BENCHMARK(nonidealWarm<false>)->Name("SeawaterNonideal/warm/finiteDifferenceHessian")->Unit(benchmark::kMillisecond);
BENCHMARK(family<0>)->Name("RandomGibbs/cold/fromOne")->Unit(benchmark::kMillisecond);
BENCHMARK(family<1>)->Name("RandomGibbs/cold/fromFeasible")->Unit(benchmark::kMillisecond);

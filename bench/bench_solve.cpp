// Benchmarks of one speciation of seawater of built-in model 2 (24 species) at 298.15 K: the full
// solve through the entry (the ideal and the Pitzer pass, each from a cold start) and the
// warm-started fast solve from its end state; and one evaluation of the objective in double and
// in binary128 against one double Pitzer Hessian at the end point. Counters give the objective
// evaluations of each pass, those in binary128 and in double, and the statuses; the run mode
// "brn_dll" makes a failed pass come back instead of ending the run.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/solver/SeawaterModel2.hpp"
#include "driver/Tessel_Main.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "solver/ObjConFun_routines.hpp"
#include "solver/Solve_routines.hpp"

namespace {

struct Outputs {
  SolverFixture::Molalities m;
  Array1<real16> lnCat, lnAn, lnNeut, rUser;
  Array1<int64> iCat, iAn, iNeut, iUser;
  real16 phi = 0, lnAw = 0, gex = 0, nWater = 0;
  bool ok = false;
  explicit Outputs(const SolverFixture::Molalities& in) : m(in) {
    lnCat.allocate(50), lnAn.allocate(40), lnNeut.allocate(45), rUser.allocate(10);
    iCat.allocate(50), iAn.allocate(40), iNeut.allocate(45), iUser.allocate(10);
    iCat.fill(1), iAn.fill(1), iNeut.fill(1);
  }
};

const int64 one = 1, zero = 0;
const real16 T = 298.15Q, P = 1;

void full(Outputs& o) {
  Solve_routines::Tessel_Solve(T, P, o.m.mCat, o.m.mAn, o.m.mNeut, o.lnCat, o.lnAn, o.lnNeut, o.phi, o.lnAw, o.gex,
                               o.iCat, o.iAn, o.iNeut, one, one, zero, o.iUser, o.rUser, o.ok);
}

void fast(Outputs& o, bool first) {
  Solve_routines::FastSolve(T, P, o.m.mCat, o.m.mAn, o.m.mNeut, o.nWater, o.lnCat, o.lnAn, o.lnNeut, o.phi, o.lnAw,
                            o.gex, o.iCat, o.iAn, o.iNeut, one, one, zero, o.iUser, o.rUser, o.ok, first);
}

bool started = false;
void start() {
  if (started) return;
  SeawaterModel2::Start(std::string(BRINOVA_FIXTURES) + "/catalogue/reference_species.par");
  Tessel_Main::RunMode = "brn_dll";
  started = true;
}

void counters(benchmark::State& state, double e1, double e2, double s1, double s2, double eq, double ed) {
  using benchmark::Counter;
  state.counters["evalsQuad"] = Counter(eq, Counter::kAvgIterations);
  state.counters["evalsDouble"] = Counter(ed, Counter::kAvgIterations);
  state.counters["evalsIdeal"] = Counter(e1, Counter::kAvgIterations);
  state.counters["evalsPitzer"] = Counter(e2, Counter::kAvgIterations);
  state.counters["statusIdeal"] = Counter(s1, Counter::kAvgIterations);
  state.counters["statusPitzer"] = Counter(s2, Counter::kAvgIterations);
}

// A batch without sensitivities: no warm starts follow; with state.range(0) = 1 as in a run with
// sensitivities (the end state is kept and its KKT system factored for first-order starts).
void TesselSolveCold(benchmark::State& state) {
  start();
  Solve_routines::lWarmStartsFollow = state.range(0) == 1;
  const SolverFixture::Molalities in = SeawaterModel2::Composition(35);
  double e1 = 0, e2 = 0, s1 = 0, s2 = 0, eq = 0, ed = 0;
  for (auto _ : state) {
    Outputs o(in);
    full(o);
    e1 += o.iUser(2), e2 += o.iUser(4), s1 += o.iUser(1), s2 += o.iUser(3);
    eq += Solve_routines::nEvalsQuad, ed += Solve_routines::nEvalsDouble;
  }
  counters(state, e1, e2, s1, s2, eq, ed);
}

// Each fast solve moves the Gibbs energy of one product by 1e-6 RT and resumes from the end state
// of the full solve, as a sensitivity run does; with state.range(0) = 1 from the first-order
// prediction of the moved solution, as the sensitivity driver starts its re-solves (the
// prediction, one double gradient, is timed with the fast solve and counted in evalsDouble).
void FastSolveWarm(benchmark::State& state) {
  const bool predicted = state.range(0) == 1;
  start();
  Solve_routines::lWarmStartsFollow = true;
  const SolverFixture::Molalities in = SeawaterModel2::Composition(35);
  Outputs base(in);
  full(base);
  bool setUp = false;
  {
    Outputs first(in);
    fast(first, true);
    setUp = first.ok;
  }
  if (predicted && !Solve_routines::SetFirstOrderBase(T, P)) state.SkipWithError("no first-order factor");
  int64 k = 0;
  double e2 = 0, s2 = 0, eq = 0, ed = 0;
  for (auto _ : state) {
    const int64 j = 1 + (k++ % Solve_routines::nProduct);
    const SOLVE_RELATED::ProductSpecies& p = Solve_routines::Product(j);
    const real16 shift = 1e-6Q * 8.31446Q * T;
    GibbsEnergies_routines::GefCalc(p.iType, p.iSpecies) += shift;
    if (predicted) Solve_routines::PredictFastStart(T, P);
    Outputs o(in);
    // A failed fast solve releases its set-up; the next one makes it again.
    fast(o, !setUp);
    setUp = o.ok;
    GibbsEnergies_routines::GefCalc(p.iType, p.iSpecies) -= shift;
    e2 += o.iUser(4), s2 += o.iUser(3);
    eq += Solve_routines::nEvalsQuad, ed += Solve_routines::nEvalsDouble + (predicted ? 1 : 0);
  }
  counters(state, 0, e2, 0, s2, eq, ed);
}

// One evaluation of the Pitzer objective in double (gradient, as the optimiser asks for it), one in
// binary128, and one double Pitzer Hessian, at the end point of the full solve, each moving one
// amount a little between calls. state.range(0): 0 double, 1 binary128, 2 the Hessian.
void ObjectiveAtSolution(benchmark::State& state) {
  namespace OCF = ObjConFun_routines;
  start();
  const SolverFixture::Molalities in = SeawaterModel2::Composition(35);
  Outputs base(in);
  full(base);
  const int64 n = Solve_routines::nVar;
  const real16 t = 1.1Q * Solve_routines::FeasTol;
  Array1<real16> xq, gq, rq;
  Array1<double> xd, gd, rd;
  Array1<int64> iUser;
  Array2<double> H;
  xq.allocate(n), gq.allocate(n), rq.allocate(20), xd.allocate(n), gd.allocate(n), rd.allocate(20);
  iUser.allocate(20), H.allocate(n, n);
  for (int64 j = 1; j <= n; ++j) xq(j) = Solve_routines::X_saved(j), xd(j) = double(xq(j));
  rq(1) = t, rq(2) = T, rq(3) = P;
  rd(1) = double(t), rd(2) = double(T), rd(3) = double(P);
  OCF::Dbl.Tq = T, OCF::Dbl.Pq = P;
  iUser(1) = 0, iUser(2) = 1;
  int64 mode = 1;
  double fd = 0;
  real16 fq = 0;
  if (state.range(0) == 1) OCF::ObjFun(mode, n, xq, fq, gq, 0, iUser, rq);
  else OCF::ObjFun(mode, n, xd, fd, gd, 0, iUser, rd);
  int64 k = 0;
  for (auto _ : state) {
    const int64 j = 1 + (k++ % n);
    switch (state.range(0)) {
      case 0:
        xd(j) *= 1.0000001;
        OCF::ObjFun(mode, n, xd, fd, gd, 0, iUser, rd);
        benchmark::DoNotOptimize(gd(1));
        break;
      case 1:
        xq(j) *= 1.0000001Q;
        OCF::ObjFun(mode, n, xq, fq, gq, 0, iUser, rq);
        benchmark::DoNotOptimize(gq(1));
        break;
      default:
        xd(j) *= 1.0000001;
        OCF::PitzerHessian(n, xd, H, iUser, rd);
        benchmark::DoNotOptimize(H(1, 1));
    }
  }
}

} // namespace

BENCHMARK(ObjectiveAtSolution)->Name("Seawater/Objective/double_gradient")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(ObjectiveAtSolution)->Name("Seawater/Objective/binary128_gradient")->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ObjectiveAtSolution)->Name("Seawater/Objective/double_PitzerHessian")->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(TesselSolveCold)->Name("Seawater/TesselSolve/cold")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(TesselSolveCold)->Name("Seawater/TesselSolve/cold_before_fast_solves")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FastSolveWarm)->Name("Seawater/FastSolve/warm")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(FastSolveWarm)->Name("Seawater/FastSolve/predicted")->Arg(1)->Unit(benchmark::kMillisecond);

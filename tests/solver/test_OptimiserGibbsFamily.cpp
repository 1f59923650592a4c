// The optimiser on a seeded family of random ideal Gibbs problems, with the settings of the
// speciation solve; optimality is judged by a KKT test of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "OptimiserTestProblems.hpp"
#include "support/TestSupport.hpp"

using namespace OptimiserTestProblems;

namespace {

// The lines of the speciation solve: tolerances 1e-29 and the size-dependent limits.
Minimiser<real16> solveSettings(int64 n, int64 nclin) {
  Minimiser<real16> m;
  for (const char* line : {"Nolist", " Fe =  0.1000D-28", " Fu =  0.1000D-28", " Op =  0.1000D-28",
                           " Lines =  0.2000D+00", " Ste =  0.1000D-01", " In B =  0.1000D+06", " Cr =  0.0000D+00",
                           "Derivative Level   = 3", "Verify Level       = -1", "Major Print Level  = 0",
                           "Minor Print Level  = 0", "Hessian = Yes", "Cold Start"})
    EXPECT_EQ(m.setOption(line), 0) << line;
  const int64 size = 3 * (n + nclin);
  EXPECT_EQ(m.setOption(" Major Iteration Limit = " + std::to_string(10 * std::max<int64>(50, size))), 0);
  EXPECT_EQ(m.setOption(" Minor Iteration Limit = " + std::to_string(2 * std::max<int64>(50, size))), 0);
  return m;
}

constexpr int64 FamilySize = 50;
constexpr uint64_t Seed = 20261226;

struct Outcome {
  int64 status, evaluations;
  real16 residual, wrongSign, violation;
};

void expectOptimal(const OptimiserTestProblems::Run<real16>& r, const char* what) {
  const Kkt<real16> k = kkt(r);
  EXPECT_TRUE(k.finite) << what;
  EXPECT_LE(k.residual, 1e-25Q) << what << " " << TestSupport::show(k.residual);
  EXPECT_LE(k.wrongSign, 1e-25Q) << what << " " << TestSupport::show(k.wrongSign);
  EXPECT_LE(k.violation, 1e-28Q) << what << " " << TestSupport::show(k.violation);
}

// From x = 1 (infeasible: phase 1 first) and from the composition that made b; from the latter's
// solution a warm start after a change of 1e-6 in the composition.
TEST(OptimiserGibbsFamily, ColdFromOneAndFromAFeasibleStartThenWarm) {
  int64 optimal[2] = {0, 0};
  for (int64 p = 1; p <= FamilySize; ++p) {
    RandomGibbs::Problem<real16> prob = RandomGibbs::make<real16>(Seed + p);
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE("problem " + std::to_string(p) + (start == 0 ? " from x = 1" : " from a feasible start"));
      OptimiserTestProblems::Run<real16> r = prob.run;
      if (start == 0) r.x.fill(1);
      Minimiser<real16> opt = solveSettings(r.n, r.nclin);
      r.solve(opt);
      if (r.iFail == 0) {
        ++optimal[start];
        expectOptimal(r, "status 0");
      }
      // A status that claims optimality short of full accuracy must still be near a KKT point.
      if (r.iFail == 1) { EXPECT_LE(kkt(r).residual, 1e-12Q); }
      if (start != 1 || r.iFail != 0) continue;
      // Warm start from X, iState and R of the solution after the composition moved by 1e-6.
      OptimiserTestProblems::Run<real16> w = r;
      Array1<real16> moved = prob.xFeasible;
      RandomGibbs::Random rng(Seed * 7 + p);
      for (int64 j = 1; j <= w.n; ++j) moved(j) *= 1 + 1e-6Q * (2 * rng.uniform() - 1);
      for (int64 k = 1; k <= w.nclin; ++k) {
        real16 b = 0;
        for (int64 j = 1; j <= w.n; ++j) b += w.A(k, j) * moved(j);
        w.bl(w.n + k) = b;
        w.bu(w.n + k) = b;
      }
      EXPECT_EQ(opt.setOption("Warm start"), 0);
      w.solve(opt);
      EXPECT_EQ(w.iFail, 0) << "warm";
      EXPECT_LE(w.evaluations(), 10) << "warm";
      if (w.iFail == 0) expectOptimal(w, "warm");
    }
  }
  EXPECT_GE(optimal[0], FamilySize - 1);
  EXPECT_GE(optimal[1], FamilySize - 1);
}

// Starts that an active-set phase 1 finds hard: every amount on its bound, every amount outside
// it, amounts spread over 22 orders of magnitude. Each has a feasible point, so each ends optimal.
TEST(OptimiserGibbsFamily, Phase1FromStartsOnOutsideAndFarFromTheBounds) {
  for (int64 p = 1; p <= 20; ++p) {
    const RandomGibbs::Problem<real16> prob = RandomGibbs::make<real16>(Seed + 1000 + p);
    RandomGibbs::Random rng(Seed + 2000 + p);
    for (int start = 0; start < 3; ++start) {
      const char* names[] = {" on the bounds", " outside the bounds", " from 1e-19 to 1e3"};
      SCOPED_TRACE("problem " + std::to_string(p) + names[start]);
      OptimiserTestProblems::Run<real16> r = prob.run;
      for (int64 j = 1; j <= r.n; ++j)
        r.x(j) = start == 0 ? r.bl(j) : start == 1 ? -1 : powq(10, 22 * rng.uniform() - 19);
      Minimiser<real16> opt = solveSettings(r.n, r.nclin);
      r.solve(opt);
      EXPECT_EQ(r.iFail, 0);
      if (r.iFail == 0) expectOptimal(r, "status 0");
    }
  }
  // HS112 with three amounts started at 1e-12 above bounds of 1e-30.
  OptimiserTestProblems::Run<real16> r = makeHS112<real16>();
  for (int64 j : {2, 5, 9}) {
    r.x(j) = 1e-12Q;
    r.bl(j) = 1e-30Q;
  }
  Minimiser<real16> opt = solveSettings(r.n, r.nclin);
  r.solve(opt);
  EXPECT_EQ(r.iFail, 0);
  expectOptimal(r, "HS112");
}

// Rows that no amounts within the bounds meet: status 2, whatever the start.
TEST(OptimiserGibbsFamily, Phase1ReportsInfeasibleRows) {
  for (int64 p = 1; p <= 5; ++p) {
    for (int kind = 0; kind < 2; ++kind) {
      SCOPED_TRACE("problem " + std::to_string(p) + (kind == 0 ? " negative total" : " inconsistent repeated row"));
      const RandomGibbs::Problem<real16> prob = RandomGibbs::make<real16>(Seed + 3000 + p);
      const int64 n = prob.run.n, m = prob.run.nclin;
      OptimiserTestProblems::Run<real16> r(n, m + 1);
      r.objfun = prob.run.objfun;
      r.hessfun = prob.run.hessfun;
      r.rUser = prob.run.rUser;
      for (int64 j = 1; j <= n; ++j) {
        r.bl(j) = prob.run.bl(j);
        r.bu(j) = prob.run.bu(j);
        r.x(j) = 1;
        for (int64 k = 1; k <= m; ++k) r.A(k, j) = prob.run.A(k, j);
        r.A(m + 1, j) = prob.run.A(1, j);
      }
      for (int64 k = 1; k <= m; ++k) {
        r.bl(n + k) = prob.run.bl(n + k);
        r.bu(n + k) = prob.run.bu(n + k);
      }
      // Non-negative formulae cannot make a negative total; a repeated row cannot hold two totals.
      const real16 total = kind == 0 ? -1e-3Q : prob.run.bl(n + 1) * (1 + 1e-10Q);
      if (kind == 0) {
        for (int64 j = 1; j <= n; ++j) r.A(m + 1, j) = r.A(m + 1, j) + 1;
      }
      r.bl(n + m + 1) = total;
      r.bu(n + m + 1) = total;
      Minimiser<real16> opt = solveSettings(r.n, r.nclin);
      r.solve(opt);
      EXPECT_EQ(r.iFail, 2);
    }
  }
}

} // namespace

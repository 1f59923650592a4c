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

// From x = 1 (infeasible: phase 1 first) and from the composition that made b.
TEST(OptimiserGibbsFamily, ColdFromOneAndFromAFeasibleStart) {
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
      if (r.iFail == 1) EXPECT_LE(kkt(r).residual, 1e-12Q);
    }
  }
  EXPECT_GE(optimal[0], FamilySize - 1);
  EXPECT_GE(optimal[1], FamilySize - 1);
}

} // namespace

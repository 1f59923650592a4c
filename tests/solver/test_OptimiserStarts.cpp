// How a run starts: the working set a warm start takes from iState, the crash of a cold start,
// when the phase 1 runs and how long the least-squares phase 1 persists. Each of these changes
// only the path of a run to the same minimum, so the tests pin the path: the first point
// evaluated, the iteration count, the states returned.
#include <gtest/gtest.h>

#include "OptimiserTestProblems.hpp"
#include "support/TestSupport.hpp"

using namespace OptimiserTestProblems;

namespace {

template <typename T> struct Feas;
template <> struct Feas<real16> {
  static real16 tol() { return 1e-29Q; }
};
template <> struct Feas<double> {
  static real16 tol() { return 1e-12Q; }
};

// f = sum (x_j - c_j)^2 / 2 with the centres in rUser(1..n); the point of the first evaluation
// goes to rUser(21..20+n).
template <typename T>
void quadratic(int64&, int64 n, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>& ru) {
  if (iu(1)++ == 0)
    for (int64 j = 1; j <= n; ++j) ru(20 + j) = x(j);
  f = 0;
  for (int64 j = 1; j <= n; ++j) {
    const T d = x(j) - ru(j);
    f += d * d / 2;
    g(j) = d;
  }
}
template <typename T>
void unitHessian(int64 n, const Array1<T>&, Array2<T>& H, Array1<int64>&, Array1<T>&) {
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= n; ++i) H(i, j) = i == j ? T(1) : T(0);
}

template <typename T>
class OptimiserStarts : public ::testing::Test {};
using Scalars = ::testing::Types<double, real16>;
TYPED_TEST_SUITE(OptimiserStarts, Scalars);

TYPED_TEST(OptimiserStarts, AWarmStartAtItsOwnOptimumKeepsItsStatesAndStops) {
  // min sum (x - c)^2 / 2 on x1 + x2 + x3 = 3 with c = (3, 0.5, 1) and x1 <= 2, x2 >= 0.6: the
  // minimum (2, 0.6, 0.4) holds x1 on its upper bound and x2 on its lower bound. A warm start
  // from the end of the cold run (x, iState, R) is at its optimum: at most one iteration, and
  // the same states, upper and lower, handed back.
  using T = TypeParam;
  Run<T> r(3, 1);
  r.objfun = &quadratic<T>;
  r.hessfun = &unitHessian<T>;
  r.rUser(1) = 3, r.rUser(2) = T(0.5Q), r.rUser(3) = 1;
  r.bl(1) = 0, r.bu(1) = 2, r.bl(2) = T(0.6Q), r.bu(2) = 10, r.bl(3) = 0, r.bu(3) = 10;
  r.row(1, {1, 1, 1}, 3, 3);
  r.x(1) = 1, r.x(2) = 1, r.x(3) = 1;
  Minimiser<T> opt;
  ASSERT_TRUE(makeSolverMinimiser(opt));
  r.solve(opt);
  ASSERT_EQ(r.iFail, 0);
  ASSERT_EQ(r.iState(1), 2);
  ASSERT_EQ(r.iState(2), 1);
  ASSERT_EQ(r.iState(3), 0);
  ASSERT_EQ(r.iState(4), 3);
  EXPECT_LE(abs(real16(r.x(1)) - 2) + abs(real16(r.x(2)) - 0.6Q) + abs(real16(r.x(3)) - 0.4Q),
            100 * Feas<T>::tol());

  const Array1<T> x0 = r.x;
  const Array1<int64> s0 = r.iState;
  ASSERT_EQ(opt.setOption("Warm start"), 0);
  r.solve(opt);
  EXPECT_EQ(r.iFail, 0);
  EXPECT_LE(r.iter, 1);
  for (int64 c = 1; c <= 4; ++c) EXPECT_EQ(r.iState(c), s0(c)) << "state of constraint " << c;
  // The first point evaluated is the handed-in one, on the bounds its states name.
  for (int64 j = 1; j <= 3; ++j) EXPECT_EQ(real16(r.rUser(20 + j)), real16(x0(j))) << j;
  EXPECT_LE(real16(r.violation()), Feas<T>::tol());
}

TYPED_TEST(OptimiserStarts, TheCrashToleranceShapesTheFirstWorkingSetOfAColdStartOnly) {
  // x1 starts 0.005 (1 + |l|) above its lower bound l = 1 and x2 0.02 above l = 0; with the crash
  // tolerance 1/100 a cold start puts x1 on its bound before the first evaluation and leaves x2.
  // A warm start with no state set takes the point as it is.
  using T = TypeParam;
  struct Case {
    bool warm;
    real16 x1, x2;  // of the first evaluation
  };
  for (const Case& c : {Case{false, 1, 0.02Q}, Case{true, 1.01Q, 0.02Q}}) {
    SCOPED_TRACE(c.warm ? "warm" : "cold");
    Run<T> r(2, 0);
    r.objfun = &quadratic<T>;
    r.hessfun = &unitHessian<T>;
    r.rUser(1) = T(1.5Q), r.rUser(2) = T(0.5Q);
    r.bl(1) = 1, r.bu(1) = 10, r.bl(2) = 0, r.bu(2) = 10;
    r.x(1) = T(1.01Q), r.x(2) = T(0.02Q);
    r.iState(1) = r.iState(2) = 0;
    for (int64 j = 1; j <= 2; ++j)
      for (int64 i = 1; i <= 2; ++i) r.R(i, j) = i == j ? T(1) : T(0);
    Minimiser<T> opt;
    ASSERT_TRUE(makeSolverMinimiser(opt));
    ASSERT_EQ(opt.setOption("Crash Tolerance = 0.01"), 0);
    if (c.warm) {
      ASSERT_EQ(opt.setOption("Warm start"), 0);
    }
    r.solve(opt);
    EXPECT_EQ(real16(r.rUser(21)), real16(T(c.x1)));
    EXPECT_EQ(real16(r.rUser(22)), real16(T(c.x2)));
    // Wherever it starts, the run ends at the centre.
    EXPECT_EQ(r.iFail, 0);
    EXPECT_LE(abs(real16(r.x(1)) - 1.5Q) + abs(real16(r.x(2)) - 0.5Q), 100 * Feas<T>::tol());
  }
}

TYPED_TEST(OptimiserStarts, AStartOffARowByTheFeasibilityToleranceIsTakenToTheRowFirst) {
  // x1 + x2 = 1 missed by 1 x the feasibility tolerance: that is not feasible enough to start
  // from (half of it is), so a phase 1 brings the point onto the row before the first
  // evaluation, which is then within half the tolerance, and so is the end.
  using T = TypeParam;
  const T tol = T(Feas<T>::tol());
  for (const T miss : {tol, -tol}) {
    SCOPED_TRACE(TestSupport::show(real16(miss)));
    Run<T> r(2, 1);
    r.objfun = &quadratic<T>;
    r.hessfun = &unitHessian<T>;
    r.rUser(1) = T(0.25Q), r.rUser(2) = T(0.75Q);
    r.bl(1) = T(1e-20Q), r.bu(1) = 10, r.bl(2) = T(1e-20Q), r.bu(2) = 10;
    r.row(1, {1, 1}, 1, 1);
    r.x(1) = T(0.25Q) + miss / 2, r.x(2) = T(0.75Q) + miss / 2;
    ASSERT_GT(real16(r.violation()), 0.9Q * real16(tol));
    Minimiser<T> opt;
    ASSERT_TRUE(makeSolverMinimiser(opt));
    r.solve(opt);
    EXPECT_EQ(r.iFail, 0);
    EXPECT_LE(abs(real16(r.rUser(21)) + real16(r.rUser(22)) - 1), real16(tol) / 2) << "the first point evaluated";
    EXPECT_LE(real16(r.violation()), real16(tol) / 2);
  }
}

TYPED_TEST(OptimiserStarts, TheLeastSquaresPhase1PersistsThroughSlowSteps) {
  // x3 has no lower bound, so the phase 1 of relative entropy does not apply. The row
  // x1 + x2 + x4 = 1 from amounts of 1e-3, 1e-6 and 1e-9: the least-squares steps, scaled by the
  // amounts, push the largest past its upper bound first, so the first steps fix x1 and x2 on
  // their bounds and barely change the violation; x4 then fills the row.
  using T = TypeParam;
  Run<T> r(4, 1);
  r.objfun = &flat<T>;
  r.bl(1) = T(1e-20Q), r.bu(1) = T(1e-3Q), r.bl(2) = T(1e-20Q), r.bu(2) = T(1e-5Q);
  r.bl(3) = T(-Inf), r.bu(3) = T(Inf), r.bl(4) = T(1e-20Q), r.bu(4) = 10;
  r.row(1, {1, 1, 0, 1}, 1, 1);
  r.x(1) = T(1e-3Q), r.x(2) = T(1e-6Q), r.x(3) = 0, r.x(4) = T(1e-9Q);
  Minimiser<T> opt;
  ASSERT_TRUE(makeSolverMinimiser(opt));
  r.solve(opt);
  EXPECT_EQ(r.iFail, 0);
  EXPECT_LE(real16(r.violation()), Feas<T>::tol());
}

} // namespace

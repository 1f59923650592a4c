// Paths of the optimiser that the problems with known optima do not reach: a minimum exactly on
// a bound or row, or a few representable numbers from one (multiplier zero to rounding), the
// phase 1 of relative entropy on an equality-only problem and the least-squares phase 1 where
// entropy cannot serve, and a warm start just outside a row that is not in its working set. Each
// run is judged by its KKT conditions computed here, in double and in binary128.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "OptimiserTestProblems.hpp"
#include "support/TestSupport.hpp"

using namespace OptimiserTestProblems;

namespace {

template <typename T> struct Tol;
template <> struct Tol<real16> {
  static real16 feas() { return 1e-29Q; }
  static real16 kkt() { return 1e-26Q; }
};
template <> struct Tol<double> {
  static real16 feas() { return 1e-12Q; }
  static real16 kkt() { return 1e-10Q; }
};

//! Largest of the stationarity residual |g - sum cLambda x normals| relative to max(1, |g|), the
//! wrong-sign multipliers and the multipliers off the working set, at the end of a run.
template <typename T>
real16 kktResidual(const Run<T>& r) {
  real16 gmax = 1, worst = 0;
  for (int64 j = 1; j <= r.n; ++j) gmax = max(gmax, abs(real16(r.objGrad(j))));
  for (int64 j = 1; j <= r.n; ++j) {
    real16 s = real16(r.objGrad(j)) - real16(r.cLambda(j));
    for (int64 k = 1; k <= r.nclin; ++k) s -= real16(r.cLambda(r.n + k)) * real16(r.A(k, j));
    worst = max(worst, abs(s) / gmax);
  }
  for (int64 c = 1; c <= r.n + r.nclin; ++c) {
    const real16 l = real16(r.cLambda(c));
    if (r.iState(c) == 1) worst = max(worst, -l / gmax);
    if (r.iState(c) == 2) worst = max(worst, l / gmax);
    if (r.iState(c) == 0) worst = max(worst, abs(l) / gmax);
  }
  return worst;
}

// f = sum (x_j - c_j)^2 with the centres in rUser(1..n).
template <typename T>
void quadratic(int64&, int64 n, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>& ru) {
  ++iu(1);
  f = 0;
  for (int64 j = 1; j <= n; ++j) {
    const T d = x(j) - ru(j);
    f += d * d;
    g(j) = 2 * d;
  }
}

//! v moved k representable numbers up (k > 0) or down.
double ulpsFrom(double v, int k) {
  for (; k != 0; k += k > 0 ? -1 : 1) v = std::nextafter(v, k > 0 ? 1e300 : -1e300);
  return v;
}
real16 ulpsFrom(real16 v, int k) {
  for (; k != 0; k += k > 0 ? -1 : 1) v = nextafterq(v, k > 0 ? 1e300Q : -1e300Q);
  return v;
}

// f = sqrt(1 + x^2), whose Newton steps overshoot: from x0 = 0.95 the step -x0 (1 + x0^2) lowers
// f by 0.05 of its first-order prediction.
template <typename T>
void hyperbola(int64&, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  f = DenseLinearAlgebra::Sqrt(1 + x(1) * x(1));
  g(1) = x(1) / f;
}
template <typename T>
void hyperbolaHessian(int64, const Array1<T>& x, Array2<T>& H, Array1<int64>&, Array1<T>&) {
  const T s = 1 + x(1) * x(1);
  H(1, 1) = 1 / (s * DenseLinearAlgebra::Sqrt(s));
}

template <typename T>
class OptimiserPaths : public ::testing::Test {};
using Scalars = ::testing::Types<double, real16>;
TYPED_TEST_SUITE(OptimiserPaths, Scalars);

TYPED_TEST(OptimiserPaths, AMinimumExactlyOnABoundOrRow) {
  // The unconstrained minimum (1, 2) lies on the bound x1 >= 1, or on the row x1 + x2 >= 3, so
  // its multiplier is zero to rounding: neither a wrong sign nor a release may keep the run going.
  using T = TypeParam;
  for (bool onRow : {false, true}) {
    SCOPED_TRACE(onRow ? "row" : "bound");
    Run<T> r(2, onRow ? 1 : 0);
    r.objfun = &quadratic<T>;
    r.rUser(1) = 1, r.rUser(2) = 2;
    r.bl(1) = onRow ? T(-10) : T(1), r.bu(1) = 10, r.bl(2) = -10, r.bu(2) = 10;
    if (onRow) r.row(1, {1, 1}, 3, T(Inf));
    r.x(1) = 4, r.x(2) = 4;
    Minimiser<T> opt;
    ASSERT_TRUE(makeSolverMinimiser(opt));
    r.solve(opt);
    EXPECT_EQ(r.iFail, 0);
    EXPECT_LE(r.iter, 4);
    EXPECT_LE(abs(real16(r.x(1)) - 1) + abs(real16(r.x(2)) - 2), 100 * Tol<T>::feas());
    EXPECT_LE(kktResidual(r), Tol<T>::kkt());
    EXPECT_LE(real16(r.violation()), Tol<T>::feas());
  }
}

TYPED_TEST(OptimiserPaths, AMinimumWithinRoundingOfABoundOrRowEndsOptimal) {
  // The start lies on the bound x1 >= b or the row a.x >= beta, which a cold start takes into its
  // working set; the centre of f lies a few representable numbers from it, on either side. Its
  // multiplier is then of the size of rounding, on the feasible side of the wrong sign, and within
  // the tolerance that is no wrong sign: the run ends optimal at the centre or its projection.
  using T = TypeParam;
  std::mt19937_64 rng(4406);
  std::uniform_int_distribution<int> ulps(1, 4), coeff(1, 3), eighths(-24, 24);
  for (int trial = 0; trial < 40; ++trial) {
    const bool onRow = trial % 2 == 1;
    const int k = trial % 4 < 2 ? ulps(rng) : -ulps(rng);  // > 0: the centre on the feasible side
    Run<T> r(2, onRow ? 1 : 0);
    r.objfun = &quadratic<T>;
    for (int64 j = 1; j <= 2; ++j) r.bl(j) = -20, r.bu(j) = 20;
    // Multiples of 1/8, so that a.x0 and the centre on the row are exact.
    const T x01 = T(eighths(rng)) / 8, x02 = T(eighths(rng)) / 8;
    r.x(1) = x01, r.x(2) = x02;
    T a1 = 0, a2 = 0, beta = 0;
    if (onRow) {
      a1 = T(coeff(rng)), a2 = T(coeff(rng)), beta = a1 * x01 + a2 * x02;
      r.row(1, {double(a1), double(a2)}, beta, T(Inf));
      // Along the row from the start, then off it by k steps of c2: a.c - beta has k's sign.
      const T t = T(eighths(rng)) / 8;
      r.rUser(1) = x01 + t * a2;
      r.rUser(2) = ulpsFrom(x02 - t * a1, k);
    } else {
      r.bl(1) = x01;
      r.rUser(1) = ulpsFrom(x01, k);
      r.rUser(2) = T(eighths(rng)) / 8;
    }
    SCOPED_TRACE(std::string(onRow ? "row" : "bound") + " trial " + std::to_string(trial) + ", " +
                 std::to_string(k) + " steps, centre " + TestSupport::show(real16(r.rUser(1))) + ", " +
                 TestSupport::show(real16(r.rUser(2))));
    // The minimum: the centre where it is feasible, else its projection on the constraint.
    real16 xs1 = real16(r.rUser(1)), xs2 = real16(r.rUser(2));
    if (onRow) {
      const real16 miss = real16(a1) * xs1 + real16(a2) * xs2 - real16(beta);
      const real16 s = miss < 0 ? miss / (real16(a1) * real16(a1) + real16(a2) * real16(a2)) : 0;
      xs1 -= s * real16(a1), xs2 -= s * real16(a2);
    } else {
      xs1 = max(xs1, real16(x01));
    }
    Minimiser<T> opt;
    ASSERT_TRUE(makeSolverMinimiser(opt));
    r.solve(opt);
    EXPECT_EQ(r.iFail, 0);
    EXPECT_LE(r.iter, 4);
    // The case reaches the sign test only while the constraint stays in the working set, on the
    // feasible side with a multiplier below 0, not exactly 0.
    const int64 c = onRow ? 3 : 1;
    EXPECT_EQ(r.iState(c), 1);
    if (k > 0) { EXPECT_LT(r.cLambda(c), 0); }
    EXPECT_LE(abs(real16(r.x(1)) - xs1) + abs(real16(r.x(2)) - xs2), 100 * Tol<T>::feas());
    EXPECT_LE(kktResidual(r), Tol<T>::kkt());
    EXPECT_LE(real16(r.violation()), Tol<T>::feas());
  }
}

TYPED_TEST(OptimiserPaths, TheEntropyPhase1EndsAtTheProjectionOfTheStart) {
  // Equality rows on amounts with positive bounds: the phase 1 of relative entropy takes the
  // start x0 to argmin sum x ln(x/x0) - x on the rows, which for two disjoint sums is x0 scaled
  // in each block. With f = 0 that point is the run's end.
  using T = TypeParam;
  Run<T> r(5, 2);
  r.objfun = &flat<T>;
  r.row(1, {1, 1, 0, 0, 0}, 1, 1);
  r.row(2, {0, 0, 1, 1, 1}, 2, 2);
  const real16 x0[] = {0.1Q, 0.3Q, 1, 2, 3};
  for (int64 j = 1; j <= 5; ++j) r.bl(j) = T(1e-30Q), r.bu(j) = 100, r.x(j) = T(x0[j - 1]);
  Minimiser<T> opt;
  ASSERT_TRUE(makeSolverMinimiser(opt));
  r.solve(opt);
  EXPECT_EQ(r.iFail, 0);
  const real16 expected[] = {0.25Q, 0.75Q, 1 / 3.0Q, 2 / 3.0Q, 1};
  for (int64 j = 1; j <= 5; ++j) EXPECT_REL_CLOSE(real16(r.x(j)), expected[j - 1], 1000 * Tol<T>::feas()) << j;
  EXPECT_LE(real16(r.violation()), Tol<T>::feas());
}

TYPED_TEST(OptimiserPaths, APhase1ThatEntropyCannotTakeWithStepsClippedByBounds) {
  // A variable without a lower bound and an inequality row, which the phase 1 of relative entropy
  // does not take: the least-squares phase 1 reaches the rows from a start far outside them, with
  // x2 and x3 held in their boxes on the way.
  using T = TypeParam;
  Run<T> r(3, 2);
  r.objfun = &quadratic<T>;
  r.rUser(1) = 1, r.rUser(2) = 0, r.rUser(3) = 0;
  r.bl(1) = T(-Inf), r.bu(1) = T(Inf);
  r.bl(2) = 0, r.bu(2) = 1, r.bl(3) = 0, r.bu(3) = 1;
  r.row(1, {1, 1, 1}, 5, 5);
  r.row(2, {0, 1, -1}, T(0.5), T(Inf));
  r.x(1) = -40, r.x(2) = 0, r.x(3) = 1;
  Minimiser<T> opt;
  ASSERT_TRUE(makeSolverMinimiser(opt));
  r.solve(opt);
  EXPECT_EQ(r.iFail, 0);
  EXPECT_LE(real16(r.violation()), Tol<T>::feas());
  EXPECT_LE(kktResidual(r), Tol<T>::kkt());
  // On the rows f = (4 - x2 - x3)^2 + x2^2 + x3^2, least at x2 = x3 = 4/3 without the other
  // constraints; with x2 <= 1 and x2 - x3 >= 0.5 both active it is least at (1, 0.5).
  EXPECT_LE(abs(real16(r.x(1)) - 3.5Q) + abs(real16(r.x(2)) - 1) + abs(real16(r.x(3)) - 0.5Q), 1e3 * Tol<T>::kkt());
}

TYPED_TEST(OptimiserPaths, AWarmStartJustOutsideARowOffItsWorkingSet) {
  // The solution (2, 2) of the problem with the row x1 + x2 <= 10 far from it; the warm start
  // lies beyond that row by 1.5 times the feasibility tolerance, with no constraint in its
  // working set: the run must come back inside and still end at the minimum.
  using T = TypeParam;
  Run<T> r(2, 1);
  r.objfun = &quadratic<T>;
  r.rUser(1) = 2, r.rUser(2) = 2;
  r.bl(1) = 0, r.bu(1) = 20, r.bl(2) = 0, r.bu(2) = 20;
  r.row(1, {1, 1}, T(-Inf), 10);
  const T over = T(1.5Q * Tol<T>::feas());
  r.x(1) = 5 + over / 2, r.x(2) = 5 + over / 2;
  for (int64 c = 1; c <= 3; ++c) r.iState(c) = 0;
  for (int64 j = 1; j <= 2; ++j)
    for (int64 i = 1; i <= 2; ++i) r.R(i, j) = i == j ? DenseLinearAlgebra::Sqrt(T(2)) : T(0);
  Minimiser<T> opt;
  ASSERT_TRUE(makeSolverMinimiser(opt));
  ASSERT_EQ(opt.setOption("Warm start"), 0);
  r.solve(opt);
  EXPECT_EQ(r.iFail, 0);
  EXPECT_LE(real16(r.violation()), Tol<T>::feas());
  EXPECT_LE(abs(real16(r.x(1)) - 2) + abs(real16(r.x(2)) - 2), 100 * Tol<T>::feas());
  EXPECT_LE(kktResidual(r), Tol<T>::kkt());
  EXPECT_LE(r.evaluations(), 6);
}

TYPED_TEST(OptimiserPaths, AStepWithASmallDecreaseRatioIsTakenWhole) {
  // The sufficient decrease asks 1e-4 of the predicted decrease: the Newton step from 0.95, which
  // achieves 0.05 of it, is taken as it stands in one evaluation. A warm start, so that no
  // first-step limit applies, and one iteration.
  using T = TypeParam;
  Run<T> r(1, 0);
  r.objfun = &hyperbola<T>;
  r.hessfun = &hyperbolaHessian<T>;
  r.bl(1) = -10, r.bu(1) = 10;
  const T x0 = T(0.95Q);
  r.x(1) = x0;
  r.iState(1) = 0;
  r.R(1, 1) = 1;
  Minimiser<T> opt;
  ASSERT_TRUE(makeSolverMinimiser(opt));
  ASSERT_EQ(opt.setOption("Warm start"), 0);
  ASSERT_EQ(opt.setOption("Major Iteration Limit = 1"), 0);
  r.solve(opt);
  const T x1 = x0 - x0 * (1 + x0 * x0);
  const real16 f0 = sqrt(1 + real16(x0) * real16(x0)), f1 = sqrt(1 + real16(x1) * real16(x1));
  const real16 ratio = (f1 - f0) / ((real16(x0) / f0) * real16(x1 - x0));
  ASSERT_GT(ratio, 1e-4Q);
  ASSERT_LT(ratio, 0.1Q);
  EXPECT_EQ(r.iFail, 4);
  EXPECT_EQ(r.iter, 1);
  EXPECT_EQ(r.evaluations(), 2);
  // The whole step, as double's linear algebra gives it (a backtracked step is a tenth shorter).
  EXPECT_REL_CLOSE(real16(r.x(1)), real16(x1), 1e-12Q);
}

} // namespace

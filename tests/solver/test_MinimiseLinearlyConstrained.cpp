// Tests of the optimiser on problems with known optima, in double and in binary128.
#include <gtest/gtest.h>

#include "OptimiserTestProblems.hpp"
#include "support/TestSupport.hpp"

using namespace OptimiserTestProblems;

namespace {

// Settings as the solver passes them (binary128) and their double counterparts.
template <typename T> struct Precision;
template <> struct Precision<real16> {
  static real16 xTol() { return 1e-28Q; }
  static real16 noise() { return 1e-25Q; }
};
template <> struct Precision<double> {
  static real16 xTol() { return 1e-10Q; }
  static real16 noise() { return 1e-9Q; }
};

template <typename T>
Minimiser<T> makeMinimiser() {
  Minimiser<T> m;
  EXPECT_TRUE(makeSolverMinimiser(m));
  return m;
}

template <typename T>
T maxAbsDiff(const Array1<T>& x, std::initializer_list<real16> ref) {
  T d = 0;
  int64 j = 1;
  for (real16 r : ref) {
    const T e = x(j++) - static_cast<T>(r);
    d = d > (e < 0 ? -e : e) ? d : (e < 0 ? -e : e);
  }
  return d;
}

template <typename T>
class Optimiser : public ::testing::Test {};
using Scalars = ::testing::Types<double, real16>;
TYPED_TEST_SUITE(Optimiser, Scalars);

// Equality-constrained problems with exact optima.
TYPED_TEST(Optimiser, HockSchittkowskiEqualityProblems) {
  using T = TypeParam;
  struct Case {
    const char* name;
    Run<T> run;
    std::initializer_list<real16> xStar;
    real16 fStar;
  };
  auto hs28p = [] {
    Run<T> r(3, 1);
    r.objfun = &hs28<T>;
    r.row(1, {1, 2, 3}, 1, 1);
    for (int64 j = 1; j <= 3; ++j) { r.bl(j) = T(-Inf); r.bu(j) = T(Inf); }
    r.x(1) = -4; r.x(2) = 1; r.x(3) = 1;
    return r;
  };
  auto free5 = [](Run<T>& r, std::initializer_list<double> x0) {
    int64 j = 1;
    for (double v : x0) { r.bl(j) = T(-Inf); r.bu(j) = T(Inf); r.x(j++) = T(v); }
  };
  Run<T> r48(5, 2);
  r48.objfun = &hs48<T>;
  r48.row(1, {1, 1, 1, 1, 1}, 5, 5);
  r48.row(2, {0, 0, 1, -2, -2}, -3, -3);
  free5(r48, {3, 5, -3, 2, -2});
  Run<T> r49(5, 2);
  r49.objfun = &hs49<T>;
  r49.row(1, {1, 1, 1, 4, 0}, 7, 7);
  r49.row(2, {0, 0, 1, 0, 5}, 6, 6);
  free5(r49, {10, 7, 2, -3, 0.8});
  Run<T> r50(5, 3);
  r50.objfun = &hs50<T>;
  r50.row(1, {1, 2, 3, 0, 0}, 6, 6);
  r50.row(2, {0, 1, 2, 3, 0}, 6, 6);
  r50.row(3, {0, 0, 1, 2, 3}, 6, 6);
  free5(r50, {35, -31, 11, 5, -5});
  Run<T> r51(5, 3);
  r51.objfun = &hs51<T>;
  r51.row(1, {1, 3, 0, 0, 0}, 4, 4);
  r51.row(2, {0, 0, 1, 1, -2}, 0, 0);
  r51.row(3, {0, 1, 0, 0, -1}, 0, 0);
  free5(r51, {2.5, 0.5, 2, -1, 0.5});
  Run<T> r53(5, 3);
  r53.objfun = &hs51<T>;
  r53.row(1, {1, 3, 0, 0, 0}, 0, 0);
  r53.row(2, {0, 0, 1, 1, -2}, 0, 0);
  r53.row(3, {0, 1, 0, 0, -1}, 0, 0);
  free5(r53, {2, 2, 2, 2, 2});
  for (int64 j = 1; j <= 5; ++j) { r53.bl(j) = -10; r53.bu(j) = 10; }

  Case cases[] = {
      {"HS28", hs28p(), {0.5Q, -0.5Q, 0.5Q}, 0},
      {"HS48", r48, {1, 1, 1, 1, 1}, 0},
      {"HS50", r50, {1, 1, 1, 1, 1}, 0},
      {"HS51", r51, {1, 1, 1, 1, 1}, 0},
      {"HS53", r53, {-33 / 43.0Q, 11 / 43.0Q, 27 / 43.0Q, -5 / 43.0Q, 11 / 43.0Q}, 176 / 43.0Q},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Minimiser<T> opt = makeMinimiser<T>();
    c.run.solve(opt);
    EXPECT_EQ(c.run.iFail, 0);
    EXPECT_LE(maxAbsDiff(c.run.x, c.xStar), Precision<T>::xTol());
    EXPECT_ABS_CLOSE(c.run.objf, c.fStar, Precision<T>::xTol());
  }
  // HS49 is flat to fourth order along one direction of the null space: its reduced Hessian
  // vanishes at x*, below the rounding of the model's curvature, so the Newton steps there fall
  // orders of magnitude short (at last below the rounding of x) and the line search has to
  // stretch them while f keeps falling.
  Minimiser<T> opt = makeMinimiser<T>();
  r49.solve(opt);
  EXPECT_TRUE(r49.iFail == 0 || r49.iFail == 1 || r49.iFail == 6) << r49.iFail;
  EXPECT_LE(maxAbsDiff(r49.x, {1, 1, 1, 1, 1}), sizeof(T) == 8 ? 1e-9Q : Precision<T>::xTol());
  EXPECT_ABS_CLOSE(r49.objf, 0, Precision<T>::xTol());
}
} // namespace

namespace {

// Problems with bounds and inequalities whose solutions lie on some of them.
TYPED_TEST(Optimiser, BoundsAndInequalities) {
  using T = TypeParam;
  Run<T> r21(2, 1);
  r21.objfun = &hs21<T>;
  r21.row(1, {10, -1}, 10, T(Inf));
  r21.bl(1) = 2; r21.bu(1) = 50; r21.bl(2) = -50; r21.bu(2) = 50;
  r21.x(1) = -1; r21.x(2) = -1;
  Run<T> r35(3, 1);
  r35.objfun = &hs35<T>;
  r35.row(1, {1, 1, 2}, T(-Inf), 3);
  for (int64 j = 1; j <= 3; ++j) { r35.bl(j) = 0; r35.bu(j) = T(Inf); r35.x(j) = T(0.5); }
  Run<T> r76(4, 3);
  r76.objfun = &hs76<T>;
  r76.row(1, {1, 2, 1, 1}, T(-Inf), 5);
  r76.row(2, {3, 1, 2, -1}, T(-Inf), 4);
  r76.row(3, {0, 1, 4, 0}, T(1.5), T(Inf));
  for (int64 j = 1; j <= 4; ++j) { r76.bl(j) = 0; r76.bu(j) = T(Inf); r76.x(j) = T(0.5); }
  struct Case {
    const char* name;
    Run<T>* run;
    std::initializer_list<real16> xStar;
    real16 fStar;
    std::initializer_list<int64> iStateStar;
  };
  const Case cases[] = {
      {"HS21", &r21, {2, 0}, -99.96Q, {1, 0, 0}},
      {"HS35", &r35, {4 / 3.0Q, 7 / 9.0Q, 4 / 9.0Q}, 1 / 9.0Q, {0, 0, 0, 2}},
      {"HS76", &r76, {3 / 11.0Q, 23 / 11.0Q, 0, 6 / 11.0Q}, -103 / 22.0Q, {0, 0, 1, 0, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Minimiser<T> opt = makeMinimiser<T>();
    c.run->solve(opt);
    EXPECT_EQ(c.run->iFail, 0);
    EXPECT_LE(maxAbsDiff(c.run->x, c.xStar), Precision<T>::xTol());
    EXPECT_ABS_CLOSE(c.run->objf, c.fStar, Precision<T>::xTol());
    int64 k = 1;
    for (int64 s : c.iStateStar) { EXPECT_EQ(c.run->iState(k), s) << "constraint " << k; ++k; }
    // Multipliers: positive on the lower bounds in the working set, negative on the upper ones.
    for (int64 cc = 1; cc <= c.run->n + c.run->nclin; ++cc) {
      if (c.run->iState(cc) == 1) { EXPECT_GT(c.run->cLambda(cc), 0) << cc; }
      if (c.run->iState(cc) == 2) { EXPECT_LT(c.run->cLambda(cc), 0) << cc; }
      if (c.run->iState(cc) == 0) { EXPECT_EQ(c.run->cLambda(cc), 0) << cc; }
    }
  }
}

// A logarithmic objective with an equality and bounds; reference by an independent 50-digit solve.
TYPED_TEST(Optimiser, HS62) {
  using T = TypeParam;
  Run<T> r(3, 1);
  r.objfun = &hs62<T>;
  r.row(1, {1, 1, 1}, 1, 1);
  for (int64 j = 1; j <= 3; ++j) { r.bl(j) = 0; r.bu(j) = 1; }
  r.x(1) = T(0.7); r.x(2) = T(0.2); r.x(3) = T(0.1);
  Minimiser<T> opt = makeMinimiser<T>();
  r.solve(opt);
  EXPECT_EQ(r.iFail, 0);
  EXPECT_REL_CLOSE(r.objf, -26272.514487318256656052002067878Q, sizeof(T) == 8 ? 1e-14Q : 1e-29Q);
  EXPECT_LE(maxAbsDiff(r.x, {0.61781269081269244691524210151313Q, 0.32820222311966909107575592444122Q,
                             0.053985086067638462009001974045646Q}),
            Precision<T>::xTol());
}

// HS112 and variants with the same solution; reference by an independent 50-digit solve of the
// equilibrium conditions.
const std::initializer_list<real16> HS112Star = {
    0.04066808735569017273303218592794996Q, 0.1477303543408223281659575988290106Q,
    0.7831533540092335092451681919709523Q, 0.001414219809030121656855055110572874Q,
    0.4852466486992727753017507625365951Q, 0.0006931720784210656868701768532044165Q,
    0.02739931071400326205277324296303253Q, 0.01794727958492541760092721444604137Q,
    0.03731436591303036217164264750052700Q, 0.09687132386577708675784605561891984Q};
constexpr real16 HS112F = -47.761090859365864284528337720447755Q;

TYPED_TEST(Optimiser, HS112AndEquivalentRows) {
  using T = TypeParam;
  Run<T> plain = makeHS112<T>();
  // The second row again.
  Run<T> duplicated = makeHS112<T>(1);
  duplicated.row(4, {0, 0, 0, 1, 2, 1, 1, 0, 0, 0}, 1, 1);
  // The sum of the three rows.
  Run<T> combined = makeHS112<T>(1);
  combined.row(4, {1, 2, 3, 1, 2, 2, 2, 1, 2, 2}, 4, 4);
  // As the fixed-CO2 variant alters rows: the third row free, a row of the first plus twice the
  // third in its place, and the second a range whose upper bound holds at the solution.
  Run<T> altered = makeHS112<T>(1);
  altered.bl(13) = -200000; altered.bu(13) = 200000;
  altered.bl(12) = T(0.5);
  altered.row(4, {1, 2, 4, 0, 0, 1, 2, 2, 4, 3}, 4, 4);
  struct Case { const char* name; Run<T>* run; };
  const Case cases[] = {{"plain", &plain}, {"duplicated", &duplicated}, {"combined", &combined}, {"altered", &altered}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Minimiser<T> opt = makeMinimiser<T>();
    c.run->solve(opt);
    EXPECT_EQ(c.run->iFail, 0);
    EXPECT_REL_CLOSE(c.run->objf, HS112F, sizeof(T) == 8 ? 1e-14Q : 1e-30Q);
    EXPECT_LE(maxAbsDiff(c.run->x, HS112Star), Precision<T>::xTol());
    EXPECT_LE(c.run->violation(), sizeof(T) == 8 ? 1e-12Q : 1e-29Q);
  }
}

// Two species pushed to about 1e-21 mol: every amount still to about 27 digits.
TYPED_TEST(Optimiser, HS112WithTraceSpecies) {
  using T = TypeParam;
  Run<T> r = makeHS112<T>();
  r.rUser(4) += 40;
  r.rUser(6) += 40;
  r.bl(4) = T(1e-30);
  r.bl(6) = T(1e-30);
  Minimiser<T> opt = makeMinimiser<T>();
  r.solve(opt);
  EXPECT_EQ(r.iFail, 0);
  const real16 xStar[] = {0.04067856205209743245522579293672349Q, 0.1478805061331508240011997139045630Q,
                          0.7833680025053998710631440685816146Q, 6.013112786617517492910017945934626e-21Q,
                          0.4862990973995294128797106104577852Q, 2.949530139429514907298917404388895e-21Q,
                          0.02740180520094117423161613615838266Q, 0.01792499142738660903348150958161676Q,
                          0.03724039009773558412931058686344714Q, 0.09682442067080117741313711195149168Q};
  for (int64 j = 1; j <= 10; ++j) EXPECT_REL_CLOSE(r.x(j), xStar[j - 1], sizeof(T) == 8 ? 1e-9Q : 1e-27Q) << j;
  EXPECT_REL_CLOSE(r.objf, -47.758982326643026831737341495562294Q, sizeof(T) == 8 ? 1e-14Q : 1e-30Q);
}

} // namespace

namespace {

// Warm start from the end state of a solve: a perturbed objective converges in a few
// evaluations to the answer of a cold start, and the unperturbed one returns at once.
TYPED_TEST(Optimiser, WarmStart) {
  using T = TypeParam;
  Minimiser<T> opt = makeMinimiser<T>();
  Run<T> base = makeHS112<T>();
  base.solve(opt);
  ASSERT_EQ(base.iFail, 0);

  Run<T> cold = makeHS112<T>();
  cold.rUser(3) *= 1 + T(1e-6);
  cold.rUser(8) *= 1 - T(1e-6);
  cold.solve(opt);
  ASSERT_EQ(cold.iFail, 0);

  ASSERT_EQ(opt.setOption("Warm start"), 0);
  Run<T> warm = base;  // X, iState and R of the unperturbed solution
  warm.rUser(3) = cold.rUser(3);
  warm.rUser(8) = cold.rUser(8);
  warm.solve(opt);
  EXPECT_EQ(warm.iFail, 0);
  EXPECT_LE(warm.evaluations(), 6);
  for (int64 j = 1; j <= 10; ++j)
    EXPECT_REL_CLOSE(warm.x(j), cold.x(j), sizeof(T) == 8 ? 1e-10Q : 1e-27Q) << j;

  Run<T> again = base;
  again.solve(opt);
  EXPECT_EQ(again.iFail, 0);
  EXPECT_EQ(again.evaluations(), 1);
  EXPECT_EQ(again.iter, 0);
  for (int64 j = 1; j <= 10; ++j) EXPECT_EQ(again.x(j), base.x(j)) << j;
}

// The statuses other than 0.
TYPED_TEST(Optimiser, Statuses) {
  using T = TypeParam;
  {
    SCOPED_TRACE("iteration limit");
    Minimiser<T> opt = makeMinimiser<T>();
    ASSERT_EQ(opt.setOption("Major Iteration Limit = 1"), 0);
    Run<T> r = makeHS112<T>();
    r.solve(opt);
    EXPECT_EQ(r.iFail, 4);
    EXPECT_EQ(r.iter, 1);
    EXPECT_LE(r.violation(), sizeof(T) == 8 ? 1e-12Q : 1e-29Q);
  }
  {
    SCOPED_TRACE("rows inconsistent by 1e-10");
    Minimiser<T> opt = makeMinimiser<T>();
    Run<T> r = makeHS112<T>(1);
    r.row(4, {0, 0, 0, 1, 2, 1, 1, 0, 0, 0}, 1 + T(1e-10), 1 + T(1e-10));
    r.solve(opt);
    EXPECT_EQ(r.iFail, 2);
  }
  {
    SCOPED_TRACE("rows that the bounds exclude");
    Minimiser<T> opt = makeMinimiser<T>();
    Run<T> r = makeHS112<T>();
    r.bl(13) = -1;  // the third element row would need negative amounts
    r.bu(13) = -1;
    r.solve(opt);
    EXPECT_EQ(r.iFail, 2);
  }
  struct Invalid { const char* name; int64 n; real16 lo, up; };
  const Invalid invalid[] = {{"n = 0", 0, 0, 1}, {"lower above upper", 2, 1, 0}, {"infinite equality", 2, 1e6Q, 1e6Q}};
  for (const Invalid& c : invalid) {
    SCOPED_TRACE(c.name);
    Minimiser<T> opt = makeMinimiser<T>();
    Run<T> r(c.n, 0);
    r.objfun = &hs21<T>;
    for (int64 j = 1; j <= c.n; ++j) { r.bl(j) = T(c.lo); r.bu(j) = T(c.up); }
    r.solve(opt);
    EXPECT_EQ(r.iFail, 9);
    EXPECT_EQ(r.evaluations(), 0);
  }
}

// An objective whose value and gradient carry noise above the accuracy asked for: the run ends
// with 1 or 6, near the optimum, and does not hang.
template <typename T>
void noisyHS28(int64& mode, int64 n, const Array1<T>& x, T& f, Array1<T>& g, int64 nstate, Array1<int64>& iu,
               Array1<T>& ru) {
  hs28<T>(mode, n, x, f, g, nstate, iu, ru);
  // Deterministic pseudo-random numbers in [-1, 1] from the evaluation count.
  auto noise = [&](int64 k) {
    const uint64_t h = static_cast<uint64_t>(iu(1) * 7919 + k) * 0x9E3779B97F4A7C15ull;
    return T(static_cast<double>(h >> 11) / 4503599627370496.0 - 1) * ru(1);
  };
  f += noise(0);
  for (int64 j = 1; j <= n; ++j) g(j) += noise(j);
}

TYPED_TEST(Optimiser, NoisyObjectiveEndsShortOfOptimal) {
  using T = TypeParam;
  Minimiser<T> opt = makeMinimiser<T>();
  Run<T> r(3, 1);
  r.objfun = &noisyHS28<T>;
  r.rUser(1) = T(Precision<T>::noise());
  r.row(1, {1, 2, 3}, 1, 1);
  for (int64 j = 1; j <= 3; ++j) { r.bl(j) = T(-Inf); r.bu(j) = T(Inf); }
  r.x(1) = -4; r.x(2) = 1; r.x(3) = 1;
  r.solve(opt);
  EXPECT_TRUE(r.iFail == 1 || r.iFail == 6) << r.iFail;
  // Noise in f hides changes below it, so x is found to about its square root.
  EXPECT_LE(maxAbsDiff(r.x, {0.5Q, -0.5Q, 0.5Q}), 10 * sqrtq(Precision<T>::noise()));
  EXPECT_LT(r.evaluations(), 200);
}

// The ideal Gibbs energy of a seawater: rank-deficient rows (the charge row), amounts from
// 1e-23 to 55.5 mol, an infeasible cold start. Each reaction is then at equilibrium: the
// chemical potential of a product equals the sum of those of its masters.
TYPED_TEST(Optimiser, IdealSeawater) {
  using T = TypeParam;
  for (bool exactHessian : {false, true}) {
    SCOPED_TRACE(exactHessian ? "exact Hessian" : "finite differences");
    Minimiser<T> opt = makeMinimiser<T>();
    Run<T> r = Gibbs::makeSeawater<T>();
    if (exactHessian) r.hessfun = &Gibbs::hessian<T>;
    r.solve(opt);
    // double resolves the 1e-23 mol amounts of this problem only roughly
    if (sizeof(T) == 8) EXPECT_TRUE(r.iFail == 0 || r.iFail == 1) << r.iFail;
    else EXPECT_EQ(r.iFail, 0);
    EXPECT_LE(r.violation(), sizeof(T) == 8 ? 1e-12Q : 1e-29Q);
    const T RT = r.rUser(Gibbs::nVar + 1);
    for (int64 p = 1; p <= Gibbs::nProduct; ++p) {
      const int64 j = Gibbs::nMaster + p;
      T affinity = r.objGrad(j);
      for (int64 k = 1; k <= Gibbs::nMaster; ++k) affinity -= Gibbs::nu(k, j) * r.objGrad(k);
      // RT x relative error of the amount
      EXPECT_ABS_CLOSE(affinity / RT, 0, sizeof(T) == 8 ? 1e-6Q : 1e-27Q) << "product " << p;
    }
  }
}

} // namespace

namespace {

// The second pass of a speciation: a model whose Hessian is not available, started from the
// ideal solution, with the ideal Hessian as an approximation corrected by the secant steps, and
// with finite differences. Both end optimal at the same amounts.
TYPED_TEST(Optimiser, NonidealSeawaterFromTheIdealSolution) {
  using T = TypeParam;
  Minimiser<T> opt = makeMinimiser<T>();
  Run<T> ideal = Gibbs::makeSeawater<T>();
  ideal.hessfun = &Gibbs::hessian<T>;
  ideal.solve(opt);
  ASSERT_TRUE(ideal.iFail == 0 || ideal.iFail == 1) << ideal.iFail;
  Run<T> runs[2] = {ideal, ideal};
  for (int k = 0; k < 2; ++k) {
    Run<T>& r = runs[k];
    SCOPED_TRACE(k == 0 ? "approximate Hessian" : "finite differences");
    r.objfun = &Gibbs::objectiveNonideal<T>;
    r.rUser(Gibbs::nVar + 2) = T(0.5);
    r.hessfun = k == 0 ? &Gibbs::hessian<T> : nullptr;
    r.hessianIsExact = false;
    r.solve(opt);
    if (sizeof(T) == 8) { EXPECT_TRUE(r.iFail == 0 || r.iFail == 1) << r.iFail; }
    else { EXPECT_EQ(r.iFail, 0); }
    EXPECT_LE(r.violation(), sizeof(T) == 8 ? 1e-12Q : 1e-29Q);
    const T RT = r.rUser(Gibbs::nVar + 1);
    for (int64 p = 1; p <= Gibbs::nProduct; ++p) {
      const int64 j = Gibbs::nMaster + p;
      T affinity = r.objGrad(j);
      for (int64 kk = 1; kk <= Gibbs::nMaster; ++kk) affinity -= Gibbs::nu(kk, j) * r.objGrad(kk);
      EXPECT_ABS_CLOSE(affinity / RT, 0, sizeof(T) == 8 ? 1e-6Q : 1e-27Q) << "product " << p;
    }
  }
  for (int64 j = 1; j <= Gibbs::nVar; ++j)
    EXPECT_REL_CLOSE(runs[0].x(j), runs[1].x(j), sizeof(T) == 8 ? 1e-6Q : 1e-27Q) << j;
  // The approximation makes the pass cheap: far fewer evaluations than finite differences.
  EXPECT_LT(runs[0].evaluations(), runs[1].evaluations());
}

} // namespace

namespace {

// With no option line the optimiser runs on its defaults: feasibility to sqrt(eps), noise of f
// eps^0.9, optimality (eps^0.9)^0.8. A solve from an infeasible start on them is feasible to
// sqrt(eps) and optimal to about the optimality tolerance.
TYPED_TEST(Optimiser, DefaultsWhenNoOptionLineIsGiven) {
  using T = TypeParam;
  const Options<T> o;
  const T eps = DenseLinearAlgebra::Epsilon<T>();
  EXPECT_EQ(o.feasibilityTolerance, DenseLinearAlgebra::Sqrt(eps));
  EXPECT_EQ(o.functionPrecision, DenseLinearAlgebra::Pow(eps, T(9) / T(10)));
  EXPECT_EQ(o.optimalityTolerance, DenseLinearAlgebra::Pow(o.functionPrecision, T(4) / T(5)));
  EXPECT_EQ(o.infiniteBoundSize, T(1e10));
  EXPECT_EQ(o.majorIterationLimit, 0);
  EXPECT_EQ(o.minorIterationLimit, 0);
  EXPECT_FALSE(o.warmStart);
  EXPECT_FALSE(o.hessianOutput);

  Minimiser<T> opt;
  Run<T> r = makeHS112<T>();
  r.x.fill(1);  // violates every row
  r.solve(opt);
  EXPECT_EQ(r.iFail, 0);
  EXPECT_LE(r.violation(), o.feasibilityTolerance);
  EXPECT_GT(r.violation() + 1, T(0));
  // f moves by lambda x the violation that the tolerance allows (lambda of order 10 here).
  EXPECT_REL_CLOSE(r.objf, HS112F, 10 * static_cast<real16>(o.feasibilityTolerance));
  const Kkt<T> k = kkt(r);
  EXPECT_LE(k.residual, 100 * o.optimalityTolerance);
}

} // namespace

namespace {

// f = x1 - 2 x2 on x1 - x2 = 1, x >= 0: falls linearly along the row.
template <typename T>
void linearDown(int64&, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  f = x(1) - 2 * x(2);
  g(1) = 1;
  g(2) = -2;
}

// f = -ln(x1 + x2) + (x1 - x2)^2: falls ever more slowly, with the Newton step doubling the sum.
template <typename T>
void logDown(int64&, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  const T s = x(1) + x(2), d = x(1) - x(2);
  f = -Log(s) + d * d;
  g(1) = -1 / s + 2 * d;
  g(2) = -1 / s - 2 * d;
}

// Problems unbounded below end early with their own status, never 0 or 1, and not at the limit.
TYPED_TEST(Optimiser, UnboundedProblemsAreReportedEarly) {
  using T = TypeParam;
  struct Case {
    const char* name;
    ObjectiveFunction<T> f;
    double rowLo, rowUp;
    std::initializer_list<double> row;
  };
  const Case cases[] = {{"linear along a row", &linearDown<T>, 1, 1, {1, -1}},
                        {"logarithmic above a row", &logDown<T>, 1, T(Inf), {1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Minimiser<T> opt = makeMinimiser<T>();
    Run<T> r(2, 1);
    r.objfun = c.f;
    r.row(1, c.row, T(c.rowLo), T(c.rowUp));
    for (int64 j = 1; j <= 2; ++j) { r.bl(j) = 0; r.bu(j) = T(Inf); r.x(j) = 1; }
    r.solve(opt);
    EXPECT_EQ(r.iFail, Unbounded);
    EXPECT_LT(r.iter, 100);
  }
}

// Lower bounds of 0 under the logarithms of the ideal Gibbs energy: an amount that reaches 0 has
// no gradient there. Whatever the run ends with, status 0 or 1 only at a point that meets the
// first-order conditions, and the others end before the iteration limit.
TEST(OptimiserBoundsZero, NoSuccessWithoutStationarity) {
  for (int64 p = 1; p <= 10; ++p) {
    SCOPED_TRACE("problem " + std::to_string(p));
    RandomGibbs::Problem<real16> prob = RandomGibbs::make<real16>(4242 + p, real16(0));
    OptimiserTestProblems::Run<real16> r = prob.run;
    r.x.fill(1);
    Minimiser<real16> opt = makeMinimiser<real16>();
    r.solve(opt);
    const Kkt<real16> k = kkt(r);
    if (r.iFail == 0 || r.iFail == 1) {
      EXPECT_TRUE(k.finite);
      EXPECT_LE(k.residual, r.iFail == 0 ? 1e-25Q : 1e-12Q);
      EXPECT_LE(k.wrongSign, r.iFail == 0 ? 1e-25Q : 1e-12Q);
    } else {
      EXPECT_EQ(r.iFail, CannotImprove);
    }
    EXPECT_LE(r.violation(), 1e-28Q);
  }
}

} // namespace

namespace {

// The nonideal pass with an approximate Hessian on a model far from ideal, from the ideal
// solution and with three products pushed down to 2e-23 mol: the correction learnt at amounts
// near their bounds must not freeze them when they rise. Every run ends optimal with every
// reaction at equilibrium.
TEST(OptimiserApproximateHessian, StronglyNonidealSeawaterWithTraceStarts) {
  for (real16 alpha : {1.0Q, 2.0Q, 4.0Q}) {
    for (bool trace : {false, true}) {
      SCOPED_TRACE("alpha " + TestSupport::show(alpha) + (trace ? ", trace starts" : ""));
      Minimiser<real16> opt = makeMinimiser<real16>();
      OptimiserTestProblems::Run<real16> r = Gibbs::makeSeawater<real16>();
      r.hessfun = &Gibbs::hessian<real16>;
      r.solve(opt);
      ASSERT_EQ(r.iFail, 0);
      r.objfun = &Gibbs::objectiveNonideal<real16>;
      r.rUser(Gibbs::nVar + 2) = alpha;
      r.hessianIsExact = false;
      if (trace)
        for (int64 j : {13, 14, 16}) r.x(j) = 2e-23Q;
      r.solve(opt);
      EXPECT_EQ(r.iFail, 0);
      EXPECT_LT(r.evaluations(), 400);
      EXPECT_LE(r.violation(), 1e-29Q);
      const real16 RT = r.rUser(Gibbs::nVar + 1);
      for (int64 p = 1; p <= Gibbs::nProduct; ++p) {
        const int64 j = Gibbs::nMaster + p;
        real16 affinity = r.objGrad(j);
        for (int64 k = 1; k <= Gibbs::nMaster; ++k) affinity -= Gibbs::nu(k, j) * r.objGrad(k);
        EXPECT_ABS_CLOSE(affinity / RT, 0, 1e-25Q) << "product " << p;
      }
    }
  }
}

} // namespace

namespace {

// Two majors A and B and a trace X held mostly in its complexes AX and BX (ideal phase): the
// multipliers of the rows are solved on the scaled gradient, where the column of the X row is
// the square root of its amounts. Its multiplier must still come out to binary128's accuracy:
// with X free, lambda_X = g_X, lambda_A = g_A, lambda_B = g_B exactly, and every species'
// reduced gradient g_j - a_j^T lambda within the tolerance of status 0. Seeded energies, X
// totals from natural to 1e-20.
TEST(OptimiserTraceRows, MultipliersOfATraceRowToBinary128) {
  using T = real16;
  using RandomGibbs::Random;
  const real16 totals[] = {1e-8Q, 1e-14Q, 1e-20Q};
  for (const real16 t : totals)
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(::testing::Message() << "X total " << static_cast<double>(t) << ", seed " << seed);
      Random rng(seed);
      OptimiserTestProblems::Run<T> r(5, 3);  // A, B, X, AX, BX
      r.objfun = &RandomGibbs::objective<T>;
      r.hessfun = &RandomGibbs::hessian<T>;
      r.rUser.allocate(5);
      for (int64 i = 1; i <= 3; ++i) r.rUser(i) = T(10 * rng.uniform() - 5);
      for (int64 i = 4; i <= 5; ++i) r.rUser(i) = T(-15 * rng.uniform());
      r.row(1, {1, 0, 0, 1, 0}, T(1), T(1));
      r.row(2, {0, 1, 0, 0, 1}, T(0.5Q), T(0.5Q));
      r.row(3, {0, 0, 1, 1, 1}, t, t);
      for (int64 j = 1; j <= 5; ++j) {
        r.bl(j) = T(1e-50Q);
        r.bu(j) = T(Inf);
      }
      r.x(1) = 1 - t / 3;
      r.x(2) = T(0.5Q) - t / 3;
      r.x(3) = r.x(4) = r.x(5) = t / 3;
      Minimiser<T> opt = makeMinimiser<T>();
      r.solve(opt);
      ASSERT_EQ(r.iFail, 0);
      Array1<T> g;
      g.allocate(5);
      T f = 0;
      int64 mode = 2;
      RandomGibbs::objective<T>(mode, 5, r.x, f, g, 0, r.iUser, r.rUser);
      real16 gScale = 1;
      for (int64 j = 1; j <= 5; ++j) gScale = std::max(gScale, abs(real16(g(j))));
      for (int64 j = 1; j <= 5; ++j) ASSERT_EQ(r.iState(j), 0) << j;
      const real16 lambdaRef[] = {g(1), g(2), g(3)};
      for (int64 k = 1; k <= 3; ++k) EXPECT_LE(abs(real16(r.cLambda(5 + k)) - lambdaRef[k - 1]), 1e-26Q * gScale) << k;
      for (int64 j = 1; j <= 5; ++j) {
        real16 rg = g(j);
        for (int64 k = 1; k <= 3; ++k) rg -= real16(r.A(k, j)) * real16(r.cLambda(5 + k));
        EXPECT_LE(abs(rg), 1e-26Q * gScale) << j;
      }
    }
}

} // namespace

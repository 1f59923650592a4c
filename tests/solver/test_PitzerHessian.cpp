// The double Hessian of the Pitzer objective against binary128 central differences of the
// binary128 gradient, at compositions around the solutions of every example set (seeded), at
// the ends and the middle of each model's temperature range, with amounts below LowAmountLimit.
#include <random>
#include <string>

#include "core/PhysicalConstants.hpp"
#include "solver/ObjConFun_routines.hpp"
#include "solver/SpeciationCalc_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "support/TestSupport.hpp"
#include "ExampleSets.hpp"
#include "SolveChecks.hpp"

namespace {

using ExampleData::Example;
using SolverFixture::Molalities;
namespace OCF = ObjConFun_routines;

struct Problem {
  int64 n = 0;
  real16 T = 0;
  Array1<real16> x;
};

//! The binary128 Jacobian of the gradient, J(i, j) = d g_i / d x_j, by central differences with
//! Richardson's extrapolation (steps 1e-4 and 2e-4 of the amount, or of the limit for an amount
//! below it), and the derivative of each continued amount.
void jacobian(const Problem& p, real16 t, Array2<real16>& J, Array1<real16>& dAmount) {
  Array1<int64> iUser;
  Array1<real16> rUser, gp, gm, xs = p.x;
  iUser.allocate(20), rUser.allocate(20), gp.allocate(p.n), gm.allocate(p.n);
  iUser(2) = 1;
  rUser(1) = t, rUser(2) = p.T, rUser(3) = 1;
  int64 mode = 1;
  real16 f = 0;
  auto central = [&](int64 j, real16 h, int64 i) { return (gp(i) - gm(i)) / (2 * h); };
  Array1<real16> d1;
  d1.allocate(p.n);
  for (int64 j = 1; j <= p.n; ++j) {
    const real16 h = max(abs(p.x(j)), t) * 1e-4Q;
    for (int k = 1; k <= 2; ++k) {
      xs(j) = p.x(j) + k * h;
      OCF::ObjFun(mode, p.n, xs, f, gp, 0, iUser, rUser);
      xs(j) = p.x(j) - k * h;
      OCF::ObjFun(mode, p.n, xs, f, gm, 0, iUser, rUser);
      xs(j) = p.x(j);
      for (int64 i = 1; i <= p.n; ++i) {
        if (k == 1) d1(i) = central(j, h, i);
        else J(i, j) = (4 * d1(i) - central(j, 2 * h, i)) / 3;
      }
    }
    auto amount = [t](real16 v) { return v < t ? exp(OCF::lnContinued(v, t)) : v; };
    const real16 ha = t * 1e-9Q;
    dAmount(j) = p.x(j) < t ? (amount(p.x(j) + ha) - amount(p.x(j) - ha)) / (2 * ha) : real16(1);
  }
}

//! The Hessian the differences give, where they resolve it: between two amounts above the limit
//! the derivative along the larger step (the two orders are equal); between one continued amount
//! and another, the mean of the two orders from the derivative of the continued amount's
//! potential (the other order changes the other potential by less than its rounding). Between two
//! continued amounts nothing resolves it: false.
bool reference(const Problem& p, real16 t, const Array2<real16>& J, const Array1<real16>& dAmount, int64 i, int64 j,
               real16& ref) {
  const bool ci = p.x(i) < t, cj = p.x(j) < t;
  if (i == j) ref = J(i, i);
  else if (ci && cj) return false;
  else if (cj) ref = J(j, i) * ((1 + dAmount(j)) / 2);
  else if (ci) ref = J(i, j) * ((1 + dAmount(i)) / 2);
  else ref = abs(p.x(j)) >= abs(p.x(i)) ? J(i, j) : J(j, i);
  return true;
}

//! PitzerHessian at x after the double run's first evaluation there; with ideal activities it is
//! the ideal Hessian.
void pitzerHessian(const Problem& p, Array2<double>& H, Array2<double>& ideal) {
  Array1<int64> iUser;
  Array1<double> rUser, x, g;
  iUser.allocate(20), rUser.allocate(20), x.allocate(p.n), g.allocate(p.n);
  for (int64 j = 1; j <= p.n; ++j) x(j) = double(p.x(j));
  iUser(1) = 0, iUser(2) = 1;
  rUser(1) = double(1.1Q * Solve_routines::FeasTol), rUser(2) = double(p.T), rUser(3) = 1;
  OCF::Dbl.Tq = p.T, OCF::Dbl.Pq = 1;
  int64 mode = 1;
  double f = 0;
  OCF::ObjFun(mode, p.n, x, f, g, 0, iUser, rUser);
  iUser(2) = 0;
  OCF::PitzerHessian(p.n, x, H, iUser, rUser);
  OCF::IdealHessian(p.n, x, ideal, iUser, rUser);
  for (int64 j = 1; j <= p.n; ++j)
    for (int64 i = 1; i <= p.n; ++i) EXPECT_EQ(H(i, j), ideal(i, j)) << "ideal activities " << i << "," << j;
  iUser(2) = 1;
  OCF::PitzerHessian(p.n, x, H, iUser, rUser);
}

struct Errors {
  // Largest |H - ref| / sqrt(|ref_ii ref_jj|): the error as the Newton step sees it.
  real16 scaled = 0;
  // Largest |H - ref| relative to the entry, or to 1e-3 of the largest off-diagonal entry.
  real16 entry = 0;
  int64 i = 0, j = 0;
};

Errors compare(const Problem& p) {
  const real16 t = 1.1Q * Solve_routines::FeasTol;
  Array2<real16> J, ref;
  Array2<double> H, ideal;
  Array1<real16> dAmount;
  Array2<bool> known;
  J.allocate(p.n, p.n), ref.allocate(p.n, p.n), H.allocate(p.n, p.n), ideal.allocate(p.n, p.n),
      dAmount.allocate(p.n), known.allocate(p.n, p.n);
  pitzerHessian(p, H, ideal);
  jacobian(p, t, J, dAmount);
  real16 big = 0;
  for (int64 j = 1; j <= p.n; ++j)
    for (int64 i = 1; i <= p.n; ++i) {
      EXPECT_EQ(H(i, j), H(j, i)) << i << "," << j;
      known(i, j) = reference(p, t, J, dAmount, i, j, ref(i, j));
      if (known(i, j) && i != j) big = max(big, abs(ref(i, j)));
    }
  Errors e;
  for (int64 j = 1; j <= p.n; ++j)
    for (int64 i = 1; i <= p.n; ++i) {
      if (!known(i, j)) continue;
      const real16 d = abs(real16(H(i, j)) - ref(i, j));
      e.scaled = max(e.scaled, d / sqrt(abs(ref(i, i) * ref(j, j))));
      const real16 r = d / (abs(ref(i, j)) + 1e-3Q * big);
      if (r > e.entry) e.entry = r, e.i = i, e.j = j;
    }
  return e;
}

//! Water and every solute of the composition as the variables (x0 their amounts at 1 kg of
//! water), the state a solve's set-up leaves; returns their number.
int64 everySpeciesAVariable(const Molalities& in, real16 T, Array1<real16>& x0) {
  namespace SC = SpeciationCalc_routines;
  using namespace Tessel_related;
  Solve_routines::InitOptimiserSettings();
  if (!SC::iCationVar.allocated()) SC::CreateIndicatorArrays(NC, NA, NN);
  SC::SetFixedMoles(NC, NA, NN, in.mCat, in.mAn, in.mNeut);
  GibbsEnergies_routines::CalcAllGef(T, 1);
  x0.allocate(1 + NC + NA + NN);
  int64 n = 0;
  x0(++n) = PhysicalConstants::MolesWater1kg, SC::iWaterVar = n;
  for (int64 i = 1; i <= NC; ++i) x0(++n) = in.mCat(i), SC::iCationVar(i) = n;
  for (int64 i = 1; i <= NA; ++i) x0(++n) = in.mAn(i), SC::iAnionVar(i) = n;
  for (int64 i = 1; i <= NN; ++i) x0(++n) = in.mNeut(i), SC::iNeutralVar(i) = n;
  return n;
}

class PitzerHessianFamily : public testing::TestWithParam<Example> {};

} // namespace

TEST_P(PitzerHessianFamily, MatchesBinary128DifferencesOfTheGradient) {
  const Example& e = GetParam();
  ExampleData::Start(e);
  std::mt19937_64 rng(3636u + std::string(e.name).size());
  std::normal_distribution<double> N(0, 1);
  for (const real16 T : {e.Tmin, 298.15Q, 323.15Q})
    for (const real16 S : {8.0Q, 35.0Q}) {
      SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S));
      const Molalities in = ExampleData::Composition(e, S);
      SolveChecks::Solution s(in);
      s.solve(T);
      ASSERT_TRUE(s.ok);
      Problem p;
      p.n = Solve_routines::nVar, p.T = T;
      Array1<real16> x0 = Solve_routines::X_saved;
      // A set without reactions has nothing to optimise: its water and solutes made the variables.
      if (Solve_routines::nMaster == 0) p.n = everySpeciesAVariable(in, T, x0);
      p.x.allocate(p.n);
      for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("composition " + std::to_string(k));
        // Each amount of the solution moved by a factor up to about e^0.6.
        for (int64 j = 1; j <= p.n; ++j) p.x(j) = x0(j) * real16(std::exp(0.3 * N(rng)));
        if (k == 2) {
          // The two smallest amounts continued: one inside (0, t), one negative.
          int64 j1 = 0, j2 = 0;
          for (int64 j = 1; j <= p.n; ++j) {
            if (j1 == 0 || p.x(j) < p.x(j1)) j2 = j1, j1 = j;
            else if (j2 == 0 || p.x(j) < p.x(j2)) j2 = j;
          }
          const real16 t = 1.1Q * Solve_routines::FeasTol;
          p.x(j1) = 0.4Q * t;
          if (j2 != 0 && j2 != SpeciationCalc_routines::iWaterVar) p.x(j2) = -0.5Q * t;
        }
        const Errors r = compare(p);
        EXPECT_LE(double(r.scaled), 1e-13);
        EXPECT_LE(double(r.entry), 1e-12) << "entry " << r.i << "," << r.j;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, PitzerHessianFamily, testing::ValuesIn(ExampleData::kExamples),
                         [](const testing::TestParamInfo<Example>& i) { return std::string(i.param.name); });

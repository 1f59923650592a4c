// OptimiserTestProblems.hpp
// Test problems of the optimiser with the arrays of one run: Hock-Schittkowski problems with
// known optima and an ideal Gibbs-energy problem of seawater's shape. Shared by the tests and
// the benchmark.
#pragma once
#include <cmath>
#include <cstdint>
#include <utility>
#include <initializer_list>
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "solver/DenseLinearAlgebra.hpp"
#include "solver/MinimiseLinearlyConstrained.hpp"

namespace OptimiserTestProblems {

using namespace MinimiseLinearlyConstrained;
using DenseLinearAlgebra::Log;

//! The arrays of one run, sized as the solver sizes them.
template <typename T>
struct Run {
  int64 n = 0, nclin = 0;
  Array2<T> A;
  Array1<T> bl, bu, x, c, cLambda, objGrad, work;
  Array2<T> cJac, R;
  Array1<int64> iState, iWork, iUser;
  Array1<T> rUser;
  T objf = 0;
  int64 iter = 0, iFail = -1;
  ObjectiveFunction<T> objfun = nullptr;
  HessianFunction<T> hessfun = nullptr;
  bool hessianIsExact = true;

  Run(int64 n_, int64 nclin_) : n(n_), nclin(nclin_) {
    A.allocate(nclin > 0 ? nclin : 1, n > 0 ? n : 1);
    bl.allocate(n + nclin); bu.allocate(n + nclin); x.allocate(n); c.allocate(1);
    cLambda.allocate(n + nclin); objGrad.allocate(n);
    work.allocate(2 * n * n + n * nclin + 20 * n + 11 * nclin);
    cJac.allocate(1, n > 0 ? n : 1); R.allocate(n > 0 ? n : 1, n > 0 ? n : 1);
    iState.allocate(n + nclin); iWork.allocate(3 * n + nclin);
    iUser.allocate(20); rUser.allocate(40);
  }
  void row(int64 k, std::initializer_list<double> coeffs, T lo, T up) {
    int64 j = 1;
    for (double a : coeffs) A(k, j++) = T(a);
    bl(n + k) = lo;
    bu(n + k) = up;
  }
  //! Runs the optimiser; iUser(1) counts the evaluations of the run.
  void solve(Minimiser<T>& opt) {
    iUser(1) = 0;
    opt.minimise(n, nclin, 0, nclin > 0 ? nclin : 1, 1, n, A, bl, bu, nullptr, objfun, iter, iState, c, cJac,
                 cLambda, objf, objGrad, R, x, iWork, iWork.extent(), work, work.extent(), iUser, rUser, iFail,
                 hessfun, hessianIsExact);
  }
  int64 evaluations() const { return iUser(1); }
  //! Largest violation of the bounds and rows at x.
  T violation() const {
    T v = 0;
    for (int64 cc = 1; cc <= n + nclin; ++cc) {
      T val = 0;
      if (cc <= n) val = x(cc);
      else
        for (int64 j = 1; j <= n; ++j) val += A(cc - n, j) * x(j);
      if (bl(cc) > T(-1e5)) v = v > bl(cc) - val ? v : bl(cc) - val;
      if (bu(cc) < T(1e5)) v = v > val - bu(cc) ? v : val - bu(cc);
    }
    return v;
  }
};

constexpr double Inf = 1e20;

//! The option lines as the solver passes them (binary128), and their double counterparts.
template <typename T> struct SolverLines;
template <> struct SolverLines<real16> {
  static constexpr const char* Lines[] = {" Fe =  0.1000D-28", " Fu =  0.1000D-28", " Op =  0.1000D-28",
                                          " Lines =  0.2000D+00", " Ste =  0.1000D-01", " In B =  0.1000D+06",
                                          " Cr =  0.0000D+00", "Hessian = Yes"};
};
template <> struct SolverLines<double> {
  static constexpr const char* Lines[] = {"Fe = 1e-12", "Fu = 1e-15", "Op = 1e-14", "Lines = 0.2",
                                          "Ste = 0.01", "In B = 1e5", "Cr = 0", "Hessian = Yes"};
};

//! An optimiser with the solver's settings, for a cold start; false when a line is refused.
template <typename T>
bool makeSolverMinimiser(Minimiser<T>& m) {
  for (const char* line : SolverLines<T>::Lines)
    if (m.setOption(line) != 0) return false;
  return m.setOption("Cold Start") == 0;
}

//! f = 0: the first feasible point is optimal, so a run ends where its phase 1 does.
template <typename T>
void flat(int64&, int64 n, const Array1<T>&, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  f = 0;
  for (int64 j = 1; j <= n; ++j) g(j) = 0;
}

// ---------------------------------------------------------------------------------------------
// Hock-Schittkowski problems (numbers of the collection).

template <typename T>
void hs28(int64& mode, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  const T a = x(1) + x(2), b = x(2) + x(3);
  f = a * a + b * b;
  g(1) = 2 * a; g(2) = 2 * a + 2 * b; g(3) = 2 * b;
}

template <typename T>
void hs48(int64& mode, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  const T a = x(1) - 1, b = x(2) - x(3), c = x(4) - x(5);
  f = a * a + b * b + c * c;
  g(1) = 2 * a; g(2) = 2 * b; g(3) = -2 * b; g(4) = 2 * c; g(5) = -2 * c;
}

template <typename T>
void hs49(int64& mode, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  const T a = x(1) - x(2), b = x(3) - 1, c = x(4) - 1, d = x(5) - 1;
  f = a * a + b * b + c * c * c * c + d * d * d * d * d * d;
  g(1) = 2 * a; g(2) = -2 * a; g(3) = 2 * b; g(4) = 4 * c * c * c; g(5) = 6 * d * d * d * d * d;
}

template <typename T>
void hs50(int64& mode, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  const T a = x(1) - x(2), b = x(2) - x(3), c = x(3) - x(4), d = x(4) - x(5);
  f = a * a + b * b + c * c * c * c + d * d * d * d;
  g(1) = 2 * a; g(2) = -2 * a + 2 * b; g(3) = -2 * b + 4 * c * c * c;
  g(4) = -4 * c * c * c + 4 * d * d * d; g(5) = -4 * d * d * d;
}

// HS51 and HS53 share the objective.
template <typename T>
void hs51(int64& mode, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  const T a = x(1) - x(2), b = x(2) + x(3) - 2, c = x(4) - 1, d = x(5) - 1;
  f = a * a + b * b + c * c + d * d;
  g(1) = 2 * a; g(2) = -2 * a + 2 * b; g(3) = 2 * b; g(4) = 2 * c; g(5) = 2 * d;
}

template <typename T>
void hs21(int64& mode, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  f = x(1) * x(1) / 100 + x(2) * x(2) - 100;
  g(1) = x(1) / 50; g(2) = 2 * x(2);
}

template <typename T>
void hs35(int64& mode, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  f = 9 - 8 * x(1) - 6 * x(2) - 4 * x(3) + 2 * x(1) * x(1) + 2 * x(2) * x(2) + x(3) * x(3) + 2 * x(1) * x(2) +
      2 * x(1) * x(3);
  g(1) = -8 + 4 * x(1) + 2 * x(2) + 2 * x(3);
  g(2) = -6 + 4 * x(2) + 2 * x(1);
  g(3) = -4 + 2 * x(3) + 2 * x(1);
}

template <typename T>
void hs76(int64& mode, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  f = x(1) * x(1) + x(2) * x(2) / 2 + x(3) * x(3) + x(4) * x(4) / 2 - x(1) * x(3) + x(3) * x(4) - x(1) -
      3 * x(2) + x(3) - x(4);
  g(1) = 2 * x(1) - x(3) - 1;
  g(2) = x(2) - 3;
  g(3) = 2 * x(3) - x(1) + x(4) + 1;
  g(4) = x(4) + x(3) - 1;
}

template <typename T>
void hs62(int64& mode, int64, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>&) {
  ++iu(1);
  const T c3 = T(3) / 100;
  const T b1 = x(1) + x(2) + x(3) + c3, c1 = T(9) / 100 * x(1) + x(2) + x(3) + c3;
  const T b2 = x(2) + x(3) + c3, c2 = T(7) / 100 * x(2) + x(3) + c3;
  const T b3 = x(3) + c3, d3 = T(13) / 100 * x(3) + c3;
  const T k = T(32174) / 1000;
  f = -k * (255 * Log(b1 / c1) + 280 * Log(b2 / c2) + 290 * Log(b3 / d3));
  g(1) = -k * (255 * (1 / b1 - T(9) / 100 / c1));
  g(2) = -k * (255 * (1 / b1 - 1 / c1) + 280 * (1 / b2 - T(7) / 100 / c2));
  g(3) = -k * (255 * (1 / b1 - 1 / c1) + 280 * (1 / b2 - 1 / c2) + 290 * (1 / b3 - T(13) / 100 / d3));
}

//! HS112: ideal chemical equilibrium of ten species; c(j) is rUser(j) so that variants can move it.
template <typename T>
void hs112(int64& mode, int64 n, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>& ru) {
  ++iu(1);
  T S = 0;
  for (int64 j = 1; j <= n; ++j) S += x(j);
  f = 0;
  for (int64 j = 1; j <= n; ++j) {
    g(j) = ru(j) + Log(x(j) / S);
    f += x(j) * g(j);
  }
}

//! The ten free energies of HS112, as printed in the collection.
template <typename T>
void hs112Energies(Array1<T>& ru) {
  const char* c[] = {"-6.089", "-17.164", "-34.054", "-5.914", "-24.721",
                     "-14.986", "-24.100", "-10.708", "-26.662", "-22.179"};
  for (int64 j = 1; j <= 10; ++j) ru(j) = static_cast<T>(Real::parse(c[j - 1]));
}

//! HS112 with its three element rows (and room for extra rows), start 0.1 each, x >= 1e-6.
template <typename T>
Run<T> makeHS112(int64 extraRows = 0) {
  Run<T> r(10, 3 + extraRows);
  r.objfun = &hs112<T>;
  hs112Energies(r.rUser);
  for (int64 j = 1; j <= 10; ++j) {
    r.bl(j) = T(1e-6);
    r.bu(j) = T(Inf);
    r.x(j) = T(0.1);
  }
  r.row(1, {1, 2, 2, 0, 0, 1, 0, 0, 0, 1}, 2, 2);
  r.row(2, {0, 0, 0, 1, 2, 1, 1, 0, 0, 0}, 1, 1);
  r.row(3, {0, 0, 1, 0, 0, 0, 1, 1, 2, 1}, 1, 1);
  return r;
}

// ---------------------------------------------------------------------------------------------
// Ideal Gibbs energy of a seawater-like system: 11 master species (water first), 20 products,
// 11 mass-balance rows and a charge row that depends on them. Amounts in mol per kg of water at
// input, energies in J; the objective is the one the solver minimises in its ideal pass.

namespace Gibbs {

constexpr int64 nMaster = 11;
constexpr int64 nProduct = 20;
constexpr int64 nVar = nMaster + nProduct;
constexpr int64 nRow = nMaster + 1;

struct Product {
  int64 charge;
  double log10K;
  int64 nu[nMaster];  // moles of each master species per mole of product
};

// Masters: H2O, H+, Na+, Mg2+, Ca2+, K+, Cl-, SO4 2-, CO3 2-, B(OH)4-, F-.
inline const int64 MasterCharge[nMaster] = {0, 1, 1, 2, 2, 1, -1, -2, -2, -1, -1};
inline const double MasterMu0[nMaster] = {-237180, 0, -261900, -454800, -553580, -283270,
                                          -131230, -744530, -527810, -1153170, -278790};
inline const Product Products[nProduct] = {
    {-1, -14.00, {1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // OH-
    {-1, 10.33, {0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0}},    // HCO3-
    {0, 16.68, {-1, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0}},    // CO2
    {-1, 1.99, {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0}},     // HSO4-
    {0, 9.24, {-1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}},     // B(OH)3
    {-1, 0.70, {0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}},     // NaSO4-
    {-1, 0.85, {0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},     // KSO4-
    {0, 2.23, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},      // MgSO4
    {0, 2.31, {0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0}},      // CaSO4
    {-1, 1.27, {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0}},     // NaCO3-
    {0, 2.98, {0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}},      // MgCO3
    {0, 3.22, {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}},      // CaCO3
    {0, 10.08, {0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0}},     // NaHCO3
    {1, 11.40, {0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0}},     // MgHCO3+
    {1, 11.44, {0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0}},     // CaHCO3+
    {1, -11.42, {1, -1, 0, 1, 0, 0, 0, 0, 0, 0, 0}},   // MgOH+
    {1, 1.37, {0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},      // MgB(OH)4+
    {1, 1.80, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},      // CaB(OH)4+
    {1, 1.82, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},      // MgF+
    {0, 3.18, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},      // HF
};

//! Coefficient of master k in variable j.
inline int64 nu(int64 k, int64 j) { return j <= nMaster ? (j == k ? 1 : 0) : Products[j - nMaster - 1].nu[k - 1]; }
inline int64 charge(int64 j) { return j <= nMaster ? MasterCharge[j - 1] : Products[j - nMaster - 1].charge; }

//! Standard potentials in rUser(1..nVar), RT in rUser(nVar + 1); variable 1 is water.
template <typename T>
void objective(int64& mode, int64 n, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu,
               Array1<T>& ru) {
  ++iu(1);
  const T RT = ru(nVar + 1);
  const T toMolality = T(1000) / (T(1801528) / 100000) / x(1);
  T sum = 0;
  for (int64 i = 2; i <= n; ++i) sum += x(i);
  const T lnAw = -sum / x(1);
  g(1) = RT * lnAw + ru(1);
  f = x(1) * g(1);
  for (int64 i = 2; i <= n; ++i) {
    g(i) = Log(x(i) * toMolality) * RT + ru(i);
    f += x(i) * g(i);
  }
}

//! The ideal objective with a limiting-law excess energy, Gex = -RT alpha S^(3/2) / sqrt(n_w),
//! S = sum of z^2 n over the solutes (alpha in rUser(nVar + 2)): a stand-in for the activity
//! model, whose Hessian the ideal one only approximates.
template <typename T>
void objectiveNonideal(int64& mode, int64 n, const Array1<T>& x, T& f, Array1<T>& g, int64 nstate,
                       Array1<int64>& iu, Array1<T>& ru);

//! The ideal Hessian: RT diag(1/n) with the coupling through water.
template <typename T>
void hessian(int64 n, const Array1<T>& x, Array2<T>& H, Array1<int64>&, Array1<T>& ru) {
  const T RT = ru(nVar + 1);
  T sum = 0;
  for (int64 i = 2; i <= n; ++i) sum += x(i);
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= n; ++i) H(i, j) = 0;
  H(1, 1) = RT * sum / (x(1) * x(1));
  for (int64 i = 2; i <= n; ++i) {
    H(i, i) = RT / x(i);
    H(1, i) = -RT / x(1);
    H(i, 1) = -RT / x(1);
  }
}

template <typename T>
void objectiveNonideal(int64& mode, int64 n, const Array1<T>& x, T& f, Array1<T>& g, int64 nstate,
                       Array1<int64>& iu, Array1<T>& ru) {
  objective<T>(mode, n, x, f, g, nstate, iu, ru);
  const T RT = ru(nVar + 1), alpha = ru(nVar + 2);
  T S = 0;
  for (int64 i = 2; i <= n; ++i) S += T(charge(i) * charge(i)) * x(i);
  const T rootS = DenseLinearAlgebra::Sqrt(S), rootW = DenseLinearAlgebra::Sqrt(x(1));
  f -= RT * alpha * S * rootS / rootW;
  for (int64 i = 2; i <= n; ++i) g(i) -= RT * alpha * T(1.5) * T(charge(i) * charge(i)) * rootS / rootW;
  g(1) += RT * alpha * T(0.5) * S * rootS / (x(1) * rootW);
}


//! Seawater of salinity 35, T = 298.15 K, with bounds and start point built as the solver
//! builds them (lower bounds 1e-23, the middle of the box or twice the lower bound).
template <typename T>
Run<T> makeSeawater() {
  Run<T> r(nVar, nRow);
  r.objfun = &objective<T>;
  const T RT = T(831446) / 100000 * (T(29815) / 100);
  const T ln10 = Log(T(10));
  for (int64 k = 1; k <= nMaster; ++k) r.rUser(k) = T(MasterMu0[k - 1]);
  for (int64 p = 1; p <= nProduct; ++p) {
    T mu = -RT * ln10 * static_cast<T>(Real::parse(std::to_string(Products[p - 1].log10K)));
    for (int64 k = 1; k <= nMaster; ++k) mu += Products[p - 1].nu[k - 1] * r.rUser(k);
    r.rUser(nMaster + p) = mu;
  }
  r.rUser(nVar + 1) = RT;
  // Input amounts [mol]: the solutes of a seawater, chloride set for charge balance.
  Array1<T> input;
  input.allocate(nVar);
  input(1) = T(1000) / (T(1801528) / 100000);
  input(2) = T(1e-8);
  input(3) = T(0.4861); input(4) = T(0.05474); input(5) = T(0.01065); input(6) = T(0.01058);
  input(8) = T(0.02927); input(9) = T(0.00026); input(10) = T(0.0001); input(11) = T(0.0000683);
  input(nMaster + 1) = T(1e-6);    // OH-
  input(nMaster + 2) = T(0.0018);  // HCO3-
  input(nMaster + 5) = T(0.000316);  // B(OH)3
  T net = 0;
  for (int64 j = 1; j <= nVar; ++j)
    if (j != 7) net += charge(j) * input(j);
  input(7) = net;
  for (int64 k = 1; k <= nMaster; ++k) {
    T total = 0;
    for (int64 j = 1; j <= nVar; ++j) total += nu(k, j) * input(j);
    for (int64 j = 1; j <= nVar; ++j) r.A(k, j) = T(nu(k, j));
    r.bl(nVar + k) = total;
    r.bu(nVar + k) = total;
  }
  for (int64 j = 1; j <= nVar; ++j) r.A(nRow, j) = T(charge(j));
  r.bl(nVar + nRow) = 0;
  r.bu(nVar + nRow) = 0;
  // Bounds: a species cannot exceed the smallest total of the masters it is made of.
  for (int64 j = 1; j <= nVar; ++j) {
    T up = T(100000);
    for (int64 k = 2; k <= nMaster; ++k)
      if (nu(k, j) > 0 && k != 2) up = up < r.bl(nVar + k) / nu(k, j) ? up : r.bl(nVar + k) / nu(k, j);
    r.bl(j) = T(1e-23);
    r.bu(j) = up;
  }
  r.bl(1) = T(0.9) * r.bl(nVar + 1) + T(1e-23);
  for (int64 j = 1; j <= nVar; ++j) {
    const bool infinite = (r.bu(j) - T(100000)) / T(100000) < T(0.001) && (r.bu(j) - T(100000)) / T(100000) > T(-0.001);
    r.x(j) = infinite ? 2 * r.bl(j) : r.bl(j) + (r.bu(j) - r.bl(j)) / 2;
  }
  return r;
}

} // namespace Gibbs

// ---------------------------------------------------------------------------------------------
// A seeded family of random ideal Gibbs problems: one ideal phase, f = sum n_i (mu_i + ln(n_i/N)),
// N = sum n, random non-negative integer formula rows, b from a random positive composition.

namespace RandomGibbs {

//! splitmix64: the same numbers on every platform, unlike the standard distributions.
struct Random {
  uint64_t state;
  explicit Random(uint64_t seed) : state(seed) {}
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  //! Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
  //! Uniform integer in [lo, hi].
  int64 integer(int64 lo, int64 hi) { return lo + static_cast<int64>(next() % static_cast<uint64_t>(hi - lo + 1)); }
};

//! mu_i in rUser(1..n).
template <typename T>
void objective(int64&, int64 n, const Array1<T>& x, T& f, Array1<T>& g, int64, Array1<int64>& iu, Array1<T>& ru) {
  ++iu(1);
  T N = 0;
  for (int64 i = 1; i <= n; ++i) N += x(i);
  f = 0;
  for (int64 i = 1; i <= n; ++i) {
    g(i) = ru(i) + Log(x(i) / N);
    f += x(i) * g(i);
  }
}

//! diag(1/n) - 1/N e e^T.
template <typename T>
void hessian(int64 n, const Array1<T>& x, Array2<T>& H, Array1<int64>&, Array1<T>&) {
  T N = 0;
  for (int64 i = 1; i <= n; ++i) N += x(i);
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= n; ++i) H(i, j) = (i == j ? 1 / x(i) : T(0)) - 1 / N;
}

//! One problem of the family: 20-40 species, 5-12 rows, mu in [-50, 50], lower bounds lo. The
//! composition that makes b is left in x (a feasible start) and in xFeasible.
template <typename T>
struct Problem {
  Run<T> run;
  Array1<T> xFeasible;
  explicit Problem(Run<T> r) : run(std::move(r)) {}
};

template <typename T>
Problem<T> make(uint64_t seed, T lo = T(1e-30)) {
  Random rng(seed);
  const int64 n = rng.integer(20, 40), m = rng.integer(5, 12);
  Problem<T> p{Run<T>(n, m)};
  Run<T>& r = p.run;
  r.objfun = &objective<T>;
  r.hessfun = &hessian<T>;
  r.rUser.allocate(n);
  for (int64 i = 1; i <= n; ++i) r.rUser(i) = T(100 * rng.uniform() - 50);
  // Formula matrix: sparse small integers; every species holds an element, every element a species.
  for (int64 j = 1; j <= n; ++j)
    for (int64 k = 1; k <= m; ++k) r.A(k, j) = rng.uniform() < 0.3 ? T(rng.integer(1, 3)) : T(0);
  for (int64 j = 1; j <= n; ++j) {
    bool any = false;
    for (int64 k = 1; k <= m; ++k) any = any || r.A(k, j) != 0;
    if (!any) r.A(rng.integer(1, m), j) = 1;
  }
  for (int64 k = 1; k <= m; ++k) {
    bool any = false;
    for (int64 j = 1; j <= n; ++j) any = any || r.A(k, j) != 0;
    if (!any) r.A(k, rng.integer(1, n)) = 1;
  }
  p.xFeasible.allocate(n);
  for (int64 j = 1; j <= n; ++j) p.xFeasible(j) = T(std::exp(6 * rng.uniform() - 4));
  for (int64 k = 1; k <= m; ++k) {
    T b = 0;
    for (int64 j = 1; j <= n; ++j) b += r.A(k, j) * p.xFeasible(j);
    r.bl(n + k) = b;
    r.bu(n + k) = b;
  }
  for (int64 j = 1; j <= n; ++j) {
    r.bl(j) = lo;
    r.bu(j) = T(Inf);
    r.x(j) = p.xFeasible(j);
  }
  return p;
}

} // namespace RandomGibbs

// ---------------------------------------------------------------------------------------------
// First-order optimality of a returned point, computed from the problem alone: the gradient from
// the objective, the multipliers of the rows by least squares on the variables off their bounds
// (modified Gram-Schmidt, twice), the residual there, the signs on the bounds and the violation.

template <typename T>
struct Kkt {
  T residual = 0;      // max |g - A^T lambda| over the variables off their bounds, / max(1, |g|)
  T wrongSign = 0;     // largest multiplier of the wrong sign on a bound, same scale
  T violation = 0;     // largest violation of a bound or row, / max(1, |b|)
  bool finite = true;  // f and g finite at x
  int64 onBound = 0;   // variables counted as on their bound
};

template <typename T>
Kkt<T> kkt(const Run<T>& r0, T boundTol = T(0)) {
  Run<T> r = r0;  // the objective may count evaluations in iUser
  const int64 n = r.n, m = r.nclin;
  Kkt<T> out;
  Array1<T> g;
  g.allocate(n);
  T f = 0;
  int64 mode = 2;
  r.objfun(mode, n, r.x, f, g, 0, r.iUser, r.rUser);
  T gmax = 0;
  for (int64 j = 1; j <= n; ++j) {
    if (!(g(j) - g(j) == 0)) out.finite = false;
    gmax = gmax > (g(j) < 0 ? -g(j) : g(j)) ? gmax : (g(j) < 0 ? -g(j) : g(j));
  }
  if (!out.finite || !(f - f == 0)) {
    out.finite = false;
    return out;
  }
  const T scale = gmax > 1 ? gmax : T(1);
  // Free variables: not within boundTol (relative) of a finite bound.
  Array1<int64> isFree;
  isFree.allocate(n);
  for (int64 j = 1; j <= n; ++j) {
    const T lo = r.bl(j), up = r.bu(j);
    const bool atLo = lo > T(-1e5) && r.x(j) <= lo + boundTol * (1 + (lo < 0 ? -lo : lo));
    const bool atUp = up < T(1e5) && r.x(j) >= up - boundTol * (1 + (up < 0 ? -up : up));
    isFree(j) = !(atLo || atUp);
    if (!isFree(j)) ++out.onBound;
  }
  // Orthonormal basis of the span of the rows restricted to the free variables.
  Array2<T> Qb;
  Qb.allocate(n, m > 0 ? m : 1);
  int64 nb = 0;
  for (int64 k = 1; k <= m; ++k) {
    Array1<T> v;
    v.allocate(n);
    T norm0 = 0;
    for (int64 j = 1; j <= n; ++j) {
      v(j) = isFree(j) ? r.A(k, j) : T(0);
      norm0 += v(j) * v(j);
    }
    for (int64 pass = 0; pass < 2; ++pass)
      for (int64 c = 1; c <= nb; ++c) {
        T d = 0;
        for (int64 j = 1; j <= n; ++j) d += Qb(j, c) * v(j);
        for (int64 j = 1; j <= n; ++j) v(j) -= d * Qb(j, c);
      }
    T norm = 0;
    for (int64 j = 1; j <= n; ++j) norm += v(j) * v(j);
    if (!(norm > T(1e-20) * norm0) || norm0 == 0) continue;  // a dependent row
    norm = DenseLinearAlgebra::Sqrt(norm);
    ++nb;
    for (int64 j = 1; j <= n; ++j) Qb(j, nb) = v(j) / norm;
  }
  // Residual of g on the free variables after its projection on the rows.
  Array1<T> res;
  res.allocate(n);
  for (int64 j = 1; j <= n; ++j) res(j) = isFree(j) ? g(j) : T(0);
  for (int64 pass = 0; pass < 2; ++pass)
    for (int64 c = 1; c <= nb; ++c) {
      T d = 0;
      for (int64 j = 1; j <= n; ++j) d += Qb(j, c) * res(j);
      for (int64 j = 1; j <= n; ++j) res(j) -= d * Qb(j, c);
    }
  for (int64 j = 1; j <= n; ++j) {
    const T a = res(j) < 0 ? -res(j) : res(j);
    out.residual = out.residual > a / scale ? out.residual : a / scale;
  }
  if (out.onBound > 0) {
    // Multipliers: A_F^T = Qb C with C = Qb^T A_F^T, and A_F^T lambda = g_F - res = Qb y; the
    // least-norm lambda = C^T (C C^T)^-1 y.
    Array2<T> C, CCt;
    C.allocate(nb > 0 ? nb : 1, m > 0 ? m : 1);
    CCt.allocate(nb > 0 ? nb : 1, nb > 0 ? nb : 1);
    Array1<T> y;
    y.allocate(nb > 0 ? nb : 1);
    for (int64 c = 1; c <= nb; ++c) {
      for (int64 k = 1; k <= m; ++k) {
        T s = 0;
        for (int64 j = 1; j <= n; ++j) s += isFree(j) ? Qb(j, c) * r.A(k, j) : T(0);
        C(c, k) = s;
      }
      T s = 0;
      for (int64 j = 1; j <= n; ++j) s += isFree(j) ? Qb(j, c) * g(j) : T(0);
      y(c) = s;
    }
    for (int64 a = 1; a <= nb; ++a)
      for (int64 b = 1; b <= nb; ++b) {
        T s = 0;
        for (int64 k = 1; k <= m; ++k) s += C(a, k) * C(b, k);
        CCt(a, b) = s;
      }
    if (nb > 0 && DenseLinearAlgebra::cholesky(CCt, nb) == 0) {
      DenseLinearAlgebra::solveUpperTransposed(CCt, nb, y);
      DenseLinearAlgebra::solveUpper(CCt, nb, y);
    }
    Array1<T> lambda;
    lambda.allocate(m > 0 ? m : 1);
    for (int64 k = 1; k <= m; ++k) {
      T s = 0;
      for (int64 c = 1; c <= nb; ++c) s += C(c, k) * y(c);
      lambda(k) = s;
    }
    for (int64 j = 1; j <= n; ++j) {
      if (isFree(j)) continue;
      T z = g(j);
      for (int64 k = 1; k <= m; ++k) z -= r.A(k, j) * lambda(k);
      // On a lower bound z >= 0, on an upper bound z <= 0.
      const bool atLo = r.bl(j) > T(-1e5) && r.x(j) <= r.bl(j) + boundTol * (1 + (r.bl(j) < 0 ? -r.bl(j) : r.bl(j)));
      const T bad = atLo ? -z : z;
      out.wrongSign = out.wrongSign > bad / scale ? out.wrongSign : bad / scale;
    }
  }
  T bmax = 1;
  for (int64 k = 1; k <= m; ++k) {
    const T b = r.bl(n + k) > T(-1e5) ? r.bl(n + k) : r.bu(n + k);
    const T a = b < 0 ? -b : b;
    bmax = bmax > a ? bmax : a;
  }
  out.violation = r.violation() / bmax;
  return out;
}

} // namespace OptimiserTestProblems

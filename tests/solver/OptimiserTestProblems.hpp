// OptimiserTestProblems.hpp
// Test problems of the optimiser with the arrays of one run: Hock-Schittkowski problems with
// known optima and an ideal Gibbs-energy problem of seawater's shape. Shared by the tests and
// the benchmark.
#pragma once
#include <cmath>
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

} // namespace OptimiserTestProblems

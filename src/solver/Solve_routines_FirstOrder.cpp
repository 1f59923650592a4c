// Solve_routines_FirstOrder.cpp
// First-order starts of the fast solves that re-solve a problem with a displaced parameter or
// ln K: the KKT system of the last full solve, factored once at its end point, applied to the
// change of the gradient that the displacement makes there.
//
// At the end point x* with the working set of its last pass, a displacement that changes the
// gradient by dg moves the optimum by dx = -Z (Z^T H Z)^-1 Z^T dg to first order, Z a basis of
// the null space of the working rows over the free variables and H the Hessian of that pass
// (H = R^T R). Everything is in double: the start only has to be close, the binary128 run
// decides every digit. The basis is made in variables scaled by 1/sqrt(H_jj), where a trace
// amount's step is as accurate relative to it as a major's.
#include <cmath>
#include <cstring>
#include <utility>

#include "core/Array.hpp"
#include "core/QuadArith.hpp"
#include "solver/DenseLinearAlgebra.hpp"
#include "solver/ObjConFun_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "solver/Solve_routines_internal.hpp"

namespace Solve_routines {

namespace {

using namespace DenseLinearAlgebra;

//! The factor of the KKT system of the last full solve and the start it predicts.
struct FirstOrderState {
  //! The factor belongs to the end state in WarmStart (made by the last full solve).
  bool factored = false;
  //! g0 holds the gradient at X_saved with the undisplaced quantities.
  bool based = false;
  //! A predicted start is waiting for the next fast solve.
  bool predicted = false;
  //! g holds the gradient of the last PredictFastStart's displacement (a scaled prediction may
  //! follow); started: that evaluation started the double instance's run and nothing has been
  //! displaced since.
  bool direction = false, started = false;
  int64 n = 0, nF = 0, nZ = 0;
  Array1<int64> freeVar;    // free variables of the working set, 1..nF
  Array1<double> scale;     // 1/sqrt(H_jj) of the free variables, 1..nF
  Array2<double> SZ;        // diag(scale) Z, nF x nZ
  Array2<double> Rred;      // Cholesky factor of Z^T (S H S) Z, nZ x nZ
  Array1<double> x, g0, g;  // the end point, the gradients there in double, 1..n
  Array1<double> xRun;      // the start of a run of the double instance
  Array1<double> u, dx;     // nZ and nF
  Array1<double> upper;     // upper bounds of the free variables (infinite: none), 1..nF
  // The working rows: their number, rank, rows of A, targets and the norms that scaled them.
  int64 m = 0, rank = 0;
  Array1<int64> row;        // 1..m
  Array2<real16> A;         // m x n
  Array1<int64> aStart, aCol;  // the nonzeros of row c of A: aCol(aStart(c) .. aStart(c+1)-1)
  Array1<real16> target;    // 1..m
  Array1<double> rowNorm, w;  // 1..m
  Array1<real16> start;     // the predicted start, 1..n
  Array2<double> H, At, Q, HZ;  // work of the factor
  Array1<double> tau, work;
  Array1<int64> perm;
  // The optimiser's arguments of the double evaluations.
  Array1<int64> iUser;
  Array1<double> rUser;
};
FirstOrderState S;

template <typename T>
void sizedTo(Array1<T>& v, int64 n) {
  if (!v.allocated() || v.extent() != n) v.allocate(n > 0 ? n : 1);
}
void sizedTo(Array2<double>& v, int64 n1, int64 n2) {
  n1 = n1 > 0 ? n1 : 1, n2 = n2 > 0 ? n2 : 1;
  if (!v.allocated() || v.extent(1) != n1 || v.extent(2) != n2) v.allocate(n1, n2);
}

//! The gradient of the Pitzer objective in double at x into g, with the quantities as they are
//! now (a first evaluation of a run: the double copies of parameters and potentials made anew).
void gradientDouble(const Array1<double>& x, const real16& T, const real16& P, Array1<double>& g) {
  sizedTo(S.iUser, 20), sizedTo(S.rUser, 20);
  Internal::StartDoubleRun(S.iUser, S.rUser, 0, 1, T, P);
  int64 mode = 1;
  double f = 0;
  ObjConFun_routines::ObjFun<double>(mode, nVar, x, f, g, 1, S.iUser, S.rUser);
  nEvalsDouble += 1;
}

//! The working rows met again at the start in binary128: the step met them only to double's
//! rounding, and a start off its rows would cost the warm start a phase 1. The least change in
//! the scaled variables: S Q1 R11^-T P^T of the rows' residuals (their own dependent rows then
//! met with them).
void meetRows() {
  if (S.rank == 0) return;
  for (int64 c = 1; c <= S.m; ++c) {
    real16 s = S.target(c);
    for (int64 q = S.aStart(c); q < S.aStart(c + 1); ++q) {
      const int64 j = S.aCol(q);
      s = QuadArith::sub(s, QuadArith::mul(S.A(c, j), S.start(j)));
    }
    S.w(c) = QuadArith::toDouble(s) / S.rowNorm(c);
  }
  // u(1:rank) := R11^-T (P^T w)(1:rank), u in the work of the factor.
  for (int64 i = 1; i <= S.rank; ++i) S.work(i) = S.w(S.perm(i));
  solveUpperTransposed(S.At, S.rank, S.work);
  for (int64 p = 1; p <= S.nF; ++p) {
    double y = 0;
    for (int64 i = 1; i <= S.rank; ++i) y += S.Q(p, i) * S.work(i);
    const int64 j = S.freeVar(p);
    S.start(j) = QuadArith::add(S.start(j), QuadArith::fromDouble(S.scale(p) * y));
  }
}

} // namespace

namespace Internal {

void FactorFirstOrderStarts(const NAGArrays& a) {
  S.factored = S.based = S.predicted = S.direction = S.started = false;
  const int64 n = nVar;
  S.n = n;
  sizedTo(S.freeVar, n), sizedTo(S.scale, n), sizedTo(S.x, n), sizedTo(S.g0, n), sizedTo(S.g, n);
  sizedTo(S.start, n), sizedTo(S.dx, n), sizedTo(S.upper, n);
  int64 nF = 0;
  for (int64 j = 1; j <= n; ++j)
    if (a.iState(j) == 0) S.freeVar(++nF) = j;
  S.nF = nF;
  if (nF == 0) return;
  for (int64 j = 1; j <= n; ++j) S.x(j) = double(a.X(j));

  // H = R^T R over the free variables (R upper triangular, from the pass's own curvature).
  Array2<double>& H = S.H;
  sizedTo(H, nF, nF);
  for (int64 q = 1; q <= nF; ++q)
    for (int64 p = 1; p <= q; ++p) {
      const int64 i = S.freeVar(p), j = S.freeVar(q);
      double s = 0;
      for (int64 l = 1; l <= (i < j ? i : j); ++l) s += double(a.R(l, i)) * double(a.R(l, j));
      H(p, q) = H(q, p) = s;
    }
  for (int64 p = 1; p <= nF; ++p) {
    if (!(H(p, p) > 0) || !std::isfinite(H(p, p))) return;
    S.scale(p) = 1 / std::sqrt(H(p, p));
    const real16 up = a.Bounds_High(S.freeVar(p));
    S.upper(p) = up < InfBound ? double(up) : HUGE_VAL;
  }

  // The working rows over the free variables, scaled and normalised, as columns: their pivoted
  // QR gives the rank and, in the trailing columns of Q, the null space.
  int64 m = 0;
  for (int64 k = 1; k <= a.nLinConstr; ++k)
    if (a.iState(n + k) != 0) ++m;
  Array2<double>& At = S.At;
  sizedTo(At, nF, m);
  S.m = m;
  sizedTo(S.row, m), sizedTo(S.target, m), sizedTo(S.rowNorm, m), sizedTo(S.w, m);
  if (!S.A.allocated() || S.A.extent(1) != (m > 0 ? m : 1) || S.A.extent(2) != n) S.A.allocate(m > 0 ? m : 1, n);
  sizedTo(S.aStart, m + 1), sizedTo(S.aCol, m * n);
  int64 c = 0, nz = 0;
  for (int64 k = 1; k <= a.nLinConstr; ++k) {
    if (a.iState(n + k) == 0) continue;
    ++c;
    S.row(c) = k;
    S.target(c) = a.iState(n + k) == 2 ? a.Bounds_High(n + k) : a.Bounds_Low(n + k);
    for (int64 j = 1; j <= n; ++j) S.A(c, j) = a.Lin_Constr_Array(k, j);
    S.aStart(c) = nz + 1;
    for (int64 j = 1; j <= n; ++j)
      if (S.A(c, j) != 0) S.aCol(++nz) = j;
    double norm = 0;
    for (int64 p = 1; p <= nF; ++p) {
      At(p, c) = a.Lin_Constr_Double(k, S.freeVar(p)) * S.scale(p);
      norm = std::fmax(norm, std::fabs(At(p, c)));
    }
    S.rowNorm(c) = norm > 0 ? norm : 1;
    for (int64 p = 1; p <= nF; ++p) At(p, c) /= S.rowNorm(c);
  }
  S.aStart(m + 1) = nz + 1;
  const int64 big = nF > m ? nF : (m > 0 ? m : 1);
  sizedTo(S.tau, big), sizedTo(S.work, big), sizedTo(S.perm, big);
  Array1<double>&tau = S.tau, &work = S.work;
  Array1<int64>& perm = S.perm;
  int64 r = 0;
  if (m > 0) {
    householderQR(At, nF, m, tau, perm, true, work);
    r = qrRank(At, nF, m, 1e-10);
  }
  S.rank = r;
  const int64 nZ = nF - r;
  S.nZ = nZ;
  if (nZ == 0) return;
  Array2<double>& Q = S.Q;
  sizedTo(Q, nF, nF);
  formQ(At, nF, r, tau, Q);
  sizedTo(S.SZ, nF, nZ), sizedTo(S.Rred, nZ, nZ), sizedTo(S.u, nZ);
  for (int64 z = 1; z <= nZ; ++z)
    for (int64 p = 1; p <= nF; ++p) S.SZ(p, z) = Q(p, r + z);

  // Z^T (S H S) Z, then SZ := S Z for the steps.
  Array2<double>& HZ = S.HZ;
  sizedTo(HZ, nF, nZ);
  for (int64 z = 1; z <= nZ; ++z)
    for (int64 p = 1; p <= nF; ++p) {
      double s = 0;
      for (int64 q = 1; q <= nF; ++q) s += S.scale(p) * H(p, q) * S.scale(q) * S.SZ(q, z);
      HZ(p, z) = s;
    }
  for (int64 z2 = 1; z2 <= nZ; ++z2)
    for (int64 z1 = 1; z1 <= nZ; ++z1) {
      double s = 0;
      for (int64 p = 1; p <= nF; ++p) s += S.SZ(p, z1) * HZ(p, z2);
      S.Rred(z1, z2) = s;
    }
  if (cholesky(S.Rred, nZ) != 0) return;
  for (int64 z = 1; z <= nZ; ++z)
    for (int64 p = 1; p <= nF; ++p) S.SZ(p, z) *= S.scale(p);
  S.factored = true;
}

} // namespace Internal

bool SetFirstOrderBase(const real16& T, const real16& P) {
  S.predicted = S.direction = S.started = false;
  S.based = false;
  if (!S.factored || !lSavedAssigned) return false;
  gradientDouble(S.x, T, P, S.g0);
  for (int64 j = 1; j <= S.n; ++j)
    if (!std::isfinite(S.g0(j))) return false;
  S.based = true;
  return true;
}

namespace {

//! The start for the change of the gradient ratio x (g - g0).
bool predict(double ratio) {
  // u = (Z^T S H S Z)^-1 Z^T S dg, dx = -S Z u.
  for (int64 z = 1; z <= S.nZ; ++z) {
    double s = 0;
    for (int64 p = 1; p <= S.nF; ++p) {
      const int64 j = S.freeVar(p);
      s += S.SZ(p, z) * (S.g(j) - S.g0(j));
    }
    S.u(z) = ratio * s;
  }
  solveUpperTransposed(S.Rred, S.nZ, S.u);
  solveUpper(S.Rred, S.nZ, S.u);
  // The largest part of the step (at most all of it) that leaves every free amount at least half
  // of what it was and within its bounds: the rows stay met, each amount positive.
  double alpha = 1;
  for (int64 p = 1; p <= S.nF; ++p) {
    double s = 0;
    for (int64 z = 1; z <= S.nZ; ++z) s -= S.SZ(p, z) * S.u(z);
    if (!std::isfinite(s)) return false;
    S.dx(p) = s;
    const double xj = S.x(S.freeVar(p));
    if (s < 0 && xj > 0) alpha = std::fmin(alpha, 0.5 * xj / -s);
    if (s > 0 && S.upper(p) < HUGE_VAL) alpha = std::fmin(alpha, 0.5 * std::fmax(S.upper(p) - xj, 0.0) / s);
  }
  for (int64 j = 1; j <= S.n; ++j) S.start(j) = X_saved(j);
  for (int64 p = 1; p <= S.nF; ++p) {
    const int64 j = S.freeVar(p);
    S.start(j) = QuadArith::add(S.start(j), QuadArith::fromDouble(alpha * S.dx(p)));
  }
  meetRows();
  S.predicted = true;
  return true;
}

} // namespace

bool PredictFastStart(const real16& T, const real16& P) {
  S.predicted = S.direction = S.started = false;
  if (!S.based || !lSavedAssigned) return false;
  gradientDouble(S.x, T, P, S.g);
  S.direction = S.started = true;
  return predict(1.0);
}

bool PredictFastStartScaled(const real16& Ratio) {
  S.predicted = S.started = false;
  if (!S.direction || !S.based || !lSavedAssigned) return false;
  return predict(QuadArith::toDouble(Ratio));
}

namespace Internal {

namespace {
//! The work of MeetEqualityRows.
struct RowWork {
  Array1<int64> freeVar, row, perm;
  // The nonzero terms of the independent rows: row c's columns are col(start(c) .. start(c+1)-1).
  Array1<int64> start, col;
  // The choice of independent rows depends on the rows, the free amounts and the order of the
  // totals only; that of the last call (rows in lastRows), kept for the next with the same.
  Array2<double> lastRows;
  Array1<int64> lastFree, lastOrder, lastChosen;
  int64 lastNF = -1, lastM = -1, lastRank = 0;
  Array2<double> At, Q;
  Array1<double> tau, work, w, norm;
};
RowWork RW;
} // namespace

void MeetEqualityRows(NAGArrays& a) {
  const int64 n = nVar;
  RowWork& r = RW;
  // The amounts within their bounds, those of the working set on them, as a warm start puts them.
  for (int64 j = 1; j <= n; ++j) {
    const real16 lo = a.Bounds_Low(j), up = a.Bounds_High(j);
    if (a.X(j) < lo) a.X(j) = lo;
    if (a.X(j) > up && up < InfBound) a.X(j) = up;
    if (a.iState(j) == 1 || a.iState(j) == 3 || lo == up) a.X(j) = lo;
    if (a.iState(j) == 2 && up < InfBound) a.X(j) = up;
  }
  sizedTo(r.freeVar, n);
  int64 nF = 0;
  for (int64 j = 1; j <= n; ++j)
    if (a.iState(j) == 0 && a.X(j) > 0) r.freeVar(++nF) = j;
  int64 m = 0;
  sizedTo(r.row, a.nLinConstr);
  for (int64 k = 1; k <= a.nLinConstr; ++k)
    if (a.Bounds_Low(n + k) == a.Bounds_High(n + k)) r.row(++m) = k;
  if (nF == 0 || m == 0) return;
  const int64 big = nF > m ? nF : m;
  sizedTo(r.At, nF, m), sizedTo(r.norm, m), sizedTo(r.w, m);
  sizedTo(r.tau, big), sizedTo(r.work, big), sizedTo(r.perm, big);
  // The independent rows, told apart on the unscaled normalised normals: stoichiometric rows are
  // dependent exactly or independent by far (scaled by the amounts, the rows of hydrogen and
  // oxygen look alike through water). Taken from the smallest total up, so that a dependent row
  // left to follow from the others is one of the largest, which their rounding cannot move far
  // relative to its terms (a small row that followed from those of hydrogen and oxygen would get
  // their rounding, 1e-33 mol, on its 1e-4 mol).
  sizedTo(r.Q, nF, nF > m ? nF : m);
  for (int64 c = 1; c <= m; ++c) {
    double size = 0;
    for (int64 j = 1; j <= n; ++j) size += std::fabs(a.Lin_Constr_Double(r.row(c), j) * QuadArith::toDouble(a.X(j)));
    r.w(c) = size;
  }
  for (int64 c = 2; c <= m; ++c)  // insertion sort of the rows by total
    for (int64 b = c; b > 1 && r.w(b) < r.w(b - 1); --b) {
      std::swap(r.w(b), r.w(b - 1));
      std::swap(r.row(b), r.row(b - 1));
    }
  bool same = r.lastNF == nF && r.lastM == m && r.lastRows.allocated() &&
              r.lastRows.size() == a.Lin_Constr_Double.size() &&
              std::memcmp(r.lastRows.data(), a.Lin_Constr_Double.data(),
                          static_cast<size_t>(a.Lin_Constr_Double.size()) * sizeof(double)) == 0;
  for (int64 p = 1; same && p <= nF; ++p) same = r.lastFree(p) == r.freeVar(p);
  for (int64 c = 1; same && c <= m; ++c) same = r.lastOrder(c) == r.row(c);
  int64 rank = 0;
  if (same) {
    rank = r.lastRank;
    for (int64 c = 1; c <= rank; ++c) r.row(c) = r.lastChosen(c);
  } else {
    r.lastNF = r.lastM = -1;
    sizedTo(r.lastFree, nF), sizedTo(r.lastOrder, m);
    for (int64 p = 1; p <= nF; ++p) r.lastFree(p) = r.freeVar(p);
    for (int64 c = 1; c <= m; ++c) r.lastOrder(c) = r.row(c);
  }
  for (int64 c = 1; !same && c <= m && rank < nF; ++c) {
    double norm = 0;
    for (int64 p = 1; p <= nF; ++p) norm = std::fmax(norm, std::fabs(a.Lin_Constr_Double(r.row(c), r.freeVar(p))));
    if (!(norm > 0)) continue;
    for (int64 p = 1; p <= nF; ++p) r.work(p) = a.Lin_Constr_Double(r.row(c), r.freeVar(p)) / norm;
    double before = 0;
    for (int64 p = 1; p <= nF; ++p) before += r.work(p) * r.work(p);
    for (int pass = 0; pass < 2; ++pass)  // Gram-Schmidt, twice for orthogonality
      for (int64 b = 1; b <= rank; ++b) {
        double d = 0;
        for (int64 p = 1; p <= nF; ++p) d += r.Q(p, b) * r.work(p);
        for (int64 p = 1; p <= nF; ++p) r.work(p) -= d * r.Q(p, b);
      }
    double after = 0;
    for (int64 p = 1; p <= nF; ++p) after += r.work(p) * r.work(p);
    if (!(after > 1e-20 * before)) continue;
    ++rank;
    for (int64 p = 1; p <= nF; ++p) r.Q(p, rank) = r.work(p) / std::sqrt(after);
    r.row(rank) = r.row(c);
  }
  if (!same) {
    const Array2<double>& d = a.Lin_Constr_Double;
    if (!r.lastRows.allocated() || r.lastRows.extent(1) != d.extent(1) || r.lastRows.extent(2) != d.extent(2))
      r.lastRows.allocate(d.extent(1), d.extent(2));
    std::memcpy(r.lastRows.data(), d.data(), static_cast<size_t>(d.size()) * sizeof(double));
    sizedTo(r.lastChosen, rank);
    for (int64 c = 1; c <= rank; ++c) r.lastChosen(c) = r.row(c);
    r.lastNF = nF, r.lastM = m, r.lastRank = rank;
  }
  if (rank == 0) return;
  // Their normals over the free amounts, each amount scaled by itself, normalised; the least
  // change is then relative to each amount. The factor is refined on the binary128 residual,
  // for the rows that the scaling leaves close to dependent.
  for (int64 c = 1; c <= rank; ++c) {
    double norm = 0;
    for (int64 p = 1; p <= nF; ++p) {
      const int64 j = r.freeVar(p);
      r.At(p, c) = a.Lin_Constr_Double(r.row(c), j) * QuadArith::toDouble(a.X(j));
      norm = std::fmax(norm, std::fabs(r.At(p, c)));
    }
    r.norm(c) = norm > 0 ? norm : 1;
    for (int64 p = 1; p <= nF; ++p) r.At(p, c) /= r.norm(c);
  }
  householderQR(r.At, nF, rank, r.tau, r.perm, false, r.work);
  // A stoichiometric row has a few species of the many: the binary128 sums run over those.
  sizedTo(r.start, rank + 1), sizedTo(r.col, rank * n);
  int64 nz = 0;
  for (int64 c = 1; c <= rank; ++c) {
    r.start(c) = nz + 1;
    for (int64 j = 1; j <= n; ++j)
      if (a.Lin_Constr_Double(r.row(c), j) != 0) r.col(++nz) = j;
  }
  r.start(rank + 1) = nz + 1;
  for (int pass = 0; pass < 3; ++pass) {
    bool met = true;
    for (int64 c = 1; c <= rank; ++c) {
      const int64 k = r.row(c);
      real16 s = a.Bounds_Low(n + k), size = 0;
      for (int64 q = r.start(c); q < r.start(c + 1); ++q) {
        const int64 j = r.col(q);
        const real16 t = QuadArith::mul(a.Lin_Constr_Array(k, j), a.X(j));
        s = QuadArith::sub(s, t);
        size = QuadArith::add(size, abs(t));
      }
      met = met && !(QuadArith::toDouble(abs(s)) > 1e-32 * QuadArith::toDouble(size));
      r.w(c) = QuadArith::toDouble(s) / r.norm(c);
    }
    if (met) return;
    // y = Q1 R^-T w, the least change in the scaled amounts.
    for (int64 i = 1; i <= rank; ++i) r.work(i) = r.w(i);
    solveUpperTransposed(r.At, rank, r.work);
    for (int64 i = rank + 1; i <= nF; ++i) r.work(i) = 0;
    applyQ(r.At, nF, rank, r.tau, r.work);
    for (int64 p = 1; p <= nF; ++p) {
      const int64 j = r.freeVar(p);
      a.X(j) = QuadArith::add(a.X(j), QuadArith::mul(a.X(j), QuadArith::fromDouble(r.work(p))));
    }
  }
}

void StartDoubleRun(const Array1<real16>& X, const real16& T, const real16& P, Array1<double>& g) {
  sizedTo(S.xRun, nVar);
  for (int64 j = 1; j <= nVar; ++j) S.xRun(j) = QuadArith::toDouble(X(j));
  gradientDouble(S.xRun, T, P, g);
}

bool TakePredictedStart(Array1<real16>& X, bool& lStarted) {
  lStarted = false;
  if (!S.predicted || X.extent() != S.n) return false;
  for (int64 j = 1; j <= S.n; ++j) X(j) = S.start(j);
  S.predicted = false;
  lStarted = S.started;
  S.started = false;
  return true;
}

void ForgetFirstOrderStarts() { S.factored = S.based = S.predicted = S.direction = S.started = false; }

} // namespace Internal

} // namespace Solve_routines

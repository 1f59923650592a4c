// MinimiseLinearlyConstrained_WorkingSet.cpp
// The working set: its first choice on a cold or warm start, the phase 1 that reaches
// feasibility, and the constraints that leave or join it.
#include "solver/MinimiseLinearlyConstrained.hpp"

#include <cmath>
#include <type_traits>

#include "solver/DenseLinearAlgebra.hpp"

namespace MinimiseLinearlyConstrained {

using namespace DenseLinearAlgebra;

// Bounded least squares on the row violations, in variables scaled by their own size so that
// trace amounts move in proportion; a small damping keeps the step defined on dependent rows.
template <typename T>
bool Minimiser<T>::phase1(Array1<T>& x, int64 maxIter) {
  const T mu = Pow(eps_, T(0.25));
  // Row weights from the start point, fixed for the whole phase so that progress is comparable.
  for (int64 j = 1; j <= n_; ++j) v3_(j) = x(j) != 0 ? Abs(x(j)) : T(1);
  for (int64 k = 1; k <= m_; ++k) {
    T s = 0;
    for (int64 j = 1; j <= n_; ++j) s += ((*A_)(k, j) * v3_(j)) * ((*A_)(k, j) * v3_(j));
    it_.lambda(n_ + k) = s > 0 ? 1 / Sqrt(s) : T(0);  // the weight of row k, while the phase lasts
  }
  int64 stall = 0;
  T prev = maxViolation(x, ax_);
  for (int64 it = 1; it <= maxIter; ++it) {
    rowProducts(x, ax_);
    const T vmax = maxViolation(x, ax_);
    if (vmax <= feasTol_ / 2) return true;
    if (it > 1) {
      stall = vmax > (T(9) / T(10)) * prev ? stall + 1 : 0;
      if (stall >= 4) break;
    }
    prev = vmax;
    nFree_ = 0;
    for (int64 j = 1; j <= n_; ++j)
      if (it_.ws(j) == 0) free_(++nFree_) = j;
    if (nFree_ == 0) break;
    for (int64 j = 1; j <= n_; ++j) dscale_(j) = x(j) != 0 ? Abs(x(j)) : T(1);
    // Each violated row asks the step to reach the bound it misses.
    int64 nv = 0;
    for (int64 k = 1; k <= m_; ++k) {
      T viol = 0;
      const int64 c = n_ + k;
      if (hasLo_(c) && ax_(k) < lo_(c)) viol = ax_(k) - lo_(c);
      else if (hasUp_(c) && ax_(k) > up_(c)) viol = ax_(k) - up_(c);
      if (viol == 0 || it_.lambda(c) == 0) continue;
      ++nv;
      for (int64 i = 1; i <= nFree_; ++i) B_(nv, i) = it_.lambda(c) * (*A_)(k, free_(i)) * dscale_(free_(i));
      rhs_(nv) = -it_.lambda(c) * viol;
    }
    if (nv == 0) break;
    for (int64 i = 1; i <= nFree_; ++i) {
      for (int64 l = 1; l <= nFree_; ++l) B_(nv + l, i) = l == i ? mu : T(0);
      rhs_(nv + i) = 0;
    }
    const int64 rows = nv + nFree_;
    householderQR(B_, rows, nFree_, tau_, perm_, false, v2_);
    applyQt(B_, rows, nFree_, tau_, rhs_);
    for (int64 i = 1; i <= nFree_; ++i) v1_(i) = rhs_(i);
    solveUpper(B_, nFree_, v1_);
    it_.p.fill(0);
    for (int64 i = 1; i <= nFree_; ++i) it_.p(free_(i)) = dscale_(free_(i)) * v1_(i);
    // Projected step: the whole least-squares step, each variable that it takes past a bound
    // held there (many at once), amounts far above a tiny positive bound brought down a
    // hundredfold rather than onto it, from where they would have to climb back.
    for (int64 i = 1; i <= nFree_; ++i) {
      const int64 j = free_(i);
      T v = x(j) + it_.p(j);
      if (hasLo_(j) && v <= lo_(j)) {
        if (lo_(j) > 0 && x(j) > 100 * lo_(j)) v = x(j) / 100;
        else { v = lo_(j); it_.ws(j) = 1; mark_(j) = 3; }
      } else if (hasUp_(j) && v >= up_(j)) {
        v = up_(j); it_.ws(j) = 2; mark_(j) = 3;
      }
      x(j) = v;
    }
    // Free the fixed variables that the squared violations would move inward, except those
    // just fixed.
    rowProducts(x, ax_);
    for (int64 j = 1; j <= n_; ++j) {
      if (it_.ws(j) != 1 && it_.ws(j) != 2) continue;
      if (mark_(j) == 3) { mark_(j) = 0; continue; }
      T gj = 0;
      for (int64 k = 1; k <= m_; ++k) {
        const int64 c = n_ + k;
        T viol = 0;
        if (hasLo_(c) && ax_(k) < lo_(c)) viol = ax_(k) - lo_(c);
        else if (hasUp_(c) && ax_(k) > up_(c)) viol = ax_(k) - up_(c);
        gj += it_.lambda(c) * it_.lambda(c) * viol * (*A_)(k, j);
      }
      if ((it_.ws(j) == 1 && gj < 0) || (it_.ws(j) == 2 && gj > 0)) it_.ws(j) = 0;
    }
  }
  for (int64 j = 1; j <= n_; ++j)
    if (mark_(j) == 3) mark_(j) = 0;
  rowProducts(x, ax_);
  return maxViolation(x, ax_) <= feasTol_;
}

// Phase 1 for amounts: the point nearest the start in the sense of relative entropy,
// z = x - l = c exp(A^T y) with the prior c from the start, found by Newton's method on the
// dual, min over y of sum z_j(y) - b'^T y (convex, m unknowns, no evaluation of f). Amounts stay
// positive whatever the step, so none blocks another, and each moves by its own relative size;
// a start on the bounds or spanning twenty orders of magnitude is as good as any. Needs a finite
// lower bound on every free variable and equality rows (rows with no finite bound are left
// out); the variables of the working set stay where they are. Returns false, x unchanged, when
// it does not apply or does not reach feasibility.
template <typename T>
bool Minimiser<T>::phase1Entropy(Array1<T>& x, int64 maxIter) {
  int64 nE = 0;
  for (int64 k = 1; k <= m_; ++k) {
    const int64 c = n_ + k;
    if (!hasLo_(c) && !hasUp_(c)) continue;
    if (!(hasLo_(c) && hasUp_(c) && lo_(c) == up_(c))) return false;
    rows_(++nE) = k;
  }
  if (nE == 0 || nE > n_) return false;
  nFree_ = 0;
  for (int64 j = 1; j <= n_; ++j) {
    if (it_.ws(j) != 0) continue;
    if (!hasLo_(j)) return false;
    free_(++nFree_) = j;
  }
  if (nFree_ == 0) return false;
  // b' = b - A x over the fixed variables and the lower bounds of the free ones.
  T bScale = 0;
  for (int64 e = 1; e <= nE; ++e) {
    const int64 k = rows_(e);
    T s = lo_(n_ + k);
    for (int64 j = 1; j <= n_; ++j) s -= (*A_)(k, j) * (it_.ws(j) == 0 ? lo_(j) : x(j));
    rhs_(e) = s;
    T rowSum = 0;
    for (int64 i = 1; i <= nFree_; ++i) rowSum += Abs((*A_)(k, free_(i)));
    if (rowSum > 0) bScale = Max(bScale, Abs(s) / rowSum);
  }
  // The prior: the start's own amounts above their bounds, however small (a warm start moves
  // them by their own relative size), or a small share of the rows' scale for those on or
  // below their bound.
  const T floorZ = Max(bScale * T(1e-6), feasTol_);
  for (int64 i = 1; i <= nFree_; ++i) {
    const int64 j = free_(i);
    const T d = x(j) - lo_(j);
    prior_(j) = d > 0 ? d : floorZ;
  }
  for (int64 e = 1; e <= nE; ++e) y_ent_(e) = 0;
  // z_j = c_j exp(a_j^T y) over the free variables (A^T y by the rows' nonzeros, in xt_).
  auto amounts = [&](const Array1<T>& y, T& phi) {
    phi = 0;
    for (int64 i = 1; i <= nFree_; ++i) xt_(free_(i)) = 0;
    for (int64 e = 1; e <= nE; ++e) {
      const int64 k = rows_(e);
      for (int64 l = nzStart_(k); l < nzStart_(k + 1); ++l) xt_(nzCol_(l)) = MulAdd(xt_(nzCol_(l)), nzVal_(l), y(e));
    }
    for (int64 i = 1; i <= nFree_; ++i) {
      const int64 j = free_(i);
      z_(j) = prior_(j) * Exp(Min(xt_(j), T(11000)));
      phi += z_(j);
    }
    for (int64 e = 1; e <= nE; ++e) phi = MulSub(phi, rhs_(e), y(e));
  };
  // A z - b' over the free variables, row e.
  auto rowResidual = [&](int64 e) {
    const int64 k = rows_(e);
    T s = -rhs_(e);
    for (int64 l = nzStart_(k); l < nzStart_(k + 1); ++l)
      if (it_.ws(nzCol_(l)) == 0) s = MulAdd(s, nzVal_(l), z_(nzCol_(l)));
    return s;
  };
  T phi = 0;
  amounts(y_ent_, phi);
  bool feasible = false;
  for (int64 it = 1; it <= maxIter; ++it) {
    // Residual F = A z - b' and the Jacobian A diag(z) A^T.
    T fmax = 0;
    for (int64 e = 1; e <= nE; ++e) {
      wk_(e) = rowResidual(e);
      fmax = Max(fmax, Abs(wk_(e)));
    }
    if (!IsFinite(fmax)) break;
    if (fmax <= feasTol_ / 4) { feasible = true; break; }
    // The Jacobian in double: the residual in binary128 keeps the iterations converging to
    // binary128's accuracy, at double's rate per step.
    for (int64 i = 1; i <= nFree_; ++i) dd_(i) = ToDouble(z_(free_(i)));
    for (int64 b = 1; b <= nE; ++b)
      for (int64 a = 1; a <= b; ++a) {
        double s = 0;
        for (int64 i = 1; i <= nFree_; ++i) {
          const int64 j = free_(i);
          const T aa = (*A_)(rows_(a), j), ab = (*A_)(rows_(b), j);
          if (aa != 0 && ab != 0) s += ToDouble(aa) * dd_(i) * ToDouble(ab);
        }
        dH_(a, b) = s;
      }
    // Dependent rows make J singular; the modified factor then gives a step whose part along
    // the null space of J changes no amount.
    modifiedCholesky(dH_, nE, dw_);
    for (int64 e = 1; e <= nE; ++e) dv_(e) = -ToDouble(wk_(e));
    solveUpperTransposed(dH_, nE, dv_);
    T slope = 0;
    for (int64 e = 1; e <= nE; ++e) slope -= FromDouble<T>(dv_(e) * dv_(e));
    solveUpper(dH_, nE, dv_);
    for (int64 e = 1; e <= nE; ++e) v1_(e) = FromDouble<T>(dv_(e));
    if (!(slope < 0)) break;
    // Backtracking on the dual objective.
    T alpha = 1, phiNew = 0;
    bool accepted = false;
    for (int64 trial = 1; trial <= 60; ++trial) {
      for (int64 e = 1; e <= nE; ++e) tau_(e) = y_ent_(e) + alpha * v1_(e);
      amounts(tau_, phiNew);
      if (IsFinite(phiNew) && phiNew <= phi + (T(1) / T(10000)) * alpha * slope) { accepted = true; break; }
      // Within the rounding of phi the residual judges.
      if (IsFinite(phiNew) && phiNew <= phi + 1000 * eps_ * (1 + Abs(phi))) {
        T f2 = 0;
        for (int64 e = 1; e <= nE; ++e) f2 = Max(f2, Abs(rowResidual(e)));
        if (f2 < fmax) { accepted = true; break; }
      }
      alpha /= 2;
    }
    if (!accepted) { amounts(y_ent_, phi); break; }
    for (int64 e = 1; e <= nE; ++e) y_ent_(e) = tau_(e);
    phi = phiNew;
  }
  if (!feasible) return false;
  for (int64 i = 1; i <= nFree_; ++i) {
    const int64 j = free_(i);
    x(j) = lo_(j) + z_(j);
    if (hasUp_(j)) x(j) = Min(x(j), up_(j));
  }
  return true;
}

// Moves x back onto the working rows when rounding has let it drift (least change in the
// scaled variables).
template <typename T>
bool Minimiser<T>::restoreFeasibility(Array1<T>& x) {
  if (nIndep_ == 0) return false;
  for (int64 c = 1; c <= nIndep_; ++c) ax_(indep_(c)) = rowDot(indep_(c), x);
  // A row is off when it misses by the absolute tolerance, or in binary128 by far more than the
  // rounding of its own terms: a row of trace amounts (1e-20 mol in all) is met to 1e-36 by a
  // point from double, far inside the tolerance and far from binary128's accuracy. (The double
  // stage leaves that to the binary128 run that follows it.)
  // The test only decides whether to correct: a double view of the misses is enough.
  bool off = false;
  const double tolD = ToDouble(feasTol_) / 10, epsD = ToDouble(eps_);
  for (int64 c = 1; c <= nIndep_ && !off; ++c) {
    const int64 k = indep_(c);
    const T target = it_.ws(n_ + k) == 2 ? up_(n_ + k) : lo_(n_ + k);
    const double miss = std::fabs(ToDouble(Add(target, -ax_(k))));
    if (std::is_same_v<T, real16> && miss <= tolD) {
      double terms = 0;
      for (int64 q = nzStart_(k); q < nzStart_(k + 1); ++q) terms += std::fabs(ToDouble(nzVal_(q)) * ToDouble(x(nzCol_(q))));
      off = miss > 1000 * epsD * terms;
    }
    off = off || miss > tolD;
  }
  if (!off) return false;
  // Twice at least: the first correction leaves a row of trace amounts the rounding of the
  // majors' terms divided by the trace scale, far above the rounding of its own terms, and no
  // later drift beyond the absolute tolerance would bring the point back. (A binary128 run
  // corrects for as long as the rows' residual keeps shrinking.)
  for (int64 pass = 1; pass <= (std::is_same_v<T, double> ? 2 : 1); ++pass) ontoRows(x, true);
  return true;
}

//! The first working set: the equalities, and on a warm start the states handed in; x is put
//! within its bounds and onto those of the set.
template <typename T>
void Minimiser<T>::firstWorkingSet(const Array1<int64>& iState) {
  Array1<T>& x = *it_.x;
  for (int64 k = 1; k <= nc_; ++k) {
    int64 s = 0;
    if (hasLo_(k) && hasUp_(k) && lo_(k) == up_(k)) s = 3;
    else if (warm_ && iState(k) == 1 && hasLo_(k)) s = 1;
    else if (warm_ && iState(k) == 2 && hasUp_(k)) s = 2;
    it_.ws(k) = s;
  }
  for (int64 j = 1; j <= n_; ++j) {
    if (hasLo_(j)) x(j) = Max(x(j), lo_(j));
    if (hasUp_(j)) x(j) = Min(x(j), up_(j));
    if (it_.ws(j) == 1 || it_.ws(j) == 3) x(j) = lo_(j);
    if (it_.ws(j) == 2) x(j) = up_(j);
  }
}

//! Whether x satisfies the bounds and rows, after a phase 1 where it does not; when neither phase
//! 1 reaches feasibility the run ends Infeasible here.
template <typename T>
bool Minimiser<T>::reachFeasibility() {
  Array1<T>& x = *it_.x;
  rowProducts(x, ax_);
  const bool violated = maxViolation(x, ax_) > feasTol_ / 2;
  if (violated) factorValid_ = false;  // the phases 1 use the factor's work arrays
  if (violated && !(phase1Entropy(x, phase1Limit_) && (rowProducts(x, ax_), maxViolation(x, ax_) <= feasTol_ / 2)) &&
      !phase1(x, phase1Limit_)) {
    evaluate(x, it_.f, it_.g);
    hDouble_ = false;
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= n_; ++i) H_(i, j) = i == j ? T(1) : T(0);
    finish(Infeasible);
    return false;
  }
  return true;
}

//! Which inequalities join the working set before the first iteration: those at (or within
//! rounding beyond) a bound, and on a cold start also those within the crash tolerance.
template <typename T>
void Minimiser<T>::crash() {
  Array1<T>& x = *it_.x;
  Array1<int64>& ws = it_.ws;
  rowProducts(x, ax_);
  for (int64 k = 1; k <= nc_; ++k) {
    if (ws(k) == 3) continue;
    const T val = k <= n_ ? x(k) : ax_(k - n_);
    const T crash = warm_ ? T(0) : options.crashTolerance;
    if (ws(k) == 1 && val - lo_(k) > feasTol_) ws(k) = 0;
    if (ws(k) == 2 && up_(k) - val > feasTol_) ws(k) = 0;
    if (ws(k) != 0) continue;
    if (hasLo_(k) && val - lo_(k) <= crash * (1 + Abs(lo_(k)))) ws(k) = 1;
    else if (hasUp_(k) && up_(k) - val <= crash * (1 + Abs(up_(k)))) ws(k) = 2;
    if (k <= n_ && ws(k) != 0) x(k) = ws(k) == 1 ? lo_(k) : up_(k);
  }
}

//! Whether constraints leave the working set: those whose multipliers say the objective falls
//! inward, all such bounds at once (amounts pinned at their lower bound leave together), one row
//! at a time; never twice in a row.
template <typename T>
bool Minimiser<T>::releaseConstraints() {
  Iterate& it = it_;
  if (it.wrongSign && !it.released && ((it.gradOK && it.stepOK) || -it.worstSigma > 10 * it.rg)) {
    const T cut = (it.gradOK && it.stepOK) ? -it.lambdaTol : Min(-it.lambdaTol, -10 * it.rg);
    for (int64 j = 1; j <= n_; ++j) {
      if ((it.ws(j) != 1 && it.ws(j) != 2) || mark_(j) == 2) continue;
      const T sigma = it.ws(j) == 1 ? it.lambda(j) : -it.lambda(j);
      if (sigma < cut) { it.ws(j) = 0; mark_(j) = 1; }
    }
    if (it.worstRow != 0 && it.worstRowSigma < cut && mark_(it.worstRow) != 2) {
      it.ws(it.worstRow) = 0;
      mark_(it.worstRow) = 1;
    }
    it.released = true;
    return true;
  }
  it.released = false;
  return false;
}

//! Whether amounts go onto their tiny positive bound before the step: those whose step, read as
//! a step of their logarithm, would take them below it. One of them would otherwise hold every
//! other variable to a small fraction of its step; an amount left again later climbs back by
//! its own Newton steps. Only on an exact Hessian: the step of an approximate one says too
//! little about how far an amount has to go.
template <typename T>
bool Minimiser<T>::pinTraceAmounts() {
  Array1<T>& x = *it_.x;
  int64 pinned = 0;
  for (int64 i = 1; i <= nFree_ && hessfun_ && hessExact_; ++i) {
    const int64 j = free_(i);
    if (!(it_.p(j) < 0) || !hasLo_(j) || !(lo_(j) > 0) || mark_(j) != 0 || !(x(j) > 100 * lo_(j))) continue;
    const T rel = it_.p(j) / x(j);
    if (rel < -10 && rel < Log(lo_(j) / x(j))) {
      it_.ws(j) = 1;
      x(j) = lo_(j);
      ++pinned;
    }
  }
  if (pinned > 0) {
    it_.movedOffStep = true;
    return true;
  }
  return false;
}

template bool Minimiser<double>::phase1(Array1<double>&, int64);
template bool Minimiser<double>::phase1Entropy(Array1<double>&, int64);
template bool Minimiser<double>::restoreFeasibility(Array1<double>&);
template void Minimiser<double>::firstWorkingSet(const Array1<int64>&);
template bool Minimiser<double>::reachFeasibility();
template void Minimiser<double>::crash();
template bool Minimiser<double>::releaseConstraints();
template bool Minimiser<double>::pinTraceAmounts();
template bool Minimiser<real16>::phase1(Array1<real16>&, int64);
template bool Minimiser<real16>::phase1Entropy(Array1<real16>&, int64);
template bool Minimiser<real16>::restoreFeasibility(Array1<real16>&);
template void Minimiser<real16>::firstWorkingSet(const Array1<int64>&);
template bool Minimiser<real16>::reachFeasibility();
template void Minimiser<real16>::crash();
template bool Minimiser<real16>::releaseConstraints();
template bool Minimiser<real16>::pinTraceAmounts();

} // namespace MinimiseLinearlyConstrained

// MinimiseLinearlyConstrained_LineSearch.cpp
// The step along the search direction: the ratio test, the backtracking line search and the
// move.
#include "solver/MinimiseLinearlyConstrained.hpp"

#include <cmath>
#include <type_traits>

#include "solver/DenseLinearAlgebra.hpp"

namespace MinimiseLinearlyConstrained {

using namespace DenseLinearAlgebra;

//! The longest step along p, and the first bound or row not in the working set that it reaches.
template <typename T>
void Minimiser<T>::ratioTest() {
  Iterate& it = it_;
  const Array1<T>& x = *it.x;
  const Array1<T>& p = it.p;
  T alphaMax = Abs(1 / eps_);
  int64 block = 0, side = 0;
  for (int64 i = 1; i <= nFree_; ++i) {
    const int64 j = free_(i);
    if (p(j) < 0 && hasLo_(j)) {
      const T d = Max(x(j) - lo_(j), T(0));
      // An amount far above its tiny positive bound that the Newton step of its logarithm
      // would overshoot comes down a hundredfold, not onto the bound, from where it would
      // have to climb back one order of magnitude per iteration.
      if (lo_(j) > 0 && d > 100 * lo_(j)) {
        if ((T(99) / T(100)) * d < alphaMax * -p(j)) { alphaMax = (T(99) / T(100)) * d / -p(j); block = 0; side = 0; }
      } else if (d < alphaMax * -p(j)) {
        alphaMax = d / -p(j); block = j; side = 1;
      }
    } else if (p(j) > 0 && hasUp_(j)) {
      const T d = Max(up_(j) - x(j), T(0));
      if (d < alphaMax * p(j)) { alphaMax = d / p(j); block = j; side = 2; }
    }
  }
  // Only the rows off the working set can block (the equalities of amounts are all on it).
  for (int64 k = 1; k <= m_; ++k) {
    const int64 cc = n_ + k;
    if (it.ws(cc) != 0 || (!hasLo_(cc) && !hasUp_(cc))) continue;
    ax_(k) = rowDot(k, x);
    const T ap = rowDot(k, p);
    const T tiny = 100 * eps_ * rowNorm_(k) * it.pnorm;
    if (ap < -tiny && hasLo_(cc)) {
      const T d = Max(ax_(k) - lo_(cc), T(0));
      if (d < alphaMax * -ap) { alphaMax = d / -ap; block = cc; side = 1; }
    } else if (ap > tiny && hasUp_(cc)) {
      const T d = Max(up_(cc) - ax_(k), T(0));
      if (d < alphaMax * ap) { alphaMax = d / ap; block = cc; side = 2; }
    }
  }
  it.alphaMax = alphaMax;
  it.block = block;
  it.side = side;
}

//! Whether a constraint just left goes back: one that the step would cross at once; it stays
//! until a step is taken, the others that left are kept free.
template <typename T>
bool Minimiser<T>::returnJustLeft() {
  const int64 block = it_.block;
  if (block != 0 && it_.alphaMax <= 0 && mark_(block) == 1) {
    it_.ws(block) = it_.side;
    mark_(block) = 2;
    return true;
  }
  return false;
}

//! Whether a step along p is found: backtracking with quadratic interpolation, extrapolation
//! while the slope stays steep; a step within the noise of f is taken on its directional
//! derivative. The point is left in s_ and its gradient in y_.
template <typename T>
bool Minimiser<T>::lineSearch() {
  Iterate& it = it_;
  const Array1<T>& x = *it.x;
  const Array1<T>& p = it.p;
  const T f = it.f, gp = it.gp, pnorm = it.pnorm, xnorm = it.xnorm;
  T alpha = Min(T(1), it.alphaMax);
  if (it.iter == 0 && !warm_ && pnorm > 0) alpha = Min(alpha, options.stepLimit * (1 + xnorm) / pnorm);
  const T epsF = funcPrec_ * (1 + Abs(f));
  it.fAcc = 0;
  it.alphaAcc = 0;
  it.viaNoise = false;
  bool accepted = false;
  int64 extrapolations = 0;
  // The normals of the working rows weighted by their multipliers: p lies in their null space
  // only to the rounding of its components, and the potentials of the majors (1e5 J/mol) times
  // that rounding would otherwise pass for a slope along p.
  for (int64 j = 1; j <= n_; ++j) atl_(j) = 0;
  for (int64 k = 1; k <= m_; ++k) {
    const T l = it.lambda(n_ + k);
    if (l == 0) continue;
    for (int64 q = nzStart_(k); q < nzStart_(k + 1); ++q) atl_(nzCol_(q)) = MulAdd(atl_(nzCol_(q)), l, nzVal_(q));
  }
  for (int64 trial = 1; trial <= 40; ++trial) {
    for (int64 j = 1; j <= n_; ++j) {
      T v = x(j) + alpha * p(j);
      if (hasLo_(j)) v = Max(v, lo_(j));
      if (hasUp_(j)) v = Min(v, up_(j));
      xt_(j) = v;
    }
    // Exact on purpose: a step wholly lost in the rounding of x leaves the point as it is,
    // and needs no evaluation.
    bool moved = false;
    for (int64 j = 1; j <= n_ && !moved; ++j) moved = xt_(j) != x(j);
    T ft = f;
    if (moved) evaluate(xt_, ft, gt_);
    else
      for (int64 j = 1; j <= n_; ++j) gt_(j) = it.g(j);
    T dphi = 0, dphiAbs = 0;
    for (int64 j = 1; j <= n_; ++j) {
      dphi = MulAdd(dphi, gt_(j) - atl_(j), p(j));
      dphiAbs += Abs(gt_(j) * p(j));
    }
    const bool finite = IsFinite(ft) && IsFinite(dphi);
    const bool armijo = finite && ft <= f + (T(1) / T(10000)) * alpha * gp;
    // Within the noise of f a step is judged by its slope; a small Newton step whose slope is
    // itself lost in noise (amounts far below the others) is taken as it stands. The slope is
    // known only as well as the gradient, to the precision of f relative to each of its terms:
    // the steps of the minor amounts that go with a trace amount's last digits make it noise.
    const bool slopeLost = Abs(dphi) <= Max(funcPrec_, n_ * eps_) * dphiAbs && it.measure <= 1 && alpha >= 1;
    const bool noise = finite && !armijo && ft <= f + epsF && (dphi <= eta_ * -gp || slopeLost);
    if (armijo || noise) {
      accepted = true;
      it.viaNoise = noise;
      it.alphaAcc = alpha;
      it.fAcc = ft;
      for (int64 j = 1; j <= n_; ++j) { s_(j) = xt_(j); y_(j) = gt_(j); }
      // Still steep and short of the blocking constraint: look further along p. A model that
      // overstates the curvature of a flat objective asks for steps orders of magnitude short,
      // down to steps below the rounding of x.
      if (!moved && dphi < eta_ * gp && alpha < it.alphaMax) {
        alpha = Min(it.alphaMax, 10 * alpha);
        continue;
      }
      if (armijo && dphi < eta_ * gp && alpha < it.alphaMax && extrapolations < 10) {
        ++extrapolations;
        const T secant = dphi - gp != 0 ? alpha * gp / (gp - dphi) : 4 * alpha;
        alpha = Min(it.alphaMax, Min(Max(secant, 2 * alpha), 10 * alpha));
        continue;
      }
      break;
    }
    if (accepted) break;  // a longer step failed: keep the last good one
    T next;
    // No value where the step puts an amount onto its bound (a bound of 0 under a logarithm):
    // the amount comes down a hundredfold instead, the others take the whole step.
    if (!finite && alpha == it.alphaMax && it.block >= 1 && it.block <= n_ && it.side == 1 &&
        x(it.block) > lo_(it.block)) {
      it.alphaMax = (T(99) / T(100)) * it.alphaMax;
      it.block = 0;
      it.side = 0;
      alpha = it.alphaMax;
      continue;
    }
    if (!finite) next = alpha / 10;
    else {
      const T denom = 2 * (ft - f - gp * alpha);
      next = denom > 0 ? -gp * alpha * alpha / denom : alpha / 2;
      next = Min(Max(next, alpha / 10), alpha / 2);
    }
    alpha = next;
    if (alpha * pnorm <= eps_ * (1 + xnorm)) break;
  }
  return accepted;
}

//! Moves to the point the line search found (the old x and g kept in v2_ and v3_); the blocking
//! constraint joins the working set if the step reached it. Returns false, the run ended
//! Unbounded, when f kept falling past the infinite bound size.
template <typename T>
bool Minimiser<T>::takeStep() {
  Iterate& it = it_;
  Array1<T>& x = *it.x;
  for (int64 j = 1; j <= n_; ++j) {
    v2_(j) = x(j);
    v3_(j) = it.g(j);
    x(j) = s_(j);
    it.g(j) = y_(j);
  }
  it.f = it.fAcc;
  it.lastAlpha = it.alphaAcc;
  if (it.alphaAcc > 0)
    for (int64 k = 1; k <= nc_; ++k) mark_(k) = 0;
  if (it.block != 0 && it.alphaAcc >= it.alphaMax) {
    it.ws(it.block) = it.side;
    if (it.block <= n_) x(it.block) = it.side == 1 ? lo_(it.block) : up_(it.block);
  }
  ++it.iter;
  for (int64 j = 1; j <= n_; ++j)
    if (Abs(x(j)) >= bigBound_ && it.fAcc < it.f0) {
      finish(Unbounded);
      return false;
    }
  return true;
}

template void Minimiser<double>::ratioTest();
template bool Minimiser<double>::returnJustLeft();
template bool Minimiser<double>::lineSearch();
template bool Minimiser<double>::takeStep();
template void Minimiser<real16>::ratioTest();
template bool Minimiser<real16>::returnJustLeft();
template bool Minimiser<real16>::lineSearch();
template bool Minimiser<real16>::takeStep();

} // namespace MinimiseLinearlyConstrained

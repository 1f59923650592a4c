// MinimiseLinearlyConstrained_Newton.cpp
// The Newton step on the null space of the working set, its factors, the multipliers and
// the Hessian model with its updates.
#include "solver/MinimiseLinearlyConstrained.hpp"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "solver/DenseLinearAlgebra.hpp"

namespace MinimiseLinearlyConstrained {

using namespace DenseLinearAlgebra;

template <typename T>
void Minimiser<T>::exactHessian(const Array1<T>& x) {
  hDouble_ = options.hessianInDouble != nullptr;
  if (!hDouble_) {
    hessfun_(n_, x, H_, *iUser_, *rUser_);
    return;
  }
  options.hessianInDouble(n_, x, dHe_, *iUser_, *rUser_);
  for (int64 j = 1; j <= n_; ++j) H_(j, j) = FromDouble<T>(dHe_(j, j));
  hFull_ = false;
}

template <typename T>
void Minimiser<T>::leaveDoubleHessian() {
  materialiseH();
  hDouble_ = false;
}

template <typename T>
void Minimiser<T>::finiteDifferenceHessian(const Array1<T>& x, const Array1<T>& g) {
  leaveDoubleHessian();
  for (int64 j = 1; j <= n_; ++j) xt_(j) = x(j);
  T ft = 0;
  for (int64 j = 1; j <= n_; ++j) {
    // A relative step for amounts with a positive lower bound, an absolute one otherwise.
    const T typical = hasLo_(j) && lo_(j) > 0 ? T(0) : T(1);
    T h = sqrtEps_ * Max(Abs(x(j)), typical);
    if (h == 0) h = sqrtEps_;
    if (hasUp_(j) && x(j) + h > up_(j)) h = -h;
    if (hasLo_(j) && x(j) + h < lo_(j)) h = up_(j) - x(j) > x(j) - lo_(j) ? Abs(h) : -Abs(h);
    xt_(j) = x(j) + h;
    h = xt_(j) - x(j);
    evaluate(xt_, ft, gt_);
    for (int64 i = 1; i <= n_; ++i) H_(i, j) = (gt_(i) - g(i)) / h;
    xt_(j) = x(j);
  }
  for (int64 j = 1; j <= n_; ++j)
    for (int64 i = 1; i < j; ++i) {
      const T a = (H_(i, j) + H_(j, i)) / 2;
      H_(i, j) = a;
      H_(j, i) = a;
    }
  for (int64 j = 1; j <= n_; ++j) xHess_(j) = x(j);
  hessFresh_ = true;
  redValid_ = false;
}

// Null space of the working set: the dependent rows are found on the unscaled normalised
// normals (stoichiometric rows agree only to rounding), the basis is then formed in variables
// scaled by the diagonal of the Hessian, where the reduced Hessian of amounts is well scaled.
// A binary128 run factors the scaled rows in double: the scales only condition the basis, and
// what is solved with the factor is refined on binary128 residuals.
template <typename T>
void Minimiser<T>::factorWorkingSet() {
  constexpr bool quad = !std::is_same_v<T, double>;
  nFree_ = 0;
  for (int64 j = 1; j <= n_; ++j)
    if (it_.ws(j) == 0) free_(++nFree_) = j;
  nRows_ = 0;
  for (int64 k = 1; k <= m_; ++k)
    if (it_.ws(n_ + k) != 0) rows_(++nRows_) = k;
  if constexpr (quad) {
    double hmax = 0;
    for (int64 i = 1; i <= nFree_; ++i) hmax = std::fmax(hmax, std::fabs(ToDouble(H_(free_(i), free_(i)))));
    const double floor = hmax * ToDouble(eps_);
    for (int64 j = 1; j <= n_; ++j) {
      const double h = std::fabs(ToDouble(H_(j, j)));
      double d = hmax > 0 ? 1 / std::sqrt(std::fmax(h, floor)) : 1.0;
      // Beyond double's range the scale of binary128 itself.
      if (!(d > 0 && d < HUGE_VAL)) {
        const T hmaxQ = hmax > 0 ? FromDouble<T>(hmax) : T(0);
        const T hq = Abs(H_(j, j));
        d = ToDouble(hmaxQ > 0 ? 1 / Sqrt(Max(hq, hmaxQ * eps_)) : T(1));
      }
      dNewD_(j) = d;
    }
  } else {
    T hmax = 0;
    for (int64 i = 1; i <= nFree_; ++i) hmax = Max(hmax, Abs(H_(free_(i), free_(i))));
    for (int64 j = 1; j <= n_; ++j) {
      const T h = Abs(H_(j, j));
      dNew_(j) = hmax > 0 ? 1 / Sqrt(Max(h, hmax * eps_)) : T(1);
    }
  }
  // The scaling only conditions the basis: the factor of the same working set is kept while
  // the scales stay within a factor 10 of those it was made with (the steps are computed from
  // the residual, so a basis of older scales costs no accuracy at the solution).
  bool sameSet = factorValid_;
  for (int64 k = 1; sameSet && k <= nc_; ++k) sameSet = it_.ws(k) == wsFactored_(k);
  bool keep = sameSet;
  for (int64 i = 1; keep && i <= nFree_; ++i) {
    if constexpr (quad) {
      const double ratio = dNewD_(free_(i)) / dScaleD_(free_(i));
      keep = ratio > 0.1 && ratio < 10;
    } else {
      const T ratio = dNew_(free_(i)) / dscale_(free_(i));
      keep = ratio > T(0.1) && ratio < 10;
    }
  }
  if (keep) return;
  redValid_ = false;
  qFormed_ = false;
  mFormed_ = false;
  ++factorGen_;
  if constexpr (quad) {
    for (int64 j = 1; j <= n_; ++j) {
      dScaleD_(j) = dNewD_(j);
      dscale_(j) = FromDouble<T>(dNewD_(j));
    }
  } else {
    for (int64 j = 1; j <= n_; ++j) dscale_(j) = dNew_(j);
  }
  for (int64 k = 1; k <= nc_; ++k) wsFactored_(k) = it_.ws(k);
  factorValid_ = true;
  // The independent rows depend on the working set only.
  if (!sameSet) nIndep_ = 0;
  if (!sameSet && nRows_ > 0 && nFree_ > 0) {
    // Stoichiometric rows are dependent exactly or independent by far: double tells them apart.
    for (int64 r = 1; r <= nRows_; ++r)
      for (int64 i = 1; i <= nFree_; ++i)
        dQ_(i, r) = quad ? ToDouble((*A_)(rows_(r), free_(i))) * dInvRowNorm_(rows_(r))
                          : ToDouble((*A_)(rows_(r), free_(i)) / rowNorm_(rows_(r)));
    householderQR(dQ_, nFree_, nRows_, dTau_, perm_, true, dWork_);
    const int64 r = qrRank(dQ_, nFree_, nRows_, 1e-10);
    for (int64 c = 1; c <= r; ++c) indep_(c) = rows_(perm_(c));
    nIndep_ = r;
  }
  nZ_ = nFree_ - nIndep_;
  if constexpr (quad) {
    for (int64 c = 1; c <= nIndep_; ++c) {
      const int64 k = indep_(c);
      double s = 0;
      for (int64 i = 1; i <= nFree_; ++i) {
        const double a = ToDouble((*A_)(k, free_(i))) * dScaleD_(free_(i)) * dInvRowNorm_(k);
        dRows_(c, i) = a;
        dMf_(i, c) = a;
        s += a * a;
      }
      dColNorm_(c) = std::sqrt(s);
    }
    if (nIndep_ > 0) householderQR(dMf_, nFree_, nIndep_, dTauM_, perm_, false, dWork_);
  } else {
    quadFactor();
  }
}

// M_, the scaled working rows and their Householder factor in the scalar of the run: for a
// binary128 run only where its own step needs it.
template <typename T>
void Minimiser<T>::quadFactor() {
  if (mFormed_) return;
  for (int64 c = 1; c <= nIndep_; ++c) {
    const int64 k = indep_(c);
    for (int64 i = 1; i <= nFree_; ++i) M_(i, c) = dscale_(free_(i)) * (*A_)(k, free_(i)) / rowNorm_(k);
  }
  if (nIndep_ > 0) householderQR(M_, nFree_, nIndep_, tau_, perm_, false, wk_);
  mFormed_ = true;
}

// y := Q(:, 1:nIndep) v of the factor of the working rows, v in v1_.
template <typename T>
void Minimiser<T>::rangeCorrection(Array1<T>& y) {
  for (int64 i = 1; i <= nFree_; ++i) y(i) = i <= nIndep_ ? v1_(i) : T(0);
  applyQ(M_, nFree_, nIndep_, tau_, y);
}

// Puts v onto the working rows by the least change in the scaled free variables: a point
// (point: its rows at their bounds, its variables kept within theirs) or a step (its rows at
// 0). In binary128 by the double factor, again on the rows' residual for as long as that keeps
// shrinking: each pass gains double's accuracy, down to the rounding of binary128.
template <typename T>
void Minimiser<T>::ontoRows(Array1<T>& v, bool point) {
  const int64 r = nIndep_;
  if (r == 0) return;
  if constexpr (std::is_same_v<T, double>) {
    for (int64 c = 1; c <= r; ++c) {
      const int64 k = indep_(c);
      const T target = !point ? T(0) : it_.ws(n_ + k) == 2 ? up_(n_ + k) : lo_(n_ + k);
      v1_(c) = (target - rowDot(k, v)) / rowNorm_(k);
    }
    solveUpperTransposed(M_, r, v1_);
    rangeCorrection(wk_);
    for (int64 i = 1; i <= nFree_; ++i) {
      const int64 j = free_(i);
      v(j) = MulAdd(v(j), dscale_(j), wk_(i));
      if (point && hasLo_(j)) v(j) = Max(v(j), lo_(j));
      if (point && hasUp_(j)) v(j) = Min(v(j), up_(j));
    }
  } else {
    double prev = HUGE_VAL;
    for (int64 pass = 1; pass <= 8; ++pass) {
      double miss = 0;
      for (int64 c = 1; c <= r; ++c) {
        const int64 k = indep_(c);
        const T target = !point ? T(0) : it_.ws(n_ + k) == 2 ? up_(n_ + k) : lo_(n_ + k);
        dRes_(c) = ToDouble(QuadArith::sub(target, rowDot(k, v))) * dInvRowNorm_(k);
        miss = std::fmax(miss, std::fabs(dRes_(c)));
      }
      if (!(miss > 0) || !(miss < prev / 2)) return;
      prev = miss;
      solveUpperTransposed(dMf_, r, dRes_);
      for (int64 i = r + 1; i <= nFree_; ++i) dRes_(i) = 0;
      applyQ(dMf_, nFree_, r, dTauM_, dRes_);
      for (int64 i = 1; i <= nFree_; ++i) {
        const int64 j = free_(i);
        if (dRes_(i) == 0) continue;
        v(j) = Add(v(j), FromDouble<T>(dScaleD_(j) * dRes_(i)));
        if (point && hasLo_(j)) v(j) = Max(v(j), lo_(j));
        if (point && hasUp_(j)) v(j) = Min(v(j), up_(j));
      }
    }
  }
}

// Multipliers of the working set by least squares on the scaled gradient; returns the largest
// component of the gradient that they leave unexplained on the free variables. The solve is
// refined on its own residual: rounding of the majors' scaled gradient (|D g| near 1e4)
// reaches the multiplier of a row of trace amounts divided by their scale (1e-6 to 1e-12), and
// the residual it leaves them would stand above the optimality tolerance however close x is.
// In double once; a binary128 run solves by the double factor on the binary128 residual
// g - A^T lambda for as long as the correction keeps shrinking, each pass gaining double's
// accuracy.
template <typename T>
T Minimiser<T>::multipliers() {
  bool same = multGen_ == factorGen_;
  for (int64 j = 1; same && j <= n_; ++j) same = std::memcmp(&it_.g(j), &gMult_(j), sizeof(T)) == 0;
  for (int64 k = 1; same && k <= nc_; ++k) same = it_.ws(k) == wsMult_(k);
  if (same) return rgMult_;
  for (int64 c = 1; c <= nc_; ++c) it_.lambda(c) = 0;
  for (int64 j = 1; j <= n_; ++j) res_(j) = it_.g(j);
  if constexpr (std::is_same_v<T, double>) {
    for (int64 pass = 1; pass <= 2 && nIndep_ > 0; ++pass) {
      for (int64 i = 1; i <= nFree_; ++i) v1_(i) = dscale_(free_(i)) * res_(free_(i));
      applyQt(M_, nFree_, nIndep_, tau_, v1_);
      solveUpper(M_, nIndep_, v1_);
      for (int64 c = 1; c <= nIndep_; ++c) {
        const int64 k = indep_(c);
        const T l = v1_(c) / rowNorm_(k);
        it_.lambda(n_ + k) += l;
        for (int64 q = nzStart_(k); q < nzStart_(k + 1); ++q) {
          T& rq = res_(nzCol_(q));
          rq = nzUnit_(q) == 0 ? MulSub(rq, l, nzVal_(q)) : Add(rq, nzUnit_(q) > 0 ? -l : l);
        }
      }
    }
  } else {
    // The size of a correction is that of its change of the fit, so that the rows of trace
    // amounts (columns of norm 1e-10) count in proportion.
    double prev = HUGE_VAL;
    for (int64 pass = 1; pass <= 10 && nIndep_ > 0; ++pass) {
      for (int64 i = 1; i <= nFree_; ++i) dRes_(i) = ToDouble(res_(free_(i))) * dScaleD_(free_(i));
      applyQt(dMf_, nFree_, nIndep_, dTauM_, dRes_);
      solveUpper(dMf_, nIndep_, dRes_);
      double size = 0;
      for (int64 c = 1; c <= nIndep_; ++c) size = std::fmax(size, std::fabs(dRes_(c)) * dColNorm_(c));
      if (!(size > 0) || !(size < prev / 2)) break;
      prev = size;
      for (int64 c = 1; c <= nIndep_; ++c) {
        const int64 k = indep_(c);
        if (dRes_(c) == 0) continue;
        const T l = FromDouble<T>(dRes_(c) * dInvRowNorm_(k));
        it_.lambda(n_ + k) = Add(it_.lambda(n_ + k), l);
        for (int64 q = nzStart_(k); q < nzStart_(k + 1); ++q) {
          T& rq = res_(nzCol_(q));
          rq = nzUnit_(q) == 0 ? MulSub(rq, l, nzVal_(q)) : Add(rq, nzUnit_(q) > 0 ? -l : l);
        }
      }
    }
  }
  T rg = 0;
  for (int64 j = 1; j <= n_; ++j) {
    if (it_.ws(j) == 0) rg = Max(rg, Abs(res_(j)));
    else it_.lambda(j) = res_(j);
  }
  multGen_ = factorGen_;
  for (int64 j = 1; j <= n_; ++j) gMult_(j) = it_.g(j);
  for (int64 k = 1; k <= nc_; ++k) wsMult_(k) = it_.ws(k);
  rgMult_ = rg;
  return rg;
}

// The variable-reduction basis of the scaled working rows: LU with complete pivoting (the pivot
// columns, in dCol_(1..r), are the basic variables) and Y = B^-1 N. False where the basis is
// ill-conditioned.
template <typename T>
bool Minimiser<T>::reducedBasis() {
  const int64 nF = nFree_, r = nIndep_, nZ = nZ_;
  for (int64 i = 1; i <= nF; ++i) dCol_(i) = i;
  for (int64 c = 1; c <= r; ++c) {
    for (int64 i = 1; i <= nF; ++i) dA_(c, i) = dRows_(c, i);
    dRow_(c) = c;
  }
  double first = 0;
  for (int64 c = 1; c <= r; ++c) {
    int64 bi = c, bj = c;
    double best = 0;
    for (int64 j = c; j <= nF; ++j)
      for (int64 i = c; i <= r; ++i) {
        const double a = std::fabs(dA_(i, j));
        if (a > best) { best = a; bi = i; bj = j; }
      }
    if (c == 1) first = best;
    if (!(best > 1e-8 * first)) return false;
    if (bi != c) {
      for (int64 j = 1; j <= nF; ++j) { const double t = dA_(c, j); dA_(c, j) = dA_(bi, j); dA_(bi, j) = t; }
      const int64 t = dRow_(c); dRow_(c) = dRow_(bi); dRow_(bi) = t;
    }
    if (bj != c) {
      for (int64 i = 1; i <= r; ++i) { const double t = dA_(i, c); dA_(i, c) = dA_(i, bj); dA_(i, bj) = t; }
      const int64 t = dCol_(c); dCol_(c) = dCol_(bj); dCol_(bj) = t;
    }
    for (int64 i = c + 1; i <= r; ++i) {
      const double l = dA_(i, c) / dA_(c, c);
      dA_(i, c) = l;
      if (l == 0) continue;
      for (int64 j = c + 1; j <= nF; ++j) dA_(i, j) -= l * dA_(c, j);
    }
  }
  // Y = B^-1 N: the eliminated columns r+1..nF are L^-1 N already; back substitution with U.
  for (int64 q = 1; q <= nZ; ++q) {
    const int64 j = r + q;
    for (int64 c = r; c >= 1; --c) {
      double s = dA_(c, j);
      for (int64 k = c + 1; k <= r; ++k) s -= dA_(c, k) * dY_(k, q);
      dY_(c, q) = s / dA_(c, c);
    }
  }
  return true;
}

// Newton step on the null space of a variable-reduction basis, in double: Z = P [-B^-1 N; I] of
// the scaled working rows, with the basic variables chosen by complete pivoting, so the largest
// amounts. Each column of B^-1 N is proportional to its own variable's scale, so every amount,
// trace ones included, gets its step to double's relative accuracy, and the residual r computed
// in binary128 on the right makes the iterations converge to binary128's (at double's rate per
// step). Work n^2 (n - m) in double against the same in binary128, a hundred times dearer.
// Returns false, p unset, where double cannot vouch for the step: an ill-conditioned basis, or a
// reduced Hessian that is indefinite or too ill-conditioned (vanishing curvature).
template <typename T>
bool Minimiser<T>::newtonStepReduced() {
  const int64 nF = nFree_, r = nIndep_, nZ = nZ_;
  // The LU and B^-1 N depend on the factor of the rows only.
  if (luGen_ != factorGen_) {
    luGen_ = factorGen_;
    luOK_ = reducedBasis();
  }
  if (!luOK_) return false;
  for (int64 i = 1; i <= nF; ++i) {
    dd_(i) = dScaleD_(free_(i));
    dr_(i) = ToDouble(res_(free_(i))) * dd_(i);
  }

  // D H D over the free variables, in the order of dCol_.
  for (int64 b = 1; b <= nF; ++b) {
    const int64 jb = free_(dCol_(b));
    for (int64 a = 1; a <= nF; ++a) {
      double h;
      if (modelInDouble_) h = dHm_(free_(dCol_(a)), jb);
      else if (hDouble_) h = dHe_(free_(dCol_(a)), jb) == 0 ? 0.0 : dHe_(free_(dCol_(a)), jb);
      else {
        h = ToDouble(H_(free_(dCol_(a)), jb));
      }
      dB_(a, b) = h == 0 ? 0.0 : h * dd_(dCol_(a)) * dd_(dCol_(b));
    }
  }
  // M = (D H D) Z with Z = [-Y; I], then Z^T M.
  for (int64 q = 1; q <= nZ; ++q)
    for (int64 a = 1; a <= nF; ++a) {
      double s = dB_(a, r + q);
      for (int64 k = 1; k <= r; ++k) s -= dB_(a, k) * dY_(k, q);
      dM_(a, q) = s;
    }
  for (int64 q = 1; q <= nZ; ++q)
    for (int64 p = 1; p <= q; ++p) {
      double s = dM_(r + p, q);
      for (int64 k = 1; k <= r; ++k) s -= dY_(k, p) * dM_(k, q);
      dH_(p, q) = s;
    }
  if (modifiedCholesky(dH_, nZ, dw_)) return false;
  double rmin = dH_(1, 1), rmax = dH_(1, 1);
  for (int64 q = 2; q <= nZ; ++q) {
    rmin = std::fmin(rmin, dH_(q, q));
    rmax = std::fmax(rmax, dH_(q, q));
  }
  if (!(rmin > 1e-5 * rmax)) return false;
  // v = -(Z^T M)^-1 Z^T r, and the slope -|R^-T Z^T r|^2.
  for (int64 q = 1; q <= nZ; ++q) {
    double s = dr_(dCol_(r + q));
    for (int64 k = 1; k <= r; ++k) s -= dY_(k, q) * dr_(dCol_(k));
    dv_(q) = -s;
  }
  solveUpperTransposed(dH_, nZ, dv_);
  double gp = 0;
  for (int64 q = 1; q <= nZ; ++q) gp -= dv_(q) * dv_(q);
  solveUpper(dH_, nZ, dv_);
  it_.p.fill(0);
  for (int64 q = 1; q <= nZ; ++q) {
    const int64 j = free_(dCol_(r + q));
    it_.p(j) = Mul(dscale_(j), FromDouble<T>(dv_(q)));
  }
  for (int64 k = 1; k <= r; ++k) {
    double s = 0;
    for (int64 q = 1; q <= nZ; ++q) s -= dY_(k, q) * dv_(q);
    const int64 j = free_(dCol_(k));
    it_.p(j) = Mul(dscale_(j), FromDouble<T>(s));
  }
  // Back onto the working rows to binary128's accuracy (double leaves A p at 1e-16 of p): the
  // least change in the scaled variables, which moves each amount in proportion to its size.
  ontoRows(it_.p, false);
  it_.gp = FromDouble<T>(gp);
  redValid_ = false;
  return true;
}

// Newton step on the null space: p = -Z (Z^T H Z)^-1 Z^T r, in the scaled variables, with
// r = g - A^T lambda in place of g (the same in exact arithmetic). Amounts of 1e-30 have scaled
// components 1e-15 of those of the majors: projecting g itself would leave each of them an error
// of rounding x |D g| / sqrt(x), a floor near 1e-18 in ln x that no iteration gets below.
template <typename T>
void Minimiser<T>::newtonStep() {
  it_.p.fill(0);
  it_.gp = 0;
  if (nZ_ == 0) return;
  if constexpr (!std::is_same_v<T, double>)
    if (newtonStepReduced()) return;
  const int64 nF = nFree_, r = nIndep_, nZ = nZ_;
  if (!qFormed_) {
    quadFactor();
    formQ(M_, nF, r, tau_, Q_);
    qFormed_ = true;
  }
  materialiseH();
  if (!redValid_) {
    // W = D Z, and HZ = (D H D) Z over the free variables; the Hessians of amounts are mostly
    // zeros.
    for (int64 c = 1; c <= nZ; ++c)
      for (int64 l = 1; l <= nF; ++l) W_(l, c) = dscale_(free_(l)) * Q_(l, r + c);
    for (int64 c = 1; c <= nZ; ++c)
      for (int64 i = 1; i <= nF; ++i) HZ_(i, c) = 0;
    for (int64 l = 1; l <= nF; ++l)
      for (int64 i = 1; i <= nF; ++i) {
        const T h = H_(free_(i), free_(l));
        if (h == 0) continue;
        for (int64 c = 1; c <= nZ; ++c) HZ_(i, c) = MulAdd(HZ_(i, c), h, W_(l, c));
      }
    for (int64 c = 1; c <= nZ; ++c)
      for (int64 i = 1; i <= nF; ++i) HZ_(i, c) *= dscale_(free_(i));
    for (int64 c = 1; c <= nZ; ++c)
      for (int64 b = 1; b <= c; ++b) {
        T s = 0;
        for (int64 i = 1; i <= nF; ++i) s = MulAdd(s, Q_(i, r + b), HZ_(i, c));
        HredKeep_(b, c) = s;
      }
    redValid_ = true;
  }
  for (int64 c = 1; c <= nZ; ++c)
    for (int64 b = 1; b <= c; ++b) Hred_(b, c) = HredKeep_(b, c);
  modifiedCholesky(Hred_, nZ, v2_);
  for (int64 c = 1; c <= nZ; ++c) {
    T s = 0;
    for (int64 i = 1; i <= nF; ++i) s = MulAdd(s, Mul(Q_(i, r + c), dscale_(free_(i))), res_(free_(i)));
    v1_(c) = -s;
  }
  solveUpperTransposed(Hred_, nZ, v1_);
  // Slope of the step, g^T p = -|R^-T Z^T g|^2: negative without the cancellation of the sum
  // over variables of very different sizes.
  it_.gp = 0;
  for (int64 c = 1; c <= nZ; ++c) it_.gp = MulSub(it_.gp, v1_(c), v1_(c));
  solveUpper(Hred_, nZ, v1_);
  for (int64 i = 1; i <= nF; ++i) {
    T s = 0;
    for (int64 c = 1; c <= nZ; ++c) s = MulAdd(s, Q_(i, r + c), v1_(c));
    it_.p(free_(i)) = dscale_(free_(i)) * s;
  }
}

// Damped BFGS update of the full Hessian model (the damping keeps it positive definite).
template <typename T>
void Minimiser<T>::bfgsUpdate(const Array1<T>& xOld, const Array1<T>& xNew, const Array1<T>& gOld,
                              const Array1<T>& gNew) {
  leaveDoubleHessian();
  T ymax = 0, gmax = 0;
  for (int64 j = 1; j <= n_; ++j) {
    s_(j) = xNew(j) - xOld(j);
    y_(j) = gNew(j) - gOld(j);
    ymax = Max(ymax, Abs(y_(j)));
    gmax = Max(gmax, Max(Abs(gOld(j)), Abs(gNew(j))));
  }
  // A gradient difference made mostly of rounding would spoil the model.
  if (ymax <= 100000 * n_ * eps_ * gmax) return;
  // The model is a model: its update is done in double (the differences s and y themselves in
  // binary128), a tenth of the work of a binary128 update of n^2 elements.
  for (int64 j = 1; j <= n_; ++j) {
    dv_(j) = ToDouble(s_(j));
    dw_(j) = ToDouble(y_(j));
  }
  double sHs = 0, sy = 0;
  for (int64 i = 1; i <= n_; ++i) {
    double t = 0;
    if (modelInDouble_) {
      for (int64 j = 1; j <= n_; ++j) t += dHm_(i, j) * dv_(j);
    } else {
      for (int64 j = 1; j <= n_; ++j)
        if (dv_(j) != 0) t += ToDouble(H_(i, j)) * dv_(j);
    }
    dr_(i) = t;
    sHs += dv_(i) * t;
    sy += dv_(i) * dw_(i);
  }
  if (!(sHs > 0)) return;
  if (sy < 0.2 * sHs) {
    const double theta = 0.8 * sHs / (sHs - sy);
    for (int64 i = 1; i <= n_; ++i) dw_(i) = theta * dw_(i) + (1 - theta) * dr_(i);
    sy = 0;
    for (int64 i = 1; i <= n_; ++i) sy += dv_(i) * dw_(i);
  }
  if (!(sy > 0)) return;
  for (int64 i = 1; i <= n_; ++i) {
    dw_(i) /= std::sqrt(sy);
    dr_(i) /= std::sqrt(sHs);
  }
  if (modelInDouble_) {
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= n_; ++i) corr_(i, j) += dw_(i) * dw_(j) - dr_(i) * dr_(j);
    syncModel();
  } else {
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= n_; ++i) H_(i, j) += FromDouble<T>(dw_(i) * dw_(j) - dr_(i) * dr_(j));
  }
  for (int64 i = 1; i <= n_; ++i) {
    y_(i) = FromDouble<T>(dw_(i));
    hs_(i) = FromDouble<T>(dr_(i));
  }
  hessFresh_ = false;
  // The same rank-two change of the reduced Hessian, while the basis W = D Z holds.
  if (redValid_) {
    for (int64 c = 1; c <= nZ_; ++c) {
      T a = 0, b = 0;
      for (int64 l = 1; l <= nFree_; ++l) {
        a = MulAdd(a, W_(l, c), y_(free_(l)));
        b = MulAdd(b, W_(l, c), hs_(free_(l)));
      }
      xt_(c) = a;
      gt_(c) = b;
    }
    for (int64 c = 1; c <= nZ_; ++c)
      for (int64 b = 1; b <= c; ++b) HredKeep_(b, c) += xt_(b) * xt_(c) - gt_(b) * gt_(c);
  }
}

template <typename T>
void Minimiser<T>::hessianFactor(Array2<T>& R, int64 n) {
  // A factor of the model, for a warm start to resume from: double holds it to its accuracy.
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= j; ++i)
      dH_(i, j) = modelInDouble_ ? dHm_(i, j) : hDouble_ ? dHe_(i, j) : ToDouble(H_(i, j));
  modifiedCholesky(dH_, n, dw_);
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= n; ++i) R(i, j) = i <= j ? FromDouble<T>(dH_(i, j)) : T(0);
}

// dHm_ = dHcb_ + corr_, and the diagonal of H_ from it (the scaling of the working rows reads it).
template <typename T>
void Minimiser<T>::syncModel() {
  for (int64 j = 1; j <= n_; ++j)
    for (int64 i = 1; i <= n_; ++i) dHm_(i, j) = dHcb_(i, j) + corr_(i, j);
  for (int64 j = 1; j <= n_; ++j) H_(j, j) = Hcb_(j, j) + FromDouble<T>(corr_(j, j));
  hStale_ = true;
}

// The whole of H_ from the model in double, for the binary128 step.
template <typename T>
void Minimiser<T>::materialiseH() {
  if (hDouble_ && !hFull_) {
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= n_; ++i) H_(i, j) = FromDouble<T>(dHe_(i, j));
    hFull_ = true;
  }
  if (!modelInDouble_ || !hStale_) return;
  for (int64 j = 1; j <= n_; ++j)
    for (int64 i = 1; i <= n_; ++i) H_(i, j) = Hcb_(i, j) + FromDouble<T>(corr_(i, j));
  hStale_ = false;
}

//! The first Hessian model: the caller's Hessian, or on a warm start R^T R handed in (an
//! approximate Hessian keeping the correction learnt by the run that made R), or differences of
//! gradients.
template <typename T>
void Minimiser<T>::initialHessian(const Array2<T>& R) {
  Array1<T>& x = *it_.x;
  bool haveR = warm_ && options.hessianOutput;
  if (haveR)
    for (int64 j = 1; j <= n_; ++j)
      if (!(Abs(R(j, j)) > 0)) haveR = false;
  modelInDouble_ = hessfun_ && !hessExact_;
  hStale_ = false;
  hDouble_ = false;
  if (hessfun_ && hessExact_) {
    exactHessian(x);
    if (!hDouble_)
      for (int64 j = 1; j <= n_; ++j)
        for (int64 i = 1; i <= n_; ++i) Hcb_(i, j) = H_(i, j);
  } else if (hessfun_ && !haveR) {
    hessfun_(n_, x, H_, *iUser_, *rUser_);
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= n_; ++i) Hcb_(i, j) = H_(i, j);
    if (modelInDouble_) {
      for (int64 j = 1; j <= n_; ++j)
        for (int64 i = 1; i <= n_; ++i) {
          dHcb_(i, j) = ToDouble(Hcb_(i, j));
          corr_(i, j) = 0;
        }
      syncModel();
    }
  } else if (haveR) {
    if (hessfun_) hessfun_(n_, x, Hcb_, *iUser_, *rUser_);
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= j; ++i) dH_(i, j) = ToDouble(R(i, j));
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= j; ++i) {
        double s = 0;
        for (int64 l = 1; l <= i; ++l) s += dH_(l, i) * dH_(l, j);
        if (modelInDouble_) {
          dHcb_(i, j) = ToDouble(Hcb_(i, j));
          dHcb_(j, i) = ToDouble(Hcb_(j, i));
          corr_(i, j) = s - dHcb_(i, j);
          corr_(j, i) = s - dHcb_(j, i);
        } else {
          H_(i, j) = FromDouble<T>(s);
          H_(j, i) = H_(i, j);
        }
      }
    if (modelInDouble_) syncModel();
    for (int64 j = 1; j <= n_; ++j) xHess_(j) = x(j);
    hessFresh_ = false;
  } else {
    finiteDifferenceHessian(x, it_.g);
  }
}

//! The Hessian model at the new point: the caller's exact Hessian; or the caller's approximate
//! one plus the correction learnt so far, updated by the secant step; or a BFGS update, with
//! differences of gradients anew once a variable has moved far or the steps gain too little.
template <typename T>
void Minimiser<T>::curvatureUpdate() {
  const Iterate& it = it_;
  const Array1<T>& x = *it.x;
  if (hessfun_ && hessExact_) {
    exactHessian(x);
    redValid_ = false;
  } else if (hessfun_) {
    redValid_ = false;
    // The correction moves with the caller's curvature, scaled by the change of its diagonal:
    // learnt where an amount was 1e-23 it would otherwise swamp the curvature of the same
    // amount at 1e-16.
    for (int64 j = 1; j <= n_; ++j) dd_(j) = dHcb_(j, j);
    hessfun_(n_, x, Hcb_, *iUser_, *rUser_);
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= n_; ++i) dHcb_(i, j) = ToDouble(Hcb_(i, j));
    for (int64 j = 1; j <= n_; ++j) {
      const double a = dd_(j), b = dHcb_(j, j);
      dd_(j) = a > 0 && b > 0 ? std::sqrt(b / a) : 1.0;
    }
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= n_; ++i) corr_(i, j) *= dd_(i) * dd_(j);
    syncModel();
    bfgsUpdate(v2_, x, v3_, it.g);
  } else {
    bfgsUpdate(v2_, x, v3_, it.g);
    // Curvature of amounts follows the amounts: refresh once a variable has moved far.
    T moved = 0;
    for (int64 j = 1; j <= n_; ++j) moved = Max(moved, Abs(x(j) - xHess_(j)) / (Abs(xHess_(j)) + floor_(j)));
    const bool slow =
        it.alphaAcc >= 1 && it.prevMeasure > 0 && it.measure > it.prevMeasure / 4 && it.measure > tolOpt_;
    if (moved > T(0.5) || slow) finiteDifferenceHessian(x, it.g);
  }
}

template void Minimiser<double>::finiteDifferenceHessian(const Array1<double>&, const Array1<double>&);
template void Minimiser<double>::factorWorkingSet();
template void Minimiser<double>::rangeCorrection(Array1<double>&);
template void Minimiser<double>::quadFactor();
template void Minimiser<double>::ontoRows(Array1<double>&, bool);
template double Minimiser<double>::multipliers();
template bool Minimiser<double>::newtonStepReduced();
template bool Minimiser<double>::reducedBasis();
template void Minimiser<double>::newtonStep();
template void Minimiser<double>::bfgsUpdate(const Array1<double>&, const Array1<double>&, const Array1<double>&, const Array1<double>&);
template void Minimiser<double>::hessianFactor(Array2<double>&, int64);
template void Minimiser<double>::syncModel();
template void Minimiser<double>::materialiseH();
template void Minimiser<double>::exactHessian(const Array1<double>&);
template void Minimiser<double>::leaveDoubleHessian();
template void Minimiser<double>::initialHessian(const Array2<double>&);
template void Minimiser<double>::curvatureUpdate();
template void Minimiser<real16>::finiteDifferenceHessian(const Array1<real16>&, const Array1<real16>&);
template void Minimiser<real16>::factorWorkingSet();
template void Minimiser<real16>::rangeCorrection(Array1<real16>&);
template void Minimiser<real16>::quadFactor();
template void Minimiser<real16>::ontoRows(Array1<real16>&, bool);
template real16 Minimiser<real16>::multipliers();
template bool Minimiser<real16>::newtonStepReduced();
template bool Minimiser<real16>::reducedBasis();
template void Minimiser<real16>::newtonStep();
template void Minimiser<real16>::bfgsUpdate(const Array1<real16>&, const Array1<real16>&, const Array1<real16>&, const Array1<real16>&);
template void Minimiser<real16>::hessianFactor(Array2<real16>&, int64);
template void Minimiser<real16>::syncModel();
template void Minimiser<real16>::materialiseH();
template void Minimiser<real16>::exactHessian(const Array1<real16>&);
template void Minimiser<real16>::leaveDoubleHessian();
template void Minimiser<real16>::initialHessian(const Array2<real16>&);
template void Minimiser<real16>::curvatureUpdate();

} // namespace MinimiseLinearlyConstrained

// MinimiseLinearlyConstrained.cpp
// The active-set Newton method, its phase 1, line search and option lines.
#include "solver/MinimiseLinearlyConstrained.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "solver/DenseLinearAlgebra.hpp"

namespace MinimiseLinearlyConstrained {

using namespace DenseLinearAlgebra;

// ---------------------------------------------------------------------------------------------
// Options

template <typename T>
Options<T>::Options() {
  const T eps = Epsilon<T>();
  feasibilityTolerance = Sqrt(eps);
  functionPrecision = Pow(eps, (T(9) / T(10)));
  optimalityTolerance = Pow(functionPrecision, (T(4) / T(5)));
}

namespace {

enum class ValueKind { Real, Integer, YesNo, None };

struct Keyword {
  const char* words[3];
  int nWords;
  ValueKind kind;
  int id;
};

enum KeywordId {
  kFeas, kFunc, kOpt, kLines, kStep, kInfBound, kCrash, kMajorIter, kMinorIter, kDeriv, kVerify,
  kMajorPrint, kMinorPrint, kHessian, kCold, kWarm, kNolist, kList
};

const Keyword Keywords[] = {
    {{"Feasibility", "Tolerance", nullptr}, 2, ValueKind::Real, kFeas},
    {{"Function", "Precision", nullptr}, 2, ValueKind::Real, kFunc},
    {{"Optimality", "Tolerance", nullptr}, 2, ValueKind::Real, kOpt},
    {{"Linesearch", "Tolerance", nullptr}, 2, ValueKind::Real, kLines},
    {{"Step", "Limit", nullptr}, 2, ValueKind::Real, kStep},
    {{"Infinite", "Bound", "Size"}, 3, ValueKind::Real, kInfBound},
    {{"Crash", "Tolerance", nullptr}, 2, ValueKind::Real, kCrash},
    {{"Major", "Iteration", "Limit"}, 3, ValueKind::Integer, kMajorIter},
    {{"Minor", "Iteration", "Limit"}, 3, ValueKind::Integer, kMinorIter},
    {{"Derivative", "Level", nullptr}, 2, ValueKind::Integer, kDeriv},
    {{"Verify", "Level", nullptr}, 2, ValueKind::Integer, kVerify},
    {{"Major", "Print", "Level"}, 3, ValueKind::Integer, kMajorPrint},
    {{"Minor", "Print", "Level"}, 3, ValueKind::Integer, kMinorPrint},
    {{"Hessian", nullptr, nullptr}, 1, ValueKind::YesNo, kHessian},
    {{"Cold", "Start", nullptr}, 2, ValueKind::None, kCold},
    {{"Warm", "Start", nullptr}, 2, ValueKind::None, kWarm},
    {{"Nolist", nullptr, nullptr}, 1, ValueKind::None, kNolist},
    {{"List", nullptr, nullptr}, 1, ValueKind::None, kList},
};

bool isPrefixOf(std::string_view token, const char* word) {
  const std::string_view w(word);
  if (token.empty() || token.size() > w.size()) return false;
  for (size_t i = 0; i < token.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(token[i])) != std::toupper(static_cast<unsigned char>(w[i])))
      return false;
  return true;
}

} // namespace

template <typename T>
int64 applyOptionLine(Options<T>& opt, std::string_view line) {
  // Words of the line: "=" separates like a blank.
  std::string_view tokens[8];
  int nTokens = 0;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '=')) ++i;
    if (i >= line.size()) break;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '=') ++j;
    if (nTokens == 8) return 1;
    tokens[nTokens++] = line.substr(i, j - i);
    i = j;
  }
  if (nTokens == 0) return 1;

  const Keyword* found = nullptr;
  for (const Keyword& k : Keywords) {
    int matched = 0;
    while (matched < k.nWords && matched < nTokens && isPrefixOf(tokens[matched], k.words[matched])) ++matched;
    const int nValues = k.kind == ValueKind::None ? 0 : 1;
    if (matched >= 1 && nTokens - matched == nValues) {
      if (found) return 1;  // ambiguous abbreviation
      found = &k;
    }
  }
  if (!found) return 1;

  const std::string_view value = found->kind == ValueKind::None ? std::string_view() : tokens[nTokens - 1];
  T real = 0;
  int64 integer = 0;
  bool yes = false;
  if (found->kind == ValueKind::Real) {
    bool ok = false;
    const real16 v = Real::parse(value, &ok);
    if (!ok) return 2;
    real = static_cast<T>(v);
  } else if (found->kind == ValueKind::Integer) {
    const auto r = std::from_chars(value.data(), value.data() + value.size(), integer);
    if (r.ec != std::errc() || r.ptr != value.data() + value.size()) return 2;
  } else if (found->kind == ValueKind::YesNo) {
    if (isPrefixOf(value, "Yes")) yes = true;
    else if (!isPrefixOf(value, "No")) return 2;
  }

  switch (found->id) {
    case kFeas: opt.feasibilityTolerance = real; break;
    case kFunc: opt.functionPrecision = real; break;
    case kOpt: opt.optimalityTolerance = real; break;
    case kLines: opt.linesearchTolerance = real; break;
    case kStep: opt.stepLimit = real; break;
    case kInfBound: opt.infiniteBoundSize = real; break;
    case kCrash: opt.crashTolerance = real; break;
    case kMajorIter: opt.majorIterationLimit = integer; break;
    case kMinorIter: opt.minorIterationLimit = integer; break;
    case kDeriv: opt.derivativeLevel = integer; break;
    case kVerify: opt.verifyLevel = integer; break;
    case kMajorPrint: opt.majorPrintLevel = integer; break;
    case kMinorPrint: opt.minorPrintLevel = integer; break;
    case kHessian: opt.hessianOutput = yes; break;
    case kCold: opt.warmStart = false; break;
    case kWarm: opt.warmStart = true; break;
    case kNolist: opt.listOptions = false; break;
    case kList: opt.listOptions = true; break;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Work arrays

template <typename T>
void Minimiser<T>::allocate(int64 n, int64 m) {
  if (n == sizedN_ && m == sizedM_) return;
  const int64 nc = n + m;
  const int64 mm = m > 1 ? m : 1;
  const int64 big = n > mm ? n : mm;
  lo_.allocate(nc); up_.allocate(nc); hasLo_.allocate(nc); hasUp_.allocate(nc); it_.ws.allocate(nc);
  it_.lambda.allocate(nc);
  rowNorm_.allocate(mm); ax_.allocate(mm);
  for (Array1<T>* a : {&xt_, &it_.g, &gt_, &it_.p, &dscale_, &s_, &y_, &hs_, &xHess_, &v1_, &v2_, &v3_}) a->allocate(n);
  H_.allocate(n, n); Hcb_.allocate(n, n); HredKeep_.allocate(n, n); Q_.allocate(n, n); HZ_.allocate(n, n); Hred_.allocate(n, n); W_.allocate(n, n);
  M_.allocate(n, mm);
  B_.allocate(m + n, n);
  Aprev_.allocate(mm, n);
  dHcb_.allocate(n, n); corr_.allocate(n, n); dHm_.allocate(n, n);
  aKnown_ = false;
  factorValid_ = false;
  dA_.allocate(mm, n); dB_.allocate(n, n); dY_.allocate(mm, n); dM_.allocate(n, n); dH_.allocate(n, n);
  dQ_.allocate(n, mm); dTau_.allocate(big); dWork_.allocate(big);
  nzStart_.allocate(mm + 1); nzCol_.allocate(mm * n); nzVal_.allocate(mm * n);
  dd_.allocate(n); dr_.allocate(n); dv_.allocate(n); dw_.allocate(n); dCol_.allocate(n); dRow_.allocate(mm);
  J_.allocate(mm, mm); y_ent_.allocate(mm); z_.allocate(n); prior_.allocate(n);
  tau_.allocate(big); rhs_.allocate(m + n); wk_.allocate(big); mark_.allocate(nc);
  dNew_.allocate(n); res_.allocate(n); wsFactored_.allocate(nc); floor_.allocate(n);
  perm_.allocate(big); free_.allocate(n); rows_.allocate(mm); indep_.allocate(mm);
  sizedN_ = n;
  sizedM_ = m;
}

// ---------------------------------------------------------------------------------------------
// Pieces of an iteration

template <typename T>
void Minimiser<T>::evaluate(const Array1<T>& x, T& f, Array1<T>& g) {
  int64 mode = 2;
  objfun_(mode, n_, x, f, g, nEval_ == 0 ? 1 : 0, *iUser_, *rUser_);
  ++nEval_;
}

template <typename T>
void Minimiser<T>::rowProducts(const Array1<T>& x, Array1<T>& ax) const {
  for (int64 k = 1; k <= m_; ++k) ax(k) = rowDot(k, x);
}

template <typename T>
T Minimiser<T>::maxViolation(const Array1<T>& x, const Array1<T>& ax) const {
  T v = 0;
  for (int64 c = 1; c <= nc_; ++c) {
    const T val = c <= n_ ? x(c) : ax(c - n_);
    if (hasLo_(c)) v = Max(v, lo_(c) - val);
    if (hasUp_(c)) v = Max(v, val - up_(c));
  }
  return v;
}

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
      for (int64 l = nzStart_(k); l < nzStart_(k + 1); ++l) xt_(nzCol_(l)) += nzVal_(l) * y(e);
    }
    for (int64 i = 1; i <= nFree_; ++i) {
      const int64 j = free_(i);
      z_(j) = prior_(j) * Exp(Min(xt_(j), T(11000)));
      phi += z_(j);
    }
    for (int64 e = 1; e <= nE; ++e) phi -= rhs_(e) * y(e);
  };
  // A z - b' over the free variables, row e.
  auto rowResidual = [&](int64 e) {
    const int64 k = rows_(e);
    T s = -rhs_(e);
    for (int64 l = nzStart_(k); l < nzStart_(k + 1); ++l)
      if (it_.ws(nzCol_(l)) == 0) s += nzVal_(l) * z_(nzCol_(l));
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
    for (int64 i = 1; i <= nFree_; ++i) dd_(i) = static_cast<double>(z_(free_(i)));
    for (int64 b = 1; b <= nE; ++b)
      for (int64 a = 1; a <= b; ++a) {
        double s = 0;
        for (int64 i = 1; i <= nFree_; ++i) {
          const int64 j = free_(i);
          const T aa = (*A_)(rows_(a), j), ab = (*A_)(rows_(b), j);
          if (aa != 0 && ab != 0) s += static_cast<double>(aa) * dd_(i) * static_cast<double>(ab);
        }
        dH_(a, b) = s;
      }
    // Dependent rows make J singular; the modified factor then gives a step whose part along
    // the null space of J changes no amount.
    modifiedCholesky(dH_, nE, dw_);
    for (int64 e = 1; e <= nE; ++e) dv_(e) = -static_cast<double>(wk_(e));
    solveUpperTransposed(dH_, nE, dv_);
    T slope = 0;
    for (int64 e = 1; e <= nE; ++e) slope -= static_cast<T>(dv_(e) * dv_(e));
    solveUpper(dH_, nE, dv_);
    for (int64 e = 1; e <= nE; ++e) v1_(e) = static_cast<T>(dv_(e));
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

template <typename T>
void Minimiser<T>::finiteDifferenceHessian(const Array1<T>& x, const Array1<T>& g) {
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
template <typename T>
void Minimiser<T>::factorWorkingSet() {
  nFree_ = 0;
  for (int64 j = 1; j <= n_; ++j)
    if (it_.ws(j) == 0) free_(++nFree_) = j;
  nRows_ = 0;
  for (int64 k = 1; k <= m_; ++k)
    if (it_.ws(n_ + k) != 0) rows_(++nRows_) = k;
  T hmax = 0;
  for (int64 i = 1; i <= nFree_; ++i) hmax = Max(hmax, Abs(H_(free_(i), free_(i))));
  for (int64 j = 1; j <= n_; ++j) {
    const T h = Abs(H_(j, j));
    dNew_(j) = hmax > 0 ? 1 / Sqrt(Max(h, hmax * eps_)) : T(1);
  }
  // The scaling only conditions the basis: the factor of the same working set is kept while
  // the scales stay within a factor 10 of those it was made with (the steps are computed from
  // the residual, so a basis of older scales costs no accuracy at the solution).
  bool sameSet = factorValid_;
  for (int64 k = 1; sameSet && k <= nc_; ++k) sameSet = it_.ws(k) == wsFactored_(k);
  bool keep = sameSet;
  for (int64 i = 1; keep && i <= nFree_; ++i) {
    const T ratio = dNew_(free_(i)) / dscale_(free_(i));
    keep = ratio > T(0.1) && ratio < 10;
  }
  if (keep) return;
  redValid_ = false;
  qFormed_ = false;
  for (int64 j = 1; j <= n_; ++j) dscale_(j) = dNew_(j);
  for (int64 k = 1; k <= nc_; ++k) wsFactored_(k) = it_.ws(k);
  factorValid_ = true;
  // The independent rows depend on the working set only.
  if (!sameSet) nIndep_ = 0;
  if (!sameSet && nRows_ > 0 && nFree_ > 0) {
    // Stoichiometric rows are dependent exactly or independent by far: double tells them apart.
    for (int64 r = 1; r <= nRows_; ++r)
      for (int64 i = 1; i <= nFree_; ++i)
        dQ_(i, r) = static_cast<double>((*A_)(rows_(r), free_(i)) / rowNorm_(rows_(r)));
    householderQR(dQ_, nFree_, nRows_, dTau_, perm_, true, dWork_);
    const int64 r = qrRank(dQ_, nFree_, nRows_, 1e-10);
    for (int64 c = 1; c <= r; ++c) indep_(c) = rows_(perm_(c));
    nIndep_ = r;
  }
  for (int64 c = 1; c <= nIndep_; ++c) {
    const int64 k = indep_(c);
    for (int64 i = 1; i <= nFree_; ++i) M_(i, c) = dscale_(free_(i)) * (*A_)(k, free_(i)) / rowNorm_(k);
  }
  if (nIndep_ > 0) {
    householderQR(M_, nFree_, nIndep_, tau_, perm_, false, wk_);
  }
  nZ_ = nFree_ - nIndep_;
}

// y := Q(:, 1:nIndep) v of the factor of the working rows, v in v1_.
template <typename T>
void Minimiser<T>::rangeCorrection(Array1<T>& y) {
  for (int64 i = 1; i <= nFree_; ++i) y(i) = i <= nIndep_ ? v1_(i) : T(0);
  applyQ(M_, nFree_, nIndep_, tau_, y);
}

// Multipliers of the working set by least squares on the scaled gradient; returns the largest
// component of the gradient that they leave unexplained on the free variables.
template <typename T>
T Minimiser<T>::multipliers() {
  for (int64 c = 1; c <= nc_; ++c) it_.lambda(c) = 0;
  for (int64 i = 1; i <= nFree_; ++i) v1_(i) = dscale_(free_(i)) * it_.g(free_(i));
  if (nIndep_ > 0) {
    applyQt(M_, nFree_, nIndep_, tau_, v1_);
    solveUpper(M_, nIndep_, v1_);
    for (int64 c = 1; c <= nIndep_; ++c) it_.lambda(n_ + indep_(c)) = v1_(c) / rowNorm_(indep_(c));
  }
  for (int64 j = 1; j <= n_; ++j) res_(j) = it_.g(j);
  for (int64 c = 1; c <= nIndep_; ++c) {
    const int64 k = indep_(c);
    const T l = it_.lambda(n_ + k);
    for (int64 q = nzStart_(k); q < nzStart_(k + 1); ++q) res_(nzCol_(q)) -= l * nzVal_(q);
  }
  T rg = 0;
  for (int64 j = 1; j <= n_; ++j) {
    if (it_.ws(j) == 0) rg = Max(rg, Abs(res_(j)));
    else it_.lambda(j) = res_(j);
  }
  return rg;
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
  for (int64 i = 1; i <= nF; ++i) {
    dd_(i) = static_cast<double>(dscale_(free_(i)));
    dr_(i) = static_cast<double>(res_(free_(i))) * dd_(i);
    dCol_(i) = i;
  }
  for (int64 c = 1; c <= r; ++c) {
    const int64 k = indep_(c);
    const double w = 1 / static_cast<double>(rowNorm_(k));
    for (int64 i = 1; i <= nF; ++i) dA_(c, i) = static_cast<double>((*A_)(k, free_(i))) * dd_(i) * w;
    dRow_(c) = c;
  }
  // LU with complete pivoting; the pivot columns are the basic variables, in dCol_(1..r).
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
  // D H D over the free variables, in the order of dCol_.
  for (int64 b = 1; b <= nF; ++b) {
    const int64 jb = free_(dCol_(b));
    for (int64 a = 1; a <= nF; ++a) {
      double h;
      if (modelInDouble_) h = dHm_(free_(dCol_(a)), jb);
      else {
        const T hq = H_(free_(dCol_(a)), jb);
        h = hq == 0 ? 0.0 : static_cast<double>(hq);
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
    it_.p(j) = dscale_(j) * static_cast<T>(dv_(q));
  }
  for (int64 k = 1; k <= r; ++k) {
    double s = 0;
    for (int64 q = 1; q <= nZ; ++q) s -= dY_(k, q) * dv_(q);
    const int64 j = free_(dCol_(k));
    it_.p(j) = dscale_(j) * static_cast<T>(s);
  }
  // Back onto the working rows to binary128's accuracy (double leaves A p at 1e-16 of p): the
  // least change in the scaled variables, which moves each amount in proportion to its size.
  for (int64 c = 1; c <= r; ++c) v1_(c) = -rowDot(indep_(c), it_.p) / rowNorm_(indep_(c));
  solveUpperTransposed(M_, r, v1_);
  rangeCorrection(wk_);
  for (int64 i = 1; i <= nF; ++i) it_.p(free_(i)) += dscale_(free_(i)) * wk_(i);
  it_.gp = static_cast<T>(gp);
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
        for (int64 c = 1; c <= nZ; ++c) HZ_(i, c) += h * W_(l, c);
      }
    for (int64 c = 1; c <= nZ; ++c)
      for (int64 i = 1; i <= nF; ++i) HZ_(i, c) *= dscale_(free_(i));
    for (int64 c = 1; c <= nZ; ++c)
      for (int64 b = 1; b <= c; ++b) {
        T s = 0;
        for (int64 i = 1; i <= nF; ++i) s += Q_(i, r + b) * HZ_(i, c);
        HredKeep_(b, c) = s;
      }
    redValid_ = true;
  }
  for (int64 c = 1; c <= nZ; ++c)
    for (int64 b = 1; b <= c; ++b) Hred_(b, c) = HredKeep_(b, c);
  modifiedCholesky(Hred_, nZ, v2_);
  for (int64 c = 1; c <= nZ; ++c) {
    T s = 0;
    for (int64 i = 1; i <= nF; ++i) s += Q_(i, r + c) * dscale_(free_(i)) * res_(free_(i));
    v1_(c) = -s;
  }
  solveUpperTransposed(Hred_, nZ, v1_);
  // Slope of the step, g^T p = -|R^-T Z^T g|^2: negative without the cancellation of the sum
  // over variables of very different sizes.
  it_.gp = 0;
  for (int64 c = 1; c <= nZ; ++c) it_.gp -= v1_(c) * v1_(c);
  solveUpper(Hred_, nZ, v1_);
  for (int64 i = 1; i <= nF; ++i) {
    T s = 0;
    for (int64 c = 1; c <= nZ; ++c) s += Q_(i, r + c) * v1_(c);
    it_.p(free_(i)) = dscale_(free_(i)) * s;
  }
}

// Damped BFGS update of the full Hessian model (the damping keeps it positive definite).
template <typename T>
void Minimiser<T>::bfgsUpdate(const Array1<T>& xOld, const Array1<T>& xNew, const Array1<T>& gOld,
                              const Array1<T>& gNew) {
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
    dv_(j) = static_cast<double>(s_(j));
    dw_(j) = static_cast<double>(y_(j));
  }
  double sHs = 0, sy = 0;
  for (int64 i = 1; i <= n_; ++i) {
    double t = 0;
    if (modelInDouble_) {
      for (int64 j = 1; j <= n_; ++j) t += dHm_(i, j) * dv_(j);
    } else {
      for (int64 j = 1; j <= n_; ++j)
        if (dv_(j) != 0) t += static_cast<double>(H_(i, j)) * dv_(j);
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
      for (int64 i = 1; i <= n_; ++i) H_(i, j) += static_cast<T>(dw_(i) * dw_(j) - dr_(i) * dr_(j));
  }
  for (int64 i = 1; i <= n_; ++i) {
    y_(i) = static_cast<T>(dw_(i));
    hs_(i) = static_cast<T>(dr_(i));
  }
  hessFresh_ = false;
  // The same rank-two change of the reduced Hessian, while the basis W = D Z holds.
  if (redValid_) {
    for (int64 c = 1; c <= nZ_; ++c) {
      T a = 0, b = 0;
      for (int64 l = 1; l <= nFree_; ++l) {
        a += W_(l, c) * y_(free_(l));
        b += W_(l, c) * hs_(free_(l));
      }
      xt_(c) = a;
      gt_(c) = b;
    }
    for (int64 c = 1; c <= nZ_; ++c)
      for (int64 b = 1; b <= c; ++b) HredKeep_(b, c) += xt_(b) * xt_(c) - gt_(b) * gt_(c);
  }
}

// Moves x back onto the working rows when rounding has let it drift (least change in the
// scaled variables).
template <typename T>
bool Minimiser<T>::restoreFeasibility(Array1<T>& x) {
  if (nIndep_ == 0) return false;
  rowProducts(x, ax_);
  T worst = 0;
  for (int64 c = 1; c <= nIndep_; ++c) {
    const int64 k = indep_(c);
    const T target = it_.ws(n_ + k) == 2 ? up_(n_ + k) : lo_(n_ + k);
    v1_(c) = (target - ax_(k)) / rowNorm_(k);
    worst = Max(worst, Abs(target - ax_(k)));
  }
  if (worst <= feasTol_ / 10) return false;
  solveUpperTransposed(M_, nIndep_, v1_);
  rangeCorrection(wk_);
  for (int64 i = 1; i <= nFree_; ++i) {
    const int64 j = free_(i);
    x(j) += dscale_(j) * wk_(i);
    if (hasLo_(j)) x(j) = Max(x(j), lo_(j));
    if (hasUp_(j)) x(j) = Min(x(j), up_(j));
  }
  return true;
}

template <typename T>
void Minimiser<T>::hessianFactor(Array2<T>& R, int64 n) {
  // A factor of the model, for a warm start to resume from: double holds it to its accuracy.
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= j; ++i) dH_(i, j) = modelInDouble_ ? dHm_(i, j) : static_cast<double>(H_(i, j));
  modifiedCholesky(dH_, n, dw_);
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= n; ++i) R(i, j) = i <= j ? static_cast<T>(dH_(i, j)) : T(0);
}

// dHm_ = dHcb_ + corr_, and the diagonal of H_ from it (the scaling of the working rows reads it).
template <typename T>
void Minimiser<T>::syncModel() {
  for (int64 j = 1; j <= n_; ++j)
    for (int64 i = 1; i <= n_; ++i) dHm_(i, j) = dHcb_(i, j) + corr_(i, j);
  for (int64 j = 1; j <= n_; ++j) H_(j, j) = Hcb_(j, j) + static_cast<T>(corr_(j, j));
  hStale_ = true;
}

// The whole of H_ from the model in double, for the binary128 step.
template <typename T>
void Minimiser<T>::materialiseH() {
  if (!modelInDouble_ || !hStale_) return;
  for (int64 j = 1; j <= n_; ++j)
    for (int64 i = 1; i <= n_; ++i) H_(i, j) = Hcb_(i, j) + static_cast<T>(corr_(i, j));
  hStale_ = false;
}

// ---------------------------------------------------------------------------------------------
// The run

template <typename T>
void Minimiser<T>::minimise(int64 n, int64 nclin, int64 ncnln, int64 ldA, int64 ldJ, int64 ldR,
                            const Array2<T>& A, const Array1<T>& bl, const Array1<T>& bu,
                            ConstraintFunction<T> confun, ObjectiveFunction<T> objfun, int64& iter,
                            Array1<int64>& iState, Array1<T>& c, Array2<T>& cJac, Array1<T>& cLambda,
                            T& objf, Array1<T>& objGrad, Array2<T>& R, Array1<T>& x, Array1<int64>& iWork,
                            int64 liWork, Array1<T>& work, int64 lWork, Array1<int64>& iUser,
                            Array1<T>& rUser, int64& iFail, HessianFunction<T> hessfun, bool hessianIsExact) {
  iter = 0;
  iFail = InvalidInput;
  const int64 nc = n + nclin;
  if (n < 1 || nclin < 0 || ncnln != 0 || objfun == nullptr) return;
  if (ldA < (nclin > 1 ? nclin : 1) || ldJ < 1 || ldR < n) return;
  if (x.extent() < n || bl.extent() < nc || bu.extent() < nc || iState.extent() < nc ||
      cLambda.extent() < nc || objGrad.extent() < n || R.extent(1) < n || R.extent(2) < n)
    return;
  if (nclin > 0 && (A.extent(1) < nclin || A.extent(2) < n)) return;
  if (liWork < 3 * n + nclin || lWork < 2 * n * n + n * nclin + 20 * n + 11 * nclin) return;
  const T bigBound = options.infiniteBoundSize;
  for (int64 k = 1; k <= nc; ++k) {
    if (bl(k) > bu(k) || !(bl(k) == bl(k)) || !(bu(k) == bu(k))) return;
    if (bl(k) == bu(k) && Abs(bl(k)) >= bigBound) return;
  }

  objfun_ = objfun; hessfun_ = hessfun;
  hessExact_ = hessianIsExact;
  iUser_ = &iUser; rUser_ = &rUser;
  it_.x = &x;
  out_ = Results{&iState, &cLambda, &objf, &objGrad, &R, &iter, &iFail};
  setUp(n, nclin, A, bl, bu);
  firstWorkingSet(iState);
  if (!reachFeasibility()) return;
  crash();
  evaluate(x, it_.f, it_.g);
  it_.f0 = it_.f;
  initialHessian(R);
  iterations();
}

//! Sizes, tolerances and limits of the run, and the bounds and rows in the optimiser's form.
template <typename T>
void Minimiser<T>::setUp(int64 n, int64 nclin, const Array2<T>& A, const Array1<T>& bl, const Array1<T>& bu) {
  const int64 nc = n + nclin;
  allocate(n, nclin);
  n_ = n; m_ = nclin; nc_ = nc; A_ = &A;
  nEval_ = 0;
  eps_ = Epsilon<T>();
  sqrtEps_ = Sqrt(eps_);
  feasTol_ = Max(options.feasibilityTolerance, 10 * eps_);
  funcPrec_ = Max(options.functionPrecision, eps_);
  tolOpt_ = Max(100 * options.optimalityTolerance, 10000 * eps_);
  tolLoose_ = Sqrt(tolOpt_);
  tolRank_ = Pow(eps_, T(2) / T(3));
  const int64 sizeLimit = 10 * (3 * nc > 50 ? 3 * nc : 50);
  majorLimit_ = options.majorIterationLimit > 0 ? options.majorIterationLimit : sizeLimit;
  phase1Limit_ = options.minorIterationLimit > 0 ? options.minorIterationLimit : sizeLimit;
  warm_ = options.warmStart;
  bigBound_ = options.infiniteBoundSize;
  eta_ = options.linesearchTolerance;
  it_.f = 0;
  it_.iter = 0;
  it_.stall = 0;
  it_.prevMeasure = 0;
  it_.lastAlpha = 1;
  it_.released = false;
  it_.movedOffStep = false;

  for (int64 k = 1; k <= nc; ++k) {
    hasLo_(k) = bl(k) > -bigBound_;
    hasUp_(k) = bu(k) < bigBound_;
    lo_(k) = bl(k);
    up_(k) = bu(k);
  }
  for (int64 k = 1; k <= m_; ++k) {
    T s = 0;
    for (int64 j = 1; j <= n_; ++j) s += A(k, j) * A(k, j);
    rowNorm_(k) = s > 0 ? Sqrt(s) : T(1);
  }
  // Stoichiometric rows are mostly zeros.
  int64 nz = 1;
  for (int64 k = 1; k <= m_; ++k) {
    nzStart_(k) = nz;
    for (int64 j = 1; j <= n_; ++j)
      if (A(k, j) != 0) {
        nzCol_(nz) = j;
        nzVal_(nz) = A(k, j);
        ++nz;
      }
  }
  nzStart_(m_ + 1) = nz;
  // Size below which a variable counts as zero in relative tests: an amount bounded below by a
  // tiny positive value keeps its relative scale down to that bound.
  for (int64 j = 1; j <= n_; ++j) floor_(j) = hasLo_(j) && lo_(j) > 0 ? Min(lo_(j), feasTol_) : feasTol_;
  for (int64 k = 1; k <= nc; ++k) mark_(k) = 0;
  // The factor of the working rows of the last run serves again while A is the same (a warm
  // start of the sensitivities solves the same rows hundreds of times).
  bool sameA = aKnown_;
  for (int64 j = 1; j <= n_ && sameA; ++j)
    for (int64 k = 1; k <= m_ && sameA; ++k) sameA = A(k, j) == Aprev_(k, j);
  if (!sameA) {
    for (int64 j = 1; j <= n_; ++j)
      for (int64 k = 1; k <= m_; ++k) Aprev_(k, j) = A(k, j);
    aKnown_ = true;
  }
  factorValid_ = factorValid_ && sameA;
  redValid_ = false;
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
  if (hessfun_ && (hessExact_ || !haveR)) {
    hessfun_(n_, x, H_, *iUser_, *rUser_);
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= n_; ++i) Hcb_(i, j) = H_(i, j);
    if (modelInDouble_) {
      for (int64 j = 1; j <= n_; ++j)
        for (int64 i = 1; i <= n_; ++i) {
          dHcb_(i, j) = static_cast<double>(Hcb_(i, j));
          corr_(i, j) = 0;
        }
      syncModel();
    }
  } else if (haveR) {
    if (hessfun_) hessfun_(n_, x, Hcb_, *iUser_, *rUser_);
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= j; ++i) dH_(i, j) = static_cast<double>(R(i, j));
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= j; ++i) {
        double s = 0;
        for (int64 l = 1; l <= i; ++l) s += dH_(l, i) * dH_(l, j);
        if (modelInDouble_) {
          dHcb_(i, j) = static_cast<double>(Hcb_(i, j));
          dHcb_(j, i) = static_cast<double>(Hcb_(j, i));
          corr_(i, j) = s - dHcb_(i, j);
          corr_(j, i) = s - dHcb_(j, i);
        } else {
          H_(i, j) = static_cast<T>(s);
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

//! The iterations, until a step of the run sets the status.
template <typename T>
void Minimiser<T>::iterations() {
  for (;;) {
    factorWorkingSet();
    refreshAfterMove();
    it_.rg = multipliers();
    newtonStep();
    if (convergenceTest()) {
      finishOptimal();
      return;
    }
    if (releaseConstraints()) continue;
    if (it_.iter >= majorLimit_) {
      finish(IterationLimit);
      return;
    }
    const T gp = it_.gp;
    T pnorm = 0, xnorm = 0;
    for (int64 j = 1; j <= n_; ++j) {
      pnorm += it_.p(j) * it_.p(j);
      xnorm += (*it_.x)(j) * (*it_.x)(j);
    }
    it_.pnorm = Sqrt(pnorm);
    it_.xnorm = Sqrt(xnorm);
    if (!(gp < 0) || it_.pnorm == 0) {
      if (freshHessianOnce()) continue;
      cannotImprove();
      return;
    }
    if (pinTraceAmounts()) continue;
    ratioTest();
    if (returnJustLeft()) continue;
    if (!lineSearch()) {
      if (freshHessianOnce()) continue;
      cannotImprove();
      return;
    }
    if (!takeStep()) return;
    curvatureUpdate();
    if (stallTest()) return;
  }
}

//! Whether f and g are to be evaluated anew: after rounding let x drift off the working rows,
//! or after x was moved outside a step.
template <typename T>
void Minimiser<T>::refreshAfterMove() {
  Array1<T>& x = *it_.x;
  if (restoreFeasibility(x) || it_.movedOffStep) {
    evaluate(x, it_.f, it_.g);
    if (it_.movedOffStep && hessfun_ && hessExact_) hessfun_(n_, x, H_, *iUser_, *rUser_);
    it_.movedOffStep = false;
  }
}

//! Whether x is optimal: the first-order conditions and the Newton step within the tolerances,
//! no multiplier of the wrong sign. Leaves the measures of the test in the iterate.
template <typename T>
bool Minimiser<T>::convergenceTest() {
  Iterate& it = it_;
  const Array1<T>& x = *it.x;
  T gmax = 0;
  for (int64 j = 1; j <= n_; ++j) gmax = Max(gmax, Abs(it.g(j)));
  it.gScale = Max(T(1), gmax);
  T measure = 0;
  for (int64 i = 1; i <= nFree_; ++i) {
    const int64 j = free_(i);
    measure = Max(measure, Abs(it.p(j)) / (Abs(x(j)) + floor_(j)));
  }
  it.measure = measure;
  const T rg = it.rg;
  it.gradOK = rg <= tolOpt_ * it.gScale;
  // The Newton step estimates the error left in each variable.
  // ... unless the last step had to be stretched well past the Newton step: the model then
  // overstates the curvature and its step understates the error.
  it.stepOK = measure <= Max(tolOpt_ / 10, 100 * eps_) && it.lastAlpha <= 2;
  // Worst multiplier of the wrong sign, per unit normal.
  it.worstRow = 0;
  it.worstRowSigma = 0;
  it.worstSigma = 0;
  for (int64 k = 1; k <= nc_; ++k) {
    if (it.ws(k) != 1 && it.ws(k) != 2) continue;
    const T sigma = (it.ws(k) == 1 ? it.lambda(k) : -it.lambda(k)) * (k <= n_ ? T(1) : rowNorm_(k - n_));
    it.worstSigma = Min(it.worstSigma, sigma);
    if (k > n_ && sigma < it.worstRowSigma) { it.worstRowSigma = sigma; it.worstRow = k; }
  }
  it.lambdaTol = tolOpt_ * it.gScale;
  it.wrongSign = it.worstSigma < -it.lambdaTol;
  // Or the first-order conditions to the optimality tolerance itself, with a Newton step that
  // says the point is near: binary128 meets this where the relative step of a trace amount or
  // f cannot confirm more. The step must be within the square root of the reduced gradient, as
  // it is where the curvature is sound; where it vanishes (HS49) the step stays long and the
  // iterations go on.
  const bool kktOK = rg <= options.optimalityTolerance * it.gScale &&
                     measure <= Min(tolOpt_, Sqrt(rg / it.gScale)) && it.lastAlpha <= 2;
  // The last refinement of the step can be lost in the rounding of the gradient: the point is
  // then optimal to the accuracy asked for, and no new Hessian will change that.
  it.nearlyOptimal = it.gradOK && measure <= tolOpt_ && !it.wrongSign;
  return (it.gradOK && it.stepOK && !it.wrongSign) || (kktOK && !it.wrongSign && IsFinite(it.gScale));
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
  rowProducts(x, ax_);
  for (int64 k = 1; k <= m_; ++k) {
    const int64 cc = n_ + k;
    if (it.ws(cc) != 0 || (!hasLo_(cc) && !hasUp_(cc))) continue;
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
      dphi += gt_(j) * p(j);
      dphiAbs += Abs(gt_(j) * p(j));
    }
    const bool finite = IsFinite(ft) && IsFinite(dphi);
    const bool armijo = finite && ft <= f + (T(1) / T(10000)) * alpha * gp;
    // Within the noise of f a step is judged by its slope; a small Newton step whose slope is
    // itself lost in rounding (amounts far below the others) is taken as it stands.
    const bool slopeLost = Abs(dphi) <= n_ * eps_ * dphiAbs && it.measure <= 1 && alpha >= 1;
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

//! The Hessian model at the new point: the caller's exact Hessian; or the caller's approximate
//! one plus the correction learnt so far, updated by the secant step; or a BFGS update, with
//! differences of gradients anew once a variable has moved far or the steps gain too little.
template <typename T>
void Minimiser<T>::curvatureUpdate() {
  const Iterate& it = it_;
  const Array1<T>& x = *it.x;
  if (hessfun_ && hessExact_) {
    hessfun_(n_, x, H_, *iUser_, *rUser_);
    redValid_ = false;
  } else if (hessfun_) {
    redValid_ = false;
    // The correction moves with the caller's curvature, scaled by the change of its diagonal:
    // learnt where an amount was 1e-23 it would otherwise swamp the curvature of the same
    // amount at 1e-16.
    for (int64 j = 1; j <= n_; ++j) dd_(j) = dHcb_(j, j);
    hessfun_(n_, x, Hcb_, *iUser_, *rUser_);
    for (int64 j = 1; j <= n_; ++j)
      for (int64 i = 1; i <= n_; ++i) dHcb_(i, j) = static_cast<double>(Hcb_(i, j));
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

//! Whether the run ends after the step: a step within the noise of f from a nearly optimal point,
//! or three such steps in a row that gained little.
template <typename T>
bool Minimiser<T>::stallTest() {
  Iterate& it = it_;
  if (it.viaNoise && it.nearlyOptimal) {
    finishOptimal();
    return true;
  }
  it.stall = it.viaNoise && it.prevMeasure > 0 && it.measure > it.prevMeasure / 2 ? it.stall + 1 : 0;
  it.prevMeasure = it.measure;
  if (it.stall >= 3) {
    if (it.nearlyOptimal) {
      finish(Optimal);
      return true;
    }
    factorWorkingSet();
    it.rg = multipliers();
    const bool loose = it.rg <= tolLoose_ * it.gScale;
    finish(loose ? OptimalLowAccuracy : CannotImprove);
    return true;
  }
  return false;
}

//! Whether the iteration is to be made again on curvature by differences of gradients, when no
//! step was found: once per model, without a Hessian of the caller, and not at a nearly optimal
//! point.
template <typename T>
bool Minimiser<T>::freshHessianOnce() {
  if (!hessFresh_ && !hessfun_ && !it_.nearlyOptimal) {
    finiteDifferenceHessian(*it_.x, it_.g);
    return true;
  }
  return false;
}

//! Ends a run that cannot improve x: optimal where it is nearly so, optimal to low accuracy
//! where the first-order conditions meet the square root of the tolerance.
template <typename T>
void Minimiser<T>::cannotImprove() {
  const Iterate& it = it_;
  if (it.nearlyOptimal) {
    finishOptimal();
    return;
  }
  const bool loose = it.rg <= tolLoose_ * it.gScale && it.worstSigma >= -tolLoose_ * it.gScale;
  finish((it.gradOK && !it.wrongSign) || loose ? OptimalLowAccuracy : CannotImprove);
}

//! Ends an optimal run, with the curvature at the solution for the warm starts to follow.
template <typename T>
void Minimiser<T>::finishOptimal() {
  const Array1<T>& x = *it_.x;
  // A warm start resumes from R: leave it the curvature at the solution, not that of a point
  // the run passed long ago.
  if (options.hessianOutput && !hessfun_ && !hessFresh_) {
    T moved = 0;
    for (int64 j = 1; j <= n_; ++j)
      moved = Max(moved, Abs(x(j) - xHess_(j)) / (Abs(xHess_(j)) + floor_(j)));
    if (moved > (T(1) / T(1000))) finiteDifferenceHessian(x, it_.g);
  }
  // An approximate Hessian leaves R accurate to its own error only (1e-3 or so for an activity
  // model), and every warm start from it then converges by that factor per step; n gradients
  // at the end of a run give the warm starts the curvature itself.
  if (options.curvatureAtEnd && options.hessianOutput && hessfun_ && !hessExact_) {
    finiteDifferenceHessian(x, it_.g);
    modelInDouble_ = false;
  }
  finish(Optimal);
}

//! Ends the run with status: the multipliers of the final working set and the caller's results.
//! Optimality needs a gradient: an amount on a bound of 0 under a logarithm has none.
template <typename T>
void Minimiser<T>::finish(int64 status) {
  factorWorkingSet();
  multipliers();
  bool finite = IsFinite(it_.f);
  for (int64 j = 1; j <= n_; ++j) finite = finite && IsFinite(it_.g(j));
  if (!finite && (status == Optimal || status == OptimalLowAccuracy)) status = CannotImprove;
  *out_.objf = it_.f;
  for (int64 j = 1; j <= n_; ++j) (*out_.objGrad)(j) = it_.g(j);
  for (int64 k = 1; k <= nc_; ++k) {
    (*out_.iState)(k) = it_.ws(k);
    (*out_.cLambda)(k) = it_.ws(k) != 0 ? it_.lambda(k) : T(0);
  }
  hessianFactor(*out_.R, n_);
  *out_.iter = it_.iter;
  *out_.iFail = status;
}

template struct Options<double>;
template struct Options<real16>;
template class Minimiser<double>;
template class Minimiser<real16>;
template int64 applyOptionLine<double>(Options<double>&, std::string_view);
template int64 applyOptionLine<real16>(Options<real16>&, std::string_view);

int64 SetOption(std::string_view line) { return Optimiser.setOption(line); }

void Minimise(int64 n, int64 nclin, int64 ncnln, int64 ldA, int64 ldJ, int64 ldR, const Array2<real16>& A,
              const Array1<real16>& bl, const Array1<real16>& bu, ConstraintFunction<real16> confun,
              ObjectiveFunction<real16> objfun, int64& iter, Array1<int64>& iState, Array1<real16>& c,
              Array2<real16>& cJac, Array1<real16>& cLambda, real16& objf, Array1<real16>& objGrad,
              Array2<real16>& R, Array1<real16>& x, Array1<int64>& iWork, int64 liWork, Array1<real16>& work,
              int64 lWork, Array1<int64>& iUser, Array1<real16>& rUser, int64& iFail,
              HessianFunction<real16> hessfun, bool hessianIsExact) {
  Optimiser.minimise(n, nclin, ncnln, ldA, ldJ, ldR, A, bl, bu, confun, objfun, iter, iState, c, cJac, cLambda,
                     objf, objGrad, R, x, iWork, liWork, work, lWork, iUser, rUser, iFail, hessfun, hessianIsExact);
}

} // namespace MinimiseLinearlyConstrained

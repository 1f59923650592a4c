// MinimiseLinearlyConstrained.cpp
// The active-set Newton method: its option lines, work arrays and the steps of a run (the working
// set, the Newton step and the line search are in MinimiseLinearlyConstrained_*.cpp).
#include "solver/MinimiseLinearlyConstrained.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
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
  dHcb_.allocate(n, n); corr_.allocate(n, n); dHm_.allocate(n, n); dHe_.allocate(n, n);
  aKnown_ = false;
  factorValid_ = false;
  dA_.allocate(mm, n); dB_.allocate(n, n); dY_.allocate(mm, n); dM_.allocate(n, n); dH_.allocate(n, n);
  dQ_.allocate(n, mm); dTau_.allocate(big); dWork_.allocate(big);
  dMf_.allocate(n, mm); dTauM_.allocate(mm); dColNorm_.allocate(mm); dRows_.allocate(mm, n);
  dScaleD_.allocate(n); dNewD_.allocate(n); dInvRowNorm_.allocate(mm); dRes_.allocate(n);
  gMult_.allocate(n); wsMult_.allocate(nc);
  nzStart_.allocate(mm + 1); nzCol_.allocate(mm * n); nzVal_.allocate(mm * n); nzUnit_.allocate(mm * n);
  dd_.allocate(n); dr_.allocate(n); dv_.allocate(n); dw_.allocate(n); dCol_.allocate(n); dRow_.allocate(mm);
  J_.allocate(mm, mm); y_ent_.allocate(mm); z_.allocate(n); prior_.allocate(n);
  tau_.allocate(big); rhs_.allocate(m + n); wk_.allocate(big); mark_.allocate(nc);
  dNew_.allocate(n); res_.allocate(n); atl_.allocate(n); wsFactored_.allocate(nc); floor_.allocate(n);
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
  // Roots and powers of constants: the same for every run, and for every run of the same
  // optimality tolerance.
  static const T sqrtEps = Sqrt(Epsilon<T>()), tolRank = Pow(Epsilon<T>(), T(2) / T(3));
  sqrtEps_ = sqrtEps;
  tolRank_ = tolRank;
  feasTol_ = Max(options.feasibilityTolerance, 10 * eps_);
  funcPrec_ = Max(options.functionPrecision, eps_);
  const T tolOpt = Max(100 * options.optimalityTolerance, 10000 * eps_);
  if (!(tolOpt == tolOpt_)) tolLoose_ = Sqrt(tolOpt);
  tolOpt_ = tolOpt;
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
  // Size below which a variable counts as zero in relative tests: an amount bounded below by a
  // tiny positive value keeps its relative scale down to that bound.
  for (int64 j = 1; j <= n_; ++j) floor_(j) = hasLo_(j) && lo_(j) > 0 ? Min(lo_(j), feasTol_) : feasTol_;
  for (int64 k = 1; k <= nc; ++k) mark_(k) = 0;
  // The norms and nonzeros of the rows, and the factor of the working rows of the last run,
  // serve again while A is the same bit for bit (a warm start of the sensitivities solves the
  // same rows hundreds of times).
  bool sameA = aKnown_;
  for (int64 j = 1; j <= n_ && sameA; ++j)
    for (int64 k = 1; k <= m_ && sameA; ++k) sameA = std::memcmp(&A(k, j), &Aprev_(k, j), sizeof(T)) == 0;
  if (!sameA) {
    for (int64 j = 1; j <= n_; ++j)
      for (int64 k = 1; k <= m_; ++k) Aprev_(k, j) = A(k, j);
    aKnown_ = true;
    for (int64 k = 1; k <= m_; ++k) {
      T s = 0;
      for (int64 j = 1; j <= n_; ++j) s = MulAdd(s, A(k, j), A(k, j));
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
          nzUnit_(nz) = A(k, j) == 1 ? 1 : A(k, j) == -1 ? -1 : 0;
          ++nz;
        }
    }
    nzStart_(m_ + 1) = nz;
    for (int64 k = 1; k <= m_; ++k) dInvRowNorm_(k) = 1 / ToDouble(rowNorm_(k));
  }
  factorValid_ = factorValid_ && sameA;
  redValid_ = false;
  multGen_ = -1;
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
      pnorm = MulAdd(pnorm, it_.p(j), it_.p(j));
      xnorm = MulAdd(xnorm, (*it_.x)(j), (*it_.x)(j));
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
    if (it_.movedOffStep && hessfun_ && hessExact_) exactHessian(x);
    it_.movedOffStep = false;
  }
}

//! Whether x is optimal: the first-order conditions and the Newton step within the tolerances,
//! no multiplier of the wrong sign. Leaves the measures of the test in the iterate.
template <typename T>
bool Minimiser<T>::convergenceTest() {
  Iterate& it = it_;
  const Array1<T>& x = *it.x;
  T gmax = 0, measure = 0;
  if constexpr (std::is_same_v<T, double>) {
    for (int64 j = 1; j <= n_; ++j) gmax = Max(gmax, Abs(it.g(j)));
    for (int64 i = 1; i <= nFree_; ++i) {
      const int64 j = free_(i);
      measure = Max(measure, Abs(it.p(j)) / (Abs(x(j)) + floor_(j)));
    }
  } else {
    // The scale of g and the relative step only size the tests: in double, unless a value
    // lies beyond its range or the maximum is a NaN.
    double gD = 0, mD = 0;
    for (int64 j = 1; j <= n_; ++j) gD = Max(gD, std::fabs(ToDouble(it.g(j))));
    for (int64 i = 1; i <= nFree_; ++i) {
      const int64 j = free_(i);
      mD = Max(mD, std::fabs(ToDouble(it.p(j))) / (std::fabs(ToDouble(x(j))) + ToDouble(floor_(j))));
    }
    if (gD < 1e300 && mD < 1e300) {
      gmax = FromDouble<T>(gD);
      measure = FromDouble<T>(mD);
    } else {
      for (int64 j = 1; j <= n_; ++j) gmax = Max(gmax, Abs(it.g(j)));
      for (int64 i = 1; i <= nFree_; ++i) {
        const int64 j = free_(i);
        measure = Max(measure, Abs(it.p(j)) / (Abs(x(j)) + floor_(j)));
      }
    }
  }
  it.gScale = Max(T(1), gmax);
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
  if (options.hessianOutput) hessianFactor(*out_.R, n_);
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

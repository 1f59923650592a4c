// MinimiseLinearlyConstrained.hpp
// Minimises a smooth function with an analytic gradient under bounds l <= x <= u and linear rows
// lA <= A x <= uA, templated on the scalar (double or real16): an active-set Newton method on
// the null space of the working set with feasible iterates (for real16 the step of a
// variable-reduction basis in double on the residual of binary128, and the multipliers and the
// moves onto the rows by a factor in double refined on binary128 residuals), a phase 1 of relative
// entropy for amounts or of bounded least squares, and a backtracking line search. Settings come
// as option lines and stay until set again.
// Index letters: j variables 1..n, k rows 1..nclin, c constraints 1..n+nclin (bounds, then rows).
#pragma once
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "solver/DenseLinearAlgebra.hpp"

namespace MinimiseLinearlyConstrained {

//! Objective: mode 0 asks for f, 1 for the gradient, 2 for both.
template <typename T>
using ObjectiveFunction = void (*)(int64& mode, int64 n, const Array1<T>& x, T& objf, Array1<T>& objgrd,
                                   int64 nstate, Array1<int64>& iUser, Array1<T>& rUser);
//! Nonlinear constraints: never evaluated, since none are accepted; kept for the caller's contract.
template <typename T>
using ConstraintFunction = void (*)(int64& mode, int64 ncnln, int64 n, int64 ldcj, const Array1<int64>& needc,
                                    const Array1<T>& x, Array1<T>& c, Array2<T>& cjac, int64 nstate,
                                    Array1<int64>& iUser, Array1<T>& rUser);
//! Optional extension: the Hessian of the objective at x, H(1:n, 1:n) (both triangles).
template <typename T>
using HessianFunction = void (*)(int64 n, const Array1<T>& x, Array2<T>& H, Array1<int64>& iUser,
                                 Array1<T>& rUser);
//! The same Hessian in double, where the caller computes it in double: the step, the factor R
//! and the scaling read it in double all the same, so a binary128 run spares its conversions.
template <typename T>
using HessianInDouble = void (*)(int64 n, const Array1<T>& x, Array2<double>& H, Array1<int64>& iUser,
                                 Array1<T>& rUser);

//! Settings of the optimiser; each option line replaces one of them.
template <typename T>
struct Options {
  //! Largest violation of a bound or row accepted as feasible (absolute).
  T feasibilityTolerance;
  //! Relative noise level of the objective: changes of f below it count as no change.
  T functionPrecision;
  //! Relative accuracy asked of the reduced gradient; status 0 needs 100 times it.
  T optimalityTolerance;
  //! Curvature parameter of the line search: a step within the noise of f is taken when the
  //! directional derivative has fallen to this fraction.
  T linesearchTolerance = (T(9) / T(10));
  //! Largest first trial step of a run, relative to 1 + |x|.
  T stepLimit = T(2);
  //! Bounds of this magnitude or more are infinite.
  T infiniteBoundSize = T(1e10);
  //! Inequalities this close to a bound (relative) join the first working set of a cold start.
  T crashTolerance = (T(1) / T(100));
  //! Iteration limit of a run, and of the phase 1 (0: chosen from the size of the problem).
  int64 majorIterationLimit = 0;
  int64 minorIterationLimit = 0;
  //! Kept as set: the optimiser always uses the complete gradient, never checks it against
  //! differences and prints nothing.
  int64 derivativeLevel = 3;
  int64 verifyLevel = 0;
  int64 majorPrintLevel = 0;
  int64 minorPrintLevel = 0;
  //! The factor R of the Hessian is returned (and read on a warm start).
  bool hessianOutput = false;
  //! With hessianOutput and an approximate Hessian, a run ends with the curvature by
  //! differences of n gradients, so that warm starts from its R converge in a few steps. Set by
  //! the caller (no option line) for the runs that warm starts are to follow; each such run then
  //! costs n more evaluations.
  bool curvatureAtEnd = false;
  //! With an exact Hessian, its double form: used instead of the Hessian function when set
  //! (set by the caller, no option line).
  HessianInDouble<T> hessianInDouble = nullptr;
  bool warmStart = false;
  bool listOptions = true;
  Options();
};

//! Reads one option line ("Fe = 0.1000D-28", "Major Iteration Limit = 840", "Warm start") into
//! opt: each word of the line may be abbreviated to a prefix of the keyword's word, "=" is
//! optional, case does not matter. Returns 0, or 1 for an unknown or ambiguous keyword, 2 for a
//! faulty value; opt is unchanged then.
template <typename T>
int64 applyOptionLine(Options<T>& opt, std::string_view line);

//! Status values of a run.
enum Status : int64 {
  //! Feasible within the feasibility tolerance, no multiplier of the wrong sign, and either the
  //! reduced gradient within 100 x the optimality tolerance relative to the gradient with the
  //! Newton step within it relative to every variable, or the reduced gradient within the
  //! optimality tolerance itself with the Newton step within 100 x it and within the square
  //! root of the reduced gradient. Never at a point without a finite gradient.
  Optimal = 0,
  //! No further progress; the reduced gradient meets the square root of that test.
  OptimalLowAccuracy = 1,
  //! The bounds and rows admit no point within the feasibility tolerance.
  Infeasible = 2,
  IterationLimit = 4,
  //! f falls without bound: a feasible step took x past the infinite bound size.
  Unbounded = 5,
  //! No further progress, far from optimal.
  CannotImprove = 6,
  InvalidInput = 9
};

//! The optimiser with its settings and work arrays; the arrays are made for one problem size and
//! reused while the size stays.
template <typename T>
class Minimiser {
 public:
  Options<T> options;

  int64 setOption(std::string_view line) { return applyOptionLine(options, line); }

  //! One run.
  //!   n, nclin, ncnln   in   variables, linear rows, nonlinear constraints (must be 0)
  //!   ldA, ldJ, ldR     in   leading dimensions of A, cJac, R
  //!   A                 in   rows, ldA x n
  //!   bl, bu            in   bounds, n + nclin: the variables, then the rows
  //!   iter              out  iterations made
  //!   iState            in/out  n + nclin: 0 free, 1 at lower bound, 2 at upper, 3 equality
  //!                            (read on a warm start)
  //!   cLambda           out  multipliers, n + nclin: g = sum of cLambda x normals of the working
  //!                          set; >= 0 at lower bounds, <= 0 at upper bounds, 0 off the set
  //!   objf, objGrad     out  f and its gradient at x
  //!   R                 in/out  ldR x n, upper triangle: H = R^T R (read on a warm start)
  //!   x                 in/out  start point, end point
  //!   iWork, work       -    the caller's work arrays, checked for length only
  //!   iUser, rUser      -    handed to the functions unchanged
  //!   iFail             out  Status
  //!   hessfun           in   optional Hessian of the caller; without it finite differences
  //!                          of the gradient with damped BFGS updates between them
  //!   hessianIsExact    in   false: hessfun is an approximation (the ideal part of a model),
  //!                          corrected by BFGS updates of the difference
  void minimise(int64 n, int64 nclin, int64 ncnln, int64 ldA, int64 ldJ, int64 ldR, const Array2<T>& A,
                const Array1<T>& bl, const Array1<T>& bu, ConstraintFunction<T> confun,
                ObjectiveFunction<T> objfun, int64& iter, Array1<int64>& iState, Array1<T>& c,
                Array2<T>& cJac, Array1<T>& cLambda, T& objf, Array1<T>& objGrad, Array2<T>& R,
                Array1<T>& x, Array1<int64>& iWork, int64 liWork, Array1<T>& work, int64 lWork,
                Array1<int64>& iUser, Array1<T>& rUser, int64& iFail, HessianFunction<T> hessfun = nullptr,
                bool hessianIsExact = true);

 private:
  // Problem of the run.
  int64 n_ = 0, m_ = 0, nc_ = 0;
  const Array2<T>* A_ = nullptr;
  ObjectiveFunction<T> objfun_ = nullptr;
  HessianFunction<T> hessfun_ = nullptr;
  bool hessExact_ = true;
  Array1<int64>* iUser_ = nullptr;
  Array1<T>* rUser_ = nullptr;
  int64 nEval_ = 0;

  // Tolerances of the run.
  T eps_ = 0, feasTol_ = 0, funcPrec_ = 0, tolOpt_ = 0, tolLoose_ = 0, tolRank_ = 0, sqrtEps_ = 0;

  // Limits of the run.
  T bigBound_ = 0;             // bounds of this magnitude or more are infinite
  T eta_ = 0;                  // curvature parameter of the line search
  int64 majorLimit_ = 0, phase1Limit_ = 0;
  bool warm_ = false;

  //! The iterate of a run and what one iteration found about it. The arrays are sized by
  //! allocate(n, nclin); the rest is set afresh by each run.
  struct Iterate {
    Array1<T>* x = nullptr;    // the caller's x
    T f = 0, f0 = 0;           // f at x, and at the start of the iterations
    Array1<T> g;               // gradient at x
    Array1<int64> ws;          // working-set state per constraint (as iState)
    Array1<T> p;               // search direction, n
    T gp = 0;                  // its slope g^T p, from the model
    Array1<T> lambda;          // multipliers, n + m
    int64 iter = 0;            // steps taken
    // Memory of the iterations.
    int64 stall = 0;           // steps in a row within the noise of f that gained little
    T prevMeasure = 0;         // convergence measure before the last step
    T lastAlpha = 1;           // length of the last step, relative to p
    bool released = false;     // the last iteration freed constraints
    bool movedOffStep = false; // x changed outside a step: f and g to evaluate anew
    // The convergence test of this iteration.
    T rg = 0;                  // largest reduced-gradient component
    T gScale = 0;              // max(1, |g|)
    T measure = 0;             // largest Newton step relative to its variable
    T lambdaTol = 0;           // multipliers of the wrong sign beyond it count
    // Most negative multiplier per unit normal (signed to be >= 0 when right), of all and of the
    // rows, and that row.
    T worstSigma = 0, worstRowSigma = 0;
    int64 worstRow = 0;
    bool gradOK = false, stepOK = false, wrongSign = false, nearlyOptimal = false;
    // The step of this iteration.
    T pnorm = 0, xnorm = 0;    // |p|, |x|
    T alphaMax = 0;            // step to the first constraint reached (ratio test)
    int64 block = 0, side = 0; // that constraint, and its bound (1 lower, 2 upper)
    T alphaAcc = 0, fAcc = 0;  // step accepted by the line search, and f there
    bool viaNoise = false;     // accepted within the noise of f, on its slope
  };
  Iterate it_;

  //! The caller's results of a run, written by finish.
  struct Results {
    Array1<int64>* iState = nullptr;
    Array1<T>* cLambda = nullptr;
    T* objf = nullptr;
    Array1<T>* objGrad = nullptr;
    Array2<T>* R = nullptr;
    int64* iter = nullptr;
    int64* iFail = nullptr;
  };
  Results out_;

  // Work arrays, sized by allocate(n, nclin).
  int64 sizedN_ = -1, sizedM_ = -1;
  Array1<T> lo_, up_;          // bounds, n + m; +-infinity folded into hasLo_/hasUp_
  Array1<int64> hasLo_, hasUp_;
  Array1<T> rowNorm_;          // |a_k|, m
  Array1<T> ax_;               // A x, m
  Array1<T> xt_, gt_, dscale_, s_, y_, hs_, xHess_, v1_, v2_, v3_;
  Array1<T> res_;              // g - A^T lambda of the working rows, n
  Array1<T> atl_;              // A^T lambda of the working rows, n (the line search's)
  Array2<T> H_;                // Hessian model, n x n
  Array2<T> Hcb_;              // the caller's Hessian at the current point, n x n
  Array2<T> M_;                // working-set normals restricted to the free variables
  Array2<T> Q_;                // orthogonal factor, n x n
  Array2<T> HZ_, Hred_, W_;    // n x n
  Array2<T> HredKeep_;         // reduced Hessian W^T H W before its factor, nZ x nZ
  bool redValid_ = false;      // HredKeep_ belongs to the present H and basis W
  Array2<T> B_;                // phase-1 least-squares matrix, (m + n) x n
  Array2<T> J_;                // phase-1 matrix A diag(z) A^T of the equality rows, m x m
  Array1<T> y_ent_, z_, prior_;  // its dual point (m), amounts above the bounds and their prior (n)
  Array1<T> tau_, rhs_, wk_;
  // The Newton step of a variable-reduction basis in double (newtonStepReduced).
  Array2<double> dA_;          // scaled working rows, then their LU factor, m x n
  Array2<double> dB_;          // D H D over the free variables, n x n
  Array2<double> dY_;          // B^-1 N, m x n
  Array2<double> dM_;          // (D H D) Z, n x n
  Array2<double> dH_;          // Z^T D H D Z and its factor, n x n
  Array1<double> dd_, dr_, dv_, dw_;  // n
  Array1<int64> dCol_, dRow_;  // column (basic first) and row orders of the LU, n and m
  Array2<double> dQ_;          // the unscaled working rows and their pivoted QR factor, n x m
  Array1<double> dTau_, dWork_;  // its reflector factors and work, max(n, m)
  // A binary128 run factors the scaled working rows in double: the multipliers and the moves
  // back onto the rows are solved with that factor and refined on binary128 residuals, and M_
  // is factored in binary128 only for the binary128 step (quadFactor, mFormed_).
  Array2<double> dMf_;         // D a_k / |a_k| of the independent rows, then their QR factor, n x m
  Array1<double> dTauM_;       // its reflector factors, m
  Array1<double> dColNorm_;    // the norms of its columns before the factor, m
  Array2<double> dRows_;       // the same rows unfactored, m x n, for the step's LU
  Array1<double> dScaleD_, dNewD_;  // dscale_ and dNew_ in double, n
  Array1<double> dInvRowNorm_; // 1 / |a_k|, m
  Array1<double> dRes_;        // work of the refinements, n
  bool mFormed_ = false;
  // What is solved with a factor depends on nothing else: each factor made counts one up
  // (factorGen_), and the multipliers (for this g and working set) and the LU of the step's
  // basis are kept with the count they were made at.
  int64 factorGen_ = 0, multGen_ = -1, luGen_ = -1;
  Array1<T> gMult_;            // g of the multipliers kept, n
  Array1<int64> wsMult_;       // their working set, n + m
  T rgMult_ = 0;               // and their reduced gradient
  bool luOK_ = false;          // the LU kept has a sound basis
  // The nonzeros of A by rows: row k holds nzCol_/nzVal_(nzStart_(k) .. nzStart_(k+1)-1).
  Array1<int64> nzStart_, nzCol_;
  Array1<T> nzVal_;
  Array1<int64> nzUnit_;       // 1 or -1 where the nonzero is +1 or -1 (its products are exact), else 0
  Array1<int64> mark_;         // 1: left the working set at this point, 2: sent back, stays
  Array1<T> dNew_;             // scales of the Hessian's diagonal, n
  Array1<T> floor_;            // size below which a variable counts as zero, n
  Array1<int64> wsFactored_;   // working set of the current factor
  bool factorValid_ = false;
  bool qFormed_ = false;       // Q_ formed from the reflectors of the current factor
  Array2<T> Aprev_;            // A of the last run, m x n, while aKnown_
  // With an approximate Hessian the model lives in double: the caller's Hessian dHcb_, the
  // correction learnt corr_ and their sum dHm_ (n x n); H_ then holds its diagonal only until
  // materialiseH() (hStale_).
  Array2<double> dHcb_, corr_, dHm_;
  bool modelInDouble_ = false, hStale_ = false;
  // An exact Hessian handed in double (options.hessianInDouble) lives in dHe_ (hDouble_): H_
  // then holds its diagonal, and the whole of it only once materialiseH() made it (hFull_).
  Array2<double> dHe_;
  bool hDouble_ = false, hFull_ = false;
  //! The exact Hessian at x, into dHe_ or H_.
  void exactHessian(const Array1<T>& x);
  //! H_ whole before it is changed in place: the double form no longer holds.
  void leaveDoubleHessian();
  bool aKnown_ = false;
  Array1<int64> perm_, free_, rows_, indep_;
  int64 nFree_ = 0, nRows_ = 0, nIndep_ = 0, nZ_ = 0;
  bool hessFresh_ = false;

  void allocate(int64 n, int64 m);
  void evaluate(const Array1<T>& x, T& f, Array1<T>& g);
  void rowProducts(const Array1<T>& x, Array1<T>& ax) const;
  T rowDot(int64 k, const Array1<T>& v) const {
    T s = 0;
    for (int64 l = nzStart_(k); l < nzStart_(k + 1); ++l) {
      const T vl = v(nzCol_(l));
      s = nzUnit_(l) == 0 ? DenseLinearAlgebra::MulAdd(s, nzVal_(l), vl)
                          : DenseLinearAlgebra::Add(s, nzUnit_(l) > 0 ? vl : -vl);
    }
    return s;
  }
  T maxViolation(const Array1<T>& x, const Array1<T>& ax) const;
  bool phase1(Array1<T>& x, int64 maxIter);
  bool phase1Entropy(Array1<T>& x, int64 maxIter);
  void finiteDifferenceHessian(const Array1<T>& x, const Array1<T>& g);
  void factorWorkingSet();
  void rangeCorrection(Array1<T>& y);
  void quadFactor();
  void ontoRows(Array1<T>& v, bool point);
  T multipliers();
  void newtonStep();
  bool newtonStepReduced();
  bool reducedBasis();
  void bfgsUpdate(const Array1<T>& xOld, const Array1<T>& xNew, const Array1<T>& gOld, const Array1<T>& gNew);
  bool restoreFeasibility(Array1<T>& x);
  void hessianFactor(Array2<T>& R, int64 n);
  void materialiseH();
  void syncModel();

  // Steps of a run.
  void setUp(int64 n, int64 nclin, const Array2<T>& A, const Array1<T>& bl, const Array1<T>& bu);
  void firstWorkingSet(const Array1<int64>& iState);
  bool reachFeasibility();
  void crash();
  void initialHessian(const Array2<T>& R);
  void iterations();
  void refreshAfterMove();
  bool convergenceTest();
  bool releaseConstraints();
  bool pinTraceAmounts();
  void ratioTest();
  bool returnJustLeft();
  bool lineSearch();
  bool takeStep();
  void curvatureUpdate();
  bool stallTest();
  bool freshHessianOnce();
  void cannotImprove();
  void finishOptimal();
  void finish(int64 status);
};

extern template struct Options<double>;
extern template struct Options<real16>;
extern template class Minimiser<double>;
extern template class Minimiser<real16>;
extern template int64 applyOptionLine<double>(Options<double>&, std::string_view);
extern template int64 applyOptionLine<real16>(Options<real16>&, std::string_view);

//! The program's optimiser, in binary128; its settings hold for the whole run.
inline Minimiser<real16> Optimiser;
//! The optimiser of the double stage of a solve; its settings are made from Optimiser's for each
//! run.
inline Minimiser<double> OptimiserDouble;

//! One option line for the program's optimiser (blank-padded text). Returns applyOptionLine's status.
int64 SetOption(std::string_view line);

//! One run of the program's optimiser; arguments as Minimiser::minimise.
void Minimise(int64 n, int64 nclin, int64 ncnln, int64 ldA, int64 ldJ, int64 ldR, const Array2<real16>& A,
              const Array1<real16>& bl, const Array1<real16>& bu, ConstraintFunction<real16> confun,
              ObjectiveFunction<real16> objfun, int64& iter, Array1<int64>& iState, Array1<real16>& c,
              Array2<real16>& cJac, Array1<real16>& cLambda, real16& objf, Array1<real16>& objGrad,
              Array2<real16>& R, Array1<real16>& x, Array1<int64>& iWork, int64 liWork, Array1<real16>& work,
              int64 lWork, Array1<int64>& iUser, Array1<real16>& rUser, int64& iFail,
              HessianFunction<real16> hessfun = nullptr, bool hessianIsExact = true);

} // namespace MinimiseLinearlyConstrained

// Solve_routines_Solve.cpp
// The speciation entry, the two-pass solve (ideal, then Pitzer activities) and the warm-started
// fast solve, with the constraint rows and the assignment of the results.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "activity/ActCoeffCalcs_routines.hpp"
#include "activity/Tessel_routines.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/QuadArith.hpp"
#include "core/RunSettings.hpp"
#include "core/Strings_routines.hpp"
#include "core/Timer_routines.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/MinimiseLinearlyConstrained.hpp"
#include "solver/ObjConFun_routines.hpp"
#include "solver/SpeciationCalc_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "solver/Solve_routines_internal.hpp"
#include "species/CarbonateSpecies_related.hpp"
#include "species/Tessel_related.hpp"

namespace Solve_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
namespace DF = DiagnosticFlags_routines;

namespace {

//! Temperature or pressure moved by more than this re-computes the standard Gibbs energies.
constexpr real16 ChangeTol = 0x1p-56Q;

bool anyActiveProduct() {
  for (int64 j = 1; j <= nProduct; ++j)
    if (Product(j).iActive == 1) return true;
  return false;
}

void checkUserSize(const Array1<int64>& iUserActCoeffs, const char* Routine) {
  if (iUserActCoeffs.extent() >= 4) return;
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, 3A)", "Error: the array iUserActCoeffs has ",
            iUserActCoeffs.extent(), " elements, but at least 4 are", "needed for the statuses and evaluation counts of the optimiser.",
            "Stop in routine ", Routine, " (module Solve_routines).");
  FatalStop();
}

template <typename T, int Rk, typename... N>
void remake(Array<T, Rk>& a, const char* Name, const char* Host, const char* forProblem, N... n) {
  // A failed release cannot happen with these arrays; a failed creation is reported.
  if (a.allocated()) a.deallocate();
  try {
    a.allocate(n...);
  } catch (const std::bad_alloc&) {
    IO::write(iMsgUnit, "(/, 1X, A, A, A, A, A, A, A, I0, A, /, 1X, A, I6, A, /, 1X, A, A, A)", "Error - failed to ",
              "allocate", " array ", "\"", Name, "\"", forProblem, nSolveCalls, ".", "The value of iError is ", 1,
              ". Stop in routine CreateNAGArrays", "within ", Host, " (module Solve_routines).");
    FatalStop();
  }
}

//! The arrays of one optimiser run, made with the sizes of this solve.
void CreateNAGArrays(NAGArrays& a, int64 nVar_, int64 nLinConstr, int64 ncnln, bool lSaved, const char* Host,
                     const char* forProblem) {
  a.liWork = 3 * nVar_ + nLinConstr + 2 * ncnln;
  a.lWork = 2 * nVar_ * nVar_ + nVar_ * nLinConstr + 20 * nVar_ * ncnln + 20 * nVar_ + 11 * nLinConstr + 21 * ncnln;
  a.nTotal = nVar_ + nLinConstr + ncnln;
  const int64 rows = nLinConstr > 0 ? nLinConstr : 1;
  remake(a.Work, "Work", Host, forProblem, a.lWork);
  remake(a.iWork, "iWork", Host, forProblem, a.liWork);
  remake(a.iState, "iState", Host, forProblem, a.nTotal);
  remake(a.CJAC, "CJAC", Host, forProblem, ncnln + 1, nVar_);
  remake(a.Clambda, "Clambda", Host, forProblem, a.nTotal);
  remake(a.R, "R", Host, forProblem, nVar_, nVar_);
  remake(a.Bounds_Low, "Bounds_Low", Host, forProblem, a.nTotal);
  remake(a.Bounds_High, "Bounds_High", Host, forProblem, a.nTotal);
  remake(a.Lin_Constr_Array, "Lin_Constr_Array", Host, forProblem, rows, nVar_);
  remake(a.ObjGrad, "ObjGrad", Host, forProblem, nVar_);
  remake(a.X, "X", Host, forProblem, nVar_);
  if (lSaved) {
    remake(X_saved, "X_saved", Host, forProblem, nVar_);
    remake(R_saved, "R_saved", Host, forProblem, nVar_, nVar_);
    remake(iState_saved, "iState_saved", Host, forProblem, a.nTotal);
    // Made anew, not yet filled: no fast solve may start from them.
    lSavedAssigned = false;
  }
  if (!a.iUser.allocated()) a.iUser.allocate(20), a.rUser.allocate(20), a.NonlinC.allocate(1);
}

void DestroyNAGArrays(NAGArrays& a) {
  a.Work.deallocate(), a.iWork.deallocate(), a.iState.deallocate(), a.CJAC.deallocate(), a.Clambda.deallocate();
  a.R.deallocate(), a.Bounds_Low.deallocate(), a.Bounds_High.deallocate(), a.Lin_Constr_Array.deallocate();
  a.Lin_Constr_Double.deallocate(), a.ObjGrad.deallocate(), a.X.deallocate();
}

//! Steps 2 to 7 of the set-up: row count, arrays, bounds, mass-balance, fixed-CO2 and charge rows.
void SetUpConstraints(NAGArrays& a, const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                      bool lSaved, const char* Host, const char* forProblem) {
  a.nLinConstr = 0;
  a.lChargeRow = false;
  for (int64 l = 1; l <= nVar; ++l) {
    a.nLinConstr += ListVariables(l).Master;
    a.lChargeRow |= ListVariables(l).iType == 1;
  }
  if (a.lChargeRow) ++a.nLinConstr;
  CreateNAGArrays(a, nVar, a.nLinConstr, 0, lSaved, Host, forProblem);

  for (int64 i = 1; i <= nVar; ++i) {
    const int64 k = ListVariables(i).iRef;
    a.Bounds_Low(i) = ListVariables(i).Master ? Master(k).LowBound : Product(k).LowBound;
    a.Bounds_High(i) = ListVariables(i).Master ? Master(k).HighBound : Product(k).HighBound;
  }
  // Row j: amount of master k + sum over active products p of StoichFactor(p, k) x amount of p.
  int64 j = 0;
  for (int64 k = 1; k <= nMaster; ++k) {
    if (!Master(k).Active) continue;
    ++j;
    a.Bounds_High(nVar + j) = Master(k).AmountConstr;
    a.Bounds_Low(nVar + j) = a.Bounds_High(nVar + j);
    for (int64 i = 1; i <= nVar; ++i) {
      const VariableSpecies& v = ListVariables(i);
      a.Lin_Constr_Array(j, i) = v.Master ? (v.iRef == k ? 1 : 0) : Solve.StoichFactor(v.iRef, k);
    }
  }
  if (CarbonateSpecies_related::lFixedCO2)
    SetConstraintsFixedCO2(a.Bounds_Low, a.Bounds_High, a.Lin_Constr_Array, mCat, mAn, mNeut, ListVariables, nVar);
  if (a.lChargeRow) {
    // The charge of the variable ions balances the net charge of the constant ones.
    const int64 r = a.nLinConstr;
    a.Bounds_Low(nVar + r) = a.Bounds_High(nVar + r) = -getConstantCharge(Constant, nConst);
    for (int64 i = 1; i <= nVar; ++i) {
      int64 t = 0, s = 0;
      getVariableSpecies(ListVariables, i, t, s);
      a.Lin_Constr_Array(r, i) = t == 1 ? getSpeciesCharge(1, s) : t == 2 ? -getSpeciesCharge(2, s) : 0;
    }
  }
  const int64 rows = a.Lin_Constr_Array.extent(1);
  Array2<double>& d = a.Lin_Constr_Double;
  if (!d.allocated() || d.extent(1) != rows || d.extent(2) != nVar) d.allocate(rows, nVar);
  for (int64 i = 1; i <= nVar; ++i)
    for (int64 k = 1; k <= rows; ++k) d(k, i) = double(a.Lin_Constr_Array(k, i));
}

//! The work of the binary128 runs' Pitzer Hessian: the iterate and the user arrays in double.
struct QuadHessianWork {
  Array1<double> x, rUser, g;
  Array1<int64> iUser;
  Array2<double> H;
};
QuadHessianWork QH;

//! The last Pitzer Hessian made for the quantities of the double instance's present run, and
//! its point. The end of a double run, the start of the binary128 run from it and that run's end
//! lie within a few 1e-15 of one another (relative, amount by amount): a Newton step from a
//! point that close to the Hessian's errs by that fraction of itself, and the steps there are
//! 1e-15 and 1e-30 of the amounts.
struct KeptHessian {
  bool valid = false;
  Array1<double> x;
  Array2<double> H;
};
KeptHessian KH;
constexpr double KeptHessianTol = 1e-14;

void keepHessian(int64 n, const Array1<double>& x, const Array2<double>& H) {
  if (!KH.x.allocated() || KH.x.extent() != n) KH.x.allocate(n), KH.H.allocate(n, n);
  for (int64 j = 1; j <= n; ++j) KH.x(j) = x(j);
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= n; ++i) KH.H(i, j) = H(i, j);
  KH.valid = true;
}

bool keptHessianServes(int64 n, const Array1<double>& x) {
  if (!lKeptHessians || !KH.valid || KH.x.extent() != n) return false;
  for (int64 j = 1; j <= n; ++j)
    if (!(std::fabs(x(j) - KH.x(j)) <= KeptHessianTol * std::fabs(KH.x(j)))) return false;
  return true;
}

//! PitzerHessianDouble of a double run, kept for the runs that follow with its quantities.
void PitzerHessianDoubleKept(int64 n, const Array1<double>& x, Array2<double>& H, Array1<int64>& iUser,
                             Array1<double>& rUser) {
  PitzerHessianDouble(n, x, H, iUser, rUser);
  keepHessian(n, x, H);
}

//! PitzerHessianDouble for a binary128 run, in double as the optimiser uses it: at x rounded to
//! double (or the kept one of a point that close), the double instance's run started
//! (StartDoubleRun) with this run's quantities.
void PitzerHessianQuadInDouble(int64 n, const Array1<real16>& x, Array2<double>& H, Array1<int64>& iUser,
                               Array1<real16>& rUser) {
  if (!QH.x.allocated() || QH.x.extent() != n) QH.x.allocate(n), QH.H.allocate(n, n);
  if (!QH.iUser.allocated()) QH.iUser.allocate(20), QH.rUser.allocate(20);
  for (int64 j = 1; j <= n; ++j) QH.x(j) = QuadArith::toDouble(x(j));
  if (keptHessianServes(n, QH.x)) {
    for (int64 j = 1; j <= n; ++j)
      for (int64 i = 1; i <= n; ++i) H(i, j) = KH.H(i, j);
    ++nKeptHessians;
    return;
  }
  QH.iUser(2) = iUser(2);
  QH.rUser(1) = QuadArith::toDouble(rUser(1));
  QH.rUser(2) = QuadArith::toDouble(rUser(2));
  QH.rUser(3) = QuadArith::toDouble(rUser(3));
  PitzerHessianDouble(n, QH.x, H, QH.iUser, QH.rUser);
  keepHessian(n, QH.x, H);
}

//! The same in binary128, the Hessian function of the run.
void PitzerHessianQuad(int64 n, const Array1<real16>& x, Array2<real16>& H, Array1<int64>& iUser,
                       Array1<real16>& rUser) {
  if (!QH.H.allocated() || QH.H.extent(1) != n) QH.H.allocate(n, n);
  PitzerHessianQuadInDouble(n, x, QH.H, iUser, rUser);
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= n; ++i) H(i, j) = QH.H(i, j);
}

//! A binary128 Pitzer run about to start on a.X: the double instance's run started for the
//! Hessian (unless lStarted: started already with these quantities).
void readyPitzerHessian(const NAGArrays& a, const real16& T, const real16& P, bool lStarted) {
  if (!PitzerHessianDouble || lStarted) return;
  if (!QH.g.allocated() || QH.g.extent() != nVar) QH.g.allocate(nVar);
  Internal::StartDoubleRun(a.X, T, P, QH.g);
}

//! Under lElapsedTimes clock 1 times each optimiser run, started before it and stopped after it;
//! a pass made of several runs (the double Pitzer pass and its binary128 polish, a pass and the
//! run that takes it up again) takes the sum of their times. The runs since the last pass was
//! timed or its runs were given up: their seconds and their number.
struct RunTimes {
  real16 Seconds = 0;
  int64 nRuns = 0;
};
RunTimes Runs;

void startRunTimer() {
  if (DF::lElapsedTimes) Timer_routines::setTimer(1, "START");
}

void stopRunTimer() {
  if (!DF::lElapsedTimes) return;
  Timer_routines::setTimer(1, "STOP");
  real16 Elapsed = 0;
  Timer_routines::enquireTimer(1, nullptr, nullptr, &Elapsed);
  Runs.Seconds += Elapsed;
  ++Runs.nRuns;
}

//! The runs since the last pass was timed do not lead to the results (a start given up).
void forgetRunTimes() { Runs = {}; }

//! The runs since the last pass was timed make the pass that Elapsed times (nRuns of them).
void stopTimer(real16& Elapsed, int64& nRuns) {
  if (!DF::lElapsedTimes) return;
  Elapsed = Runs.Seconds;
  nRuns = Runs.nRuns;
  forgetRunTimes();
}

//! One optimiser run on the arrays a; returns its status. Pass 1 hands the exact ideal Hessian;
//! a Pitzer pass PitzerHessianDouble with lModelHessian when there is one, else the ideal
//! Hessian as the approximation that the optimiser corrects. With lCurvature a Pitzer run with
//! the approximation ends with the curvature by differences of n gradients, for the fast solves.
int64 RunOptimiser(NAGArrays& a, const real16& T, const real16& P, int64 iActCoeffs, bool lCurvature,
                   bool lModelHessian) {
  a.iUser(1) = 0;
  a.iUser(2) = iActCoeffs;
  a.iUser(3) = 0;
  a.rUser(1) = 1.1Q * FeasTol;
  a.rUser(2) = T;
  a.rUser(3) = P;
  startRunTimer();
  int64 iFail = 1, iter = 0;
  real16 objf = 0;
  const bool exact = iActCoeffs == 1 && lModelHessian && PitzerHessianDouble;
  MinimiseLinearlyConstrained::Optimiser.options.curvatureAtEnd = lCurvature;
  MinimiseLinearlyConstrained::Optimiser.options.hessianInDouble =
      exact && lHessianInDouble ? PitzerHessianQuadInDouble : nullptr;
  MinimiseLinearlyConstrained::Minimise(nVar, a.nLinConstr, 0, a.nLinConstr > 0 ? a.nLinConstr : 1, 1, nVar,
                                        a.Lin_Constr_Array, a.Bounds_Low, a.Bounds_High, ObjConFun_routines::ConFun,
                                        ObjConFun_routines::ObjFun, iter, a.iState, a.NonlinC, a.CJAC, a.Clambda, objf,
                                        a.ObjGrad, a.R, a.X, a.iWork, a.liWork, a.Work, a.lWork, a.iUser, a.rUser,
                                        iFail, exact ? PitzerHessianQuad : ObjConFun_routines::IdealHessian<real16>,
                                        iActCoeffs == 0 || exact);
  stopRunTimer();
  nEvalsQuad += a.iUser(1);
  return iFail;
}

// ---- The double stage ----
// Both passes run first in double, with the same objective in double and the same optimiser;
// a warm-started binary128 run from their end (X, R, iState) then decides the last digits, in a
// few Newton steps. The results are always those of the binary128 run.

//! The optimiser's arrays of the double stage, made once and resized with the problem.
struct DoubleArrays {
  Array1<double> Work, Clambda, Bounds_Low, Bounds_High, ObjGrad, X, rUser, NonlinC;
  Array1<int64> iWork, iState, iUser;
  Array2<double> CJAC, R;
};
DoubleArrays D;

//! Feasibility, function precision and optimality asked of the double stage: what double can
//! meet on amounts of order 1 to 55 mol and potentials of order 1e5 J/mol; a Pitzer pass with
//! the model's Hessian meets the tighter optimality (at status 1 where rounding stops it).
constexpr double FeasTolDouble = 1e-13, FuncPrecDouble = 1e-15, OptTolDouble = 1e-13;
constexpr double OptTolDoubleNewton = 1e-15;
//! Iterations allowed each pass of the double stage (seawater takes 20 to 40).
constexpr int64 DoubleIterationLimit = 300;
//! Largest residual of a row of the binary128 run's end point, relative to the sum of the
//! magnitudes of its terms, that the binary128 passes from the start would not improve on.
constexpr real16 RowTol = 1e-30Q;

template <typename T>
void sized(Array1<T>& v, int64 n) {
  if (!v.allocated() || v.extent() != n) v.allocate(n);
}
void sized(Array2<double>& v, int64 n1, int64 n2) {
  if (!v.allocated() || v.extent(1) != n1 || v.extent(2) != n2) v.allocate(n1, n2);
}

//! D from the binary128 arrays of the solve: the bounds and the start point (the rows in double
//! are the solve's own, made with its rows).
void toDouble(const NAGArrays& a) {
  sized(D.Work, a.lWork), sized(D.iWork, a.liWork), sized(D.iState, a.nTotal), sized(D.Clambda, a.nTotal);
  sized(D.Bounds_Low, a.nTotal), sized(D.Bounds_High, a.nTotal), sized(D.ObjGrad, nVar), sized(D.X, nVar);
  sized(D.CJAC, 1, nVar), sized(D.R, nVar, nVar);
  sized(D.iUser, 20), sized(D.rUser, 20), sized(D.NonlinC, 1);
  for (int64 k = 1; k <= a.nTotal; ++k) D.Bounds_Low(k) = QuadArith::toDouble(a.Bounds_Low(k)), D.Bounds_High(k) = QuadArith::toDouble(a.Bounds_High(k));
  for (int64 j = 1; j <= nVar; ++j) D.X(j) = QuadArith::toDouble(a.X(j));
}

//! One double run on D, with the settings of the binary128 optimiser but tolerances double can
//! meet; returns its status. lContinue: the double instance's run started for these quantities
//! (by a first-order prediction) goes on, its copies of the model not made again. lFactor: the
//! run ends with the factor of its Hessian in D.R (a run with the model's Hessian that nothing
//! starts from needs none).
int64 RunOptimiserDouble(const NAGArrays& a, const real16& T, const real16& P, int64 iActCoeffs, bool warm,
                         bool lContinue = false, bool lFactor = true) {
  using MinimiseLinearlyConstrained::OptimiserDouble;
  const MinimiseLinearlyConstrained::Options<real16>& q = MinimiseLinearlyConstrained::Optimiser.options;
  MinimiseLinearlyConstrained::Options<double>& o = OptimiserDouble.options;
  o.feasibilityTolerance = FeasTolDouble;
  o.functionPrecision = FuncPrecDouble;
  // With the model's Hessian a Pitzer pass converges quadratically: a step or two more in double
  // spares the binary128 run one of its own.
  o.optimalityTolerance = iActCoeffs == 1 && PitzerHessianDouble ? OptTolDoubleNewton : OptTolDouble;
  o.linesearchTolerance = double(q.linesearchTolerance);
  o.stepLimit = double(q.stepLimit);
  o.infiniteBoundSize = double(q.infiniteBoundSize);
  o.crashTolerance = double(q.crashTolerance);
  // A double stage that has not converged in a few hundred iterations will not: the binary128
  // passes then take over without its cost.
  o.majorIterationLimit = std::min<int64>(q.majorIterationLimit, DoubleIterationLimit);
  o.minorIterationLimit = std::min<int64>(q.minorIterationLimit, DoubleIterationLimit);
  o.hessianOutput = lFactor;
  o.warmStart = warm;
  // Gradients in double are cheap: the end curvature serves the binary128 run and any fast solves.
  o.curvatureAtEnd = true;
  Internal::StartDoubleRun(D.iUser, D.rUser, lContinue ? 1 : 0, iActCoeffs, T, P);
  startRunTimer();
  int64 iFail = 1, iter = 0;
  double objf = 0;
  const bool exact = iActCoeffs == 1 && PitzerHessianDouble;
  OptimiserDouble.minimise(nVar, a.nLinConstr, 0, a.nLinConstr > 0 ? a.nLinConstr : 1, 1, nVar, a.Lin_Constr_Double,
                           D.Bounds_Low, D.Bounds_High, ObjConFun_routines::ConFun<double>,
                           ObjConFun_routines::ObjFun<double>, iter, D.iState, D.NonlinC, D.CJAC, D.Clambda, objf,
                           D.ObjGrad, D.R, D.X, D.iWork, a.liWork, D.Work, a.lWork, D.iUser, D.rUser, iFail,
                           exact ? PitzerHessianDoubleKept : ObjConFun_routines::IdealHessian<double>,
                           iActCoeffs == 0 || exact);
  stopRunTimer();
  if (lContinue) --D.iUser(1);
  nEvalsDouble += D.iUser(1);
  return iFail;
}

//! The end point of a double run is usable as the start of the next run: the ideal pass (whose
//! status the solve reports) at status 0, the Pitzer pass also short of full accuracy in double.
bool usable(int64 iFail, bool lIdeal) {
  if (iFail != 0 && (lIdeal || iFail != 1)) return false;
  for (int64 j = 1; j <= nVar; ++j)
    if (!std::isfinite(D.X(j))) return false;
  return true;
}

//! Every equality row of the end point holds to RowTol of its terms: the feasibility tolerance of the run
//! is absolute, and a warm start from double can leave the rows of trace elements looser than the
//! binary128 passes do.
bool rowsHold(const NAGArrays& a) {
  for (int64 k = 1; k <= a.nLinConstr; ++k) {
    if (a.Bounds_Low(nVar + k) != a.Bounds_High(nVar + k)) continue;  // the equalities only
    real16 r = 0, s = 0;
    for (int64 j = 1; j <= nVar; ++j) {
      const real16 t = a.Lin_Constr_Array(k, j) * a.X(j);
      r += t;
      s += abs(t);
    }
    if (abs(r - a.Bounds_Low(nVar + k)) > RowTol * s) return false;
  }
  return true;
}

//! A binary128 run ended short of status 0 (optimal to low accuracy, at its iteration limit, or
//! unable to improve) at a finite point: the problem is sound, and another start may finish it.
bool shortOfOptimal(int64 iFail, const NAGArrays& a) {
  if (iFail != 1 && iFail != 4 && iFail != 6) return false;
  for (int64 j = 1; j <= nVar; ++j)
    if (!isfinite(a.X(j))) return false;
  return true;
}

//! The binary128 warm start from the end state of the double stage (lFactor: with its factor R).
void fromDouble(NAGArrays& a, bool lFactor = true) {
  for (int64 j = 1; j <= nVar; ++j) a.X(j) = QuadArith::fromDouble(D.X(j));
  for (int64 j = 1; j <= nVar && lFactor; ++j)
    for (int64 i = 1; i <= nVar; ++i) a.R(i, j) = QuadArith::fromDouble(D.R(i, j));
  for (int64 k = 1; k <= a.nTotal; ++k) a.iState(k) = D.iState(k);
  Internal::MeetEqualityRows(a);
}

//! The start of a fast solve, kept while its double stage runs.
Array1<real16> FastStart;

//! Symbol of the solute of variable l as Pitzer.mst lists it.
std::string variableSymbol(int64 l) {
  const int64 t = ListVariables(l).iType, k = ListVariables(l).iSpecies;
  if (t == 1) return std::string(Strings_routines::trimmed(Tessel_related::CatNames(k)));
  if (t == 2) return std::string(Strings_routines::trimmed(Tessel_related::AnNames(k)));
  return std::string(Strings_routines::trimmed(Tessel_related::NeutNames(k)));
}

[[noreturn]] void optimiserFailed(const NAGArrays& a, int64 iFail, const char* pass, int64 nObjFun,
                                  const char* Routine) {
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, A, A, I0, A, /, 1X, A, I0, A, /, 1X, A, A, A)",
            "Error: E04UCF has returned iFail equal to ", iFail, " in the", "calculation of the ", pass,
            " for problem number ", nSolveCalls, ".", "There were ", nObjFun, " calls of ObjFun. Stop in routine",
            Routine, " (module Solve_routines).", "");
  Internal::WriteNearestBounds(a);
  FatalStop();
}

bool dllMode() { return RunSettings::RunMode == "brn_dll"; }

//! The end state of a Pitzer pass, from which the fast solves start.
void saveEndState(const NAGArrays& a) {
  for (int64 i = 1; i <= nVar; ++i) X_saved(i) = a.X(i);
  for (int64 j = 1; j <= nVar; ++j)
    for (int64 i = 1; i <= nVar; ++i) R_saved(i, j) = a.R(i, j);
  for (int64 i = 1; i <= a.nTotal; ++i) iState_saved(i) = a.iState(i);
  lSavedAssigned = true;
}

//! The ideal and the Pitzer pass in binary128 from the start point in a.X, as the last resort of
//! a solve; false (the arrays released) when one fails.
bool binary128Passes(NAGArrays& a, const real16& T, const real16& P, Array1<int64>& iUserActCoeffs, bool& lSuccess) {
  constexpr const char* Routine = "CalcSpeciation";
  SetNAGLimitsAndStart(nVar, a.nLinConstr, 0, false);

  // Pass 1, the initial estimate: ideal activities from the middle of the boxes.
  int64 iFail = RunOptimiser(a, T, P, 0, false, false);
  stopTimer(ElapsedEstimate, Internal::nRunsEstimate);
  iUserActCoeffs(1) = iFail;
  iUserActCoeffs(2) = a.iUser(1);
  if (iFail != 0 && iFail != 4 && iFail != 6) {
    if (!dllMode()) optimiserFailed(a, iFail, "initial estimate", a.iUser(1), Routine);
    iUserActCoeffs(3) = iUserActCoeffs(4) = 0;
    lSuccess = false;
    DestroyNAGArrays(a);
    return false;
  }

  // Pass 2, the final result: Pitzer activities from the end of pass 1.
  // The last resort keeps the learnt curvature, which reaches the solutions that a Newton method
  // from so far away can miss (a trace element at 1e-20 mol/kg).
  SetNAGLimitsAndStart(nVar, a.nLinConstr, 0, false);
  if (iPassIterationLimit > 0) MinimiseLinearlyConstrained::Optimiser.options.majorIterationLimit = iPassIterationLimit;
  iFail = RunOptimiser(a, T, P, 1, lWarmStartsFollow, false);
  if (iPassStatusForced >= 0) iFail = iPassStatusForced;
  int64 nFinal = a.iUser(1);
  if (shortOfOptimal(iFail, a)) {
    // A pass that stopped short of status 0 at a feasible point is taken up again from there,
    // by Newton steps on the model's Hessian with a working set of its own, where the learnt
    // curvature of the pass could not finish it.
    ++nPassesTakenUp;
    SetNAGLimitsAndStart(nVar, a.nLinConstr, 0, false);
    readyPitzerHessian(a, T, P, false);
    iFail = RunOptimiser(a, T, P, 1, lWarmStartsFollow, true);
    if (iPassStatusForced >= 0 && lRetryStatusForced) iFail = iPassStatusForced;
    nFinal += a.iUser(1);
  }
  saveEndState(a);
  stopTimer(ElapsedFinal, Internal::nRunsFinal);
  iUserActCoeffs(3) = iFail;
  iUserActCoeffs(4) = nFinal;
  if (iFail != 0) {
    if (!dllMode()) optimiserFailed(a, iFail, "final result", nFinal, Routine);
    lSuccess = false;
    DestroyNAGArrays(a);
    return false;
  }
  return true;
}

// A result that is not a finite number (from an input near the limits of binary128, such as
// subnormal molalities) must never be reported as a solution: it fails the solve, which ends the
// run outside the brn_dll run mode. Only the quantities asked for are tested.
void checkFinite(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                 const Array1<real16>& lnCat, const Array1<real16>& lnAn, const Array1<real16>& lnNeut,
                 const real16& OsmCoeff, const real16& lnAw, const Array1<int64>& iCatArray,
                 const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray, int64 iCalcOsm, int64 iCalcAw,
                 const char* Routine, bool& lSuccess) {
  using namespace Tessel_related;
  std::string what;
  auto test = [&](real16 v, std::string_view quantity, std::string_view symbol) {
    if (!what.empty() || isfinite(v)) return;
    what = std::string(quantity) + std::string(Strings_routines::trimmed(symbol));
  };
  for (int64 i = 1; i <= NC; ++i) test(mCat(i), "the molality of ", CatNames(i));
  for (int64 i = 1; i <= NA; ++i) test(mAn(i), "the molality of ", AnNames(i));
  for (int64 i = 1; i <= NN; ++i) test(mNeut(i), "the molality of ", NeutNames(i));
  for (int64 i = 1; i <= NC; ++i)
    if (iCatArray(i) == 1) test(lnCat(i), "ln(activity coefficient) of ", CatNames(i));
  for (int64 i = 1; i <= NA; ++i)
    if (iAnArray(i) == 1) test(lnAn(i), "ln(activity coefficient) of ", AnNames(i));
  for (int64 i = 1; i <= NN; ++i)
    if (iNeutArray(i) == 1) test(lnNeut(i), "ln(activity coefficient) of ", NeutNames(i));
  if (iCalcOsm == 1) test(OsmCoeff, "the osmotic coefficient", "");
  if (iCalcAw == 1) test(lnAw, "ln(water activity)", "");
  if (what.empty()) return;
  lSuccess = false;
  if (dllMode()) return;
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 2A, /, 1X, A, /, 1X, 3A)", "Error: the speciation of problem number ",
            nSolveCalls, " has given a result that is not a finite", "number: ", what + ".",
            "The input composition may hold values too small or too large to compute with.", "Stop in routine ",
            Routine, " (module Solve_routines).");
  FatalStop();
}

} // namespace

real16 getConstantCharge(const Array1<ConstantSpecies>& C, int64 nConst_) {
  real16 charge = 0;
  for (int64 k = 1; k <= nConst_; ++k) {
    if (C(k).iType == 1) charge += Tessel_related::CatCHRG(C(k).iSpecies) * C(k).Amount;
    if (C(k).iType == 2) charge -= Tessel_related::AnCHRG(C(k).iSpecies) * C(k).Amount;
  }
  return charge;
}

real16 getSpeciesCharge(int64 iType, int64 iSpecies) {
  if (iType == 1) return Tessel_related::CatCHRG(iSpecies);
  if (iType == 2) return Tessel_related::AnCHRG(iSpecies);
  return 0;
}

void getVariableSpecies(const Array1<VariableSpecies>& LV, int64 i, int64& iType, int64& iSpecies) {
  const SOLVE_RELATED::SPECIES_DESCR& s = LV(i).Master ? Solve.Master(LV(i).iRef) : Solve.Product(LV(i).iRef);
  iType = s.iType;
  iSpecies = s.iSpecies;
}

void AssignResults(const Array1<real16>& X, Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut,
                   real16& nWater) {
  using namespace Tessel_related;
  bool waterVariable = false;
  for (int64 i = 1; i <= nVar; ++i) {
    const int64 t = ListVariables(i).iType, s = ListVariables(i).iSpecies;
    if (t == 1) mCat(s) = X(i);
    else if (t == 2) mAn(s) = X(i);
    else if (t == 3) mNeut(s) = X(i);
    else if (t == 0 && s == 1) nWater = X(i), waterVariable = true;
    else {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, A, /, I0, A)", "Error: the type number (", t,
                ") for variable ", i, " has not", "been recognised. (The species number for this variable is", s,
                "). Stop in routine AssignResults (module Solve_routines).");
      FatalStop();
    }
  }
  for (int64 j = 1; j <= nConst; ++j) {
    const int64 t = Constant(j).iType, s = Constant(j).iSpecies;
    if (t == 1) mCat(s) = Constant(j).Amount;
    else if (t == 2) mAn(s) = Constant(j).Amount;
    else if (t == 3) mNeut(s) = Constant(j).Amount;
    else if (!(t == 0 && s == 1)) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, /, 1X, A, I0, A, /, 1X, A)", "Error: the type number (", t,
                ") for constant species ", j, "has not been recognised. (Its species number is ", s, ").",
                "Stop in routine AssignResults (module Solve_routines).");
      FatalStop();
    }
  }
  if (!waterVariable) {
    nWater = MolesWater1kg;
    return;
  }
  const real16 f = MolesWater1kg / nWater;
  for (int64 i = 1; i <= NC; ++i) mCat(i) *= f;
  for (int64 i = 1; i <= NA; ++i) mAn(i) *= f;
  for (int64 i = 1; i <= NN; ++i) mNeut(i) *= f;
}

void Tessel_Solve(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut,
                  Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray, Array1<real16>& lnNeutActArray,
                  real16& OsmCoeff, real16& lnAw, real16& GexRT, const Array1<int64>& iCatArray,
                  const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray, const int64& iCalcOsm,
                  const int64& iCalcAw, const int64& iCalcGex, Array1<int64>& iUserActCoeffs,
                  Array1<real16>& UserActCoeffs, bool& lSuccess) {
  using namespace Tessel_related;
  ++nSolveCalls;
  nEvalsDouble = nEvalsQuad = 0;
  checkUserSize(iUserActCoeffs, "Tessel_Solve");
  for (int64 k = 1; k <= 4; ++k) iUserActCoeffs(k) = 0;
  auto activityOnly = [&] {
    ActCoeffCalcs_routines::CalcActCoeffs(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray,
                                          OsmCoeff, lnAw, GexRT, iCatArray, iAnArray, iNeutArray, iCalcOsm, iCalcAw,
                                          iCalcGex, iUserActCoeffs, UserActCoeffs);
    lSuccess = true;
    checkFinite(mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw, iCatArray, iAnArray,
                iNeutArray, iCalcOsm, iCalcAw, "Tessel_Solve", lSuccess);
  };
  if (ReactionEquations_List::nReactionList == 0) return activityOnly();

  if (lFirstSolve) {
    nMaster = CountMasterSpecies();
    nProduct = ReactionEquations_List::nReactionList;
    CreateSolveStructures(nMaster, nProduct);
    CreateProblemStructures(NC, NA, NN);
    AssignSolve(Solve, nMaster, nProduct);
    AssignMaster(Solve, Master, nMaster);
    AssignProduct(Solve, Product, nProduct);
    SetMasterIndices(Master, nMaster);
    InitOptimiserSettings();
    SetMinBounds();
    if (DF::lPrintReactionList) ReactionEquations_List::PrintReactionList();
    SpeciationCalc_routines::CreateIndicatorArrays(NC, NA, NN);
    lFirstSolve = false;
  }

  ClearSpeciesProperties(Master, Product);
  SetAmountTotals(Master, Product, mCat, mAn, mNeut, nMaster, nProduct);
  if (!anyActiveProduct()) return activityOnly();

  SetBounds(Master, Product, nMaster, nProduct);
  SetListVariables(Master, Product, ListVariables, nVar, nMaster, nProduct);
  SetConstantSpecies(Master, Product, Constant, mCat, mAn, mNeut, ListVariables, nVar, nMaster, nProduct, nConst);
  if (DF::lPrintSolveSpec)
    PrintSolveSpec(Master, Product, Constant, mCat, mAn, mNeut, ListVariables, nMaster, nProduct, nConst, nVar,
                   nSolveCalls);

  const bool changed = abs(T - T_saved) > ChangeTol || abs(P - P_saved) > ChangeTol;
  T_saved = T;
  P_saved = P;
  if (changed) GibbsEnergies_routines::CalcAllGef(T, P);

  CalcSpeciation(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw, GexRT, iCatArray,
                 iAnArray, iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUserActCoeffs, UserActCoeffs, lSuccess);
  if (lSuccess)
    checkFinite(mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw, iCatArray, iAnArray,
                iNeutArray, iCalcOsm, iCalcAw, "Tessel_Solve", lSuccess);
}

void CalcSpeciation(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn,
                    Array1<real16>& mNeut, Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray,
                    Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw, real16& GexRT,
                    const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
                    const int64& iCalcOsm, const int64& iCalcAw, const int64& iCalcGex,
                    Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs, bool& lSuccess) {
  using namespace Tessel_related;
  constexpr const char* Routine = "CalcSpeciation";
  NAGArrays& a = SolveArrays;
  lSuccess = true;
  KH.valid = false;
  forgetRunTimes();
  if (DF::lElapsedTimes) {
    // A pass that does not run (after a failed first one) has no time.
    ElapsedEstimate = ElapsedFinal = 0;
    Internal::nRunsEstimate = Internal::nRunsFinal = 0;
  }
  Internal::ForgetFirstOrderStarts();
  Tessel_routines::ForgetCore();
  SetUpConstraints(a, mCat, mAn, mNeut, true, Routine, " for problem ");
  SetInitialX(a.X, a.Bounds_Low, a.Bounds_High, InfBound, nVar);
  if (DF::lPrintCalcSpec)
    PrintCalcSpec(Master, ListVariables, a.X, a.Bounds_Low, a.Bounds_High, a.Lin_Constr_Array, nMaster, nVar,
                  a.nLinConstr);
  SpeciationCalc_routines::SetIndicatorVars(NC, NA, NN, nVar, ListVariables);
  SpeciationCalc_routines::SetFixedMoles(NC, NA, NN, mCat, mAn, mNeut);
  SetNAGTolerances();
  SetNAGLimitsAndStart(nVar, a.nLinConstr, 0, false);

  // Both passes in double, then the binary128 polish from their end; when the double stage or
  // the polish does not succeed, the binary128 passes from the start decide.
  int64 iFail = -1;
  if (lDoubleStage) {
    toDouble(a);
    iFail = RunOptimiserDouble(a, T, P, 0, false);
    stopTimer(ElapsedEstimate, Internal::nRunsEstimate);
  }
  if (usable(iFail, true)) {
    iUserActCoeffs(1) = iFail;
    iUserActCoeffs(2) = D.iUser(1);
    iFail = RunOptimiserDouble(a, T, P, 1, false);
    if (!usable(iFail, false)) iFail = -1;
  } else {
    iFail = -1;
  }
  if (iFail == 0 || iFail == 1) {
    fromDouble(a);
    SetNAGLimitsAndStart(nVar, a.nLinConstr, 0, true);
    // The double instance's run is the double Pitzer pass's: the same quantities.
    readyPitzerHessian(a, T, P, true);
    iFail = RunOptimiser(a, T, P, 1, lWarmStartsFollow, true);
    if (iWarmStatusForced >= 0) iFail = iWarmStatusForced;
    int64 nPolish = a.iUser(1);
    if (iFail == 0 && !rowsHold(a)) {
      // Rows of trace elements met to the absolute feasibility tolerance only: met to binary128's
      // rounding, then confirmed by a run from there.
      Internal::MeetEqualityRows(a);
      SetNAGLimitsAndStart(nVar, a.nLinConstr, 0, true);
      iFail = RunOptimiser(a, T, P, 1, lWarmStartsFollow, true);
      nPolish += a.iUser(1);
      if (iFail == 0 && !rowsHold(a)) iFail = -1;
    }
    if (iFail == 0) {
      stopTimer(ElapsedFinal, Internal::nRunsFinal);
      iUserActCoeffs(3) = iFail;
      iUserActCoeffs(4) = D.iUser(1) + nPolish;
    }
  } else {
    iFail = -1;
  }
  if (iFail != 0) {
    forgetRunTimes();  // the double stage's, its end point given up
    SetInitialX(a.X, a.Bounds_Low, a.Bounds_High, InfBound, nVar);
    if (!binary128Passes(a, T, P, iUserActCoeffs, lSuccess)) return;
  }
  saveEndState(a);
  if (lWarmStartsFollow) Internal::FactorFirstOrderStarts(a);

  real16 nWater = 0;
  AssignResults(a.X, mCat, mAn, mNeut, nWater);
  // The run's last evaluation is mostly at its end point: its terms serve the results.
  ActCoeffCalcs_routines::CalcActCoeffsAtLastEvaluation(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray,
                                                        lnNeutActArray, OsmCoeff, lnAw, GexRT, iCatArray, iAnArray,
                                                        iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUserActCoeffs,
                                                        UserActCoeffs);
  DestroyNAGArrays(a);
}

void FastSolve(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut,
               real16& nWater, Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray,
               Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw, real16& GexRT,
               const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
               const int64& iCalcOsm, const int64& iCalcAw, const int64& iCalcGex, Array1<int64>& iUserActCoeffs,
               Array1<real16>& UserActCoeffs, bool& lSuccess, bool lFirstCall) {
  nEvalsDouble = nEvalsQuad = 0;
  checkUserSize(iUserActCoeffs, "FastSolve");
  for (int64 k = 1; k <= 4; ++k) iUserActCoeffs(k) = 0;
  if (ReactionEquations_List::nReactionList != 0 && Product.allocated() && anyActiveProduct()) {
    FastCalcSpeciation(T, P, mCat, mAn, mNeut, nWater, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw,
                       GexRT, iCatArray, iAnArray, iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUserActCoeffs,
                       UserActCoeffs, lSuccess, lFirstCall);
  } else {
    ActCoeffCalcs_routines::CalcActCoeffs(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray,
                                          OsmCoeff, lnAw, GexRT, iCatArray, iAnArray, iNeutArray, iCalcOsm, iCalcAw,
                                          iCalcGex, iUserActCoeffs, UserActCoeffs);
    nWater = MolesWater1kg;
    lSuccess = true;
  }
  if (lSuccess)
    checkFinite(mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray, OsmCoeff, lnAw, iCatArray, iAnArray,
                iNeutArray, iCalcOsm, iCalcAw, "FastSolve", lSuccess);
}

void FastCalcSpeciation(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn,
                        Array1<real16>& mNeut, real16& nWater, Array1<real16>& lnCatActArray,
                        Array1<real16>& lnAnActArray, Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw,
                        real16& GexRT, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                        const Array1<int64>& iNeutArray, const int64& iCalcOsm, const int64& iCalcAw,
                        const int64& iCalcGex, Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs,
                        bool& lSuccess, bool lFirstCall) {
  using namespace Tessel_related;
  constexpr const char* Routine = "FastCalcSpeciation";
  NAGArrays& a = FastArrays;
  lSuccess = true;
  KH.valid = false;
  forgetRunTimes();
  Tessel_routines::ForgetCore();
  if (lFirstCall) {
    SetUpConstraints(a, mCat, mAn, mNeut, false, Routine, " on problem ");
    SpeciationCalc_routines::SetIndicatorVars(NC, NA, NN, nVar, ListVariables);
  }
  if (!lSavedAssigned || !a.X.allocated()) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A)",
              "Error: the _saved arrays containing R, iState, and X have",
              "not been allocated and assigned (which requires a call to",
              "Tessel_Solve). Stop in routine FastCalcSpeciation (module", "Solve_routines).");
    FatalStop();
  }
  for (int64 i = 1; i <= a.X.extent(); ++i) a.X(i) = X_saved(i);
  for (int64 j = 1; j <= a.R.extent(2); ++j)
    for (int64 i = 1; i <= a.R.extent(1); ++i) a.R(i, j) = R_saved(i, j);
  for (int64 i = 1; i <= a.iState.extent(); ++i) a.iState(i) = iState_saved(i);
  bool lPredictedRun = false;  // the prediction started the double instance's run
  Internal::TakePredictedStart(a.X, lPredictedRun);
  if (DF::lPrintCalcSpec)
    PrintCalcSpec(Master, ListVariables, a.X, a.Bounds_Low, a.Bounds_High, a.Lin_Constr_Array, nMaster, nVar,
                  a.nLinConstr);
  SetNAGTolerances();
  SetNAGLimitsAndStart(nVar, a.nLinConstr, 0, true);

  // As a full solve: a warm-started double run from the start to the moved solution, then the
  // binary128 run from its end; where that does not end at status 0, the binary128 run from the
  // start itself.
  int64 iFail = -1, nQuad = 0;
  bool lStarted = lPredictedRun;
  if (lDoubleStage && PitzerHessianDouble) {
    sized(FastStart, nVar);
    for (int64 i = 1; i <= nVar; ++i) FastStart(i) = a.X(i);
    toDouble(a);
    for (int64 k = 1; k <= a.nTotal; ++k) D.iState(k) = a.iState(k);
    lStarted = true;  // the double run starts the double instance's run with these quantities
    // Both runs take the model's Hessian at every point and nothing starts from their ends: they
    // neither read a factor of it nor leave one.
    if (usable(RunOptimiserDouble(a, T, P, 1, true, lPredictedRun, false), false)) {
      fromDouble(a, false);
      bool& lFactorOut = MinimiseLinearlyConstrained::Optimiser.options.hessianOutput;
      const bool lFactorAsked = lFactorOut;
      lFactorOut = false;
      iFail = RunOptimiser(a, T, P, 1, false, true);
      lFactorOut = lFactorAsked;
      if (iWarmStatusForced >= 0) iFail = iWarmStatusForced;
      nQuad += a.iUser(1);
    }
    if (iFail != 0) {
      for (int64 i = 1; i <= nVar; ++i) a.X(i) = FastStart(i);
      for (int64 j = 1; j <= nVar; ++j)
        for (int64 i = 1; i <= nVar; ++i) a.R(i, j) = R_saved(i, j);
      for (int64 i = 1; i <= a.nTotal; ++i) a.iState(i) = iState_saved(i);
      SetNAGLimitsAndStart(nVar, a.nLinConstr, 0, true);
    }
  }
  if (iFail != 0) {
    forgetRunTimes();  // the double stage's, if it ran: its end point given up
    // A predicted start has started the double instance's run with these quantities.
    readyPitzerHessian(a, T, P, lStarted);
    iFail = RunOptimiser(a, T, P, 1, false, true);
    nQuad += a.iUser(1);
  }
  stopTimer(ElapsedFinal, Internal::nRunsFinal);
  iUserActCoeffs(1) = iUserActCoeffs(2) = 0;
  iUserActCoeffs(3) = iFail;
  iUserActCoeffs(4) = nQuad;
  if (iFail != 0 && iFail != 1 && iFail != 6) {
    if (!dllMode()) optimiserFailed(a, iFail, "final result", a.iUser(1), Routine);
    lSuccess = false;
    DestroyNAGArrays(a);
    return;
  }
  AssignResults(a.X, mCat, mAn, mNeut, nWater);
  // The run's last evaluation is mostly at its end point: its terms serve the results.
  ActCoeffCalcs_routines::CalcActCoeffsAtLastEvaluation(T, P, mCat, mAn, mNeut, lnCatActArray, lnAnActArray,
                                                        lnNeutActArray, OsmCoeff, lnAw, GexRT, iCatArray, iAnArray,
                                                        iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUserActCoeffs,
                                                        UserActCoeffs);
}

//! The species whose amounts lie nearest their lower bounds at the end of a failed pass, and what
//! the user can do where one lies at or near its floor, which then squeezes a dilute species. (An
//! upper bound is the total of a master, which a master that stays mostly free comes close to as a
//! rule.)
void Internal::WriteNearestBounds(const NAGArrays& a) {
  constexpr int64 nShown = 3;
  // Distance of each variable from its lower bound, relative to that bound.
  FixedArray<int64, nShown> iShown{};
  FixedArray<real16, nShown> DistShown{};
  int64 n = 0;
  auto consider = [&](int64 l, real16 Dist) {
    if (isnan(Dist)) return;  // a NaN iterate ranks nowhere
    if (n == nShown && !(Dist < DistShown(nShown))) return;
    int64 k = n < nShown ? ++n : nShown;
    for (; k > 1 && Dist < DistShown(k - 1); --k)
      iShown(k) = iShown(k - 1), DistShown(k) = DistShown(k - 1);
    iShown(k) = l, DistShown(k) = Dist;
  };
  for (int64 l = 1; l <= nVar; ++l) {
    // Water's lower bound is a safeguard of the rows, no amount of the user's.
    const real16 lo = a.Bounds_Low(l);
    if (ListVariables(l).iType != 0 && lo > 0) consider(l, (a.X(l) - lo) / lo);
  }
  if (n == 0) return;
  // At or near its floor: the floor holds half the amount or more. A species farther above it
  // is not what stopped the pass, and the advice would send the user the wrong way.
  const bool lNearFloor = DistShown(1) <= 1;
  IO::write(iMsgUnit, "(/, 1X, A, /, 3X, A, T21, A, T37, A)",
            "The species nearest their lower bounds at the end of the pass:", "Species",
            "Amount (mol)", "Lower bound (mol)");
  for (int64 k = 1; k <= n; ++k)
    IO::write(iMsgUnit, "(3X, A, T20, ES14.7, 2X, ES14.7)", variableSymbol(iShown(k)), a.X(iShown(k)),
              a.Bounds_Low(iShown(k)));
  if (!lNearFloor) return;
  IO::write(iMsgUnit, "(1X, A, ES7.1, A, /, 1X, A, /, 1X, A, /, 1X, A)",
            "A species at or near the lower bound of ", MinBoundProduct, " mol is too dilute for the",
            "solver in this composition. Raise its amount in BRN.dat (or the amount of the",
            "species it is formed from), or leave the species out of the system in",
            "Pitzer.mst; then run the problem again.");
}

void Internal::StartDoubleRun(Array1<int64>& iUser, Array1<double>& rUser, int64 nEvalsBefore, int64 iActCoeffs,
                              const real16& T, const real16& P) {
  // A run with its own quantities: a kept Hessian may be of others (a displaced parameter).
  if (nEvalsBefore == 0) KH.valid = false;
  iUser(1) = nEvalsBefore;
  iUser(2) = iActCoeffs;
  iUser(3) = 0;
  rUser(1) = double(1.1Q * FeasTol);
  rUser(2) = double(T);
  rUser(3) = double(P);
  ObjConFun_routines::Dbl.Tq = T;
  ObjConFun_routines::Dbl.Pq = P;
}

} // namespace Solve_routines

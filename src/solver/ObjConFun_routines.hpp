// ObjConFun_routines.hpp
// The functions the optimiser calls: the total Gibbs energy of the solution and its gradient
// (the chemical potentials of the variable species) with ideal or Pitzer activities, the exact
// Hessian of its ideal part, the nonlinear-constraint function (no constraints), and the
// diagnostics listing of an evaluation.
// Energies in J/mol (potentials) and J (objective); nothing is divided by RT.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace ObjConFun_routines {

// Settings of the current optimiser run, made at its first evaluation (iUser(1) reaching 1).
//! Amount below which the logarithm of an amount is continued by a series [mol].
inline real16 LowAmountLimit = 0;
//! Temperature [K], pressure [atm] and 8.31446 x T [J/mol] of the run.
inline real16 T = 0, P = 0, RT = 0;
//! 0 ideal activities, 1 Pitzer activities.
inline int64 iActCoeffs = 0;
//! Requests handed to the activity model: ln(water activity) only.
inline int64 iCalcOsm = 0, iCalcAw = 1, iCalcGex = 0;
//! One-element arrays for the last two arguments of the activity model; never set.
inline Array1<int64> iUserActCoeffs;
inline Array1<real16> UserActCoeffs;
//! Some amount of the run has fallen below LowAmountLimit.
inline bool lLowAmount = false;

// Work arrays, created at the first evaluation of a run when they are missing or too short,
// so that an evaluation allocates nothing.
//! The amounts used: x with amounts below LowAmountLimit continued [mol]; 1..n.
inline Array1<real16> XCopy;
//! Molalities and ln(activity coefficient) of every species of the system; 1..NC, NA, NN.
inline Array1<real16> mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray;
//! Chemical potential of each species [J/mol]: (type 0..3, species 1..max(NC, NA, NN, 1)),
//! water at (0, 1).
inline Array2<real16> QuantCalc;

//! The objective of the optimiser.
//!   Mode        in   0 objective, 1 gradient, 2 both
//!   n, x        in   number of variables, amounts of the variable species [mol]
//!   ObjFunc     out  Gibbs energy [J] (Mode 0, 2)
//!   ObjGrad     out  chemical potentials of the variables [J/mol] (Mode 1, 2)
//!   iUser       in/out (1) evaluations of the run, (2) 0 ideal / 1 Pitzer, (3) 1 once an
//!                    amount was continued
//!   rUser       in   (1) LowAmountLimit, (2) T, (3) P
void ObjFun(int64& Mode, int64 n, const Array1<real16>& x, real16& ObjFunc, Array1<real16>& ObjGrad, int64 nState,
            Array1<int64>& iUser, Array1<real16>& rUser);

//! The nonlinear-constraint function: sets C(1..ncnln) to 0.
void ConFun(int64& Mode, int64 ncnln, int64 n, int64 ldcj, const Array1<int64>& needc, const Array1<real16>& x,
            Array1<real16>& C, Array2<real16>& CJac, int64 nState, Array1<int64>& iUser, Array1<real16>& rUser);

//! The exact Hessian of the ideal objective at x (the derivatives of the gradient of ObjFun
//! with every activity coefficient 1), H(1..n, 1..n). It reads the variables' map and the fixed
//! moles of the solve; rUser(1) and (2) give LowAmountLimit and T.
void IdealHessian(int64 n, const Array1<real16>& x, Array2<real16>& H, Array1<int64>& iUser, Array1<real16>& rUser);

//! Gradient from the chemical potentials: ObjGrad(variable of a species) = QuantCalc(species).
void AssignGradient(int64 NC, int64 NA, int64 NN, int64 n, const Array2<real16>& QuantCalc, Array1<real16>& ObjGrad);

//! ln x continued below t > 0 by the first nine terms of the series of ln(1 + y),
//! y = max(x, -t)/t - 1: ln t at x = t, positive exp for every x.
real16 lnContinued(real16 x, real16 t);

//! The listing of one evaluation on BRN.dia (the flag lPrintObjFun).
void PrintObjFunDiagnostics(int64 nObjFun, int64 n, int64 iActCoeffs, int64 Mode, real16 T, real16 P, real16 ObjFunc,
                            const Array1<real16>& x, const Array1<real16>& ObjGrad, const Array2<real16>& GefCalc,
                            const Array2<real16>& QuantCalc, real16 molesWater, const Array1<real16>& molesCat,
                            const Array1<real16>& molesAn, const Array1<real16>& molesNeut, const Array1<real16>& mCat,
                            const Array1<real16>& mAn, const Array1<real16>& mNeut, real16 lnAw,
                            const Array1<real16>& lnCatActArray, const Array1<real16>& lnAnActArray,
                            const Array1<real16>& lnNeutActArray, const Array1<int64>& iCatArray,
                            const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray);

} // namespace ObjConFun_routines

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

//! The state of the objective in one number type: the settings of the current optimiser run,
//! made at its first evaluation (iUser(1) reaching 1), and the work arrays, created then when
//! missing or too short, so that an evaluation allocates nothing. The double instance serves the
//! double stage of a solve and keeps its own copies of the moles and standard potentials; the
//! binary128 one reads and writes those of the solve.
template <typename Num>
struct Evaluation {
  //! Amount below which the logarithm of an amount is continued by a series [mol].
  Num LowAmountLimit = 0;
  //! Temperature [K], pressure [atm] and 8.31446 x T [J/mol] of the run.
  Num T = 0, P = 0, RT = 0;
  //! 0 ideal activities, 1 Pitzer activities.
  int64 iActCoeffs = 0;
  //! Some amount of the run has fallen below LowAmountLimit.
  bool lLowAmount = false;
  //! The amounts used: x with amounts below LowAmountLimit continued [mol]; 1..n.
  Array1<Num> XCopy;
  //! Molalities and ln(activity coefficient) of every species of the system; 1..NC, NA, NN.
  Array1<Num> mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray;
  //! Chemical potential of each species [J/mol]: (type 0..3, species 1..max(NC, NA, NN, 1)),
  //! water at (0, 1).
  Array2<Num> QuantCalc;
  Num OsmCoeff = 0, lnAw = 0, GexRT = 0;
  //! Double instance only: moles of every species, standard potentials and the fixed-CO2 offsets
  //! of the run (type 1..3, species).
  Array1<Num> molesCat, molesAn, molesNeut;
  Num molesWater = 0;
  Array2<Num> Gef, Offset;
  //! Double instance only: the temperature [K] and pressure [atm] of the run in binary128, set by
  //! the solve, for the activity model's parameters.
  real16 Tq = 0, Pq = 0;
};

inline Evaluation<real16> Quad;
inline Evaluation<double> Dbl;

inline real16& LowAmountLimit = Quad.LowAmountLimit;
inline real16 &T = Quad.T, &P = Quad.P, &RT = Quad.RT;
inline int64& iActCoeffs = Quad.iActCoeffs;
//! Requests handed to the activity model: ln(water activity) only.
inline int64 iCalcOsm = 0, iCalcAw = 1, iCalcGex = 0;
//! One-element arrays for the last two arguments of the activity model; never set.
inline Array1<int64> iUserActCoeffs;
inline Array1<real16> UserActCoeffs;
inline bool& lLowAmount = Quad.lLowAmount;
inline Array1<real16>& XCopy = Quad.XCopy;
inline Array1<real16>&mCat = Quad.mCat, &mAn = Quad.mAn, &mNeut = Quad.mNeut;
inline Array1<real16>&lnCatActArray = Quad.lnCatActArray, &lnAnActArray = Quad.lnAnActArray,
                      &lnNeutActArray = Quad.lnNeutActArray;
inline Array2<real16>& QuantCalc = Quad.QuantCalc;

//! The objective of the optimiser.
//!   Mode        in   0 objective, 1 gradient, 2 both
//!   n, x        in   number of variables, amounts of the variable species [mol]
//!   ObjFunc     out  Gibbs energy [J] (Mode 0, 2)
//!   ObjGrad     out  chemical potentials of the variables [J/mol] (Mode 1, 2)
//!   iUser       in/out (1) evaluations of the run, (2) 0 ideal / 1 Pitzer, (3) 1 once an
//!                    amount was continued
//!   rUser       in   (1) LowAmountLimit, (2) T, (3) P
//! The double instance evaluates the same formulas in double from the double copies of the
//! run; the binary128 solve never reads its results.
template <typename Num>
void ObjFun(int64& Mode, int64 n, const Array1<Num>& x, Num& ObjFunc, Array1<Num>& ObjGrad, int64 nState,
            Array1<int64>& iUser, Array1<Num>& rUser);

//! The nonlinear-constraint function: sets C(1..ncnln) to 0.
template <typename Num>
void ConFun(int64& Mode, int64 ncnln, int64 n, int64 ldcj, const Array1<int64>& needc, const Array1<Num>& x,
            Array1<Num>& C, Array2<Num>& CJac, int64 nState, Array1<int64>& iUser, Array1<Num>& rUser);

//! The exact Hessian of the ideal objective at x (the derivatives of the gradient of ObjFun
//! with every activity coefficient 1), H(1..n, 1..n). It reads the variables' map and the fixed
//! moles of the solve; rUser(1) and (2) give LowAmountLimit and T.
template <typename Num>
void IdealHessian(int64 n, const Array1<Num>& x, Array2<Num>& H, Array1<int64>& iUser, Array1<Num>& rUser);

//! The Hessian of ObjFun with Pitzer activities at x, H(1..n, 1..n), in double: the ideal part
//! of IdealHessian and the excess part in closed form, both from the double instance's run, which
//! an evaluation of ObjFun<double> must have started (its fixed moles, the model at its
//! temperature). Where an amount is continued below LowAmountLimit the two orders of a derivative
//! differ and H holds their mean, as in IdealHessian. With iUser(2) = 0 the ideal Hessian. The
//! signature is the optimiser's Hessian function; it allocates nothing after its first call.
void PitzerHessian(int64 n, const Array1<double>& x, Array2<double>& H, Array1<int64>& iUser, Array1<double>& rUser);

//! Gradient from the chemical potentials: ObjGrad(variable of a species) = QuantCalc(species).
template <typename Num>
void AssignGradient(int64 NC, int64 NA, int64 NN, int64 n, const Array2<Num>& QuantCalc, Array1<Num>& ObjGrad);

//! ln x continued below t > 0 by the first nine terms of the series of ln(1 + y),
//! y = max(x, -t)/t - 1: ln t at x = t, positive exp for every x.
template <typename Num>
Num lnContinued(Num x, Num t);
inline real16 lnContinued(real16 x, real16 t) { return lnContinued<real16>(x, t); }

//! The listing of one evaluation on BRN.dia (the flag lPrintObjFun).
void PrintObjFunDiagnostics(int64 nObjFun, int64 n, int64 iActCoeffs, int64 Mode, real16 T, real16 P, real16 ObjFunc,
                            const Array1<real16>& x, const Array1<real16>& ObjGrad, const Array2<real16>& GefCalc,
                            const Array2<real16>& QuantCalc, real16 molesWater, const Array1<real16>& molesCat,
                            const Array1<real16>& molesAn, const Array1<real16>& molesNeut, const Array1<real16>& mCat,
                            const Array1<real16>& mAn, const Array1<real16>& mNeut, real16 lnAw,
                            const Array1<real16>& lnCatActArray, const Array1<real16>& lnAnActArray,
                            const Array1<real16>& lnNeutActArray, const Array1<int64>& iCatArray,
                            const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray);

extern template void ObjFun<real16>(int64&, int64, const Array1<real16>&, real16&, Array1<real16>&, int64,
                                    Array1<int64>&, Array1<real16>&);
extern template void ObjFun<double>(int64&, int64, const Array1<double>&, double&, Array1<double>&, int64,
                                    Array1<int64>&, Array1<double>&);
extern template void ConFun<real16>(int64&, int64, int64, int64, const Array1<int64>&, const Array1<real16>&,
                                    Array1<real16>&, Array2<real16>&, int64, Array1<int64>&, Array1<real16>&);
extern template void ConFun<double>(int64&, int64, int64, int64, const Array1<int64>&, const Array1<double>&,
                                    Array1<double>&, Array2<double>&, int64, Array1<int64>&, Array1<double>&);
extern template void IdealHessian<real16>(int64, const Array1<real16>&, Array2<real16>&, Array1<int64>&,
                                          Array1<real16>&);
extern template void IdealHessian<double>(int64, const Array1<double>&, Array2<double>&, Array1<int64>&,
                                          Array1<double>&);
extern template real16 lnContinued<real16>(real16, real16);
extern template double lnContinued<double>(double, double);

} // namespace ObjConFun_routines

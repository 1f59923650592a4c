// ActCoeffCalcs_routines.hpp
// The public entry of the activity-coefficient model: ln(activity coefficient) of the selected
// species, the osmotic coefficient, ln(water activity) and Gex/RT of one composition, with the
// Pitzer parameters and Aphi re-evaluated only when temperature or pressure moved.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace ActCoeffCalcs_routines {

//! Shortest allowed iUserActCoeffs and UserActCoeffs.
constexpr int64 minSizeiUserActCoeffs = 1;
constexpr int64 minSizeUserActCoeffs = 1;

//! Temperature [K] and pressure [atm] of the previous call; -99 before the first.
inline real16 Told = -99, Pold = -99;
//! The first call's checks have not run yet.
inline bool lFirstActCoeffs = true;
//! Handed to the core: (1) T changed, (2) P changed, (3..5) some cation, anion, neutral selected.
inline FixedArray<bool, 10> lCoreControl;
//! Request and contribution arrays of the routines the entry calls (never requested here);
//! ten elements each, made on the first call.
inline Array1<int64> iUserCore, iUserCation, iUserAnion, iUserNeutral, iUserOsmCoeff, iUserGex;
inline Array1<real16> UserCore, UserCation, UserAnion, UserNeutral, UserOsmCoeff, UserGex;

//!   T, P                      in   temperature [K], pressure [atm]
//!   mCat, mAn, mNeut          in   molalities [mol/kg], at least NC, NA, NN
//!   lnCatActArray ...         out  ln(activity coefficient) per species
//!   OsmCoeff, lnAw, GexRT     out  osmotic coefficient, ln(water activity), Gex/RT [mol/kg]
//!   iCatArray ...             in   1 compute that species' ln(gamma), 0 do not
//!   iCalcOsm, iCalcAw, iCalcGex  in  1 asks for the quantity
//!   iUserActCoeffs, UserActCoeffs  in  only their lengths are checked
void CalcActCoeffs(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                   const Array1<real16>& mNeut, Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray,
                   Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw, real16& GexRT,
                   const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
                   const int64& iCalcOsm, const int64& iCalcAw, const int64& iCalcGex,
                   const Array1<int64>& iUserActCoeffs, const Array1<real16>& UserActCoeffs);

//! CalcActCoeffs with its arguments, bit for bit, where the binary128 core's last evaluation
//! (since Tessel_routines::ForgetCore) was made at exactly this T, P and composition with these
//! species among its selected ones: the terms of the core are then taken from that evaluation
//! instead of being computed again (counted in nCoreReuses). Otherwise it is CalcActCoeffs.
void CalcActCoeffsAtLastEvaluation(const real16& T, const real16& P, const Array1<real16>& mCat,
                                   const Array1<real16>& mAn, const Array1<real16>& mNeut,
                                   Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray,
                                   Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw, real16& GexRT,
                                   const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                                   const Array1<int64>& iNeutArray, const int64& iCalcOsm, const int64& iCalcAw,
                                   const int64& iCalcGex, const Array1<int64>& iUserActCoeffs,
                                   const Array1<real16>& UserActCoeffs);
//! Calls of CalcActCoeffsAtLastEvaluation that took the core's terms from the last evaluation.
inline int64 nCoreReuses = 0;
//! The same model in double, for the double stage of the solver: the binary128 model's parameters
//! at T and P (set as above), the composition-dependent terms in double. No contributions, no
//! listings and no Gex/RT; the checks of CheckEquations are not made.
void CalcActCoeffs(const real16& T, const real16& P, const Array1<double>& mCat, const Array1<double>& mAn,
                   const Array1<double>& mNeut, Array1<double>& lnCatActArray, Array1<double>& lnAnActArray,
                   Array1<double>& lnNeutActArray, double& OsmCoeff, double& lnAw, const Array1<int64>& iCatArray,
                   const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray, const int64& iCalcOsm,
                   const int64& iCalcAw, const Array1<int64>& iUserActCoeffs, const Array1<real16>& UserActCoeffs);

} // namespace ActCoeffCalcs_routines

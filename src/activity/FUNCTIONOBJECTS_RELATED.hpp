// FUNCTIONOBJECTS_RELATED.hpp
// Function objects: for each parameter that enters the model only through exp(-x) and g(x) or
// h(x) of x = value * sqrt(I), the list of its distinct non-zero values and, per species pair (or
// species), the position of its value in that list; so exp and g, h are evaluated once per
// distinct value, then copied to every pair that shares it. Also the per-pair result arrays.
// Index letters: c cations 1..NC, a anions 1..NA, n neutrals 1..NN.
#pragma once
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace FUNCTIONOBJECTS_RELATED {

//! Object over a two-index parameter; allocated by CreatePair, filled by FillPairObject.
struct COEFFPAIRSPECIESDESCR {
  bool allocated = false;  //!< created (CreatePair)
  int64 nSpecies1 = 0;     //!< extent of the first species index
  int64 nSpecies2 = 0;     //!< extent of the second species index
  int64 nMax = 0;          //!< capacity of Values
  Array2<int64> iValue;    //!< (nSpecies1, nSpecies2): position in Values, 0 where the value is 0
  int64 nValues = 0;       //!< number of distinct values stored
  Array1<real16> Values;   //!< (nMax): the distinct non-zero values, in order of first appearance
};

//! Object over a one-index parameter; as the pair object with one index.
struct COEFFSINGLESPECIESDESCR {
  bool allocated = false;
  int64 nSpecies = 0;
  int64 nMax = 0;
  Array1<int64> iValue;    //!< (nSpecies)
  int64 nValues = 0;
  Array1<real16> Values;   //!< (nMax)
};

// The eight objects; created once by CreateFunctionObjects, filled on the core's first call
// (Alpha_Obj is refilled when a temperature-dependent alpha is in use and T changed).
inline COEFFPAIRSPECIESDESCR Alpha_Obj;     //!< alpha of beta1, from Alpha(ca); (NC, NA)
inline COEFFPAIRSPECIESDESCR Alpha2_Obj;    //!< alpha of beta2, from Alpha2(ca); (NC, NA)
inline COEFFPAIRSPECIESDESCR Omega_Obj;     //!< omega of C1, from Omega(ca); (NC, NA)
inline COEFFPAIRSPECIESDESCR Alpha_cc_Obj;  //!< alpha of theta_S, from Alpha(cc); (NC, NC)
inline COEFFPAIRSPECIESDESCR Alpha_aa_Obj;  //!< alpha of theta_S, from Alpha(aa); (NA, NA)
inline COEFFSINGLESPECIESDESCR Alpha_n2_Obj;  //!< alpha of lambdaStar(n2), from Alpha(n2); (NN)
inline COEFFPAIRSPECIESDESCR Alpha_nc_Obj;  //!< alpha of lambdaStar(nc), from Alpha(nc); (NN, NC)
inline COEFFPAIRSPECIESDESCR Alpha_na_Obj;  //!< alpha of lambdaStar(na), from Alpha(na); (NN, NA)

// Per-pair exp(-x) and g(x) or h(x) of the current evaluation, x = alpha (or omega) * sqrt(I);
// for the (n) arrays x = alpha * sqrt(m_n). Created once by CreateFuncArrays, rewritten by
// CalcGFunc, CalcHFunc, CalcGFunc_n2 at every core call.
inline Array2<real16> expAlpha_ca, gfunc_ca;    //!< (NC, NA), beta1
inline Array2<real16> expAlpha2_ca, gfunc2_ca;  //!< (NC, NA), beta2
inline Array2<real16> expOmega_ca, hfunc_ca;    //!< (NC, NA), C1
inline Array2<real16> expAlpha_cc, gfunc_cc;    //!< (NC, NC), theta_S of cation pairs
inline Array2<real16> expAlpha_aa, gfunc_aa;    //!< (NA, NA), theta_S of anion pairs
inline Array1<real16> expAlpha_n, gfunc_n;      //!< (NN), lambdaStar(n2)
inline Array2<real16> expAlpha_nc, gfunc_nc;    //!< (NN, NC), lambdaStar(nc)
inline Array2<real16> expAlpha_na, gfunc_na;    //!< (NN, NA), lambdaStar(na)

//! exp(-x) and g or h of each distinct value of the object being evaluated, (1..nMax of the
//! largest object); sized by the creation of the objects, so the evaluations allocate nothing.
inline Array1<real16> eWork, fWork;

void CreatePair(COEFFPAIRSPECIESDESCR& Obj, std::string_view Name, int64 nSpecies1, int64 nSpecies2, int64 nMax);
void CreateSingle(COEFFSINGLESPECIESDESCR& Obj, std::string_view Name, int64 nSpecies, int64 nMax);
//! Creates the objects of the system's interaction classes.
void CreateFunctionObjects(int64 NC, int64 NA, int64 NN);
//! Creates the per-pair result arrays of the system's interaction classes.
void CreateFuncArrays(int64 NC, int64 NA, int64 NN);

//! Fills an object from its parameter array: values within 2**-112 share the entry met first.
void FillPairObject(const Array2<real16>& Param, COEFFPAIRSPECIESDESCR& Obj);
void FillSingleObject(const Array1<real16>& Param, COEFFSINGLESPECIESDESCR& Obj);
//! Position (from 1) of Value among Values(1..n), 0 when none matches.
int64 FindValue(const real16& Value, const Array1<real16>& Values, int64 n);
//! Stores Value as the list entry that pair (i, j) refers to.
void SetPairValue(const real16& Value, COEFFPAIRSPECIESDESCR& Obj, int64 i, int64 j);

//! exp(-x) and g(x) = 2 (1 - (1 + x) e^-x) / x^2 per pair at the current sqrt(I).
void CalcGFunc(const COEFFPAIRSPECIESDESCR& Obj, Array2<real16>& expArr, Array2<real16>& gArr);
//! exp(-x) and h(x) = (6 - (6 + 6x + 3x^2 + x^3) e^-x) / x^4 per pair at the current sqrt(I).
void CalcHFunc(const COEFFPAIRSPECIESDESCR& Obj, Array2<real16>& expArr, Array2<real16>& hArr);
//! exp(-x) and g(x) per neutral, x = alpha * sqrt(m_n) of the neutral's own molality.
template <typename Num>
void CalcGFunc_n2(const COEFFSINGLESPECIESDESCR& Obj, Array1<Num>& expArr, Array1<Num>& gArr,
                  const Array1<Num>& mNeut);
//! CalcGFunc and CalcHFunc in a number type, at sqrt(I) = rootI with the work lists eW, fW.
template <typename Num>
void CalcGFunc(const COEFFPAIRSPECIESDESCR& Obj, Array2<Num>& expArr, Array2<Num>& gArr, Num rootI,
               Array1<Num>& eW, Array1<Num>& fW);
template <typename Num>
void CalcHFunc(const COEFFPAIRSPECIESDESCR& Obj, Array2<Num>& expArr, Array2<Num>& hArr, Num rootI,
               Array1<Num>& eW, Array1<Num>& fW);

} // namespace FUNCTIONOBJECTS_RELATED

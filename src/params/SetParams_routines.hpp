// SetParams_routines.hpp
// Brings every Pitzer parameter of the current system to the working temperature and pressure:
// each interaction's Base record gives either a built-in equation (evaluated through the
// dispatchers of ParamEquations_routines) or values read from the parameter file (used
// unchanged). Fills the parameter-value arrays, their non-zero masks, the partner elements of
// symmetric interactions and the AllZero flags (ParamArrays_routines). Keeps no state.
// Index letters: c cations 1..NC, a anions 1..NA, n neutral species 1..NN.
#pragma once
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "params/ParamEquations_routines.hpp"
#include "species/ParamsBase_routines.hpp"

namespace SetParams_routines {

using ParamsBase_routines::BaseParam;
using ParamsBase_routines::BaseParamBC;

//! Evaluates every parameter class that the system switches call for, at T [K] and P [atm].
//! First stops the run when T lies below the usable range of an equation that the system uses.
void SetParams(real16 T, real16 P);

//! Of the built-in equations that the current system uses (its cation-anion equations and its
//! Debye-Hueckel code), the one usable from the highest temperature up; nullptr when none has a
//! low-temperature limit. iModel: the model that supplied it (0 when not known).
const ParamEquations_routines::LowTLimit* LimitingEquation(int64& iModel);
//! Stops the run, naming the limiting equation, its model and the system's usable range, when T
//! is below that range.
void CheckUsableTemperature(real16 T);

//! Value of a parameter from its stored terms: Val itself. The stored temperature and pressure
//! terms and the flags do not enter; a file value holds at every T and P.
real16 Param_FromBase(real16 T, real16 P, real16 Val, real16 L, real16 J, real16 V, real16 k,
                      bool lVal, bool lParT, bool lParP);

// The evaluators, one per shape of interaction class. iParam is the parameter type passed to the
// dispatcher; the arrays are those of the class.

//! Cation-anion B and C sets (type 1): every (c, a); the three cation-anion masks of every pair.
void Calc_ca(real16 T, real16 P, Array2<BaseParamBC>& BC, int64 nCat, int64 nAn);
//! theta_cc or theta_aa (types 2, 4) without symmetrical mixing: i < j, partner (j, i).
void Calc_cc_aa(int64 iParam, real16 T, real16 P, Array2<BaseParam>& Base, Array2<real16>& Theta,
                Array2<bool>& NonZero, int64 nIon);
//! Symmetrical-mixing theta and its alpha (types 2, 4, records with lSym): i < j, partner (j, i).
void Calc_cc_aa_S(int64 iParam, real16 T, real16 P, Array2<BaseParam>& Base, Array2<real16>& Theta,
                  Array2<real16>& Alpha, Array2<bool>& NonZero, bool& AllZero, int64 nIon);
//! psi_cca or psi_aac (types 3, 5): i < j over the doubled sign, every k; partner (j, i, k).
void Calc_cca_aac(int64 iParam, real16 T, real16 P, Array3<BaseParam>& Base, Array3<real16>& Psi,
                  Array3<bool>& NonZero, int64 nDoubled, int64 nOther);
//! eta_nca (type 11): every (n, c, a), anions outermost.
void Calc_nca(int64 iParam, real16 T, real16 P, Array3<BaseParam>& Base, Array3<real16>& Eta,
              Array3<bool>& NonZero, bool& AllZero, int64 nNeut, int64 nCat, int64 nAn);
//! lambda_nn (type 8, Name "lambda_nn"): i < j, partner (j, i); mu_n2n (type 15, Name "mu_n2n"):
//! every i /= j, no partner, since (i, j) and (j, i) are different parameters.
void Calc_nn_n2n(int64 iParam, real16 T, real16 P, Array2<BaseParam>& Base, Array2<real16>& Value,
                 Array2<bool>& NonZero, bool& AllZero, std::string_view Name, int64 nNeut);
//! lambda_n2 or mu_n3 (types 6, 7): every n.
void Calc_n2_n3(int64 iParam, real16 T, real16 P, Array1<BaseParam>& Base, Array1<real16>& Value,
                Array1<bool>& NonZero, bool& AllZero, int64 nNeut);
//! A neutral with one ion (types 9, 10, 17, 19, 21, 23): every (n, i).
void Calc_ni(int64 iParam, real16 T, real16 P, Array2<BaseParam>& Base, Array2<real16>& Value,
             Array2<bool>& NonZero, bool& AllZero, int64 nNeut, int64 nIon);
//! Two neutrals with an ion (types 18, 20): i < j, every k; partner (j, i, k).
void Calc_nni(int64 iParam, real16 T, real16 P, Array3<BaseParam>& Base, Array3<real16>& Value,
              Array3<bool>& NonZero, bool& AllZero, int64 nNeut, int64 nIon);
//! Three different neutrals (type 16): i < j < k, written to all six orders.
void Calc_nnn(int64 iParam, real16 T, real16 P, Array3<BaseParam>& Base, Array3<real16>& Value,
              Array3<bool>& NonZero, bool& AllZero, int64 nNeut);
//! A neutral with two like ions (types 22, 24): every i, j < k; partner (i, k, j).
void Calc_nii(int64 iParam, real16 T, real16 P, Array3<BaseParam>& Base, Array3<real16>& Value,
              Array3<bool>& NonZero, bool& AllZero, int64 nNeut, int64 nIon);
//! lambdaStar of a neutral with an ion and its alpha (types 12, 13): every (n, i).
void Calc_lambdaStar_ni(int64 iParam, real16 T, real16 P, Array2<BaseParam>& Base,
                        Array2<real16>& Value, Array2<real16>& Alpha, Array2<bool>& NonZero,
                        bool& AllZero, int64 nNeut, int64 nIon);
//! lambdaStar of a neutral with itself and its alpha (type 14): every n.
void Calc_lambdaStar_n2(int64 iParam, real16 T, real16 P, Array1<BaseParam>& Base,
                        Array1<real16>& Value, Array1<real16>& Alpha, Array1<bool>& NonZero,
                        bool& AllZero, int64 nNeut);

} // namespace SetParams_routines

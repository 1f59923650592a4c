// ParamEquations_routines.hpp
// The Pitzer parameter equations of the four built-in models (_WM model 1, _PM model 2, _NRA
// model 3, _TrMM model 4 trace species), one routine per model and parameter type, the eight
// dispatchers that select the model's routine from the absolute equation number, and two helpers.
//
// Every model routine takes iEqnRef (absolute equation number of its type), T [K] and P [atm, as
// passed], sets its outputs to zero, then evaluates the equation of that number. Cation-anion
// routines have eight outputs in the order Beta0, Beta1, Beta2, C0, C1, Alpha, Alpha2, Omega; the
// others one value. A number that the routine does not hold ends the run with its message.
#pragma once
#include <span>
#include <string_view>

#include "core/Real.hpp"

namespace ParamEquations_routines {

//! True once Bca_WM has evaluated its equation 2 (H, SO4), the one cation-anion equation whose
//! Alpha varies with T; never reset. Written by Bca_WM; read by the activity core, which then
//! rebuilds what it derives from Alpha(ca) at each new temperature.
inline bool lAlphaT = false;

// ---------------------------------------------------------------------------------------------
// Helpers

//! Sets the eight cation-anion outputs to zero.
void Bca_Zero(real16& beta0, real16& beta1, real16& beta2, real16& C0, real16& C1, real16& alpha,
              real16& alpha2, real16& omega);

//! Value at T of a quantity with value Xr and first derivative dXr at Tr and constant second
//! derivative d2X: Xr + dXr (T - Tr) + d2X (T - Tr)**2 / 2, in a fixed order of operations.
real16 Param_FromTDerivs(real16 Tr, real16 T, real16 Xr, real16 dXr, real16 d2X);

// ---------------------------------------------------------------------------------------------
// Model routines

// Model 1
void Bca_WM(int64 iEqnRef, real16 T, real16 P, real16& Beta0, real16& Beta1, real16& Beta2,
            real16& C0, real16& C1, real16& Alpha, real16& Alpha2, real16& Omega);
void Theta_cc_WM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Psi_cca_WM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Theta_aa_WM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Psi_aac_WM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Lambda_n2_WM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Mu_n3_WM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Lambda_nc_WM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Lambda_na_WM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Eta_nca_WM(int64 iEqnRef, real16 T, real16 P, real16& value);

// Model 2
void Bca_PM(int64 iEqnRef, real16 T, real16 P, real16& Beta0, real16& Beta1, real16& Beta2,
            real16& C0, real16& C1, real16& Alpha, real16& Alpha2, real16& Omega);
void Theta_cc_PM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Psi_cca_PM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Theta_aa_PM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Psi_aac_PM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Lambda_n2_PM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Lambda_nc_PM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Lambda_na_PM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Eta_nca_PM(int64 iEqnRef, real16 T, real16 P, real16& value);

// Model 3
void Bca_NRA(int64 iEqnRef, real16 T, real16 P, real16& Beta0, real16& Beta1, real16& Beta2,
             real16& C0, real16& C1, real16& Alpha, real16& Alpha2, real16& Omega);
void Theta_cc_NRA(int64 iEqnRef, real16 T, real16 P, real16& value);
void Psi_cca_NRA(int64 iEqnRef, real16 T, real16 P, real16& value);
void Theta_aa_NRA(int64 iEqnRef, real16 T, real16 P, real16& value);
void Psi_aac_NRA(int64 iEqnRef, real16 T, real16 P, real16& value);
void lambda_n2_NRA(int64 iEqnRef, real16 T, real16 P, real16& value);
void Mu_n3_NRA(int64 iEqnRef, real16 T, real16 P, real16& value);
void lambda_nc_NRA(int64 iEqnRef, real16 T, real16 P, real16& value);
void lambda_na_NRA(int64 iEqnRef, real16 T, real16 P, real16& value);
void Eta_nca_NRA(int64 iEqnRef, real16 T, real16 P, real16& value);
//! The 24-term temperature-pressure form of model 3's NA, CL (equation 118).
void Bca_NRA_TPsets(real16 T, real16 P, real16& Beta0, real16& Beta1, real16& Beta2, real16& C0,
                    real16& C1, real16& Alpha, real16& Alpha2, real16& Omega);
//! The cubic series about 298.15 K of model 3's NH4, SO4 (equation 141).
void Bca_NRA_Tseries(real16 T, real16& Beta0, real16& Beta1, real16& Beta2, real16& C0, real16& C1,
                     real16& Alpha, real16& Alpha2, real16& Omega);

// Model 4 (trace species)
void Bca_TrMM(int64 iEqnRef, real16 T, real16 P, real16& Beta0, real16& Beta1, real16& Beta2,
              real16& C0, real16& C1, real16& Alpha, real16& Alpha2, real16& Omega);
void Theta_cc_TrMM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Psi_cca_TrMM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Theta_aa_TrMM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Psi_aac_TrMM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Lambda_nc_TrMM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Lambda_na_TrMM(int64 iEqnRef, real16 T, real16 P, real16& value);
void Eta_nca_TrMM(int64 iEqnRef, real16 T, real16 P, real16& value);

// ---------------------------------------------------------------------------------------------
// Dispatchers: select the model routine whose block of absolute numbers holds iEqnRef.

//! Cation-anion B and C set (type 1); blocks 1-26, 35-92, 115-142, 165-204.
void CalcEqn_BC_ca(int64 iEqnRef, real16 T, real16 P, real16& beta0, real16& beta1, real16& beta2,
                   real16& C0, real16& C1, real16& alpha, real16& alpha2, real16& omega);
//! theta_cc, psi_cca, theta_aa, psi_aac (types 2 to 5).
void CalcEqn_theta_psi(int64 iEqnRef, int64 iParam, real16 T, real16 P, real16& value);
//! Symmetrical-mixing theta (types 2 and 4): no built-in equations; -999 gives zeros.
void CalcEqn_theta_S(int64 iEqnRef, int64 iParam, real16 T, real16 P, real16& theta, real16& alpha);
//! lambda_nc, lambda_na, eta_nca (types 9 to 11).
void CalcEqn_lambda_ni_eta_nca(int64 iEqnRef, int64 iParam, real16 T, real16 P, real16& value);
//! lambda_n2, mu_n3, lambda_nn, mu_n2n, mu_nnn (types 6, 7, 8, 15, 16).
void CalcEqn_lambda_mu_all_n(int64 iEqnRef, int64 iParam, real16 T, real16 P, real16& value);
//! mu_n2c, mu_nnc, mu_n2a, mu_nna (types 17 to 20): no built-in equations.
void CalcEqn_mu_n2i_nni(int64 iEqnRef, int64 iParam, real16 T, real16 P, real16& value);
//! nu_nc2, nu_ncc, nu_na2, nu_naa (types 21 to 24): no built-in equations.
void CalcEqn_nu_ni2_nii(int64 iEqnRef, int64 iParam, real16 T, real16 P, real16& value);
//! lambdaStar_nc, lambdaStar_na, lambdaStar_nn (types 12 to 14): no built-in equations.
void CalcEqn_lambdaStar_all(int64 iEqnRef, int64 iParam, real16 T, real16 P, real16& value,
                            real16& alpha);

// ---------------------------------------------------------------------------------------------
// Low-temperature limits of the equations

//! A built-in equation that holds a pole or a logarithm at Tsingular, inside the problems'
//! temperature range, and whose values are usable only from Tusable up. Below Tsingular it gives
//! the far branch of the pole (or no value), no continuation of what was fitted; just above it
//! the singular term swamps the rest.
struct LowTLimit {
  int64 iParam;                  //!< parameter type; 0 for a Debye-Hueckel equation
  int64 iEqnRef;                 //!< absolute equation number; for type 0 the Debye-Hueckel code
  std::string_view Interaction;  //!< "NA, SO4"; empty for a Debye-Hueckel equation
  std::string_view Term;         //!< the singular term as the message names it
  real16 Tsingular;              //!< [K]
  real16 Tusable;                //!< lowest usable temperature [K], on the 0.05 K grid from 253.15 K
};

//! Every built-in equation with such a limit.
std::span<const LowTLimit> LowTLimits();
//! The limit of equation iEqnRef of type iParam (0: Debye-Hueckel code); nullptr when the equation
//! serves the whole range.
const LowTLimit* LowTLimitOf(int64 iParam, int64 iEqnRef);

namespace detail {
//! Writes the model routines' "equation reference number ... has not been recognised" message
//! (word, number, routine) and makes the fatal stop.
[[noreturn]] void EqnNotRecognised(std::string_view word, int64 iEqnRef, std::string_view routine);
} // namespace detail

} // namespace ParamEquations_routines

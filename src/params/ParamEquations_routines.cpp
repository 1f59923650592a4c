// ParamEquations_routines.cpp
// The helpers and the equation dispatchers; the model routines are in the _WM, _PM, _NRA and
// _TrMM sources.
#include "params/ParamEquations_routines.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"

namespace ParamEquations_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;

// Bca_NRA calls this before its switch, so a case need only assign what is not zero: MG, CL (122)
// leaves Beta2, C1, Alpha2 and Omega at the zeros set here, and MG, OH (125) returns all eight as
// zeros.
void Bca_Zero(real16& beta0, real16& beta1, real16& beta2, real16& C0, real16& C1, real16& alpha,
              real16& alpha2, real16& omega) {
  beta0 = 0;
  beta1 = 0;
  beta2 = 0;
  C0 = 0;
  C1 = 0;
  alpha = 0;
  alpha2 = 0;
  omega = 0;
}

// Expanding the terms gives back the Taylor form, because (T*T - Tr*Tr)/2 - Tr (T - Tr) equals (T
// - Tr)**2 / 2. For the Beta0 of NH4, CL (0.05482, 0.0006727, 0.000002944) at 10 K above Tr =
// 298.15 K, b = -0.0002050536, c = 0.052769464 and d = 0.008924736, so the result is 0.0616942.
real16 Param_FromTDerivs(real16 Tr, real16 T, real16 Xr, real16 dXr, real16 d2X) {
  const real16 a = T - Tr;
  // This is the slope at Tr less the part that d brings back through T*T. With d2X zero it is
  // plain dXr, d vanishes and the result is linear in T.
  const real16 b = dXr - Tr * d2X;
  const real16 c = Xr + a * b;
  const real16 d = (0.5Q * (T * T - Tr * Tr)) * d2X;
  return c + d;
}

namespace detail {
// Reached from the default case of a model routine, so it is a second check behind the block tests
// of the dispatchers, and it also catches direct calls with a wrong number. The word and the
// routine name are text for the message only.
void EqnNotRecognised(std::string_view word, int64 iEqnRef, std::string_view routine) {
  IO::write(iMsgUnit, "(/, 1X, A, A, A, I0, A, /, 1X, A, A, A, /, 1X, A)", "Error: the ", word,
            " equation reference number ", iEqnRef, " has not", "been recognised. Stop in routine ",
            routine, " (module", "ParamEquations_routines).");
  FatalStop();
}
} // namespace detail

namespace {

// Both ends belong to the block. The blocks of one type do not touch, so a number in a gap, such
// as 27 to 34 for type 1, matches none of them and is rejected.
bool InBlock(int64 iEqnRef, int64 lo, int64 hi) { return iEqnRef >= lo && iEqnRef <= hi; }

// Reports the type along with the number because absolute numbers are unique only within one
// parameter type. The callers rely on this not returning: it is what keeps a failed case from
// running on into the next one.
[[noreturn]] void NumberNotRecognised(int64 iEqnRef, int64 iParam, std::string_view typeName,
                                      std::string_view routine) {
  IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, A, A, A, /, 1X, A, A, A, /, 1X, A)",
            "Error: the value of the absolute equation reference number", "(", iEqnRef,
            ") for parameter type ", iParam, " (", typeName, ") is not",
            "recognised. Stop in routine ", routine, " (module", "ParamEquations_routines).");
  FatalStop();
}

// rangeText is printed and not tested. The case labels of the calling switch decide which types
// are accepted, so the two must be changed together.
[[noreturn]] void TypeNotServed(int64 iParam, std::string_view rangeText, std::string_view routine) {
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, A, A, A)", "Error: the parameter type (", iParam,
            ") should lie in the range", rangeText, ". Stop in routine ", routine,
            " (module ParamEquations_routines).");
  FatalStop();
}

} // namespace

// Sets no output itself; the chosen model routine does. The choice of block is not always the last
// step: 116 (H, SO4) goes to Bca_NRA, which passes it on to Bca_WM as equation 2.
void CalcEqn_BC_ca(int64 iEqnRef, real16 T, real16 P, real16& beta0, real16& beta1, real16& beta2,
                   real16& C0, real16& C1, real16& alpha, real16& alpha2, real16& omega) {
  if (InBlock(iEqnRef, 1, 26)) {
    Bca_WM(iEqnRef, T, P, beta0, beta1, beta2, C0, C1, alpha, alpha2, omega);
  } else if (InBlock(iEqnRef, 35, 92)) {
    Bca_PM(iEqnRef, T, P, beta0, beta1, beta2, C0, C1, alpha, alpha2, omega);
  } else if (InBlock(iEqnRef, 115, 142)) {
    Bca_NRA(iEqnRef, T, P, beta0, beta1, beta2, C0, C1, alpha, alpha2, omega);
  } else if (InBlock(iEqnRef, 165, 204)) {
    Bca_TrMM(iEqnRef, T, P, beta0, beta1, beta2, C0, C1, alpha, alpha2, omega);
  } else {
    // Writes its own message because there is no iParam here to report, this routine serving type
    // 1 alone.
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, A, A, /, 1X, A)",
              "Error: the value of the absolute equation reference number", "(", iEqnRef,
              ") is not recognised. Stop in routine ", "CalcEqn_BC_ca", " (module",
              "ParamEquations_routines).");
    FatalStop();
  }
}

// The type is selected first and then the block, since the same number means different equations
// in different types: 65 is a psi_cca of model 2 for type 3, but SO4, OH of model 3 for type 4.
void CalcEqn_theta_psi(int64 iEqnRef, int64 iParam, real16 T, real16 P, real16& value) {
  constexpr std::string_view routine = "CalcEqn_theta_psi";
  switch (iParam) {
  case 2:
    if (InBlock(iEqnRef, 1, 20)) return Theta_cc_WM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 35, 53)) return Theta_cc_PM(iEqnRef, T, P, value);
    // The bounds must agree with the case labels of the model routine. Theta_cc_NRA holds all of
    // 85 to 111, and some of these, such as 89, are valid equations whose value is zero, not
    // errors.
    if (InBlock(iEqnRef, 85, 111)) return Theta_cc_NRA(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 135, 146)) return Theta_cc_TrMM(iEqnRef, T, P, value);
    NumberNotRecognised(iEqnRef, iParam, "theta_cc", routine);
  case 3:
    if (InBlock(iEqnRef, 1, 56)) return Psi_cca_WM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 65, 106)) return Psi_cca_PM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 130, 214)) return Psi_cca_NRA(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 235, 248)) return Psi_cca_TrMM(iEqnRef, T, P, value);
    NumberNotRecognised(iEqnRef, iParam, "psi_cca", routine);
  case 4:
    if (InBlock(iEqnRef, 1, 5)) return Theta_aa_WM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 10, 23)) return Theta_aa_PM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 61, 65)) return Theta_aa_NRA(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 95, 100)) return Theta_aa_TrMM(iEqnRef, T, P, value);
    NumberNotRecognised(iEqnRef, iParam, "theta_aa", routine);
  case 5:
    if (InBlock(iEqnRef, 1, 29)) return Psi_aac_WM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 45, 69)) return Psi_aac_PM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 101, 133)) return Psi_aac_NRA(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 165, 176)) return Psi_aac_TrMM(iEqnRef, T, P, value);
    NumberNotRecognised(iEqnRef, iParam, "psi_aac", routine);
  default:
    TypeNotServed(iParam, "2 to 5", routine);
  }
}

void CalcEqn_theta_S(int64 iEqnRef, int64 iParam, real16 /*T*/, real16 /*P*/, real16& theta,
                     real16& alpha) {
  constexpr std::string_view routine = "CalcEqn_theta_S";
  // Zeroed before the switch, so that the return for -999 leaves both outputs defined.
  theta = 0;
  alpha = 0;
  switch (iParam) {
  case 2:
    // -999 is the one number accepted here; every other one, 0 included, ends the run.
    if (iEqnRef == -999) return;
    NumberNotRecognised(iEqnRef, iParam, "theta_cc_S", routine);
  case 4:
    if (iEqnRef == -999) return;
    NumberNotRecognised(iEqnRef, iParam, "theta_aa_S", routine);
  default:
    TypeNotServed(iParam, "2 or 4", routine);
  }
}

// The blocks of types 9 and 10 overlap, so iParam must match the number: 51 gives 0.00089 (NH3,
// TRISH) as type 9 and 0.08245 (TRIS, SO4) as type 10.
void CalcEqn_lambda_ni_eta_nca(int64 iEqnRef, int64 iParam, real16 T, real16 P, real16& value) {
  constexpr std::string_view routine = "CalcEqn_lambda_ni_eta_nca";
  switch (iParam) {
  case 9:
    if (InBlock(iEqnRef, 1, 6)) return Lambda_nc_WM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 10, 21)) return Lambda_nc_PM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 40, 51)) return lambda_nc_NRA(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 75, 85)) return Lambda_nc_TrMM(iEqnRef, T, P, value);
    NumberNotRecognised(iEqnRef, iParam, "lambda_nc", routine);
  case 10:
    if (InBlock(iEqnRef, 1, 3)) return Lambda_na_WM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 10, 24)) return Lambda_na_PM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 50, 55)) return lambda_na_NRA(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 75, 78)) return Lambda_na_TrMM(iEqnRef, T, P, value);
    NumberNotRecognised(iEqnRef, iParam, "lambda_na", routine);
  case 11:
    if (InBlock(iEqnRef, 1, 11)) return Eta_nca_WM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 15, 23)) return Eta_nca_PM(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 40, 66)) return Eta_nca_NRA(iEqnRef, T, P, value);
    if (InBlock(iEqnRef, 85, 92)) return Eta_nca_TrMM(iEqnRef, T, P, value);
    NumberNotRecognised(iEqnRef, iParam, "eta_nca", routine);
  default:
    TypeNotServed(iParam, "9 to 11", routine);
  }
}

// The types served here are not contiguous: 9 to 14 belong to other dispatchers and end the run if
// passed in.
void CalcEqn_lambda_mu_all_n(int64 iEqnRef, int64 iParam, real16 T, real16 P, real16& value) {
  constexpr std::string_view routine = "CalcEqn_lambda_mu_all_n";
  switch (iParam) {
  case 6:
    if (iEqnRef == 1) return Lambda_n2_WM(iEqnRef, T, P, value);
    if (iEqnRef == -999) return Lambda_n2_PM(iEqnRef, T, P, value);
    // Single numbers are compared instead of a block: 15 is TRIS and 16 is NH3, the two cases of
    // lambda_n2_NRA.
    if (iEqnRef == 15 || iEqnRef == 16) return lambda_n2_NRA(iEqnRef, T, P, value);
    NumberNotRecognised(iEqnRef, iParam, "lambda_n2", routine);
  case 7:
    if (iEqnRef == 1) return Mu_n3_WM(iEqnRef, T, P, value);
    // Only models 1 and 3 have a mu_n3 routine, and -999 is not accepted for this type.
    if (iEqnRef == 5 || iEqnRef == 6) return Mu_n3_NRA(iEqnRef, T, P, value);
    NumberNotRecognised(iEqnRef, iParam, "mu_n3", routine);
  case 8:
    if (iEqnRef == -999) return;
    NumberNotRecognised(iEqnRef, iParam, "lambda_nn", routine);
  case 15:
    if (iEqnRef == -999) return;
    NumberNotRecognised(iEqnRef, iParam, "mu_n2n", routine);
  case 16:
    if (iEqnRef == -999) return;
    NumberNotRecognised(iEqnRef, iParam, "mu_nnn", routine);
  default:
    TypeNotServed(iParam, "6 - 8, 15, or 16", routine);
  }
}

// With no equation to evaluate, T and P are unused and the result is zero whenever the call
// returns.
void CalcEqn_mu_n2i_nni(int64 iEqnRef, int64 iParam, real16 /*T*/, real16 /*P*/, real16& value) {
  constexpr std::string_view routine = "CalcEqn_mu_n2i_nni";
  value = 0;
  std::string_view name;
  switch (iParam) {
  case 17: name = "mu_n2c"; break;
  case 18: name = "mu_nnc"; break;
  case 19: name = "mu_n2a"; break;
  case 20: name = "mu_nna"; break;
  // The type is checked before the number, so a wrong type ends the run even with -999. As this
  // does not return, name is set by the time the number is tested.
  default: TypeNotServed(iParam, "17 to 20", routine);
  }
  if (iEqnRef != -999) NumberNotRecognised(iEqnRef, iParam, name, routine);
}

// Adding a first equation for one of these types needs a branch of its own before the final test,
// which rejects every number but -999 for all four types alike.
void CalcEqn_nu_ni2_nii(int64 iEqnRef, int64 iParam, real16 /*T*/, real16 /*P*/, real16& value) {
  constexpr std::string_view routine = "CalcEqn_nu_ni2_nii";
  value = 0;
  std::string_view name;
  switch (iParam) {
  case 21: name = "nu_nc2"; break;
  case 22: name = "nu_ncc"; break;
  case 23: name = "nu_na2"; break;
  case 24: name = "nu_naa"; break;
  default: TypeNotServed(iParam, "21 to 24", routine);
  }
  if (iEqnRef != -999) NumberNotRecognised(iEqnRef, iParam, name, routine);
}

void CalcEqn_lambdaStar_all(int64 iEqnRef, int64 iParam, real16 /*T*/, real16 /*P*/, real16& value,
                            real16& alpha) {
  constexpr std::string_view routine = "CalcEqn_lambdaStar_all";
  // Both outputs are cleared ahead of the checks, so an accepted call returns a zero coefficient
  // together with a zero alpha.
  value = 0;
  alpha = 0;
  std::string_view name;
  switch (iParam) {
  case 12: name = "lambdaStar_nc"; break;
  case 13: name = "lambdaStar_na"; break;
  case 14: name = "lambdaStar_nn"; break;
  default: TypeNotServed(iParam, "12 to 14", routine);
  }
  if (iEqnRef != -999) NumberNotRecognised(iEqnRef, iParam, name, routine);
}

} // namespace ParamEquations_routines

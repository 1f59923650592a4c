// ParamEquations_reference.cpp
#include "params/ParamEquations_reference.hpp"

#include "catalogue/FillParamEqns_routines.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "params/Diagnostics_routines.hpp"
#include "species/Utility_routines.hpp"

namespace ParamEquations_reference {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;

namespace {

//! Name and species count of each parameter type, 1..24.
struct TypeInfo {
  // Used in messages to name the parameter type.
  std::string_view Name;
  // Number of species that a search in this section must supply; find_iEqnRef compares the
  // caller's array with it.
  int64 nSpecies;
};
// Row order is the parameter numbering, offset by one: type 11 is Types[10], eta_nca with 3
// species. It has to stay in step with the cases of SectionOf, or a section would be searched with
// another type's species count.
constexpr TypeInfo Types[24] = {
    {"BC_ca", 2},         {"theta_cc", 2},      {"psi_cca", 3},   {"theta_aa", 2},  {"psi_aac", 3},
    {"lambda_n2", 1},     {"mu_n3", 1},         {"lambda_nn", 2}, {"lambda_nc", 2}, {"lambda_na", 2},
    {"eta_nca", 3},       {"lambdaStar_nc", 2}, {"lambdaStar_na", 2}, {"lambdaStar_n2", 1}, {"mu_n2n", 2},
    {"mu_nnn", 3},        {"mu_n2c", 2},        {"mu_nnc", 3},    {"mu_n2a", 2},    {"mu_nna", 3},
    {"nu_nc2", 2},        {"nu_ncc", 3},        {"nu_na2", 2},    {"nu_naa", 3},
};

} // namespace

// The one place that ties a parameter number to its section of ParamEqns. The searches and the
// diagnostics report all go through it.
EqnSection SectionOf(int64 iParam) {
  ParamEqnsSections& e = ParamEqns;
  switch (iParam) {
    case 1: return e.BC_ca;
    case 2: return e.theta_cc;
    case 3: return e.psi_cca;
    case 4: return e.theta_aa;
    case 5: return e.psi_aac;
    case 6: return e.lambda_n2;
    case 7: return e.mu_n3;
    case 8: return e.lambda_nn;
    case 9: return e.lambda_nc;
    case 10: return e.lambda_na;
    case 11: return e.eta_nca;
    case 12: return e.lambdaStar_nc;
    case 13: return e.lambdaStar_na;
    case 14: return e.lambdaStar_n2;
    case 15: return e.mu_n2n;
    case 16: return e.mu_nnn;
    case 17: return e.mu_n2c;
    case 18: return e.mu_nnc;
    case 19: return e.mu_n2a;
    case 20: return e.mu_nna;
    case 21: return e.nu_nc2;
    case 22: return e.nu_ncc;
    case 23: return e.nu_na2;
    default: return e.nu_naa;  // 24; callers keep iParam in 1..24
  }
}

// Has no range test of its own; iParam must be in 1 to 24, as get_iEqnRef ensures before it calls.
std::string_view SectionName(int64 iParam) { return Types[iParam - 1].Name; }

int64 nSpeciesOf(int64 iParam) { return Types[iParam - 1].nSpecies; }

// Has to run before any lookup, since find_iEqnRef and get_ParamEquation search the records that
// the builders put in place.
void InitParamEqns() {
  using namespace FillParamEqns_routines;
  // The empty sections (lambda_nn and types 12 to 24) keep their default records.
  FillParamEqns_BC_ca(ParamEqns.BC_ca);
  FillParamEqns_theta_cc(ParamEqns.theta_cc);
  FillParamEqns_psi_cca(ParamEqns.psi_cca);
  FillParamEqns_theta_aa(ParamEqns.theta_aa);
  FillParamEqns_psi_aac(ParamEqns.psi_aac);
  // One builder fills both sections.
  FillParamEqns_lambda_n2_mu_n3(ParamEqns.lambda_n2, ParamEqns.mu_n3);
  FillParamEqns_lambda_nc(ParamEqns.lambda_nc);
  FillParamEqns_lambda_na(ParamEqns.lambda_na);
  // lambda_nn has no records; its builder would change nothing.
  constexpr bool lFillLambda_nn = false;
  if (lFillLambda_nn) FillParamEqns_lambda_nn(ParamEqns.lambda_nn);
  FillParamEqns_eta_nca(ParamEqns.eta_nca);
  // Comes last because the report compares records across whole sections and would miss repeats in
  // any that were not yet filled.
  if (DiagnosticFlags_routines::lPrintInteractSame) Diagnostics_routines::Print_AllInteractSame();
}

// Tests the type, then hands find_iEqnRef the section, name and species count that belong to it.
// The test must come first because the table lookups index directly by iParam.
int64 get_iEqnRef(std::span<const int64> iSpeciesRef, int64 iEqn, int64 iParam) {
  if (iParam < 1 || iParam > 24) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I4, A, /, 1X, A, I2, A, /, 1X, A)",
              "Error: the Pitzer parameter type that has been input", "(", iParam,
              ") is not recognised. It is outside the permitted", "range of 1 to ", int64{24},
              ". Stop in routine get_iEqnRef (module", "ParamEquations_reference).");
    FatalStop();
  }
  return find_iEqnRef(SectionOf(iParam), SectionName(iParam), nSpeciesOf(iParam), iSpeciesRef, iEqn, iParam);
}

// Finds a record by its species and its iEqn. Here iSpeciesRef holds catalogue reference numbers,
// not positions in the current system.
int64 find_iEqnRef(EqnSection Eqns, std::string_view Name, int64 nSpecies, std::span<const int64> iSpeciesRef,
                   int64 iEqn, int64 iParam) {
  const int64 size = static_cast<int64>(iSpeciesRef.size());
  // Ensures that the two species sets compared in the loop have equal length.
  if (size != nSpecies) {
    IO::write(iMsgUnit, "(/, 1X, A, I2, A, /, 1X, A, I2, 3A, /, 1X, A, I2, A, /, 1X, A)",
              "Error: the size of argument iSpeciesRef (", size, ") for Pitzer", "parameter number ", iParam, " (",
              Name, ") is not equal to the number", "of interacting species (", nSpecies,
              "). This should not occur. Stop", "in routine find_iEqnRef (module ParamEquations_reference).");
    FatalStop();
  }
  for (int64 i = 1; i <= Eqns.size(); ++i) {
    const ParamEqn& Eqn = Eqns(i);
    // Species alone may fit several records, so iEqn has to agree too: of two records for one set
    // with iEqn 1 and 2, a search for 2 passes over the first.
    if (Utility_routines::sameSpecies(Eqn.iSpeciesRef.first(nSpecies), iSpeciesRef, iParam) && Eqn.iEqn == iEqn) return Eqn.iEqnRef;
  }
  // No match is a normal outcome here and is left to the caller, whereas get_ParamEquation ends
  // the run.
  return 0;
}

// Returns the record by value, so callers can replace its species numbers, as the system's
// equation list does, while the catalogue stays unchanged.
ParamEqn get_ParamEquation(int64 iParam, int64 iEqnRef) {
  if (iParam < 1 || iParam > 24) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A, I2, A, /, 1X, A)",
              "Error: the Pitzer parameter type that has been input", "(", iParam,
              ") is not recognised. It is outside the permitted", "range of 1 to ", int64{24},
              ". Stop in routine get_ParamEquation", "(module ParamEquations_reference).");
    FatalStop();
  }
  const EqnSection Eqns = SectionOf(iParam);
  // The first record with the number is taken, so a reference number must be unique within its
  // section; the same number may occur again under another type.
  for (int64 i = 1; i <= Eqns.size(); ++i)
    if (Eqns(i).iEqnRef == iEqnRef) return Eqns(i);
  // Reached only when the whole section has been searched without a match, which includes every
  // request to an empty section.
  IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, A)",
            "Error: the requested parameter description for parameter", "type ", iParam,
            " and equation reference number ", iEqnRef, " has not", "been found in the ParamEqns structure. Stop in routine",
            "get_ParamEquation (module ParamEquations_reference).");
  FatalStop();
}

} // namespace ParamEquations_reference

// ParamEquations_reference.hpp
// The built-in catalogue of Pitzer-parameter equations: one section of records per parameter
// type (24 types, 687 records), filled once at start-up from the section builders, and the two
// lookups: the absolute number of a species set and relative number, and the whole record of an
// absolute number.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "catalogue/FillParamEqns_routines.hpp"
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace ParamEquations_reference {

// The record types and the completion of a section belong to the catalogue, which fills them.
using FillParamEqns_routines::AssignEqns_parts;
using FillParamEqns_routines::EqnSection;
using FillParamEqns_routines::ParamEqn;

//! The catalogue: one section per parameter type, in this declared order.
struct ParamEqnsSections {
  FixedArray<ParamEqn, 3> lambda_n2;      //!< type 6
  FixedArray<ParamEqn, 0> lambdaStar_n2;  //!< type 14
  FixedArray<ParamEqn, 3> mu_n3;          //!< type 7
  FixedArray<ParamEqn, 152> BC_ca;        //!< type 1
  FixedArray<ParamEqn, 78> theta_cc;      //!< type 2
  FixedArray<ParamEqn, 30> theta_aa;      //!< type 4
  FixedArray<ParamEqn, 0> lambda_nn;      //!< type 8
  FixedArray<ParamEqn, 42> lambda_nc;     //!< type 9
  FixedArray<ParamEqn, 28> lambda_na;     //!< type 10
  FixedArray<ParamEqn, 0> lambdaStar_nc;  //!< type 12
  FixedArray<ParamEqn, 0> lambdaStar_na;  //!< type 13
  FixedArray<ParamEqn, 0> mu_n2n;         //!< type 15
  FixedArray<ParamEqn, 0> mu_n2c;         //!< type 17
  FixedArray<ParamEqn, 0> mu_n2a;         //!< type 19
  FixedArray<ParamEqn, 0> nu_nc2;         //!< type 21
  FixedArray<ParamEqn, 0> nu_na2;         //!< type 23
  FixedArray<ParamEqn, 197> psi_cca;      //!< type 3
  FixedArray<ParamEqn, 99> psi_aac;       //!< type 5
  FixedArray<ParamEqn, 0> mu_nnn;         //!< type 16
  FixedArray<ParamEqn, 55> eta_nca;       //!< type 11
  FixedArray<ParamEqn, 0> mu_nnc;         //!< type 18
  FixedArray<ParamEqn, 0> mu_nna;         //!< type 20
  FixedArray<ParamEqn, 0> nu_ncc;         //!< type 22
  FixedArray<ParamEqn, 0> nu_naa;         //!< type 24
};

//! The catalogue; every record the default until InitParamEqns fills it at start-up, read-only
//! afterwards.
inline ParamEqnsSections ParamEqns;

//! Section of parameter type iParam (1..24) and its name ("BC_ca", "lambdaStar_n2", ...).
EqnSection SectionOf(int64 iParam);
std::string_view SectionName(int64 iParam);
//! Number of interacting species of parameter type iParam (1..24).
int64 nSpeciesOf(int64 iParam);

//! Fills the whole catalogue; needs the reference species lists. Ends with the report of the
//! repeated interactions when lPrintInteractSame is set.
void InitParamEqns();

//! Absolute number of the first record of type iParam whose species are iSpeciesRef (reference
//! numbers in the order of the type's species types, as sameSpecies matches them) and whose
//! relative number is iEqn; 0 when there is none.
int64 get_iEqnRef(std::span<const int64> iSpeciesRef, int64 iEqn, int64 iParam);

//! The search of one section behind get_iEqnRef; Name serves the size message only.
int64 find_iEqnRef(EqnSection Eqns, std::string_view Name, int64 nSpecies, std::span<const int64> iSpeciesRef,
                   int64 iEqn, int64 iParam);

//! Copy of the record of type iParam whose absolute number is iEqnRef; a number the section does
//! not hold ends the run.
ParamEqn get_ParamEquation(int64 iParam, int64 iEqnRef);

} // namespace ParamEquations_reference

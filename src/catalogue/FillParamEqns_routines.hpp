// FillParamEqns_routines.hpp
// The records of the built-in equation catalogue and its section builders. Each builder holds
// its section's records as a constant table in element order and fills the section by one
// scheme: every element to the default record, element k from row k, then the completion of the
// section (AssignEqns_parts). The flags are kept as the tables give them, also where they
// disagree with the form of the equation: the reports print them and no evaluation reads them.
#pragma once
#include <span>
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace FillParamEqns_routines {

//! One catalogue equation. Places beyond nSpecies hold 0 and blank symbols.
struct ParamEqn {
  int64 iEqnRef = 0;   //!< absolute equation number within the parameter type; unique in a section
  int64 iEqn = 0;      //!< relative number 1..4, the equation set: 1 _WM, 2 _PM, 3 _NRA, 4 _TrMM
  int64 iParam = 0;    //!< parameter type 1..24
  bool lEqnT = false;  //!< marked temperature-dependent; descriptive, shown by the reports only
  bool lEqnP = false;  //!< marked pressure-dependent; descriptive in the same way
  bool lSym = false;   //!< symmetrical-mixing theta; false in every built-in record
  int64 nSpecies = 0;  //!< number of interacting species, 1..3
  FixedArray<int64, 3> iSpeciesRef;        //!< reference number of each species in its list
  FixedArray<int64, 3> iType;              //!< species type: 1 cation, 2 anion, 3 neutral
  FixedArray<std::string, 3> SpeciesName;  //!< upper-case symbols, held without trailing blanks
};

//! A section of the catalogue as routines receive it: records 1..size().
class EqnSection {
 public:
  template <int64 N>
  EqnSection(FixedArray<ParamEqn, N>& a) : p_(a.begin()), n_(N) {}
  // The one 0-based seam of the view.
  ParamEqn& operator()(int64 i) const {
    BRINOVA_ARRAY_CHECK(1, i, 1, n_);
    return p_[i - 1];
  }
  int64 size() const { return n_; }

 private:
  ParamEqn* p_;
  int64 n_;
};

//! One row of a section table: the parts of a record that its builder writes.
struct CatalogueRow {
  int64 iEqnRef;
  int64 iEqn;
  bool lEqnT;
  bool lEqnP;
  const char* SpeciesName[3];  //!< in the order of the type's species types; "" beyond nSpecies
  bool lSym = false;
};

//! The constant tables, one source file each; element k of a section from row k.
std::span<const CatalogueRow, 152> Rows_BC_ca();
std::span<const CatalogueRow, 78> Rows_theta_cc();
std::span<const CatalogueRow, 197> Rows_psi_cca();
std::span<const CatalogueRow, 30> Rows_theta_aa();
std::span<const CatalogueRow, 99> Rows_psi_aac();
std::span<const CatalogueRow, 3> Rows_lambda_n2();
std::span<const CatalogueRow, 3> Rows_mu_n3();
std::span<const CatalogueRow, 42> Rows_lambda_nc();
std::span<const CatalogueRow, 28> Rows_lambda_na();
std::span<const CatalogueRow, 55> Rows_eta_nca();

//! Sets every element of a section to the default record.
void SetDefault(EqnSection Eqns);
//! Element k from row k, k = 1..size of Rows; every component the row does not give is the default.
void CopyRows(EqnSection Eqns, std::span<const CatalogueRow> Rows);
//! Completes a section after its builder: parameter type, species count and types of every
//! record, the check for a repeated absolute number (fatal stop) and the reference numbers of the
//! symbols (a symbol the reference lists lack ends the run with the plain stop).
//!   Eqns      inout  the section
//!   iParam    in     its parameter type
//!   nSpecies  in     the type's species count
//!   iTypes    in     the type's species types; places beyond nSpecies not read
void AssignEqns_parts(EqnSection Eqns, int64 iParam, int64 nSpecies, const FixedArray<int64, 3>& iTypes);
//! The whole scheme for one section: SetDefault, CopyRows, AssignEqns_parts.
void FillSection(EqnSection Eqns, std::span<const CatalogueRow> Rows, int64 iParam, int64 nSpecies,
                 const FixedArray<int64, 3>& iTypes);

//! The builders, in the order InitParamEqns calls them; each receives its own section.
void FillParamEqns_BC_ca(FixedArray<ParamEqn, 152>& Eqns);     // type 1: cation, anion
void FillParamEqns_theta_cc(FixedArray<ParamEqn, 78>& Eqns);   // type 2: cation, cation
void FillParamEqns_psi_cca(FixedArray<ParamEqn, 197>& Eqns);   // type 3: cation, cation, anion
void FillParamEqns_theta_aa(FixedArray<ParamEqn, 30>& Eqns);   // type 4: anion, anion
void FillParamEqns_psi_aac(FixedArray<ParamEqn, 99>& Eqns);    // type 5: anion, anion, cation
//! Types 6 and 7 (one neutral each): both sections to the default first, then lambda_n2 is
//! completed before the first mu_n3 record is written.
void FillParamEqns_lambda_n2_mu_n3(FixedArray<ParamEqn, 3>& lambda_n2, FixedArray<ParamEqn, 3>& mu_n3);
void FillParamEqns_lambda_nc(FixedArray<ParamEqn, 42>& Eqns);  // type 9: neutral, cation
void FillParamEqns_lambda_na(FixedArray<ParamEqn, 28>& Eqns);  // type 10: neutral, anion
void FillParamEqns_eta_nca(FixedArray<ParamEqn, 55>& Eqns);    // type 11: neutral, cation, anion
//! Type 8 (neutral, neutral): the section has no records, so the builder changes nothing;
//! InitParamEqns keeps its call switched off.
void FillParamEqns_lambda_nn(FixedArray<ParamEqn, 0>& Eqns);

} // namespace FillParamEqns_routines

// FillParamEqns_routines.cpp
// The one fill scheme of the section builders, and the builders, each giving its table, its
// parameter type, species count and species types.
#include "catalogue/FillParamEqns_routines.hpp"

namespace FillParamEqns_routines {

void SetDefault(EqnSection Eqns) {
  for (int64 i = 1; i <= Eqns.size(); ++i) Eqns(i) = ParamEqn{};
}

void CopyRows(EqnSection Eqns, std::span<const CatalogueRow> Rows) {
  int64 k = 0;
  for (const CatalogueRow& Row : Rows) {
    ParamEqn& Eqn = Eqns(++k);
    Eqn = ParamEqn{};
    Eqn.iEqnRef = Row.iEqnRef;
    Eqn.iEqn = Row.iEqn;
    Eqn.lEqnT = Row.lEqnT;
    Eqn.lEqnP = Row.lEqnP;
    Eqn.lSym = Row.lSym;
    for (int64 l = 1; l <= 3; ++l) Eqn.SpeciesName(l) = Row.SpeciesName[l - 1];
  }
}

void FillSection(EqnSection Eqns, std::span<const CatalogueRow> Rows, int64 iParam, int64 nSpecies,
                 const FixedArray<int64, 3>& iTypes) {
  SetDefault(Eqns);
  CopyRows(Eqns, Rows);
  ParamEquations_reference::AssignEqns_parts(Eqns, iParam, nSpecies, iTypes);
}

void FillParamEqns_BC_ca(FixedArray<ParamEqn, 152>& Eqns) {
  FillSection(Eqns, Rows_BC_ca(), 1, 2, FixedArray<int64, 3>{{1, 2, 0}});
}

void FillParamEqns_theta_cc(FixedArray<ParamEqn, 78>& Eqns) {
  FillSection(Eqns, Rows_theta_cc(), 2, 2, FixedArray<int64, 3>{{1, 1, 0}});
}

void FillParamEqns_psi_cca(FixedArray<ParamEqn, 197>& Eqns) {
  FillSection(Eqns, Rows_psi_cca(), 3, 3, FixedArray<int64, 3>{{1, 1, 2}});
}

void FillParamEqns_theta_aa(FixedArray<ParamEqn, 30>& Eqns) {
  FillSection(Eqns, Rows_theta_aa(), 4, 2, FixedArray<int64, 3>{{2, 2, 0}});
}

void FillParamEqns_psi_aac(FixedArray<ParamEqn, 99>& Eqns) {
  FillSection(Eqns, Rows_psi_aac(), 5, 3, FixedArray<int64, 3>{{2, 2, 1}});
}

void FillParamEqns_lambda_n2_mu_n3(FixedArray<ParamEqn, 3>& lambda_n2, FixedArray<ParamEqn, 3>& mu_n3) {
  SetDefault(lambda_n2);
  SetDefault(mu_n3);
  CopyRows(lambda_n2, Rows_lambda_n2());
  ParamEquations_reference::AssignEqns_parts(lambda_n2, 6, 1, FixedArray<int64, 3>{{3, 0, 0}});
  CopyRows(mu_n3, Rows_mu_n3());
  ParamEquations_reference::AssignEqns_parts(mu_n3, 7, 1, FixedArray<int64, 3>{{3, 0, 0}});
}

void FillParamEqns_lambda_nc(FixedArray<ParamEqn, 42>& Eqns) {
  FillSection(Eqns, Rows_lambda_nc(), 9, 2, FixedArray<int64, 3>{{3, 1, 0}});
}

void FillParamEqns_lambda_na(FixedArray<ParamEqn, 28>& Eqns) {
  FillSection(Eqns, Rows_lambda_na(), 10, 2, FixedArray<int64, 3>{{3, 2, 0}});
}

void FillParamEqns_eta_nca(FixedArray<ParamEqn, 55>& Eqns) {
  FillSection(Eqns, Rows_eta_nca(), 11, 3, FixedArray<int64, 3>{{3, 1, 2}});
}

} // namespace FillParamEqns_routines

// FillParamEqns_lambda_n2_mu_n3.cpp
// Catalogue sections lambda_n2 (type 6) and mu_n3 (type 7): a neutral species with itself,
// 3 records each.
#include "catalogue/FillParamEqns_routines.hpp"

namespace FillParamEqns_routines {

namespace {

//! lambda_n2: iEqnRef, iEqn, lEqnT, lEqnP, symbols (neutral); element k in the comment.
constexpr CatalogueRow Table_lambda_n2[3] = {
    {1, 1, false, false, {"TRIS", "", ""}},   // 1
    {15, 3, false, false, {"TRIS", "", ""}},  // 2
    {16, 3, true, false, {"NH3", "", ""}},    // 3
};

//! mu_n3: iEqnRef, iEqn, lEqnT, lEqnP, symbols (neutral); element k in the comment.
constexpr CatalogueRow Table_mu_n3[3] = {
    {1, 1, false, false, {"TRIS", "", ""}},  // 1
    {5, 3, false, false, {"TRIS", "", ""}},  // 2
    {6, 3, false, false, {"NH3", "", ""}},   // 3
};

} // namespace

std::span<const CatalogueRow, 3> Rows_lambda_n2() { return Table_lambda_n2; }
std::span<const CatalogueRow, 3> Rows_mu_n3() { return Table_mu_n3; }

} // namespace FillParamEqns_routines

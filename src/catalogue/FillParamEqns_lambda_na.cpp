// FillParamEqns_lambda_na.cpp
// Catalogue section lambda_na (type 10): lambda of a neutral species with an anion, 28 records.
#include "catalogue/FillParamEqns_routines.hpp"

namespace FillParamEqns_routines {

namespace {

//! lambda_na: iEqnRef, iEqn, lEqnT, lEqnP, symbols (neutral, anion); element k in the comment.
constexpr CatalogueRow Rows[28] = {
    {1, 1, false, false, {"TRIS", "CL", ""}},     // 1
    {2, 1, false, false, {"TRIS", "SO4", ""}},    // 2
    {3, 1, false, false, {"TRIS", "OH", ""}},     // 3
    {10, 2, true, false, {"CO2", "CL", ""}},      // 4
    {11, 2, true, false, {"CO2", "SO4", ""}},     // 5
    {12, 2, false, false, {"CO2", "BR", ""}},     // 6
    {13, 2, false, false, {"CO2", "HCO3", ""}},   // 7
    {14, 2, false, false, {"CO2", "CO3", ""}},    // 8
    {15, 2, false, false, {"BOH3", "CL", ""}},    // 9
    {16, 2, false, false, {"BOH3", "SO4", ""}},   // 10
    {17, 2, false, false, {"BOH3", "BR", ""}},    // 11
    {18, 2, false, false, {"BOH3", "HCO3", ""}},  // 12
    {19, 2, false, false, {"BOH3", "CO3", ""}},   // 13
    {20, 2, false, false, {"HF", "CL", ""}},      // 14
    {21, 2, false, false, {"MGCO3", "CL", ""}},   // 15
    {22, 2, false, false, {"MGCO3", "SO4", ""}},  // 16
    {23, 2, false, false, {"CACO3", "CL", ""}},   // 17
    {24, 2, false, false, {"CACO3", "SO4", ""}},  // 18
    {50, 3, false, false, {"TRIS", "CL", ""}},    // 19
    {51, 3, false, false, {"TRIS", "SO4", ""}},   // 20
    {52, 3, false, false, {"TRIS", "OH", ""}},    // 21
    {53, 3, false, false, {"NH3", "CL", ""}},     // 22
    {54, 3, false, false, {"NH3", "SO4", ""}},    // 23
    {55, 3, false, false, {"NH3", "OH", ""}},     // 24
    {75, 4, false, false, {"PBCL2", "CL", ""}},   // 25
    {76, 4, false, false, {"PBCO3", "CL", ""}},   // 26
    {77, 4, false, false, {"SIOH4", "CL", ""}},   // 27
    {78, 4, false, false, {"SIOH4", "SO4", ""}},  // 28
};

} // namespace

// Rows has internal linkage through the unnamed namespace, which lets other section sources use
// the same name for their own tables; two of them joined in one translation unit would clash.
// Numbers count within a section: 15 is BOH3 with CL here but CO2, H, CL in eta_nca, so a number
// needs its section beside it. They ascend with gaps: elements 4-18 are number minus 6, 19-24
// number minus 31, and 25-28 number minus 50, so number 50 is element 19, index 18. A row inserted
// midway shifts the element of each later row, while their numbers stay.
std::span<const CatalogueRow, 28> Rows_lambda_na() { return Rows; }

} // namespace FillParamEqns_routines

// FillParamEqns_lambda_nc.cpp
// Catalogue section lambda_nc (type 9): lambda of a neutral species with a cation, 42 records.
#include "catalogue/FillParamEqns_routines.hpp"

namespace FillParamEqns_routines {

namespace {

//! lambda_nc: iEqnRef, iEqn, lEqnT, lEqnP, symbols (neutral, cation); element k in the comment.
// Out of number order: element 31 (number 21, relative number 2) follows those of 3.
// Number 52 (NH3 with NH4) is in no model list; only the master file can name it.
constexpr CatalogueRow Rows[42] = {
    {1, 1, false, false, {"TRIS", "NA", ""}},       // 1
    {2, 1, false, false, {"TRIS", "MG", ""}},       // 2
    {3, 1, false, false, {"TRIS", "CA", ""}},       // 3
    {4, 1, false, false, {"TRIS", "K", ""}},        // 4
    {5, 1, false, false, {"TRIS", "MGOH", ""}},     // 5
    {6, 1, false, false, {"TRIS", "TRISH", ""}},    // 6
    {10, 2, true, false, {"CO2", "NA", ""}},        // 7
    {11, 2, true, false, {"CO2", "MG", ""}},        // 8
    {12, 2, true, false, {"CO2", "CA", ""}},        // 9
    {13, 2, true, false, {"CO2", "K", ""}},         // 10
    {14, 2, false, false, {"BOH3", "NA", ""}},      // 11
    {15, 2, false, false, {"BOH3", "MG", ""}},      // 12
    {16, 2, false, false, {"BOH3", "CA", ""}},      // 13
    {17, 2, false, false, {"BOH3", "K", ""}},       // 14
    {18, 2, false, false, {"HF", "NA", ""}},        // 15
    {19, 2, false, false, {"HF", "MG", ""}},        // 16
    {20, 2, false, false, {"HF", "CA", ""}},        // 17
    {40, 3, false, false, {"TRIS", "NA", ""}},      // 18
    {41, 3, false, false, {"TRIS", "MG", ""}},      // 19
    {42, 3, false, false, {"TRIS", "CA", ""}},      // 20
    {43, 3, false, false, {"TRIS", "K", ""}},       // 21
    {44, 3, false, false, {"TRIS", "MGOH", ""}},    // 22
    {45, 3, false, false, {"TRIS", "TRISH", ""}},   // 23
    {46, 3, false, false, {"TRIS", "NH4", ""}},     // 24
    {47, 3, false, false, {"NH3", "NA", ""}},       // 25
    {48, 3, false, false, {"NH3", "MG", ""}},       // 26
    {49, 3, false, false, {"NH3", "CA", ""}},       // 27
    {50, 3, false, false, {"NH3", "K", ""}},        // 28
    {51, 3, false, false, {"NH3", "TRISH", ""}},    // 29
    {52, 3, false, false, {"NH3", "NH4", ""}},      // 30
    {21, 2, false, false, {"MGCO3", "NA", ""}},     // 31
    {75, 4, false, false, {"CDOH2", "NA", ""}},     // 32
    {76, 4, false, false, {"CU[2]OH2", "NA", ""}},  // 33
    {77, 4, false, false, {"CU[2]CO3", "NA", ""}},  // 34
    {78, 4, false, false, {"FE[3]OH3", "NA", ""}},  // 35
    {79, 4, false, false, {"MNCO3", "NA", ""}},     // 36
    {80, 4, false, false, {"PBCL2", "NA", ""}},     // 37
    {81, 4, false, false, {"SIOH4", "NA", ""}},     // 38
    {82, 4, false, false, {"SIOH4", "MG", ""}},     // 39
    {83, 4, false, false, {"SIOH4", "CA", ""}},     // 40
    {84, 4, false, false, {"SIOH4", "K", ""}},      // 41
    {85, 4, false, false, {"ZNOH2", "NA", ""}},     // 42
};

} // namespace

std::span<const CatalogueRow, 42> Rows_lambda_nc() { return Rows; }

} // namespace FillParamEqns_routines

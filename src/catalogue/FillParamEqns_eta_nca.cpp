// FillParamEqns_eta_nca.cpp
// Catalogue section eta_nca (type 11): eta of a neutral species with a cation and an anion, 55 records.
#include "catalogue/FillParamEqns_routines.hpp"

namespace FillParamEqns_routines {

namespace {

//! eta_nca: iEqnRef, iEqn, lEqnT, lEqnP, symbols (neutral, cation, anion); element k in the comment.
constexpr CatalogueRow Rows[55] = {
    {1, 1, false, false, {"TRIS", "NA", "CL"}},       // 1
    {2, 1, false, false, {"TRIS", "NA", "SO4"}},      // 2
    {3, 1, false, false, {"TRIS", "MG", "CL"}},       // 3
    {4, 1, false, false, {"TRIS", "MG", "SO4"}},      // 4
    {5, 1, false, false, {"TRIS", "CA", "CL"}},       // 5
    {6, 1, false, false, {"TRIS", "K", "CL"}},        // 6
    {7, 1, false, false, {"TRIS", "K", "SO4"}},       // 7
    {8, 1, false, false, {"TRIS", "MGOH", "CL"}},     // 8
    {9, 1, false, false, {"TRIS", "MGOH", "SO4"}},    // 9
    {10, 1, false, false, {"TRIS", "TRISH", "CL"}},   // 10
    {11, 1, false, false, {"TRIS", "TRISH", "SO4"}},  // 11
    {15, 2, true, false, {"CO2", "H", "CL"}},         // 12
    {16, 2, true, false, {"CO2", "NA", "CL"}},        // 13
    {17, 2, true, false, {"CO2", "MG", "CL"}},        // 14
    {18, 2, true, false, {"CO2", "CA", "CL"}},        // 15
    {19, 2, true, false, {"CO2", "K", "CL"}},         // 16
    {20, 2, true, false, {"CO2", "NA", "SO4"}},       // 17
    {21, 2, true, false, {"CO2", "MG", "SO4"}},       // 18
    {22, 2, true, false, {"CO2", "K", "SO4"}},        // 19
    {23, 2, false, false, {"BOH3", "NA", "SO4"}},     // 20
    {40, 3, false, false, {"TRIS", "NA", "CL"}},      // 21
    {41, 3, false, false, {"TRIS", "NA", "SO4"}},     // 22
    {42, 3, false, false, {"TRIS", "NA", "OH"}},      // 23
    {43, 3, false, false, {"TRIS", "MG", "CL"}},      // 24
    {44, 3, false, false, {"TRIS", "MG", "SO4"}},     // 25
    {45, 3, false, false, {"TRIS", "CA", "CL"}},      // 26
    {46, 3, false, false, {"TRIS", "K", "CL"}},       // 27
    {47, 3, false, false, {"TRIS", "K", "SO4"}},      // 28
    {48, 3, false, false, {"TRIS", "MGOH", "CL"}},    // 29
    {49, 3, false, false, {"TRIS", "MGOH", "SO4"}},   // 30
    {50, 3, false, false, {"TRIS", "TRISH", "CL"}},   // 31
    {51, 3, false, false, {"TRIS", "TRISH", "SO4"}},  // 32
    {52, 3, false, false, {"TRIS", "NH4", "CL"}},     // 33
    {53, 3, false, false, {"TRIS", "NH4", "SO4"}},    // 34
    {54, 3, false, false, {"NH3", "NA", "CL"}},       // 35
    {55, 3, false, false, {"NH3", "NA", "SO4"}},      // 36
    {56, 3, false, false, {"NH3", "NA", "OH"}},       // 37
    {57, 3, false, false, {"NH3", "MG", "CL"}},       // 38
    {58, 3, false, false, {"NH3", "MG", "SO4"}},      // 39
    {59, 3, false, false, {"NH3", "CA", "CL"}},       // 40
    {60, 3, false, false, {"NH3", "K", "CL"}},        // 41
    {61, 3, false, false, {"NH3", "K", "SO4"}},       // 42
    {62, 3, false, false, {"NH3", "K", "OH"}},        // 43
    {63, 3, false, false, {"NH3", "TRISH", "CL"}},    // 44
    {64, 3, false, false, {"NH3", "TRISH", "SO4"}},   // 45
    {65, 3, false, false, {"NH3", "NH4", "CL"}},      // 46
    {66, 3, false, false, {"NH3", "NH4", "SO4"}},     // 47
    {85, 4, false, false, {"CDOH2", "NA", "CL"}},     // 48
    {86, 4, false, false, {"CU[2]OH2", "NA", "CL"}},  // 49
    {87, 4, false, false, {"CU[2]CO3", "NA", "CL"}},  // 50
    {88, 4, false, false, {"FE[3]OH3", "NA", "CL"}},  // 51
    {89, 4, false, false, {"MNCO3", "NA", "CL"}},     // 52
    {90, 4, false, false, {"PBCL2", "NA", "CL"}},     // 53
    {91, 4, false, false, {"PBCO3", "NA", "CL"}},     // 54
    {92, 4, false, false, {"ZNOH2", "NA", "CL"}},     // 55
};

} // namespace

// The extent 55 is part of the return type, so a table declared longer or shorter no longer
// converts to this span and the build stops here; array bound and signature change together.
// Numbers rise through the table but with gaps: elements 1-11 equal their number, 12-20 are number
// minus 3, 21-47 number minus 19, and 48-55 number minus 37. Number 40 is thus element 21, index
// 20 in the span. TRIS, NA, CL occurs both as number 1 (iEqn 1) and number 40 (iEqn 3), so a
// search by symbols must also compare iEqn.
std::span<const CatalogueRow, 55> Rows_eta_nca() { return Rows; }

} // namespace FillParamEqns_routines

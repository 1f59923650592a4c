// FillParamEqns_theta_cc.cpp
// Catalogue section theta_cc (type 2): theta of pairs of different cations, 78 records.
#include "catalogue/FillParamEqns_routines.hpp"

namespace FillParamEqns_routines {

namespace {

//! theta_cc: iEqnRef, iEqn, lEqnT, lEqnP, symbols (cation, cation); element k in the comment.
// Out of number order: element 36 (number 20, relative number 1) follows numbers 35-50, and
// elements 64-66 (numbers 51-53, relative number 2) follow those of relative number 3.
constexpr CatalogueRow Rows[78] = {
    {1, 1, true, false, {"H", "NA", ""}},           // 1
    {2, 1, false, false, {"H", "MG", ""}},          // 2
    {3, 1, true, false, {"H", "CA", ""}},           // 3
    {4, 1, false, false, {"H", "K", ""}},           // 4
    {5, 1, false, false, {"H", "TRISH", ""}},       // 5
    {6, 1, false, false, {"NA", "MG", ""}},         // 6
    {7, 1, false, false, {"NA", "CA", ""}},         // 7
    {8, 1, false, false, {"NA", "K", ""}},          // 8
    {9, 1, false, false, {"NA", "MGOH", ""}},       // 9
    {10, 1, false, false, {"NA", "TRISH", ""}},     // 10
    {11, 1, false, false, {"MG", "CA", ""}},        // 11
    {12, 1, false, false, {"MG", "K", ""}},         // 12
    {13, 1, false, false, {"MG", "MGOH", ""}},      // 13
    {14, 1, false, false, {"MG", "TRISH", ""}},     // 14
    {15, 1, false, false, {"CA", "K", ""}},         // 15
    {16, 1, false, false, {"CA", "MGOH", ""}},      // 16
    {17, 1, false, false, {"CA", "TRISH", ""}},     // 17
    {18, 1, false, false, {"K", "MGOH", ""}},       // 18
    {19, 1, false, false, {"K", "TRISH", ""}},      // 19
    {35, 2, true, false, {"H", "NA", ""}},          // 20
    {36, 2, true, false, {"H", "MG", ""}},          // 21
    {37, 2, true, false, {"H", "CA", ""}},          // 22
    {38, 2, false, false, {"H", "K", ""}},          // 23
    {39, 2, true, false, {"H", "SR", ""}},          // 24
    {40, 2, false, false, {"NA", "MG", ""}},        // 25
    {41, 2, false, false, {"NA", "CA", ""}},        // 26
    {42, 2, true, false, {"NA", "K", ""}},          // 27
    {43, 2, false, false, {"NA", "MGOH", ""}},      // 28
    {44, 2, false, false, {"NA", "SR", ""}},        // 29
    {45, 2, false, false, {"MG", "CA", ""}},        // 30
    {46, 2, false, false, {"MG", "K", ""}},         // 31
    {47, 2, false, false, {"MG", "SR", ""}},        // 32
    {48, 2, false, false, {"CA", "K", ""}},         // 33
    {49, 2, false, false, {"CA", "SR", ""}},        // 34
    {50, 2, false, false, {"K", "SR", ""}},         // 35
    {20, 1, false, false, {"MGOH", "TRISH", ""}},   // 36
    {85, 3, true, false, {"H", "NA", ""}},          // 37
    {86, 3, true, false, {"H", "MG", ""}},          // 38
    {87, 3, true, false, {"H", "CA", ""}},          // 39
    {88, 3, true, false, {"H", "K", ""}},           // 40
    {89, 3, false, false, {"H", "TRISH", ""}},      // 41
    {90, 3, false, false, {"H", "NH4", ""}},        // 42
    {91, 3, false, false, {"NA", "MG", ""}},        // 43
    {92, 3, false, false, {"NA", "CA", ""}},        // 44
    {93, 3, false, false, {"NA", "K", ""}},         // 45
    {94, 3, false, false, {"NA", "MGOH", ""}},      // 46
    {95, 3, false, false, {"NA", "TRISH", ""}},     // 47
    {96, 3, false, false, {"NA", "NH4", ""}},       // 48
    {97, 3, false, false, {"MG", "CA", ""}},        // 49
    {98, 3, false, false, {"MG", "K", ""}},         // 50
    {99, 3, false, false, {"MG", "MGOH", ""}},      // 51
    {100, 3, false, false, {"MG", "TRISH", ""}},    // 52
    {101, 3, false, false, {"MG", "NH4", ""}},      // 53
    {102, 3, false, false, {"CA", "K", ""}},        // 54
    {103, 3, false, false, {"CA", "MGOH", ""}},     // 55
    {104, 3, false, false, {"CA", "TRISH", ""}},    // 56
    {105, 3, false, false, {"CA", "NH4", ""}},      // 57
    {106, 3, false, false, {"K", "MGOH", ""}},      // 58
    {107, 3, false, false, {"K", "TRISH", ""}},     // 59
    {108, 3, false, false, {"K", "NH4", ""}},       // 60
    {109, 3, false, false, {"MGOH", "TRISH", ""}},  // 61
    {110, 3, false, false, {"MGOH", "NH4", ""}},    // 62
    {111, 3, false, false, {"TRISH", "NH4", ""}},   // 63
    {51, 2, false, false, {"NA", "MGF", ""}},       // 64
    {52, 2, false, false, {"NA", "CAF", ""}},       // 65
    {53, 2, false, false, {"CA", "MGOH", ""}},      // 66
    {135, 4, false, false, {"H", "AL", ""}},        // 67
    {136, 4, false, false, {"H", "MN", ""}},        // 68
    {137, 4, false, false, {"NA", "AL", ""}},       // 69
    {138, 4, false, false, {"K", "AL", ""}},        // 70
    {139, 4, false, false, {"NA", "FE[2]", ""}},    // 71
    {140, 4, false, false, {"K", "FE[2]", ""}},     // 72
    {141, 4, false, false, {"MG", "FE[2]", ""}},    // 73
    {142, 4, false, false, {"CA", "FE[2]", ""}},    // 74
    {143, 4, false, false, {"NA", "FE[3]", ""}},    // 75
    {144, 4, false, false, {"K", "FE[3]", ""}},     // 76
    {145, 4, false, false, {"MG", "FE[3]", ""}},    // 77
    {146, 4, false, false, {"CA", "FE[3]", ""}},    // 78
};

} // namespace

// Since the numbers do not rise steadily, neither a binary search on iEqnRef nor a cut into blocks
// by iEqn would work: set 2 fills elements 20 to 35 and again 64 to 66. CA, MGOH shows the effect,
// with number 16 at element 16, 103 at element 55 and 53 at element 66. Moving a row changes the
// element number under which later code and messages know it, even though its iEqnRef stays the
// same. The bracketed digit belongs to the symbol: FE[2] and FE[3] are separate cations and must
// match the reference list exactly.
std::span<const CatalogueRow, 78> Rows_theta_cc() { return Rows; }

} // namespace FillParamEqns_routines

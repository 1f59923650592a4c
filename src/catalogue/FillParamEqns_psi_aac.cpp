// FillParamEqns_psi_aac.cpp
// Catalogue section psi_aac (type 5): psi of two different anions with a cation, 99 records.
#include "catalogue/FillParamEqns_routines.hpp"

namespace FillParamEqns_routines {

namespace {

//! psi_aac: iEqnRef, iEqn, lEqnT, lEqnP, symbols (anion, anion, cation); element k in the comment.
// Out of number order: element 87 (number 69, relative number 2) follows those of 3.
constexpr CatalogueRow Rows[99] = {
    {1, 1, false, false, {"CL", "SO4", "H"}},          // 1
    {2, 1, false, false, {"CL", "SO4", "NA"}},         // 2
    {3, 1, false, false, {"CL", "SO4", "MG"}},         // 3
    {4, 1, false, false, {"CL", "SO4", "CA"}},         // 4
    {5, 1, false, false, {"CL", "SO4", "K"}},          // 5
    {6, 1, false, false, {"CL", "SO4", "MGOH"}},       // 6
    {7, 1, false, false, {"CL", "SO4", "TRISH"}},      // 7
    {8, 1, false, false, {"CL", "HSO4", "H"}},         // 8
    {9, 1, false, false, {"CL", "HSO4", "NA"}},        // 9
    {10, 1, false, false, {"CL", "HSO4", "MG"}},       // 10
    {11, 1, false, false, {"CL", "HSO4", "CA"}},       // 11
    {12, 1, false, false, {"CL", "HSO4", "K"}},        // 12
    {13, 1, false, false, {"CL", "HSO4", "TRISH"}},    // 13
    {14, 1, false, false, {"CL", "OH", "NA"}},         // 14
    {15, 1, false, false, {"CL", "OH", "MG"}},         // 15
    {16, 1, false, false, {"CL", "OH", "CA"}},         // 16
    {17, 1, false, false, {"CL", "OH", "K"}},          // 17
    {18, 1, false, false, {"CL", "OH", "MGOH"}},       // 18
    {19, 1, false, false, {"SO4", "HSO4", "H"}},       // 19
    {20, 1, false, false, {"SO4", "HSO4", "NA"}},      // 20
    {21, 1, false, false, {"SO4", "HSO4", "MG"}},      // 21
    {22, 1, false, false, {"SO4", "HSO4", "CA"}},      // 22
    {23, 1, false, false, {"SO4", "HSO4", "K"}},       // 23
    {24, 1, false, false, {"SO4", "HSO4", "TRISH"}},   // 24
    {25, 1, false, false, {"SO4", "OH", "NA"}},        // 25
    {26, 1, false, false, {"SO4", "OH", "MG"}},        // 26
    {27, 1, false, false, {"SO4", "OH", "CA"}},        // 27
    {28, 1, false, false, {"SO4", "OH", "K"}},         // 28
    {29, 1, false, false, {"SO4", "OH", "MGOH"}},      // 29
    {45, 2, false, false, {"CL", "SO4", "NA"}},        // 30
    {46, 2, false, false, {"CL", "SO4", "MG"}},        // 31
    {47, 2, false, false, {"CL", "SO4", "CA"}},        // 32
    {48, 2, true, false, {"CL", "SO4", "K"}},          // 33
    {49, 2, false, false, {"CL", "HSO4", "NA"}},       // 34
    {50, 2, false, false, {"CL", "OH", "NA"}},         // 35
    {51, 2, false, false, {"CL", "OH", "CA"}},         // 36
    {52, 2, false, false, {"CL", "OH", "K"}},          // 37
    {53, 2, false, false, {"CL", "HCO3", "NA"}},       // 38
    {54, 2, false, false, {"CL", "HCO3", "MG"}},       // 39
    {55, 2, false, false, {"CL", "CO3", "NA"}},        // 40
    {56, 2, false, false, {"CL", "BOH4", "NA"}},       // 41
    {57, 2, false, false, {"CL", "BOH4", "MG"}},       // 42
    {58, 2, false, false, {"CL", "BOH4", "CA"}},       // 43
    {59, 2, false, false, {"CL", "F", "NA"}},          // 44
    {60, 2, false, false, {"SO4", "HSO4", "K"}},       // 45
    {61, 2, false, false, {"SO4", "OH", "NA"}},        // 46
    {62, 2, false, false, {"SO4", "OH", "K"}},         // 47
    {63, 2, false, false, {"SO4", "HCO3", "NA"}},      // 48
    {64, 2, false, false, {"SO4", "HCO3", "MG"}},      // 49
    {65, 2, false, false, {"SO4", "CO3", "NA"}},       // 50
    {66, 2, false, false, {"SO4", "CO3", "K"}},        // 51
    {67, 2, false, false, {"OH", "BR", "NA"}},         // 52
    {68, 2, false, false, {"OH", "BR", "K"}},          // 53
    {101, 3, false, false, {"CL", "SO4", "H"}},        // 54
    {102, 3, false, false, {"CL", "SO4", "NA"}},       // 55
    {103, 3, false, false, {"CL", "SO4", "MG"}},       // 56
    {104, 3, false, false, {"CL", "SO4", "CA"}},       // 57
    {105, 3, false, false, {"CL", "SO4", "K"}},        // 58
    {106, 3, false, false, {"CL", "SO4", "MGOH"}},     // 59
    {107, 3, false, false, {"CL", "SO4", "TRISH"}},    // 60
    {108, 3, false, false, {"CL", "SO4", "NH4"}},      // 61
    {109, 3, false, false, {"CL", "HSO4", "H"}},       // 62
    {110, 3, false, false, {"CL", "HSO4", "NA"}},      // 63
    {111, 3, false, false, {"CL", "HSO4", "MG"}},      // 64
    {112, 3, false, false, {"CL", "HSO4", "CA"}},      // 65
    {113, 3, false, false, {"CL", "HSO4", "K"}},       // 66
    {114, 3, false, false, {"CL", "HSO4", "TRISH"}},   // 67
    {115, 3, false, false, {"CL", "HSO4", "NH4"}},     // 68
    {116, 3, false, false, {"CL", "OH", "NA"}},        // 69
    {117, 3, false, false, {"CL", "OH", "MG"}},        // 70
    {118, 3, false, false, {"CL", "OH", "CA"}},        // 71
    {119, 3, false, false, {"CL", "OH", "K"}},         // 72
    {120, 3, false, false, {"CL", "OH", "MGOH"}},      // 73
    {121, 3, false, false, {"SO4", "HSO4", "H"}},      // 74
    {122, 3, false, false, {"SO4", "HSO4", "NA"}},     // 75
    {123, 3, false, false, {"SO4", "HSO4", "MG"}},     // 76
    {124, 3, false, false, {"SO4", "HSO4", "CA"}},     // 77
    {125, 3, false, false, {"SO4", "HSO4", "K"}},      // 78
    {126, 3, false, false, {"SO4", "HSO4", "TRISH"}},  // 79
    {127, 3, false, false, {"SO4", "HSO4", "NH4"}},    // 80
    {128, 3, false, false, {"SO4", "OH", "NA"}},       // 81
    {129, 3, false, false, {"SO4", "OH", "MG"}},       // 82
    {130, 3, false, false, {"SO4", "OH", "CA"}},       // 83
    {131, 3, false, false, {"SO4", "OH", "K"}},        // 84
    {132, 3, false, false, {"SO4", "OH", "MGOH"}},     // 85
    {133, 3, false, false, {"SO4", "OH", "NH4"}},      // 86
    {69, 2, false, false, {"CL", "HSO4", "H"}},        // 87
    {165, 4, false, false, {"CL", "PO4", "NA"}},       // 88
    {166, 4, false, false, {"CL", "HPO4", "NA"}},      // 89
    {167, 4, false, false, {"CL", "H2PO4", "NA"}},     // 90
    {168, 4, false, false, {"CL", "PO4", "K"}},        // 91
    {169, 4, false, false, {"CL", "HPO4", "K"}},       // 92
    {170, 4, false, false, {"CL", "H2PO4", "K"}},      // 93
    {171, 4, false, false, {"SO4", "PO4", "NA"}},      // 94
    {172, 4, false, false, {"SO4", "HPO4", "NA"}},     // 95
    {173, 4, false, false, {"SO4", "H2PO4", "NA"}},    // 96
    {174, 4, false, false, {"SO4", "PO4", "K"}},       // 97
    {175, 4, false, false, {"SO4", "HPO4", "K"}},      // 98
    {176, 4, false, false, {"SO4", "H2PO4", "K"}},     // 99
};

} // namespace

// The returned span points straight at Rows, which has static storage, so it stays valid for the
// whole run and no row is copied. Position and number differ: element 30 carries iEqnRef 45, and
// element 87 carries 69. One triple may occur once per equation set: CL, SO4, NA is number 2 in
// set 1, 45 in set 2 and 102 in set 3, so a search by symbols must also compare iEqn. A new row
// needs an unused iEqnRef, both anions before the cation, and the count 99 raised here, in the
// declaration and in the builder's array.
std::span<const CatalogueRow, 99> Rows_psi_aac() { return Rows; }

} // namespace FillParamEqns_routines

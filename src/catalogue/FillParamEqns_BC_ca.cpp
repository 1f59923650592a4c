// FillParamEqns_BC_ca.cpp
// Catalogue section BC_ca (type 1): the B and C parameters of cation-anion pairs, 152 records.
#include "catalogue/FillParamEqns_routines.hpp"

namespace FillParamEqns_routines {

namespace {

//! BC_ca: iEqnRef, iEqn, lEqnT, lEqnP, symbols (cation, anion); element k in the comment.
// Out of number order: elements 111-112 (numbers 91-92, relative number 2) follow those of 3.
constexpr CatalogueRow Rows[152] = {
    {1, 1, true, false, {"H", "CL", ""}},             // 1
    {2, 1, true, false, {"H", "SO4", ""}},            // 2
    {3, 1, true, false, {"H", "HSO4", ""}},           // 3
    {4, 1, true, false, {"NA", "CL", ""}},            // 4
    {5, 1, true, false, {"NA", "SO4", ""}},           // 5
    {6, 1, false, false, {"NA", "HSO4", ""}},         // 6
    {7, 1, true, false, {"NA", "OH", ""}},            // 7
    {8, 1, true, false, {"MG", "CL", ""}},            // 8
    {9, 1, true, false, {"MG", "SO4", ""}},           // 9
    {10, 1, false, false, {"MG", "HSO4", ""}},        // 10
    {11, 1, false, false, {"MG", "OH", ""}},          // 11
    {12, 1, true, false, {"CA", "CL", ""}},           // 12
    {13, 1, false, false, {"CA", "SO4", ""}},         // 13
    {14, 1, true, false, {"CA", "HSO4", ""}},         // 14
    {15, 1, false, false, {"CA", "OH", ""}},          // 15
    {16, 1, true, false, {"K", "CL", ""}},            // 16
    {17, 1, true, false, {"K", "SO4", ""}},           // 17
    {18, 1, true, false, {"K", "HSO4", ""}},          // 18
    {19, 1, false, false, {"K", "OH", ""}},           // 19
    {20, 1, false, false, {"MGOH", "CL", ""}},        // 20
    {21, 1, false, false, {"MGOH", "SO4", ""}},       // 21
    {22, 1, false, false, {"MGOH", "HSO4", ""}},      // 22
    {23, 1, false, false, {"MGOH", "OH", ""}},        // 23
    {24, 1, false, false, {"TRISH", "CL", ""}},       // 24
    {25, 1, false, false, {"TRISH", "SO4", ""}},      // 25
    {26, 1, true, false, {"TRISH", "HSO4", ""}},      // 26
    {35, 2, true, false, {"H", "CL", ""}},            // 27
    {36, 2, true, false, {"H", "SO4", ""}},           // 28
    {37, 2, true, false, {"H", "HSO4", ""}},          // 29
    {38, 2, true, false, {"H", "BR", ""}},            // 30
    {39, 2, true, false, {"NA", "CL", ""}},           // 31
    {40, 2, true, false, {"NA", "SO4", ""}},          // 32
    {41, 2, true, false, {"NA", "HSO4", ""}},         // 33
    {42, 2, true, false, {"NA", "OH", ""}},           // 34
    {43, 2, true, false, {"NA", "BR", ""}},           // 35
    {44, 2, true, false, {"NA", "HCO3", ""}},         // 36
    {45, 2, true, false, {"NA", "CO3", ""}},          // 37
    {46, 2, true, false, {"NA", "BOH4", ""}},         // 38
    {47, 2, true, false, {"NA", "F", ""}},            // 39
    {48, 2, true, false, {"MG", "CL", ""}},           // 40
    {49, 2, true, false, {"MG", "SO4", ""}},          // 41
    {50, 2, false, false, {"MG", "HSO4", ""}},        // 42
    {51, 2, true, false, {"MG", "OH", ""}},           // 43
    {52, 2, true, false, {"MG", "BR", ""}},           // 44
    {53, 2, false, false, {"MG", "HCO3", ""}},        // 45
    {54, 2, false, false, {"MG", "CO3", ""}},         // 46
    {55, 2, true, false, {"MG", "BOH4", ""}},         // 47
    {56, 2, false, false, {"MG", "F", ""}},           // 48
    {57, 2, true, false, {"CA", "CL", ""}},           // 49
    {58, 2, false, false, {"CA", "SO4", ""}},         // 50
    {59, 2, false, false, {"CA", "HSO4", ""}},        // 51
    {60, 2, false, false, {"CA", "OH", ""}},          // 52
    {61, 2, true, false, {"CA", "BR", ""}},           // 53
    {62, 2, false, false, {"CA", "HCO3", ""}},        // 54
    {63, 2, false, false, {"CA", "CO3", ""}},         // 55
    {64, 2, true, false, {"CA", "BOH4", ""}},         // 56
    {65, 2, false, false, {"CA", "F", ""}},           // 57
    {66, 2, true, false, {"K", "CL", ""}},            // 58
    {67, 2, true, false, {"K", "SO4", ""}},           // 59
    {68, 2, true, false, {"K", "HSO4", ""}},          // 60
    {69, 2, true, false, {"K", "OH", ""}},            // 61
    {70, 2, true, false, {"K", "BR", ""}},            // 62
    {71, 2, true, false, {"K", "HCO3", ""}},          // 63
    {72, 2, true, false, {"K", "CO3", ""}},           // 64
    {73, 2, true, false, {"K", "BOH4", ""}},          // 65
    {74, 2, true, false, {"K", "F", ""}},             // 66
    {75, 2, true, false, {"MGOH", "CL", ""}},         // 67
    {76, 2, false, false, {"MGOH", "SO4", ""}},       // 68
    {77, 2, false, false, {"MGOH", "OH", ""}},        // 69
    {78, 2, false, false, {"MGOH", "BR", ""}},        // 70
    {79, 2, false, false, {"MGOH", "CO3", ""}},       // 71
    {80, 2, false, false, {"MGOH", "BOH4", ""}},      // 72
    {81, 2, false, false, {"MGOH", "F", ""}},         // 73
    {82, 2, true, false, {"SR", "CL", ""}},           // 74
    {83, 2, false, false, {"SR", "SO4", ""}},         // 75
    {84, 2, false, false, {"SR", "HSO4", ""}},        // 76
    {85, 2, false, false, {"SR", "OH", ""}},          // 77
    {86, 2, true, false, {"SR", "BR", ""}},           // 78
    {87, 2, false, false, {"SR", "HCO3", ""}},        // 79
    {88, 2, false, false, {"SR", "CO3", ""}},         // 80
    {89, 2, true, false, {"SR", "BOH4", ""}},         // 81
    {90, 2, false, false, {"SR", "F", ""}},           // 82
    {115, 3, true, false, {"H", "CL", ""}},           // 83
    {116, 3, true, false, {"H", "SO4", ""}},          // 84
    {117, 3, true, false, {"H", "HSO4", ""}},         // 85
    {118, 3, true, true, {"NA", "CL", ""}},           // 86
    {119, 3, true, false, {"NA", "SO4", ""}},         // 87
    {120, 3, true, false, {"NA", "HSO4", ""}},        // 88
    {121, 3, true, false, {"NA", "OH", ""}},          // 89
    {122, 3, true, false, {"MG", "CL", ""}},          // 90
    {123, 3, true, false, {"MG", "SO4", ""}},         // 91
    {124, 3, true, false, {"MG", "HSO4", ""}},        // 92
    {125, 3, false, false, {"MG", "OH", ""}},         // 93
    {126, 3, true, false, {"CA", "CL", ""}},          // 94
    {127, 3, true, false, {"CA", "SO4", ""}},         // 95
    {128, 3, false, false, {"CA", "HSO4", ""}},       // 96
    {129, 3, false, false, {"CA", "OH", ""}},         // 97
    {130, 3, true, false, {"K", "CL", ""}},           // 98
    {131, 3, true, false, {"K", "SO4", ""}},          // 99
    {132, 3, true, false, {"K", "HSO4", ""}},         // 100
    {133, 3, true, false, {"K", "OH", ""}},           // 101
    {134, 3, false, false, {"MGOH", "CL", ""}},       // 102
    {135, 3, false, false, {"MGOH", "SO4", ""}},      // 103
    {136, 3, false, false, {"MGOH", "OH", ""}},       // 104
    {137, 3, false, false, {"TRISH", "CL", ""}},      // 105
    {138, 3, false, false, {"TRISH", "SO4", ""}},     // 106
    {139, 3, false, false, {"TRISH", "HSO4", ""}},    // 107
    {140, 3, true, false, {"NH4", "CL", ""}},         // 108
    {141, 3, true, false, {"NH4", "SO4", ""}},        // 109
    {142, 3, false, false, {"NH4", "HSO4", ""}},      // 110
    {91, 2, false, false, {"MGF", "CL", ""}},         // 111
    {92, 2, false, false, {"CAF", "CL", ""}},         // 112
    {165, 4, false, false, {"NA", "CDCO32", ""}},     // 113
    {166, 4, false, false, {"NA", "CU[2]CO32", ""}},  // 114
    {167, 4, true, false, {"NA", "FE[3]OH4", ""}},    // 115
    {168, 4, false, false, {"NA", "PO4", ""}},        // 116
    {169, 4, false, false, {"NA", "HPO4", ""}},       // 117
    {170, 4, false, false, {"NA", "H2PO4", ""}},      // 118
    {171, 4, false, false, {"NA", "PBCL3", ""}},      // 119
    {172, 4, false, false, {"NA", "SIOOH3", ""}},     // 120
    {173, 4, false, false, {"K", "CDCO32", ""}},      // 121
    {174, 4, false, false, {"K", "PO4", ""}},         // 122
    {175, 4, false, false, {"K", "HPO4", ""}},        // 123
    {176, 4, false, false, {"K", "H2PO4", ""}},       // 124
    {177, 4, true, false, {"AL", "CL", ""}},          // 125
    {178, 4, false, false, {"AL", "SO4", ""}},        // 126
    {179, 4, true, false, {"CD", "CL", ""}},          // 127
    {180, 4, true, false, {"CD", "SO4", ""}},         // 128
    {181, 4, false, false, {"CDOH", "CL", ""}},       // 129
    {182, 4, true, false, {"CO", "CL", ""}},          // 130
    {183, 4, true, false, {"CO", "SO4", ""}},         // 131
    {184, 4, true, false, {"CU[2]", "CL", ""}},       // 132
    {185, 4, true, false, {"CU[2]", "SO4", ""}},      // 133
    {186, 4, false, false, {"CU[2]OH", "CL", ""}},    // 134
    {187, 4, true, false, {"FE[2]", "CL", ""}},       // 135
    {188, 4, true, false, {"FE[2]", "SO4", ""}},      // 136
    {189, 4, false, false, {"FE[3]", "CL", ""}},      // 137
    {190, 4, false, false, {"FE[3]", "SO4", ""}},     // 138
    {191, 4, true, false, {"FE[3]OH", "CL", ""}},     // 139
    {192, 4, true, false, {"FE[3]OH2", "CL", ""}},    // 140
    {193, 4, true, false, {"MN", "CL", ""}},          // 141
    {194, 4, true, false, {"MN", "SO4", ""}},         // 142
    {195, 4, true, false, {"NI", "CL", ""}},          // 143
    {196, 4, true, false, {"NI", "SO4", ""}},         // 144
    {197, 4, false, false, {"PB", "CL", ""}},         // 145
    {198, 4, false, false, {"PBCL", "CL", ""}},       // 146
    {199, 4, true, false, {"ZN", "CL", ""}},          // 147
    {200, 4, true, false, {"ZN", "SO4", ""}},         // 148
    {201, 4, false, false, {"ZNOH", "CL", ""}},       // 149
    {202, 4, false, false, {"CU[2]HCO3", "CL", ""}},  // 150
    {203, 4, true, false, {"MG", "H2PO4", ""}},       // 151
    {204, 4, true, false, {"CA", "H2PO4", ""}},       // 152
};

} // namespace

// The span views a constexpr table with static storage, so a caller may keep it for the whole run
// and can't write through it. Its index is neither iEqnRef nor the element number: element 27 is
// index 26 and carries number 35. Numbers also fall from 142 at element 110 to 91 at element 111,
// then jump from 92 to 165, so finding a number takes a scan, not an offset or a binary search. A
// pair alone doesn't pick a row either: H with CL stands under iEqn 1, 2 and 3 as numbers 1, 35
// and 115. Only number 118 has lEqnP set.
std::span<const CatalogueRow, 152> Rows_BC_ca() { return Rows; }

} // namespace FillParamEqns_routines

// FillParamEqns_theta_aa.cpp
// Catalogue section theta_aa (type 4): theta of pairs of different anions, 30 records.
#include "catalogue/FillParamEqns_routines.hpp"

namespace FillParamEqns_routines {

namespace {

//! theta_aa: iEqnRef, iEqn, lEqnT, lEqnP, symbols (anion, anion); element k in the comment.
constexpr CatalogueRow Rows[30] = {
    {1, 1, false, false, {"CL", "SO4", ""}},       // 1
    {2, 1, false, false, {"CL", "HSO4", ""}},      // 2
    {3, 1, false, false, {"CL", "OH", ""}},        // 3
    {4, 1, false, false, {"SO4", "HSO4", ""}},     // 4
    {5, 1, false, false, {"SO4", "OH", ""}},       // 5
    {10, 2, false, false, {"CL", "SO4", ""}},      // 6
    {11, 2, false, false, {"CL", "HSO4", ""}},     // 7
    {12, 2, true, false, {"CL", "OH", ""}},        // 8
    {13, 2, false, false, {"CL", "BR", ""}},       // 9
    {14, 2, false, false, {"CL", "HCO3", ""}},     // 10
    {15, 2, false, false, {"CL", "CO3", ""}},      // 11
    {16, 2, true, false, {"CL", "BOH4", ""}},      // 12
    {17, 2, false, false, {"CL", "F", ""}},        // 13
    {18, 2, false, false, {"SO4", "OH", ""}},      // 14
    {19, 2, false, false, {"SO4", "BR", ""}},      // 15
    {20, 2, false, false, {"SO4", "HCO3", ""}},    // 16
    {21, 2, false, false, {"SO4", "CO3", ""}},     // 17
    {22, 2, false, false, {"SO4", "BOH4", ""}},    // 18
    {23, 2, false, false, {"OH", "BR", ""}},       // 19
    {61, 3, true, false, {"CL", "SO4", ""}},       // 20
    {62, 3, false, false, {"CL", "HSO4", ""}},     // 21
    {63, 3, false, false, {"CL", "OH", ""}},       // 22
    {64, 3, false, false, {"SO4", "HSO4", ""}},    // 23
    {65, 3, false, false, {"SO4", "OH", ""}},      // 24
    {95, 4, false, false, {"CL", "PO4", ""}},      // 25
    {96, 4, false, false, {"CL", "HPO4", ""}},     // 26
    {97, 4, false, false, {"CL", "H2PO4", ""}},    // 27
    {98, 4, false, false, {"SO4", "PO4", ""}},     // 28
    {99, 4, false, false, {"SO4", "HPO4", ""}},    // 29
    {100, 4, false, false, {"SO4", "H2PO4", ""}},  // 30
};

} // namespace

// The numbers rise through this table but leave gaps: element 6 has iEqnRef 10 and element 20 has
// 61, so a record is found by comparing iEqnRef and not by using it as an index. A pair can recur
// in other equation sets: CL, SO4 is number 1 in set 1, 10 in set 2 and 61 in set 3, and only the
// last is marked temperature-dependent. The third symbol is blank because the builder passes a
// species count of 2, so it is not looked up. Rows is local to this source file, which lets the
// other tables use the same name.
std::span<const CatalogueRow, 30> Rows_theta_aa() { return Rows; }

} // namespace FillParamEqns_routines

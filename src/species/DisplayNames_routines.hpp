// DisplayNames_routines.hpp
// Display names of species symbols for the reports (mixed-case formulas: "MGOH" is "MgOH",
// "FE[3]OH2" is "Fe[3](OH)2") and column names for the column-output files (the symbol with the
// brackets of an oxidation state written "_", so that it is a valid variable name). A symbol that
// no table holds is shown unchanged.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "species/Tessel_related.hpp"

namespace DisplayNames_routines {

//! One row of a display table: an upper-case symbol (12-character field) and its display name
//! (14-character field), both without trailing blanks. Tables are searched from row 1.
struct DisplayRow {
  const char* Symbol;
  const char* Name;
};

inline constexpr FixedArray<DisplayRow, 44> CatDisplayTable = {{
    {"LI", "Li"},  // 1
    {"NA", "Na"},  // 2
    {"RB", "Rb"},  // 3
    {"CS", "Cs"},  // 4
    {"BE", "Be"},  // 5
    {"MG", "Mg"},  // 6
    {"CA", "Ca"},  // 7
    {"SR", "Sr"},  // 8
    {"BA", "Ba"},  // 9
    {"MGOH", "MgOH"},  // 10
    {"NI", "Ni"},  // 11
    {"CD", "Cd"},  // 12
    {"ZN", "Zn"},  // 13
    {"MGF", "MgF"},  // 14
    {"CAF", "CaF"},  // 15
    {"TRISH", "TrisH"},  // 16
    {"FE[2]", "Fe[2]"},  // 17
    {"FE[3]", "Fe[3]"},  // 18
    {"CU[1]", "Cu[1]"},  // 19
    {"CU[2]", "Cu[2]"},  // 20
    {"AL", "Al"},  // 21
    {"PB", "Pb"},  // 22
    {"MN", "Mn"},  // 23
    {"CO", "Co"},  // 24
    {"PBCL", "PbCl"},  // 25
    {"PBHCO3", "PbHCO3"},  // 26
    {"PBOH", "PbOH"},  // 27
    {"FE[3]OH", "Fe[3]OH"},  // 28
    {"FE[3]OH2", "Fe[3](OH)2"},  // 29
    {"FE[3]F", "Fe[3]F"},  // 30
    {"FE[3]F2", "Fe[3]F2"},  // 31
    {"FE[2]OH", "Fe[2]OH"},  // 32
    {"MNOH", "MnOH"},  // 33
    {"COOH", "CoOH"},  // 34
    {"NIOH", "NiOH"},  // 35
    {"CU[2]HCO3", "Cu[2]HCO3"},  // 36
    {"CU[2]OH", "Cu[2]OH"},  // 37
    {"ZNHCO3", "ZnHCO3"},  // 38
    {"ZNOH", "ZnOH"},  // 39
    {"CDOH", "CdOH"},  // 40
    {"ALOH", "AlOH"},  // 41
    {"ALOH2", "Al(OH)2"},  // 42
    {"ALF", "AlF"},  // 43
    {"ALF2", "AlF2"},  // 44
}};
inline constexpr FixedArray<DisplayRow, 21> AnDisplayTable = {{
    {"CL", "Cl"},  // 1
    {"BR", "Br"},  // 2
    {"BOH4", "B(OH)4"},  // 3
    {"SIOOH3", "SiO(OH)3"},  // 4
    {"PBCL3", "PbCl3"},  // 5
    {"PBCO32", "Pb(CO3)2"},  // 6
    {"PBOH3", "Pb(OH)3"},  // 7
    {"FE[3]OH4", "Fe[3](OH)4"},  // 8
    {"FE[2]OH3", "Fe[2](OH)3"},  // 9
    {"COOH3", "Co(OH)3"},  // 10
    {"NIOH3", "Ni(OH)3"},  // 11
    {"CU[2]CO32", "Cu[2](CO3)2"},  // 12
    {"ZNOH3", "Zn(OH)3"},  // 13
    {"ZNOH4", "Zn(OH)4"},  // 14
    {"CDCO32", "Cd(CO3)2"},  // 15
    {"ALOH4", "Al(OH)4"},  // 16
    {"ALF4", "AlF4"},  // 17
    {"ALF5", "AlF5"},  // 18
    {"ALF6", "AlF6"},  // 19
    {"CAPO4", "CaPO4"},  // 20
    {"MGPO4", "MgPO4"},  // 21
}};
inline constexpr FixedArray<DisplayRow, 30> NeutDisplayTable = {{
    {"BOH3", "B(OH)3"},  // 1
    {"CO2", "CO2*"},  // 2
    {"TRIS", "Tris"},  // 3
    {"MGCO3", "MgCO3"},  // 4
    {"CACO3", "CaCO3"},  // 5
    {"SRCO3", "SrCO3"},  // 6
    {"MGHPO4", "MgHPO4"},  // 7
    {"CAHPO4", "CaHPO4"},  // 8
    {"PBCL2", "PbCl2"},  // 9
    {"PBSO4", "PbSO4"},  // 10
    {"PBCO3", "PbCO3"},  // 11
    {"PBOH2", "Pb(OH)2"},  // 12
    {"FE[3]OH3", "Fe[3](OH)3"},  // 13
    {"FE[3]F3", "Fe[3]F3"},  // 14
    {"FE[2]CO3", "Fe[2]CO3"},  // 15
    {"FE[2]OH2", "Fe[2](OH)2"},  // 16
    {"MNCO3", "MnCO3"},  // 17
    {"COCO3", "CoCO3"},  // 18
    {"COOH2", "Co(OH)2"},  // 19
    {"NICO3", "NiCO3"},  // 20
    {"NIOH2", "NiOH2"},  // 21
    {"CU[2]CO3", "Cu[2]CO3"},  // 22
    {"CU[2]OH2", "Cu[2](OH)2"},  // 23
    {"ZNCO3", "ZnCO3"},  // 24
    {"ZNOH2", "Zn(OH)2"},  // 25
    {"CDCO3", "CdCO3"},  // 26
    {"CDOH2", "Cd(OH)2"},  // 27
    {"ALOH3", "Al(OH)3"},  // 28
    {"ALF3", "AlF3"},  // 29
    {"SIOH4", "Si(OH)4"},  // 30
}};

//! Display names (14-character fields, held without trailing blanks) of the current species, in
//! the order of CatNames, AnNames, NeutNames; written by AssignDisplayNames.
inline FixedArray<std::string, Tessel_related::NCmax> CatDisplayNames;
inline FixedArray<std::string, Tessel_related::NAmax> AnDisplayNames;
inline FixedArray<std::string, Tessel_related::NNmax> NeutDisplayNames;
//! Column names (12-character fields): the symbols with every "[" and "]" written "_"; written
//! by AssignDisplayNames.
inline FixedArray<std::string, Tessel_related::NCmax> CatColumnNames;
inline FixedArray<std::string, Tessel_related::NAmax> AnColumnNames;
inline FixedArray<std::string, Tessel_related::NNmax> NeutColumnNames;

//! Fills the display and column names of the current species; each species is looked up only in
//! the table of its own type. Elements beyond NC, NA, NN receive their symbols unchanged.
void AssignDisplayNames(int64 NC, int64 NA, int64 NN);

//! Display name of Symbol, 14 characters with trailing blanks, from the first matching row of the
//! cation, then the anion, then the neutral table; Symbol itself, unchanged, when none matches.
std::string DisplayName(std::string_view Symbol);

} // namespace DisplayNames_routines

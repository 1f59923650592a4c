// MasterRead_related.hpp
// The table of the 24 Pitzer parameter types as the last section of the master file names them:
// each type's name, how many species it couples and of which types (1 cation, 2 anion, 3
// neutral), with the lookups by name and by type number.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace MasterRead_related {

//! Number of parameter types.
constexpr int64 nParamTypes = 24;

//! One row of the table: the upper-case name (14-character field, held without trailing blanks),
//! the number of interacting species and their type codes (0 beyond nSpecies).
struct ParamTypeRow {
  const char* Name;
  int64 nSpecies;
  FixedArray<int64, 3> iTypes;
};

//! The parameter types 1..24, constant; the order of the type codes is the order of the species in
//! a master-file set.
inline const FixedArray<ParamTypeRow, nParamTypes> ParamTypeTable = {{
    {"BC(CA)", 2, {{1, 2, 0}}},           // 1
    {"THETA(CC)", 2, {{1, 1, 0}}},        // 2
    {"PSI(CCA)", 3, {{1, 1, 2}}},         // 3
    {"THETA(AA)", 2, {{2, 2, 0}}},        // 4
    {"PSI(AAC)", 3, {{2, 2, 1}}},         // 5
    {"LAMBDA(N2)", 1, {{3, 0, 0}}},       // 6
    {"MU(N3)", 1, {{3, 0, 0}}},           // 7
    {"LAMBDA(NN)", 2, {{3, 3, 0}}},       // 8
    {"LAMBDA(NC)", 2, {{3, 1, 0}}},       // 9
    {"LAMBDA(NA)", 2, {{3, 2, 0}}},       // 10
    {"ETA(NCA)", 3, {{3, 1, 2}}},         // 11
    {"LAMBDASTAR(NC)", 2, {{3, 1, 0}}},   // 12
    {"LAMBDASTAR(NA)", 2, {{3, 2, 0}}},   // 13
    {"LAMBDASTAR(N2)", 1, {{3, 0, 0}}},   // 14
    {"MU(N2N)", 2, {{3, 3, 0}}},          // 15
    {"MU(NNN)", 3, {{3, 3, 3}}},          // 16
    {"MU(N2C)", 2, {{3, 1, 0}}},          // 17
    {"MU(NNC)", 3, {{3, 3, 1}}},          // 18
    {"MU(N2A)", 2, {{3, 2, 0}}},          // 19
    {"MU(NNA)", 3, {{3, 3, 2}}},          // 20
    {"NU(NC2)", 2, {{3, 1, 0}}},          // 21
    {"NU(NCC)", 3, {{3, 1, 1}}},          // 22
    {"NU(NA2)", 2, {{3, 2, 0}}},          // 23
    {"NU(NAA)", 3, {{3, 2, 2}}},          // 24
}};

//! First type whose name equals Name (both without trailing blanks, exact characters); no match
//! is fatal.
int64 getParam_id(std::string_view Name);
//! Name of type iParam as a 14-character field (with its trailing blanks); iParam outside 1..24
//! is fatal.
std::string getParam_Name(int64 iParam);
//! The three type codes of iParam; iParam outside 1..24 is fatal.
void getParam_Types(FixedArray<int64, 3>& iTypes, int64 iParam);
//! Number of interacting species of iParam; iParam outside 1..24 is fatal.
int64 getParam_nSpecies(int64 iParam);

} // namespace MasterRead_related

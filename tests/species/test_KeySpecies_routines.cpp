// Positions of the key seawater species.
#include <gtest/gtest.h>

#include "species/Tessel_related.hpp"
#include "species/KeySpecies_routines.hpp"
#include "support/CurrentSystem.hpp"

using namespace KeySpecies_routines;

namespace {

struct Key {
  const char* name;
  const int64& position;
};

// The 31 positions in their order.
const Key keys[] = {
    {"iH", iH},         {"iNa", iNa},       {"iMg", iMg},       {"iCa", iCa},         {"iK", iK},
    {"iSr", iSr},       {"iMgOH", iMgOH},   {"iMgF", iMgF},     {"iCaF", iCaF},       {"iCl", iCl},
    {"iSO4", iSO4},     {"iHSO4", iHSO4},   {"iOH", iOH},       {"iCO3", iCO3},       {"iHCO3", iHCO3},
    {"iBOH4", iBOH4},   {"iBr", iBr},       {"iF", iF},         {"iSiOOH3", iSiOOH3}, {"iHPO4", iHPO4},
    {"iPO4", iPO4},     {"iBOH3", iBOH3},   {"iCO2", iCO2},     {"iHF", iHF},         {"iMgCO3", iMgCO3},
    {"iCaCO3", iCaCO3}, {"iSrCO3", iSrCO3}, {"iNH3", iNH3},     {"iH3PO4", iH3PO4},   {"iTrisH", iTrisH},
    {"iTris", iTris},
};

} // namespace

TEST(SetKeySpeciesIndices, seawaterSystem) {
  using namespace Tessel_related;
  for (const Key& k : keys) EXPECT_EQ(k.position, 0) << k.name << " before the lookup";
  TestSupport::setSystem({"NA", "MG", "H", "CA", "K", "SR", "MGOH", "MGF", "CAF", "TRISH", "FE[2]"},
                         {"SO4", "CL", "HSO4", "OH", "CO3", "HCO3", "BOH4", "BR", "F", "SIOOH3", "HPO4", "PO4"},
                         {"TRIS", "BOH3", "CO2", "HF", "MGCO3", "CACO3", "SRCO3", "NH3", "H3PO4"});
  SetKeySpeciesIndices();
  const int64 expected[31] = {3, 1, 2,  4, 5, 6, 7, 8, 9, 2, 1, 3, 4, 5, 6, 7,
                              8, 9, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1};
  for (int i = 0; i < 31; ++i) EXPECT_EQ(keys[i].position, expected[i]) << keys[i].name;
}

TEST(SetKeySpeciesIndices, absentSpeciesGiveZero) {
  using namespace Tessel_related;
  // NA only among the anions, CL in lower case, no buffer substance.
  TestSupport::setSystem({"K", "H"}, {"NA", "cl", "SO4"}, {"CO2"});
  SetKeySpeciesIndices();
  EXPECT_EQ(iNa, 0);
  EXPECT_EQ(iCl, 0);
  EXPECT_EQ(iTris, 0);
  EXPECT_EQ(iTrisH, 0);
  EXPECT_EQ(iK, 1);
  EXPECT_EQ(iH, 2);
  EXPECT_EQ(iSO4, 3);
  EXPECT_EQ(iCO2, 1);
  int nonZero = 0;
  for (const Key& k : keys) nonZero += k.position != 0;
  EXPECT_EQ(nonZero, 4);
}

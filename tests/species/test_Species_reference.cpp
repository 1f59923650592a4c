// Lookups in the reference species lists, water included.
#include <gtest/gtest.h>

#include <quadmath.h>

#include "species/Species_reference.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace Species_reference;
using TestSupport::expectFatalMessage;

namespace {

void setList(Array1<ReferenceSpecies>& list, int64& n, std::initializer_list<ReferenceSpecies> records) {
  list.deallocate();
  list.allocate(static_cast<int64>(records.size()));
  n = 0;
  for (const ReferenceSpecies& r : records) list(++n) = r;
}

// Reference lists of a small model; "CL" occurs twice among the anions, and the neutral records
// carry reference numbers that differ from their positions.
void loadLists() {
  setList(RefCations, nRefCations, {{"H", 1, 1, 1.00794Q}, {"NA", 1, 2, 22.98977Q}, {"FE[3]OH2", 1, 3, 89.86Q}});
  setList(RefAnions, nRefAnions, {{"CL", -1, 1, 35.453Q}, {"SO4", -2, 2, 96.0626Q}, {"CL", -1, 3, 99.0Q}});
  setList(RefNeutrals, nRefNeutrals, {{"CO2", 0, 7, 44.0095Q}, {"TRIS", 0, 4, 121.135Q}});
}

struct ByNameCase {
  int64 iType;
  const char* Name;
  int64 iError;
  int64 iSpeciesRef, Charge;  // expected when found
};

} // namespace

TEST(getSpeciesPropByName, statusCodesAndResults) {
  loadLists();
  const ByNameCase cases[] = {
      {0, "H2O", 0, 1, 0},
      {0, "H2O   ", 0, 1, 0},
      {0, "h2o", 3, 0, 0},
      {0, "NA", 3, 0, 0},
      {1, "NA", 0, 2, 1},
      {1, "NA          ", 0, 2, 1},
      {1, " NA", 3, 0, 0},
      {1, "Na", 3, 0, 0},
      {2, "NA", 3, 0, 0},
      {1, "FE[3]OH2", 0, 3, 1},
      {2, "SO4", 0, 2, -2},
      {2, "CL", 0, 1, -1},  // the first of two records
      {3, "CO2", 0, 7, 0},
      {1, "", 1, 0, 0},
      {1, "    ", 1, 0, 0},
      {4, "NA", 2, 0, 0},
      {-1, "NA", 2, 0, 0},
      {4, " ", 1, 0, 0},  // a blank name is tested before the type
  };
  for (const ByNameCase& c : cases) {
    SCOPED_TRACE(std::string("type ") + std::to_string(c.iType) + " name \"" + c.Name + "\"");
    int64 iError = -5, ref = -5, charge = -5;
    real16 mass = -5;
    getSpeciesPropByName(&charge, &mass, &ref, c.iType, c.Name, &iError);
    EXPECT_EQ(iError, c.iError);
    if (c.iError == 0) {
      EXPECT_EQ(ref, c.iSpeciesRef);
      EXPECT_EQ(charge, c.Charge);
    } else {  // a failure changes nothing but iError
      EXPECT_EQ(ref, -5);
      EXPECT_EQ(charge, -5);
      EXPECT_BIT_EQ(mass, -5);
    }
  }
}

TEST(getSpeciesPropByName, molarMassesAndAbsentOutputs) {
  loadLists();
  real16 mass = 0;
  int64 iError = -1;
  getSpeciesPropByName(nullptr, &mass, nullptr, 3, "TRIS", &iError);
  EXPECT_EQ(iError, 0);
  EXPECT_BIT_EQ(mass, 121.135Q);
  // Only iSpeciesRef, as the system's callers take it; no status: found, so no stop.
  int64 ref = 0;
  getSpeciesPropByName(nullptr, nullptr, &ref, 2, "SO4");
  EXPECT_EQ(ref, 2);
}

TEST(Species_reference, waterMolarMassIsOneUnitAboveNearest) {
  const real16 nearest = 18.01528Q;
  EXPECT_BIT_EQ(MolarMassWater, nextafterq(nearest, 19.0Q));
  EXPECT_EQ(Real::toText(MolarMassWater, "%.35Qg"), "18.015280000000000000000000000000002");
  real16 byName = 0, byRef = 0;
  int64 charge = -1;
  std::string name;
  getSpeciesPropByName(nullptr, &byName, nullptr, 0, "H2O");
  getSpeciesPropByRef(&charge, &byRef, 1, 0, &name);
  EXPECT_BIT_EQ(byName, MolarMassWater);
  EXPECT_BIT_EQ(byRef, MolarMassWater);
  EXPECT_EQ(charge, 0);
  EXPECT_EQ(name, "H2O");
}

TEST(getSpeciesPropByRef, matchesTheRecordsReferenceNumberNotItsPosition) {
  loadLists();
  std::string name;
  int64 charge = -1;
  real16 mass = 0;
  getSpeciesPropByRef(&charge, &mass, 7, 3, &name);
  EXPECT_EQ(name, "CO2");
  EXPECT_BIT_EQ(mass, 44.0095Q);
  getSpeciesPropByRef(nullptr, nullptr, 4, 3, &name);
  EXPECT_EQ(name, "TRIS");
  getSpeciesPropByRef(&charge, nullptr, 3, 2, &name);  // the second "CL" record
  EXPECT_EQ(charge, -1);
  EXPECT_EQ(name, "CL");
  getSpeciesPropByRef(nullptr, &mass, 3, 2, nullptr);
  EXPECT_BIT_EQ(mass, 99.0Q);
}

TEST(getSpeciesPropByRef, nameIsCutToTheCallersLength) {
  loadLists();
  std::string name;
  getSpeciesPropByRef(nullptr, nullptr, 3, 1, &name, 5);
  EXPECT_EQ(name, "FE[3]");
  getSpeciesPropByRef(nullptr, nullptr, 3, 1, &name, 20);
  EXPECT_EQ(name, "FE[3]OH2");  // the blank tail of a 20-character field is not held
}

TEST(Species_reference, emptyListsFindNothing) {
  setList(RefCations, nRefCations, {});
  setList(RefAnions, nRefAnions, {});
  setList(RefNeutrals, nRefNeutrals, {});
  for (int64 t = 1; t <= 3; ++t) {
    int64 iError = -1;
    getSpeciesPropByName(nullptr, nullptr, nullptr, t, "NA", &iError);
    EXPECT_EQ(iError, 3);
  }
  expectFatalMessage([] { getSpeciesPropByRef(nullptr, nullptr, 1, 1, nullptr); },
                     {"Error: the requested solute (number 1, and type 1)",
                      "has not been found in the reference list. Stop in routine",
                      "getSpeciesPropByRef (module Species_reference)."});
}

TEST(getSpeciesPropByName, messagesWithoutStatus) {
  loadLists();
  expectFatalMessage([] { getSpeciesPropByName(nullptr, nullptr, nullptr, 2, "  "); },
                     {"Error: the input name (parameter type 2) is blank.",
                      "This should not occur. Stop in routine getSpeciesPropByName", "(module Species_reference)."});
  expectFatalMessage([] { getSpeciesPropByName(nullptr, nullptr, nullptr, 4, "NA  "); },
                     {"Error: the type of the requested species \"NA\", which",
                      "is 4, must lie in the range 0-3. Stop in routine",
                      "getSpeciesPropByName (module Species_reference)."});
  expectFatalMessage([] { getSpeciesPropByName(nullptr, nullptr, nullptr, 1, "MG    "); },
                     {"Error: the requested species (name \"MG\", and type 1)",
                      "has not been found in the reference list. Stop in routine",
                      "getSpeciesPropByName (module Species_reference)."});
  expectFatalMessage([] { getSpeciesPropByName(nullptr, nullptr, nullptr, 0, "h2o"); },
                     {"Error: the requested species (name \"h2o\", and type 0)",
                      "has not been found in the reference list. Stop in routine",
                      "getSpeciesPropByName (module Species_reference)."});
}

TEST(getSpeciesPropByRef, messages) {
  loadLists();
  expectFatalMessage([] { getSpeciesPropByRef(nullptr, nullptr, 12, -1, nullptr); },
                     {"Error: the type of requested species no. 12 which",
                      "is -1, must lie in the range 0-3. Stop in routine",
                      "getSpeciesPropByRef (module Species_reference)."});
  expectFatalMessage([] { getSpeciesPropByRef(nullptr, nullptr, 2, 0, nullptr); },
                     {"Error: the requested solute (number 2, and type 0)",
                      "has not been found in the reference list. Stop in routine",
                      "getSpeciesPropByRef (module Species_reference)."});
  // Position 1 of the neutral list holds reference number 7, not 1.
  expectFatalMessage([] { getSpeciesPropByRef(nullptr, nullptr, 1, 3, nullptr); },
                     {"Error: the requested solute (number 1, and type 3)",
                      "has not been found in the reference list. Stop in routine",
                      "getSpeciesPropByRef (module Species_reference)."});
}

// Display and column names of the current species, and the display name of any symbol.
#include <gtest/gtest.h>

#include <cctype>

#include "species/Tessel_related.hpp"
#include "species/DisplayNames_routines.hpp"
#include "support/CurrentSystem.hpp"

using namespace DisplayNames_routines;

TEST(AssignDisplayNames, namesOfATraceMetalSystem) {
  using namespace Tessel_related;
  TestSupport::setSystem({"NA", "K", "FE[2]", "FE[3]OH2", "MG"},
                         {"CL", "CU[2]CO32", "BOH4", "CO2"},
                         {"CO2", "NIOH2", "COOH2", "MG", "TRIS   "});
  CatNames(6) = "CA";  // beyond NC: keeps its symbol
  AssignDisplayNames(NC, NA, NN);

  struct Row {
    const std::string& display;
    const std::string& column;
    const char* wantDisplay;
    const char* wantColumn;
  } rows[] = {
      {CatDisplayNames(1), CatColumnNames(1), "Na", "NA"},
      {CatDisplayNames(2), CatColumnNames(2), "K", "K"},
      {CatDisplayNames(3), CatColumnNames(3), "Fe[2]", "FE_2_"},
      {CatDisplayNames(4), CatColumnNames(4), "Fe[3](OH)2", "FE_3_OH2"},
      {CatDisplayNames(5), CatColumnNames(5), "Mg", "MG"},
      {CatDisplayNames(6), CatColumnNames(6), "CA", "CA"},
      {AnDisplayNames(1), AnColumnNames(1), "Cl", "CL"},
      {AnDisplayNames(2), AnColumnNames(2), "Cu[2](CO3)2", "CU_2_CO32"},
      {AnDisplayNames(3), AnColumnNames(3), "B(OH)4", "BOH4"},
      {AnDisplayNames(4), AnColumnNames(4), "CO2", "CO2"},  // a neutral symbol in the anion list
      {NeutDisplayNames(1), NeutColumnNames(1), "CO2*", "CO2"},
      {NeutDisplayNames(2), NeutColumnNames(2), "NiOH2", "NIOH2"},
      {NeutDisplayNames(3), NeutColumnNames(3), "Co(OH)2", "COOH2"},
      {NeutDisplayNames(4), NeutColumnNames(4), "MG", "MG"},  // only the neutral table is searched
      {NeutDisplayNames(5), NeutColumnNames(5), "Tris", "TRIS"},
      {NeutDisplayNames(6), NeutColumnNames(6), "", ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.display, r.wantDisplay);
    EXPECT_EQ(r.column, r.wantColumn);
  }
}

TEST(DisplayName, searchesTheThreeTablesInTurn) {
  EXPECT_EQ(DisplayName("TRIS"), "Tris          ");
  EXPECT_EQ(DisplayName("TRIS").size(), 14u);
  EXPECT_EQ(DisplayName("MG"), "Mg            ");
  EXPECT_EQ(DisplayName("CO2     "), "CO2*          ");
  EXPECT_EQ(DisplayName("SIOH4"), "Si(OH)4       ");
  EXPECT_EQ(DisplayName("ALF2"), "AlF2          ");
  // Unknown symbols come back as they are, of their own length.
  EXPECT_EQ(DisplayName("XYZ"), "XYZ");
  EXPECT_EQ(DisplayName("XYZ  "), "XYZ  ");
  EXPECT_EQ(DisplayName("tris"), "tris");
  EXPECT_EQ(DisplayName(" TRIS"), " TRIS");
}

TEST(DisplayTables, rowCountsAndFieldWidths) {
  EXPECT_EQ(CatDisplayTable.size(), 44);
  EXPECT_EQ(AnDisplayTable.size(), 21);
  EXPECT_EQ(NeutDisplayTable.size(), 30);
  auto check = [](const auto& table) {
    for (const DisplayRow& r : table) {
      const std::string s = r.Symbol, d = r.Name;
      EXPECT_FALSE(s.empty());
      EXPECT_LE(s.size(), 12u) << s;
      EXPECT_LE(d.size(), 11u) << d;
      for (char ch : s) EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << s;
    }
  };
  check(CatDisplayTable);
  check(AnDisplayTable);
  check(NeutDisplayTable);
  EXPECT_STREQ(CatDisplayTable(1).Symbol, "LI");
  EXPECT_STREQ(CatDisplayTable(44).Name, "AlF2");
  EXPECT_STREQ(AnDisplayTable(21).Name, "MgPO4");
  EXPECT_STREQ(NeutDisplayTable(30).Name, "Si(OH)4");
}

TEST(AssignDisplayNames, everyTableRowReachesASpeciesOfItsType) {
  using namespace Tessel_related;
  NC = CatDisplayTable.size();
  NA = AnDisplayTable.size();
  NN = NeutDisplayTable.size();
  for (int64 i = 1; i <= NC; ++i) CatNames(i) = CatDisplayTable(i).Symbol;
  for (int64 i = 1; i <= NA; ++i) AnNames(i) = AnDisplayTable(i).Symbol;
  for (int64 i = 1; i <= NN; ++i) NeutNames(i) = NeutDisplayTable(i).Symbol;
  AssignDisplayNames(NC, NA, NN);
  for (int64 i = 1; i <= NC; ++i) EXPECT_EQ(CatDisplayNames(i), CatDisplayTable(i).Name);
  for (int64 i = 1; i <= NA; ++i) EXPECT_EQ(AnDisplayNames(i), AnDisplayTable(i).Name);
  for (int64 i = 1; i <= NN; ++i) EXPECT_EQ(NeutDisplayNames(i), NeutDisplayTable(i).Name);
}

// The report of the catalogue's repeated interactions: its layout on the built-in catalogue, the
// grouping rules, and the stop for a grouped record that no model lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "params/ParamEquations_reference.hpp"
#include "params/ParamModels_reference.hpp"
#include "reports/Diagnostics_routines.hpp"
#include "support/ReferenceSpeciesFixture.hpp"
#include "support/TestSupport.hpp"

using namespace Diagnostics_routines;
using ParamEquations_reference::ParamEqn;

namespace {

ParamEqn record(int64 iEqnRef, int64 iEqn, int64 a, int64 b, const char* na, const char* nb, int64 ta, int64 tb) {
  ParamEqn e;
  e.iEqnRef = iEqnRef;
  e.iEqn = iEqn;
  e.nSpecies = 2;
  e.iSpeciesRef(1) = a;
  e.iSpeciesRef(2) = b;
  e.iType(1) = ta;
  e.iType(2) = tb;
  e.SpeciesName(1) = na;
  e.SpeciesName(2) = nb;
  return e;
}

//! Lines written to the diagnostics unit by f.
template <typename F>
std::vector<std::string> report(F f) {
  TestSupport::ScratchDir dir;
  const std::string dia = (dir / "BRN.dia").string();
  IO::open(FatalStop_routines::iDiaUnit, dia, "REPLACE");
  f();
  IO::close(FatalStop_routines::iDiaUnit);
  return TestSupport::readLines(dia);
}

bool isRecordLine(const std::string& s) {
  return s.size() > 5 && s.compare(0, 3, "   ") == 0 && (s[4] >= '0' && s[4] <= '9');
}

} // namespace

TEST(InteractSame, reportOfTheBuiltInCatalogue) {
  TestSupport::LoadReferenceSpecies();
  ParamEquations_reference::InitParamEqns();
  ParamModels_reference::BuildParamModel4();
  const std::vector<std::string> out = report([] { Print_AllInteractSame(); });
  const std::string stars = " " + std::string(62, '*');
  const std::vector<std::string> head = {
      "", "", "", stars,
      "  Output of all interactions for which there is more than one",
      "  set of parameters stored in structure ParamEqns. The purpose",
      "  is to help check relative equation reference numbers (%iEqn)",
      "  and other components such as %lEqnT and %lEqnP. The print",
      "  routines are in module ParamEquations_reference.",
      stars, "", "",
      "  1. Cation-anion interactions (B,C)                        ",
      "     " + std::string(70, '-'),
      "  iType  iPar EqnRef  Model  RelRef  lEqnT lEqnP   Cation         Anion       ",
      // H, CL: numbers 1, 35 and 115.
      "    1      1      1     1       1      T      F     H              CL          ",
      "    1     27     35     2       2      T      F     H              CL          ",
      "    1     83    115     3       3      T      F     H              CL          ",
  };
  ASSERT_GE(out.size(), head.size());
  for (size_t k = 0; k < head.size(); ++k) EXPECT_EQ(out[k], head[k]) << "line " << k + 1;

  const auto has = [&](const std::string& line) { return std::find(out.begin(), out.end(), line) != out.end(); };
  EXPECT_TRUE(has("  2. Cation-cation interactions (theta_cc)                  "));
  EXPECT_TRUE(has("  iType iPar EqnRef  Model  RelRef  lSym  lEqnT  lEqnP   Cation         Cation      "));
  EXPECT_TRUE(has("    2     1      1     1       1      F      T     F     H              NA          "));
  EXPECT_TRUE(has("    2    20     35     2       2      F      T     F     H              NA          "));
  EXPECT_TRUE(has("  iType  iPar EqnRef  Model  RelRef  lEqnT lEqnP   Neutral        Cation      "));
  EXPECT_TRUE(has("    9     18     40     3       3      F      F     TRIS           NA          "));
  EXPECT_TRUE(has("   11     21     40     3       3      F      F     TRIS           NA             CL          "));
  // One line for every record whose species set occurs more than once in its section.
  int64 recordLines = 0;
  for (const std::string& s : out) recordLines += isRecordLine(s);
  EXPECT_EQ(recordLines, 72 + 52 + 139 + 14 + 70 + 2 + 2 + 12 + 6 + 22);
}

TEST(InteractSame, groupsAgreePlaceByPlaceAndLeadWithTheirFirstRecord) {
  ParamModels_reference::BuildParamModel4();
  FixedArray<ParamEqn, 5> s;
  s(1) = record(1, 1, 1, 2, "H", "NA", 1, 1);
  s(2) = record(35, 2, 2, 1, "NA", "H", 1, 1);  // the same pair the other way round: no group
  s(3) = record(85, 3, 1, 2, "H", "NA", 1, 1);
  s(4) = record(36, 2, 3, 4, "H", "MG", 1, 1);
  s(5) = record(135, 4, 1, 2, "H", "NA", 1, 1);
  const std::vector<std::string> out = report([&] { Print_InteractSame(s, 2); });
  std::vector<std::string> records;
  for (const std::string& line : out)
    if (isRecordLine(line)) records.push_back(line);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], "    2     1      1     1       1      F      F     F     H              NA          ");
  EXPECT_EQ(records[1], "    2     3     85     3       3      F      F     F     H              NA          ");
  EXPECT_EQ(records[2], "    2     5    135     4       4      F      F     F     H              NA          ");
  EXPECT_FALSE(lBanner);

  // A second section with a group writes its heading but no second banner.
  const std::vector<std::string> again = report([&] { Print_InteractSame(s, 2); });
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again[1], "  2. Cation-cation interactions (theta_cc)                  ");
}

TEST(InteractSame, nothingWhenNoSetOccursTwice) {
  FixedArray<ParamEqn, 2> s;
  s(1) = record(1, 1, 1, 2, "H", "NA", 1, 1);
  s(2) = record(35, 2, 2, 1, "NA", "H", 1, 1);
  FixedArray<ParamEqn, 0> empty;
  const std::vector<std::string> out = report([&] {
    Print_InteractSame(s, 2);
    Print_InteractSame(empty, 16);
  });
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(lBanner);
}

TEST(InteractSame, groupedRecordOfNoModelEndsTheRun) {
  ParamModels_reference::BuildParamModel4();
  FixedArray<ParamEqn, 2> s;
  s(1) = record(40, 3, 2, 5, "NH3", "NH4", 3, 1);
  s(2) = record(52, 3, 2, 5, "NH3", "NH4", 3, 1);
  TestSupport::ScratchDir dir;
  const std::string msg = (dir / "msg.txt").string();
  IO::open(91, msg, "REPLACE");
  FatalStop_routines::iMsgUnit = 91;
  int status = -1;
  const std::vector<std::string> out = report([&] {
    try {
      Print_InteractSame(s, 9);
    } catch (const FatalStop_routines::RunStop& e) {
      status = e.exitStatus;
    }
  });
  IO::close(91);
  EXPECT_EQ(status, 1);
  // The line before the failure stays in the report.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), "    9      1     40     3       3      F      F     NH3            NH4         ");
  const std::string text = TestSupport::readFile(msg);
  EXPECT_EQ(text.substr(0, text.find("\n Brinova cannot continue")),
            "\n Error: no model number has been found for iParam equal to\n"
            " 9 and iEqnRef equal to 52. Stop in routine\n"
            " Print_InteractSame (module Diagnostics_routines).\n");
  EXPECT_NE(text.find("\n Brinova cannot continue, because of the issue\n"), std::string::npos);
}

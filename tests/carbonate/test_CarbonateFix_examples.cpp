// The example batches of examples/carbonate, one per problem type: each BRN.dat read through the
// problem input as the main program reads it, every problem adjusted with the real solve on the
// model files the batch shares, and its fixed values recomputed from the solved composition.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "carbonate/CarbonateFix_routines.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "carbonate/SeawaterCheck.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "driver/Input_routines.hpp"
#include "driver/Tessel_Main.hpp"
#include "species/KeySpecies_routines.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;

namespace {

class CarbonateExample : public testing::TestWithParam<int> {};

TEST_P(CarbonateExample, everyProblemOfTheBatchMeetsItsFixedValues) {
  const int type = GetParam();
  char name[16];
  std::snprintf(name, sizeof name, "type%02d", type);
  const fs::path dir = fs::path(BRINOVA_EXAMPLES) / "carbonate" / name;
  // The model files are the seawater set's, reached from the batch's own folder.
  Tessel_Main::PathModel = dir.string() + "/";
  Tessel_Main::RunMode = "brn_exe";
  Tessel_Main::Tessel_Start();
  KeySpecies_routines::SetKeySpeciesIndices();

  const int64 unit = FatalStop_routines::iDatUnit;
  ASSERT_EQ(IO::open(unit, (dir / "BRN.dat").string(), "OLD"), 0);
  int64 LineNo = 0;
  CarbonateFix_routines::ProblemInfo Info = Input_routines::ReadProblemInfo(LineNo, unit, "BRN.dat", false);
  ASSERT_EQ(Info.iProblemType, type);
  Carbonate_related::SetupCarbonateTables();
  const int64 iInputType = Input_routines::ReadInputInfo(LineNo, unit, "BRN.dat");

  int64 iCount = 0, failed = 0;
  for (std::string Line; IO::readRecord(unit, Line, 2500) == 0;) {
    if (Strings_routines::trimmed(Line).empty() || Line[0] == '#' || Line[0] == '!') continue;
    if (Input_routines::isEndOfData(Line)) break;
    ++iCount;
    SCOPED_TRACE("problem " + std::to_string(iCount));
    Input_routines::ReadFixedValues(Info, Line, iCount, "BRN.dat");
    CarbonateTest::Seawater s;
    real16 Salinity = 0, T = 0;
    Input_routines::ReadInputData(Line, iCount, iInputType, Salinity, T, s.mCat, s.mAn, s.mNeut);
    bool lFail = false;
    Input_routines::ChargeBalance(s.mCat, s.mAn, lFail);
    ASSERT_FALSE(lFail);
    // An impossible combination stands in the batch of type 1 on purpose: its report goes to the
    // message unit (a scratch file here) and the problem is marked.
    TestSupport::ScratchDir scratch;
    ASSERT_EQ(IO::open(63, (scratch / "console.txt").string(), "REPLACE"), 0);
    FatalStop_routines::iMsgUnit = 63;
    s.fix(Info, iCount, T);
    FatalStop_routines::iMsgUnit = IO::ConsoleUnit;
    IO::close(63);
    const std::string console = TestSupport::readFile(scratch / "console.txt");
    if (!s.ok) {
      ++failed;
      EXPECT_EQ(type, 1);
      EXPECT_TRUE(CarbonateFix_routines::lAdjustFailed);
      const std::string head = " Problem number: " + std::to_string(iCount) + "\n";
      EXPECT_EQ(console.substr(0, head.size()), head);
      EXPECT_NE(console.find("not been bracketted"), std::string::npos);
      continue;
    }
    EXPECT_EQ(console, "");
    EXPECT_FALSE(CarbonateFix_routines::lAdjustFailed);
    CarbonateTest::expectFixedValues(Info, s, T);
  }
  IO::close(unit);
  EXPECT_GE(iCount, 2);
  EXPECT_EQ(failed, type == 1 ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Types, CarbonateExample, testing::Range(1, 12),
                         [](const auto& p) { return "type" + std::to_string(p.param); });

} // namespace

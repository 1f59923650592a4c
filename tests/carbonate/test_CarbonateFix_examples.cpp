// The example batches of examples/carbonate, one per problem type: each BRN.dat read through the
// problem input as the main program reads it, every problem adjusted with the real solve on the
// model files the batch shares, and its fixed values recomputed from the solved composition; at a
// fixed CO2 potential every solve served by the double stage.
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
#include "solver/Solve_routines.hpp"
#include "species/KeySpecies_routines.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;

namespace {

//! A carbonate example batch loaded as the program loads it: its model (the seawater set's,
//! reached from the batch's own folder), its head and carbonate tables; next() then gives its
//! problem lines.
struct ExampleBatch {
  CarbonateFix_routines::ProblemInfo Info;
  int64 iInputType = 0;
  int64 unit = FatalStop_routines::iDatUnit;

  void start(int type) {
    char name[16];
    std::snprintf(name, sizeof name, "type%02d", type);
    const fs::path dir = fs::path(BRINOVA_EXAMPLES) / "carbonate" / name;
    Tessel_Main::PathModel = dir.string() + "/";
    Tessel_Main::RunMode = "brn_exe";
    Tessel_Main::Tessel_Start();
    KeySpecies_routines::SetKeySpeciesIndices();
    ASSERT_EQ(IO::open(unit, (dir / "BRN.dat").string(), "OLD"), 0);
    int64 LineNo = 0;
    Info = Input_routines::ReadProblemInfo(LineNo, unit, "BRN.dat", false);
    ASSERT_EQ(Info.iProblemType, type);
    Carbonate_related::SetupCarbonateTables();
    iInputType = Input_routines::ReadInputInfo(LineNo, unit, "BRN.dat");
  }

  //! The next problem line; false at the end marker or the end of the file.
  bool next(std::string& Line) {
    while (IO::readRecord(unit, Line, 2500) == 0) {
      if (Strings_routines::trimmed(Line).empty() || Line[0] == '#' || Line[0] == '!') continue;
      return !Input_routines::isEndOfData(Line);
    }
    return false;
  }
};

class CarbonateExample : public testing::TestWithParam<int> {};

TEST_P(CarbonateExample, everyProblemOfTheBatchMeetsItsFixedValues) {
  const int type = GetParam();
  ExampleBatch batch;
  ASSERT_NO_FATAL_FAILURE(batch.start(type));
  CarbonateFix_routines::ProblemInfo& Info = batch.Info;
  const int64 iInputType = batch.iInputType;

  int64 iCount = 0, failed = 0;
  for (std::string Line; batch.next(Line);) {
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
  IO::close(batch.unit);
  EXPECT_GE(iCount, 2);
  EXPECT_EQ(failed, type == 1 ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Types, CarbonateExample, testing::Range(1, 12),
                         [](const auto& p) { return "type" + std::to_string(p.param); });

//! Solves at a fixed CO2 potential, and those of them that the double stage served: then the
//! counts a solve reports (the double ideal pass, the double Pitzer pass with the binary128 run
//! from its end) are every evaluation it made. A fall-back to the binary128 passes from the
//! start reports their counts, and the double stage's evaluations come on top.
struct Served {
  int64 nFixedCO2 = 0, nServed = 0;
};
Served served;
void countedSolve(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut,
                  Array1<real16>& lnCat, Array1<real16>& lnAn, Array1<real16>& lnNeut, real16& OsmCoeff, real16& lnAw,
                  real16& GexRT, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                  const Array1<int64>& iNeutArray, const int64& iCalcOsm, const int64& iCalcAw, const int64& iCalcGex,
                  Array1<int64>& iUser, Array1<real16>& User, bool& lSuccess) {
  Solve_routines::Tessel_Solve(T, P, mCat, mAn, mNeut, lnCat, lnAn, lnNeut, OsmCoeff, lnAw, GexRT, iCatArray,
                               iAnArray, iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUser, User, lSuccess);
  if (!Carbonate_related::lFixedCO2) return;
  ++served.nFixedCO2;
  const int64 nEvals = Solve_routines::nEvalsDouble + Solve_routines::nEvalsQuad;
  if (lSuccess && iUser(1) == 0 && iUser(3) == 0 && Solve_routines::nEvalsDouble > 0 && nEvals == iUser(2) + iUser(4))
    ++served.nServed;
}

// Every problem of the batches at a fixed pCO2 or fCO2 (with alkalinity, with a pH reached by
// iterating alkalinity, alone): each of its solves is served by the double stage, none falls
// back to the binary128 passes from the start, whose results are the same at several times the
// cost.
class FixedCO2Example : public testing::TestWithParam<int> {};

TEST_P(FixedCO2Example, everySolveIsServedByTheDoubleStage) {
  const int type = GetParam();
  ExampleBatch batch;
  ASSERT_NO_FATAL_FAILURE(batch.start(type));
  CarbonateFix_routines::ProblemInfo& Info = batch.Info;
  const int64 iInputType = batch.iInputType;

  const CarbonateFix_routines::SolveRoutine before = CarbonateFix_routines::SpeciationSolve;
  CarbonateFix_routines::SpeciationSolve = countedSolve;
  int64 iCount = 0;
  for (std::string Line; batch.next(Line);) {
    ++iCount;
    SCOPED_TRACE("problem " + std::to_string(iCount));
    Input_routines::ReadFixedValues(Info, Line, iCount, "BRN.dat");
    CarbonateTest::Seawater s;
    real16 Salinity = 0, T = 0;
    Input_routines::ReadInputData(Line, iCount, iInputType, Salinity, T, s.mCat, s.mAn, s.mNeut);
    served = Served{};
    s.fix(Info, iCount, T);
    EXPECT_TRUE(s.ok);
    EXPECT_GT(served.nFixedCO2, 0);
    EXPECT_EQ(served.nServed, served.nFixedCO2);
  }
  CarbonateFix_routines::SpeciationSolve = before;
  IO::close(batch.unit);
  EXPECT_GE(iCount, 2);
}
INSTANTIATE_TEST_SUITE_P(Types, FixedCO2Example, testing::Values(3, 5, 10),
                         [](const auto& p) { return "type" + std::to_string(p.param); });

} // namespace

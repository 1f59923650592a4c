// The carbonate adjustment with the real speciation solve on seawater of built-in model 2: every
// problem type meets its fixed values, recomputed here from the solved composition, on both
// composition bases where the type has one; an impossible input is reported and the next
// problem is adjusted as usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "carbonate/CO2Gas_routines.hpp"
#include "carbonate/CarbonateFix_routines.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "driver/Input_routines.hpp"
#include "driver/Tessel_Main.hpp"
#include "solver/Solve_routines.hpp"
#include "species/KeySpecies_routines.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"
#include "carbonate/SeawaterCheck.hpp"
#include "solver/SolveChecks.hpp"

using namespace CarbonateFix_routines;
namespace TR = Tessel_related;
using CarbonateTest::Seawater;
using CarbonateTest::T25;

namespace {

class CarbonateFixSeawater : public testing::Test {
 protected:
  void SetUp() override {
    Tessel_Main::RunMode = "brn_exe";
    Tessel_Main::PathModel = (std::filesystem::path(BRINOVA_EXAMPLES) / "seawater").string() + "/";
    Tessel_Main::Tessel_Start();
    KeySpecies_routines::SetKeySpeciesIndices();
    Carbonate_related::SetupCarbonateTables();
    Input_routines::PositionSeawaterSpecies();
  }
};

struct FixCase {
  const char* name;
  int64 type, iCompMode, ipHType, iCO2gType, iAlkType;
  real16 v1, v2;  // fixed values of slots 1 and 2
};
void PrintTo(const FixCase& k, std::ostream* os) { *os << k.name; }

const FixCase kFix[] = {
    {"type01_water_total", 1, 1, 1, 0, 1, 8.1Q, 2.3e-3Q},
    {"type01_solution_free", 1, 2, 2, 0, 3, 8.2Q, 2.2e-3Q},
    // A DIC below that of the input, which holds it as HCO3- and CO32-: the trials take CO2
    // below zero, its deficit carried by the carbonate ions.
    {"type01_water_below_input_dic", 1, 1, 1, 0, 1, 8.6Q, 2.3e-3Q},
    {"type02_water", 2, 1, 0, 0, 1, 2.05e-3Q, 2.3e-3Q},
    {"type02_solution", 2, 2, 0, 0, 2, 1.9e-3Q, 2.2e-3Q},
    {"type03_water_pCO2", 3, 1, 0, 1, 1, 4e-4Q, 2.3e-3Q},
    {"type03_solution_fCO2", 3, 2, 0, 2, 3, 3.5e-4Q, 2.25e-3Q},
    {"type04_water_total", 4, 1, 1, 0, 1, 2.0e-3Q, 8.05Q},
    {"type04_solution_free", 4, 2, 2, 0, 2, 2.1e-3Q, 8.2Q},
    {"type05_water_pCO2_total", 5, 1, 1, 1, 1, 4e-4Q, 8.05Q},
    {"type05_solution_fCO2_free", 5, 2, 2, 2, 3, 4.5e-4Q, 8.1Q},
    {"type06_water_pCO2", 6, 1, 0, 1, 1, 4e-4Q, 2.05e-3Q},
    {"type06_solution_fCO2", 6, 2, 0, 2, 2, 4.2e-4Q, 1.95e-3Q},
    {"type07_water", 7, 1, 0, 0, 1, 2.4e-3Q, 0},
    {"type07_solution", 7, 2, 0, 0, 3, 2.2e-3Q, 0},
    {"type08_water", 8, 1, 0, 0, 1, 1.9e-3Q, 0},
    {"type08_solution", 8, 2, 0, 0, 1, 2.1e-3Q, 0},
    {"type09_total", 9, 1, 1, 0, 1, 7.9Q, 0},
    {"type09_solution_free", 9, 2, 2, 0, 2, 8.15Q, 0},
    {"type10_pCO2", 10, 0, 0, 1, 0, 4e-4Q, 0},
    {"type10_fCO2", 10, 0, 0, 2, 0, 8e-4Q, 0},
    {"type11_pCO2", 11, 0, 0, 1, 1, 4e-4Q, 0},
    {"type11_fCO2_chloride", 11, 0, 0, 2, 3, 3e-4Q, 0},
};

class SeawaterFix : public CarbonateFixSeawater, public testing::WithParamInterface<FixCase> {};

// Each fixed value against the same quantity recomputed from the solved composition.
TEST_P(SeawaterFix, meetsEveryFixedValue) {
  const FixCase& k = GetParam();
  ProblemInfo Info;
  Info.iProblemType = k.type;
  Info.iCompMode = k.iCompMode;
  Info.ipHType = k.ipHType;
  Info.iCO2gType = k.iCO2gType;
  Info.iAlkType = k.iAlkType;
  Info.FixedValue(1, 1) = k.v1;
  Info.FixedValue(2, 1) = k.v2;
  Seawater s;
  const Seawater input = s;
  s.fix(Info, 1);
  ASSERT_TRUE(s.ok);
  EXPECT_FALSE(lAdjustFailed);
  EXPECT_EQ(s.iUser(3), 0) << "the final pass converged";
  CarbonateTest::expectFixedValues(Info, s);
  if (std::string(k.name).find("below_input_dic") != std::string::npos) {
    EXPECT_LT(s.dic(1), input.dic(1) - input.m("CO2", 3)) << "the adjusted CO2 was negative";
  }
  // Fixing CO2(g) alone exchanges CO2 only: the amounts of the conservative ions and the
  // alkalinity stay, so their ratios to sodium do (the molalities move with the water).
  if (k.type == 10) {
    const real16 na = s.m("NA", 1), na0 = input.m("NA", 1);
    for (const char* ion : {"K", "CL", "BR"}) {
      const int64 t = std::string(ion) == "K" ? 1 : 2;
      EXPECT_REL_CLOSE(s.m(ion, t) / na, input.m(ion, t) / na0, 1e-25Q) << ion;
    }
    EXPECT_REL_CLOSE(s.alkalinity(1) / na, input.alkalinity(1) / na0, 1e-12Q);
    EXPECT_GT(abs(s.dic(1) - input.dic(1)), 1e-6Q) << "the DIC follows the gas";
  }
}
INSTANTIATE_TEST_SUITE_P(Types, SeawaterFix, testing::ValuesIn(kFix),
                         [](const auto& p) { return std::string(p.param.name); });

// pH 10 with a negative alkalinity cannot be reached by any DIC: the report of code 12 is
// written, the problem is marked, and the next problem is adjusted as usual.
TEST_F(CarbonateFixSeawater, impossibleType1InputIsReportedAndTheNextProblemIsAdjusted) {
  const TestSupport::CapturedRun run = TestSupport::runCaptured([] {
    ProblemInfo Info;
    Info.iProblemType = 1;
    Info.iCompMode = 1;
    Info.ipHType = 1;
    Info.iAlkType = 1;
    Info.FixedValue(1, 1) = 10;
    Info.FixedValue(2, 1) = -0.01Q;
    Seawater s;
    s.fix(Info, 1);
    if (s.ok || !lAdjustFailed) std::exit(2);
    Info.FixedValue(1, 1) = 8.1Q;
    Info.FixedValue(2, 1) = 2.3e-3Q;
    Seawater next;
    next.fix(Info, 2);
    if (!next.ok || lAdjustFailed || abs(next.pH(1, 1) - 8.1Q) >= 1e-7Q) std::exit(3);
  });
  EXPECT_EQ(run.exitCode, 0);
  const std::string head = " Problem number: 1\n An error has occurred when determining solution composition\n";
  EXPECT_EQ(run.console.substr(0, head.size()), head);
  EXPECT_NE(run.console.find(" Problem type = 1             iCall (of the function) = "), std::string::npos);
  EXPECT_NE(run.console.find(" It is likely that the input combination of total pH\n ( 10.0000) and alkalinity "
                             "(-1.00000E-02) is not possible. A\n"),
            std::string::npos);
  EXPECT_EQ(run.console.find("Problem number: 2"), std::string::npos);
}

// Seeded pH and alkalinity pairs of natural seawaters at temperatures across the range, type 1
// on the molality basis: the solved composition shows both.
TEST_F(CarbonateFixSeawater, randomPhAndAlkalinityPairsAcrossTemperatures) {
  std::mt19937_64 rng(4242);
  std::uniform_real_distribution<double> uPH(7.7, 8.4), uA(2.0e-3, 2.6e-3), uT(273.15, 308.15);
  for (int k = 0; k < 4; ++k) {
    ProblemInfo Info;
    Info.iProblemType = 1;
    Info.iCompMode = 1;
    Info.ipHType = 1;
    Info.iAlkType = 1 + k % 3;
    Info.FixedValue(1, 1) = uPH(rng);
    Info.FixedValue(2, 1) = uA(rng);
    const real16 T = uT(rng);
    Seawater s;
    s.fix(Info, k + 1, T);
    ASSERT_TRUE(s.ok) << k;
    EXPECT_LT(abs(s.pH(1, 1) - Info.FixedValue(1, 1)), 1e-7Q) << k;
    EXPECT_REL_CLOSE(s.alkalinity(1), Info.FixedValue(2, 1), 1e-9Q) << k;
  }
}

//! The fixed values of Info's type drawn from those of natural seawaters, slot by slot.
void drawFixedValues(ProblemInfo& Info, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> uPH(7.8, 8.3), uA(2.1e-3, 2.5e-3), uC(1.9e-3, 2.2e-3), uG(3e-4, 6e-4);
  for (int64 i = 1; i <= 2; ++i) {
    std::string p;
    Carbonate_related::getCO3FixProblem(Info.iProblemType, i, &p);
    Info.FixedValue(i, 1) = p == "pH" ? uPH(rng) : p == "Alkalinity" ? uA(rng) : p == "DIC" ? uC(rng)
                          : p == "CO2(g)" ? uG(rng) : 0;
  }
}

// Seeded problems of the iterating and fixed-CO2 types over salinities, temperatures, bases,
// scales and alkalinity methods, with fixed values of natural seawaters: each solved composition
// shows its fixed values.
TEST_F(CarbonateFixSeawater, randomProblemsOfTheIteratingTypesAcrossSalinitiesAndTemperatures) {
  std::mt19937_64 rng(90210);
  std::uniform_real_distribution<double> uT(275.15, 305.15), uS(28, 38);
  const int64 types[] = {3, 4, 5, 6, 9, 10, 11};
  for (int k = 0; k < 14; ++k) {
    ProblemInfo Info;
    Info.iProblemType = types[k % 7];
    Info.iCompMode = Info.iProblemType >= 10 ? 0 : 1 + (k / 7);
    Info.ipHType = 1 + k % 2;
    Info.iCO2gType = 1 + (k / 2) % 2;
    Info.iAlkType = 1 + k % 3;
    drawFixedValues(Info, rng);
    const real16 T = uT(rng), S = uS(rng);
    SCOPED_TRACE("case " + std::to_string(k) + ", type " + std::to_string(Info.iProblemType));
    Seawater s(S);
    s.fix(Info, k + 1, T);
    ASSERT_TRUE(s.ok);
    EXPECT_FALSE(lAdjustFailed);
    CarbonateTest::expectFixedValues(Info, s, T);
  }
}

// The double stage on the carbonate adjustment: seeded problems of every type over salinities
// 5-45 and the temperatures model 2 is usable at, each adjusted once with the double stage and
// once by the binary128 passes alone. Every solve of the adjustment decides its next trial, so
// the two agree only if each of their solves does.
#if defined(__SANITIZE_ADDRESS__)
constexpr int nDoubleStageFamily = 3;
#else
constexpr int nDoubleStageFamily = 33;
#endif

TEST_F(CarbonateFixSeawater, everyTypeWithTheDoubleStageEndsWhereTheBinary128PassesDo) {
  std::mt19937_64 rng(20261227);
  std::uniform_real_distribution<double> uT(269.10, 323.15), uS(5, 45);
  for (int k = 0; k < nDoubleStageFamily; ++k) {
    ProblemInfo Info;
    Info.iProblemType = 1 + k % 11;
    Info.iCompMode = Info.iProblemType >= 10 ? 0 : 1 + (k / 11) % 2;
    Info.ipHType = 1 + (k / 2) % 2;
    Info.iCO2gType = 1 + (k / 3) % 2;
    Info.iAlkType = 1 + k % 3;
    drawFixedValues(Info, rng);
    const real16 T = uT(rng), S = uS(rng);
    SCOPED_TRACE("case " + std::to_string(k) + ", type " + std::to_string(Info.iProblemType) + ", " +
                 TestSupport::show(T) + " K, S = " + TestSupport::show(S));
    Seawater s(S), ref(S);
    Solve_routines::lDoubleStage = true;
    s.fix(Info, 2 * k + 1, T);
    const bool lFailedNew = lAdjustFailed;
    Solve_routines::lDoubleStage = false;
    ref.fix(Info, 2 * k + 2, T);
    Solve_routines::lDoubleStage = true;
    ASSERT_TRUE(s.ok);
    ASSERT_TRUE(ref.ok);
    EXPECT_FALSE(lFailedNew);
    EXPECT_FALSE(lAdjustFailed);
    EXPECT_EQ(s.iUser(3), 0);
    CarbonateTest::expectFixedValues(Info, s, T);
    EXPECT_LE(SolveChecks::worstLnM(s, ref), 1e-25Q) << TestSupport::show(SolveChecks::worstLnM(s, ref));
  }
}

} // namespace

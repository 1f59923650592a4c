// The catalogue of the special quantities and its two checks: the required species of every
// quantity found at their positions in a seawater system, each message of the check of the
// choices of BRN.sen, and the molalities of a solved seawater problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "driver/Brinova_Main.hpp"
#include "sensitivity/ReadSensitivities_routines.hpp"
#include "sensitivity/Sensitivities_choices.hpp"
#include "species/KeySpecies_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/CurrentSystem.hpp"
#include "support/RunCaptured.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using namespace Sensitivities_choices;
namespace RS = ReadSensitivities_routines;
namespace TR = Tessel_related;

namespace {

//! A current system of these species, with its key-species positions.
void system(const std::vector<std::string>& c, const std::vector<std::string>& a, const std::vector<std::string>& n) {
  TestSupport::setSystem(c, a, n);
  KeySpecies_routines::SetKeySpeciesIndices();
}

//! The species of model-2 seawater that the catalogue names, in an order of our own.
void seawaterSystem() {
  system({"NA", "MG", "CA", "H", "MGOH", "MGF", "CAF"}, {"SO4", "CL", "HSO4", "OH", "CO3", "HCO3", "BOH4", "F"},
         {"MGCO3", "CO2", "BOH3", "CACO3", "HF"});
}

//! Position of a symbol in the list of its type; 0 when absent.
int64 position(int64 type, const std::string& s) {
  const int64 n = type == 1 ? TR::NC : type == 2 ? TR::NA : TR::NN;
  for (int64 i = 1; i <= n; ++i)
    if ((type == 1 ? TR::CatNames(i) : type == 2 ? TR::AnNames(i) : TR::NeutNames(i)) == s) return i;
  return 0;
}

struct Quantity {
  const char* name;
  bool lLog;
  std::vector<std::pair<int64, std::string>> species;  // type and symbol
};

const std::vector<Quantity>& catalogue() {
  const std::pair<int64, std::string> H{1, "H"}, CL{2, "CL"}, CA{1, "CA"}, CO3{2, "CO3"}, HCO3{2, "HCO3"},
      CO2{3, "CO2"}, BOH4{2, "BOH4"}, BOH3{3, "BOH3"}, OH{2, "OH"}, F{2, "F"}, HF{3, "HF"}, HSO4{2, "HSO4"},
      SO4{2, "SO4"};
  static const std::vector<Quantity> q = {
      {"no derivative", false, {}},
      {"mH+", true, {H}},
      {"mH+ + mHSO4-", true, {H}},
      {"mH+ + mHSO4- + mHF", true, {H}},
      {"aH+", true, {H}},
      {"Harned Cell EMF (V)", false, {H, CL}},
      {"aH+ . aCl-", true, {H, CL}},
      {"g(HCl)", true, {H, CL}},
      {"g(HCl)(stoich.)", true, {H, CL}},
      {"special case", true, {}},
      {"K*(Calcite)", true, {CA, CO3}},
      {"aCa2+ . aCO32-", true, {CA, CO3}},
      {"mCO2*", true, {CO2}},
      {"K*(CO2) (free H+)", true, {H, HCO3, CO2}},
      {"K*(CO2) (total H+)", true, {H, HCO3, CO2}},
      {"K*(CO2) (seawater H+)", true, {H, HCO3, CO2}},
      {"K*(HCO3) (free H+)", true, {H, HCO3, CO3}},
      {"K*(HCO3) (total H+)", true, {H, HCO3, CO3}},
      {"K*(HCO3) (seawater H+)", true, {H, HCO3, CO3}},
      {"K*(B(OH)4) (free H+)", true, {H, BOH4, BOH3}},
      {"K*(B(OH)4) (total H+)", true, {H, BOH4, BOH3}},
      {"K*(B(OH)4) (seawater H+)", true, {H, BOH4, BOH3}},
      {"K*(H2O) (free H+)", true, {H, OH}},
      {"K*(H2O) (total H+)", true, {H, OH}},
      {"K*(H2O) (seawater H+)", true, {H, OH}},
      {"K*(HF) (free H+)", true, {H, F, HF}},
      {"K*(HF) (total H+)", true, {H, F, HF}},
      {"K*(HSO4) (free H+)", true, {H, HSO4, SO4}},
  };
  return q;
}

} // namespace

// Every record names its quantity and holds its required species at their positions in the
// system, zero beyond them; a logarithm is refused for "no derivative" and the EMF only.
TEST(SensChoices, EveryQuantityWithItsRequiredSpeciesAtTheirPositions) {
  seawaterSystem();
  SetSensChoices();
  for (int64 n = 0; n <= 27; ++n) {
    const Quantity& q = catalogue()[static_cast<size_t>(n)];
    const SensChoice& c = SensChoices(n);
    SCOPED_TRACE(q.name);
    EXPECT_EQ(c.Name, q.name);
    EXPECT_EQ(c.lLogAllowed, q.lLog);
    ASSERT_EQ(c.nSpecies, static_cast<int64>(q.species.size()));
    for (int64 k = 1; k <= 3; ++k) {
      if (k > c.nSpecies) {
        EXPECT_EQ(c.iType(k), 0);
        EXPECT_EQ(c.iSpecies(k), 0);
        continue;
      }
      const auto& [type, symbol] = q.species[static_cast<size_t>(k - 1)];
      EXPECT_EQ(c.iType(k), type);
      EXPECT_EQ(c.iSpecies(k), position(type, symbol)) << symbol;
      EXPECT_GT(c.iSpecies(k), 0) << symbol;
    }
  }
}

// The check of the choices stops at the first failure, in its order: the range of the quantity,
// the species it needs (each named, present or not), the range of the transformation, a
// logarithm where none is allowed, the range of the parameter choice, the result-group switches.
TEST(SensChoices, EachMessageOfTheCheckOfTheChoices) {
  auto rangeLines = [](int64 e, int64 v, int64 lo, int64 hi) {
    return std::vector<std::string>{
        "", " Error: the value of the integer entered in file BRN.sen for",
        " iUserSens(" + std::to_string(e) + "), whcih is " + std::to_string(v) + ", is outside the permitted",
        " range of " + std::to_string(lo) + " to " + std::to_string(hi) + ". Stop in routine CheckiUserSensBoth",
        " (module Sensitivities_choices)."};
  };
  auto presence = [](const std::string& name, std::vector<std::string> species) {
    std::vector<std::string> l = {"",
                                  " Error: one or more of the chemical species required for the",
                                  " sensitivity calculation specified in file BRN.sen is not",
                                  " present in the currently defined chemical system. The",
                                  " requested calculation is noted below, and the solute species",
                                  " that must be present. Stop in routine CheckiUserSensBoth",
                                  " (module Sensitivities_choices).",
                                  " Calculation \"" + name + "\", and the required species are:"};
    for (const std::string& s : species) l.push_back(" " + s);
    return l;
  };
  auto logarithm = [](const std::string& name) {
    return std::vector<std::string>{"",
                                    " Error: invalid input option in file BRN.sen. A log10() of",
                                    " the quantity selected for the sensitivity calculation is not",
                                    " permitted. The requested calculation is noted below. Stop",
                                    " in routine CheckiUserSensBoth (module Sensitivities_choices).",
                                    "",
                                    " \"" + name + "\""};
  };
  const std::vector<std::string> option = {"",
                                           " Error: the option values for calculating partial derivatives",
                                           " of solute molalities, activity coefficients, and osmotic",
                                           " coefficient and water activity, must be 1 or 0. These values",
                                           " are in file BRN.sen. Stop in routine CheckiUserSensBoth",
                                           " (module Sensitivities_choices)."};
  struct Case {
    const char* what;
    bool lSeawater;  // else a system of Na+ and Cl- with Ca2+
    std::vector<int64> h, other;
    std::vector<std::string> message;  // empty: no stop
  };
  const std::vector<Case> cases = {
      {"valid choices", true, {16, 1, 0}, {1, 1, 0, 1, 0, 1, 1, 0, 1, 1}, {}},
      {"no special quantity", false, {0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
      {"quantity 28", true, {28, 0, 0}, {}, rangeLines(1, 28, 0, 27)},
      {"quantity -1", true, {-1, 9, 9}, {}, rangeLines(1, -1, 0, 27)},
      {"H+ absent", false, {1, 1, 0}, {}, presence("mH+", {"H"})},
      {"H+ absent, Cl- present", false, {6, 0, 0}, {}, presence("aH+ . aCl-", {"H", "CL"})},
      {"all three absent, before the range of the transformation", false, {13, 7, 0}, {},
       presence("K*(CO2) (free H+)", {"H", "HCO3", "CO2"})},
      {"CO3 absent, Ca2+ present", false, {10, 0, 0}, {}, presence("K*(Calcite)", {"CA", "CO3"})},
      {"transformation 3", true, {1, 3, 0}, {}, rangeLines(2, 3, 0, 2)},
      {"transformation -1", true, {2, -1, 0}, {}, rangeLines(2, -1, 0, 2)},
      {"logarithm of the EMF", true, {5, 1, 0}, {}, logarithm("Harned Cell EMF (V)")},
      {"logarithm of no quantity", false, {0, 2, 0}, {}, logarithm("no derivative")},
      {"ln of the special case", true, {9, 2, 0}, {}, {}},
      {"parameter choice 2", true, {0, 0, 2}, {}, rangeLines(3, 2, 0, 1)},
      {"a group switch of 2", true, {0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 2, 0, 0}, option},
      {"a group switch of -1 in the last place", true, {4, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, -1}, option},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.lSeawater)
      seawaterSystem();
    else
      system({"NA", "CA"}, {"CL"}, {});
    RS::iUserSensH = FixedArray<int64, 3>{};
    RS::iUserSensOther = FixedArray<int64, 10>{};
    for (size_t k = 0; k < c.h.size(); ++k) RS::iUserSensH(static_cast<int64>(k + 1)) = c.h[k];
    for (size_t k = 0; k < c.other.size(); ++k) RS::iUserSensOther(static_cast<int64>(k + 1)) = c.other[k];
    if (c.message.empty()) {
      CheckiUserSensBoth();
      continue;
    }
    EXPECT_EQ(TestSupport::stopMessage(CheckiUserSensBoth), c.message);
  }
}

// The molalities of a solved seawater problem: every species that a quantity needs is there, so
// the check passes for all 28; with species of a quantity at zero (or below), those are listed in
// the order of the quantity, the ones above zero left out, and the run stops.
TEST(SensChoices, TheMolalitiesOfASolvedSeawaterProblem) {
  const auto run = TestSupport::runCaptured([] {
    TestSupport::ScratchDir dir;
    for (const char* name : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
      fs::copy_file(fs::path(BRINOVA_EXAMPLES) / "seawater" / name, dir / name);
    dir.write("BRN.dat", "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n"
                         "298.15  35.0\nend of data\n");
    fs::current_path(dir.path());
    Brinova_Main::StartUp();
    std::string line;
    int status = 0;
    ASSERT_TRUE(Brinova_Main::ReadNextProblemLine(line, status));
    Brinova_Main::ReadProblem(line);
    Brinova_Main::SolveAndReport();
    namespace BM = Brinova_Main;
    for (int64 n = 0; n <= 27; ++n) {
      RS::iUserSensH = FixedArray<int64, 3>{{n, 0, 0}};
      RS::iUserSensOther = FixedArray<int64, 10>{};
      CheckiUserSensBoth();
      CheckSpeciesMolalities(BM::mCat, BM::mAn, BM::mNeut);
      for (int64 k = 1; k <= SensChoices(n).nSpecies; ++k) {
        const SensChoice& c = SensChoices(n);
        const Array1<real16>& m = c.iType(k) == 1 ? BM::mCat : c.iType(k) == 2 ? BM::mAn : BM::mNeut;
        EXPECT_GT(m(c.iSpecies(k)), 0) << n << " " << k;
      }
    }
    RS::iUserSensH = FixedArray<int64, 3>{{19, 1, 0}};
    CheckiUserSensBoth();
    Array1<real16> mAn = BM::mAn, mNeut = BM::mNeut;
    mAn(KeySpecies_routines::iBOH4) = 0;
    mNeut(KeySpecies_routines::iBOH3) = -1e-30Q;
    const std::vector<std::string> want = {"",
                                           " Error: one or more of the chemical species required for the",
                                           " sensitivity calculation specified in file BRN.sen has a",
                                           " molality of zero in the current solution. The requested",
                                           " requested calculation is noted below, and the solute species",
                                           " that have zero molality. Stop in routine CheckSpeciesMolalities",
                                           " (module Sensitivities_choices).",
                                           " Calculation \"K*(B(OH)4) (free H+)\", and the required species are:",
                                           " BOH4",
                                           " BOH3"};
    EXPECT_EQ(TestSupport::stopMessage([&] { CheckSpeciesMolalities(BM::mCat, mAn, mNeut); }), want);
    // Only the species at zero is listed.
    mNeut = BM::mNeut;
    std::vector<std::string> one(want.begin(), want.end() - 1);
    EXPECT_EQ(TestSupport::stopMessage([&] { CheckSpeciesMolalities(BM::mCat, mAn, mNeut); }), one);
    FatalStop_routines::PlainStop(::testing::Test::HasFailure() ? 1 : 0);
  });
  EXPECT_EQ(run.exitCode, 0) << run.console;
}

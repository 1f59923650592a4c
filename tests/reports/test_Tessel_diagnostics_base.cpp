// The print of the Base_ records to BRN.dia: its call from the model start-up, its layout on a
// system that has every class, the switches of the classes, and the stop of the species lookups.
// Regenerate the golden files with BRINOVA_UPDATE_GOLDEN=1 ctest --preset debug -R BaseStructures,
// then review the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/Files_routines.hpp"
#include "core/IO.hpp"
#include "driver/Tessel_Main.hpp"
#include "species/Tessel_related.hpp"
#include "reports/Tessel_diagnostics.hpp"
#include "species/ParamsBase_routines.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using namespace Tessel_related;
using TestSupport::fixture;
using TestSupport::MatchesGolden;

namespace {

const std::string Title = " Contents of the Base_ parameter structures";

//! BRN.dia after the model start-up of an example set with the base print switched on.
std::string startUpDia(const std::string& example) {
  TestSupport::ScratchDir dir;
  dir.write("BRN.con", " Test ::: T\n lPrintBaseParams ::: T\n");
  Files_routines::PathCon = dir.path().string() + "/";
  Tessel_Main::PathModel = (fs::path(BRINOVA_EXAMPLES) / example).string() + "/";
  Tessel_Main::Tessel_Start();
  EXPECT_TRUE(IO::isOpen(FatalStop_routines::iDiaUnit));
  IO::close(FatalStop_routines::iDiaUnit);
  return TestSupport::readFile(dir / "BRN.dia");
}

//! What body writes to BRN.dia.
std::string diaOf(const std::function<void()>& body) {
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "BRN.dia").string();
  EXPECT_EQ(IO::open(FatalStop_routines::iDiaUnit, path, "REPLACE"), 0);
  body();
  IO::close(FatalStop_routines::iDiaUnit);
  return TestSupport::readFile(path);
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(text.substr(start, nl - start));
  return out;
}

//! The class label of every block, in order ("Base_theta_cc" of "Base_theta_cc, species: ...").
std::vector<std::string> blockLabels(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& s : lines)
    if (s.rfind(" Base_", 0) == 0) out.push_back(s.substr(1, s.find(',') - 1));
  return out;
}

void SetSpecies(int64 nc, int64 na, int64 nn) {
  NC = nc;
  NA = na;
  NN = nn;
  const char* cat[] = {"NA", "MG"};
  const char* an[] = {"CL", "SO4"};
  const char* neut[] = {"CO2", "BOH3"};
  const int64 catRef[] = {2, 4}, anRef[] = {1, 2}, neutRef[] = {3, 4};
  for (int64 i = 1; i <= nc; ++i) {
    CatNames(i) = cat[i - 1];
    iCatRef(i) = catRef[i - 1];
  }
  for (int64 i = 1; i <= na; ++i) {
    AnNames(i) = an[i - 1];
    iAnRef(i) = anRef[i - 1];
  }
  for (int64 i = 1; i <= nn; ++i) {
    NeutNames(i) = neut[i - 1];
    iNeutRef(i) = neutRef[i - 1];
  }
}

} // namespace

TEST(BaseStructures, PrintedByTheStartUpOfAParameterFileSet) {
  EXPECT_TRUE(MatchesGolden(startUpDia("NaCl"), fixture("reports/nacl_base.dia")));
}

TEST(BaseStructures, NotPrintedForABuiltInModelWithoutTheParameterFile) {
  const std::string dia = startUpDia("model1_artificial_seawater");
  EXPECT_NE(dia.find("lPrintBaseParams     T      T"), std::string::npos);  // the flag was set
  EXPECT_EQ(dia.find("Base_"), std::string::npos);
}

// Two cations, one anion, one neutral species and every switch on: each printer, the full index
// ranges with the diagonal and both orders, an empty record, a record read from the parameter
// file and an equation number too wide for its field.
TEST(BaseStructures, LayoutOfEveryClass) {
  SetSpecies(2, 1, 1);
  IonsPresent = NeutralsPresent = ExtendedBinaryParams = ExtendedTernaryParams = true;
  SymmetricalMixTerms = true;
  using namespace ParamsBase_routines;
  CreateBaseStructures(NC, NA, NN);
  BaseParamBC& bc = BC_ca(1, 1);
  bc.iEqnRef = 12;
  bc.iModel = 1;
  bc.lEqnT = bc.lParT = bc.lVal = true;
  bc.mMax = 6.0Q;
  bc.beta0 = {0.0765Q, 7.159e-4Q, -1.2e-6Q, 1.5e-5Q, -3.0e-8Q};
  bc.beta1 = {0.2664Q, 7.005e-4Q, 0, 0, 0};
  bc.C0 = {0.000635Q, -5.27e-5Q, 0, 0, 0};
  bc.alpha = 2.0Q;
  bc.alpha2 = 1234.5Q;  // fits F8.3
  bc.omega = 1234.5Q;   // too wide for F7.3
  BaseParam& theta = Base_Theta_cc(1, 2);
  theta.iEqnRef = -999;
  theta.iNote = 7;
  theta.lSym = true;
  theta.alpha = 2.0Q;
  theta.Val = 0.07Q;
  BaseParam& lambda = Base_Lambda_nc(1, 2);
  lambda.iEqnRef = 105;
  lambda.iModel = 2;
  lambda.lEqnT = lambda.lEqnP = true;
  const std::string dia = diaOf([] { Tessel_diagnostics::PrintBaseStructures(); });
  EXPECT_TRUE(MatchesGolden(dia, fixture("reports/base_structures.dia")));
}

namespace {

struct SwitchCase {
  const char* name;
  int64 nc, na, nn;
  bool ions, neutrals, extBin, extTern;
  std::vector<std::string> labels;  // the label of every block, in order
};

// One process per case: the Base_ arrays of a system are created once.
class BaseStructuresSwitches : public ::testing::TestWithParam<SwitchCase> {};

} // namespace

TEST_P(BaseStructuresSwitches, ChooseTheClasses) {
  const SwitchCase& c = GetParam();
  SetSpecies(c.nc, c.na, c.nn);
  IonsPresent = c.ions;
  NeutralsPresent = c.neutrals;
  ExtendedBinaryParams = c.extBin;
  ExtendedTernaryParams = c.extTern;
  ParamsBase_routines::CreateBaseStructures(NC, NA, NN);
  const std::vector<std::string> lines = linesOf(diaOf([] { Tessel_diagnostics::PrintBaseStructures(); }));
  ASSERT_GE(lines.size(), 4u);
  // The heading stands first, whatever follows.
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], Title);
  EXPECT_EQ(lines[3], " " + std::string(42, '-'));
  EXPECT_EQ(blockLabels(lines), c.labels);
  // Ten lines per block after the heading, sixteen for a cation-anion block.
  const size_t nBC = static_cast<size_t>(std::count(c.labels.begin(), c.labels.end(), "Base_BC_ca"));
  EXPECT_EQ(lines.size(), 4 + 10 * c.labels.size() + 6 * nBC);
}

namespace {

std::vector<std::string> repeat(const std::string& s, size_t n) { return std::vector<std::string>(n, s); }
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseStructuresSwitches,
    ::testing::Values(
        // Cations without anions: only the cation pairs have elements.
        SwitchCase{"CationsWithoutAnions", 2, 0, 0, true, false, true, true, repeat("Base_theta_cc", 4)},
        SwitchCase{"NothingPresent", 0, 0, 0, false, false, true, true, {}},
        SwitchCase{"NeutralsWithoutExtensions", 0, 0, 1, false, true, false, false,
                   {"Base_lambda_n2", "Base_mu_n3", "Base_lambda_nn"}},
        SwitchCase{"NeutralsExtended", 0, 0, 1, false, true, true, true,
                   {"Base_lambda_n2", "Base_mu_n3", "Base_lambda_nn", "Base_lambdaStar_n2", "Base_mu_n2n",
                    "Base_mu_nnn"}},
        SwitchCase{"IonsAndNeutralsNotExtended", 1, 1, 1, true, true, false, false,
                   {"Base_BC_ca", "Base_theta_cc", "Base_theta_aa", "Base_psi_cca", "Base_psi_aac", "Base_lambda_n2",
                    "Base_mu_n3", "Base_lambda_nn", "Base_lambda_nc", "Base_lambda_na", "Base_eta_nca"}},
        SwitchCase{"IonsAndNeutralsExtendedBinaryOnly", 1, 1, 1, true, true, true, false,
                   {"Base_BC_ca", "Base_theta_cc", "Base_theta_aa", "Base_psi_cca", "Base_psi_aac", "Base_lambda_n2",
                    "Base_mu_n3", "Base_lambda_nn", "Base_lambda_nc", "Base_lambda_na", "Base_eta_nca",
                    "Base_lambdaStar_n2", "Base_lambdaStar_nc", "Base_lambdaStar_na"}}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// A type code outside 1 to 3 writes the lookup's message to BRN.dia; the closing paragraph of
// the stop goes to the message unit.
TEST(BaseStructures, LookupsStopOnAnUnknownType) {
  struct Case {
    const char* function;
    int64 iType;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"numSpecies", 0, [] { Tessel_diagnostics::numSpecies("theta_cc ", 0); }},
      {"nameSpecies", 4, [] { Tessel_diagnostics::nameSpecies("theta_cc ", 4, 1); }},
      {"refNumSpecies", -1, [] { Tessel_diagnostics::refNumSpecies("theta_cc ", -1, 1); }},
  };
  for (const Case& c : cases) {
    TestSupport::ScratchDir dir;
    const std::string path = (dir / "BRN.dia").string();
    const TestSupport::CapturedRun run = TestSupport::runCaptured([&] {
      IO::open(FatalStop_routines::iDiaUnit, path, "REPLACE");
      c.call();
    });
    EXPECT_EQ(run.exitCode, 1) << c.function;
    EXPECT_EQ(run.console, TestSupport::closingParagraph()) << c.function;
    EXPECT_EQ(TestSupport::readFile(path),
              TestSupport::records({"", " Error: the type (" + std::to_string(c.iType) +
                                            ") of one of the interacting species",
                                    " for Base_ parameter Base_theta_cc is not recognised. The expected",
                                    std::string(" range is 1-3. Stop in function ") + c.function + " (module",
                                    " Tessel_diagnostics)."}))
        << c.function;
  }
}

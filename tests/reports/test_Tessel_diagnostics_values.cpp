// The print of the parameter values to BRN.dia: its layout on a system that has every class, its
// call from the activity entry at each new temperature or pressure, the blocks of ten columns and
// the headings with and without the all-zero flag. Regenerate the golden files with
// BRINOVA_UPDATE_GOLDEN=1 ctest --preset debug -R ParamValues, then review the diff.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "activity/ActCoeffCalcs_routines.hpp"
#include "activity/DHConstant_routines.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/Files_routines.hpp"
#include "core/IO.hpp"
#include "driver/Tessel_Main.hpp"
#include "species/Tessel_related.hpp"
#include "reports/Tessel_diagnostics.hpp"
#include "species/ParamArrays_routines.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using namespace Tessel_related;
using TestSupport::fixture;
using TestSupport::MatchesGolden;

namespace {

//! What body writes to BRN.dia.
std::string diaOf(const std::function<void()>& body) {
  // The file is closed before it is read back, so the returned text holds every record that body
  // wrote. When body writes nothing the result is an empty string, because the open has already
  // created the file.
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "BRN.dia").string();
  EXPECT_EQ(IO::open(FatalStop_routines::iDiaUnit, path, "REPLACE"), 0);
  body();
  IO::close(FatalStop_routines::iDiaUnit);
  return TestSupport::readFile(path);
}

// Splits at each newline and drops the newline itself. A closing newline adds no extra element, so
// "\n\n a\n" gives "", "" and " a"; text after the last newline would be left out.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(text.substr(start, nl - start));
  return out;
}

//! Two cations, one anion, one neutral species, every switch on, a few values set.
void SetEveryClass() {
  // The species counts and the switches must stand before CreateParamArrays, which creates the
  // arrays for them; the values can only be set after it.
  NC = 2;
  NA = 1;
  NN = 1;
  CatNames(1) = "NA";
  CatNames(2) = "MG";
  AnNames(1) = "CL";
  NeutNames(1) = "CO2";
  IonsPresent = NeutralsPresent = true;
  SymmetricalMixTerms = ExtendedBinaryParams = ExtendedTernaryParams = true;
  using namespace ParamArrays_routines;
  CreateParamArrays(NC, NA, NN);
  Beta0_ca(1, 1) = 0.0765Q;
  Beta1_ca(1, 1) = 0.2664Q;
  C0_ca(1, 1) = 0.000635Q;
  Alpha_ca(1, 1) = 2.0Q;
  Omega_ca(1, 1) = 2.5Q;
  Beta2_ca(2, 1) = -37.23Q;
  // The parameter evaluation is not run here, so a value and its mask are set by hand and have to
  // agree.
  Beta2_NonZero_ca(2, 1) = true;
  Alpha2_ca(2, 1) = 12.0Q;
  C1_ca(2, 1) = 0.01Q;
  C1_NonZero_ca(2, 1) = true;
  // A pair of like ions is held in both orders, so each value and each mask goes into (1, 2) and
  // (2, 1).
  Theta_cc(1, 2) = Theta_cc(2, 1) = 0.07Q;
  Theta_NonZero_cc(1, 2) = Theta_NonZero_cc(2, 1) = true;
  Psi_cca(1, 2, 1) = Psi_cca(2, 1, 1) = -0.012Q;
  Psi_NonZero_cca(1, 2, 1) = Psi_NonZero_cca(2, 1, 1) = true;
  Theta_S_cc(1, 2) = Theta_S_cc(2, 1) = 1.5e-3Q;
  Alpha_cc(1, 2) = Alpha_cc(2, 1) = 123.0Q;  // too wide for its field
  Theta_S_cc_NonZero_cc(1, 2) = Theta_S_cc_NonZero_cc(2, 1) = true;
  // The all-zero flag belongs to the whole class and does not follow from the elements set above.
  // It is cleared by hand for each flagged class that gets a value.
  Theta_S_cc_AllZero_cc = false;
  Lambda_nc(1, 2) = 0.183Q;
  Lambda_NonZero_nc(1, 2) = true;
  Lambda_AllZero_nc = false;
  LambdaStar_n2(1) = 0.03Q;
  Alpha_n2(1) = 2.0Q;
  LambdaStar_NonZero_n2(1) = true;
  LambdaStar_AllZero_n2 = false;
  // Both neutral indices are 1 because the system has a single neutral species; the third index,
  // 2, is the cation MG.
  Mu_nnc(1, 1, 2) = -2.5e-4Q;
  Mu_NonZero_nnc(1, 1, 2) = true;
  Mu_AllZero_nnc = false;
}

} // namespace

TEST(ParamValues, LayoutOfEveryClass) {
  SetEveryClass();
  const std::string dia = diaOf([] { Tessel_diagnostics::PrintParamValues(298.15Q, 1.0Q); });
  EXPECT_TRUE(MatchesGolden(dia, fixture("reports/param_values.dia")));
}

namespace {

// One combination of species types and switches, with the class headings it must give. An empty
// list means that only the print's own heading is expected.
struct SwitchCase {
  const char* name;
  bool ions, neutrals, sym, extBin, extTern;
  std::vector<std::string> headings;  // class headings in order
};

// One process per case: the arrays of a system are created once.
class ParamValuesSwitches : public ::testing::TestWithParam<SwitchCase> {};

} // namespace

TEST_P(ParamValuesSwitches, ChooseTheClasses) {
  const SwitchCase& c = GetParam();
  // At most one species of each type, which is enough to make a class appear. The names below are
  // set in every case; a count of 0 keeps them out of the system.
  NC = c.ions ? 1 : 0;
  NA = c.ions ? 1 : 0;
  NN = c.neutrals ? 1 : 0;
  CatNames(1) = "NA";
  AnNames(1) = "CL";
  NeutNames(1) = "CO2";
  IonsPresent = c.ions;
  NeutralsPresent = c.neutrals;
  SymmetricalMixTerms = c.sym;
  ExtendedBinaryParams = c.extBin;
  ExtendedTernaryParams = c.extTern;
  ParamArrays_routines::CreateParamArrays(NC, NA, NN);
  const std::vector<std::string> lines = linesOf(diaOf([] { Tessel_diagnostics::PrintParamValues(308.15Q, 250.5Q); }));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  // Fixes both number forms of the heading: 308.15 is written as 308.1500 and 250.5 as
  // 2.50500E+02.
  EXPECT_EQ(lines[2], " Values of the parameters at T = 308.1500, and P =  2.50500E+02 atm.");
  EXPECT_EQ(lines[3], " " + std::string(66, '-'));
  // The print's own heading at index 2 also follows two empty lines, so the search starts at index
  // 4. Block and row lines are not picked up, as they follow at most one empty line.
  std::vector<std::string> headings;  // every line after two empty ones, the print's own heading aside
  for (size_t k = 4; k < lines.size(); ++k)
    if (lines[k - 2].empty() && lines[k - 1].empty()) headings.push_back(lines[k]);
  EXPECT_EQ(headings, c.headings);
}

// Closing part of the headings of the classes that carry an all-zero flag. No value is set in
// these cases, so the flag is still T.
const std::string F = "(AllZero = T):";
// A switch alone does not bring a class out; its species must be there too. IonsOnly has both
// extensions on but no neutral species and so no extended class, and NeutralsOnlyExtended has
// symmetrical mixing on but no theta_S heading.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamValuesSwitches,
    ::testing::Values(
        SwitchCase{"IonsOnly", true, false, false, true, true,
                   {" B_ca:", " theta_cc:", " theta_aa:", " psi_cca:", " psi_aac:"}},
        SwitchCase{"IonsWithSymmetricalMixing", true, false, true, false, false,
                   {" B_ca:", " theta_cc:", " theta_aa:", " psi_cca:", " psi_aac:", " theta_S_cc  " + F,
                    " theta_S_aa  " + F}},
        SwitchCase{"NeutralsOnlyExtended", false, true, true, true, true,
                   {" lambda_n2  " + F, " mu_n3  " + F, " lambda_nn  " + F, " lambdaStar_n2  " + F, " mu_n2n  " + F,
                    " mu_nnn  " + F}},
        SwitchCase{"IonsAndNeutralsNotExtended", true, true, false, false, false,
                   {" B_ca:", " theta_cc:", " theta_aa:", " psi_cca:", " psi_aac:", " lambda_n2  " + F,
                    " mu_n3  " + F, " lambda_nn  " + F, " lambda_nc  " + F, " lambda_na  " + F,
                    " eta_nca  " + F}},
        SwitchCase{"NothingPresent", false, false, true, true, true, {}}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// Columns go ten to a block, values of every block first, then the masks of every block.
TEST(ParamValues, BlocksOfTenColumns) {
  // The expected number of blocks is the column count divided by ten, rounded up: 10 columns give
  // 1, 11 give 2 and 0 give none.
  struct Case {
    int64 rows, cols;
    int64 blocks;
  };
  FixedArray<std::string, 11> names;
  for (int64 i = 1; i <= 11; ++i) names(i) = "S" + std::to_string(i);
  Array2<real16> values;
  Array2<bool> mask;
  // The arrays keep their full size of 2 by 11 in every case, and the counts passed to the print
  // choose the leading part. The one non-zero element, in the last column, therefore shows only
  // when both rows and all 11 columns are printed.
  values.allocate(2, 11);
  mask.allocate(2, 11);
  values.fill(0);
  mask.fill(false);
  values(2, 11) = 1.25Q;
  mask(2, 11) = true;
  for (const Case c : {Case{2, 10, 1}, Case{2, 11, 2}, Case{0, 11, 2}, Case{2, 0, 0}}) {
    const std::vector<std::string> lines = linesOf(diaOf([&] {
      Tessel_diagnostics::PrintValues2D("lambda_nn", values, names.first(c.rows), names.first(c.cols), c.rows, c.cols,
                                        mask);
    }));
    const std::string at = std::to_string(c.rows) + " by " + std::to_string(c.cols);
    // heading, then per block an empty line, the column line and the rows; per block an empty
    // line and the rows
    ASSERT_EQ(lines.size(), static_cast<size_t>(3 + c.blocks * (2 + c.rows) + c.blocks * (1 + c.rows))) << at;
    EXPECT_EQ(lines[2], " lambda_nn:") << at;
    // Without columns the output ends at index 2, so the column line looked up below does not
    // exist.
    if (c.blocks == 0) continue;
    const std::string first = "              S1             S2             S3             S4             S5"
                              "             S6             S7             S8             S9             S10         ";
    EXPECT_EQ(lines[4], first) << at;
    if (c.blocks == 2) {
      // The first block's column line is at index 4 and its rows start at 5. An empty line follows
      // them, which puts the second column line at 6 + rows: index 8 for two rows, 6 for none.
      EXPECT_EQ(lines[5 + c.rows + 1], "              S11         ") << at;  // symbols keep 12 characters
      if (c.rows == 2) {
        EXPECT_EQ(lines[5 + c.rows + 3], " S2             1.25000E+00") << at;
        // The second mask block holds column 11 alone, and the indices beside the flag are those
        // of the whole array, not of the block.
        EXPECT_EQ(lines.back(), " S2             T (  2, 11)") << at;
      }
    } else {
      EXPECT_EQ(lines.back(),
                " S2             F (  2,  1)  F (  2,  2)  F (  2,  3)  F (  2,  4)  F (  2,  5)  F (  2,  6)  F (  2,  7)"
                "  F (  2,  8)  F (  2,  9)  F (  2, 10)")
          << at;
    }
  }
}

// The activity entry prints at the first evaluation and at every later change of T or P, and
// only when the parameters are evaluated at all. The flags come from BRN.con.
TEST(ParamValues, PrintedByTheActivityEntryAtEachNewTemperatureOrPressure) {
  TestSupport::ScratchDir dir;
  dir.write("BRN.con", " Test ::: T\n lPrintParams ::: T\n");
  // Both paths must be set before Tessel_Start, which takes the print flag from BRN.con and the
  // model from the example.
  Files_routines::PathCon = dir.path().string() + "/";
  Tessel_Main::PathModel = (fs::path(BRINOVA_EXAMPLES) / "NaCl").string() + "/";
  Tessel_Main::Tessel_Start();
  // The start-up leaves BRN.dia open, and the calls below write to that same unit.
  ASSERT_TRUE(IO::isOpen(FatalStop_routines::iDiaUnit));

  Array1<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut, userR;
  Array1<int64> iCat, iAn, iNeut, userI;
  // One cation, one anion and no neutral species, so the neutral arrays are allocated with length
  // 0.
  for (Array1<real16>* a : {&mCat, &mAn, &lnCat, &lnAn}) a->allocate(1);
  for (Array1<int64>* a : {&iCat, &iAn}) a->allocate(1);
  mNeut.allocate(0);
  lnNeut.allocate(0);
  iNeut.allocate(0);
  userR.allocate(1);
  userI.allocate(1);
  mCat(1) = mAn(1) = 1.0Q;
  iCat(1) = iAn(1) = 1;
  const auto call = [&](real16 T, real16 P) {
    real16 phi = 0, lnAw = 0, gex = 0;
    ActCoeffCalcs_routines::CalcActCoeffs(T, P, mCat, mAn, mNeut, lnCat, lnAn, lnNeut, phi, lnAw, gex, iCat, iAn,
                                          iNeut, 1, 1, 1, userI, userR);
  };
  // Five calls but three distinct conditions: 298.15 and 1, 308.15 and 1, 308.15 and 10. The
  // second and fourth repeat the call before them and must add nothing to the file.
  call(298.15Q, 1.0Q);
  call(298.15Q, 1.0Q);
  call(308.15Q, 1.0Q);
  call(308.15Q, 1.0Q);
  call(308.15Q, 10.0Q);
  IO::close(FatalStop_routines::iDiaUnit);
  EXPECT_TRUE(MatchesGolden(TestSupport::readFile(dir / "BRN.dia"), fixture("reports/nacl_param_values.dia")));
}

// The print flag is on and every class has values, yet with the parameter source "user" the
// activity entry must leave BRN.dia empty.
TEST(ParamValues, NotPrintedForUserParameters) {
  SetEveryClass();
  // No model start-up runs in this test, so the charges, the parameter source, Aphi and the print
  // flag are set directly.
  CatCHRG(1) = 1;
  CatCHRG(2) = 2;
  AnCHRG(1) = 1;
  CalcSource.Params(1) = "user";
  DHConstant_routines::Aphi = 0.3915Q;
  DiagnosticFlags_routines::lPrintParams = true;
  Array1<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut, userR;
  Array1<int64> iCat, iAn, iNeut, userI;
  for (Array1<real16>* a : {&mCat, &lnCat}) a->allocate(2);
  for (Array1<real16>* a : {&mAn, &lnAn, &mNeut, &lnNeut}) a->allocate(1);
  iCat.allocate(2);
  iAn.allocate(1);
  iNeut.allocate(1);
  userR.allocate(1);
  userI.allocate(1);
  // The molalities balance the charges: 0.5 * 1 + 0.5 * 2 for the cations equals 1.5 * 1 for the
  // anion.
  mCat.fill(0.5Q);
  mAn.fill(1.5Q);
  mNeut.fill(0.01Q);
  iCat.fill(1);
  iAn.fill(1);
  iNeut.fill(1);
  const std::string dia = diaOf([&] {
    real16 phi = 0, lnAw = 0, gex = 0;
    ActCoeffCalcs_routines::CalcActCoeffs(298.15Q, 1.0Q, mCat, mAn, mNeut, lnCat, lnAn, lnNeut, phi, lnAw, gex, iCat,
                                          iAn, iNeut, 1, 1, 1, userI, userR);
  });
  EXPECT_EQ(dia, "");
}

// Every equation of the four built-in models against reference values made once by a separate
// evaluation: tests/fixtures/params/make_equation_reference.py reads the coefficients from the
// equation tables of the built-in models, as text, and evaluates the forms in 60-digit decimal
// arithmetic at five temperatures from 268.15 K to 323.15 K and at 1 and 50 atm (its header says
// how to rerun it). A slip in one digit of a coefficient, a factor or a form moves a result by far
// more than the tolerance, which only allows for binary128 rounding in the sums.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "params/ParamEquations_routines.hpp"
#include "support/TestSupport.hpp"

using namespace ParamEquations_routines;

namespace {

using One = void (*)(int64, real16, real16, real16&);
using Eight = void (*)(int64, real16, real16, real16&, real16&, real16&, real16&, real16&, real16&, real16&, real16&);

const std::map<std::string, One> kOne = {
    {"Theta_cc_WM", Theta_cc_WM},     {"Psi_cca_WM", Psi_cca_WM},       {"Theta_aa_WM", Theta_aa_WM},
    {"Psi_aac_WM", Psi_aac_WM},       {"Lambda_n2_WM", Lambda_n2_WM},   {"Mu_n3_WM", Mu_n3_WM},
    {"Lambda_nc_WM", Lambda_nc_WM},   {"Lambda_na_WM", Lambda_na_WM},   {"Eta_nca_WM", Eta_nca_WM},
    {"Theta_cc_PM", Theta_cc_PM},     {"Psi_cca_PM", Psi_cca_PM},       {"Theta_aa_PM", Theta_aa_PM},
    {"Psi_aac_PM", Psi_aac_PM},       {"Lambda_n2_PM", Lambda_n2_PM},   {"Lambda_nc_PM", Lambda_nc_PM},
    {"Lambda_na_PM", Lambda_na_PM},   {"Eta_nca_PM", Eta_nca_PM},       {"Theta_cc_NRA", Theta_cc_NRA},
    {"Psi_cca_NRA", Psi_cca_NRA},     {"Theta_aa_NRA", Theta_aa_NRA},   {"Psi_aac_NRA", Psi_aac_NRA},
    {"lambda_n2_NRA", lambda_n2_NRA}, {"Mu_n3_NRA", Mu_n3_NRA},         {"lambda_nc_NRA", lambda_nc_NRA},
    {"lambda_na_NRA", lambda_na_NRA}, {"Eta_nca_NRA", Eta_nca_NRA},     {"Theta_cc_TrMM", Theta_cc_TrMM},
    {"Psi_cca_TrMM", Psi_cca_TrMM},   {"Theta_aa_TrMM", Theta_aa_TrMM}, {"Psi_aac_TrMM", Psi_aac_TrMM},
    {"Lambda_nc_TrMM", Lambda_nc_TrMM}, {"Lambda_na_TrMM", Lambda_na_TrMM}, {"Eta_nca_TrMM", Eta_nca_TrMM},
};
const std::map<std::string, Eight> kEight = {
    {"Bca_WM", Bca_WM}, {"Bca_PM", Bca_PM}, {"Bca_NRA", Bca_NRA}, {"Bca_TrMM", Bca_TrMM}};

const char* const kOutputs[] = {"Beta0", "Beta1", "Beta2", "C0", "C1", "Alpha", "Alpha2", "Omega"};

// Relative to the result, with a floor for results near zero that come from sums of terms of
// up to about 1e6 (binary128 rounds those at about 1e-28).
constexpr real16 RelTol = 1e-24Q;
constexpr real16 AbsTol = 1e-26Q;

} // namespace

TEST(EquationReference, EveryEquationOfTheFourModels) {
  std::ifstream in(TestSupport::fixture("params/equation_reference.txt"));
  ASSERT_TRUE(in.good());
  std::map<std::string, int> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string routine, sT, sP;
    int64 iEqnRef = 0, nOut = 0;
    fields >> routine >> iEqnRef >> sT >> sP >> nOut;
    const real16 T = Real::parse(sT), P = Real::parse(sP);
    std::vector<real16> want;
    for (std::string v; fields >> v;) {
      bool ok = false;
      want.push_back(Real::parse(v, &ok));
      ASSERT_TRUE(ok) << v << " in " << line;
    }
    ASSERT_EQ(static_cast<int64>(want.size()), nOut) << line;
    std::vector<real16> got(static_cast<size_t>(nOut), 99);
    if (nOut == 1) {
      ASSERT_EQ(kOne.count(routine), 1u) << routine;
      kOne.at(routine)(iEqnRef, T, P, got[0]);
    } else {
      ASSERT_EQ(nOut, 8);
      ASSERT_EQ(kEight.count(routine), 1u) << routine;
      kEight.at(routine)(iEqnRef, T, P, got[0], got[1], got[2], got[3], got[4], got[5], got[6], got[7]);
    }
    for (size_t k = 0; k < want.size(); ++k)
      EXPECT_ABS_CLOSE(got[k], want[k], RelTol * abs(want[k]) + AbsTol)
          << routine << " " << iEqnRef << (nOut == 8 ? std::string(" ") + kOutputs[k] : "") << " at T = " << sT
          << ", P = " << sP;
    ++lines[routine];
  }
  // Every routine of the four models is covered.
  EXPECT_EQ(lines.size(), kOne.size() + kEight.size());
  EXPECT_GT(lines["Bca_TrMM"], 0);
}

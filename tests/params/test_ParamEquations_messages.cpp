// The messages of the model routines and dispatchers for numbers and types they do not serve,
// and the dispatchers' choice of the model routine by block of absolute numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/ParamEquations_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace ParamEquations_routines;

namespace {

using TestSupport::stopMessage;

// The empty first string stands for the blank record before the message. The word is passed in
// because the routines spell it differently, for instance Theta_cc in one model and theta_cc in
// another.
std::vector<std::string> NotRecognised(const std::string& word, int64 n, const std::string& routine) {
  return {"", " Error: the " + word + " equation reference number " + std::to_string(n) + " has not",
          " been recognised. Stop in routine " + routine + " (module", " ParamEquations_routines)."};
}

using BcaFn = void (*)(int64, real16, real16, real16&, real16&, real16&, real16&, real16&, real16&,
                       real16&, real16&);
using OneFn = void (*)(int64, real16, real16, real16&);

// Evaluates a model routine directly at 298.15 K and 1 atm, the conditions of the dispatcher call
// it is compared with.
real16 Eval1Helper(OneFn f, int64 n) {
  real16 v;
  f(n, 298.15Q, 1, v);
  return v;
}

// No word is stored, as all four routines of this kind call the parameter Bca in their message.
struct BcaBad { BcaFn f; const char* name; int64 n; };
// The word is stored beside the routine name because it cannot be derived from it: Eta_nca_WM
// writes eta_nca, while Theta_cc_WM writes Theta_cc.
struct OneBad { OneFn f; const char* name; const char* word; int64 n; };

TEST(ModelMessages, CationAnionRoutinesRejectNumbersOutsideTheirRange) {
  // The numbers lie directly beside each routine's block: 0 and 27 around 1 to 26, 34 and 93
  // around 35 to 92, 114 and 143 around 115 to 142, 164 and 205 around 165 to 204. The mark of
  // none, -999, is refused here too.
  const BcaBad cases[] = {{Bca_WM, "Bca_WM", 0},       {Bca_WM, "Bca_WM", 27},     {Bca_WM, "Bca_WM", -999},
                          {Bca_PM, "Bca_PM", 34},      {Bca_PM, "Bca_PM", 93},     {Bca_PM, "Bca_PM", -999},
                          {Bca_NRA, "Bca_NRA", 114},   {Bca_NRA, "Bca_NRA", 143},  {Bca_NRA, "Bca_NRA", -999},
                          {Bca_TrMM, "Bca_TrMM", 164}, {Bca_TrMM, "Bca_TrMM", 205}, {Bca_TrMM, "Bca_TrMM", -999}};
  for (const BcaBad& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.n));
    real16 o[8];
    // Filled with 9 so that a zero found afterwards must have been written by the routine.
    for (auto& x : o) x = 9;
    // The call runs in this process, which is why the outputs can still be looked at after the
    // stop.
    EXPECT_EQ(stopMessage([&] { c.f(c.n, 298.15Q, 1, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]); }),
              NotRecognised("Bca", c.n, c.name));
    for (real16 x : o) EXPECT_BIT_EQ(x, 0.0Q);  // zeroed before the stop
  }
}

TEST(ModelMessages, SingleValueRoutinesRejectNumbersOutsideTheirRange) {
  // Many of these numbers are just past the end of a block. Number 20 of theta_cc is valid in the
  // first model, for example, and 21 is refused; where a routine has two rows, they can test both
  // ends, as 9 and 24 do for Theta_aa_PM. An equation added at the end of a block makes its row
  // here fail.
  const OneBad cases[] = {
      {Theta_cc_WM, "Theta_cc_WM", "Theta_cc", 21},       {Psi_cca_WM, "Psi_cca_WM", "Psi_cca", 57},
      {Theta_aa_WM, "Theta_aa_WM", "Theta_aa", 6},        {Psi_aac_WM, "Psi_aac_WM", "Psi_aac", 0},
      {Lambda_n2_WM, "Lambda_n2_WM", "Lambda_n2", 2},     {Mu_n3_WM, "Mu_n3_WM", "Mu_n3", 2},
      {Lambda_nc_WM, "Lambda_nc_WM", "Lambda_nc", 7},     {Lambda_na_WM, "Lambda_na_WM", "Lambda_na", 4},
      {Eta_nca_WM, "Eta_nca_WM", "eta_nca", 12},
      {Theta_cc_PM, "Theta_cc_PM", "theta_cc", 54},       {Psi_cca_PM, "Psi_cca_PM", "psi_cca", -999},
      {Theta_aa_PM, "Theta_aa_PM", "theta_aa", 9},        {Theta_aa_PM, "Theta_aa_PM", "theta_aa", 24},
      {Psi_aac_PM, "Psi_aac_PM", "Psi_aac", 44},          {Psi_aac_PM, "Psi_aac_PM", "Psi_aac", 70},
      {Lambda_n2_PM, "Lambda_n2_PM", "lambda_n2", 1},     {Lambda_nc_PM, "Lambda_nc_PM", "lambda_nc", 22},
      {Lambda_na_PM, "Lambda_na_PM", "lambda_na", 9},     {Eta_nca_PM, "Eta_nca_PM", "eta_nca", -999},
      {Theta_cc_NRA, "Theta_cc_NRA", "Theta_cc", 84},     {Psi_cca_NRA, "Psi_cca_NRA", "Psi_cca", 215},
      {Theta_aa_NRA, "Theta_aa_NRA", "Theta_aa", 66},     {Psi_aac_NRA, "Psi_aac_NRA", "Psi_aac", 100},
      {lambda_n2_NRA, "lambda_n2_NRA", "lambda_n2", 14},  {lambda_n2_NRA, "lambda_n2_NRA", "lambda_n2", 17},
      {Mu_n3_NRA, "Mu_n3_NRA", "Mu_n3", 4},               {Mu_n3_NRA, "Mu_n3_NRA", "Mu_n3", 7},
      {lambda_nc_NRA, "lambda_nc_NRA", "lambda_nc", 52},  {lambda_na_NRA, "lambda_na_NRA", "lambda_na", 49},
      {Eta_nca_NRA, "Eta_nca_NRA", "eta_nca", 67},
      {Theta_cc_TrMM, "Theta_cc_TrMM", "theta_cc", 134},  {Theta_cc_TrMM, "Theta_cc_TrMM", "theta_cc", 147},
      {Psi_cca_TrMM, "Psi_cca_TrMM", "psi_cca", 234},     {Psi_cca_TrMM, "Psi_cca_TrMM", "psi_cca", 249},
      {Theta_aa_TrMM, "Theta_aa_TrMM", "theta_aa", 94},   {Theta_aa_TrMM, "Theta_aa_TrMM", "theta_aa", 101},
      {Psi_aac_TrMM, "Psi_aac_TrMM", "Psi_aac", 164},     {Psi_aac_TrMM, "Psi_aac_TrMM", "Psi_aac", 177},
      {Lambda_nc_TrMM, "Lambda_nc_TrMM", "lambda_nc", 74}, {Lambda_nc_TrMM, "Lambda_nc_TrMM", "lambda_nc", 86},
      {Lambda_na_TrMM, "Lambda_na_TrMM", "lambda_na", 74}, {Lambda_na_TrMM, "Lambda_na_TrMM", "lambda_na", 79},
      {Eta_nca_TrMM, "Eta_nca_TrMM", "eta_nca", 84},      {Eta_nca_TrMM, "Eta_nca_TrMM", "eta_nca", -999}};
  for (const OneBad& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.n));
    // Starts at 9, so the zero checked below shows that the output is cleared before the number is
    // refused.
    real16 v = 9;
    EXPECT_EQ(stopMessage([&] { c.f(c.n, 298.15Q, 1, v); }), NotRecognised(c.word, c.n, c.name));
    EXPECT_BIT_EQ(v, 0.0Q);
  }
}

// ---------------------------------------------------------------------------------------------
// Dispatchers

std::vector<std::string> BcNotRecognised(int64 n) {
  // Names no parameter type, because CalcEqn_BC_ca serves a single one and takes no type argument.
  return {"", " Error: the value of the absolute equation reference number",
          " (" + std::to_string(n) + ") is not recognised. Stop in routine CalcEqn_BC_ca (module",
          " ParamEquations_routines)."};
}
// The name belongs to the parameter type and not to a model: the dispatcher stops before it has
// chosen a model routine.
std::vector<std::string> TypeNumberNotRecognised(int64 n, int64 iParam, const std::string& name,
                                                 const std::string& routine) {
  return {"", " Error: the value of the absolute equation reference number",
          " (" + std::to_string(n) + ") for parameter type " + std::to_string(iParam) + " (" + name + ") is not",
          " recognised. Stop in routine " + routine + " (module", " ParamEquations_routines)."};
}
// The range is passed as text because the types served do not always form one run, as in "2 or 4"
// or "6 - 8, 15, or 16".
std::vector<std::string> WrongType(int64 iParam, const std::string& range, const std::string& routine) {
  return {"", " Error: the parameter type (" + std::to_string(iParam) + ") should lie in the range",
          " " + range + ". Stop in routine " + routine + " (module ParamEquations_routines)."};
}

TEST(Dispatchers, CationAnionNumbersGoToTheModelOfTheirBlock) {
  // The first and last number of each of the four blocks, then two from inside, 118 and 42. A
  // block boundary moved by one sends an end number to the wrong routine or to the stop.
  const std::pair<int64, BcaFn> ends[] = {{1, Bca_WM},    {26, Bca_WM},    {35, Bca_PM},    {92, Bca_PM},
                                          {115, Bca_NRA}, {142, Bca_NRA}, {165, Bca_TrMM}, {204, Bca_TrMM},
                                          {118, Bca_NRA}, {42, Bca_PM}};
  for (auto [n, f] : ends) {
    real16 a[8], b[8];
    // 281 K and 120 atm differ from the usual 298.15 K and 1 atm, so a dispatcher that passed on
    // fixed conditions instead of its arguments would show up in equations that depend on them.
    CalcEqn_BC_ca(n, 281.0Q, 120, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    f(n, 281.0Q, 120, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
    // Dispatcher and routine run the same code on the same input, so the results must agree to the
    // last bit and no tolerance is needed.
    for (int k = 0; k < 8; ++k) EXPECT_BIT_EQ(a[k], b[k]) << n;
  }
  // These numbers are the edges of the gaps between blocks, such as 27 and 34 between 26 and 35,
  // then 205 beyond the last block, and the mark of none. The text must be the dispatcher's own,
  // not that of a model routine.
  for (int64 n : {27, 34, 93, 114, 143, 164, 205, -999}) {
    real16 o[8];
    EXPECT_EQ(stopMessage([&] { CalcEqn_BC_ca(n, 298.15Q, 1, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]); }),
              BcNotRecognised(n));
  }
}

TEST(Dispatchers, ThetaPsiAndNeutralIonNumbersGoToTheModelOfTheirBlock) {
  struct Route { int64 iParam, n; OneFn f; };
  // One number for each of the seven types in each of the four models. Numbers are counted
  // separately within a type: 20 belongs to the first model for type 2 but to the second for type
  // 11.
  const Route routes[] = {
      {2, 20, Theta_cc_WM},   {2, 35, Theta_cc_PM},   {2, 111, Theta_cc_NRA},  {2, 135, Theta_cc_TrMM},
      {3, 56, Psi_cca_WM},    {3, 65, Psi_cca_PM},    {3, 130, Psi_cca_NRA},   {3, 248, Psi_cca_TrMM},
      {4, 1, Theta_aa_WM},    {4, 23, Theta_aa_PM},   {4, 61, Theta_aa_NRA},   {4, 100, Theta_aa_TrMM},
      {5, 29, Psi_aac_WM},    {5, 45, Psi_aac_PM},    {5, 133, Psi_aac_NRA},   {5, 165, Psi_aac_TrMM},
      {9, 6, Lambda_nc_WM},   {9, 10, Lambda_nc_PM},  {9, 40, lambda_nc_NRA},  {9, 85, Lambda_nc_TrMM},
      {10, 2, Lambda_na_WM},  {10, 11, Lambda_na_PM}, {10, 55, lambda_na_NRA}, {10, 75, Lambda_na_TrMM},
      {11, 1, Eta_nca_WM},    {11, 20, Eta_nca_PM},   {11, 59, Eta_nca_NRA},   {11, 92, Eta_nca_TrMM}};
  for (const Route& r : routes) {
    // The two start values differ, so a call that leaves its output untouched cannot pass as
    // agreement.
    real16 a = 5, b = 6;
    // Types 2 to 5 and types 9 to 11 have separate dispatchers, and each would stop on a type of
    // the other.
    if (r.iParam <= 5)
      CalcEqn_theta_psi(r.n, r.iParam, 271.0Q, 1, a);
    else
      CalcEqn_lambda_ni_eta_nca(r.n, r.iParam, 271.0Q, 1, a);
    r.f(r.n, 271.0Q, 1, b);
    EXPECT_BIT_EQ(a, b) << r.iParam << " " << r.n;
  }
  real16 v;
  EXPECT_EQ(stopMessage([&] { CalcEqn_theta_psi(6, 4, 298.15Q, 1, v); }),
            TypeNumberNotRecognised(6, 4, "theta_aa", "CalcEqn_theta_psi"));
  // Number 60 falls between the blocks of the first two models for psi_cca: 56 goes to the first
  // and 65 to the second.
  EXPECT_EQ(stopMessage([&] { CalcEqn_theta_psi(60, 3, 298.15Q, 1, v); }),
            TypeNumberNotRecognised(60, 3, "psi_cca", "CalcEqn_theta_psi"));
  // The mark of none is no valid number for this dispatcher, so a caller has to skip such an
  // interaction itself.
  EXPECT_EQ(stopMessage([&] { CalcEqn_theta_psi(-999, 2, 298.15Q, 1, v); }),
            TypeNumberNotRecognised(-999, 2, "theta_cc", "CalcEqn_theta_psi"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambda_ni_eta_nca(7, 9, 298.15Q, 1, v); }),
            TypeNumberNotRecognised(7, 9, "lambda_nc", "CalcEqn_lambda_ni_eta_nca"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambda_ni_eta_nca(93, 11, 298.15Q, 1, v); }),
            TypeNumberNotRecognised(93, 11, "eta_nca", "CalcEqn_lambda_ni_eta_nca"));
}

TEST(Dispatchers, NeutralOnlyTypes) {
  real16 v = 5;
  // For type 6 the mark of none gives zero. The other types of this dispatcher treat it
  // differently: type 7 stops, and types 8, 15 and 16 leave the output as it was.
  CalcEqn_lambda_mu_all_n(-999, 6, 298.15Q, 1, v);
  EXPECT_BIT_EQ(v, 0.0Q);
  CalcEqn_lambda_mu_all_n(16, 6, 298.15Q, 1, v);
  EXPECT_BIT_EQ(v, Eval1Helper(lambda_n2_NRA, 16));
  CalcEqn_lambda_mu_all_n(1, 7, 298.15Q, 1, v);
  // Compared with a literal value, which also checks the equation itself and not only the choice
  // of routine.
  EXPECT_BIT_EQ(v, 0.000703Q);
  for (int64 t : {8, 15, 16}) {
    // Set again for each type, so that the 5 found afterwards is known to be the caller's value
    // and not one from the round before.
    v = 5;
    CalcEqn_lambda_mu_all_n(-999, t, 298.15Q, 1, v);
    EXPECT_BIT_EQ(v, 5.0Q) << t;  // left as the caller had it
  }
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambda_mu_all_n(-999, 7, 298.15Q, 1, v); }),
            TypeNumberNotRecognised(-999, 7, "mu_n3", "CalcEqn_lambda_mu_all_n"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambda_mu_all_n(2, 6, 298.15Q, 1, v); }),
            TypeNumberNotRecognised(2, 6, "lambda_n2", "CalcEqn_lambda_mu_all_n"));
  // For types 8, 15 and 16 even small numbers such as 1 and 3 are refused.
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambda_mu_all_n(1, 8, 298.15Q, 1, v); }),
            TypeNumberNotRecognised(1, 8, "lambda_nn", "CalcEqn_lambda_mu_all_n"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambda_mu_all_n(3, 15, 298.15Q, 1, v); }),
            TypeNumberNotRecognised(3, 15, "mu_n2n", "CalcEqn_lambda_mu_all_n"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambda_mu_all_n(3, 16, 298.15Q, 1, v); }),
            TypeNumberNotRecognised(3, 16, "mu_nnn", "CalcEqn_lambda_mu_all_n"));
}

TEST(Dispatchers, TypesWithoutEquationsAcceptOnlyTheMarkOfNone) {
  real16 v = 5, a = 5;
  // Both outputs start at 5 and must come back as zero; clearing only the first would leave the
  // second with the caller's old value.
  CalcEqn_theta_S(-999, 4, 298.15Q, 1, v, a);
  EXPECT_BIT_EQ(v, 0.0Q);
  EXPECT_BIT_EQ(a, 0.0Q);
  v = a = 5;
  CalcEqn_lambdaStar_all(-999, 12, 298.15Q, 1, v, a);
  EXPECT_BIT_EQ(v, 0.0Q);
  EXPECT_BIT_EQ(a, 0.0Q);
  // Indexed by t - 17, so the order must be that of types 17 to 20: type 19 gives index 2, mu_n2a.
  // The list below works in the same way from 21.
  const char* mu[] = {"mu_n2c", "mu_nnc", "mu_n2a", "mu_nna"};
  const char* nu[] = {"nu_nc2", "nu_ncc", "nu_na2", "nu_naa"};
  for (int64 t = 17; t <= 20; ++t) {
    v = 5;
    CalcEqn_mu_n2i_nni(-999, t, 298.15Q, 1, v);
    EXPECT_BIT_EQ(v, 0.0Q);
    // Even number 1 is refused, since only -999 is accepted for these types.
    EXPECT_EQ(stopMessage([&] { CalcEqn_mu_n2i_nni(1, t, 298.15Q, 1, v); }),
              TypeNumberNotRecognised(1, t, mu[t - 17], "CalcEqn_mu_n2i_nni"));
  }
  for (int64 t = 21; t <= 24; ++t) {
    v = 5;
    CalcEqn_nu_ni2_nii(-999, t, 298.15Q, 1, v);
    EXPECT_BIT_EQ(v, 0.0Q);
    EXPECT_EQ(stopMessage([&] { CalcEqn_nu_ni2_nii(2, t, 298.15Q, 1, v); }),
              TypeNumberNotRecognised(2, t, nu[t - 21], "CalcEqn_nu_ni2_nii"));
  }
  // A valid type with a number other than -999 gets the message about the number; the message
  // about the type is kept for types that the dispatcher does not serve.
  EXPECT_EQ(stopMessage([&] { CalcEqn_theta_S(3, 2, 298.15Q, 1, v, a); }),
            TypeNumberNotRecognised(3, 2, "theta_cc_S", "CalcEqn_theta_S"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_theta_S(1, 4, 298.15Q, 1, v, a); }),
            TypeNumberNotRecognised(1, 4, "theta_aa_S", "CalcEqn_theta_S"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambdaStar_all(5, 14, 298.15Q, 1, v, a); }),
            TypeNumberNotRecognised(5, 14, "lambdaStar_nn", "CalcEqn_lambdaStar_all"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambdaStar_all(5, 13, 298.15Q, 1, v, a); }),
            TypeNumberNotRecognised(5, 13, "lambdaStar_na", "CalcEqn_lambdaStar_all"));
}

TEST(Dispatchers, TypesOutsideTheirServiceStop) {
  real16 v, a;
  // The types lie next to the served ones, such as 6 above 2 to 5 and 8 below 9 to 11.
  EXPECT_EQ(stopMessage([&] { CalcEqn_theta_psi(1, 6, 298.15Q, 1, v); }),
            WrongType(6, "2 to 5", "CalcEqn_theta_psi"));
  // Type 3 lies between the two served types, so a plain test for 2 to 4 would let it through. The
  // number is -999, which shows that the mark of none does not bypass the check of the type.
  EXPECT_EQ(stopMessage([&] { CalcEqn_theta_S(-999, 3, 298.15Q, 1, v, a); }),
            WrongType(3, "2 or 4", "CalcEqn_theta_S"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambda_ni_eta_nca(1, 8, 298.15Q, 1, v); }),
            WrongType(8, "9 to 11", "CalcEqn_lambda_ni_eta_nca"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambda_mu_all_n(1, 9, 298.15Q, 1, v); }),
            WrongType(9, "6 - 8, 15, or 16", "CalcEqn_lambda_mu_all_n"));
  // Types 21 and 20 are each served by the other of these two dispatchers, so this call and the
  // next fix the border between them from both sides.
  EXPECT_EQ(stopMessage([&] { CalcEqn_mu_n2i_nni(-999, 21, 298.15Q, 1, v); }),
            WrongType(21, "17 to 20", "CalcEqn_mu_n2i_nni"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_nu_ni2_nii(-999, 20, 298.15Q, 1, v); }),
            WrongType(20, "21 to 24", "CalcEqn_nu_ni2_nii"));
  EXPECT_EQ(stopMessage([&] { CalcEqn_lambdaStar_all(-999, 15, 298.15Q, 1, v, a); }),
            WrongType(15, "12 to 14", "CalcEqn_lambdaStar_all"));
}

} // namespace

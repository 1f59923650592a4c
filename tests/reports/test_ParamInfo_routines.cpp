// Information records of the check listing: creation under the switches, the messages of their
// CreateArray forms, the texts derived from one base element, the elements selected by the masks
// and flags, and their creation by the model start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Strings_routines.hpp"
#include "driver/Tessel_Main.hpp"
#include "species/Tessel_related.hpp"
#include "reports/ParamInfo_routines.hpp"
#include "species/ArrayCreation.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/ParamsBase_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace ParamInfo_routines;
using ParamsBase_routines::BaseParam;
using ParamsBase_routines::BaseParamBC;
using SpeciesTest::Entry;
using SpeciesTest::probe;
using SpeciesTest::setSwitches;
using TestSupport::expectFatalMessage;

namespace {

std::vector<Entry> allArrays() {
  return {
    {"Info_BC(ca)", probe(Info_BC_ca), "I", "CA"},
    {"Info_Theta(cc)", probe(Info_Theta_cc), "I", "CC"},
    {"Info_Theta(aa)", probe(Info_Theta_aa), "I", "AA"},
    {"Info_Psi(cca)", probe(Info_Psi_cca), "I", "CCA"},
    {"Info_Psi(aac)", probe(Info_Psi_aac), "I", "AAC"},
    {"Info_Lambda(n2)", probe(Info_Lambda_n2), "N", "N"},
    {"Info_Lambda(nn)", probe(Info_Lambda_nn), "N", "NN"},
    {"Info_Mu_(n3)", probe(Info_Mu__n3), "N", "N"},
    {"Info_Lambda(nc)", probe(Info_Lambda_nc), "IN", "NC"},
    {"Info_Lambda(na)", probe(Info_Lambda_na), "IN", "NA"},
    {"Info_Eta(nca)", probe(Info_Eta_nca), "IN", "NCA"},
    {"Info_LambdaStar(n2)", probe(Info_LambdaStar_n2), "BN", "N"},
    {"Info_Mu(n2n)", probe(Info_Mu_n2n), "TN", "NN"},
    {"Info_Mu(nnn)", probe(Info_Mu_nnn), "TN", "NNN"},
    {"Info_LambdaStar(nc)", probe(Info_LambdaStar_nc), "BIN", "NC"},
    {"Info_LambdaStar(na)", probe(Info_LambdaStar_na), "BIN", "NA"},
    {"Info_Mu(n2c)", probe(Info_Mu_n2c), "TIN", "NC"},
    {"Info_Mu(nnc)", probe(Info_Mu_nnc), "TIN", "NNC"},
    {"Info_Mu(n2a)", probe(Info_Mu_n2a), "TIN", "NA"},
    {"Info_Mu(nna)", probe(Info_Mu_nna), "TIN", "NNA"},
    {"Info_Nu(nc2)", probe(Info_Nu_nc2), "TIN", "NC"},
    {"Info_Nu(ncc)", probe(Info_Nu_ncc), "TIN", "NCC"},
    {"Info_Nu(na2)", probe(Info_Nu_na2), "TIN", "NA"},
    {"Info_Nu(naa)", probe(Info_Nu_naa), "TIN", "NAA"},
  };
}

bool blank(const ParamInfo& r) {
  return r.Fit.empty() && r.Sym.empty() && r.d1T.empty() && r.d2T.empty() && r.d1P.empty() && r.d2P.empty() &&
         r.Source.empty();
}

//! The texts of a record in field order, each in its full field, joined by "|".
std::string texts(const ParamInfo& r) {
  using Strings_routines::padField;
  return padField(r.Fit, 4) + "|" + padField(r.Sym, 1) + "|" + padField(r.d1T, 1) + padField(r.d2T, 1) +
         padField(r.d1P, 1) + padField(r.d2P, 1) + "|" + padField(r.Source, 7);
}
std::string texts(const ParamInfoBC& r) {
  using Strings_routines::padField;
  return padField(r.Fit, 4) + "|" + padField(r.d1T, 1) + padField(r.d2T, 1) + padField(r.d1P, 1) +
         padField(r.d2P, 1) + "|" + padField(r.Source, 7);
}

} // namespace

TEST(CreateInfoArrays, everySwitchCombinationCreatesExactlyItsArrays) {
  std::vector<Entry> arrays = allArrays();
  ASSERT_EQ(arrays.size(), 24u);
  SpeciesTest::expectArraysOfEveryCombination(arrays, CreateInfoArrays);
}

TEST(CreateInfoArrays, createsInTheStatedOrder) {
  std::vector<Entry> arrays = allArrays();
  SpeciesTest::expectCreationOrder(arrays, CreateInfoArrays, " derived type array ", "\n");
}

TEST(CreateInfoArrays, newRecordsAreCleared) {
  Array2<ParamInfoBC> bc;
  Array3<ParamInfo> g;
  CreateArray(bc, "Info_BC(ca)", 2, 3);
  CreateArray(g, "Info_Eta(nca)", 1, 2, 2);
  for (const ParamInfoBC& r : bc) {
    EXPECT_BIT_EQ(r.mMax, 0);
    EXPECT_EQ(texts(r), "    |    |       ");
  }
  EXPECT_EQ(bc.size(), 6);
  for (const ParamInfo& r : g) EXPECT_TRUE(blank(r));
}

TEST(CreateInfoArrays, secondCreationStopsAtTheFirstArray) {
  setSwitches(1 | 2);
  CreateInfoArrays(3, 2, 1);
  expectFatalMessage([] { CreateInfoArrays(3, 2, 1); },
                     {"Error (iError =    0): 2-D derived type array Info_BC(ca)",
                      "of size (  3,  2) has already been allocated. Stop in",
                      "routine ErrorHandler, called by CreateArray."});
  std::vector<Entry> arrays = allArrays();
  SpeciesTest::freeAll(arrays);
  setSwitches(2);  // neutral species only
  CreateInfoArrays(0, 0, 5);
  expectFatalMessage([] { CreateInfoArrays(0, 0, 5); },
                     {"Error (iError =    0): 1-D derived type array Info_Lambda(n2)",
                      "of size (  5) has already been allocated. Stop in",
                      "routine ErrorHandler, called by CreateArray."});
}

TEST(ParamInfo_routines, alreadyAllocatedMessagesOfTheOtherForms) {
  Array2<ParamInfo> a2;
  Array3<ParamInfo> a3;
  CreateArray(a2, "Info_Theta(aa)", 4, 4);
  CreateArray(a3, "Info_Psi(cca)", 3, 3, -2);  // a negative extent gives an empty dimension
  EXPECT_EQ(a3.extent(3), 0);
  expectFatalMessage([&] { CreateArray(a2, "Info_Theta(aa)", 4, 4); },
                     {"Error (iError =    0): 2-D derived type array Info_Theta(aa)",
                      "of size (  4,  4) has already been allocated. Stop in",
                      "routine ErrorHandler, called by CreateArray."});
  // The extents as the caller passed them.
  expectFatalMessage([&] { CreateArray(a3, "Info_Psi(cca)", 3, 3, -2); },
                     {"Error (iError =    0): 3-D derived type array Info_Psi(cca)",
                      "of size (  3,  3, -2) has already been allocated.",
                      "Stop in routine ErrorHandler, called by CreateArray."});
}

TEST(ParamInfo_routines, ErrorHandlerAllocationMessages) {
  const int64 s1 = 3, s2 = 12, s3 = 1000;
  const std::string tail = "ErrorHandler, called by CreateArray.";
  expectFatalMessage([&] { ErrorHandler(1000, 12, "Info_BC(ca)", &s1, &s2); },
                     {"Error (iError =   12): unable to allocate 2-D derived type",
                      "array Info_BC(ca) of size (  3, 12). Stop in routine", tail});
  expectFatalMessage([&] { ErrorHandler(1040, 5, "Info_Mu(n2n)", &s2, &s2); },
                     {"Error (iError =    5): unable to allocate 2-D derived type",
                      "array Info_Mu(n2n) of size ( 12, 12). Stop in routine", tail});
  expectFatalMessage([&] { ErrorHandler(1030, 12345, "Info_Lambda(n2)", &s1); },
                     {"Error (iError = ****): unable to allocate 1-D derived type",
                      "array Info_Lambda(n2) of size (  3). Stop in routine", tail});
  expectFatalMessage([&] { ErrorHandler(1050, 1, "Info_Eta(nca)", &s1, &s2, &s3); },
                     {"Error (iError =    1): unable to allocate 3-D derived type",
                      "array Info_Eta(nca) of size (  3, 12,***). Stop in routine", tail});
  expectFatalMessage([&] { ErrorHandler(1130, 0, "Info_Mu_(n3)", &s2); },
                     {"Error (iError =    0): 1-D derived type array Info_Mu_(n3)",
                      "of size ( 12) has already been allocated. Stop in",
                      "routine ErrorHandler, called by CreateArray."});
  // The codes of the Base records' handler are not this handler's.
  expectFatalMessage([&] { ErrorHandler(1010, 7, "Info_BC(ca)"); },
                     {"Error: the value of iCase ( 1010) is not recognised. (The",
                      "value of Name is Info_BC(ca), and iError is    7. Stop in", "routine ErrorHandler."});
}

TEST(AssignInfo, textsOfAPairFromItsBaseElement) {
  struct Case {
    const char* what;
    BaseParamBC b;
    const char* want;
  };
  auto eqn = [](int64 ref, int64 model, bool t, bool p) {
    BaseParamBC b;
    b.iEqnRef = ref;
    b.iModel = model;
    b.lEqnT = t;
    b.lEqnP = p;
    b.beta1.L = 1;  // an equation's derivative markers are not touched
    return b;
  };
  BaseParamBC values;
  values.beta2.Val = 0.5Q;
  values.beta0.L = 1e-4Q;
  values.C1.k = -2e-6Q;
  BaseParamBC derivOnly;  // reference values all zero, one L: no reference temperature
  derivOnly.C0.L = 1e-5Q;
  BaseParamBC fit50;
  fit50.beta0.Val = 0.1Q;
  fit50.beta1.J = 1e-7Q;
  fit50.beta2.V = 1e-3Q;
  fit50.Tref = 323.15Q;
  BaseParamBC hot = fit50;
  hot.Tref = 373.11Q;  // 99.96 rounds to 100.0, which does not fit F4.1
  BaseParamBC cold = fit50;
  cold.Tref = 263.15Q;  // neither does -10.0
  BaseParamBC coldest;
  coldest.C0.Val = 1;
  coldest.Tref = 263.35Q;  // -9.8 still fits
  BaseParamBC alphas;  // alpha, alpha2, omega are not looked at
  alphas.alpha = 2;
  alphas.alpha2 = 12;
  alphas.omega = 2.5Q;
  BaseParamBC noEqn;  // -999 marks no equation: the stored-values rules
  noEqn.iEqnRef = -999;
  noEqn.beta0.Val = 0.07Q;
  const Case cases[] = {
    {"equation, T and P, model 2", eqn(5, 2, true, true), "T,P |    |  5( 2)"},
    {"equation, T only, model 4", eqn(152, 4, true, false), "T   |    |152( 4)"},
    {"equation, P only", eqn(17, 1, false, true), "P   |    | 17( 1)"},
    {"equation of the master file, neither T nor P", eqn(7, 0, false, false), "    |    |  7(  )"},
    {"equation number beyond I3", eqn(1234, 3, true, false), "T   |    |***( 3)"},
    {"stored values", values, "25.0|*  *|       "},
    {"derivative without reference value", derivOnly, "    |*   |       "},
    {"reference temperature 50 C", fit50, "50.0| ** |       "},
    {"reference temperature 99.96 C", hot, "****| ** |       "},
    {"reference temperature -10 C", cold, "****| ** |       "},
    {"reference temperature -9.8 C", coldest, "-9.8|    |       "},
    {"no parameters at all", alphas, "    |    |       "},
    {"no equation", noEqn, "25.0|    |       "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParamInfoBC r;
    BaseParamBC b = c.b;
    b.mMax = 6.25Q;
    AssignInfo(nullptr, nullptr, &b, &r);
    EXPECT_EQ(texts(r), c.want);
    EXPECT_BIT_EQ(r.mMax, 6.25Q);  // copied in every case
  }
}

TEST(AssignInfo, textsOfOtherInteractionsFromTheirBaseElement) {
  struct Case {
    const char* what;
    BaseParam b;
    const char* want;
  };
  BaseParam eqnSym;
  eqnSym.iEqnRef = 42;
  eqnSym.iModel = 3;
  eqnSym.lEqnT = true;
  eqnSym.lSym = true;
  eqnSym.Val = 1;  // not looked at for an equation
  BaseParam values;
  values.Val = -0.012Q;
  values.J = 3e-8Q;
  values.V = 1e-4Q;
  BaseParam valuesSym = values;
  valuesSym.lSym = true;
  BaseParam kOnly;
  kOnly.k = 1e-9Q;
  BaseParam eqnModel0;
  eqnModel0.iEqnRef = 3;
  eqnModel0.lEqnP = true;
  const Case cases[] = {
    {"equation with symmetrical mixing", eqnSym, "T   |*|    | 42( 3)"},
    {"equation of the master file", eqnModel0, "P   | |    |  3(  )"},
    {"stored values", values, "25.0| | ** |       "},
    {"stored values with symmetrical mixing", valuesSym, "25.0|*| ** |       "},
    {"second pressure derivative only", kOnly, "    | |   *|       "},
    {"nothing", BaseParam{}, "    | |    |       "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParamInfo r;
    AssignInfo(&c.b, &r, nullptr, nullptr);
    EXPECT_EQ(texts(r), c.want);
  }
}

TEST(AssignInfo, thePairTakesPrecedenceAndNoPairDoesNothing) {
  BaseParamBC bc;
  bc.iEqnRef = 9;
  bc.iModel = 1;
  BaseParam g;
  g.Val = 1;
  g.lSym = true;
  ParamInfoBC rbc;
  ParamInfo rg;
  AssignInfo(&g, &rg, &bc, &rbc);
  EXPECT_EQ(rbc.Source, "  9( 1)");
  EXPECT_TRUE(blank(rg));
  AssignInfo(nullptr, nullptr, nullptr, nullptr);
}

TEST(AssignInfo, argumentsOfAPairMustComeTogether) {
  BaseParamBC bc;
  ParamInfoBC rbc;
  BaseParam g;
  ParamInfo rg;
  const std::vector<std::string> bcLines = {"Error: arguments BC and Info_BC must either both be",
                                            "present, or both be absent. Present(BC) = T, and ",
                                            "Present(Info_BC) = F. Stop in routine AssignInfo."};
  expectFatalMessage([&] { AssignInfo(&g, &rg, &bc, nullptr); }, {bcLines[0], bcLines[1], bcLines[2]});
  expectFatalMessage([&] { AssignInfo(nullptr, nullptr, nullptr, &rbc); },
                     {"Error: arguments BC and Info_BC must either both be",
                      "present, or both be absent. Present(BC) = F, and ",
                      "Present(Info_BC) = T. Stop in routine AssignInfo."});
  expectFatalMessage([&] { AssignInfo(nullptr, &rg, &bc, &rbc); },
                     {"Error: arguments General and Info_General must either both",
                      "be present, or both be absent. Present(General) = F,",
                      "and Present(Info_General) = T. Stop in routine AssignInfo."});
  expectFatalMessage([&] { AssignInfo(&g, nullptr, nullptr, nullptr); },
                     {"Error: arguments General and Info_General must either both",
                      "be present, or both be absent. Present(General) = T,",
                      "and Present(Info_General) = F. Stop in routine AssignInfo."});
}

namespace {

// A system of 3 cations, 2 anions and 3 neutral species with every switch on, its Base, value
// and Info arrays created.
void setUpSystem(bool symmetricalMixing) {
  setSwitches(1 | 2 | 8 | 16 | (symmetricalMixing ? 4 : 0));
  ParamsBase_routines::CreateBaseStructures(3, 2, 3);
  ParamArrays_routines::CreateParamArrays(3, 2, 3);
  CreateInfoArrays(3, 2, 3);
}

//! A Base element given by stored values at 25 C with an L term.
void storedValues(BaseParam& b) {
  b.Val = 0.1Q;
  b.L = 1e-3Q;
}

int countFilled(const auto& info) {
  int n = 0;
  for (const ParamInfo& r : info) n += !blank(r);
  return n;
}

} // namespace

TEST(AssignInfoArrays, fillsEveryPairAndTheMaskedLikeIonsInIncreasingOrder) {
  using namespace ParamsBase_routines;
  using namespace ParamArrays_routines;
  setUpSystem(false);
  BC_ca(1, 1).iEqnRef = 12;
  BC_ca(1, 1).iModel = 2;
  BC_ca(1, 1).lEqnT = true;
  BC_ca(3, 2).mMax = 4;  // no parameters: blank texts, mMax still copied
  // Masks are set in both orders; only i < j is filled.
  for (BaseParam* b : {&Base_Theta_cc(1, 3), &Base_Theta_cc(3, 1), &Base_Theta_cc(1, 2)}) storedValues(*b);
  Theta_NonZero_cc(1, 3) = Theta_NonZero_cc(3, 1) = true;
  Theta_S_cc_AllZero_cc = false;  // symmetrical mixing is off: no flag of it widens the selection
  storedValues(Base_Psi_aac(1, 2, 3));
  storedValues(Base_Psi_aac(2, 1, 3));
  Psi_NonZero_aac(1, 2, 3) = Psi_NonZero_aac(2, 1, 3) = true;
  // An equation whose parameter is zero at these conditions: not selected.
  Base_Psi_cca(1, 2, 1).iEqnRef = 30;
  AssignInfoArrays(3, 2, 3);

  EXPECT_EQ(texts(Info_BC_ca(1, 1)), "T   |    | 12( 2)");
  EXPECT_EQ(texts(Info_BC_ca(3, 2)), "    |    |       ");
  EXPECT_BIT_EQ(Info_BC_ca(3, 2).mMax, 4.0Q);
  EXPECT_EQ(texts(Info_Theta_cc(1, 3)), "25.0| |*   |       ");
  EXPECT_EQ(countFilled(Info_Theta_cc), 1);
  EXPECT_EQ(texts(Info_Psi_aac(1, 2, 3)), "25.0| |*   |       ");
  EXPECT_EQ(countFilled(Info_Psi_aac), 1);
  EXPECT_EQ(countFilled(Info_Psi_cca), 0);
  EXPECT_EQ(countFilled(Info_Theta_aa), 0);
}

TEST(AssignInfoArrays, symmetricalMixingWidensTheThetaSelection) {
  using namespace ParamsBase_routines;
  using namespace ParamArrays_routines;
  setUpSystem(true);
  Base_Theta_cc(2, 3).iEqnRef = 4;
  Base_Theta_cc(2, 3).iModel = 1;
  Base_Theta_cc(2, 3).lSym = true;
  Theta_S_cc_NonZero_cc(2, 3) = true;
  Base_Theta_aa(1, 2).lSym = true;
  storedValues(Base_Theta_aa(1, 2));
  Theta_NonZero_aa(1, 2) = true;
  AssignInfoArrays(3, 2, 3);
  EXPECT_EQ(texts(Info_Theta_cc(2, 3)), "    |*|    |  4( 1)");
  EXPECT_EQ(countFilled(Info_Theta_cc), 1);
  EXPECT_EQ(texts(Info_Theta_aa(1, 2)), "25.0|*|*   |       ");
}

TEST(AssignInfoArrays, neutralClassesNeedTheirFlagCleared) {
  using namespace ParamsBase_routines;
  using namespace ParamArrays_routines;
  setUpSystem(false);
  // Every neutral class gets one masked element with stored values; the classes whose all-zero
  // flag stays true are skipped as a whole.
  storedValues(Base_Lambda_n2(2));
  Lambda_NonZero_n2(2) = true;
  Lambda_AllZero_n2 = false;
  storedValues(Base_Mu__n3(1));
  Mu_NonZero_n3(1) = true;  // flag still true
  storedValues(Base_Lambda_nn(2, 1));
  storedValues(Base_Lambda_nn(1, 2));
  Lambda_NonZero_nn(2, 1) = Lambda_NonZero_nn(1, 2) = true;
  Lambda_AllZero_nn = false;
  storedValues(Base_Eta_nca(3, 2, 1));
  Eta_NonZero_nca(3, 2, 1) = true;
  Eta_AllZero_nca = false;
  storedValues(Base_LambdaStar_na(1, 2));
  LambdaStar_NonZero_na(1, 2) = true;
  LambdaStar_AllZero_na = false;
  // mu(nnn): i < j < k only.
  for (BaseParam* b : {&Base_Mu_nnn(1, 2, 3), &Base_Mu_nnn(2, 1, 3), &Base_Mu_nnn(1, 3, 2)}) storedValues(*b);
  Mu_NonZero_nnn(1, 2, 3) = Mu_NonZero_nnn(2, 1, 3) = Mu_NonZero_nnn(1, 3, 2) = true;
  Mu_AllZero_nnn = false;
  // nu(ncc): every neutral, cation pairs j < k.
  for (BaseParam* b : {&Base_Nu_ncc(3, 1, 2), &Base_Nu_ncc(3, 2, 1)}) storedValues(*b);
  Nu_NonZero_ncc(3, 1, 2) = Nu_NonZero_ncc(3, 2, 1) = true;
  Nu_AllZero_ncc = false;
  // mu(nna): neutral pairs i < j, every anion.
  for (BaseParam* b : {&Base_Mu_nna(2, 3, 2), &Base_Mu_nna(3, 2, 2)}) storedValues(*b);
  Mu_NonZero_nna(2, 3, 2) = Mu_NonZero_nna(3, 2, 2) = true;
  Mu_AllZero_nna = false;
  storedValues(Base_Nu_na2(3, 1));
  Nu_NonZero_na2(3, 1) = true;  // flag still true
  AssignInfoArrays(3, 2, 3);

  const std::string filled = "25.0| |*   |       ";
  EXPECT_EQ(texts(Info_Lambda_n2(2)), filled);
  EXPECT_EQ(countFilled(Info_Lambda_n2), 1);
  EXPECT_EQ(countFilled(Info_Mu__n3), 0);
  EXPECT_EQ(texts(Info_Lambda_nn(1, 2)), filled);
  EXPECT_EQ(countFilled(Info_Lambda_nn), 1);
  EXPECT_EQ(texts(Info_Eta_nca(3, 2, 1)), filled);
  EXPECT_EQ(texts(Info_LambdaStar_na(1, 2)), filled);
  EXPECT_EQ(texts(Info_Mu_nnn(1, 2, 3)), filled);
  EXPECT_EQ(countFilled(Info_Mu_nnn), 1);
  EXPECT_EQ(texts(Info_Nu_ncc(3, 1, 2)), filled);
  EXPECT_EQ(countFilled(Info_Nu_ncc), 1);
  EXPECT_EQ(texts(Info_Mu_nna(2, 3, 2)), filled);
  EXPECT_EQ(countFilled(Info_Mu_nna), 1);
  EXPECT_EQ(countFilled(Info_Nu_na2), 0);
}

TEST(AssignInfoArrays, aSystemWithoutNeutralSpeciesFillsOnlyTheIonArrays) {
  using namespace ParamsBase_routines;
  using namespace ParamArrays_routines;
  setSwitches(1 | 8 | 16);
  CreateBaseStructures(2, 1, 0);
  CreateParamArrays(2, 1, 0);
  CreateInfoArrays(2, 1, 0);
  Lambda_AllZero_n2 = Eta_AllZero_nca = Mu_AllZero_nnn = false;  // no neutral array may be touched
  BC_ca(2, 1).beta0.Val = 0.05Q;
  AssignInfoArrays(2, 1, 0);
  EXPECT_EQ(texts(Info_BC_ca(2, 1)), "25.0|    |       ");
  EXPECT_FALSE(Info_Lambda_n2.allocated());
  EXPECT_FALSE(Info_Eta_nca.allocated());
}

TEST(TesselStart, createsTheInfoArraysOfTheExampleSets) {
  namespace fs = std::filesystem;
  using namespace Tessel_related;
  Tessel_Main::PathModel = (fs::path(BRINOVA_EXAMPLES) / "seawater").string() + "/";
  Tessel_Main::Tessel_Start();
  ASSERT_EQ(NC, 9);
  ASSERT_EQ(NA, 9);
  ASSERT_EQ(NN, 6);
  ASSERT_TRUE(Info_BC_ca.allocated());
  EXPECT_EQ(Info_BC_ca.extent(1), 9);
  EXPECT_EQ(Info_BC_ca.extent(2), 9);
  ASSERT_TRUE(Info_Eta_nca.allocated());
  EXPECT_EQ(Info_Eta_nca.extent(1), 6);
  EXPECT_EQ(Info_Eta_nca.extent(3), 9);
  EXPECT_FALSE(Info_LambdaStar_n2.allocated());
  EXPECT_FALSE(Info_Mu_nnn.allocated());
  // Created, not yet filled: the records wait for the check listing.
  EXPECT_EQ(Info_BC_ca(2, 1).Source, "");
}

TEST(TesselStart, createsOnlyTheIonArraysOfASystemWithoutNeutralSpecies) {
  namespace fs = std::filesystem;
  Tessel_Main::PathModel = (fs::path(BRINOVA_EXAMPLES) / "NaCl").string() + "/";
  Tessel_Main::Tessel_Start();
  EXPECT_TRUE(Info_BC_ca.allocated());
  EXPECT_TRUE(Info_Psi_aac.allocated());
  EXPECT_FALSE(Info_Lambda_n2.allocated());
  EXPECT_FALSE(Info_Lambda_nc.allocated());
}

// Base parameter records: creation under the switches, creation values, and the messages of
// the record forms of CreateArray.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArrayCreation.hpp"
#include "species/Tessel_related.hpp"
#include "species/ParamsBase_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace ParamsBase_routines;
using namespace SpeciesTest;
using TestSupport::expectFatalMessage;

namespace {

// Every array in the order of creation.
std::vector<Entry> allArrays() {
  return {
    {"BC(ca)", probe(BC_ca), "I", "CA"},
    {"Base_Theta(cc)", probe(Base_Theta_cc), "I", "CC"},
    {"Base_Theta(aa)", probe(Base_Theta_aa), "I", "AA"},
    {"Base_Psi(cca)", probe(Base_Psi_cca), "I", "CCA"},
    {"Base_Psi(aac)", probe(Base_Psi_aac), "I", "AAC"},
    {"Base_Lambda(n2)", probe(Base_Lambda_n2), "N", "N"},
    {"Base_Lambda(nn)", probe(Base_Lambda_nn), "N", "NN"},
    {"Base_Mu_(n3)", probe(Base_Mu__n3), "N", "N"},
    {"Base_Lambda(nc)", probe(Base_Lambda_nc), "IN", "NC"},
    {"Base_Lambda(na)", probe(Base_Lambda_na), "IN", "NA"},
    {"Base_Eta(nca)", probe(Base_Eta_nca), "IN", "NCA"},
    {"Base_LambdaStar(n2)", probe(Base_LambdaStar_n2), "BN", "N"},
    {"Base_Mu(n2n)", probe(Base_Mu_n2n), "TN", "NN"},
    {"Base_Mu(nnn)", probe(Base_Mu_nnn), "TN", "NNN"},
    {"Base_LambdaStar(nc)", probe(Base_LambdaStar_nc), "BIN", "NC"},
    {"Base_LambdaStar(na)", probe(Base_LambdaStar_na), "BIN", "NA"},
    {"Base_Mu(n2c)", probe(Base_Mu_n2c), "TIN", "NC"},
    {"Base_Mu(nnc)", probe(Base_Mu_nnc), "TIN", "NNC"},
    {"Base_Mu(n2a)", probe(Base_Mu_n2a), "TIN", "NA"},
    {"Base_Mu(nna)", probe(Base_Mu_nna), "TIN", "NNA"},
    {"Base_Nu(nc2)", probe(Base_Nu_nc2), "TIN", "NC"},
    {"Base_Nu(ncc)", probe(Base_Nu_ncc), "TIN", "NCC"},
    {"Base_Nu(na2)", probe(Base_Nu_na2), "TIN", "NA"},
    {"Base_Nu(naa)", probe(Base_Nu_naa), "TIN", "NAA"},
  };
}

void expectFresh(const BaseParam& r) {
  EXPECT_BIT_EQ(r.Tref, 298.15Q);
  EXPECT_BIT_EQ(r.Pref, 1.0Q);
  EXPECT_EQ(r.iEqnRef, 0);
  EXPECT_EQ(r.iModel, 0);
  EXPECT_EQ(r.iNote, 0);
  EXPECT_FALSE(r.lEqnT || r.lEqnP || r.lParT || r.lParP || r.lSym || r.lVal);
  for (real16 v : {r.Val, r.L, r.J, r.V, r.k, r.alpha}) EXPECT_BIT_EQ(v, 0);
}

} // namespace

TEST(CreateBaseStructures, everySwitchCombinationCreatesExactlyItsArrays) {
  std::vector<Entry> arrays = allArrays();
  ASSERT_EQ(arrays.size(), 24u);
  // Symmetrical mixing (S) is among the switches but creates no Base array.
  expectArraysOfEveryCombination(arrays, CreateBaseStructures);
}

TEST(CreateBaseStructures, freshRecordsHoldTheCreationValues) {
  setSwitches(1 | 2 | 8 | 16);
  CreateBaseStructures(2, 3, 2);
  for (const BaseParamBC& r : BC_ca) {
    EXPECT_BIT_EQ(r.Tref, 298.15Q);
    EXPECT_BIT_EQ(r.Pref, 1.0Q);
    EXPECT_EQ(r.iEqnRef + r.iModel + r.iNote, 0);
    EXPECT_FALSE(r.lEqnT || r.lEqnP || r.lParT || r.lParP || r.lVal);
    for (const ParamTerms* g : {&r.beta0, &r.beta1, &r.beta2, &r.C0, &r.C1})
      for (real16 v : {g->Val, g->L, g->J, g->V, g->k}) EXPECT_BIT_EQ(v, 0);
    for (real16 v : {r.mMax, r.alpha, r.alpha2, r.omega}) EXPECT_BIT_EQ(v, 0);
  }
  EXPECT_EQ(BC_ca.size(), 6);
  for (const BaseParam& r : Base_Theta_aa) expectFresh(r);
  for (const BaseParam& r : Base_Eta_nca) expectFresh(r);
  for (const BaseParam& r : Base_LambdaStar_n2) expectFresh(r);
  for (const BaseParam& r : Base_Nu_naa) expectFresh(r);
  EXPECT_EQ(Base_Nu_naa.size(), 18);
}

TEST(CreateBaseStructures, createsInTheStatedOrder) {
  std::vector<Entry> arrays = allArrays();
  expectCreationOrder(arrays, CreateBaseStructures, " derived type array ", "\n");
}

TEST(CreateBaseStructures, secondCreationStopsAtTheFirstArray) {
  setSwitches(1 | 2);
  CreateBaseStructures(3, 2, 1);
  expectFatalMessage([] { CreateBaseStructures(3, 2, 1); },
                     {"Error (iError =    0): 2-D derived type array BC(ca)",
                      "of size (  3,  2) has already been allocated. Stop in",
                      "routine ErrorHandler, called by CreateArray (module", "ParamsBase_routines)."});
  std::vector<Entry> arrays = allArrays();
  freeAll(arrays);
  setSwitches(2);  // neutral species only
  CreateBaseStructures(0, 0, 5);
  expectFatalMessage([] { CreateBaseStructures(0, 0, 5); },
                     {"Error (iError =    0): 1-D derived type array Base_Lambda(n2)",
                      "of size (  5) has already been allocated. Stop in",
                      "routine ErrorHandler, called by CreateArray (module", "ParamsBase_routines)."});
}

TEST(ParamsBase_routines, alreadyAllocatedMessagesOfEachForm) {
  Array2<BaseParam> a2;
  Array3<BaseParam> a3;
  Array1<BaseParam> a1;
  CreateArray(a2, "Base_Theta(cc)", 4, 4);
  CreateArray(a3, "Base_Psi(cca)", 3, 3, 2);
  CreateArray(a1, "Base_Mu_(n3)", -3);  // a negative extent gives an empty array
  EXPECT_TRUE(a1.allocated());
  EXPECT_EQ(a1.extent(1), 0);
  expectFatalMessage([&] { CreateArray(a2, "Base_Theta(cc)", 4, 4); },
                     {"Error (iError =    0): 2-D derived type array Base_Theta(cc)",
                      "of size (  4,  4) has already been allocated. Stop in",
                      "routine ErrorHandler, called by CreateArray (module", "ParamsBase_routines)."});
  expectFatalMessage([&] { CreateArray(a3, "Base_Psi(cca)", 3, 3, 2); },
                     {"Error (iError =    0): 3-D derived type array Base_Psi(cca)",
                      "of size (  3,  3,  2) has already been allocated.",
                      "Stop in routine ErrorHandler, called by CreateArray (module", "ParamsBase_routines)."});
  // The extent as the caller passed it, before it was raised to 0.
  expectFatalMessage([&] { CreateArray(a1, "Base_Mu_(n3)", -3); },
                     {"Error (iError =    0): 1-D derived type array Base_Mu_(n3)",
                      "of size ( -3) has already been allocated. Stop in",
                      "routine ErrorHandler, called by CreateArray (module", "ParamsBase_routines)."});
}

TEST(ParamsBase_routines, ErrorHandlerAllocationMessages) {
  const int64 s1 = 3, s2 = 12, s3 = 1000;
  const std::string tail1 = "ErrorHandler, called by CreateArray (module", tail2 = "ParamsBase_routines).";
  expectFatalMessage([&] { ErrorHandler(1000, 12, "BC(ca)  ", &s1, &s2); },
                     {"Error (iError =   12): unable to allocate 2-D derived type",
                      "array BC(ca) of size (  3, 12). Stop in routine", tail1, tail2});
  expectFatalMessage([&] { ErrorHandler(1020, 5, "Base_Mu(n2n)", &s2, &s2); },
                     {"Error (iError =    5): unable to allocate 2-D derived type",
                      "array Base_Mu(n2n) of size ( 12, 12). Stop in routine", tail1, tail2});
  expectFatalMessage([&] { ErrorHandler(1010, 12345, "Base_Lambda(n2)", &s1); },
                     {"Error (iError = ****): unable to allocate 1-D derived type",
                      "array Base_Lambda(n2) of size (  3). Stop in routine", tail1, tail2});
  expectFatalMessage([&] { ErrorHandler(1030, 1, "Base_Eta(nca)", &s1, &s2, &s3); },
                     {"Error (iError =    1): unable to allocate 3-D derived type",
                      "array Base_Eta(nca) of size (  3, 12,***). Stop in routine", tail1, tail2});
  expectFatalMessage([&] { ErrorHandler(1110 + 1, 7, "BC(ca)"); },
                     {"Error: the value of iCase ( 1111) is not recognised. (The",
                      "value of Name is BC(ca), and iError is    7. Stop in",
                      "routine ErrorHandler (module ParamsBase_routines)."});
}

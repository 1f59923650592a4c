// Creation of the parameter-value arrays under the switches of the current system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArrayCreation.hpp"
#include "species/Tessel_related.hpp"
#include "species/ParamArrays_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace ParamArrays_routines;
using namespace SpeciesTest;

namespace {

// Every array in the order of creation.
std::vector<Entry> allArrays() {
  return {
    {"Beta0(ca)", probe(Beta0_ca), "I", "CA"},
    {"Beta1(ca)", probe(Beta1_ca), "I", "CA"},
    {"C0(ca)", probe(C0_ca), "I", "CA"},
    {"BC_std_NonZero(ca)", probe(BC_std_NonZero_ca), "I", "CA"},
    {"Beta2(ca)", probe(Beta2_ca), "I", "CA"},
    {"Beta2_NonZero(ca)", probe(Beta2_NonZero_ca), "I", "CA"},
    {"C1(ca)", probe(C1_ca), "I", "CA"},
    {"C1_NonZero(ca)", probe(C1_NonZero_ca), "I", "CA"},
    {"Alpha(ca)", probe(Alpha_ca), "I", "CA"},
    {"Alpha2(ca)", probe(Alpha2_ca), "I", "CA"},
    {"Omega(ca)", probe(Omega_ca), "I", "CA"},
    {"Theta_S(cc)", probe(Theta_S_cc), "IS", "CC"},
    {"Alpha(cc)", probe(Alpha_cc), "IS", "CC"},
    {"Theta_S_cc_NonZero(cc)", probe(Theta_S_cc_NonZero_cc), "IS", "CC"},
    {"Theta_S(aa)", probe(Theta_S_aa), "IS", "AA"},
    {"Alpha(aa)", probe(Alpha_aa), "IS", "AA"},
    {"Theta_S_aa_NonZero(aa)", probe(Theta_S_aa_NonZero_aa), "IS", "AA"},
    {"Theta(cc)", probe(Theta_cc), "I", "CC"},
    {"Theta_NonZero(cc)", probe(Theta_NonZero_cc), "I", "CC"},
    {"Theta(aa)", probe(Theta_aa), "I", "AA"},
    {"Theta_NonZero(aa)", probe(Theta_NonZero_aa), "I", "AA"},
    {"Psi(cca)", probe(Psi_cca), "I", "CCA"},
    {"Psi_NonZero(cca)", probe(Psi_NonZero_cca), "I", "CCA"},
    {"Psi(aac)", probe(Psi_aac), "I", "AAC"},
    {"Psi_NonZero(aac)", probe(Psi_NonZero_aac), "I", "AAC"},
    {"Lambda(n2)", probe(Lambda_n2), "N", "N"},
    {"Lambda_NonZero(n2)", probe(Lambda_NonZero_n2), "N", "N"},
    {"Lambda(nn)", probe(Lambda_nn), "N", "NN"},
    {"Lambda_NonZero(nn)", probe(Lambda_NonZero_nn), "N", "NN"},
    {"Mu_(n3)", probe(Mu__n3), "N", "N"},
    {"Mu_NonZero(n3)", probe(Mu_NonZero_n3), "N", "N"},
    {"Lambda(nc)", probe(Lambda_nc), "IN", "NC"},
    {"Lambda_NonZero(nc)", probe(Lambda_NonZero_nc), "IN", "NC"},
    {"Lambda(na)", probe(Lambda_na), "IN", "NA"},
    {"Lambda_NonZero(na)", probe(Lambda_NonZero_na), "IN", "NA"},
    {"Eta(nca)", probe(Eta_nca), "IN", "NCA"},
    {"Eta_NonZero(nca)", probe(Eta_NonZero_nca), "IN", "NCA"},
    {"LambdaStar(n2)", probe(LambdaStar_n2), "BN", "N"},
    {"LambdaStar_NonZero(n2)", probe(LambdaStar_NonZero_n2), "BN", "N"},
    {"Alpha(n2)", probe(Alpha_n2), "BN", "N"},
    {"Mu(n2n)", probe(Mu_n2n), "TN", "NN"},
    {"Mu_NonZero(n2n)", probe(Mu_NonZero_n2n), "TN", "NN"},
    {"Mu(nnn)", probe(Mu_nnn), "TN", "NNN"},
    {"Mu_NonZero(nnn)", probe(Mu_NonZero_nnn), "TN", "NNN"},
    {"LambdaStar(nc)", probe(LambdaStar_nc), "BIN", "NC"},
    {"LambdaStar_NonZero(nc)", probe(LambdaStar_NonZero_nc), "BIN", "NC"},
    {"Alpha(nc)", probe(Alpha_nc), "BIN", "NC"},
    {"LambdaStar(na)", probe(LambdaStar_na), "BIN", "NA"},
    {"LambdaStar_NonZero(na)", probe(LambdaStar_NonZero_na), "BIN", "NA"},
    {"Alpha(na)", probe(Alpha_na), "BIN", "NA"},
    {"Mu(n2c)", probe(Mu_n2c), "TIN", "NC"},
    {"Mu_NonZero(n2c)", probe(Mu_NonZero_n2c), "TIN", "NC"},
    {"Mu(nnc)", probe(Mu_nnc), "TIN", "NNC"},
    {"Mu_NonZero(nnc)", probe(Mu_NonZero_nnc), "TIN", "NNC"},
    {"Mu(n2a)", probe(Mu_n2a), "TIN", "NA"},
    {"Mu_NonZero(n2a)", probe(Mu_NonZero_n2a), "TIN", "NA"},
    {"Mu(nna)", probe(Mu_nna), "TIN", "NNA"},
    {"Mu_NonZero(nna)", probe(Mu_NonZero_nna), "TIN", "NNA"},
    {"Nu(nc2)", probe(Nu_nc2), "TIN", "NC"},
    {"Nu_NonZero(nc2)", probe(Nu_NonZero_nc2), "TIN", "NC"},
    {"Nu(ncc)", probe(Nu_ncc), "TIN", "NCC"},
    {"Nu_NonZero(ncc)", probe(Nu_NonZero_ncc), "TIN", "NCC"},
    {"Nu(na2)", probe(Nu_na2), "TIN", "NA"},
    {"Nu_NonZero(na2)", probe(Nu_NonZero_na2), "TIN", "NA"},
    {"Nu(naa)", probe(Nu_naa), "TIN", "NAA"},
    {"Nu_NonZero(naa)", probe(Nu_NonZero_naa), "TIN", "NAA"},
  };
}

} // namespace

TEST(CreateParamArrays, everySwitchCombinationCreatesExactlyItsArrays) {
  std::vector<Entry> arrays = allArrays();
  ASSERT_EQ(arrays.size(), 66u);
  expectArraysOfEveryCombination(arrays, CreateParamArrays);
}

TEST(CreateParamArrays, valuesZeroAndMasksFalse) {
  setSwitches(31);
  CreateParamArrays(2, 3, 2);
  EXPECT_EQ(Psi_cca.size(), 12);
  for (const real16& v : Psi_cca) EXPECT_BIT_EQ(v, 0);
  for (bool m : Psi_NonZero_cca) EXPECT_FALSE(m);
  for (const real16& v : Mu_nnn) EXPECT_BIT_EQ(v, 0);
  for (bool m : BC_std_NonZero_ca) EXPECT_FALSE(m);
}

TEST(CreateParamArrays, createsInTheStatedOrder) {
  std::vector<Entry> arrays = allArrays();
  expectCreationOrder(arrays, CreateParamArrays, " ", " ");
}

TEST(CreateParamArrays, secondCreationStopsAtTheFirstArray) {
  setSwitches(1 | 2);
  CreateParamArrays(3, 2, 1);
  TestSupport::expectFatalMessage([] { CreateParamArrays(3, 2, 1); },
                                  {"Error: 2-D array Beta0(ca) of size (  3,  2)",
                                   "has already been allocated. Stop in routine ErrorHandler,",
                                   "called by CreateArray."});
  std::vector<Entry> arrays = allArrays();
  freeAll(arrays);
  setSwitches(2);  // neutral species only
  CreateParamArrays(0, 0, 7);
  TestSupport::expectFatalMessage([] { CreateParamArrays(0, 0, 7); },
                                  {"Error: 1-D array Lambda(n2) of size    7 has already",
                                   "been allocated. Stop in routine ErrorHandler, called", "by CreateArray."});
}

TEST(ParamArrays_routines, allZeroFlagsTrueUntilCleared) {
  const bool* flags[] = {
      &Theta_S_cc_AllZero_cc, &Theta_S_aa_AllZero_aa, &Lambda_AllZero_n2,     &Lambda_AllZero_nn,
      &Mu_AllZero_n3,         &Lambda_AllZero_nc,     &Lambda_AllZero_na,     &Eta_AllZero_nca,
      &LambdaStar_AllZero_n2, &Mu_AllZero_n2n,        &Mu_AllZero_nnn,        &LambdaStar_AllZero_nc,
      &LambdaStar_AllZero_na, &Mu_AllZero_n2c,        &Mu_AllZero_nnc,        &Mu_AllZero_n2a,
      &Mu_AllZero_nna,        &Nu_AllZero_nc2,        &Nu_AllZero_ncc,        &Nu_AllZero_na2,
      &Nu_AllZero_naa,
  };
  for (const bool* f : flags) EXPECT_TRUE(*f);
  setSwitches(31);
  CreateParamArrays(2, 2, 2);
  for (const bool* f : flags) EXPECT_TRUE(*f);  // creation leaves them alone
  setSwitches(0);
}

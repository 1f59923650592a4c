// The road of the parameters on whole seawater systems: catalogue, a built-in model's equations,
// the equation list copied into the Base records, the parameter arrays, then SetParams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "species/Tessel_related.hpp"
#include "params/CatalogueTestSupport.hpp"
#include "params/ParamEquations.hpp"
#include "params/ParamEquations_reference.hpp"
#include "params/ParamEquations_routines.hpp"
#include "params/ParamModels_reference.hpp"
#include "params/SetParams_routines.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/ParamsBase_routines.hpp"
#include "support/ReferenceSpeciesFixture.hpp"
#include "support/TestSupport.hpp"

namespace PA = ParamArrays_routines;
namespace PB = ParamsBase_routines;
namespace PE = ParamEquations_routines;
namespace TR = Tessel_related;
using SetParams_routines::SetParams;

namespace {

const std::vector<std::string> kSeawaterCations = {"NA", "K", "MG", "CA", "H", "SR"};
const std::vector<std::string> kSeawaterAnions = {"CL", "SO4", "OH", "HSO4", "BR", "HCO3", "CO3", "BOH4", "F"};
const std::vector<std::string> kSeawaterNeutrals = {"CO2", "BOH3", "HF"};

void StartUp(int64 iModel, const std::vector<std::string>& cations, const std::vector<std::string>& anions,
             const std::vector<std::string>& neutrals) {
  TestSupport::LoadReferenceSpecies();
  ParamEquations_reference::InitParamEqns();
  ParamModels_reference::BuildParamModel4();
  CatalogueTest::setSystem(cations, anions, neutrals);
  ParamEquations::addModelEquations(iModel);
  PB::CreateBaseStructures(TR::NC, TR::NA, TR::NN);
  ParamEquations::addEquationsToBase();
  PA::CreateParamArrays(TR::NC, TR::NA, TR::NN);
}

int64 Cat(const std::string& s) {
  for (int64 i = 1; i <= TR::NC; ++i)
    if (TR::CatNames(i) == s) return i;
  return 0;
}
int64 An(const std::string& s) {
  for (int64 i = 1; i <= TR::NA; ++i)
    if (TR::AnNames(i) == s) return i;
  return 0;
}
int64 Neut(const std::string& s) {
  for (int64 i = 1; i <= TR::NN; ++i)
    if (TR::NeutNames(i) == s) return i;
  return 0;
}

struct Bca8 { real16 v[8]; };
Bca8 Direct(void (*f)(int64, real16, real16, real16&, real16&, real16&, real16&, real16&, real16&, real16&,
                      real16&),
            int64 n, real16 T) {
  Bca8 o;
  f(n, T, 1, o.v[0], o.v[1], o.v[2], o.v[3], o.v[4], o.v[5], o.v[6], o.v[7]);
  return o;
}
void ExpectPair(int64 c, int64 a, const Bca8& o) {
  EXPECT_BIT_EQ(PA::Beta0_ca(c, a), o.v[0]);
  EXPECT_BIT_EQ(PA::Beta1_ca(c, a), o.v[1]);
  EXPECT_BIT_EQ(PA::Beta2_ca(c, a), o.v[2]);
  EXPECT_BIT_EQ(PA::C0_ca(c, a), o.v[3]);
  EXPECT_BIT_EQ(PA::C1_ca(c, a), o.v[4]);
  EXPECT_BIT_EQ(PA::Alpha_ca(c, a), o.v[5]);
  EXPECT_BIT_EQ(PA::Alpha2_ca(c, a), o.v[6]);
  EXPECT_BIT_EQ(PA::Omega_ca(c, a), o.v[7]);
}

// Partners equal, masks as the values say, every value finite.
void ExpectConsistentArrays() {
  using namespace TR;
  for (int64 c = 1; c <= NC; ++c)
    for (int64 a = 1; a <= NA; ++a) {
      EXPECT_TRUE(isfinite(PA::Beta0_ca(c, a)) && isfinite(PA::Beta1_ca(c, a)) && isfinite(PA::C0_ca(c, a)));
      EXPECT_EQ(PA::BC_std_NonZero_ca(c, a),
                PA::Beta0_ca(c, a) != 0 || PA::Beta1_ca(c, a) != 0 || PA::C0_ca(c, a) != 0);
      EXPECT_EQ(PA::Beta2_NonZero_ca(c, a), PA::Beta2_ca(c, a) != 0);
      EXPECT_EQ(PA::C1_NonZero_ca(c, a), PA::C1_ca(c, a) != 0);
    }
  for (int64 i = 1; i <= NC; ++i)
    for (int64 j = 1; j <= NC; ++j) {
      EXPECT_BIT_EQ(PA::Theta_cc(i, j), PA::Theta_cc(j, i));
      EXPECT_EQ(PA::Theta_NonZero_cc(i, j), PA::Theta_cc(i, j) != 0);
      for (int64 a = 1; a <= NA; ++a) {
        EXPECT_BIT_EQ(PA::Psi_cca(i, j, a), PA::Psi_cca(j, i, a));
        EXPECT_EQ(PA::Psi_NonZero_cca(i, j, a), PA::Psi_cca(i, j, a) != 0);
      }
    }
  for (int64 i = 1; i <= NA; ++i)
    for (int64 j = 1; j <= NA; ++j) {
      EXPECT_BIT_EQ(PA::Theta_aa(i, j), PA::Theta_aa(j, i));
      EXPECT_EQ(PA::Theta_NonZero_aa(i, j), PA::Theta_aa(i, j) != 0);
      for (int64 c = 1; c <= NC; ++c) EXPECT_BIT_EQ(PA::Psi_aac(i, j, c), PA::Psi_aac(j, i, c));
    }
}

TEST(SeawaterModel2, ParametersAt25C) {
  StartUp(2, kSeawaterCations, kSeawaterAnions, kSeawaterNeutrals);
  PE::lAlphaT = false;
  SetParams(298.15Q, 1);

  ExpectPair(Cat("NA"), An("CL"), Direct(PE::Bca_WM, 4, 298.15Q));    // row 39 hands over
  ExpectPair(Cat("H"), An("SO4"), Direct(PE::Bca_WM, 2, 298.15Q));     // row 36
  ExpectPair(Cat("SR"), An("SO4"), Direct(PE::Bca_WM, 13, 298.15Q));   // row 83: CA, SO4's
  ExpectPair(Cat("K"), An("BOH4"), Direct(PE::Bca_PM, 73, 298.15Q));
  EXPECT_TRUE(PE::lAlphaT);  // H and SO4 are present
  ExpectConsistentArrays();

  real16 v;
  PE::Theta_cc_PM(42, 298.15Q, 1, v);  // NA, K
  EXPECT_BIT_EQ(PA::Theta_cc(Cat("K"), Cat("NA")), v);
  EXPECT_BIT_EQ(PA::Psi_aac(An("SO4"), An("CL"), Cat("NA")), -0.009Q);
  PE::Lambda_nc_PM(10, 298.15Q, 1, v);  // CO2, NA
  EXPECT_BIT_EQ(PA::Lambda_nc(Neut("CO2"), Cat("NA")), v);
  EXPECT_BIT_EQ(PA::Eta_nca(Neut("BOH3"), Cat("NA"), An("SO4")), 0.046Q);
  EXPECT_BIT_EQ(PA::Lambda_na(Neut("BOH3"), An("CL")), 0.091Q);

  EXPECT_FALSE(PA::Lambda_AllZero_nc);
  EXPECT_FALSE(PA::Lambda_AllZero_na);
  EXPECT_FALSE(PA::Eta_AllZero_nca);
  EXPECT_TRUE(PA::Lambda_AllZero_n2);  // model 2 has no neutral-only equations
  EXPECT_TRUE(PA::Mu_AllZero_n3);
  EXPECT_TRUE(PA::Lambda_AllZero_nn);
}

TEST(SeawaterModel2, AcrossTheRangeOfProblemTemperatures) {
  StartUp(2, kSeawaterCations, kSeawaterAnions, kSeawaterNeutrals);
  for (real16 T : {253.15Q, 273.15Q, 323.15Q}) {
    SetParams(T, 1);
    ExpectPair(Cat("CA"), An("CL"), Direct(PE::Bca_WM, 12, T));
    ExpectPair(Cat("NA"), An("SO4"), Direct(PE::Bca_PM, 40, T));
    ExpectConsistentArrays();
  }
}

TEST(SeawaterModel2, WithoutHydrogenIonAlphaStaysConstant) {
  StartUp(2, {"NA", "K", "MG", "CA"}, {"CL", "SO4"}, {});
  PE::lAlphaT = false;
  SetParams(298.15Q, 1);
  EXPECT_FALSE(PE::lAlphaT);
  EXPECT_FALSE(PA::Lambda_nc.allocated());
}

TEST(SeawaterModel2, AStoredFileValueIsUsedUnchanged) {
  StartUp(2, kSeawaterCations, kSeawaterAnions, kSeawaterNeutrals);
  // What a cation-anion line of kind R does to the record of K, CL.
  PB::BaseParamBC& r = PB::BC_ca(Cat("K"), An("CL"));
  r.iEqnRef = 0;
  r.iModel = 0;
  r.lVal = true;
  r.beta0.Val = 0.04835Q;
  r.beta0.L = 5.794e-4Q;
  r.beta1.Val = 0.2122Q;
  r.C0.Val = -0.00084Q;
  r.alpha = 2;
  SetParams(273.15Q, 1);
  EXPECT_BIT_EQ(PA::Beta0_ca(Cat("K"), An("CL")), 0.04835Q);
  EXPECT_BIT_EQ(PA::Beta1_ca(Cat("K"), An("CL")), 0.2122Q);
  EXPECT_BIT_EQ(PA::C0_ca(Cat("K"), An("CL")), -0.00084Q);
  EXPECT_BIT_EQ(PA::Alpha_ca(Cat("K"), An("CL")), 2.0Q);
  // Its neighbours still come from their equations.
  ExpectPair(Cat("NA"), An("CL"), Direct(PE::Bca_WM, 4, 273.15Q));
}

TEST(SeawaterModel2, APoleInsideTheTemperatureRangeStopsTheRun) {
  StartUp(2, kSeawaterCations, kSeawaterAnions, kSeawaterNeutrals);
  // NA, SO4 (row 40) is the first pair with a 1/(T - 263) term.
  CatalogueTest::expectFatalStop([] { SetParams(263.0Q, 1); },
                                 CatalogueTest::lines({" Error: the equation (iEqnRef = 40) of parameter type 1 gives",
                                                       " a value that is not a finite number at T = 263.000 K. Stop in",
                                                       " routine Calc_ca (module SetParams_routines)."}));
}

TEST(TraceSpeciesModel4, ParametersAt25C) {
  StartUp(4, {"NA", "K", "MG", "CA", "H", "CO", "CU[2]", "FE[3]", "MN", "NI", "ZN", "AL", "FE[3]OH2"},
          {"CL", "SO4", "OH", "HCO3", "BOH4", "PO4", "HPO4", "H2PO4", "FE[3]OH4"}, {"SIOH4", "CO2", "CU[2]OH2"});
  SetParams(298.15Q, 1);
  ExpectPair(Cat("NA"), An("CL"), Direct(PE::Bca_WM, 4, 298.15Q));
  EXPECT_BIT_EQ(PA::Beta0_ca(Cat("CO"), An("CL")), 0.3558Q);
  EXPECT_BIT_EQ(PA::C0_ca(Cat("CO"), An("CL")), -0.00414Q);
  ExpectPair(Cat("NA"), An("FE[3]OH4"), Direct(PE::Bca_PM, 46, 298.15Q));  // 167
  ExpectPair(Cat("FE[3]OH2"), An("CL"), Direct(PE::Bca_WM, 16, 298.15Q));  // 192
  ExpectPair(Cat("NI"), An("CL"), Direct(PE::Bca_TrMM, 195, 298.15Q));
  EXPECT_TRUE(PA::C1_NonZero_ca(Cat("NI"), An("CL")));
  real16 v;
  PE::Psi_cca_TrMM(235, 298.15Q, 1, v);  // H, AL, CL
  EXPECT_BIT_EQ(PA::Psi_cca(Cat("AL"), Cat("H"), An("CL")), v);
  EXPECT_BIT_EQ(PA::Theta_cc(Cat("AL"), Cat("K")), 0.419552067Q);
  EXPECT_BIT_EQ(PA::Theta_aa(An("HPO4"), An("SO4")), 0.09124Q);
  EXPECT_BIT_EQ(PA::Lambda_nc(Neut("SIOH4"), Cat("MG")), 0.2925Q);
  EXPECT_BIT_EQ(PA::Lambda_na(Neut("SIOH4"), An("SO4")), -0.13963Q);
  EXPECT_BIT_EQ(PA::Eta_nca(Neut("CU[2]OH2"), Cat("NA"), An("CL")), -0.1724Q);
  ExpectConsistentArrays();
  for (real16 T : {253.15Q, 323.15Q}) {
    SetParams(T, 1);
    ExpectPair(Cat("CU[2]"), An("CL"), Direct(PE::Bca_TrMM, 184, T));
    ExpectConsistentArrays();
  }
}

} // namespace

// The road of the parameters on whole seawater systems: catalogue, a built-in model's equations,
// the equation list copied into the Base records, the parameter arrays, then SetParams; and the
// usable range of a system, set by the low-temperature limits of the equations it uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"

#include "species/Tessel_related.hpp"
#include "params/CatalogueTestSupport.hpp"
#include "params/ParamEquations.hpp"
#include "params/ParamEquations_reference.hpp"
#include "params/ParamEquations_routines.hpp"
#include "params/ParamModels_reference.hpp"
#include "params/SetParams_routines.hpp"
#include "params/SmoothnessSweep.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/ParamsBase_routines.hpp"
#include "support/ReferenceSpeciesFixture.hpp"
#include "support/StopCapture.hpp"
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

// The order of the steps matters. The system must be set before the model's equations are gathered
// for it, the records must exist before addEquationsToBase copies the equation list into them, and
// the arrays must exist before a test calls SetParams. An equation added to the list after the
// copy would not reach the records.
void StartUp(int64 iModel, const std::vector<std::string>& cations, const std::vector<std::string>& anions,
             const std::vector<std::string>& neutrals) {
  TestSupport::LoadReferenceSpecies();
  ParamEquations_reference::InitParamEqns();
  ParamModels_reference::BuildParamModel4();
  CatalogueTest::setSystem(cations, anions, neutrals);
  ParamModels_reference::SetParamModel(iModel);
  ParamEquations::addModelEquations(iModel);
  // NC, NA and NN have their values for this system only after setSystem above, so the structures
  // can't be created any earlier.
  PB::CreateBaseStructures(TR::NC, TR::NA, TR::NN);
  ParamEquations::addEquationsToBase();
  PA::CreateParamArrays(TR::NC, TR::NA, TR::NN);
}

// Indices start at 1, and 0 means that the name is not in the current system. The tests use the
// result directly as an array index, so they may ask only for species they passed to StartUp. An
// and Neut work in the same way.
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

// The eight slots follow the evaluators' output order: beta0, beta1, beta2, C0, C1, alpha, alpha2,
// omega. Direct fills them and ExpectPair reads them by position, so a change of order has to be
// made in both.
struct Bca8 { real16 v[8]; };
// The function pointer lets one helper call Bca_WM, Bca_PM, Bca_TrMM, Bca_NRA or the general
// CalcEqn_BC_ca, which share a signature. Pressure is fixed at 1, so the result may be compared
// only with a SetParams call at that same pressure.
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
      // Cation-anion masks are worked out anew at each call, so they can be compared with the
      // values in both directions, true and false.
      EXPECT_EQ(PA::BC_std_NonZero_ca(c, a),
                PA::Beta0_ca(c, a) != 0 || PA::Beta1_ca(c, a) != 0 || PA::C0_ca(c, a) != 0);
      EXPECT_EQ(PA::Beta2_NonZero_ca(c, a), PA::Beta2_ca(c, a) != 0);
      EXPECT_EQ(PA::C1_NonZero_ca(c, a), PA::C1_ca(c, a) != 0);
    }
  for (int64 i = 1; i <= NC; ++i)
    for (int64 j = 1; j <= NC; ++j) {
      EXPECT_BIT_EQ(PA::Theta_cc(i, j), PA::Theta_cc(j, i));
      // A theta or psi mask stays set once it has been set. This equality therefore holds only as
      // long as no equation of the tested systems passes from a non-zero value to exactly zero
      // between calls; such a case would fail here although the arrays are as SetParams leaves
      // them.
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
  // The switch is global and may still be set from an earlier test. Clearing it makes the later
  // EXPECT_TRUE show that this very call turned it on.
  PE::lAlphaT = false;
  SetParams(298.15Q, 1);

  // Model 2 has its own row number for this pair, but that row hands over to an equation of
  // another set. Comparing with the final evaluator, here Bca_WM with equation 4, checks the whole
  // chain and not just the number in the record.
  ExpectPair(Cat("NA"), An("CL"), Direct(PE::Bca_WM, 4, 298.15Q));    // row 39 hands over
  ExpectPair(Cat("H"), An("SO4"), Direct(PE::Bca_WM, 2, 298.15Q));     // row 36
  ExpectPair(Cat("SR"), An("SO4"), Direct(PE::Bca_WM, 13, 298.15Q));   // row 83: CA, SO4's
  ExpectPair(Cat("K"), An("BOH4"), Direct(PE::Bca_PM, 73, 298.15Q));
  EXPECT_TRUE(PE::lAlphaT);  // H and SO4 are present
  ExpectConsistentArrays();

  real16 v;
  PE::Theta_cc_PM(42, 298.15Q, 1, v);  // NA, K
  // The lookup uses K before NA on purpose, whereas the equation is listed as NA, K, so the
  // partner copy is tested on a real system too. The psi check below swaps SO4 and CL for the same
  // reason.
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

TEST(SeawaterModel2, AcrossTheUsableRangeOfProblemTemperatures) {
  StartUp(2, kSeawaterCations, kSeawaterAnions, kSeawaterNeutrals);
  // The first temperature is the exact lower limit of this system, set by CA, CL, and must still
  // be accepted. The arrays are reused from one temperature to the next, so a value left over from
  // the previous pass would fail the comparison with the direct evaluation.
  for (real16 T : {269.10Q, 273.15Q, 323.15Q}) {
    SetParams(T, 1);
    ExpectPair(Cat("CA"), An("CL"), Direct(PE::Bca_WM, 12, T));
    ExpectPair(Cat("NA"), An("SO4"), Direct(PE::Bca_PM, 40, T));
    ExpectConsistentArrays();
  }
}

TEST(SeawaterModel2, WithoutHydrogenIonAlphaStaysConstant) {
  // H is left out and there are no neutrals. The first keeps SetParams from switching lAlphaT on;
  // the second leaves the neutral arrays unallocated, so SetParams has to pass over those classes
  // without touching an element.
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
  // StartUp has already put model 2's equation number into this record. It has to be cleared,
  // otherwise the equation would still be chosen and the stored values below would not be used.
  r.iEqnRef = 0;
  r.iModel = 0;
  r.lVal = true;
  r.beta0.Val = 0.04835Q;
  // The temperature term is non-zero and the call is at 273.15 K, yet beta0 must come out as
  // 0.04835 without any change.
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
  // At 263 K both equations are out of range. The system's limit is the highest one among the
  // equations in use, 269.10 K for row 57 against 267.10 K for row 40, so the message has to name
  // CA, CL even if NA, SO4 is met first.
  StartUp(2, kSeawaterCations, kSeawaterAnions, kSeawaterNeutrals);
  // NA, SO4 (row 40) and CA, CL (row 57, model 1's 12) hold 1/(T - 263); CA, CL is usable only
  // from the higher temperature, so it sets the system's range.
  CatalogueTest::expectFatalStop([] { SetParams(263.0Q, 1); },
                                 CatalogueTest::lines({" Error: the temperature of 263.000 K is outside the usable",
                                                       " range of cation-anion equation 57 (CA, CL) of model 2,",
                                                       " which holds a pole at 263 K. The current system can be used",
                                                       " from 269.10 K upwards only. Stop in routine SetParams",
                                                       " (module SetParams_routines)."}));
}

TEST(TraceSpeciesModel4, ParametersAt25C) {
  StartUp(4, {"NA", "K", "MG", "CA", "H", "CO", "CU[2]", "FE[3]", "MN", "NI", "ZN", "AL", "FE[3]OH2"},
          {"CL", "SO4", "OH", "HCO3", "BOH4", "PO4", "HPO4", "H2PO4", "FE[3]OH4"}, {"SIOH4", "CO2", "CU[2]OH2"});
  SetParams(298.15Q, 1);
  ExpectPair(Cat("NA"), An("CL"), Direct(PE::Bca_WM, 4, 298.15Q));
  EXPECT_BIT_EQ(PA::Beta0_ca(Cat("CO"), An("CL")), 0.3558Q);
  EXPECT_BIT_EQ(PA::C0_ca(Cat("CO"), An("CL")), -0.00414Q);
  // The number at the end of this and the next line is model 4's own row; the call names the
  // equation to which that row hands over. NI, CL below keeps its number 195, since it belongs to
  // the evaluator Bca_TrMM itself.
  ExpectPair(Cat("NA"), An("FE[3]OH4"), Direct(PE::Bca_PM, 46, 298.15Q));  // 167
  ExpectPair(Cat("FE[3]OH2"), An("CL"), Direct(PE::Bca_WM, 16, 298.15Q));  // 192
  ExpectPair(Cat("NI"), An("CL"), Direct(PE::Bca_TrMM, 195, 298.15Q));
  EXPECT_TRUE(PA::C1_NonZero_ca(Cat("NI"), An("CL")));
  real16 v;
  PE::Psi_cca_TrMM(235, 298.15Q, 1, v);  // H, AL, CL
  // The equation is listed as H, AL, CL and read back as AL, H, CL, so the value has to have been
  // copied to the swapped cations.
  EXPECT_BIT_EQ(PA::Psi_cca(Cat("AL"), Cat("H"), An("CL")), v);
  EXPECT_BIT_EQ(PA::Theta_cc(Cat("AL"), Cat("K")), 0.419552067Q);
  EXPECT_BIT_EQ(PA::Theta_aa(An("HPO4"), An("SO4")), 0.09124Q);
  EXPECT_BIT_EQ(PA::Lambda_nc(Neut("SIOH4"), Cat("MG")), 0.2925Q);
  EXPECT_BIT_EQ(PA::Lambda_na(Neut("SIOH4"), An("SO4")), -0.13963Q);
  EXPECT_BIT_EQ(PA::Eta_nca(Neut("CU[2]OH2"), Cat("NA"), An("CL")), -0.1724Q);
  ExpectConsistentArrays();
  // Both ends of the temperature range are run on the arrays already filled at 298.15 K. The
  // consistency check then also shows that no mask was left set behind a theta or cation psi that
  // became zero.
  for (real16 T : {269.10Q, 323.15Q}) {
    SetParams(T, 1);
    ExpectPair(Cat("CU[2]"), An("CL"), Direct(PE::Bca_TrMM, 184, T));
    ExpectConsistentArrays();
  }
}

// ---------------------------------------------------------------------------------------------
// The usable range of a system

const std::vector<std::string> kModel1Cations = {"H", "NA", "K", "MG", "CA", "MGOH", "TRISH"};
// The name means models 1 and 3, which share this list of anions; there is no model 13 here.
const std::vector<std::string> kModel13Anions = {"CL", "SO4", "HSO4", "OH"};
const std::vector<std::string> kModel3Cations = {"H", "NA", "K", "MG", "CA", "MGOH", "TRISH", "NH4"};
const std::vector<std::string> kTraceCations = {"NA", "K",  "MG", "CA", "H",  "CO",      "CU[2]",
                                                "FE[3]", "MN", "NI", "ZN", "AL", "FE[3]OH2"};
const std::vector<std::string> kTraceAnions = {"CL", "SO4", "OH", "HCO3", "BOH4", "PO4", "HPO4", "H2PO4", "FE[3]OH4"};

// Each row names a system and the equation expected to limit it. For type 0 the number is the
// Debye-Hueckel code, which a plain iEqnRef of 0 must not be confused with: it marks a system with
// no limit at all.
struct RangeCase {
  const char* name;
  int64 iModel;
  std::vector<std::string> cations, anions, neutrals;
  int64 iParam, iEqnRef;  // the limiting equation (type 0: Debye-Hueckel code); iEqnRef 0 for none
  real16 Tusable;         // 253.15 K when nothing limits the system
};

// The rows show how the highest limit wins as species are removed from model 2. With CA, CL it is
// 269.10 K; without calcium NA, SO4 takes over with 267.10 K; with NA and CL alone only the
// Debye-Hueckel limit of 264.35 K is left. A new equation with a higher limit changes each row
// whose system uses it.
const RangeCase kRangeCases[] = {
    {"Model1", 1, kModel1Cations, kModel13Anions, {"TRIS"}, 1, 12, 269.10Q},
    {"Model2Seawater", 2, kSeawaterCations, kSeawaterAnions, kSeawaterNeutrals, 1, 57, 269.10Q},
    {"Model3", 3, kModel3Cations, kModel13Anions, {"TRIS", "NH3"}, 1, 126, 269.50Q},
    {"Model4Trace", 4, kTraceCations, kTraceAnions, {"SIOH4", "CO2", "CU[2]OH2"}, 1, 57, 269.10Q},
    {"Model2WithoutCalcium", 2, {"NA", "K", "MG"}, {"CL", "SO4"}, {}, 1, 40, 267.10Q},
    {"Model1WithoutCalcium", 1, {"NA", "K"}, {"CL", "SO4"}, {}, 1, 17, 266.55Q},
    {"Model3PotassiumChloride", 3, {"K"}, {"CL"}, {}, 1, 130, 262.75Q},
    {"Model2SodiumChloride", 2, {"NA"}, {"CL"}, {}, 0, 2, 264.35Q},  // only its Debye-Hueckel equation
    {"Model3SodiumChloride", 3, {"NA"}, {"CL"}, {}, 0, 0, 253.15Q},
};

// The test framework finds this overload by its argument type and prints the case name in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class UsableRange : public testing::TestWithParam<RangeCase> {};

// SetParams at every point of the sweep: refused exactly below the system's limit; above it every
// cation-anion set is the one its equation gives, and smooth.
TEST_P(UsableRange, RefusedBelowTheLimitSmoothAndUnchangedAbove) {
  using SmoothnessSweep::kPoints;
  const RangeCase& rc = GetParam();
  StartUp(rc.iModel, rc.cations, rc.anions, rc.neutrals);
  // LimitingEquation reports the model through this argument. Starting from -1, which is no model
  // number, shows that it was really written when a limit is found.
  int64 iModel = -1;
  const PE::LowTLimit* l = SetParams_routines::LimitingEquation(iModel);
  // A null pointer is the answer for a system without a limit, so its members may be read only in
  // the other branch, after the ASSERT.
  if (rc.iEqnRef == 0) {
    EXPECT_EQ(l, nullptr);
  } else {
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->iParam, rc.iParam);
    EXPECT_EQ(l->iEqnRef, rc.iEqnRef);
    EXPECT_EQ(iModel, rc.iModel);
    EXPECT_BIT_EQ(l->Tusable, rc.Tusable);
  }

  struct Pair { int64 c, a, n; };
  // Pairs without an equation are left out because there is nothing to compare them with. The
  // check that the list isn't empty keeps the sweep from passing without having compared anything.
  std::vector<Pair> pairs;
  for (int64 c = 1; c <= TR::NC; ++c)
    for (int64 a = 1; a <= TR::NA; ++a)
      if (PB::BC_ca(c, a).iEqnRef > 0) pairs.push_back({c, a, PB::BC_ca(c, a).iEqnRef});
  ASSERT_FALSE(pairs.empty());
  // Each pair owns five consecutive series, beta0 to C1, so output j of pair p is series 5 * p +
  // j, and v / 5 and v % 5 lead back from a series to its pair and output. For example, series 7
  // is beta2 of the second pair. Points that are refused keep the NaN given here.
  std::vector<std::vector<real16>> values(5 * pairs.size(), std::vector<real16>(kPoints, nanq("")));

  TestSupport::ScratchDir dir;
  ASSERT_EQ(IO::open(61, (dir / "messages.txt").string(), "REPLACE"), 0);
  const int64 saved = FatalStop_routines::iMsgUnit;
  // Refusals write their messages to this unit, so the sweep sends them to a file, where they can
  // be counted afterwards. The old unit is put back after the loop. An ASSERT inside the loop
  // would leave the test before that, which is why errors are only counted there.
  FatalStop_routines::iMsgUnit = 61;
  int nWrong = 0, nRefused = 0;
  // The sweep ends once five errors have been counted, to keep a general failure readable. The
  // points after that stay NaN, so smoothness failures reported together with such errors may be
  // no more than a consequence.
  for (int k = 0; k < kPoints && nWrong < 5; ++k) {
    const real16 T = SmoothnessSweep::T(k);
    bool refused = false;
    try {
      SetParams(T, 1);
    } catch (const FatalStop_routines::RunStop&) {
      refused = true;
    }
    // The comparison is strict: a point at exactly Tusable must be accepted and the nearest one
    // below it refused. For 253.15 K, the value used when there is no limit, no temperature from
    // there upwards may be refused.
    if (refused != (T < rc.Tusable)) {
      ++nWrong;
      ADD_FAILURE() << TestSupport::show(T) << " K " << (refused ? "refused" : "accepted");
    }
    // After a refusal the arrays still hold the results of an earlier point or their starting
    // values, so comparing them with the equations at this temperature would mean nothing.
    if (refused) {
      ++nRefused;
      continue;
    }
    for (size_t p = 0; p < pairs.size(); ++p) {
      const int64 c = pairs[p].c, a = pairs[p].a;
      // The expected set comes from the general evaluator with the number in the record, so it
      // follows any handover between models and needs no table of evaluators here.
      const Bca8 want = Direct(PE::CalcEqn_BC_ca, pairs[p].n, T);
      const real16 got[8] = {PA::Beta0_ca(c, a), PA::Beta1_ca(c, a),  PA::Beta2_ca(c, a),  PA::C0_ca(c, a),
                             PA::C1_ca(c, a),    PA::Alpha_ca(c, a), PA::Alpha2_ca(c, a), PA::Omega_ca(c, a)};
      // The test is written as not equal-to, so that a NaN on either side counts as wrong. All
      // eight outputs are compared, but only the first five are kept for the smoothness check.
      for (int j = 0; j < 8; ++j)
        if (!(got[j] == want.v[j])) ++nWrong;
      for (int j = 0; j < 5; ++j) values[5 * p + j][k] = got[j];
    }
  }
  // The message unit is restored before unit 61 is closed, so that no later message goes to a
  // closed unit. Closing comes before the file is read back, so the text is complete by then.
  FatalStop_routines::iMsgUnit = saved;
  IO::close(61);
  EXPECT_EQ(nWrong, 0);
  // Every refusal is this one, not another stop.
  const std::string messages = TestSupport::readFile(dir / "messages.txt");
  // A RunStop alone does not tell which error caused it. One range message for each refused point
  // shows that no other stop, such as a result that is not finite, was taken for a refusal.
  int nMessages = 0;
  for (size_t at = 0; (at = messages.find(" K is outside the usable\n", at)) != std::string::npos; ++at) ++nMessages;
  EXPECT_EQ(nMessages, nRefused);

  const int first = SmoothnessSweep::index(rc.Tusable);
  for (size_t v = 0; v < values.size(); ++v) {
    const std::vector<bool> smooth = SmoothnessSweep::smoothPoints(values[v]);
    // The ends are left out, because a neighbour there would be a NaN from a refused point or lie
    // outside the vector.
    for (int k = first + 1; k <= kPoints - 2; ++k)
      if (!smooth[k]) {
        ADD_FAILURE() << "equation " << pairs[v / 5].n << " output " << v % 5 << " not smooth at "
                      << TestSupport::show(SmoothnessSweep::T(k)) << " K";
        // One report per series is enough, since a single kink can spoil several points next to
        // each other.
        break;
      }
  }
}

// The names become part of the test names, so they have to be unique and may hold only letters,
// digits and underscores. This is why the message cases below write 263_15K for 263.15 K.
INSTANTIATE_TEST_SUITE_P(Systems, UsableRange, testing::ValuesIn(kRangeCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The message, as the console shows it and with the run's exit status.
struct MessageCase {
  const char* name;
  int64 iModel;
  // No neutrals are kept here because StartUp gets an empty list for them. The limiting equations
  // in these cases are cation-anion or Debye-Hueckel ones, so the expected text doesn't depend on
  // neutrals.
  std::vector<std::string> cations, anions;
  real16 T;
  std::string text;
};

// The temperatures lie on different sides of the singular points. 263.15 K is above the pole at
// 263 K and would give a finite number, but is still refused below 269.10 K; 255 K lies beneath
// the pole; the last two hit the zero of the logarithm's argument and the pole exactly.
const MessageCase kMessageCases[] = {
    {"Model2At263_15K", 2, kSeawaterCations, kSeawaterAnions, 263.15Q,
     CatalogueTest::lines({" Error: the temperature of 263.150 K is outside the usable",
                           " range of cation-anion equation 57 (CA, CL) of model 2,",
                           " which holds a pole at 263 K. The current system can be used",
                           " from 269.10 K upwards only. Stop in routine SetParams",
                           " (module SetParams_routines)."})},
    {"Model3At255K", 3, kModel3Cations, kModel13Anions, 255.0Q,
     CatalogueTest::lines({" Error: the temperature of 255.000 K is outside the usable",
                           " range of cation-anion equation 126 (CA, CL) of model 3,",
                           " which holds a pole at 263 K. The current system can be used",
                           " from 269.50 K upwards only. Stop in routine SetParams",
                           " (module SetParams_routines)."})},
    {"Model3PotassiumChlorideAt260K", 3, {"K"}, {"CL"}, 260.0Q,
     CatalogueTest::lines({" Error: the temperature of 260.000 K is outside the usable",
                           " range of cation-anion equation 130 (K, CL) of model 3,",
                           " which holds ln(T - 260 K). The current system can be used",
                           " from 262.75 K upwards only. Stop in routine SetParams",
                           " (module SetParams_routines)."})},
    {"Model2SodiumChlorideAtThePole", 2, {"NA"}, {"CL"}, 263.0Q,
     CatalogueTest::lines({" Error: the temperature of 263.000 K is outside the usable",
                           " range of the Debye-Huckel equation (code 2) of model 2,",
                           " which holds a pole at 263 K. The current system can be used",
                           " from 264.35 K upwards only. Stop in routine SetParams",
                           " (module SetParams_routines)."})},
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class RefusedTemperature : public testing::TestWithParam<MessageCase> {};

TEST_P(RefusedTemperature, StopsWithTheMessage) {
  const MessageCase& mc = GetParam();
  StartUp(mc.iModel, mc.cations, mc.anions, {});
  const real16 T = mc.T;
  CatalogueTest::expectFatalStop([T] { SetParams(T, 1); }, mc.text);
}

INSTANTIATE_TEST_SUITE_P(Messages, RefusedTemperature, testing::ValuesIn(kMessageCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(UsableRangeOfAMasterFileEquation, NamesTheModelWhoseEquationItIs) {
  // Model 2's seawater with model 3's CA, CL named in the master file in place of model 2's own.
  TestSupport::LoadReferenceSpecies();
  ParamEquations_reference::InitParamEqns();
  CatalogueTest::setSystem(kSeawaterCations, kSeawaterAnions, kSeawaterNeutrals);
  ParamModels_reference::SetParamModel(2);
  // The model's own equations are put on the list first and the one from the master file after
  // them. Both have to be there before addEquationsToBase runs, since the records are filled from
  // that list.
  ParamEquations::addModelEquations(2);
  const std::vector<std::string> names = {"CA", "CL"};
  // Type 1 marks a cation and type 2 an anion, and each index counts within its own kind. The
  // three vectors run in parallel, one entry for each species of the interaction.
  const std::vector<int64> types = {1, 2}, species = {Cat("CA"), An("CL")};
  ParamEquations::addParamEquation(names, types, species, 126, 1);
  PB::CreateBaseStructures(TR::NC, TR::NA, TR::NN);
  ParamEquations::addEquationsToBase();
  PA::CreateParamArrays(TR::NC, TR::NA, TR::NN);
  // The record has no model of its own, and the selected model is 2. The 3 in the message can
  // therefore come only from the equation itself.
  ASSERT_EQ(PB::BC_ca(Cat("CA"), An("CL")).iModel, 0);
  // The temperature is chosen between the two limits: 269.3 K would be accepted with model 2's CA,
  // CL, usable from 269.10 K, but not with equation 126, usable from 269.50 K. The stop thus also
  // proves which equation is in force.
  const std::vector<std::string> msg = TestSupport::stopMessage([] { SetParams(269.3Q, 1); });
  ASSERT_EQ(msg.size(), 6u);
  EXPECT_EQ(msg[2], " range of cation-anion equation 126 (CA, CL) of model 3,");
  EXPECT_EQ(msg[4], " from 269.50 K upwards only. Stop in routine SetParams");
  SetParams(269.5Q, 1);
  ExpectPair(Cat("CA"), An("CL"), Direct(PE::Bca_NRA, 126, 269.5Q));
}

// The whole program: a batch whose second problem is below the usable range writes the first
// problem's results, then stops with the message and the run's error status.
TEST(UsableRangeOfTheProgram, ABatchStopsAtTheFirstProblemBelowIt) {
  struct Case {
    const char* example;
    std::string head, problems, message;
  };
  // In both batches the first problem is at 298.15 K and the second below the system's limit.
  // Everything except the temperature is the same in the two lines, so only the temperature can
  // cause the stop.
  const Case cases[] = {
      {"seawater", "Enter the type of input composition (1, 2 or 3): 3\n", "298.15 35.0\n263.15 35.0\n",
       CatalogueTest::lines({" Error: the temperature of 263.150 K is outside the usable",
                             " range of cation-anion equation 57 (CA, CL) of model 2,",
                             " which holds a pole at 263 K. The current system can be used",
                             " from 269.10 K upwards only. Stop in routine SetParams",
                             " (module SetParams_routines)."})},
      {"model3_ammonia", "Enter the type of input composition (1, 2 or 3): 1\n",
       "298.15  1.0e-8 0.40 0.05 0.01 0.01 0.0 0.04 0.0 0.001  0.51100001 0.03 0.0 0.0  0.04 0.001\n"
       "255.0  1.0e-8 0.40 0.05 0.01 0.01 0.0 0.04 0.0 0.001  0.51100001 0.03 0.0 0.0  0.04 0.001\n",
       CatalogueTest::lines({" Error: the temperature of 255.000 K is outside the usable",
                             " range of cation-anion equation 126 (CA, CL) of model 3,",
                             " which holds a pole at 263 K. The current system can be used",
                             " from 269.50 K upwards only. Stop in routine SetParams",
                             " (module SetParams_routines)."})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    // A new directory for each case keeps the result file of one run from being counted in the
    // next.
    TestSupport::ScratchDir dir;
    for (const char* f : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
      std::filesystem::copy_file(std::filesystem::path(BRINOVA_EXAMPLES) / c.example / f, dir / f);
    // The input file is put together in the order in which the program reads it: problem type,
    // kind of composition, one line for each problem, then the end mark.
    dir.write("BRN.dat", "Problem type (enter 0-11): 0\n" + c.head + c.problems + "end of data\n");
    const TestSupport::RunResult run = TestSupport::runBrinova(dir.path());
    EXPECT_EQ(run.exitCode, 1);
    // The console text is compared as a whole, so an extra warning or a second message from the
    // stopped problem would also fail.
    EXPECT_EQ(run.out, " BRN working.. \n" + c.message + TestSupport::closingParagraph());
    // The row of the first problem must already be in the file when the second one stops the run.
    // A third line would mean that results had been written for the refused temperature.
    EXPECT_EQ(TestSupport::readLines(dir / "BRN.rs2.csv").size(), 2u);  // the header and the first problem
  }
}

} // namespace

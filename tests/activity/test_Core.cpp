// The core driver: what it creates for each kind of system, which E-theta pairs a composition
// needs, and what it recomputes on later calls; the split requests' checks.
#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "activity/Tessel_routines.hpp"
#include "params/ParamEquations_routines.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"
#include "ActivityFixture.hpp"

using namespace ActivityFixture;
using namespace Tessel_routines;
using TestSupport::closingParagraph;
using TestSupport::records;
using TestSupport::runCaptured;

namespace {

// Bundles the arguments of CalcPitzerCore that stay the same from call to call, so a test varies
// only the composition and flags(1), the temperature-changed flag. The results are not kept here:
// the tests read them from the module arrays, which is why a temporary CoreCall() serves as well
// as a reused object.
struct CoreCall {
  FixedArray<bool, 10> flags;
  Array1<int64> iEmpty;
  Array1<real16> rEmpty;
  CoreCall() {
    iEmpty.allocate(0);
    rEmpty.allocate(0);
    flags(3) = flags(4) = flags(5) = true;
  }
  void Run(Composition& s, bool lTChanged = false) {
    flags(1) = lTChanged;
    CalcPitzerCore(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, s.iCat, s.iAn, s.iNeut, flags, iEmpty, rEmpty);
  }
};

} // namespace

// With no ions the arrays of the ionic terms must never be created, and the ionic strength and F
// are exactly 0. What remains is the total molality, 0.1 + 0.3 = 0.4, and the neutral-neutral
// sums.
TEST(PitzerCore, NeutralsOnlySystemDoesOnlyTheNeutralWork) {
  SetSystem({}, {}, {"CO2", "NH3"});
  SetPair(ParamArrays_routines::Lambda_nn, ParamArrays_routines::Lambda_NonZero_nn, 1, 2, 0.02Q);
  ParamArrays_routines::Lambda_AllZero_nn = false;
  Composition s({}, {}, {0.1Q, 0.3Q});
  CoreCall().Run(s, true);
  EXPECT_FALSE(EThetaCalc.allocated());
  EXPECT_FALSE(UnsymIdArray.allocated());
  EXPECT_FALSE(CA_product.allocated());
  EXPECT_FALSE(FUNCTIONOBJECTS_RELATED::Alpha_Obj.allocated);
  EXPECT_FALSE(FUNCTIONOBJECTS_RELATED::gfunc_ca.allocated());
  EXPECT_BIT_EQ(Ionstr, 0.0Q);
  EXPECT_BIT_EQ(FFunc, 0.0Q);
  EXPECT_REL_CLOSE(SumMol, 0.4Q, 1e-33Q);
  // The pair 1-2 counts once in the total, 0.1 x 0.3 x 0.02 = 6e-4. The sum for neutral 1 leaves
  // out its own molality: 0.3 x 0.02 = 6e-3.
  EXPECT_REL_CLOSE(Lambda_nn_T, 0.1Q * 0.3Q * 0.02Q, 1e-32Q);
  EXPECT_REL_CLOSE(Lambda_Nn_N(1), 0.3Q * 0.02Q, 1e-32Q);
}

TEST(PitzerCore, MonovalentIonsNeedNoETheta) {
  SetSystem({{"NA", 1}, {"K", 1}}, {{"CL", 1}}, {});
  Composition s({0.5Q, 0.5Q}, {1}, {});
  CoreCall().Run(s, true);
  EXPECT_EQ(maxZ, 1);
  // With every charge equal to 1 the only charge pair is (1, 1), whose E-theta is exactly 0, so
  // the sums built on it must be 0 to the last bit.
  EXPECT_BIT_EQ(EThetaCalc(1, 1), 0.0Q);
  EXPECT_BIT_EQ(ETheta_cc_T, 0.0Q);
  EXPECT_BIT_EQ(Etheta_Mc_M(1), 0.0Q);
}

// The molalities of NA (0.5) and the flags iCat together decide whether the pair is needed. NA is
// present in each case, so the outcome turns on MG: its molality or its flag is enough.
TEST(PitzerCore, UnlikeChargePairIsNeededWhenBothPresentOrOneWantedAndTheOtherPresent) {
  SetSystem({{"NA", 1}, {"MG", 2}}, {{"CL", 1}}, {});
  DHConstant_routines::Aphi = 0.3915Q;
  CoreCall core;
  struct Case {
    real16 mMg;
    int64 iNa, iMg, marked;
  };
  // Only NA present, neither wanted: nothing; MG wanted though absent: the pair (1, 2).
  const Case cases[] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0.1Q, 0, 0, 1}};
  for (const Case& c : cases) {
    // The CL molality keeps the solution neutral: in the last case 0.5 + 2 x 0.1 = 0.7.
    Composition s({0.5Q, c.mMg}, {0.5Q + 2 * c.mMg}, {});
    s.iCat(1) = c.iNa;
    s.iCat(2) = c.iMg;
    core.Run(s);
    EXPECT_EQ(UnsymIdArray(1, 2), c.marked) << TestSupport::show(c.mMg) << " " << c.iNa << c.iMg;
    // A marked pair must also have been computed, and an unmarked one must hold exactly 0.
    EXPECT_EQ(c.marked == 1, EThetaCalc(1, 2) != 0);
    EXPECT_BIT_EQ(EThetaCalc(2, 1), EThetaCalc(1, 2));
  }
  // The wanted trace ion receives the E-theta of its charges from the present one.
  Composition s({0.5Q, 0}, {0.5Q}, {});
  s.iCat(1) = 0;
  core.Run(s);
  // MG itself has zero molality, so the sum has the single term of NA, 0.5 times the E-theta of
  // charges 2 and 1.
  EXPECT_REL_CLOSE(Etheta_Mc_M(2), 0.5Q * EThetaCalc(2, 1), 1e-33Q);
}

// Theta_S is kept between calls. It is computed on the first call and afterwards only when
// flags(1) is set, so a caller that changes theta or alpha must set the flag to see the effect.
TEST(PitzerCore, ThetaSFollowsTheTemperatureFlagOnly) {
  SetSystem({{"NA", 1}, {"K", 1}}, {{"CL", 1}}, {}, {true, false, false});
  SetThetaCC(1, 2, 0.1Q);
  SetSymCC(1, 2, 2.0Q);
  DHConstant_routines::Aphi = 0.3915Q;
  Composition s({0.5Q, 0.5Q}, {1}, {});
  CoreCall core;
  core.Run(s);  // the first call computes it whatever the flag
  const real16 first = ParamArrays_routines::Theta_S_cc(1, 2);
  // With theta 0.1, alpha 2 and charge 1 the value is -0.1 / (1 + 2 / (9 x 0.3915)) = -0.1 /
  // 1.567617 = -0.06379.
  EXPECT_ABS_CLOSE(first, -0.0637910745Q, 6e-11Q);
  ParamArrays_routines::Theta_cc(1, 2) = ParamArrays_routines::Theta_cc(2, 1) = 0.2Q;
  s.mCat(1) = 0.7Q;  // a new composition alone changes nothing
  core.Run(s);
  EXPECT_BIT_EQ(ParamArrays_routines::Theta_S_cc(1, 2), first);
  core.Run(s, true);
  // Theta_S is proportional to theta, so going from 0.1 to 0.2 doubles it once the flag allows the
  // recalculation.
  EXPECT_REL_CLOSE(ParamArrays_routines::Theta_S_cc(1, 2), 2 * first, 1e-32Q);
}

// A refill needs both lAlphaT and the temperature flag. The runs below try each one alone, then
// the two together, with the new alpha of 2.1 waiting in the parameter array throughout.
TEST(PitzerCore, AlphaObjectIsRefilledOnlyForATemperatureDependentAlpha) {
  SetSystem({{"H", 1}}, {{"SO4", 2}}, {});
  SetBC(1, 1, 0.02Q, 0.2Q, 0.001Q, 2.0Q, 0, 0, 0.01Q, 2.5Q);
  DHConstant_routines::Aphi = 0.3915Q;
  Composition s({0.2Q}, {0.1Q}, {});
  CoreCall core;
  core.Run(s);
  ParamArrays_routines::Alpha_ca(1, 1) = 2.1Q;
  ParamArrays_routines::Omega_ca(1, 1) = 3.0Q;
  core.Run(s, true);
  EXPECT_BIT_EQ(FUNCTIONOBJECTS_RELATED::Alpha_Obj.Values(1), 2.0Q);  // lAlphaT clear: no refill
  ParamEquations_routines::lAlphaT = true;
  core.Run(s, false);
  EXPECT_BIT_EQ(FUNCTIONOBJECTS_RELATED::Alpha_Obj.Values(1), 2.0Q);  // no temperature change
  core.Run(s, true);
  EXPECT_BIT_EQ(FUNCTIONOBJECTS_RELATED::Alpha_Obj.Values(1), 2.1Q);
  EXPECT_BIT_EQ(FUNCTIONOBJECTS_RELATED::Omega_Obj.Values(1), 2.5Q);  // never refilled
  // Same input, same sums: nothing carries over between calls.
  const real16 b1 = B1Ma_M(1);
  // The composition is unchanged and the flag is clear, so a sum that was added to instead of
  // restarted would show up as a different B1Ma_M(1).
  core.Run(s);
  EXPECT_BIT_EQ(B1Ma_M(1), b1);
}

TEST(Splits, RequestChecksStopWithTheirMessages) {
  struct Case {
    const char* name;
    int64 length, selected;
    std::string message;
  };
  // Each row breaks one rule only: the first selects a valid cation but gives 10 elements where 33
  // are needed, the second gives exactly 33 but selects cation 0, just below the valid range of 1
  // to 1.
  const Case cases[] = {
      {"short array", 10, 1,
       records({"", " Error: the size of the UserCation array (10) must be at",
                " least 33 in order to hold the values of all the",
                " contributions from individual parameters. Stop in routine",
                " StoreCation (module Tessel_routines)."})},
      {"cation 0", 33, 0,
       records({"", " Error: the selected cation (0) must be between",
                " 1 and 1 (which is the total number of cations in the",
                " current problem). Stop in routine StoreCation (module", " Tessel_routines)."})},
  };
  for (const Case& c : cases) {
    const auto run = runCaptured([&] {
      SetSystem({{"NA", 1}}, {{"CL", 1}}, {});
      SetBC(1, 1, 0.0765Q, 0.2664Q, 0.000635Q);
      DHConstant_routines::Aphi = 0.3915Q;
      Composition s({1}, {1}, {});
      CoreCall().Run(s, true);
      Array1<int64> req;
      Array1<real16> split;
      req.allocate(2);
      // The first element asks for the split, the second names the cation whose contributions are
      // wanted.
      req(1) = 1;
      req(2) = c.selected;
      split.allocate(c.length);
      nCation(s.mCat, s.mAn, s.mNeut, s.iCat, s.lnCat, req, split);
    });
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_EQ(run.console, c.message + closingParagraph()) << c.name;
  }
}

TEST(Splits, PureWaterWritesOnlyTheSelectedElements) {
  SetSystem({{"NA", 1}, {"K", 1}}, {{"CL", 1}}, {});
  DHConstant_routines::Aphi = 0.3915Q;
  Composition s({0, 0}, {0}, {});
  s.iCat(2) = 0;
  // The 7 is a marker: cation 2 is not selected, so its element must come back untouched, while
  // that of cation 1 is set to 0.
  s.lnCat.fill(7);
  CoreCall().Run(s, true);
  Array1<int64> req;
  Array1<real16> split;
  req.allocate(2);
  // One element is far below the 33 that a split needs, and req(2) is not set here; either would
  // matter if the request were examined.
  split.allocate(1);
  req(1) = 1;  // no split and no check in pure water
  nCation(s.mCat, s.mAn, s.mNeut, s.iCat, s.lnCat, req, split);
  EXPECT_BIT_EQ(s.lnCat(1), 0.0Q);
  EXPECT_BIT_EQ(s.lnCat(2), 7.0Q);
}

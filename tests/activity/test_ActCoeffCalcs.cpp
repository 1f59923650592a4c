// The public entry: parameter and Aphi evaluation only when T or P moved, the request switches,
// the selections, and the first call's checks with their messages.
#include "activity/ActCoeffCalcs_routines.hpp"

#include "activity/DHConstant_routines.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/ParamsBase_routines.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"
#include "ActivityFixture.hpp"

using namespace ActivityFixture;
using ActCoeffCalcs_routines::CalcActCoeffs;
using TestSupport::closingParagraph;
using TestSupport::records;
using TestSupport::runCaptured;

namespace {

// Holds the scalar outputs and request switches of one call, with all three outputs requested by
// default. The results stay in the object and in the Composition, so repeated runs can be
// compared.
struct Call {
  real16 phi = 0, lnAw = 0, gex = 0;
  int64 iOsm = 1, iAw = 1, iGex = 1;
  void Run(Composition& s, real16 T, real16 P = 1.0Q) {
    CalcActCoeffs(T, P, s.mCat, s.mAn, s.mNeut, s.lnCat, s.lnAn, s.lnNeut, phi, lnAw, gex, s.iCat, s.iAn, s.iNeut,
                  iOsm, iAw, iGex, s.userI, s.userR);
  }
};

// NaCl with its parameters read from the parameter file (stored values, no equation).
void SetFileNaCl() {
  // The last argument leaves the parameter arrays uncreated, so the first test can show that
  // CalcActCoeffs creates them.
  SetSystem({{"NA", 1}}, {{"CL", 1}}, {}, {}, false);
  Tessel_related::CalcSource.Params(1) = "file ";
  Tessel_related::iDH = 1;
  ParamsBase_routines::CreateBaseStructures(1, 1, 0);
  auto& bc = ParamsBase_routines::BC_ca(1, 1);
  // With lVal set, the coefficients come from the Val members, so a test can change a stored value
  // and see whether it is read again.
  bc.lVal = true;
  bc.beta0.Val = 0.0765Q;
  bc.beta1.Val = 0.2664Q;
  bc.C0.Val = 0.000635Q;
  bc.alpha = 2;
}

} // namespace

TEST(CalcActCoeffs, FileParametersAndAphiAreEvaluatedOnlyWhenTOrPMoves) {
  SetFileNaCl();
  Composition s({1}, {1}, {});
  Call c;
  c.Run(s, 298.15Q);
  ASSERT_TRUE(ParamArrays_routines::Beta0_ca.allocated());  // created by the entry itself
  EXPECT_BIT_EQ(ParamArrays_routines::Beta0_ca(1, 1), 0.0765Q);
  EXPECT_ABS_CLOSE(DHConstant_routines::Aphi, 0.3914752674Q, 6e-11Q);
  EXPECT_ABS_CLOSE(s.lnCat(1), -0.4223008898Q, 6e-11Q);
  EXPECT_TRUE(ActCoeffCalcs_routines::lCoreControl(1));

  // A change of 2**-56 or less is no change: nothing is re-evaluated.
  ParamsBase_routines::BC_ca(1, 1).beta0.Val = 0.1Q;
  // Together with the altered beta0 this is a marker: if either quantity were evaluated again, 0.1
  // would appear in Beta0_ca or 0.5 would vanish from Aphi.
  DHConstant_routines::Aphi = 0.5Q;
  // Quadruple precision resolves this step easily: near 298 adjacent values are 2**-104 apart, so
  // the sum really differs from 298.15.
  c.Run(s, 298.15Q + 0x1p-56Q);
  EXPECT_FALSE(ActCoeffCalcs_routines::lCoreControl(1));
  EXPECT_FALSE(ActCoeffCalcs_routines::lCoreControl(2));
  EXPECT_BIT_EQ(ParamArrays_routines::Beta0_ca(1, 1), 0.0765Q);
  EXPECT_BIT_EQ(DHConstant_routines::Aphi, 0.5Q);

  // A larger change re-evaluates both, for temperature and for pressure alike.
  c.Run(s, 298.15Q + 0x1p-54Q);
  // The step exceeds the limit whichever earlier temperature it is measured from: 2**-54 from the
  // first call, 3 * 2**-56 from the second.
  EXPECT_TRUE(ActCoeffCalcs_routines::lCoreControl(1));
  EXPECT_BIT_EQ(ParamArrays_routines::Beta0_ca(1, 1), 0.1Q);
  EXPECT_ABS_CLOSE(DHConstant_routines::Aphi, 0.3914752674Q, 6e-11Q);
  // Aphi is spoiled again so that its recovery below can come only from the pressure change, the
  // temperature being the same as in the previous call.
  DHConstant_routines::Aphi = 0.5Q;
  c.Run(s, 298.15Q + 0x1p-54Q, 1.0Q + 0x1p-54Q);
  EXPECT_FALSE(ActCoeffCalcs_routines::lCoreControl(1));
  // Element 1 of lCoreControl reports a temperature change and element 2 a pressure change, each
  // on its own.
  EXPECT_TRUE(ActCoeffCalcs_routines::lCoreControl(2));
  EXPECT_ABS_CLOSE(DHConstant_routines::Aphi, 0.3914752674Q, 6e-11Q);
}

// Source "user" leaves Aphi and the coefficients to the caller. The second call moves T by almost
// 12 degrees, yet the expected ln gamma is the one that follows from Aphi = 0.3915, slightly
// different from the value in the file test.
TEST(CalcActCoeffs, UserParametersAreNeverEvaluated) {
  SetSystem({{"NA", 1}}, {{"CL", 1}}, {});
  SetBC(1, 1, 0.0765Q, 0.2664Q, 0.000635Q);
  DHConstant_routines::Aphi = 0.3915Q;
  Composition s({1}, {1}, {});
  Call c;
  c.Run(s, 298.15Q);
  c.Run(s, 310.0Q);
  EXPECT_BIT_EQ(DHConstant_routines::Aphi, 0.3915Q);
  EXPECT_ABS_CLOSE(s.lnCat(1), -0.4223446328Q, 6e-11Q);
}

TEST(CalcActCoeffs, RequestSwitchesChooseTheOutputs) {
  SetSystem({{"NA", 1}}, {{"CL", 1}}, {});
  SetBC(1, 1, 0.0765Q, 0.2664Q, 0.000635Q);
  DHConstant_routines::Aphi = 0.3915Q;
  Composition s({1}, {1}, {});
  // The first three members are the switches passed in, the others what is expected of the
  // outputs. phiAsPassed matters only where phiComputed is false.
  struct Case {
    int64 iOsm, iAw, iGex;
    bool phiComputed, lnAwComputed, phiAsPassed;
  };
  const Case cases[] = {
      {0, 1, 0, true, true, false},    // water activity alone brings phi too
      {2, 0, 0, false, false, true},   // an unknown switch leaves phi as passed
      {0, 0, 2, false, false, false},  // neither: phi 1, ln aw 0; Gex/RT other than 1: 0
  };
  for (const Case& k : cases) {
    Call c;
    c.iOsm = k.iOsm;
    c.iAw = k.iAw;
    c.iGex = k.iGex;
    // The outputs start at 42, which is none of the expected results, so an untouched output can
    // be told from one set to 0 or 1.
    c.phi = 42;
    c.lnAw = 42;
    c.gex = 42;
    c.Run(s, 298.15Q);
    const real16 phiExpected = k.phiComputed ? 0.9358687740Q : (k.phiAsPassed ? 42.0Q : 1.0Q);
    EXPECT_ABS_CLOSE(c.phi, phiExpected, 6e-11Q);
    // ln aw is minus the molar mass of water in kg/mol times the total ion molality, 1 + 1 = 2,
    // times phi: -0.01801528 * 2 * 0.93587 = -0.03372. Using the phi just returned allows the much
    // tighter tolerance.
    const real16 lnAwExpected = k.lnAwComputed ? -0.01801528Q * 2 * c.phi : 0.0Q;
    EXPECT_ABS_CLOSE(c.lnAw, lnAwExpected, 1e-33Q);
    EXPECT_BIT_EQ(c.gex, 0.0Q);
  }
}

TEST(CalcActCoeffs, SelectionsAreCheckedOnlyWhenSomeSpeciesIsSelected) {
  // The composition used below is neutral with these charges: 0.5 + 0.2 + 2 * 0.1 = 0.9. Its
  // fourth cation molality lies beyond NC = 3.
  SetSystem({{"NA", 1}, {"K", 1}, {"MG", 2}}, {{"CL", 1}}, {});
  SetBC(1, 1, 0.0765Q, 0.2664Q, 0.000635Q);
  DHConstant_routines::Aphi = 0.3915Q;
  // Arrays longer than the system: with no cation selected the whole array is cleared and the
  // flag 2 goes unexamined.
  Composition s({0.5Q, 0.2Q, 0.1Q, 9}, {0.9Q}, {});
  s.lnCat.fill(5);
  // The flags of the three cations become 0, 0, 2. The fourth flag keeps the 1 set by Composition,
  // but being outside the system it must not count as a selection.
  s.iCat(1) = 0;
  s.iCat(2) = 0;
  s.iCat(3) = 2;
  Call c;
  c.Run(s, 298.15Q);
  // All four elements are checked, including the one beyond the system, so clearing only the first
  // NC would fail.
  for (real16 v : s.lnCat) EXPECT_BIT_EQ(v, 0.0Q);
  // With a cation selected, flag 2 stops the run after the cations before it were written.
  const auto run = runCaptured([&] {
    s.iCat(1) = 1;
    s.lnCat.fill(5);
    c.Run(s, 298.15Q);
  });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, records({"", " Error - the value of iCatArray(  3), which is      2,",
                                  " should be 1 or 0. Stop in routine nCation."}) +
                             closingParagraph());
}

// Each case starts from a valid system and breaks one condition, then compares the exit code and
// the whole console text.
TEST(CalcActCoeffs, FirstCallChecksStopWithTheirMessages) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string message;
  };
  // Shared last line of most messages; the first case has the module name within its own closing
  // line.
  const std::string module = " ActCoeffCalcs_routines).";
  const Case cases[] = {
      {"51 cations", [] { Tessel_related::NC = 51; },
       records({"", " Error - the number of cations in the system (NC) is equal",
                " to   51, which is outside the permitted bounds of zero to",
                "   50 (NCmax, an internal parameter). Stop in routine",
                " SpeciesNumbersChecks (module ActCoeffCalcs_routines)."})},
      {"one charge type",
       [] {
         Tessel_related::NC = 0;
         Tessel_related::NA = 2;
       },
       records({"", " Error - the number of cations (NC) is    0, and the",
                " number of anions present (NA) is    2. If the system",
                " contains ions then both charge types must be present. Stop",
                " in routine SpeciesNumbersChecks (module", module})},
      {"upper-case source", [] { Tessel_related::CalcSource.Params(1) = "FILE"; },
       records({"", " Error: the flag CalcSource%Params(1) (indicating the source",
                " of the Pitzer parameters for these calculations) is not",
                " recognised or has not been assigned. Its value is \"FILE\".",
                " Stop in routine CalcSourceChecks (module", module})},
      {"user without Aphi", [] { DHConstant_routines::Aphi = -1; },
       records({"", " Error: the value of the Debye-Huckel constant has not yet",
                " been assigned (the source of the Pitzer parameters is set", " to user). Stop in routine CalcSourceChecks (module",
                module})},
  };
  for (const Case& k : cases) {
    const auto run = runCaptured([&] {
      SetSystem({{"NA", 1}}, {{"CL", 1}}, {});
      DHConstant_routines::Aphi = 0.3915Q;
      // Runs after SetSystem and the Aphi assignment, which would otherwise undo the change. The
      // composition still has one ion of each kind, so the expected messages also show that the
      // species numbers are checked before the array sizes.
      k.setUp();
      Composition s({1}, {1}, {});
      Call c;
      c.Run(s, 298.15Q);
    });
    EXPECT_EQ(run.exitCode, 1) << k.name;
    EXPECT_EQ(run.console, k.message + closingParagraph()) << k.name;
  }
  // A caller's array shorter than its minimum is named with the minimum's name.
  const auto run = runCaptured([] {
    SetSystem({{"NA", 1}}, {{"CL", 1}}, {});
    DHConstant_routines::Aphi = 0.3915Q;
    Composition s({1}, {1}, {});
    // Composition gives userI one element, exactly the minimum quoted in the message, so it has to
    // be replaced by an empty array to trigger the check.
    s.userI.deallocate();
    s.userI.allocate(0);
    Call c;
    c.Run(s, 298.15Q);
  });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, records({"", " Error - argument iUserActCoeffs, of size    0, must have a size",
                                  " greater than or equal to internal parameter minSizeiUserActCoeffs (   1).",
                                  " Stop in routine ArgumentSizeChecks (module", module}) +
                             closingParagraph());
}

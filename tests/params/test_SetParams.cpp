// Parameter evaluation at temperature and pressure on small systems whose Base records are set
// by hand: equations and stored values, partners of symmetric interactions, masks and AllZero
// flags, and the stops for a temperature below an equation's usable range, for values that are
// not finite and for a wrong class name.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "species/Tessel_related.hpp"
#include "params/ParamEquations_routines.hpp"
#include "params/SetParams_routines.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/ParamsBase_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace SetParams_routines;
namespace PA = ParamArrays_routines;
namespace PB = ParamsBase_routines;
namespace PE = ParamEquations_routines;
namespace TR = Tessel_related;

namespace {

// A system of 3 cations, 2 anions and 3 neutral species with every switch on.
void MakeSystem(int64 nc = 3, int64 na = 2, int64 nn = 3, bool symmetrical = true) {
  // SetParams receives only temperature and pressure, so the system's size and switches have to
  // stand in Tessel_related before it is called. A test that needs another system calls MakeSystem
  // with its own sizes instead of changing them afterwards, because the arrays below are created
  // to match.
  TR::NC = nc;
  TR::NA = na;
  TR::NN = nn;
  TR::IonsPresent = nc > 0 || na > 0;
  TR::NeutralsPresent = nn > 0;
  TR::ExtendedBinaryParams = true;
  TR::ExtendedTernaryParams = true;
  TR::SymmetricalMixTerms = symmetrical;
  TR::iDH = 1;  // its Debye-Hueckel equation has no low-temperature limit
  // Creating both structures afresh gives each test records with neither equation nor value,
  // arrays at zero, masks false and AllZero flags true. Several tests rely on that start, for
  // example when they expect an untouched partner to be exactly 0.
  PB::CreateBaseStructures(nc, na, nn);
  PA::CreateParamArrays(nc, na, nn);
}

// The record counts as given because lVal is true, while iEqnRef keeps its default, so no equation
// is chosen. The non-zero L, J, V and k would shift the result at 283.15 K or 290 K if they
// entered, which makes a bit-exact match with Val meaningful. The alpha matters only to classes
// that carry one.
PB::BaseParam Stored(real16 val, real16 alpha = 0) {
  PB::BaseParam b;
  b.lVal = true;
  b.Val = val;
  b.L = 1;  // derivative terms are kept but never enter
  b.J = 2;
  b.V = 3;
  b.k = 4;
  b.alpha = alpha;
  return b;
}

// A positive iEqnRef alone selects the equation; lVal stays unset, so a result can't come from a
// stored value.
PB::BaseParam Equation(int64 n) {
  PB::BaseParam b;
  b.iEqnRef = n;
  return b;
}

using TestSupport::stopMessage;

TEST(SetParams, CationAnionPairsFromEquationsAndStoredValues) {
  MakeSystem();
  PB::BC_ca(1, 1).iEqnRef = 4;  // model 1 NA, CL
  PB::BaseParamBC& s = PB::BC_ca(1, 2);
  s.lVal = true;
  // Each list starts with the value itself and continues with its temperature and pressure terms.
  // With 1 in those places, beta0 must still come out as 0.1 at 273.15 K and pressure 100.
  s.beta0 = {0.1Q, 1, 1, 1, 1};
  s.beta1 = {0.2Q, 1, 1, 1, 1};
  s.beta2 = {0.3Q, 0, 0, 0, 0};
  s.C0 = {0.4Q, 0, 0, 0, 0};
  s.C1 = {0.5Q, 0, 0, 0, 0};
  s.alpha = 2;
  s.alpha2 = 12;
  s.omega = 2.5Q;
  // This record separates the masks: beta0, beta1 and C0 share BC_std_NonZero_ca, while beta2 and
  // C1 each have their own. With beta2 = -5 and the rest zero, pair (2,1) may set only the beta2
  // mask.
  PB::BC_ca(2, 1).lVal = true;
  PB::BC_ca(2, 1).beta2.Val = -5;       // only beta2 non-zero
  PB::BC_ca(3, 1).lParT = true;         // temperature terms only: Val, zero
  PB::BC_ca(3, 1).beta0.L = 7;
  // These two numbers are put straight into the arrays as markers. They must survive the call, yet
  // they still count for the masks, because those are worked out from the array contents: 0.25
  // sets the standard mask of (2,2) and 0.125 the C1 mask of (3,2).
  PA::Beta0_ca(2, 2) = 0.25Q;           // no equation, no values: left alone
  PA::C1_ca(3, 2) = 0.125Q;

  SetParams(273.15Q, 100);

  // The evaluator returns its results in the order beta0, beta1, beta2, C0, C1, alpha, alpha2,
  // omega, so o[3] is C0.
  real16 o[8];
  PE::Bca_WM(4, 273.15Q, 100, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
  EXPECT_BIT_EQ(PA::Beta0_ca(1, 1), o[0]);
  EXPECT_BIT_EQ(PA::C0_ca(1, 1), o[3]);
  EXPECT_BIT_EQ(PA::Alpha_ca(1, 1), 2.0Q);
  EXPECT_BIT_EQ(PA::Beta0_ca(1, 2), 0.1Q);  // the stored value at any T and P
  EXPECT_BIT_EQ(PA::Beta1_ca(1, 2), 0.2Q);
  EXPECT_BIT_EQ(PA::C1_ca(1, 2), 0.5Q);
  EXPECT_BIT_EQ(PA::Alpha2_ca(1, 2), 12.0Q);
  EXPECT_BIT_EQ(PA::Omega_ca(1, 2), 2.5Q);
  EXPECT_BIT_EQ(PA::Beta0_ca(3, 1), 0.0Q);
  EXPECT_BIT_EQ(PA::Beta0_ca(2, 2), 0.25Q);

  struct Masks { int64 c, a; bool std, b2, c1; };
  const Masks masks[] = {{1, 1, true, false, false}, {1, 2, true, true, true}, {2, 1, false, true, false},
                         {2, 2, true, false, false}, {3, 1, false, false, false}, {3, 2, false, false, true}};
  for (const Masks& m : masks) {
    EXPECT_EQ(PA::BC_std_NonZero_ca(m.c, m.a), m.std) << m.c << "," << m.a;
    EXPECT_EQ(PA::Beta2_NonZero_ca(m.c, m.a), m.b2) << m.c << "," << m.a;
    EXPECT_EQ(PA::C1_NonZero_ca(m.c, m.a), m.c1) << m.c << "," << m.a;
  }
  // The cation-anion masks follow the values at every call, false included.
  PA::Beta0_ca(2, 2) = 0;
  // Element (2,2) has no record, so the 0 just written remains and its mask must fall back from
  // true to false. This differs from the other classes, whose masks stay set once they have been
  // set.
  SetParams(280.0Q, 1);
  EXPECT_FALSE(PA::BC_std_NonZero_ca(2, 2));
}

TEST(SetParams, ThetaAndPsiPartnersFollowTheEvaluatedValue) {
  MakeSystem();
  // Only the element with the smaller index first is filled in. The expectations read the swapped
  // element, so they fail if SetParams evaluates (1,2) without copying value and mask to (2,1).
  PB::Base_Theta_cc(1, 2) = Equation(35);  // model 2 H, NA: linear in T
  PB::Base_Theta_aa(1, 2) = Stored(-0.05Q);
  PB::Base_Psi_cca(1, 3, 2) = Equation(65);
  PB::Base_Psi_aac(1, 2, 3) = Stored(0.0014Q);
  SetParams(290.0Q, 1);
  real16 t;
  PE::Theta_cc_PM(35, 290.0Q, 1, t);
  EXPECT_BIT_EQ(PA::Theta_cc(1, 2), t);
  EXPECT_BIT_EQ(PA::Theta_cc(2, 1), t);
  EXPECT_TRUE(PA::Theta_NonZero_cc(1, 2) && PA::Theta_NonZero_cc(2, 1));
  EXPECT_BIT_EQ(PA::Theta_aa(2, 1), -0.05Q);
  EXPECT_TRUE(PA::Theta_NonZero_aa(2, 1));
  EXPECT_BIT_EQ(PA::Psi_cca(3, 1, 2), -0.004Q);
  EXPECT_TRUE(PA::Psi_NonZero_cca(3, 1, 2));
  // The partner copy must keep the third index: the record for cations 1 and 3 with anion 2 may
  // not mark the same cations with anion 1.
  EXPECT_FALSE(PA::Psi_NonZero_cca(3, 1, 1));
  EXPECT_BIT_EQ(PA::Psi_aac(2, 1, 3), 0.0014Q);

  // The equation now gives exactly zero: both elements follow, the masks stay set.
  PB::Base_Theta_cc(1, 2) = Equation(43);  // a zero row
  // Replacing the record between two calls keeps the arrays and masks of the first call. A stale
  // partner would still hold the value from 290 K, so both orders are checked for zero.
  SetParams(300.0Q, 1);
  EXPECT_BIT_EQ(PA::Theta_cc(1, 2), 0.0Q);
  EXPECT_BIT_EQ(PA::Theta_cc(2, 1), 0.0Q);
  EXPECT_TRUE(PA::Theta_NonZero_cc(1, 2) && PA::Theta_NonZero_cc(2, 1));
}

TEST(SetParams, SymmetricalMixingThetaHasItsOwnEvaluatorAndMask) {
  MakeSystem();
  // The flag lSym turns the same kind of stored record into a symmetrical mixing one. Its value
  // still lands in the Theta arrays, but its alpha is stored too and Theta_S_cc_NonZero_cc is set
  // instead of Theta_NonZero_cc.
  PB::BaseParam s = Stored(0.03Q, 1.5Q);
  s.lSym = true;
  PB::Base_Theta_cc(1, 3) = s;
  PB::Base_Theta_aa(1, 2) = s;
  SetParams(298.15Q, 1);
  EXPECT_BIT_EQ(PA::Theta_cc(3, 1), 0.03Q);
  EXPECT_BIT_EQ(PA::Alpha_cc(1, 3), 1.5Q);
  EXPECT_BIT_EQ(PA::Alpha_cc(3, 1), 1.5Q);
  EXPECT_TRUE(PA::Theta_S_cc_NonZero_cc(1, 3) && PA::Theta_S_cc_NonZero_cc(3, 1));
  EXPECT_FALSE(PA::Theta_NonZero_cc(1, 3));  // told apart by their masks
  EXPECT_FALSE(PA::Theta_S_cc_AllZero_cc);
  EXPECT_FALSE(PA::Theta_S_aa_AllZero_aa);
  EXPECT_BIT_EQ(PA::Alpha_aa(2, 1), 1.5Q);
}

TEST(SetParams, SymmetricalRecordIsLeftAloneWithoutTheSwitch) {
  MakeSystem(3, 2, 3, false);
  PB::BaseParam s = Stored(0.03Q, 1.5Q);
  s.lSym = true;
  PB::Base_Theta_cc(1, 3) = s;
  // Only one order gets the marker. If SetParams evaluated the record, (1,3) would become 0.03; if
  // it merely copied partners, (3,1) would become 0.75. Neither may happen with
  // SymmetricalMixTerms off.
  PA::Theta_cc(1, 3) = 0.75Q;
  SetParams(298.15Q, 1);
  EXPECT_BIT_EQ(PA::Theta_cc(1, 3), 0.75Q);
  EXPECT_BIT_EQ(PA::Theta_cc(3, 1), 0.0Q);
  EXPECT_FALSE(PA::Theta_NonZero_cc(1, 3));
}

TEST(SetParams, NeutralClassesAndTheirFlags) {
  MakeSystem();
  PB::Base_Lambda_n2(2) = Stored(0.02Q);
  PB::Base_Mu__n3(3) = Stored(0.000703Q);
  PB::Base_Lambda_nn(1, 3) = Stored(-0.01Q);
  PB::Base_Lambda_nc(2, 3) = Equation(10);   // model 2 CO2, NA: five-term
  PB::Base_Lambda_na(1, 1) = Stored(0.091Q);
  PB::Base_Eta_nca(3, 2, 1) = Stored(-0.00804Q);
  // The flags start true and are cleared by the first non-zero element of their class, so this
  // check before the call shows that the later false values come from SetParams.
  EXPECT_TRUE(PA::Lambda_AllZero_n2 && PA::Mu_AllZero_n3 && PA::Lambda_AllZero_nn);
  SetParams(283.15Q, 1);
  EXPECT_BIT_EQ(PA::Lambda_n2(2), 0.02Q);
  EXPECT_BIT_EQ(PA::Mu__n3(3), 0.000703Q);
  EXPECT_BIT_EQ(PA::Lambda_nn(3, 1), -0.01Q);
  EXPECT_TRUE(PA::Lambda_NonZero_nn(3, 1));
  real16 l;
  PE::Lambda_nc_PM(10, 283.15Q, 1, l);
  EXPECT_BIT_EQ(PA::Lambda_nc(2, 3), l);
  EXPECT_BIT_EQ(PA::Eta_nca(3, 2, 1), -0.00804Q);
  EXPECT_FALSE(PA::Lambda_AllZero_n2);
  EXPECT_FALSE(PA::Mu_AllZero_n3);
  EXPECT_FALSE(PA::Lambda_AllZero_nn);
  EXPECT_FALSE(PA::Lambda_AllZero_nc);
  EXPECT_FALSE(PA::Lambda_AllZero_na);
  EXPECT_FALSE(PA::Eta_AllZero_nca);
  EXPECT_TRUE(PA::LambdaStar_AllZero_n2);  // nothing of that class
  EXPECT_TRUE(PA::Mu_AllZero_nnn);
  // A flag once cleared stays cleared when the values later are zero.
  PB::Base_Lambda_n2(2) = Stored(0);
  // The stored value of neutral 2 is now 0 and replaces 0.02 in the array, but the mask and the
  // class flag keep what the first call set. Code that reads them may thus meet a zero behind a
  // true mask.
  SetParams(300.0Q, 1);
  EXPECT_BIT_EQ(PA::Lambda_n2(2), 0.0Q);
  EXPECT_TRUE(PA::Lambda_NonZero_n2(2));
  EXPECT_FALSE(PA::Lambda_AllZero_n2);
}

TEST(SetParams, MuN2nKeepsBothOrdersAsDifferentParameters) {
  // mu_n2n (n, n') is mu(n, n, n'); the file can give (1, 2) and (3, 1) alike.
  MakeSystem();
  // The first index is the neutral that occurs twice, so (1,2) and (2,1) are different
  // interactions. Mirroring as for lambda_nn would overwrite one of them.
  PB::Base_Mu_n2n(1, 2) = Stored(0.5Q);
  PB::Base_Mu_n2n(3, 1) = Stored(-0.25Q);
  SetParams(298.15Q, 1);
  EXPECT_BIT_EQ(PA::Mu_n2n(1, 2), 0.5Q);
  EXPECT_BIT_EQ(PA::Mu_n2n(3, 1), -0.25Q);
  EXPECT_BIT_EQ(PA::Mu_n2n(2, 1), 0.0Q);  // not mirrored
  EXPECT_BIT_EQ(PA::Mu_n2n(1, 3), 0.0Q);
  EXPECT_TRUE(PA::Mu_NonZero_n2n(1, 2) && PA::Mu_NonZero_n2n(3, 1));
  EXPECT_FALSE(PA::Mu_NonZero_n2n(2, 1) || PA::Mu_NonZero_n2n(1, 3));
  EXPECT_FALSE(PA::Mu_AllZero_n2n);
}

TEST(SetParams, MuNnnIsWrittenUnderAllSixOrders) {
  // Four neutrals give more than one triple of different species: (1,2,4) gets a value and (1,3,4)
  // stays without a record, which three neutrals could not offer.
  MakeSystem(1, 1, 4);
  PB::Base_Mu_nnn(1, 2, 4) = Stored(0.125Q);
  // The marker 9 stands under one order only. It must neither be replaced nor be spread, so
  // (3,1,4) is expected to remain 0.
  PA::Mu_nnn(1, 3, 4) = 9;  // no equation, no value: not written
  SetParams(298.15Q, 1);
  const int64 orders[6][3] = {{1, 2, 4}, {1, 4, 2}, {2, 1, 4}, {4, 1, 2}, {2, 4, 1}, {4, 2, 1}};
  for (auto& o : orders) {
    EXPECT_BIT_EQ(PA::Mu_nnn(o[0], o[1], o[2]), 0.125Q);
    EXPECT_TRUE(PA::Mu_NonZero_nnn(o[0], o[1], o[2]));
  }
  EXPECT_BIT_EQ(PA::Mu_nnn(1, 3, 4), 9.0Q);
  EXPECT_BIT_EQ(PA::Mu_nnn(3, 1, 4), 0.0Q);
  EXPECT_FALSE(PA::Mu_AllZero_nnn);
  // A stored zero is written to all six orders; the masks stay set.
  PB::Base_Mu_nnn(1, 2, 4) = Stored(0);
  SetParams(300.0Q, 1);
  for (auto& o : orders) {
    EXPECT_BIT_EQ(PA::Mu_nnn(o[0], o[1], o[2]), 0.0Q);
    EXPECT_TRUE(PA::Mu_NonZero_nnn(o[0], o[1], o[2]));
  }
}

TEST(SetParams, TernaryNeutralIonClassesAndTheirPartners) {
  MakeSystem();
  // Classes with a doubled species, such as n2c or nc2, have a single element for each
  // interaction. Those with two different neutrals or two different like-charged ions need a
  // partner: nnc and nna swap the first two indices, ncc and naa the last two.
  PB::Base_Mu_n2c(1, 2) = Stored(0.1Q);
  PB::Base_Mu_nnc(1, 3, 2) = Stored(0.2Q);
  PB::Base_Mu_n2a(2, 1) = Stored(0.3Q);
  PB::Base_Mu_nna(2, 3, 2) = Stored(0.4Q);
  PB::Base_Nu_nc2(3, 3) = Stored(0.5Q);
  PB::Base_Nu_ncc(1, 1, 3) = Stored(0.6Q);
  PB::Base_Nu_na2(1, 2) = Stored(0.7Q);
  PB::Base_Nu_naa(3, 1, 2) = Stored(0.8Q);
  SetParams(298.15Q, 1);
  EXPECT_BIT_EQ(PA::Mu_n2c(1, 2), 0.1Q);
  EXPECT_BIT_EQ(PA::Mu_nnc(3, 1, 2), 0.2Q);
  EXPECT_TRUE(PA::Mu_NonZero_nnc(3, 1, 2));
  EXPECT_BIT_EQ(PA::Mu_n2a(2, 1), 0.3Q);
  EXPECT_BIT_EQ(PA::Mu_nna(3, 2, 2), 0.4Q);
  EXPECT_BIT_EQ(PA::Nu_nc2(3, 3), 0.5Q);
  EXPECT_BIT_EQ(PA::Nu_ncc(1, 3, 1), 0.6Q);
  EXPECT_TRUE(PA::Nu_NonZero_ncc(1, 3, 1));
  EXPECT_BIT_EQ(PA::Nu_na2(1, 2), 0.7Q);
  EXPECT_BIT_EQ(PA::Nu_naa(3, 2, 1), 0.8Q);
  for (bool f : {PA::Mu_AllZero_n2c, PA::Mu_AllZero_nnc, PA::Mu_AllZero_n2a, PA::Mu_AllZero_nna,
                 PA::Nu_AllZero_nc2, PA::Nu_AllZero_ncc, PA::Nu_AllZero_na2, PA::Nu_AllZero_naa})
    EXPECT_FALSE(f);
}

TEST(SetParams, LambdaStarCarriesItsAlphaButOnlyTheValueCounts) {
  MakeSystem();
  PB::Base_LambdaStar_n2(1) = Stored(0.2Q, 3);
  // Here the alpha of 5 is written to Alpha_nc although the value is zero, while mask and AllZero
  // flag look at the value alone and stay as they started.
  PB::Base_LambdaStar_nc(2, 1) = Stored(0, 5);  // zero value, alpha given
  PB::Base_LambdaStar_na(3, 2) = Stored(-0.1Q, 2);
  SetParams(298.15Q, 1);
  EXPECT_BIT_EQ(PA::LambdaStar_n2(1), 0.2Q);
  EXPECT_BIT_EQ(PA::Alpha_n2(1), 3.0Q);
  EXPECT_FALSE(PA::LambdaStar_AllZero_n2);
  EXPECT_BIT_EQ(PA::Alpha_nc(2, 1), 5.0Q);
  EXPECT_FALSE(PA::LambdaStar_NonZero_nc(2, 1));
  EXPECT_TRUE(PA::LambdaStar_AllZero_nc);
  EXPECT_BIT_EQ(PA::Alpha_na(3, 2), 2.0Q);
  EXPECT_FALSE(PA::LambdaStar_AllZero_na);
}

TEST(SetParams, StoredValueThatIsNotANumberCountsAsNonZero) {
  MakeSystem();
  PB::Base_Lambda_n2(1) = Stored(nanq(""));
  // A NaN compares unequal to 0, so the mask is set. The call also returns normally: the stop for
  // results that are not finite concerns equations, as the tests below show, and does not apply to
  // this stored value.
  SetParams(298.15Q, 1);
  EXPECT_TRUE(PA::Lambda_NonZero_n2(1));
  EXPECT_FALSE(PA::Lambda_AllZero_n2);
}

TEST(SetParams, AnionsWithoutCations) {
  // With no cations and no neutrals, the anion pairs still have to be evaluated, so their loop may
  // not depend on NC being positive.
  MakeSystem(0, 2, 0);
  PB::Base_Theta_aa(1, 2) = Equation(12);  // model 2 CL, OH
  SetParams(298.15Q, 1);
  EXPECT_BIT_EQ(PA::Theta_aa(2, 1), -0.05Q);
}

TEST(SetParams, AnEquationThatIsNotFiniteStopsTheRun) {
  MakeSystem();
  // At T = 0 the quotient is infinite. This equation sets no low-temperature limit in this system,
  // so the range check lets the call through and the finiteness check after evaluation has to
  // catch it.
  PB::BC_ca(2, 1).iEqnRef = 1;  // model 1 H, CL: 142.5877/T
  EXPECT_EQ(stopMessage([] { SetParams(0, 1); }),
            (std::vector<std::string>{"", " Error: the equation (iEqnRef = 1) of parameter type 1 gives",
                                      " a value that is not a finite number at T =   0.000 K. Stop in",
                                      " routine Calc_ca (module SetParams_routines)."}));
}

TEST(SetParams, APoleIsRefusedBeforeItIsEvaluated) {
  MakeSystem();
  PB::BC_ca(2, 1).iEqnRef = 12;  // model 1 CA, CL: 1/(T - 263)
  PA::Beta0_ca(2, 1) = 0.25Q;
  EXPECT_EQ(stopMessage([] { SetParams(263.0Q, 1); }),
            (std::vector<std::string>{"", " Error: the temperature of 263.000 K is outside the usable",
                                      " range of cation-anion equation 12 (CA, CL) of model 1,",
                                      " which holds a pole at 263 K. The current system can be used",
                                      " from 269.10 K upwards only. Stop in routine SetParams",
                                      " (module SetParams_routines)."}));
  EXPECT_BIT_EQ(PA::Beta0_ca(2, 1), 0.25Q);  // nothing was evaluated
  // The limit itself is accepted: 269.10 K is the lowest usable temperature, not the highest
  // refused one.
  SetParams(269.10Q, 1);
  EXPECT_TRUE(isfinite(PA::Beta0_ca(2, 1)));
}

TEST(SetParams, ALogarithmOutsideItsDomainIsRefused) {
  MakeSystem();
  PB::BC_ca(3, 2).iEqnRef = 130;  // model 3 K, CL: Beta1 has ln(T - 260)
  SetParams(262.75Q, 1);
  EXPECT_TRUE(isfinite(PA::Beta1_ca(3, 2)));
  // The refusal follows the limit of 262.75 K, not a failed logarithm. At 262.7 K the argument is
  // 2.7 and ln is still finite; at 260 K it is 0 and at 255 K it is -5. All three must give the
  // same message with their own temperature.
  const std::pair<real16, std::string> refused[] = {{262.7Q, "262.700"}, {260.0Q, "260.000"}, {255.0Q, "255.000"}};
  for (const auto& [T, shown] : refused) {
    const std::vector<std::string> msg = stopMessage([T] { SetParams(T, 1); });
    // The ASSERT ends the test when the message has another length, so the indexed reads below
    // stay inside the vector.
    ASSERT_EQ(msg.size(), 6u);
    EXPECT_EQ(msg[1], " Error: the temperature of " + shown + " K is outside the usable");
    EXPECT_EQ(msg[2], " range of cation-anion equation 130 (K, CL) of model 3,");
    EXPECT_EQ(msg[3], " which holds ln(T - 260 K). The current system can be used");
    EXPECT_EQ(msg[4], " from 262.75 K upwards only. Stop in routine SetParams");
  }
}

TEST(SetParams, SingleValueEquationNotFiniteNamesItsEvaluator) {
  MakeSystem();
  // Single-value classes have their own finiteness check. The message must give type 6 and
  // Calc_n2_n3, where the cation-anion test above gets type 1 and Calc_ca.
  PB::Base_Lambda_n2(1) = Equation(16);  // (0.033161 - 21.12816/T) + .../(T T): infinite at T = 0
  EXPECT_EQ(stopMessage([] { SetParams(0, 1); }),
            (std::vector<std::string>{"", " Error: the equation (iEqnRef = 16) of parameter type 6 gives",
                                      " a value that is not a finite number at T =   0.000 K. Stop in",
                                      " routine Calc_n2_n3 (module SetParams_routines)."}));
}

TEST(SetParams, PositiveNumberInAClassWithoutEquationsStops) {
  MakeSystem();
  // This class takes stored values only, so a positive iEqnRef is an error in the setup and has to
  // stop the run instead of being passed over as if no parameter were given.
  PB::Base_Lambda_nn(1, 2) = Equation(1);
  const std::vector<std::string> msg = stopMessage([] { SetParams(298.15Q, 1); });
  ASSERT_EQ(msg.size(), 5u);
  EXPECT_EQ(msg[2], " (1) for parameter type 8 (lambda_nn) is not");
}

TEST(CalcNnN2n, ClassNameIsCheckedWithoutTrailingBlanks) {
  MakeSystem();
  PB::Base_Mu_n2n(2, 1) = Stored(0.5Q);
  // One routine serves both lambda_nn (type 8) and mu_n2n (type 15), and its Name argument must
  // match one of the two. Blanks at the end are ignored here, but the capital L in the next call
  // is enough to be refused.
  Calc_nn_n2n(15, 298.15Q, 1, PB::Base_Mu_n2n, PA::Mu_n2n, PA::Mu_NonZero_n2n, PA::Mu_AllZero_n2n,
              "mu_n2n   ", TR::NN);
  EXPECT_BIT_EQ(PA::Mu_n2n(2, 1), 0.5Q);
  EXPECT_EQ(stopMessage([] {
              Calc_nn_n2n(8, 298.15Q, 1, PB::Base_Lambda_nn, PA::Lambda_nn, PA::Lambda_NonZero_nn,
                          PA::Lambda_AllZero_nn, "Lambda_nn", TR::NN);
            }),
            (std::vector<std::string>{"", " Error: the value of argument Name (\"Lambda_nn\") is not",
                                      " recognised (it should be either \"lambda_nn\" or \"mu_n2n\").",
                                      " Stop in routine Calc_nn_n2n (module SetParams_routines)."}));
}

TEST(ParamFromBase, IsTheStoredValueWhateverTheTerms) {
  // The arguments after temperature and pressure are the value, its four terms and three switches.
  // Neither the terms nor the switches change the result; in the second call a value of 0 with a
  // first term of 0.5 gives exactly 0 at 320 K.
  EXPECT_BIT_EQ(Param_FromBase(273.15Q, 500, 0.0753Q, 1, 2, 3, 4, true, true, true), 0.0753Q);
  EXPECT_BIT_EQ(Param_FromBase(320.0Q, 1, 0, 0.5Q, 0, 0, 0, false, true, false), 0.0Q);
}

} // namespace

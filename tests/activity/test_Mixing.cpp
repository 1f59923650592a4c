// Unsymmetrical mixing (E-theta by the J approximation) and the symmetrical-mixing terms.
#include "activity/DHConstant_routines.hpp"
#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "activity/Tessel_routines.hpp"
#include "core/QuadArith.hpp"
#include "support/TestSupport.hpp"

#include <cmath>
#include <random>

using namespace Tessel_routines;

namespace {

void SetIonicStrength(real16 I) {
  Ionstr = I;
  SQRTIonstr = I > 0 ? sqrt(I) : 0;
  Ionstr_rcp = I > 0 ? 1 / I : 0;
}

struct EThetaCase {
  const char* name;
  real16 I, ETheta, EdTheta;
};
const EThetaCase kCases[] = {
    {"I_0_5", 0.5Q, -0.1995148529Q, 0.1894543937Q},
    {"I_1", 1.0Q, -0.1431024041Q, 0.0691997961Q},
};
class EThetaValues : public testing::TestWithParam<EThetaCase> {};

} // namespace

TEST_P(EThetaValues, ChargesOneAndTwoMatchCheckValues) {
  DHConstant_routines::Aphi = 0.3915Q;
  SetIonicStrength(GetParam().I);
  real16 E = 0, Ed = 0, E21 = 0, Ed21 = 0;
  CalcETheta(1, 2, E, Ed);
  EXPECT_ABS_CLOSE(E, GetParam().ETheta, 6e-11Q);
  EXPECT_ABS_CLOSE(Ed, GetParam().EdTheta, 6e-11Q);
  CalcETheta(2, 1, E21, Ed21);
  // The order of the like-charge terms differs, so the two agree to rounding.
  EXPECT_REL_CLOSE(E21, E, 1e-32Q);
  EXPECT_REL_CLOSE(Ed21, Ed, 1e-32Q);
}

INSTANTIATE_TEST_SUITE_P(Table, EThetaValues, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// E-theta' is the ionic-strength derivative of E-theta: compare with a six-point centre difference.
TEST(ETheta, DerivativeMatchesCentralDifference) {
  DHConstant_routines::Aphi = 0.3915Q;
  for (int64 z2 : {2, 3})
    for (real16 I : {0.05Q, 0.7Q, 3.0Q}) {
      const real16 h = 1e-6Q;
      real16 E[7], Ed = 0, dummy = 0;
      for (int k = -3; k <= 3; ++k) {
        SetIonicStrength(I + k * h);
        CalcETheta(1, z2, E[k + 3], dummy);
      }
      SetIonicStrength(I);
      CalcETheta(1, z2, dummy, Ed);
      const real16 numeric = (45 * (E[4] - E[2]) - 9 * (E[5] - E[1]) + (E[6] - E[0])) / (60 * h);
      EXPECT_REL_CLOSE(Ed, numeric, 1e-25Q) << "z2 " << z2 << ", I " << TestSupport::show(I);
    }
}

TEST(ETheta, EqualChargesAndZeroIonicStrengthGiveZero) {
  DHConstant_routines::Aphi = 0.3915Q;
  real16 E = 1, Ed = 1;
  SetIonicStrength(0.5Q);
  CalcETheta(1, 1, E, Ed);
  EXPECT_BIT_EQ(E, 0.0Q);
  EXPECT_BIT_EQ(Ed, 0.0Q);
  E = Ed = 1;
  CalcETheta(2, 2, E, Ed);
  EXPECT_BIT_EQ(E, 0.0Q);
  EXPECT_BIT_EQ(Ed, 0.0Q);
  E = Ed = 1;
  SetIonicStrength(0);
  CalcETheta(1, 2, E, Ed);
  EXPECT_BIT_EQ(E, 0.0Q);
  EXPECT_BIT_EQ(Ed, 0.0Q);
}

namespace {

// J and J' of x = product * s by the J approximation, written out again here as the binary128
// evaluation computes it: x^a = product^a s^a, s^a through the fast log and exp.
real16 JOf(int64 product, real16 s, real16& dJ) {
  const real16 x = static_cast<real16>(product) * s, ls = QuadArith::log(s);
  const real16 xa = pow(static_cast<real16>(product), 0.528Q) * QuadArith::exp(0.528Q * ls);
  const real16 xb = pow(static_cast<real16>(product), -0.7237Q) * QuadArith::exp(-0.7237Q * ls);
  const real16 xp = 0.012Q * xa;
  const real16 A = (4.581Q * xb) * QuadArith::exp(-(0.012Q * xa));
  const real16 D = 4 + A;
  const real16 rD = 1 / D;
  dJ = (D + A * (0.528Q * xp - (-0.7237Q))) * (rD * rD);
  return x * rD;
}

// The same with x^a by pow, the plain form of the approximation.
template <typename Num>
Num JOfByPow(Num x, Num& dJ) {
  using std::exp, std::pow;
  const Num xp = Num(0.012Q) * pow(x, Num(0.528Q));
  const Num A = (Num(4.581Q) * pow(x, -Num(0.7237Q))) * exp(-xp);
  const Num D = 4 + A;
  const Num rD = 1 / D;
  dJ = (D + A * (Num(0.528Q) * xp - (-Num(0.7237Q)))) * (rD * rD);
  return x * rD;
}

} // namespace

// Values of J are kept between pairs and calls; every pair at every ionic strength and Debye-Hueckel
// constant must still give what a fresh evaluation gives, repeats and shared charge products included.
TEST(ETheta, SweepOfChargesIonicStrengthsAndTemperaturesMatchesAFreshEvaluation) {
  std::mt19937_64 gen(7351);
  std::uniform_int_distribution<int> charge(1, 4);
  const real16 aphis[] = {0.3767Q, 0.3915Q, 0.4108Q};
  const real16 strengths[] = {1e-4Q, 0.05Q, 0.7Q, 0.72Q, 3.0Q};
  for (int k = 0; k < 400; ++k) {
    // Runs of the same ionic strength and constant, so that kept values are met often.
    if (k % 3 == 0) {
      DHConstant_routines::Aphi = aphis[gen() % 3];
      SetIonicStrength(strengths[gen() % 5]);
    }
    const int64 z1 = charge(gen), z2 = charge(gen);
    real16 E = 1, Ed = 1;
    CalcETheta(z1, z2, E, Ed);
    if (z1 == z2) {
      EXPECT_BIT_EQ(E, 0.0Q);
      EXPECT_BIT_EQ(Ed, 0.0Q);
      continue;
    }
    const real16 s = (6 * DHConstant_routines::Aphi) * SQRTIonstr;
    const real16 x12 = static_cast<real16>(z1 * z2) * s, x11 = static_cast<real16>(z1 * z1) * s,
                 x22 = static_cast<real16>(z2 * z2) * s;
    real16 d12 = 0, d11 = 0, d22 = 0;
    const real16 J12 = JOf(z1 * z2, s, d12), J11 = JOf(z1 * z1, s, d11), J22 = JOf(z2 * z2, s, d22);
    const real16 q = ((0.125Q * static_cast<real16>(z1)) * static_cast<real16>(z2)) * Ionstr_rcp;
    const real16 wantE = q * ((2 * J12 - J11) - J22);
    const real16 wantEd =
        (q * Ionstr_rcp) * (x12 * d12 - 0.5Q * (x11 * d11 + x22 * d22)) - wantE * Ionstr_rcp;
    EXPECT_BIT_EQ(E, wantE) << "pair " << z1 << "-" << z2 << " at step " << k;
    EXPECT_BIT_EQ(Ed, wantEd) << "pair " << z1 << "-" << z2 << " at step " << k;
  }
}

// J of every kept charge product and of one beyond them, over a seeded sweep of scales that
// returns to earlier ones: the binary128 J (x^a as product^a s^a) within rounding of the plain
// form, and the double instance within double's.
TEST(ETheta, JOfEveryProductAndScaleMatchesThePlainFormOfTheApproximation) {
  std::mt19937_64 gen(2812);
  real16 scales[8];
  for (real16& s : scales) s = 0.01Q + 20 * static_cast<real16>(gen() >> 11) * 0x1p-53Q;
  for (int k = 0; k < 64; ++k) {
    const real16 s = scales[gen() % 8];
    for (bool& l : Core<real16>::lJKnown) l = false;
    for (bool& l : Core<double>::lJKnown) l = false;
    for (int64 product = 1; product <= Core<real16>::nJProducts + 13; product += (product < 36 ? 1 : 13)) {
      real16 x = 0, J = 0, dJ = 0, wantdJ = 0;
      Core<real16>::JOfProduct(product, s, x, J, dJ);
      const real16 wantJ = JOfByPow(static_cast<real16>(product) * s, wantdJ);
      EXPECT_REL_CLOSE(J, wantJ, 1e-32Q) << "product " << product << ", s " << TestSupport::show(s);
      EXPECT_REL_CLOSE(dJ, wantdJ, 1e-32Q) << "product " << product << ", s " << TestSupport::show(s);
      double xd = 0, Jd = 0, dJd = 0, wantdJd = 0;
      Core<double>::JOfProduct(product, static_cast<double>(s), xd, Jd, dJd);
      const double wantJd = JOfByPow(static_cast<double>(product) * static_cast<double>(s), wantdJd);
      EXPECT_REL_CLOSE(Jd, wantJd, 1e-15Q);
      EXPECT_REL_CLOSE(dJd, wantdJd, 1e-15Q);
    }
  }
}

// Theta_S = -theta z^2 / (z^2 + alpha / (9 Aphi)) for a pair with its own alpha, 0 without one.
TEST(ThetaS, WorkedPairsAndAPairWithoutAlpha) {
  using namespace FUNCTIONOBJECTS_RELATED;
  DHConstant_routines::Aphi = 0.3915Q;
  // Ions 1-2: theta 0.1, alpha 2, charge 1; ions 3-4: theta 0.1, alpha 1, charge 2; ions 1-3:
  // theta 0.2 but no alpha.
  FixedArray<real16, 50> zSqr;
  zSqr(1) = 1;
  zSqr(2) = 1;
  zSqr(3) = 4;
  zSqr(4) = 4;
  Array2<real16> theta, alpha, result;
  theta.allocate(4, 4);
  alpha.allocate(4, 4);
  result.allocate(4, 4);
  theta(1, 2) = theta(2, 1) = 0.1Q;
  theta(3, 4) = theta(4, 3) = 0.1Q;
  theta(1, 3) = theta(3, 1) = 0.2Q;
  alpha(1, 2) = alpha(2, 1) = 2;
  alpha(3, 4) = alpha(4, 3) = 1;
  COEFFPAIRSPECIESDESCR obj;
  CreatePair(obj, "Alpha_cc_Obj", 4, 4, 16);
  FillPairObject(alpha, obj);
  CalcTheta_S(obj, zSqr, theta, result);
  EXPECT_ABS_CLOSE(result(1, 2), -0.0637910745Q, 6e-11Q);
  EXPECT_BIT_EQ(result(2, 1), result(1, 2));
  EXPECT_ABS_CLOSE(result(3, 4), -0.0933748509Q, 6e-11Q);
  EXPECT_BIT_EQ(result(4, 3), result(3, 4));
  EXPECT_BIT_EQ(result(1, 3), 0.0Q);
  EXPECT_BIT_EQ(result(1, 1), 0.0Q);
}

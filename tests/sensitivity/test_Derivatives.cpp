// Tests of the central differences and of the filing of derivatives in the derivative objects.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/SensitivityTestSupport.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace Sensitivity_routines;
using namespace SENSITIVITIES_RELATED;
using SensTest::sp;
using TestSupport::expectFatalMessage;

namespace {

//! Offsets of the points of a stencil of Jmax points, in steps.
std::vector<real16> offsets(int64 Jmax) {
  // The centre is left out because central differences do not use it. Any count other than 6 or 4
  // gives the two-point stencil.
  if (Jmax == 6) return {-3, -2, -1, 1, 2, 3};
  if (Jmax == 4) return {-2, -1, 1, 2};
  return {-1, 1};
}

// Worked by hand for six points: the pairs about the centre differ by 4 - 3 = 1, 5 - 2 = 3 and 6 -
// 1 = 5, and are weighted by 45, -9 and 1 over 60 steps. The columns skip the centre, so they are
// not a straight line in the displacement and the result is not 1 / 0.01.
TEST(CalcDerivs, theColumnsOneToSixWithAStepOfOneHundredth) {
  Array2<real16> V;
  // Rows are items and columns are stencil points; the column count selects the formula.
  V.allocate(1, 6);
  for (int64 j = 1; j <= 6; ++j) V(1, j) = j;
  real16 d = 0;
  CalcDerivs(std::span<real16>(&d, 1), V, 0.01Q);
  // (45 * 1 - 9 * 3 + 5) / 0.6
  EXPECT_REL_CLOSE(d, 23.0Q / 0.6Q, 1e-32Q);
}

// Seeded random polynomials about random points: each formula is exact up to its degree (6, 4, 2
// points: degree 6, 4, 2), and not beyond it. The reference derivative is formed here.
TEST(CalcDerivs, randomPolynomialsAreDifferentiatedExactlyUpToTheDegreeOfEachFormula) {
  std::mt19937_64 rng(19);
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  for (const int64 Jmax : {6, 4, 2}) {
    for (int trial = 0; trial < 20; ++trial) {
      // Even trials use the highest degree the formula reproduces exactly, odd trials one degree
      // more.
      const int64 degree = Jmax + (trial % 2);  // exact degree, then one more
      std::vector<real16> a(static_cast<size_t>(degree + 1));
      for (real16& c : a) c = u(rng);
      // The steps run from 0.01 to 0.2 over the trials.
      const real16 x0 = u(rng), h = 0.01Q * (1 + trial);
      // Horner's scheme from the highest coefficient down. The test k-- > 0 compares before it
      // decrements, so the unsigned index never wraps inside the body.
      auto p = [&](real16 x) {
        real16 s = 0;
        for (size_t k = a.size(); k-- > 0;) s = s * x + a[k];
        return s;
      };
      real16 dp = 0;  // p'(x0)
      // The same scheme on the coefficients k * a[k], stopping at k = 1 because the constant has
      // no derivative. For a quadratic this forms 2 * a[2] * x0 + a[1].
      for (size_t k = a.size(); k-- > 1;) dp = dp * x0 + static_cast<real16>(k) * a[k];
      // Three items: the polynomial, a constant, and one the mask leaves out.
      Array2<real16> V;
      V.allocate(3, Jmax);
      const std::vector<real16> d = offsets(Jmax);
      for (int64 j = 1; j <= Jmax; ++j) {
        V(1, j) = p(x0 + d[static_cast<size_t>(j - 1)] * h);
        V(2, j) = 7.5Q;
        V(3, j) = j;
      }
      // Starting at -1 shows that the routine writes all three results. Item 3 varies from column
      // to column, so its 0 can only come from the mask.
      real16 out[3] = {-1, -1, -1};
      const int64 mask[3] = {1, 1, 0};
      CalcDerivs(std::span<real16>(out, 3), V, h, std::span<const int64>(mask, 3));
      const real16 err = abs(out[0] - dp);
      // Rounding errors of the differences are divided by the step, hence the tolerance grows as h
      // shrinks. One degree higher leaves a truncation error of order h to the power Jmax: with
      // six points and h = 0.02 that is about 6e-11 times a coefficient, far above 1e-20.
      if (degree == Jmax)
        EXPECT_LE(err, 1e-28Q * (1 + abs(dp)) / h) << "Jmax " << Jmax << " trial " << trial;
      else
        EXPECT_GT(err, 1e-20Q) << "Jmax " << Jmax << " trial " << trial;
      EXPECT_TRUE(out[1] == 0) << TestSupport::show(out[1]);  // -0 from the two-point difference
      EXPECT_BIT_EQ(out[2], 0.0Q);
    }
  }
}

// A straight line is exact for all three formulas, so the slope is known beforehand. The second
// mask element is 2, which must count as off just as 0 does.
TEST(CalcDerivs, aLinearItemGivesItsSlopeForEveryStencil_andOnlyMaskElementsOfOneCount) {
  for (const int64 Jmax : {6, 4, 2}) {
    Array2<real16> V;
    V.allocate(2, Jmax);
    const std::vector<real16> d = offsets(Jmax);
    // Both rows hold the same values, so only the mask can make the two results differ.
    for (int64 j = 1; j <= Jmax; ++j) V(1, j) = V(2, j) = 3 + (-1.25Q) * d[static_cast<size_t>(j - 1)] * 1e-4Q;
    real16 out[2] = {};
    const int64 mask[2] = {1, 2};
    CalcDerivs(std::span<real16>(out, 2), V, 1e-4Q, std::span<const int64>(mask, 2));
    EXPECT_REL_CLOSE(out[0], -1.25Q, 1e-28Q) << Jmax;
    EXPECT_BIT_EQ(out[1], 0.0Q);
  }
}

// The number of points is taken from the columns of the table, so a table of five columns is
// enough to reach the message.
TEST(CalcDerivs, aStencilOfFivePointsStops) {
  Array2<real16> V;
  V.allocate(1, 5);
  real16 out = 0;
  expectFatalMessage([&] { CalcDerivs(std::span<real16>(&out, 1), V, 0.01Q); },
                     {"Error: the value of Jmax (5) is not recognised. It",
                      "should be 2, 4, or 6. Stop in routine CalcDerivs (module", "Sensitivities_routines)."});
}

//! A group of two items with objects for nb B/C sets, ng general parameters and nr reactions.
Array1<DERIV_DESCR> objects(int64 nb, int64 ng, int64 nr) {
  // The store routines take these shared counts as the limits of their search, so they must equal
  // the sizes the objects are created with.
  nBC = nb, nGeneral = ng, nReactions = nr;
  Array1<DERIV_DESCR> o;
  CreateDerivObj(o, "mCat_derivs", nb, ng, nr, 2);
  return o;
}

// Files one coefficient of a pair in both items, with the opposite sign in item 2, so that a value
// put in the wrong item is seen. The coefficient number iPar runs from 1 to 5 and also picks the
// name.
void storeBC(Array1<DERIV_DESCR>& o, const FixedArray<int64, 3>& s, int64 iPar, real16 d1) {
  const char* names[5] = {"beta0", "beta1", "beta2", "C0", "C1"};
  const real16 d[2] = {d1, -d1};
  StoreParamDerivs(std::span<DERIV_DESCR>(o.data(), 2), std::span<const real16>(d, 2), nBC, nGeneral, true, 1, iPar, 2,
                   s, names[iPar - 1]);
}

// The place of a B/C coefficient is found by its species pair: an entry already holding the pair
// is reused, otherwise a new one is opened. Which coefficient arrives first must not matter.
TEST(StoreDerivs, theCoefficientsOfOnePairShareOneEntry_aSkippedBeta0OpensItLater) {
  Array1<DERIV_DESCR> o = objects(3, 0, 0);
  for (int64 iPar = 1; iPar <= 5; ++iPar) storeBC(o, sp(1, 1), iPar, iPar);
  // The second pair's beta0 and C0 are zero: its entry opens with beta1.
  storeBC(o, sp(2, 1), 2, 20);
  storeBC(o, sp(2, 1), 3, 30);
  storeBC(o, sp(2, 1), 5, 50);
  // The same cation as entry 1 with another anion: matching on the cation alone would overwrite
  // that entry's beta0 instead of opening entry 3.
  storeBC(o, sp(1, 2), 1, 100);
  for (int64 c = 1; c <= 2; ++c) {
    const real16 sign = c == 1 ? 1 : -1;
    const BC_DESCR& e1 = o(c).BC(1);
    EXPECT_EQ(e1.iParamType, 1);
    EXPECT_EQ(e1.Name(4), "C0");
    EXPECT_BIT_EQ(e1.Value(5), sign * 5);
    const BC_DESCR& e2 = o(c).BC(2);
    EXPECT_EQ(e2.iSpecies(1), 2);
    EXPECT_EQ(e2.nSpecies, 2);
    // Coefficients that were never stored keep the blank name and the 0 of a newly created object.
    EXPECT_EQ(e2.Name(1), "");
    EXPECT_BIT_EQ(e2.Value(1), 0.0Q);
    EXPECT_EQ(e2.Name(4), "");
    EXPECT_BIT_EQ(e2.Value(3), sign * 30);
    EXPECT_BIT_EQ(e2.Value(5), sign * 50);
    EXPECT_EQ(o(c).BC(3).iSpecies(2), 2);
    EXPECT_BIT_EQ(o(c).BC(3).Value(1), sign * 100);
  }
  // Full, the last entry holding the same pair: later coefficients still go there.
  storeBC(o, sp(1, 2), 4, 400);
  EXPECT_BIT_EQ(o(1).BC(3).Value(4), 400.0Q);
  // All three entries hold other pairs, so a fourth pair finds neither a match nor room. The
  // message quotes the pair in the last entry.
  expectFatalMessage([&] { storeBC(o, sp(3, 1), 2, 1); },
                     {"Error: the last element (3) of the BC component array",
                      "has been reached while searching for a position to store a",
                      "new result. The interacting cation and anion for this",
                      "element are species 1 and 2, but those for the", "new result are 3 and 1. Stop in routine",
                      "getPositionBC (module Sensitivity_routines)."});
}

// Unlike B/C coefficients, these are not matched with earlier entries: each call takes the next
// free one, so the entries must be counted exactly beforehand.
TEST(StoreDerivs, generalParametersAndReactionsTakeANewEntryEachTime) {
  Array1<DERIV_DESCR> o = objects(0, 2, 1);
  // One value per item: 1.5 goes to item 1 and 2.5 to item 2.
  const real16 d[2] = {1.5Q, 2.5Q};
  const std::span<DERIV_DESCR> all(o.data(), 2);
  for (int k = 0; k < 2; ++k)  // the same parameter twice still takes two entries
    StoreParamDerivs(all, std::span<const real16>(d, 2), nBC, nGeneral, false, 3, 1, 3, sp(1, 2, 1), "psi_cca");
  EXPECT_EQ(o(2).General(2).iParamType, 3);
  EXPECT_EQ(o(2).General(2).iSpecies(3), 1);
  EXPECT_EQ(o(2).General(1).Name, "psi_cca");
  EXPECT_BIT_EQ(o(2).General(2).Value, 2.5Q);
  StoreReactionDerivs(all, std::span<const real16>(d, 2), nReactions, 26, 2, 3, "lnkeql_a");
  EXPECT_EQ(o(1).Reaction(1).iReacType, 26);
  EXPECT_EQ(o(1).Reaction(1).iReaction, 0);  // not written
  EXPECT_EQ(o(1).Reaction(1).Name, "lnkeql_a");
  EXPECT_BIT_EQ(o(1).Reaction(1).Value, 1.5Q);
  // Both general entries are taken by the loop above, so asking for another position must stop.
  expectFatalMessage([&] { getPositionGeneral(o(1).General, nGeneral); },
                     {"Error: the last element (2) of the General component",
                      "array has been reached while searching for a position to",
                      "store a new result. Stop in routine getPositionGeneral", "(module Sensitivity_routines)."});
  expectFatalMessage([&] { getPositionReaction(o(1).Reaction, nReactions); },
                     {"Error: the last element (1) of the Reaction component",
                      "array has been reached while searching for a position to",
                      "store a new result. Stop in routine getPositionReaction", "(module Sensitivity_routines)."});
}

// With no entries there is not even a last element to compare with, so this stop has its own
// message, which names the requested pair and coefficient.
TEST(StoreDerivs, anEmptyBCComponentStops) {
  Array1<DERIV_DESCR> o = objects(0, 0, 0);
  expectFatalMessage([&] { getPositionBC(o(1).BC, 0, sp(2, 4), 3); },
                     {"Error: the end the the BC component array has been reached",
                      "without finding a place to store a result for interacting",
                      "cation and anion 2 and 4. The value of iPar", "(which refers to b0, b1, b2, C0, or C1) is 3. Stop",
                      "in routine getPositionBC (module Sensitivity_routines)."});
}

// Point tables whose item i of group g is linear in the displacement with the slope 100 g + i:
// the derivatives filed in each object must be those slopes, 0 where a mask is off.
class GroupDerivs : public testing::Test {
 protected:
  // The item counts passed to the routines. They are smaller than the row counts of the tables, so
  // the objects and not the tables must bound the loops.
  static constexpr int64 NC = 3, NA = 2, NN = 2;
  Sensitivity_routines::PointTables W;
  // Cation 2 and neutral 1 are switched off; their tables still hold nonzero slopes, so a 0 in the
  // objects comes from the mask.
  std::vector<int64> iCat{1, 0, 1}, iAn{1, 1}, iNeut{0, 1};

  // Group and item can be read off the value: group 7, item 3 has the slope 703. A derivative
  // filed in the wrong place is thereby recognised.
  static real16 slope(int g, int64 i) { return 100 * g + static_cast<real16>(i); }

  // Fills the six columns with 0.5 plus slope times displacement. The 0.5 cancels in the
  // differences. The step is read from W.INCR, which must be set before the first call.
  void fill(Array2<real16>& t, int g, int64 rows) {
    t.allocate(rows, 6);
    const real16 d[6] = {-3, -2, -1, 1, 2, 3};
    for (int64 i = 1; i <= rows; ++i)
      for (int64 j = 1; j <= 6; ++j) t(i, j) = 0.5Q + slope(g, i) * d[j - 1] * W.INCR;
  }

  void SetUp() override {
    W.INCR = 1e-4Q;
    // Tables with more rows than items, as the driver's tables have the caller's array sizes.
    fill(W.SpecialValues, 1, 1);
    fill(W.SeawaterValues, 2, 23);
    fill(W.ASWbufferValues, 3, 8);
    fill(W.mCatValues, 4, 50);
    fill(W.mAnValues, 5, 40);
    fill(W.mNeutValues, 6, 45);
    fill(W.lnCatActValues, 7, 50);
    fill(W.lnAnActValues, 8, 40);
    fill(W.lnNeutActValues, 9, 45);
    fill(W.OsmCoeffValues, 10, 1);
    fill(W.lnAwValues, 11, 1);
    W.iCatArray = iCat, W.iAnArray = iAn, W.iNeutArray = iNeut;
    // One entry of each kind per object, so a test can file one B/C set, one general parameter and
    // one reaction before the objects are full.
    nBC = 1, nGeneral = 1, nReactions = 1;
    // Every group but the buffer and the neutral molalities.
    CreateDerivObj(Special_derivs, "Special_derivs", 1, 1, 1, 1);
    CreateDerivObj(Seawater_derivs, "Seawater_derivs", 1, 1, 1, 23);
    CreateDerivObj(mCat_derivs, "mCat_derivs", 1, 1, 1, NC);
    CreateDerivObj(mAn_derivs, "mAn_derivs", 1, 1, 1, NA);
    CreateDerivObj(lnCatAct_derivs, "lnCatAct_derivs", 1, 1, 1, NC);
    CreateDerivObj(lnAnAct_derivs, "lnAnAct_derivs", 1, 1, 1, NA);
    CreateDerivObj(lnNeutAct_derivs, "lnNeutAct_derivs", 1, 1, 1, NN);
    CreateDerivObj(OsmCoeff_derivs, "OsmCoeff_derivs", 1, 1, 1, 1);
    CreateDerivObj(lnAw_derivs, "lnAw_derivs", 1, 1, 1, 1);
  }

  // A group with its number in the slope formula and its mask; a null mask means that every item
  // is expected to have a derivative.
  struct Expect {
    Array1<DERIV_DESCR>* objs;
    int g;
    const std::vector<int64>* mask;
  };
  // Numbers 3 and 6 are missing because SetUp does not create those two groups.
  std::vector<Expect> groups() {
    return {{&Special_derivs, 1, nullptr},    {&Seawater_derivs, 2, nullptr},   {&mCat_derivs, 4, nullptr},
            {&mAn_derivs, 5, nullptr},        {&lnCatAct_derivs, 7, &iCat},     {&lnAnAct_derivs, 8, &iAn},
            {&lnNeutAct_derivs, 9, &iNeut},   {&OsmCoeff_derivs, 10, nullptr},  {&lnAw_derivs, 11, nullptr}};
  }
};

// One call of each kind must reach all created groups and pass over the others, although W holds
// tables for those as well.
TEST_F(GroupDerivs, everyCreatedGroupReceivesTheSlopesOfItsItems) {
  AssignParamDerivs(W, true, 1, 2, 2, sp(2, 1), "beta1", NC, NA, NN, 1, 1);
  AssignParamDerivs(W, false, 9, 1, 2, sp(1, 3), "lambda_nc", NC, NA, NN, 1, 1);
  AssignReactionDerivs(W, 25, 1, 2, "lnkeql_c", NC, NA, NN, 1, 1);
  EXPECT_FALSE(ASWbuffer_derivs.allocated());
  EXPECT_FALSE(mNeut_derivs.allocated());
  for (const Expect& e : groups()) {
    for (int64 i = 1; i <= e.objs->size(); ++i) {
      const DERIV_DESCR& o = (*e.objs)(i);
      // For instance, cation 2 is off in group 7, so 0 is expected there although its table has
      // the slope 702.
      const bool on = !e.mask || (*e.mask)[static_cast<size_t>(i - 1)] == 1;
      const real16 want = on ? slope(e.g, i) : 0;
      const std::string at = "group " + std::to_string(e.g) + " item " + std::to_string(i);
      EXPECT_REL_CLOSE(o.BC(1).Value(2), want, 1e-26Q) << at;
      // The identifying fields are checked for switched-off items too: their entries are filed
      // with the value 0, not left out.
      EXPECT_EQ(o.BC(1).Name(2), "beta1") << at;
      EXPECT_EQ(o.BC(1).iSpecies(1), 2) << at;
      EXPECT_REL_CLOSE(o.General(1).Value, want, 1e-26Q) << at;
      EXPECT_EQ(o.General(1).iParamType, 9) << at;
      EXPECT_REL_CLOSE(o.Reaction(1).Value, want, 1e-26Q) << at;
      EXPECT_EQ(o.Reaction(1).iReacType, 25) << at;
      if (!on) {
        // An exact +0 is required here, not merely a value close to it.
        EXPECT_BIT_EQ(o.General(1).Value, 0.0Q) << at;
      }
    }
  }
}

// The 0 before the last argument switches the osmotic coefficient off. Its entry is still filed
// under its name, with the value 0, and the water activity, whose own switch stays at 1, keeps its
// slope of 1101.
TEST_F(GroupDerivs, anOsmoticCoefficientThatIsNotComputedGetsZero) {
  AssignParamDerivs(W, false, 6, 1, 1, sp(1), "lambda_n2", NC, NA, NN, 0, 1);
  EXPECT_BIT_EQ(OsmCoeff_derivs(1).General(1).Value, 0.0Q);
  EXPECT_EQ(OsmCoeff_derivs(1).General(1).Name, "lambda_n2");
  EXPECT_REL_CLOSE(lnAw_derivs(1).General(1).Value, slope(11, 1), 1e-26Q);
}

} // namespace

// The function objects: distinct alpha values, their g and h functions, and the neutral objects.
#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "activity/Tessel_routines.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

using namespace FUNCTIONOBJECTS_RELATED;
using TestSupport::closingParagraph;
using TestSupport::records;
using TestSupport::runCaptured;

namespace {

// Builds an n1 by n2 array from a list in which the first index runs fastest. The list must hold
// n1 x n2 values: {2, 0, 1.4, 2} for 2 by 2 puts 0 at (2,1) and 1.4 at (1,2).
Array2<real16> Alphas(int64 n1, int64 n2, std::initializer_list<real16> columnMajor) {
  Array2<real16> a;
  a.allocate(n1, n2);
  real16* p = a.data();
  for (real16 v : columnMajor) *p++ = v;
  return a;
}

// Sets the ionic strength and its root together, so that the two module variables always agree.
void SetRootI(real16 rootI) {
  Tessel_routines::SQRTIonstr = rootI;
  Tessel_routines::Ionstr = rootI * rootI;
}

} // namespace

TEST(FunctionObjects, EqualValuesShareOneEntry) {
  COEFFPAIRSPECIESDESCR obj;
  CreatePair(obj, "Alpha_Obj", 2, 3, 6);
  // (1,1) 2, (2,1) 0, (1,2) 2, (2,2) 2, (1,3) 0, (2,3) 2
  FillPairObject(Alphas(2, 3, {2, 0, 2, 2, 0, 2}), obj);
  // The four 2s share one entry, and the zeros get none: their index is 0.
  EXPECT_EQ(obj.nValues, 1);
  EXPECT_BIT_EQ(obj.Values(1), 2.0Q);
  // In the order of the values above.
  const int64 expected[] = {1, 0, 1, 1, 0, 1};
  const int64* e = expected;
  // The second index is the outer loop, so the pointer meets the expected values in the order of
  // the list.
  for (int64 j = 1; j <= 3; ++j)
    for (int64 i = 1; i <= 2; ++i) EXPECT_EQ(obj.iValue(i, j), *e++) << i << "," << j;
}

TEST(FunctionObjects, ValuesWithin2ToMinus112ShareTheFirstOnesEntry) {
  COEFFPAIRSPECIESDESCR obj;
  CreatePair(obj, "Alpha_Obj", 1, 4, 4);
  const real16 a = 1.4Q;
  // In binary128, 2^-112 is the spacing of numbers between 1 and 2, so the second value is the
  // very next one after 1.4 and shares its entry. 1e-30 is some 5000 spacings away and counts as a
  // separate value.
  FillPairObject(Alphas(1, 4, {a, a + 0x1p-112Q, a + 1e-30Q, 2.5Q}), obj);
  ASSERT_EQ(obj.nValues, 3);
  EXPECT_BIT_EQ(obj.Values(1), a);  // the first met keeps its own value
  EXPECT_EQ(obj.iValue(1, 1), 1);
  EXPECT_EQ(obj.iValue(1, 2), 1);
  EXPECT_EQ(obj.iValue(1, 3), 2);
  EXPECT_EQ(obj.iValue(1, 4), 3);
  EXPECT_EQ(FindValue(2.5Q, obj.Values, 3), 3);
  // A value that is not in the list gives 0, which is never a valid entry because entries count
  // from 1.
  EXPECT_EQ(FindValue(3.0Q, obj.Values, 3), 0);
}

TEST(FunctionObjects, GAndHAreTheirFormulasPerPairAndZeroWithoutAlpha) {
  COEFFPAIRSPECIESDESCR obj;
  CreatePair(obj, "Omega_Obj", 2, 2, 4);
  FillPairObject(Alphas(2, 2, {2, 0, 1.4Q, 2}), obj);
  Array2<real16> e, g, h;
  e.allocate(2, 2);
  g.allocate(2, 2);
  h.allocate(2, 2);
  SetRootI(0.8Q);
  CalcGFunc(obj, e, g);
  // For alpha 2 the argument is x = alpha sqrt(I) = 2 x 0.8 = 1.6; for the 1.4 of pair (1,2) it is
  // 1.12.
  const real16 x = 2 * 0.8Q, ex = exp(-x);
  EXPECT_BIT_EQ(e(1, 1), ex);
  EXPECT_REL_CLOSE(g(1, 1), 2 * (1 - (1 + x) * ex) / (x * x), 1e-33Q);
  EXPECT_BIT_EQ(g(2, 2), g(1, 1));
  const real16 x2 = 1.4Q * 0.8Q;
  EXPECT_REL_CLOSE(g(1, 2), 2 * (1 - (1 + x2) * exp(-x2)) / (x2 * x2), 1e-33Q);
  // Pair (2,1) has alpha 0. The exponential would be 1 there, but a pair without alpha must give 0
  // so that its terms vanish.
  EXPECT_BIT_EQ(e(2, 1), 0.0Q);
  EXPECT_BIT_EQ(g(2, 1), 0.0Q);
  CalcHFunc(obj, e, h);
  // At x = 1.6 the numerator is 6 - 5.527 = 0.473, so the subtraction loses about one digit; the
  // tolerance is therefore ten times that of g.
  EXPECT_REL_CLOSE(h(1, 1), (6 - (6 + 6 * x + 3 * x * x + x * x * x) * ex) / (x * x * x * x), 1e-32Q);
  EXPECT_BIT_EQ(h(2, 1), 0.0Q);
  // No ionic strength: every value is 0, not 1.
  SetRootI(0);
  // At x = 0 the formulas would be 0/0. The arrays still hold the results for 0.8, so the zeros
  // below must have been written by these calls.
  CalcGFunc(obj, e, g);
  CalcHFunc(obj, e, h);
  for (int64 i = 1; i <= 2; ++i)
    for (int64 j = 1; j <= 2; ++j) {
      EXPECT_BIT_EQ(e(i, j), 0.0Q);
      EXPECT_BIT_EQ(g(i, j), 0.0Q);
      EXPECT_BIT_EQ(h(i, j), 0.0Q);
    }
}

TEST(FunctionObjects, NeutralObjectUsesTheNeutralsOwnMolality) {
  COEFFSINGLESPECIESDESCR obj;
  CreateSingle(obj, "Alpha_n2_Obj", 3, 3);
  Array1<real16> alpha, m, e, g;
  alpha.allocate(3);
  m.allocate(3);
  e.allocate(3);
  g.allocate(3);
  alpha(1) = 2;
  alpha(2) = 2;
  alpha(3) = 2;
  m(1) = 0.25Q;
  m(2) = 0;  // absent: no value
  m(3) = 0.25Q;
  FillSingleObject(alpha, obj);
  EXPECT_EQ(obj.nValues, 1);
  SetRootI(0);  // no ionic-strength test for the neutral object
  CalcGFunc_n2(obj, e, g, m);
  // The root is that of the neutral's own molality, sqrt(0.25) = 0.5, so x = 1 although the ionic
  // strength is 0.
  const real16 x = 2 * 0.5Q;
  EXPECT_BIT_EQ(e(1), exp(-x));
  EXPECT_REL_CLOSE(g(1), 2 * (1 - (1 + x) * exp(-x)) / (x * x), 1e-33Q);
  EXPECT_BIT_EQ(e(2), 0.0Q);
  EXPECT_BIT_EQ(g(2), 0.0Q);
}

// The objects belong to the module and are created once. The first call must succeed and the
// second must stop the run, naming the object it was given.
TEST(FunctionObjects, CreatingAnObjectTwiceStops) {
  const auto pair = runCaptured([] {
    CreatePair(Alpha_Obj, "Alpha_Obj", 2, 2, 4);
    CreatePair(Alpha_Obj, "Alpha_Obj", 2, 2, 4);
  });
  EXPECT_EQ(pair.exitCode, 1);
  EXPECT_EQ(pair.console, records({"", " Error: parameterised derived type Alpha_Obj is already",
                                   " allocated. This should not occur. Stop in routine ", " CreatePair."}) +
                              closingParagraph());
  const auto single = runCaptured([] {
    CreateSingle(Alpha_n2_Obj, "Alpha_n2_Obj", 2, 2);
    CreateSingle(Alpha_n2_Obj, "Alpha_n2_Obj", 2, 2);
  });
  EXPECT_EQ(single.exitCode, 1);
  EXPECT_EQ(single.console, records({"", " Error: parameterised derived type Alpha_n2_Obj is already",
                                     " allocated. This should not occur. Stop in routine ", " CreateSingle."}) +
                                closingParagraph());
}

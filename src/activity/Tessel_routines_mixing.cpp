// Tessel_routines_mixing.cpp
// Unsymmetrical mixing: which pairs of unlike charges a composition needs, and their E-theta
// and E-theta' values.
#include "activity/Tessel_routines.hpp"

#include "activity/DHConstant_routines.hpp"
#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "core/CreateArray_routines.hpp"
#include "species/ParamArrays_routines.hpp"

namespace Tessel_routines {

using namespace Tessel_related;
using namespace ParamArrays_routines;
using namespace FUNCTIONOBJECTS_RELATED;
using CreateArray_routines::CreateArray;
using DHConstant_routines::Aphi;

namespace {

// Arguments, J and J' of the last E-theta pair (x12, x11, x22); read by nothing else.
real16 xJ[3], J[3], dJ[3];

// J and J' by the product of two charges at the argument scale JScale = 6 Aphi sqrt(I): J depends
// on x = product * scale alone, so pairs of charges that share a product, and repeated evaluations
// at one ionic strength and temperature, reuse the values. A new scale forgets them all.
constexpr int64 nJProducts = 36;
real16 JScale = -1;
bool lJKnown[nJProducts + 1];
real16 JKnown[nJProducts + 1], dJKnown[nJProducts + 1];

void JOfProduct(int64 product, const real16& s, real16& x, real16& Jx, real16& dJx) {
  x = static_cast<real16>(product) * s;
  const bool lKept = product >= 1 && product <= nJProducts;
  if (lKept && lJKnown[product]) {
    Jx = JKnown[product];
    dJx = dJKnown[product];
    return;
  }
  const real16 xp = 0.012Q * pow(x, 0.528Q);
  const real16 A = (4.581Q * pow(x, -0.7237Q)) * exp(-xp);
  const real16 D = 4 + A;
  const real16 rD = 1 / D;
  Jx = x * rD;
  dJx = (D + A * (0.528Q * xp - (-0.7237Q))) * (rD * rD);
  if (!lKept) return;
  lJKnown[product] = true;
  JKnown[product] = Jx;
  dJKnown[product] = dJx;
}

} // namespace

// ------------------------------------------------------------------------------------------
// Unsymmetrical mixing: Pitzer's approximation of the J integral,
// J(x) = x / (4 + 4.581 x^-0.7237 exp(-0.012 x^0.528)).

void SetUnsymIdArray(Array2<int64>& UnsymId, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray) {
  UnsymId.fill(0);
  // A pair of unlike charges is needed when both ions are present, or when one is wanted and the
  // other present.
  for (int64 i = 1; i <= NC - 1; ++i)
    for (int64 j = i + 1; j <= NC; ++j) {
      const int64 zi = iCatCHRG(i), zj = iCatCHRG(j);
      if (zi == zj) continue;
      if ((lCation(i) && lCation(j)) || (iCatArray(i) == 1 && lCation(j)) || (iCatArray(j) == 1 && lCation(i)))
        UnsymId(zi < zj ? zi : zj, zi < zj ? zj : zi) = 1;
    }
  for (int64 i = 1; i <= NA - 1; ++i)
    for (int64 j = i + 1; j <= NA; ++j) {
      const int64 zi = iAnCHRG(i), zj = iAnCHRG(j);
      if (zi == zj) continue;
      if ((lAnion(i) && lAnion(j)) || (iAnArray(i) == 1 && lAnion(j)) || (iAnArray(j) == 1 && lAnion(i)))
        UnsymId(zi < zj ? zi : zj, zi < zj ? zj : zi) = 1;
    }
}

void CreateEThetaArrays(int64 maxZ) {
  CreateArray(EThetaCalc, "EThetaCalc(iz1,iz2)", maxZ, maxZ);
  CreateArray(EdThetaCalc, "EdThetaCalc(iz1,iz2)", maxZ, maxZ);
}

void CalcETheta(int64 z1, int64 z2, real16& ETheta, real16& EdTheta) {
  if (z1 == z2 || !(SQRTIonstr > 0)) {
    ETheta = 0;
    EdTheta = 0;
    return;
  }
  const real16 s = (6 * Aphi) * SQRTIonstr;
  if (!(s == JScale)) {
    JScale = s;
    for (bool& l : lJKnown) l = false;
  }
  JOfProduct(z1 * z2, s, xJ[0], J[0], dJ[0]);
  JOfProduct(z1 * z1, s, xJ[1], J[1], dJ[1]);
  JOfProduct(z2 * z2, s, xJ[2], J[2], dJ[2]);
  const real16 q = ((0.125Q * static_cast<real16>(z1)) * static_cast<real16>(z2)) * Ionstr_rcp;
  ETheta = q * ((2 * J[0] - J[1]) - J[2]);
  EdTheta = (q * Ionstr_rcp) * (xJ[0] * dJ[0] - 0.5Q * (xJ[1] * dJ[1] + xJ[2] * dJ[2])) - ETheta * Ionstr_rcp;
}

} // namespace Tessel_routines

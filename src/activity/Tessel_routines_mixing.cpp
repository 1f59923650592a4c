// Tessel_routines_mixing.cpp
// Unsymmetrical mixing: which pairs of unlike charges a composition needs, and their E-theta
// and E-theta' values.
#include "activity/Tessel_routines.hpp"

#include <cmath>
#include <type_traits>

#include "activity/DHConstant_routines.hpp"
#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "core/CreateArray_routines.hpp"
#include "core/QuadArith.hpp"
#include "species/ParamArrays_routines.hpp"

namespace Tessel_routines {

using namespace Tessel_related;
using namespace ParamArrays_routines;
using namespace FUNCTIONOBJECTS_RELATED;
using CreateArray_routines::CreateArray;
// pow and exp of both number types.
using ::exp;
using ::pow;
using std::exp;
using std::pow;

namespace {

constexpr real16 kJExpA = 0.528Q, kJExpB = -0.7237Q;

//! product^0.528 and product^-0.7237 of the charge products that J keeps.
struct ProductPowers {
  real16 a[Core<real16>::nJProducts + 1], b[Core<real16>::nJProducts + 1];
};
const ProductPowers& productPowers() {
  static const ProductPowers p = [] {
    ProductPowers q{};
    for (int64 n = 1; n <= Core<real16>::nJProducts; ++n) {
      q.a[n] = pow(static_cast<real16>(n), kJExpA);
      q.b[n] = pow(static_cast<real16>(n), kJExpB);
    }
    return q;
  }();
  return p;
}

// s^0.528 and s^-0.7237 of the last scale s of the binary128 J.
real16 sPowScale = -1, sPowA = 0, sPowB = 0;

} // namespace

template <typename Num>
void Core<Num>::JOfProduct(int64 product, const Num& s, Num& x, Num& Jx, Num& dJx) {
  x = static_cast<Num>(product) * s;
  const bool lKept = product >= 1 && product <= nJProducts;
  if (lKept && lJKnown[product]) {
    Jx = JKnown[product];
    dJx = dJKnown[product];
    return;
  }
  Num xa, xb, ex;
  if constexpr (std::is_same_v<Num, real16>) {
    // x^a = product^a s^a: two fast logarithm-exponential pairs per scale, the product's powers
    // from a table, so that each product costs one exponential.
    if (!(s == sPowScale)) {
      const real16 ls = QuadArith::log(s);
      sPowScale = s;
      sPowA = QuadArith::exp(kJExpA * ls);
      sPowB = QuadArith::exp(kJExpB * ls);
    }
    const real16 p = static_cast<real16>(product);
    xa = (lKept ? productPowers().a[product] : pow(p, kJExpA)) * sPowA;
    xb = (lKept ? productPowers().b[product] : pow(p, kJExpB)) * sPowB;
    ex = QuadArith::exp(-(Num(0.012Q) * xa));
  } else {
    xa = pow(x, Num(0.528Q));
    xb = pow(x, -Num(0.7237Q));
    ex = exp(-(Num(0.012Q) * xa));
  }
  const Num xp = Num(0.012Q) * xa;
  const Num A = (Num(4.581Q) * xb) * ex;
  const Num D = 4 + A;
  const Num rD = 1 / D;
  Jx = x * rD;
  dJx = (D + A * (Num(0.528Q) * xp - (-Num(0.7237Q)))) * (rD * rD);
  if (!lKept) return;
  lJKnown[product] = true;
  JKnown[product] = Jx;
  dJKnown[product] = dJx;
}

// ------------------------------------------------------------------------------------------
// Unsymmetrical mixing: Pitzer's approximation of the J integral,
// J(x) = x / (4 + 4.581 x^-0.7237 exp(-0.012 x^0.528)).

void SetUnsymIdArray(Array2<int64>& UnsymId, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray) {
  Core<real16>::SetUnsymId(UnsymId, iCatArray, iAnArray);
}

void CreateEThetaArrays(int64 maxZ) {
  CreateArray(EThetaCalc, "EThetaCalc(iz1,iz2)", maxZ, maxZ);
  CreateArray(EdThetaCalc, "EdThetaCalc(iz1,iz2)", maxZ, maxZ);
}

template <typename Num>
void Core<Num>::CalcETheta(int64 z1, int64 z2, Num& ETheta, Num& EdTheta) {
  if (z1 == z2 || !(SQRTIonstr > 0)) {
    ETheta = 0;
    EdTheta = 0;
    return;
  }
  const Num s = (6 * Aphi) * SQRTIonstr;
  if (!(s == JScale)) {
    JScale = s;
    for (bool& l : lJKnown) l = false;
  }
  JOfProduct(z1 * z2, s, xJ[0], J[0], dJ[0]);
  JOfProduct(z1 * z1, s, xJ[1], J[1], dJ[1]);
  JOfProduct(z2 * z2, s, xJ[2], J[2], dJ[2]);
  const Num q = ((Num(0.125Q) * static_cast<Num>(z1)) * static_cast<Num>(z2)) * Ionstr_rcp;
  ETheta = q * ((2 * J[0] - J[1]) - J[2]);
  EdTheta = (q * Ionstr_rcp) * (xJ[0] * dJ[0] - Num(0.5Q) * (xJ[1] * dJ[1] + xJ[2] * dJ[2])) - ETheta * Ionstr_rcp;
}

void CalcETheta(int64 z1, int64 z2, real16& ETheta, real16& EdTheta) { Core<real16>::CalcETheta(z1, z2, ETheta, EdTheta); }

template void Core<real16>::JOfProduct(int64, const real16&, real16&, real16&, real16&);
template void Core<double>::JOfProduct(int64, const double&, double&, double&, double&);
template void Core<real16>::CalcETheta(int64, int64, real16&, real16&);
template void Core<double>::CalcETheta(int64, int64, double&, double&);

} // namespace Tessel_routines

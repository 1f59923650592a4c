// DerivCheck_routines.cpp
#include "activity/DerivCheck_routines.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"

namespace DerivCheck_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Tessel_routines::nContribs;

namespace {

// The weights in SetCalc and the sizes of GexAtPoints and GexContribAtPoints are written for six
// points, so this number cannot be changed alone.
constexpr int64 nPoints = 6;

// Molality of the species under test in the caller's arrays.
const real16& SpeciesMolality(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                              int64 iSpecies, int64 iType) {
  // A type other than 1 or 2 reads the neutrals, so type 0 (water) must be handled before this is
  // called.
  return iType == 1 ? mCat(iSpecies) : (iType == 2 ? mAn(iSpecies) : mNeut(iSpecies));
}

// Chooses the step h and sets the shared DerivMethod, which SetPointMolalities reads to place the
// points and SetCalc to pick the weights. It must therefore run before both.
void SetDerivStep(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                  int64 iSpecies, int64 iType, real16& h) {
  // For water the step is a fraction of 1 kg: the points run from 0.99997 to 1.00003 kg, and no
  // molality can turn negative.
  if (iType == 0) {
    h = 1e-5Q;
    DerivMethod = "CENTER";
    return;
  }
  const real16 m = SpeciesMolality(mCat, mAn, mNeut, iSpecies, iType);
  // The step is relative, with a floor for dilute species: a molality of 2 gives 2e-5, while 0.01
  // would give 1e-7 and is raised to 1e-6.
  const real16 trial = max(1e-5Q * m, 1e-6Q);
  // The centred points reach down to m - 3h, which must not be negative. With m = 2e-6 and h =
  // 1e-6 it would be -1e-6, so the forward points m to m + 5h serve instead.
  if (m - 3 * trial >= 0) {
    h = trial;
    DerivMethod = "CENTER";
  } else {
    h = 1e-6Q;
    DerivMethod = "FORWARD";
  }
}

// ASSIGN puts point j into the working copies, RESTORE takes it back out.
void SetPointMolalities(Array1<real16>& wCat, Array1<real16>& wAn, Array1<real16>& wNeut, int64 j, const real16& h,
                        real16& Scale, int64 iSpecies, int64 iType, bool lAssign, const Array1<real16>& mCat,
                        const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  Scale = 1;
  if (lAssign) {
    // Centred offsets for j = 1 to 6 are -3, -2, -1, 1, 2, 3; the midpoint is left out because its
    // weight is zero. Forward offsets are 0 to 5, starting at the given composition.
    const int64 offset = DerivMethod == "CENTER" ? (j > nPoints / 2 ? j - nPoints / 2 : j - nPoints / 2 - 1) : j - 1;
    const real16 delta = static_cast<real16>(offset) * h;
    if (iType == 0) {
      // The same solute amounts in 1 + delta kilograms of water.
      Scale = 1 + delta;
      for (int64 i = 1; i <= wCat.extent(); ++i) wCat(i) = mCat(i) / Scale;
      for (int64 i = 1; i <= wAn.extent(); ++i) wAn(i) = mAn(i) / Scale;
      for (int64 i = 1; i <= wNeut.extent(); ++i) wNeut(i) = mNeut(i) / Scale;
    } else if (iType == 1) {
      // The shift is applied to the caller's molality, not to the working copy, so rounding does
      // not build up from point to point.
      wCat(iSpecies) = mCat(iSpecies) + delta;
    } else if (iType == 2) {
      wAn(iSpecies) = mAn(iSpecies) + delta;
    } else {
      wNeut(iSpecies) = mNeut(iSpecies) + delta;
    }
  } else {
    // Restoring copies the original values back instead of subtracting the shift, which returns
    // them exactly.
    if (iType == 0) {
      wCat = mCat;
      wAn = mAn;
      wNeut = mNeut;
    } else if (iType == 1) {
      wCat(iSpecies) = mCat(iSpecies);
    } else if (iType == 2) {
      wAn(iSpecies) = mAn(iSpecies);
    } else {
      wNeut(iSpecies) = mNeut(iSpecies);
    }
  }
}

} // namespace

void SetCalc(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
             const Array1<real16>& mNeut, const int64& iSpecies, const int64& iType, real16& Deriv,
             Array1<real16>& DerivContrib) {
  Array1<real16> wCat = mCat, wAn = mAn, wNeut = mNeut;
  Array1<int64> sCat, sAn, sNeut, iReq, iEmpty;
  Array1<real16> rEmpty;
  sCat.allocate(mCat.extent());
  sAn.allocate(mAn.extent());
  sNeut.allocate(mNeut.extent());
  iReq.allocate(1);
  iReq(1) = 1;
  iEmpty.allocate(0);
  rEmpty.allocate(0);
  // Without this test a type such as 4 would fall into the branches for neutrals in the helpers
  // above.
  if (iType < 0 || iType > 3) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A)", "Error: the species type (", iType,
              ") has not been recognised", "(it should have a value of 0 - 3). Stop in routine SetCalc",
              "(module DerivCheck_routines).");
    FatalStop();
  }
  FixedArray<bool, 10> control;  // temperature and pressure unchanged, no per-species sums
  real16 h = 0, Scale = 1;
  SetDerivStep(mCat, mAn, mNeut, iSpecies, iType, h);
  for (int64 j = 1; j <= nPoints; ++j) {
    if (!GexContribAtPoints(j).allocated()) GexContribAtPoints(j).allocate(nContribs);
    SetPointMolalities(wCat, wAn, wNeut, j, h, Scale, iSpecies, iType, true, mCat, mAn, mNeut);
    // nGexRT receives no temperature, so the core has to be evaluated first, at the same shifted
    // molalities.
    Tessel_routines::CalcPitzerCore(T, P, wCat, wAn, wNeut, sCat, sAn, sNeut, control, iEmpty, rEmpty);
    Tessel_routines::nGexRT(wCat, wAn, wNeut, GexAtPoints(j), iReq, GexContribAtPoints(j));
    if (iType == 0) {
      // Multiplying the value per kilogram by the kilograms of water gives the total for fixed
      // solute amounts, the quantity to be differentiated. The contributions are scaled alike.
      GexAtPoints(j) *= Scale;
      for (int64 k = 1; k <= nContribs; ++k) GexContribAtPoints(j)(k) *= Scale;
    }
    SetPointMolalities(wCat, wAn, wNeut, j, h, Scale, iSpecies, iType, false, mCat, mAn, mNeut);
  }
  // Both formulas share the denominator 60h; the centred weights 45, 9 and 1 stand for 3/4, 3/20
  // and 1/60.
  const real16 denom = 60 * h;
  auto diff = [](const real16& G1, const real16& G2, const real16& G3, const real16& G4, const real16& G5,
                 const real16& G6) -> real16 {
    // The weights add up to zero, so a constant has no derivative. For a function rising by h per
    // point they give 300 - 600 + 600 - 300 + 60 = 60 times h, hence a slope of 1 after the
    // division.
    if (DerivMethod == "FORWARD") return -(137 * G1) + 300 * G2 - 300 * G3 + 200 * G4 - 75 * G5 + 12 * G6;
    return 45 * (G4 - G3) - 9 * (G5 - G2) + (G6 - G1);
  };
  const auto& G = GexAtPoints;
  Deriv = diff(G(1), G(2), G(3), G(4), G(5), G(6)) / denom;
  const auto& C = GexContribAtPoints;
  // The contributions take the same points and weights as the total, so they can be compared with
  // it term by term. DerivContrib must already be allocated by the caller.
  for (int64 k = 1; k <= nContribs; ++k) DerivContrib(k) = diff(C(1)(k), C(2)(k), C(3)(k), C(4)(k), C(5)(k), C(6)(k));
  for (int64 k = 1; k <= nContribs; ++k) DerivContrib(k) = DerivContrib(k) / denom;
}

} // namespace DerivCheck_routines

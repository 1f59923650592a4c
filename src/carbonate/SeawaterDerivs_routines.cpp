// SeawaterDerivs_routines.cpp
#include "carbonate/SeawaterDerivs_routines.hpp"

#include <span>

#include "carbonate/ASWbuffer_related.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "carbonate/SeawaterProperties_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "species/KeySpecies_routines.hpp"

namespace SeawaterDerivs_routines {

namespace {

//! Element (i, j) of a point table; 0 for an absent species (i = 0), which is never looked up.
real16 at(const Array2<real16>& a, int64 i, int64 j) { return i > 0 ? a(i, j) : 0; }

} // namespace

// Recomputes each seawater quantity from the molalities of one point at a time and stores it in
// the row given by the record's iItem. The lCalc flags come from the unperturbed composition, so
// SetSeawaterItems and SetSeawaterCalcFlags must have run before.
void AssignSeawaterDerivs(real16 T, real16 P, const Array2<real16>& mCatJ, const Array2<real16>& mAnJ,
                          const Array2<real16>& mNeutJ, const Array2<real16>& lnNeutActJ, Array2<real16>& SeawaterJ) {
  using namespace SeawaterProperties_related;
  using namespace KeySpecies_routines;
  // Filling with 1 first means a row that is never written is the same at every point and so shows
  // no change between points.
  SeawaterJ.fill(1);
  // Checked before the loop because at() would return 0 for a missing H+, and the hydrogen
  // concentrations of all three scales are built on that value.
  if (iH < 1) {
    IO::write(FatalStop_routines::iMsgUnit,
              "(/, 1X, 'Error: no H+ ion found (iH is ', I0, ') and the value of', /, 1X, 'pH_F%lCalc is ', L1, "
              "'. This should not occur. Stop in routine', /, 1X, "
              "'AssignSeawaterDerivs (module SeawaterDerivs_routines).')",
              iH, pH_F.lCalc);
    FatalStop_routines::FatalStop();
  }
  const int64 Jmax = SeawaterJ.extent(2);
  // Two conditions guard the store: the record is computed, and it has a row. KStar_T(6), for
  // example, has item 0 and must not be used as an index. The value is an argument and so is
  // evaluated before either test.
  auto put = [&](const SeawaterProperty& r, int64 j, real16 v) {
    if (r.lCalc && r.iItem != 0) SeawaterJ(r.iItem, j) = v;
  };
  for (int64 j = 1; j <= Jmax; ++j) {
    auto cat = [&](int64 i) { return at(mCatJ, i, j); };
    auto an = [&](int64 i) { return at(mAnJ, i, j); };
    auto neut = [&](int64 i) { return at(mNeutJ, i, j); };

    const real16 H_F = cat(iH);
    // The total scale adds HSO4 to free H+, and the seawater scale adds HF as well. With H+ 6e-9
    // and HSO4 2e-9, H_T is 8e-9, so pH_T is about 8.097 against a pH_F of about 8.222.
    const real16 H_T = pH_T.lCalc ? H_F + an(iHSO4) : 0;
    const real16 H_SW = pH_SW.lCalc ? (H_F + an(iHSO4)) + neut(iHF) : 0;
    const real16 OH_T = an(iOH) + cat(iMgOH);
    // Ion pairs count towards the total of each partner: CaCO3 enters both Ca_T and CO3_T, and CaF
    // both Ca_T and F_T. A pair the system lacks adds 0.
    const real16 Ca_T = (cat(iCa) + cat(iCaF)) + neut(iCaCO3);
    const real16 F_T = (an(iF) + cat(iMgF)) + cat(iCaF);
    const real16 CO3_T = ((an(iCO3) + neut(iMgCO3)) + neut(iCaCO3)) + neut(iSrCO3);

    // When the total scale is not computed, H_T is 0 and the logarithm is infinite, but put drops
    // it because lCalc is false.
    put(pH_T, j, -log10(H_T));
    put(pH_SW, j, -log10(H_SW));
    put(pH_F, j, -log10(H_F));
    // The CO2(aq) activity: K_H depends on T alone, so its relative change is that of fCO2.
    if (pCO2.lCalc || fCO2.lCalc) {
      // The activity table is indexed directly, without at(). That holds because lCalc of pCO2 and
      // fCO2 requires CO2 to be present with a positive molality.
      const real16 a = neut(iCO2) * exp(lnNeutActJ(iCO2, j));
      put(pCO2, j, a);
      put(fCO2, j, a);
    }
    put(DIC, j, (an(iHCO3) + CO3_T) + neut(iCO2));
    if (TotAlk.lCalc) {
      const auto column = [&](const Array2<real16>& a) {
        // Views column j in place, relying on the table being stored column by column: with 20
        // rows, column 3 starts at element 40. The span covers the full row extent, which may
        // exceed the number of species.
        return std::span<const real16>(a.data() + (j - 1) * a.extent(1), static_cast<size_t>(a.extent(1)));
      };
      put(TotAlk, j, SeawaterProperties_routines::TotalAlkalinity(column(mCatJ), column(mAnJ), column(mNeutJ)));
    }

    // The constants from the hydrogen concentration of each scale directly.
    const FixedArray<SeawaterProperty, 6>* scales[3] = {&KStar_T, &KStar_SW, &KStar_F};
    // The order must match that of scales, since both are read with the same index s.
    const real16 H_s[3] = {H_T, H_SW, H_F};
    for (int s = 0; s < 3; ++s) {
      const FixedArray<SeawaterProperty, 6>& K = *scales[s];
      const real16 H = H_s[s];
      // The flag is tested here as well as in put because the quotient is worked out before put is
      // entered, and its divisor may be 0 for a constant that is not computed. With H 8e-9, HCO3
      // 0.0018 and CO2 0.00001 the result is 1.44e-6.
      if (K(1).lCalc) put(K(1), j, (H * an(iHCO3)) / neut(iCO2));
      if (K(2).lCalc) put(K(2), j, (H * CO3_T) / an(iHCO3));
      if (K(3).lCalc) put(K(3), j, (H * an(iBOH4)) / neut(iBOH3));
      if (K(4).lCalc) put(K(4), j, H * OH_T);
      if (K(5).lCalc) put(K(5), j, (H * F_T) / neut(iHF));
      if (K(6).lCalc) put(K(6), j, (H * an(iSO4)) / an(iHSO4));
    }
    put(Ca_CO3, j, Ca_T * CO3_T);
  }
}

// Follows the same pattern as the seawater items, but has no stop for a missing H+ and no test for
// item 0: a record with lCalc set must have a valid row number.
void AssignASWbufferDerivs(real16 T, real16 P, const Array2<real16>& mCatJ, const Array2<real16>& mAnJ,
                           const Array2<real16>& mNeutJ, const Array1<real16>& OsmCoeffJ,
                           const Array1<real16>& lnAwJ, const Array2<real16>& lnCatActJ,
                           const Array2<real16>& lnAnActJ, Array2<real16>& BufferJ) {
  using namespace ASWbuffer_related;
  using namespace KeySpecies_routines;
  BufferJ.fill(1);
  const int64 Jmax = BufferJ.extent(2);
  for (int64 j = 1; j <= Jmax; ++j) {
    const real16 mH = at(mCatJ, iH, j), mCl = at(mAnJ, iCl, j), mSO4 = at(mAnJ, iSO4, j), mOH = at(mAnJ, iOH, j),
                 mHSO4 = at(mAnJ, iHSO4, j), mTrisH = at(mCatJ, iTrisH, j), mTris = at(mNeutJ, iTris, j);
    // Takes a function rather than a value, so nothing is evaluated for a record that is not
    // computed. This matters for E - E0, which indexes the activity tables directly with iH and
    // iCl.
    auto put = [&](const ASWbufferProperty& r, auto value) {
      if (r.lCalc) BufferJ(r.iItem, j) = value();
    };
    put(ASW_OsmCoeff, [&] { return OsmCoeffJ(j); });
    put(ASW_lnAw, [&] { return lnAwJ(j); });
    // The constants are stored as natural logarithms, unlike the pH rows, which use base 10.
    put(ASW_lnK_H2O, [&] { return log(mH * mOH); });
    put(ASW_pH_F, [&] { return -log10(mH); });
    put(ASW_pH_T, [&] { return -log10(mH + mHSO4); });
    put(ASW_E_E0, [&] { return EMinusE0(T, mH, mCl, lnCatActJ(iH, j), lnAnActJ(iCl, j)); });
    put(ASW_lnK_TrisH, [&] { return log((mH * mTris) / mTrisH); });
    put(ASW_lnK_HSO4, [&] { return log((mH * mSO4) / mHSO4); });
  }
}

} // namespace SeawaterDerivs_routines

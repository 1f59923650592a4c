// Tessel_routines.cpp
// The one-time set-up of the core, the ionic strength, the molality products and the core
// driver.
#include "activity/Tessel_routines.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "activity/DHConstant_routines.hpp"
#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "core/CreateArray_routines.hpp"
#include "core/QuadArith.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "params/ParamEquations_routines.hpp"
#include "species/ParamArrays_routines.hpp"

namespace Tessel_routines {

using namespace Tessel_related;
using namespace ParamArrays_routines;
using namespace FUNCTIONOBJECTS_RELATED;
// sqrt of both number types: the standard one for the double instance.
using ::sqrt;
using std::sqrt;
using CreateArray_routines::CreateArray;

// ------------------------------------------------------------------------------------------
// Set-up and ionic strength

void SetChargeArrays(int64 NC, int64 NA) {
  // Integer charges serve as array indices and in equality tests, the real ones in the sums.
  // Rounding to nearest keeps a charge stored as 1.999... at 2, where a plain cast would truncate
  // it to 1.
  for (int64 i = 1; i <= NC; ++i) {
    iCatCHRG(i) = static_cast<int64>(llroundq(CatCHRG(i)));
    CatCHRGSqr(i) = CatCHRG(i) * CatCHRG(i);
  }
  // Anion charges enter as positive magnitudes: their rounded values index the charge-pair arrays
  // from 1, and the charge sum adds them with the same sign as those of the cations.
  for (int64 i = 1; i <= NA; ++i) {
    iAnCHRG(i) = static_cast<int64>(llroundq(AnCHRG(i)));
    AnCHRGSqr(i) = AnCHRG(i) * AnCHRG(i);
  }
}

// One pass over the present species gives the sums of m z, m z^2 and m. The flags lCation, lAnion
// and lNeutral must already match the molalities; Evaluate sets them just before its call. For a
// cation of charge 2 at m = 1 with an anion of charge 1 at m = 2, ZFunc = 2 + 2 = 4, Ionstr = (4 +
// 2) / 2 = 3 and SumMol = 3.
template <typename Num>
void Core<Num>::CalcIonicStrength(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut) {
  ZFunc = 0;
  Ionstr = 0;
  SumMol = 0;
  for (int64 i = 1; i <= NC; ++i) {
    if (!lCation(i)) continue;
    ZFunc = add(ZFunc, mul(mCat(i), CatCHRG(i)));
    Ionstr = add(Ionstr, mul(mCat(i), CatCHRGSqr(i)));
    SumMol = add(SumMol, mCat(i));
  }
  for (int64 i = 1; i <= NA; ++i) {
    if (!lAnion(i)) continue;
    ZFunc = add(ZFunc, mul(mAn(i), AnCHRG(i)));
    Ionstr = add(Ionstr, mul(mAn(i), AnCHRGSqr(i)));
    SumMol = add(SumMol, mAn(i));
  }
  // Neutrals carry no charge, so they count in the total molality but leave ZFunc and Ionstr
  // alone.
  for (int64 i = 1; i <= NN; ++i)
    if (lNeutral(i)) SumMol = add(SumMol, mNeut(i));
  // Up to here Ionstr holds the full sum of m z^2; the half is applied once at the end. With no
  // ions present the reciprocal is set to 0, which avoids a division by zero and leaves no value
  // of an earlier composition behind.
  if (Ionstr > 0) {
    Ionstr = Num(0.5Q) * Ionstr;
    SQRTIonstr = sqrt(Ionstr);
    Ionstr_rcp = 1 / Ionstr;
  } else {
    SQRTIonstr = 0;
    Ionstr_rcp = 0;
  }
}

// Entry point for callers in binary128. It relies on the presence flags as they stand and does not
// derive them from the molalities given.
void CalcIonicStrength(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  Core<real16>::CalcIonicStrength(mCat, mAn, mNeut);
}

// ------------------------------------------------------------------------------------------
// Molality products

void CreateProductArrays(int64 NC, int64 NA, int64 NN) {
  // These conditions are the same as those in CalcProducts, which fills the arrays without testing
  // whether they exist. A change to one set of conditions has to be made in the other too.
  if (IonsPresent) {
    CreateArray(CA_product, "CA_product(ca)", NC, NA);
    CreateArray(CC_product, "CC_product(cc)", NC, NC);
    CreateArray(AA_product, "AA_product(aa)", NA, NA);
  }
  if (NeutralsPresent) CreateArray(NN_product, "NN_product(nn)", NN, NN);
  // In both mixed arrays the neutral is the first index and the ion the second, here and in
  // CalcProducts.
  if (IonsPresent && NeutralsPresent) {
    CreateArray(NC_product, "NC_product(nc)", NN, NC);
    CreateArray(NA_product, "NA_product(na)", NN, NA);
  }
}

// Each array is cleared first and then written only for pairs whose species are both present, so a
// species that has dropped out since the last evaluation leaves zeros and not its old products.
template <typename Num>
void Core<Num>::CalcProducts(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut) {
  if (IonsPresent) {
    CA_product.fill(0);
    CC_product.fill(0);
    AA_product.fill(0);
    for (int64 a = 1; a <= NA; ++a) {
      if (!lAnion(a)) continue;
      for (int64 c = 1; c <= NC; ++c)
        if (lCation(c)) CA_product(c, a) = mul(mCat(c), mAn(a));
    }
    for (int64 i = 1; i <= NC; ++i) {
      if (!lCation(i)) continue;
      // The inner loop starts at the diagonal, so each unordered pair is multiplied once and
      // mirrored. The diagonal holds the square of a molality: for m = 2 and 3 the array becomes
      // 4, 6, 6, 9. A sum over the full array therefore meets each unlike pair twice.
      for (int64 j = i; j <= NC; ++j) {
        if (!lCation(j)) continue;
        CC_product(i, j) = mul(mCat(i), mCat(j));
        if (j != i) CC_product(j, i) = CC_product(i, j);
      }
    }
    for (int64 i = 1; i <= NA; ++i) {
      if (!lAnion(i)) continue;
      for (int64 j = i; j <= NA; ++j) {
        if (!lAnion(j)) continue;
        AA_product(i, j) = mul(mAn(i), mAn(j));
        if (j != i) AA_product(j, i) = AA_product(i, j);
      }
    }
  }
  if (NeutralsPresent) {
    NN_product.fill(0);
    for (int64 i = 1; i <= NN; ++i) {
      if (!lNeutral(i)) continue;
      for (int64 j = i; j <= NN; ++j) {
        if (!lNeutral(j)) continue;
        NN_product(i, j) = mul(mNeut(i), mNeut(j));
        if (j != i) NN_product(j, i) = NN_product(i, j);
      }
    }
  }
  if (IonsPresent && NeutralsPresent) {
    NC_product.fill(0);
    NA_product.fill(0);
    for (int64 c = 1; c <= NC; ++c) {
      if (!lCation(c)) continue;
      for (int64 n = 1; n <= NN; ++n)
        if (lNeutral(n)) NC_product(n, c) = mul(mNeut(n), mCat(c));
    }
    for (int64 a = 1; a <= NA; ++a) {
      if (!lAnion(a)) continue;
      for (int64 n = 1; n <= NN; ++n)
        if (lNeutral(n)) NA_product(n, a) = mul(mNeut(n), mAn(a));
    }
  }
}

void CalcProducts(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  Core<real16>::CalcProducts(mCat, mAn, mNeut);
}

// ------------------------------------------------------------------------------------------
// The core driver

void SetUpCore(bool lTChanged) {
  // Order matters in this block: arrays and objects are created before they are filled, and the
  // integer charges are set before the maxima that size the charge-pair arrays are taken from
  // them.
  if (lCoreFirstCall) {
    CreateFuncArrays(NC, NA, NN);
    CreateProductArrays(NC, NA, NN);
    CreateFunctionObjects(NC, NA, NN);
    if (IonsPresent) {
      SetChargeArrays(NC, NA);
      // Starting from the smallest integer lets the first ion replace the value whatever its
      // charge.
      maxZ_Cat = INT64_MIN;
      for (int64 i = 1; i <= NC; ++i)
        if (iCatCHRG(i) > maxZ_Cat) maxZ_Cat = iCatCHRG(i);
      maxZ_An = INT64_MIN;
      for (int64 i = 1; i <= NA; ++i)
        if (iAnCHRG(i) > maxZ_An) maxZ_An = iAnCHRG(i);
      // One common maximum serves cations and anions, since both use the same charge-pair arrays:
      // cation charges up to 3 and anion charges up to 2 give 3 by 3 arrays.
      maxZ = maxZ_Cat > maxZ_An ? maxZ_Cat : maxZ_An;
      FillPairObject(Alpha_ca, Alpha_Obj);
      FillPairObject(Alpha2_ca, Alpha2_Obj);
      FillPairObject(Omega_ca, Omega_Obj);
      CreateArray(UnsymIdArray, "UnsymIdArray(iz1,iz2)", maxZ, maxZ);
      CreateEThetaArrays(maxZ);
      if (SymmetricalMixTerms) {
        FillPairObject(Alpha_cc, Alpha_cc_Obj);
        FillPairObject(Alpha_aa, Alpha_aa_Obj);
      }
    }
    if (IonsPresent && NeutralsPresent && ExtendedBinaryParams) {
      FillPairObject(Alpha_nc, Alpha_nc_Obj);
      FillPairObject(Alpha_na, Alpha_na_Obj);
    }
    // Stands outside the ion blocks because these terms depend on neutrals alone and are needed in
    // a system without ions.
    if (NeutralsPresent && ExtendedBinaryParams) FillSingleObject(Alpha_n2, Alpha_n2_Obj);
  } else if (lTChanged && ParamEquations_routines::lAlphaT) {
    // On later calls this is the only object filled again; the others keep the lists from the
    // first call. CalcGFunc reads the list and not Alpha_ca itself, so without the refill a new
    // alpha would have no effect.
    FillPairObject(Alpha_ca, Alpha_Obj);
  }
  // Comes after the objects are filled, because CalcTheta_S takes its alphas from them. The first
  // call is included so that the arrays are set even when the caller reports no temperature
  // change.
  if (IonsPresent && SymmetricalMixTerms && (lTChanged || lCoreFirstCall)) {
    CalcTheta_S(Alpha_cc_Obj, CatCHRGSqr, Theta_cc, Theta_S_cc);
    CalcTheta_S(Alpha_aa_Obj, AnCHRGSqr, Theta_aa, Theta_S_aa);
  }
  // The double instance works on copies of the parameters. Clearing the flag marks those copies as
  // out of date until CopyInputs runs again.
  if (lTChanged || lCoreFirstCall) lInputsCopied = false;
  // Must stay last: the two tests just above still need to know whether this is the first call.
  lCoreFirstCall = false;
}

// Marks which pairs of unlike charges need the electrostatic mixing terms, by charge and not by
// ion, so ion pairs with the same two charges share one calculation. With present cations of
// charge 1, 1 and 2, only entry (1, 2) is set.
template <typename Num>
void Core<Num>::SetUnsymId(Array2<int64>& UnsymId, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray) {
  UnsymId.fill(0);
  // A pair of unlike charges is needed when both ions are present, or when one is wanted and the
  // other present.
  for (int64 i = 1; i <= NC - 1; ++i)
    for (int64 j = i + 1; j <= NC; ++j) {
      const int64 zi = iCatCHRG(i), zj = iCatCHRG(j);
      if (zi == zj) continue;
      // A selected ion at zero molality still needs its terms with the ions that are present. Two
      // absent ions set nothing, even if both are selected. The smaller charge goes first because
      // Evaluate scans only entries with iz1 < iz2.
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

// Runs one evaluation from the molalities to the requested sums. SetUpCore must have run before
// it, and for the double instance the inputs must have been copied as well, since nothing is
// created or filled from parameters here.
template <typename Num>
void Core<Num>::Evaluate(const Array1<Num>& mCat, const Array1<Num>& mAn, const Array1<Num>& mNeut,
                         const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                         const Array1<int64>& iNeutArray, const FixedArray<bool, 10>& CoreFlags, bool) {
  // Presence is decided before everything else because the ionic strength, the products and the
  // charge-pair selection all read these flags. A molality of zero, below zero or NaN fails the
  // test and counts as absent.
  for (int64 i = 1; i <= NC; ++i) lCation(i) = mCat(i) > 0;
  for (int64 i = 1; i <= NA; ++i) lAnion(i) = mAn(i) > 0;
  for (int64 i = 1; i <= NN; ++i) lNeutral(i) = mNeut(i) > 0;

  // Sets SQRTIonstr, which the function evaluations below take as their argument, so it has to
  // come before them.
  CalcIonicStrength(mCat, mAn, mNeut);

  if (IonsPresent) {
    CalcGFunc(Alpha_Obj, expAlpha_ca, gfunc_ca, SQRTIonstr, eWork, fWork);
    CalcGFunc(Alpha2_Obj, expAlpha2_ca, gfunc2_ca, SQRTIonstr, eWork, fWork);
    CalcHFunc(Omega_Obj, expOmega_ca, hfunc_ca, SQRTIonstr, eWork, fWork);
    SetUnsymId(UnsymIdArray, iCatArray, iAnArray);
    // Only the selected charge pairs are computed below. Clearing first keeps pairs that are no
    // longer selected from holding terms of an earlier ionic strength.
    EThetaCalc.fill(0);
    EdThetaCalc.fill(0);
    for (int64 iz1 = 1; iz1 <= maxZ - 1; ++iz1)
      for (int64 iz2 = iz1 + 1; iz2 <= maxZ; ++iz2) {
        if (UnsymIdArray(iz1, iz2) != 1) continue;
        CalcETheta(iz1, iz2, EThetaCalc(iz1, iz2), EdThetaCalc(iz1, iz2));
        // Mirrored so that a reader can look up a pair with its charges in either order.
        EThetaCalc(iz2, iz1) = EThetaCalc(iz1, iz2);
        EdThetaCalc(iz2, iz1) = EdThetaCalc(iz1, iz2);
      }
    if (SymmetricalMixTerms) {
      CalcGFunc(Alpha_cc_Obj, expAlpha_cc, gfunc_cc, SQRTIonstr, eWork, fWork);
      CalcGFunc(Alpha_aa_Obj, expAlpha_aa, gfunc_aa, SQRTIonstr, eWork, fWork);
    }
    if (NeutralsPresent && ExtendedBinaryParams) {
      CalcGFunc(Alpha_nc_Obj, expAlpha_nc, gfunc_nc, SQRTIonstr, eWork, fWork);
      CalcGFunc(Alpha_na_Obj, expAlpha_na, gfunc_na, SQRTIonstr, eWork, fWork);
    }
  }
  // Kept outside the ion block: the argument uses the molality of the neutral itself, not the
  // ionic strength, so it is defined without ions.
  if (NeutralsPresent && ExtendedBinaryParams) CalcGFunc_n2(Alpha_n2_Obj, expAlpha_n, gfunc_n, mNeut);

  CalcProducts(mCat, mAn, mNeut);
  CalcTotals(mCat, mAn, mNeut);

  // Flags 3, 4 and 5 request the cation, anion and neutral sums separately, while the totals above
  // are computed on every evaluation.
  if (CoreFlags(3)) CalcCationSums(mCat, mAn, mNeut, iCatArray);
  if (CoreFlags(4)) CalcAnionSums(mCat, mAn, mNeut, iAnArray);
  if (CoreFlags(5)) CalcNeutralSums(mCat, mAn, mNeut, iNeutArray);
}

namespace {

//! The composition, selections and sums of the core's last evaluation (valid: one since the last
//! ForgetCore).
struct CoreRecord {
  FixedArray<real16, NCmax> mCat;
  FixedArray<real16, NAmax> mAn;
  FixedArray<real16, NNmax> mNeut;
  FixedArray<int64, NCmax> iCat;
  FixedArray<int64, NAmax> iAn;
  FixedArray<int64, NNmax> iNeut;
  real16 T = 0, P = 0;
  // Elements 0, 1 and 2 stand for CoreFlags 3, 4 and 5: whether the cation, anion and neutral sums
  // were computed.
  bool lSums[3] = {false, false, false};
  bool valid = false;
};
CoreRecord LastCore;

// Compares bits and not values, so +0 and -0 count as different and a NaN equals an identical NaN.
// A mismatch merely costs a new evaluation.
bool sameBits(real16 a, real16 b) { return __builtin_memcmp(&a, &b, sizeof(real16)) == 0; }

template <typename Kept, typename Given>
bool sameValues(const Kept& kept, const Given& given, int64 n) {
  for (int64 i = 1; i <= n; ++i)
    if (!sameBits(kept(i), given(i))) return false;
  return true;
}

//! Every species selected in given was selected in kept (selections are 0 or 1).
template <typename Kept>
bool covered(const Kept& kept, const Array1<int64>& given, int64 n) {
  // With kept selections 1, 1, 0 a request for 1, 0, 0 is covered, but 0, 0, 1 is not. A given
  // value other than 0 or 1 is refused, which leads to a new evaluation.
  for (int64 i = 1; i <= n; ++i)
    if (given(i) != 0 && (given(i) != 1 || kept(i) != 1)) return false;
  return true;
}

// Keeps copies of the inputs, not references, so a caller may change its arrays afterwards without
// altering what CoreHolds compares against.
void recordCore(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
                const FixedArray<bool, 10>& CoreFlags) {
  CoreRecord& r = LastCore;
  r.T = T, r.P = P;
  for (int64 i = 1; i <= NC; ++i) r.mCat(i) = mCat(i), r.iCat(i) = iCatArray(i);
  for (int64 i = 1; i <= NA; ++i) r.mAn(i) = mAn(i), r.iAn(i) = iAnArray(i);
  for (int64 i = 1; i <= NN; ++i) r.mNeut(i) = mNeut(i), r.iNeut(i) = iNeutArray(i);
  for (int k = 0; k < 3; ++k) r.lSums[k] = CoreFlags(3 + k);
  r.valid = true;
}

} // namespace

// True when the last evaluation already answers this request: same T, P and molalities to the bit,
// with at least the requested sums and species. A smaller request is accepted, a larger one is
// not. The model parameters are not compared, so after changing them ForgetCore has to be called
// before this test is relied on.
bool CoreHolds(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
               const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
               const FixedArray<bool, 10>& CoreFlags) {
  const CoreRecord& r = LastCore;
  if (!r.valid || lCoreFirstCall || !sameBits(r.T, T) || !sameBits(r.P, P)) return false;
  for (int k = 0; k < 3; ++k)
    if (CoreFlags(3 + k) && !r.lSums[k]) return false;
  return sameValues(r.mCat, mCat, NC) && sameValues(r.mAn, mAn, NA) && sameValues(r.mNeut, mNeut, NN) &&
         covered(r.iCat, iCatArray, NC) && covered(r.iAn, iAnArray, NA) && covered(r.iNeut, iNeutArray, NN);
}

void ForgetCore() { LastCore.valid = false; }

void CalcPitzerCore(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                    const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                    const Array1<int64>& iNeutArray, const FixedArray<bool, 10>& CoreFlags,
                    const Array1<int64>& iUser, const Array1<real16>& User) {
  // CoreFlags(1) carries the news that the temperature changed; set-up has to act on it before the
  // evaluation reads the parameters.
  SetUpCore(CoreFlags(1));
  Core<real16>::Evaluate(mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray, CoreFlags, false);
  // Recorded only after the evaluation, so the record describes results that exist.
  recordCore(T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray, CoreFlags);
  if (DiagnosticFlags_routines::lPrintSumsTotals)
    PrintSumsTotals(T, P, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray);
}

namespace {

//! d given the bounds of q (unallocated with it); true where d was allocated anew.
template <typename T, int R>
bool shapedLike(Array<T, R>& d, const Array<real16, R>& q) {
  // An unallocated source means that the system lacks this interaction class; the copy is released
  // so that both agree.
  if (!q.allocated()) {
    if (d.allocated()) d.deallocate();
    return false;
  }
  bool same = d.allocated();
  // Starts from whether d is allocated, so bounds are not asked of an array that has none. Lower
  // bounds are compared as well as extents, because equal sizes with different bounds would index
  // differently.
  for (int k = 1; k <= R && same; ++k) same = d.lbound(k) == q.lbound(k) && d.extent(k) == q.extent(k);
  if (same) return false;
  int64 lo[R], hi[R];
  for (int k = 1; k <= R; ++k) lo[k - 1] = q.lbound(k), hi[k - 1] = q.ubound(k);
  d.allocateBounds(lo, hi);
  return true;
}

template <typename T, int R>
void copyInto(Array<T, R>& d, const Array<real16, R>& q) {
  shapedLike(d, q);
  if (!q.allocated()) return;
  const real16* from = q.data();
  T* to = d.data();
  // Most coefficients of a model are zeros: those are copied without the library's conversion.
  for (int64 n = 0; n < q.size(); ++n) {
    std::uint64_t w[2];
    __builtin_memcpy(w, from + n, sizeof(w));
    // The shift drops the sign bit, so +0 and -0 both pass; a nonzero upper word then identifies
    // -0 and its sign is kept in the copy. This relies on the low word being stored first.
    const bool zero = w[0] == 0 && (w[1] << 1) == 0;
    to[n] = zero ? (w[1] ? T(-0.0) : T(0)) : QuadArith::toDouble(from[n]);
  }
}

//! The binary128 values each parameter array had when it was last copied: a copy of an
//! unchanged array is skipped (a displaced parameter of the sensitivities changes one array).
struct CopiedInputs {
// The storage is generated from the same parameter list as the copying and the binding below, so a
// parameter added to that list is picked up in all three places.
#define TESSEL_CORE_STORE(A, name) A<real16> name;
  TESSEL_CORE_PARAMS(TESSEL_CORE_STORE)
  Array2<real16> Theta_S_cc, Theta_S_aa;
#undef TESSEL_CORE_STORE
};
CopiedInputs Copied;

template <int R>
bool sameShape(const Array<real16, R>& a, const Array<real16, R>& b) {
  // Two unallocated arrays count as the same shape; the loop is then skipped and bounds are not
  // queried.
  if (a.allocated() != b.allocated()) return false;
  for (int k = 1; k <= R && a.allocated(); ++k)
    if (a.lbound(k) != b.lbound(k) || a.extent(k) != b.extent(k)) return false;
  return true;
}

//! copyInto unless q holds bit for bit what it held at the last copy into d (kept in was).
template <int R>
void copyChanged(Array<double, R>& d, const Array<real16, R>& q, Array<real16, R>& was) {
  // The shape is checked before the memory comparison, which would otherwise read beyond a smaller
  // old copy. An unallocated q fails the test and falls through to copyInto, which releases d.
  if (q.allocated() && d.allocated() && sameShape(q, was) &&
      std::memcmp(q.data(), was.data(), static_cast<size_t>(q.size()) * sizeof(real16)) == 0)
    return;
  copyInto(d, q);
  // The stored copy needs the shape of q before the bytes are written into it.
  shapedLike(was, q);
  if (q.allocated()) std::memcpy(was.data(), q.data(), static_cast<size_t>(q.size()) * sizeof(real16));
}

//! d shaped as q: the per-pair function values are rewritten by every evaluation.
template <int R>
void shapeLike(Array<double, R>& d, const Array<real16, R>& q) {
  // Zeros are written only on a new allocation; an array that already has the right shape is left
  // as it is.
  if (shapedLike(d, q)) d.fill(0);
}

template <typename Obj>
void copyValues(Array1<double>& d, const Obj& o) {
  // An object that was not created yields an empty list, so callers need not check which
  // interaction classes the system has.
  const int64 n = o.allocated ? o.nValues : 0;
  ensureExtent(d, n);
  for (int64 k = 1; k <= n; ++k) d(k) = QuadArith::toDouble(o.Values(k));
}

} // namespace

// Brings the inputs of the double instance up to date with the binary128 ones. It belongs after
// SetUpCore, which creates the source arrays, fills the value lists and computes Theta_S.
void CopyInputs() {
  DoubleInputs& d = DoubleCopies;
#define TESSEL_CORE_COPY(A, name) copyChanged(d.name, Core<real16>::name, Copied.name);
  TESSEL_CORE_PARAMS(TESSEL_CORE_COPY)
#undef TESSEL_CORE_COPY
  copyChanged(d.Theta_S_cc, Core<real16>::Theta_S_cc, Copied.Theta_S_cc);
  copyChanged(d.Theta_S_aa, Core<real16>::Theta_S_aa, Copied.Theta_S_aa);
#define TESSEL_CORE_SHAPE(A, name) shapeLike(d.name, Core<real16>::name);
  TESSEL_CORE_FUNCS(TESSEL_CORE_SHAPE)
#undef TESSEL_CORE_SHAPE
  d.Aphi = static_cast<double>(DHConstant_routines::Aphi);
  // Only the lists of distinct values are converted. The positions in iValue are integers and hold
  // for both number types.
  copyValues(d.AlphaValues, Alpha_Obj), copyValues(d.Alpha2Values, Alpha2_Obj), copyValues(d.OmegaValues, Omega_Obj);
  copyValues(d.AlphaValues_cc, Alpha_cc_Obj), copyValues(d.AlphaValues_aa, Alpha_aa_Obj);
  copyValues(d.AlphaValues_nc, Alpha_nc_Obj), copyValues(d.AlphaValues_na, Alpha_na_Obj);
  copyValues(d.AlphaValues_n2, Alpha_n2_Obj);
  using D = Core<double>;
  // The squares are converted from the binary128 squares and not formed again from rounded
  // charges.
  for (int64 i = 1; i <= NC; ++i) {
    d.CatCHRG(i) = static_cast<double>(CatCHRG(i));
    D::CatCHRGSqr(i) = static_cast<double>(CatCHRGSqr(i));
  }
  for (int64 i = 1; i <= NA; ++i) {
    d.AnCHRG(i) = static_cast<double>(AnCHRG(i));
    D::AnCHRGSqr(i) = static_cast<double>(AnCHRGSqr(i));
  }
  // The shapes of the double instance's own work arrays.
  copyInto(D::EThetaCalc, EThetaCalc), copyInto(D::EdThetaCalc, EdThetaCalc);
  copyInto(D::CA_product, CA_product), copyInto(D::CC_product, CC_product), copyInto(D::AA_product, AA_product);
  copyInto(D::NN_product, NN_product), copyInto(D::NC_product, NC_product), copyInto(D::NA_product, NA_product);
  D::JScale = -1;
  // Set at the end, when every copy has been made; SetUpCore clears it at the next temperature
  // change.
  lInputsCopied = true;
}

// The binary128 instance is bound by reference to the existing arrays, so it needs no copies and
// sees parameter changes at once. The double instance is bound to DoubleCopies and sees them only
// after CopyInputs.
#define TESSEL_CORE_BIND16(A, name) template <> A<real16>& Core<real16>::name = ParamArrays_routines::name;
TESSEL_CORE_PARAMS(TESSEL_CORE_BIND16)
#undef TESSEL_CORE_BIND16
template <> Array2<real16>& Core<real16>::Theta_S_cc = ParamArrays_routines::Theta_S_cc;
template <> Array2<real16>& Core<real16>::Theta_S_aa = ParamArrays_routines::Theta_S_aa;
// The macro name is used again for the function arrays, which live in another namespace; the
// #undef before it permits the new definition.
#define TESSEL_CORE_BIND16(A, name) template <> A<real16>& Core<real16>::name = FUNCTIONOBJECTS_RELATED::name;
TESSEL_CORE_FUNCS(TESSEL_CORE_BIND16)
#undef TESSEL_CORE_BIND16
#define TESSEL_CORE_BIND64(A, name) template <> A<double>& Core<double>::name = DoubleCopies.name;
TESSEL_CORE_PARAMS(TESSEL_CORE_BIND64)
TESSEL_CORE_PERPAIR(TESSEL_CORE_BIND64)
#undef TESSEL_CORE_BIND64
template <> real16& Core<real16>::Aphi = DHConstant_routines::Aphi;
template <> double& Core<double>::Aphi = DoubleCopies.Aphi;
template <> FixedArray<real16, NCmax>& Core<real16>::CatCHRG = Tessel_related::CatCHRG;
template <> FixedArray<double, NCmax>& Core<double>::CatCHRG = DoubleCopies.CatCHRG;
template <> FixedArray<real16, NAmax>& Core<real16>::AnCHRG = Tessel_related::AnCHRG;
template <> FixedArray<double, NAmax>& Core<double>::AnCHRG = DoubleCopies.AnCHRG;


// The template bodies are in this source file, so other translation units can link only to the
// instances generated here. A further member of Core defined in this file and used elsewhere needs
// its own line in this list.
#define TESSEL_CORE_INSTANTIATE(Num)                                                                          \
  template void Core<Num>::CalcIonicStrength(const Array1<Num>&, const Array1<Num>&, const Array1<Num>&);     \
  template void Core<Num>::CalcProducts(const Array1<Num>&, const Array1<Num>&, const Array1<Num>&);          \
  template void Core<Num>::SetUnsymId(Array2<int64>&, const Array1<int64>&, const Array1<int64>&);            \
  template void Core<Num>::Evaluate(const Array1<Num>&, const Array1<Num>&, const Array1<Num>&,               \
                                    const Array1<int64>&, const Array1<int64>&, const Array1<int64>&,         \
                                    const FixedArray<bool, 10>&, bool);
TESSEL_CORE_INSTANTIATE(real16)
TESSEL_CORE_INSTANTIATE(double)
#undef TESSEL_CORE_INSTANTIATE

} // namespace Tessel_routines

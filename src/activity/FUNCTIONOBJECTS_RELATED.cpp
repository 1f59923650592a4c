// FUNCTIONOBJECTS_RELATED.cpp
#include "activity/FUNCTIONOBJECTS_RELATED.hpp"

#include <cmath>
#include <new>
#include <type_traits>

#include "activity/Tessel_routines.hpp"
#include "core/Compare_routines.hpp"
#include "core/CreateArray_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/QuadArith.hpp"
#include "species/Tessel_related.hpp"

namespace FUNCTIONOBJECTS_RELATED {

using CreateArray_routines::CreateArray;
using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
// sqrt of both number types: the standard one for the double instance.
using ::sqrt;
using std::sqrt;

namespace {

//! exp(-x) of the G and H functions: the binary128 instance through the fast exponential, the
//! double instance through the standard one.
template <typename Num>
inline Num expOfMinus(Num x) {
  if constexpr (std::is_same_v<Num, real16>) return QuadArith::exp(-x);
  else return std::exp(-x);
}

// One pair of work arrays serves all the objects, so it only grows, to the largest nMax requested.
// With 3 cations and 5 anions, Alpha_Obj asks for 15 elements and Alpha_aa_Obj later raises this
// to 25. Both arrays are allocated together, so testing one length is enough.
void EnsureWork(int64 nMax) {
  if (eWork.extent() < nMax) {
    eWork.allocate(nMax);
    fWork.allocate(nMax);
  }
}

// Called before any array of the object is touched, so a second creation stops the run and does
// not resize an object in use.
void AlreadyAllocated(std::string_view Name, const char* routine) {
  IO::write(iMsgUnit, "(/, 1X, A, A, A, /, 1X, A, /, 1X, A)", "Error: parameterised derived type ", Name,
            " is already", "allocated. This should not occur. Stop in routine ", routine);
  FatalStop();
}

//! Hands the exponential and the function value of each distinct value (eWork, fWork) to every
//! pair that holds that value.
template <typename Num>
void SpreadToPairs(const COEFFPAIRSPECIESDESCR& Obj, Array2<Num>& expArr, Array2<Num>& fArr, const Array1<Num>& eW,
                   const Array1<Num>& fW) {
  for (int64 j = 1; j <= Obj.nSpecies2; ++j)
    for (int64 i = 1; i <= Obj.nSpecies1; ++i) {
      const int64 k = Obj.iValue(i, j);
      // Index 0 marks a pair without a term. It keeps the zeros that the callers filled in
      // beforehand, and element 0 of the work arrays is never read.
      if (k == 0) continue;
      expArr(i, j) = eW(k);
      fArr(i, j) = fW(k);
    }
}

// g(x) = 2 (1 - (1 + x) e^-x) / x^2
template <typename Num>
inline Num gOf(const Num& x, const Num& e) { return 2 * (1 - (1 + x) * e) / (x * x); }

} // namespace

// nMax is the capacity for distinct values, while iValue has one entry per pair. The index entries
// get their meaning only when the object is filled.
void CreatePair(COEFFPAIRSPECIESDESCR& Obj, std::string_view Name, int64 nSpecies1, int64 nSpecies2, int64 nMax) {
  if (Obj.allocated) AlreadyAllocated(Name, "CreatePair.");
  try {
    Obj.iValue.allocate(nSpecies1, nSpecies2);
    Obj.Values.allocate(nMax);
    EnsureWork(nMax);
  } catch (const std::bad_alloc&) {
    IO::write(iMsgUnit, "(/, 1X, A, A, /, 1X, A, I3, A, I3, A, I3, A, /, 1X, A, I4, A)",
              "Error: unable to allocate parameterised derived type ", Name, "with LEN parameters (", nSpecies1,
              ",", nSpecies2, ",", nMax, "). The value of", "iError is ", int64{1},
              ". Stop in routine CreatePair.");
    FatalStop();
  }
  Obj.nSpecies1 = nSpecies1;
  Obj.nSpecies2 = nSpecies2;
  Obj.nMax = nMax;
  Obj.nValues = 0;
  // Set last, so the flag is true only when the arrays and the extents are in place.
  Obj.allocated = true;
}

// The counterpart of CreatePair for a parameter that belongs to one species, with a
// one-dimensional index.
void CreateSingle(COEFFSINGLESPECIESDESCR& Obj, std::string_view Name, int64 nSpecies, int64 nMax) {
  if (Obj.allocated) AlreadyAllocated(Name, "CreateSingle.");
  try {
    Obj.iValue.allocate(nSpecies);
    Obj.Values.allocate(nMax);
    EnsureWork(nMax);
  } catch (const std::bad_alloc&) {
    IO::write(iMsgUnit, "(/, 1X, A, A, /, 1X, A, I3, A, I3, A, /, 1X, A, I4, A)",
              "Error: unable to allocate parameterised derived type ", Name, "with LEN parameters (", nSpecies, ",",
              nMax, "). The value of", "iError is ", int64{1}, ". Stop in routine CreateSingle.");
    FatalStop();
  }
  Obj.nSpecies = nSpecies;
  Obj.nMax = nMax;
  Obj.nValues = 0;
  Obj.allocated = true;
}

// The presence and extension flags must be final before this call. CreateFuncArrays tests the same
// flags, so each object gets its matching result arrays.
void CreateFunctionObjects(int64 NC, int64 NA, int64 NN) {
  using namespace Tessel_related;
  if (IonsPresent) {
    // The capacity covers the worst case, in which every pair has its own value: 3 cations and 5
    // anions need 15.
    CreatePair(Alpha_Obj, "Alpha_Obj", NC, NA, NC * NA);
    CreatePair(Alpha2_Obj, "Alpha2_Obj", NC, NA, NC * NA);
    CreatePair(Omega_Obj, "Omega_Obj", NC, NA, NC * NA);
    if (SymmetricalMixTerms) {
      CreatePair(Alpha_cc_Obj, "Alpha_cc_Obj", NC, NC, NC * NC);
      CreatePair(Alpha_aa_Obj, "Alpha_aa_Obj", NA, NA, NA * NA);
    }
  }
  if (NeutralsPresent && ExtendedBinaryParams) CreateSingle(Alpha_n2_Obj, "Alpha_n2_Obj", NN, NN);
  if (IonsPresent && NeutralsPresent && ExtendedBinaryParams) {
    CreatePair(Alpha_nc_Obj, "Alpha_nc_Obj", NN, NC, NC * NN);
    CreatePair(Alpha_na_Obj, "Alpha_na_Obj", NN, NA, NA * NN);
  }
}

// Every function gets two arrays, the exponential and the function value, with the shape of the
// index of its object. SpreadToPairs can then address all of them with the same i and j.
void CreateFuncArrays(int64 NC, int64 NA, int64 NN) {
  using namespace Tessel_related;
  if (IonsPresent) {
    CreateArray(expAlpha_ca, "expAlpha(ca)", NC, NA);
    CreateArray(gfunc_ca, "gfunc(ca)", NC, NA);
    CreateArray(expAlpha2_ca, "expAlpha2(ca)", NC, NA);
    CreateArray(gfunc2_ca, "gfunc2(ca)", NC, NA);
    CreateArray(expOmega_ca, "expOmega(ca)", NC, NA);
    CreateArray(hfunc_ca, "hfunc(ca)", NC, NA);
    if (SymmetricalMixTerms) {
      CreateArray(expAlpha_cc, "expAlpha(cc)", NC, NC);
      CreateArray(gfunc_cc, "gfunc(cc)", NC, NC);
      CreateArray(expAlpha_aa, "expAlpha(aa)", NA, NA);
      CreateArray(gfunc_aa, "gfunc(aa)", NA, NA);
    }
  }
  if (ExtendedBinaryParams && NeutralsPresent) {
    CreateArray(expAlpha_n, "expAlpha_n(n)", NN);
    CreateArray(gfunc_n, "gfunc_n(n)", NN);
  }
  if (ExtendedBinaryParams && IonsPresent && NeutralsPresent) {
    CreateArray(expAlpha_nc, "expAlpha_nc(nc)", NN, NC);
    CreateArray(gfunc_nc, "gfunc_nc(nc)", NN, NC);
    CreateArray(expAlpha_na, "expAlpha_na(na)", NN, NA);
    CreateArray(gfunc_na, "gfunc_na(na)", NN, NA);
  }
}

// Linear search of the first n values that returns the position of the first match, or 0 if there
// is none, as for an empty list. The comparison is approximate, so nearly equal values share one
// entry, and the value stored first stands for all of them.
int64 FindValue(const real16& Value, const Array1<real16>& Values, int64 n) {
  for (int64 k = 1; k <= n; ++k)
    if (Compare_routines::ApproxEQ(Value, Values(k))) return k;
  return 0;
}

void SetPairValue(const real16& Value, COEFFPAIRSPECIESDESCR& Obj, int64 i, int64 j) {
  int64 k = FindValue(Value, Obj.Values, Obj.nValues);
  if (k == 0) {
    // The count is raised before use, so positions start at 1 and 0 stays free to mean no term.
    k = ++Obj.nValues;
    Obj.Values(k) = Value;
  }
  Obj.iValue(i, j) = k;
}

// Turns a parameter table into a list of distinct values and an index into it. For the rows (2, 2)
// and (1.4, 0) the list becomes 2, 1.4 and the index rows (1, 1) and (2, 0), so three terms need
// only two exponentials.
void FillPairObject(const Array2<real16>& Param, COEFFPAIRSPECIESDESCR& Obj) {
  // Resetting the count is enough to empty the list, because entries beyond nValues are not read.
  // Starting from zero also keeps the count within the number of pairs.
  Obj.nValues = 0;
  for (int64 i = 1; i <= Obj.nSpecies1; ++i)
    for (int64 j = 1; j <= Obj.nSpecies2; ++j) {
      // Cleared before the test, so that a pair whose parameter has become zero does not keep its
      // index from an earlier filling.
      Obj.iValue(i, j) = 0;
      if (Param(i, j) == 0) continue;  // exactly zero: the pair has no term
      SetPairValue(Param(i, j), Obj, i, j);
    }
}

// Builds the list and index as FillPairObject does, for a table with one parameter per species.
void FillSingleObject(const Array1<real16>& Param, COEFFSINGLESPECIESDESCR& Obj) {
  Obj.nValues = 0;
  for (int64 i = 1; i <= Obj.nSpecies; ++i) {
    Obj.iValue(i) = 0;
    if (Param(i) == 0) continue;
    int64 k = FindValue(Param(i), Obj.Values, Obj.nValues);
    if (k == 0) {
      k = ++Obj.nValues;
      Obj.Values(k) = Param(i);
    }
    Obj.iValue(i) = k;
  }
}

// Evaluates g once per distinct value and then copies the results to the pairs. The work arrays
// come from the caller and must hold at least Obj.nValues elements.
template <typename Num>
void CalcGFunc(const COEFFPAIRSPECIESDESCR& Obj, Array2<Num>& expArr, Array2<Num>& gArr, Num rootI,
               Array1<Num>& eW, Array1<Num>& fW) {
  // Pairs without a term are skipped when the results are spread, so old contents have to be
  // cleared here.
  expArr.fill(0);
  gArr.fill(0);
  // With a zero root the argument x is 0 and g would be 0/0; the arrays are left at zero.
  if (rootI == 0) return;
  for (int64 k = 1; k <= Obj.nValues; ++k) {
    const Num x = static_cast<Num>(Obj.Values(k)) * rootI;
    eW(k) = expOfMinus(x);
    // At a value of 2 and an ionic strength of 1, x = 2 and the exponential is 0.1353, so g = 2 (1
    // - 3 x 0.1353) / 4 = 0.297.
    fW(k) = gOf(x, eW(k));
  }
  SpreadToPairs(Obj, expArr, gArr, eW, fW);
}

// Works as CalcGFunc does, with h(x) = (6 - (6 + 6x + 3x^2 + x^3) e^-x) / x^4 in place of g. At x
// = 2 the bracket is 38, so h = (6 - 38 x 0.1353) / 16, about 0.054.
template <typename Num>
void CalcHFunc(const COEFFPAIRSPECIESDESCR& Obj, Array2<Num>& expArr, Array2<Num>& hArr, Num rootI,
               Array1<Num>& eW, Array1<Num>& fW) {
  expArr.fill(0);
  hArr.fill(0);
  // Here x^4 would be the zero divisor.
  if (rootI == 0) return;
  for (int64 k = 1; k <= Obj.nValues; ++k) {
    const Num x = static_cast<Num>(Obj.Values(k)) * rootI;
    const Num e = expOfMinus(x);
    const Num x2 = x * x;
    const Num x3 = x * x2;
    const Num x4 = x * x3;
    eW(k) = e;
    fW(k) = (6 - (6 + 6 * x + 3 * x2 + x3) * e) / x4;
  }
  SpreadToPairs(Obj, expArr, hArr, eW, fW);
}

// The argument holds the square root of the neutral's own molality, not of the ionic strength. Two
// neutrals with the same parameter therefore still differ, and g is computed per species without
// the work arrays.
template <typename Num>
void CalcGFunc_n2(const COEFFSINGLESPECIESDESCR& Obj, Array1<Num>& expArr, Array1<Num>& gArr,
                  const Array1<Num>& mNeut) {
  expArr.fill(0);
  gArr.fill(0);
  for (int64 j = 1; j <= Obj.nSpecies; ++j) {
    const int64 k = Obj.iValue(j);
    // Written as a negated comparison so that a NaN is skipped along with zero and negative
    // molalities. This keeps the square root real and the divisor x^2 away from zero.
    if (k == 0 || !(mNeut(j) > 0)) continue;
    const Num x = static_cast<Num>(Obj.Values(k)) * sqrt(mNeut(j));
    const Num e = expOfMinus(x);
    expArr(j) = e;
    gArr(j) = gOf(x, e);
  }
}

// Binary128 form that takes the root of the ionic strength from Tessel_routines, so SQRTIonstr
// must already belong to the current composition. It uses the shared work arrays, which the
// creation of the object has made large enough.
void CalcGFunc(const COEFFPAIRSPECIESDESCR& Obj, Array2<real16>& expArr, Array2<real16>& gArr) {
  CalcGFunc(Obj, expArr, gArr, Tessel_routines::SQRTIonstr, eWork, fWork);
}

// The same shortcut for h, with the same need for an up-to-date SQRTIonstr.
void CalcHFunc(const COEFFPAIRSPECIESDESCR& Obj, Array2<real16>& expArr, Array2<real16>& hArr) {
  CalcHFunc(Obj, expArr, hArr, Tessel_routines::SQRTIonstr, eWork, fWork);
}

// The template bodies are in a source file, so callers elsewhere link to the instances made here.
// Another number type would need its own line below.
#define FUNCTIONOBJECTS_INSTANTIATE(Num)                                                                        \
  template void CalcGFunc(const COEFFPAIRSPECIESDESCR&, Array2<Num>&, Array2<Num>&, Num, Array1<Num>&,         \
                          Array1<Num>&);                                                                       \
  template void CalcHFunc(const COEFFPAIRSPECIESDESCR&, Array2<Num>&, Array2<Num>&, Num, Array1<Num>&,         \
                          Array1<Num>&);                                                                       \
  template void CalcGFunc_n2(const COEFFSINGLESPECIESDESCR&, Array1<Num>&, Array1<Num>&, const Array1<Num>&);
FUNCTIONOBJECTS_INSTANTIATE(real16)
FUNCTIONOBJECTS_INSTANTIATE(double)
#undef FUNCTIONOBJECTS_INSTANTIATE

} // namespace FUNCTIONOBJECTS_RELATED

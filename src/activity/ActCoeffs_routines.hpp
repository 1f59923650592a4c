// ActCoeffs_routines.hpp
// Self-tests of the analytic activity model under lCheckEquations: ln(activity coefficient) of
// each selected cation, anion and neutral, and the osmotic coefficient, against numerical
// derivatives of Gex/RT, as a whole and per contribution kind; the listings go to BRN.dia.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace ActCoeffs_routines {

//! Each test takes the entry's composition and selection unchanged and writes its listing.
void CheckCation(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                 const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                 const Array1<int64>& iNeutArray);
void CheckAnion(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                const Array1<int64>& iNeutArray);
void CheckNeutral(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                  const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                  const Array1<int64>& iNeutArray);
void CheckOsmCoeff(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                   const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                   const Array1<int64>& iNeutArray);
//! Lists the n analytic and numerical contributions with their percentage differences.
void PrintContributions(const Array1<real16>& Direct, const Array1<real16>& Numerical, int64 n);

} // namespace ActCoeffs_routines

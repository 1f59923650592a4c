// CheckOutputParams_routines.hpp
// The parameter section of the check listing: every Pitzer parameter of the current system with
// its value at the listing's temperature and pressure and, beside it, the information texts that
// say where it comes from (Fit, Source, d1T, d2T, d1P, d2P, and Sym for the mixing terms).
// Cation-anion pairs are listed when one of their five coefficients is non-zero; every other class
// element by element through its non-zero mask, the neutral classes only while their all-zero
// flag is false. Like species are visited in increasing order of their indexes only.
// Index letters: c cations 1..NC, a anions 1..NA, n neutral species 1..NN (always first).
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "reports/ParamInfo_routines.hpp"

namespace CheckOutputParams_routines {

//! Unit of every table printer; set by PrintAllParameters from its argument.
inline int64 iOutUnit = 0;

//! Display names of one species type (14 characters), element k of the list for species k.
using NameList = std::span<const std::string>;
using ParamInfo_routines::ParamInfo;
using ParamInfo_routines::ParamInfoBC;

//! Writes the section: headings, the information records filled for this T and P, one table per
//! class present, and the notes.
//!   T, P   in  temperature [K] and pressure [atm] of the listing
//!   iUnit  in  unit to write to (iChkUnit from the check listing)
void PrintAllParameters(const real16& T, const real16& P, const int64& iUnit);

//! The cation-anion table: the five coefficients of every pair with one of them non-zero, then
//! alpha, alpha2, omega, the limit and the information texts of the same pairs.
void Print_BC_ca(int64 NC, int64 NA, const Array2<real16>& Beta0, const Array2<real16>& Beta1,
                 const Array2<real16>& Beta2, const Array2<real16>& C0, const Array2<real16>& C1,
                 const Array2<real16>& Alpha, const Array2<real16>& Alpha2, const Array2<real16>& Omega,
                 const Array2<ParamInfoBC>& Info_BC, NameList CatNames, NameList AnNames);

//! The like-ion mixing table (theta of i < j, psi with every ion of the other sign). nLike and
//! NamesLike belong to the like ions, nOther and NamesOther to the other sign. Alpha and
//! ThetaSNonZero are read only while symmetrical mixing is in use.
void Print_ThetaPsi_iij(int64 nLike, int64 nOther, const Array2<real16>& Theta, const Array2<real16>& Alpha,
                        const Array3<real16>& Psi, const Array2<bool>& ThetaNonZero, const Array2<bool>& ThetaSNonZero,
                        const Array3<bool>& PsiNonZero, const Array2<ParamInfo>& InfoTheta,
                        const Array3<ParamInfo>& InfoPsi, NameList NamesLike, NameList NamesOther,
                        std::string_view Title);

// The neutral classes. nIon and IonNames are those of the cations or of the anions.
//! lambda(n, n): the neutral's name twice.
void Print_Lambda_n2(int64 NN, const Array1<real16>& Lambda, const Array1<bool>& NonZero,
                     const Array1<ParamInfo>& Info, NameList NeutNames, std::string_view Title);
//! lambdaStar(n, n) with its alpha: the name once.
void Print_LambdaStar_n2(int64 NN, const Array1<real16>& LambdaStar, const Array1<real16>& Alpha,
                         const Array1<bool>& NonZero, const Array1<ParamInfo>& Info, NameList NeutNames,
                         std::string_view Title);
//! lambda(n1, n2), n1 < n2.
void Print_Lambda_nn(int64 NN, const Array2<real16>& Lambda, const Array2<bool>& NonZero,
                     const Array2<ParamInfo>& Info, NameList NeutNames, std::string_view Title);
//! mu(n, n, n): the name once.
void Print_Mu_n3(int64 NN, const Array1<real16>& Mu, const Array1<bool>& NonZero, const Array1<ParamInfo>& Info,
                 NameList NeutNames, std::string_view Title);
//! mu(n1, n1, n2), n1 < n2.
void Print_Mu_n2n(int64 NN, const Array2<real16>& Mu, const Array2<bool>& NonZero, const Array2<ParamInfo>& Info,
                  NameList NeutNames, std::string_view Title);
//! mu(n1, n2, n3), n1 < n2 < n3.
void Print_Mu_nnn(int64 NN, const Array3<real16>& Mu, const Array3<bool>& NonZero, const Array3<ParamInfo>& Info,
                  NameList NeutNames, std::string_view Title);
//! lambda(n, i), every pair.
void Print_Lambda_ni(int64 NN, int64 nIon, const Array2<real16>& Lambda, const Array2<bool>& NonZero,
                     const Array2<ParamInfo>& Info, NameList NeutNames, NameList IonNames, std::string_view Title);
//! lambdaStar(n, i) with its alpha, every pair.
void Print_LambdaStar_ni(int64 NN, int64 nIon, const Array2<real16>& LambdaStar, const Array2<real16>& Alpha,
                         const Array2<bool>& NonZero, const Array2<ParamInfo>& Info, NameList NeutNames,
                         NameList IonNames, std::string_view Title);
//! eta(n, c, a), every triplet.
void Print_Eta_nca(int64 NN, int64 NC, int64 NA, const Array3<real16>& Eta, const Array3<bool>& NonZero,
                   const Array3<ParamInfo>& Info, NameList NeutNames, NameList CatNames, NameList AnNames,
                   std::string_view Title);
//! mu(n, n, i), every pair.
void Print_Mu_n2i(int64 NN, int64 nIon, const Array2<real16>& Mu, const Array2<bool>& NonZero,
                  const Array2<ParamInfo>& Info, NameList NeutNames, NameList IonNames, std::string_view Title);
//! mu(n1, n2, i), n1 < n2, every ion.
void Print_Mu_nni(int64 NN, int64 nIon, const Array3<real16>& Mu, const Array3<bool>& NonZero,
                  const Array3<ParamInfo>& Info, NameList NeutNames, NameList IonNames, std::string_view Title);
//! nu(n, i, i), every pair.
void Print_Nu_ni2(int64 NN, int64 nIon, const Array2<real16>& Nu, const Array2<bool>& NonZero,
                  const Array2<ParamInfo>& Info, NameList NeutNames, NameList IonNames, std::string_view Title);
//! nu(n, i1, i2), every neutral, i1 < i2.
void Print_Nu_nii(int64 NN, int64 nIon, const Array3<real16>& Nu, const Array3<bool>& NonZero,
                  const Array3<ParamInfo>& Info, NameList NeutNames, NameList IonNames, std::string_view Title);

} // namespace CheckOutputParams_routines

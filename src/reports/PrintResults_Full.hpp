// PrintResults_Full.hpp
// The verbose results of each problem in BRN.rs1: molality, molinity (mol per kg of solution)
// and activity coefficient of every species, the osmotic coefficient, the water activity, the
// ionic strength, the seawater block, the reaction tests and the optimiser's counts. Also holds
// the optimiser's results of the problem that the result files print.
#pragma once
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "species/Tessel_related.hpp"

namespace PrintResults_Full {

// ---- Solver results of the current problem: written by the main program after each solve
// (from iUserActCoeffs(1..4)), read by the verbose results and the column line ----
inline int64 iFailEstimate = 0;  //!< optimiser failure code of the ideal first pass
inline int64 nIterEstimate = 0;  //!< objective-function evaluations of the ideal first pass
inline int64 iFailFinal = 0;     //!< optimiser failure code of the final Pitzer pass
inline int64 nIterFinal = 0;     //!< objective-function evaluations of the final Pitzer pass

//! The table of mean activity coefficients is built but kept out of the results.
constexpr bool lPrintMeanActCoeffs = false;

using CatNameList = FixedArray<std::string, Tessel_related::NCmax>;
using AnNameList = FixedArray<std::string, Tessel_related::NAmax>;
using NeutNameList = FixedArray<std::string, Tessel_related::NNmax>;

//! Writes the block of problem iCount to BRN.rs1.
//!   iCount                     in  problem number
//!   T, P                       in  temperature [K], pressure [atm]
//!   mCat, mAn, mNeut           in  equilibrium molalities [mol/kg], 1..NC, 1..NA, 1..NN
//!   lnCatActArray, lnAnActArray, lnNeutActArray
//!                              in  ln(activity coefficient) of the same species
//!   OsmCoeff, lnAw             in  osmotic coefficient, ln(water activity)
//!   CatDisplayNames, AnDisplayNames, NeutDisplayNames
//!                              in  display names of the species (14-character fields)
//!   NC, NA, NN                 in  numbers of cations, anions, neutral species
void PrintProblemResults(const int64& iCount, const real16& T, const real16& P, const Array1<real16>& mCat,
                         const Array1<real16>& mAn, const Array1<real16>& mNeut, const Array1<real16>& lnCatActArray,
                         const Array1<real16>& lnAnActArray, const Array1<real16>& lnNeutActArray,
                         const real16& OsmCoeff, const real16& lnAw, const CatNameList& CatDisplayNames,
                         const AnNameList& AnDisplayNames, const NeutNameList& NeutDisplayNames, const int64& NC,
                         const int64& NA, const int64& NN);

//! Species 1..n of one type, in groups of four: names, activity coefficients, molalities and
//! molinities [mol/kg of solution] under the trimmed Label. Names is one of the three name lists.
//! An amount too small for its field is written as 0 and noted for the warning (ShownValues_routines).
template <typename NameList>
void PrintSpeciesTable(const std::string& Label, int64 n, const Array1<real16>& m, const Array1<real16>& Molinity,
                       const Array1<real16>& lnAct, const NameList& Names);

//! The osmotic coefficient, the water activity and the ionic strength [mol/kg] of the solution.
void PrintOsmoticData(int64 NC, int64 NA, const real16& OsmCoeff, const real16& lnAw, const Array1<real16>& mCat,
                      const Array1<real16>& mAn);

//! Mean activity coefficient of cation i with anion j, weighted by the neutral salt's formula.
real16 MeanActCoeff(int64 i, int64 j, const Array1<real16>& lnCatActArray, const Array1<real16>& lnAnActArray);

//! The table of mean activity coefficients of every cation with every anion, in groups of four
//! anions.
void PrintMeanActCoeffs(int64 NC, int64 NA, const Array1<real16>& lnCatActArray, const Array1<real16>& lnAnActArray,
                        const CatNameList& CatDisplayNames, const AnNameList& AnDisplayNames);

//! The reaction tests of the problem (ResultInfo_routines), tested reactions only.
void PrintReactionTests();

//! The products of the problem held at the amount floor (ResultInfo_routines): molality as
//! solved, molality at equilibrium (0 when too small for its field, as in PrintSpeciesTable),
//! ln Q - ln K.
void PrintFloorProducts();

//! Failure codes and evaluation counts of the two optimiser passes.
void PrintSolverDetails(int64 iFailFinal, int64 iFailEstimate, int64 nIterFinal, int64 nIterEstimate);

} // namespace PrintResults_Full

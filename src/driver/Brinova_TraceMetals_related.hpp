// Brinova_TraceMetals_related.hpp
// Ten trace metals that a chemical system may hold and their complexes with six ligands: which
// metals and ligands the system has, which of its reactions form a complex of a metal with a
// ligand, the chloride counter-ions of the metals when the composition comes from a salinity,
// and, per solved problem, the free and complexed fraction of each metal.
// Index letters: i metal (1..10), j ligand (1..6), k complex of a (metal, ligand) pair (1..6).
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace Brinova_TraceMetals_related {

constexpr int64 nMetals = 10;
constexpr int64 nLigands = 6;
//! Complexes one (metal, ligand) pair can hold.
constexpr int64 maxComplex = 6;
//! Lines of one problem at most: each metal's free line and one line per ligand.
constexpr int64 maxTraceLines = nMetals * (1 + nLigands);
//! Length of a label of the trace-metal lines.
constexpr int64 TraceLineLength = 50;

//! A metal or ligand of the fixed tables, and whether the current system holds it.
struct TraceSpecies {
  bool lPresent = false;
  std::string Name;   //!< symbol (12-character field)
  int64 iType = 0;    //!< 1 cation (the metals), 2 anion (the ligands)
  int64 iSpecies = 0; //!< position in the system's list of its type; 0 when absent
};
//! The metals AL, CD, CO, CU[2], FE[2], FE[3], MN, NI, PB, ZN and the ligands CL, SO4, HCO3, CO3,
//! OH, F, in this order; filled by SetupTraceMetals.
inline FixedArray<TraceSpecies, nMetals> Metals;
inline FixedArray<TraceSpecies, nLigands> Ligands;

//! Type and position in the system (0 when absent) of a species the rules need.
struct RefSpecies {
  int64 iType = 0;
  int64 iSpecies = 0;
};
//! H+, OH-, Na+, Cl-, CO3 2- and HCO3-; set by SetupTraceMetals.
inline RefSpecies RefH, RefOH, RefNA, RefCL, RefCO3, RefHCO3;

//! One complex of a (metal, ligand) pair: the product of a reaction of the system.
struct TraceComplex {
  std::string ProductName;  //!< symbol of the complex
  int64 iReaction = 0;      //!< position in the system's reaction list
  int64 iTypeProduct = 0;   //!< species type of the complex
  int64 iProduct = 0;       //!< its position in the system's list of its type
  real16 Ratio = 0;         //!< metal atoms per formula unit of the complex
  real16 mBound = 0;        //!< per problem: molality of the metal bound in it [mol/kg water]
};
struct ComplexPair {
  int64 nComplex = 0;
  FixedArray<TraceComplex, maxComplex> Complex;
};
//! The complexes of every (metal i, ligand j) pair, ComplexTable(i, j); built by SetupTraceMetals,
//! mBound rewritten by CalcTraceFractions.
struct ComplexTableType {
  ComplexPair v[nMetals][nLigands];
  ComplexPair& operator()(int64 i, int64 j) {
    BRINOVA_ARRAY_CHECK(1, i, 1, nMetals);
    BRINOVA_ARRAY_CHECK(2, j, 1, nLigands);
    return v[i - 1][j - 1];
  }
};
inline ComplexTableType ComplexTable;

//! Per problem: total molality of each metal, free and bound [mol/kg water].
inline FixedArray<real16, nMetals> Total;
//! Per problem: a complex of the metal is held at the amount floor (the reaction checks' lFloor),
//! so its fractions are not those of equilibrium; set by CalcTraceFractions.
inline FixedArray<bool, nMetals> lMetalAtFloor;
//! Per problem: the metal (1..nMetals) of each line of TraceLines, in their order; set by
//! CalcTraceFractions for its lines.
inline FixedArray<int64, maxTraceLines> TraceLineMetal;
//! The mark of a line of such a metal in the trace-metal file.
constexpr std::string_view FloorMark = "F";
//! Some (metal, ligand) pair has a complex; gates all trace-metal work and the trace-metal file.
inline bool lTrace = false;

//! Finds the metals and ligands of the system and every complexation reaction among its
//! reactions, and sets lTrace. Called once, after the head of BRN.dat is read.
void SetupTraceMetals();

//! Whether reaction iReaction of the reaction list forms a complex of the metal (iTypeMetal,
//! iMetal) with the ligand (iTypeLigand, iLigand), as the ligand's rule requires it to be written:
//! OH as metal + water = complex + H+, HCO3 as metal + H+ + CO3, CO3 as metal + CO3 without H+,
//! any other ligand as a reactant itself. The outputs are the product's type, position and
//! symbol and the ratio of metal atoms; all cleared when it is no complex.
void ComplexReacDetails(int64 iReaction, int64 iTypeMetal, int64 iMetal, int64 iTypeLigand, int64 iLigand,
                        int64& iTypeProduct, int64& iProduct, std::string& ProductName, real16& Ratio,
                        bool& lIsComplex);

//! Adds 1e-8 mol/kg of every metal present, and its charge times that of chloride, to a
//! composition given as a salinity.
void AddTraceCounterIons(Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut);

//! The fractions of a solved problem: for each metal with a non-zero total, one line of its free
//! fraction labelled "<metal> (free)" and one line per ligand with complexes, "<metal> (as
//! <ligand>)", holding the fraction bound by all complexes of that pair. Run after the reaction
//! checks of the problem, whose floor marks it copies to lMetalAtFloor.
//!   mCat, mAn, mNeut  in   equilibrium molalities [mol/kg water]
//!   TraceFrac         out  fractions in column 1 of rows 1, 2, ...; zeroed by the caller
//!   TraceLines        out  labels of those rows (50 characters); blanked by the caller
void CalcTraceFractions(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                        Array2<double>& TraceFrac, Array1<std::string>& TraceLines);

} // namespace Brinova_TraceMetals_related

// CarbonateFix_routines.hpp
// Adjustment of a problem's composition to its fixed carbonate-system values (pH, total
// alkalinity, DIC, CO2(g) as pCO2 or fCO2) for problem types 1 to 11: direct assignment of
// alkalinity and DIC, the bracketed search of an iterated quantity with Ridders' method, the
// solve at a fixed CO2(aq) activity; the report lines of an unsuccessful adjustment and the
// record of the last iteration.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "carbonate/Carbonate_related.hpp"
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace CarbonateFix_routines {

using Carbonate_related::ProblemInfo;

// ---------------------------------------------------------------------------------------------
// State.

//! The fixed-CO2 state of the current problem, set at every call of CarbonateFix and kept for the
//! later solves of the same problem; it lives below the solver (CarbonateSpecies_related), which
//! reads it.
using Carbonate_related::lFixedCO2;
using Carbonate_related::lnCO2aqFixed;

//! The speciation solve, with the arguments of Solve_routines::Tessel_Solve.
using SolveRoutine = void (*)(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn,
                              Array1<real16>& mNeut, Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray,
                              Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw, real16& GexRT,
                              const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                              const Array1<int64>& iNeutArray, const int64& iCalcOsm, const int64& iCalcAw,
                              const int64& iCalcGex, Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs,
                              bool& lSuccess);
//! The solve that every trial and assignment makes; tests replace it by a scripted one.
extern SolveRoutine SpeciationSolve;

//! Number of report lines and their length.
constexpr int64 nMessageLines = 30;
constexpr int64 MessageLength = 80;
//! The report of the last unsuccessful adjustment, 80-character lines held without trailing
//! blanks; blanked and written from line 1 by each report (ErrorHandler, CarbonateAssign), the
//! solver's status lines added as lines 10 to 12; shown by CarbonateFix.
inline FixedArray<std::string, nMessageLines> MessageLines;

//! The fixed properties that CarbonateAssign assigns and their values by slot ("--" and 0 for a
//! slot that is not assigned); written by CarbonateAssign.
inline FixedArray<std::string, 2> AssignedProperty = {{"--", "--"}};
inline FixedArray<real16, 2> AssignedValue = {{0, 0}};

//! The fixed values of the current problem were not reached (the adjustment returned without
//! success): set by every call of CarbonateFix, false in a run of problem type 0. The verbose
//! results say so and the column line's "Err" field carries AdjustFailLetter.
inline bool lAdjustFailed = false;
//! The letter of an unsuccessful adjustment in the "Err" field of BRN.rs2.
constexpr std::string_view AdjustFailLetter = "C";
//! Number of the problem being adjusted, for the messages of the routines below it; set by
//! CarbonateFix.
inline int64 iProblemCount = 0;

//! The first species that the last call of AssignValues would have driven below zero, with that
//! molality; blank when the change was made.
inline std::string NegativeSymbol;
inline real16 NegativeMolality = 0;
//! Bisections that find the limit of the trial values that keep every molality at or above
//! zero, when a step of the bracket search would go beyond it.
constexpr int64 nLimitBisections = 100;

//! The bracket search of the iteration: 0 getBracket (stepping outward from the centre of the
//! range), 1 getBracketSimple (the two ends only).
constexpr int64 iBracketSearch = 0;
//! Number of equal steps across the search range of getBracket.
constexpr int64 nBracketSteps = 10;
//! Ridders' iterations at most.
constexpr int64 nRiddersMax = 50;

//! Summary of the last call of CarbonateSolve (reset at its start; the second pass of a problem
//! overwrites the first). -99 marks a real that was not set.
struct IterationResultsRecord {
  bool lSuccess = false;
  std::string PropertyName = "--";  //!< Property of the iterated slot (15 characters)
  std::string QuantityName = "--";  //!< Quantity of the iterated slot (15 characters)
  int64 iProblemType = 0;
  int64 iCompMode = 0;
  int64 iIter = 0;
  int64 iAssign = 0;
  int64 nCalls = 0;                 //!< trials made
  int64 iExit = 0;                  //!< the exit test 1..6 that ended the iteration; 0 none
  real16 PropertyValue = -99;       //!< target value
  real16 x_LowBound = -99;          //!< search range
  real16 x_HighBound = -99;
  real16 f_LowBound = -99;          //!< fLow after each low-side trial of the bracket search
  real16 f_HighBound = -99;         //!< fHigh after each high-side trial
  real16 xFinal = -99;
  real16 fFinal = -99;
  real16 fFinalScaled = -99;        //!< fFinal x fScale
  real16 fTol = -99;
  real16 TestValue = -99;           //!< the scaled value that met its tolerance at the exit
  real16 TestTol = -99;             //!< that tolerance
};
inline IterationResultsRecord IterationResults;
//! Names of the exit tests 1 to 6.
inline const FixedArray<std::string, 6> TestNames = {
    {"fLow", "fHigh", "fMid", "xNew - zriddr", "fNew", "xHigh - xLow"}};

//! Arguments of SetIterationResults, each optional, in the order of the routine's argument list.
struct IterationResultsFields {
  std::optional<int64> iProblemType{}, iCompMode{}, iIter{}, iAssign{};
  std::optional<std::string> PropertyName{}, QuantityName{};
  std::optional<real16> PropertyValue{}, x_LowBound{}, x_HighBound{}, f_LowBound{}, f_HighBound{};
  std::optional<real16> xFinal{}, fFinal{}, fFinalScaled{}, fTol{};
  std::optional<int64> iExit{};
  std::optional<real16> TestValue{}, TestTol{};
  std::optional<bool> lSuccess{};
  bool lReset = false;  //!< reset the record first
  std::optional<int64> nCalls{};
};

//! The state of a running CarbonateSolve that its bracket search and its reports share.
struct CarbonateSolveState {
  int64 iProblemType = 0, iCompMode = 0;
  int64 iIter = 0, iAssign = 0, iQuantity = 0;
  std::string Property, Quantity;
  real16 fTol = 0, fScale = 0, xTol = 0, xScale = 0;
  FixedArray<real16, 2> X = {{0, 0}};  //!< values of the adjusted quantities by slot
  real16 PropertyValue = 0;
  real16 x_LowBound = 0, x_HighBound = 0;
  real16 xLow = 0, xHigh = 0, fLow = 0, fHigh = 0;
  real16 xMid = 0, fMid = 0, xNew = 0, fNew = 0, zriddr = 0;
  real16 xFinal = 0, fFinal = 0;
  bool lSuccessExact = false, lSuccessBracket = false, lSuccessSolve = true;
  int64 nCalls = 0;  //!< trials so far ("iCall" in the messages)
  bool lSolved = false;       //!< a trial has been solved: the arrays hold its speciation
  bool lNegative = false;     //!< a trial was refused: it would drive a molality below zero
  real16 xNegative = 0;       //!< the last value refused, the species and molality it gave
  std::string SymbolNegative;
  real16 mNegative = 0;
};

// ---------------------------------------------------------------------------------------------
// The adjustment.

//! Adjusts the composition of problem iCount (types 1..11) to its fixed values and leaves the
//! solved composition and its activity results in the arrays, as Tessel_Solve does.
//!   Info            in      problem type, options and fixed values
//!   iCount          in      problem number
//!   T, P            in      [K], [atm]
//!   mCat, mAn, mNeut  in/out  input composition; the adjusted, solved composition [mol/kg]
//!   lnCatActArray .. lnAw   out  ln(activity coefficients), osmotic coefficient, ln a(water)
//!   iUserActCoeffs, UserActCoeffs  passed to the solver (10 elements each)
//!   lSuccess        out     the fixed values were reached
void CarbonateFix(const ProblemInfo& Info, const int64& iCount, const real16& T, const real16& P,
                  Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut, Array1<real16>& lnCatActArray,
                  Array1<real16>& lnAnActArray, Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw,
                  Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs, bool& lSuccess);

//! The "assign" path: alkalinity and/or DIC set to the fixed values, then solved (twice on the
//! molality basis). Arguments as CarbonateFix.
void CarbonateAssign(const ProblemInfo& Info, const real16& T, const real16& P, Array1<real16>& mCat,
                     Array1<real16>& mAn, Array1<real16>& mNeut, Array1<real16>& lnCatActArray,
                     Array1<real16>& lnAnActArray, Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw,
                     Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs, bool& lSuccess);

//! The iteration of the slot whose method is "iterate"; lSecondPass searches around the current
//! value of the quantity. Arguments as CarbonateFix.
void CarbonateSolve(const ProblemInfo& Info, const real16& T, const real16& P, Array1<real16>& mCat,
                    Array1<real16>& mAn, Array1<real16>& mNeut, Array1<real16>& lnCatActArray,
                    Array1<real16>& lnAnActArray, Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw,
                    Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs, bool& lSuccess,
                    bool lSecondPass);

// ---------------------------------------------------------------------------------------------
// Composition changes and the deviation of a trial.

//! Sets alkalinity and/or DIC of the composition to X(slot) for the slots of the problem type
//! whose method is "assign" or "iterate"; per kg of solution when iCompMode is 2, else per kg of
//! water. iCall (the pass or trial number) is shown in the messages. Returns false when the change
//! would drive a changed ion (or CO2 with the DIC) below zero: the composition is then not to be
//! solved, and NegativeSymbol and NegativeMolality tell which.
bool AssignValues(const FixedArray<real16, 2>& X, const ProblemInfo& Info, Array1<real16>& mCat,
                  Array1<real16>& mAn, Array1<real16>& mNeut, int64 iCall);

//! Grams of solution gained per mole of alkalinity raised (iSign +1) or lowered (-1) by method
//! iAlkType (1 NaOH / Na+ by H+, 2 Ca(OH)2 / Ca2+ by 2 H+, 3 Cl- by OH- / HCl).
real16 AlkAdjustMass(int64 iAlkType, int64 iSign);

//! Changes the composition by dAlk [mol/kg water] of alkalinity by method iAlkType.
void ApplyAlkAdjust(real16 dAlk, int64 iAlkType, int64 iSign, Array1<real16>& mCat, Array1<real16>& mAn);

//! Copies the saved composition back into mCat, mAn, mNeut.
void RestoreMolalities(Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut,
                       const Array1<real16>& mCatSaved, const Array1<real16>& mAnSaved,
                       const Array1<real16>& mNeutSaved);

//! Target of the iterated property of slot iIter: the fixed pH, or for "CO2(g)" the CO2(aq)
//! activity [mol/kg] in equilibrium with the fixed gas.
real16 GetPropertyTarget(std::string_view Property, int64 iIter, const ProblemInfo& Info, const real16& T,
                         const real16& P);

//! PropertyValue minus the property of the solved composition: pH on the scale and basis of the
//! options, or a(CO2,aq) = m(CO2) exp(ln gamma(CO2)).
real16 CalcPropertyValue(std::string_view Property, real16 PropertyValue, const ProblemInfo& Info,
                         const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                         const Array1<real16>& lnNeutActArray);

// ---------------------------------------------------------------------------------------------
// Reports.

//! Writes the report of code iError (10..15 a failed trial, 12 no sign change) into Lines, from
//! the state S of the running iteration; any other code stops the run.
void ErrorHandler(FixedArray<std::string, nMessageLines>& Lines, int64 iError, const CarbonateSolveState& S);

//! Stores the given fields in IterationResults, after a reset when lReset.
void SetIterationResults(const IterationResultsFields& F);

//! Writes IterationResults to unit iUnit (a diagnostic print on request).
void PrintIterationResults(int64 iUnit);

//! The "Err" field of a column line: the reaction flag, with AdjustFailLetter added when the
//! current problem's adjustment failed and then the letters of the later checks (LaterLetters);
//! the letters replace the "-" of no flag.
std::string ErrFlag(std::string_view ReactionFlag, std::string_view LaterLetters = {});

} // namespace CarbonateFix_routines

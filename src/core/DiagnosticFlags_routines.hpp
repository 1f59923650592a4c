// DiagnosticFlags_routines.hpp
// The diagnostic flags: switches of diagnostic prints (to BRN.dia) and self-checks, read once at
// start-up from the optional file BRN.con and read-only afterwards. Test, the master switch, must
// be the first flag of the file; when it ends true the flags are listed to BRN.dia, which stays
// open on iDiaUnit for the prints of the other subsystems.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace DiagnosticFlags_routines {

// The flags, all false until ReadDiagnosticFlags sets them; read by the routines named.
inline bool Test = false;               //!< master switch: BRN.dia is opened and the flags listed
inline bool lPrintCation = false;       //!< nCation: print of the cation terms
inline bool lPrintAnion = false;        //!< nAnion: print of the anion terms
inline bool lPrintNeutral = false;      //!< nNeutral: print of the neutral-species terms
inline bool lPrintOsm = false;          //!< nOsmCoeff: print of the osmotic-coefficient terms
inline bool lPrintSumsTotals = false;   //!< CalcPitzerCore: print of the sums and totals
inline bool lPrintGex = false;          //!< nGexRT: print of the Gex/RT terms
inline bool lPrintBaseParams = false;   //!< Tessel_Start: print of the Base_ records after loading
inline bool lPrintParams = false;       //!< CalcActCoeffs: print of the parameter values after each evaluation
inline bool lPrintInteractSame = false; //!< InitParamEqns: print of catalogue records sharing a species set
inline bool lPrintReactionList = false; //!< Tessel_Solve: print of the reaction list
inline bool lPrintTotalHCalc = false;   //!< CalcTotalHProduced: print of the H+ totals for the bounds
inline bool lPrintSolveSpec = false;    //!< Tessel_Solve: print of the speciation set-up
inline bool lPrintCalcSpec = false;     //!< CalcSpeciation, FastCalcSpeciation: optimiser variables and constraints
inline bool lPrintObjFun = false;       //!< ObjFun: print of the objective function's quantities
inline bool lCheckEquations = false;    //!< CalcActCoeffs: numerical self-tests of the analytic derivatives
inline bool lElapsedTimes = false;      //!< CalcSpeciation, FastCalcSpeciation: timing of the optimiser, clock 1

constexpr int64 nFlags = 17;
//! Length of a flag name.
constexpr int64 FlagNameLength = 25;
//! Length of a record of BRN.con.
constexpr int64 ConLineLength = 150;

//! One row of the flag table.
struct DiagFlag {
  std::string Name;     //!< the flag's name (mixed case), at most 25 characters
  bool lFound = false;  //!< a flag line of BRN.con named this flag
  bool lValue = false;  //!< the value read for it
};

//! The flag table, in the order of the flags above (also the order of the listing); written by
//! ReadDiagnosticFlags and FindFlag.
inline FixedArray<DiagFlag, nFlags> DiagFlags = {{
    {"Test"}, {"lPrintCation"}, {"lPrintAnion"}, {"lPrintNeutral"}, {"lPrintOsm"}, {"lPrintSumsTotals"},
    {"lPrintGex"}, {"lPrintBaseParams"}, {"lPrintParams"}, {"lPrintInteractSame"}, {"lPrintReactionList"},
    {"lPrintTotalHCalc"}, {"lPrintSolveSpec"}, {"lPrintCalcSpec"}, {"lPrintObjFun"}, {"lCheckEquations"},
    {"lElapsedTimes"},
}};

//! Reads BRN.con (when it exists) in PathCon, sets the flags and, when Test ends true, opens
//! BRN.dia and writes the listing of the table to it.
void ReadDiagnosticFlags();

//! Number 1..17 of the flag named Name (case ignored), -1 when none; marks that row found.
int64 FindFlag(std::string_view Name);

//! Does Line hold ":::"?
bool IsFlagLine(std::string_view Line);

//! Copies lValue of row iFlag into its flag. Internal to ReadDiagnosticFlags (declared here for
//! its tests); a number outside 1..17 is fatal.
void AssignFlagValue(int64 iFlag);

} // namespace DiagnosticFlags_routines

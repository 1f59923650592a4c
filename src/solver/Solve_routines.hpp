// Solve_routines.hpp
// Speciation solve: the master and product species of the system's reactions, their totals and
// bounds, the optimiser's variables, constant species and constraint rows (the fixed-CO2 form
// included), the optimiser's tolerances and option lines, and the solver's diagnostic listings.
// Index letters: i (or k) master species, j product species (= reaction), l variables, r rows.
#pragma once
#include <string>

#include "core/Array.hpp"
#include "core/PhysicalConstants.hpp"
#include "core/Real.hpp"
#include "solver/MinimiseLinearlyConstrained.hpp"
#include "solver/ObjConFun_routines.hpp"
#include "solver/SOLVE_RELATED.hpp"

namespace Solve_routines {

using SOLVE_RELATED::ConstantSpecies;
using SOLVE_RELATED::MasterSpecies;
using SOLVE_RELATED::ProductSpecies;
using SOLVE_RELATED::SOLVE_DESCR;
using SOLVE_RELATED::VariableSpecies;

//! Moles of water in 1 kg [mol].
using PhysicalConstants::MolesWater1kg;
//! Bounds of this magnitude or more are infinite for the optimiser; also the upper bound that
//! stands for no limit.
constexpr real16 InfBound = 100000.0Q;

// ---------------------------------------------------------------------------------------------
// Optimiser settings.

//! Feasibility tolerance, function precision and optimality tolerance of the optimiser [-];
//! 0 at program start, 1e-29 from InitOptimiserSettings on.
inline real16 FeasTol = 0;
inline real16 FuncPrec = 0;
inline real16 OptTol = 0;
//! Makes the minimum bounds of active species 1e6 x FeasTol (10 x FeasTol when false); set by
//! InitOptimiserSettings.
inline bool lLargeMinBounds = false;
//! The option lines of the last call: 1..7 the tolerance lines (25 characters), 8..9 the major and
//! minor iteration limits (35 characters); written by SetNAGTolerances / SetNAGLimitsAndStart.
inline FixedArray<std::string, 9> OptionLines;

// ---------------------------------------------------------------------------------------------
// Structures, built once at the first solve of a system with reactions; never freed.

//! The master and product species and their stoichiometric ties; written by AssignSolve.
inline SOLVE_DESCR Solve;
inline bool lSolveCreated = false;
//! Per-solve properties, 1..nMaster and 1..nProduct; names, types and numbers copied from Solve.
inline Array1<MasterSpecies> Master;
inline Array1<ProductSpecies> Product;
//! Variables and constant species of the current solve, NC + NA + NN + 1 elements each;
//! 1..nVar and 1..nConst in use.
inline Array1<VariableSpecies> ListVariables;
inline Array1<ConstantSpecies> Constant;
inline int64 nMaster = 0, nProduct = 0;
inline int64 nVar = 0, nConst = 0;
//! Positions in Master of the cation "H", of water and of the anion "CO3"; 0 when not master.
inline int64 iH_Master = 0, iH2O_Master = 0, iCO3_Master = 0;
//! Smallest lower bound of an active master species and the lower bound of an active product
//! [mol]; set once by SetMinBounds.
inline real16 MinBoundMaster = 0, MinBoundProduct = 0;
//! The set-up part of the Solve listing has been written (once per run).
inline bool lSolveSpecHeadWritten = false;

// ---------------------------------------------------------------------------------------------
// Fixed-CO2 variant.

//! Offset of the chemical potential of one species at a fixed CO2 potential.
struct CO2OffsetRecord {
  bool lOffset = false;  //!< the offset applies to this species
  real16 Offset = 0;     //!< [J/mol]
};
//! (type 1..3, species 1..50); rewritten by SetCO2Offsets at the first evaluation of each run of a
//! fixed-CO2 problem; read by ObjFun while lFixedCO2.
inline FixedArray<FixedArray<CO2OffsetRecord, 50>, 3> CO2Offset;

// ---------------------------------------------------------------------------------------------
// The speciation entry, the two-pass solve and the warm-started fast solve.

//! Fast solves will warm-start from the end state of each full solve (the sensitivities by the
//! fast path): the binary128 Pitzer run then ends with the curvature of the model itself, at the
//! cost of one binary128 evaluation per variable. Off unless the run computes sensitivities; set
//! by the main program.
inline bool lWarmStartsFollow = false;
//! Calls of Tessel_Solve so far, the current one included: the "problem number" of the
//! solver's messages and listings. Fast solves do not count.
inline int64 nSolveCalls = 0;
//! The one-time construction of the structures is still to be done.
inline bool lFirstSolve = true;
//! Temperature [K] and pressure [atm] of the last update of the standard Gibbs energies.
inline real16 T_saved = -99, P_saved = -99;
//! A full solve runs both passes in double before its binary128 run; off, the binary128 passes
//! alone from the start (the reference that the tests compare the double stage with).
inline bool lDoubleStage = true;
//! For the tests of the fall-back: a status >= 0 replaces that of the binary128 run warm-started
//! from the double stage (of a full solve or a fast one); -1 (always, in the program) leaves it.
inline int64 iWarmStatusForced = -1;
//! For the tests of the last resort: a status >= 0 replaces that of the binary128 Pitzer pass
//! from the start, and with lRetryStatusForced also that of the run that takes it up again; -1
//! (always, in the program) leaves them.
inline int64 iPassStatusForced = -1;
inline bool lRetryStatusForced = false;
//! For the tests of the last resort: an iteration limit > 0 replaces that of the binary128 Pitzer
//! pass from the start, which then really stops short; 0 (always, in the program) leaves it.
inline int64 iPassIterationLimit = 0;
//! Binary128 Pitzer passes from the start of this run that stopped short of status 0 and were
//! taken up again by the Newton run.
inline int64 nPassesTakenUp = 0;

//! The Hessian of the Pitzer objective in double, from the double instance of the objective
//! (whose run an evaluation must have started), or none. With it every Pitzer run, the double
//! pass, the binary128 polish and the fast solves, takes Newton steps with the curvature at each
//! iterate (for binary128 at the iterate rounded to double); without it they use the exact ideal
//! Hessian with a correction learnt from the steps.
inline MinimiseLinearlyConstrained::HessianFunction<double> PitzerHessianDouble = ObjConFun_routines::PitzerHessian;
//! The binary128 runs take that Hessian in double, as their steps use it; off (for the tests),
//! through its binary128 copy.
inline bool lHessianInDouble = true;
//! Objective evaluations of the last solve (full or fast) in double and in binary128.
inline int64 nEvalsDouble = 0, nEvalsQuad = 0;
//! The last Pitzer Hessian of a run serves a binary128 run at points within 1e-14 of its own
//! (relative, amount by amount), as the end of the double run and the steps of the binary128
//! run from it are; off (for the tests), each point its own. nKeptHessians counts the points
//! it has served.
inline bool lKeptHessians = true;
inline int64 nKeptHessians = 0;

//! The optimiser's arrays of one solve, and the user arrays it hands to ObjFun (iUser(1)
//! evaluations of the pass, (2) 0 ideal / 1 Pitzer, (3) a continued amount; rUser(1) 1.1 x
//! FeasTol, (2) T, (3) P).
struct NAGArrays {
  Array1<real16> Work;
  Array1<int64> iWork;
  Array1<int64> iState;           //!< nTotal
  Array2<real16> CJAC;            //!< 1 x nVar
  Array1<real16> Clambda;         //!< nTotal
  Array2<real16> R;               //!< nVar x nVar, factor of the approximate Hessian
  Array1<real16> Bounds_Low;      //!< nTotal: the variables, then the rows
  Array1<real16> Bounds_High;
  Array2<real16> Lin_Constr_Array;  //!< nLinConstr x nVar
  //! The rows in double, made with them: the double runs and the repair of the rows read them
  //! on every solve and re-solve, and they change only when the rows are set up again.
  Array2<double> Lin_Constr_Double;
  Array1<real16> ObjGrad;         //!< nVar
  Array1<real16> X;               //!< nVar
  Array1<int64> iUser;            //!< 20
  Array1<real16> rUser;           //!< 20
  Array1<real16> NonlinC;         //!< 1, never filled
  int64 nLinConstr = 0, liWork = 0, lWork = 0, nTotal = 0;
  bool lChargeRow = false;
};
//! CalcSpeciation's arrays (made and released within each call) and FastCalcSpeciation's
//! (kept from one fast solve to the next).
inline NAGArrays SolveArrays, FastArrays;
//! The end state of the last Pitzer pass, from which the fast solve starts: X, the Hessian
//! factor R and the constraint states; valid once a Pitzer pass has filled them (cleared again
//! when they are made anew for a solve).
struct WarmStartState {
  Array1<real16> X;
  Array2<real16> R;
  Array1<int64> iState;
  bool valid = false;
};
inline WarmStartState WarmStart;
inline Array1<real16>& X_saved = WarmStart.X;
inline Array2<real16>& R_saved = WarmStart.R;
inline Array1<int64>& iState_saved = WarmStart.iState;
inline bool& lSavedAssigned = WarmStart.valid;
//! Wall-clock seconds of the ideal and the Pitzer (or fast) pass whose results the solve
//! reports, under lElapsedTimes: the sum of the optimiser runs of the pass (the double pass and
//! its binary128 polish; a pass and the run that takes it up again), none of a start given up.
inline real16 ElapsedEstimate = 0, ElapsedFinal = 0;

//! Solves the equilibrium speciation of one composition. The first nineteen arguments are those
//! of CalcActCoeffs and are handed to it.
//!   T, P               in      temperature [K], pressure [atm]
//!   mCat, mAn, mNeut   in/out  molalities: the composition, then the equilibrium molalities
//!   lnCatActArray ... GexRT  out  the activity model's results at the returned composition
//!   iCatArray ... iCalcGex   in   its selections
//!   iUserActCoeffs     out     at least 4: status and evaluations of the ideal (1, 2) and
//!                              the Pitzer pass (3, 4); 0 when no optimisation was needed
//!   UserActCoeffs      in      handed to the activity model
//!   lSuccess           out     false only after an optimiser failure in the "brn_dll" mode
void Tessel_Solve(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut,
                  Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray, Array1<real16>& lnNeutActArray,
                  real16& OsmCoeff, real16& lnAw, real16& GexRT, const Array1<int64>& iCatArray,
                  const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray, const int64& iCalcOsm,
                  const int64& iCalcAw, const int64& iCalcGex, Array1<int64>& iUserActCoeffs,
                  Array1<real16>& UserActCoeffs, bool& lSuccess);

//! The two passes (ideal, then Pitzer) of a solve set up by Tessel_Solve; arguments as there.
void CalcSpeciation(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn,
                    Array1<real16>& mNeut, Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray,
                    Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw, real16& GexRT,
                    const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
                    const int64& iCalcOsm, const int64& iCalcAw, const int64& iCalcGex,
                    Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs, bool& lSuccess);

//! One warm-started Pitzer pass from the end state of the last full solve, for re-solves of the
//! same problem with moved parameters or constants; does not count as a call of Tessel_Solve.
//!   nWater      out  moles of water of the solution (1000/18.01528 when it is no variable)
//!   lFirstCall  in   true for the first fast solve after a full solve (the constraint set-up
//!                    is rebuilt); false reuses the previous fast solve's set-up
//! The other arguments as Tessel_Solve; iUserActCoeffs(3), (4) receive the pass's status and
//! evaluations, (1), (2) are 0.
void FastSolve(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut,
               real16& nWater, Array1<real16>& lnCatActArray, Array1<real16>& lnAnActArray,
               Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw, real16& GexRT,
               const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
               const int64& iCalcOsm, const int64& iCalcAw, const int64& iCalcGex, Array1<int64>& iUserActCoeffs,
               Array1<real16>& UserActCoeffs, bool& lSuccess, bool lFirstCall);
void FastCalcSpeciation(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn,
                        Array1<real16>& mNeut, real16& nWater, Array1<real16>& lnCatActArray,
                        Array1<real16>& lnAnActArray, Array1<real16>& lnNeutActArray, real16& OsmCoeff, real16& lnAw,
                        real16& GexRT, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                        const Array1<int64>& iNeutArray, const int64& iCalcOsm, const int64& iCalcAw,
                        const int64& iCalcGex, Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs,
                        bool& lSuccess, bool lFirstCall);

//! First-order starts of the fast solves of a problem whose quantities (a parameter, a ln K) are
//! displaced: after a full solve run with lWarmStartsFollow, SetFirstOrderBase takes the gradient
//! of the end point with the quantities undisplaced; then, each time after displacing them,
//! PredictFastStart makes the next FastSolve start from the end point moved by the solve's KKT
//! system (factored once at its end) for the change of the gradient, instead of from the end
//! point itself. The binary128 run of the fast solve converges from there as from any start.
//! Both return false (and the next fast solve starts from the end point) when the last full solve
//! left no factor, or the gradient is not finite.
bool SetFirstOrderBase(const real16& T, const real16& P);
bool PredictFastStart(const real16& T, const real16& P);
//! PredictFastStart for another displacement of the quantity displaced at the last
//! PredictFastStart, Ratio times that one: the gradient is linear in each quantity the
//! sensitivities displace (a coefficient of the model, a standard potential), so its change is
//! that one's times Ratio, without an evaluation. False (nothing predicted) when the last
//! PredictFastStart predicted nothing.
bool PredictFastStartScaled(const real16& Ratio);

//! Writes a solution X into the molality arrays; nWater receives the moles of water.
void AssignResults(const Array1<real16>& X, Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut,
                   real16& nWater);
//! Net charge of the constant species [mol of charge].
real16 getConstantCharge(const Array1<ConstantSpecies>& Constant, int64 nConst);
//! Charge magnitude of a cation (iType 1) or an anion (2); 0 otherwise.
real16 getSpeciesCharge(int64 iType, int64 iSpecies);
//! Type and number of the species of variable i, from Solve.
void getVariableSpecies(const Array1<VariableSpecies>& ListVariables, int64 i, int64& iType, int64& iSpecies);

// ---------------------------------------------------------------------------------------------
// Optimiser options.

//! Sets the tolerances once per run, before the first solve.
void InitOptimiserSettings();

//! Hands the tolerance lines to the optimiser; they are written and read again only when their
//! values change, a solve otherwise setting what they gave.
//!   LinesValue  in  optional; replaces the line-search tolerance 0.2
//!   StepValue   in  optional; replaces the step limit 0.01
void SetNAGTolerances(const real16* LinesValue = nullptr, const real16* StepValue = nullptr);

//! Hands the iteration limits, the derivative, verification, print and Hessian settings and the
//! start to the optimiser.
//!   n, nclin, ncnln  in  variables, linear rows, nonlinear constraints
//!   StartOption      in  optional; "Warm start" (trailing blanks removed), else a cold start
void SetNAGLimitsAndStart(int64 n, int64 nclin, int64 ncnln, const std::string* StartOption = nullptr);
//! The same with the start given as a switch, as each solve and re-solve sets it: the lines are
//! written and read only when the problem size changes.
void SetNAGLimitsAndStart(int64 n, int64 nclin, int64 ncnln, bool lWarmStart);

// ---------------------------------------------------------------------------------------------
// Structures.

//! Number of distinct species that occur as a reactant of some reaction.
int64 CountMasterSpecies();
//! Creates Solve with these sizes and the arrays Master and Product, cleared.
void CreateSolveStructures(int64 nMaster, int64 nProduct);
//! Creates ListVariables and Constant with NC + NA + NN + 1 elements each.
void CreateProblemStructures(int64 NC, int64 NA, int64 NN);
//! Fills Solve from the reaction list: master list, product list, stoichiometric arrays. A
//! species that is both a product and a reactant is refused (it would be two variables).
void AssignSolve(SOLVE_DESCR& Solve, int64 nMaster, int64 nProduct);
//! Check the sizes and copy Name, iType and iSpecies of every element from Solve.
void AssignMaster(const SOLVE_DESCR& Solve, Array1<MasterSpecies>& Master, int64 nMaster);
void AssignProduct(const SOLVE_DESCR& Solve, Array1<ProductSpecies>& Product, int64 nProduct);
//! Sets iH_Master, iH2O_Master and iCO3_Master.
void SetMasterIndices(const Array1<MasterSpecies>& Master, int64 nMaster);

// ---------------------------------------------------------------------------------------------
// Totals and bounds.

//! Per-solve reset of the property components.
void ClearSpeciesProperties(Array1<MasterSpecies>& Master, Array1<ProductSpecies>& Product);
//! Amount = the input amount of a species (1000/18.01528 for water) [mol].
void getAmount(real16& Amount, const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
               int64 iType, int64 iSpecies);
//! Totals of the master species and the activity flags of masters and products. A master whose
//! positive bound total is below what the lower bounds of its species would commit counts as
//! zero, so no upper bound falls below its lower bound.
void SetAmountTotals(Array1<MasterSpecies>& Master, Array1<ProductSpecies>& Product, const Array1<real16>& mCat,
                     const Array1<real16>& mAn, const Array1<real16>& mNeut, int64 nMaster, int64 nProduct);
//! HProduced = moles of H+ that reactions releasing H+ can produce from Totals (1..nMaster, the
//! bound totals) and WaterAvail, in passes (at most 10).
void CalcTotalHProduced(const SOLVE_DESCR& Solve, const Array1<MasterSpecies>& Master,
                        const Array1<ProductSpecies>& Product, int64 nMaster, int64 nProduct,
                        const Array1<real16>& Totals, real16 WaterAvail, int64 iH_Master, int64 iH2O_Master,
                        real16& HProduced);
//! WaterProduced = moles of water that reactions releasing water can produce from Totals.
void CalcTotalWaterProduced(const SOLVE_DESCR& Solve, const Array1<ProductSpecies>& Product, int64 nMaster,
                            int64 nProduct, const Array1<real16>& Totals, int64 iH2O_Master, real16& WaterProduced);
//! Sets MinBoundMaster and MinBoundProduct from FeasTol.
void SetMinBounds();
//! Lower and upper bounds of every master and product species.
void SetBounds(Array1<MasterSpecies>& Master, Array1<ProductSpecies>& Product, int64 nMaster, int64 nProduct);
//! Amount of master i that the lower bound of product j commits when forming j releases i:
//! the smallest |Stoich_M(j,i)| / Stoich_M(j,l) x MinBoundMaster over the other masters l that
//! it consumes; 0 when it consumes none.
real16 getNegStoichAmount(int64 j, int64 i);

// ---------------------------------------------------------------------------------------------
// Variables, constants, starting point.

//! Fills ListVariables (active masters, then active products) and the iVariable components.
void SetListVariables(Array1<MasterSpecies>& Master, Array1<ProductSpecies>& Product,
                      Array1<VariableSpecies>& ListVariables, int64& nVar, int64 nMaster, int64 nProduct);
//! Fills Constant: water when it is no variable, then every solute of positive input that is no
//! variable, with its input amount.
void SetConstantSpecies(const Array1<MasterSpecies>& Master, const Array1<ProductSpecies>& Product,
                        Array1<ConstantSpecies>& Constant, const Array1<real16>& mCat, const Array1<real16>& mAn,
                        const Array1<real16>& mNeut, const Array1<VariableSpecies>& ListVariables, int64 nVar,
                        int64 nMaster, int64 nProduct, int64& nConst);
//! Starting point: the middle of each box, or twice the lower bound when the upper bound is
//! (within 0.1 %) the infinite bound InfBound.
void SetInitialX(Array1<real16>& X, const Array1<real16>& BL, const Array1<real16>& BU, real16 InfBound, int64 n);

// ---------------------------------------------------------------------------------------------
// Fixed-CO2 variant.

//! Alters the rows for a solve at a fixed CO2 potential: the CO3 row becomes a range from what
//! the lower bounds commit, the water row is freed, the H row becomes the H + 2 H2O row at the
//! input's content.
void SetConstraintsFixedCO2(Array1<real16>& Bounds_Low, Array1<real16>& Bounds_High, Array2<real16>& Lin_Constr_Array,
                            const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                            const Array1<VariableSpecies>& ListVariables, int64 nVar);
//! Fills CO2Offset: mu_CO2 = RT lnCO2aqFixed + GefCalc(3, iCO2_Carb) for CO3, and the ratio of
//! CO3 to the product times mu_CO2 for every present product formed from CO3.
void SetCO2Offsets(FixedArray<FixedArray<CO2OffsetRecord, 50>, 3>& CO2Offset, const Array2<real16>& GefCalc,
                   const Array1<int64>& iCatArray, const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
                   real16 RT);

// ---------------------------------------------------------------------------------------------
// Diagnostic listings (BRN.dia).

//! The Solve listing: the set-up (once per run, at its first call), then the problem's input,
//! master, product, variable and constant tables.
void PrintSolveSpec(const Array1<MasterSpecies>& Master, const Array1<ProductSpecies>& Product,
                    const Array1<ConstantSpecies>& Constant, const Array1<real16>& mCat, const Array1<real16>& mAn,
                    const Array1<real16>& mNeut, const Array1<VariableSpecies>& ListVariables, int64 nMaster,
                    int64 nProduct, int64 nConst, int64 nVar, int64 nSolveCalls);
//! The variables-and-constraints listing with the starting point X.
void PrintCalcSpec(const Array1<MasterSpecies>& Master, const Array1<VariableSpecies>& ListVariables,
                   const Array1<real16>& X, const Array1<real16>& Bounds_Low, const Array1<real16>& Bounds_High,
                   const Array2<real16>& Lin_Constr_Array, int64 nMaster, int64 nVar, int64 nLinConstr);

} // namespace Solve_routines

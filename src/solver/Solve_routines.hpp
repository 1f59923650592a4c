// Solve_routines.hpp
// Speciation solve: the master and product species of the system's reactions, their totals and
// bounds, the optimiser's variables, constant species and constraint rows (the fixed-CO2 form
// included), the optimiser's tolerances and option lines, and the solver's diagnostic listings.
// Index letters: i (or k) master species, j product species (= reaction), l variables, r rows.
#pragma once
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "solver/SOLVE_RELATED.hpp"

namespace Solve_routines {

using SOLVE_RELATED::ConstantSpecies;
using SOLVE_RELATED::MasterSpecies;
using SOLVE_RELATED::ProductSpecies;
using SOLVE_RELATED::SOLVE_DESCR;
using SOLVE_RELATED::VariableSpecies;

//! Moles of water in 1 kg [mol].
constexpr real16 MolesWater1kg = 1000.0Q / 18.01528Q;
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
// Optimiser options.

//! Sets the tolerances once per run, before the first solve.
void InitOptimiserSettings();

//! Hands the tolerance lines to the optimiser.
//!   LinesValue  in  optional; replaces the line-search tolerance 0.2
//!   StepValue   in  optional; replaces the step limit 0.01
void SetNAGTolerances(const real16* LinesValue = nullptr, const real16* StepValue = nullptr);

//! Hands the iteration limits, the derivative, verification, print and Hessian settings and the
//! start to the optimiser.
//!   n, nclin, ncnln  in  variables, linear rows, nonlinear constraints
//!   StartOption      in  optional; "Warm start" (trailing blanks removed), else a cold start
void SetNAGLimitsAndStart(int64 n, int64 nclin, int64 ncnln, const std::string* StartOption = nullptr);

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

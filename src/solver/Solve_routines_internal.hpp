// Solve_routines_internal.hpp
// State shared between the sources of Solve_routines and not part of its interface: the work
// records of the passes of CalcTotalHProduced, which its listing prints, and the first-order
// starts of the fast solves.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"
#include "solver/SOLVE_RELATED.hpp"

namespace Solve_routines {
struct NAGArrays;
}

namespace Solve_routines::Internal {

//! The user arrays of a run of the double objective (iUser(1) evaluations so far, (2) 0 ideal /
//! 1 Pitzer, (3) 0; rUser LowAmountLimit, T, P) and the binary128 T and P its parameters need.
void StartDoubleRun(Array1<int64>& iUser, Array1<double>& rUser, int64 nEvalsBefore, int64 iActCoeffs,
                    const real16& T, const real16& P);

//! Under lElapsedTimes, the number of optimiser runs whose times make up ElapsedEstimate and
//! ElapsedFinal: those of the passes whose results the last solve reports (a fast solve times
//! ElapsedFinal only).
inline int64 nRunsEstimate = 0, nRunsFinal = 0;

//! The message that follows a failed pass: the (at most three) species whose amounts in a.X lie
//! nearest their lower bounds, relative to the bound, nearest first, and the advice to raise a
//! species too dilute for the solver where the nearest lies at or near its floor (the floor
//! holding half its amount or more). Water and variables without a positive bound are not ranked.
void WriteNearestBounds(const NAGArrays& a);

//! One reaction that can release H+ in a pass.
struct HReaction {
  int64 nMst = 0;                   //!< master species it consumes (at most 5)
  int64 iProduct = 0;               //!< position of its product in Product
  FixedArray<int64, 5> iMst;        //!< positions in Master of the consumed species
  real16 MolesH = 0;                //!< H+ it can release in this pass [mol]
  FixedArray<real16, 5> Factor;     //!< moles of each consumed species per mole of H+
  FixedArray<real16, 5> MolesHMax;  //!< H+ that each consumed species alone could release [mol]
};

//! The state of CalcTotalHProduced after a pass.
struct HPasses {
  int64 pass = 0;
  Array1<HReaction> AllReactions;  //!< 1..nList in use
  int64 nList = 0;
  int64 iChosen = 0;               //!< the record taken in the pass
  real16 PassH = 0;                //!< its MolesH
  Array1<real16> Avail;            //!< what is left of each master species [mol]
  const Array1<real16>* Totals = nullptr;  //!< the bound totals the routine was given
  real16 HProduced = 0;            //!< running total [mol]
};

//! The H+ listing of one pass.
void PrintTotalHCalc(const HPasses& h, const Array1<SOLVE_RELATED::MasterSpecies>& Master,
                     const Array1<SOLVE_RELATED::ProductSpecies>& Product, int64 nMaster);

//! Factors the KKT system of the end state of a full solve (the arrays a of its last pass, just
//! saved as the warm-start state) for the first-order starts of the fast solves that follow;
//! forgets the previous factor either way.
void FactorFirstOrderStarts(const NAGArrays& a);
//! The factor no longer belongs to the warm-start state.
void ForgetFirstOrderStarts();
//! Starts a run of the double instance of the Pitzer objective at X with the quantities as they
//! are now (one evaluation of its gradient into g, 1..nVar), as PitzerHessianDouble needs.
void StartDoubleRun(const Array1<real16>& X, const real16& T, const real16& P, Array1<double>& g);
//! Puts the amounts of a.X within their bounds and those of the working set (a.iState 1 to 3) on
//! them, as a warm start does, then moves the free positive amounts by the least relative change
//! that meets every equality row to binary128's rounding: a start from double meets them to
//! double's only, which would cost the run a phase 1, and the few steps of a run from it need not
//! make up the difference on a trace element's row.
void MeetEqualityRows(NAGArrays& a);
//! X := the start predicted by PredictFastStart, once; false (X unchanged) when none waits.
//! lStarted: the prediction's evaluation started the double instance's run with the quantities
//! as they are now (a scaled prediction makes none).
bool TakePredictedStart(Array1<real16>& X, bool& lStarted);

} // namespace Solve_routines::Internal

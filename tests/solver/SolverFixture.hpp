// SolverFixture.hpp
// Small chemical systems for the solver tests: the current system set by symbol and charge,
// value reactions with a constant ln K merged into the reaction list, the one-time construction
// of the solver's structures, and molality arrays of the main program's sizes.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Array.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reactions/ReactionEquations_Values.hpp"
#include "reactions/Reactions.hpp"
#include "solver/SpeciationCalc_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Tessel_related.hpp"
#include "../support/CurrentSystem.hpp"

namespace SolverFixture {

struct Ion {
  const char* name;
  real16 charge;  // magnitude
};

//! The current system; charges as magnitudes.
inline void SetSystem(std::initializer_list<Ion> cations, std::initializer_list<Ion> anions,
                      std::initializer_list<const char*> neutrals) {
  using namespace Tessel_related;
  std::vector<std::string> c, a, n;
  for (const Ion& i : cations) c.push_back(i.name);
  for (const Ion& i : anions) a.push_back(i.name);
  for (const char* s : neutrals) n.push_back(s);
  TestSupport::setSystem(c, a, n);
  int64 k = 0;
  for (const Ion& i : cations) CatCHRG(++k) = i.charge;
  k = 0;
  for (const Ion& i : anions) AnCHRG(++k) = i.charge;
}

//! One slot of a reaction: the species by type and position in the current system.
struct Slot {
  const char* name;
  int64 iType;
  int64 iSpecies;
  real16 stoich;
};

//! Appends a value reaction with ln K constant in temperature (no enthalpy, no heat capacity)
//! and merges it into the reaction list.
inline void AddReaction(std::initializer_list<Slot> reactants, Slot product, real16 lnK) {
  std::string names[6];
  int64 types[6] = {}, species[6] = {};
  real16 stoich[6] = {}, delCp[4] = {};
  int64 n = 0;
  for (const Slot& s : reactants) {
    names[n] = s.name;
    types[n] = s.iType;
    species[n] = s.iSpecies;
    stoich[n] = s.stoich;
    ++n;
  }
  names[5] = product.name;
  types[5] = product.iType;
  species[5] = product.iSpecies;
  stoich[5] = product.stoich;
  Reactions::addReaction(n, names, types, species, stoich, lnK, 0, delCp);
  ReactionEquations_List::MergeValueReactions();
}

//! The one-time construction that the first solve makes.
inline void BuildStructures() {
  using namespace Solve_routines;
  using namespace Tessel_related;
  nMaster = CountMasterSpecies();
  nProduct = ReactionEquations_List::nReactionList;
  CreateSolveStructures(nMaster, nProduct);
  CreateProblemStructures(NC, NA, NN);
  AssignSolve(Solve, nMaster, nProduct);
  AssignMaster(Solve, Master, nMaster);
  AssignProduct(Solve, Product, nProduct);
  SetMasterIndices(Master, nMaster);
  InitOptimiserSettings();
  SetMinBounds();
  SpeciationCalc_routines::CreateIndicatorArrays(NC, NA, NN);
}

//! Molalities of the main program's sizes (50, 40, 45), zero beyond the values given.
struct Molalities {
  Array1<real16> mCat, mAn, mNeut;
  Molalities(std::initializer_list<real16> c = {}, std::initializer_list<real16> a = {},
             std::initializer_list<real16> n = {}) {
    mCat.allocate(50);
    mAn.allocate(40);
    mNeut.allocate(45);
    int64 k = 0;
    for (real16 v : c) mCat(++k) = v;
    k = 0;
    for (real16 v : a) mAn(++k) = v;
    k = 0;
    for (real16 v : n) mNeut(++k) = v;
  }
};

//! Totals, bounds and lists of one solve, as the speciation entry computes them.
inline void SetUpSolve(const Molalities& m) {
  using namespace Solve_routines;
  ClearSpeciesProperties(Master, Product);
  SetAmountTotals(Master, Product, m.mCat, m.mAn, m.mNeut, nMaster, nProduct);
  SetBounds(Master, Product, nMaster, nProduct);
  SetListVariables(Master, Product, ListVariables, nVar, nMaster, nProduct);
  SetConstantSpecies(Master, Product, Constant, m.mCat, m.mAn, m.mNeut, ListVariables, nVar, nMaster, nProduct, nConst);
}

} // namespace SolverFixture

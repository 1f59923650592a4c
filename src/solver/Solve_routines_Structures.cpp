// Solve_routines_Structures.cpp
// The Solve structure and its property arrays, the per-solve totals and bounds, and the lists of
// variables and constant species.
#include <new>

#include "core/Compare_routines.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/Solve_routines.hpp"
#include "solver/Solve_routines_internal.hpp"
#include "species/CarbonateSpecies_related.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"

namespace Solve_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;

namespace {

// Reaction numbers start at 1. The result is a reference into the shared reaction list, so nothing
// is copied.
const ReactionEqn& reaction(int64 I) { return ReactionEquations_List::ReactionList(I).Eqn; }

//! Largest finite binary128: the start of the scans for a smallest value.
constexpr real16 HugeReal = FLT128_MAX;

void alreadyAllocated(const char* Name, const char* Routine) {
  IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, /, 1X, 2A)", "Error: parameterised derived type ", Name, " is already",
            "allocated. This should not occur. Stop in routine ", Routine, " (module Solve_routines).");
  FatalStop();
}

// The iError value in the message is a fixed 1, because the bad_alloc exception that leads here
// carries no status number.
void notAllocated(const char* Name, int64 Size, const char* Routine) {
  IO::write(iMsgUnit, "(/, 1X, 2A, /, 1X, A, I0, A, I4, A, /, 1X, 3A)",
            "Error: unable to allocate parameterised derived type ", Name, "(of size ", Size,
            "). The value of iError is ", 1, ". Stop in", "routine ", Routine, " (module Solve_routines).");
  FatalStop();
}

// Allocates one record array for the whole program. A second allocation ends in the fatal stop, so
// the arrays have to be created once, and a failed one is reported with the array's name and size
// rather than as an exception.
template <typename T>
void createRecords(Array1<T>& a, const char* Name, int64 Size, const char* Routine) {
  if (a.allocated()) alreadyAllocated(Name, Routine);
  try {
    a.allocate(Size);
  } catch (const std::bad_alloc&) {
    notAllocated(Name, Size, Routine);
  }
}

//! Lower bounds that SetLowBounds would give with the current activities and bound totals B.
real16 lowBoundMaster(int64 i, real16 B) {
  // Water (type 0, species 1) has to keep 90 % of its bound total as free water. With B = 50 its
  // lower bound is 45 + MinBoundMaster; the other masters get the bare minimum.
  return (Master(i).iType == 0 && Master(i).iSpecies == 1) ? 0.9Q * B + MinBoundMaster : MinBoundMaster;
}

//! Amount of master i that the lower bounds of it and of its products commit, with the product
//! lower bounds lowProduct(j).
template <typename F>
real16 committedAmount(int64 i, real16 lowMaster, F lowProduct) {
  // The activity is read from the module's own Product array, so a caller working on an array
  // argument must pass that same array, otherwise activities and bounds would not match.
  real16 C = lowMaster;
  for (int64 j = 1; j <= nProduct; ++j) {
    if (!Solve.Linked(j, i) || Product(j).iActive == -1) continue;
    // A positive coefficient means the reaction consumes master i, which ties up StoichFactor
    // moles per mole of product. A negative one means the reaction releases it, so the amount
    // released at the minimum bounds is counted instead.
    if (Solve.Stoich_M(j, i) > 0) C += Solve.StoichFactor(j, i) * lowProduct(j);
    else if (Solve.Stoich_M(j, i) < 0) C += getNegStoichAmount(j, i);
  }
  return C;
}

//! Steps of SetAmountTotals that decide the activities from the bound totals B.
void setActivities(const Array1<real16>& B) {
  // Products are decided first because a master is active when at least one product linked to it
  // can form. A master left without such a product drops out of the variables and may be listed as
  // a constant species.
  for (int64 j = 1; j <= nProduct; ++j) {
    // A product marked -1 stays out: later calls skip it, so activity can be withdrawn here but
    // not given back. The repeated calls in SetAmountTotals depend on this.
    if (Product(j).iActive == -1) continue;
    // getProductActive: a product cannot form when a master species of its reaction has none.
    int64 active = 1;
    for (int64 k = 1; k <= nMaster; ++k)
      if (Solve.Linked(j, k) && B(k) == 0) active = -1;
    Product(j).iActive = active;
  }
  for (int64 i = 1; i <= nMaster; ++i) {
    // getMasterActive
    bool active = false;
    for (int64 j = 1; j <= nProduct; ++j)
      if (Solve.Linked(j, i) && Product(j).iActive == 1) active = true;
    Master(i).Active = active;
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Structures.

int64 CountMasterSpecies() {
  using namespace Tessel_related;
  // Counts distinct species among the reactants of the reactions, so a species used in several
  // reactions adds 1. The search must match the one in makeListMaster, which stops the run if its
  // own tally differs from the number it is given.
  const int64 nReac = ReactionEquations_List::nReactionList;
  auto isReactant = [nReac](int64 t, int64 s) {
    for (int64 I = 1; I <= nReac; ++I) {
      const ReactionEqn& e = reaction(I);
      for (int64 m = 1; m <= e.nReactants; ++m)
        if (e.iType(m) == t && e.iSpecies(m) == s) return true;
    }
    return false;
  };
  // Species types are 0 for water (species 1), 1 for cations, 2 for anions and 3 for neutrals, the
  // same coding as in getAmount.
  int64 n = isReactant(0, 1) ? 1 : 0;
  for (int64 i = 1; i <= NC; ++i) n += isReactant(1, i);
  for (int64 i = 1; i <= NA; ++i) n += isReactant(2, i);
  for (int64 i = 1; i <= NN; ++i) n += isReactant(3, i);
  return n;
}

// Sizes the matrices with one row per product and one column per master. The nMaster_ given here
// is later compared with the masters actually found, so it should come from CountMasterSpecies.
void CreateSolveStructures(int64 nMaster_, int64 nProduct_) {
  constexpr const char* Routine = "CreateSolveStructures";
  if (lSolveCreated) alreadyAllocated("Solve", Routine);
  try {
    Solve.Master.allocate(nMaster_);
    Solve.Product.allocate(nProduct_);
    Solve.Linked.allocate(nProduct_, nMaster_);
    Solve.StoichFactor.allocate(nProduct_, nMaster_);
    Solve.Stoich_M.allocate(nProduct_, nMaster_);
  } catch (const std::bad_alloc&) {
    IO::write(iMsgUnit, "(/, 1X, 2A, /, 1X, A, I3, A, I3, A, /, 1X, A, I4, A, /, 1X, A)",
              "Error: unable to allocate parameterised derived type ", "Solve", "with LEN parameters (", nMaster_, ",",
              nProduct_, "). The value of", "iError is ", 1, ". Stop in routine CreateSolveStructures",
              "(module Solve_routines).");
    FatalStop();
  }
  // The sizes are stored after the allocations have succeeded. AssignMaster and AssignProduct
  // compare the record arrays with them.
  Solve.nMaster = nMaster_;
  Solve.nProduct = nProduct_;
  lSolveCreated = true;
  createRecords(Master, "Master", nMaster_, Routine);
  createRecords(Product, "Product", nProduct_, Routine);
}

void CreateProblemStructures(int64 NC, int64 NA, int64 NN) {
  // One slot for each cation, anion and neutral, plus one for water. SetConstantSpecies visits
  // each species once, so the constant list cannot outgrow this.
  const int64 n = NC + NA + NN + 1;
  createRecords(ListVariables, "ListVariables", n, "CreateProblemStructures");
  createRecords(Constant, "Constant", n, "CreateProblemStructures");
}

namespace {

void makeListMaster(SOLVE_DESCR& S, int64 nMaster_) {
  using namespace Tessel_related;
  const int64 nReac = ReactionEquations_List::nReactionList;
  int64 count = 0;
  // Adds species (t, s) at its first appearance as a reactant and returns at once, so a species
  // shared by several reactions gets a single entry, named as in that first reaction. A species
  // that is no reactant adds nothing.
  auto scan = [&](int64 t, int64 s) {
    for (int64 I = 1; I <= nReac; ++I) {
      const ReactionEqn& e = reaction(I);
      for (int64 m = 1; m <= e.nReactants; ++m) {
        if (e.iType(m) != t || e.iSpecies(m) != s) continue;
        // The count is tested before the write below, so an underestimated nMaster_ stops the run
        // instead of writing past the end of the list.
        if (++count > nMaster_) {
          IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, 3A, /, 1X, A, /, 1X, A)",
                    "Error: the number of master species (", nMaster_, ") has been", "exceeded at reaction number ",
                    I, " and species ", Strings_routines::trimmed(e.Name(m)), ". Stop",
                    "in routine makeListMaster of AssignSolve (module", "Solve_routines).");
          FatalStop();
        }
        S.Master(count) = {Strings_routines::fitField(e.Name(m), 12), t, s};
        return;
      }
    }
  };
  // This order fixes the master numbers: water, when it is a reactant, is master 1, followed by
  // cations, anions and neutrals in species order. The matrix columns and the Master records use
  // the same numbers.
  scan(0, 1);
  for (int64 i = 1; i <= NC; ++i) scan(1, i);
  for (int64 i = 1; i <= NA; ++i) scan(2, i);
  for (int64 i = 1; i <= NN; ++i) scan(3, i);
  if (count != nMaster_) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A)", "Error: only ", count, " of ",
              nMaster_, " master species have been", "assigned to the Master component of Solve. This should",
              "not occur. Stop in routine makeListMaster of AssignSolve", "(module Solve_routines).");
    FatalStop();
  }
}

void makeListProduct(SOLVE_DESCR& S, int64 nProduct_) {
  // Product j is the product of reaction j, held in slot 6 of the equation, so product and
  // reaction numbers are interchangeable. nProduct_ must not exceed the number of reactions.
  for (int64 j = 1; j <= nProduct_; ++j) {
    const ReactionEqn& e = reaction(j);
    S.Product(j) = {Strings_routines::fitField(e.Name(6), 12), e.iType(6), e.iSpecies(6)};
  }
}

void makeArrayStoichFactors(SOLVE_DESCR& S, int64 nMaster_, int64 nProduct_) {
  for (int64 j = 1; j <= nProduct_; ++j) {
    const ReactionEqn& e = reaction(j);
    // Dividing by the product's own coefficient gives moles of master per mole of product. A
    // reactant coefficient of 1 with a product coefficient of 2 gives a factor of 0.5; a species
    // released by the reaction has a negative coefficient.
    const real16 StoichProduct = e.Stoich(6);
    for (int64 m = 1; m <= e.nReactants; ++m) {
      int64 k = 0;
      for (int64 kk = 1; kk <= nMaster_ && k == 0; ++kk)
        if (S.Master(kk).iType == e.iType(m) && S.Master(kk).iSpecies == e.iSpecies(m)) k = kk;
      if (k == 0) {
        IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A)",
                  "Error: reactant (", e.iType(m), ",", e.iSpecies(m), ") for reaction ", j, " has not",
                  "been found in the list of ", nMaster_, " master species for this",
                  "chemical system. Stop in routine makeArrayStoichFactors in", "AssignSolve (module Solve_routines).");
        FatalStop();
      }
      // Entries are written for the reactants of the reaction and the others keep their state from
      // allocation. The assignment replaces rather than adds, so a species should appear once
      // among the reactants of a reaction.
      S.Stoich_M(j, k) = e.Stoich(m);
      S.StoichFactor(j, k) = e.Stoich(m) / StoichProduct;
      // A reactant with coefficient 0 is still a master species but is not linked to this product.
      // Code that divides by StoichFactor tests Linked first.
      S.Linked(j, k) = e.Stoich(m) != 0;
    }
  }
}

//! A product that is also a master species would be two variables for one species (only a value
//! reaction of the reaction file can make one).
void refuseProductsAsMasters(const SOLVE_DESCR& S, int64 nMaster_, int64 nProduct_) {
  for (int64 j = 1; j <= nProduct_; ++j)
    for (int64 k = 1; k <= nMaster_; ++k) {
      if (S.Product(j).iType != S.Master(k).iType || S.Product(j).iSpecies != S.Master(k).iSpecies) continue;
      IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A)", "Error: species ",
                Strings_routines::trimmed(S.Product(j).Name), " is the product of reaction ", j,
                " and also a reactant", "of a reaction, so it would be both a master and a product species",
                "of the speciation calculation. This is not supported. Stop in",
                "routine AssignSolve (module Solve_routines).");
      FatalStop();
    }
}

} // namespace

// The order matters: the overlap check needs both lists, and the stoichiometric arrays find their
// column by searching the finished master list.
void AssignSolve(SOLVE_DESCR& S, int64 nMaster_, int64 nProduct_) {
  makeListMaster(S, nMaster_);
  makeListProduct(S, nProduct_);
  refuseProductsAsMasters(S, nMaster_, nProduct_);
  makeArrayStoichFactors(S, nMaster_, nProduct_);
}

// Copies type, species number and name and leaves the amounts, bounds and activity alone. The size
// check comes first because the loop runs over M but reads from S.
void AssignMaster(const SOLVE_DESCR& S, Array1<MasterSpecies>& M, int64 nMaster_) {
  if (M.extent() != S.nMaster) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
              "Error: the size of structure Master (", M.extent(), ") should be the",
              "same as the Master component of structure Solve (", S.nMaster, ").", "There are ", nMaster_,
              " master species. Stop in routine", "AssignMaster (module Solve_routines).");
    FatalStop();
  }
  for (int64 i = 1; i <= M.extent(); ++i) {
    M(i).iType = S.Master(i).iType;
    M(i).iSpecies = S.Master(i).iSpecies;
    M(i).Name = S.Master(i).Name;
  }
}

void AssignProduct(const SOLVE_DESCR& S, Array1<ProductSpecies>& P, int64 nProduct_) {
  if (P.extent() != S.nProduct) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
              "Error: the size of structure Product (", P.extent(), ") should be the",
              "same as the Product component of structure Solve (", S.nProduct, ").", "There are ", nProduct_,
              " product species. Stop in routine", "AssignProduct (module Solve_routines).");
    FatalStop();
  }
  for (int64 j = 1; j <= P.extent(); ++j) {
    P(j).iType = S.Product(j).iType;
    P(j).iSpecies = S.Product(j).iSpecies;
    P(j).Name = S.Product(j).Name;
  }
}

void SetMasterIndices(const Array1<MasterSpecies>& M, int64 nMaster_) {
  // Index 0 means that the species is not a master in this system, and SetAmountTotals tests for
  // it before using an index. M must already hold its types and species numbers.
  iH_Master = iH2O_Master = iCO3_Master = 0;
  const int64 iH = Utility_routines::getSpeciesByName("H", 1);
  const int64 iCO3 = Utility_routines::getSpeciesByName("CO3", 2);
  for (int64 k = 1; k <= nMaster_; ++k) {
    if (M(k).iType == 1 && M(k).iSpecies == iH) iH_Master = k;
    if (M(k).iType == 0 && M(k).iSpecies == 1) iH2O_Master = k;
    if (M(k).iType == 2 && M(k).iSpecies == iCO3) iCO3_Master = k;
  }
}

// ---------------------------------------------------------------------------------------------
// Totals and bounds.

void ClearSpeciesProperties(Array1<MasterSpecies>& M, Array1<ProductSpecies>& P) {
  // Needed before the totals are set for a new solution. Resetting iActive to 0 lets products
  // ruled out earlier with -1 be considered again, while names, types and species numbers are
  // kept.
  for (MasterSpecies& m : M) {
    m.Active = false;
    m.iVariable = 0;
    m.LowBound = m.HighBound = m.AmountTotal = m.AmountConstr = m.AmountAvail = m.AmountProds = 0;
  }
  for (ProductSpecies& p : P) {
    p.iActive = p.iVariable = p.iSpare = 0;
    p.LowBound = p.HighBound = 0;
  }
}

// Returns the input amount of one species by type and number. Water has no entry in the arrays and
// yields the fixed MolesWater1kg, so the amounts are on the basis of 1 kg of water.
void getAmount(real16& Amount, const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
               int64 iType, int64 iSpecies) {
  using namespace Tessel_related;
  auto outOfRange = [&](const char* word, int64 n) {
    IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the ", word, " species number (",
              iSpecies, ") must lie in the", "range 1 to ", n, ". Stop in routine getAmount (module",
              "Solve_routines).");
    FatalStop();
  };
  switch (iType) {
    case 0:
      if (iSpecies != 1) {
        IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: for ", "water",
                  " the species number (", iSpecies, ") must be equal", "to ", 1, ". Stop in routine getAmount (module",
                  "Solve_routines).");
        FatalStop();
      }
      Amount = MolesWater1kg;
      return;
    case 1:
      if (iSpecies < 1 || iSpecies > NC) outOfRange("cation", NC);
      Amount = mCat(iSpecies);
      return;
    case 2:
      if (iSpecies < 1 || iSpecies > NA) outOfRange("anion", NA);
      Amount = mAn(iSpecies);
      return;
    case 3:
      if (iSpecies < 1 || iSpecies > NN) outOfRange("neutral", NN);
      Amount = mNeut(iSpecies);
      return;
    default:
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the input species type (", iType,
                ") must lie in the range", "1-3. (The species number is ", iSpecies, ". Stop in routine",
                "getAmount (module Solve_routines).");
      FatalStop();
  }
}

void SetAmountTotals(Array1<MasterSpecies>& M, Array1<ProductSpecies>& P, const Array1<real16>& mCat,
                     const Array1<real16>& mAn, const Array1<real16>& mNeut, int64 nMaster_, int64 nProduct_) {
  // Tc is the plain mass balance, stored as AmountConstr. B starts equal to it but also takes in
  // the H and water that reactions could release, and becomes AmountTotal, from which the bounds
  // follow.
  Array1<real16> Tc, B;  // constraint totals, bound totals
  Tc.allocate(nMaster_);
  B.allocate(nMaster_);
  for (int64 i = 1; i <= nMaster_; ++i) {
    real16 amount = 0;
    getAmount(amount, mCat, mAn, mNeut, M(i).iType, M(i).iSpecies);
    Tc(i) = amount;
    for (int64 j = 1; j <= nProduct_; ++j) {
      if (!Solve.Linked(j, i) || P(j).iActive == -1) continue;
      getAmount(amount, mCat, mAn, mNeut, P(j).iType, P(j).iSpecies);
      // Adds what is bound in products. A free amount of 0.01 and 0.002 of a product with factor 2
      // give 0.014; a negative factor lowers the total.
      Tc(i) += Solve.StoichFactor(j, i) * amount;
    }
  }
  for (int64 i = 1; i <= nMaster_; ++i) B(i) = Tc(i);

  if (CarbonateSpecies_related::lFixedCO2) {
    if (iCO3_Master == 0) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A)", "Error: this is a calculation for a fixed {p,f}CO2 but CO32-",
                "is not a master species (", "lCO3_Master", " is .false.). Stop in routine",
                "SetAmountTotals (module Solve_routines).");
      FatalStop();
    }
    // For fixed CO2 the carbonate total found from the input amounts is replaced in both arrays.
    // This comes before the H and water estimates, which therefore work with the new value.
    Tc(iCO3_Master) = B(iCO3_Master) = 6;
  }

  real16 WaterAvail = 0;
  if (iH2O_Master != 0) {
    // E is the water held in products beyond the free amount, with a negative or negligible value
    // taken as 0. Adding a tenth of the free water gives what reactions may use: for 55.5 mol free
    // and E = 0.2, 5.55 + 0.2 = 5.75.
    real16 E = B(iH2O_Master) - MolesWater1kg;
    if (Compare_routines::ApproxLE(E, 0)) E = 0;
    WaterAvail = 0.1Q * MolesWater1kg + E;
  }
  if (iH_Master != 0) {
    real16 HProduced = 0;
    // H comes before water because reactions that consume H may release water:
    // CalcTotalWaterProduced reads B after the H total has been raised here.
    CalcTotalHProduced(Solve, M, P, nMaster_, nProduct_, B, WaterAvail, iH_Master, iH2O_Master, HProduced);
    B(iH_Master) += HProduced;
  }
  if (iH2O_Master != 0) {
    real16 WaterProduced = 0;
    CalcTotalWaterProduced(Solve, P, nMaster_, nProduct_, B, iH2O_Master, WaterProduced);
    B(iH2O_Master) += WaterProduced;
  }

  // A trace total below what the lower bounds would commit would put an upper bound below its
  // lower bound: such a master counts as absent, and the products that need it cannot form.
  setActivities(B);
  // Removing one master disables its products, which can change the position of other masters, so
  // the test repeats until nothing changes. It must end, because a pass that repeats has set at
  // least one positive total to 0 and no total is raised.
  for (bool changed = true; changed;) {
    changed = false;
    for (int64 i = 1; i <= nMaster_; ++i) {
      if (!M(i).Active || !(B(i) > 0)) continue;
      // LowBound is not set yet at this point, so the product bounds are derived from the
      // activity. With both minimum bounds at 1e-15 and one active product of factor 1, C is
      // 2e-15, and a total of 1.5e-15 is set to 0.
      const real16 C = committedAmount(i, lowBoundMaster(i, B(i)),
                                       [&P](int64 j) { return P(j).iActive == 1 ? MinBoundProduct : real16(0); });
      if (B(i) < C) {
        B(i) = 0;
        changed = true;
      }
    }
    if (changed) setActivities(B);
  }

  for (int64 i = 1; i <= nMaster_; ++i) {
    M(i).AmountConstr = M(i).Active ? Tc(i) : 0;
    M(i).AmountTotal = M(i).Active ? B(i) : 0;
  }
}

// Estimates the H that reactions could release by a greedy search. A pass finds the yield of the
// releasing reactions from what is left of their reactants, carries out the one with the largest
// yield, deducts what it used and starts again, until no reaction yields a meaningful amount.
void CalcTotalHProduced(const SOLVE_DESCR& S, const Array1<MasterSpecies>& M, const Array1<ProductSpecies>& P,
                        int64 nMaster_, int64 nProduct_, const Array1<real16>& Totals, real16 WaterAvail,
                        int64 iH, int64 iH2O, real16& HProduced) {
  constexpr int64 PassLimit = 10;
  Internal::HPasses h;
  h.AllReactions.allocate(nProduct_);
  h.Avail.allocate(nMaster_);
  h.Totals = &Totals;
  HProduced = 0;
  for (int64 i = 1; i <= nMaster_; ++i) h.Avail(i) = Totals(i);
  // Water as a reactant is limited to WaterAvail, not its total, since most of it has to remain
  // free.
  if (iH2O != 0) h.Avail(iH2O) = WaterAvail;
  for (h.pass = 1;; ++h.pass) {
    for (Internal::HReaction& r : h.AllReactions) r = Internal::HReaction();  // ClearAllReactions
    h.nList = 0;
    for (int64 j = 1; j <= nProduct_; ++j) {
      if (P(j).iActive == -1 || !(S.Stoich_M(j, iH) < 0)) continue;
      bool candidate = true;
      for (int64 k = 1; k <= nMaster_; ++k)
        if (k != iH && S.Stoich_M(j, k) > 0 && h.Avail(k) == 0) candidate = false;
      if (!candidate) continue;
      Internal::HReaction r;  // ClearHReaction
      const real16 releasedH = abs(S.Stoich_M(j, iH));
      for (int64 k = 1; k <= nMaster_; ++k) {
        // Records the masters the reaction consumes; released ones set no limit. Slot 6 of an
        // equation is the product, which leaves five places for reactants.
        if (!S.Linked(j, k) || k == iH || !(S.Stoich_M(j, k) > 0) || r.nMst == 5) continue;
        ++r.nMst;
        r.iMst(r.nMst) = k;
        // For a reaction releasing 2 H per M, with 0.003 of M left, the limit is 2 / 1 * 0.003 =
        // 0.006 and Factor is 0.5. Carrying it out deducts 0.5 * 0.006 = 0.003, which uses up M.
        r.MolesHMax(r.nMst) = releasedH / S.Stoich_M(j, k) * h.Avail(k);
        r.Factor(r.nMst) = S.Stoich_M(j, k) / releasedH;
      }
      r.iProduct = j;
      if (r.nMst < 1) continue;
      // The scarcest reactant decides the yield, hence the smallest of the limits.
      r.MolesH = HugeReal;
      for (int64 m = 1; m <= r.nMst; ++m)
        if (r.MolesHMax(m) < r.MolesH) r.MolesH = r.MolesHMax(m);
      // The deductions can leave a rounding residue instead of an exact 0, which the earlier test
      // for 0 would miss. The tolerance drops such reactions, so they do not cost further passes.
      if (Compare_routines::ApproxGT(r.MolesH, 0)) h.AllReactions(++h.nList) = r;
    }
    if (h.nList == 0) return;
    real16 best = -HugeReal;
    h.iChosen = 0;
    for (int64 l = 1; l <= h.nList; ++l)
      if (h.AllReactions(l).MolesH > best) {
        best = h.AllReactions(l).MolesH;
        h.iChosen = l;
      }
    const Internal::HReaction& c = h.AllReactions(h.iChosen);
    h.PassH = c.MolesH;
    HProduced += c.MolesH;
    for (int64 m = 1; m <= c.nMst; ++m) h.Avail(c.iMst(m)) -= c.Factor(m) * c.MolesH;
    h.HProduced = HProduced;
    if (DiagnosticFlags_routines::lPrintTotalHCalc) Internal::PrintTotalHCalc(h, M, P, nMaster_);
    // Ten passes may each carry out a reaction. The eleventh returns above if the list is empty;
    // if a reaction is still possible, the run stops with the list printed.
    if (h.pass <= PassLimit) continue;
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A)",
              "Error - the number of passes through reactions producing H+", "has exceeded the local limit of ",
              PassLimit, ". Stop in routine", "CalcTotalHProduced (module Solve_routines). The contents",
              "of structure AllReactions are printed below:");
    for (int64 l = 1; l <= h.nList; ++l) {
      const Internal::HReaction& r = h.AllReactions(l);
      IO::write(iMsgUnit, "(/, 1X, I2, A, I0, /, 4X, A, I0, /, 4X, A, ES16.9)", l, "iProduct = ", r.iProduct,
                "No. master species = ", r.nMst, "Moles H+ from reaction = ", r.MolesH);
    }
    FatalStop();
  }
}

// Adds the largest release of each reaction taken by itself, with no deduction for shared
// reactants, so the sum is a generous estimate. Two reactions that each turn the same 0.001 of a
// master into water one for one count 0.002. iH2O must not be 0.
void CalcTotalWaterProduced(const SOLVE_DESCR& S, const Array1<ProductSpecies>& P, int64 nMaster_, int64 nProduct_,
                            const Array1<real16>& Totals, int64 iH2O, real16& WaterProduced) {
  WaterProduced = 0;
  for (int64 j = 1; j <= nProduct_; ++j) {
    if (!S.Linked(j, iH2O) || P(j).iActive == -1 || !(S.Stoich_M(j, iH2O) < 0)) continue;
    // A reaction that releases water and consumes no other master species is not limited.
    real16 least = InfBound;
    bool found = false;
    for (int64 l = 1; l <= nMaster_; ++l) {
      if (l == iH2O || !(S.Stoich_M(j, l) > 0)) continue;
      const real16 w = abs(S.Stoich_M(j, iH2O)) / S.Stoich_M(j, l) * Totals(l);
      if (!found || w < least) least = w;
      found = true;
    }
    WaterProduced += least;
  }
}

void SetMinBounds() {
  // The factor keeps the lower bounds well clear of FeasTol: at 10 * FeasTol, a value falling
  // short of its bound by FeasTol is still positive. SetAmountTotals and SetBounds use the
  // results, so this has to run before them.
  const real16 c = lLargeMinBounds ? 1e6Q : 10;
  MinBoundMaster = MinBoundProduct = c * FeasTol;
}

real16 getNegStoichAmount(int64 j, int64 i) {
  // Finds how much of master i reaction j releases when the masters it consumes are at
  // MinBoundMaster, the scarcest deciding. Releasing 2 of i while consuming 1 and 4 of two others
  // gives the smaller of 2 and 0.5, so 0.5 * MinBoundMaster. With no other master consumed the
  // result is 0.
  real16 least = 0;
  bool found = false;
  for (int64 l = 1; l <= nMaster; ++l) {
    if (l == i || !(Solve.Stoich_M(j, l) > 0)) continue;
    const real16 a = abs(Solve.Stoich_M(j, i)) / Solve.Stoich_M(j, l) * MinBoundMaster;
    if (!found || a < least) least = a;
    found = true;
  }
  return least;
}

void SetBounds(Array1<MasterSpecies>& M, Array1<ProductSpecies>& P, int64 nMaster_, int64 nProduct_) {
  // SetLowBounds
  for (int64 i = 1; i <= nMaster_; ++i)
    M(i).LowBound = M(i).Active ? lowBoundMaster(i, M(i).AmountTotal) : 0;
  // Product lower bounds must be in place before the next loop, which adds them up to find what is
  // committed of each master.
  for (int64 j = 1; j <= nProduct_; ++j) P(j).LowBound = P(j).iActive == 1 ? MinBoundProduct : 0;

  for (int64 i = 1; i <= nMaster_; ++i) {
    if (!M(i).Active) {
      M(i).AmountAvail = M(i).HighBound = 0;
      continue;
    }
    const real16 C = committedAmount(i, M(i).LowBound, [&P](int64 j) { return P(j).LowBound; });
    // What remains after the commitments is free to distribute. It does not turn negative for
    // totals from SetAmountTotals, which has already dropped masters whose total is below C,
    // provided the minimum bounds have not changed since.
    M(i).AmountAvail = M(i).AmountTotal - C;
    M(i).HighBound = M(i).LowBound + M(i).AmountAvail;
  }
  for (int64 j = 1; j <= nProduct_; ++j) {
    if (P(j).iActive != 1) {
      P(j).HighBound = 0;
      continue;
    }
    real16 least = 0;
    bool found = false;
    for (int64 k = 1; k <= nMaster_; ++k) {
      // An unlinked pair has a factor of 0, so it must be skipped before the division below.
      if (!Solve.Linked(j, k)) continue;
      const real16 r = 1 / Solve.StoichFactor(j, k);
      if (!(r > 0)) continue;
      // Converts the available master to moles of product, and the smallest result limits the
      // product. With 0.01 available at factor 2 and 0.004 at factor 1, the candidates are 0.005
      // and 0.004, so the upper bound is the lower bound + 0.004.
      const real16 a = M(k).AmountAvail * r;
      if (!found || a < least) least = a;
      found = true;
    }
    // A product that consumes no master species is not limited.
    P(j).HighBound = found ? P(j).LowBound + least : InfBound;
  }
}

// ---------------------------------------------------------------------------------------------
// Variables, constants, starting point.

void SetListVariables(Array1<MasterSpecies>& M, Array1<ProductSpecies>& P, Array1<VariableSpecies>& LV, int64& nVar_,
                      int64 nMaster_, int64 nProduct_) {
  // Variables are numbered without gaps, active masters first and then active products. iVariable
  // leads from a species to its variable, with 0 for none, and the last two fields of the entry
  // lead back: true for a master, and its index.
  for (VariableSpecies& v : LV) v = VariableSpecies();
  nVar_ = 0;
  for (int64 i = 1; i <= nMaster_; ++i) {
    if (!M(i).Active) {
      M(i).iVariable = 0;
      continue;
    }
    M(i).iVariable = ++nVar_;
    LV(nVar_) = {M(i).Name, M(i).iType, M(i).iSpecies, true, i};
  }
  for (int64 j = 1; j <= nProduct_; ++j) {
    if (P(j).iActive != 1) {
      P(j).iVariable = 0;
      continue;
    }
    P(j).iVariable = ++nVar_;
    LV(nVar_) = {P(j).Name, P(j).iType, P(j).iSpecies, false, j};
  }
}

void SetConstantSpecies(const Array1<MasterSpecies>&, const Array1<ProductSpecies>&, Array1<ConstantSpecies>& C,
                        const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                        const Array1<VariableSpecies>& LV, int64 nVar_, int64, int64, int64& nConst_) {
  using namespace Tessel_related;
  for (ConstantSpecies& c : C) c = ConstantSpecies();
  // Relies on the finished variable list, so SetListVariables has to run first. Entries beyond
  // nVar_ are ignored.
  auto isVariable = [&](int64 t, int64 s) {
    for (int64 l = 1; l <= nVar_; ++l)
      if (LV(l).iType == t && LV(l).iSpecies == s) return true;
    return false;
  };
  nConst_ = 0;
  // Water is listed whenever it is not a variable. The other species also need a positive amount,
  // so absent ones appear in neither list.
  if (!isVariable(0, 1)) C(++nConst_) = {"Water", 0, 1, MolesWater1kg};
  for (int64 i = 1; i <= NC; ++i)
    if (mCat(i) > 0 && !isVariable(1, i)) C(++nConst_) = {CatNames(i), 1, i, mCat(i)};
  for (int64 i = 1; i <= NA; ++i)
    if (mAn(i) > 0 && !isVariable(2, i)) C(++nConst_) = {AnNames(i), 2, i, mAn(i)};
  for (int64 i = 1; i <= NN; ++i)
    if (mNeut(i) > 0 && !isVariable(3, i)) C(++nConst_) = {NeutNames(i), 3, i, mNeut(i)};
}

void SetInitialX(Array1<real16>& X, const Array1<real16>& BL, const Array1<real16>& BU, real16 InfBound_, int64 n) {
  // Starts at the middle of the range: bounds 0.002 and 0.01 give 0.006. An upper bound within 0.1
  // % of InfBound_ counts as infinite, where the middle would be a huge value, so twice the lower
  // bound is used. InfBound_ must not be 0.
  for (int64 i = 1; i <= n; ++i)
    X(i) = (abs(BU(i) - InfBound_) / InfBound_ < 0.001Q) ? 2 * BL(i) : BL(i) + 0.5Q * (BU(i) - BL(i));
}

} // namespace Solve_routines

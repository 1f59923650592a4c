// SOLVE_RELATED.hpp
// Types of the speciation solver: the master and product species of the system's reactions, the
// structure Solve that ties products to master species, and the records of the optimiser's
// variables and of the species held at fixed amounts.
// Index letters: i (or k) master species, j product species (= reaction).
#pragma once
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace SOLVE_RELATED {

//! One species of Solve. Species are identified by (iType, iSpecies): iType 0 water, 1 cation,
//! 2 anion, 3 neutral; iSpecies the position in the list of its type (1 for water).
struct SPECIES_DESCR {
  std::string Name;   //!< symbol as written in the reaction that supplied it (12-character field)
  int64 iType = 0;
  int64 iSpecies = 0;
};

//! The master and product species of the reaction list and their stoichiometric ties; built once.
struct SOLVE_DESCR {
  int64 nMaster = 0;
  int64 nProduct = 0;
  Array1<SPECIES_DESCR> Master;   //!< 1..nMaster, in master order
  Array1<SPECIES_DESCR> Product;  //!< 1..nProduct, the product of reaction j at j
  //! (j, k): master k occurs in reaction j with a coefficient other than 0.
  Array2<bool> Linked;
  //! (j, k): coefficient of master k in reaction j over the coefficient of the product.
  Array2<real16> StoichFactor;
  //! (j, k): coefficient of master k in reaction j as written (negative: released).
  Array2<real16> Stoich_M;
};

//! Per-solve properties of one master species.
struct MasterSpecies {
  std::string Name;
  int64 iType = 0;
  int64 iSpecies = 0;
  bool Active = false;      //!< takes part in the current solve
  int64 iVariable = 0;      //!< its number among the optimiser's variables, 0 when none
  real16 LowBound = 0;      //!< bounds of its amount [mol]
  real16 HighBound = 0;
  real16 AmountTotal = 0;   //!< input total plus what reactions can produce (H+, water) [mol]
  real16 AmountConstr = 0;  //!< input total: right-hand side of its mass-balance row [mol]
  real16 AmountAvail = 0;   //!< AmountTotal less what the lower bounds commit [mol]
  real16 AmountProds = 0;   //!< cleared at every solve and set by nothing; shown in the listing
};

//! Per-solve properties of one product species.
struct ProductSpecies {
  std::string Name;
  int64 iType = 0;
  int64 iSpecies = 0;
  int64 iActive = 0;    //!< 1 takes part, -1 cannot form, 0 not yet decided
  int64 iVariable = 0;  //!< its variable number, 0 when none
  int64 iSpare = 0;     //!< cleared, read by nothing
  real16 LowBound = 0;  //!< bounds of its amount [mol]
  real16 HighBound = 0;
};

//! One optimiser variable.
struct VariableSpecies {
  std::string Name;
  int64 iType = 0;
  int64 iSpecies = 0;
  bool Master = false;  //!< a master species (else a product)
  int64 iRef = 0;       //!< its position in Master or in Product
};

//! One species held at a fixed amount.
struct ConstantSpecies {
  std::string Name;
  int64 iType = 0;
  int64 iSpecies = 0;
  real16 Amount = 0;  //!< [mol]
};

} // namespace SOLVE_RELATED

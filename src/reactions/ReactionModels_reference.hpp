// ReactionModels_reference.hpp
// The equation of one reaction (a product formed from one to five reactants), shared by the
// built-in equations, the reaction values of the reaction file and the reaction list; and the
// static table of the four built-in reaction models, each a list of built-in equations.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

//! One reaction: sum of Stoich(i) * Name(i), i = 1..nReactants, gives Stoich(6) * Name(6).
//! iSpecies holds reference numbers in the built-in equations and positions in the current
//! system's lists elsewhere; water is always "H2O", type 0, number 1.
struct ReactionEqn {
  FixedArray<std::string, 6> Name;  //!< symbols (12-character field, held without trailing blanks)
  int64 nReactants = 0;             //!< 1 to 5
  FixedArray<int64, 6> iType;       //!< 0 water, 1 cation, 2 anion, 3 neutral
  FixedArray<int64, 6> iSpecies;    //!< species number of each slot
  FixedArray<real16, 6> Stoich;     //!< signed coefficients; slot 6 the product's
};

namespace ReactionModels_reference {

//! One built-in reaction model: the products and equation numbers of its reactions.
struct ReactionModel {
  FixedArray<std::string, 20> ProductName;  //!< 12-character product symbols, blank beyond nEqns
  int64 nEqns = 0;                          //!< number of listed reactions
  FixedArray<int64, 20> iEqnRef;            //!< built-in equation numbers, 0 beyond nEqns
};

//! The four built-in reaction models (model m belongs to built-in model m); fixed at build time.
extern const FixedArray<ReactionModel, 4> ReactionModels;

//! nEqns of model m (1..4, not checked).
int64 get_nReactions(int64 m);

//! iEqnRef(i) of model m (1 <= m <= 4, 1 <= i <= nEqns, not checked).
int64 get_iEqnRefbyIndex(int64 m, int64 i);

//! Equation number of the first reaction of model m whose product is Name (trailing blanks not
//! significant); none is fatal.
int64 get_iEqnRefbyName(int64 m, std::string_view Name);

} // namespace ReactionModels_reference

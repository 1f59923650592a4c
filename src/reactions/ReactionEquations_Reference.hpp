// ReactionEquations_Reference.hpp
// The 16 reaction equations the program knows of its own, each with a temperature equation for
// its ln K. Their species are looked up in the reference lists of the parameter file once at
// start-up, so iSpecies holds reference numbers here.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "reactions/ReactionModels_reference.hpp"

namespace ReactionEquations_Reference {

//! One built-in equation.
struct ReactionReference {
  int64 iEqnRef = 0;  //!< equation number 1..16, equal to the entry's position
  int64 iEqn = 0;     //!< relative number among the equations of the same product (1 or 2)
  bool lEqnT = false; //!< the ln K equation depends on temperature
  bool lEqnP = false; //!< the ln K equation depends on pressure
  ReactionEqn Eqn;    //!< iSpecies: reference numbers
};

//! Number of built-in equations.
constexpr int64 nReactionEquations = 16;

//! The built-in equations, 1..16; filled by InitReactionEquations, read-only afterwards.
inline FixedArray<ReactionReference, nReactionEquations> ReactionEquations;

//! Fills entries 1..16. Needs the reference species lists; a species missing from them ends the
//! run without the closing paragraph.
void InitReactionEquations();

//! Stores equation i. The reactant lists must each hold nReactants elements; symbols are cut or
//! padded to 12 characters.
void Assign_Eqns(int64 i, int64 iEqnRef, int64 iEqn, bool lEqnT, bool lEqnP, int64 nReactants,
                 std::initializer_list<std::string_view> NameReactant, std::string_view NameProduct,
                 std::initializer_list<int64> iTypeReactant, int64 iTypeProduct,
                 std::initializer_list<real16> StoichReactant, real16 StoichProduct);

//! Equation number of the built-in equation of product Name (trailing blanks not significant)
//! with relative number iEqn; none is fatal.
int64 get_iEqnRef(int64 iEqn, std::string_view Name);

//! Finds equation iEqnRef (none is fatal) and fills the outputs that are present:
//!   Eqn        copy of its equation (reference numbers)
//!   lEqnT, lEqnP  its two logicals
//!   iPosition  its position in ReactionEquations
//!   iEqn       its relative number
void getPropReactReference(int64 iEqnRef, ReactionEqn* Eqn = nullptr, bool* lEqnT = nullptr, bool* lEqnP = nullptr,
                           int64* iPosition = nullptr, int64* iEqn = nullptr);

} // namespace ReactionEquations_Reference

// ResultInfo_routines.hpp
// Equilibrium test of every reaction of the system after a problem has been solved: Q/K - 1 of
// each reaction at the solved composition, kept for the reports of the problem, and the one-letter
// flag of the column file; and the products that the amount floor of the solver holds above
// their equilibrium amounts.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace ResultInfo_routines {

//! The test of one reaction.
struct ReactionCheck {
  std::string Product;   //!< product symbol (slot 6; 12-character field)
  int64 iEqnRef = 0;     //!< iEqnRef of the reaction's entry in ReactionList
  bool lChecked = false; //!< the test was made
  bool lPass = false;    //!< |Deviation| within the tolerance; true when the test was not made
  real16 Deviation = 0;  //!< Q/K - 1; 0 when the test was not made
  real16 lnK = 0;        //!< ln K at the problem's temperature; 0 when the test was not made
  //! The product is held at the amount floor above its equilibrium amount (ln Q - ln K > 0 beyond
  //! the tolerance), or was not formed at all while its reactants are present (a total it needs
  //! lies below what the floor commits).
  bool lFloor = false;
  bool lFormed = false;  //!< with lFloor: the product has a non-zero molality (held at the floor)
  real16 lnQK = 0;       //!< with lFloor and lFormed: ln Q - ln K
  real16 mHeld = 0;      //!< with lFloor: the product's molality as solved (on the floor, or 0)
  real16 mEquil = 0;     //!< with lFloor: the product's molality at equilibrium with the rest of the
                         //!< composition as solved [mol/kg water]
};

//! Largest |Q/K - 1| that counts as equilibrium [-].
constexpr real16 ReactionTolerance = 1.0e-6Q;

//! Tests of the last problem, element i for reaction i of ReactionList; 1..nReactChecks.
//! Created by the first ReactionChecks (never when the system has no reactions), rewritten by
//! every later one.
inline Array1<ReactionCheck> ResultReactions;
//! Number of reactions tested; 0 until the first ReactionChecks sets it to nReactionList.
inline int64 nReactChecks = 0;
//! The problem's flag (6-character field): "K" when a tested reaction failed, else "-"; blank
//! until the first ReactionFlagString.
inline std::string ReactionFlag;
//! Some product of the last problem is held at the amount floor (an element with lFloor);
//! set by every ReactionChecks.
inline bool lProductsAtFloor = false;
//! The letter of such a problem in the "Err" field of the column files.
constexpr std::string_view FloorLetter = "F";
//! FloorLetter for a problem with products at the floor, else empty.
inline std::string_view FloorLetters() { return lProductsAtFloor ? FloorLetter : std::string_view{}; }
//! The "Err" field of the current problem's column lines: ReactionFlag, then the letter of a
//! failed carbonate adjustment and FloorLetters.
std::string ErrField();
//! Relative margin (of the core's "REL" comparisons) within which a product's molality counts as
//! on the amount floor: the floor is an amount, and the molality differs from it by the ratio of
//! the water to 1 kg.
constexpr real16 FloorMargin = 1e-3Q;
//! True until the first ReactionChecks has run.
inline bool lFirstReactionCheck = true;

//! Tests every reaction at the solved composition of the problem.
//!   T, P                       in  temperature [K], pressure [atm]
//!   mCat, mAn, mNeut           in  molalities [mol/kg], 1..NC, 1..NA, 1..NN
//!   lnCatActArray, lnAnActArray, lnNeutActArray
//!                              in  ln(activity coefficient) of the same species
//!   lnAw                       in  ln(water activity)
void ReactionChecks(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                    const Array1<real16>& mNeut, const Array1<real16>& lnCatActArray,
                    const Array1<real16>& lnAnActArray, const Array1<real16>& lnNeutActArray, const real16& lnAw);

//! Sets ReactionFlag from ResultReactions.
void ReactionFlagString();

//! Fields of test I (1..number of elements of ResultReactions; fatal otherwise). Every output is
//! optional and filled when given.
void getItemReactCheck(int64 I, bool* lChecked = nullptr, bool* lPass = nullptr, int64* iEqnRef = nullptr,
                       std::string* Product = nullptr, real16* Deviation = nullptr, real16* lnK = nullptr);

//! Number of elements of ResultReactions; 0 before they are created.
int64 NumReactionChecks();

//! The pass test of one deviation: |Deviation| <= ReactionTolerance, equality passing.
inline bool lWithinTolerance(real16 Deviation) {
  return (Deviation < 0 ? -Deviation : Deviation) <= ReactionTolerance;
}

} // namespace ResultInfo_routines

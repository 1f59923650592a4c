// SENSITIVITIES_RELATED.hpp
// The entries that describe a displaced quantity (a cation-anion B/C set, a general Pitzer
// parameter, the ln K of a reaction), the three lists of the current problem and the derivative
// objects of the result groups. Species numbers are positions in the current system's lists of
// their types, in the index order of the parameter's value array, 0 beyond its species.
// The lists and object arrays are rebuilt for every problem with sensitivities (Sensitivity_routines)
// and stay in place until the next; the tables and the uncertainty propagation read them.
#pragma once
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace SENSITIVITIES_RELATED {

//! Length of an entry name.
constexpr int64 NameLength = 13;

//! Names of the B/C coefficients iPar = 1..5, as a list entry holds them.
inline const FixedArray<std::string, 5> BCNames = {{"beta0", "beta1", "beta2", "C0", "C1"}};

//! One cation-anion B/C set. Empty while iParamType is 0.
struct BC_DESCR {
  int64 iParamType = 0;           //!< 1 (BC_ca)
  int64 nSpecies = 0;             //!< 2
  FixedArray<int64, 3> iSpecies;  //!< cation, anion, 0
  //! Names of the coefficients iPar = 1..5 (BCNames), held without trailing blanks (a blank name
  //! is empty).
  FixedArray<std::string, 5> Name;
  //! In a list the five coefficients; in a derivative object the derivatives with respect to them.
  FixedArray<real16, 5> Value;
};

//! One general Pitzer parameter, types 2..24. Empty while iParamType is 0.
struct GENERAL_DESCR {
  int64 iParamType = 0;
  int64 nSpecies = 0;             //!< 1..3
  FixedArray<int64, 3> iSpecies;
  std::string Name;               //!< class name ("theta_cc", ...), no trailing blanks
  real16 Value = 0;               //!< the value, or in a derivative object the derivative
};

//! The ln K of one reaction. Empty while iReacType is 0.
struct REACTION_DESCR {
  int64 iReacType = 0;  //!< 25, 26, 27: the product is a cation, an anion, a neutral species
  int64 iReaction = 0;  //!< position in ReactionList
  int64 iType = 0;      //!< species type of the product, 1..3
  int64 iSpecies = 0;   //!< the product's position in the list of its type
  std::string Name;     //!< "lnkeql_c", "lnkeql_a", "lnkeql_n"
  real16 Value = 0;     //!< ln K, or in a derivative object the derivative with respect to it
};

//! The derivatives of one result item with respect to every listed entry; nBC, nGeneral and
//! nReactions are the lengths of its components, fixed when the object is created.
struct DERIV_DESCR {
  int64 nBC = 0;
  int64 nGeneral = 0;
  int64 nReactions = 0;
  Array1<BC_DESCR> BC;              //!< 1..nBC
  Array1<GENERAL_DESCR> General;    //!< 1..nGeneral
  Array1<REACTION_DESCR> Reaction;  //!< 1..nReactions
};

//! Numbers of entries of ListBC, ListGeneral, ListReactions of the current problem; set before
//! the lists are created.
inline int64 nBC = 0;
inline int64 nGeneral = 0;
inline int64 nReactions = 0;

//! The entries of the current problem with the parameter values and ln K at its temperature and
//! pressure; 1..nBC, 1..nGeneral, 1..nReactions. Created by CreateParamLists.
inline Array1<BC_DESCR> ListBC;
inline Array1<GENERAL_DESCR> ListGeneral;
inline Array1<REACTION_DESCR> ListReactions;

//! One object array per result group, object i for item i of the group; created by
//! CreateDerivObj with the list sizes as length parameters, filled by the derivative step.
inline Array1<DERIV_DESCR> Special_derivs;    //!< 1 object, the special quantity
inline Array1<DERIV_DESCR> Seawater_derivs;   //!< 23, the seawater items
inline Array1<DERIV_DESCR> ASWbuffer_derivs;  //!< 8, the buffer-solution items
inline Array1<DERIV_DESCR> mCat_derivs;       //!< NC
inline Array1<DERIV_DESCR> mAn_derivs;        //!< NA
inline Array1<DERIV_DESCR> mNeut_derivs;      //!< NN
inline Array1<DERIV_DESCR> lnCatAct_derivs;   //!< NC
inline Array1<DERIV_DESCR> lnAnAct_derivs;    //!< NA
inline Array1<DERIV_DESCR> lnNeutAct_derivs;  //!< NN
inline Array1<DERIV_DESCR> OsmCoeff_derivs;   //!< 1
inline Array1<DERIV_DESCR> lnAw_derivs;       //!< 1

// ---------------------------------------------------------------------------------------------
// Arithmetic on whole derivative objects, value by value: each result is a new object with the
// sizes and identifying fields (types, species, names) of the first derivative operand and new
// values (the five of every BC entry, then every General and every Reaction entry). A second
// object is read at the same component, entry and slot; one with fewer entries of a kind than the
// first is refused. A failed creation of the result is fatal.

//! The derivatives of ln f from those of f (D) and its value x: D / x.
DERIV_DESCR dLogDeriv(real16 x, const DERIV_DESCR& D);
DERIV_DESCR factor_times_deriv(real16 a, const DERIV_DESCR& D);
DERIV_DESCR deriv_times_factor(const DERIV_DESCR& D, real16 a);
DERIV_DESCR deriv_times_deriv(const DERIV_DESCR& D1, const DERIV_DESCR& D2);
//! D1 - D2 and D1 + D2.
DERIV_DESCR f_subtract(const DERIV_DESCR& D1, const DERIV_DESCR& D2);
DERIV_DESCR f_add(const DERIV_DESCR& D1, const DERIV_DESCR& D2);
//! Every value raised to the power x (real) or n (integer).
DERIV_DESCR f_power_real(const DERIV_DESCR& D, real16 x);
DERIV_DESCR f_power_int(const DERIV_DESCR& D, int64 n);

} // namespace SENSITIVITIES_RELATED

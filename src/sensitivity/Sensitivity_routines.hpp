// Sensitivity_routines.hpp
// Sensitivities of the results to the Pitzer parameters and equilibrium constants: creation of
// the entry lists and derivative objects of a problem, the lists of the current system's
// non-zero parameters and of its reactions, the displacement of one parameter or ln K to the
// points of the difference stencil and its restoring, the central differences with their
// storage in the derivative objects, the special quantity, and the driver that re-solves a
// problem at the displaced points of every listed quantity. The types, lists and objects are in
// SENSITIVITIES_RELATED.
// Point j of a stencil of Jmax points lies at d(j) steps from the saved value:
// Jmax 6: -3, -2, -1, +1, +2, +3; Jmax 4: -2, -1, +1, +2; Jmax 2: -1, +1.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"

namespace Sensitivity_routines {

//! Re-solve each displaced problem by the warm-started fast pass (true) or the full two-pass
//! solve (false). False at load; set true once by the main program at start-up.
inline bool lFastSensSolve = false;

// ---------------------------------------------------------------------------------------------
// Lists and derivative objects.

//! Recreates ListBC, ListGeneral and ListReactions with these numbers of entries (a negative
//! number counts as 0), every entry cleared. A failed allocation is fatal.
void CreateParamLists(int64 nBC, int64 nGeneral, int64 nReactions);

//! Recreates the object array DerivObjs with nItems objects whose components have nBC, nGeneral
//! and nReactions entries (negative numbers count as 0), every entry cleared. ObjName serves the
//! message of a failed allocation.
void CreateDerivObj(Array1<SENSITIVITIES_RELATED::DERIV_DESCR>& DerivObjs, std::string_view ObjName, int64 nBC,
                    int64 nGeneral, int64 nReactions, int64 nItems);

//! Clear every entry of a list: integers 0, names blank, values 0.
void ClearListBC();
void ClearListGeneral();
void ClearListReactions();
//! Clears entries 1..nBC, 1..nGeneral, 1..nReactions (the module counts) of every object.
void ClearDerivObjArray(Array1<SENSITIVITIES_RELATED::DERIV_DESCR>& DerivObjs);
//! The same for one object.
void ClearDerivObj(SENSITIVITIES_RELATED::DERIV_DESCR& DerivObj);

//! Writers and readers of one list entry; i (and iPar, 1..5) are trusted. Names are cut to 13
//! characters.
void setListBC(int64 i, int64 iParamType, int64 nSpecies, const FixedArray<int64, 3>& iSpecies,
               const FixedArray<std::string, 5>& Names, const FixedArray<real16, 5>& Values);
void setListGeneral(int64 i, int64 iParamType, int64 nSpecies, const FixedArray<int64, 3>& iSpecies,
                    std::string_view Name, real16 Value);
void setListReaction(int64 i, int64 iReacType, int64 iReaction, int64 iType, int64 iSpecies, std::string_view Name,
                     real16 Value);
//! The integers of ListBC(i) with its Name(iPar) and Value(iPar).
void getListBC(int64 i, int64 iPar, int64& iParamType, int64& nSpecies, FixedArray<int64, 3>& iSpecies,
               std::string& Name, real16& Value);
void getListGeneral(int64 i, int64& iParamType, int64& nSpecies, FixedArray<int64, 3>& iSpecies, std::string& Name,
                    real16& Value);
//! Each field of ListReactions(i) whose output is given.
void getListReaction(int64 i, int64* iReacType = nullptr, int64* iReaction = nullptr, int64* iType = nullptr,
                     int64* iSpecies = nullptr, std::string* Name = nullptr, real16* Value = nullptr);

//! Enters every reaction of ReactionList, in its order, as ListReactions(1..nReactions), with
//! ln K at T [K], P [atm].
void Assign_ListReactions(real16 T, real16 P, int64 nReactions);

// ---------------------------------------------------------------------------------------------
// The parameters of the current system.

//! Numbers of the B/C sets with a non-zero coefficient and of the general parameters whose
//! non-zero mask is set, at the last parameter evaluation: the sizes that AssignParamsToList fills.
void CountListEntries(int64& nBC, int64& nGeneral);

//! Fills ListBC and ListGeneral (created with sizes nBC, nGeneral) with every non-zero B/C set and
//! every general parameter whose mask is set, class by class in the fixed walk order. A list that
//! would overflow, or that ends with fewer entries than its size, is fatal.
void AssignParamsToList(int64 nBC, int64 nGeneral);

//! One parameter of the lists, as the driver takes them.
//!   lBC         in   true: ListBC (coefficient iPar, 1..5), false: ListGeneral
//!   index       in   entry number in that list
//!   iParamType, nSpecies, iSpecies, Name, Value   out  the entry's fields
//!   lSkip       out  the B/C coefficient is zero (then the integers are 0 and Name blank)
void getParamFromList(bool lBC, int64 index, int64& iParamType, int64 iPar, int64& nSpecies,
                      FixedArray<int64, 3>& iSpecies, std::string& Name, real16& Value, bool& lSkip);

// ---------------------------------------------------------------------------------------------
// Displacement and restoring.

//! Sets one parameter to point j of the stencil ("ASSIGN": saved value + d(j) h) or back to its
//! saved value ("RESTORE"); any other action word does nothing. The value is written into every
//! symmetric position of its value array; masks, alpha and omega arrays are never written.
//!   j, Jmax   in   point 1..Jmax, Jmax 2, 4 or 6 (checked on ASSIGN)
//!   h         in   step
//!   iParam    in   parameter type 1..24; iPar the B/C coefficient 1..5 (type 1 only)
//!   nSpecies, iSpecies  in  the species numbers of the list entry
//!   Saved     in   the value of the list entry
void ApplyINCR(int64 j, int64 Jmax, real16 h, int64 iParam, int64 iPar, int64 nSpecies,
               const FixedArray<int64, 3>& iSpecies, real16 Saved, std::string_view Action);

//! Moves ln K of a reaction to point j ("ASSIGN") by lowering the product's Gibbs energy in
//! GefCalc by R T d(j) h / Stoich, or puts SavedG back ("RESTORE").
//!   iType, iSpecies  in  the product's element of GefCalc
//!   Stoich           in  the product's stoichiometric coefficient
//!   T                in  temperature [K]
//!   SavedG           in  the product's Gibbs energy before displacement [J/mol]
void ApplyINCR_R(int64 j, int64 Jmax, real16 h, int64 iType, int64 iSpecies, real16 Stoich, real16 T, real16 SavedG,
                 std::string_view Action);

//! The product of ListReactions(i): species type and number, stoichiometric coefficient and its
//! current Gibbs energy in GefCalc [J/mol].
void getReactionProduct(int64 i, int64& iType, int64& iSpecies, real16& Stoich, real16& SavedG);

//! Class name ("BC_ca", "theta_cc", ...) and species-type letters of parameter type iParam
//! (1..24, not checked): C a cation, A an anion, N a neutral species, one per species of the
//! type (blank beyond them).
std::string_view ParamClassNames(int64 iParam);
std::string_view ParamLetters(int64 iParam);

//! Checks the species numbers of a parameter of type iParam and writes Value into its positions.
void ApplyToParameter(int64 iParam, int64 iPar, int64 nSpecies, const FixedArray<int64, 3>& iSpecies, real16 Value);

//! Checks species k = 1..nSpecies against the count of letter k of Letters (C NC, A NA, N NN);
//! iParam names the parameter in the messages.
void CheckIndices(int64 iParam, int64 nSpecies, const FixedArray<int64, 3>& iSpecies, std::string_view Letters);

// ---------------------------------------------------------------------------------------------
// Derivatives and their storage.

//! Central differences of n = Derivs.size() items from the Jmax = Values.extent(2) points of
//! each (rows 1..n of Values, in the point order of the stencil) with step h. An item whose mask
//! element is not 1 gets exactly 0. A Jmax other than 2, 4, 6 is fatal.
void CalcDerivs(std::span<real16> Derivs, const Array2<real16>& Values, real16 h);
void CalcDerivs(std::span<real16> Derivs, const Array2<real16>& Values, real16 h, std::span<const int64> Mask);

//! Files the derivatives Derivs(c) of the N = DerivObjs.size() objects of a group at the entry of
//! one B/C coefficient (lBC true; its pair's entry, opened by its first displaced coefficient) or
//! one general parameter (a new entry each time). nBC, nGeneral bound the searches.
void StoreParamDerivs(std::span<SENSITIVITIES_RELATED::DERIV_DESCR> DerivObjs, std::span<const real16> Derivs,
                      int64 nBC, int64 nGeneral, bool lBC, int64 iParam, int64 iPar, int64 nSpecies,
                      const FixedArray<int64, 3>& iSpecies, std::string_view Name);

//! Files the derivatives with respect to ln K of one reaction, each at a new entry.
void StoreReactionDerivs(std::span<SENSITIVITIES_RELATED::DERIV_DESCR> DerivObjs, std::span<const real16> Derivs,
                         int64 nReactions, int64 iReacType, int64 iType, int64 iSpecies, std::string_view Name);

//! Entry positions for a new result: in BC (1..nBC) the entry of the pair iSpecies(1..2) just
//! before the first empty one, or the first empty one; in General (1..nGeneral) and Reaction
//! (1..nReactions) the first empty one. No position is fatal.
int64 getPositionBC(const Array1<SENSITIVITIES_RELATED::BC_DESCR>& BC, int64 nBC, const FixedArray<int64, 3>& iSpecies,
                    int64 iPar);
int64 getPositionGeneral(const Array1<SENSITIVITIES_RELATED::GENERAL_DESCR>& General, int64 nGeneral);
int64 getPositionReaction(const Array1<SENSITIVITIES_RELATED::REACTION_DESCR>& Reaction, int64 nReactions);

//! The driver's state that the derivative step reads: the step of the displaced quantity and the
//! point tables of one driver call (rows the items of a group, one column per stencil point),
//! with the selection arrays of the ln activity coefficients.
struct PointTables {
  real16 INCR = 0;  //!< step h of the displaced parameter or ln K
  Array2<real16> SpecialValues;                                 //!< 1 row
  Array2<real16> SeawaterValues;                                //!< 23 rows
  Array2<real16> ASWbufferValues;                               //!< 8 rows
  Array2<real16> mCatValues, mAnValues, mNeutValues;            //!< at least NC, NA, NN rows
  Array2<real16> lnCatActValues, lnAnActValues, lnNeutActValues;
  Array2<real16> OsmCoeffValues, lnAwValues;                    //!< 1 row
  std::span<const int64> iCatArray, iAnArray, iNeutArray;       //!< 1 where ln gamma is wanted
};

//! Derivatives of every group whose object array exists, in the group order (special,
//! seawater, buffer, molalities of cations, anions, neutrals, their ln activity coefficients,
//! osmotic coefficient, ln water activity), from the point tables of W, filed at the entry of
//! one B/C coefficient (lBC) or general parameter.
void AssignParamDerivs(const PointTables& W, bool lBC, int64 iParam, int64 iPar, int64 nSpecies,
                       const FixedArray<int64, 3>& iSpecies, std::string_view Name, int64 NC, int64 NA, int64 NN,
                       int64 iCalcOsm, int64 iCalcAw);
//! The same for the ln K of one reaction.
void AssignReactionDerivs(const PointTables& W, int64 iReacType, int64 iType, int64 iSpecies, std::string_view Name,
                          int64 NC, int64 NA, int64 NN, int64 iCalcOsm, int64 iCalcAw);

// ---------------------------------------------------------------------------------------------
// Names of the result items, and the checks of the derivative objects.

//! Name of the single item of the special group: the keyword HDerivType(1) (16-character field);
//! empty while no special quantity is chosen. Written once per run by AssignItemNames.
inline std::string NameItemSpecial;
//! Names of the 23 seawater items and of the 8 buffer items (16-character fields), element k the
//! ShortName of the record whose iItem is k; created by AssignItemNames only when the group is
//! chosen, then kept to the end of the run.
inline Array1<std::string> NameItemSeawater;
inline Array1<std::string> NameItemASWbuffer;

//! Sets the item names of the special, seawater and buffer groups; on the driver's first call.
//!   HDerivType      in  keyword of the special quantity and its transformation
//!   iUserSensH      in  choices of BRN.sen; element 1 > 0 names the special item
//!   iUserSensOther  in  element 1 = 1 names the seawater items, element 2 = 1 the buffer items
void AssignItemNames(const FixedArray<std::string, 2>& HDerivType, const FixedArray<int64, 3>& iUserSensH,
                     const FixedArray<int64, 10>& iUserSensOther);

//! Stops the run when the object array of group iDerivObject (1 special, 2 seawater, 3..5
//! molalities of cations, anions, neutrals, 6..8 their ln activity coefficients, 9 osmotic
//! coefficient, 10 ln water activity; the buffer group has no number) has not been created. Any
//! other number returns at once.
void CheckDerivObj(int64 iDerivObject);

//! Every object of DerivObjs must agree with ListBC(1..nBC), ListGeneral(1..nGeneral) and
//! ListReactions(1..nReactions) in the identifying fields of each entry (types, species numbers,
//! the names of the non-zero B/C coefficients); values and iReaction are not compared. The first
//! disagreement is listed side by side on the message unit and the run stops.
//!   GroupName  in  the array's name ("mCat_derivs", ...), for the listing only
void CheckDerivAgainstLists(const Array1<SENSITIVITIES_RELATED::DERIV_DESCR>& DerivObjs, std::string_view GroupName,
                            int64 nBC, int64 nGeneral, int64 nReactions);

// ---------------------------------------------------------------------------------------------
// Queries of single derivatives.

//! One derivative of item iItem of group iDerivObject (1 special, 2 seawater, 3..5 molalities of
//! cations, anions, neutrals, 6..8 their ln activity coefficients, 9 osmotic coefficient, 10 ln
//! water activity; 11 names no group and is refused), found by parameter type and species, with
//! the species symbols.
//!   iParamType    in   1 a B/C set, 2..24 a general parameter, 25..27 a reaction type
//!   iSpecies      in   species numbers in the order of the type (a reaction: the product)
//!   NamesSpecies  out  the symbols of the requested species in their order (a reaction: the
//!                      entry's name in element 1); blank when nothing is found
//!   iOptions      in   (1) = 1: an absent type stops the run; (2) = 1: absent species stop it
//!   BC, General, Reaction  out  exactly one given: the five B/C derivatives or the one derivative;
//!                      0 when nothing is found
//! Every faulty argument, an item outside the group's objects included, stops the run.
void getDerivValue(int64 iDerivObject, int64 iItem, int64 iParamType, std::span<const int64> iSpecies,
                   std::span<std::string> NamesSpecies, std::span<const int64> iOptions,
                   FixedArray<real16, 5>* BC = nullptr, real16* General = nullptr, real16* Reaction = nullptr);

//! The lookups of getDerivValue in one object: each sets the flags it finds true, never false.
void getFromBC(const SENSITIVITIES_RELATED::DERIV_DESCR& DerivObj, int64 nSpecies, std::span<const int64> iSpecies,
               std::span<std::string> NamesSpecies, FixedArray<real16, 5>& BC, bool& lFoundSpecies, bool& lFound);
void getFromGeneral(const SENSITIVITIES_RELATED::DERIV_DESCR& DerivObj, int64 iParamType, int64 nSpecies,
                    std::span<const int64> iSpecies, std::span<std::string> NamesSpecies, real16& General,
                    bool& lFoundType, bool& lFoundSpecies, bool& lFound);
void getFromReaction(const SENSITIVITIES_RELATED::DERIV_DESCR& DerivObj, int64 iReacType, int64 iSpecies1,
                     std::string& NamesSpecies1, real16& Reaction, bool& lFoundType, bool& lFoundSpecies,
                     bool& lFound);

//! Puts species numbers of a parameter type in the order of the lists and objects: like species
//! with increasing numbers, the neutral of nu_ncc and nu_naa first. Three mu_nnn numbers that are
//! not all different stop the run.
void OrderSpecies(int64 iParamType, std::span<int64> iSpecies);

// ---------------------------------------------------------------------------------------------
// Holds that put the model back on every way out of a perturbation: a normal end, an early
// return after a failed re-solve, or an exception that leaves the scope. When the scope is left
// by the fatal stop the run ends and nothing is put back.

//! One parameter of a list entry displaced between its construction and its end; the end
//! writes the saved value back into every position (RESTORE).
class ParamDisplacement {
 public:
  ParamDisplacement(int64 iParam, int64 iPar, int64 nSpecies, const FixedArray<int64, 3>& iSpecies, real16 Saved);
  ~ParamDisplacement();
  ParamDisplacement(const ParamDisplacement&) = delete;
  ParamDisplacement& operator=(const ParamDisplacement&) = delete;
  //! Displaces to point j of the stencil of Jmax points with step h (ASSIGN); returns the
  //! displacement d(j) h.
  real16 Assign(int64 j, int64 Jmax, real16 h);

 private:
  int64 iParam_, iPar_, nSpecies_;
  FixedArray<int64, 3> iSpecies_;
  real16 Saved_;
  int exceptions_;
};

//! The Gibbs energy of a reaction product displaced; the end writes it back.
class ReactionDisplacement {
 public:
  ReactionDisplacement(int64 iType, int64 iSpecies, real16 Stoich, real16 T, real16 SavedG);
  ~ReactionDisplacement();
  ReactionDisplacement(const ReactionDisplacement&) = delete;
  ReactionDisplacement& operator=(const ReactionDisplacement&) = delete;
  //! As ParamDisplacement::Assign, the displacement of ln K.
  real16 Assign(int64 j, int64 Jmax, real16 h);

 private:
  int64 iType_, iSpecies_;
  real16 Stoich_, T_, SavedG_;
  int exceptions_;
};

//! Params(1) of CalcSource held at "user" from construction to the end, then put back.
class ParamSourceHold {
 public:
  ParamSourceHold();
  ~ParamSourceHold();
  ParamSourceHold(const ParamSourceHold&) = delete;
  ParamSourceHold& operator=(const ParamSourceHold&) = delete;
  //! The source word that the end puts back.
  const std::string& SavedParamSource() const { return saved_; }

 private:
  std::string saved_;
  int exceptions_;
};

// ---------------------------------------------------------------------------------------------
// The special quantity.

//! (1) keyword of the special quantity ("free", "K1_total", ...; empty for none), (2) its
//! transformation ("log10", "ln" or empty), both without trailing blanks. Set on the driver's
//! first call by SetHDerivType and kept for the run.
inline FixedArray<std::string, 2> HDerivType;

//! Turns iUserSensH(1) (0..27) and iUserSensH(2) (0 none, 1 log10, 2 ln) into the two keywords.
//! A number outside its range, or a transformation of "special" (already a logarithm, negative
//! in seawater), is fatal.
void SetHDerivType(FixedArray<std::string, 2>& HDerivType, const FixedArray<int64, 3>& iUserSensH);

//! Refuses a special quantity that this problem cannot supply: a ln activity coefficient it
//! needs is not being calculated (or its species is absent), or a molality sum it divides by is 0.
void HDerivTests(const FixedArray<std::string, 2>& HDerivType, const Array1<int64>& iCatArray,
                 const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray, const Array1<real16>& mCat,
                 const Array1<real16>& mAn, const Array1<real16>& mNeut);

//! The special quantity at every point j = 1..SpecialValues.size() from column j of the point
//! tables (molalities [mol/kg water] and ln activity coefficients), transformed as HDerivType(2)
//! says (never the EMF). A quotient by zero or a logarithm of a value that is not positive is
//! fatal, with the quantity named.
void AssigSpecialValues(const FixedArray<std::string, 2>& HDerivType, real16 T, real16 P, const Array2<real16>& mCat,
                        const Array2<real16>& mAn, const Array2<real16>& mNeut, const Array2<real16>& lnCatAct,
                        const Array2<real16>& lnAnAct, const Array2<real16>& lnNeutAct,
                        std::span<real16> SpecialValues);

// ---------------------------------------------------------------------------------------------
// The driver.

//! Points of the stencil of every displaced quantity.
constexpr int64 Jmax = 6;
//! Step of a Pitzer parameter: this fraction of its magnitude, but at least StepFloor; the step
//! of ln K of a reaction: StepLnK.
constexpr real16 StepFraction = 0.01Q;
constexpr real16 StepFloor = 1e-4Q;
constexpr real16 StepLnK = 0.01Q;

//! The warm-started re-solve, with the arguments of Solve_routines::FastSolve; tests replace it
//! by one that fails where they want a failure.
using FastSolveRoutine = void (*)(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn,
                                  Array1<real16>& mNeut, real16& nWater, Array1<real16>& lnCatActArray,
                                  Array1<real16>& lnAnActArray, Array1<real16>& lnNeutActArray, real16& OsmCoeff,
                                  real16& lnAw, real16& GexRT, const Array1<int64>& iCatArray,
                                  const Array1<int64>& iAnArray, const Array1<int64>& iNeutArray,
                                  const int64& iCalcOsm, const int64& iCalcAw, const int64& iCalcGex,
                                  Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs, bool& lSuccess,
                                  bool lFirstCall);
extern FastSolveRoutine SensFastSolve;

//! Step of a Pitzer parameter of value Value: StepFraction |Value| when that is at least
//! StepFloor, else StepFloor (also for a NaN).
real16 ParamStep(real16 Value);

//! Moles of water of the solution that the fast re-solve returned at each point of the last
//! displaced quantity; kept for a host's ConvertDispMolalities, read by nothing in a run.
inline FixedArray<real16, Jmax> nWaterValues;

//! The molalities of every point turned into amounts per kilogram of Mass: column j of each
//! output is column j of its table times nWater(j) MolarMassWaterKg / Mass, for the points
//! j = 1..nWater.size() and the rows of the output. A host's operation; no run calls it.
//!   mCatTab, mAnTab, mNeutTab  in   molalities, species by point [mol/kg water]
//!   CatOut, AnOut, NeutOut     out  amounts [mol per kg of Mass], as many rows as they have
//!   nWater                     in   moles of water at each point
//!   Mass                       in   the mass the amounts refer to [kg]
void ConvertDispMolalities(const Array2<real16>& mCatTab, const Array2<real16>& mAnTab, const Array2<real16>& mNeutTab,
                           Array2<real16>& CatOut, Array2<real16>& AnOut, Array2<real16>& NeutOut,
                           std::span<const real16> nWater, real16 Mass);

//! The one-time set-up of the driver's first call is still to be done.
inline bool lFirstSensCall = true;
//! The lists come from the compiled-in selection (iUserSensH(3) = 1); set on the first call.
inline bool lUseSelection = false;
//! Re-solves made by the last call of CalcSensitivities (six per displaced quantity).
inline int64 nSensResolves = 0;

//! Derivatives of the chosen result groups of one solved problem with respect to every listed
//! Pitzer parameter and ln K, each from six re-solves of the problem at displaced values: the
//! lists and derivative objects of SENSITIVITIES_RELATED for this problem. The model is as it was
//! when the call returns, also after a failed re-solve.
//!   T, P                in   temperature [K], pressure [atm]
//!   mCat, mAn, mNeut    in   the problem's equilibrium molalities (never written)
//!   iCatArray ... iCalcGex  in  handed to every re-solve
//!   iUserActCoeffs, UserActCoeffs  in/out  handed to every re-solve; (1..4) of the last one
//!   iUserSensH, iUserSensOther     in   the choices of BRN.sen
//!   lOK                 out  false when a re-solve failed ("brn_dll" mode only); the call then
//!                            returns at once
void CalcSensitivities(const real16& T, const real16& P, const Array1<real16>& mCat, const Array1<real16>& mAn,
                       const Array1<real16>& mNeut, const Array1<int64>& iCatArray, const Array1<int64>& iAnArray,
                       const Array1<int64>& iNeutArray, const int64& iCalcOsm, const int64& iCalcAw,
                       const int64& iCalcGex, Array1<int64>& iUserActCoeffs, Array1<real16>& UserActCoeffs,
                       const FixedArray<int64, 3>& iUserSensH, const FixedArray<int64, 10>& iUserSensOther, bool& lOK);

//! Number of filled entries (code > 0) over every object of DerivObjs: B/C entries 1..nBC,
//! general 1..nGeneral and reaction entries 1..nReactions (the module counts); the rows of its
//! sensitivity table.
int64 CountDerivColumns(const Array1<SENSITIVITIES_RELATED::DERIV_DESCR>& DerivObjs);

} // namespace Sensitivity_routines

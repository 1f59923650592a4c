// PrintSensitivities_routines.hpp
// The sensitivity tables: the derivatives of one derivative group written as fixed-column rows,
// one row for every filled entry (a B/C set, a general Pitzer parameter, a reaction) of every
// item of the group, into the caller's array of rows (TesselSensArray, which the uncertainty
// propagation reads back field by field) or as records of BRN.rs3.
//
// Row columns (from 1): 2-5 iSoln, 9-11 iDerivType, 16 on label(item name), 38-40 item number,
// 44-46 code (1 B/C, 2..24 general, 25..27 reaction), 50 on parameter name, 66 nSpecies,
// 71-73 75-77 79-81 species numbers, 84-98 100-114 116-130 species symbols right-justified,
// from 133 the derivatives in 17 columns each, two blanks apart (five for a B/C row, one
// otherwise). A later field overwrites an earlier one that runs into it.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"

namespace PrintSensitivities_routines {

//! Length of a row as it is composed, and of a record of BRN.rs3 (trailing blanks included).
constexpr int64 SensLineLength = 250;
//! Length of a row of TesselSensArray; its columns beyond SensLineLength stay blank.
constexpr int64 TesselSensRowLength = 275;

//! Tables written to BRN.rs3 so far, plus 1: the heading goes out while it is 1, that is once per
//! run before the first rows. Advanced by every whole-group table written to BRN.rs3.
inline int64 nCallsRs3 = 1;

//! Labels of the derivative groups iDerivType = 1..11 (10-character fields), as the result files
//! print them in every sensitivity row: the special quantity first (its label abbreviated to four
//! letters), then seawater, the buffer solution and the species' results.
inline const FixedArray<std::string, 11> DerivTypeLabel = {
    {"Spec", "SeaW", "ASWbuff", "mCat", "mAn", "mNeut", "lnCatAct", "lnAnAct", "lnNeutAct", "OsmCoeff", "lnAw"}};

//! Interacting species of a parameter type: their number and the type of each (1 cation,
//! 2 anion, 3 neutral; 0 beyond nSpecies).
struct ParamTypeRecord {
  int64 nSpecies;
  FixedArray<int64, 3> iType;
};

//! The 24 parameter types: 1 BC_ca, 2 theta_cc ... 24 nu_naa.
extern const FixedArray<ParamTypeRecord, 24> ParamTypeList;

//! Writes the rows of derivative group iDerivType (1..11; outside it the run stops).
//!   iSoln         in   solution number shown in the rows
//!   DerivObjs     in   optional; the group's objects in item order. Absent: the group's own
//!                      object array, which must have been created (the buffer group unchecked)
//!   ResultsArray  out  optional; rows stored from element 1, each cut at RowLength (held without
//!                      trailing blanks). More rows than elements stops the run, the rows stored
//!                      before staying in place. Absent: the rows are records of BRN.rs3 (unit
//!                      iRs3Unit), after the heading on the run's first such table.
//! A derivative whose magnitude the row format cannot show is written as 0 when it is below the
//! smallest (about 1e-999); one at or above the largest (1e1000), or not a number, stops the run.
void PrintSensitivities(int64 iDerivType, int64 iSoln,
                        const Array1<SENSITIVITIES_RELATED::DERIV_DESCR>* DerivObjs = nullptr,
                        Array1<std::string>* ResultsArray = nullptr, int64 RowLength = TesselSensRowLength);

//! Tables of single objects written to BRN.rs3 so far, plus 1, advanced by every call of
//! PrintSensSingle (with or without ResultsArray): the heading reaches BRN.rs3 only when the
//! first such call of the run writes there.
inline int64 nCallsSingle = 1;

//! The rows of one derivative object, as PrintSensitivities writes those of one item: iItem in
//! the item-number column, Label(ItemName) as the object. Neither iDerivType nor the existence of
//! any object array is checked. Each call stores from element 1 of ResultsArray (so that calls
//! for different items overwrite one another's rows) or writes to BRN.rs3; an overflow stops the
//! run naming PrintSensSingle. A host's operation; no run calls it.
void PrintSensSingle(int64 iDerivType, int64 iSoln, int64 iItem, std::string_view ItemName,
                     const SENSITIVITIES_RELATED::DERIV_DESCR& DerivObj, std::string_view Label,
                     Array1<std::string>* ResultsArray = nullptr, int64 RowLength = TesselSensRowLength);

//! Symbols of the interacting species of a parameter of type iParamType (1..24):
//! SpeciesNames(k) is the symbol of species iSpecies(k) in the list of slot k's type, for
//! k = 1..nSpecies of the type, and empty beyond. A bad type, too few species numbers or a number
//! outside its list stops the run.
void getSpeciesNames(FixedArray<std::string, 3>& SpeciesNames, int64 iParamType, std::span<const int64> iSpecies);
inline void getSpeciesNames(FixedArray<std::string, 3>& SpeciesNames, int64 iParamType,
                            const FixedArray<int64, 3>& iSpecies) {
  getSpeciesNames(SpeciesNames, iParamType, iSpecies.first(3));
}

} // namespace PrintSensitivities_routines

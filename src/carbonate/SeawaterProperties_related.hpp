// SeawaterProperties_related.hpp
// The 26 seawater property records of a solved problem (pH on three scales, pCO2, fCO2, DIC,
// total alkalinity, the stoichiometric constants K* on the free, total and seawater scales and
// Ca.CO3), 23 of them result items with a fixed item number; which of them the chemical system
// can provide at all (set once at start-up) and which are computed for the current problem.
// Values on basis 1 (molality) and basis 2 (mol per kg of solution).
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace SeawaterProperties_related {

//! One seawater quantity.
struct SeawaterProperty {
  bool lAvail = false;  //!< the system holds every species the quantity needs; set once
  bool lCalc = false;   //!< computed for the current problem; set per problem
  int64 iItem = 0;      //!< result item number 1..23; 0 for a record that is no result item
  FixedArray<real16, 2> Value;   //!< value on basis 1 (mol/kg water) and 2 (mol/kg solution)
  FixedArray<real16, 2> Uncert;  //!< uncertainty on the two bases; set by the uncertainty calculation
  std::string DisplayName;       //!< name in the verbose results (16-character field)
  std::string ShortName;         //!< column heading and item name (16-character field)
};

//! Number of seawater result items.
constexpr int64 nSeawaterItems = 23;

//! The scalar records. Names, items and lAvail are written by SetupSeawaterProperties; lCalc by
//! SetSeawaterCalcFlags; Value by CalcSeawaterProperties; Uncert by the uncertainty calculation.
inline SeawaterProperty pH_F, pH_T, pH_SW, pCO2, fCO2, TotAlk, DIC, Ca_CO3;

//! The stoichiometric constants on the free, total and seawater pH scales, indexed by k:
//! 1 K*(CO2), 2 K*(HCO3), 3 K*(B(OH)3), 4 K*(H2O), 5 K*(HF), 6 K*(HSO4).
inline FixedArray<SeawaterProperty, 6> KStar_F, KStar_T, KStar_SW;

//! Names of the constants, shared by the three scales; the short names take the scale's suffix.
inline const FixedArray<std::string, 6> KStarDisplayNames = {
    {"K*(CO2)", "K*(HCO3)", "K*(B(OH)3)", "K*(H2O)", "K*(HF)", "K*(HSO4)"}};
inline const FixedArray<std::string, 6> KStarShortNames = {{"KCO2", "KHCO3", "KBOH3", "KH2O", "KHF", "KHSO4"}};

//! The species of constant k are in the system (set once) / have positive molalities in the
//! current problem (set per problem).
inline FixedArray<bool, 6> KAvail;
inline FixedArray<bool, 6> KCalc;

//! The system supports the seawater quantities: H, OH, SO4 and HSO4 and either the carbonate
//! species (CO2, HCO3, CO3) or the borate pair (BOH4, BOH3). Final after SetupSeawaterProperties;
//! it gates the seawater output, BRN.rs4, BRN.rs5 and the seawater sensitivities of the run.
inline bool lSeawaterCalc = false;

//! Names, item numbers, every lAvail, KAvail and lSeawaterCalc from the key-species positions.
//! Called once, after the key positions are set and before any problem is read.
void SetupSeawaterProperties();

//! The display and short names of the 26 records.
void SetSeawaterNames();

//! The item numbers 1..23 (0 for KStar_T(6), KStar_SW(5), KStar_SW(6)).
void SetSeawaterItems();

//! KCalc and every lCalc for a solved composition.
//!   mCat, mAn, mNeut  in  molalities of the current species [mol/kg]
void SetSeawaterCalcFlags(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut);

//! "Value": every Value to 0; "Uncert": every Uncert to 0; "lCalc": every lCalc false (trailing
//! blanks ignored); any other text does nothing. All 26 records.
void ClearSeawater(std::string_view What);

//! NameList(iItem) = ShortName for every record with an item; NameList holds 1..23, created by
//! the caller.
void AssignSeawaterNames(Array1<std::string>& NameList);

} // namespace SeawaterProperties_related

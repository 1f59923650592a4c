// ASWbuffer_related.hpp
// The eight property records of an artificial-seawater buffer solution of Tris (TRIS, TRISH):
// osmotic coefficient, ln water activity, ln K*(H2O), pH on the free and total scales, E - E0,
// ln K*(TrisH) and ln K*(HSO4), each a result item 1..8 on the molality basis. A run never sets
// them up or computes them (they keep their blank state and lASWbufferCalc stays false); the
// sensitivity code reads their names and flags.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace ASWbuffer_related {

//! One buffer quantity.
struct ASWbufferProperty {
  bool lAvail = false;  //!< the system holds the species the quantity needs
  bool lCalc = false;   //!< computed for the current solution
  int64 iItem = 0;      //!< item number 1..8; 0 until the set-up has run
  real16 Value = 0;
  real16 Uncert = 0;
  std::string DisplayName;  //!< 16-character field
  std::string ShortName;    //!< 16-character field
};

//! Number of buffer result items.
constexpr int64 nBufferItems = 8;

//! The records, in item order.
inline ASWbufferProperty ASW_OsmCoeff, ASW_lnAw, ASW_lnK_H2O, ASW_pH_F, ASW_pH_T, ASW_E_E0, ASW_lnK_TrisH,
    ASW_lnK_HSO4;

//! True once SetupASWbufferProperties has run.
inline bool lASWbufferCalc = false;

//! Names, items, every lAvail from the key-species positions, then lASWbufferCalc.
void SetupASWbufferProperties();
void SetASWbufferNames();
void SetASWbufferItems();

//! Every lCalc for a solved composition (molalities of the current species [mol/kg]).
void SetASWbufferCalcFlags(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut);

//! "Value", "Uncert" or "lCalc" clears that field of the eight records (trailing blanks ignored);
//! any other text does nothing.
void ClearASWbuffer(std::string_view What);

//! The values of a solved solution.
//!   T          in  temperature [K]
//!   mCat, mAn, mNeut  in  molalities of the current species [mol/kg]
//!   OsmCoeff   in  osmotic coefficient
//!   lnAw       in  ln(water activity)
//!   lnCatAct, lnAnAct  in  ln(activity coefficient) of the cations and anions
void CalcASWbufferProperties(real16 T, const Array1<real16>& mCat, const Array1<real16>& mAn,
                             const Array1<real16>& mNeut, real16 OsmCoeff, real16 lnAw,
                             const Array1<real16>& lnCatAct, const Array1<real16>& lnAnAct);

//! E - E0 = -(RT/F) ln(aH aCl) [V] from the molalities and ln(activity coefficients) of H and
//! Cl; T in K.
real16 EMinusE0(real16 T, real16 mH, real16 mCl, real16 lnGammaH, real16 lnGammaCl);

//! NameList(iItem) = ShortName for every record whose iItem is 1..8; NameList holds 1..8,
//! created blank by the caller.
void AssignBufferNames(Array1<std::string>& NameList);

} // namespace ASWbuffer_related

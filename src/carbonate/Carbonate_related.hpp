// Carbonate_related.hpp
// The static knowledge of the carbonate system: total alkalinity and DIC as weighted sums of
// species molalities, the 11 carbonate problem definitions indexed by problem type, the allowed
// ranges of the uncertainties of fixed values, the positions of the carbonate species, and the
// fixed-CO2 switch of the current problem. Kept free of the solver and the driver so that both,
// and the problem input, can include it.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace Carbonate_related {

//! True while the current problem is equilibrated at a fixed pCO2 or fCO2; set per problem by
//! the carbonate adjustment before each solve, read by the solver at every solve and evaluation.
inline bool lFixedCO2 = false;
//! ln a(CO2,aq) in equilibrium with the fixed gas phase; meaningful only while lFixedCO2.
inline real16 lnCO2aqFixed = 0;

//! Positions of the carbonate species in the current lists of their types (0 when absent, and
//! 0 until SetupCarbonateTables has run).
inline int64 iH_Carb = 0;     //!< "H", cation
inline int64 iNa_Carb = 0;    //!< "NA", cation
inline int64 iCa_Carb = 0;    //!< "CA", cation
inline int64 iCl_Carb = 0;    //!< "CL", anion
inline int64 iHSO4_Carb = 0;  //!< "HSO4", anion
inline int64 iCO3_Carb = 0;   //!< "CO3", anion
inline int64 iOH_Carb = 0;    //!< "OH", anion
inline int64 iCO2_Carb = 0;   //!< "CO2", neutral

//! One species of a weighted sum.
struct CarbSpecies {
  std::string Name;   //!< upper-case symbol (12-character field, held without trailing blanks)
  int64 iType = 0;    //!< 1 cation, 2 anion, 3 neutral
  int64 iSpecies = 0; //!< position in the current list of its type; 0 when absent; set up once
  real16 Coeff = 0;   //!< weight of the species' molality in the sum
};

//! Total alkalinity: the 16 species in the order the sum is taken.
inline FixedArray<CarbSpecies, 16> AlkSpecies = {{
    {"HCO3", 2, 0, 1},  {"CO3", 2, 0, 2},    {"MGCO3", 3, 0, 2}, {"CACO3", 3, 0, 2},
    {"SRCO3", 3, 0, 2}, {"BOH4", 2, 0, 1},   {"OH", 2, 0, 1},    {"MGOH", 1, 0, 1},
    {"HPO4", 2, 0, 1},  {"PO4", 2, 0, 2},    {"SIOOH3", 2, 0, 1}, {"NH3", 3, 0, 1},
    {"H", 1, 0, -1},    {"HSO4", 2, 0, -1},  {"HF", 3, 0, -1},   {"H3PO4", 3, 0, -1},
}};

//! Dissolved inorganic carbon: the 6 species, each of weight 1.
inline FixedArray<CarbSpecies, 6> DICSpecies = {{
    {"HCO3", 2, 0, 1},  {"CO3", 2, 0, 1},   {"MGCO3", 3, 0, 1},
    {"CACO3", 3, 0, 1}, {"SRCO3", 3, 0, 1}, {"CO2", 3, 0, 1},
}};

//! The definition of one problem type; slot i (1, 2) describes its i-th fixed property. Texts
//! are 15-character fields held without trailing blanks; an empty slot has blank texts,
//! iQuantity 0 and -99 in every real, as has every real that a slot does not use.
struct CO3FixProblem {
  FixedArray<std::string, 2> Property;  //!< "pH", "Alkalinity", "DIC" or "CO2(g)"
  FixedArray<std::string, 2> Quantity;  //!< the composition quantity adjusted to meet it
  FixedArray<std::string, 2> Method;    //!< "assign", "iterate" or "co2aqfix"
  FixedArray<int64, 2> iQuantity;       //!< 1 Alkalinity, 2 DIC, 3 CO2*(aq); 0 for an empty slot
  FixedArray<real16, 2> PropMin;        //!< allowed range of the fixed value
  FixedArray<real16, 2> PropMax;
  FixedArray<real16, 2> x_LowBound;     //!< search bounds of the iterated quantity (first pass)
  FixedArray<real16, 2> x_HighBound;
  FixedArray<real16, 2> fTol;           //!< converged when |property - fixed| * fScale < fTol
  FixedArray<real16, 2> fScale;
  FixedArray<real16, 2> xTol;           //!< or when |change of quantity| * xScale <= xTol
  FixedArray<real16, 2> xScale;
  FixedArray<real16, 2> xFactor;        //!< second-pass bracket: quantity / xFactor .. * xFactor
};

//! The 11 carbonate problem definitions, indexed by problem type 1..11. Units of the fixed
//! values: pH on the scale of the option ipHType, alkalinity and DIC per kg of water or of
//! solution by iCompMode, CO2(g) in atm as pCO2 or fCO2 by iCO2gType.
extern const FixedArray<CO3FixProblem, 11> SolveCO3Fix;

//! The allowed range of the uncertainty of one kind of fixed property.
struct UncertLimit {
  std::string PropName;      //!< "Alkalinity", "DIC", "pH" or "CO2(g)"
  bool lFractional = false;  //!< the limits are fractions of |fixed value| (else absolute)
  real16 UncertMin = 0;
  real16 UncertMax = 0;
};

//! Rows in the order Alkalinity, DIC, pH, CO2(g).
extern const FixedArray<UncertLimit, 4> UncertLimits;

//! Looks up the positions of the species of AlkSpecies and DICSpecies and the eight carbonate
//! positions in the current system. Called once, when the problem type is 1 or more.
void SetupCarbonateTables();

//! Copies the fields of slot i (1, 2) of the definition of iProblemType (1..11); every output is
//! optional (nullptr to skip). The callers pass valid iProblemType and i.
void getCO3FixProblem(int64 iProblemType, int64 i, std::string* Property = nullptr,
                      real16* PropMin = nullptr, real16* PropMax = nullptr,
                      std::string* Quantity = nullptr, std::string* Method = nullptr,
                      int64* iQuantity = nullptr, real16* x_LowBound = nullptr,
                      real16* x_HighBound = nullptr, real16* fTol = nullptr, real16* fScale = nullptr,
                      real16* xTol = nullptr, real16* xScale = nullptr, real16* xFactor = nullptr);

//! The slot (1 or 2) of iProblemType whose Method is Word, trailing blanks ignored; 2 when both
//! slots match, 0 when neither does.
int64 getMethodIndex(int64 iProblemType, std::string_view Word);

//! Total alkalinity of a composition, in the units of the molalities given.
//!   mCat, mAn, mNeut  in  molalities of the current species, 1..NC, NA, NN [mol/kg]
real16 CalcAlkalinity(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut);

//! Dissolved inorganic carbon of a composition, in the units of the molalities given.
real16 CalcDIC(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut);

//! Mass of solution per kilogram of water [g]: 1000 plus molality times molar mass of every
//! solute.
real16 CalcSolutionMass(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut);

} // namespace Carbonate_related

// Carbonate_related.hpp
// The static knowledge of the carbonate system: total alkalinity and DIC as weighted sums of
// species molalities, the 11 carbonate problem definitions indexed by problem type, the allowed
// ranges of the uncertainties of fixed values, the run's problem record that is read against
// them, and (from below the solver) the positions of the carbonate species and the fixed-CO2
// switch of the current problem. Kept free of the solver and the driver so that both, and the
// problem input, can include it.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "species/CarbonateSpecies_related.hpp"

namespace Carbonate_related {

// The fixed-CO2 state and the carbonate positions sit below the solver, which reads them.
using CarbonateSpecies_related::iCa_Carb;
using CarbonateSpecies_related::iCl_Carb;
using CarbonateSpecies_related::iCO2_Carb;
using CarbonateSpecies_related::iCO3_Carb;
using CarbonateSpecies_related::iH_Carb;
using CarbonateSpecies_related::iHSO4_Carb;
using CarbonateSpecies_related::iNa_Carb;
using CarbonateSpecies_related::iOH_Carb;
using CarbonateSpecies_related::lFixedCO2;
using CarbonateSpecies_related::lnCO2aqFixed;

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

//! (value, uncertainty) of the fixed properties of one problem: FixedValue(p, 1) is the value and
//! FixedValue(p, 2) the uncertainty of fixed property p = 1, 2.
struct FixedValuePairs {
  real16 v[2][2] = {};
  real16& operator()(int64 p, int64 k) {
    BRINOVA_ARRAY_CHECK(1, p, 1, 2);
    BRINOVA_ARRAY_CHECK(2, k, 1, 2);
    return v[p - 1][k - 1];
  }
  const real16& operator()(int64 p, int64 k) const { return const_cast<FixedValuePairs&>(*this)(p, k); }
};

//! The run's problem record. The options are held in the order 1, 3, 4, 2; each is 0 when the
//! problem type does not require it. Written by the problem input's ReadProblemInfo (type and
//! options, once) and ReadFixedValues (FixedValue, per problem); read by the carbonate adjustment.
struct ProblemInfo {
  int64 iProblemType = 0;  //!< 0 to 11; 0 is plain speciation with nothing fixed
  int64 iCompMode = 0;     //!< option 1: fixed alkalinity and DIC in 1 mol/kg water, 2 mol/kg solution
  int64 ipHType = 0;       //!< option 3: a fixed pH on the 1 total, 2 free scale
  int64 iCO2gType = 0;     //!< option 4: a fixed CO2(g) [atm] as 1 pCO2, 2 fCO2
  int64 iAlkType = 0;      //!< option 2: alkalinity changed through 1 sodium, 2 calcium, 3 chloride
  //! The current problem's fixed values, in the property order of its type; zero for type 0,
  //! and the second pair zero for the types with one fixed property.
  FixedValuePairs FixedValue;
};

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

// Carbonate_related.cpp
#include "carbonate/Carbonate_related.hpp"

#include "core/Strings_routines.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"

namespace Carbonate_related {

namespace {

//! Marks a real of a definition that does not apply.
constexpr real16 NA99 = -99;

// Flat form of one slot, filled by position in the rows below, so the member order here must match
// the order of values in each initialiser. All but the first four values are reals, so swapping
// two of them would still compile.
struct SlotRow {
  const char* Property;
  const char* Quantity;
  const char* Method;
  int64 iQuantity;
  real16 PropMin, PropMax, x_LowBound, x_HighBound, fTol, fScale, xTol, xScale, xFactor;
};

// Ranges of the fixed values: pH, alkalinity (pairs; type 7 alone has a narrower range), DIC and
// CO2(g) [atm]. Type 1 iterates DIC to a pH and tests at 1e-7, every other iteration at 1e-8;
// a CO2(g) target is compared after scaling by 1e4 so that its tolerance is like a pH's.
const SlotRow Empty = {"", "", "", 0, NA99, NA99, NA99, NA99, NA99, NA99, NA99, NA99, NA99};
const SlotRow AlkAssign = {"Alkalinity", "Alkalinity", "assign", 1, -0.015Q, 0.02Q,
                           NA99, NA99, NA99, NA99, NA99, NA99, NA99};
const SlotRow DICAssign = {"DIC", "DIC", "assign", 2, 0.000015Q, 0.0055Q,
                           NA99, NA99, NA99, NA99, NA99, NA99, NA99};
const SlotRow CO2aqFix = {"CO2(g)", "CO2*(aq)", "co2aqfix", 3, 0.00005Q, 0.002Q,
                          NA99, NA99, NA99, NA99, NA99, NA99, NA99};
// The search bounds equal the range of DICAssign, so an iterated DIC starts within the limits set
// for a fixed one. With xScale 1000 and xTol 1e-7, the step test is met once DIC changes by no
// more than 1e-10.
const SlotRow pHIterDIC = {"pH", "DIC", "iterate", 2, 3, 11,
                           0.000015Q, 0.0055Q, 1e-7Q, 1, 1e-7Q, 1000, 1.01Q};
const SlotRow pHIterAlk = {"pH", "Alkalinity", "iterate", 1, 3, 11,
                           -0.015Q, 0.02Q, 1e-8Q, 1, 1e-8Q, 1000, 1.01Q};
// With fScale 10000 and fTol 1e-8, the CO2(g) difference has to fall below 1e-12 atm. The search
// bounds for alkalinity are the same as in pHIterAlk.
const SlotRow CO2IterAlk = {"CO2(g)", "Alkalinity", "iterate", 1, 0.00005Q, 0.002Q,
                            -0.015Q, 0.02Q, 1e-8Q, 10000, 1e-8Q, 1000, 1.01Q};
const SlotRow AlkAssignAlone = {"Alkalinity", "Alkalinity", "assign", 1, -0.005Q, 0.01Q,
                                NA99, NA99, NA99, NA99, NA99, NA99, NA99};

// Copies member by member into the per-slot arrays of the definition. A field added to SlotRow and
// CO3FixProblem must be copied here as well, or it keeps its default in every problem type.
void setSlot(CO3FixProblem& p, int64 i, const SlotRow& r) {
  p.Property(i) = r.Property;
  p.Quantity(i) = r.Quantity;
  p.Method(i) = r.Method;
  p.iQuantity(i) = r.iQuantity;
  p.PropMin(i) = r.PropMin;
  p.PropMax(i) = r.PropMax;
  p.x_LowBound(i) = r.x_LowBound;
  p.x_HighBound(i) = r.x_HighBound;
  p.fTol(i) = r.fTol;
  p.fScale(i) = r.fScale;
  p.xTol(i) = r.xTol;
  p.xScale(i) = r.xScale;
  p.xFactor(i) = r.xFactor;
}

// Builds the table from pointers to shared rows, so a change to one row reaches every problem type
// that lists it. The position in the list is the problem type, so reordering the entries would
// change what each number means. Within a pair the two slots adjust different quantities: type 4
// assigns DIC and iterates alkalinity, so meeting one target does not overwrite the other.
FixedArray<CO3FixProblem, 11> makeSolveCO3Fix() {
  const SlotRow* rows[11][2] = {
      {&pHIterDIC, &AlkAssign},   // 1  pH and alkalinity
      {&DICAssign, &AlkAssign},   // 2  DIC and alkalinity
      {&CO2aqFix, &AlkAssign},    // 3  CO2(g) and alkalinity
      {&DICAssign, &pHIterAlk},   // 4  DIC and pH
      {&CO2aqFix, &pHIterAlk},    // 5  CO2(g) and pH
      {&CO2IterAlk, &DICAssign},  // 6  CO2(g) and DIC
      {&AlkAssignAlone, &Empty},  // 7  alkalinity
      {&DICAssign, &Empty},       // 8  DIC
      {&pHIterAlk, &Empty},       // 9  pH
      {&CO2aqFix, &Empty},        // 10 CO2(g) held through CO2*(aq)
      {&CO2IterAlk, &Empty},      // 11 CO2(g) reached by iterating alkalinity
  };
  FixedArray<CO3FixProblem, 11> t;
  // The table counts from 1 and the pointer list from 0: type 4, slot 2 comes from rows[3][1],
  // which is pHIterAlk.
  for (int64 k = 1; k <= 11; ++k)
    for (int64 i = 1; i <= 2; ++i) setSlot(t(k), i, *rows[k - 1][i - 1]);
  return t;
}

//! Sum of Coeff times molality over the rows whose species is present, in row order.
template <int64 N>
real16 weightedSum(const FixedArray<CarbSpecies, N>& rows, const Array1<real16>& mCat,
                   const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  real16 sum = 0;
  for (const CarbSpecies& r : rows) {
    // Position 0 marks an absent species and must not be used as an index. It is also the value
    // the tables start with, so before SetupCarbonateTables has run every row is skipped and the
    // sum is 0.
    if (r.iSpecies <= 0) continue;
    // The position counts within the list of its own type, so iType has to select the array. Any
    // type other than 1 or 2 reads the neutral species.
    const real16 m = r.iType == 1 ? mCat(r.iSpecies) : r.iType == 2 ? mAn(r.iSpecies) : mNeut(r.iSpecies);
    sum = sum + m * r.Coeff;
  }
  return sum;
}

} // namespace

// Built at program start from rows defined earlier in this file, which are therefore ready. Static
// initialisers in other source files cannot rely on this table being filled.
const FixedArray<CO3FixProblem, 11> SolveCO3Fix = makeSolveCO3Fix();

// For a fixed DIC of 0.002 the fraction 0.25 allows an uncertainty up to 0.0005, while the pH
// limit of 0.5 is in pH units whatever the value.
const FixedArray<UncertLimit, 4> UncertLimits = {{
    {"Alkalinity", true, 0, 0.25Q},
    {"DIC", true, 0, 0.25Q},
    {"pH", false, 0, 0.5Q},
    {"CO2(g)", true, 0, 0.25Q},
}};

// Writes into the shared tables that CalcAlkalinity and CalcDIC read, so it has to run before
// either gives a meaningful sum. The type passed with each name must agree with the row's iType,
// because the position found is later used in that type's molality array.
void SetupCarbonateTables() {
  using Utility_routines::getSpeciesByName;
  for (CarbSpecies& r : AlkSpecies) r.iSpecies = getSpeciesByName(r.Name, r.iType);
  for (CarbSpecies& r : DICSpecies) r.iSpecies = getSpeciesByName(r.Name, r.iType);
  // These names are brought in from CarbonateSpecies_related, so the assignments set the variables
  // the solver reads, not copies local to this module.
  iH_Carb = getSpeciesByName("H", 1);
  iNa_Carb = getSpeciesByName("NA", 1);
  iCa_Carb = getSpeciesByName("CA", 1);
  iCl_Carb = getSpeciesByName("CL", 2);
  iHSO4_Carb = getSpeciesByName("HSO4", 2);
  iCO3_Carb = getSpeciesByName("CO3", 2);
  iOH_Carb = getSpeciesByName("OH", 2);
  iCO2_Carb = getSpeciesByName("CO2", 3);
}

// Tests each pointer before writing, so a caller can ask for a single field. An unused slot is
// copied like any other: slot 2 of type 9 gives iQuantity 0 and PropMin -99, which must not be
// taken for a real limit. Type 0 has no definition here.
void getCO3FixProblem(int64 iProblemType, int64 i, std::string* Property, real16* PropMin, real16* PropMax,
                      std::string* Quantity, std::string* Method, int64* iQuantity, real16* x_LowBound,
                      real16* x_HighBound, real16* fTol, real16* fScale, real16* xTol, real16* xScale,
                      real16* xFactor) {
  const CO3FixProblem& p = SolveCO3Fix(iProblemType);
  if (Property) *Property = p.Property(i);
  if (PropMin) *PropMin = p.PropMin(i);
  if (PropMax) *PropMax = p.PropMax(i);
  if (Quantity) *Quantity = p.Quantity(i);
  if (Method) *Method = p.Method(i);
  if (iQuantity) *iQuantity = p.iQuantity(i);
  if (x_LowBound) *x_LowBound = p.x_LowBound(i);
  if (x_HighBound) *x_HighBound = p.x_HighBound(i);
  if (fTol) *fTol = p.fTol(i);
  if (fScale) *fScale = p.fScale(i);
  if (xTol) *xTol = p.xTol(i);
  if (xScale) *xScale = p.xScale(i);
  if (xFactor) *xFactor = p.xFactor(i);
}

int64 getMethodIndex(int64 iProblemType, std::string_view Word) {
  using Strings_routines::trimmed;
  int64 index = 0;
  // The loop runs on after a match, so the later slot wins. For "assign", type 1 gives 2 because
  // slot 1 iterates, and type 2 gives 2 although both slots match; "iterate" with type 8 leaves 0.
  for (int64 i = 1; i <= 2; ++i)
    if (trimmed(SolveCO3Fix(iProblemType).Method(i)) == trimmed(Word)) index = i;
  return index;
}

// The row weights do the charge bookkeeping: with HCO3 0.0018, CO3 0.0002 and OH 0.00001 and
// nothing else in the table, the result is 0.0018 + 0.0004 + 0.00001 = 0.00221.
real16 CalcAlkalinity(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  return weightedSum(AlkSpecies, mCat, mAn, mNeut);
}

real16 CalcDIC(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  return weightedSum(DICSpecies, mCat, mAn, mNeut);
}

// Works in grams, with 1000 for the kilogram of water. A cation of molar mass 23 and an anion of
// 35.5, both at 0.5 mol/kg, give 1000 + 11.5 + 17.75 = 1029.25. The three subtotals are kept apart
// and added in a set order; regrouping them can change the last digits.
real16 CalcSolutionMass(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut) {
  using namespace Tessel_related;
  real16 Sc = 0, Sa = 0, Sn = 0;
  for (int64 i = 1; i <= NC; ++i) Sc = Sc + mCat(i) * CatMolarMass(i);
  for (int64 i = 1; i <= NA; ++i) Sa = Sa + mAn(i) * AnMolarMass(i);
  for (int64 i = 1; i <= NN; ++i) Sn = Sn + mNeut(i) * NeutMolarMass(i);
  return ((1000 + Sc) + Sa) + Sn;
}

} // namespace Carbonate_related

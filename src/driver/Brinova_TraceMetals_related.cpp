// Brinova_TraceMetals_related.cpp
#include "driver/Brinova_TraceMetals_related.hpp"

#include <string_view>

#include "core/Compare_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reports/ResultInfo_routines.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"

namespace Brinova_TraceMetals_related {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Strings_routines::trimmed;

namespace {

const FixedArray<std::string_view, nMetals> MetalNames = {
    {"AL", "CD", "CO", "CU[2]", "FE[2]", "FE[3]", "MN", "NI", "PB", "ZN"}};
const FixedArray<std::string_view, nLigands> LigandNames = {{"CL", "SO4", "HCO3", "CO3", "OH", "F"}};

//! Molality added of each metal, with its chloride, to a salinity composition [mol/kg water].
constexpr real16 mCounterIon = 1e-8Q;

RefSpecies lookUp(std::string_view Name, int64 iType) { return {iType, Utility_routines::getSpeciesByName(Name, iType)}; }

bool same(const RefSpecies& s, int64 iType, int64 iSpecies) {
  return s.iSpecies > 0 && s.iType == iType && s.iSpecies == iSpecies;
}

//! Stoichiometric factors are whole numbers in the messages.
int64 whole(real16 x) { return static_cast<int64>(x < 0 ? x - 0.5Q : x + 0.5Q); }

} // namespace

void SetupTraceMetals() {
  RefH = lookUp("H", 1);
  RefOH = lookUp("OH", 2);
  RefNA = lookUp("NA", 1);
  RefCL = lookUp("CL", 2);
  RefCO3 = lookUp("CO3", 2);
  RefHCO3 = lookUp("HCO3", 2);
  for (int64 i = 1; i <= nMetals; ++i) {
    TraceSpecies& m = Metals(i);
    m.Name = std::string(MetalNames(i));
    m.iType = 1;
    m.iSpecies = Utility_routines::getSpeciesByName(m.Name, m.iType);
    m.lPresent = m.iSpecies != 0;
  }
  for (int64 j = 1; j <= nLigands; ++j) {
    TraceSpecies& l = Ligands(j);
    l.Name = std::string(LigandNames(j));
    l.iType = 2;
    l.iSpecies = Utility_routines::getSpeciesByName(l.Name, l.iType);
    l.lPresent = l.iSpecies != 0;
  }
  for (int64 i = 1; i <= nMetals; ++i)
    for (int64 j = 1; j <= nLigands; ++j) ComplexTable(i, j).nComplex = 0;

  lTrace = false;
  for (int64 i = 1; i <= nMetals; ++i) {
    if (!Metals(i).lPresent) continue;
    for (int64 j = 1; j <= nLigands; ++j) {
      if (!Ligands(j).lPresent) continue;
      ComplexPair& pair = ComplexTable(i, j);
      for (int64 r = 1; r <= ReactionEquations_List::nReactionList; ++r) {
        TraceComplex c;
        bool lIsComplex = false;
        ComplexReacDetails(r, Metals(i).iType, Metals(i).iSpecies, Ligands(j).iType, Ligands(j).iSpecies,
                           c.iTypeProduct, c.iProduct, c.ProductName, c.Ratio, lIsComplex);
        if (!lIsComplex) continue;
        // The table holds a fixed number of complexes per pair; more must not overwrite memory.
        if (pair.nComplex == maxComplex) {
          IO::write(iMsgUnit, "(/, 1X, A, I0, 4A, /, 1X, A, /, 1X, A)", "Error: more than ", maxComplex,
                    " complexes of the trace metal ", Metals(i).Name, " with the ligand ", Ligands(j).Name,
                    "have been found among the reactions of the system. Stop in", "routine SetupTraceMetals (module Brinova_TraceMetals_related).");
          FatalStop();
        }
        c.iReaction = r;
        pair.Complex(++pair.nComplex) = c;
        lTrace = true;
      }
    }
  }
}

void ComplexReacDetails(int64 iReaction, int64 iTypeMetal, int64 iMetal, int64 iTypeLigand, int64 iLigand,
                        int64& iTypeProduct, int64& iProduct, std::string& ProductName, real16& Ratio,
                        bool& lIsComplex) {
  lIsComplex = false;
  iTypeProduct = 0;
  iProduct = 0;
  ProductName.clear();
  Ratio = 0;
  ReactionEqn Eqn;
  ReactionEquations_List::getPropReactList(iReaction, nullptr, &Eqn);

  // A species found in several slots counts with its last one.
  bool lMetal = false;
  real16 fMetal = 0;
  for (int64 s = 1; s <= Eqn.nReactants; ++s) {
    if (Eqn.iType(s) == iTypeMetal && Eqn.iSpecies(s) == iMetal) {
      lMetal = true;
      fMetal = Eqn.Stoich(s);
    }
  }
  if (!lMetal) return;

  auto find = [&](auto&& match, real16& factor) {
    bool found = false;
    for (int64 s = 1; s <= Eqn.nReactants; ++s) {
      if (match(Eqn.iType(s), Eqn.iSpecies(s), Eqn.Stoich(s))) {
        found = true;
        factor = Eqn.Stoich(s);
      }
    }
    return found;
  };
  auto hNegative = [](int64 t, int64 p, real16 f) { return same(RefH, t, p) && f < 0; };
  auto hPositive = [](int64 t, int64 p, real16 f) { return same(RefH, t, p) && f > 0; };
  auto waterPositive = [](int64 t, int64 p, real16 f) { return t == 0 && p == 1 && f > 0; };
  auto co3Positive = [](int64 t, int64 p, real16 f) { return same(RefCO3, t, p) && f > 0; };

  bool lComplex = false;
  if (same(RefOH, iTypeLigand, iLigand)) {
    // Hydroxo complex: metal + n H2O = complex + n H+.
    real16 fH = 0, fWater = 0;
    const bool lH = find(hNegative, fH);
    const bool lWater = find(waterPositive, fWater);
    lComplex = lH && lWater;
    if (lComplex && !Compare_routines::ApproxEQ(fH, -fWater)) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, 3A, /, 1X, A, I0, A, I0, A, /, 1X, A)",
                "Error: for OH- as a ligand the reaction should be written",
                "with equal (and opposite sign) stoichiometric factors for",
                "H+ and H2O. For the current reaction (product ", trimmed(Eqn.Name(6)), ") the", "values are ",
                whole(fH), " and ", whole(fWater), ". Stop in routine",
                "ComplexReacDetails (module Brinova_TraceMetals_related).");
      FatalStop();
    }
  } else if (same(RefHCO3, iTypeLigand, iLigand) || same(RefCO3, iTypeLigand, iLigand)) {
    real16 fH = 0, fCO3 = 0;
    const bool lH = find(hPositive, fH);
    const bool lCO3 = find(co3Positive, fCO3);
    if (same(RefHCO3, iTypeLigand, iLigand)) {
      // Bicarbonato complex: metal + H+ + CO3 2- = complex.
      lComplex = lH && lCO3;
      if (lComplex && !Compare_routines::ApproxEQ(fH, fCO3)) {
        IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, 3A, I0, A, /, 1X, I0, A, /, 1X, A)",
                  "Error: for HCO3- as a ligand the reaction should be written",
                  "with equal stoichiometric factors for H+ and CO32-. For the", "current reaction (product ",
                  trimmed(Eqn.Name(6)), ") the values are ", whole(fH), " and ", whole(fCO3),
                  ". Stop in routine ComplexReacDetails (module", "Brinova_TraceMetals_related).");
        FatalStop();
      }
    } else {
      lComplex = lCO3 && !lH;
    }
  } else {
    real16 f = 0;
    lComplex = find([&](int64 t, int64 p, real16 x) { return t == iTypeLigand && p == iLigand && x > 0; }, f);
  }
  if (!lComplex) return;
  lIsComplex = true;
  iTypeProduct = Eqn.iType(6);
  iProduct = Eqn.iSpecies(6);
  ProductName = Eqn.Name(6);
  Ratio = fMetal / Eqn.Stoich(6);
}

void AddTraceCounterIons(Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut) {
  (void)mNeut;
  // Without chloride in the system there is nothing to balance the added metals with.
  if (RefCL.iSpecies == 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A)",
              "Error: the chemical system contains trace metals and the input composition is",
              "a salinity, so each trace metal is added with chloride as its counter-ion.",
              "However, the system does not contain chloride (CL). Stop in routine",
              "AddTraceCounterIons (module Brinova_TraceMetals_related).");
    FatalStop();
  }
  for (int64 i = 1; i <= nMetals; ++i) {
    if (!Metals(i).lPresent) continue;
    mCat(Metals(i).iSpecies) += mCounterIon;
    mAn(RefCL.iSpecies) += Tessel_related::CatCHRG(Metals(i).iSpecies) * mCounterIon;
  }
}

void CalcTraceFractions(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                        Array2<double>& TraceFrac, Array1<std::string>& TraceLines) {
  auto molality = [&](int64 iType, int64 iSpecies) {
    return Utility_routines::getMolality(iType, iSpecies, mCat, mAn, mNeut);
  };
  const int64 nChecks = ResultInfo_routines::NumReactionChecks();
  for (int64 i = 1; i <= nMetals; ++i) {
    Total(i) = 0;
    lMetalAtFloor(i) = false;
    for (int64 j = 1; j <= nLigands; ++j)
      for (int64 k = 1; k <= ComplexTable(i, j).nComplex; ++k) {
        TraceComplex& c = ComplexTable(i, j).Complex(k);
        c.mBound = 0;
        if (Ligands(j).lPresent && c.iReaction <= nChecks && ResultInfo_routines::ResultReactions(c.iReaction).lFloor)
          lMetalAtFloor(i) = true;
      }
  }
  for (int64 i = 1; i <= nMetals; ++i) {
    if (!Metals(i).lPresent) continue;
    const real16 m = molality(Metals(i).iType, Metals(i).iSpecies);
    if (!(m > 0)) continue;
    Total(i) = m;
    for (int64 j = 1; j <= nLigands; ++j) {
      if (!Ligands(j).lPresent) continue;
      ComplexPair& pair = ComplexTable(i, j);
      for (int64 k = 1; k <= pair.nComplex; ++k) {
        TraceComplex& c = pair.Complex(k);
        c.mBound = molality(c.iTypeProduct, c.iProduct) * c.Ratio;
        Total(i) += c.mBound;
      }
    }
  }

  int64 n = 0;
  // The caller's tables must hold every line; a line beyond them is refused, not written past them.
  auto next = [&]() {
    ++n;
    if (n > TraceLines.extent() || n > TraceFrac.extent(1)) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A)", "Error: the trace-metal fractions need more than ",
                n - 1, " lines, which is as many as the", "result tables hold. Stop in routine CalcTraceFractions (module",
                "Brinova_TraceMetals_related).");
      FatalStop();
    }
  };
  for (int64 i = 1; i <= nMetals; ++i) {
    if (Total(i) == 0) continue;
    const real16 m = molality(Metals(i).iType, Metals(i).iSpecies);
    next();
    TraceLineMetal(n) = i;
    TraceFrac(n, 1) = static_cast<double>(m / Total(i));
    TraceLines(n) = Strings_routines::fitField(std::string(trimmed(Metals(i).Name)) + " (free)", TraceLineLength);
    for (int64 j = 1; j <= nLigands; ++j) {
      if (!Ligands(j).lPresent || ComplexTable(i, j).nComplex == 0) continue;
      const ComplexPair& pair = ComplexTable(i, j);
      real16 bound = 0;
      for (int64 k = 1; k <= pair.nComplex; ++k) bound += pair.Complex(k).mBound;
      next();
      TraceLineMetal(n) = i;
      TraceFrac(n, 1) = static_cast<double>(bound / Total(i));
      TraceLines(n) = Strings_routines::fitField(
          std::string(trimmed(Metals(i).Name)) + " (as " + std::string(trimmed(Ligands(j).Name)) + ")", TraceLineLength);
    }
  }
}

} // namespace Brinova_TraceMetals_related

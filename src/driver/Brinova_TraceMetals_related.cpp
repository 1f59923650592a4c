// Brinova_TraceMetals_related.cpp
#include "driver/Brinova_TraceMetals_related.hpp"

#include <algorithm>
#include <string_view>

#include "carbonate/ASWbuffer_related.hpp"
#include "core/Compare_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reports/ResultInfo_routines.hpp"
#include "species/DisplayNames_routines.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"

namespace Brinova_TraceMetals_related {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Strings_routines::trimmed;

namespace {

// The position in this list is the metal index i of Metals, ComplexTable, Total and lMetalAtFloor,
// and it also sets the order of the printed lines. FE[2] and FE[3] are separate metals with
// separate totals.
const FixedArray<std::string_view, nMetals> MetalNames = {
    {"AL", "CD", "CO", "CU[2]", "FE[2]", "FE[3]", "MN", "NI", "PB", "ZN"}};
// The position is the ligand index j of ComplexTable. HCO3 and CO3 are separate entries, although
// the reactions of both are recognised by their CO3 reactant.
const FixedArray<std::string_view, nLigands> LigandNames = {{"CL", "SO4", "HCO3", "CO3", "OH", "F"}};

//! Molality added of each metal, with its chloride, to a salinity composition [mol/kg water].
constexpr real16 mCounterIon = 1e-8Q;

RefSpecies lookUp(std::string_view Name, int64 iType) { return {iType, Utility_routines::getSpeciesByName(Name, iType)}; }

// The test for a positive position keeps an absent reference species, stored with position 0, from
// matching a slot or ligand whose position is 0 too.
bool same(const RefSpecies& s, int64 iType, int64 iSpecies) {
  return s.iSpecies > 0 && s.iType == iType && s.iSpecies == iSpecies;
}

//! Stoichiometric factors are whole numbers in the messages.
int64 whole(real16 x) { return static_cast<int64>(x < 0 ? x - 0.5Q : x + 0.5Q); }

} // namespace

// The reference species come first because ComplexReacDetails compares reaction slots with them;
// the metals and ligands follow, and the reaction search comes last because it needs both. The
// counts and lTrace are reset on the way, so a second call builds the table anew instead of adding
// to it.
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
    // Position 0 means that the system lacks the species. Later loops test lPresent before they
    // use the position as an array index.
    m.lPresent = m.iSpecies != 0;
  }
  for (int64 j = 1; j <= nLigands; ++j) {
    TraceSpecies& l = Ligands(j);
    l.Name = std::string(LigandNames(j));
    l.iType = 2;
    l.iSpecies = Utility_routines::getSpeciesByName(l.Name, l.iType);
    l.lPresent = l.iSpecies != 0;
  }
  // Resetting the counts is enough to empty the table: entries above nComplex are not read, and a
  // slot is overwritten as a whole when it is filled again.
  for (int64 i = 1; i <= nMetals; ++i)
    for (int64 j = 1; j <= nLigands; ++j) ComplexTable(i, j).nComplex = 0;

  // A metal in the system is not enough to turn this on; at least one reaction must be accepted as
  // a complex of a present metal with a present ligand.
  lTrace = false;
  for (int64 i = 1; i <= nMetals; ++i) {
    if (!Metals(i).lPresent) continue;
    for (int64 j = 1; j <= nLigands; ++j) {
      if (!Ligands(j).lPresent) continue;
      ComplexPair& pair = ComplexTable(i, j);
      for (int64 r = 1; r <= ReactionEquations_List::nReactionList; ++r) {
        // A fresh record for each reaction starts mBound at 0, so nothing carries over from the
        // reaction tested before.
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
        // The reaction number is kept so that CalcTraceFractions can find the floor mark of this
        // complex among the reaction checks.
        c.iReaction = r;
        // The count is raised before it is used as the index, so the first complex goes to slot 1
        // and the sixth to slot 6, the last one; a seventh is stopped by the test above.
        pair.Complex(++pair.nComplex) = c;
        lTrace = true;
      }
    }
  }
}

// The test has two stages: the metal must be among the reactants, then the rule of the ligand must
// hold. The outputs are cleared first and filled only after both, so each early return leaves them
// cleared.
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
    // Type and position must both agree, since positions are counted separately within each
    // species type.
    if (Eqn.iType(s) == iTypeMetal && Eqn.iSpecies(s) == iMetal) {
      lMetal = true;
      fMetal = Eqn.Stoich(s);
    }
  }
  if (!lMetal) return;

  // Runs a test over the reactant slots and hands back the factor of the last match. Without a
  // match the factor is left untouched, which is why the callers start it at 0.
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
  // The sign tells the side of the equation: a negative factor in a reactant slot means the
  // species is released, as H+ is when a hydroxo complex forms.
  auto hNegative = [](int64 t, int64 p, real16 f) { return same(RefH, t, p) && f < 0; };
  auto hPositive = [](int64 t, int64 p, real16 f) { return same(RefH, t, p) && f > 0; };
  // Water is not in the cation, anion or neutral lists; a reaction slot marks it with type 0 and
  // position 1.
  auto waterPositive = [](int64 t, int64 p, real16 f) { return t == 0 && p == 1 && f > 0; };
  auto co3Positive = [](int64 t, int64 p, real16 f) { return same(RefCO3, t, p) && f > 0; };

  bool lComplex = false;
  // OH- itself is not looked for. With 2 H2O taken up and 2 H+ released, fWater is 2 and fH is -2,
  // and the reaction passes; with fH at -1 the run stops, because the number of OH groups would be
  // ambiguous.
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
    // Both carbonate ligands need CO3 as a reactant, and H+ on the reactant side decides between
    // them. One reaction can therefore not be counted under HCO3 and CO3 at once.
    real16 fH = 0, fCO3 = 0;
    const bool lH = find(hPositive, fH);
    const bool lCO3 = find(co3Positive, fCO3);
    if (same(RefHCO3, iTypeLigand, iLigand)) {
      // Bicarbonato complex: metal + H+ + CO3 2- = complex.
      lComplex = lH && lCO3;
      // The factors are compared only when both species were found. One H+ with one CO3 passes as
      // one bicarbonate; two H+ with one CO3 stops the run.
      if (lComplex && !Compare_routines::ApproxEQ(fH, fCO3)) {
        IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, 3A, I0, A, /, 1X, I0, A, /, 1X, A)",
                  "Error: for HCO3- as a ligand the reaction should be written",
                  "with equal stoichiometric factors for H+ and CO32-. For the", "current reaction (product ",
                  trimmed(Eqn.Name(6)), ") the values are ", whole(fH), " and ", whole(fCO3),
                  ". Stop in routine ComplexReacDetails (module", "Brinova_TraceMetals_related).");
        FatalStop();
      }
    } else {
      // Only H+ that is taken up rules out a carbonato complex; lH stays false for H+ with a
      // negative factor.
      lComplex = lCO3 && !lH;
    }
  } else {
    real16 f = 0;
    // This rule serves CL, SO4 and F. The factor f is filled only because find needs a target; the
    // result depends on the match alone.
    lComplex = find([&](int64 t, int64 p, real16 x) { return t == iTypeLigand && p == iLigand && x > 0; }, f);
  }
  if (!lComplex) return;
  lIsComplex = true;
  // Slot 6 of a reaction holds its product, while the searches above cover slots 1 to nReactants.
  iTypeProduct = Eqn.iType(6);
  iProduct = Eqn.iSpecies(6);
  ProductName = Eqn.Name(6);
  // Dividing by the product's factor gives metal per formula unit: 2 metal ions forming 1 complex
  // give 2. CalcTraceFractions multiplies the molality of the complex by this ratio to get the
  // bound metal.
  Ratio = fMetal / Eqn.Stoich(6);
}

// The amounts are added to what the arrays already hold, so call this once for each composition,
// after SetupTraceMetals has set the positions. The chloride test comes before the metals are
// looked at and stops the run even when none is present.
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
    // Chloride grows by the charge of each metal, which keeps the charge balance unchanged: a
    // metal of charge 2 brings 1e-8 mol/kg of itself and 2e-8 of chloride.
    mAn(RefCL.iSpecies) += Tessel_related::CatCHRG(Metals(i).iSpecies) * mCounterIon;
  }
}

// Works in three passes: clear the results of the previous problem, sum the total of each metal,
// then write the lines. The lines need a pass of their own because each fraction is divided by the
// finished total.
void CalcTraceFractions(const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                        Array2<double>& TraceFrac, Array1<std::string>& TraceLines) {
  auto molality = [&](int64 iType, int64 iSpecies) {
    return Utility_routines::getMolality(iType, iSpecies, mCat, mAn, mNeut);
  };
  // Reactions numbered above this count have no check result, so the floor test below compares the
  // number first and does not read past the results.
  const int64 nChecks = ResultInfo_routines::NumReactionChecks();
  for (int64 i = 1; i <= nMetals; ++i) {
    Total(i) = 0;
    lMetalAtFloor(i) = false;
    for (int64 j = 1; j <= nLigands; ++j)
      for (int64 k = 1; k <= ComplexTable(i, j).nComplex; ++k) {
        TraceComplex& c = ComplexTable(i, j).Complex(k);
        c.mBound = 0;
        // One complex at the floor marks the whole metal, because its amount enters the total by
        // which all fractions of that metal are divided.
        if (Ligands(j).lPresent && c.iReaction <= nChecks && ResultInfo_routines::ResultReactions(c.iReaction).lFloor)
          lMetalAtFloor(i) = true;
      }
  }
  for (int64 i = 1; i <= nMetals; ++i) {
    if (!Metals(i).lPresent) continue;
    const real16 m = molality(Metals(i).iType, Metals(i).iSpecies);
    // Written as a negated comparison so that a NaN molality is skipped like zero or a negative
    // one. The total then stays 0 and the metal gets no lines.
    if (!(m > 0)) continue;
    Total(i) = m;
    for (int64 j = 1; j <= nLigands; ++j) {
      if (!Ligands(j).lPresent) continue;
      ComplexPair& pair = ComplexTable(i, j);
      for (int64 k = 1; k <= pair.nComplex; ++k) {
        TraceComplex& c = pair.Complex(k);
        // Counts metal, not complexes: 2e-9 mol/kg of a complex with ratio 2 binds 4e-9 mol/kg of
        // the metal.
        c.mBound = molality(c.iTypeProduct, c.iProduct) * c.Ratio;
        Total(i) += c.mBound;
      }
    }
  }

  int64 n = 0;
  // The caller's tables must hold every line; a line beyond them is refused, not written past them.
  auto next = [&]() {
    // The line number is raised and tested before anything is stored under it. In the message n -
    // 1 is the number of lines that still fitted.
    ++n;
    if (n > TraceLines.extent() || n > TraceFrac.extent(1)) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A)", "Error: the trace-metal fractions need more than ",
                n - 1, " lines, which is as many as the", "result tables hold. Stop in routine CalcTraceFractions (module",
                "Brinova_TraceMetals_related).");
      FatalStop();
    }
  };
  for (int64 i = 1; i <= nMetals; ++i) {
    // The exact comparison with 0 is sound here: a total is either the 0 set at the start or was
    // begun with a positive free molality.
    if (Total(i) == 0) continue;
    const real16 m = molality(Metals(i).iType, Metals(i).iSpecies);
    next();
    // Ties the line to its metal, so that a reader of the lines can look up lMetalAtFloor. The
    // array has 10 x (1 + 6) = 70 places, as many as one free line and six ligand lines for each
    // metal can need.
    TraceLineMetal(n) = i;
    // With 2e-9 free, 6e-9 bound to CL and 2e-9 bound to SO4 the total is 1e-8, and the lines hold
    // 0.2, 0.6 and 0.2. The division is done in real16 and only the result is narrowed to double.
    TraceFrac(n, 1) = static_cast<double>(m / Total(i));
    TraceLines(n) = Strings_routines::fitField(std::string(trimmed(Metals(i).Name)) + " (free)", TraceLineLength);
    for (int64 j = 1; j <= nLigands; ++j) {
      // A pair without complexes gets no line, but one whose complexes bind nothing in this
      // problem still gets a line with 0.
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

// ----- Result tables for a host ---------------------------------------------------------------

namespace {

// The callers go on without a return of their own after this, so they rely on FatalStop ending the
// run.
void SolnTypeStop(int64 iSolnType, std::string_view Routine) {
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 2A)", "Error: the solution type (", iSolnType,
            ") must lie in the range 1 to 7. Stop in routine", Routine, " (module Brinova_TraceMetals_related).");
  FatalStop();
}

//! Stops the run when a table of the caller has fewer rows or columns than needed.
void CheckTableSize(int64 nRows, int64 nCols, int64 needRows, int64 needCols, std::string_view Table,
                    int64 iSolnType, std::string_view Routine) {
  // The needed sizes are minimums; a larger table is accepted, so a host can use one table for
  // every solution type.
  if (nRows >= needRows && nCols >= needCols) return;
  IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, I0, A, /, 1X, I0, A, I0, A, I0, A, /, 1X, 2A)", "Error: the table ", Table,
            " has ", nRows, " rows and ", nCols, " columns, but", needRows, " rows and ", needCols,
            " columns are needed for solution type ", iSolnType, ". Stop in routine", Routine,
            " (module Brinova_TraceMetals_related).");
  FatalStop();
}

//! Moves row iRow on, stopping the run when the table has no such row.
void NextRow(const Array1<std::string>& Names, const Array2<double>& Values, int64& iRow, std::string_view Routine) {
  // Only tests that row iRow and two value columns exist; iRow itself is not changed here. PutRow
  // advances it after the row is written.
  if (iRow <= Names.extent() && iRow <= Values.extent(1) && Values.extent(2) >= 2) return;
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, I0, A, I0, A, /, 1X, 2A)", "Error: attempting to write row ", iRow,
            " of a result table, which has", std::min(Names.extent(), Values.extent(1)), " rows and ",
            Values.extent(2), " value columns. Stop in routine", Routine, " (module Brinova_TraceMetals_related).");
  FatalStop();
}

//! A row of a name, a value where lCalc and an uncertainty where it is positive as well.
void PutRow(std::string_view Name, bool lCalc, real16 Value, real16 Uncert, Array1<std::string>& Names,
            Array2<double>& Values, int64& iRow, std::string_view Routine) {
  NextRow(Names, Values, iRow, Routine);
  Names(iRow) = std::string(trimmed(Name));
  // A quantity that was not computed still gets its name, and its values stay as the caller set
  // them, which is MissingTableValue when FillResultTable runs the fill. An uncertainty is
  // likewise left out when it is zero or negative.
  if (lCalc) {
    Values(iRow, 1) = static_cast<double>(Value);
    if (Uncert > 0) Values(iRow, 2) = static_cast<double>(Uncert);
  }
  // The row is used up even without a value, so each quantity keeps the same row whatever was
  // computed.
  ++iRow;
}

} // namespace

FixedArray<int64, nSpeciesTypes> CompositionCounts(int64 iSolnType) {
  if (iSolnType < 1 || iSolnType > 7) SolnTypeStop(iSolnType, "CompositionCounts");
  const FixedArray<int64, nSpeciesTypes> limit = iSolnType <= 3   ? FixedArray<int64, nSpeciesTypes>{{7, 4, 1}}
                                                 : iSolnType <= 5 ? FixedArray<int64, nSpeciesTypes>{{9, 9, 6}}
                                                                  : FixedArray<int64, nSpeciesTypes>{{39, 30, 31}};
  const int64 inSystem[nSpeciesTypes] = {Tessel_related::NC, Tessel_related::NA, Tessel_related::NN};
  FixedArray<int64, nSpeciesTypes> n;
  // The smaller of limit and system size wins: type 4 in a system of 6 cations, 12 anions and 3
  // neutrals gives 6, 9 and 3. The plain array inSystem counts from 0, hence t - 1.
  for (int64 t = 1; t <= nSpeciesTypes; ++t) n(t) = std::min(limit(t), inSystem[t - 1]);
  return n;
}

void FillCompositionTable(int64 iSolnType, const Array1<real16>& mCat, const Array1<real16>& mAn,
                          const Array1<real16>& mNeut, const Array1<real16>& lnCatAct, const Array1<real16>& lnAnAct,
                          const Array1<real16>& lnNeutAct, Array2<double>& Molality, Array2<double>& AmountContent,
                          Array2<double>& ActCoeff, Array2<std::string>& Names) {
  namespace TR = Tessel_related;
  namespace DN = DisplayNames_routines;
  if (iSolnType < 1 || iSolnType > 7) SolnTypeStop(iSolnType, "FillCompositionTable");
  const FixedArray<int64, nSpeciesTypes> n = CompositionCounts(iSolnType);
  // The tables share their rows among the three species types, so the longest column sets the
  // size: counts of 9, 9 and 6 need 9 rows.
  const int64 rows = std::max({n(1), n(2), n(3)});
  CheckTableSize(Molality.extent(1), Molality.extent(2), rows, nSpeciesTypes, "Molality", iSolnType,
                 "FillCompositionTable");
  CheckTableSize(AmountContent.extent(1), AmountContent.extent(2), rows, nSpeciesTypes, "AmountContent", iSolnType,
                 "FillCompositionTable");
  CheckTableSize(ActCoeff.extent(1), ActCoeff.extent(2), rows, nSpeciesTypes, "ActCoeff", iSolnType,
                 "FillCompositionTable");
  CheckTableSize(Names.extent(1), Names.extent(2), rows, nSpeciesTypes, "Names", iSolnType, "FillCompositionTable");
  // The whole tables are cleared first because the loops below fill only n(t) rows of column t;
  // shorter columns would otherwise keep old entries.
  Molality.fill(0), AmountContent.fill(0), ActCoeff.fill(0);
  for (std::string& name : Names) name.clear();

  const Array1<real16>* m[nSpeciesTypes] = {&mCat, &mAn, &mNeut};
  const Array1<real16>* lnGamma[nSpeciesTypes] = {&lnCatAct, &lnAnAct, &lnNeutAct};
  auto molarMass = [](int64 t, int64 i) {
    return t == 1 ? TR::CatMolarMass(i) : t == 2 ? TR::AnMolarMass(i) : TR::NeutMolarMass(i);
  };
  auto displayName = [](int64 t, int64 i) -> const std::string& {
    return t == 1 ? DN::CatDisplayNames(i) : t == 2 ? DN::AnDisplayNames(i) : DN::NeutDisplayNames(i);
  };
  // Grams of the solutes taken per kg of water.
  real16 solutes = 0;
  for (int64 t = 1; t <= nSpeciesTypes; ++t)
    for (int64 i = 1; i <= n(t); ++i) solutes += (*m[t - 1])(i) * molarMass(t, i);
  // Turns an amount per kg of water into one per kg of solution. With 35 g of solutes the factor
  // is 1000 / 1035 = 0.966, so a molality of 0.5 becomes 0.483. The sum must be complete before
  // the first amount is converted.
  const real16 toContent = 1000 / (1000 + solutes);
  for (int64 t = 1; t <= nSpeciesTypes; ++t)
    for (int64 i = 1; i <= n(t); ++i) {
      const real16 mi = (*m[t - 1])(i);
      Molality(i, t) = static_cast<double>(mi);
      AmountContent(i, t) = static_cast<double>(mi * toContent);
      // The input is a natural logarithm, so an entry of 0 gives an activity coefficient of 1.
      ActCoeff(i, t) = static_cast<double>(exp((*lnGamma[t - 1])(i)));
      Names(i, t) = std::string(trimmed(displayName(t, i)));
    }
}

void FillResultTable(int64 iSolnType, const Array1<real16>& mCat, const Array1<real16>& mAn,
                     const Array1<real16>& mNeut, real16 OsmCoeff, real16 OsmStdDev, real16 lnAw, real16 LnAwStdDev,
                     Array1<std::string>& Names, Array2<double>& Values) {
  if (iSolnType < 1 || iSolnType > 7) SolnTypeStop(iSolnType, "FillResultTable");
  // Seawater needs 26 rows for each of the two bases, 7 properties + 3 x 6 constants + Ca.CO3, and
  // 2 water rows, 54 in all. The trace-metal types ask for the full 70 lines, even if the system
  // fills fewer.
  const int64 rows = iSolnType <= 3 ? ASWbuffer_related::nBufferItems : iSolnType <= 5 ? 2 * 26 + 2 : ResultTableRows;
  CheckTableSize(Names.extent(), 1, rows, 1, "Names", iSolnType, "FillResultTable");
  CheckTableSize(Values.extent(1), Values.extent(2), rows, 2, "Values", iSolnType, "FillResultTable");
  for (std::string& name : Names) name.clear();
  // Covers every row of the table, not just the needed ones. For types 6 and 7 column 2 keeps this
  // value throughout, since CalcTraceFractions writes only column 1.
  for (int64 i = 1; i <= Values.extent(1); ++i) Values(i, 1) = Values(i, 2) = MissingTableValue;
  // The row fillers take this by reference and move it on, so the order of the calls below is the
  // order of the blocks in the table.
  int64 iRow = 1;
  if (iSolnType <= 3) {
    FillBufferRows(Names, Values, iRow);
  } else if (iSolnType <= 5) {
    FillSeawaterRows(1, Names, Values, iRow);
    FillSeawaterRows(2, Names, Values, iRow);
    FillWaterRows(OsmCoeff, OsmStdDev, lnAw, LnAwStdDev, Names, Values, iRow);
  } else {
    // Numbers its lines from 1 by itself and does not use iRow. It also rewrites Total,
    // lMetalAtFloor and the mBound values, so the module's per-problem results then belong to this
    // solution.
    CalcTraceFractions(mCat, mAn, mNeut, Values, Names);
  }
}

void FillBufferRows(Array1<std::string>& Names, Array2<double>& Values, int64& iRow) {
  using namespace ASWbuffer_related;
  // The order of this list is the row order of the table, and its eight entries must agree with
  // the row count that FillResultTable checks.
  for (const ASWbufferProperty* r : {&ASW_OsmCoeff, &ASW_lnAw, &ASW_lnK_H2O, &ASW_pH_F, &ASW_pH_T, &ASW_E_E0,
                                     &ASW_lnK_TrisH, &ASW_lnK_HSO4})
    PutRow(r->ShortName, r->lCalc, r->Value, r->Uncert, Names, Values, iRow, "FillBufferRows");
}

void FillSeawaterRows(int64 iBasis, Array1<std::string>& Names, Array2<double>& Values, int64& iRow) {
  using namespace SeawaterProperties_related;
  // The basis is used as an index into Value, Uncert and BasisTag, which is why it is tested
  // before the first row.
  if (iBasis < 1 || iBasis > 2) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A)", "Error: the concentration basis (", iBasis,
              ") must be 1 or 2. Stop in routine FillSeawaterRows", "(module Brinova_TraceMetals_related).");
    FatalStop();
  }
  for (const SeawaterProperty* r : {&pH_T, &pH_SW, &pH_F, &pCO2, &fCO2, &DIC, &TotAlk})
    PutRow(std::string(trimmed(r->ShortName)) + BasisTag(iBasis), r->lCalc, r->Value(iBasis), r->Uncert(iBasis),
           Names, Values, iRow, "FillSeawaterRows");
  // Writes the six constants of the total scale, then six each for the seawater and free scales.
  // Together with the seven rows above and Ca.CO3 below this makes 26.
  for (const auto* a : {&KStar_T, &KStar_SW, &KStar_F})
    for (int64 k = 1; k <= 6; ++k) FillConstantRow((*a)(k), iBasis, Names, Values, iRow);
  FillConstantRow(Ca_CO3, iBasis, Names, Values, iRow);
}

void FillConstantRow(const SeawaterProperties_related::SeawaterProperty& Prop, int64 iBasis,
                     Array1<std::string>& Names, Array2<double>& Values, int64& iRow) {
  const std::string name(trimmed(Prop.ShortName));
  if (iBasis == 1) {
    PutRow(name + BasisTag(1), Prop.lCalc, Prop.Value(1), Prop.Uncert(1), Names, Values, iRow, "FillConstantRow");
    return;
  }
  // Ca.CO3 is recognised by its address, not its name, so the caller must pass the module's own
  // object; a copy would be labelled like an ordinary constant.
  const bool lCalcite = &Prop == &SeawaterProperties_related::Ca_CO3;
  const std::string pName = (lCalcite ? "p[" + name + "]" : "p" + name) + BasisTag(2);
  const real16 v = Prop.Value(2), u = Prop.Uncert(2);
  // A pK needs a positive value; an uncertainty without a positive value has no pK form either.
  const bool lCalc = Prop.lCalc && v > 0;
  // A value of 1e-6 with uncertainty 1e-7 becomes 6 with uncertainty log10(1.1) = 0.041. The
  // conditions keep the logarithm and the division away from a value that is zero or negative;
  // PutRow then leaves the fields as they are.
  PutRow(pName, lCalc, lCalc ? -log10(v) : 0, lCalc && u > 0 ? log10(1 + u / v) : 0, Names, Values, iRow,
         "FillConstantRow");
}

void FillWaterRows(real16 OsmCoeff, real16 OsmStdDev, real16 lnAw, real16 LnAwStdDev, Array1<std::string>& Names,
                   Array2<double>& Values, int64& iRow) {
  // Both values are passed as computed, so column 1 is always written. In a seawater table these
  // become rows 53 and 54, after the two blocks of 26.
  PutRow("Osm. coeff.", true, OsmCoeff, OsmStdDev, Names, Values, iRow, "FillWaterRows");
  PutRow("ln(aW)", true, lnAw, LnAwStdDev, Names, Values, iRow, "FillWaterRows");
}

} // namespace Brinova_TraceMetals_related

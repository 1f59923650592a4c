// PrintResults_Full.cpp
#include "reports/PrintResults_Full.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "activity/Tessel_routines.hpp"
#include "carbonate/CarbonateFix_routines.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "carbonate/SeawaterProperties_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "reports/PrintSeawaterResults_routines.hpp"
#include "reports/PrintedValues_routines.hpp"
#include "reports/ResultInfo_routines.hpp"
#include "reports/ShownValues_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "species/DisplayNames_routines.hpp"

namespace PrintResults_Full {

using FatalStop_routines::iRs1Unit;
using ShownValues_routines::AmountShown;

namespace {

//! A name left-adjusted in its field of 14 characters (leading blanks moved to the end).
std::string LeftAdjusted14(std::string_view Name) {
  // A blank or empty name has no first character, and substr at npos would throw; the empty view
  // gives a field of 14 blanks instead.
  const size_t first = Name.find_first_not_of(' ');
  return Strings_routines::padField(first == std::string_view::npos ? std::string_view{} : Name.substr(first), 14);
}

} // namespace

// The report of one problem is written in a fixed order: conditions, any warning, species tables,
// osmotic data, then the optional blocks and the reaction tests. The molalities and logarithms are
// only read; the molinities are derived here for the tables.
void PrintProblemResults(const int64& iCount, const real16& T, const real16& P, const Array1<real16>& mCat,
                         const Array1<real16>& mAn, const Array1<real16>& mNeut, const Array1<real16>& lnCatActArray,
                         const Array1<real16>& lnAnActArray, const Array1<real16>& lnNeutActArray,
                         const real16& OsmCoeff, const real16& lnAw, const CatNameList& CatDisplayNames,
                         const AnNameList& AnDisplayNames, const NeutNameList& NeutDisplayNames, const int64& NC,
                         const int64& NA, const int64& NN) {
  IO::write(iRs1Unit, "(1X, T2, 'Problem no. ', I0, /, T2, 'Temperature = ', F6.2, ' K', /, T2, 'Pressure    =', "
                      "ES10.3, ' atm', /)",
            iCount, T, P);
  // A problem whose composition could not be adjusted is never to be taken for a good one.
  if (CarbonateFix_routines::lAdjustFailed)
    IO::write(iRs1Unit, "(1X, 'Warning: the composition could not be adjusted to the fixed', /, 1X, "
                        "'carbonate-system values of this problem (see the console). The', /, 1X, "
                        "'results below do not meet them.')");

  // Grams of solutes per kg of water, by type, then the factor to mol per kg of solution.
  real16 SumCat = 0, SumAn = 0, SumNeut = 0;
  // Molality times molar mass gives grams per kg of water; the arrays count from 1.
  for (int64 i = 1; i <= NC; ++i) SumCat += mCat(i) * Tessel_related::CatMolarMass(i);
  for (int64 j = 1; j <= NA; ++j) SumAn += mAn(j) * Tessel_related::AnMolarMass(j);
  for (int64 k = 1; k <= NN; ++k) SumNeut += mNeut(k) * Tessel_related::NeutMolarMass(k);
  // One kg of water plus its solutes weighs 1000 g and the three sums. With 35 g of solutes F =
  // 1000 / 1035 = 0.96618, so 0.5 mol per kg of water is 0.48309 mol per kg of solution.
  const real16 F = 1000 / (((1000 + SumCat) + SumAn) + SumNeut);
  Array1<real16> CatMolinity, AnMolinity, NeutMolinity;
  CatMolinity.allocate(NC);
  AnMolinity.allocate(NA);
  NeutMolinity.allocate(NN);
  // F is the same for every species, so the ratios between species are the same in both units.
  for (int64 i = 1; i <= NC; ++i) CatMolinity(i) = mCat(i) * F;
  for (int64 j = 1; j <= NA; ++j) AnMolinity(j) = mAn(j) * F;
  for (int64 k = 1; k <= NN; ++k) NeutMolinity(k) = mNeut(k) * F;

  IO::write(iRs1Unit, "(/, 1X, 'Speciation and Activity Coefficients', /, 1X, 36('-'))");
  if (NC > 0) PrintSpeciesTable("Cation", NC, mCat, CatMolinity, lnCatActArray, CatDisplayNames);
  if (NA > 0) PrintSpeciesTable("Anion", NA, mAn, AnMolinity, lnAnActArray, AnDisplayNames);
  if (NN > 0) PrintSpeciesTable("Neutral", NN, mNeut, NeutMolinity, lnNeutActArray, NeutDisplayNames);
  // Water data come after the species tables and are written even when a species type is missing.
  PrintOsmoticData(NC, NA, OsmCoeff, lnAw, mCat, mAn);
  if (lPrintMeanActCoeffs) PrintMeanActCoeffs(NC, NA, lnCatActArray, lnAnActArray, CatDisplayNames, AnDisplayNames);
  // The salinity is the saved one of the seawater module; it is not worked out from the molalities
  // here.
  if (SeawaterProperties_related::lSeawaterCalc)
    PrintSeawaterResults_routines::PrintSeawaterQuantities(SeawaterProperties_routines::Salinity_saved);
  PrintReactionTests();
  // The floor table appears only when the flag says that a product is held there; otherwise not
  // even its heading is written.
  if (ResultInfo_routines::lProductsAtFloor) PrintFloorProducts();
  // The block is left out when the final solution took no iterations. The four integers have the
  // same type, so a swapped order would compile without notice: both iFail codes come first, each
  // with the final value before the estimate.
  if (nIterFinal > 0) PrintSolverDetails(iFailFinal, iFailEstimate, nIterFinal, nIterEstimate);
  IO::write(iRs1Unit, "(/, 1X, 99('*'), /)");
}

// The list type is a parameter because cations, anions and neutrals each have their own type of
// name list; the rest of the table is the same.
template <typename NameList>
void PrintSpeciesTable(const std::string& Label, int64 n, const Array1<real16>& m, const Array1<real16>& Molinity,
                       const Array1<real16>& lnAct, const NameList& Names) {
  const std::string_view Trimmed = Strings_routines::trimmed(Label);
  // Rounds up to whole groups of four columns: 9 species give (9 + 3) / 4 = 3 groups, 1-4, 5-8 and
  // 9 alone. For n = 0 the result is 0 and nothing is printed.
  const int64 nGroups = (n + 3) / 4;
  for (int64 g = 1; g <= nGroups; ++g) {
    const int64 first = 4 * g - 3, last = std::min<int64>(4 * g, n);
    std::vector<std::string> GroupNames;
    std::vector<real16> Gamma, Molal, Molin;
    for (int64 j = first; j <= last; ++j) {
      // The name goes in first, because the two AmountShown calls below take it from the back of
      // the list.
      GroupNames.push_back(LeftAdjusted14(Names(j)));
      // The arrays hold natural logarithms; the table shows the coefficients themselves.
      Gamma.push_back(PrintedValues_routines::expOf(lnAct(j)));
      // The format passed is the one the Molality and Molinity rows are written with below; the
      // two should be changed together.
      Molal.push_back(AmountShown("(ES16.9)", m(j), "Molality", GroupNames.back(), "BRN.rs1"));
      Molin.push_back(AmountShown("(ES16.9)", Molinity(j), "Molinity", GroupNames.back(), "BRN.rs1"));
    }
    // Names take 14 + 4 columns and numbers 16 + 2, so both advance by 18 and each name stays
    // above its values.
    IO::write(iRs1Unit, "(/, 1X, A, T15, *(A14, 4X))", Trimmed, GroupNames);
    IO::write(iRs1Unit, "(1X, A, T14, *(ES16.9, 2X))", "Act. Coeff.", Gamma);
    IO::write(iRs1Unit, "(1X, A, T14, *(ES16.9, 2X))", "Molality", Molal);
    IO::write(iRs1Unit, "(1X, A, T14, *(ES16.9, 2X))", "Molinity", Molin);
  }
}

// The template's body is in this source file, so the versions other files link to must be
// instantiated here. A new type of name list needs its own line.
template void PrintSpeciesTable(const std::string&, int64, const Array1<real16>&, const Array1<real16>&,
                                const Array1<real16>&, const CatNameList&);
template void PrintSpeciesTable(const std::string&, int64, const Array1<real16>&, const Array1<real16>&,
                                const Array1<real16>&, const AnNameList&);
template void PrintSpeciesTable(const std::string&, int64, const Array1<real16>&, const Array1<real16>&,
                                const Array1<real16>&, const NeutNameList&);

void PrintOsmoticData(int64 NC, int64 NA, const real16& OsmCoeff, const real16& lnAw, const Array1<real16>& mCat,
                      const Array1<real16>& mAn) {
  // I = 1/2 sum m z^2 [mol/kg].
  real16 SumCat = 0, SumAn = 0;
  // Neutrals carry no charge and add nothing to the ionic strength, which is why only the ions are
  // passed in.
  for (int64 i = 1; i <= NC; ++i) SumCat += mCat(i) * Tessel_routines::CatCHRGSqr(i);
  for (int64 j = 1; j <= NA; ++j) SumAn += mAn(j) * Tessel_routines::AnCHRGSqr(j);
  // With 0.1 mol/kg each of a doubly charged cation and anion, I = 0.5 * (0.4 + 0.4) = 0.4.
  const real16 I = 0.5Q * (SumCat + SumAn);
  IO::write(iRs1Unit, "(/, /, 1X, T2, 'Osmotic Coeff.', T18, F11.7, /, T2, 'Water activity', T18, F13.9, /, T2, "
                      "'Ionic strength', T18, F11.7, ' (molality)')",
            OsmCoeff, PrintedValues_routines::expOf(lnAw), I);
}

// The result is the mean of the two logarithms, weighted by the ion numbers of the salt and then
// exponentiated.
real16 MeanActCoeff(int64 i, int64 j, const Array1<real16>& lnCatActArray, const Array1<real16>& lnAnActArray) {
  // Both charges are needed as positive magnitudes: the comparison and the remainder below would
  // fail to pair the ions if the anion's were negative.
  const int64 zc = Tessel_routines::iCatCHRG(i), za = Tessel_routines::iAnCHRG(j);
  // Numbers of cations and anions in the neutral salt: 1:1 for equal charges, 1:(zc/za) when
  // the anion's charge divides the cation's, else za:zc.
  int64 nuC = 0, nuA = 0;
  if (zc == za) {
    nuC = 1;
    nuA = 1;
  } else if (zc > za && za > 0 && zc % za == 0) {
    // A cation of charge 2 with an anion of charge 1 gives 1:2, as in CaCl2. The za > 0 test comes
    // before the remainder, which is undefined for a zero divisor.
    nuC = 1;
    nuA = zc / za;
  } else {
    // Crossing the charges always balances them: 1 and 2 give 2:1, as in Na2SO4, and 3 and 2 give
    // 2:3. Charges 2 and 4 give 4:2, unreduced, but the common factor cancels in the mean.
    nuC = za;
    nuA = zc;
  }
  const real16 vC = static_cast<real16>(nuC), vA = static_cast<real16>(nuA);
  // For a 1:2 salt this is exp((lnCat + 2 * lnAn) / 3). Averaging the logarithms avoids forming
  // powers of the coefficients.
  return exp((vC * lnCatActArray(i) + vA * lnAnActArray(j)) / (vC + vA));
}

void PrintMeanActCoeffs(int64 NC, int64 NA, const Array1<real16>& lnCatActArray, const Array1<real16>& lnAnActArray,
                        const CatNameList& CatDisplayNames, const AnNameList& AnDisplayNames) {
  // The anions form the columns, so without any there are no groups and the title is dropped as
  // well.
  if (NA > 0) IO::write(iRs1Unit, "(/, /, 1X, T2, 'Mean Activity Coefficients', /, T2, 26('-'))");
  const int64 nGroups = (NA + 3) / 4;
  for (int64 g = 1; g <= nGroups; ++g) {
    const int64 first = 4 * g - 3, last = std::min<int64>(4 * g, NA);
    std::vector<std::string> GroupNames;
    for (int64 j = first; j <= last; ++j) GroupNames.push_back(LeftAdjusted14(AnDisplayNames(j)));
    IO::write(iRs1Unit, "(/, 1X, T20, *(A14, 4X))", GroupNames);
    // Every group of up to four anions repeats the full list of cations as its rows.
    for (int64 i = 1; i <= NC; ++i) {
      std::vector<real16> Gamma;
      for (int64 j = first; j <= last; ++j) Gamma.push_back(MeanActCoeff(i, j, lnCatActArray, lnAnActArray));
      // The values advance by 12 + 6 = 18 columns, the same step as the anion names above them.
      IO::write(iRs1Unit, "(1X, T2, A, T18, *(F12.8, 6X))", Strings_routines::padField(CatDisplayNames(i), 14),
                Gamma);
    }
  }
}

void PrintReactionTests() {
  IO::write(iRs1Unit, "(/, /, /, 1X, 'Tests of the Calculation of Solution Equilibria', /, 1X, 47('-'), /, /, 1X, "
                      "'Product', T20, 'Equation', T33, 'Percent Error', T51, 'Result')");
  // Counts the rows written, not the reactions stored, so that the closing message can tell an
  // empty table.
  int64 nListed = 0;
  for (int64 i = 1; i <= ResultInfo_routines::nReactChecks; ++i) {
    // The results are declared inside the loop, so each reaction starts from false and zero and
    // carries nothing over from the one before.
    bool lChecked = false, lPass = false;
    int64 iEqnRef = 0;
    std::string Product;
    real16 Deviation = 0;
    ResultInfo_routines::getItemReactCheck(i, &lChecked, &lPass, &iEqnRef, &Product, &Deviation);
    // A reaction that was not checked gets no row and is not counted; it is neither a pass nor a
    // failure.
    if (!lChecked) continue;
    const std::string Name = Strings_routines::fitField(DisplayNames_routines::DisplayName(Product), 14);
    const std::string_view Result = lPass ? "OK" : "Fail";
    // The deviation is stored as a fraction and printed in percent: 0.0012 shows as 0.12.
    IO::write(iRs1Unit, "(1X, A, T20, I0, T32, ES14.7, 5X, A)", Strings_routines::trimmed(Name), iEqnRef,
              100 * Deviation, Result);
    ++nListed;
  }
  // This also appears when reactions exist but none of them was checked.
  if (nListed == 0) IO::write(iRs1Unit, "(1X, 'There are no reactions for this solution composition.')");
}

void PrintFloorProducts() {
  IO::write(iRs1Unit, "(/, /, 1X, 'Products Held at the Amount Floor', /, 1X, 33('-'), /, /, 1X, 'Product', T20, "
                      "'Equation', T33, 'Molality', T51, 'At Equilibrium', T69, 'ln Q - ln K')");
  for (int64 i = 1; i <= ResultInfo_routines::nReactChecks; ++i) {
    const ResultInfo_routines::ReactionCheck& r = ResultInfo_routines::ResultReactions(i);
    // The table runs over the same reactions as the tests above but picks those flagged as held at
    // the floor.
    if (!r.lFloor) continue;
    const std::string Name = Strings_routines::fitField(DisplayNames_routines::DisplayName(r.Product), 14);
    // The name goes along with each amount, so it has to be fitted before these two calls.
    const real16 mHeld = AmountShown("(ES14.7)", r.mHeld, "Molality", Name, "BRN.rs1");
    const real16 mEquil = AmountShown("(ES14.7)", r.mEquil, "Equilibrium molality", Name, "BRN.rs1");
    // A product not formed has ln Q = -infinity: its row says so instead.
    if (r.lFormed)
      IO::write(iRs1Unit, "(1X, A, T20, I0, T32, ES14.7, 4X, ES14.7, 4X, ES14.7)", Strings_routines::trimmed(Name),
                r.iEqnRef, mHeld, mEquil, r.lnQK);
    else
      IO::write(iRs1Unit, "(1X, A, T20, I0, T32, ES14.7, 4X, ES14.7, 5X, A)", Strings_routines::trimmed(Name),
                r.iEqnRef, mHeld, mEquil, "not formed");
  }
  // The floor is read from the solver and not written into the text, so the note follows the value
  // in use.
  IO::write(iRs1Unit, "(/, 1X, 'Their equilibrium amounts lie below the amount floor of ', ES7.1, ' mol. A product', "
                      "/, 1X, 'on the floor is held at it, above its equilibrium amount; one not formed', /, 1X, "
                      "'(molality 0) needs a total that lies below what the floor commits. The', /, 1X, "
                      "'reactions of these products are not at equilibrium.')",
            Solve_routines::MinBoundProduct);
}

// The parameters put the final values first, while the rows print the estimate first, in the order
// of solving.
void PrintSolverDetails(int64 iFailFinal, int64 iFailEstimate, int64 nIterFinal, int64 nIterEstimate) {
  IO::write(iRs1Unit, "(/, /, 1X, T2, 'Solver Details', /, T2, 14('-'), /, T14, 'iFail   Iterations')");
  // The iFail codes are printed as plain integers, without being interpreted here.
  IO::write(iRs1Unit, "(1X, T2, 'Estimate:', T15, I0, T25, I0, /, T2, 'Final:', T15, I0, T25, I0, /)", iFailEstimate,
            nIterEstimate, iFailFinal, nIterFinal);
}

} // namespace PrintResults_Full

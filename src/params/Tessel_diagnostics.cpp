// Tessel_diagnostics.cpp
#include "params/Tessel_diagnostics.hpp"

#include <algorithm>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/ParamArrays_routines.hpp"

namespace Tessel_diagnostics {

using FatalStop_routines::iDiaUnit;
using ParamsBase_routines::BaseParam;
using ParamsBase_routines::BaseParamBC;

namespace {

// Fixed field width for species symbols. The row layouts below count on it: a row that starts with
// 1X, a symbol and 2X has used 15 characters before its first value.
constexpr int64 SymbolLength = 12;
// Columns of the value and mask sections are taken this many at a time.
constexpr int64 BlockWidth = 10;

//! Symbol of species k of a list in its full 12-character field.
std::string symbol(NameList Names, int64 k) {
  // Callers count species from 1 while the list counts from 0. A k of 0 would turn into a huge
  // unsigned index, so k must lie between 1 and the length of the list.
  return Strings_routines::padField(Names[static_cast<size_t>(k - 1)], SymbolLength);
}

std::string trimmed(std::string_view Text) { return std::string(Strings_routines::trimmed(Text)); }

std::string baseLabel(std::string_view Label) { return "Base_" + trimmed(Label); }

void emptyLine() { IO::write(iDiaUnit, "()"); }

// ---------------------------------------------------------------------------------------------
// Base_ records

void writeFlags(const BaseParam& b) {
  // Writes the source, the flags and the alpha of a record as stored. It shows which branch the
  // evaluation takes: an iEqnRef above 0 means an equation, otherwise a T among lParT, lParP and
  // lVal means the stored value.
  IO::write(iDiaUnit,
            "(1X, 'iEqnRef = ', I3, ', iModel = ', I2, ', iNote = ', I4, /, 1X, 'lEqnT = ', L1, ', lEqnP = ', L1, /, "
            "1X, 'lParT = ', L1, ', lParP = ', L1, ', lVal = ', L1, /, 1X, 'lSym  = ', L1, ', alpha = ', F7.3)",
            b.iEqnRef, b.iModel, b.iNote, b.lEqnT, b.lEqnP, b.lParT, b.lParP, b.lVal, b.lSym, b.alpha);
}

void writeValues(const BaseParam& b) {
  // Each number takes 12 characters and 2 blanks, a step of 14, and the labels L, J, V and k
  // follow the same step at columns 21, 35, 49 and 63. A change of the number format has to move
  // the labels too.
  IO::write(iDiaUnit, "(/, 1X, T6, 'Val', T21, 'L', T35, 'J', T49, 'V', T63, 'k', /, 1X, 5(ES12.5, 2X))", b.Val, b.L,
            b.J, b.V, b.k);
}

// Common body for the one-, two- and three-species printers, so that their records look alike. The
// cation-anion records have five sets of terms and are laid out by PrintBaseBC instead.
void writeRecord(const BaseParam& b) {
  writeFlags(b);
  writeValues(b);
}

[[noreturn]] void typeError(std::string_view Label, int64 iType, std::string_view Function) {
  const std::string line3 = "range is 1-3. Stop in function " + std::string(Function) + " (module";
  IO::write(iDiaUnit,
            "(/, 1X, 'Error: the type (', I0, ') of one of the interacting species', /, 1X, 'for Base_ parameter ', A, "
            "' is not recognised. The expected', /, 1X, A, /, 1X, 'Tessel_diagnostics).')",
            iType, baseLabel(Label), line3);
  // The noreturn promise holds only as long as FatalStop does not come back. The switch functions
  // below depend on it, since their default branch calls this routine and returns nothing itself.
  FatalStop_routines::FatalStop();
}

// ---------------------------------------------------------------------------------------------
// Parameter values

//! Class heading: with a flag "label  (AllZero = T):", without one "label:".
void valuesHeading(std::string_view Label, const bool* AllZero) {
  // The pointer says whether the class has a flag at all, which a plain bool could not. Both
  // branches use one format: its colon ends the output when no items are left, so without a flag
  // the text after the label is not printed and the label brings its own colon.
  if (AllZero != nullptr)
    IO::write(iDiaUnit, "(/, /, 1X, A, :, 2X, '(AllZero = ', L1, '):')", trimmed(Label), *AllZero);
  else
    IO::write(iDiaUnit, "(/, /, 1X, A, :, 2X, '(AllZero = ', L1, '):')", trimmed(Label) + ":");
}

// Variant for classes that always have a flag, which is why it takes the value and not a pointer.
void flagHeading(std::string_view Label, bool AllZero) {
  IO::write(iDiaUnit, "(/, /, 1X, A, 2X, '(AllZero = ', L1, '):')", trimmed(Label), AllZero);
}

//! Column line of one block: the symbols of columns j0..j1 in the given layout.
void columnLine(std::string_view Format, NameList Names, int64 j0, int64 j1) {
  std::vector<std::string> symbols;
  // All the strings are built before the first one is added to the item list. They stay alive and
  // unmoved until the line is written, so nothing depends on how the list holds them.
  for (int64 j = j0; j <= j1; ++j) symbols.push_back(symbol(Names, j));
  IO::ItemList items;
  for (const std::string& s : symbols) items.add(s);
  IO::writeItems(iDiaUnit, Format, items);
}

// The mask of a 2-D class in column blocks; Format spaces the columns under the value blocks.
void PrintMask2D(const Array2<bool>& Mask, NameList Names1, int64 Count1, int64 Count2, std::string_view Format) {
  // With 23 columns the blocks are 1 to 10, 11 to 20 and 21 to 23; the minimum shortens the last
  // one. With no columns the loop does not run and nothing is printed.
  for (int64 j0 = 1; j0 <= Count2; j0 += BlockWidth) {
    const int64 j1 = std::min(j0 + BlockWidth - 1, Count2);
    emptyLine();
    for (int64 k = 1; k <= Count1; ++k) {
      const std::string row = symbol(Names1, k);
      IO::ItemList items;
      items.add(row);
      for (int64 j = j0; j <= j1; ++j) {
        // Three items for each column: the flag, then its row and column number. The repeated
        // group in Format must take them in this order and number, or the flags and indices shift
        // against each other.
        items.add(Mask(k, j));
        items.add(k);
        items.add(j);
      }
      IO::writeItems(iDiaUnit, Format, items);
    }
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------

int64 numSpecies(std::string_view Label, int64 iType) {
  // The type codes are 1 for cations, 2 for anions and 3 for neutrals. nameSpecies and
  // refNumSpecies use the same codes, so a change has to be made in all three.
  switch (iType) {
    case 1: return Tessel_related::NC;
    case 2: return Tessel_related::NA;
    case 3: return Tessel_related::NN;
    default: typeError(Label, iType, "numSpecies");
  }
}

// Returns the symbol padded to the full field. The record printers trim it again, because they set
// it in running text and not in columns. The index i is not checked against the species count.
std::string nameSpecies(std::string_view Label, int64 iType, int64 i) {
  switch (iType) {
    case 1: return Strings_routines::padField(Tessel_related::CatNames(i), SymbolLength);
    case 2: return Strings_routines::padField(Tessel_related::AnNames(i), SymbolLength);
    case 3: return Strings_routines::padField(Tessel_related::NeutNames(i), SymbolLength);
    default: typeError(Label, iType, "nameSpecies");
  }
}

// Gives the reference number kept for species i of the current system. The headings print it
// beside i, which links the position in this system to that number.
int64 refNumSpecies(std::string_view Label, int64 iType, int64 i) {
  switch (iType) {
    case 1: return Tessel_related::iCatRef(i);
    case 2: return Tessel_related::iAnRef(i);
    case 3: return Tessel_related::iNeutRef(i);
    default: typeError(Label, iType, "refNumSpecies");
  }
}

void PrintBaseBC(std::string_view Label, const Array2<BaseParamBC>& Records) {
  using namespace Tessel_related;
  const std::string label = baseLabel(Label);
  // Rows are cations and columns are anions, the same index order in which Calc_ca reads these
  // records, so every pair that it evaluates appears here.
  for (int64 i = 1; i <= NC; ++i) {
    for (int64 j = 1; j <= NA; ++j) {
      const BaseParamBC& b = Records(i, j);
      IO::write(iDiaUnit,
                "(/, /, 1X, A, ', species: ', A, ', ', A, 2X, '(iSpecies: ', I0, ', ', I0, '; iSpeciesRef: ', I0, "
                "', ', I0, ')')",
                label, Strings_routines::padField(CatNames(i), SymbolLength),
                Strings_routines::padField(AnNames(j), SymbolLength), i, j, iCatRef(i), iAnRef(j));
      // Same flags as in writeFlags, but with mMax in place of lSym and alpha. The alphas of these
      // records follow at the end of the next block.
      IO::write(iDiaUnit,
                "(1X, 'iEqnRef = ', I3, ', iModel = ', I2, ', iNote = ', I4, /, 1X, 'lEqnT = ', L1, ', lEqnP = ', L1, "
                "/, 1X, 'lParT = ', L1, ', lParP = ', L1, ', lVal = ', L1, /, 1X, 'mMax  = ', F7.3)",
                b.iEqnRef, b.iModel, b.iNote, b.lEqnT, b.lEqnP, b.lParT, b.lParP, b.lVal, b.mMax);
      // The items run line by line, all five Val first, then all L, J, V and k, each in the order
      // beta0, beta1, beta2, C0, C1. That is 25 numbers, followed by alpha, alpha2 and omega. Two
      // items exchanged would still print, but under the wrong heading.
      IO::write(iDiaUnit,
                "(/, 1X, T9, 'beta0', T23, 'beta1', T37, 'beta2', T54, 'C0', T67, 'C1', /, 1X, 'Val: ', 5(ES12.5, 2X), "
                "/, 1X, '  L: ', 5(ES12.5, 2X), /, 1X, '  J: ', 5(ES12.5, 2X), /, 1X, '  V: ', 5(ES12.5, 2X), /, 1X, "
                "'  k: ', 5(ES12.5, 2X), /, /, 1X, 'alpha = ', F7.3, ', alpha2 = ', F8.3, ', omega = ', F7.3)",
                b.beta0.Val, b.beta1.Val, b.beta2.Val, b.C0.Val, b.C1.Val, b.beta0.L, b.beta1.L, b.beta2.L, b.C0.L,
                b.C1.L, b.beta0.J, b.beta1.J, b.beta2.J, b.C0.J, b.C1.J, b.beta0.V, b.beta1.V, b.beta2.V, b.C0.V,
                b.C1.V, b.beta0.k, b.beta1.k, b.beta2.k, b.C0.k, b.C1.k, b.alpha, b.alpha2, b.omega);
    }
  }
}

void PrintBase1D(std::string_view Label, const Array1<BaseParam>& Records) {
  using namespace Tessel_related;
  const std::string label = baseLabel(Label);
  // The count, the names and the reference numbers are all those of the neutrals, so this printer
  // fits only classes of a single neutral species.
  for (int64 i = 1; i <= NN; ++i) {
    IO::write(iDiaUnit, "(/, /, 1X, A, ', species: ', A, 2X, '(iSpecies: ', I0, '; iSpeciesRef: ', I0, ')')", label,
              trimmed(NeutNames(i)), i, iNeutRef(i));
    writeRecord(Records(i));
  }
}

void PrintBase2D(std::string_view Label, const int64 (&iTypes)[2], const Array2<BaseParam>& Records) {
  const std::string label = baseLabel(Label);
  // Both counts are fetched before the first record, so an unknown type code stops the run here
  // and not in the middle of the listing.
  const int64 n1 = numSpecies(Label, iTypes[0]);
  const int64 n2 = numSpecies(Label, iTypes[1]);
  for (int64 i = 1; i <= n1; ++i) {
    // The full rectangle is printed, including the diagonal and both orders of a pair. For a
    // symmetric class such as theta_cc the evaluators read only the records with i < j, so the
    // others are shown without having any effect on the values.
    for (int64 j = 1; j <= n2; ++j) {
      IO::write(iDiaUnit,
                "(/, /, 1X, A, ', species: ', A, ', ', A, 2X, '(iSpecies: ', I0, ', ', I0, '; iSpeciesRef: ', I0, "
                "', ', I0, ')')",
                label, trimmed(nameSpecies(Label, iTypes[0], i)), trimmed(nameSpecies(Label, iTypes[1], j)), i, j,
                refNumSpecies(Label, iTypes[0], i), refNumSpecies(Label, iTypes[1], j));
      writeRecord(Records(i, j));
    }
  }
}

void PrintBase3D(std::string_view Label, const int64 (&iTypes)[3], const Array3<BaseParam>& Records) {
  const std::string label = baseLabel(Label);
  // The number of records is the product of the three counts: psi_cca with types {1, 1, 2}, two
  // cations and three anions gives 2 x 2 x 3 = 12. The listing grows quickly for larger systems.
  const int64 n1 = numSpecies(Label, iTypes[0]);
  const int64 n2 = numSpecies(Label, iTypes[1]);
  const int64 n3 = numSpecies(Label, iTypes[2]);
  for (int64 i = 1; i <= n1; ++i) {
    for (int64 j = 1; j <= n2; ++j) {
      for (int64 k = 1; k <= n3; ++k) {
        // Names, positions and reference numbers each come as a group of three in index order.
        // iTypes must therefore list the species types in the order of the array's indices.
        IO::write(iDiaUnit,
                  "(/, /, 1X, A, ', species: ', A, ', ', A, ', ', A, 2X, '(iSpecies: ', I0, ', ', I0, ', ', I0, "
                  "'; iSpeciesRef: ', I0, ', ', I0, ', ', I0, ')')",
                  label, trimmed(nameSpecies(Label, iTypes[0], i)), trimmed(nameSpecies(Label, iTypes[1], j)),
                  trimmed(nameSpecies(Label, iTypes[2], k)), i, j, k, refNumSpecies(Label, iTypes[0], i),
                  refNumSpecies(Label, iTypes[1], j), refNumSpecies(Label, iTypes[2], k));
        writeRecord(Records(i, j, k));
      }
    }
  }
}

// Prints the records as they stand, before any temperature or pressure is applied. The classes are
// chosen by the same switches as in SetParams, so records of a class that is not in use are left
// out.
void PrintBaseStructures() {
  using namespace Tessel_related;
  using namespace ParamsBase_routines;
  IO::write(iDiaUnit, "(/, /, 1X, 'Contents of the Base_ parameter structures', /, 1X, 42('-'))");
  const bool ions = IonsPresent;
  const bool neutrals = NeutralsPresent;
  const bool mixed = ions && neutrals;
  // The neutrals are part of both extended switches because all extended classes contain at least
  // one neutral. Those that also contain an ion test ions in addition further down.
  const bool extBin = ExtendedBinaryParams && neutrals;
  const bool extTern = ExtendedTernaryParams && neutrals;
  if (ions) {
    // There is no separate entry for symmetrical mixing: those pairs sit in the two theta arrays
    // below and can be recognised by lSym = T.
    PrintBaseBC("BC_ca", BC_ca);
    PrintBase2D("theta_cc", {1, 1}, Base_Theta_cc);
    PrintBase2D("theta_aa", {2, 2}, Base_Theta_aa);
    PrintBase3D("psi_cca", {1, 1, 2}, Base_Psi_cca);
    PrintBase3D("psi_aac", {2, 2, 1}, Base_Psi_aac);
  }
  if (neutrals) {
    PrintBase1D("lambda_n2", Base_Lambda_n2);
    PrintBase1D("mu_n3", Base_Mu__n3);
    PrintBase2D("lambda_nn", {3, 3}, Base_Lambda_nn);
  }
  if (mixed) {
    PrintBase2D("lambda_nc", {3, 1}, Base_Lambda_nc);
    PrintBase2D("lambda_na", {3, 2}, Base_Lambda_na);
    PrintBase3D("eta_nca", {3, 1, 2}, Base_Eta_nca);
  }
  if (extBin) PrintBase1D("lambdaStar_n2", Base_LambdaStar_n2);
  if (extTern) {
    PrintBase2D("mu_n2n", {3, 3}, Base_Mu_n2n);
    PrintBase3D("mu_nnn", {3, 3, 3}, Base_Mu_nnn);
  }
  // Printed after the purely neutral extended classes, so the listing is grouped by species
  // present and does not follow the order of the parameter types.
  if (extBin && ions) {
    PrintBase2D("lambdaStar_nc", {3, 1}, Base_LambdaStar_nc);
    PrintBase2D("lambdaStar_na", {3, 2}, Base_LambdaStar_na);
  }
  if (extTern && ions) {
    PrintBase2D("mu_n2c", {3, 1}, Base_Mu_n2c);
    PrintBase3D("mu_nnc", {3, 3, 1}, Base_Mu_nnc);
    PrintBase2D("mu_n2a", {3, 2}, Base_Mu_n2a);
    PrintBase3D("mu_nna", {3, 3, 2}, Base_Mu_nna);
    PrintBase2D("nu_nc2", {3, 1}, Base_Nu_nc2);
    PrintBase3D("nu_ncc", {3, 1, 1}, Base_Nu_ncc);
    PrintBase2D("nu_na2", {3, 2}, Base_Nu_na2);
    PrintBase3D("nu_naa", {3, 2, 2}, Base_Nu_naa);
  }
}

// ---------------------------------------------------------------------------------------------

void PrintValuesBC(std::string_view Label, const Array2<real16>& Beta0, const Array2<real16>& Beta1,
                   const Array2<real16>& Beta2, const Array2<real16>& C0, const Array2<real16>& C1,
                   const Array2<real16>& Alpha, const Array2<real16>& Alpha2, const Array2<real16>& Omega,
                   NameList RowNames, NameList ColNames, int64 nRows, int64 nCols, const Array2<bool>& Beta2Mask,
                   const Array2<bool>& C1Mask) {
  IO::write(iDiaUnit, "(/, /, 1X, A)", trimmed(Label) + ":");
  IO::write(iDiaUnit,
            "(T40, 'beta0', 8X, 'beta1', 8X, 'beta2', 12X, 'C0', 11X, 'C1', 14X, 'alpha', 3X, 'alpha2', 3X, 'omega')");
  // One line for each pair, with all its coefficients side by side, so no column blocks are needed
  // here. The arrays must cover nRows by nCols, and the two name lists must be at least that long.
  for (int64 i = 1; i <= nRows; ++i) {
    for (int64 j = 1; j <= nCols; ++j) {
      // Each flag stands directly behind the number that it belongs to: Beta2Mask after beta2 and
      // C1Mask after C1. The items must keep this interleaving, as the format expects a logical
      // value in exactly those two places.
      IO::write(iDiaUnit,
                "(1X, A, 2X, A, 2X, '(', I3, ',', I3, ') : ', 3(ES12.5, 1X), '(', L1, ')', 1X, 2(ES12.5, 1X), '(', "
                "L1, ')', 1X, F6.3, 2X, F7.3, 2X, F6.3)",
                symbol(RowNames, i), symbol(ColNames, j), i, j, Beta0(i, j), Beta1(i, j), Beta2(i, j),
                Beta2Mask(i, j), C0(i, j), C1(i, j), C1Mask(i, j), Alpha(i, j), Alpha2(i, j), Omega(i, j));
    }
  }
}

// Prints two lists over the same species, first the numbers and then the flags with their index. A
// count of 0 leaves just the heading and the empty lines.
void PrintValues1D(std::string_view Label, const Array1<real16>& Values, NameList Names, int64 Count,
                   const Array1<bool>& Mask, bool AllZero) {
  flagHeading(Label, AllZero);
  emptyLine();
  for (int64 i = 1; i <= Count; ++i) IO::write(iDiaUnit, "(1X, A, 2X, ES12.5)", symbol(Names, i), Values(i));
  emptyLine();
  // The flags are printed as stored and not derived from the values above. The two lists can
  // therefore be compared: a non-zero value beside an F means that the mask was not set for it.
  for (int64 i = 1; i <= Count; ++i)
    IO::write(iDiaUnit, "(1X, A, 3X, L1, 1X, '(', I3, ')')", symbol(Names, i), Mask(i), i);
}

void PrintValues1DAlpha(std::string_view Label, const Array1<real16>& Values, const Array1<real16>& Alphas,
                        NameList Names, int64 Count, const Array1<bool>& Mask, bool AllZero) {
  flagHeading(Label, AllZero);
  emptyLine();
  IO::write(iDiaUnit, "(T15, A, T29, A)", "value", "alpha");
  // Alpha follows its value in brackets and is printed for every species, also where the mask is
  // F.
  for (int64 i = 1; i <= Count; ++i)
    IO::write(iDiaUnit, "(1X, A, 2X, ES12.5, 2X, '(', F6.3, ')')", symbol(Names, i), Values(i), Alphas(i));
  emptyLine();
  for (int64 i = 1; i <= Count; ++i)
    IO::write(iDiaUnit, "(1X, A, 3X, L1, 1X, '(', I3, ')')", symbol(Names, i), Mask(i), i);
}

void PrintValues2D(std::string_view Label, const Array2<real16>& Values, NameList Names1, NameList Names2,
                   int64 Count1, int64 Count2, const Array2<bool>& Mask, const bool* AllZero) {
  // A null pointer is allowed here and gives a heading without a flag. The theta classes without
  // symmetrical mixing use this, as their evaluator keeps no AllZero.
  valuesHeading(Label, AllZero);
  for (int64 j0 = 1; j0 <= Count2; j0 += BlockWidth) {
    const int64 j1 = std::min(j0 + BlockWidth - 1, Count2);
    emptyLine();
    columnLine("(T15, *(A, 3X))", Names2, j0, j1);
    for (int64 k = 1; k <= Count1; ++k) {
      // The row symbol is held in a named string until the line has been written, for the same
      // reason as the symbols in columnLine.
      const std::string row = symbol(Names1, k);
      IO::ItemList items;
      items.add(row);
      for (int64 j = j0; j <= j1; ++j) items.add(Values(k, j));
      IO::writeItems(iDiaUnit, "(1X, A, 2X, *(ES12.5, 1X))", items);
    }
  }
  // A value takes 12 + 1 = 13 characters. A flag with its index pair takes 11, so 2 blanks bring
  // it to the same 13 and each flag stays under its value. All value blocks come first, then all
  // mask blocks.
  PrintMask2D(Mask, Names1, Count1, Count2, "(1X, A, 3X, *(L1, 1X, '(', I3, ',', I3, ')', 2X))");
}

void PrintValues2DAlpha(std::string_view Label, const Array2<real16>& Values, const Array2<real16>& Alphas,
                        NameList Names1, NameList Names2, int64 Count1, int64 Count2, const Array2<bool>& Mask,
                        bool AllZero) {
  flagHeading(Label, AllZero);
  for (int64 j0 = 1; j0 <= Count2; j0 += BlockWidth) {
    const int64 j1 = std::min(j0 + BlockWidth - 1, Count2);
    emptyLine();
    columnLine("(T15, *(A, 4X, 'alpha', 3X))", Names2, j0, j1);
    for (int64 k = 1; k <= Count1; ++k) {
      const std::string row = symbol(Names1, k);
      IO::ItemList items;
      items.add(row);
      for (int64 j = j0; j <= j1; ++j) {
        // Value and alpha are added in turn, so a block of ten columns holds twenty numbers. The
        // repeated group of the format takes one such pair at a time.
        items.add(Values(k, j));
        items.add(Alphas(k, j));
      }
      IO::writeItems(iDiaUnit, "(1X, A, 2X, *(ES12.5, 1X, '(', F6.3, ')', 1X))", items);
    }
  }
  // The pair of value and alpha is 22 characters wide: 12, a blank, 8 for the bracketed alpha and
  // a blank. The 11 characters of a flag entry therefore need 11 blanks here, where PrintValues2D
  // needs 2.
  PrintMask2D(Mask, Names1, Count1, Count2, "(1X, A, 3X, *(L1, 1X, '(', I3, ',', I3, ')', 11X))");
}

void PrintValues3D(std::string_view Label, const Array3<real16>& Values, NameList Names1, NameList Names2,
                   NameList Names3, int64 Count1, int64 Count2, int64 Count3, const Array3<bool>& Mask,
                   const bool* AllZero) {
  valuesHeading(Label, AllZero);
  // The third index runs across the page and the first two label the rows. With 12 species in the
  // third list there are two blocks, of 10 and 2 columns, each with Count1 x Count2 rows.
  for (int64 j0 = 1; j0 <= Count3; j0 += BlockWidth) {
    const int64 j1 = std::min(j0 + BlockWidth - 1, Count3);
    emptyLine();
    columnLine("(T27, *(A, 6X))", Names3, j0, j1);
    for (int64 k = 1; k <= Count1; ++k) {
      for (int64 l = 1; l <= Count2; ++l) {
        const std::string s1 = symbol(Names1, k);
        const std::string s2 = symbol(Names2, l);
        IO::ItemList items;
        items.add(s1);
        items.add(s2);
        for (int64 j = j0; j <= j1; ++j) items.add(Values(k, l, j));
        IO::writeItems(iDiaUnit, "(1X, A, 2X, A, 2X, *(ES12.5, 4X))", items);
      }
    }
  }
  // The mask blocks are written here and not by PrintMask2D, which handles two indices and one row
  // symbol. The split into blocks must match the one above so that both parts can be read side by
  // side.
  for (int64 j0 = 1; j0 <= Count3; j0 += BlockWidth) {
    const int64 j1 = std::min(j0 + BlockWidth - 1, Count3);
    emptyLine();
    for (int64 k = 1; k <= Count1; ++k) {
      for (int64 l = 1; l <= Count2; ++l) {
        const std::string s1 = symbol(Names1, k);
        const std::string s2 = symbol(Names2, l);
        IO::ItemList items;
        items.add(s1);
        items.add(s2);
        for (int64 j = j0; j <= j1; ++j) {
          items.add(Mask(k, l, j));
          items.add(k);
          items.add(l);
          items.add(j);
        }
        // A flag with three indices takes 14 characters, and 2 blanks make 16, the same step as
        // the 12 + 4 of the values.
        IO::writeItems(iDiaUnit, "(1X, A, 2X, A, 2X, *(L1, '(', I3, ',', I3, ',', I3, ')', 2X))", items);
      }
    }
  }
}

// Prints what the arrays hold and evaluates nothing. T and P are used in the heading only, so they
// describe the numbers correctly when SetParams was last called with the same pair.
void PrintParamValues(real16 T, real16 P) {
  using namespace Tessel_related;
  using namespace ParamArrays_routines;
  IO::write(iDiaUnit, "(/, /, 1X, 'Values of the parameters at T = ', F8.4, ', and P = ', ES12.5, ' atm.', /, 1X, T2, "
                      "66('-'))",
            T, P);
  // The name lists are cut to the species of the current system, so that index k of a list and
  // index k of an array mean the same species and the unused rest is out of reach.
  const NameList cat = CatNames.first(NC);
  const NameList an = AnNames.first(NA);
  const NameList neut = NeutNames.first(NN);
  const bool ions = IonsPresent;
  const bool neutrals = NeutralsPresent;
  const bool mixed = ions && neutrals;
  const bool extBin = ExtendedBinaryParams && neutrals;
  const bool extTern = ExtendedTernaryParams && neutrals;
  if (ions) {
    PrintValuesBC("B_ca", Beta0_ca, Beta1_ca, Beta2_ca, C0_ca, C1_ca, Alpha_ca, Alpha2_ca, Omega_ca, cat, an, NC, NA,
                  Beta2_NonZero_ca, C1_NonZero_ca);
    // No flag is passed for the theta and psi classes, so their headings end after the label. The
    // classes with neutrals further down pass the address of their flag.
    PrintValues2D("theta_cc", Theta_cc, cat, cat, NC, NC, Theta_NonZero_cc);
    PrintValues2D("theta_aa", Theta_aa, an, an, NA, NA, Theta_NonZero_aa);
    PrintValues3D("psi_cca", Psi_cca, cat, cat, an, NC, NC, NA, Psi_NonZero_cca);
    PrintValues3D("psi_aac", Psi_aac, an, an, cat, NA, NA, NC, Psi_NonZero_aac);
    if (SymmetricalMixTerms) {
      PrintValues2DAlpha("theta_S_cc", Theta_S_cc, Alpha_cc, cat, cat, NC, NC, Theta_S_cc_NonZero_cc,
                         Theta_S_cc_AllZero_cc);
      PrintValues2DAlpha("theta_S_aa", Theta_S_aa, Alpha_aa, an, an, NA, NA, Theta_S_aa_NonZero_aa,
                         Theta_S_aa_AllZero_aa);
    }
  }
  // From here on the grouping follows PrintBaseStructures, so the values of a class can be found
  // in the same order as its records.
  if (neutrals) {
    PrintValues1D("lambda_n2", Lambda_n2, neut, NN, Lambda_NonZero_n2, Lambda_AllZero_n2);
    PrintValues1D("mu_n3", Mu__n3, neut, NN, Mu_NonZero_n3, Mu_AllZero_n3);
    PrintValues2D("lambda_nn", Lambda_nn, neut, neut, NN, NN, Lambda_NonZero_nn, &Lambda_AllZero_nn);
  }
  if (mixed) {
    PrintValues2D("lambda_nc", Lambda_nc, neut, cat, NN, NC, Lambda_NonZero_nc, &Lambda_AllZero_nc);
    PrintValues2D("lambda_na", Lambda_na, neut, an, NN, NA, Lambda_NonZero_na, &Lambda_AllZero_na);
    PrintValues3D("eta_nca", Eta_nca, neut, cat, an, NN, NC, NA, Eta_NonZero_nca, &Eta_AllZero_nca);
  }
  if (extBin)
    PrintValues1DAlpha("lambdaStar_n2", LambdaStar_n2, Alpha_n2, neut, NN, LambdaStar_NonZero_n2,
                       LambdaStar_AllZero_n2);
  if (extTern) {
    // Both orders of a pair are independent values in mu_n2n, so this table need not be symmetric.
    // In mu_nnn below, all six orders of three different neutrals carry the same value.
    PrintValues2D("mu_n2n", Mu_n2n, neut, neut, NN, NN, Mu_NonZero_n2n, &Mu_AllZero_n2n);
    PrintValues3D("mu_nnn", Mu_nnn, neut, neut, neut, NN, NN, NN, Mu_NonZero_nnn, &Mu_AllZero_nnn);
  }
  if (extBin && ions) {
    PrintValues2DAlpha("lambdaStar_nc", LambdaStar_nc, Alpha_nc, neut, cat, NN, NC, LambdaStar_NonZero_nc,
                       LambdaStar_AllZero_nc);
    PrintValues2DAlpha("lambdaStar_na", LambdaStar_na, Alpha_na, neut, an, NN, NA, LambdaStar_NonZero_na,
                       LambdaStar_AllZero_na);
  }
  if (extTern && ions) {
    PrintValues2D("mu_n2c", Mu_n2c, neut, cat, NN, NC, Mu_NonZero_n2c, &Mu_AllZero_n2c);
    PrintValues3D("mu_nnc", Mu_nnc, neut, neut, cat, NN, NN, NC, Mu_NonZero_nnc, &Mu_AllZero_nnc);
    PrintValues2D("mu_n2a", Mu_n2a, neut, an, NN, NA, Mu_NonZero_n2a, &Mu_AllZero_n2a);
    PrintValues3D("mu_nna", Mu_nna, neut, neut, an, NN, NN, NA, Mu_NonZero_nna, &Mu_AllZero_nna);
    PrintValues2D("nu_nc2", Nu_nc2, neut, cat, NN, NC, Nu_NonZero_nc2, &Nu_AllZero_nc2);
    // The two ions are the second and third index, so equal values appear with those two
    // exchanged. In mu_nnc and mu_nna it is the first two indices, the neutrals, that can be
    // exchanged.
    PrintValues3D("nu_ncc", Nu_ncc, neut, cat, cat, NN, NC, NC, Nu_NonZero_ncc, &Nu_AllZero_ncc);
    PrintValues2D("nu_na2", Nu_na2, neut, an, NN, NA, Nu_NonZero_na2, &Nu_AllZero_na2);
    PrintValues3D("nu_naa", Nu_naa, neut, an, an, NN, NA, NA, Nu_NonZero_naa, &Nu_AllZero_naa);
  }
}

} // namespace Tessel_diagnostics

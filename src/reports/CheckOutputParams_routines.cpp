// CheckOutputParams_routines.cpp
#include "reports/CheckOutputParams_routines.hpp"

#include <initializer_list>

#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/DisplayNames_routines.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/Tessel_related.hpp"

namespace CheckOutputParams_routines {

using Strings_routines::padField;
using Strings_routines::trimmed;

namespace {

// These widths must agree with the formats: names go into A14 fields, Fit starts at column 41 and
// its 4 characters end at 44, and Source starts at 46 and its 7 characters end at 52, so neither
// runs into the next column.
constexpr int64 NameLength = 14;
constexpr int64 FitLength = 4;
constexpr int64 SourceLength = 7;

// Printed from column 41, this puts the middle character of d1T, d2T, d1P and d2P at columns 56,
// 61, 66 and 71, which are the tab stops of InfoColumns. Changing the spacing here means changing
// those stops too.
constexpr std::string_view InfoHeading = "Fit  Source   d1T  d2T  d1P  d2P";
// The labels stand over the name fields, which start at column 75. Two names take 14 + 2 + 14 = 30
// columns, the width of L1; three names take 46, the width of L2, L3 and L5.
constexpr std::string_view L1 = "------------ Ions ------------";
constexpr std::string_view L2 = "-------------------- Ions --------------------";
constexpr std::string_view L3 = "------------------ Neutrals ------------------";
constexpr std::string_view L4 = "----------- Species -----------";
constexpr std::string_view L5 = "------------------ Species -------------------";

// The information columns from column 41, shared by every table line.
constexpr std::string_view InfoColumns = "1(T41, A, T46, A, T56, A, T61, A, T66, A, T71, A)";

//! Display name of species k in its full field; the one seam to the 0-based spans.
std::string name(NameList List, int64 k) { return padField(List[static_cast<size_t>(k - 1)], NameLength); }

//! The texts of one line in their full fields, alive until the line is written.
struct LineTexts {
  std::string Fit, Source, d1T, d2T, d1P, d2P;
  // Room for three names, the most that a table line carries. The constructor does not check the
  // count, so a longer list would write past the array.
  std::string Names[3];
  int nNames = 0;

  // A template because both record types are passed in: ParamInfo for most tables and ParamInfoBC
  // for the cation-anion table. Each must have the six members read here. Sym is left to the
  // caller, since only the mixing table prints it.
  template <typename Info>
  LineTexts(const Info& r, std::initializer_list<std::string> names)
      : Fit(padField(r.Fit, FitLength)), Source(padField(r.Source, SourceLength)), d1T(padField(r.d1T, 1)),
        d2T(padField(r.d2T, 1)), d1P(padField(r.d1P, 1)), d2P(padField(r.d2P, 1)) {
    // Names arrive already padded by name(), so they are stored as they are; their order here is
    // their order on the line.
    for (const std::string& n : names) Names[nNames++] = n;
  }
  //! The information texts, then the names: the tail of every table line.
  void addTo(IO::ItemList& items) const {
    // The order must follow the tab stops of InfoColumns, because the items are matched to the
    // format by position alone. Swapping two of them would print a text under the wrong heading
    // without any error.
    for (const std::string* s : {&Fit, &Source, &d1T, &d2T, &d1P, &d2P}) items.add(*s);
    for (int k = 0; k < nNames; ++k) items.add(Names[k]);
  }
};

// Title starts at column 3 and the information heading at column 41, so a title may take at most
// 38 characters before the two overlap. Label goes over the names at column 75.
void heading(std::string_view Title, std::string_view Label) {
  IO::write(iOutUnit, "(/, T3, A, T41, A, T75, A, /)", trimmed(Title), InfoHeading, Label);
}

//! A value, its information and up to three names.
void valueLine(real16 Value, const ParamInfo& r, std::initializer_list<std::string> Names) {
  // The named object keeps the padded texts alive through the write below; a temporary would end
  // before writeItems runs.
  const LineTexts t(r, Names);
  IO::ItemList items;
  items.add(Value);
  t.addTo(items);
  // The format offers three name fields, but callers pass one to three names. As in Fortran,
  // output stops at the first field that has no item left, so one format serves all these cases.
  IO::writeItems(iOutUnit, "(T2, ES12.5, " + std::string(InfoColumns) + ", T75, 3(A14, 2X))", items);
}

//! A lambdaStar value with its alpha, its information and up to two names.
void alphaLine(real16 Value, real16 Alpha, const ParamInfo& r, std::initializer_list<std::string> Names) {
  const LineTexts t(r, Names);
  IO::ItemList items;
  items.add(Value);
  // Alpha must follow the value directly, since the second field of the format, F6.3 at column 20,
  // takes the second item. The titles passed for these tables place the word alpha at column 20 as
  // well.
  items.add(Alpha);
  t.addTo(items);
  IO::writeItems(iOutUnit, "(T2, ES12.5, T20, F6.3, " + std::string(InfoColumns) + ", T75, 2(A14, 2X))", items);
}

//! The pairs n1 < n2 of a neutral-neutral class.
void neutralPairLines(int64 NN, const Array2<real16>& Value, const Array2<bool>& NonZero,
                      const Array2<ParamInfo>& Info, NameList NeutNames, std::string_view Title) {
  // The heading is written before the mask is looked at, so it appears even if no pair passes.
  // Only elements with i < j are read: for NN = 3 these are (1,2), (1,3) and (2,3), and nothing is
  // taken from the diagonal or the lower triangle.
  heading(Title, L3);
  for (int64 i = 1; i <= NN; ++i)
    for (int64 j = i + 1; j <= NN; ++j)
      if (NonZero(i, j)) valueLine(Value(i, j), Info(i, j), {name(NeutNames, i), name(NeutNames, j)});
}

//! Every pair (n, i) of a neutral-ion class, under the species label of its section.
void neutralIonLines(std::string_view Label, int64 NN, int64 nIon, const Array2<real16>& Value,
                     const Array2<bool>& NonZero, const Array2<ParamInfo>& Info, NameList NeutNames,
                     NameList IonNames, std::string_view Title) {
  // Here the full rectangle is visited, because the indexes count different kinds of species:
  // (1,2) and (2,1) are different pairs. Label is a parameter because the lambda tables use L4
  // while the mu and nu tables use L5.
  heading(Title, Label);
  for (int64 i = 1; i <= NN; ++i)
    for (int64 j = 1; j <= nIon; ++j)
      if (NonZero(i, j)) valueLine(Value(i, j), Info(i, j), {name(NeutNames, i), name(IonNames, j)});
}

// Stops at the first true element and gives false for an empty mask, so a class without elements
// counts as absent.
bool any(const auto& Mask) {
  for (const bool b : Mask)
    if (b) return true;
  return false;
}

//! A section of neutral classes: the heading when one of them is present, then each present one.
struct NeutralClass {
  // Copied when the list is built, so the flags must be final before section() is called. The
  // sense is inverted: false means that the class is printed.
  bool AllZero;
  // A plain function pointer, so the lambdas cannot capture. They can reach only names at
  // namespace scope, not the locals or arguments of PrintAllParameters such as T and P.
  void (*print)();
};
// Rule is the length of the underline and has to be kept equal to the length of Heading by hand,
// for example 35 for "Neutral - Neutral Binary Parameters". It must not be negative, because it is
// cast to an unsigned size.
void section(std::string_view Heading, int64 Rule, std::initializer_list<NeutralClass> Classes) {
  bool present = false;
  // All flags are examined before anything is written, so a section whose classes are all zero
  // leaves no trace in the listing, not even its blank lines.
  for (const NeutralClass& c : Classes) present = present || !c.AllZero;
  if (!present) return;
  IO::write(iOutUnit, "(/, /, /, T2, A, /, T2, A)", Heading, std::string(static_cast<size_t>(Rule), '-'));
  for (const NeutralClass& c : Classes)
    if (!c.AllZero) c.print();
}

} // namespace

// Runs the whole section in a fixed order: unit and information records first, then the ion
// tables, the purely neutral tables, the tables that mix neutrals with ions, and the closing
// notes. T and P are used only in the notes; the tables take their values from the shared arrays,
// which must already hold the values for this T and P.
void PrintAllParameters(const real16& T, const real16& P, const int64& iUnit) {
  using namespace Tessel_related;
  using namespace ParamArrays_routines;
  using namespace ParamInfo_routines;
  using DisplayNames_routines::AnDisplayNames;
  using DisplayNames_routines::CatDisplayNames;
  using DisplayNames_routines::NeutDisplayNames;
  // Must come before the first table, since the printers and their helpers take the unit from this
  // variable and not from an argument. It keeps its value after the return, so a printer called on
  // its own writes to the unit set last.
  iOutUnit = iUnit;
  IO::write(iOutUnit, "(/, /, /, T2, 'Parameters: ', 91('='))");
  // Has to precede the tables, because they read the Info_ records for each line they print.
  AssignInfoArrays(NC, NA, NN);

  if (IonsPresent) {
    IO::write(iOutUnit, "(/, /, T2, 'Cation - Anion Parameters', /, T2, 25('-'))");
    // Called without a test of any flag: the printer looks for non-zero coefficients itself and
    // writes a message when there are none. first(NC) and first(NA) cut the name lists to the
    // species in use, so the lists must hold at least that many names.
    Print_BC_ca(NC, NA, Beta0_ca, Beta1_ca, Beta2_ca, C0_ca, C1_ca, Alpha_ca, Alpha2_ca, Omega_ca, Info_BC_ca,
                CatDisplayNames.first(NC), AnDisplayNames.first(NA));
    // Every element counts, in both triangles.
    const bool lCations = !Theta_S_cc_AllZero_cc || any(Theta_NonZero_cc) || any(Psi_NonZero_cca);
    // Same test as for the cations. One non-zero psi is enough to open the table, even when every
    // theta of the class is zero.
    const bool lAnions = !Theta_S_aa_AllZero_aa || any(Theta_NonZero_aa) || any(Psi_NonZero_aac);
    // The heading is shared by both tables, so it is written once, ahead of whichever comes first.
    if (lCations || lAnions) IO::write(iOutUnit, "(/, /, /, T2, 'Ion - Ion Mixture Parameters', /, T2, 28('-'))");
    if (lCations)
      Print_ThetaPsi_iij(NC, NA, Theta_cc, Alpha_cc, Psi_cca, Theta_NonZero_cc, Theta_S_cc_NonZero_cc,
                         Psi_NonZero_cca, Info_Theta_cc, Info_Psi_cca, CatDisplayNames.first(NC),
                         AnDisplayNames.first(NA), "Theta(cc)     Psi(cca)   Sym   alpha");
    // Separates the two tables, and is therefore needed only when both are printed.
    if (lCations && lAnions) IO::write(iOutUnit, "(1X)");
    if (lAnions)
      Print_ThetaPsi_iij(NA, NC, Theta_aa, Alpha_aa, Psi_aac, Theta_NonZero_aa, Theta_S_aa_NonZero_aa,
                         Psi_NonZero_aac, Info_Theta_aa, Info_Psi_aac, AnDisplayNames.first(NA),
                         CatDisplayNames.first(NC), "Theta(aa)     Psi(aac)   Sym   alpha");
  }

  // The classes are printed through captureless functions, so that each section lists its
  // classes with their flags in order.
  if (NeutralsPresent) {
    // The three classes share one heading. A system whose only non-zero class here is Lambda_nn
    // gets the section heading followed by that single table.
    section("Neutral - Neutral Binary Parameters", 35,
            {{Lambda_AllZero_n2,
              [] {
                Print_Lambda_n2(NN, Lambda_n2, Lambda_NonZero_n2, Info_Lambda_n2, NeutDisplayNames.first(NN),
                                "Lambda(n2)");
              }},
             {LambdaStar_AllZero_n2,
              [] {
                Print_LambdaStar_n2(NN, LambdaStar_n2, Alpha_n2, LambdaStar_NonZero_n2, Info_LambdaStar_n2,
                                    NeutDisplayNames.first(NN), "LambdaStar(n2)   alpha(n2)");
              }},
             {Lambda_AllZero_nn, [] {
                Print_Lambda_nn(NN, Lambda_nn, Lambda_NonZero_nn, Info_Lambda_nn, NeutDisplayNames.first(NN),
                                "Lambda(nn)");
              }}});
    section("Neutral - Neutral Ternary Parameters", 36,
            {{Mu_AllZero_n3,
              [] { Print_Mu_n3(NN, Mu__n3, Mu_NonZero_n3, Info_Mu__n3, NeutDisplayNames.first(NN), "Mu(n3)"); }},
             {Mu_AllZero_n2n,
              [] { Print_Mu_n2n(NN, Mu_n2n, Mu_NonZero_n2n, Info_Mu_n2n, NeutDisplayNames.first(NN), "Mu(n2n)"); }},
             {Mu_AllZero_nnn, [] {
                Print_Mu_nnn(NN, Mu_nnn, Mu_NonZero_nnn, Info_Mu_nnn, NeutDisplayNames.first(NN), "Mu(nnn)");
              }}});
  }

  // Each class below pairs a neutral with at least one ion, so both kinds must be present; with
  // one kind missing there would be nothing to index.
  if (IonsPresent && NeutralsPresent) {
    // Cation classes come before anion classes. Both go through the same printers, which learn the
    // ion type only from the count, arrays and names passed, so these must all belong to the same
    // sign.
    section("Neutral - Ion Binary Parameters", 31,
            {{Lambda_AllZero_nc,
              [] {
                Print_Lambda_ni(NN, NC, Lambda_nc, Lambda_NonZero_nc, Info_Lambda_nc, NeutDisplayNames.first(NN),
                                CatDisplayNames.first(NC), "Lambda(nc)");
              }},
             {LambdaStar_AllZero_nc,
              [] {
                Print_LambdaStar_ni(NN, NC, LambdaStar_nc, Alpha_nc, LambdaStar_NonZero_nc, Info_LambdaStar_nc,
                                    NeutDisplayNames.first(NN), CatDisplayNames.first(NC),
                                    "LambdaStar(nc)   alpha(nc)");
              }},
             {Lambda_AllZero_na,
              [] {
                Print_Lambda_ni(NN, NA, Lambda_na, Lambda_NonZero_na, Info_Lambda_na, NeutDisplayNames.first(NN),
                                AnDisplayNames.first(NA), "Lambda(na)");
              }},
             {LambdaStar_AllZero_na, [] {
                Print_LambdaStar_ni(NN, NA, LambdaStar_na, Alpha_na, LambdaStar_NonZero_na, Info_LambdaStar_na,
                                    NeutDisplayNames.first(NN), AnDisplayNames.first(NA),
                                    "LambdaStar(na)   alpha(na)");
              }}});
    // A section of one class still goes through section(), so that its heading depends on the flag
    // in the same way as the others.
    section("Neutral - Cation - Anion Ternary Parameters", 43,
            {{Eta_AllZero_nca, [] {
                Print_Eta_nca(NN, NC, NA, Eta_nca, Eta_NonZero_nca, Info_Eta_nca, NeutDisplayNames.first(NN),
                              CatDisplayNames.first(NC), AnDisplayNames.first(NA), "Eta(nca)");
              }}});
    section("Neutral - Neutral - Ion Ternary Parameters", 42,
            {{Mu_AllZero_n2c,
              [] {
                Print_Mu_n2i(NN, NC, Mu_n2c, Mu_NonZero_n2c, Info_Mu_n2c, NeutDisplayNames.first(NN),
                             CatDisplayNames.first(NC), "Mu(n2c)");
              }},
             {Mu_AllZero_nnc,
              [] {
                Print_Mu_nni(NN, NC, Mu_nnc, Mu_NonZero_nnc, Info_Mu_nnc, NeutDisplayNames.first(NN),
                             CatDisplayNames.first(NC), "Mu(nnc)");
              }},
             {Mu_AllZero_n2a,
              [] {
                Print_Mu_n2i(NN, NA, Mu_n2a, Mu_NonZero_n2a, Info_Mu_n2a, NeutDisplayNames.first(NN),
                             AnDisplayNames.first(NA), "Mu(n2a)");
              }},
             {Mu_AllZero_nna, [] {
                Print_Mu_nni(NN, NA, Mu_nna, Mu_NonZero_nna, Info_Mu_nna, NeutDisplayNames.first(NN),
                             AnDisplayNames.first(NA), "Mu(nna)");
              }}});
    section("Neutral - Ion - Ion Ternary Parameters", 38,
            {{Nu_AllZero_nc2,
              [] {
                Print_Nu_ni2(NN, NC, Nu_nc2, Nu_NonZero_nc2, Info_Nu_nc2, NeutDisplayNames.first(NN),
                             CatDisplayNames.first(NC), "Nu(nc2)");
              }},
             {Nu_AllZero_ncc,
              [] {
                Print_Nu_nii(NN, NC, Nu_ncc, Nu_NonZero_ncc, Info_Nu_ncc, NeutDisplayNames.first(NN),
                             CatDisplayNames.first(NC), "Nu(ncc)");
              }},
             {Nu_AllZero_na2,
              [] {
                Print_Nu_ni2(NN, NA, Nu_na2, Nu_NonZero_na2, Info_Nu_na2, NeutDisplayNames.first(NN),
                             AnDisplayNames.first(NA), "Nu(na2)");
              }},
             {Nu_AllZero_naa, [] {
                Print_Nu_nii(NN, NA, Nu_naa, Nu_NonZero_naa, Info_Nu_naa, NeutDisplayNames.first(NN),
                             AnDisplayNames.first(NA), "Nu(naa)");
              }}});
  }

  // Written whatever was printed above. F6.2 leaves room for temperatures below 1000 K, so 298.15
  // K fills the field exactly, and ES10.3 shows 1 atm as 1.000E+00 with one leading blank.
  IO::write(iOutUnit,
            "(/, /, 1X, 'Notes: above are listed all binary (cation-anion) Pitzer ', 'interaction parameters, and', "
            "/, 1X, 'non-zero values of all other ', 'parameters, at the current temperature and pressure', /, 1X, "
            "'(', F6.2, ' K and ', ES10.3, ' atm). See the manual for explanations ', 'of the various column', /, "
            "1X, 'headers.')",
            T, P);
}

// Works in two passes over the same pairs: the first table shows the five coefficients, the second
// the exponents, the limit and the information texts. The selection is made once, in lList, so
// that the tables list identical pairs in identical order and can be read side by side.
void Print_BC_ca(int64 NC, int64 NA, const Array2<real16>& Beta0, const Array2<real16>& Beta1,
                 const Array2<real16>& Beta2, const Array2<real16>& C0, const Array2<real16>& C1,
                 const Array2<real16>& Alpha, const Array2<real16>& Alpha2, const Array2<real16>& Omega,
                 const Array2<ParamInfoBC>& Info_BC, NameList CatNames, NameList AnNames) {
  // The exact comparison with zero is intended: any coefficient at all lists the pair.
  Array2<bool> lList;
  lList.allocate(NC, NA);
  // Stays false when NC or NA is zero, because the loops then do not run; that case ends in the
  // message below.
  bool lAny = false;
  for (int64 i = 1; i <= NC; ++i)
    for (int64 j = 1; j <= NA; ++j) {
      // Alpha, Alpha2 and Omega are left out of the test, so a pair that has only these set is not
      // listed. A coefficient that is not a number compares unequal to zero and therefore does
      // list its pair.
      lList(i, j) = Beta0(i, j) != 0 || Beta1(i, j) != 0 || Beta2(i, j) != 0 || C0(i, j) != 0 || C1(i, j) != 0;
      lAny = lAny || lList(i, j);
    }

  // Each value takes 12 columns plus 2 blanks, so the five fields start at columns 2, 16, 30, 44
  // and 58. The headings are placed near the middle of these fields, and the last field ends at
  // 69, short of the names at 75.
  IO::write(iOutUnit, "(/, T7, 'b0', T20, 'b1', T34, 'b2', T48, 'C0', T62, 'C1', T75, A, /)", L1);
  if (!lAny) {
    // The message keeps the system's own spelling.
    IO::write(iOutUnit, "(T2, 'There are no non-zero cation-anion parameters for this', /, 1X, "
                        "'chemical system at this temeprature and pressure.')");
    // Leaves before the second table too, which would otherwise be a heading with no lines.
    return;
  }
  for (int64 i = 1; i <= NC; ++i)
    for (int64 j = 1; j <= NA; ++j)
      if (lList(i, j))
        IO::write(iOutUnit, "(T2, 5(ES12.5, 2X), T75, 2(A14, 2X))", Beta0(i, j), Beta1(i, j), Beta2(i, j), C0(i, j),
                  C1(i, j), name(CatNames, i), name(AnNames, j));
  IO::write(iOutUnit, "()");

  // The headings end at columns 7, 16, 24 and 34, where the right-aligned numbers of the format
  // below end as well: F6.3 from 2, F7.3 from 10, F6.3 from 19 and F6.3 from 29.
  IO::write(iOutUnit, "(/, T3, A, T41, A, T75, A, /)", "alpha   alpha2   omega     Limit", InfoHeading, L1);
  for (int64 i = 1; i <= NC; ++i)
    for (int64 j = 1; j <= NA; ++j) {
      if (!lList(i, j)) continue;
      const ParamInfoBC& r = Info_BC(i, j);
      const LineTexts t(r, {name(CatNames, i), name(AnNames, j)});
      IO::ItemList items;
      // The four numbers are added in the order of the F fields and must come before the texts,
      // which fill the A fields.
      for (const real16 v : {Alpha(i, j), Alpha2(i, j), Omega(i, j), r.mMax}) items.add(v);
      t.addTo(items);
      IO::writeItems(iOutUnit,
                     "(T2, F6.3, 2X, F7.3, 2X, F6.3, 4X, F6.3, " + std::string(InfoColumns) + ", T75, 2(A14, 2X))",
                     items);
    }
}

// Serves both signs: the caller passes the cations as like ions and the anions as the others, or
// the reverse. Psi must be indexed with the two like ions first and the other ion last, and only
// elements with i < j are read.
void Print_ThetaPsi_iij(int64 nLike, int64 nOther, const Array2<real16>& Theta, const Array2<real16>& Alpha,
                        const Array3<real16>& Psi, const Array2<bool>& ThetaNonZero, const Array2<bool>& ThetaSNonZero,
                        const Array3<bool>& PsiNonZero, const Array2<ParamInfo>& InfoTheta,
                        const Array3<ParamInfo>& InfoPsi, NameList NamesLike, NameList NamesOther,
                        std::string_view Title) {
  heading(Title, L2);
  // A mixing pair needs two different like ions. With one or none, the table consists of its
  // heading alone.
  if (nLike <= 1) return;
  for (int64 i = 1; i <= nLike - 1; ++i)
    for (int64 j = i + 1; j <= nLike; ++j) {
      // The switch is tested first, so ThetaSNonZero is not read while symmetrical mixing is off.
      // When lSym holds, the theta line is written even if the pair's own theta is zero, because
      // its alpha is still to be shown.
      const bool lSym = Tessel_related::SymmetricalMixTerms && ThetaSNonZero(i, j);
      if (lSym || ThetaNonZero(i, j)) {
        // Alpha is passed as text so that one format covers both cases: six blanks fill the A6
        // field when there is no alpha to show, and the F6.3 result has the same width.
        std::string AlphaText(6, ' ');
        if (lSym) IO::writeText(AlphaText, 6, "(F6.3)", Alpha(i, j));
        const LineTexts t(InfoTheta(i, j), {name(NamesLike, i), name(NamesLike, j)});
        // Taken from the record directly, as LineTexts does not hold it. It goes to column 29,
        // under the middle letter of Sym in the title.
        const std::string Sym = padField(InfoTheta(i, j).Sym, 1);
        IO::ItemList items;
        items.add(Theta(i, j));
        items.add(Sym);
        items.add(AlphaText);
        t.addTo(items);
        IO::writeItems(iOutUnit, "(T2, ES12.5, T29, A1, T33, A6, " + std::string(InfoColumns) + ", T75, 2(A14, 2X))",
                       items);
      }
      // Psi lines stand under a pair whether or not its theta line was written.
      for (int64 k = 1; k <= nOther; ++k) {
        if (!PsiNonZero(i, j, k)) continue;
        // Three names here, the two like ions and then the other ion, against two on the theta
        // line above.
        const LineTexts t(InfoPsi(i, j, k), {name(NamesLike, i), name(NamesLike, j), name(NamesOther, k)});
        const std::string Sym = padField(InfoPsi(i, j, k).Sym, 1);
        IO::ItemList items;
        items.add(Psi(i, j, k));
        items.add(Sym);
        t.addTo(items);
        // The value starts at column 15, just after the theta column, which ends at 13, so psi
        // lines stand out as belonging to the pair above. No alpha item is added, and the format
        // has no field for one.
        IO::writeItems(iOutUnit, "(T15, ES12.5, T29, A1, " + std::string(InfoColumns) + ", T75, 3(A14, 2X))", items);
      }
    }
}

void Print_Lambda_n2(int64 NN, const Array1<real16>& Lambda, const Array1<bool>& NonZero,
                     const Array1<ParamInfo>& Info, NameList NeutNames, std::string_view Title) {
  // A class of one neutral with itself needs only one index, so the arrays are one-dimensional and
  // NonZero(i) decides alone whether species i has a line.
  heading(Title, L3);
  for (int64 i = 1; i <= NN; ++i)
    if (NonZero(i)) valueLine(Lambda(i), Info(i), {name(NeutNames, i), name(NeutNames, i)});
}

void Print_LambdaStar_n2(int64 NN, const Array1<real16>& LambdaStar, const Array1<real16>& Alpha,
                         const Array1<bool>& NonZero, const Array1<ParamInfo>& Info, NameList NeutNames,
                         std::string_view Title) {
  heading(Title, L3);
  for (int64 i = 1; i <= NN; ++i)
    if (NonZero(i)) alphaLine(LambdaStar(i), Alpha(i), Info(i), {name(NeutNames, i)});
}

void Print_Lambda_nn(int64 NN, const Array2<real16>& Lambda, const Array2<bool>& NonZero,
                     const Array2<ParamInfo>& Info, NameList NeutNames, std::string_view Title) {
  // Shares its loop with Print_Mu_n2n: both classes are stored by a pair of different neutrals,
  // and only the title and the arrays differ.
  neutralPairLines(NN, Lambda, NonZero, Info, NeutNames, Title);
}

void Print_Mu_n3(int64 NN, const Array1<real16>& Mu, const Array1<bool>& NonZero, const Array1<ParamInfo>& Info,
                 NameList NeutNames, std::string_view Title) {
  heading(Title, L3);
  for (int64 i = 1; i <= NN; ++i)
    if (NonZero(i)) valueLine(Mu(i), Info(i), {name(NeutNames, i)});
}

void Print_Mu_n2n(int64 NN, const Array2<real16>& Mu, const Array2<bool>& NonZero, const Array2<ParamInfo>& Info,
                  NameList NeutNames, std::string_view Title) {
  neutralPairLines(NN, Mu, NonZero, Info, NeutNames, Title);
}

void Print_Mu_nnn(int64 NN, const Array3<real16>& Mu, const Array3<bool>& NonZero, const Array3<ParamInfo>& Info,
                  NameList NeutNames, std::string_view Title) {
  heading(Title, L3);
  // Strictly increasing indexes give each set of three neutrals one line. NN = 4 gives (1,2,3),
  // (1,2,4), (1,3,4) and (2,3,4); with fewer than three neutrals the loops write nothing.
  for (int64 i = 1; i <= NN; ++i)
    for (int64 j = i + 1; j <= NN; ++j)
      for (int64 k = j + 1; k <= NN; ++k)
        if (NonZero(i, j, k))
          valueLine(Mu(i, j, k), Info(i, j, k), {name(NeutNames, i), name(NeutNames, j), name(NeutNames, k)});
}

void Print_Lambda_ni(int64 NN, int64 nIon, const Array2<real16>& Lambda, const Array2<bool>& NonZero,
                     const Array2<ParamInfo>& Info, NameList NeutNames, NameList IonNames, std::string_view Title) {
  neutralIonLines(L4, NN, nIon, Lambda, NonZero, Info, NeutNames, IonNames, Title);
}

void Print_LambdaStar_ni(int64 NN, int64 nIon, const Array2<real16>& LambdaStar, const Array2<real16>& Alpha,
                         const Array2<bool>& NonZero, const Array2<ParamInfo>& Info, NameList NeutNames,
                         NameList IonNames, std::string_view Title) {
  heading(Title, L4);
  // Cannot use neutralIonLines, since each line also needs the alpha of the pair, but it visits
  // the pairs in the same order, neutral by neutral.
  for (int64 i = 1; i <= NN; ++i)
    for (int64 j = 1; j <= nIon; ++j)
      if (NonZero(i, j))
        alphaLine(LambdaStar(i, j), Alpha(i, j), Info(i, j), {name(NeutNames, i), name(IonNames, j)});
}

void Print_Eta_nca(int64 NN, int64 NC, int64 NA, const Array3<real16>& Eta, const Array3<bool>& NonZero,
                   const Array3<ParamInfo>& Info, NameList NeutNames, NameList CatNames, NameList AnNames,
                   std::string_view Title) {
  heading(Title, L5);
  // The three indexes belong to three different kinds of species, so none is bounded by another:
  // NN = 2, NC = 3 and NA = 2 give 12 elements to test.
  for (int64 i = 1; i <= NN; ++i)
    for (int64 j = 1; j <= NC; ++j)
      for (int64 k = 1; k <= NA; ++k)
        if (NonZero(i, j, k))
          valueLine(Eta(i, j, k), Info(i, j, k), {name(NeutNames, i), name(CatNames, j), name(AnNames, k)});
}

void Print_Mu_n2i(int64 NN, int64 nIon, const Array2<real16>& Mu, const Array2<bool>& NonZero,
                  const Array2<ParamInfo>& Info, NameList NeutNames, NameList IonNames, std::string_view Title) {
  // The neutral counts twice in this class but is stored and printed once, so a two-index array
  // and the common pair loop are enough.
  neutralIonLines(L5, NN, nIon, Mu, NonZero, Info, NeutNames, IonNames, Title);
}

void Print_Mu_nni(int64 NN, int64 nIon, const Array3<real16>& Mu, const Array3<bool>& NonZero,
                  const Array3<ParamInfo>& Info, NameList NeutNames, NameList IonNames, std::string_view Title) {
  heading(Title, L5);
  // Only the two neutrals are ordered; the ion runs over its full range. NN = 2 and nIon = 3 give
  // the one neutral pair (1,2) with three ions.
  for (int64 i = 1; i <= NN; ++i)
    for (int64 j = i + 1; j <= NN; ++j)
      for (int64 k = 1; k <= nIon; ++k)
        if (NonZero(i, j, k))
          valueLine(Mu(i, j, k), Info(i, j, k), {name(NeutNames, i), name(NeutNames, j), name(IonNames, k)});
}

void Print_Nu_ni2(int64 NN, int64 nIon, const Array2<real16>& Nu, const Array2<bool>& NonZero,
                  const Array2<ParamInfo>& Info, NameList NeutNames, NameList IonNames, std::string_view Title) {
  neutralIonLines(L5, NN, nIon, Nu, NonZero, Info, NeutNames, IonNames, Title);
}

void Print_Nu_nii(int64 NN, int64 nIon, const Array3<real16>& Nu, const Array3<bool>& NonZero,
                  const Array3<ParamInfo>& Info, NameList NeutNames, NameList IonNames, std::string_view Title) {
  heading(Title, L5);
  // Here the ordering applies to the two ions, whose names come from the same list. NN = 2 and
  // nIon = 3 give three ion pairs for each neutral, six elements in all; with a single ion of this
  // sign no line follows the heading.
  for (int64 i = 1; i <= NN; ++i)
    for (int64 j = 1; j <= nIon; ++j)
      for (int64 k = j + 1; k <= nIon; ++k)
        if (NonZero(i, j, k))
          valueLine(Nu(i, j, k), Info(i, j, k), {name(NeutNames, i), name(IonNames, j), name(IonNames, k)});
}

} // namespace CheckOutputParams_routines

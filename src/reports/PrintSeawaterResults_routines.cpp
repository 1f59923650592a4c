// PrintSeawaterResults_routines.cpp
#include "reports/PrintSeawaterResults_routines.hpp"

#include "carbonate/SeawaterProperties_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "reports/PrintSeawaterColumns_routines.hpp"
#include "reports/PrintedValues_routines.hpp"
#include "reports/ShownValues_routines.hpp"

namespace PrintSeawaterResults_routines {

using FatalStop_routines::iMsgUnit;
using FatalStop_routines::iRs1Unit;
using Strings_routines::trimmed;
using namespace SeawaterProperties_related;

namespace {

// The two line layouts: main quantities (P) and constants (K). ":" ends a line that is given
// its left half only.
constexpr std::string_view LayoutP = "(1X, A, T12, '= ', A, T28, '(+/-', A, T40, ')', :, T49, A, T58, '= ', A, T74, "
                                     "'(+/-', A, T86, ')')";
// Each half leaves 14 columns for the name (2 to 15 and 49 to 62), against 10 and 9 in LayoutP,
// which makes room for names such as those with a leading "p". The field widths match LayoutP: 14
// columns for the value, enough for ES13.6, and 8 for the uncertainty, which ES8.1 fills exactly.
// Widening either format means moving the tab stops after it.
constexpr std::string_view LayoutK = "(1X, A, T16, '= ', A, T32, '(+/-', A, T44, ')', :, T49, A, T63, '= ', A, T79, "
                                     "'(+/-', A, T91, ')')";

//! A number written with a format into a text of 17 characters: its first columns, without
//! trailing blanks.
std::string Written(std::string_view Fmt, real16 v) {
  std::string t;
  // The widest format used here takes 13 columns, so 17 hold the whole number. Leading blanks stay
  // in the text and keep the numbers aligned in their column.
  IO::writeText(t, 17, Fmt, v);
  return std::string(trimmed(t));
}

//! A line with both halves, or with the left one only.
void WriteLine(std::string_view Layout, const FixedArray<std::string, 2>& Names, const FixedArray<std::string, 2>& Values,
               const FixedArray<std::string, 2>& Uncerts, bool lBoth) {
  if (lBoth)
    IO::write(iRs1Unit, Layout, Names(1), Values(1), Uncerts(1), Names(2), Values(2), Uncerts(2));
  else
    IO::write(iRs1Unit, Layout, Names(1), Values(1), Uncerts(1));
}

} // namespace

void AssignValueAndUncert(const SeawaterProperty& Prop, std::string_view Kind, real16& Value, real16& Uncert,
                          int64 iScale, std::string& Fmt) {
  // An alkalinity of 0 is a legal result; pH, K* and Ca.CO3 of a computed record never are.
  if (Prop.Value(iScale) == 0 && Kind != "OTHER") {
    IO::write(iMsgUnit, "(/, 1X, 'Error: the stored value of property ', A, ' for iScale = ', I0, /, 1X, "
                        "'is ', ES11.4, ' but the calculation flag is ', '\"', L1, '\"', '. This', /, 1X, "
                        "'should not occur. Stop in routine AssignValueAndUncert', /, 1X, "
                        "'(module PrintSeawaterResults_routines).')",
              trimmed(Prop.DisplayName), iScale, Prop.Value(iScale), Prop.lCalc);
    FatalStop_routines::FatalStop();
  }
  // A pH is logarithmic already, so it is shown as stored on both bases.
  if (Kind == "PH") {
    Value = Prop.Value(iScale);
    Uncert = Prop.Uncert(iScale);
    Fmt = "(F9.6)";
  } else if (Kind == "KSTAR" || Kind == "CALCITE") {
    if (iScale == 2) {
      // For K* = 1E-6 with u = 1E-8 this gives pK* = 6 and log10(1.01), about 0.0043. The zero
      // test above has to come first, because both lines need a K* other than 0.
      Value = -PrintedValues_routines::log10Of(Prop.Value(2));
      Uncert = PrintedValues_routines::log10Of(1 + Prop.Uncert(2) / Prop.Value(2));
      Fmt = "(F10.6)";
    } else {
      Value = Prop.Value(1);
      Uncert = Prop.Uncert(1);
      Fmt = "(ES13.6)";
    }
  } else {
    Value = Prop.Value(iScale);
    Uncert = Prop.Uncert(iScale);
    Fmt = "(ES13.6)";
  }
  // The missing value is no standard deviation (nor is 1 + 99/K the argument of a pK's).
  if (!PrintSeawaterColumns_routines::hasStdDev(Prop.Uncert(iScale))) Uncert = 0;
}

void PrintValueAndUncert(const SeawaterProperty& Prop1, const SeawaterProperty& Prop2,
                         FixedArray<std::string, 2>& Names, FixedArray<std::string, 2>& Values,
                         FixedArray<std::string, 2>& Uncerts, std::string_view Kind1, std::string_view Kind2,
                         int64 iScale) {
  // The callers reuse the same three arrays from line to line, so both halves are reset first.
  // Each early exit of the second loop relies on these placeholders.
  for (int64 k = 1; k <= 2; ++k) {
    Names(k).clear();
    Values(k) = " ---";
    Uncerts(k) = " n.a.";
  }
  for (int64 k = 1; k <= 2; ++k) {
    const SeawaterProperty& Prop = k == 1 ? Prop1 : Prop2;
    const std::string_view Kind = k == 1 ? Kind1 : Kind2;
    // The record passed with "NONE" is never read. Callers repeat the left one just to have
    // something to bind to the reference.
    if (Kind == "NONE") continue;
    // The name is set before the test of lCalc, so a quantity that was not computed still gets its
    // labelled line, with " ---" and " n.a.".
    if (iScale == 2 && Kind == "KSTAR")
      Names(k) = "p" + std::string(trimmed(Prop.DisplayName));
    else if (iScale == 2 && Kind == "CALCITE")
      Names(k) = "p[" + std::string(trimmed(Prop.DisplayName)) + "]";
    else
      Names(k) = std::string(trimmed(Prop.DisplayName));
    if (!Prop.lCalc) continue;
    real16 v = 0, u = 0;
    std::string Fmt;
    AssignValueAndUncert(Prop, Kind, v, u, iScale, Fmt);
    // F10.6 holds a pK up to 999.999999. A pK of 1000 needs 11 columns, and the field is then
    // filled with asterisks, which is what the next test looks for.
    const std::string Value = Written(Fmt, v);
    // A value beyond its field (below 1E-999, or a pK from 1000 on) is missing, with its uncertainty.
    if (Value.find('*') != std::string::npos) {
      ShownValues_routines::NoteMissing(PrintSeawaterColumns_routines::QuantityName(Prop, Kind, iScale), v,
                                        "BRN.rs1");
      continue;
    }
    Values(k) = Value;
    // An uncertainty of 0 means there is none to show, so the value stands beside " n.a.".
    if (u > 0) Uncerts(k) = Written("(ES8.1)", u);
  }
}

void PrintKStarList(const FixedArray<SeawaterProperty, 6>& Props, int64 n, std::string_view Title, int64 iScale) {
  int64 nLast = 0;
  // The search runs backwards, so only the unavailable constants at the end are dropped. One that
  // lies before the last available constant keeps its place in the list, and the pairing does not
  // shift.
  for (int64 j = n; j >= 1; --j)
    if (Props(j).lAvail) {
      nLast = j;
      break;
    }
  IO::write(iRs1Unit, "(/, 1X, A)", Title);
  if (nLast == 0) {
    IO::write(iRs1Unit, "(/, 1X, '(There are no properties of this type to output.)')");
    return;
  }
  FixedArray<std::string, 2> Names, Values, Uncerts;
  // The integer division gives the start of the last full pair: nLast = 5 gives the bound 3, hence
  // the pairs (1,2) and (3,4), and the fifth is left for the step below. With nLast = 1 the bound
  // is -1 and the loop does not run.
  for (int64 j = 1; j <= 2 * (nLast / 2) - 1; j += 2) {
    PrintValueAndUncert(Props(j), Props(j + 1), Names, Values, Uncerts, "KSTAR", "KSTAR", iScale);
    WriteLine(LayoutK, Names, Values, Uncerts, true);
  }
  // An odd count leaves the last constant alone on its line, written with the left half of the
  // layout.
  if (nLast % 2 == 1) {
    PrintValueAndUncert(Props(nLast), Props(nLast), Names, Values, Uncerts, "KSTAR", "NONE", iScale);
    WriteLine(LayoutK, Names, Values, Uncerts, false);
  }
}

void PrintSeawaterQuantities(const real16& Salinity) {
  IO::write(iRs1Unit, "(/, /, 1X, 'Seawater Related Quantities', /, 1X, 27('-'))");
  // A salinity of 0 is shown as "---" too, like the -1 of a problem that gave none.
  const std::string SalinityText = Salinity > 0 ? Written("(F7.4)", Salinity) : std::string("---");
  IO::write(iRs1Unit, "(/, 1X, 'Salinity = ', A)", SalinityText);

  FixedArray<std::string, 2> Names, Values, Uncerts;
  // The same lines are written once per basis. The kind passed with each record decides what
  // changes on the second pass: KSTAR and CALCITE turn into pK, while PH and OTHER keep their
  // form.
  for (int64 iScale = 1; iScale <= 2; ++iScale) {
    if (iScale == 1)
      IO::write(iRs1Unit, "(/, 1X, 'Special Quantities, and K* (molality basis) ', 46('-'), /)");
    else
      IO::write(iRs1Unit, "(/, /, 1X, 'Special Quantities, and pK* (mol per kg solution basis) ', 34('-'), /)");
    PrintValueAndUncert(pH_T, pH_SW, Names, Values, Uncerts, "PH", "PH", iScale);
    WriteLine(LayoutP, Names, Values, Uncerts, true);
    PrintValueAndUncert(pH_F, pCO2, Names, Values, Uncerts, "PH", "OTHER", iScale);
    WriteLine(LayoutP, Names, Values, Uncerts, true);
    PrintValueAndUncert(fCO2, DIC, Names, Values, Uncerts, "OTHER", "OTHER", iScale);
    WriteLine(LayoutP, Names, Values, Uncerts, true);
    PrintValueAndUncert(TotAlk, TotAlk, Names, Values, Uncerts, "OTHER", "NONE", iScale);
    WriteLine(LayoutP, Names, Values, Uncerts, false);

    // All six elements are offered for each pH scale, and PrintKStarList cuts each list after its
    // last available constant.
    PrintKStarList(KStar_T, 6, "Total pH basis:", iScale);
    PrintKStarList(KStar_SW, 6, "SW pH basis:", iScale);
    PrintKStarList(KStar_F, 6, "Free pH basis:", iScale);

    IO::write(iRs1Unit, "(/, 1X, 'Other properties:')");
    // Ca.CO3 uses the layout of the constants, so its value lines up with the lists above.
    PrintValueAndUncert(Ca_CO3, Ca_CO3, Names, Values, Uncerts, "CALCITE", "NONE", iScale);
    WriteLine(LayoutK, Names, Values, Uncerts, false);

    if (iScale == 1) {
      IO::write(iRs1Unit,
                "(/, /, 1X, 'Notes: the three measures of pH are on a total (T), seawater ', "
                "'scale (SW), and free (F)', /, 1X, 'basis. The partial pressure ', "
                "'(pCO2) and fugacity (fCO2) of CO2 are in atmospheres', /, 1X, "
                "'(1 atm = 101.325 kPa). The stoichiometric dissociation ', 'constant of dissolved CO2, K*(CO2),', "
                "/, 1X, 'is commonly referred ', 'to as K1. Similarly, K*(HCO3) is often referred to as K2. ', "
                "'The K*', /, 1X, 'values for acid-base equilibria are all for ', "
                "'dissociation of the indicated species. Other', /, 1X, 'K*, ', "
                "'if present, are formation (stability) constants.', /, 1X, "
                "'  The quantity Ca.CO3 is the product of the total ', 'concentrations (on the appropriate', /, 1X, "
                "'scale) of ions Ca2+ ', 'and CO32-.')");
    } else {
      // The factor is read from SeawaterProperties_routines as it stands, so the seawater
      // calculation of this problem must have run before this block is printed.
      IO::write(iRs1Unit,
                "(/, 1X, 'Molalities were converted to moles of kg of solution basis, ', 'for this solution', /, "
                "1X, 'composition, by multiplying them by ', 'the factor ', F11.8, '.')",
                SeawaterProperties_routines::SolnBasisFactor);
    }
  }
}

void PrintSeawaterTest(const int64& iCount, const int64& iBasis) {
  constexpr real16 Missing = 99.0Q;
  // Item, display name, value and uncertainty of a record on this basis; 99.0 when not computed.
  auto getTestValues = [&](const SeawaterProperty& Prop, int64& iItem, std::string& Name, real16& Value,
                           real16& Uncert, bool* lCalc = nullptr) {
    iItem = Prop.iItem;
    Name = Prop.DisplayName;
    Value = Prop.lCalc ? Prop.Value(iBasis) : Missing;
    Uncert = Prop.lCalc ? Prop.Uncert(iBasis) : Missing;
    if (lCalc) *lCalc = Prop.lCalc;
  };
  const std::string_view BasisText = iBasis == 1 ? "molality based values" : "mol per kg solution basis";
  IO::write(iRs1Unit, "(/, 1X, 'Seawater Related Quantities', /, 1X, 27('-'), 2(/, 1X, '* ', A), /, 1X, '* ', "
                      "F5.1, ' means no value', /, 1X, 27('-'))",
            "for test purposes", BasisText, Missing);
  IO::write(iRs1Unit, "(/, 1X, 'iProblem = ', I0)", iCount);
  IO::write(iRs1Unit, "(/, 1X, T6, 'Quantity', T25, 'pK(Value)', T41, 'Value', T58, 'Uncertainty')");

  int64 iItem = 0;
  std::string Name;
  real16 Value = 0, Uncert = 0;
  for (const SeawaterProperty* p : {&pH_T, &pH_SW, &pH_F}) {
    getTestValues(*p, iItem, Name, Value, Uncert);
    IO::write(iRs1Unit, "(1X, I0, T6, A, T21, '=', T41, F11.7, T57, ES15.8)", iItem, trimmed(Name), Value, Uncert);
  }
  for (const SeawaterProperty* p : {&pCO2, &fCO2, &DIC, &TotAlk}) {
    getTestValues(*p, iItem, Name, Value, Uncert);
    IO::write(iRs1Unit, "(1X, I0, T6, A, T21, '=', T40, ES15.8, T57, ES15.8)", iItem, trimmed(Name), Value, Uncert);
  }
  // Writes one constant as both pK and K*. The uncertainty in the last column belongs to K*, not
  // to the pK.
  auto constantLine = [&](const SeawaterProperty& Prop) {
    bool lCalc = false;
    getTestValues(Prop, iItem, Name, Value, Uncert, &lCalc);
    // The flag is tested because Value already holds 99.0 for a constant that was not computed,
    // and its logarithm would print as a pK of about -1.9956.
    const real16 pK = lCalc ? -PrintedValues_routines::log10Of(Value) : Missing;
    IO::write(iRs1Unit, "(1X, I0, T6, A, T21, '=', T24, F11.7, T40, ES15.8, T57, ES15.8)", iItem, trimmed(Name), pK,
              Value, Uncert);
  };
  IO::write(iRs1Unit, "(/, 1X, T6, 'Total pH:')");
  // The counts 5, 4 and 6 are fixed here and do not depend on lAvail. With the three pH, the four
  // other quantities and Ca.CO3 they make up the 23 items, so each problem gives the same number
  // of lines.
  for (int64 j = 1; j <= 5; ++j) constantLine(KStar_T(j));
  IO::write(iRs1Unit, "(/, 1X, T6, 'Seawater pH:')");
  for (int64 j = 1; j <= 4; ++j) constantLine(KStar_SW(j));
  IO::write(iRs1Unit, "(/, 1X, T6, 'Free pH:')");
  for (int64 j = 1; j <= 6; ++j) constantLine(KStar_F(j));
  IO::write(iRs1Unit, "(/, 1X, T6, 'Other:')");
  constantLine(Ca_CO3);
  IO::write(iRs1Unit, "(/, 1X)");
}

} // namespace PrintSeawaterResults_routines

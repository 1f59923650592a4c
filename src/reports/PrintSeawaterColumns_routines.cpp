// PrintSeawaterColumns_routines.cpp
#include "reports/PrintSeawaterColumns_routines.hpp"

#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "reports/PrintResults_columns.hpp"
#include "reports/PrintedValues_routines.hpp"
#include "reports/ResultInfo_routines.hpp"
#include "reports/ShownValues_routines.hpp"

namespace PrintSeawaterColumns_routines {

using PrintResults_columns::WriteInto;
using Strings_routines::padField;
using Strings_routines::trimmed;
using namespace SeawaterProperties_related;

namespace {

//! First column of the n-th constant or Ca.CO3 (n from 1); each takes 26 columns.
int64 ConstantColumn(int64 n) { return 202 + 26 * (n - 1); }

//! Appends one field (value and uncertainty) after the last non-blank character of Line; the
//! field's leading blanks separate it from the one before.
//! A value that the field cannot show (below 1E-999, or a pK below 0 in ES12.6) is given the
//! missing value, with its uncertainty.
void AppendField(std::string& Line, std::string_view Layout, const SeawaterProperty& Prop, std::string_view Kind,
                 int64 iBasis) {
  real16 Value = 0, Uncert = 0;
  AssignColumnValueAndUncert(Prop, Kind, Value, Uncert, iBasis);
  std::string Field;
  IO::writeText(Field, 30, Layout, Value, Uncert);
  if (Field.find('*') != std::string::npos) {
    ShownValues_routines::NoteMissing(QuantityName(Prop, Kind, iBasis), Value, iBasis == 1 ? "BRN.rs4" : "BRN.rs5");
    IO::writeText(Field, 30, Layout, MissingValue, MissingValue);
  }
  Line.resize(trimmed(Line).size());
  Line += trimmed(Field);
}

} // namespace

void AssignColumnValueAndUncert(const SeawaterProperty& Prop, std::string_view Kind, real16& Value, real16& Uncert,
                                const int64& iBasis) {
  Value = MissingValue;
  Uncert = MissingValue;
  if (!Prop.lCalc) return;
  if ((Kind == "KSTAR" || Kind == "CALCITE") && iBasis == 2) {
    Value = -PrintedValues_routines::log10Of(Prop.Value(2));
    if (hasStdDev(Prop.Uncert(2))) Uncert = PrintedValues_routines::log10Of(1 + Prop.Uncert(2) / Prop.Value(2));
  } else {
    Value = Prop.Value(iBasis);
    if (hasStdDev(Prop.Uncert(iBasis))) Uncert = Prop.Uncert(iBasis);
  }
}

std::string QuantityName(const SeawaterProperty& Prop, std::string_view Kind, int64 iBasis) {
  const std::string Short(trimmed(Prop.ShortName));
  std::string Name = Short;
  if (iBasis == 2 && Kind == "KSTAR") Name = "p" + Short;
  if (iBasis == 2 && Kind == "CALCITE") Name = "p[" + Short + "]";
  return Name + (iBasis == 1 ? " (molality basis)" : " (kg solution basis)");
}

void WriteSeawaterColumns(std::string& Line, const real16& T, const real16& P, const int64& iCount,
                          const int64& iBasis) {
  Line.clear();
  // A problem number wider than its five columns is written in full, as BRN.rs2 writes it.
  const int64 Extra = ExtraDigits(iCount);
  WriteInto(Line, 1, Extra == 0 ? "(2X, I5, 2X, F6.2, 2X, ES11.5)" : "(2X, I0, 2X, F6.2, 2X, ES11.5)", iCount, T, P);
  constexpr std::string_view Main = "(2X, ES13.6, 2X, ES7.1)";
  constexpr std::string_view Constant = "(5X, ES12.6, 2X, ES7.1)";
  AppendField(Line, Main, pH_T, "PH", iBasis);
  AppendField(Line, Main, pH_SW, "PH", iBasis);
  AppendField(Line, Main, pH_F, "PH", iBasis);
  AppendField(Line, Main, pCO2, "OTHER", iBasis);
  AppendField(Line, Main, fCO2, "OTHER", iBasis);
  AppendField(Line, Main, DIC, "OTHER", iBasis);
  AppendField(Line, Main, TotAlk, "OTHER", iBasis);
  int64 n = 0;
  for (const FixedArray<SeawaterProperty, 6>* K : {&KStar_T, &KStar_SW, &KStar_F})
    for (int64 j = 1; j <= 6; ++j)
      if ((*K)(j).lAvail) AppendField(Line, Constant, (*K)(j), "KSTAR", iBasis), ++n;
  if (Ca_CO3.lAvail) AppendField(Line, Constant, Ca_CO3, "CALCITE", iBasis), ++n;
  // The mark of BRN.rs2, so that the quantities of a problem not adjusted to its fixed values,
  // or with products held at the amount floor, are not taken for sound ones.
  WriteInto(Line, ConstantColumn(n + 1) + Extra, "(A)", ResultInfo_routines::ErrField());
}

void WriteSeawaterHeaders(std::string& Line, const int64& iBasis) {
  Line.clear();
  WriteInto(Line, 1, "(1X, 'iCount', 5X, 'T', 9X, 'P')");
  // Names are written from their 16-character fields, so A9, A7 ... take their first characters.
  auto name = [](const SeawaterProperty& p) { return padField(p.ShortName, 16); };
  auto uname = [](const SeawaterProperty& p) { return "u" + padField(p.ShortName, 16); };
  WriteInto(Line, 32, "(*(A9, 5X, A7, 3X))", name(pH_T), uname(pH_T), name(pH_SW), uname(pH_SW), name(pH_F),
            uname(pH_F));
  WriteInto(Line, 104, "(*(A12, 2X, A7, 3X))", name(pCO2), uname(pCO2), name(fCO2), uname(fCO2), name(DIC),
            uname(DIC), name(TotAlk), uname(TotAlk));
  const std::string Prefix = iBasis == 2 ? "p" : "", UPrefix = iBasis == 2 ? "up" : "u";
  int64 n = 0;
  for (const FixedArray<SeawaterProperty, 6>* K : {&KStar_T, &KStar_SW, &KStar_F})
    for (int64 j = 1; j <= 6; ++j) {
      if (!(*K)(j).lAvail) continue;
      ++n;
      WriteInto(Line, ConstantColumn(n), "(*(A12, 2X, A11, 1X))", Prefix + name((*K)(j)), UPrefix + name((*K)(j)));
    }
  if (Ca_CO3.lAvail) {
    ++n;
    const std::string Short(trimmed(Ca_CO3.ShortName));
    if (iBasis == 2)
      WriteInto(Line, ConstantColumn(n), "(*(A12, 2X, A11, 1X))", padField("p[" + Short + "]", 15),
                padField("up[" + Short + "]", 15));
    else
      WriteInto(Line, ConstantColumn(n), "(*(A12, 2X, A11, 1X))", name(Ca_CO3), uname(Ca_CO3));
  }
  WriteInto(Line, ConstantColumn(n + 1), "(A)", "Err");
}

} // namespace PrintSeawaterColumns_routines

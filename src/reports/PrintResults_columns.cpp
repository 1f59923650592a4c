// PrintResults_columns.cpp
#include "reports/PrintResults_columns.hpp"

#include <algorithm>
#include <cassert>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/Strings_routines.hpp"
#include "reports/PrintResults_Full.hpp"
#include "reports/PrintedValues_routines.hpp"
#include "reports/ResultInfo_routines.hpp"
#include "reports/ShownValues_routines.hpp"
#include "species/DisplayNames_routines.hpp"

namespace PrintResults_columns {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;

namespace {

//! Quantity letters of each set: 1 molality, activity coefficient, activity; 2 without the
//! activity; 3 without the activity coefficient.
std::string_view QuantityLetters(int64 iQuantitySet) {
  // CheckChoices admits only 1 to 3, so default stands for set 3. The letters serve twice, as the
  // first character of the column labels and as the selector in SpeciesValues::of, and their order
  // is the column order. Molinity ('k') is not among them because the second choice character
  // switches it separately.
  switch (iQuantitySet) {
    case 1: return "mga";
    case 2: return "mg";
    default: return "ma";
  }
}

//! The digits d of characters 4 and 5, as CheckChoices has accepted them.
int64 DigitsOf(const std::string& Choices) {
  // The read status is ignored, so the choice string must have passed CheckChoices first. "SY206"
  // gives "06", hence 6.
  int64 d = 0;
  IO::readList(std::string_view(Choices).substr(3, 2), d);
  return d;
}

//! Blanks after each species value, and the width of a species column.
int64 BlanksAfter(int64 d) { return d < 8 ? 8 - d : 1; }
// The d + 7 characters hold a sign, one digit, the point, d decimals and a four-character
// exponent. For d = 6 the width is 13 + 2 = 15, and each smaller d also gives 15; from d = 8 on a
// single blank remains, so d = 34 gives 42.
int64 ColumnWidth(int64 d) { return (d + 7) + BlanksAfter(d); }

// Writes one label and moves Column on to the next one. Labels must be written from left to right,
// because WriteInto cuts Line at Column - 1 before it appends.
void WriteLabel(std::string& Line, int64& Column, int64 Width, char Letter, const std::string& Symbol) {
  WriteInto(Line, Column, "(A)", std::string(1, Letter) + std::string(Strings_routines::trimmed(Symbol)));
  Column += Width;
}

//! Species values of one type in the order of the layout; appended to Values. An amount too
//! small for the field of Fmt is written as 0 (ShownValues_routines).
struct SpeciesValues {
  int64 n;
  // The arrays are held by reference and Fmt is a view, so an object of this type must not outlive
  // the arrays and the format text it was made from.
  const Array1<real16>& m;
  // Has no elements when molinities are switched off, so 'k' may be requested only when lMolinity
  // is true.
  const Array1<real16>& Molinity;
  const Array1<real16>& lnAct;
  const std::string& (*Name)(int64 j);  //!< display name of species j
  std::string_view Fmt;                 //!< the format of one value
  real16 of(char Letter, int64 j) const {
    switch (Letter) {
      case 'k': return shown(Molinity(j), "Molinity", j);
      case 'm': return shown(m(j), "Molality", j);
      // The activity coefficient is not an amount, so it bypasses the replacement by 0 that the
      // other three quantities go through.
      case 'g': return PrintedValues_routines::expOf(lnAct(j));
      // The activity is not stored anywhere; it is formed here as exp(lnAct) times the molality.
      default: return shown(PrintedValues_routines::expOf(lnAct(j)) * m(j), "Activity", j);
    }
  }
  real16 shown(real16 v, std::string_view Quantity, int64 j) const {
    // Fmt has to describe the same field as the layout that finally writes the value, or the test
    // for "too small" would be made against another width.
    return ShownValues_routines::AmountShown(Fmt, v, Quantity, Name(j), "BRN.rs2");
  }
};

// Must run through the species in the same order as WriteHeadersByQuantity, or values end up under
// the wrong labels. With molinity, letters "mg" and two species the order is k1 k2 m1 m2 g1 g2.
void ValuesByQuantity(std::vector<real16>& Values, bool lMolinity, std::string_view Letters, const SpeciesValues& s) {
  if (lMolinity)
    for (int64 j = 1; j <= s.n; ++j) Values.push_back(s.of('k', j));
  for (char L : Letters)
    for (int64 j = 1; j <= s.n; ++j) Values.push_back(s.of(L, j));
}

// Counterpart of WriteHeadersBySpecies, in the same order: with molinity, letters "mg" and two
// species it gives k1 m1 g1 k2 m2 g2.
void ValuesBySpecies(std::vector<real16>& Values, bool lMolinity, std::string_view Letters, const SpeciesValues& s) {
  for (int64 j = 1; j <= s.n; ++j) {
    if (lMolinity) Values.push_back(s.of('k', j));
    for (char L : Letters) Values.push_back(s.of(L, j));
  }
}

// These wrappers give the three name lists one plain function type, which SpeciesValues::Name can
// point to.
const std::string& CatName(int64 j) { return DisplayNames_routines::CatDisplayNames(j); }
const std::string& AnName(int64 j) { return DisplayNames_routines::AnDisplayNames(j); }
const std::string& NeutName(int64 j) { return DisplayNames_routines::NeutDisplayNames(j); }

//! Where a number written with a three-digit exponent and no letter (9.999998-121, the form of
//! a formatted write) has the sign of its exponent; npos for every other field, text such as
//! CO3-2 or 1-2 among them.
size_t BareExponentSign(std::string_view Field) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // A leading sign belongs to the number and is stepped over, so that it is not taken for the sign
  // of the exponent.
  size_t i = !Field.empty() && (Field[0] == '+' || Field[0] == '-') ? 1 : 0;
  size_t nDigits = 0, nPoints = 0;
  for (; i < Field.size() && (digit(Field[i]) || Field[i] == '.'); ++i) {
    if (Field[i] == '.')
      ++nPoints;
    else
      ++nDigits;
  }
  // Exactly four characters, a sign and three digits, must follow the mantissa. In 9.999998-121
  // the scan stops at i = 8 and the size is 12. The size is tested before Field[i] is read, which
  // keeps the index in range. A field such as 1.5E+10 also has four characters left but fails on
  // the E, so it gets no second letter.
  if (nDigits == 0 || nPoints != 1 || Field.size() != i + 4 || (Field[i] != '+' && Field[i] != '-'))
    return std::string_view::npos;
  for (size_t k = i + 1; k < Field.size(); ++k)
    if (!digit(Field[k])) return std::string_view::npos;
  return i;
}

} // namespace

// Makes the record first, then cuts or pads Line to Column - 1 and appends. Anything already at or
// beyond Column is lost, so the parts of a line are written in rising column order. Column counts
// from 1.
void WriteIntoLine(std::string& Line, int64 Column, std::string_view fmt, const IO::ItemList& items) {
  // The record is held apart until it is made, as an item may view Line itself.
  struct ToHeld final : IO::RecordSink {
    std::string& held;
    size_t n = 0;
    explicit ToHeld(std::string& h) : held(h) {}
    void record(std::string_view rec) override {
      if (n++ == 0) held.assign(rec);
    }
  };
  // One buffer serves all calls and is never destroyed, so its capacity is reused from line to
  // line. It also means that calls must not overlap.
  static std::string& Held = *new std::string;
  ToHeld sink(Held);
  [[maybe_unused]] const int64 status = IO::formatRecordsTo(fmt, items, sink);
  assert(status == 0 && sink.n <= 1);
  // This may shorten Line as well as lengthen it, which is why it has to wait until the items,
  // which may view Line, have been formatted.
  Line.resize(static_cast<size_t>(Column - 1), ' ');
  if (sink.n > 0) Line += Held;
  // Dropping trailing blanks loses no position, since the next write pads up to its own column
  // again.
  Line.resize(Strings_routines::trimmed(Line).size());
}

// The tests build on each other: the length comes first so that the later indexing stays within
// the string, and the digits are range-tested only once they have been read as an integer.
void CheckChoices(const std::string& Choices) {
  if (Choices.size() != 5) {
    IO::write(iMsgUnit, "(/, 1X, 'Error: the length of string ColOutChoices (', I0, ') should be', /, 1X, "
                        "'equal to ', I0, '. Stop in routine CheckChoices (module', /, 1X, 'PrintResults_columns).')",
              static_cast<int64>(Choices.size()), 5);
    FatalStop();
  }
  auto WrongLetter = [&](std::string_view Which, std::string_view A, std::string_view B) {
    IO::write(iMsgUnit, "(/, 1X, 'Error: the ', A, ' character of string ColOutChoices should be', /, 1X, "
                        "'\"', A, '\"', ' or ', '\"', A, '\"', '. The string is printed out below, Stop', /, 1X, "
                        "'in routine CheckChoices (module PrintResults_columns).', /, /, 1X, '\"', A, '\"')",
              Which, A, B, Choices);
    FatalStop();
  };
  if (Choices[0] != 'Q' && Choices[0] != 'S') WrongLetter("first", "Q", "S");
  if (Choices[1] != 'Y' && Choices[1] != 'N') WrongLetter("second", "Y", "N");
  if (Choices[2] < '1' || Choices[2] > '3') {
    IO::write(iMsgUnit, "(/, 1X, 'Error: the ', A, ' character of string ColOutChoices should be', /, 1X, "
                        "'an integer in the range ', I0, ' to ', I0, '. The string is', /, 1X, "
                        "'printed out below. Stop in routine CheckChoices (module', /, 1X, "
                        "'PrintResults_columns).', /, /, 1X, '\"', A, '\"')",
              "third", 1, 3, Choices);
    FatalStop();
  }
  // Starting from 0 means that a read which succeeded without assigning a value would still be
  // refused by the range test below.
  int64 d = 0;
  if (IO::readList(std::string_view(Choices).substr(3, 2), d) != 0) {
    IO::write(iMsgUnit, "(/, 1X, 'Error: failure while trying to read an integer from the last', /, 1X, "
                        "'two characters of string ColOutChoices. The string is', /, 1X, "
                        "'printed out below. Stop in routine CheckChoices (module', /, 1X, "
                        "'PrintResults_columns).', /, /, 1X, '\"', A, '\"')",
              Choices);
    FatalStop();
  }
  if (d < 1 || d > 34) {
    IO::write(iMsgUnit, "(/, 1X, 'Error: the fourth and fifth characters of string', /, 1X, "
                        "'ColOutChoices should specify a number in the range ', I0, /, 1X, "
                        "'to ', I0, '. A value of ', I0, ' has been read. The string is', /, 1X, "
                        "'printed out below. Stop in routine CheckChoices (module', /, 1X, "
                        "'PrintResults_columns).', /, /, 1X, '\"', A, '\"')",
              1, 34, d, Choices);
    FatalStop();
  }
}

// Column is passed by reference and comes back just after the last label, so that the next species
// type continues from there. The order of the loops has to match ValuesByQuantity.
template <typename NameList>
void WriteHeadersByQuantity(std::string& Line, bool lMolinity, int64 iQuantitySet, int64& Column, int64 Width,
                            const NameList& Names, int64 n) {
  if (lMolinity)
    for (int64 j = 1; j <= n; ++j) WriteLabel(Line, Column, Width, 'k', Names(j));
  for (char L : QuantityLetters(iQuantitySet))
    for (int64 j = 1; j <= n; ++j) WriteLabel(Line, Column, Width, L, Names(j));
}

// Same contract on Column as WriteHeadersByQuantity; the order of the loops has to match
// ValuesBySpecies.
template <typename NameList>
void WriteHeadersBySpecies(std::string& Line, bool lMolinity, int64 iQuantitySet, int64& Column, int64 Width,
                           const NameList& Names, int64 n) {
  for (int64 j = 1; j <= n; ++j) {
    if (lMolinity) WriteLabel(Line, Column, Width, 'k', Names(j));
    for (char L : QuantityLetters(iQuantitySet)) WriteLabel(Line, Column, Width, L, Names(j));
  }
}

#define BRINOVA_HEADERS(NameList)                                                                                     \
  template void WriteHeadersByQuantity(std::string&, bool, int64, int64&, int64, const NameList&, int64);            \
  template void WriteHeadersBySpecies(std::string&, bool, int64, int64&, int64, const NameList&, int64);
// The template bodies are in this source file, so the instantiations that other sources link to
// must be made here, one for each name list.
BRINOVA_HEADERS(CatNameList)
BRINOVA_HEADERS(AnNameList)
BRINOVA_HEADERS(NeutNameList)
#undef BRINOVA_HEADERS

void WriteColumnHeaders(std::string& Line, const CatNameList& CatNames, const AnNameList& AnNames,
                        const NeutNameList& NeutNames, const int64& NC, const int64& NA, const int64& NN) {
  // Comes before any character is used. BuildColumnLine does not repeat the check, so the header
  // line has to be made before the first column line.
  CheckChoices(ColOutChoices);
  Line.clear();
  const bool lMolinity = ColOutChoices[1] == 'Y';
  const int64 iQuantitySet = ColOutChoices[2] - '0';
  const int64 d = DigitsOf(ColOutChoices);
  // The labels fall on columns 2, 10 and 17, the tab positions that BuildColumnLine uses for the
  // three counters.
  WriteInto(Line, 1, "(T2, A, 2X, A, 2X, A)", "iCount", "iFail", "Err");
  WriteInto(Line, 26, "(A, 8X, A, 12X, A, 10X, A)", "T", "P", "aW", "Osm");
  // One column to the right of where the first value field starts (d + 64), because a positive
  // value leaves its sign position blank. The label's first letter thus stands above the first
  // digit: column 71 for d = 6.
  int64 Column = d + 65;
  const int64 Width = ColumnWidth(d);
  if (ColOutChoices[0] == 'Q') {
    if (NC > 0) WriteHeadersByQuantity(Line, lMolinity, iQuantitySet, Column, Width, CatNames, NC);
    if (NA > 0) WriteHeadersByQuantity(Line, lMolinity, iQuantitySet, Column, Width, AnNames, NA);
    if (NN > 0) WriteHeadersByQuantity(Line, lMolinity, iQuantitySet, Column, Width, NeutNames, NN);
  } else {
    if (NC > 0) WriteHeadersBySpecies(Line, lMolinity, iQuantitySet, Column, Width, CatNames, NC);
    if (NA > 0) WriteHeadersBySpecies(Line, lMolinity, iQuantitySet, Column, Width, AnNames, NA);
    if (NN > 0) WriteHeadersBySpecies(Line, lMolinity, iQuantitySet, Column, Width, NeutNames, NN);
  }
}

void BuildColumnLine(const int64& iCount, std::string& Line, const real16& T, const real16& P,
                     const Array1<real16>& mCat, const Array1<real16>& mAn, const Array1<real16>& mNeut,
                     const Array1<real16>& lnCatActArray, const Array1<real16>& lnAnActArray,
                     const Array1<real16>& lnNeutActArray, const real16& OsmCoeff, const real16& lnAw,
                     const int64& NC, const int64& NA, const int64& NN) {
  Line.clear();
  const bool lMolinity = ColOutChoices[1] == 'Y';
  Array1<real16> CatMolinity, AnMolinity, NeutMolinity;
  // Without molinities the arrays get size 0, and no 'k' value is requested from them.
  CatMolinity.allocate(lMolinity ? NC : 0);
  AnMolinity.allocate(lMolinity ? NA : 0);
  NeutMolinity.allocate(lMolinity ? NN : 0);
  if (lMolinity) {
    // F = 1 / (1 + 0.001 S), S the grams of solutes per kg of water.
    real16 SumCat = 0, SumAn = 0, SumNeut = 0;
    for (int64 i = 1; i <= NC; ++i) SumCat += mCat(i) * Tessel_related::CatMolarMass(i);
    for (int64 j = 1; j <= NA; ++j) SumAn += mAn(j) * Tessel_related::AnMolarMass(j);
    for (int64 k = 1; k <= NN; ++k) SumNeut += mNeut(k) * Tessel_related::NeutMolarMass(k);
    const real16 S = (SumCat + SumAn) + SumNeut;
    // The factor 0.001 turns grams into kilograms, so F is the mass of water per mass of solution.
    // With S = 58.44, a molality of 1 gives F = 1 / 1.05844 = 0.9448 and a molinity of 0.9448 mol
    // per kg of solution.
    const real16 F = 1 / (1 + 0.001Q * S);
    for (int64 i = 1; i <= NC; ++i) CatMolinity(i) = mCat(i) * F;
    for (int64 j = 1; j <= NA; ++j) AnMolinity(j) = mAn(j) * F;
    for (int64 k = 1; k <= NN; ++k) NeutMolinity(k) = mNeut(k) * F;
  }
  const int64 iQuantitySet = ColOutChoices[2] - '0';
  const int64 d = DigitsOf(ColOutChoices);

  // The layouts that depend on d, built as text.
  std::string HeadLayout, ValueLayout, ValueFmt;
  // For d = 6 this gives (F7.3,1X,ES12.5,1X,F11.8,1X,F10.7). The osmotic coefficient gets one
  // decimal more than the species values.
  WriteInto(HeadLayout, 1, "(A, I0, A, I0, A)", "(F7.3,1X,ES12.5,1X,F11.8,1X,F", d + 4, ".", d + 1, ")");
  // For d = 6 this gives (*(ES13.6,2X)). The unlimited repeat lets one layout take however many
  // values there are, all in one record.
  WriteInto(ValueLayout, 1, "(A, I0, A, I0, A, I0, A)", "(*(ES", d + 7, ".", d, ",", BlanksAfter(d), "X))");
  // The single-value form of the field in ValueLayout, ES13.6 for d = 6; the two must change
  // together.
  WriteInto(ValueFmt, 1, "(A, I0, A, I0, A)", "(ES", d + 7, ".", d, ")");

  WriteInto(Line, 1, "(T2, I0, T10, I0, T17, A6)", iCount, PrintResults_Full::iFailFinal,
            Strings_routines::padField(ResultInfo_routines::ErrField(), 6));
  WriteInto(Line, 26, HeadLayout, T, P, PrintedValues_routines::expOf(lnAw), OsmCoeff);
  // The head ends in column d + 62, since its fields and blanks take d + 37 columns from column
  // 26. One blank is left, and the values start at d + 64. WriteColumnHeaders relies on this
  // position, so a change to HeadLayout needs one there too.
  const int64 Column = static_cast<int64>(Line.size()) + 2;

  const std::string_view Letters = QuantityLetters(iQuantitySet);
  // Brace initialisation follows the member order of SpeciesValues. ValueFmt is only viewed, so it
  // must stay unchanged until the values have been collected.
  const SpeciesValues Cat{NC, mCat, CatMolinity, lnCatActArray, CatName, ValueFmt};
  const SpeciesValues An{NA, mAn, AnMolinity, lnAnActArray, AnName, ValueFmt};
  const SpeciesValues Neut{NN, mNeut, NeutMolinity, lnNeutActArray, NeutName, ValueFmt};
  std::vector<real16> Values;
  // Both functions have the same signature, so the layout is chosen once. The calls then follow
  // the order of the headers: cations, anions, neutral species.
  auto Collect = ColOutChoices[0] == 'Q' ? ValuesByQuantity : ValuesBySpecies;
  Collect(Values, lMolinity, Letters, Cat);
  Collect(Values, lMolinity, Letters, An);
  Collect(Values, lMolinity, Letters, Neut);
  if (!Values.empty()) WriteInto(Line, Column, ValueLayout, Values);
}

void ConvertToCSV(std::string& Line) {
  // An empty or wholly blank line has no fields and is left as it is.
  const size_t first = Line.find_first_not_of(' ');
  if (first == std::string::npos) {
    Line.assign(Line.size(), ' ');
    return;
  }
  std::string s = Line.substr(first);
  const size_t n = Strings_routines::trimmed(s).size();
  // A blank that follows a field becomes its separator; the other blanks are then dropped.
  for (size_t i = 1; i + 1 < n;) {
    // For "1  0 AB" the blanks at positions 1 and 4 become commas, giving "1, 0,AB", and dropping
    // the other blank gives "1,0,AB". A blank inside a field would split it, so fields must not
    // contain any.
    if (s[i - 1] != ' ' && s[i] == ' ') {
      s[i] = ',';
      // Steps past the character after the new comma. Otherwise a second blank there would see the
      // comma as the end of a field and become a comma too.
      i += 2;
    } else {
      i += 1;
    }
  }
  std::string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i)
    if (s[i] != ' ') out += s[i];
  // Readers of the copies (spreadsheets, strtod) take an exponent only after its letter.
  Line.clear();
  // For the last field find returns npos, which min turns into the end of out; b then becomes size
  // + 1 and ends the loop.
  for (size_t b = 0; b <= out.size();) {
    const size_t e = std::min(out.find(',', b), out.size());
    const std::string_view Field = std::string_view(out).substr(b, e - b);
    const size_t Sign = BareExponentSign(Field);
    if (Sign == std::string_view::npos) {
      Line += Field;
    } else {
      // The mantissa, the letter and the signed exponent are joined again, so 9.999998-121 becomes
      // 9.999998E-121 with its value unchanged.
      Line += Field.substr(0, Sign);
      Line += 'E';
      Line += Field.substr(Sign);
    }
    if (e < out.size()) Line += ',';
    b = e + 1;
  }
}

} // namespace PrintResults_columns

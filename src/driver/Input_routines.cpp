// Input_routines.cpp
#include "driver/Input_routines.hpp"

#include <algorithm>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/GeneralRead_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"

namespace Input_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Strings_routines::padField;
using Strings_routines::trimmed;

namespace {

using IO::writesNonZero;

//! A molality or amount content of a problem line below 0 or above ConcMax.
[[noreturn]] void ConcentrationRangeStop(int64 iCount, const std::string& Shown) {
  IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A, F6.2, A, /, 1X, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
            "Error: one or more input molalities (or amount contents)", "on line ", iCount,
            " of the input data is either less than 0 or", "exceeds the maximum permitted value of ", ConcMax,
            ". (Previous", "problems, if any, have been processed successfully.) The ",
            "line is printed below. Stop in routine ReadInputData (module", "Input_routines).", Shown);
  // This call must not return, because the function is declared [[noreturn]] and callers go on as
  // if every molality were in range.
  FatalStop();
}

//! Lengths of the head's lines: the problem-type and option lines, the composition-type line.
constexpr int64 HeadLineLength = 250;
// ReadInputInfo reads records of at most this length. A longer record is accepted only when the
// part kept is blank or begins with a comment character.
constexpr int64 ConcLineLength = 200;
//! The composition-type line must lie within this many records of the file.
constexpr int64 maxHeadRecords = 250;

// ReadProblemType finds the value by the first "):" on the line, so this text must keep that
// ending and hold no earlier "):".
constexpr std::string_view ProblemTypeText = "Problem type (enter 0-11):";
// ReadConcChoice takes what follows the first ":" of the line. The only colon in this text is its
// last character, and a reworded text must keep it so.
constexpr std::string_view ConcChoiceText = "Enter the type of input composition (1, 2 or 3):";
//! Option texts "(1)" to "(4)": option k is characters 3k-2 to 3k.
constexpr std::string_view OptionTexts = "(1)(2)(3)(4)";

// For k = 2 the offset is 3 and the result "(2)". Only k from 1 to 4 gives a text; k = 5 gives an
// empty one and a larger k makes substr throw.
std::string_view optionText(int64 k) { return OptionTexts.substr(static_cast<size_t>(3 * k - 3), 3); }

std::string quoted(std::string_view Text) { return "\"" + std::string(Text) + "\""; }

//! The first n characters of a line, as a fixed-length field holds them; trimmed unless lBlanks.
std::string firstChars(std::string_view Line, int64 n, bool lBlanks = false) {
  // Messages that discuss columns pass lBlanks as true, so that the characters shown keep their
  // positions on the line.
  const std::string s = padField(Line, n);
  // The trimmed text is copied into a string of its own here, while the local s still exists.
  return lBlanks ? s : std::string(trimmed(s));
}

//! Range of one option, or of the problem type.
struct OptionRange {
  // Both limits are inclusive. CheckOptions compares an option with them only when the problem
  // type requires that option.
  std::string_view Name;
  int64 iMin;
  int64 iMax;
};
//! Options 1 to 4, in the numbering of the option lines.
const FixedArray<OptionRange, 4> OptionRanges = {{{"iCompMode", 1, 2}, {"iAlkType", 1, 3}, {"ipHType", 1, 2},
                                                  {"iCO2gType", 1, 2}}};
// These limits also guard the row index of lOptionRequired and FixedPairsOfType, which have 12
// entries each. A new problem type must extend both tables along with iMax.
const OptionRange ProblemTypeRange = {"iProblemType", 0, 11};

//! What each option specifies, as CheckOptions writes it.
const FixedArray<std::string_view, 4> OptionDescriptions = {
    {"concentration scale", "method of alkalinity adjustment", "measure of pH (total or free)",
     "measure of CO2(g) (pCO2 or fCO2)"}};

//! lOptionRequired(type, option): rows are problem types 0 to 11, columns options 1 to 4.
constexpr bool lOptionRequired[12][4] = {
    {false, false, false, false},  // 0
    {true, true, true, false},     // 1  pH, alkalinity
    {true, true, false, false},    // 2  DIC, alkalinity
    {true, true, false, true},     // 3  CO2(g), alkalinity
    {true, true, true, false},     // 4  DIC, pH
    {true, true, true, true},      // 5  CO2(g), pH
    {true, true, false, true},     // 6  CO2(g), DIC
    {true, true, false, false},    // 7  alkalinity
    {true, false, false, false},   // 8  DIC
    {true, true, true, false},     // 9  pH
    {false, false, false, true},   // 10 CO2(g)
    {false, true, false, true},    // 11 CO2(g)
};
// Number of (value, uncertainty) pairs at the start of each problem line, indexed by problem type.
// Type 3 has 2 pairs, so four numbers come before the temperature; type 9 has 1 pair, so two do.
// ReadFixedValues holds at most four numbers, so an entry above 2 would overrun its array.
constexpr int64 FixedPairsOfType[12] = {0, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1};

//! Reads the first item of Field as an integer in free format. Returns 0, -1 when the field holds
//! only blanks, or a positive status when the item is not an integer; a null, a repeat count or a
//! slash is not an integer either (it would leave the value as it stood).
int64 readIntegerItem(std::string_view Field, int64& Value) {
  // Leading blanks and tabs are passed over by hand, so that a field with nothing in it can be
  // told from one holding a bad item.
  size_t p = 0;
  while (p < Field.size() && (Field[p] == ' ' || Field[p] == '\t')) ++p;
  if (p == Field.size()) return IO::StatusEnd;
  // The item ends at the first blank, tab or comma, and whatever follows is ignored: "3 text" and
  // "3,4" both give 3.
  size_t q = p;
  while (q < Field.size() && Field[q] != ' ' && Field[q] != '\t' && Field[q] != ',') ++q;
  const std::string_view item = Field.substr(p, q - p);
  // The item is empty when the field starts with a comma, which a free-format read takes as a
  // null. Quotes are refused together with the repeat count and the slash.
  if (item.empty() || item.find_first_of("*/'\"") != std::string_view::npos) return IO::StatusReadValue;
  int64 v = 0;
  // The read goes into a local, so the caller's Value changes only on success.
  const int64 ios = IO::readList(item, v);
  // A negative status is turned into a positive one, because a negative result of this function
  // means that the field was blank.
  if (ios != 0) return ios > 0 ? ios : IO::StatusReadValue;
  Value = v;
  return 0;
}

//! Columns From..To of a line (1-based), blank beyond its end.
std::string_view columns(std::string_view Line, int64 From) {
  // A start beyond the end gives an empty view instead of an exception from substr, so a line that
  // stops right after its colon is treated as having a blank field. From must be at least 1.
  if (From > static_cast<int64>(Line.size())) return {};
  return Line.substr(static_cast<size_t>(From - 1));
}

//! The integer after the first ":" of the composition-type line.
int64 ReadConcChoice(const std::string& Line, int64 LineNo, std::string_view FileName) {
  // The colon and something other than blanks after it are checked first, so that a missing entry
  // gets its own message and is not reported as an unreadable number.
  const size_t colon = Line.find(':');
  if (colon == std::string::npos || Line.find_first_not_of(" \t", colon + 1) == std::string::npos) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 4A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
              "Error: the type of input composition has not been entered", "in data file ", FileName,
              ". (It should be entered following the ", quoted(":"),
              "on the line printed below. Stop in routine ReadConcChoice", "(module Input_routines).",
              quoted(ConcChoiceText));
    FatalStop();
  }
  int64 v = 0;
  // Reading starts just after the colon: a line ending in "(1, 2 or 3): 2" gives 2. The range 1 to
  // 3 is checked by ReadInputInfo, not here.
  const int64 ios = readIntegerItem(std::string_view(Line).substr(colon + 1), v);
  if (ios != 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, 3A, /, 1X, A, I0, A, /, 1X, 2A, /, /, 1X, A)",
              "Error: failed to read an integer value for the type of input", "composition from line ", LineNo,
              " of file ", FileName, ". The value of", "IOSTAT is ", ios, ". The line of input is printed below. Stop",
              "in routine ReadConcChoice", " (module Input_routines).", quoted(trimmed(Line)));
    FatalStop();
  }
  return v;
}

//! Ordinal suffix of the 1st to 5th number of a line.
std::string_view ordinalSuffix(int64 i) {
  // Five entries are enough, since a line has at most four fixed numbers and the temperature that
  // follows them is the fifth.
  static constexpr std::string_view Suffix[5] = {"st", "nd", "rd", "th", "th"};
  return i >= 1 && i <= 5 ? Suffix[i - 1] : "th";
}

//! Of the first nItems items of a free-format list on Line, the first (1..nItems) that is a null,
//! carries a repeat count or is a slash; 0 when there is none, or when the line ends first.
int64 firstIrregularItem(std::string_view Line, int64 nItems) {
  // The scan follows the rules of a free-format list: blanks and at most one comma separate two
  // values, and a further comma stands for a null.
  auto blank = [&](size_t p) { return Line[p] == ' ' || Line[p] == '\t'; };
  size_t p = 0;
  // Tells a comma that closes a value from one that stands for a null. It stays true once set,
  // because the loop goes round again only after passing over a value.
  bool afterValue = false;
  for (int64 k = 1; k <= nItems; ++k) {
    while (p < Line.size() && blank(p)) ++p;
    // One comma after a value is only its separator. In "8.1,,0.2" the first comma is passed over
    // here for item 2, the second is then found where a value should be, and 2 is returned. In
    // ",8.1" no value came before, so item 1 is the null.
    if (p < Line.size() && Line[p] == ',' && afterValue) {
      ++p;
      while (p < Line.size() && blank(p)) ++p;
    }
    // A list that ends early is not irregular. The read that follows in ReadFixedValues reports
    // the missing values.
    if (p == Line.size()) return 0;
    if (Line[p] == ',' || Line[p] == '/') return k;
    // A slash ends an item even with no blank before it. In "8.1/" item 1 is "8.1" and item 2 is
    // the slash, so 2 is returned if at least two items are wanted.
    const size_t q = Line.find_first_of(" \t,/", p);
    const std::string_view item = Line.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p);
    // An asterisk marks a repeat count. "2*0.1" fills two values from one piece of text, and the
    // count of items would no longer match the count of values.
    if (item.find('*') != std::string_view::npos) return k;
    p += item.size();
    afterValue = true;
  }
  return 0;
}

//! Name and unit word of fixed property Property as the messages write them.
void propertyWords(std::string_view Property, int64 iCompMode, int64 ipHType, int64 iCO2gType, std::string& Name,
                   std::string& Unit) {
  // Property is compared exactly, so the caller must pass it trimmed. The option values choose
  // between two wordings, and anything other than 2 gives the first one: total pH, pCO2, or the
  // molality basis.
  if (Property == "pH") {
    Name = ipHType == 2 ? "pH(free)" : "pH(total)";
    Unit = iCompMode == 2 ? "units (amount content basis)" : "units (molality basis)";
  } else if (Property == "CO2(g)") {
    // The unit of CO2(g) is atm for both concentration scales, so iCompMode plays no part here.
    Name = iCO2gType == 2 ? "fCO2(g)" : "pCO2(g)";
    Unit = "atm";
  } else {
    // Any other property goes by its own name, and the scale decides between kg of solution and kg
    // of water.
    Name = std::string(Property);
    Unit = iCompMode == 2 ? "mol per kg solution" : "mol per kg water";
  }
}

//! Standard seawater at salinity 35: symbols and molalities [mol/kg water], in table order.
struct SeawaterSpecies {
  // Name is the symbol that PositionSeawaterSpecies looks up in the chemical system, and m35 is
  // the molality that SeawaterFromSalinity scales.
  std::string_view Name;
  real16 m35;
};
// Entry i belongs to iSeawaterCat(i), so the order here and the loop limit of 9 in both seawater
// routines go together. A species with molality 0 must still exist in the chemical system, because
// PositionSeawaterSpecies looks up every entry.
const FixedArray<SeawaterSpecies, 9> SeawaterCat = {{{"H", 0},
                                                      {"NA", 0.4860597Q},
                                                      {"MG", 0.0547421Q},
                                                      {"CA", 0.0106568Q},
                                                      {"K", 0.0105797Q},
                                                      {"MGOH", 0},
                                                      {"SR", 0.0000940Q},
                                                      {"MGF", 0},
                                                      {"CAF", 0}}};
// Entries pair with iSeawaterAn by position, in the same way as the cations do with iSeawaterCat.
const FixedArray<SeawaterSpecies, 9> SeawaterAn = {{{"CL", 0.5657647Q},
                                                     {"SO4", 0.0292643Q},
                                                     {"HSO4", 0},
                                                     {"OH", 0.0000082Q},
                                                     {"BR", 0.0008728Q},
                                                     {"HCO3", 0.0017803Q},
                                                     {"CO3", 0.0002477Q},
                                                     {"BOH4", 0.0001045Q},
                                                     {"F", 0.0000708Q}}};
// There are six neutral species here against nine in each ion table, and the loops over this table
// stop at 6.
const FixedArray<SeawaterSpecies, 6> SeawaterNeut = {{{"BOH3", 0.0003258Q},
                                                       {"CO2", 0.0000100Q},
                                                       {"HF", 0},
                                                       {"MGCO3", 0},
                                                       {"CACO3", 0},
                                                       {"SRCO3", 0}}};

//! Reference salinity [g/kg solution] and its water complement [g/kg solution].
constexpr real16 SalinityRef = 35.16504Q;
// The two reference values add up to 1000 g, so SeawaterFromSalinity gets a factor of 1 at
// salinity 35. Changing one means changing the other.
constexpr real16 WaterRef = 964.83496Q;
//! Reference-composition salinity per practical salinity, 35.16504 / 35.
constexpr real16 SalinityRefFactor = 1.004715428571428571428571428571428571Q;

} // namespace

// ---------------------------------------------------------------------------------------------
// The head.

ProblemInfo ReadProblemInfo(int64& LineNo, int64 iUnit, std::string_view FileName, bool lUpper) {
  ProblemInfo Info;
  Info.iProblemType = ReadProblemType(LineNo, iUnit, FileName, lUpper);
  // The type must be checked before ReadOptions uses it, because the option table has rows only
  // for types 0 to 11.
  CheckProblemType(Info.iProblemType);
  // Type 0 has no option lines to read. Returning here leaves the file just after the problem-type
  // line and the options at their initial values in ProblemInfo.
  if (Info.iProblemType == 0) return Info;
  int64 iCompMode = 0, iAlkType = 0, ipHType = 0, iCO2gType = 0;
  ReadOptions(Info.iProblemType, LineNo, iUnit, FileName, lUpper, iCompMode, iAlkType, ipHType, iCO2gType);
  CheckOptions(Info.iProblemType, iCompMode, iAlkType, ipHType, iCO2gType);
  // Options that the problem type does not need arrive here as 0, not as the number written in the
  // file.
  Info.iCompMode = iCompMode;
  Info.iAlkType = iAlkType;
  Info.ipHType = ipHType;
  Info.iCO2gType = iCO2gType;
  return Info;
}

int64 ReadProblemType(int64& LineNo, int64 iUnit, std::string_view FileName, bool lUpper) {
  std::string Line;
  int64 iEnd = 0;
  // iEnd is passed so that running out of data lines comes back here as a nonzero value and can be
  // reported with the text that was being looked for.
  GeneralRead_routines::ReadLine(Line, HeadLineLength, LineNo, iUnit, FileName, &iEnd, lUpper);
  if (iEnd != 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, /, /, 1X, A)",
              "Error: failed to find a line of data (i.e., one not starting", "with a comment character) in file ",
              FileName, " when looking for the", "line containing the problem type. This line should begin",
              "with the text below. A total of ", LineNo, " lines have been read.",
              "Stop in routine ReadProblemType (module Input_routines).", quoted(ProblemTypeText));
    FatalStop();
  }
  // The text may stand anywhere on the line. Once it is found, the search for "):" below cannot
  // fail, since the text itself contains it.
  if (Line.find(ProblemTypeText) == std::string::npos) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, 3A, /, 1X, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
              "Error: a line of input data (i.e., one that does not begin",
              "with a comment character) has been found at line ", LineNo, " of", "file ", FileName,
              ". However, it does not contain the expected text", "for a line specifying the problem type. The line should",
              "begin with the text below. Stop in routine ReadProblemType", "(module Input_routines).",
              quoted(ProblemTypeText));
    FatalStop();
  }
  // Positions count from 1 on the left-adjusted line, as the messages give them.
  const int64 d = static_cast<int64>(Line.find("):")) + 1;
  // d is the position of ")" and d + 1 that of the colon. If the line ends at the colon, no type
  // was entered and 0 is returned. A line that holds just the expected text has 26 characters and
  // d = 25, so 26 == 25 + 1 gives type 0.
  if (static_cast<int64>(Line.size()) == d + 1) return 0;
  int64 iProblemType = 0;
  // The value is read from position d + 2, the first after the colon, which is 27 when the line
  // starts with the expected text. Its range is left to CheckProblemType.
  if (readIntegerItem(columns(Line, d + 2), iProblemType) != 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, A, /, 1X, 2A, I0, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
              "Error: failed to read a value for the problem type starting", "from character position ", d + 2,
              " of line ", LineNo, " of input file", FileName, ". The first ", static_cast<int64>(50),
              " characters of the line are printed", "below. Stop in routine ReadProblemType (module",
              "Input_routines).", quoted(firstChars(Line, 50)));
    FatalStop();
  }
  return iProblemType;
}

void CheckProblemType(int64 iProblemType) {
  // nFixedPairs and CheckFixedValues also call this before using the type as an index, so the test
  // must stay ahead of those table look-ups.
  if (iProblemType < ProblemTypeRange.iMin || iProblemType > ProblemTypeRange.iMax) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)", "Error: input argument iProblemType (",
              iProblemType, ") is outside the", "the permitted range of ", ProblemTypeRange.iMin, " to ",
              ProblemTypeRange.iMax, ". Stop in routine", "CheckProblemType (module Input_routines).");
    FatalStop();
  }
}

void ReadOptions(int64 iProblemType, int64& LineNo, int64 iUnit, std::string_view FileName, bool lUpper,
                 int64& iCompMode, int64& iAlkType, int64& ipHType, int64& iCO2gType) {
  FixedArray<int64, 4> Option;
  // All four option lines are read, in order and whatever the problem type, so the data file must
  // contain each of them even when its value is not used.
  for (int64 k = 1; k <= 4; ++k) {
    std::string Line;
    int64 iEnd = 0;
    GeneralRead_routines::ReadLine(Line, HeadLineLength, LineNo, iUnit, FileName, &iEnd, lUpper);
    if (iEnd != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, /, 1X, A)",
                "Error: failed to find a line of data (i.e., one not starting", "with a comment character) in file ",
                FileName, " when looking for the", "line containing option number ", k, ". This line should begin",
                "with the text below. A total of ", LineNo, " lines have been read.",
                "Stop in routine ReadOptions (module Input_routines).", quoted(optionText(k)));
      FatalStop();
    }
    const size_t g0 = Line.find("):");
    // The label is checked even for an option that is not needed, so a missing or misplaced option
    // line is noticed at once and does not shift the values of the later ones.
    if (Line.find(optionText(k)) == std::string::npos || g0 == std::string::npos) {
      IO::write(iMsgUnit, "(/, 1X, 3A, I0, /, 1X, A, I0, A, /, 1X, 5A, /, 1X, A, I0, /, 1X, A, /, 1X, A, /, /, 1X, A)",
                "Error: a line in file ", FileName, " from which option number ", k,
                "should be read has been found (at line number ", LineNo, ") but", "part(s) of the text (",
                quoted(optionText(k)), " and ", quoted("):"), ") that should",
                "precede the integer option value are missing. The first ", static_cast<int64>(75),
                "characters of the line are printed below. Stop in routine", "ReadOptions (module Input_routines).",
                quoted(firstChars(Line, 75)));
      FatalStop();
    }
    // An option that is not required becomes 0 and the text after its colon is not looked at, so
    // it may be left blank.
    Option(k) = 0;
    if (!isOptionRequired(iProblemType, k)) continue;
    // g is the position of ")" counted from 1, so the value starts at g + 2. In "(2) mode (1-3):
    // 2" the index g0 is 13, g is 14, and reading starts at position 16.
    const int64 g = static_cast<int64>(g0) + 1;
    if (readIntegerItem(columns(Line, g + 2), Option(k)) != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, /, 1X, A, I0, A, I0, A, /, 1X, 3A, I0, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
                "Error: failed to read a value for option number ", k, "starting at character position ", g + 2,
                " of line ", LineNo, " of", "input file ", FileName, ". The first ", static_cast<int64>(75),
                " characters of the line", "are printed below. Stop in routine ReadOptions (module",
                "Input_routines).", quoted(firstChars(Line, 75)));
      FatalStop();
    }
  }
  // The results are handed over only after all four lines have been read.
  iCompMode = Option(1);
  iAlkType = Option(2);
  ipHType = Option(3);
  iCO2gType = Option(4);
}

void CheckOptions(int64 iProblemType, int64 iCompMode, int64 iAlkType, int64 ipHType, int64 iCO2gType) {
  const FixedArray<int64, 4> Option = {{iCompMode, iAlkType, ipHType, iCO2gType}};
  for (int64 k = 1; k <= 4; ++k) {
    // Options not required are skipped, since ReadOptions has set them to 0 and that is outside
    // every option's range. For problem type 8 only option 1 is tested.
    if (!isOptionRequired(iProblemType, k)) continue;
    const OptionRange& r = OptionRanges(k);
    if (Option(k) >= r.iMin && Option(k) <= r.iMax) continue;
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 3A, /, 1X, A, I0, A, I0, A, I0, /, 1X, A, /, 1X, A)",
              "Error: option (", k, ") in the data file, which specifies", "the ", OptionDescriptions(k),
              " for the fixed seawater property", "values, must be equal to ", r.iMin, " or ", r.iMax,
              ". (A value of ", Option(k), "has been entered.) Stop in routine CheckOptions (module",
              "Input_routines).");
    FatalStop();
  }
}

bool isOptionRequired(int64 iProblemType, int64 iOption) {
  // Both arguments are checked here because they index a plain array, which has no bounds check of
  // its own.
  if (iProblemType < ProblemTypeRange.iMin || iProblemType > ProblemTypeRange.iMax) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)", "Error: input argument iProblemType (",
              iProblemType, ") is outside the", "the permitted limits of ", ProblemTypeRange.iMin, " to ",
              ProblemTypeRange.iMax, ". Stop in routine", "isOptionRequired (module Input_routines).");
    FatalStop();
  }
  if (iOption < 1 || iOption > 4) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)", "Error: the input option number (",
              iOption, ") is not recognised.", "The valid range is ", static_cast<int64>(1), " - ",
              static_cast<int64>(4), ". Stop in routine", "isOptionRequired (module Input_routines).");
    FatalStop();
  }
  // Problem types count from 0 and options from 1, hence the single subtraction: type 3 with
  // option 4 is row 3, column 3, which is true.
  return lOptionRequired[iProblemType][iOption - 1];
}

int64 nFixedPairs(int64 iProblemType) {
  // The check stops the run for a type outside 0 to 11, before the type is used as an index.
  CheckProblemType(iProblemType);
  return FixedPairsOfType[iProblemType];
}

int64 ReadInputInfo(int64& LineNo, int64 iUnit, std::string_view FileName) {
  std::string Line;
  for (;;) {
    // The record is counted before it is read, so that the messages below name the record that
    // failed.
    ++LineNo;
    size_t length = 0;
    // Line receives at most ConcLineLength characters, while length is there to report the
    // record's full size in the message about long lines.
    const int64 ios = IO::readRecord(iUnit, Line, static_cast<size_t>(ConcLineLength), &length);
    if (ios == IO::StatusLongRecord) {
      // Only the part that was kept is examined. A long comment or a record whose kept part is
      // blank passes, and any other long record stops the run, since characters of it would be
      // lost.
      const size_t first = Line.find_first_not_of(Strings_routines::WhiteSpace);
      if (first != std::string::npos && Line[first] != '#' && Line[first] != '!')
        GeneralRead_routines::LongLineStop(iMsgUnit, FileName, LineNo, static_cast<int64>(length), ConcLineLength,
                                           "routine ReadInputInfo (module Input_routines)");
    }
    if (ios == IO::StatusEnd) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
                "Error: unable to find the line specifying the type of input", "composition, in file ", FileName,
                ". The text being searched for is", "printed below. Stop in routine ReadInputInfo (module",
                "Input_routines).", quoted(ConcChoiceText));
      FatalStop();
    }
    // A long record that got past the test above is not a read failure, so its status is exempted
    // here.
    if (ios != 0 && ios != IO::StatusLongRecord) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 2A, I0, A, /, 1X, A)", "Error: failed to read a line of text at line ",
                LineNo, " of file", FileName, ". The value of IOSTAT is ", ios, ". Stop in routine",
                "ReadInputInfo (module Input_routines).");
      FatalStop();
    }
    // The test comes before the search, so the wanted line is accepted as record 250 but not as
    // record 251. The count includes the lines already in LineNo when the routine is called.
    if (LineNo > maxHeadRecords) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, 3A, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A, /, /, 1X, A)", "Error: a total of ",
                maxHeadRecords, " lines of file ", FileName, " have been read",
                "without finding the line for entering the concentration",
                "type, which should be near the top of the file. The line",
                "being searched for is given below. Stop in routine", "ReadInputInfo (module Input_routines).",
                quoted(ConcChoiceText));
      FatalStop();
    }
    if (Line.find(ConcChoiceText) != std::string::npos) break;
  }
  const int64 iInputType = ReadConcChoice(Line, LineNo, FileName);
  // The value decides how ReadInputData interprets each problem line: 1 for molalities, 2 for
  // amount contents, 3 for salinity.
  if (iInputType < 1 || iInputType > 3) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A)",
              "Error: the value of the composition mode (indicating",
              "salinity, species molality or amount content input), which", "must be 1, 2, or 3, has a value of ",
              iInputType, ". Stop in routine", "ReadInputInfo (module Input_routines).");
    FatalStop();
  }
  // The positions of the seawater species are needed only for salinity input. They must be set
  // before the first problem line is read, because ReadInputData passes on to
  // SeawaterFromSalinity, which uses them as indexes.
  if (iInputType == 3) PositionSeawaterSpecies();
  return iInputType;
}

// ---------------------------------------------------------------------------------------------
// The problem lines.

void ReadFixedValues(ProblemInfo& Info, std::string& Line, int64 iCount, std::string_view FileName) {
  // With nothing fixed the line already begins with the temperature and is left as it is.
  if (Info.iProblemType == 0) return;
  const int64 n = nFixedPairs(Info.iProblemType);
  const int64 nNumbers = 2 * n;
  // The values are found again by their columns below; a null or a repeat count would put the
  // columns out of step with the values read, and a slash would leave values unread.
  if (const int64 k = firstIrregularItem(Line, nNumbers); k > 0) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, A, I0, 3A, /, 1X, A, /, 1X, A, I0, /, 1X, A, /, 1X, A, /, /, 1X, 3A)",
              "Error: item ", k, " of the ", nNumbers, " fixed values and uncertainties at the beginning",
              "of the line of data for problem number ", iCount, " in file ", FileName, " is a null",
              "value, has a repeat count (r*) or is a slash. The fixed values are located by",
              "their columns on the line, so each must be written out in full. The first ", static_cast<int64>(50),
              "characters of the line are printed below. Stop in routine", "ReadFixedValues (module Input_routines).",
              "\"", firstChars(Line, 50, true), "\"");
    FatalStop();
  }
  // Room for two pairs, the most that FixedPairsOfType gives.
  FixedArray<real16, 4> x;
  std::vector<IO::Target> targets;
  // Only as many targets are given as there are fixed numbers, so the read stops before the
  // temperature. The targets refer to x, which must not be moved or go out of scope before the
  // read is done.
  for (int64 i = 1; i <= nNumbers; ++i) targets.push_back(IO::target(x(i)));
  // Any nonzero status stops the run, including the one for a line that ends too early.
  if (IO::readListTargets(Line, targets) != 0) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, 3A, I0, A, I0, /, 1X, A, /, 1X, A, /, /, 3A)",
              "Error: failed to read ", n, " (value, uncertainty) pair(s)",
              "from the beginning of the line for problem number ", iCount, ",", "from file ", FileName,
              ". The problem type is ", Info.iProblemType, ". The first ", static_cast<int64>(50),
              "characters of the line are printed below. Stop in routine", "ReadFixedValues (module Input_routines).",
              "\"", firstChars(Line, 50, true), "\"");
    FatalStop();
  }
  FixedValuePairs Fixed;
  for (int64 p = 1; p <= n; ++p) {
    // The numbers come as value, uncertainty, value, uncertainty: pair 2 takes x(3) as its value
    // and x(4) as its uncertainty.
    Fixed(p, 1) = x(2 * p - 1);
    Fixed(p, 2) = x(2 * p);
  }
  // The check comes before the values are stored, so Info is given only values that passed it.
  CheckFixedValues(Info.iProblemType, Info.iCompMode, Info.ipHType, Info.iCO2gType, Fixed);
  Info.FixedValue = Fixed;

  // The end of each number within the first 250 columns: a column that is not a separator
  // followed by one that is. Columns beyond the line are blank. A tab separates here as it does
  // for the reads, so that the two agree on where the numbers are.
  constexpr int64 maxFixedColumn = 250;
  // The test against the line's length must come first, because it keeps Line[col - 1] from being
  // read beyond the end.
  auto separator = [&](int64 col) {
    return col > static_cast<int64>(Line.size()) || Line[col - 1] == ' ' || Line[col - 1] == ',' ||
           Line[col - 1] == '\t';
  };
  // start is the column where the search for the next number begins, and c is the last column of
  // the latest number found.
  int64 start = 1, c = 0;
  for (int64 i = 1; i <= nNumbers; ++i) {
    int64 end = 0;
    // Since col + 1 may not pass column 250, the last digit of each fixed number must lie in
    // column 249 or before.
    for (int64 col = start; col + 1 <= maxFixedColumn; ++col) {
      if (!separator(col) && separator(col + 1)) {
        end = col;
        break;
      }
    }
    if (end == 0) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, 2A, /, 1X, A, I0, 3A, /, 1X, A, /, 1X, 5A, /, 1X, I0, A, /, 1X, A, /, /, 1X, 3A)",
                "Error: there has been a failure trying to locate the last", "character of what should be the ", i,
                ordinalSuffix(i), " number on the line", "of data for problem number ", iCount, " in file ", FileName,
                ". It is", "possible that this line is non-blank, but does not start",
                "with a correct comment character (", "#", " or ", "!", "). The first", static_cast<int64>(50),
                " characters of the line are printed below. Stop in", "routine ReadFixedValues (module Input_routines).",
                "\"", firstChars(Line, 50, true), "\"");
      FatalStop();
    }
    c = end;
    // Column c + 1 is known to be a separator, so the search resumes after it. In "8.1 0.01
    // 298.15" the first number ends in column 3, the search restarts at 5, and the second number
    // ends in column 8.
    start = c + 2;
  }
  // The fixed numbers are blanked, not cut out, so the columns of the rest stay the same. The
  // caller's line is changed: "8.1 0.01 298.15" becomes eight blanks followed by " 298.15", and a
  // later free-format read starts with the temperature. c cannot exceed the line's length, because
  // column c holds a character that is not a separator.
  for (int64 col = 1; col <= c; ++col) Line[col - 1] = ' ';
  // A comma that separated the last fixed value from the temperature would read as a null
  // before it: the rest of the line must begin with the temperature.
  if (const size_t q = Line.find_first_not_of(" \t", static_cast<size_t>(c)); q != std::string::npos && Line[q] == ',')
    Line[q] = ' ';

  // This temperature is only a test that the line now starts where it should. It is not returned,
  // and ReadInputData reads it again from the same line.
  real16 T = 0;
  if (IO::readList(Line, T) != 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, 3A, I0, /, 1X, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
              "Error: failed to read a number (it should be a temperature)", "for problem ", iCount, " from file ",
              FileName, ". The first ", static_cast<int64>(50), "characters of the section of the line for which the failure",
              "occurred are printed below. Stop in routine ReadFixedValues", "(module Input_routines).",
              quoted(firstChars(columns(Line, c + 1), 50)));
    FatalStop();
  }
  // When the fixed pairs are left out, numbers of the composition can end up in the temperature's
  // place, which is why the message mentions missing pairs as well as a temperature out of range.
  if (T < TempMin || T > TempMax) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, 2A, /, 1X, A, I0, 3A, /, 1X, A, F7.2, A, /, 1X, F7.2, A, ES11.4, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A)",
              "Error: the ", nNumbers + 1, ordinalSuffix(nNumbers + 1), " number in the line of data for problem",
              "number ", iCount, " from file ", FileName, " should be a temperature (in K)",
              "but it falls outside the model limits of ", TempMin, " to ", TempMax, " K. (Its value is ", T,
              ".) It is possible that the", "fixed property values (", n, " pair(s) of numbers) for this",
              "problem type are not present on the line, or that the",
              "temperature is out of range. Stop in routine ReadFixedValues", "(module Input_routines).");
    FatalStop();
  }
}

void CheckFixedValues(int64 iProblemType, int64 iCompMode, int64 ipHType, int64 iCO2gType,
                      const FixedValuePairs& FixedValue) {
  CheckProblemType(iProblemType);
  if (iProblemType == 0) return;  // nothing is fixed
  // The entry for this problem type names up to two fixed properties and gives the permitted range
  // of each.
  const Carbonate_related::CO3FixProblem& Problem = Carbonate_related::SolveCO3Fix(iProblemType);
  static constexpr std::string_view Ordinal[2] = {"first", "second"};
  for (int64 p = 1; p <= 2; ++p) {
    const std::string_view Property = trimmed(Problem.Property(p));
    // A blank name means that the type does not fix this property, so the matching row of
    // FixedValue is not looked at.
    if (Property.empty()) continue;
    const real16 Value = FixedValue(p, 1), Uncert = FixedValue(p, 2);
    std::string Name, Unit;
    propertyWords(Property, iCompMode, ipHType, iCO2gType, Name, Unit);
    // The limits themselves are allowed. The value is checked before its uncertainty, whose limits
    // may depend on it.
    if (Value < Problem.PropMin(p) || Value > Problem.PropMax(p)) {
      IO::write(iMsgUnit, "(/, 1X, 5A, /, 1X, A, ES13.5, 3A, /, 1X, A, ES10.3, A, ES10.3, 3A, /, 1X, A)",
                "Error: the value of the ", Ordinal[p - 1], " fixed property that has been entered (", Name, ")",
                "is ", Value, " ", Unit, ", which is outside the permitted limits", "of ", Problem.PropMin(p), " to ",
                Problem.PropMax(p), " ", Unit, ". Stop in routine", "CheckFixedValues (module Input_routines).");
      FatalStop();
    }
    for (const Carbonate_related::UncertLimit& Limit : Carbonate_related::UncertLimits) {
      // The limits are found by property name. A property with no entry in UncertLimits passes
      // with its uncertainty unchecked, so a new fixed property needs an entry there too.
      if (trimmed(Limit.PropName) != Property) continue;
      // A fractional limit is multiplied by the size of the value: with a maximum of 0.05 and a
      // value of 0.002 the highest uncertainty is 0.0001. The absolute value keeps Low from
      // exceeding High when the value is negative.
      const real16 scale = Limit.lFractional ? abs(Value) : real16(1);
      const real16 Low = Limit.UncertMin * scale, High = Limit.UncertMax * scale;
      // A good uncertainty ends the search at the first entry for this property.
      if (Uncert >= Low && Uncert <= High) break;
      // The message for a fractional limit also gives the fraction, because High alone changes
      // with the value entered and would not show how the limit is set.
      if (Limit.lFractional) {
        IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, 3A, ES13.5, 3A, /, 1X, A, ES13.5, A, /, 1X, A, F7.4, A, /, 1X, A, /, 1X, A)",
                  "Error: the uncertainty of the ", Ordinal[p - 1], " fixed property that has been entered", " (", Name,
                  ") is ", Uncert, " ", Unit, ", which is", "outside the permitted limits of 0.0 to ", High,
                  ". This maximum", "value is equivalent to a fractional uncertainty of ", Limit.UncertMax,
                  ", which is", "how the limit is set within the program for this property.",
                  "Stop in routine CheckFixedValues (module Input_routines).");
      } else {
        IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, 3A, ES13.5, 3A, /, 1X, A, ES13.5, A, /, 1X, A, /, 1X, A)",
                  "Error: the uncertainty of the ", Ordinal[p - 1], " fixed property that has been entered", " (", Name,
                  ") is ", Uncert, " ", Unit, ", which is", "outside the absolute limits of 0.0 to ", High, " that",
                  "are set within the program. Stop in routine", "CheckFixedValues (module Input_routines).");
      }
      FatalStop();
    }
  }
}

void ReadInputData(const std::string& Line, int64 iCount, int64 iInputType, real16& Salinity, real16& T,
                   Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut) {
  using Tessel_related::NA;
  using Tessel_related::NC;
  using Tessel_related::NN;
  // Made once here because several of the messages below print the whole line.
  const std::string shown = quoted(trimmed(Line));
  // The solver leaves the last problem's equilibrium molalities in these arrays: a value that
  // this line does not give (a null, or a list ended by "/") must be 0, not that molality.
  T = 0;
  if (iInputType == 1 || iInputType == 2) {
    // Only these two input types need the arrays cleared here; for salinity input
    // SeawaterFromSalinity does it.
    for (int64 i = 1; i <= NC; ++i) mCat(i) = 0;
    for (int64 i = 1; i <= NA; ++i) mAn(i) = 0;
    for (int64 i = 1; i <= NN; ++i) mNeut(i) = 0;
    std::vector<IO::Target> targets;
    // The order of the targets is the layout of the line: temperature, cations, anions, neutral
    // species. With 2 cations, 1 anion and 1 neutral species the line needs five numbers, held by
    // targets[0] to targets[4].
    targets.push_back(IO::target(T));
    for (int64 i = 1; i <= NC; ++i) targets.push_back(IO::target(mCat(i)));
    for (int64 i = 1; i <= NA; ++i) targets.push_back(IO::target(mAn(i)));
    for (int64 i = 1; i <= NN; ++i) targets.push_back(IO::target(mNeut(i)));
    const int64 ios = IO::readListTargets(Line, targets);
    // Too few values and unreadable values have separate messages, so the end status must be
    // tested before the general one.
    if (ios == IO::StatusEnd) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, /, 1X, A, /, 1X, A, I0, A, I0, A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
                "This run of Brinova has ended. A total of ", iCount - 1, " problems have",
                "been processed successfully.", "There was a failure while trying to read a temperature followed",
                "by concentrations of ", NC, " cations, ", NA, " anions, and ", NN, " neutral species", "from line ",
                iCount, " of the input data. (There may be too few values.)",
                "Stop in routine ReadInputData (module Input_routines). The line", "of data is printed below: ",
                shown);
      FatalStop();
    }
    if (ios != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, /, 1X, A, I0, A, /, 1X, A, /, 1X, 3A)",
                "This run of Brinova has ended. A total of ", iCount - 1, " problems have",
                "been processed successfully.", "There was a failure trying to read values from line ", iCount, " of",
                "the input data, which begins with the following characters:", "\"", firstChars(Line, 25),
                "\". Only numbers are expected.");
      FatalStop();
    }
    // Below the smallest subnormal number the reader gives 0, which would stand for an absent
    // species: the texts of the values read as 0 tell such a molality from a 0 written so (and
    // one below 0 from one above).
    int64 nUnderflowed = 0, nNegativeUnderflowed = 0;
    {
      // The same line is read a second time, now as text. The targets are pointed at the elements
      // of texts, so this vector must not be resized before the read.
      std::vector<std::string> texts(targets.size());
      for (size_t k = 0; k < texts.size(); ++k) targets[k] = IO::target(texts[k]);
      auto count = [&](real16 m, const std::string& text) {
        // Only a value that came out as 0 is of interest, and a 0 that was written as 0 is left
        // out.
        if (m != 0 || !writesNonZero(text)) return;
        // "1E-5000" is too small for real16 and reads as 0, so it counts as underflowed;
        // "-1E-5000" counts as negative.
        ++(text[0] == '-' ? nNegativeUnderflowed : nUnderflowed);
      };
      if (IO::readListTargets(Line, targets) == 0) {
        size_t k = 1;  // texts[0] is the temperature
        // k runs on through the three loops, so their order must match the order in which the
        // targets were added.
        for (int64 i = 1; i <= NC; ++i) count(mCat(i), texts[k++]);
        for (int64 i = 1; i <= NA; ++i) count(mAn(i), texts[k++]);
        for (int64 i = 1; i <= NN; ++i) count(mNeut(i), texts[k++]);
      }
    }
    // A negative number that underflowed was stored as 0, so the comparisons below would miss it.
    bool lBad = nNegativeUnderflowed > 0;
    for (int64 i = 1; i <= NC; ++i) lBad = lBad || mCat(i) < 0 || mCat(i) > ConcMax;
    for (int64 i = 1; i <= NA; ++i) lBad = lBad || mAn(i) < 0 || mAn(i) > ConcMax;
    for (int64 i = 1; i <= NN; ++i) lBad = lBad || mNeut(i) < 0 || mNeut(i) > ConcMax;
    // This comes before the test for tiny values, so a line with both kinds of error is reported
    // as out of range.
    if (lBad) ConcentrationRangeStop(iCount, shown);
    // A molality the result files cannot show would be printed as asterisks, and its products
    // with others would underflow in the solver.
    auto tiny = [](real16 m) { return m > 0 && m < ValueMin; };
    bool lTiny = false;
    for (int64 i = 1; i <= NC; ++i) lTiny = lTiny || tiny(mCat(i));
    for (int64 i = 1; i <= NA; ++i) lTiny = lTiny || tiny(mAn(i));
    for (int64 i = 1; i <= NN; ++i) lTiny = lTiny || tiny(mNeut(i));
    // Underflowed values are 0 in the arrays and so escape the comparison in tiny; their count
    // brings them in.
    lTiny = lTiny || nUnderflowed > 0;
    if (lTiny) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
                "Error: one or more input molalities (or amount contents)", "on line ", iCount,
                " of the input data is greater than 0 but smaller than the",
                "smallest number that the result files can show (1.0E-999).",
                "Enter 0 for a species that is absent. (Previous problems, if any,",
                "have been processed successfully.) The line is printed below.",
                "Stop in routine ReadInputData (module Input_routines).", shown);
      FatalStop();
    }
    // Marks a composition given by species. Salinity input must be at least ValueMin, so -1 cannot
    // be mistaken for an entered salinity.
    Salinity = -1;
  } else if (iInputType == 3) {
    // If the line leaves the salinity out as a null or ends with "/", this 0 stays and the range
    // test below stops the run.
    Salinity = 0;
    const int64 ios = IO::readList(Line, T, Salinity);
    if (ios == IO::StatusEnd) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
                "This run of Brinova has ended. A total of ", iCount - 1, " problems have",
                "been processed successfully.", "There was a failure while trying to read a temperature followed",
                "by a salinity from line ", iCount, " of the input data. There may be too",
                "few values.) Stop in routine ReadInputData (module",
                "Input_routines). The line of data is printed below: ", shown);
      FatalStop();
    }
    if (ios != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, /, 1X, A, I0, A, /, 1X, A, /, 1X, 3A)",
                "This run of Brinova has ended. A total of ", iCount - 1, " problems have",
                "been processed successfully.", "There was a failure trying to read values from line ", iCount, " of",
                "the input data, which begins with the following characters:", "\"", firstChars(Line, 25),
                "\". Only numbers are expected.");
      FatalStop();
    }
    // The lower limit is written as a negated comparison so that NaN is refused too: every
    // comparison with NaN is false, so Salinity < ValueMin would let it through.
    if (!(Salinity >= ValueMin) || Salinity > SalinityMax) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, F6.2, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
                "Error: the salinity on line ", iCount, " of the input data is",
                "either less than or equal to zero 0 or exceeds the maximum", "permitted value of ", SalinityMax,
                ". (Previous problems, if any,", "have been processed successfully.) The line is printed below.",
                "Stop in routine ReadInputData (module Input_routines).", shown);
      FatalStop();
    }
  } else {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A)",
              "Error: the value of the composition mode (indicating",
              "salinity, species molality or amount content input), which", "must be 1, 2, or 3, has a value of ",
              iInputType, ". Stop in routine", "ReadInputData (module Input_routines).");
    FatalStop();
  }
  // This test serves all input types. A temperature given as a null is still the 0 set at the
  // start and is judged here like any other value.
  if (T < TempMin || T > TempMax) {
    IO::write(iMsgUnit, "(/, 1X, A, E10.3, A, I0, A, /, 1X, A, F6.2, A, /, 1X, F6.2, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
              "Error: the temperature ", T, " K on line ", iCount, " of the",
              "input data is outside the permitted range of ", TempMin, " to ", TempMax,
              " K. (Previous problems, if any, have been processed",
              "successfully.) The line is printed below. Stop in routine", "ReadInputData (module Input_routines).",
              shown);
    FatalStop();
  }
  // Amount contents are per kg of solution, while the arrays must leave this routine holding
  // molalities per kg of water, as the other two input types give them.
  if (iInputType == 2) {
    // Grams of solutes per kg of solution, W; the rest, 1000 - W, is the water.
    real16 W = 0;
    // Moles per kg of solution times grams per mole gives grams per kg of solution, so neutral
    // species count towards the mass as well as ions.
    for (int64 i = 1; i <= NC; ++i) W += mCat(i) * Tessel_related::CatMolarMass(i);
    for (int64 i = 1; i <= NA; ++i) W += mAn(i) * Tessel_related::AnMolarMass(i);
    for (int64 i = 1; i <= NN; ++i) W += mNeut(i) * Tessel_related::NeutMolarMass(i);
    // No water is left at W >= 1000 g: the conversion would divide by zero or turn negative.
    if (!(W < 1000)) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, ES11.4, A, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
                "Error: the amount contents on line ", iCount, " of the input data give a mass of",
                "solutes of ", W, " g per kg of solution, which is not less than 1000 g, so",
                "that no water is left and the composition cannot be converted to",
                "molalities. (Previous problems, if any, have been processed",
                "successfully.) The line is printed below. Stop in routine", "ReadInputData (module Input_routines).",
                shown);
      FatalStop();
    }
    // One kg of solution holds 1000 - W grams of water, so each amount is divided by that mass in
    // kg. With W = 200 the factor is 1000 / 800 = 1.25, and an amount content of 0.4 becomes a
    // molality of 0.5.
    const real16 f = 1000 / (1000 - W);
    bool lBad = false;
    // The scaling happens inside the comparison, so that comparison must stay to the left of "||
    // lBad". With the operands swapped, the first molality above the limit would leave all later
    // ones unscaled.
    for (int64 i = 1; i <= NC; ++i) lBad = (mCat(i) *= f) > ConcMax || lBad;
    for (int64 i = 1; i <= NA; ++i) lBad = (mAn(i) *= f) > ConcMax || lBad;
    for (int64 i = 1; i <= NN; ++i) lBad = (mNeut(i) *= f) > ConcMax || lBad;
    // The limit holds for the molalities the amounts stand for, not only for the amounts.
    if (lBad) ConcentrationRangeStop(iCount, shown);
  } else if (iInputType == 3) {
    // The three arrays are filled completely from the salinity, so nothing has to be cleared
    // before the call.
    SeawaterFromSalinity(Salinity, mCat, mAn, mNeut);
  }
}

void SeawaterFromSalinity(real16 S, Array1<real16>& mCat, Array1<real16>& mAn, Array1<real16>& mNeut) {
  // SR: reference-composition salinity [g solutes per kg solution]; f scales the molalities of
  // salinity 35 (per kg of water) to SR, so f = 1 at S = 35.
  const real16 SR = S * SalinityRefFactor;
  // The first part scales the solutes per kg of solution, and the second allows for the change in
  // the mass of water. At S = 17.5, SR is 17.58252, the first part is 0.5, the second 964.83496 /
  // 982.41748, and f is about 0.4911, a little less than half. SR must stay below 1000, or the
  // divisor becomes zero or negative.
  const real16 f = (SR / SalinityRef) * WaterRef / (1000 - SR);
  // Every species is cleared first, so one that is in the chemical system but not in the seawater
  // tables ends up as 0.
  mCat.fill(0);
  mAn.fill(0);
  mNeut.fill(0);
  // The stored positions turn the order of the table into that of the chemical system. They must
  // have been set by PositionSeawaterSpecies, which stops the run if one of them is 0.
  for (int64 i = 1; i <= 9; ++i) mCat(iSeawaterCat(i)) = SeawaterCat(i).m35 * f;
  for (int64 i = 1; i <= 9; ++i) mAn(iSeawaterAn(i)) = SeawaterAn(i).m35 * f;
  for (int64 i = 1; i <= 6; ++i) mNeut(iSeawaterNeut(i)) = SeawaterNeut(i).m35 * f;
}

void PositionSeawaterSpecies() {
  // The names are collected over all three groups before stopping, so one run reports every
  // missing species. The views point into the constant tables and stay valid.
  std::vector<std::string_view> missing;
  for (int64 i = 1; i <= 9; ++i) {
    // The second argument selects the group searched: 1 for cations, 2 for anions, 3 for neutral
    // species. A result of 0 is taken as not found.
    iSeawaterCat(i) = Utility_routines::getSpeciesByName(SeawaterCat(i).Name, 1);
    if (iSeawaterCat(i) == 0) missing.push_back(SeawaterCat(i).Name);
  }
  for (int64 i = 1; i <= 9; ++i) {
    iSeawaterAn(i) = Utility_routines::getSpeciesByName(SeawaterAn(i).Name, 2);
    if (iSeawaterAn(i) == 0) missing.push_back(SeawaterAn(i).Name);
  }
  for (int64 i = 1; i <= 6; ++i) {
    iSeawaterNeut(i) = Utility_routines::getSpeciesByName(SeawaterNeut(i).Name, 3);
    if (iSeawaterNeut(i) == 0) missing.push_back(SeawaterNeut(i).Name);
  }
  if (missing.empty()) return;
  IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A)",
            "Error: one or more of the species in the model of standard",
            "seawater has not been found in the current chemical system.",
            "This should not occur when salinity is the input",
            "composition variable. Missing species are listed below. Stop",
            "in routine PositionSeawaterSpecies (module Input_routines).");
  // The first name is written separately because its format adds a blank line before the list. The
  // list is not empty here, so front() is valid.
  IO::write(iMsgUnit, "(/, 1X, A)", missing.front());
  for (size_t i = 1; i < missing.size(); ++i) IO::write(iMsgUnit, "(1X, A)", missing[i]);
  FatalStop();
}

void ChargeBalance(Array1<real16>& mCat, Array1<real16>& mAn, bool& lFail, bool lRestore) {
  using Tessel_related::NA;
  using Tessel_related::NC;
  // Set at the start, so that every early return for a balanced or empty system reports success.
  lFail = false;
  if (NC == 0 && NA == 0) return;
  // Sums of molality times charge magnitude.
  real16 SumC = 0, SumA = 0;
  for (int64 i = 1; i <= NC; ++i) SumC += Tessel_related::CatCHRG(i) * mCat(i);
  for (int64 i = 1; i <= NA; ++i) SumA += Tessel_related::AnCHRG(i) * mAn(i);
  // A negative sum has to be ruled out before the division below. With both sums at least 0 and
  // not both 0, the mean is greater than 0.
  if (SumC < 0 || SumA < 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, ES11.4, A, ES11.4, A, /, 1X, A, /, 1X, A)",
              "Error: the sum of molality * charge magnitude for either", "the cations (", SumC,
              ") or the anions (", SumA, ") is less", "zero. The input is invalid. Stop in routine ChargeBalance",
              "(module Input_routines).");
    FatalStop();
  }
  // Nothing charged at all (both sums exactly zero) is balanced.
  if (SumC == 0 && SumA == 0) return;
  // Imbalance relative to the mean charge sum.
  const real16 r = (SumC - SumA) / (0.5Q * (SumC + SumA));
  // An imbalance beyond the tolerance is left to the caller, and the molalities stay as they were
  // even when lRestore is set.
  if (abs(r) > ChargeBalanceTol) {
    lFail = true;
    return;
  }
  if (!lRestore) return;
  // The side with more charge is scaled down to the other, so no molality is raised. With SumC =
  // 0.99 and SumA = 1.01 the anions are multiplied by about 0.9802 and their sum becomes 0.99. The
  // divisor is the larger sum, so it is greater than 0.
  if (r < 0) {
    const real16 f = SumC / SumA;
    for (int64 i = 1; i <= NA; ++i) mAn(i) *= f;
  } else {
    // This branch also takes r = 0, where the factor is 1 and nothing changes.
    const real16 f = SumA / SumC;
    for (int64 i = 1; i <= NC; ++i) mCat(i) *= f;
  }
}

// Only the first character counts, so a line with a blank before "#" or "!" is not a comment by
// this test. The check for an empty line must come before Line[0].
bool isCommentLine(std::string_view Line) { return !Line.empty() && (Line[0] == '#' || Line[0] == '!'); }

bool isEndOfData(std::string_view Line) {
  // The words may stand anywhere on the line but must be in lower case. A comment line that
  // contains them, such as "# end of data", does not end the data.
  return !isCommentLine(Line) && Line.find("end of data") != std::string_view::npos;
}

} // namespace Input_routines

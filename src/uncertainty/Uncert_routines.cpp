// Uncert_routines.cpp
#include "uncertainty/Uncert_routines.hpp"

#include <algorithm>
#include <vector>

#include "core/CreateArray_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/Files_routines.hpp"
#include "core/GeneralRead_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace Uncert_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iCovMatrixUnit;
using FatalStop_routines::iUncertMstUnit;
using GeneralRead_routines::ReadLine;
using Strings_routines::fitField;
using Strings_routines::padField;
using Strings_routines::trimmed;

const FixedArray<ParamTypeName, 27> ParamTypeNames = {{
    {"BC", 2, {1, 2, 0}},
    {"THETA_CC", 2, {1, 1, 0}},
    {"PSI_CCA", 3, {1, 1, 2}},
    {"THETA_AA", 2, {2, 2, 0}},
    {"PSI_AAC", 3, {2, 2, 1}},
    {"LAMBDA_N2", 1, {3, 0, 0}},
    {"MU_N3", 1, {3, 0, 0}},
    {"LAMBDA_NN", 2, {3, 3, 0}},
    {"LAMBDA_NC", 2, {3, 1, 0}},
    {"LAMBDA_NA", 2, {3, 2, 0}},
    {"ETA_NCA", 3, {3, 1, 2}},
    {"LAMBDASTAR_NC", 2, {3, 1, 0}},
    {"LAMBDASTAR_NA", 2, {3, 2, 0}},
    {"LAMBDASTAR_N2", 1, {3, 0, 0}},
    {"MU_N2N", 2, {3, 3, 0}},
    {"MU_NNN", 3, {3, 3, 3}},
    {"MU_N2C", 2, {3, 1, 0}},
    {"MU_NNC", 3, {3, 3, 1}},
    {"MU_N2A", 2, {3, 2, 0}},
    {"MU_NNA", 3, {3, 3, 2}},
    {"NU_NC2", 2, {3, 1, 0}},
    {"NU_NCC", 3, {3, 1, 1}},
    {"NU_NA2", 2, {3, 2, 0}},
    {"NU_NAA", 3, {3, 2, 2}},
    {"LNKEQL_C", 1, {1, 0, 0}},
    {"LNKEQL_A", 1, {2, 0, 0}},
    {"LNKEQL_N", 1, {3, 0, 0}},
}};

int64 nRowsOf(const UncertEntry& e) { return e.iParamType == 1 ? 5 : 1; }

namespace {

constexpr std::string_view FileName = "Uncert.mst";

//! How many leading characters of a faulty line the messages show.
constexpr int64 nShown = 50;

bool startsWith(std::string_view Line, std::string_view Word) { return Line.substr(0, Word.size()) == Word; }

//! The text after the first ":" of Line, or the whole line when it has none.
std::string_view afterColon(std::string_view Line) {
  const size_t c = Line.find(':');
  return c == std::string_view::npos ? Line : Line.substr(c + 1);
}


//! The first 50 characters of Line without their trailing blanks (the line's head).
std::string head(std::string_view Line) { return fitField(Line, nShown); }

//! A directory or file name as this platform writes it: every "\" becomes "/".
std::string SlashPath(std::string_view Path) {
  std::string s(Path);
  for (char& ch : s)
    if (ch == '\\') ch = '/';
  return s;
}

//! Reads one value of a free-format list from Text. A null value or a "/" leaves a target as it
//! was, so the read is made from two different starting values: a value is found only when both
//! reads give it. Returns the status of the read; lFound tells whether a value was there.
template <typename T>
int64 readOneValue(std::string_view Text, T& v, const T& other, bool& lFound) {
  T a = v, b = other;
  const int64 ios = IO::readList(Text, a);
  if (ios != 0) {
    lFound = false;
    return ios;
  }
  IO::readList(Text, b);
  lFound = !(a == v && b == other);
  if (lFound) v = a;
  return 0;
}

// ----- ReadMaster ------------------------------------------------------------------------------

//! The end of the file where a line was expected: the file was cut short. Where says what was
//! being read ("before the start of section 3").
[[noreturn]] void endOfFile(int64 LineNo, std::string_view Where, std::string_view Routine = "ReadMaster") {
  IO::write(iUncertUnit, "(/, 1X, 3A, I0, /, 1X, 2A, /, 1X, 2A)", "Error: the end of file ", FileName,
            " was reached at line ", LineNo, Where, ". Stop in routine", Routine, " (module Uncert_routines).");
  FatalStop();
}

//! The next significant line of sections 1 to 4; the end of the file is fatal.
void nextLine(std::string& Line, int64& LineNo, std::string_view Where, bool lUpper = true) {
  int64 iEnd = 0;
  ReadLine(Line, MstLineLength, LineNo, iUncertMstUnit, FileName, &iEnd, lUpper);
  if (iEnd != 0) endOfFile(LineNo, Where);
}

//! The next significant line, which must open section iSection with "n."; any other is fatal.
void nextSection(std::string& Line, int64& LineNo, int64 iSection) {
  nextLine(Line, LineNo, "before the start of section " + std::to_string(iSection));
  const std::string marker = std::to_string(iSection) + ".";
  if (startsWith(Line, marker)) return;
  IO::write(iUncertUnit, "(/, 1X, A, I0, A, /, 1X, 3A, /, 1X, A, /, 1X, A, /, /, 1X, 3A)",
            "Error: the expected section number (", iSection, ") has not been", "found in file ", FileName,
            " on the current line. This should not", "occur. Stop in routine ReadMaster (module Uncert_Routines).",
            "The first 50 chars of Line are printed below:", "\"", padField(Line, nShown), "\"");
  FatalStop();
}

//! A value of section 2 or 4 that cannot be read.
[[noreturn]] void valueFailure(std::string_view Name, std::string_view Marker, int64 LineNo) {
  IO::write(iUncertUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, 7A, /, 1X, I0, A)",
            "Error: there has been a read failure or end-of-line error", "when trying to read the value of ", Name,
            " from the line", "beginning ", "\"", Marker, "\"", " in file ", FileName, ". The line number is", LineNo,
            ". Stop in routine ReadMaster (module Uncert_routines).");
  FatalStop();
}

//! Longest directory of the matrix files (PathBaeCovmx) and longest interaction type.
constexpr size_t PathLength = 200;
constexpr size_t InteractionLength = 30;

//! A name longer than the field it goes into, which would be cut short to another name.
[[noreturn]] void nameTooLong(std::string_view Name, int64 LineNo, size_t Length, size_t FieldLength,
                              std::string_view Routine) {
  IO::write(iUncertUnit, "(/, 1X, 3A, I0, 3A, /, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, 3A)", "Error: the ", Name,
            " on line ", LineNo, " of file ", FileName, " is", "too long: it has ", static_cast<int64>(Length),
            " characters, and only ", static_cast<int64>(FieldLength), " can be read,",
            "so that it would be cut short and name another place.", "Stop in routine ", Routine,
            " (module Uncert_routines).");
  FatalStop();
}

//! The directory of the matrix files that the line of section 4 gives after its ":", ending in
//! "/"; empty when it gives none. Length receives the length of the name written there.
std::string matrixDirectory(std::string_view Line, size_t& Length) {
  const size_t c = Line.find(':');
  const size_t afterC = c == std::string_view::npos ? 0 : c + 1;
  Length = 0;
  if (Line.size() <= afterC) return {};
  std::string dir(Line.substr(afterC));
  dir.erase(0, std::min(dir.find_first_not_of(' '), dir.size()));
  dir = SlashPath(trimmed(dir));
  Length = dir.size();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

//! The closing lines of the messages of ReadOption and ReadListNames: an empty line and the
//! quoted head of the line.
void writeQuotedHead(std::string_view Line) { IO::write(iUncertUnit, "(/, 1X, 3A)", "\"", head(Line), "\""); }

// ----- ReadParamsFiles -------------------------------------------------------------------------

//! The closing lines of several section-5 messages: the first 50 characters of the line, with
//! their trailing blanks, quoted after an empty line.
void writeQuotedLine50(std::string_view Line) {
  IO::write(iUncertUnit, "(1X, A, /, 1X, A, /, /, 1X, 3A)", "ReadParamsFiles (module Uncert_routines). The first 50",
            "characters of the line are given below:", "\"", padField(Line, nShown), "\"");
}

//! The directory of the matrix files that an "Interaction:" line of section 5 gives, in PathBae;
//! false when the line gives no interaction type. Length receives the length of the type.
bool interactionDir(std::string_view PathBae, std::string_view Line, std::string& Dir, size_t& Length) {
  std::string InteractionType;
  bool lFound = false;
  Length = 0;
  if (readOneValue(afterColon(Line), InteractionType, std::string(1, '\x01'), lFound) != 0 || !lFound ||
      trimmed(InteractionType).empty())
    return false;
  InteractionType = trimmed(InteractionType);
  Length = InteractionType.size();
  Dir = std::string(trimmed(PathBae)) + SlashPath(InteractionType) + "/";
  return true;
}

//! The matrix file that a data line of section 5 names between apostrophes, in directory Dir;
//! empty when it names none.
std::string quotedFile(std::string_view Dir, std::string_view Line) {
  const size_t q1 = Line.find('\'');
  const size_t q2 = q1 == std::string_view::npos ? std::string_view::npos : Line.find('\'', q1 + 1);
  if (q2 == std::string_view::npos || trimmed(Line.substr(q1 + 1, q2 - q1 - 1)).empty()) return {};
  return std::string(Dir) + SlashPath(Line.substr(q1 + 1, q2 - q1 - 1));
}

//! A table of section 5 would overflow: more parameters, files or rows than it holds.
[[noreturn]] void tooMany(std::string_view What, int64 Limit, int64 LineNo) {
  IO::write(iUncertUnit, "(/, 1X, A, I0, 4A, /, 1X, A, I0, A, /, 1X, A)", "Error: more than ", Limit, " ", What,
            " have been given in section 5 of file ", FileName, "(the limit is reached on line ", LineNo,
            "). Stop in routine ReadParamsFiles", "(module Uncert_routines).");
  FatalStop();
}

//! getParamType: the parameter-type name that stands furthest left in the text before the first
//! apostrophe of the working copy (of two at one place, the earlier in the table).
void getParamType(std::string_view Work, int64& iParamType, FixedArray<int64, 3>& iType, int64& nSpecies) {
  const std::string_view text = Work.substr(0, std::min(Work.find('\''), Work.size()));
  iParamType = 0;
  size_t best = std::string_view::npos;
  for (int64 i = 1; i <= 27; ++i) {
    const size_t at = text.find(ParamTypeNames(i).Name);
    if (at != std::string_view::npos && (best == std::string_view::npos || at < best)) {
      best = at;
      iParamType = i;
    }
  }
  if (iParamType == 0) {
    IO::write(iUncertUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A, /, 1X, A, /, /, 1X, 3A)",
              "Failed to find a parameter name in the following line or", "substring read from the ", FileName,
              " file. Stop in routine", "getParamType (module Uncert_routines). The line or substring",
              "is printed below:", "\"", trimmed(Work), "\"");
    FatalStop();
  }
  const ParamTypeName& p = ParamTypeNames(iParamType);
  nSpecies = p.nSpecies;
  for (int64 j = 1; j <= 3; ++j) iType(j) = p.iType[j - 1];
}

//! The label of an entry: the type's name and the names of its species, as THETA_CC(H,NA).
std::string entryLabel(const UncertEntry& e, const NameList& CatNames, const NameList& AnNames,
                       const NameList& NeutNames);

//! Two species of one type stand in the order of section 1, so that a parameter is written the
//! way the sensitivity rows number it (like species with increasing numbers).
bool inSectionOrder(const UncertEntry& e) {
  const auto& t = e.iType;
  const auto& n = e.iSpecies;
  if (e.nSpecies == 2) return t(1) != t(2) || n(1) < n(2);
  if (e.nSpecies == 3) {
    // A triplet of one type (mu_nnn) is numbered with all three increasing.
    if (t(1) == t(2) && t(2) == t(3)) return n(1) < n(2) && n(2) < n(3);
    if (t(1) == t(2)) return n(1) < n(2);
    if (t(2) == t(3)) return n(2) < n(3);
  }
  return true;
}

} // namespace

std::string ToUpper(std::string_view Text) { return Strings_routines::UpperCase(Text); }

// ----- Sections 1 to 4 --------------------------------------------------------------------------

void ReadMaster(int64& LineNo, int64& nSolutions, int64& nCat, int64& nAn, int64& nNeut, NameList& CatNames,
                NameList& AnNames, NameList& NeutNames, bool& lSpecialOut, bool& lSeawaterOut,
                bool& lASWbufferOut, FixedArray<int64, 6>& nListNamesOut, FixedArray<NameList, 6>& ListNamesOut,
                bool& lOption10Out, bool& lOption11Out, std::string& PathBaeCovmxOut) {
  LineNo = 0;
  nSolutions = 0;
  nCat = nAn = nNeut = 0;
  CatNames = AnNames = NeutNames = NameList();
  lSpecialOut = lSeawaterOut = lASWbufferOut = lOption10Out = lOption11Out = false;
  nListNamesOut = FixedArray<int64, 6>();
  ListNamesOut = FixedArray<NameList, 6>();
  PathBaeCovmxOut.clear();

  std::string Line;
  nextSection(Line, LineNo, 1);
  ReadSystemComp(LineNo, nCat, nAn, nNeut, CatNames, AnNames, NeutNames);

  nextSection(Line, LineNo, 2);
  bool lFound = false;
  if (readOneValue(afterColon(Line), nSolutions, int64{1}, lFound) != 0 || !lFound)
    valueFailure("nSolutions", "2.", LineNo);

  nextSection(Line, LineNo, 3);
  // From here to the end of section 3 the end of the file is the line reader's own failure.
  const std::string_view inSection3 = "while reading section 3, which has 11 lines";
  auto optionLine = [&](bool& lOption) {
    nextLine(Line, LineNo, inSection3);
    ReadOption(Line, lOption);
  };
  optionLine(lSpecialOut);
  optionLine(lSeawaterOut);
  optionLine(lASWbufferOut);
  if (int(lSpecialOut) + int(lSeawaterOut) + int(lASWbufferOut) > 1) {
    IO::write(iUncertUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A, /, 1X, A)",
              "Error: no more than one of the \"special\", \"seawater\", or",
              "\"ASWbuffer\" options in section (3) of file ", FileName, " can",
              "be selected. Stop in routine ReadMaster (module", "Uncert_routines).");
    FatalStop();
  }
  for (int64 i = 1; i <= 6; ++i) {
    nextLine(Line, LineNo, inSection3);
    ReadListNames(Line, ListNamesOut(i), nListNamesOut(i));
  }
  optionLine(lOption10Out);
  optionLine(lOption11Out);

  nextSection(Line, LineNo, 4);
  nextLine(Line, LineNo, "while reading section 4, before its directory line", false);
  size_t Length = 0;
  PathBaeCovmxOut = matrixDirectory(Line, Length);  // none: the directory of Uncert.mst
  if (Length > PathLength) nameTooLong("directory PathBaeCovmx", LineNo, Length, PathLength, "ReadMaster");
}

void ReadSystemComp(int64& LineNo, int64& nCat, int64& nAn, int64& nNeut, NameList& CatNames, NameList& AnNames,
                    NameList& NeutNames) {
  CatNames = AnNames = NeutNames = NameList();
  struct Kind {
    std::string_view Marker, Shown, Word;
    int64& n;
    NameList& Names;
  };
  Kind kinds[] = {{"CATIONS:", "Cations:", "cations", nCat, CatNames},
                  {"ANIONS:", "Anions:", "anions", nAn, AnNames},
                  {"NEUTRALS:", "Neutrals:", "neutrals", nNeut, NeutNames}};
  std::string Line;
  for (Kind& k : kinds) {
    int64 iEnd = 0;
    ReadLine(Line, MstLineLength, LineNo, iUncertMstUnit, FileName, &iEnd);
    if (iEnd != 0) {
      IO::write(iUncertUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, 2A, /, 1X, A)",
                "Error: the end of the file was reached when looking for a", "line of data, in section (1) of file ",
                FileName, ", specifying the", k.Word, " present in solution. Stop in routine ReadSystemComp",
                "(module Uncert_routines).");
      FatalStop();
    }
    if (Line.find(k.Marker) == std::string::npos) {
      IO::write(iUncertUnit, "(/, 1X, 6A, /, 1X, 3A, /, 1X, A)", "Error: failed to find marker ", "\"", k.Shown, "\"",
                " for a row of ", k.Word, "at the expected position in section (1) of file ", FileName, ".",
                "Stop in routine ReadSystemComp (module Uncert_routines).");
      FatalStop();
    }
    auto failure = [&] {
      IO::write(iUncertUnit, "(/, 1X, A, /, 1X, A, I0, 3A, /, 1X, A, I0, 3A, /, 1X, A)",
                "Error: the end of the line was reached, or there was some", "other error, while trying to read ", k.n,
                " ", k.Word, " from section", "(1) (at line ", LineNo, " of file ", FileName, "). Stop in routine",
                "ReadSystemComp (module Uncert_routines).");
      FatalStop();
    };
    const std::string_view text = afterColon(Line);
    k.n = 0;
    if (IO::readList(text, k.n) != 0) failure();
    if (k.n < 0 || k.n > nNamesMax) {
      IO::write(iUncertUnit, "(/, 1X, 3A, I0, A, I0, 2A, /, 1X, A, I0, A, /, 1X, A)", "Error: the number of ", k.Word,
                " (", k.n, ") on line ", LineNo, " of file ", FileName, "is outside the range 0 to ", nNamesMax,
                ". Stop in routine ReadSystemComp", "(module Uncert_routines).");
      FatalStop();
    }
    // The count again, then that many names, in one read.
    std::vector<std::string> names(static_cast<size_t>(k.n));
    std::vector<IO::Target> targets{IO::target(k.n)};
    for (std::string& s : names) targets.push_back(IO::target(s));
    if (IO::readListTargets(text, targets) != 0) failure();
    for (int64 i = 1; i <= k.n; ++i) k.Names(i) = fitField(names[static_cast<size_t>(i - 1)], NameLength);
  }
}

void ReadOption(std::string_view Line, bool& lOption) {
  const size_t c = Line.find(':');
  if (c == std::string_view::npos) {
    IO::write(iUncertUnit, "(1X, 3A, /, 1X, A, /, 1X, A, /, 1X, A)", "Failed to find the ", ":",
              " symbol in an input line", "for a logical (y/n) option. Stop in routine ReadOption",
              "(module Uncert_routines). The first 50 chars of Line are", "printed below:");
    writeQuotedHead(Line);
    FatalStop();
  }
  std::string value;
  const int64 ios = IO::readList(Line.substr(c + 1), value);
  if (ios < 0 || (ios == 0 && value.empty())) {
    IO::write(iUncertUnit, "(1X, A, /, 1X, A, /, 1X, A, /, 1X, A)", "End-of-line encountered when reading a character",
              "indicating the value of an option (y/n). Stop in routine",
              "routine ReadOption (module Uncert_routines). The first 50", "chars of Line are printed below:");
    writeQuotedHead(Line);
    FatalStop();
  }
  if (ios > 0) {
    IO::write(iUncertUnit, "(1X, A, /, 1X, A, /, 1X, A, /, 1X, A)", "Failure while trying to read a character",
              "indicating the value of an option (y/n). Stop in routine",
              "ReadOption (module Uncert_routines). The first 50 chars of", "Line are printed below:");
    writeQuotedHead(Line);
    FatalStop();
  }
  if (value[0] == 'Y' || value[0] == 'N') {
    lOption = value[0] == 'Y';
    return;
  }
  IO::write(iUncertUnit, "(1X, 2A, /, 1X, A, /, 1X, A, /, 1X, A)", "Failed to find either of the symbols ", "y or n",
            "in an input line for options. Stop in routine ReadOption",
            "(module Uncert_routines). The first 50 chars of Line are", "printed below:");
  writeQuotedHead(Line);
  FatalStop();
}

void ReadListNames(std::string_view LineIn, NameList& Names, int64& nNames) {
  const std::string Line = ToUpper(LineIn);
  Names = NameList();
  nNames = 0;
  const size_t c = Line.find(':');
  if (c == std::string::npos) {
    IO::write(iUncertUnit, "(1X, 3A, /, 1X, A, /, 1X, A)", "Failed to find the ", ":", " symbol in the input line.",
              "Stop in routine ReadListNames (module Uncert_routines). The",
              "first 50 chars of Line are printed below:");
    writeQuotedHead(Line);
    FatalStop();
  }
  const std::string_view text = std::string_view(Line).substr(c + 1);
  // Reads 1, 2, 3, ... names until the line ends before the k-th; a name that the read leaves
  // unset (after a "/") ends the list as well.
  std::vector<std::string> names;
  std::vector<IO::Target> targets;
  const std::string unset(1, '\x01');
  for (int64 k = 1;; ++k) {
    names.assign(static_cast<size_t>(k), unset);
    targets.clear();
    for (std::string& s : names) targets.push_back(IO::target(s));
    const int64 ios = IO::readListTargets(text, targets);
    if (ios < 0 || (ios == 0 && names.back() == unset)) break;
    if (ios > 0) {
      IO::write(iUncertUnit, "(1X, A, I0, A, /, 1X, A, /, 1X, A)", "Failed to read values from section ", int64{3},
                ". Stop in", "routine ReadListNames (module Uncert_routines). The first 50",
                "chars of Line are printed below:");
      writeQuotedHead(Line);
      FatalStop();
    }
    if (k > nNamesMax) {
      IO::write(iUncertUnit, "(1X, A, I0, A, /, 1X, A, I0, 3A, /, 1X, A)", "More than ", nNamesMax,
                " names have been given on a line of", "section ", int64{3}, " of file ", FileName,
                ". Stop in routine ReadListNames (module",
                "Uncert_routines). The first 50 chars of Line are printed below:");
      writeQuotedHead(Line);
      FatalStop();
    }
    nNames = k;
  }
  for (int64 i = 1; i <= nNames; ++i) Names(i) = fitField(names[static_cast<size_t>(i - 1)], NameLength);
}

// ----- Section 5 ---------------------------------------------------------------------------------

void ReadParamsFiles(int64& LineNo, const std::string& PathBaeCovmxIn, FixedArray<UncertEntry, nEntriesMax>& Entries,
                     FixedArray<UncertGroup, nGroupsMax>& Groups, int64& nEntries, int64& nGroupsOut, int64 nCat,
                     int64 nAn, int64 nNeut, const NameList& CatNames, const NameList& AnNames,
                     const NameList& NeutNames) {
  Entries = FixedArray<UncertEntry, nEntriesMax>();
  Groups = FixedArray<UncertGroup, nGroupsMax>();
  nEntries = 0;
  nGroupsOut = 0;

  std::string Line;
  int64 iEnd = 0;
  ReadLine(Line, ParamsLineLength, LineNo, iUncertMstUnit, FileName, &iEnd);
  if (iEnd != 0) endOfFile(LineNo, "before the start of section 5", "ReadParamsFiles");
  if (!startsWith(Line, "5.")) {
    IO::write(iUncertUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, /, 1X, 3A)",
              "Failed to find the start of section ", int64{5}, " of the mst file.",
              "Stop in routine ReadParamsFiles (module Uncert_routines).", "The line is printed below:", "\"",
              trimmed(Line), "\"");
    FatalStop();
  }

  std::string CurrentDir;
  bool lHaveDir = false;
  int64 nRows = 0;
  for (;;) {
    ++LineNo;
    size_t length = 0;
    const int64 ios = IO::readRecord(iUncertMstUnit, Line, static_cast<size_t>(ParamsLineLength), &length);
    if (ios < 0) {
      // Without its "END" line the section is incomplete: the file was cut short.
      IO::write(iUncertUnit, "(/, 1X, 3A, I0, /, 1X, 5A, /, 1X, A)", "Error: the end of file ", FileName,
                " was reached at line ", LineNo, "while reading section 5, before its ", "\"", "END", "\"",
                " line. Stop in routine", "ReadParamsFiles (module Uncert_routines).");
      FatalStop();
    }
    if (ios == IO::StatusEndlessRecord)
      GeneralRead_routines::EndlessLineStop(iUncertUnit, FileName, LineNo, IO::PassLimit,
                                            "routine ReadParamsFiles (module Uncert_routines)");
    if (ios > 0 && ios != IO::StatusLongRecord) {
      IO::write(iUncertUnit, "(/, 1X, A, I0, 3A, I0, A, /, 1X, A)", "Error: failed to read line ", LineNo, " of file ",
                FileName, " (IOSTAT = ", ios, ").", "Stop in routine ReadParamsFiles (module Uncert_routines).");
      FatalStop();
    }
    Line.erase(0, std::min(Line.find_first_not_of(' '), Line.size()));
    if (trimmed(Line).empty() || Line[0] == '#') continue;
    if (ios == IO::StatusLongRecord)
      GeneralRead_routines::LongLineStop(iUncertUnit, FileName, LineNo, static_cast<int64>(length), ParamsLineLength,
                                         "routine ReadParamsFiles (module Uncert_routines)");
    if (startsWith(Line, "END")) break;

    if (Line.find("Interaction:") != std::string::npos) {
      size_t Length = 0;
      if (!interactionDir(PathBaeCovmxIn, Line, CurrentDir, Length)) {
        IO::write(iUncertUnit, "(/, 1X, A, /, 1X, A, I0, 3A)",
                  "Error: unable to read the interaction type for the next set", "of covariances on line ", LineNo,
                  " of file ", FileName, ". Stop in routine");
        writeQuotedLine50(Line);
        FatalStop();
      }
      if (Length > InteractionLength)
        nameTooLong("interaction type", LineNo, Length, InteractionLength, "ReadParamsFiles");
      lHaveDir = true;
      continue;
    }

    // A data line: the number of parameters, the parameters, the file name in apostrophes.
    std::string Work = ToUpper(Line);
    for (char& ch : Work)
      if (ch == ',') ch = ' ';
    int64 nParams = 0;
    bool lFound = false;
    if (readOneValue(Work, nParams, int64{1}, lFound) != 0 || !lFound) {
      IO::write(iUncertUnit, "(/, 1X, A, /, 1X, A, I0, 3A)", "Error: unable to read an integer value for the number of",
                "items on line ", LineNo, " of file ", FileName, ". Stop in routine");
      writeQuotedLine50(Line);
      FatalStop();
    }
    // Refused before anything is added, so that the groups read so far stay as they are.
    if (nParams <= 0) {
      IO::write(iUncertUnit, "(/, 1X, A, I0, A, I0, 2A, /, 1X, A, /, 1X, A)", "Error: the number of items (", nParams,
                ") on line ", LineNo, " of file ", FileName,
                "is not positive: a data line must name at least one parameter", "and its covariance matrix file. Stop in routine");
      writeQuotedLine50(Line);
      FatalStop();
    }
    if (!lHaveDir) {
      IO::write(iUncertUnit, "(/, 1X, A, I0, 3A, /, 1X, 5A)", "Error: line ", LineNo, " of file ", FileName,
                " names a covariance matrix file", "before any ", "\"", "Interaction:", "\"",
                " line has given its directory. Stop in routine");
      writeQuotedLine50(Line);
      FatalStop();
    }
    const std::string MatrixFile = quotedFile(CurrentDir, Line);
    if (MatrixFile.empty()) {
      IO::write(iUncertUnit, "(/, 1X, A, /, 1X, A, I0, 3A)", "Error: no covariance matrix file name between apostrophes",
                "has been found on line ", LineNo, " of file ", FileName, ". Stop in routine");
      writeQuotedLine50(Line);
      FatalStop();
    }

    if (nGroupsOut == nGroupsMax) tooMany("covariance matrix files", nGroupsMax, LineNo);
    UncertGroup& g = Groups(++nGroupsOut);
    for (int64 p = 1; p <= nParams; ++p) {
      UncertEntry e;
      getParamType(Work, e.iParamType, e.iType, e.nSpecies);

      const size_t open = Work.find('('), close = Work.find(')');
      std::string_view inside;
      if (open != std::string::npos && close != std::string::npos && close > open)
        inside = std::string_view(Work).substr(open + 1, close - open - 1);
      FixedArray<std::string, 3> Names;
      std::vector<IO::Target> targets;
      const std::string unset(1, '\x01');
      for (int64 j = 1; j <= e.nSpecies; ++j) {
        Names(j) = unset;
        targets.push_back(IO::target(Names(j)));
      }
      const int64 iosNames = IO::readListTargets(inside, targets);
      bool lAll = iosNames == 0;
      for (int64 j = 1; j <= e.nSpecies; ++j) lAll = lAll && Names(j) != unset;
      if (!lAll) {
        IO::write(iUncertUnit, "(/, 1X, A, I0, A, /, 1X, A, /, /, 1X, 3A)", "Failed to read one of ", e.nSpecies,
                  " species names from a line in", "in section 5. The line is printed below:", "\"", trimmed(Line),
                  "\"");
        FatalStop();
      }
      for (int64 j = 1; j <= e.nSpecies; ++j) Names(j) = fitField(Names(j), NameLength);

      getSpeciesNumbers(e.iType, e.iSpecies, Names, e.nSpecies, nCat, nAn, nNeut, CatNames, AnNames, NeutNames);

      if (!inSectionOrder(e)) {
        IO::write(iUncertUnit, "(/, 1X, A, 6(/, 1X, A), /, /, 1X, 3A)",
                  "Error: the order of species (of the same type) appears to",
                  "be incorrect this parameter. Species of the same type must",
                  "appear in the parameters in section 5 in the same order as",
                  "in section 1. For example, if cations H and Na are in that",
                  "order in section 1, then theta_cc for these cations must be",
                  "specified as theta_cc(H,Na) and *not* theta_cc(Na,H). The", "line is printed below:", "\"",
                  trimmed(Line), "\"");
        FatalStop();
      }
      // A parameter given twice would have its uncertainty counted twice.
      for (int64 k = 1; k <= nEntries; ++k) {
        const UncertEntry& o = Entries(k);
        if (o.iParamType == e.iParamType && o.iSpecies(1) == e.iSpecies(1) && o.iSpecies(2) == e.iSpecies(2) &&
            o.iSpecies(3) == e.iSpecies(3)) {
          IO::write(iUncertUnit, "(/, 1X, 3A, I0, 2A, /, 1X, A, /, 1X, A, /, 1X, A)", "Error: the parameter ",
                    entryLabel(e, CatNames, AnNames, NeutNames), " on line ", LineNo, " of file ", FileName,
                    "has already been given in section 5. Each parameter may be",
                    "named only once, or its uncertainty would be counted twice.",
                    "Stop in routine ReadParamsFiles (module Uncert_routines).");
          FatalStop();
        }
      }
      if (nEntries == nEntriesMax) tooMany("parameters", nEntriesMax, LineNo);
      const int64 nEntryRows = nRowsOf(e);
      if (nRows + nEntryRows > nRowsMax) tooMany("rows of the covariance matrix", nRowsMax, LineNo);
      nRows += nEntryRows;
      e.iGroup = nGroupsOut;
      Entries(++nEntries) = e;
      if (e.iParamType == 1)
        ++g.nBCEntries;
      else
        ++g.nOtherEntries;

      Work = close == std::string::npos ? std::string() : Work.substr(close + 1);
    }
    g.FileName = MatrixFile;
  }
}

void getSpeciesNumbers(const FixedArray<int64, 3>& iType, FixedArray<int64, 3>& iSpecies,
                       const FixedArray<std::string, 3>& Names, int64 nSpecies, int64 nCat, int64 nAn, int64 nNeut,
                       const NameList& CatNames, const NameList& AnNames, const NameList& NeutNames) {
  iSpecies = FixedArray<int64, 3>();
  for (int64 j = 1; j <= nSpecies; ++j) {
    const NameList* list = iType(j) == 1 ? &CatNames : iType(j) == 2 ? &AnNames : iType(j) == 3 ? &NeutNames : nullptr;
    const int64 n = iType(j) == 1 ? nCat : iType(j) == 2 ? nAn : iType(j) == 3 ? nNeut : 0;
    for (int64 i = 1; list && i <= n; ++i)
      if ((*list)(i) == trimmed(Names(j))) {
        iSpecies(j) = i;
        break;
      }
    if (iSpecies(j) == 0) {
      IO::write(iUncertUnit, "(/, 1X, 5A, /, 1X, I0, A, I0, A, /, 1X, A)", "Failed to find species ", "\"",
                trimmed(Names(j)), "\"", " (in a parameter in section", int64{5}, ") in the list given in section ",
                int64{1}, ". Stop in routine", "getSpeciesNumbers (module Uncert_routines).");
      FatalStop();
    }
  }
}

int64 getSpec(std::string_view Name, const NameList& List) {
  for (int64 i = 1; i <= nNamesMax; ++i)
    if (List(i) == trimmed(Name)) return i;
  IO::write(iUncertUnit, "(/, 1X, 5A, /, 1X, A)", "Failed to recognise the species name ", "\"", trimmed(Name), "\"",
            ". Stop in", "routine getSpec.");
  FatalStop();
}

namespace {

//! getName: the name of species number iSpecies of type iType from the list of that type.
const std::string& getName(int64 iType, int64 iSpecies, const NameList& CatNames, const NameList& AnNames,
                           const NameList& NeutNames) {
  if (iType == 1) return CatNames(iSpecies);
  if (iType == 2) return AnNames(iSpecies);
  if (iType == 3) return NeutNames(iSpecies);
  IO::write(iUncertUnit, "(/, 1X, A, I0, A, /, 1X, A)", "Error: species type (", iType,
            ") not recognised. Stop in routine", "getName.");
  FatalStop();
}

std::string entryLabel(const UncertEntry& e, const NameList& CatNames, const NameList& AnNames,
                       const NameList& NeutNames) {
  std::string label(ParamTypeNames(e.iParamType).Name);
  label += "(";
  for (int64 j = 1; j <= e.nSpecies; ++j) {
    label += getName(e.iType(j), e.iSpecies(j), CatNames, AnNames, NeutNames);
    label += j < e.nSpecies ? "," : ")";
  }
  return fitField(label, 50);
}

} // namespace

void AssignRowLabels(int64 nEntries, const FixedArray<UncertEntry, nEntriesMax>& Entries,
                     FixedArray<UncertRow, nRowsMax>& Rows, const NameList& CatNames, const NameList& AnNames,
                     const NameList& NeutNames) {
  Rows = FixedArray<UncertRow, nRowsMax>();
  int64 l = 0;
  for (int64 i = 1; i <= nEntries; ++i) {
    const UncertEntry& e = Entries(i);
    const std::string label = entryLabel(e, CatNames, AnNames, NeutNames);
    for (int64 r = 1; r <= nRowsOf(e); ++r) Rows(++l) = UncertRow{i, e.iGroup, label};
  }
}

namespace {

//! Relative difference below which two entries C(i,j) and C(j,i) count as one covariance: far
//! above the rounding of a matrix written with double precision, far below any asymmetry that
//! changes a standard deviation.
constexpr real16 SymmetryTol = 1e-9Q;
//! Pivots of the semi-definiteness test at or below this fraction of the largest variance count
//! as 0, so that a matrix of rank below its size passes though the rounding of its entries as
//! written (17 digits and more) leaves it indefinite by a trifle.
constexpr real16 DefinitenessTol = 1e-12Q;

//! An entry as the messages show it: in ES11.4, or with a four-digit exponent where that has too
//! few places (near the largest binary128 number).
std::string shownEntry(real16 v) {
  std::string text;
  IO::writeText(text, 11, "(ES11.4)", v);
  if (text.find('*') != std::string::npos) IO::writeText(text, 13, "(ES13.4E4)", v);
  return text;
}

//! Stops at a block of a covariance matrix that no covariance matrix can be: a negative variance,
//! or entries C(i,j) and C(j,i) that differ. Rows and columns counted within the file (from 1).
void checkSymmetric(const Array2<real16>& Matrix, int64 r, int64 m, const std::string& file) {
  for (int64 i = 1; i <= m; ++i) {
    const real16 v = Matrix(r + i - 1, r + i - 1);
    if (!(v >= 0)) {
      IO::write(iUncertUnit, "(/, 1X, 3A, /, 1X, 3A, I0, A, I0, A, /, 1X, A, /, 1X, A)",
                "Error: the covariance matrix in file ", file, " has", "a negative variance (", shownEntry(v),
                ") in row ", i, ", column ", i, ".", "A variance cannot be negative. Stop in routine ReadMatrixFiles",
                "(module Uncert_routines).");
      FatalStop();
    }
  }
  for (int64 i = 1; i <= m; ++i)
    for (int64 j = i + 1; j <= m; ++j) {
      const real16 a = Matrix(r + i - 1, r + j - 1), b = Matrix(r + j - 1, r + i - 1);
      // Relative to the larger entry, or to the variances of the two parameters where the
      // entries are small beside them. Each term fits where their product or sum might not,
      // and the halves keep the difference in range as well.
      const real16 roots = sqrt(Matrix(r + i - 1, r + i - 1)) * sqrt(Matrix(r + j - 1, r + j - 1));
      const real16 scale = std::max({abs(a), abs(b), roots});
      if (abs(0.5Q * a - 0.5Q * b) <= 0.5Q * SymmetryTol * scale) continue;
      IO::write(iUncertUnit, "(/, 1X, 3A, /, 1X, A, I0, A, I0, 3A, /, 1X, A, I0, A, I0, 3A, /, 1X, A)",
                "Error: the covariance matrix in file ", file, " is not", "symmetric: the value in row ", i,
                ", column ", j, " (", shownEntry(a), ") differs from", "the value in row ", j, ", column ", i, " (",
                shownEntry(b), ").", "Stop in routine ReadMatrixFiles (module Uncert_routines).");
      FatalStop();
    }
}

//! Is a symmetric block positive semi-definite? Cholesky factorisation with the largest remaining
//! variance as pivot: once the largest is negligible, what remains must be negligible too.
bool semiDefinite(const Array2<real16>& Matrix, int64 r, int64 m) {
  std::vector<real16> a(static_cast<size_t>(m * m));
  auto at = [&](int64 i, int64 j) -> real16& { return a[static_cast<size_t>((i - 1) * m + (j - 1))]; };
  real16 largest = 0;
  for (int64 i = 1; i <= m; ++i) {
    for (int64 j = 1; j <= m; ++j) at(i, j) = Matrix(r + i - 1, r + j - 1);
    largest = std::max(largest, at(i, i));
  }
  const real16 tol = DefinitenessTol * largest;
  std::vector<bool> done(static_cast<size_t>(m + 1), false);
  for (int64 k = 1; k <= m; ++k) {
    int64 p = 0;
    for (int64 i = 1; i <= m; ++i)
      if (!done[static_cast<size_t>(i)] && (p == 0 || at(i, i) > at(p, p))) p = i;
    if (at(p, p) <= tol) {
      for (int64 i = 1; i <= m; ++i)
        for (int64 j = 1; j <= m; ++j)
          if (!done[static_cast<size_t>(i)] && !done[static_cast<size_t>(j)] && abs(at(i, j)) > tol) return false;
      return true;
    }
    done[static_cast<size_t>(p)] = true;
    for (int64 i = 1; i <= m; ++i)
      for (int64 j = 1; j <= m; ++j)
        if (!done[static_cast<size_t>(i)] && !done[static_cast<size_t>(j)])
          at(i, j) = at(i, j) - at(i, p) * (at(p, j) / at(p, p));
  }
  return true;
}

//! Does a text begin with a number (its first value)?
bool beginsWithNumber(std::string_view Text) {
  std::string first;
  IO::readList(Text, first);
  real16 x = 0;
  return !first.empty() && IO::readList(first, x) == 0;
}

//! Where a covariance-matrix file holds the first number beyond those its matrix takes: on the
//! last line of a row, after its m-th number, or on a line after the m-th row. Empty: nowhere.
struct Surplus {
  std::string What;
  int64 iLine = 0;
};

void warnSurplus(const std::string& file, int64 m, const Surplus& s) {
  IO::write(iUncertUnit, "(/, 1X, 3A, /, 1X, A, I0, A, I0, A, /, 1X, 2A, I0, A)", "Warning: file ", file,
            " holds more numbers", "than its covariance matrix of ", m, " rows and ", m, " columns takes", "(", s.What,
            s.iLine, "); they are not read.");
}

//! An entry that is not 0 but smaller than any number the result files show, or than binary128
//! holds (read as 0), is refused as an input value of BRN.dat is.
[[noreturn]] void tinyEntry(const std::string& file, int64 i, int64 j) {
  IO::write(iUncertUnit, "(/, 1X, 3A, /, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A)",
            "Error: the covariance matrix in file ", file, " holds a value",
            "in row ", i, ", column ", j, " that is not 0 but smaller in magnitude than the",
            "smallest number that the result files can show (1.0E-999).",
            "Enter 0 for a covariance that is 0. Stop in routine ReadMatrixFiles",
            "(module Uncert_routines).");
  FatalStop();
}

} // namespace

void ReadMatrixFiles(Array2<real16>& Matrix, const FixedArray<UncertGroup, nGroupsMax>& Groups, int64 nGroupsIn) {
  Matrix.fill(0);
  int64 r = 1;
  std::vector<IO::Target> targets;
  // A file named for several groups is read once, and each of its opens takes that text: a pipe
  // has no second reading.
  std::vector<IO::FileId> ids;
  for (int64 g = 1; g <= nGroupsIn; ++g) ids.push_back(IO::fileId(std::string(trimmed(Groups(g).FileName))));
  for (int64 g = 1; g <= nGroupsIn; ++g) {
    const std::string file(trimmed(Groups(g).FileName));
    int64 nNamed = 1, nBefore = 0;
    for (int64 k = 1; k <= nGroupsIn; ++k) {
      if (k == g || !IO::sameFile(ids[static_cast<size_t>(k - 1)], ids[static_cast<size_t>(g - 1)])) continue;
      ++(k < g ? nBefore : nNamed);
    }
    if (nBefore == 0 && nNamed > 1) {
      std::string text;
      if (IO::hold(file, text, nNamed) == IO::StatusLongFile)
        Files_routines::LongFileStop(iUncertUnit, file, "routine ReadMatrixFiles (module Uncert_routines)");
    }
    if (const int64 ios = IO::open(iCovMatrixUnit, file, "OLD", "ASIS", nullptr, "READ"); ios > 0) {
      IO::write(iUncertUnit, "(/, 1X, 5A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
                "Failed to open covariance matrix file ", "\"", file, "\"", ".",
                "The path or the file name may be incorrect. The value of", "iFile is ", g,
                ", and the total number of files to be read", "is ", nGroupsIn,
                ". Stop in routine ReadMatrixFiles (module", "Uncert_routines).");
      Files_routines::WriteReason(iUncertUnit, ios);
      FatalStop();
    }
    const int64 m = 5 * Groups(g).nBCEntries + Groups(g).nOtherEntries;
    // Each row is one read that begins on a new record: it may run over several lines, and
    // what follows its m-th number is not read. Numbers left so are looked for in what the
    // reads leave, as the file is read: a pipe can be read only once.
    Surplus surplus;
    int64 iLine = 0;
    for (int64 i = r; i <= r + m - 1; ++i) {
      targets.clear();
      for (int64 j = r; j <= r + m - 1; ++j) targets.push_back(IO::target(Matrix(i, j)));
      IO::ListTail tail;
      const int64 ios = IO::readListUnitTargets(iCovMatrixUnit, targets, &tail);
      if (ios == IO::StatusEndlessRecord)
        GeneralRead_routines::EndlessLineStop(iUncertUnit, file, iLine + tail.nRecords + 1, IO::RecordLimit,
                                              "routine ReadMatrixFiles (module Uncert_routines)");
      if (ios != 0) {
        IO::write(iUncertUnit, "(/, 1X, A, I0, A, I0, /, 1X, 3A, /, 1X, A)",
                  ios < 0 ? "End reached while trying to read " : "Error while trying to read ", m, " rows and ", m,
                  "columns of values from file ", file, ". Stop in routine", "ReadMatrixFiles (module Uncert_routines).");
        FatalStop();
      }
      iLine += tail.nRecords;
      if (tail.iUnderflow > 0) tinyEntry(file, i - r + 1, tail.iUnderflow);
      for (int64 j = r; j <= r + m - 1; ++j)
        if (Matrix(i, j) != 0 && abs(Matrix(i, j)) < Real::ShownMin) tinyEntry(file, i - r + 1, j - r + 1);
      if (surplus.What.empty() && (tail.nRepeatsLeft > 0 || beginsWithNumber(tail.rest)))
        surplus = {"after the last number of row " + std::to_string(i - r + 1) + ", on line ", iLine};
    }
    std::string line;
    while (surplus.What.empty() && IO::readRecord(iCovMatrixUnit, line) == 0) {
      ++iLine;
      if (beginsWithNumber(line)) surplus = {"after its last row, from line ", iLine};
    }
    IO::close(iCovMatrixUnit);
    checkSymmetric(Matrix, r, m, file);
    if (!semiDefinite(Matrix, r, m))
      IO::write(iUncertUnit, "(/, 1X, 3A, /, 1X, A, /, 1X, A, I0, A)", "Warning: the covariance matrix in file ", file,
                " is not", "positive semi-definite, so that a variance computed from it may be negative",
                "(its standard deviation is then given the missing value ", MissingStdDev, ").");
    if (!surplus.What.empty()) warnSurplus(file, m, surplus);
    r += m;
  }
}

// ----- Start-up ---------------------------------------------------------------------------------

#ifndef BRINOVA_UNCERT_ABS_DIR
#define BRINOVA_UNCERT_ABS_DIR ""
#endif
std::string AbsUncertDir = BRINOVA_UNCERT_ABS_DIR;

void UncertStart(int64& nSolutions, NameList& CatNames, NameList& AnNames, NameList& NeutNames, int64& nCat,
                 int64& nAn, int64& nNeut, std::string_view TypePathMst, const std::string* PathMst) {
  const std::string_view type = trimmed(TypePathMst);
  if (type == "ABS") {
    if (AbsUncertDir.empty()) {
      IO::write(iUncertUnit, "(/, 1X, A, /, 1X, A, /, 1X, A)",
                "Error: the value of argument TypePathMst is \"ABS\", but this",
                "build has no directory for it (BRINOVA_UNCERT_ABS_DIR is empty).",
                "Stop in routine UncertStart (module Uncert_routines).");
      FatalStop();
    }
    UncertDir = fitField(AbsUncertDir, 250);
  } else if (type == "SERV") {
    UncertDir.clear();  // the working directory
  } else if (type == "ARG") {
    if (!PathMst) {
      IO::write(iUncertUnit, "(/, 1X, A, /, 1X, A, /, 1X, A)", "Error: optional argument PathMst must be present when the",
                "the value of argument TypePathMst is \"ARG\". Stop in routine", "UncertStart (module Uncert_routines).");
      FatalStop();
    }
    UncertDir = fitField(*PathMst, 250);
  } else if (type == "DEF") {
    UncertDir = "./";
  } else {
    IO::write(iUncertUnit, "(/, 1X, 3A, /, 1X, A, /, 1X, A)", "Error: the value of argument TypePathMst (", type,
              ") has not", "been recognised. Stop in routine UncertStart (module", "Uncert_routines).");
    FatalStop();
  }

  const std::string path = UncertDir + std::string(FileName);
  const int64 ios = IO::open(iUncertMstUnit, path, "OLD", "ASIS", nullptr, "READ");
  if (ios > 0) {
    IO::write(iUncertUnit, "(/, 1X, 3A, /, 1X, A, I0, A, /, 1X, A)", "Error: the file ", path, " could not be opened.",
              "The value of IOSTAT is ", ios, ". Stop in routine UncertStart", "(module Uncert_routines).");
    Files_routines::WriteReason(iUncertUnit, ios);
    FatalStop();
  }

  int64 LineNo = 0;
  ReadMaster(LineNo, nSolutions, nCat, nAn, nNeut, CatNames, AnNames, NeutNames, lSpecial, lSeawater, lASWbuffer,
             nListNames, ListNames, lOption10, lOption11, PathBaeCovmx);
  if (PathBaeCovmx.empty()) PathBaeCovmx = UncertDir;
  ReadParamsFiles(LineNo, PathBaeCovmx, UncertEntries, UncertGroups, nUncertEntries, nGroups, nCat, nAn, nNeut,
                  CatNames, AnNames, NeutNames);
  IO::close(iUncertMstUnit);

  AssignRowLabels(nUncertEntries, UncertEntries, UncertRows, CatNames, AnNames, NeutNames);

  int64 n = 0;
  for (int64 k = 1; k <= nUncertEntries; ++k) n += nRowsOf(UncertEntries(k));
  CreateArray_routines::CreateArray(CMatrix, "CMatrix", n, n);
  ReadMatrixFiles(CMatrix, UncertGroups, nGroups);
}

std::string UncertMstPath(const std::string& PathMst) { return fitField(PathMst, 250) + std::string(FileName); }

std::vector<std::string> MatrixFileNames(std::string_view MstText, const std::string& PathMst) {
  // Sections 1 to 4 are 19 significant lines as ReadLine delivers them: the 19th names the
  // directory, the 20th opens section 5, whose records ReadParamsFiles reads as they stand.
  constexpr int64 DirectoryLine = 19, Section5Line = 20;
  std::vector<std::string> names;
  std::string PathBae, CurrentDir;
  bool lHaveDir = false;
  int64 nLines = 0;
  for (size_t at = 0; at < MstText.size();) {
    const size_t end = std::min(MstText.find('\n', at), MstText.size());
    std::string_view record = MstText.substr(at, end - at);
    at = end + 1;
    if (record.ends_with('\r')) record.remove_suffix(1);
    if (nLines < Section5Line) {
      const size_t length = static_cast<size_t>(nLines + 1 == Section5Line ? ParamsLineLength : MstLineLength);
      std::string line;
      if (!GeneralRead_routines::SignificantLine(record.substr(0, length), line, false)) continue;
      if (++nLines == DirectoryLine) {
        size_t Length = 0;
        PathBae = matrixDirectory(line, Length);
        if (Length > PathLength) break;  // refused by the reader
      }
      if (nLines == Section5Line && PathBae.empty()) PathBae = fitField(PathMst, 250);
      continue;
    }
    std::string Line(record.substr(0, static_cast<size_t>(ParamsLineLength)));
    Line.erase(0, std::min(Line.find_first_not_of(' '), Line.size()));
    if (trimmed(Line).empty() || Line[0] == '#') continue;
    if (startsWith(Line, "END")) break;
    if (Line.find("Interaction:") != std::string::npos) {
      size_t Length = 0;
      lHaveDir = interactionDir(PathBae, Line, CurrentDir, Length) && Length <= InteractionLength;
      if (!lHaveDir) break;
      continue;
    }
    const std::string file = lHaveDir ? quotedFile(CurrentDir, Line) : std::string();
    if (file.empty()) break;
    names.emplace_back(trimmed(file));
  }
  return names;
}

} // namespace Uncert_routines

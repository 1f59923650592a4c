// MasterRead_routines.cpp
#include "modelfiles/MasterRead_routines.hpp"

#include <vector>

#include "core/CreateArray_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/GeneralRead_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "modelfiles/MasterRead_related.hpp"
#include "species/Tessel_related.hpp"
#include "params/ParamEquations.hpp"
#include "params/ParamEquations_reference.hpp"
#include "params/ParamModels_reference.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "species/Species_reference.hpp"
#include "species/Utility_routines.hpp"

namespace MasterRead_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using GeneralRead_routines::ReadLine;
using Strings_routines::padField;
using Strings_routines::trimmed;

namespace {

// The name is handed to the reading helpers and to the messages only. The caller opens the file on
// iUnit, so a change here alters what is reported, not what is read.
constexpr std::string_view FileName = "Pitzer.mst";

//! The empty record and the quoted first n characters of a line that close many messages.
void writeShownLine(std::string_view Line, int64 n) {
  // The width n is the same number, 50 or 75, that the caller has just quoted in its message, so
  // the two have to be changed together.
  IO::write(iMsgUnit, "(/, 1X, 3A)", "\"", padField(Line, n), "\"");
}

// AssignMasterData takes a blank entry as "not given" and tests for it before parsing, because the
// parsing helpers treat an entry they cannot recognise as fatal.
bool isBlank(std::string_view Line) { return trimmed(Line).empty(); }

// substr cuts at the end of Line, so a Line shorter than Word compares unequal instead of failing.
// Only the prefix counts and case matters: "YES PLEASE" begins with "YES", while "yes" does not.
// The callers rely on the buffer being upper case.
bool startsWith(std::string_view Line, std::string_view Word) { return Line.substr(0, Word.size()) == Word; }

// ----- ReadMasterFile ------------------------------------------------------------------------

//! The 24 lines of section 12 and the "FINISH" line after them.
void ReadLastSection(Array1<std::string>& Buffer, int64& LineNo, int64 iUnit, std::string& Line) {
  // These lines are taken by count and not classified as in ReadMasterFile, so the section needs
  // all 24 of them, including those with nothing after the colon.
  for (int64 i = 1; i <= 24; ++i) {
    int64 iEnd = 0;
    ReadLine(Line, MasterLineLength, LineNo, iUnit, FileName, &iEnd);
    // The marker is looked for only when a line was really read (iEnd is 0). Finding it here means
    // that the section holds fewer than 24 lines.
    if (iEnd == 0 && startsWith(Line, "FINISH")) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, 2A, /, 1X, A)",
                "Error: the end-of-data marker has been found on line ", LineNo,
                "while reading data in section number ", static_cast<int64>(12), " of file", FileName,
                ". This should not occur. Stop in routine", "ReadLastSection in module MasterRead_routines.");
      FatalStop();
    }
    if (iEnd != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, 2A, /, 1X, A, I0, A, /, 1X, A)", "Error: end-of-file encountered at line ",
                LineNo, " of file ", FileName, "when trying to read a line of data within section ",
                static_cast<int64>(12), ".", "Stop in routine ReadLastSection (module MasterRead_routines).");
      FatalStop();
    }
    // Line i of the section goes to entry 11 + i: the first to 12, the last to 35, which is
    // nMasterLines.
    Buffer(11 + i) = Line;
  }
  int64 iEnd = 0;
  ReadLine(Line, MasterLineLength, LineNo, iUnit, FileName, &iEnd);
  // A file that ends here lacks its end marker: the same end-of-file message.
  if (iEnd != 0) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, 2A, /, 1X, A, I0, A, /, 1X, A)", "Error: end-of-file encountered at line ",
              LineNo, " of file ", FileName, "when trying to read a line of data within section ",
              static_cast<int64>(12), ".", "Stop in routine ReadLastSection (module MasterRead_routines).");
    FatalStop();
  }
  // This is the only successful way out. Just the start of the line is compared, so text after the
  // marker does no harm.
  if (startsWith(Line, "FINISH")) return;
  IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, I0, A, /, 1X, A, /, 1X, 3A, /, 1X, A, I2, A, /, 1X, A)",
            "Error: something other than the end-of-data marker (", "FINISH", ")",
            "has been found at the start of line ", LineNo, ", the first non-",
            "blank, non-comment, line following the last data section in", "file ", FileName,
            ". Stop in routine ReadLastSection (module ", "MasterRead_routines). The first ", static_cast<int64>(50),
            " characters of the", "line are shown below:");
  writeShownLine(Line, 50);
  FatalStop();
}

// ----- AssignMasterData ----------------------------------------------------------------------

//! A1 or A2, the failed read of a master line of section iSection.
[[noreturn]] void readFailure(int64 ios, std::string_view Description, int64 iSection, std::string_view Line) {
  // A negative ios means that the line ended before all values were found; a positive one means
  // that a value could not be read. Both branches leave the sentence open at "from", and the next
  // write completes it with the section and the file name.
  if (ios < 0)
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A)", "Error: an end-of-line was encountered while trying to read",
              "data (", trimmed(Description), ") from");
  else
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A)", "Error: an error has occurred while trying to read data", "(",
              trimmed(Description), ") from");
  IO::write(iMsgUnit, "(1X, A, I2, 3A, I0, /, 1X, A, /, 1X, A, I2, A, /, 1X, A)", "section ", iSection, " of file ",
            FileName, ". The value of IOSTAT is ", ios, "Stop in routine AssignMasterData (module",
            "ReadMaster_routines). The first ", static_cast<int64>(50), " characters of the", "line are shown below:");
  writeShownLine(Line, 50);
  FatalStop();
}

constexpr std::string_view YesNoDescription = "\"yes\" or \"no\", without quotes";

//! A yes/no entry of section iSection: YES when it begins "YES", NO when it begins "NO".
bool YesNo(int64 iSection) {
  // A blank entry matches neither word and would end in the fatal message, so callers test isBlank
  // first and choose their own default.
  const std::string& Line = BufferArray(iSection);
  if (startsWith(Line, "YES")) return true;
  if (startsWith(Line, "NO")) return false;
  IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A, I2, 3A, /, 1X, A, /, 1X, I2, A)",
            "Error: a failure has occurred while trying to recognise", "data entries (", YesNoDescription, ") in",
            "section ", iSection, " of file ", FileName, ". Stop in routine",
            "AssignMasterData (module ReadMaster_routines). The first", static_cast<int64>(50),
            " characters of the line are shown below:");
  writeShownLine(Line, 50);
  FatalStop();
}

//! Reads one integer from the line of section iSection (A1 or A2 on failure).
int64 readCode(int64 iSection, std::string_view Description) {
  // Only the reading is checked here. Whether the integer lies in a permitted range is for the
  // caller to decide, as section 3 does with its model code.
  int64 code = 0;
  const int64 ios = IO::readList(BufferArray(iSection), code);
  if (ios != 0) readFailure(ios, Description, iSection, BufferArray(iSection));
  return code;
}

//! A symbol that stands twice in the system list of one type would be two species with one name.
template <int64 N>
void TestRepeatedSymbols(const FixedArray<std::string, N>& Names, int64 n, std::string_view Kind) {
  // Each name is compared with those before it, so for n = 3 the pairs are (2,1), (3,1) and (3,2),
  // and for n of 0 or 1 nothing is compared. The test stays within one species type: the same
  // symbol in two different lists is not reported.
  for (int64 i = 2; i <= n; ++i)
    for (int64 j = 1; j < i; ++j)
      if (Species_reference::equalPadded(Names(i), Names(j))) {
        IO::write(iMsgUnit, "(/, 1X, 5A, /, 1X, A, I0, 3A, /, 1X, A, /, 1X, A)", "Error: the ", Kind, " \"",
                  trimmed(Names(i)), "\" has been entered more than once in", "section ", static_cast<int64>(2),
                  " of file ", FileName, ". Each species of the system must be",
                  "named once only. Stop in routine AssignMasterData (module", "ReadMaster_routines).");
        FatalStop();
      }
}

} // namespace

// Works as a small state machine: SectionStart finds section 1, the loop then classifies each line
// and accepts either one data line for the current section or the start of the next, and the start
// of section 12 hands over to ReadLastSection. Any other line is fatal, so a normal return means
// that the sections came complete and in order.
void ReadMasterFile(int64 iUnit) {
  std::string Line;
  // Entries that the loop never writes stay as created here, which is how a section without a data
  // line later reads as blank.
  CreateArray_routines::CreateArray(BufferArray, "BufferArray", MasterLineLength, nMasterLines);
  int64 LineNo = 0;
  int64 iSection = 0;
  bool lFinish = false;
  GeneralRead_routines::SectionStart(LineNo, iUnit, FileName, iSection, lFinish);
  // Tested before the section number, so that a file whose end marker comes before any section
  // gets a message of its own.
  if (lFinish) {
    IO::write(iMsgUnit, "(/, 1X, 5A, /, 1X, A, I0, A, /, 1X, I0, 3A, I0, /, 1X, A, /, 1X, A)",
              "Error: the end-of-data marker ", "\"", "FINISH", "\"", " has been found on", "line ", LineNo,
              " while searching for the first data section (no.", static_cast<int64>(1), ") in file ", FileName,
              ". This should not occur. The first ", static_cast<int64>(75),
              "characters of the line are printed below. Stop in routine",
              "ReadMasterFile (module MasterRead_routines).");
    // Line has not been filled yet at this point, so the text shown is the one that SectionStart
    // kept in SectionStartLine.
    writeShownLine(GeneralRead_routines::SectionStartLine, 75);
    FatalStop();
  }
  if (iSection != 1) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, 3A, /, 1X, A, I0, A, I0, /, 1X, A, /, 1X, A)",
              "Error: the start of data section ", iSection, " has been found on", "line ", LineNo, " of file ",
              FileName, " while searching for the first data", "section (no. ", static_cast<int64>(1),
              "). This should not occur. The first ", static_cast<int64>(75),
              "characters of the line are printed below. Stop in",
              "routine ReadMasterFile (module MasterRead_routines).");
    writeShownLine(GeneralRead_routines::SectionStartLine, 75);
    FatalStop();
  }
  // iCurrent is the section being read and lHaveData tells whether its data line is already
  // stored. The two change together whenever a new section starts.
  int64 iCurrent = 1;
  bool lHaveData = false;
  for (;;) {
    int64 iEnd = 0;
    ReadLine(Line, MasterLineLength, LineNo, iUnit, FileName, &iEnd);
    if (iEnd != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, 2A, /, 1X, A, I0, A, /, 1X, A)", "Error: end-of-file encountered at line ",
                LineNo, " of file ", FileName, "when trying to read a line of data within section ", iCurrent, ".",
                "Stop in routine ReadMasterFile (module MasterRead_routines).");
      FatalStop();
    }
    // The result is either one of the named line kinds or the number of a section that starts
    // here. The four kinds are dealt with first, so whatever reaches the comparison with iCurrent
    // + 1 is treated as a section number.
    const int64 iType = GeneralRead_routines::getTypeLine(Line, LineNo, FileName);
    // Sections 1 to 11 are closed by the start of the next section, not by a marker of their own.
    if (iType == GeneralRead_routines::SectionEndLine) {
      IO::write(iMsgUnit, "(/, 1X, 5A, /, 1X, A, I0, 3A, /, 1X, A, I0, A, I0, /, 1X, A, /, 1X, A)",
                "Error: an end-of-section marker ", "\"", "END", "\"", " has been found on", "line ", LineNo,
                " of file ", FileName, " while searching for a line of data", "within section ", iCurrent,
                ". This should not occur. The first ", static_cast<int64>(75),
                "characters of the line are shown below. Stop in routine",
                "ReadMasterFile (module MasterRead_routines).");
      writeShownLine(Line, 75);
      FatalStop();
    }
    if (iType == GeneralRead_routines::FinishLine) {
      IO::write(iMsgUnit,
                "(/, 1X, 5A, /, 1X, I0, 3A, /, 1X, A, /, 1X, A, /, 1X, I0, A, I0, A, /, 1X, A, /, 1X, A)",
                "Error: the end-of-data marker ", "\"", "FINISH", "\"", " has been found on line", LineNo,
                " of file ", FileName, ", where it is not expected. The end-of-data",
                "marker indicates that there are no more data in the file,",
                "and should occur only after the final data section (number ", static_cast<int64>(12),
                "). The first ", static_cast<int64>(75), " characters of the line are shown",
                "below. Stop in routine ReadMasterFile (module", "MasterRead_routines).");
      writeShownLine(Line, 75);
      FatalStop();
    }
    // Each entry therefore has to fit on one line of at most MasterLineLength characters.
    if (iType == GeneralRead_routines::ContinuationLine) {
      IO::write(iMsgUnit, "(/, 1X, 5A, /, 1X, A, I0, 3A, /, 1X, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A)",
                "Error: the marker for a continuation line ", "\"", "&", "\"", " has been", "found on line ", LineNo,
                " of file ", FileName, ", within data section", iCurrent,
                ". Continuation lines are not permitted within this", "file. The first ", static_cast<int64>(75),
                " characters of the line are shown", "below. Stop in routine ReadMasterFile (module",
                "MasterRead_routines).");
      writeShownLine(Line, 75);
      FatalStop();
    }
    if (iType == GeneralRead_routines::DataLine) {
      // A second data line would overwrite the first in BufferArray, so it stops the run. No data
      // line at all is accepted.
      if (lHaveData) {
        IO::write(iMsgUnit, "(/, 1X, A, I0, 3A, /, 1X, A, /, 1X, A, I4, A, I0, A, /, 1X, I0, A, /, 1X, A)",
                  "Error: line ", LineNo, " of file ", FileName, " appears to contain data,",
                  "but this is not expected (the data have already been read",
                  "from a previous line.) The current data section number is ", iCurrent,
                  ", and the value of the line type is ", iType, ". The first", static_cast<int64>(75),
                  " characters of the line are printed below. Stop in",
                  "routine ReadMasterFile (module MasterRead_routines).");
        writeShownLine(Line, 75);
        FatalStop();
      }
      BufferArray(iCurrent) = Line;
      lHaveData = true;
      continue;
    }
    // Sections must follow one another without gaps or repeats: while iCurrent is 3, only the
    // start of section 4 is accepted, and 3 or 5 is fatal.
    if (iType != iCurrent + 1) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, 3A, I0, /, 1X, A, I0, A, /, 1X, A, /, 1X, A)",
                "Error: the start of data section number ", iType, " was found", "on line ", LineNo, " of file ",
                FileName, ", but section number ", iCurrent + 1, "was expected. The first ", static_cast<int64>(75),
                " characters of the line", "are printed below. Stop in routine ReadMasterFile (module",
                "MasterRead_routines).");
      writeShownLine(Line, 75);
      FatalStop();
    }
    iCurrent = iType;
    lHaveData = false;
    // Leaving here keeps iCurrent within 1 to 11 wherever it indexes BufferArray. Section 12 has
    // many data lines and would fail the rule of one line per section.
    if (iCurrent == 12) break;
  }
  ReadLastSection(BufferArray, LineNo, iUnit, Line);
}

// AssignMasterData calls this before it uses the counts: they size the vector of names, where a
// negative sum would turn into a huge unsigned size, and they bound the loops that fill the name
// arrays.
void TestSpeciesNumbers(int64 NC, int64 NA, int64 NN) {
  struct Limit {
    const char* Kind;
    int64 n;
    int64 nMax;
  };
  const Limit limits[3] = {{"cations", NC, Tessel_related::NCmax},
                           {"anions", NA, Tessel_related::NAmax},
                           {"neutral species", NN, Tessel_related::NNmax}};
  // Zero and the maximum itself both pass; the first count outside its range stops the run.
  for (const Limit& l : limits)
    if (l.n < 0 || l.n > l.nMax) {
      IO::write(iMsgUnit, "(1X, 3A, I0, A, /, 1X, 3A, /, 1X, A, I0, A, /, 1X, A)", "Error: the number of ", l.Kind,
                " (", l.n, ") specified in the master", "file ", FileName,
                " is either less than zero or exceeds the permitted", "maximum of ", l.nMax,
                " for the program. Stop in routine", "TestSpeciesNumbers (module MasterRead_routines.");
      FatalStop();
    }
  // The two sides differ when exactly one count is zero. NC = 2 with NA = 0 gives false against
  // true and is fatal; 0 with 0 passes, which allows a system of neutral species alone, and so
  // does 2 with 3.
  if ((NC == 0) != (NA == 0)) {
    IO::write(iMsgUnit, "(1X, A, I0, A, /, 1X, A, I0, 3A, /, 1X, A, /, 1X, A, /, 1X, A)",
              "Error: the numbers of cations (", NC, ") and the numbers of", "anions (", NA,
              ") entered in the master file ", FileName, " must both",
              "zero or greater than zero (a solution cannot contain ions", "only a single charge type). Stop in routine",
              "TestSpeciesNumbers (module MasterRead_routines.");
    FatalStop();
  }
}

// Looks up each system symbol in the reference list of its own type and copies the properties to
// the same index as the name. It needs the counts and names in place, and must run before section
// 12, because AssignParamEqns uses the reference numbers set here.
void AssignRefSpecies() {
  using namespace Tessel_related;
  using namespace Species_reference;
  struct TypeInfo {
    const char* Kind;
    int64 n;
    const Array1<ReferenceSpecies>* List;
    int64 nList;
  };
  // The order cation, anion, neutral matches the type codes 1, 2, 3 of ParamTypeTable, so iType
  // can select both the list and the arrays to fill.
  const FixedArray<TypeInfo, 3> types = {{{"cation", NC, &RefCations, nRefCations},
                                          {"anion", NA, &RefAnions, nRefAnions},
                                          {"neutral", NN, &RefNeutrals, nRefNeutrals}}};
  for (int64 iType = 1; iType <= 3; ++iType) {
    const TypeInfo& t = types(iType);
    for (int64 i = 1; i <= t.n; ++i) {
      const std::string& Name = iType == 1 ? CatNames(i) : iType == 2 ? AnNames(i) : NeutNames(i);
      int64 found = 0;
      // The search stops at the first match. List positions start at 1, which leaves 0 free to
      // mean "not found".
      for (int64 j = 1; j <= t.nList && found == 0; ++j)
        if (equalPadded((*t.List)(j).Name, Name)) found = j;
      if (found == 0) {
        IO::write(iMsgUnit, "(/, 1X, 6A, /, 1X, A, I0, 4A, /, 1X, A, /, 1X, A)", "Error: the ", t.Kind, " ", "\"",
                  trimmed(Name), "\" that has been specified is not", "present in the master list of ", t.nList, " ",
                  t.Kind, "s", " that are", "available. Stop in routine AssignRefSpecies (module",
                  "MasterRead_routines).");
        FatalStop();
      }
      const ReferenceSpecies& r = (*t.List)(found);
      if (iType == 1) {
        iCatRef(i) = r.iSpeciesRef;
        CatMolarMass(i) = r.MolarMass;
        CatCHRG(i) = static_cast<real16>(r.Charge);
      } else if (iType == 2) {
        iAnRef(i) = r.iSpeciesRef;
        AnMolarMass(i) = r.MolarMass;
        AnCHRG(i) = static_cast<real16>(r.Charge);
      } else {
        // No charge is stored for a neutral species, unlike the two ion types.
        iNeutRef(i) = r.iSpeciesRef;
        NeutMolarMass(i) = r.MolarMass;
      }
    }
  }
}

// Counts the sets on the line, reads them all in one list read, and then takes them one by one. A
// set is skipped when its equation number is 0 or one of its species is outside the system;
// otherwise it is turned into a catalogue number and added to the equation list.
void AssignParamEqns(std::string& Data, int64 iParam) {
  using namespace Tessel_related;
  const std::string ParamName = MasterRead_related::getParam_Name(iParam);
  // The count has to be taken before BlankParentheses runs, because the parentheses are what marks
  // the sets.
  const int64 nSets = GeneralRead_routines::numPairsParentheses(Data, FileName);
  if (nSets > maxParamSets) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 5A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
              "Error: the number of equation entries (", nSets, ") on this line,", "of file ", FileName,
              ", for parameter ", trimmed(ParamName), ", exceeds the internally", "set limit of ", maxParamSets,
              ". Stop in routine AssignParamEqns (module", "MasterRead_routines). The first ", static_cast<int64>(50),
              " characters of the", "line (with parentheses and comments removed) are shown below:");
    writeShownLine(Data, 50);
    FatalStop();
  }
  Strings_routines::BlankParentheses(Data);
  // The number of symbols per set depends on the parameter type: 2 for BC(CA), 3 for PSI(CCA), and
  // just 1 for LAMBDA(N2), where a single species is named.
  const int64 k = MasterRead_related::getParam_nSpecies(iParam);
  // The sets: k symbols and a relative equation number each.
  Array2<std::string> Names;
  // Both arrays get their final size before targets to their elements are collected, since the
  // read delivers its values through those targets.
  Names.allocate(k, nSets);
  Array1<int64> iEqn;
  iEqn.allocate(nSets);
  std::vector<IO::Target> targets;
  // The targets follow the order of the text: the symbols of a set, then its number, then the next
  // set. For a BC(CA) line with "(M X 1) (M Y 2)", nSets is 2 and k is 2, so six values are read:
  // M, X, 1, M, Y, 2.
  for (int64 s = 1; s <= nSets; ++s) {
    for (int64 m = 1; m <= k; ++m) targets.push_back(IO::target(Names(m, s)));
    targets.push_back(IO::target(iEqn(s)));
  }
  const int64 ios = IO::readListTargets(Data, targets);
  // One bad or missing value fails the whole line, as the sets are read together; no equation of
  // this line has been added by then.
  if (ios != 0) {
    if (ios < 0)
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, 5A, /, 1X, A)",
                "Error: there has been an end-of-line error (iErr = ", ios, ")", "while trying to read ", nSets,
                " sets of species names and", "equation numbers for parameter ", padField(ParamName, 14), " from file ",
                FileName, ". Stop", "in routine AssignParamEqns (module MasterRead_routines). The");
    else
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, 5A, /, 1X, A)",
                "Error: there has been an error (iErr = ", ios, ") while", "trying to read ", nSets,
                " sets of species names and equation", "numbers for parameter ", padField(ParamName, 14),
                " from file ", FileName, ". Stop in", "routine AssignParamEqns (module MasterRead_routines). The");
    IO::write(iMsgUnit, "(1X, A, I0, A, /, 1X, A)", "first ", static_cast<int64>(50),
              " characters of the line (with parentheses and", "comments removed) are shown below:");
    writeShownLine(Data, 50);
    FatalStop();
  }
  FixedArray<int64, 3> iTypes;
  // iTypes(m) is the type required of the symbol at position m. ETA(NCA) gives 3, 1, 2, so its
  // sets must name the neutral species first, then the cation, then the anion.
  MasterRead_related::getParam_Types(iTypes, iParam);
  for (int64 s = 1; s <= nSets; ++s) {
    // A relative number of 0 asks for no equation. The set is dropped before its symbols are
    // looked up, so they are not checked either.
    if (iEqn(s) == 0) continue;
    std::vector<std::string> Symbols;
    std::vector<int64> iRefs, iPositions, iSetTypes;
    bool lInSystem = true;
    for (int64 m = 1; m <= k && lInSystem; ++m) {
      // Fitted to 12 characters, the same width that AssignMasterData gives the system's names, so
      // that both are held in the same form.
      const std::string Symbol = Strings_routines::fitField(Names(m, s), 12);
      const int64 t = iTypes(m);
      int64 Charge = 0, iRef = 0, iError = 0;
      real16 MolarMass = 0;
      // Two lookups answer different questions: this one whether the species exists in the
      // reference list for type t, the next where it stands in the current system. An unknown
      // species is fatal, while a known one that the system lacks only drops the set.
      Species_reference::getSpeciesPropByName(&Charge, &MolarMass, &iRef, t, Symbol, &iError);
      const int64 iPos = Utility_routines::getSpeciesByName(Symbol, t);
      if (iError != 0) {
        IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, 5A, /, 1X, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A)",
                  "Error: the species \"", trimmed(Symbol), "\" that has been entered for an",
                  "equation for parameter ", trimmed(ParamName), " in file ", FileName, " is not present",
                  "in the reference list of all possible species. Stop",
                  "in routine AssignParamEqns (module MasterRead_routines). The", "first ", static_cast<int64>(50),
                  " characters of the line (with parentheses and", "comments removed) are shown below:");
        writeShownLine(Data, 50);
        FatalStop();
      }
      if (iPos == 0) {
        // Clearing the flag also ends the loop over m, so the remaining symbols of this set are
        // not looked up.
        lInSystem = false;
        continue;
      }
      Symbols.push_back(Symbol);
      iSetTypes.push_back(t);
      iPositions.push_back(iPos);
      // The reference number comes from the system's own arrays at iPos, as filled by
      // AssignRefSpecies. The four vectors grow together, so entry m of each belongs to the same
      // species.
      iRefs.push_back(t == 1 ? iCatRef(iPos) : t == 2 ? iAnRef(iPos) : iNeutRef(iPos));
    }
    // The file may thus list sets for more species than the present system contains; those that do
    // not apply are passed over without a message.
    if (!lInSystem) continue;
    // Turns the number relative to this parameter and these species into the catalogue's own
    // equation number. The species go in the order given by iTypes, and a result of 0 means that
    // there is no such equation.
    const int64 iEqnRef = ParamEquations_reference::get_iEqnRef(iRefs, iEqn(s), iParam);
    // A request the catalogue cannot meet would otherwise be lost without a word.
    if (iEqnRef == 0) {
      std::string species;
      for (const std::string& sym : Symbols) species += (species.empty() ? "" : ", ") + std::string(trimmed(sym));
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 5A, /, 1X, 3A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A)",
                "Error: no built-in equation with the relative number ", iEqn(s), " exists",
                "for parameter ", trimmed(ParamName), " and the species ", species, ", as requested in", "file ",
                FileName, ". Check the species and the number in the last",
                "section of the master file. Stop in routine AssignParamEqns",
                "(module MasterRead_routines). The first ", static_cast<int64>(50), " characters of the",
                "line (with parentheses and comments removed) are shown below:");
      writeShownLine(Data, 50);
      FatalStop();
    }
    // Reached only with all k species found, so the three vectors have equal length and iEqnRef is
    // not 0.
    ParamEquations::addParamEquation(Symbols, iSetTypes, iPositions, iEqnRef, iParam);
  }
}

// The order of the sections matters: the counts are needed to split the names, the names to find
// the reference data, and section 3 decides which of the later sections are looked at. Options
// left blank in sections 7 and 9 to 11 keep the value they had on entry.
void AssignMasterData() {
  using namespace Tessel_related;
  // Section 1: the counts.
  {
    const int64 ios = IO::readList(BufferArray(1), NC, NA, NN);
    if (ios != 0) readFailure(ios, "numbers of cations, anions, and neutral species", 1, BufferArray(1));
  }
  // Has to come before the names are read, as NC, NA and NN have been written straight into the
  // system without any check.
  TestSpeciesNumbers(NC, NA, NN);
  IonsPresent = NC >= 1 || NA >= 1;
  NeutralsPresent = NN >= 1;

  // Section 2: the symbols, cations first.
  {
    // All symbols are read as one list and then dealt out by the counts. With NC = 2, NA = 1 and
    // NN = 1, Names[0] and Names[1] become cations, Names[2] the anion and Names[3] the neutral
    // species.
    std::vector<std::string> Names(static_cast<size_t>(NC + NA + NN));
    std::vector<IO::Target> targets;
    for (std::string& s : Names) targets.push_back(IO::target(s));
    const int64 ios = IO::readListTargets(BufferArray(2), targets);
    if (ios != 0) readFailure(ios, "cation, anion, and neutral species symbols", 2, BufferArray(2));
    size_t n = 0;
    for (int64 i = 1; i <= NC; ++i) CatNames(i) = Strings_routines::fitField(Names[n++], 12);
    for (int64 i = 1; i <= NA; ++i) AnNames(i) = Strings_routines::fitField(Names[n++], 12);
    for (int64 i = 1; i <= NN; ++i) NeutNames(i) = Strings_routines::fitField(Names[n++], 12);
  }
  // Repeats are looked for before the reference lookup, which would accept the same symbol twice.
  TestRepeatedSymbols(CatNames, NC, "cation");
  TestRepeatedSymbols(AnNames, NA, "anion");
  TestRepeatedSymbols(NeutNames, NN, "neutral species");
  AssignRefSpecies();

  // Section 3: the model code and the sources.
  if (isBlank(BufferArray(3))) {
    // A blank section gives the same two sources as code 0, but SetParamModel is not called in
    // this case.
    CalcSource.Params(1) = "file";
    CalcSource.Params(2) = "file";
  } else {
    const int64 code = readCode(3, "an integer numerical code");
    // Together with the test for -4 and below, this leaves the codes -3 to 4.
    if (code >= 5) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, /, 1X, 3A, I0, A, /, 1X, A)", "Error: the model number (", code,
                ") entered in section ", static_cast<int64>(3), "of file ", FileName,
                " exceeds the maximum value of ", static_cast<int64>(4), ". Stop in",
                "in routine AssignMasterData (module ReadMaster_routines)");
      FatalStop();
    }
    if (code <= -4) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, I2, 3A, /, 1X, A)", "Error: an invalid entry (", code,
                ") has been found in section", static_cast<int64>(3), " of file ", FileName,
                ". Stop in routine AssignMasterData (module", "ReadMaster_routines)");
      FatalStop();
    }
    if (code >= 1) {
      CalcSource.Params(1) = "model";
      CalcSource.Params(2) = "model";
      // The model's equations go in here, ahead of those that section 12 adds further down.
      ParamEquations::addModelEquations(code);
      ReactionEquations_List::AddModelReactions(code);
    } else {
      // Codes of 0 and below choose the two sources separately: 0 gives file and file, -1 user and
      // file, -2 file and user, -3 user and user.
      CalcSource.Params(1) = code == -1 || code == -3 ? "user" : "file";
      CalcSource.Params(2) = code == -2 || code == -3 ? "user" : "file";
    }
    ParamModels_reference::SetParamModel(code);
  }
  // The references are bound once section 3 has settled the sources. Source1 governs sections 4,
  // 7, 8 and 12, Source2 sections 5 and 6.
  const std::string& Source1 = CalcSource.Params(1);
  const std::string& Source2 = CalcSource.Params(2);

  // Sections 4 to 6: what more the files give with a built-in model, and the stored equations.
  if (Source1 == "model") CalcSource.lReadParFile = isBlank(BufferArray(4)) ? false : YesNo(4);
  // With a built-in model, a blank entry means that the file is not read. For other sources the
  // flag is left untouched here.
  if (Source2 == "model") CalcSource.lReadRcnFile = isBlank(BufferArray(5)) ? false : YesNo(5);
  if (Source2 == "model" || Source2 == "file") {
    // The flag is set in both cases, so a blank section 6 switches the stored equations off rather
    // than keeping an earlier setting.
    CalcSource.lStoredEqns = !isBlank(BufferArray(6));
    if (CalcSource.lStoredEqns) ReactionEquations_List::AddStoredReactions(BufferArray(6));
  }

  // Sections 7 and 8: the Debye-Hueckel code and an entry that is only checked.
  if (Source1 != "user" && !isBlank(BufferArray(7)))
    iDH = readCode(7, "an integer code for the Debye-Huckel constant");
  if (Source1 != "user" && !isBlank(BufferArray(8))) (void)YesNo(8);

  // Sections 9 to 11: the extended and symmetrical-mixing terms.
  if (!isBlank(BufferArray(9))) ExtendedBinaryParams = YesNo(9);
  if (!isBlank(BufferArray(10))) ExtendedTernaryParams = YesNo(10);
  if (!isBlank(BufferArray(11))) SymmetricalMixTerms = YesNo(11);

  // Section 12: equations added by the master file.
  if (Source1 == "user") return;
  // Each line is identified by the name before its colon, not by its position, so the 24 lines may
  // stand in any order.
  for (int64 i = 12; i <= nMasterLines; ++i) {
    std::string& Line = BufferArray(i);
    const size_t colon = Line.find(':');
    if (colon == std::string::npos) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A, I2, 5A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A)",
                "Error: a failure has occurred while trying to recognise", "data entries (", "for parameter equations",
                ") in", "section ", static_cast<int64>(12), " of file ", FileName, ". A colon ", "\":\"",
                " is expected before", "the data. Stop in routine AssignMasterData (module",
                "ReadMaster_routines). The first ", static_cast<int64>(50), " characters of the",
                "line are shown below:");
      writeShownLine(Line, 50);
      FatalStop();
    }
    std::string Data = Line.substr(colon + 1);
    // Skipped before the name is looked up, so a line with nothing after its colon adds no
    // equations and its name is not checked.
    if (isBlank(Data)) continue;
    std::string Name(Line.substr(0, colon));
    // Leading blanks would spoil the exact comparison in getParam_id: "  BC(CA)" becomes "BC(CA)".
    // A name made only of blanks becomes empty, matches no type and is fatal there.
    Name.erase(0, Name.find_first_not_of(' ') == std::string::npos ? Name.size() : Name.find_first_not_of(' '));
    const int64 iParam = MasterRead_related::getParam_id(Name);
    AssignParamEqns(Data, iParam);
    // Stores the line with the parentheses already blanked by AssignParamEqns. The sets can no
    // longer be counted from it, so the buffer has to be filled afresh before it is interpreted
    // again.
    Line = std::string(trimmed(Line.substr(0, colon + 1) + Data));
  }
}

} // namespace MasterRead_routines

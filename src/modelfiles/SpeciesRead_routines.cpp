// SpeciesRead_routines.cpp
#include "modelfiles/SpeciesRead_routines.hpp"

#include <new>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/GeneralRead_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace SpeciesRead_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Species_reference::ReferenceSpecies;
using Strings_routines::padField;
using Strings_routines::trimmed;

namespace {

// Loads the reference species of Pitzer.par into three shared lists in Species_reference, in the
// fixed file order cations, anions, neutral species. ReadSpeciesLists drives the work: for each
// kind it finds the section, reads the species count, has CreatSpeciesStructure size the list,
// lets ReadList fill it and then demands the end marker. One text buffer and one line counter pass
// through these steps, so each read carries on where the previous one stopped. A failed check
// writes a message, usually with the start of the offending line, and calls FatalStop; the
// statements that follow rely on that call not returning.
constexpr std::string_view FileName = "Pitzer.par";
//! Length of the lines of the lists.
constexpr int64 LineLength = 750;
//! How many leading characters of a faulty line the messages show.
constexpr int64 nShown = 50;

//! The empty record and the quoted first characters of the line that close most messages.
void writeShownLine(std::string_view Line) {
  IO::write(iMsgUnit, "(/, 1X, 3A)", "\"", padField(Line, nShown), "\"");
}

} // namespace

// The limit is the same for each kind, so iType has no effect on the result. ReadSpeciesLists uses
// it both to test the count and to print the limit in its message.
int64 maxSpeciesAll(int64 iType) {
  (void)iType;
  return 100;
}

// Sizes one list for n records, with n below 1 giving an empty list. The list must not be
// allocated on entry, so ReadSpeciesLists cannot run a second time unless the three lists have
// been released in between.
void CreatSpeciesStructure(Array1<ReferenceSpecies>& List, int64 n, std::string_view Kind) {
  const std::string_view kind = trimmed(Kind);
  if (List.allocated()) {
    IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, /, 1X, A)", "Error: the structure for the ", kind,
              " is already allocated.", "This should not occur. Stop in routine CreatSpeciesStructure",
              "(module Speciesread_routines).");
    FatalStop();
  }
  try {
    List.allocate(n < 1 ? 0 : n);
  } catch (const std::bad_alloc&) {
    // std::bad_alloc carries no status number, so the message prints a constant 1 as STAT.
    IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, I4, A, /, 1X, A)", "Error: failed to allocate a structure for the ", kind,
              " (STAT = ", static_cast<int64>(1), "). Stop in routine CreatSpeciesStructure (module",
              "Speciesread_routines).");
    FatalStop();
  }
}

// Fills List from nFull lines of five species and, when nLast is above zero, one more line of
// nLast species. List must already hold at least 5 * nFull + nLast records, because nothing here
// sizes it. KindCode decides whether a charge is expected; Kind only supplies wording for
// messages.
void ReadList(Array1<ReferenceSpecies>& List, std::string_view KindCode, int64 nFull, int64 nLast, std::string& Line,
              int64& LineNo, int64 iUnit, int64 iSection, std::string_view Kind) {
  const std::string_view kind = trimmed(Kind);
  // Decides the layout of an entry: name, charge and mass for ions, but only name and mass for the
  // code NEUTRAL.
  const bool lCharged = trimmed(KindCode) != "NEUTRAL";
  const int64 nLines = nFull + (nLast > 0 ? 1 : 0);
  for (int64 i = 1; i <= nLines; ++i) {
    // Position in List of the first species on line i, counted from 1. With 12 species, nFull = 2
    // and nLast = 2: the third line gives first = 5 * 2 + 1 = 11 and nEntries = 2, so it fills
    // records 11 and 12.
    const int64 first = 5 * (i - 1) + 1;
    const int64 nEntries = i <= nFull ? 5 : nLast;
    int64 iEnd = 0;
    // The iEnd argument brings the end-of-file condition back here, so that the message can name
    // the section being read.
    GeneralRead_routines::ReadLine(Line, LineLength, LineNo, iUnit, FileName, &iEnd);
    if (iEnd != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, 2A, /, 1X, A, /, 1X, A, I4, A, /, 1X, A)",
                "Error: end-of-file encountered at line ", LineNo, " of file ", FileName,
                "when trying to read a line of data (containing species and",
                "their properties) within data section ", iSection, ". Stop",
                "in routine ReadList (module SpeciesRead_routines).");
      FatalStop();
    }
    // This also catches a count larger than the list that follows: the end marker then turns up
    // where a line of species is due.
    if (GeneralRead_routines::getTypeLine(Line, LineNo, FileName) != GeneralRead_routines::DataLine) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, /, 1X, 3A, I5, A, /, 1X, A, /, 1X, A, I3, A, /, 1X, A)",
                "Error: the non-blank, non-comment, line in section ", iSection, "of file ", FileName,
                " (at line number ", LineNo, ")  does not appear to", "contain data. Stop in routine ReadList (module",
                "SpeciesRead_routines). The first ", nShown, " characters of the", "line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    // The entries of one line are read together, as one free-format list.
    FixedArray<std::string, 5> names;
    // For neutral species the charges are neither read nor used; the later steps test lCharged
    // before they touch this array.
    FixedArray<int64, 5> charges;
    FixedArray<real16, 5> masses;
    // The targets must be added in the order in which the values stand on the line. A full line of
    // ions needs 15 values, a full line of neutral species 10.
    std::vector<IO::Target> targets;
    for (int64 j = 1; j <= nEntries; ++j) {
      targets.push_back(IO::target(names(j)));
      if (lCharged) targets.push_back(IO::target(charges(j)));
      targets.push_back(IO::target(masses(j)));
    }
    // The values land in names, charges and masses, not directly in List, so that they can be
    // checked before a record is written. A negative status means that the line ran out of values,
    // a positive one that a value could not be read.
    const int64 ios = IO::readListTargets(Line, targets);
    if (ios < 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, 3A, /, 1X, I4, 3A, /, 1X, A, I3, A, /, 1X, A)",
                "Error: there has been an end-of-line error (IOSTAT = ", ios, ")", "while trying to read ", kind,
                " names and properties from line", LineNo, " of file ", FileName,
                ". Stop in routine ReadList (module", "SpeciesRead_routines). The first ", nShown,
                " characters of the", "line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    if (ios > 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, 3A, I4, /, 1X, 3A, /, 1X, A, I3, A, /, 1X, A)",
                "Error: there has been an error (IOSTAT = ", ios, ") while", "trying to read ", kind,
                " names and properties from line ", LineNo, "of file ", FileName,
                ". Stop in routine ReadList (module", "SpeciesRead_routines). The first ", nShown,
                " characters of the", "line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    for (int64 j = 1; j <= nEntries; ++j) {
      // A charge below 1 (a signed anion charge, say) would index the charge tables out of range.
      if (lCharged && charges(j) < 1) {
        IO::write(iMsgUnit, "(/, 1X, A, I0, 5A, I0, /, 1X, 3A, /, 1X, A, /, 1X, A, /, 1X, A, I0, A)",
                  "Error: the charge (", charges(j), ") given for the ", KindCode == "CATION" ? "cation" : "anion",
                  " \"", trimmed(Strings_routines::fitField(names(j), 12)), "\" on line ", LineNo, "of file ",
                  FileName, " is less than 1. Charges of cations, and",
                  "of anions as magnitudes, must be whole numbers greater than",
                  "zero. Stop in routine ReadList (module SpeciesRead_routines).", "The first ", nShown,
                  " characters of the line are shown below:");
        writeShownLine(Line);
        FatalStop();
      }
      // The upper bound protects the same tables as the lower one; a charge equal to MaxCharge is
      // still accepted.
      if (lCharged && charges(j) > Species_reference::MaxCharge) {
        IO::write(iMsgUnit, "(/, 1X, A, I0, 5A, I0, /, 1X, 3A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A, I0, A)",
                  "Error: the charge (", charges(j), ") given for the ", KindCode == "CATION" ? "cation" : "anion",
                  " \"", trimmed(Strings_routines::fitField(names(j), 12)), "\" on line ", LineNo, "of file ",
                  FileName, " is greater than ", Species_reference::MaxCharge, ", the largest charge",
                  "magnitude that the activity model provides for. Stop in",
                  "routine ReadList (module SpeciesRead_routines).", "The first ", nShown,
                  " characters of the line are shown below:");
        writeShownLine(Line);
        FatalStop();
      }
      // A molar mass of zero or below would turn amount contents into molalities without meaning.
      if (!(masses(j) > 0)) {
        IO::write(iMsgUnit, "(/, 1X, 5A, I0, /, 1X, 3A, ES13.5, A, /, 1X, A, /, 1X, A, /, 1X, A, I0, A)",
                  "Error: the molar mass given for the ",
                  lCharged ? (KindCode == "CATION" ? "cation" : "anion") : "neutral species", " \"",
                  trimmed(Strings_routines::fitField(names(j), 12)), "\" on line ", LineNo, "of file ", FileName,
                  " is", masses(j), " g/mol. A molar mass must be", "greater than zero. Stop in routine ReadList",
                  "(module SpeciesRead_routines).", "The first ", nShown, " characters of the line are shown below:");
        writeShownLine(Line);
        FatalStop();
      }
      // Reached only after the checks on entry j have passed. The records are numbered from 1
      // across lines, so entry 2 of the third line goes to 11 + 2 - 1 = 12.
      ReferenceSpecies& entry = List(first + j - 1);
      entry.Name = Strings_routines::fitField(names(j), 12);
      // Anion charges are stored as positive magnitudes, so the sign has to come from the list a
      // record belongs to. Neutral species get 0 explicitly.
      entry.Charge = lCharged ? charges(j) : 0;
      entry.MolarMass = masses(j);
      // Each record keeps its own position in its list, counted from 1, so a copy can still be
      // traced back to the reference entry.
      entry.iSpeciesRef = first + j - 1;
    }
  }
}

// Needs iUnit open and positioned at the start of the file, since the line count restarts at zero.
// On return LineNo is the last line read, the end marker of the neutral species, and later readers
// continue counting from it.
void ReadSpeciesLists(int64& LineNo, int64 iUnit) {
  using namespace Species_reference;
  // Ties a section number and its wording to the list and counter it fills. The pointers refer to
  // the shared variables themselves, so one loop body can serve the three kinds.
  struct KindInfo {
    int64 iSection;
    const char* Kind;
    const char* KindCode;
    Array1<ReferenceSpecies>* List;
    int64* nList;
  };
  // The order of the rows is the order required of the sections in the file; moving a row changes
  // which files are accepted.
  const FixedArray<KindInfo, 3> kinds = {{{10, "cations", "CATION", &RefCations, &nRefCations},
                                          {11, "anions", "ANION", &RefAnions, &nRefAnions},
                                          {12, "neutral species", "NEUTRAL", &RefNeutrals, &nRefNeutrals}}};
  std::string Line;
  LineNo = 0;
  for (int64 iType = 1; iType <= 3; ++iType) {
    const KindInfo& k = kinds(iType);
    int64 iSection = 0;
    bool lFinish = false;
    GeneralRead_routines::SectionStart(LineNo, iUnit, FileName, iSection, lFinish);
    // Tested before the section number, so that a file ending too early is reported as such and
    // not as a section out of order.
    if (lFinish) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, 3A, /, 1X, 3A, /, 1X, A)",
                "Error: the end-of-data marker has been found on line ", LineNo, "of file ", FileName,
                " while searching for the data section that", "contains the reference list of ", k.Kind,
                ". Stop in routine", "ReadSpeciesLists (module SpeciesRead_routines).");
      FatalStop();
    }
    if (iSection != k.iSection) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, I4, A, /, 1X, 3A, I4, /, 1X, A, /, 1X, A, I3, A, /, 1X, A)",
                "Error: the section (", iSection, ") that starts on line ", LineNo, " of", "file ", FileName,
                " appears to be out of order. Section number ", k.iSection,
                "is expected. Stop in routine ReadSpeciesLists (module", "SpeciesRead_routines). The first ", nShown,
                " characters of the", "line are shown below:");
      // The heading was read by SectionStart into its own buffer. Line still holds text from the
      // previous section, or nothing on the first pass, and would show the wrong line.
      writeShownLine(GeneralRead_routines::SectionStartLine);
      FatalStop();
    }
    int64 iEnd = 0;
    GeneralRead_routines::ReadLine(Line, LineLength, LineNo, iUnit, FileName, &iEnd);
    if (iEnd != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, 2A, /, 1X, A, /, 1X, A, I4, A, /, 1X, A)",
                "Error: end-of-file encountered at line ", LineNo, " of file ", FileName,
                "when trying to read a line of data (containing the number",
                "of species to be read within data section ", k.iSection, "). Stop in",
                "routine ReadSpeciesLists (module SpeciesRead_routines).");
      FatalStop();
    }
    if (GeneralRead_routines::getTypeLine(Line, LineNo, FileName) != GeneralRead_routines::DataLine) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, /, 1X, 3A, I5, A, /, 1X, A, /, 1X, A, I3, A, /, 1X, A)",
                "Error: the non-blank, non-comment, line in section ", k.iSection, "of file ", FileName,
                " (at line number ", LineNo, ") does not appear to",
                "contain data. Stop in routine ReadSpeciesLists (module", "SpeciesRead_routines). The first ", nShown,
                " characters of the", "line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    // Text before the first colon is ignored, so the label may be worded freely. From "Number: 12"
    // only " 12" is passed on to be read as the count.
    const size_t colon = Line.find(':');
    if (colon == std::string::npos) {
      IO::write(iMsgUnit, "(/, 1X, 3A, I4, A, /, 1X, 2A, I4, A, /, 1X, A, /, 1X, A, /, 1X, A, I3, A)",
                "Error: a semi-colon ", "\":\"", " is expected on line ", LineNo, " of file", FileName, " (section ",
                k.iSection, "), but has not been found. The number", "of species to be read follows the semi-colon. Stop in",
                "routine ReadSpeciesLists (module SpeciesRead_routines). The", "first ", nShown,
                " characters of the line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    int64 n = 0;
    const int64 ios = IO::readList(std::string_view(Line).substr(colon + 1), n);
    if (ios < 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, 3A, I4, A, /, 1X, 3A, /, 1X, A, I3, A, /, 1X, A)",
                "Error: there has been an end-of-line error (IOSTAT = ", ios, ")", "while trying to read the number of ",
                k.Kind, " from line ", LineNo, " of", "file ", FileName, ". Stop in routine ReadSpeciesLists (module",
                "SpeciesRead_routines). The first ", nShown, " characters of the", "line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    if (ios > 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, 3A, I4, A, /, 1X, 2A, /, 1X, A, I3, A, /, 1X, A)",
                "Error: there has been an error (IOSTAT = ", ios, ") while", "trying to read the number of ", k.Kind,
                " from line ", LineNo, " of file", FileName, ". Stop in routine ReadSpeciesLists (module",
                "SpeciesRead_routines). The first ", nShown, " characters of the", "line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    // The count is checked before it sizes a list or reaches the shared counter. Zero is refused
    // as well, so each of the three sections must hold at least one species; 1 and 100 are the
    // extremes accepted.
    if (n < 1 || n > maxSpeciesAll(iType)) {
      IO::write(iMsgUnit, "(/, 1X, 3A, I4, /, 1X, 3A, /, 1X, A, I4, A, /, 1X, A, /, 1X, A, I3, A, /, 1X, A)",
                "Error: the number of ", k.Kind, " that has been entered on line ", LineNo, "of file ", FileName,
                " is either less than zero or greater than", "the maximum allowed (", maxSpeciesAll(iType),
                "). This maximum is set", "internally. Stop in routine ReadSpeciesLists (module",
                "SpeciesRead_routines). The first ", nShown, " characters of the", "the line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    *k.nList = n;
    // Must come before ReadList, which writes into the records without allocating them.
    CreatSpeciesStructure(*k.List, n, k.Kind);
    // Splits the count into full lines and a remainder: 23 species give 4 lines of five and a last
    // line of 3, while 10 give 2 lines and no remainder, so no further line is read.
    ReadList(*k.List, k.KindCode, n / 5, n % 5, Line, LineNo, iUnit, k.iSection, k.Kind);
    GeneralRead_routines::ReadLine(Line, LineLength, LineNo, iUnit, FileName);
    // Guards against a count that is too small for the list. With a count of 10 and species on
    // three lines, the third line appears here in place of the marker and the run stops, instead
    // of species being dropped silently.
    if (GeneralRead_routines::getTypeLine(Line, LineNo, FileName) != GeneralRead_routines::SectionEndLine) {
      IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, I4, 3A, /, 1X, A, /, 1X, 3A, /, 1X, A, I3, A, /, 1X, A)",
                "Error: failed to find the end section marker ", "\"END\"", " for", "data section ", k.iSection,
                " in file ", FileName, ". This marker should be", "on the first non-blank, non-comment, line following the",
                "list of ", k.Kind, ". Stop in routine ReadSpeciesLists (module", "SpeciesRead_routines). The first ",
                nShown, " characters of the", "line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
  }
}

} // namespace SpeciesRead_routines

// DiagnosticFlags_routines.cpp
#include "core/DiagnosticFlags_routines.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/Files_routines.hpp"
#include "core/GeneralRead_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace DiagnosticFlags_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iConUnit;
using FatalStop_routines::iDiaUnit;
using FatalStop_routines::iMsgUnit;
using Strings_routines::trimmed;
using Strings_routines::UpperCase;

namespace {

// The pointers must stand in the same order as the rows of DiagFlags, since one number indexes
// both; a new flag needs an entry in each and a larger nFlags. The number is not checked here, so
// callers must pass 1 to nFlags.
bool* flagVariable(int64 iFlag) {
  static bool* const flags[nFlags] = {
      &Test,          &lPrintCation,       &lPrintAnion,        &lPrintNeutral,    &lPrintOsm,       &lPrintSumsTotals,
      &lPrintGex,     &lPrintBaseParams,   &lPrintParams,       &lPrintInteractSame, &lPrintReactionList,
      &lPrintTotalHCalc, &lPrintSolveSpec, &lPrintCalcSpec,     &lPrintObjFun,     &lCheckEquations, &lElapsedTimes};
  return flags[iFlag - 1];
}

// Prints the table rows, not the flag variables. A flag that the file did not name shows as not
// found, with the value false.
void writeListing() {
  IO::write(iDiaUnit, "(/, 11X, A, 2X, A, 2X, A)", "Diagnostic Flag", "Found", "Value");
  IO::write(iDiaUnit, "(11X, A)", std::string(35, '-'));
  for (int64 i = 1; i <= nFlags; ++i)
    IO::write(iDiaUnit, "(1X, A25, 4X, L2, 5X, L2)", DiagFlags(i).Name, DiagFlags(i).lFound, DiagFlags(i).lValue);
}

} // namespace

// The lookup also writes: a match sets lFound, which the listing prints, so a call made just to
// test a name changes the "Found" column.
int64 FindFlag(std::string_view Name) {
  const std::string name = UpperCase(trimmed(Name));
  for (int64 i = 1; i <= nFlags; ++i) {
    if (UpperCase(DiagFlags(i).Name) == name) {
      DiagFlags(i).lFound = true;
      return i;
    }
  }
  return -1;
}

bool IsFlagLine(std::string_view Line) { return Line.find(":::") != std::string_view::npos; }

void AssignFlagValue(int64 iFlag) {
  // Numbers from FindFlag already lie in range once -1 has been dealt with; the check guards
  // direct calls, for which flagVariable would index outside its array.
  if (iFlag < 1 || iFlag > nFlags) {
    IO::write(iMsgUnit, "(/, 1X, A, I3, A, /, 1X, A, I2, A, /, 1X, A)", "Error - the diagnostic flag number (", iFlag,
              ") must lie within", "the range 1 to ", nFlags, ". Stop in internal routine AssignFlagValue",
              "in ReadDiagnosticFlags (module DiagnosticFlags_routines).");
    FatalStop();
  }
  *flagVariable(iFlag) = DiagFlags(iFlag).lValue;
}

// Each flag line passes through the same steps: split at ":::", look up the name, read the value
// into the table row, then copy it to the flag variable. When a flag is named twice, the later
// line wins.
void ReadDiagnosticFlags() {
  const std::string conName = std::string(trimmed(Files_routines::PathCon)) + "BRN.con";
  // The file is optional, but opening it with status "OLD" is fatal when it is absent, so its
  // existence is tested first. Without it the flags keep their initial false.
  if (!IO::exists(conName)) return;
  Files_routines::OpenFile(iConUnit, Files_routines::PathCon, "BRN.con", "OLD");

  int64 iLine = 0, nFlagLines = 0;
  std::string line;
  for (;;) {
    // Counted before the read, and for skipped lines too, so that messages give the true line
    // number in the file.
    ++iLine;
    size_t length = 0;
    const int64 ios = IO::readRecord(iConUnit, line, static_cast<size_t>(ConLineLength), &length);
    if (ios < 0) break;
    // An over-long record is let through at this point, because it matters only if it proves to be
    // a flag line; a long comment is simply skipped below.
    if (ios > 0 && ios != IO::StatusLongRecord) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, 3A, /, 1X, A, I5, A, /, 1X, A)", "Error - failure attempting to read line ",
                iLine, " of file ", "BRN.con", ".", "The value of IOSTAT is ", ios, ". Stop in ReadDiagnosticFlags",
                "(module DiagnosticFlags_routines).");
      FatalStop();
    }
    // A flag line has a blank in column 1 and holds ":::". So " Test ::: T" is read, while "Test
    // ::: T" is passed over as a comment.
    if (line.empty() || line[0] != ' ' || trimmed(line).empty() || !IsFlagLine(line)) continue;
    if (ios == IO::StatusLongRecord)
      GeneralRead_routines::LongLineStop(iMsgUnit, "BRN.con", iLine, static_cast<int64>(length), ConLineLength,
                                         "routine ReadDiagnosticFlags (module DiagnosticFlags_routines)");

    ++nFlagLines;
    // For " Test ::: T" k is 7: the name is read from the first 6 characters, and the value from
    // offset k + 2 = 9, just after the third colon.
    const size_t k = line.find(":::") + 1;  // 1-based column of the first ":::"
    std::string name;
    int64 iosName = IO::readList(std::string_view(line).substr(0, k - 1), name);
    if (iosName != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I4, 3A, I3, A, /, 1X, I3, A, I5, A, /, 1X, A, /, 1X, A, /, 1X, 3A)",
                "Error - failure attempting to read a diagnostic flag name", "on line ", iLine, " of file ", "BRN.con",
                ", between characters ", int64{1}, " and", static_cast<int64>(k - 1), ". The value of IOSTAT is ",
                iosName, ". The line is printed", "below. Stop in ReadDiagnosticFlags (module",
                "DiagnosticFlags_routines).", "\"", trimmed(line), "\"");
      FatalStop();
    }
    name = Strings_routines::fitField(name, FlagNameLength);

    const int64 iFlag = FindFlag(name);
    if (iFlag == -1) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, 3A, /, 1X, 4A, /, 1X, A, /, 1X, A, /, A)", "Error - line ", iLine,
                " of file ", "BRN.con", " should contain a value for",
                "one of the diagnostic flags. However, the name ", "\"", name, "\" does",
                "not match any of the known flags, which are listed below.",
                "Stop in ReadDiagnosticFlags (module DiagnosticFlags_routines).", " ");
      // Lists the known names two to a row; as nFlags is odd, the last one is printed alone.
      for (int64 i = 1; i <= nFlags; i += 2) {
        if (i < nFlags)
          IO::write(iMsgUnit, "(4X, A, 4X, A)", Strings_routines::padField(DiagFlags(i).Name, FlagNameLength),
                    Strings_routines::padField(DiagFlags(i + 1).Name, FlagNameLength));
        else
          IO::write(iMsgUnit, "(4X, A)", Strings_routines::padField(DiagFlags(i).Name, FlagNameLength));
      }
      FatalStop();
    }
    // Only flag lines are counted, so comments may stand before Test, which is row 1 of the table.
    // An unknown name on the first flag line has already stopped the run above.
    if (nFlagLines == 1 && iFlag != 1) {
      IO::write(iMsgUnit, "(/, 1X, 7A, /, 1X, A, I4, 4A, /, 1X, 3A, /, 1X, A)", "Error - the first diagnostic flag in file ",
                "BRN.con", " must be ", "\"", "Test", "\"", ".", "However, on line ", iLine, " the flag ", "\"", name,
                "\" has been found.", "The line containing ", "\"Test\"", " may be missing or invalid. Stop",
                "in ReadDiagnosticFlags (module DiagnosticFlags_routines).");
      FatalStop();
    }

    // Only the text after ":::" is put in upper case, so that the value may be typed in either
    // case while the name stays as written when the line is printed in a message.
    line.replace(k + 2, std::string::npos, UpperCase(std::string_view(line).substr(k + 2)));
    const int64 iosValue = IO::readList(std::string_view(line).substr(k + 2), DiagFlags(iFlag).lValue);
    if (iosValue != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I4, 3A, /, 1X, A, I3, A, I5, A, /, 1X, A, /, 1X, A, /, 1X, 3A)",
                "Error - failure attempting to read a diagnostic flag", "on line ", iLine, " of file ", "BRN.con",
                ", following character ", "number ", static_cast<int64>(k + 3), ". The value of IOSTAT is ", iosValue,
                ". The line is", "printed below. Stop in ReadDiagnosticFlags (module", "DiagnosticFlags_routines).",
                "\"", trimmed(line), "\"");
      FatalStop();
    }
    AssignFlagValue(iFlag);

    // Test has just been set by AssignFlagValue. When it is false the rest of the file is not
    // read, so the other flags stay false and mistakes in later lines go unreported.
    if (nFlagLines == 1 && !Test) {
      IO::close(iConUnit);
      return;
    }
  }

  IO::close(iConUnit);
  if (Test) {
    // OpenFile stops the run if the unit is already connected, so a unit that is open is used as
    // it is.
    if (!IO::isOpen(iDiaUnit)) Files_routines::OpenFile(iDiaUnit, Files_routines::PathCon, "BRN.dia", "UNKNOWN");
    writeListing();
  } else {
    // A later line set Test false: BRN.dia is not opened, so no print may be switched on.
    for (int64 i = 1; i <= nFlags; ++i) *flagVariable(i) = false;
  }
}

} // namespace DiagnosticFlags_routines

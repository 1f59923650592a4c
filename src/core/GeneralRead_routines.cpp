// GeneralRead_routines.cpp
#include "core/GeneralRead_routines.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace GeneralRead_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Strings_routines::padField;
using Strings_routines::trimmed;

namespace {

//! How many leading characters of a faulty line the messages show.
constexpr int64 nShown = 50;

//! The empty record and the quoted first characters of the line that close several messages.
void writeShownLine(std::string_view Line) {
  IO::write(iMsgUnit, "(/, 1X, 3A)", "\"", padField(Line, nShown), "\"");
}

} // namespace

// Takes the unit and Where from the caller, so that a reader other than ReadLine can end the run
// with the same message. Length is the size of the whole record and LineLength the part that the
// reader can hold. This writes and stops unconditionally: the caller must already know that what
// lies beyond LineLength matters.
void LongLineStop(int64 iOutUnit, std::string_view FileName, int64 LineNo, int64 Length, int64 LineLength,
                  std::string_view Where) {
  IO::write(iOutUnit, "(/, 1X, A, I0, 3A, I0, A, /, 1X, A, I0, A, /, 1X, 3A)", "Error: line ", LineNo, " of file ",
            trimmed(FileName), " is ", Length, " characters long,", "but only its first ", LineLength,
            " characters can be read, and what lies", "beyond them is not blank. Stop in ", Where, ".");
  FatalStop();
}

void EndlessLineStop(int64 iOutUnit, std::string_view FileName, int64 LineNo, size_t Limit, std::string_view Where) {
  IO::write(iOutUnit, "(/, 1X, A, I0, 3A, /, 1X, A, I0, A, /, 1X, A, /, 1X, 3A)", "Error: line ", LineNo, " of file ",
            trimmed(FileName), " has not ended within", "its first ", static_cast<int64>(Limit),
            " characters, far more than a line of this file holds:",
            "the file is not a text file of lines, or it has no end (a device, or a pipe).", "Stop in ", Where, ".");
  // The header declares this function [[noreturn]], which holds only as long as FatalStop does not
  // come back.
  FatalStop();
}

// Reads records in a loop until SignificantLine accepts one, and deals with each failing status
// before it looks at the text. LineNo must be 0 before the first read of a file, because the
// byte-order marks are looked for only when the count stands at 1. The same variable must then be
// passed to every later read of that unit, or the messages name the wrong line.
void ReadLine(std::string& Line, int64 LineLength, int64& LineNo, int64 iUnit, std::string_view FileName,
              int64* iEnd, bool lUpper) {
  const std::string_view file = trimmed(FileName);
  // Cleared on entry, so that a -1 left by an earlier call is not taken for the end of the file.
  if (iEnd) *iEnd = 0;
  std::string record;
  for (;;) {
    // Counted before the read, so that a message names the record being attempted, even when that
    // read fails or meets the end.
    ++LineNo;
    size_t length = 0;
    // A negative LineLength is taken as 0; cast directly to size_t it would become a huge length.
    const int64 ios = IO::readRecord(iUnit, record, static_cast<size_t>(LineLength < 0 ? 0 : LineLength), &length);
    // A read with a given length is bounded by IO::PassLimit (see IO::recordLimit), so that is the
    // limit the message must quote.
    if (ios == IO::StatusEndlessRecord)
      EndlessLineStop(iMsgUnit, file, LineNo, IO::PassLimit, "routine ReadLine (module GeneralRead_routines)");
    // What lies beyond a comment marker is comment as well.
    if (ios == IO::StatusLongRecord && record.find_first_of("#!") == std::string::npos)
      LongLineStop(iMsgUnit, file, LineNo, static_cast<int64>(length), LineLength,
                   "routine ReadLine (module GeneralRead_routines)");
    // The end of the file is an ordinary result for a caller that passes iEnd, and ends the run
    // for one that does not.
    if (ios < 0) {
      if (iEnd) {
        *iEnd = -1;
        Line.clear();
        return;
      }
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I4, 3A, /, 1X, I5, A)",
                "Error: an end-of-file has been encountered while trying to", "read line ", LineNo, " of file ",
                file, ". The value of IOSTAT is", ios, ". Stop in routine ReadLine (module GeneralRead_routines).");
      FatalStop();
    }
    // A StatusLongRecord that gets this far has a comment marker within the characters kept, so
    // the cut record is still usable. Any other positive status is a failed read.
    if (ios > 0 && ios != IO::StatusLongRecord) {
      IO::write(iMsgUnit, "(/, 1X, A, I4, /, 1X, 3A, I5, A, /, 1X, A)",
                "Error: failed to read a line of text at line number ", LineNo, "of file ", file,
                ". The value of IOSTAT is ", ios, ". Stop in", "routine ReadLine (module GeneralRead_routines).");
      FatalStop();
    }
    // A file saved as UTF-16 (zero bytes in its text) or with a byte-order mark is not text this
    // reader can take: say so, rather than report its first line as misplaced data.
    const bool lUtf16 = record.find('\0') != std::string::npos ||
                        (LineNo == 1 && (record.starts_with("\xFF\xFE") || record.starts_with("\xFE\xFF")));
    // Tested before SignificantLine, so comment records are examined too. A zero byte is refused
    // in any record, a mark only at the start of the first. The bytes of a mark are not white
    // space, so the first line would otherwise pass as data.
    if (lUtf16 || (LineNo == 1 && record.starts_with("\xEF\xBB\xBF"))) {
      IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, A, /, 1X, A)", "Error: file ", file,
                lUtf16 ? " appears to be encoded as UTF-16 (line " : " begins with a byte-order mark (line ", LineNo,
                ").",
                lUtf16 ? "It must be saved as plain text (ASCII) for it to be read."
                       : "It must be saved as plain text (ASCII), without the mark.",
                "Stop in routine ReadLine (module GeneralRead_routines).");
      FatalStop();
    }
    // A blank or comment record leaves Line untouched and the loop goes on to the next one.
    if (SignificantLine(record, Line, lUpper)) return;
  }
}

// Line is assigned only on success, so a caller that gets false still holds the previous line. For
// example "  begin 3: x  ! note" is delivered as "BEGIN 3: X" when lUpper is true.
bool SignificantLine(std::string_view Record, std::string& Line, bool lUpper) {
  // A line of white space is blank, and a comment marker after it opens a comment line.
  const size_t first = Record.find_first_not_of(Strings_routines::WhiteSpace);
  if (first == std::string_view::npos) return false;
  if (Record[first] == '#' || Record[first] == '!') return false;
  // Starts at the first character that is not white space, which getTypeLine relies on: it
  // compares keywords from column 1.
  std::string record(Record.substr(first));
  if (lUpper) record = Strings_routines::UpperCase(record);
  Strings_routines::CutAtMarker(record, {'#', '!'});
  Line = std::string(trimmed(record));
  return true;
}

// Keywords are matched as upper-case prefixes, so Line should come from ReadLine or
// SignificantLine with lUpper left true. A line that merely opens with END, such as "ENDING", also
// counts as a section end. A faulty section number ends the run here, so callers receive only
// valid codes.
int64 getTypeLine(std::string_view Line, int64 LineNo, std::string_view FileName) {
  const std::string_view file = trimmed(FileName);
  // On a line shorter than the keyword substr gives what there is, and the comparison is simply
  // false.
  auto startsWith = [&](std::string_view w) { return Line.substr(0, w.size()) == w; };
  if (startsWith("BEGIN")) {
    // The number field runs from column 6 to the column before the first ":", or to column 50.
    const size_t colon = Line.find(':');
    // A colon beyond column 50 still sets the end of the field; column 50 applies only when the
    // line has no colon.
    const size_t fieldEnd = colon == std::string_view::npos ? static_cast<size_t>(nShown) : colon;
    std::string_view field;
    // For "BEGIN 12: TEXT" the colon is at index 8, so the field is the 3 characters " 12". Both
    // tests are needed: they keep the subtraction of 5 from wrapping below zero and substr from
    // starting beyond the end. For a bare "BEGIN" the field stays empty, and the read below
    // reports the end of the line.
    if (fieldEnd > 5 && Line.size() > 5) field = Line.substr(5, std::min(fieldEnd, Line.size()) - 5);
    // A null value in a list read leaves its target unchanged, so this 0 makes a missing number
    // fail the minimum test below.
    int64 iSection = 0;
    const int64 ios = IO::readList(field, iSection);
    if (ios != 0) {
      if (ios < 0)
        IO::write(iMsgUnit, "(/, 1X, A, I4, 3A, /, 1X, A)", "Error: the end of line ", LineNo, " of file ", file,
                  " has been", "reached while attempting to read a data section number.");
      else
        IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, 2A)", "Error: a read failure has occurred on line ", LineNo,
                  " of file", file, " while attempting to read a data section number.");
      IO::write(iMsgUnit, "(1X, A, I5, A, /, 1X, A, I3, A, /, 1X, A)", "The value of IOSTAT is ", ios,
                ". Stop in routine getTypeLine", "(module GeneralRead_routines). The first ", nShown, " characters",
                "of the line are printed below.");
      writeShownLine(Line);
      FatalStop();
    }
    // Section numbers share the return value with the other codes, which are all 0 or less.
    // Without this test "BEGIN -1" would come back as ContinuationLine.
    if (iSection < 1) {
      IO::write(iMsgUnit, "(/, 1X, A, I5, A, /, 1X, A, I5, 3A, /, 1X, A, I5, A, /, 1X, A, I4, A, /, 1X, A)",
                "Error: the number of the new section (", iSection, ") that has been", "found on line ", LineNo,
                " of file ", file, " is less than the minimum", "expected value of ", int64{1},
                ". Stop in routine getTypeLine", "(module GeneralRead_routines). The first ", nShown,
                " characters", "of the line (with comments removed are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    return iSection;
  }
  if (startsWith("END")) return SectionEndLine;
  if (startsWith("FINISH")) return FinishLine;
  if (startsWith("&")) return ContinuationLine;
  return DataLine;
}

// Examines exactly one significant line: it must be a section head or "FINISH", and anything else
// is fatal. It does not skip data, so the previous section has to be read through its "END" line
// first, for instance by SectionEnd.
void SectionStart(int64& LineNo, int64 iUnit, std::string_view FileName, int64& iSection, bool& lFinish) {
  const std::string_view file = trimmed(FileName);
  lFinish = false;
  std::string line;
  int64 iEnd = 0;
  // Passing iEnd brings the end of the file back here, where the message can say what was being
  // searched for.
  ReadLine(line, SectionLineLength, LineNo, iUnit, FileName, &iEnd);
  if (iEnd != 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I4, 3A, /, 1X, A, /, 1X, A)",
              "Error: an end-of-file has been encountered while trying to", "read line ", LineNo, " of file ", file,
              ", searching for the start of", "a new section. This should not occur. Stop in routine",
              "SectionStart (module GeneralRead_routines).");
    FatalStop();
  }
  // Stored before the line is classified, so it is also set for a "FINISH" line. The next call
  // overwrites it.
  SectionStartLine = line;
  const int64 iType = getTypeLine(line, LineNo, FileName);
  if (iType == FinishLine) {
    // The unit is closed from here on, so a caller must test lFinish before it reads again or uses
    // iSection.
    lFinish = true;
    IO::close(iUnit);
    return;
  }
  if (iType >= 1) {
    iSection = iType;
    return;
  }
  if (iType == SectionEndLine)
    IO::write(iMsgUnit, "(/, 1X, 3A)", "Error: the end of a data section (marked by ", "\"END\"", ") has");
  else
    IO::write(iMsgUnit, "(/, 1X, A)", "Error: either a line of data or a continuation marker has");
  IO::write(iMsgUnit, "(1X, A, I4, 3A, /, 1X, A, /, 1X, A, /, 1X, A, I4, A, /, 1X, A)", "been found on line ", LineNo,
            " of file ", file, " while searching for", "the start of a new section. This should not occur. Stop",
            "in routine SectionStart (module GeneralRead_routines). The", "first ", nShown,
            " characters of the line (with comments removed)", "are shown below:");
  writeShownLine(line);
  FatalStop();
}

// Call this while the current section's "END" is still unread; otherwise the next "BEGIN" or
// "FINISH" ends the run. Skipped lines still pass through ReadLine and getTypeLine, so an overlong
// line or a faulty "BEGIN" is fatal here too.
void SectionEnd(int64& LineNo, int64 iUnit, std::string_view FileName, int64 iSection) {
  const std::string_view file = trimmed(FileName);
  std::string line;
  for (;;) {
    int64 iEnd = 0;
    ReadLine(line, SectionLineLength, LineNo, iUnit, FileName, &iEnd);
    if (iEnd != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I4, 3A, /, 1X, A, I5, A, /, 1X, A)",
                "Error: an end-of-file has been encountered while trying to", "read line ", LineNo, " of file ",
                file, ", while searching for the end", "of section ", iSection,
                ". This should not occur. Stop in routine", "SectionEnd (module GeneralRead_routines).");
      FatalStop();
    }
    const int64 iType = getTypeLine(line, LineNo, FileName);
    if (iType == SectionEndLine) return;
    if (iType == DataLine || iType == ContinuationLine) continue;
    // Only "FINISH" or a section number can be left at this point, and either means that the
    // section was never closed.
    if (iType == FinishLine)
      IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, I4, 3A, /, 1X, A, I5, A, /, 1X, A)", "Error: the end of data marker (",
                "\"FINISH\"", ") has been found", "on line ", LineNo, " of file ", file,
                " while searching for the end", "of section ", iSection, ". This should not occur. Stop in routine",
                "in routine SectionEnd (module GeneralRead_routines). The");
    else
      IO::write(iMsgUnit, "(/, 1X, A, I5, A, /, 1X, A, I5, 3A, /, 1X, A, I5, A, /, 1X, A)",
                "Error: the start of a new data section (", iType, " has been", "found on line ", LineNo, " of file ",
                file, " while searching for the", "end of section ", iSection, ". This should not occur. Stop in",
                "in routine SectionEnd (module GeneralRead_routines). The");
    IO::write(iMsgUnit, "(1X, A, I4, A, /, 1X, A)", "first ", nShown,
              " characters of the line (with comments removed)", "are shown below:");
    writeShownLine(line);
    FatalStop();
  }
}

namespace {

// Pairs each "(" with the next ")" from left to right, and counts the pairs that hold something.
// "(1,2) ( ) (3)" gives 2. Nesting is refused: in "((A))" the first "(" pairs with the first ")",
// which leaves the last ")" unpaired, and the run stops at position 5.
int64 countPairs(std::string_view Line, const int64* LineNo, std::string_view FileName) {
  const std::string_view file = trimmed(FileName);
  // Stands in the messages when the caller gave no line number.
  std::string label = "the current line";
  if (LineNo) IO::writeText(label, 25, "(A, I4)", "line ", *LineNo);
  label = padField(label, 25);  // written untrimmed in the messages

  const size_t last = trimmed(Line).size();
  int64 count = 0;
  size_t start = 0;
  for (;;) {
    const size_t o = Line.find('(', start);
    const size_t c = Line.find(')', start);
    if (o == std::string_view::npos && c == std::string_view::npos) return count;
    // Three cases are fatal: a ")" with no "(" left, a "(" with no ")" left, and a ")" that comes
    // before the next "(".
    if (o == std::string_view::npos || c == std::string_view::npos || c < o) {
      // True when the ")" is the one at fault. c is a valid index whenever o is npos, since the
      // case of neither being found has already returned.
      const bool lClose = o == std::string_view::npos || (c != std::string_view::npos && c < o);
      // Positions are shown counting from 1, while find counts from 0.
      const int64 position = static_cast<int64>(lClose ? c : o) + 1;
      // Both were found, so they are in the wrong order; otherwise the partner is missing
      // altogether. This selects the wording "before the" or "but no".
      const bool lBefore = o != std::string_view::npos && c != std::string_view::npos;
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I4, 5A, /, 1X, A, /, 1X, A, /, 1X, A, I4, A, /, 1X, A)",
                lClose ? "Error: a close parenthesis \")\" has been found at character"
                       : "Error: an open parenthesis \"(\" has been found at character",
                "position ", position, " on ", label, " of file ", file, lBefore ? ", before the" : ", but no",
                lClose ? "corresponding open parenthesis \"(\". Stop in routine"
                       : "corresponding close parenthesis \")\". Stop in routine",
                "numPairsParentheses (module GeneralRead_routines). The first", "", nShown,
                " characters of the line (with comments removed) are", "shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    // An empty or all-blank group is a valid pair but adds nothing to the count.
    if (trimmed(Line.substr(o + 1, c - o - 1)).size() > 0) ++count;
    start = c + 1;
    // Only trailing blanks remain, so there is no further parenthesis to find.
    if (start >= last) return count;
  }
}

} // namespace

int64 numPairsParentheses(std::string_view Line, int64 LineNo, std::string_view FileName) {
  return countPairs(Line, &LineNo, FileName);
}

// The null pointer marks the line number as absent, so that no number has to be reserved for that
// meaning.
int64 numPairsParentheses(std::string_view Line, std::string_view FileName) {
  return countPairs(Line, nullptr, FileName);
}

} // namespace GeneralRead_routines

// GeneralRead_routines.hpp
// The line grammar shared by every reader of the system's sectioned text files: the next
// significant line (blank and comment lines skipped, leading blanks and inline comments removed,
// letters upper-cased), the type of a line (section start "BEGIN n", end "END", end of data
// "FINISH", continuation "&", data), skipping to the next section or past the end of one, and
// counting parenthesised groups. Lines are held without trailing blanks; each reader gives the
// fixed length of its lines, at which a longer record is cut.
#pragma once
#include <string>
#include <string_view>

#include "core/Real.hpp"

namespace GeneralRead_routines {

//! Codes of getTypeLine besides a section number (1 or more).
constexpr int64 SectionEndLine = -99;
constexpr int64 FinishLine = -999;
constexpr int64 ContinuationLine = -1;
constexpr int64 DataLine = 0;

//! Length of the lines that SectionStart and SectionEnd examine.
constexpr int64 SectionLineLength = 250;

//! The last line that SectionStart examined (a section head, or the "FINISH" line), kept for the
//! messages of its callers; written by SectionStart.
inline std::string SectionStartLine;

//! Delivers the next significant line of iUnit.
//!   Line      out     the line, at most LineLength characters, no leading or trailing blanks
//!   LineNo    in/out  running count of the records read from the file (skipped ones and the
//!                     read that meets the end included)
//!   FileName  in      name shown in messages
//!   iEnd      out     optional; 0 when a line is delivered, -1 at the end of the file (then Line
//!                     holds nothing of the file); when absent the end of the file is fatal
//!   lUpper    in      false keeps the case of the line
void ReadLine(std::string& Line, int64 LineLength, int64& LineNo, int64 iUnit, std::string_view FileName,
              int64* iEnd = nullptr, bool lUpper = true);

//! The line that ReadLine delivers of one record, for a reader that has the file's text already:
//! false (Line untouched) for a blank or comment record, which ReadLine passes over.
bool SignificantLine(std::string_view Record, std::string& Line, bool lUpper = true);

//! Writes the message of line LineNo of FileName, Length characters long, whose reader takes only
//! LineLength and finds non-blank characters beyond them, to unit iOutUnit, and ends the run.
//! Where names the reader in the message ("routine ReadLine (module GeneralRead_routines)").
void LongLineStop(int64 iOutUnit, std::string_view FileName, int64 LineNo, int64 Length, int64 LineLength,
                  std::string_view Where);
//! Writes the message of line LineNo of FileName, which has not ended within the Limit characters
//! that its reader looks at (IO::recordLimit), to unit iOutUnit, and ends the run. Where as for
//! LongLineStop.
[[noreturn]] void EndlessLineStop(int64 iOutUnit, std::string_view FileName, int64 LineNo, size_t Limit,
                                  std::string_view Where);
//! Type code of Line: its section number for "BEGIN n", SectionEndLine, FinishLine,
//! ContinuationLine or DataLine. LineNo and FileName serve the messages only.
int64 getTypeLine(std::string_view Line, int64 LineNo, std::string_view FileName);

//! Reads on to the next section start and returns its number in iSection; or, at "FINISH", sets
//! lFinish, closes iUnit and leaves iSection unchanged.
void SectionStart(int64& LineNo, int64 iUnit, std::string_view FileName, int64& iSection, bool& lFinish);

//! Reads on past the lines of the current section up to and including its "END" line. iSection
//! is shown in messages only.
void SectionEnd(int64& LineNo, int64 iUnit, std::string_view FileName, int64 iSection);

//! Number of parenthesised groups with non-blank content on Line; an unpaired or misordered
//! parenthesis is fatal. Groups do not nest. LineNo (when given) serves the messages.
int64 numPairsParentheses(std::string_view Line, int64 LineNo, std::string_view FileName);
int64 numPairsParentheses(std::string_view Line, std::string_view FileName);

} // namespace GeneralRead_routines

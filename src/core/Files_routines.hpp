// Files_routines.hpp
// Opening of the run's files on fixed unit numbers: refuses a unit already in use, a file
// already open and a result file that is one of the run's inputs, opens the file, and for a
// result file tests that it can be written (which empties an existing file). Every refusal or
// failure is fatal.
#pragma once
#include <string>
#include <string_view>

#include "core/Real.hpp"

namespace Files_routines {

//! Directory prefix of BRN.con and BRN.dia (the working directory).
inline std::string PathCon = "./";

//! Note appended to this call's messages (80 characters at most; empty when none); set by OpenFile.
inline std::string Note;
//! Name of the file found connected to the unit asked for (150 characters at most); set by OpenFile.
inline std::string ConnectedName;

//! Connects iUnit to the file Path + FileName (both trimmed), positioned at its start.
//!   Status      in  "OLD" (must exist) or "UNKNOWN" (created when absent)
//!   lWriteTest  in  write one blank record and rewind, so that a result file is known writable
//!   NoteText    in  text appended to every message of this call
void OpenFile(int64 iUnit, std::string_view Path, std::string_view FileName, std::string_view Status,
              bool lWriteTest = false, std::string_view NoteText = {});

//! Registers a file that the run reads (the trimmed path and name by which it is opened), before
//! the first result file is opened: OpenFile then refuses a result file that is the same file
//! under another name (a link), before anything is written to it. A name that cannot be looked
//! at, or that names no file, is passed over (its own open reports it).
void AddInput(std::string_view FullName);

//! Ends the run with OpenFile's message when the result file Path + FileName (both trimmed) is a
//! registered input under another name. Asked of every result file a run may open before it
//! opens the first, so that a refused run creates and empties no file; OpenFile asks it again.
void CheckResultFile(std::string_view Path, std::string_view FileName);

//! The system's reason for an IOSTAT of IO::open ("No such file or directory"); empty for the
//! library's own statuses.
std::string Reason(int64 ios);

//! Writes to unit iUnit the line that gives the system's reason for IOSTAT ios, when it has one.
void WriteReason(int64 iUnit, int64 ios);

//! Writes to unit iUnit the message of a file that IO::hold refuses as longer than any file of its
//! kind (IO::StatusLongFile), and ends the run. Where names the reader ("the main program").
[[noreturn]] void LongFileStop(int64 iUnit, std::string_view FileName, std::string_view Where);

//! Writes what every unit holds to its file; when a write, flush or close of any unit has failed
//! (now or earlier), reports the file and the system's reason and ends the run (fatal stop).
void CheckWrites();

} // namespace Files_routines

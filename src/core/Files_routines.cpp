// Files_routines.cpp
#include "core/Files_routines.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace Files_routines {

using Strings_routines::trimmed;

namespace {

struct Input {
  std::string name;
  IO::FileId id;
};

//! The files the run reads, registered before its first result file is opened.
std::vector<Input>& inputs() {
  static std::vector<Input> list;
  return list;
}

} // namespace

void AddInput(std::string_view FullName) {
  const std::string name(FullName);
  if (const IO::FileId id = IO::fileId(name); id.known) inputs().push_back(Input{name, id});
}

std::string Reason(int64 ios) {
  if (ios <= 0 || ios >= IO::StatusBadOption) return {};
  return std::strerror(static_cast<int>(ios));
}

void WriteReason(int64 iUnit, int64 ios) {
  if (const std::string why = Reason(ios); !why.empty()) IO::write(iUnit, "(1X, 3A)", "Reason: ", why, ".");
}

namespace {

//! The unit of this module's messages: the message unit once it is connected, else the console.
int64 messageUnit() {
  return IO::isOpen(FatalStop_routines::iMsgUnit) ? FatalStop_routines::iMsgUnit : IO::ConsoleUnit;
}

//! Ends the run when the file fullName is a registered input (under any name).
void refuseInput(int64 u, const std::string& fullName) {
  const IO::FileId id = IO::fileId(fullName);
  if (!id.known) return;
  for (const Input& in : inputs()) {
    if (!IO::sameFile(id, in.id)) continue;
    IO::write(u, "(/, 1X, 3A, /, 1X, 2A, /, 1X, A)", "Error: result file ", fullName, " is another name of input file",
              in.name, ", which writing it would destroy.", "Stop in routine OpenFile (module Files_routines).");
    IO::write(u, "(3X, A)", Note);
    FatalStop_routines::FatalStop();
  }
}

} // namespace

void CheckResultFile(std::string_view Path, std::string_view FileName) {
  Note.clear();
  refuseInput(messageUnit(), std::string(trimmed(Path)) + std::string(trimmed(FileName)));
}

void LongFileStop(int64 iUnit, std::string_view FileName, std::string_view Where) {
  IO::write(iUnit, "(/, 1X, 3A, I0, A, /, 1X, A, /, 1X, 3A)", "Error: file ", trimmed(FileName), " holds more than ",
            static_cast<int64>(IO::HoldLimit), " characters,",
            "far more than a file of its kind holds: it may have no end (a device, or a",
            "pipe fed without end). Stop in ", Where, ".");
  FatalStop_routines::FatalStop();
}

void OpenFile(int64 iUnit, std::string_view Path, std::string_view FileName, std::string_view Status,
              bool lWriteTest, std::string_view NoteText) {
  Note = Strings_routines::fitField(NoteText, 80);
  const int64 u = messageUnit();
  const std::string name(trimmed(FileName));
  const std::string fullName = std::string(trimmed(Path)) + name;
  auto fail = [&]() {
    IO::write(u, "(3X, A)", Note);
    FatalStop_routines::FatalStop();
  };

  if (IO::isOpen(iUnit)) {
    ConnectedName = Strings_routines::fitField(IO::nameOf(iUnit), 150);
    IO::write(u, "(/, 1X, 3A, I0, /, 1X, A, /, 1X, 3A, /, 1X, A)", "Error: file ", name,
              " cannot be connected to unit ", iUnit, "because it is already connected to another file", "(",
              ConnectedName, ").", "Stop in routine OpenFile (module Files_routines).");
    fail();
  }
  // An input file is opened for reading only, so that a pipe given in its place reaches its end.
  const bool lInput = Strings_routines::UpperCase(std::string(trimmed(Status))) == "OLD" && !lWriteTest;
  // Refused before the open, which would create it, and before the write test, which empties it.
  if (!lInput) refuseInput(u, fullName);
  if (const int64 other = IO::unitOf(name); other != 0) {
    IO::write(u, "(/, 1X, 3A, /, 1X, A, I0, A, /, 1X, A)", "Error: file ", name,
              " is already open, and cannot be opened", "again for connection to unit ", iUnit, ". Stop in routine",
              "OpenFile (module Files_routines).");
    fail();
  }
  if (const int64 ios = IO::open(iUnit, fullName, trimmed(Status), "ASIS", nullptr, lInput ? "READ" : "READWRITE");
      ios != 0) {
    IO::write(u, "(/, 1X, 2A, /, 1X, A, I0, A, /, 1X, A, I0, A)", "Error: there has been a failure when opening file ",
              fullName, "for connection to unit number ", iUnit, ". The value of IOSTAT", "is ", ios,
              ". Stop in routine OpenFile (module Files_routines).");
    WriteReason(u, ios);
    fail();
  }
  if (lWriteTest) {
    errno = 0;
    if (IO::writeRecord(iUnit, " ") > 0) {
#ifdef _WIN32
      // There a file held open by another program refuses writes.
      IO::write(u, "(/, 1X, 3A, /, 1X, A, /, 1X, A, /, 1X, A)", "Error: it is not possible to write to file ", name,
                ", probably", "because it is open in another application. Check for this",
                "(and take any action that is needed), then try again. Stop",
                "in routine OpenFile (module Files_routines).");
#else
      // A file opened read-only reports only a bad descriptor on the write: ask for the cause.
      const int writeErr = errno != 0 ? errno : EIO;
      const int err = access(fullName.c_str(), W_OK) != 0 ? errno : writeErr;
      IO::write(u, "(/, 1X, 3A, /, 1X, 3A, /, 1X, A)", "Error: it is not possible to write to file ", name, ".",
                "Reason: ", Reason(err), ".", "Stop in routine OpenFile (module Files_routines).");
#endif
      fail();
    }
    // The caller's first record replaces the test record.
    IO::rewind(iUnit);
  }
}

void CheckWrites() {
  if (IO::flushAll() == 0 && IO::UnitTable.failure.unit == 0) return;
  const IO::WriteFailure& f = IO::UnitTable.failure;
  const std::string why = std::strerror(f.error);
  // A console that cannot be written leaves standard error to tell of it.
  if (f.unit == IO::ConsoleUnit || f.unit == FatalStop_routines::iMsgUnit) {
    std::fprintf(stderr, "\n Error: writing to %s has failed: %s.\n", f.name.c_str(), why.c_str());
    FatalStop_routines::PlainStop(1);
  }
  IO::write(FatalStop_routines::iMsgUnit, "(/, 1X, 3A, I0, 3A, /, 1X, A, /, 1X, A)", "Error: writing to file ", f.name,
            " (unit ", f.unit, ") has failed: ", why, ".",
            "The file is incomplete: it ends inside or before the problem that was",
            "being written. Stop in routine CheckWrites (module Files_routines).");
  FatalStop_routines::FatalStop();
}

} // namespace Files_routines

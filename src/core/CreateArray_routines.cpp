// CreateArray_routines.cpp
#include "core/CreateArray_routines.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace CreateArray_routines {

// Codes 900 to 1030 report a failed allocation and print iError; codes 1090 to 1130 report
// something that already exists and leave iError out. The cases only write their text: the stop
// after the switch is common to them all, so a new case must end in break and not in return.
void ErrorHandler(int64 iCase, int64 iError, std::string_view Name, const int64* Size1, const int64* Size2,
                  const int64* Size3) {
  using FatalStop_routines::iMsgUnit;
  const std::string_view name = Strings_routines::trimmed(Name);
  // An extent the failing form did not pass shows as 0.
  const int64 s1 = Size1 ? *Size1 : 0, s2 = Size2 ? *Size2 : 0, s3 = Size3 ? *Size3 : 0;
  switch (iCase) {
    case 900:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, 3A, I4, A, /, 1X, A)", "Error (iError = ", iError,
                "): unable to allocate character", "string ", name, " of length ", s1, ". Stop in",
                "routine ErrorHandler, called by CreateArray.");
      break;
    // In the character forms the first size is the text length and the second the number of
    // elements, so Length = 8 and Size = 20 print as length 8 and size 20. In the other array
    // forms the sizes are the extents, in order of dimension.
    case 1000:
      IO::write(iMsgUnit, "(/, 1X, A, I4, A, /, 1X, 3A, I4, A, I4, A, /, 1X, A)", "Error (iError = ", iError,
                "): unable to allocate 1-D character", "array ", name, " of length ", s1, " and size ", s2,
                ". Stop in", "routine ErrorHandler, called by CreateArray.");
      break;
    case 1010:
      IO::write(iMsgUnit, "(/, 1X, A, I4, 2A, /, 1X, A, I4, A, /, 1X, A)", "Error (iError = ", iError,
                "): unable to allocate 1-D array ", name, "of size ", s1,
                ". Stop in routine ErrorHandler, called by", "CreateArray.");
      break;
    case 1020:
      IO::write(iMsgUnit, "(/, 1X, A, I4, 2A, /, 1X, A, I4, A, I4, A, /, 1X, A)", "Error (iError = ", iError,
                "): unable to allocate 2-D array ", name, "of size (", s1, ",", s2,
                "). Stop in routine ErrorHandler,", "called by CreateArray.");
      break;
    case 1030:
      IO::write(iMsgUnit, "(/, 1X, A, I4, 2A, /, 1X, A, I4, A, I4, A, I4, A, /, 1X, A)", "Error (iError = ",
                iError, "): unable to allocate 3-D array ", name, "of size (", s1, ",", s2, ",", s3,
                "). Stop in routine", "ErrorHandler, called by CreateArray.");
      break;
    case 1090:
      IO::write(iMsgUnit, "(/, 1X, 3A, I4, A, /, 1X, A, /, 1X, A)", "Error: character string ", name,
                " of length ", s1, " has", "already been allocated. Stop in routine ErrorHandler",
                "called by CreateArray.");
      break;
    case 1100:
      IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, I3, A, I4, A, /, 1X, A)", "Error: 1-D character array ", name,
                " of", "length ", s1, " and size ", s2, " has already been allocated.",
                "Stop in routine ErrorHandler, called by CreateArray.");
      break;
    case 1110:
      IO::write(iMsgUnit, "(/, 1X, 3A, I4, A, /, 1X, A, /, 1X, A)", "Error: 1-D array ", name, " of size ", s1,
                " has already", "been allocated. Stop in routine ErrorHandler, called", "by CreateArray.");
      break;
    case 1120:
      IO::write(iMsgUnit, "(/, 1X, 3A, I3, A, I3, A, /, 1X, A, /, 1X, A)", "Error: 2-D array ", name,
                " of size (", s1, ",", s2, ")", "has already been allocated. Stop in routine ErrorHandler,",
                "called by CreateArray.");
      break;
    case 1130:
      IO::write(iMsgUnit, "(/, 1X, 3A, I3, A, I3, A, I3, A, /, 1X, A, /, 1X, A)", "Error: 3-D array ", name,
                " of size (", s1, ",", s2, ",", s3, ")",
                "has already been allocated. Stop in routine ErrorHandler,", "called by CreateArray.");
      break;
    // A code without a case of its own is still fatal; the message shows the code, the name and
    // iError so that the faulty call can be found.
    default:
      IO::write(iMsgUnit, "(/, 1X, A, I5, A, /, 1X, 3A, I4, A, /, 1X, A)", "Error: the value of iCase (", iCase,
                ") is not recognised. (The", "value of Name is ", name, ", and iError is ", iError, ". Stop in",
                "routine ErrorHandler.");
      break;
  }
  // FatalStop throws RunStop, so control does not come back to the caller. The creation routines
  // depend on this: they go straight on after a call of the handler, with no return of their own.
  FatalStop_routines::FatalStop();
}

// Length plays no part in the allocation, because each element is a std::string that grows as
// needed; it is passed on for the messages only.
void CreateArray(Array1<std::string>& a, std::string_view Name, int64 Length, int64 Size) {
  // This must come before the allocation: since the handler does not return, an array that already
  // exists keeps its contents. Length goes first because the handler prints its first size as the
  // length.
  if (a.allocated()) ErrorHandler(1100, 0, Name, &Length, &Size);
  try {
    a.allocate(Size);  // elements start empty: a field of Length blanks is held as ""
  } catch (const std::bad_alloc&) {
    // A bad_alloc carries no status number, so a fixed 1 stands for iError. Other exceptions from
    // the allocation are not caught here and pass to the caller.
    ErrorHandler(1000, 1, Name, &Length, &Size);
  }
}

// A std::string cannot tell "not yet created" from "created but empty", so the caller keeps that
// state in `created`. It must be false before the first call, and must be set back to false before
// the same string can be created again.
void CreateArray(std::string& s, bool& created, std::string_view Name, int64 Length) {
  if (created) ErrorHandler(1090, 0, Name, &Length);
  s.clear();
  created = true;
}

} // namespace CreateArray_routines

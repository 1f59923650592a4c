// FatalStop_routines.cpp
#include "core/FatalStop_routines.hpp"

#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace FatalStop_routines {

void FatalStop(std::string_view Message, bool lMessage) {
  // Failures of these writes are not checked: there is nothing left to report them to.
  if (lMessage) IO::write(iMsgUnit, "(/, 1X, A)", Strings_routines::trimmed(Message));
  IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A)",
            "Brinova cannot continue, because of the issue",
            "described above. If this is an error, please correct it",
            "and try again. If, after reading the help information",
            "you still do not understand the cause, please contact", SupportContact);
  // A failure must not be reported as success: the run ends with status 1.
  throw RunStop{1};
}

void PlainStop(int exitStatus) { throw RunStop{exitStatus}; }

} // namespace FatalStop_routines

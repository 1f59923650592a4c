// ReadSensitivities_routines.cpp
#include "sensitivity/ReadSensitivities_routines.hpp"

#include <string>

#include "core/FatalStop_routines.hpp"
#include "core/GeneralRead_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace ReadSensitivities_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;

namespace {

//! Reads the n integers of Values, one per significant line, going on from LineNo.
template <int64 N>
void ReadValues(int64 iUnit, FixedArray<int64, N>& Values, std::string_view VarName, int64& LineNo,
                std::string_view FileName) {
  const std::string_view file = Strings_routines::trimmed(FileName);
  std::string Line;
  for (int64 i = 1; i <= N; ++i) {
    int64 iEnd = 0;
    GeneralRead_routines::ReadLine(Line, SenLineLength, LineNo, iUnit, file, &iEnd);
    if (iEnd == -1) {
      IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, I0, 3A, /, 1X, I0, A, /, 1X, A)", "Error: end of file ", file,
                " reached while trying to read one", "of ", N, " lines of data for variable ", VarName,
                " (at line number", LineNo, "). Stop in routine ReadTesselSensFile (module",
                "ReadSensitivities_routines).");
      FatalStop();
    }
    // The number goes straight into the caller's array, so elements before a bad line are already
    // replaced when the run stops.
    if (IO::readList(Line, Values(i)) != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 2A, I0, A, I0, 3A, /, 1X, A, /, 1X, A)",
                "Error: failed to read an integer value for variable ", VarName, "(", i, ") from line ", LineNo,
                " of file ", file, ". Stop", "in routine ReadTesselSensFile (module", "ReadSensitivities_routines).");
      FatalStop();
    }
  }
}

} // namespace

// The array parameters hide the namespace variables of the same names: only the arrays that the
// caller passes are filled.
void ReadTesselSensFile(int64 iUnit, FixedArray<int64, 3>& iUserSensH, FixedArray<int64, 10>& iUserSensOther,
                        std::string_view FileName) {
  // One count serves both reads, so line numbers in the messages run on from the first array to
  // the second.
  int64 LineNo = 0;
  // N comes from the array's type: this call takes three integers and the next ten, so the fourth
  // significant line becomes iUserSensOther(1). Swapping the calls would raise no error but would
  // put the choices in the wrong elements.
  ReadValues(iUnit, iUserSensH, "iUserSensH", LineNo, FileName);
  ReadValues(iUnit, iUserSensOther, "iUserSensOther", LineNo, FileName);
}

} // namespace ReadSensitivities_routines

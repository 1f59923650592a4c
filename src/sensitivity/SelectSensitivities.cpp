// SelectSensitivities.cpp
#include "sensitivity/SelectSensitivities.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"

namespace SelectSensitivities {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;

void getPropReacType(std::string_view Case, int64& iReacType, int64& iType, std::string& Name) {
  const bool byProduct = Case == "P";
  const bool byReaction = Case == "R";
  if (!byProduct && !byReaction) FatalStop();
  for (const ReacType& r : ReacTypeList) {
    if (byProduct ? r.iType == iType : r.iReacType == iReacType) {
      if (byProduct)
        iReacType = r.iReacType;
      else
        iType = r.iType;
      Name = std::string(r.Name);
      return;
    }
  }
  IO::write(iMsgUnit, "(/, 1X, 5A, I0, A, /, 1X, A, /, 1X, A)", "Error: for input case ", Case, " the ",
            byProduct ? "product" : "reaction", " type (", byProduct ? iType : iReacType, ") was not",
            "found. Stop in routine getPropReacType (module", "SelectSensitivities).");
  FatalStop();
}

} // namespace SelectSensitivities

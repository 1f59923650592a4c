// MasterRead_related.cpp
#include "modelfiles/MasterRead_related.hpp"

#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace MasterRead_related {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using Strings_routines::trimmed;

// Searches the table from 1 upwards and returns the first position whose name equals the trimmed
// input exactly, so case matters. An unknown name has no return code: it lists the valid names and
// ends the run.
int64 getParam_id(std::string_view Name) {
  const std::string_view name = trimmed(Name);
  for (int64 i = 1; i <= nParamTypes; ++i)
    if (name == ParamTypeTable(i).Name) return i;
  IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, /, 1X, A, /, 1X, A)",
            "Error: the parameter name \"", name, "\", entered in the last",
            "section of the master file has not been recognised. The set",
            "of valid names is listed below. Stop in routine getParam_id", "(module MasterRead_related).");
  // Gathering the names in one vector lets a single write lay out the whole table, four names to a
  // line.
  std::vector<std::string> names;
  for (const ParamTypeRow& row : ParamTypeTable) names.emplace_back(row.Name);
  // Reversion leaves the leading blank to the first of the six lines only.
  IO::write(iMsgUnit, "(/, 1X, 4(A14, 2X))", names);
  // No value is returned after this call, so the function relies on the stop never coming back.
  FatalStop();
}

// The inverse of getParam_id: the name comes back padded with blanks to 14 characters, and
// getParam_id trims its input, so the result can be passed straight back to it.
std::string getParam_Name(int64 iParam) {
  // Positions count from 1, so 0 and nParamTypes + 1 are both refused before the table is touched.
  if (iParam < 1 || iParam > nParamTypes) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the parameter number (",
              iParam, "), which is being used to", "retrieve a parameter name from the reference structure, must",
              "be greater than 0 and less than or equal to ", nParamTypes, ". Stop in",
              "routine getParam_Name (module MasterRead_related).");
    FatalStop();
  }
  return Strings_routines::padField(ParamTypeTable(iParam).Name, 14);
}

// Overwrites all three elements of iTypes with the table row, and only after the range check, so a
// refused number leaves the caller's array unchanged.
void getParam_Types(FixedArray<int64, 3>& iTypes, int64 iParam) {
  if (iParam < 1 || iParam > nParamTypes) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the parameter number (",
              iParam, "), which is being used to", "retrieve the types of the corresponding interacting species,",
              "must be greater than 0 and less than or equal to ", nParamTypes, ".",
              "Stop in routine getParam_Types (module MasterRead_related).");
    FatalStop();
  }
  iTypes = ParamTypeTable(iParam).iTypes;
}

// Takes the count from the same table row that supplies the name and the types, so the three
// lookups agree for a given number.
int64 getParam_nSpecies(int64 iParam) {
  if (iParam < 1 || iParam > nParamTypes) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, 1X, I3, 3A, /, 1X, A)",
              "Error: the parameter number (", iParam, "), which is being used to",
              "retrieve the total number of interacting species for the",
              "parameter, must be greater than 0 and less than or equal to", nParamTypes, ". Stop in routine ",
              "getParam_nSpecies", " (module", "MasterRead_related).");
    FatalStop();
  }
  return ParamTypeTable(iParam).nSpecies;
}

} // namespace MasterRead_related

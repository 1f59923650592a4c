// CheckOutput_routines.cpp
#include "reports/CheckOutput_routines.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/PhysicalConstants.hpp"
#include "core/Strings_routines.hpp"
#include "params/ParamModels_reference.hpp"
#include "reports/CheckOutputEquil_routines.hpp"
#include "reports/CheckOutputParams_routines.hpp"
#include "species/DisplayNames_routines.hpp"
#include "species/Tessel_related.hpp"

namespace CheckOutput_routines {

using FatalStop_routines::iChkUnit;
using Strings_routines::padField;

namespace {

// Field lengths of the model description: each is written at its full length.
constexpr int64 TitleLength = 70;
// Blanks fill out a shorter text, so each field keeps its width in the listing whatever the model.
constexpr int64 NoteLength = 70;
constexpr int64 VersionLength = 50;

// The one seam to the 0-based spans of the name lists.
const std::string& at(std::span<const std::string> List, int64 i) { return List[static_cast<size_t>(i - 1)]; }

} // namespace

// The listing is built in one pass from top to bottom: solute tables, model texts, conditions,
// then the parameter and equilibrium sections, which their own modules write. T and P serve the
// conditions block and are handed on to those two sections.
void PrintCheckOutput(const real16& T, const real16& P) {
  using namespace Tessel_related;
  using namespace DisplayNames_routines;
  IO::write(iChkUnit, "(/, /, 1X, 103('*'), /, 1X, 'Parameters and Equilibrium Constants at the Current T and P', "
                      "/, 1X, 103('*'), /)");
  // The title and its '=' rule together take 103 columns, as the star lines above do: 9 + 94 here,
  // 7 + 96 for 'Model: ' and 12 + 91 for 'Conditions: '. A changed title needs its count changed
  // too.
  IO::write(iChkUnit, "(/, T2, 'Solutes: ', 94('='))");
  // A species type with a count of zero gets neither heading nor table.
  if (NC > 0)
    PrintSpeciesNames(NC, "Cations", CatNames.first(NC), CatDisplayNames.first(NC), CatColumnNames.first(NC),
                      CatCHRG.first(NC));
  if (NA > 0)
    PrintSpeciesNames(NA, "Anions", AnNames.first(NA), AnDisplayNames.first(NA), AnColumnNames.first(NA),
                      AnCHRG.first(NA));
  // No charges are passed here, so the default nullopt selects the table without the Charge
  // column.
  if (NN > 0)
    PrintSpeciesNames(NN, "Neutrals", NeutNames.first(NN), NeutDisplayNames.first(NN), NeutColumnNames.first(NN));

  IO::write(iChkUnit, "(/, /, /, T2, 'Model: ', 96('='))");
  // The codes -4..4 are all in the table; the master data accept no other.
  const ParamModels_reference::ModelDescription& d =
      ParamModels_reference::ModelDescriptions(ParamModels_reference::iCurrentModel);
  IO::write(iChkUnit, "(/, /, T2, A, /, /, 1X, T2, A, /, /, 1X, T2, A)", padField(d.Title, TitleLength),
            padField(d.Version, VersionLength), padField(d.Note, NoteLength));

  IO::write(iChkUnit, "(/, /, /, T2, 'Conditions: ', 91('='))");
  // The temperature is converted for display only, so 298.15 K shows as 25.00. Both units start at
  // column 27.
  IO::write(iChkUnit, "(/, /, T2, 'Temperature:', T16, F7.2, T27, 'oC', /, 1X, T2, 'Pressure:', T14, F12.4, T27, "
                      "'atm')",
            T - PhysicalConstants::ZeroCelsius, P);

  // Both sections get T and P in kelvin and atm, not the displayed values, and the same unit, so
  // their output follows on in this listing.
  CheckOutputParams_routines::PrintAllParameters(T, P, iChkUnit);
  CheckOutputEquil_routines::PrintEquilConstants(T, P, iChkUnit);

  IO::write(iChkUnit, "(/, /, 1X, 'End of check output for this T and P')");
}

void PrintSpeciesNames(int64 n, std::string_view TypeName, std::span<const std::string> InputNames,
                       std::span<const std::string> VerboseNames, std::span<const std::string> ColumnNames,
                       std::optional<std::span<const real16>> Charges) {
  using Strings_routines::trimmed;
  IO::write(iChkUnit, "(/, /, 1X, A, ':  ', I0)", trimmed(TypeName), n);
  if (Charges)
    IO::write(iChkUnit, "(/, T2, 'Input', T18, 'Verbose', T34, 'Column', /, T2, 'Name', T18, 'Output', T34, "
                        "'Output', T50, 'Charge', /, T2, 54('-'))");
  else
    IO::write(iChkUnit, "(/, T2, 'Input', T18, 'Verbose', T34, 'Column', /, T2, 'Name', T18, 'Output', T34, "
                        "'Output', /, T2, 54('-'))");
  // Species are counted from 1; at() makes the shift for the names, and the Charges span is
  // shifted by hand below.
  for (int64 i = 1; i <= n; ++i) {
    // The T edits are absolute positions, so trimmed names still start at columns 2, 18 and 34.
    const std::string_view input = trimmed(at(InputNames, i));
    const std::string_view verbose = trimmed(at(VerboseNames, i));
    const std::string_view column = trimmed(at(ColumnNames, i));
    // The colon ends a neutral line after its column name.
    if (Charges)
      IO::write(iChkUnit, "(T2, A, T18, A, T34, A, :, T50, F4.1)", input, verbose, column,
                (*Charges)[static_cast<size_t>(i - 1)]);
    else
      IO::write(iChkUnit, "(T2, A, T18, A, T34, A, :, T50, F4.1)", input, verbose, column);
  }
}

} // namespace CheckOutput_routines

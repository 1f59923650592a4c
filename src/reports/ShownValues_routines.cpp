// ShownValues_routines.cpp
#include "reports/ShownValues_routines.hpp"

#include <algorithm>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace ShownValues_routines {

namespace {

// Keeps one entry for each pair of Quantity and lZero. A repeat adds at most a file name, so the
// entry keeps the v of the first call even when a later one differs.
void Note(const std::string& Quantity, real16 v, bool lZero, std::string_view File) {
  for (Unshown& u : Noted)
    if (u.Quantity == Quantity && u.lZero == lZero) {
      if (u.Files.find(File) == std::string::npos) u.Files += ", " + std::string(File);
      return;
    }
  Noted.push_back({Quantity, v, lZero, std::string(File)});
}

} // namespace

bool Shows(std::string_view Fmt, real16 v) {
  // Far from both ends of the exponent's range no text need be made.
  const real16 a = abs(v);
  // The limit 9e999 leaves room for rounding: 9.99999999E+999 in ES13.6 becomes 1.000000E+1000,
  // which needs a fourth exponent digit, so larger values are tried as text below. NaN fails both
  // comparisons and falls to the next test.
  if (v == 0 || (a >= SmallestShown && a < 9e999Q)) return true;
  // From 9e-1000 up to SmallestShown the text decides as well, since rounding can lift a value to
  // 1E-999.
  if (!isfinite(v) || a < 9e-1000Q) return false;
  std::string field;
  IO::writeText(field, 64, Fmt, v);
  return field.find('*') == std::string::npos;
}

real16 AmountShown(std::string_view Fmt, real16 v, std::string_view Quantity, std::string_view Name,
                   std::string_view File) {
  if (Shows(Fmt, v)) return v;
  Note(std::string(Quantity) + " of " + std::string(Strings_routines::trimmed(Name)), v, true, File);
  return 0;
}

std::string FullText(real16 v) {
  if (!isfinite(v)) return "not a finite number";
  std::string text;
  IO::writeText(text, 24, "(ES24.4E4)", v);
  // For text of blanks alone find_first_not_of gives npos, at which substr would throw; min makes
  // the result empty instead.
  return std::string(Strings_routines::trimmed(text.substr(std::min(text.find_first_not_of(' '), text.size()))));
}

void NoteMissing(const std::string& Quantity, real16 v, std::string_view File) { Note(Quantity, v, false, File); }

void WarnUnshown(int64 iProblem) {
  if (Noted.empty()) return;
  IO::write(FatalStop_routines::iMsgUnit,
            "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A)", "Warning: these results of problem ", iProblem,
            " lie beyond what their fields in the result",
            "files show (magnitudes from 1E-999 to below 1E+1000 in an exponent form). An amount",
            "too small is written as 0, any other such value as the missing value (\" ---\" in",
            "BRN.rs1, 9.9E+01 in BRN.rs4 and BRN.rs5, its standard deviation with it):");
  for (const Unshown& u : Noted)
    IO::write(FatalStop_routines::iMsgUnit, "(3X, A, T36, A, T51, A, A)", u.Quantity, FullText(u.Value),
              u.lZero ? "0 in " : "missing in ", u.Files);
  // Without this the next problem's warning would name these values again.
  Noted.clear();
}

} // namespace ShownValues_routines

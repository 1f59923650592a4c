// Uncert_routines_listings.cpp
// The listings of the group shares and of the variances, the note on pCO2 and fCO2, and the
// loading of the sensitivity rows from a sensitivity-table file.
#include <algorithm>
#include <new>
#include <string>

#include "carbonate/SeawaterProperties_related.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/GeneralRead_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/Tessel_related.hpp"
#include "uncertainty/Uncert_routines.hpp"

namespace Uncert_routines {

using FatalStop_routines::FatalStop;
using Strings_routines::trimmed;

const FixedArray<std::string_view, 8> BufferItemNames = {
    {"Osm.coeff", "ln(aW)", "ln(K_H2O)", "pH_F", "pH_T", "E-E0", "ln(K_TrisH)", "ln(K_HSO4)"}};

namespace {

//! Lines of the sensitivity-table file searched for its header: 30 lines of notes and the header.
constexpr int64 nHeaderSearch = 31;
constexpr int64 SensRowLength = 275;

//! Connects a listing unit to its file in the working directory unless a caller has done so.
void ensureOpen(int64 Unit, std::string_view Name) {
  if (!IO::isOpen(Unit)) IO::open(Unit, std::string(Name), "UNKNOWN");
}

//! Short name of seawater item iItem, from the record that carries the item.
std::string seawaterItemName(int64 iItem) {
  using namespace SeawaterProperties_related;
  const SeawaterProperty* records[] = {&pH_T, &pH_SW, &pH_F, &pCO2, &fCO2, &DIC, &TotAlk, &Ca_CO3};
  for (const SeawaterProperty* r : records)
    if (r->iItem == iItem) return std::string(trimmed(r->ShortName));
  for (const auto* a : {&KStar_T, &KStar_SW, &KStar_F})
    for (int64 k = 1; k <= 6; ++k)
      if ((*a)(k).iItem == iItem) return std::string(trimmed((*a)(k).ShortName));
  return "";
}

//! Species name i of a list, or blank outside it.
template <int64 N>
std::string speciesName(const FixedArray<std::string, N>& Names, int64 n, int64 i) {
  return i >= 1 && i <= n ? std::string(trimmed(Names(i))) : std::string();
}

//! The heading text of a quantity: its group's title and its item.
std::string heading(int64 iDeriv, int64 iItem) {
  namespace TR = Tessel_related;
  std::string title;
  // The titles follow the groups without the buffer solution; the buffer group has its own.
  if (iDeriv == 3)
    title = "Buffer solution property";
  else
    TitleString(iDeriv <= 2 ? iDeriv : iDeriv - 1, title);
  std::string item;
  switch (iDeriv) {
    case 1: item = "(Special)"; break;
    case 2: item = "(" + seawaterItemName(iItem) + ")"; break;
    case 3: item = iItem >= 1 && iItem <= 8 ? "(" + std::string(BufferItemNames(iItem)) + ")" : "()"; break;
    case 4: case 7: item = speciesName(TR::CatNames, TR::NC, iItem); break;
    case 5: case 8: item = speciesName(TR::AnNames, TR::NA, iItem); break;
    case 6: case 9: item = speciesName(TR::NeutNames, TR::NN, iItem); break;
    case 10: case 11: item = "(Water)"; break;
    default: break;
  }
  return std::string(trimmed(title)) + " " + item;
}

void writeContribs(int64 Unit, const Array1<GroupContrib>& Contribs, const Array1<int64>* Order, int64 nGroupsIn,
                   int64 iDeriv, int64 iItem) {
  IO::write(Unit, "(/, /, 1X, A, /, 1X, A, /, /, 1X, A, /, /, 1X, A, I0, A, I0, /, /, 1X, A)",
            "Individual parameter contributions (fractions of total variance)", std::string(64, '-'),
            heading(iDeriv, iItem), "iDeriv = ", iDeriv, ", iItem = ", iItem,
            "iSoln iPar       var        covar         both       fraction   iGroup   VarGroup      Entity");
  for (int64 i = 1; i <= nGroupsIn; ++i) {
    const int64 g = Order ? (*Order)(i) : i;
    const GroupContrib& c = Contribs(g);
    std::string share;
    IO::writeText(share, 15, "(1X, ES13.6)", c.VarGroup);
    for (int64 p = 1; p <= c.nPar; ++p)
      IO::write(Unit, "(1X, I3, 3X, I3, 3X, 4(ES12.5, 1X), 1X, I3, 2X, A, 2X, A)", c.iSoln, c.iPar(p), c.var(p),
                c.covar(p), c.both(p), c.fraction(p), g, p == 1 ? share : std::string(15, ' '),
                trimmed(c.Entity(p)));
  }
}

} // namespace

void PrintParamContribs(const Array1<GroupContrib>& Contribs, const Array1<int64>& Order, int64 nGroupsIn,
                        int64 iDeriv, int64 iItem) {
  ensureOpen(FatalStop_routines::iUncertList1Unit, ContribsFileName);
  ensureOpen(FatalStop_routines::iUncertList2Unit, RankedFileName);
  writeContribs(FatalStop_routines::iUncertList1Unit, Contribs, nullptr, nGroupsIn, iDeriv, iItem);
  writeContribs(FatalStop_routines::iUncertList2Unit, Contribs, &Order, nGroupsIn, iDeriv, iItem);
}

void TitleString(int64 Code, std::string& Title, int64 Length) {
  static constexpr std::string_view Titles[] = {
      "Special property",     "Seawater property",   "Molality of cation", "Molality of anion",
      "Molality of neutral",  "ln(gamma) of cation", "ln(gamma) of anion", "ln(gamma) of neutral",
      "Osmotic coefficient",  "ln(water activity)"};
  if (Code < 1 || Code > 10) {
    IO::write(iUncertUnit, "(/, 1X, A, I0, A, /, 1X, A)", "Error: value of iDeriv (", Code, ") not recognised. Stop in",
              "routine TitleString (module Uncert_routines).");
    FatalStop();
  }
  Title = Strings_routines::padField(Titles[Code - 1], Length);
}

void PrintUncertLine(std::string_view Name, real16 StdDev, int64 iSoln, int64 iDeriv, int64 iItem) {
  const int64 unit = FatalStop_routines::iUncertList3Unit;
  ensureOpen(unit, StdDevFileName);
  if (lFirstUncertLine) {
    IO::write(unit, "(/, T2, A, T11, A, T20, A, T30, A, T46, A, T62, A)", "iSoln", "iDeriv", "iItem", "Variance",
              "StdDev", "Quantity");
    lFirstUncertLine = false;
  }
  IO::write(unit, "(T2, I0, T11, I0, T20, I0, T29, ES13.6, T45, ES13.6, T62, A)", iSoln, iDeriv, iItem,
            StdDev * StdDev, StdDev, trimmed(Name));
}

void PrintCO2Note(int64 Unit) {
  IO::write(Unit, "(/, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A)",
            "Note: the results for the seawater properties are for the aqueous phase",
            "only, and do not include the Henry's law constant of CO2. Consequently,",
            "the values for pCO2 and fCO2 are actually those for aCO2* (the aqueous",
            "phase activity of CO2*) and *not* for the fugacity and partial pressure.");
}

void CreateTesselSensArray(Array1<std::string>& TesselSensArray) {
  const int64 unit = FatalStop_routines::iUncertMatrixUnit;
  if (TesselSensArray.allocated()) TesselSensArray.deallocate();
  if (!IO::isOpen(unit) && IO::open(unit, std::string(SensTableFileName), "OLD", "ASIS", nullptr, "READ") != 0) {
    IO::write(iUncertUnit, "(/, 1X, 3A, /, 1X, A)", "Error: unable to open file ", SensTableFileName,
              ". Stop in routine CreateTesselSensArray", "(module Uncert_routines).");
    FatalStop();
  }

  // The header: the first line that holds "iSoln "; the lines above it are notes. The end of
  // the file before it is the same fault as a header not found.
  std::string Line;
  int64 h = 0;
  for (int64 i = 1; i <= nHeaderSearch; ++i) {
    const int64 ios = IO::readRecord(unit, Line, SensRowLength);
    if (ios != 0 && ios != IO::StatusLongRecord) break;  // a note may be longer than a row
    if (Line.find("iSoln ") != std::string::npos) {
      h = i;
      break;
    }
  }
  if (h == 0) {
    IO::write(iUncertUnit, "(1X, A, /, 1X, 6A, /, 1X, A, /, 1X, A)",
              "Unable to find the header line in the .dat file (we search", "for ", "\"", "iSoln ", "\"", "). Up to ",
              "30 lines above the header line can", "be used for notes. Stop in routine CreateTesselSensArray",
              "(module Uncert_routines).");
    FatalStop();
  }

  // The data lines: each that begins with an integer, up to the first that does not.
  int64 N = 0;
  for (;;) {
    size_t length = 0;
    const int64 ios = IO::readRecord(unit, Line, SensRowLength, &length);
    if (ios == IO::StatusLongRecord)
      GeneralRead_routines::LongLineStop(iUncertUnit, SensTableFileName, h + N + 1, static_cast<int64>(length),
                                         SensRowLength, "routine CreateTesselSensArray (module Uncert_routines)");
    if (ios != 0) break;
    int64 first = 0;
    if (IO::readList(Line, first) != 0) break;
    ++N;
  }

  IO::rewind(unit);
  for (int64 i = 1; i <= h; ++i) IO::readRecord(unit, Line, SensRowLength);
  try {
    TesselSensArray.allocate(N);
  } catch (const std::bad_alloc&) {
    IO::write(iUncertUnit, "(/, 1X, A, /, 1X, A)", "Failed to allocate array TesselSensArray. Stop in",
              "routine CreateTesselSensArray (module Uncert_routines).");
    FatalStop();
  }
  for (int64 i = 1; i <= N; ++i) {
    if (IO::readRecord(unit, Line, SensRowLength) != 0) {
      IO::write(iUncertUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, 3A, /, 1X, A)", "Failure when trying to read line ", i,
                " (of a total of ", N, ")", "from file ", SensTableFileName, ". Stop in routine CreateTesselSensArray",
                "(module Uncert_routines).");
      FatalStop();
    }
    TesselSensArray(i) = Line;
  }
  IO::close(unit);
}

} // namespace Uncert_routines

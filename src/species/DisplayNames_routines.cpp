// DisplayNames_routines.cpp
#include "species/DisplayNames_routines.hpp"

#include "core/Strings_routines.hpp"
#include "species/Species_reference.hpp"

namespace DisplayNames_routines {

namespace {

using Species_reference::equalPadded;
using Strings_routines::fitField;

// Turns species symbols into names for reports and column headings by searching fixed tables, one
// for each charge type. AssignDisplayNames first copies the symbols into the name arrays, then
// assignType edits them in place, so a species without a table row keeps its symbol. DisplayName
// answers single lookups from the tables alone and needs no earlier call.
template <typename Names, typename Table>
void assignType(const Names& symbols, int64 n, const Table& table, Names& display, Names& column) {
  for (int64 i = 1; i <= n; ++i) {
    // Only the column copy is edited; the search below still compares the bracketed symbol, so
    // "FE[3]OH2" gives column "FE_3_OH2" and display "Fe[3](OH)2".
    for (char& ch : column(i))
      if (ch == '[' || ch == ']') ch = '_';
    for (const DisplayRow& row : table)
      if (equalPadded(symbols(i), row.Symbol)) display(i) = row.Name;
  }
}

template <typename Table>
const char* findIn(const Table& table, std::string_view Symbol) {
  for (const DisplayRow& row : table)
    if (equalPadded(Symbol, row.Symbol)) return row.Name;
  return nullptr;
}

} // namespace

void AssignDisplayNames(int64 NC, int64 NA, int64 NN) {
  using namespace Tessel_related;
  // Runs to NCmax, not NC, so that the unused elements are filled too.
  for (int64 i = 1; i <= NCmax; ++i) {
    CatDisplayNames(i) = fitField(CatNames(i), 14);
    CatColumnNames(i) = fitField(CatNames(i), 12);
  }
  for (int64 i = 1; i <= NAmax; ++i) {
    AnDisplayNames(i) = fitField(AnNames(i), 14);
    AnColumnNames(i) = fitField(AnNames(i), 12);
  }
  for (int64 i = 1; i <= NNmax; ++i) {
    NeutDisplayNames(i) = fitField(NeutNames(i), 14);
    NeutColumnNames(i) = fitField(NeutNames(i), 12);
  }
  assignType(CatNames, NC, CatDisplayTable, CatDisplayNames, CatColumnNames);
  assignType(AnNames, NA, AnDisplayTable, AnDisplayNames, AnColumnNames);
  assignType(NeutNames, NN, NeutDisplayTable, NeutDisplayNames, NeutColumnNames);
}

std::string DisplayName(std::string_view Symbol) {
  const char* name = findIn(CatDisplayTable, Symbol);
  if (!name) name = findIn(AnDisplayTable, Symbol);
  if (!name) name = findIn(NeutDisplayTable, Symbol);
  if (!name) return std::string(Symbol);
  std::string padded(name);
  // "MGOH" becomes "MgOH" and ten blanks; an unmatched symbol has already been returned without
  // padding.
  padded.resize(14, ' ');
  return padded;
}

} // namespace DisplayNames_routines

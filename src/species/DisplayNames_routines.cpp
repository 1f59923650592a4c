// DisplayNames_routines.cpp
#include "species/DisplayNames_routines.hpp"

#include "species/Species_reference.hpp"

namespace DisplayNames_routines {

namespace {

using Species_reference::equalPadded;

template <typename Names, typename Table>
void assignType(const Names& symbols, int64 n, const Table& table, Names& display, Names& column) {
  for (int64 i = 1; i <= n; ++i) {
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

std::string trimmedCopy(std::string_view s, size_t length) {
  s = s.substr(0, length);
  size_t n = s.find_last_not_of(' ');
  return std::string(n == std::string_view::npos ? std::string_view() : s.substr(0, n + 1));
}

} // namespace

void AssignDisplayNames(int64 NC, int64 NA, int64 NN) {
  using namespace Tessel_related;
  for (int64 i = 1; i <= NCmax; ++i) {
    CatDisplayNames(i) = trimmedCopy(CatNames(i), 14);
    CatColumnNames(i) = trimmedCopy(CatNames(i), 12);
  }
  for (int64 i = 1; i <= NAmax; ++i) {
    AnDisplayNames(i) = trimmedCopy(AnNames(i), 14);
    AnColumnNames(i) = trimmedCopy(AnNames(i), 12);
  }
  for (int64 i = 1; i <= NNmax; ++i) {
    NeutDisplayNames(i) = trimmedCopy(NeutNames(i), 14);
    NeutColumnNames(i) = trimmedCopy(NeutNames(i), 12);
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
  padded.resize(14, ' ');
  return padded;
}

} // namespace DisplayNames_routines

// ReferenceSpeciesFixture.cpp
#include "support/ReferenceSpeciesFixture.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/IO.hpp"
#include "modelfiles/SpeciesRead_routines.hpp"
#include "species/Species_reference.hpp"
#include "support/TestSupport.hpp"

namespace TestSupport {

namespace {

//! A unit no part of the program connects, so that tests may hold their own units open.
constexpr int64 iFixtureUnit = 97;

//! Drops the records named in Omit and numbers the rest by their new positions.
void omitFrom(Array1<Species_reference::ReferenceSpecies>& List, int64& n, const std::vector<std::string>& Omit) {
  const Array1<Species_reference::ReferenceSpecies> all = List;
  int64 nKept = 0;
  for (int64 i = 1; i <= n; ++i)
    if (std::find(Omit.begin(), Omit.end(), all(i).Name) == Omit.end()) ++nKept;
  List.deallocate();
  List.allocate(nKept);
  int64 k = 0;
  for (int64 i = 1; i <= n; ++i) {
    if (std::find(Omit.begin(), Omit.end(), all(i).Name) != Omit.end()) continue;
    List(++k) = all(i);
    List(k).iSpeciesRef = k;
  }
  n = nKept;
}

} // namespace

void LoadReferenceSpecies(const std::vector<std::string>& Omit, const std::string& File) {
  using namespace Species_reference;
  for (Array1<ReferenceSpecies>* List : {&RefCations, &RefAnions, &RefNeutrals})
    if (List->allocated()) List->deallocate();
  std::string errMsg;
  if (IO::open(iFixtureUnit, fixture(File).string(), "OLD", "ASIS", &errMsg) != 0)
    throw std::runtime_error("cannot open the reference species fixture: " + errMsg);
  int64 LineNo = 0;
  SpeciesRead_routines::ReadSpeciesLists(LineNo, iFixtureUnit);
  IO::close(iFixtureUnit);
  omitFrom(RefCations, nRefCations, Omit);
  omitFrom(RefAnions, nRefAnions, Omit);
  omitFrom(RefNeutrals, nRefNeutrals, Omit);
}

} // namespace TestSupport

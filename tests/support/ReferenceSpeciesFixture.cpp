// ReferenceSpeciesFixture.cpp
#include "support/ReferenceSpeciesFixture.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "core/Real.hpp"
#include "species/Species_reference.hpp"
#include "support/TestSupport.hpp"

namespace TestSupport {

void LoadReferenceSpecies(const std::vector<std::string>& Omit, const std::string& File) {
  using Species_reference::ReferenceSpecies;
  std::vector<ReferenceSpecies> lists[3];
  int section = 0;
  for (const std::string& line : readLines(fixture(File))) {
    if (line.empty() || line[0] == '#' || line[0] == '!') continue;
    if (line.rfind("BEGIN", 0) == 0) {
      section = std::stoi(line.substr(5)) - 9;  // 10, 11, 12 -> 1, 2, 3
      continue;
    }
    if (line.rfind("END", 0) == 0 || line.find(':') != std::string::npos) continue;
    if (section < 1 || section > 3) continue;
    std::istringstream in(line);
    std::string name, charge, mass;
    while (in >> name) {
      ReferenceSpecies s;
      s.Name = name;
      if (section != 3) {
        in >> charge;
        s.Charge = std::stoll(charge);
      }
      in >> mass;
      s.MolarMass = Real::parse(mass);
      if (std::find(Omit.begin(), Omit.end(), name) == Omit.end()) lists[section - 1].push_back(s);
    }
  }
  Array1<ReferenceSpecies>* targets[3] = {&Species_reference::RefCations, &Species_reference::RefAnions,
                                          &Species_reference::RefNeutrals};
  int64* counts[3] = {&Species_reference::nRefCations, &Species_reference::nRefAnions,
                      &Species_reference::nRefNeutrals};
  for (int t = 0; t < 3; ++t) {
    const int64 n = static_cast<int64>(lists[t].size());
    if (targets[t]->allocated()) targets[t]->deallocate();
    targets[t]->allocate(n);
    int64 i = 0;
    for (ReferenceSpecies& s : lists[t]) {
      s.iSpeciesRef = ++i;
      (*targets[t])(i) = s;
    }
    *counts[t] = n;
  }
}

} // namespace TestSupport

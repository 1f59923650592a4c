// ArrayCreation.hpp
// What the tests of array creation under the switches share: a uniform handle on arrays of any
// element type and rank, and the switch combinations of the current system.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Array.hpp"
#include "modelfiles/Tessel_related.hpp"

namespace SpeciesTest {

//! Any array of the model, whatever its element type and rank.
struct Probe {
  std::function<bool()> allocated;
  std::function<int64(int)> extent;
  std::function<void()> deallocate;
  std::function<void()> allocateEmpty;
  int rank;
};

template <typename T, int R>
Probe probe(Array<T, R>& a) {
  return {[&a] { return a.allocated(); }, [&a](int d) { return a.extent(d); }, [&a] { a.deallocate(); },
          [&a] {
            if constexpr (R == 1) a.allocate(0);
            else if constexpr (R == 2) a.allocate(0, 0);
            else a.allocate(0, 0, 0);
          },
          R};
}

//! One array in the order of creation: its text name, the switches it needs (I IonsPresent,
//! N NeutralsPresent, S SymmetricalMixTerms, B ExtendedBinaryParams, T ExtendedTernaryParams) and
//! its extents (C NC, A NA, N NN).
struct Entry {
  const char* name;
  Probe array;
  std::string needs;
  std::string extents;
};

//! Bit k of a combination sets the switch of letter k.
inline const std::string switchLetters = "INSBT";

inline void setSwitches(int combination) {
  using namespace Tessel_related;
  IonsPresent = combination & 1;
  NeutralsPresent = combination & 2;
  SymmetricalMixTerms = combination & 4;
  ExtendedBinaryParams = combination & 8;
  ExtendedTernaryParams = combination & 16;
}

inline bool needsHold(const std::string& needs, int combination) {
  for (char ch : needs)
    if (!(combination & (1 << switchLetters.find(ch)))) return false;
  return true;
}

inline int64 countOf(char letter, int64 nc, int64 na, int64 nn) { return letter == 'C' ? nc : letter == 'A' ? na : nn; }

inline void freeAll(std::vector<Entry>& arrays) {
  for (Entry& e : arrays) e.array.deallocate();
}

} // namespace SpeciesTest

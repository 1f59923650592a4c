// ArrayCreation.hpp
// What the tests of array creation under the switches share: a uniform handle on arrays of any
// element type and rank, and the switch combinations of the current system.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Array.hpp"
#include "species/Tessel_related.hpp"
#include "support/StopCapture.hpp"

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

using Creation = std::function<void(int64 NC, int64 NA, int64 NN)>;

//! For every combination of the five switches, with anions and without (NA = 0 gives empty
//! dimensions), create makes exactly the arrays whose switches hold, with their extents.
inline void expectArraysOfEveryCombination(std::vector<Entry>& arrays, const Creation& create) {
  struct Counts {
    int64 nc, na, nn;
  } counts[] = {{3, 2, 4}, {3, 0, 2}};
  for (const Counts& n : counts) {
    for (int combination = 0; combination < 32; ++combination) {
      setSwitches(combination);
      create(n.nc, n.na, n.nn);
      for (Entry& e : arrays) {
        SCOPED_TRACE(std::string(e.name) + " switches " + std::to_string(combination) + " NA " + std::to_string(n.na));
        const bool expected = needsHold(e.needs, combination);
        ASSERT_EQ(e.array.allocated(), expected);
        if (!expected) continue;
        ASSERT_EQ(e.array.rank, static_cast<int>(e.extents.size()));
        for (int d = 1; d <= e.array.rank; ++d)
          EXPECT_EQ(e.array.extent(d), countOf(e.extents[d - 1], n.nc, n.na, n.nn)) << "dimension " << d;
      }
      freeAll(arrays);
    }
  }
}

//! With one array already there, creation with every switch on stops at it with a message that
//! holds before + its name + after: every array before it has been created, none after it.
inline void expectCreationOrder(std::vector<Entry>& arrays, const Creation& create, const std::string& before,
                                const std::string& after) {
  setSwitches(31);
  for (size_t k = 0; k < arrays.size(); ++k) {
    SCOPED_TRACE(arrays[k].name);
    arrays[k].array.allocateEmpty();
    const std::string out = TestSupport::stopOutput([&] { create(2, 2, 2); });
    EXPECT_NE(out.find(before + arrays[k].name + after), std::string::npos) << out;
    for (size_t j = 0; j < arrays.size(); ++j) {
      if (j != k) {
        EXPECT_EQ(arrays[j].array.allocated(), j < k) << arrays[j].name;
      }
    }
    freeAll(arrays);
  }
}

} // namespace SpeciesTest

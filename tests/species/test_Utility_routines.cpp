// Lookups in the current system and the permutation classes of the parameter types.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace Utility_routines;
using TestSupport::expectFatalMessage;

namespace {

// A system of three cations, two anions and no neutral species; the anion "NA" is there to show
// that the lists of the types are kept apart.
void loadSystem() {
  using namespace Tessel_related;
  NC = 3;
  NA = 2;
  NN = 0;
  CatNames(1) = "K";
  CatNames(2) = "NA";
  CatNames(3) = "FE[2]";
  CatNames(4) = "MG";  // beyond NC: never found
  AnNames(1) = "CL          ";
  AnNames(2) = "NA";
  NeutNames(1) = "CO2";  // beyond NN
  iCatRef(1) = 5;
  iCatRef(2) = 2;
  iCatRef(3) = 5;
  iCatRef(4) = 9;
  iAnRef(1) = 1;
  iAnRef(2) = 4;
  iNeutRef(1) = 3;
}

} // namespace

TEST(getSpeciesByName, positionsInTheListOfTheType) {
  loadSystem();
  struct Case {
    const char* Name;
    int64 iType, expected;
  } cases[] = {
      {"NA", 1, 2}, {"NA          ", 1, 2}, {"na", 1, 0}, {" NA", 1, 0}, {"FE[2]", 1, 3}, {"MG", 1, 0},
      {"CL", 2, 1}, {"NA", 2, 2},           {"K", 2, 0},  {"CO2", 3, 0}, {"", 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(getSpeciesByName(c.Name, c.iType), c.expected) << c.Name << " " << c.iType;
}

TEST(getSpeciesByRef, firstPositionHoldingTheNumber) {
  loadSystem();
  EXPECT_EQ(getSpeciesByRef(5, 1), 1);
  EXPECT_EQ(getSpeciesByRef(2, 1), 2);
  EXPECT_EQ(getSpeciesByRef(9, 1), 0);  // beyond NC
  EXPECT_EQ(getSpeciesByRef(4, 2), 2);
  EXPECT_EQ(getSpeciesByRef(2, 2), 0);
  EXPECT_EQ(getSpeciesByRef(3, 3), 0);  // no neutral species
}

TEST(Utility_routines, typeMessagesNameTheirRoutine) {
  loadSystem();
  expectFatalMessage([] { getSpeciesByName("NA", 0); },
                     {"Error: the value of iType (0) must be 1, 2, or 3.",
                      "Stop in routine getSpeciesByName (module Utility_routines)."});
  expectFatalMessage([] { getSpeciesByName("NA", 4); },
                     {"Error: the value of iType (4) must be 1, 2, or 3.",
                      "Stop in routine getSpeciesByName (module Utility_routines)."});
  expectFatalMessage([] { getSpeciesByRef(1, 0); },
                     {"Error: the value of iType (0) must be 1, 2, or 3.",
                      "Stop in routine getSpeciesByRef (module Utility_routines)."});
  const FixedArray<real16, 3> m;
  expectFatalMessage([&] { getMolality(-2, 1, m, m, m); },
                     {"Error: the value of iType (-2) must be 1, 2, or 3.",
                      "Stop in routine getMolality (module Utility_routines)."});
}

TEST(getMolality, elementByTypeAndPosition) {
  loadSystem();
  Tessel_related::NN = 1;
  Array1<real16> mCat, mAn, mNeut;
  mCat.allocate(50);
  mAn.allocate(40);
  mNeut.allocate(45);
  mCat(1) = 0.1Q;
  mCat(3) = 0.3Q;
  mAn(2) = 0.02Q;
  mNeut(1) = 0.001Q;
  EXPECT_BIT_EQ(getMolality(1, 3, mCat, mAn, mNeut), 0.3Q);  // position NC, the last cation
  EXPECT_BIT_EQ(getMolality(1, 1, mCat, mAn, mNeut), 0.1Q);
  EXPECT_BIT_EQ(getMolality(2, 2, mCat, mAn, mNeut), 0.02Q);
  EXPECT_BIT_EQ(getMolality(3, 1, mCat, mAn, mNeut), 0.001Q);
}

TEST(getMolality, positionOutsideTheCountStops) {
  loadSystem();
  Array1<real16> m;
  m.allocate(50);
  expectFatalMessage([&] { getMolality(1, 4, m, m, m); },
                     {"Error: the input species number (4) exceeds the value",
                      "for solutes of iType = 1 for the current chemical",
                      "system. Stop in routine getMolality (module Utility_routines)."});
  // Below 1 is refused as firmly as above the count, with the same message.
  expectFatalMessage([&] { getMolality(2, 0, m, m, m); },
                     {"Error: the input species number (0) exceeds the value",
                      "for solutes of iType = 2 for the current chemical",
                      "system. Stop in routine getMolality (module Utility_routines)."});
  expectFatalMessage([&] { getMolality(1, -1, m, m, m); },
                     {"Error: the input species number (-1) exceeds the value",
                      "for solutes of iType = 1 for the current chemical",
                      "system. Stop in routine getMolality (module Utility_routines)."});
  expectFatalMessage([&] { getMolality(3, 1, m, m, m); },  // no neutral species
                     {"Error: the input species number (1) exceeds the value",
                      "for solutes of iType = 3 for the current chemical",
                      "system. Stop in routine getMolality (module Utility_routines)."});
}

namespace {

using Perm = std::vector<int>;

// The orders each parameter type accepts, as positions of the second list matched with
// positions 1, 2 (and 3) of the first; nSpecies 0 marks the fixed-order class.
struct TypeClass {
  int64 nSpecies;
  std::vector<Perm> allowed;
};

TypeClass classOfType(int64 iParam) {
  const std::set<int64> swapFirstTwo = {3, 5, 18, 20}, swapLastTwo = {22, 24}, swapPair = {2, 4, 15, 17, 19, 21, 23};
  if (swapFirstTwo.count(iParam)) return {3, {{1, 2, 3}, {2, 1, 3}}};
  if (swapLastTwo.count(iParam)) return {3, {{1, 2, 3}, {1, 3, 2}}};
  if (iParam == 16) return {3, {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}};
  if (swapPair.count(iParam)) return {2, {{1, 2}, {2, 1}}};
  return {0, {}};
}

std::vector<Perm> allPermutations(int n) {
  Perm p(n);
  for (int i = 0; i < n; ++i) p[i] = i + 1;
  std::vector<Perm> all;
  do all.push_back(p);
  while (std::next_permutation(p.begin(), p.end()));
  return all;
}

} // namespace

TEST(sameSpecies, everyTypeAgainstEveryOrderOfItsSpecies) {
  const std::array<int64, 3> a = {11, 27, 4};  // distinct numbers, so each order is told apart
  for (int64 iParam = 1; iParam <= 24; ++iParam) {
    const TypeClass c = classOfType(iParam);
    // The fixed-order class takes any of 1, 2 or 3 species.
    std::vector<int64> sizes = c.nSpecies ? std::vector<int64>{c.nSpecies} : std::vector<int64>{1, 2, 3};
    for (int64 n : sizes) {
      for (const Perm& p : allPermutations(static_cast<int>(n))) {
        // B is A rearranged so that A(k) = B(p(k)).
        std::vector<int64> b(n);
        for (int64 k = 0; k < n; ++k) b[p[k] - 1] = a[k];
        const bool expected = c.nSpecies ? std::find(c.allowed.begin(), c.allowed.end(), p) != c.allowed.end()
                                         : std::is_sorted(p.begin(), p.end());
        EXPECT_EQ(sameSpecies(std::span<const int64>(a.data(), n), b, iParam), expected)
            << "type " << iParam << " n " << n << " permutation " << p[0] << (n > 1 ? p[1] : 0)
            << (n > 2 ? p[2] : 0);
      }
    }
  }
}

TEST(sameSpecies, casesOfTheDefinition) {
  struct Case {
    std::vector<int64> a, b;
    int64 iParam;
    bool expected;
  } cases[] = {
      {{4, 7}, {7, 4}, 2, true},         {{4, 7}, {7, 4}, 9, false},     {{1, 2, 3}, {2, 1, 3}, 3, true},
      {{1, 2, 3}, {1, 3, 2}, 3, false},  {{1, 2, 3}, {1, 3, 2}, 22, true}, {{1, 2, 3}, {3, 1, 2}, 16, true},
      {{1, 2, 3}, {2, 3, 1}, 16, true},  {{5}, {5}, 7, true},             {{5}, {6}, 6, false},
      {{1, 2, 3}, {1, 2, 3}, 1, true},   {{1, 2, 3}, {1, 2, 4}, 1, false}, {{2, 2, 5}, {2, 5, 2}, 24, true},
      {{2, 2, 5}, {5, 2, 2}, 24, false}, {{3, 3}, {3, 3}, 4, true},       {{3, 4}, {4, 4}, 4, false},
  };
  for (const Case& c : cases) EXPECT_EQ(sameSpecies(c.a, c.b, c.iParam), c.expected) << "type " << c.iParam;
}

TEST(sameSpecies, messages) {
  const std::vector<int64> one = {1}, two = {1, 2}, three = {1, 2, 3}, four = {1, 2, 3, 4}, none = {};
  expectFatalMessage([&] { sameSpecies(three, three, 2); },
                     {"Error: the numbers of species in the input arguments",
                      "( 3) do not match those expected ( 2) for Pitzer",
                      "parameter number  2. Stop in routine sameSpecies", "(module Utility_routines)."});
  expectFatalMessage([&] { sameSpecies(one, one, 16); },
                     {"Error: the numbers of species in the input arguments",
                      "( 1) do not match those expected ( 3) for Pitzer",
                      "parameter number 16. Stop in routine sameSpecies", "(module Utility_routines)."});
  const std::string sizeLine1 = "Error: the sizes of the two arrays of species numbers must";
  const std::string sizeLine2 = "be the same, and in the range 1 to 3. The size of the first";
  const std::string sizeLine4 = "routine sameSpecies (module Utility_routines).";
  expectFatalMessage([&] { sameSpecies(two, three, 2); },
                     {sizeLine1, sizeLine2, "array is  2, and the second array is  3. Stop in", sizeLine4});
  expectFatalMessage([&] { sameSpecies(none, none, 1); },
                     {sizeLine1, sizeLine2, "array is  0, and the second array is  0. Stop in", sizeLine4});
  expectFatalMessage([&] { sameSpecies(four, four, 1); },
                     {sizeLine1, sizeLine2, "array is  4, and the second array is  4. Stop in", sizeLine4});
  // Sizes are tested before the type.
  expectFatalMessage([&] { sameSpecies(two, three, 25); },
                     {sizeLine1, sizeLine2, "array is  2, and the second array is  3. Stop in", sizeLine4});
  expectFatalMessage([&] { sameSpecies(two, two, 25); },
                     {"Error: the Pitzer parameter number (25) is outside the",
                      "permitted range of 1 - 24. Stop in routine sameSpecies", "(module Utility_routines)."});
  expectFatalMessage([&] { sameSpecies(two, two, 0); },
                     {"Error: the Pitzer parameter number ( 0) is outside the",
                      "permitted range of 1 - 24. Stop in routine sameSpecies", "(module Utility_routines)."});
  expectFatalMessage([&] { sameSpecies(two, two, 100); },
                     {"Error: the Pitzer parameter number (**) is outside the",
                      "permitted range of 1 - 24. Stop in routine sameSpecies", "(module Utility_routines)."});
}

// Utility_routines.cpp
#include "species/Utility_routines.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "species/Tessel_related.hpp"
#include "species/Species_reference.hpp"

namespace Utility_routines {

namespace {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using namespace Tessel_related;

// Does not return, so the default cases of the lookups need no value of their own and
// checkMolalityArgs never goes on with n unset by its switch.
[[noreturn]] void badType(int64 iType, std::string_view routine) {
  IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, A, A)", "Error: the value of iType (", iType,
            ") must be 1, 2, or 3.", "Stop in routine ", routine, " (module Utility_routines).");
  FatalStop();
}

// One routine serves the three lists of their different sizes, as spans of the elements in use.
int64 findName(std::span<const std::string> names, std::string_view Name) {
  int64 i = 0;
  for (const std::string& s : names) {
    ++i;
    if (Species_reference::equalPadded(s, Name)) return i;
  }
  return 0;
}

int64 findRef(std::span<const int64> refs, int64 iSpeciesRef) {
  int64 i = 0;
  for (int64 r : refs) {
    ++i;
    if (r == iSpeciesRef) return i;
  }
  return 0;
}

//! Orders in which a parameter type's species may be written: for each permutation p, position k
//! of the first list is compared with position p[k] of the second (1-based).
struct PermutationClass {
  int64 nSpecies;  // 0: any number of species, identity only
  int nPerm;
  // The 0 in the third place of SwapPair is never used as an index, because sameSpecies refuses
  // any count but 2 for that class.
  int p[6][3];
};

constexpr PermutationClass SwapFirstTwo = {3, 2, {{1, 2, 3}, {2, 1, 3}}};
constexpr PermutationClass SwapLastTwo = {3, 2, {{1, 2, 3}, {1, 3, 2}}};
constexpr PermutationClass AnyOrder = {3, 6, {{1, 2, 3}, {1, 3, 2}, {3, 1, 2}, {2, 1, 3}, {3, 2, 1}, {2, 3, 1}}};
constexpr PermutationClass SwapPair = {2, 2, {{1, 2, 0}, {2, 1, 0}}};
// With nSpecies 0 the count check is skipped, and the identity serves lists of one, two or three
// species alike.
constexpr PermutationClass FixedOrder = {0, 1, {{1, 2, 3}}};

// The numbers follow the table ParamTypeNames of Uncert_routines: 3, 5, 18 and 20 name two species
// of one type first, 22 and 24 name them last, and 16 has three of one type. A new parameter type
// falls to FixedOrder unless it is given a case here.
const PermutationClass& classOf(int64 iParam) {
  switch (iParam) {
    case 3: case 5: case 18: case 20: return SwapFirstTwo;
    case 22: case 24: return SwapLastTwo;
    case 16: return AnyOrder;
    case 2: case 4: case 15: case 17: case 19: case 21: case 23: return SwapPair;
    default: return FixedOrder;
  }
}

} // namespace

// The search covers only the elements in use; a blank Name could otherwise match the empty strings
// beyond the count.
int64 getSpeciesByName(std::string_view Name, int64 iType) {
  switch (iType) {
    case 1: return findName(CatNames.first(NC), Name);
    case 2: return findName(AnNames.first(NA), Name);
    case 3: return findName(NeutNames.first(NN), Name);
    default: badType(iType, "getSpeciesByName");
  }
}

// Valid only once AssignRefSpecies has filled the reference numbers; the counts alone, set by
// AssignMasterData, are not enough.
int64 getSpeciesByRef(int64 iSpeciesRef, int64 iType) {
  switch (iType) {
    case 1: return findRef(iCatRef.first(NC), iSpeciesRef);
    case 2: return findRef(iAnRef.first(NA), iSpeciesRef);
    case 3: return findRef(iNeutRef.first(NN), iSpeciesRef);
    default: badType(iType, "getSpeciesByRef");
  }
}

// The limit is the count of the current system, not the size of the caller's arrays, which must
// therefore hold at least that many elements. With a count of 0 every position is fatal.
void checkMolalityArgs(int64 iType, int64 iSpecies) {
  int64 n = 0;
  switch (iType) {
    case 1: n = NC; break;
    case 2: n = NA; break;
    case 3: n = NN; break;
    default: badType(iType, "getMolality");
  }
  // A position below 1 would read outside the caller's array as surely as one above the count.
  if (iSpecies < 1 || iSpecies > n) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the input species number (",
              iSpecies, ") exceeds the value", "for solutes of iType = ", iType, " for the current chemical",
              "system. Stop in routine getMolality (module Utility_routines).");
    FatalStop();
  }
}

bool sameSpecies(std::span<const int64> iSpeciesA, std::span<const int64> iSpeciesB, int64 iParam) {
  const int64 nA = static_cast<int64>(iSpeciesA.size());
  const int64 nB = static_cast<int64>(iSpeciesB.size());
  // Equal sizes of at most 3 keep the loops below inside both lists and inside the three columns
  // of p.
  if (nA > 3 || nB > 3 || nA == 0 || nB == 0 || nA != nB) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, I2, A, I2, A, /, 1X, A)",
              "Error: the sizes of the two arrays of species numbers must",
              "be the same, and in the range 1 to 3. The size of the first", "array is ", nA,
              ", and the second array is ", nB, ". Stop in", "routine sameSpecies (module Utility_routines).");
    FatalStop();
  }
  if (iParam < 1 || iParam > 24) {
    IO::write(iMsgUnit, "(/, 1X, A, I2, A, /, 1X, A, /, 1X, A)", "Error: the Pitzer parameter number (", iParam,
              ") is outside the", "permitted range of 1 - 24. Stop in routine sameSpecies",
              "(module Utility_routines).");
    FatalStop();
  }
  const PermutationClass& c = classOf(iParam);
  // Must precede the comparison: two species under SwapLastTwo would make the permutation {1, 3,
  // 2} read a third element that the list lacks.
  if (c.nSpecies != 0 && nA != c.nSpecies) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I2, A, I2, A, /, 1X, A, I2, A, /, 1X, A)",
              "Error: the numbers of species in the input arguments", "(", nA, ") do not match those expected (",
              c.nSpecies, ") for Pitzer", "parameter number ", iParam, ". Stop in routine sameSpecies",
              "(module Utility_routines).");
    FatalStop();
  }
  // Example for iParam 3 with A = {1, 2, 5} and B = {2, 1, 5}: the identity fails at 1 against 2,
  // then {2, 1, 3} compares 1 with B's second, 2 with its first and 5 with its third, and the
  // result is true.
  for (int k = 0; k < c.nPerm; ++k) {
    bool match = true;
    for (int64 j = 0; j < nA && match; ++j) match = iSpeciesA[j] == iSpeciesB[c.p[k][j] - 1];
    if (match) return true;
  }
  return false;
}

} // namespace Utility_routines

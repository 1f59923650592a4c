// The constant tables of the catalogue sections, checked against facts of each section that are
// written down apart from its rows: the numbering of every element, the flags, the species sets and
// the symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/FillParamEqns_routines.hpp"

using namespace FillParamEqns_routines;

namespace {

//! A run of elements whose absolute numbers rise by one from First to Last, all of relative
//! number iEqn; the runs of a section follow each other in element order.
struct NumberRun {
  // Both ends are inclusive, so a run covers Last - First + 1 elements; a lone number such as {20,
  // 20, 1} in theta_cc is a run of one.
  int64 First, Last, iEqn;
};

// What one section must look like, kept as literals so that the expected values do not come from
// the rows under test. Only the rows field reaches the table itself, as a span that views it
// without owning it.
struct SectionFacts {
  const char* name;
  std::span<const CatalogueRow> rows;
  // Places of SpeciesName in use, 1 to 3; speciesSetsAndSymbols wants the places after them empty.
  int64 nSpecies;
  // Needs a letter for each of the nSpecies places, since symbolsByType reads types[l] for every l
  // below nSpecies.
  const char* types;  // species types by place: c cation, a anion, n neutral
  // Listed by element position, not by number: the numbering can step back, as in BC_ca, where 91
  // and 92 come after 142.
  std::vector<NumberRun> runs;
  int64 nT;                             // rows with lEqnT true
  std::vector<int64> nTByEqn;           // ... for relative numbers 1 to 4
  // Positions count from 1. The flag test reads an empty list together with nT: with nT 0 it means
  // that no element has the flag, with nT above 0 (BC_ca, 86) the positions are left unchecked and
  // only the counts are compared.
  std::vector<int64> lEqnTElements;     // the elements with lEqnT true, where stated; empty if not
  int64 nSets;                          // distinct species sets
  int64 nSetsInSeveral;                 // ... with rows of more than one relative number
  // True for the cc, cca, aa and aac sections, where places one and two hold the same type of
  // species.
  bool firstTwoSwap;                    // the first two species may come in either order
};

// The figures of an entry must agree with one another. For theta_cc the runs hold 19 + 16 + 1 + 27
// + 3 + 12 = 78 elements, the size tested below, and the counts 2 + 5 + 4 + 0 give nT = 11, the
// length of the element list. Adding a row or changing a flag therefore means changing several
// fields together.
std::vector<SectionFacts> facts() {
  return {
      {"BC_ca", Rows_BC_ca(), 2, "ca",
       {{1, 26, 1}, {35, 90, 2}, {115, 142, 3}, {91, 92, 2}, {165, 204, 4}},
       86, {14, 34, 18, 20}, {}, 105, 25, false},
      {"theta_cc", Rows_theta_cc(), 2, "cc",
       {{1, 19, 1}, {35, 50, 2}, {20, 20, 1}, {85, 111, 3}, {51, 53, 2}, {135, 146, 4}},
       11, {2, 5, 4, 0}, {1, 3, 20, 21, 22, 24, 27, 37, 38, 39, 40}, 46, 20, true},
      {"psi_cca", Rows_psi_cca(), 3, "cca",
       {{1, 44, 1}, {65, 95, 2}, {45, 56, 1}, {130, 214, 3}, {96, 106, 2}, {235, 248, 4}},
       10, {0, 8, 2, 0}, {46, 47, 49, 50, 52, 56, 59, 67, 88, 91}, 113, 55, true},
      {"theta_aa", Rows_theta_aa(), 2, "aa",
       {{1, 5, 1}, {10, 23, 2}, {61, 65, 3}, {95, 100, 4}},
       3, {0, 2, 1, 0}, {8, 12, 20}, 21, 5, true},
      {"psi_aac", Rows_psi_aac(), 3, "aac",
       {{1, 29, 1}, {45, 68, 2}, {101, 133, 3}, {69, 69, 2}, {165, 176, 4}},
       1, {0, 1, 0, 0}, {33}, 58, 29, true},
      {"lambda_n2", Rows_lambda_n2(), 1, "n", {{1, 1, 1}, {15, 16, 3}}, 1, {0, 0, 1, 0}, {3}, 2, 1, false},
      {"mu_n3", Rows_mu_n3(), 1, "n", {{1, 1, 1}, {5, 6, 3}}, 0, {0, 0, 0, 0}, {}, 2, 1, false},
      {"lambda_nc", Rows_lambda_nc(), 2, "nc",
       {{1, 6, 1}, {10, 20, 2}, {40, 52, 3}, {21, 21, 2}, {75, 85, 4}},
       4, {0, 4, 0, 0}, {7, 8, 9, 10}, 36, 6, false},
      {"lambda_na", Rows_lambda_na(), 2, "na",
       {{1, 3, 1}, {10, 24, 2}, {50, 55, 3}, {75, 78, 4}},
       2, {0, 2, 0, 0}, {4, 5}, 25, 3, false},
      {"eta_nca", Rows_eta_nca(), 3, "nca",
       {{1, 11, 1}, {15, 23, 2}, {40, 66, 3}, {85, 92, 4}},
       8, {0, 8, 0, 0}, {12, 13, 14, 15, 16, 17, 18, 19}, 44, 11, false},
  };
}

// Gives the first n symbols as a key for comparing species sets. With firstTwoSwap the first two
// are put in alphabetical order, so {NA, H, CL} and {H, NA, CL} give the same key, while a third
// species keeps its place.
std::vector<std::string> setOf(const CatalogueRow& r, int64 n, bool firstTwoSwap) {
  std::vector<std::string> s(r.SpeciesName, r.SpeciesName + n);
  // The flag is tested first, which keeps s[1] from being read in the one-species sections, where
  // s has a single element.
  if (firstTwoSwap && s[1] < s[0]) std::swap(s[0], s[1]);
  return s;
}

} // namespace

// The eight sizes named here come to 681, so the total leaves 6 rows for lambda_n2 and mu_n3
// together; the runs of those two sections settle the split at 3 each.
TEST(CatalogueTables, sectionSizesAddUpTo687) {
  int64 total = 0;
  for (const SectionFacts& f : facts()) total += static_cast<int64>(f.rows.size());
  EXPECT_EQ(total, 687);
  EXPECT_EQ(Rows_BC_ca().size(), 152u);
  EXPECT_EQ(Rows_theta_cc().size(), 78u);
  EXPECT_EQ(Rows_psi_cca().size(), 197u);
  EXPECT_EQ(Rows_theta_aa().size(), 30u);
  EXPECT_EQ(Rows_psi_aac().size(), 99u);
  EXPECT_EQ(Rows_lambda_nc().size(), 42u);
  EXPECT_EQ(Rows_lambda_na().size(), 28u);
  EXPECT_EQ(Rows_eta_nca().size(), 55u);
}

// Every element's absolute and relative number, from the runs of numbers each section is made of.
TEST(CatalogueTables, everyElementHasTheNumberOfItsRun) {
  for (const SectionFacts& f : facts()) {
    // Counts on across the runs of a section and is not reset between them. For theta_cc it is 35
    // after the first two runs, so the run {20, 20, 1} is tested against rows[35], reported as
    // element 36.
    size_t k = 0;
    for (const NumberRun& run : f.runs)
      for (int64 n = run.First; n <= run.Last; ++n, ++k) {
        // Fatal because the next lines index rows[k]: with fewer rows than the runs demand, the
        // test ends here. The opposite case, more rows than the runs cover, shows in the size
        // comparison after the loops.
        ASSERT_LT(k, f.rows.size()) << f.name;
        EXPECT_EQ(f.rows[k].iEqnRef, n) << f.name << " element " << k + 1;
        EXPECT_EQ(f.rows[k].iEqn, run.iEqn) << f.name << " element " << k + 1;
      }
    EXPECT_EQ(k, f.rows.size()) << f.name;
  }
}

TEST(CatalogueTables, everyElementHasTheFlagsOfItsSection) {
  for (const SectionFacts& f : facts()) {
    int64 nT = 0;
    std::vector<int64> byEqn(4, 0), elements;
    for (size_t k = 0; k < f.rows.size(); ++k) {
      const CatalogueRow& r = f.rows[k];
      EXPECT_FALSE(r.lSym) << f.name << " element " << k + 1;
      if (r.lEqnT) {
        ++nT;
        // Relative numbers 1 to 4 map to slots 0 to 3. There is no slot for any other number, so a
        // fifth one would need byEqn and nTByEqn widened together.
        ++byEqn[r.iEqn - 1];
        elements.push_back(static_cast<int64>(k + 1));
      }
      // Only BC_ca number 118 (NA, CL) is marked pressure-dependent.
      const bool only118 = std::string(f.name) == "BC_ca" && r.iEqnRef == 118;
      // Works both ways: the one row must carry the flag and no other may. The section name is
      // part of the condition because psi_aac has a number 118 too, in its run from 101 to 133.
      EXPECT_EQ(r.lEqnP, only118) << f.name << " element " << k + 1;
    }
    EXPECT_EQ(nT, f.nT) << f.name;
    EXPECT_EQ(byEqn, f.nTByEqn) << f.name;
    if (!f.lEqnTElements.empty() || f.nT == 0) {
      EXPECT_EQ(elements, f.lEqnTElements) << f.name;
    }
  }
}

// Flags kept as the table gives them, also where they disagree with the form of the equation.
TEST(CatalogueTables, descriptiveFlagsOfBCcaKeptAsGiven) {
  // Rows are looked up by number because the position does not follow from it directly: number 91
  // is element 111. The map holds pointers to the rows, and at() throws for an absent number where
  // operator[] would add a null pointer.
  std::map<int64, const CatalogueRow*> byNumber;
  for (const CatalogueRow& r : Rows_BC_ca()) byNumber[r.iEqnRef] = &r;
  for (int64 n : {26, 51, 75, 132, 191}) EXPECT_TRUE(byNumber.at(n)->lEqnT) << n;
  for (int64 n : {13, 58, 83}) EXPECT_FALSE(byNumber.at(n)->lEqnT) << n;
  // These lie in the runs of relative numbers 1, 2 and 3. Checking the symbols as well ties each
  // number to NA OH, so a renumbered table cannot pass with another pair in its place.
  for (int64 n : {7, 42, 121}) {
    EXPECT_FALSE(byNumber.at(n)->lEqnP) << n;
    EXPECT_EQ(std::string(byNumber.at(n)->SpeciesName[0]) + " " + byNumber.at(n)->SpeciesName[1], "NA OH");
  }
}

// Two collections are filled from the same rows: raw keeps the symbols in the order given, while
// eqnsOfSet keys them through setOf and gathers their relative numbers. Equal sizes at the end
// rule out a pair stored both ways round: {H, NA} and {NA, H} would be two entries in raw but one
// key.
TEST(CatalogueTables, speciesSetsAndSymbols) {
  for (const SectionFacts& f : facts()) {
    std::set<std::vector<std::string>> raw;
    std::map<std::vector<std::string>, std::set<int64>> eqnsOfSet;
    for (size_t k = 0; k < f.rows.size(); ++k) {
      const CatalogueRow& r = f.rows[k];
      for (int64 l = 0; l < 3; ++l) {
        const std::string s = r.SpeciesName[l];
        if (l < f.nSpecies) {
          EXPECT_FALSE(s.empty()) << f.name << " element " << k + 1;
          // Rejects padding as well as inner blanks; a padded symbol would count as a different
          // species in the exact text comparisons of these tests.
          EXPECT_EQ(s.find(' '), std::string::npos) << f.name << " element " << k + 1;
          EXPECT_LE(s.size(), 12u);
        } else {
          EXPECT_TRUE(s.empty()) << f.name << " element " << k + 1;
        }
      }
      if (f.nSpecies >= 2) {
        // Wrapping one side in std::string makes this a comparison of text.
        EXPECT_NE(std::string(r.SpeciesName[0]), r.SpeciesName[1]) << f.name << " " << k + 1;
      }
      raw.insert(std::vector<std::string>(r.SpeciesName, r.SpeciesName + f.nSpecies));
      const auto key = setOf(r, f.nSpecies, f.firstTwoSwap);
      // No species set twice with one relative number.
      EXPECT_TRUE(eqnsOfSet[key].insert(r.iEqn).second) << f.name << " element " << k + 1;
    }
    EXPECT_EQ(static_cast<int64>(eqnsOfSet.size()), f.nSets) << f.name;
    // No set stands with its interchangeable species in both orders.
    EXPECT_EQ(raw.size(), eqnsOfSet.size()) << f.name;
    int64 several = 0;
    // A set counts once, however many relative numbers it has. In lambda_n2 three rows fall into
    // two sets, one of them under both 1 and 3, so the result is 1.
    for (const auto& [key, eqns] : eqnsOfSet) several += eqns.size() > 1;
    EXPECT_EQ(several, f.nSetsInSeveral) << f.name;
  }
}

// The symbols of the whole catalogue by type: 28 cations, 17 anions, 16 neutrals; BC_ca names
// every cation and anion, in this order of first use.
TEST(CatalogueTables, symbolsByType) {
  // The order matters here, because the lists are first compared as vectors: a new BC_ca row that
  // brings in a symbol earlier changes the expected sequence even if the symbols stay the same.
  const std::vector<std::string> cations = {
      "H",  "NA",     "MG",    "CA",    "K",     "MGOH",    "TRISH",    "SR", "NH4", "MGF",
      "CAF", "AL",    "CD",    "CDOH",  "CO",    "CU[2]",   "CU[2]OH",  "FE[2]", "FE[3]", "FE[3]OH",
      "FE[3]OH2", "MN", "NI",  "PB",    "PBCL",  "ZN",      "ZNOH",     "CU[2]HCO3"};
  const std::vector<std::string> anions = {"CL",  "SO4",    "HSO4",      "OH",       "BR",  "HCO3",
                                           "CO3", "BOH4",   "F",         "CDCO32",   "CU[2]CO32",
                                           "FE[3]OH4", "PO4", "HPO4", "H2PO4", "PBCL3", "SIOOH3"};
  std::vector<std::string> bcCations, bcAnions;
  for (const CatalogueRow& r : Rows_BC_ca()) {
    // A linear search with push_back keeps the order of first use, which a std::set would lose by
    // sorting.
    if (std::find(bcCations.begin(), bcCations.end(), r.SpeciesName[0]) == bcCations.end())
      bcCations.push_back(r.SpeciesName[0]);
    if (std::find(bcAnions.begin(), bcAnions.end(), r.SpeciesName[1]) == bcAnions.end())
      bcAnions.push_back(r.SpeciesName[1]);
  }
  EXPECT_EQ(bcCations, cations);
  EXPECT_EQ(bcAnions, anions);

  // Groups the symbols of all sections by their type letter. Equality with the two ion lists then
  // shows that no other section uses a cation or anion absent from BC_ca.
  std::map<char, std::set<std::string>> all;
  for (const SectionFacts& f : facts())
    for (const CatalogueRow& r : f.rows)
      for (int64 l = 0; l < f.nSpecies; ++l) all[f.types[l]].insert(r.SpeciesName[l]);
  EXPECT_EQ(all['c'], std::set<std::string>(cations.begin(), cations.end()));
  EXPECT_EQ(all['a'], std::set<std::string>(anions.begin(), anions.end()));
  EXPECT_EQ(all['n'], (std::set<std::string>{"TRIS", "NH3", "CO2", "BOH3", "HF", "MGCO3", "CACO3", "PBCO3",
                                              "CDOH2", "CU[2]OH2", "CU[2]CO3", "FE[3]OH3", "MNCO3", "PBCL2",
                                              "SIOH4", "ZNOH2"}));
}

// Like-charged species stand in one order: of the ranked ones the earlier first, and the others
// only second.
TEST(CatalogueTables, orderOfLikeChargedSpecies) {
  // A species' index in ranked is its precedence. The lists belong to one section each: NH4 may
  // only stand second in theta_cc but is ranked, in last place, in psi_cca.
  struct Order {
    std::span<const CatalogueRow> rows;
    std::vector<std::string> ranked, onlySecond;
  };
  const Order orders[] = {
      {Rows_theta_cc(), {"H", "NA", "MG", "CA", "K", "MGOH", "TRISH"}, {"SR", "NH4", "MGF", "CAF", "AL", "MN", "FE[2]", "FE[3]"}},
      {Rows_psi_cca(), {"H", "NA", "MG", "CA", "K", "MGOH", "TRISH", "NH4"}, {"SR", "MGF", "CAF", "AL", "FE[2]", "FE[3]"}},
      {Rows_theta_aa(), {"CL", "SO4", "HSO4", "OH", "BR", "HCO3", "CO3", "BOH4", "F", "PO4", "HPO4", "H2PO4"}, {}},
  };
  for (const Order& o : orders)
    for (const CatalogueRow& r : o.rows) {
      const std::string a = r.SpeciesName[0], b = r.SpeciesName[1];
      const auto ia = std::find(o.ranked.begin(), o.ranked.end(), a);
      const auto ib = std::find(o.ranked.begin(), o.ranked.end(), b);
      ASSERT_NE(ia, o.ranked.end()) << a << " stands first in " << r.iEqnRef;
      if (ib != o.ranked.end()) {
        // The comparison is strict, so a species paired with itself fails too. MG before NA would
        // fail as index 2 against index 1.
        EXPECT_TRUE(ia < ib) << a << " " << b << " at number " << r.iEqnRef;
      } else {
        // With an empty onlySecond, as for theta_aa, this fails for each unranked symbol, so there
        // both species must be ranked.
        EXPECT_NE(std::find(o.onlySecond.begin(), o.onlySecond.end(), b), o.onlySecond.end()) << b;
      }
    }
}

// Single rows checked in full (element, number, relative number, symbols, flags).
TEST(CatalogueTables, spotRows) {
  struct Spot {
    std::span<const CatalogueRow> rows;
    int64 k, iEqnRef, iEqn;
    std::vector<std::string> names;
    bool lEqnT, lEqnP;
  };
  // An element's position follows from the runs: in BC_ca 26 + 56 + 28 + 2 = 112 rows come before
  // number 165, which makes it element 113. The same species may stand in several rows: NA, MGOH,
  // CL of psi_cca is element 53, 79 and 97, with relative numbers 2, 1 and 3.
  const Spot spots[] = {
      {Rows_BC_ca(), 4, 4, 1, {"NA", "CL"}, true, false},
      {Rows_BC_ca(), 31, 39, 2, {"NA", "CL"}, true, false},
      {Rows_BC_ca(), 86, 118, 3, {"NA", "CL"}, true, true},
      {Rows_BC_ca(), 110, 142, 3, {"NH4", "HSO4"}, false, false},
      {Rows_BC_ca(), 111, 91, 2, {"MGF", "CL"}, false, false},
      {Rows_BC_ca(), 112, 92, 2, {"CAF", "CL"}, false, false},
      {Rows_BC_ca(), 113, 165, 4, {"NA", "CDCO32"}, false, false},
      {Rows_BC_ca(), 114, 166, 4, {"NA", "CU[2]CO32"}, false, false},
      {Rows_BC_ca(), 150, 202, 4, {"CU[2]HCO3", "CL"}, false, false},
      {Rows_theta_cc(), 1, 1, 1, {"H", "NA"}, true, false},
      {Rows_theta_cc(), 16, 16, 1, {"CA", "MGOH"}, false, false},
      {Rows_theta_cc(), 20, 35, 2, {"H", "NA"}, true, false},
      {Rows_theta_cc(), 36, 20, 1, {"MGOH", "TRISH"}, false, false},
      {Rows_theta_cc(), 37, 85, 3, {"H", "NA"}, true, false},
      {Rows_theta_cc(), 55, 103, 3, {"CA", "MGOH"}, false, false},
      {Rows_theta_cc(), 66, 53, 2, {"CA", "MGOH"}, false, false},
      {Rows_theta_cc(), 68, 136, 4, {"H", "MN"}, false, false},
      {Rows_theta_aa(), 3, 3, 1, {"CL", "OH"}, false, false},
      {Rows_theta_aa(), 4, 4, 1, {"SO4", "HSO4"}, false, false},
      {Rows_theta_aa(), 8, 12, 2, {"CL", "OH"}, true, false},
      {Rows_theta_aa(), 23, 64, 3, {"SO4", "HSO4"}, false, false},
      {Rows_psi_cca(), 1, 1, 1, {"H", "NA", "CL"}, false, false},
      {Rows_psi_cca(), 45, 65, 2, {"H", "NA", "CL"}, false, false},
      {Rows_psi_cca(), 76, 45, 1, {"NA", "CA", "HSO4"}, false, false},
      {Rows_psi_cca(), 88, 130, 3, {"H", "NA", "CL"}, true, false},
      {Rows_psi_cca(), 173, 96, 2, {"H", "MG", "HSO4"}, false, false},
      {Rows_psi_cca(), 53, 73, 2, {"NA", "MGOH", "CL"}, false, false},
      {Rows_psi_cca(), 79, 48, 1, {"NA", "MGOH", "CL"}, false, false},
      {Rows_psi_cca(), 97, 139, 3, {"NA", "MGOH", "CL"}, false, false},
      {Rows_psi_aac(), 8, 8, 1, {"CL", "HSO4", "H"}, false, false},
      {Rows_psi_aac(), 33, 48, 2, {"CL", "SO4", "K"}, true, false},
      {Rows_psi_aac(), 87, 69, 2, {"CL", "HSO4", "H"}, false, false},
      {Rows_lambda_n2(), 3, 16, 3, {"NH3"}, true, false},
      {Rows_mu_n3(), 3, 6, 3, {"NH3"}, false, false},
      {Rows_lambda_nc(), 30, 52, 3, {"NH3", "NH4"}, false, false},
      {Rows_lambda_nc(), 31, 21, 2, {"MGCO3", "NA"}, false, false},
      {Rows_lambda_nc(), 37, 80, 4, {"PBCL2", "NA"}, false, false},
      {Rows_lambda_na(), 4, 10, 2, {"CO2", "CL"}, true, false},
      {Rows_lambda_na(), 17, 23, 2, {"CACO3", "CL"}, false, false},
      {Rows_lambda_na(), 26, 76, 4, {"PBCO3", "CL"}, false, false},
      {Rows_eta_nca(), 1, 1, 1, {"TRIS", "NA", "CL"}, false, false},
      {Rows_eta_nca(), 20, 23, 2, {"BOH3", "NA", "SO4"}, false, false},
      {Rows_eta_nca(), 55, 92, 4, {"ZNOH2", "NA", "CL"}, false, false},
  };
  for (const Spot& s : spots) {
    // Spot.k counts elements from 1, the span from 0.
    const CatalogueRow& r = s.rows[s.k - 1];
    EXPECT_EQ(r.iEqnRef, s.iEqnRef) << "element " << s.k;
    EXPECT_EQ(r.iEqn, s.iEqn) << "element " << s.k;
    // The length of names decides how many places are compared; that later places are empty is
    // checked in speciesSetsAndSymbols.
    EXPECT_EQ(std::vector<std::string>(r.SpeciesName, r.SpeciesName + s.names.size()), s.names) << "element " << s.k;
    EXPECT_EQ(r.lEqnT, s.lEqnT) << "element " << s.k;
    EXPECT_EQ(r.lEqnP, s.lEqnP) << "element " << s.k;
  }
}

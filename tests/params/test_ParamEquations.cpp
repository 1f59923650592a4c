// The system's equation list: the equations a built-in model brings to a system, the master
// file's equations that replace or extend them, the copy into the Base records with its mirrored
// elements, and the checks that end the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/FillParamEqns_routines.hpp"
#include "species/Tessel_related.hpp"
#include "params/CatalogueTestSupport.hpp"
#include "params/ParamEquations.hpp"
#include "params/ParamEquations_reference.hpp"
#include "params/ParamModels_reference.hpp"
#include "species/ParamsBase_routines.hpp"
#include "support/ReferenceSpeciesFixture.hpp"

using namespace ParamEquations;
using CatalogueTest::lines;

namespace {

// Seawater ions without neutral species, in an order in which positions differ from reference
// numbers.
const std::vector<std::string> kCations = {"NA", "K", "MG", "CA", "H", "SR"};
// Positions count from 1 in the order given here, and the tests below write them as plain numbers:
// in the cations NA is 1, K is 2 and H is 5, in the anions CL is 1, SO4 is 2 and F is 9.
// Reordering either list changes the expected species numbers.
const std::vector<std::string> kAnions = {"CL", "SO4", "OH", "HSO4", "BR", "HCO3", "CO3", "BOH4", "F"};

// Fills the shared species, catalogue and model tables that the list tests read. Tests that need
// no catalogue record, such as the one of allSpeciesPresent, load the reference species alone.
void startUp() {
  TestSupport::LoadReferenceSpecies();
  ParamEquations_reference::InitParamEqns();
  ParamModels_reference::BuildParamModel4();
}

// Returns the 1-based position of the first entry with this type and number. A result of 0 means
// that there is none, as list positions start at 1. An entry that has been replaced is no longer
// found under its old number, so tests take its position beforehand.
int64 findEntry(int64 iParam, int64 iEqnRef) {
  for (int64 i = 1; i <= nEquationList; ++i)
    if (EquationList(i).iParam == iParam && EquationList(i).iEqnRef == iEqnRef) return i;
  return 0;
}

bool inList(const std::vector<std::string>& l, const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); }

} // namespace

// The expected list is worked out here from symbols alone and then compared with what
// addModelEquations chose, so the two selections check each other.
TEST(EquationList, modelEquationsOfTheSpeciesInTheSystem) {
  startUp();
  CatalogueTest::setSystem(kCations, kAnions, {});
  // Starts from a value other than the expected one, so that the 2 checked below must have been
  // set by the call.
  Tessel_related::iDH = 1;
  addModelEquations(2);
  EXPECT_EQ(Tessel_related::iDH, 2);

  // Expected: the model-2 entries, in list order, whose symbols are all among the system's.
  std::vector<std::pair<int64, int64>> expected;
  // Model 2 has 194 entries. Walking them in order matters, because the comparison below is
  // position by position.
  for (int64 j = 1; j <= 194; ++j) {
    int64 iParam = 0, iEqnRef = 0;
    ParamModels_reference::getModelEntry(iParam, iEqnRef, 2, j);
    const ParamEquations_reference::ParamEqn e = ParamEquations_reference::get_ParamEquation(iParam, iEqnRef);
    bool present = true;
    // A species of type 3 fails both branches, so an entry with a neutral species is not expected;
    // that fits a system set up without any.
    for (int64 l = 1; l <= e.nSpecies; ++l)
      present = present && (e.iType(l) == 1 ? inList(kCations, e.SpeciesName(l))
                                            : e.iType(l) == 2 && inList(kAnions, e.SpeciesName(l)));
    if (present) expected.emplace_back(iParam, iEqnRef);
  }
  // Equal sizes are required before going on, since the loop below reads expected at i - 1 for
  // each list entry.
  ASSERT_EQ(nEquationList, static_cast<int64>(expected.size()));
  for (int64 i = 1; i <= nEquationList; ++i) {
    const EquationListEntry& e = EquationList(i);
    EXPECT_EQ(std::make_pair(e.iParam, e.iEqnRef), expected[i - 1]) << i;
    EXPECT_EQ(e.iModel, 2);
    EXPECT_LE(e.iParam, 5) << "no lambda or eta entry without neutral species";
    // Species numbers are positions in the system's lists.
    for (int64 l = 1; l <= e.nSpecies; ++l) {
      // Looks the stored position up in the system's own list and compares the name found there
      // with the catalogue symbol. A reference number stored by mistake would give another name
      // wherever the two numberings differ.
      const std::string& name = e.iType(l) == 1 ? Tessel_related::CatNames(e.iSpeciesRef(l)) : Tessel_related::AnNames(e.iSpeciesRef(l));
      EXPECT_EQ(name, e.SpeciesName(l)) << i;
    }
  }
  const EquationListEntry& naCl = EquationList(findEntry(1, 39));
  EXPECT_EQ(naCl.iSpeciesRef(1), 1);
  EXPECT_EQ(naCl.iSpeciesRef(2), 1);
  // The record names H before NA, so the positions are 5 and then 1: they follow the order of the
  // record's symbols, not the order of the system.
  const EquationListEntry& hNa = EquationList(findEntry(2, 35));
  EXPECT_EQ(hNa.iSpeciesRef(1), 5);
  EXPECT_EQ(hNa.iSpeciesRef(2), 1);
  EXPECT_EQ(findEntry(1, 75), 0);  // MGOH, CL: MGOH is not in the system
}

TEST(EquationList, lambdaNc52IsBroughtByNoModel) {
  startUp();
  CatalogueTest::setSystem({"NA", "NH4", "TRISH"}, {"CL"}, {"NH3", "TRIS"});
  addModelEquations(3);
  EXPECT_EQ(Tessel_related::iDH, 1);
  // Number 51 is the control: finding it shows that type 9 entries do reach the list for this
  // system, so the absence of 52 is not that of the whole type.
  EXPECT_GT(findEntry(9, 51), 0);
  EXPECT_EQ(findEntry(9, 52), 0);
  for (int64 i = 1; i <= nEquationList; ++i) EXPECT_EQ(EquationList(i).iModel, 3);
}

TEST(EquationList, masterFileEquationReplacesInPlaceOrAppends) {
  startUp();
  CatalogueTest::setSystem(kCations, kAnions, {});
  addModelEquations(2);
  const int64 n = nEquationList;
  // Taken before the replacement, because afterwards findEntry(1, 39) would return 0.
  const int64 iNaCl = findEntry(1, 39);
  const std::vector<std::string> names = {"NA", "CL"};
  const std::vector<int64> cationAnion = {1, 2};

  // The arguments are the symbols, the species types, the positions in the system, the equation
  // number and the parameter type, here number 118 for type 1.
  addParamEquation(names, cationAnion, std::vector<int64>{1, 1}, 118, 1);
  EXPECT_EQ(nEquationList, n);
  EXPECT_EQ(EquationList(iNaCl).iEqnRef, 118);
  EXPECT_EQ(EquationList(iNaCl).iEqn, 3);
  EXPECT_TRUE(EquationList(iNaCl).lEqnP);
  // An entry given by the master file carries model 0, which tells it from the entries of a
  // built-in model.
  EXPECT_EQ(EquationList(iNaCl).iModel, 0);
  EXPECT_EQ(EquationList(iNaCl).iSpeciesRef(1), 1);
  EXPECT_EQ(EquationList(iNaCl).iSpeciesRef(2), 1);
  // A second one for the same interaction replaces the first.
  addParamEquation(names, cationAnion, std::vector<int64>{1, 1}, 4, 1);
  // The entry now holds number 118 and model 0, yet it is still found: the match goes by parameter
  // type and species, not by equation number or model.
  EXPECT_EQ(nEquationList, n);
  EXPECT_EQ(EquationList(iNaCl).iEqnRef, 4);

  // theta_cc: the cations in the other order still name the model's entry of H, NA.
  const int64 iHNa = findEntry(2, 35);
  // The model's entry holds the positions 5, 1 and the call gives 1, 5. Both cations are of one
  // kind, so the two orders denote the same interaction and no entry may be added.
  addParamEquation(std::vector<std::string>{"NA", "H"}, std::vector<int64>{1, 1}, std::vector<int64>{1, 5}, 85, 2);
  EXPECT_EQ(nEquationList, n);
  EXPECT_EQ(EquationList(iHNa).iEqnRef, 85);
  // The replaced entry takes over the caller's order, so its positions turn from 5, 1 into 1, 5.
  EXPECT_EQ(EquationList(iHNa).iSpeciesRef(1), 1);
  EXPECT_EQ(EquationList(iHNa).iSpeciesRef(2), 5);
  EXPECT_EQ(EquationList(iHNa).iModel, 0);

  // BC_ca positions are (cation, anion): cation 2 with anion 1 is K with CL, not the entry of NA
  // with SO4 (cation 1, anion 2).
  const int64 iKCl = findEntry(1, 66), iNaSo4 = findEntry(1, 40);
  // The symbols passed are still NA and CL while the positions are 2, 1, so it is the positions
  // that select the entry. The number 66 is the one the entry already has; only the change of
  // iModel from 2 to 0 shows that it was replaced.
  addParamEquation(names, cationAnion, std::vector<int64>{2, 1}, 66, 1);
  EXPECT_EQ(nEquationList, n);
  EXPECT_EQ(EquationList(iKCl).iModel, 0);
  EXPECT_EQ(EquationList(iNaSo4).iModel, 2);
  // An interaction the model does not hold (H with F) goes to the end; the entry's symbols are
  // those of the catalogue record, its species those given.
  addParamEquation(std::vector<std::string>{"H", "F"}, cationAnion, std::vector<int64>{5, 9}, 3, 1);
  ASSERT_EQ(nEquationList, n + 1);
  EXPECT_EQ(EquationList(n + 1).iEqnRef, 3);
  // Position 9 is F, while the symbol copied from record 3 reads HSO4. For such an entry the
  // species are told by iSpeciesRef, not by SpeciesName.
  EXPECT_EQ(EquationList(n + 1).SpeciesName(2), "HSO4");
  EXPECT_EQ(EquationList(n + 1).iSpeciesRef(1), 5);
  EXPECT_EQ(EquationList(n + 1).iSpeciesRef(2), 9);
  EXPECT_EQ(EquationList(n + 1).iModel, 0);
}

TEST(EquationList, addParamEquationFailures) {
  startUp();
  CatalogueTest::setSystem(kCations, kAnions, {});
  addModelEquations(2);
  // Each call runs in a child process, so no case changes the list that the next one starts from.
  const struct {
    const char* name;
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {"sizes differ",
       [] {
         // Three types stand against two names and two numbers. The diagnostic gives each count in
         // brackets and then the values, and its spacing is part of the expected text.
         addParamEquation(std::vector<std::string>{"NA", "CL"}, std::vector<int64>{1, 2, 3}, std::vector<int64>{1, 1}, 4, 1);
       },
       lines({" Error: the numbers of names, species numbers, and species",
              " types (input for Pitzer parameter number  1) must all",
              " be the same. Stop in routine addParamEquation (module",
              " ParamEquations). Diagnostic information follows:"}) +
           " Names (2): NA  CL  \n Species numbers (2):   1    1  \n Species types (3): 1  2  3  \n"},
      {"species count",
       [] {
         // All three vectors have three elements, so the first check passes and the stop comes
         // from comparing 3 with the 2 species that a type 1 equation has.
         addParamEquation(std::vector<std::string>{"NA", "CL", "K"}, std::vector<int64>{1, 2, 1},
                          std::vector<int64>{1, 1, 2}, 4, 1);
       },
       lines({" Error: the number of interacting species (3) that has",
              " been input for Pitzer parameter number  1 does not",
              " not agree with the number found for the same parameter",
              " in the equation list (2 species for equation   1).",
              " Stop in routine addParamEquation (module ParamEquations)."})},
      {"number not in the catalogue",
       [] { addParamEquation(std::vector<std::string>{"NA", "CL"}, std::vector<int64>{1, 2}, std::vector<int64>{1, 1}, 0, 1); },
       lines({" Error: the requested parameter description for parameter",
              " type 1 and equation reference number 0 has not",
              " been found in the ParamEqns structure. Stop in routine",
              " get_ParamEquation (module ParamEquations_reference)."})},
  };
  for (const auto& c : cases) {
    CatalogueTest::expectFatalStop(c.call, c.message, c.name);
  }
}

TEST(EquationList, fullListTakesNoFurtherInteraction) {
  startUp();
  CatalogueTest::setSystem(kCations, kAnions, {});
  // 686 entries of another kind: the 687th is taken, the 688th is refused.
  nEquationList = 686;
  const std::vector<std::string> names = {"NA", "CL"};
  const std::vector<int64> types = {1, 2};
  addParamEquation(names, types, std::vector<int64>{1, 1}, 39, 1);
  EXPECT_EQ(nEquationList, 687);
  // K with CL is another interaction than the NA with CL just added, so it cannot replace that
  // entry and would need place 688.
  CatalogueTest::expectFatalStop([&] { addParamEquation(names, types, std::vector<int64>{2, 1}, 43, 1); },
                                 lines({" Error: the number of parameter equations specified for the",
                                        " current chemical system (688) exceeds the size of the",
                                        " list that holds them (EquationList). This should not occur",
                                        " because it should be able to hold all equations. Stop in",
                                        " routine addParamEquation (module ParamEquations)."}));
}

TEST(EquationList, allSpeciesPresent) {
  TestSupport::LoadReferenceSpecies();
  CatalogueTest::setSystem({"NA", "MG"}, {"CL"}, {"CO2"});
  // These are reference numbers of the species, not positions in the system: K and NH3 have one
  // although the system does not contain them.
  const int64 na = CatalogueTest::refOf("NA", 1), k = CatalogueTest::refOf("K", 1), cl = CatalogueTest::refOf("CL", 2),
              co2 = CatalogueTest::refOf("CO2", 3), nh3 = CatalogueTest::refOf("NH3", 3);
  // The type decides which list a number is looked up in, so CL tested as a cation is absent
  // although the system has it. An empty interaction counts as present, as it has no species that
  // could be missing.
  const struct {
    std::vector<int64> refs, types;
    bool present;
  } cases[] = {
      {{na, cl}, {1, 2}, true},    {{co2, na, cl}, {3, 1, 2}, true}, {{na, k}, {1, 1}, false},
      {{nh3, na}, {3, 1}, false},  {{cl, na}, {1, 2}, false},        {{}, {}, true},
      {{99, na}, {0, 1}, true},  // a type other than 1 to 3 is not tested
  };
  for (const auto& c : cases) EXPECT_EQ(allSpeciesPresent(c.refs, c.types), c.present);
}

namespace {

// Three species of each kind let the positions 1 to 3 be used for cations, anions and neutrals
// alike. The extended flags are set before CreateBaseStructures is called, so that it runs with
// them on.
void makeSystemWithBase() {
  TestSupport::LoadReferenceSpecies();
  CatalogueTest::setSystem({"NA", "K", "MG"}, {"CL", "SO4", "OH"}, {"CO2", "NH3", "TRIS"});
  Tessel_related::ExtendedTernaryParams = true;
  Tessel_related::ExtendedBinaryParams = true;
  ParamsBase_routines::CreateBaseStructures(Tessel_related::NC, Tessel_related::NA, Tessel_related::NN);
}

// Writes place i only and leaves nEquationList alone, so the caller sets the count. The entry is
// built afresh, and nothing from an earlier test stays in it.
void setEntry(int64 i, int64 iParam, std::vector<int64> s, int64 iEqnRef, bool lSym = false) {
  EquationListEntry e;
  e.iParam = iParam;
  e.nSpecies = static_cast<int64>(s.size());
  for (int64 l = 1; l <= e.nSpecies; ++l) e.iSpeciesRef(l) = s[l - 1];
  e.iEqnRef = iEqnRef;
  e.iModel = 2;
  e.lEqnT = true;
  e.lSym = lSym;
  EquationList(i) = e;
}

} // namespace

// Like-species interactions are written in every order that denotes them, and no other element.
TEST(EquationList, copyIntoTheBaseRecordsMirrorsLikeSpecies) {
  using namespace ParamsBase_routines;
  makeSystemWithBase();
  // The nine entries have the numbers 11 to 19, one each, so the number found in a Base element
  // tells which entry wrote it; 0 means that none did.
  setEntry(1, 1, {1, 3}, 11);
  setEntry(2, 2, {1, 3}, 12, true);
  setEntry(3, 3, {1, 2, 3}, 13);
  setEntry(4, 4, {2, 3}, 14);
  setEntry(5, 5, {1, 3, 2}, 15);
  setEntry(6, 16, {1, 2, 3}, 16);
  setEntry(7, 22, {1, 2, 3}, 17);
  setEntry(8, 8, {2, 3}, 18);
  setEntry(9, 11, {3, 1, 2}, 19);
  nEquationList = 9;
  addEquationsToBase();

  // BC_ca: the (cation, anion) element only.
  EXPECT_EQ(BC_ca(1, 3).iEqnRef, 11);
  EXPECT_EQ(BC_ca(1, 3).iModel, 2);
  EXPECT_TRUE(BC_ca(1, 3).lEqnT);
  // Cation 3 with anion 1 is a different pair from cation 1 with anion 3, so mirroring here would
  // invent an interaction.
  EXPECT_EQ(BC_ca(3, 1).iEqnRef, 0);
  // theta_cc: both orders, lSym with them.
  EXPECT_EQ(Base_Theta_cc(1, 3).iEqnRef, 12);
  EXPECT_EQ(Base_Theta_cc(3, 1).iEqnRef, 12);
  EXPECT_TRUE(Base_Theta_cc(3, 1).lSym);
  EXPECT_EQ(Base_Theta_cc(1, 1).iEqnRef, 0);
  // psi_cca: the cations swapped, the anion in its place.
  EXPECT_EQ(Base_Psi_cca(1, 2, 3).iEqnRef, 13);
  EXPECT_EQ(Base_Psi_cca(2, 1, 3).iEqnRef, 13);
  EXPECT_EQ(Base_Psi_cca(1, 3, 2).iEqnRef, 0);
  EXPECT_EQ(Base_Theta_aa(2, 3).iEqnRef, 14);
  EXPECT_EQ(Base_Theta_aa(3, 2).iEqnRef, 14);
  EXPECT_EQ(Base_Psi_aac(1, 3, 2).iEqnRef, 15);
  EXPECT_EQ(Base_Psi_aac(3, 1, 2).iEqnRef, 15);
  EXPECT_EQ(Base_Psi_aac(1, 2, 3).iEqnRef, 0);
  EXPECT_EQ(Base_Lambda_nn(2, 3).iEqnRef, 18);
  EXPECT_EQ(Base_Lambda_nn(3, 2).iEqnRef, 18);
  // Neutral 3, cation 1 and anion 2 are of three kinds, so there is no second order to fill.
  EXPECT_EQ(Base_Eta_nca(3, 1, 2).iEqnRef, 19);
  // mu_nnn: all six orders of three different neutrals, and nothing else.
  int64 set = 0;
  for (int64 a = 1; a <= 3; ++a)
    for (int64 b = 1; b <= 3; ++b)
      for (int64 c = 1; c <= 3; ++c) {
        const bool distinct = a != b && b != c && a != c;
        EXPECT_EQ(Base_Mu_nnn(a, b, c).iEqnRef, distinct ? 16 : 0) << a << b << c;
        // Counts the hits over all 27 elements; three different neutrals can be ordered in 3 x 2 x
        // 1 = 6 ways.
        set += Base_Mu_nnn(a, b, c).iEqnRef == 16;
      }
  EXPECT_EQ(set, 6);
  // nu_ncc: the last two swapped.
  EXPECT_EQ(Base_Nu_ncc(1, 2, 3).iEqnRef, 17);
  EXPECT_EQ(Base_Nu_ncc(1, 3, 2).iEqnRef, 17);
  // The first index is the neutral, which must not change places with a cation even though the
  // number 2 is valid for both.
  EXPECT_EQ(Base_Nu_ncc(2, 1, 3).iEqnRef, 0);
}

TEST(EquationList, modelEquationsReachTheBaseRecords) {
  startUp();
  CatalogueTest::setSystem(kCations, kAnions, {});
  // Comes after setSystem because it takes the numbers of species that setSystem has established.
  ParamsBase_routines::CreateBaseStructures(Tessel_related::NC, Tessel_related::NA, Tessel_related::NN);
  addModelEquations(2);
  addEquationsToBase();
  using namespace ParamsBase_routines;
  EXPECT_EQ(BC_ca(1, 1).iEqnRef, 39);  // NA, CL
  EXPECT_EQ(BC_ca(1, 1).iModel, 2);
  EXPECT_EQ(Base_Theta_cc(5, 1).iEqnRef, 35);  // H, NA both ways
  EXPECT_EQ(Base_Theta_cc(1, 5).iEqnRef, 35);
}

TEST(EquationList, addEquationsToBaseFailures) {
  makeSystemWithBase();
  const struct {
    const char* name;
    int64 iParam;
    std::vector<int64> species;
    // Kept apart from the size of species, so that an entry can claim a count that its species do
    // not match.
    int64 nSpecies;
    std::string message;
  } cases[] = {
      {"species count", 2, {1, 2}, 4,
       lines({" Error: the number of interacting species (4) in element", " 1 of EquationList for parameter type 2 must lie in",
              " the range 1 to 3. Stop in routine addEquationsToBase (module", " ParamEquations)."})},
      {"species numbered zero", 2, {4, 0}, 2,
       lines({" Error: the number of interacting species associated with", " parameter type 2 in element 1 of EquationList",
              " is equal to 2, but one of the species is numbered zero",
              " which is not allowed. The species numbers are printed below.",
              " Stop in routine addEquationsToBase (module ParamEquations).", "", " 4  0  "})},
      {"parameter type", 25, {1, 2}, 2,
       lines({" Error: the parameter type (25) specified in element", " 1 of EquationList is invalid (it must lie in the range",
              " 1 to 24. Stop in routine addEquationsToBase (module", " ParamEquations)."})},
  };
  for (const auto& c : cases) {
    setEntry(1, c.iParam, c.species, 5);
    // Overrides the count that setEntry took from the vector: the first case stores two species
    // but claims 4, which is outside 1 to 3.
    EquationList(1).nSpecies = c.nSpecies;
    nEquationList = 1;
    CatalogueTest::expectFatalStop([] { addEquationsToBase(); }, c.message, c.name);
  }
}

// The equation catalogue after its start-up fill: the completed records, the two lookups, and
// the checks that end the run (a repeated number with the fatal stop, a symbol that the
// reference lists lack with the plain stop).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/FillParamEqns_routines.hpp"
#include "core/DiagnosticFlags_routines.hpp"
#include "params/CatalogueTestSupport.hpp"
#include "params/ParamEquations_reference.hpp"
#include "support/ReferenceSpeciesFixture.hpp"

using namespace ParamEquations_reference;
using CatalogueTest::lines;
using CatalogueTest::refOf;

namespace {

// One section of the catalogue as the start-up should leave it. The types are listed in
// species-slot order (1 cation, 2 anion, 3 neutral), and their count is the expected nSpecies: {1,
// 1, 2} for psi_cca means two cations followed by an anion, three slots in use.
struct SectionCase {
  int64 iParam;
  // A span is only a view, so the row table it points at has to outlive the case.
  std::span<const FillParamEqns_routines::CatalogueRow> rows;
  std::vector<int64> types;
};

// The ten parameter types that the start-up fills. Type 8 is passed over because its section stays
// empty. A type added here needs its slot types in the same order as the names in its rows, or the
// name check by list will look in the wrong list.
std::vector<SectionCase> builtSections() {
  using namespace FillParamEqns_routines;
  return {{1, Rows_BC_ca(), {1, 2}},       {2, Rows_theta_cc(), {1, 1}},    {3, Rows_psi_cca(), {1, 1, 2}},
          {4, Rows_theta_aa(), {2, 2}},    {5, Rows_psi_aac(), {2, 2, 1}},  {6, Rows_lambda_n2(), {3}},
          {7, Rows_mu_n3(), {3}},          {9, Rows_lambda_nc(), {3, 1}},   {10, Rows_lambda_na(), {3, 2}},
          {11, Rows_eta_nca(), {3, 1, 2}}};
}

// Reverse lookup from a reference number to its symbol. The same number can occur in all three
// lists, so the type has to come with it. Whatever is not 1 or 2 falls through to the neutrals, so
// pass only 1 to 3, and an iRef of at least 1.
const std::string& nameOfRef(int64 iRef, int64 iType) {
  switch (iType) {
    case 1: return Species_reference::RefCations(iRef).Name;
    case 2: return Species_reference::RefAnions(iRef).Name;
    default: return Species_reference::RefNeutrals(iRef).Name;
  }
}

// Turns symbols into reference numbers and keeps the order given, because the lookups under test
// depend on that order. The numbers come from the loaded species lists, so the tests load those
// lists before calling this.
std::vector<int64> refs(std::initializer_list<std::pair<const char*, int64>> species) {
  std::vector<int64> r;
  for (const auto& [name, type] : species) r.push_back(refOf(name, type));
  return r;
}

} // namespace

// Splits the fields by origin: numbers, flags and names must be carried over from the row
// unchanged, while iParam, nSpecies, the types and the species reference numbers must have been
// added by the start-up.
TEST(ParamEqns, startUpCompletesEveryRecordFromItsRow) {
  TestSupport::LoadReferenceSpecies();
  InitParamEqns();
  int64 total = 0;
  for (const SectionCase& s : builtSections()) {
    const EqnSection Eqns = SectionOf(s.iParam);
    // Fatal on purpose: the loop below runs to Eqns.size() and indexes s.rows with it, so a
    // section longer than its table would read past the end of the span.
    ASSERT_EQ(Eqns.size(), static_cast<int64>(s.rows.size())) << s.iParam;
    const int64 n = static_cast<int64>(s.types.size());
    for (int64 k = 1; k <= Eqns.size(); ++k) {
      const ParamEqn& e = Eqns(k);
      // Sections count from 1 and the span from 0, hence k - 1; the species slots below need the
      // same shift.
      const auto& row = s.rows[k - 1];
      SCOPED_TRACE(std::string(SectionName(s.iParam)) + " element " + std::to_string(k));
      EXPECT_EQ(e.iEqnRef, row.iEqnRef);
      EXPECT_EQ(e.iEqn, row.iEqn);
      EXPECT_EQ(e.iParam, s.iParam);
      EXPECT_EQ(e.lEqnT, row.lEqnT);
      EXPECT_EQ(e.lEqnP, row.lEqnP);
      EXPECT_FALSE(e.lSym);
      EXPECT_EQ(e.nSpecies, n);
      // Runs over all three slots whatever the type uses, so that leftovers in an unused slot are
      // noticed. For BC_ca, n is 2 and slot 3 has to be 0, 0 and blank.
      for (int64 l = 1; l <= 3; ++l) {
        if (l <= n) {
          EXPECT_EQ(e.iType(l), s.types[l - 1]);
          EXPECT_EQ(e.SpeciesName(l), row.SpeciesName[l - 1]);
          // Stops the test here because the number is used as an index on the next check, and 0
          // stands for a species that was not looked up.
          ASSERT_GT(e.iSpeciesRef(l), 0);
          // The reference number leads back to the symbol in the list of its type.
          EXPECT_EQ(nameOfRef(e.iSpeciesRef(l), e.iType(l)), e.SpeciesName(l));
        } else {
          EXPECT_EQ(e.iType(l), 0);
          EXPECT_EQ(e.iSpeciesRef(l), 0);
          EXPECT_EQ(e.SpeciesName(l), "");
        }
      }
    }
    total += Eqns.size();
  }
  // The size check above compares a section with its own table, so a row lost from the table would
  // go unnoticed there; the fixed total catches it. The sizes quoted in the missing-symbol test
  // below (152, 78, 197, 30, 99, 3, 42 and 28) add up to 629, which leaves 58 for mu_n3 and
  // eta_nca.
  EXPECT_EQ(total, 687);
  // The other fourteen types, which with the ten built ones make up all 24, have no records.
  for (int64 iParam : {8, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}) EXPECT_EQ(SectionOf(iParam).size(), 0);
}

// The builder of lambda_nn, which the start-up leaves switched off: on its empty section it looks
// no symbol up (here the reference lists have lost TRIS and NH3, which the built sections name)
// and leaves every section of the catalogue as the start-up filled it; no record of type 8 is
// found by its species.
TEST(ParamEqns, theLambdaNnBuilderChangesNothing) {
  TestSupport::LoadReferenceSpecies();
  InitParamEqns();
  // Writes the whole catalogue into one string, with section sizes and all fields of the records,
  // so that a single comparison shows a change anywhere. A field added to ParamEqn has to be added
  // here too, or a change in it passes unseen.
  auto text = [] {
    std::string t;
    for (int64 iParam = 1; iParam <= 24; ++iParam) {
      const EqnSection Eqns = SectionOf(iParam);
      t += std::to_string(iParam) + ":" + std::to_string(Eqns.size()) + ";";
      for (int64 k = 1; k <= Eqns.size(); ++k) {
        const ParamEqn& e = Eqns(k);
        t += std::to_string(e.iEqnRef) + " " + std::to_string(e.iEqn) + " " + std::to_string(e.iParam) + " " +
             std::to_string(e.lEqnT) + std::to_string(e.lEqnP) + std::to_string(e.lSym) + " " +
             std::to_string(e.nSpecies);
        for (int64 l = 1; l <= 3; ++l)
          t += " " + std::to_string(e.iSpeciesRef(l)) + "/" + std::to_string(e.iType(l)) + "/" + e.SpeciesName(l);
        t += ";";
      }
    }
    return t;
  };
  const std::string before = text();
  // Guards against an empty success: the snapshot must really hold records that name a symbol
  // about to be taken out of the lists.
  ASSERT_NE(before.find("NH3"), std::string::npos);
  // Has to come after the fill and the snapshot, since InitParamEqns itself would end the run with
  // these shortened lists.
  TestSupport::LoadReferenceSpecies({"TRIS", "NH3"});
  FillParamEqns_routines::FillParamEqns_lambda_nn(ParamEqns.lambda_nn);
  EXPECT_EQ(text(), before);
  EXPECT_EQ(SectionOf(8).size(), 0);
  // Two numbers, because type 8 has two interacting species and any other count takes the fatal
  // stop. Their values do not matter for an empty section; 0 is the answer for not found.
  const int64 pair[2] = {1, 2};
  EXPECT_EQ(get_iEqnRef(pair, 2, 8), 0);
}

TEST(ParamEqns, sectionsInDeclaredOrderAndNamedByType) {
  const std::vector<std::string_view> names = {
      "BC_ca",   "theta_cc",      "psi_cca",       "theta_aa",      "psi_aac", "lambda_n2", "mu_n3",  "lambda_nn",
      "lambda_nc", "lambda_na",   "eta_nca",       "lambdaStar_nc", "lambdaStar_na", "lambdaStar_n2", "mu_n2n",
      "mu_nnn",  "mu_n2c",        "mu_nnc",        "mu_n2a",        "mu_nna",  "nu_nc2",    "nu_ncc", "nu_na2", "nu_naa"};
  // Indexed by type number less one, like the names above. These counts are what the size check of
  // the species argument relies on: 2 for BC_ca, 3 for psi_cca, 1 for lambda_n2.
  const int64 nSpecies[] = {2, 2, 3, 2, 3, 1, 1, 2, 2, 2, 3, 2, 2, 1, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3};
  for (int64 t = 1; t <= 24; ++t) {
    EXPECT_EQ(SectionName(t), names[t - 1]);
    EXPECT_EQ(nSpeciesOf(t), nSpecies[t - 1]) << t;
  }
  // The declared order of the components.
  const auto at = [](const auto& section) { return reinterpret_cast<const char*>(&section); };
  const auto& c = ParamEqns;
  // Members of one object with the same access lie at rising addresses in the order of their
  // declaration, so comparing addresses tests that order. It is not the order of the type numbers:
  // lambda_n2 is type 6 but comes first. Sections differ in type, hence the cast to a common
  // pointer type.
  const std::vector<const char*> order = {
      at(c.lambda_n2), at(c.lambdaStar_n2), at(c.mu_n3),   at(c.BC_ca),  at(c.theta_cc), at(c.theta_aa),
      at(c.lambda_nn), at(c.lambda_nc),     at(c.lambda_na), at(c.lambdaStar_nc), at(c.lambdaStar_na),
      at(c.mu_n2n),    at(c.mu_n2c),        at(c.mu_n2a),  at(c.nu_nc2), at(c.nu_na2),   at(c.psi_cca),
      at(c.psi_aac),   at(c.mu_nnn),        at(c.eta_nca), at(c.mu_nnc), at(c.mu_nna),   at(c.nu_ncc), at(c.nu_naa)};
  for (size_t k = 1; k < order.size(); ++k) EXPECT_LT(order[k - 1], order[k]) << k;
}

TEST(ParamEqns, getParamEquationGivesACopyOfTheRecord) {
  TestSupport::LoadReferenceSpecies();
  InitParamEqns();
  // The arguments are the type and the absolute number within its section. That number is not a
  // position: BC_ca has 152 records, yet 201 is in use and 30 is not. Record 118 is also what the
  // species lookup below returns for NA, CL with relative number 3.
  const ParamEqn e = get_ParamEquation(1, 118);
  EXPECT_EQ(e.iEqnRef, 118);
  EXPECT_EQ(e.iEqn, 3);
  EXPECT_EQ(e.SpeciesName(1), "NA");
  EXPECT_EQ(e.SpeciesName(2), "CL");
  EXPECT_TRUE(e.lEqnT);
  EXPECT_TRUE(e.lEqnP);
  EXPECT_EQ(e.iSpeciesRef(1), refOf("NA", 1));
  EXPECT_EQ(e.iSpeciesRef(2), refOf("CL", 2));
  // Records that stand out of number order are found by their number.
  EXPECT_EQ(get_ParamEquation(1, 91).SpeciesName(1), "MGF");
  EXPECT_EQ(get_ParamEquation(2, 20).SpeciesName(2), "TRISH");
  EXPECT_EQ(get_ParamEquation(3, 45).SpeciesName(3), "HSO4");
  EXPECT_EQ(get_ParamEquation(5, 69).SpeciesName(2), "HSO4");
  EXPECT_EQ(get_ParamEquation(9, 21).SpeciesName(1), "MGCO3");
  EXPECT_EQ(get_ParamEquation(9, 52).SpeciesName(2), "NH4");
  // Absolute numbers are per section: number 1 of lambda_n2 and of mu_n3 are both TRIS.
  EXPECT_EQ(get_ParamEquation(6, 1).iParam, 6);
  EXPECT_EQ(get_ParamEquation(7, 1).iParam, 7);
}

TEST(ParamEqns, getiEqnRefBySpeciesAndRelativeNumber) {
  TestSupport::LoadReferenceSpecies();
  InitParamEqns();
  const struct {
    int64 iParam;
    std::vector<int64> species;
    // Zero means that the section has no record with these species and that relative number. For
    // NA, CL of type 1 the entries read 4, 39, 118, 0, so relative number 3 gives absolute number
    // 118 and relative number 4 gives nothing.
    int64 byEqn[4];  // the result for relative numbers 1 to 4
  } cases[] = {
      {1, refs({{"NA", 1}, {"CL", 2}}), {4, 39, 118, 0}},
      {2, refs({{"H", 1}, {"NA", 1}}), {1, 35, 85, 0}},
      {2, refs({{"NA", 1}, {"H", 1}}), {1, 35, 85, 0}},        // either order of the cations
      {3, refs({{"NA", 1}, {"H", 1}, {"CL", 2}}), {1, 65, 130, 0}},
      {5, refs({{"CL", 2}, {"HSO4", 2}, {"H", 1}}), {8, 69, 109, 0}},
      {5, refs({{"SO4", 2}, {"CL", 2}, {"NA", 1}}), {2, 45, 102, 0}},  // anions in the other order
      {5, refs({{"CL", 2}, {"SO4", 2}, {"NH4", 1}}), {0, 0, 108, 0}},
      {9, refs({{"TRIS", 3}, {"NA", 1}}), {1, 0, 40, 0}},
      {9, refs({{"TRIS", 3}, {"NH4", 1}}), {0, 0, 46, 0}},
      {9, refs({{"SIOH4", 3}, {"K", 1}}), {0, 0, 0, 84}},
      {9, refs({{"NH3", 3}, {"NH4", 1}}), {0, 0, 52, 0}},
      {10, refs({{"TRIS", 3}, {"CL", 2}}), {1, 0, 50, 0}},
      {10, refs({{"NH3", 3}, {"OH", 2}}), {0, 0, 55, 0}},
      {11, refs({{"TRIS", 3}, {"NA", 1}, {"CL", 2}}), {1, 0, 40, 0}},
      {11, refs({{"TRIS", 3}, {"NA", 1}, {"OH", 2}}), {0, 0, 42, 0}},
      {11, refs({{"CO2", 3}, {"H", 1}, {"CL", 2}}), {0, 15, 0, 0}},
      {11, refs({{"NA", 1}, {"TRIS", 3}, {"CL", 2}}), {0, 0, 0, 0}},  // order fixed: neutral first
      {16, refs({{"TRIS", 3}, {"NH3", 3}, {"CO2", 3}}), {0, 0, 0, 0}},  // empty section
  };
  for (const auto& c : cases) {
    for (int64 iEqn = 1; iEqn <= 4; ++iEqn)
      EXPECT_EQ(get_iEqnRef(c.species, iEqn, c.iParam), c.byEqn[iEqn - 1]) << "type " << c.iParam << " iEqn " << iEqn;
  }
  // A cation-anion pair given anion first is not found (no cation carries CL's number with an
  // anion of ZNOH's).
  EXPECT_EQ(get_iEqnRef(refs({{"ZNOH", 1}, {"CL", 2}}), 4, 1), 201);
  // The argument carries numbers without types, so swapped species are not recognised as swapped;
  // they are read as a different pair. The 0 therefore rests on the content of the catalogue and
  // not on a check of the order.
  EXPECT_EQ(get_iEqnRef(refs({{"CL", 2}, {"ZNOH", 1}}), 4, 1), 0);
  // TRISH pairs: relative numbers 1 and 3, none with 2.
  for (const char* anion : {"CL", "SO4", "HSO4"}) {
    const std::vector<int64> pair = refs({{"TRISH", 1}, {anion, 2}});
    EXPECT_GT(get_iEqnRef(pair, 1, 1), 0) << anion;
    EXPECT_EQ(get_iEqnRef(pair, 2, 1), 0) << anion;
    EXPECT_GT(get_iEqnRef(pair, 3, 1), 0) << anion;
  }
}

TEST(ParamEqns, lookupsEndTheRunWithTheirMessages) {
  TestSupport::LoadReferenceSpecies();
  InitParamEqns();
  // Only the lengths matter here, as these calls stop before any species is compared.
  const std::vector<int64> two = {1, 2}, three = {1, 2, 3};
  // The calls are wrapped so that the stop happens inside expectFatalStop. The texts have to match
  // in their padding too: get_iEqnRef prints the type in four places, "(   0)", and
  // get_ParamEquation without padding, "(0)". A wrong species count is detected one level down, so
  // that message names find_iEqnRef although get_iEqnRef was called.
  const struct {
    const char* name;
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {"get_iEqnRef type 0", [&] { get_iEqnRef(two, 1, 0); },
       lines({" Error: the Pitzer parameter type that has been input", " (   0) is not recognised. It is outside the permitted",
              " range of 1 to 24. Stop in routine get_iEqnRef (module", " ParamEquations_reference)."})},
      {"get_iEqnRef type 25", [&] { get_iEqnRef(two, 1, 25); },
       lines({" Error: the Pitzer parameter type that has been input", " (  25) is not recognised. It is outside the permitted",
              " range of 1 to 24. Stop in routine get_iEqnRef (module", " ParamEquations_reference)."})},
      {"find_iEqnRef size", [&] { get_iEqnRef(three, 1, 1); },
       lines({" Error: the size of argument iSpeciesRef ( 3) for Pitzer",
              " parameter number  1 (BC_ca) is not equal to the number",
              " of interacting species ( 2). This should not occur. Stop",
              " in routine find_iEqnRef (module ParamEquations_reference)."})},
      {"get_ParamEquation type 0", [&] { get_ParamEquation(0, 1); },
       lines({" Error: the Pitzer parameter type that has been input", " (0) is not recognised. It is outside the permitted",
              " range of 1 to 24. Stop in routine get_ParamEquation", " (module ParamEquations_reference)."})},
      {"get_ParamEquation type 25", [&] { get_ParamEquation(25, 1); },
       lines({" Error: the Pitzer parameter type that has been input", " (25) is not recognised. It is outside the permitted",
              " range of 1 to 24. Stop in routine get_ParamEquation", " (module ParamEquations_reference)."})},
      {"get_ParamEquation number 0", [&] { get_ParamEquation(1, 0); },
       lines({" Error: the requested parameter description for parameter",
              " type 1 and equation reference number 0 has not",
              " been found in the ParamEqns structure. Stop in routine",
              " get_ParamEquation (module ParamEquations_reference)."})},
      {"get_ParamEquation empty section", [&] { get_ParamEquation(16, 1); },
       lines({" Error: the requested parameter description for parameter",
              " type 16 and equation reference number 1 has not",
              " been found in the ParamEqns structure. Stop in routine",
              " get_ParamEquation (module ParamEquations_reference)."})},
      {"get_ParamEquation gap", [&] { get_ParamEquation(1, 30); },
       lines({" Error: the requested parameter description for parameter",
              " type 1 and equation reference number 30 has not",
              " been found in the ParamEqns structure. Stop in routine",
              " get_ParamEquation (module ParamEquations_reference)."})},
  };
  for (const auto& c : cases) {
    CatalogueTest::expectFatalStop(c.call, c.message, c.name);
  }
}

TEST(ParamEqns, repeatedNumberInASectionEndsWithTheFatalStop) {
  TestSupport::LoadReferenceSpecies();
  // Built by hand with the same pair H, NA in all three records. Equal species do not cause the
  // stop: record 2 is completed although it repeats the pair of record 1. Only the number 5, given
  // to records 1 and 3, does.
  FixedArray<ParamEqn, 3> section;
  for (int64 k = 1; k <= 3; ++k) {
    section(k).SpeciesName(1) = "H";
    section(k).SpeciesName(2) = "NA";
  }
  section(1).iEqnRef = 5;
  section(2).iEqnRef = 7;
  // The repeat is not next to its first use, so a check of neighbouring records alone would miss
  // it.
  section(3).iEqnRef = 5;
  CatalogueTest::expectFatalStop([&] { AssignEqns_parts(section, 2, 2, FixedArray<int64, 3>{{1, 1, 0}}); },
                                 lines({" Error: for Pitzer parameter type 2, equations 1",
                                        " and 3 have the same reference number (5). This",
                                        " should not occur. Stop in routine AssignEqns_Parts (module",
                                        " ParamEquations_reference)."}));
  // The records before the repeated one are complete; the repeated one has no reference numbers.
  CatalogueTest::stopHere([&] { AssignEqns_parts(section, 2, 2, FixedArray<int64, 3>{{1, 1, 0}}); });
  EXPECT_EQ(section(2).iSpeciesRef(2), refOf("NA", 1));
  // The type is already written when the repeat is found, but the species have not been looked up
  // yet. This pins the order of the steps inside AssignEqns_parts.
  EXPECT_EQ(section(3).iParam, 2);
  EXPECT_EQ(section(3).iSpeciesRef(1), 0);
}

// A symbol that the reference lists lack ends the start-up with the plain stop: the message,
// no closing paragraph, exit status 1. Where an earlier section names the symbol too, the
// section's builder is run alone.
TEST(ParamEqns, symbolMissingFromTheReferenceListsEndsWithThePlainStop) {
  using namespace FillParamEqns_routines;
  // The fields after fill are the values printed in the message, in their order of appearance. k
  // is the element at which the first failing lookup occurs, so it changes when rows are inserted
  // before it, and size changes with any added row.
  const struct {
    const char* omit;
    std::function<void()> fill;
    int64 k, size, iParam;
    const char* symbol;
    int64 l, count, type;
  } cases[] = {
      {"SR", [] { InitParamEqns(); }, 74, 152, 1, "SR", 1, 2, 1},
      {"MN", [] { FillParamEqns_theta_cc(ParamEqns.theta_cc); }, 68, 78, 2, "MN", 2, 2, 1},
      {"FE[3]", [] { FillParamEqns_psi_cca(ParamEqns.psi_cca); }, 191, 197, 3, "FE[3]", 2, 3, 1},
      {"H2PO4", [] { FillParamEqns_theta_aa(ParamEqns.theta_aa); }, 27, 30, 4, "H2PO4", 2, 2, 2},
      {"H2PO4", [] { FillParamEqns_psi_aac(ParamEqns.psi_aac); }, 90, 99, 5, "H2PO4", 2, 3, 2},
      {"TRIS", [] { InitParamEqns(); }, 1, 3, 6, "TRIS", 1, 1, 3},
      {"NH3", [] { InitParamEqns(); }, 3, 3, 6, "NH3", 1, 1, 3},
      {"PBCL2", [] { InitParamEqns(); }, 37, 42, 9, "PBCL2", 1, 2, 3},
      // Named again by lambda_na and eta_nca, built later.
      {"CO2", [] { InitParamEqns(); }, 7, 42, 9, "CO2", 1, 2, 3},
      {"ZNOH2", [] { InitParamEqns(); }, 42, 42, 9, "ZNOH2", 1, 2, 3},
      {"CACO3", [] { InitParamEqns(); }, 17, 28, 10, "CACO3", 1, 2, 3},
      {"PBCO3", [] { InitParamEqns(); }, 26, 28, 10, "PBCO3", 1, 2, 3},
  };
  for (const auto& c : cases) {
    // Loads the lists afresh for each case, so the symbol left out by the previous case is back.
    TestSupport::LoadReferenceSpecies({c.omit});
    // For MN this reads: equation number 68 of a total of 78 for parameter type 2, species 2 of 2,
    // type 1. The text begins and ends with a line break, and both are part of the comparison.
    const std::string expected = "\n Error: an error code of 3 was returned by routine\n"
                                 " getSpeciesPropByName while searching equation number " + std::to_string(c.k) + "\n"
                                 " (of a total of " + std::to_string(c.size) + ") for parameter type " +
                                 std::to_string(c.iParam) + ". The name\n"
                                 " \"" + c.symbol + "\" for species " + std::to_string(c.l) + ", of the total of " +
                                 std::to_string(c.count) + "\n"
                                 " interacting species for this parameter, could not be found\n"
                                 " in the reference array. The type of the species is " + std::to_string(c.type) + " (1\n"
                                 " is a cation, 2 is an anion, and 3 is a neutral species).\n"
                                 " Stop in routine AssignEqns_parts (module\n"
                                 " ParamEquations_reference).\n";
    CatalogueTest::expectPlainStop(c.fill, expected, c.omit);
  }
  // Without NH3 the run stops in lambda_n2, before any mu_n3 record is written.
  TestSupport::LoadReferenceSpecies({"NH3"});
  // The catalogue is global and may still hold records from an earlier fill; without clearing it,
  // the mu_n3 check below could read those.
  ParamEqns = ParamEqnsSections{};
  CatalogueTest::stopHere([] { InitParamEqns(); });
  // Element 3 already has its number 16 when the lookup of its symbol fails, which shows that the
  // row is copied before the species are resolved. Type 7 is built after type 6 and so stays
  // untouched.
  EXPECT_EQ(ParamEqns.lambda_n2(3).iEqnRef, 16);
  for (const ParamEqn& e : ParamEqns.mu_n3) EXPECT_EQ(e.iEqnRef, 0);
}

TEST(ParamEqns, blankNameOrBadTypeEndsWithThePlainStop) {
  TestSupport::LoadReferenceSpecies();
  // Record 1 is complete and valid, so the stop has to name equation 2 and its second species.
  FixedArray<ParamEqn, 2> section;
  section(1).iEqnRef = 1;
  section(1).SpeciesName(1) = "NA";
  section(1).SpeciesName(2) = "CL";
  section(2).iEqnRef = 2;
  section(2).SpeciesName(1) = "NA";  // second symbol blank
  CatalogueTest::expectPlainStop([&] { AssignEqns_parts(section, 1, 2, FixedArray<int64, 3>{{1, 2, 0}}); },
                                 lines({" Error: an error code of 1 was returned by routine",
                                        " getSpeciesPropByName. Equation number 2 (of a total of",
                                        " 2) for parameter type 1 has a blank name for species",
                                        " 2 of the total of 2 interacting species for this",
                                        " parameter. The type of this species is 2 (1 is a",
                                        " cation, 2 is an anion, and 3 is a neutral species). Stop in",
                                        " routine AssignEqns_parts (module ParamEquations_reference)."}));

  // The symbol is a known one and only the type number 4 is outside 1 to 3. Together with the two
  // tests above this covers the three error codes: 1 for a blank name, 2 for a bad type, 3 for a
  // symbol not found.
  FixedArray<ParamEqn, 1> bad;
  bad(1).iEqnRef = 1;
  bad(1).SpeciesName(1) = "NA";
  CatalogueTest::expectPlainStop([&] { AssignEqns_parts(bad, 6, 1, FixedArray<int64, 3>{{4, 0, 0}}); },
                                 lines({" Error: a error code of 2 was returned by routine",
                                        " getSpeciesPropByName. Equation number 1 (of a total of",
                                        " 1) for parameter type 6 has an invalid type number",
                                        " for species 1 of the total of 1 interacting",
                                        " species for this parameter. The invalid type number is 4",
                                        " (1 is a cation, 2 is an anion, and 3 is a neutral species).",
                                        " Stop in routine AssignEqns_parts (module",
                                        " ParamEquations_reference)."}));
}

TEST(ParamEqns, repeatedInteractionsReportOnlyWhenTheFlagIsSet) {
  TestSupport::LoadReferenceSpecies();
  TestSupport::ScratchDir dir;
  const std::string dia = (dir / "BRN.dia").string();
  IO::open(FatalStop_routines::iDiaUnit, dia, "REPLACE");
  // This first fill needs lPrintInteractSame to be false on entry; the unit is open, so any report
  // would land in the file and make it non-empty.
  InitParamEqns();
  // The file is closed before it is read, so that buffered output has reached it.
  IO::close(FatalStop_routines::iDiaUnit);
  EXPECT_EQ(TestSupport::readFile(dia), "");

  IO::open(FatalStop_routines::iDiaUnit, dia, "REPLACE");
  DiagnosticFlags_routines::lPrintInteractSame = true;
  // Starts the second fill from blank records, as the first one did, so the flag is the only
  // difference between the two.
  ParamEqns = ParamEqnsSections{};
  InitParamEqns();
  IO::close(FatalStop_routines::iDiaUnit);
  const std::string text = TestSupport::readFile(dia);
  EXPECT_NE(text.find("Output of all interactions for which there is more than one"), std::string::npos);
  // After the last section is complete: its groups are reported too.
  EXPECT_NE(text.find("11. Neutral-cation-anion interactions (eta_nca)"), std::string::npos);
}

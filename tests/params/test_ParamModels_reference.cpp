// The built-in model lists: their sizes and Debye-Hueckel codes, the assembly of model 4, the
// lookup of the model of an equation, and the agreement of the lists with the catalogue tables.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "catalogue/FillParamEqns_routines.hpp"
#include "params/ParamModels_reference.hpp"

using namespace ParamModels_reference;

namespace {
// Both outputs start at -1, so a value that getModelEntry left unwritten can't pass for the {0, 0}
// of an empty slot.
std::pair<int64, int64> entry(int64 iModel, int64 j) {
  int64 iParam = -1, iEqnRef = -1;
  getModelEntry(iParam, iEqnRef, iModel, j);
  return {iParam, iEqnRef};
}
// Asks for the entry count alone; nullptr stands for each header output that isn't wanted.
int64 count(int64 iModel) {
  int64 n = -1;
  getModelHeader(&n, nullptr, nullptr, nullptr, iModel);
  return n;
}
} // namespace

TEST(ParamModels, countsAndHeadersOfTheFourModels) {
  // Needs a process in which BuildParamModel4 has not yet run, so this check has to stay ahead of
  // every call to it, including those in the other tests.
  EXPECT_EQ(count(4), 0);  // assembled at start-up only
  BuildParamModel4();
  const int64 nExpected[] = {158, 194, 227, 301}, dhExpected[] = {2, 2, 1, 2};
  for (int64 m = 1; m <= 4; ++m) {
    int64 n = -1, r1 = -1, r2 = -1, dh = -1;
    getModelHeader(&n, &r1, &r2, &dh, m);
    EXPECT_EQ(n, nExpected[m - 1]) << m;
    EXPECT_EQ(r1, 0) << m;
    EXPECT_EQ(r2, 0) << m;
    EXPECT_EQ(dh, dhExpected[m - 1]) << m;
    // Slots past the count must read {0, 0}. For model 1 that means entry 159 onwards, the same
    // slots that the addModelRange test below fills, so that test has to run after this one.
    for (int64 j = n + 1; j <= MaxModelEntries; ++j) EXPECT_EQ(entry(m, j), std::make_pair(int64{0}, int64{0})) << m << " " << j;
  }
  int64 dh = -1;
  getModelHeader(nullptr, nullptr, nullptr, &dh, 3);  // one output alone
  EXPECT_EQ(dh, 1);
}

TEST(ParamModels, entriesInTheOrderOfTheRows) {
  BuildParamModel4();
  using E = std::pair<int64, int64>;
  // Many cases sit where one run of equations ends and the next begins. In model 4, entries 195 to
  // 234 are parameter 1 with equations 165 to 204 (39 steps in both), and entry 235 starts
  // parameter 2 at equation 135.
  const struct {
    int64 m, j;
    E e;
  } cases[] = {
      {1, 1, {1, 1}},    {1, 26, {1, 26}},  {1, 27, {2, 1}},   {1, 102, {3, 56}}, {1, 137, {6, 1}},
      {1, 138, {7, 1}},  {1, 158, {11, 11}}, {2, 1, {1, 35}},  {2, 59, {2, 35}},  {2, 194, {11, 23}},
      {3, 1, {1, 115}},  {3, 227, {11, 66}}, {4, 1, {1, 35}},  {4, 194, {11, 23}}, {4, 195, {1, 165}},
      {4, 234, {1, 204}}, {4, 235, {2, 135}}, {4, 247, {3, 235}}, {4, 261, {4, 95}}, {4, 267, {5, 165}},
      {4, 279, {9, 75}}, {4, 290, {10, 75}}, {4, 294, {11, 85}}, {4, 301, {11, 92}},
  };
  for (const auto& c : cases) EXPECT_EQ(entry(c.m, c.j), c.e) << "model " << c.m << " entry " << c.j;
  // Model 4 begins with the whole of model 2.
  for (int64 j = 1; j <= 194; ++j) EXPECT_EQ(entry(4, j), entry(2, j)) << j;
  // A second assembly rebuilds the same list.
  const ParamModel before = ParamModels(4);
  BuildParamModel4();
  // Compares up to MaxModelEntries rather than 301, so a rebuild that appended to the old list
  // instead of starting again would show up from entry 302.
  for (int64 j = 1; j <= MaxModelEntries; ++j) EXPECT_EQ(entry(4, j), std::make_pair(before.iParam(j), before.iEqnRef(j)));
}

TEST(ParamModels, addModelRangeAppendsAfterIndexAndLeavesTheCount) {
  int64 Index = 158;
  // Both ends of the range are included: equations 7, 8 and 9 of parameter 8 go into model 1 at
  // entries 159, 160 and 161. Index moves to the last slot written, while the header count stays
  // at 158, so loops bounded by the count don't see the new entries.
  addModelRange(Index, 7, 9, 1, 8);
  EXPECT_EQ(Index, 161);
  EXPECT_EQ(entry(1, 159), std::make_pair(int64{8}, int64{7}));
  EXPECT_EQ(entry(1, 161), std::make_pair(int64{8}, int64{9}));
  EXPECT_EQ(count(1), 158);
}

TEST(ParamModels, findModelGivesTheFirstModelThatListsTheEquation) {
  BuildParamModel4();
  // Where several lists hold the equation, the lowest model number wins: {1, 35} is in models 2
  // and 4 and gives 2, while {1, 165} is in model 4 alone. The result is -99 when no model lists
  // it.
  const struct {
    int64 iParam, iEqnRef, model;
  } cases[] = {
      {1, 35, 2}, {1, 165, 4}, {9, 52, -99}, {1, 1, 1}, {1, 118, 3}, {6, 16, 3}, {7, 1, 1},
      {8, 1, -99}, {12, 1, -99}, {1, 27, -99}, {11, 92, 4}, {5, 69, 2}, {9, 21, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(findModel(c.iParam, c.iEqnRef), c.model) << c.iParam << " " << c.iEqnRef;
}

// Model m (1 to 3) names exactly the catalogue records of relative number m, model 4 those of 2
// and 4; lambda_nc 52 is named by none. Together the lists name every other record.
TEST(ParamModels, listsAgreeWithTheCatalogueTables) {
  using namespace FillParamEqns_routines;
  BuildParamModel4();
  // Pairs each iParam code with its catalogue table; the codes skip 8, for which findModel above
  // returns -99.
  const std::pair<int64, std::span<const CatalogueRow>> sections[] = {
      {1, Rows_BC_ca()},     {2, Rows_theta_cc()},  {3, Rows_psi_cca()},   {4, Rows_theta_aa()},
      {5, Rows_psi_aac()},   {6, Rows_lambda_n2()}, {7, Rows_mu_n3()},     {9, Rows_lambda_nc()},
      {10, Rows_lambda_na()}, {11, Rows_eta_nca()},
  };
  int64 named = 0;
  for (const auto& [iParam, rows] : sections)
    for (const CatalogueRow& r : rows) {
      // Indexed by model number, so element 0 stays false.
      bool in[5] = {};
      for (int64 m = 1; m <= 4; ++m)
        for (int64 j = 1; j <= count(m); ++j) in[m] = in[m] || entry(m, j) == std::make_pair(iParam, r.iEqnRef);
      const bool unlisted = iParam == 9 && r.iEqnRef == 52;
      for (int64 m = 1; m <= 3; ++m) EXPECT_EQ(in[m], r.iEqn == m && !unlisted) << iParam << " " << r.iEqnRef << " model " << m;
      EXPECT_EQ(in[4], (r.iEqn == 2 || r.iEqn == 4) && !unlisted) << iParam << " " << r.iEqnRef;
      // Adds one for each list that holds the record, so a record of model 2 counts twice, once
      // for model 2 and once for model 4.
      named += in[1] + in[2] + in[3] + in[4];
    }
  // Every entry of every list is a catalogue record (model 4 repeats model 2's 194).
  EXPECT_EQ(named, 158 + 194 + 227 + 301);
}

TEST(ParamModels, currentModelAndDescriptions) {
  // Holds only while nothing in the process has called SetParamModel; the call below leaves the
  // shared iCurrentModel at -3.
  EXPECT_EQ(iCurrentModel, 0);
  EXPECT_EQ(ModelDescriptions(iCurrentModel).Title, "Model not used");
  EXPECT_EQ(ModelDescriptions(0).Note, "(Parameters and eql. constants read from files, see manual)");
  SetParamModel(-3);
  EXPECT_EQ(iCurrentModel, -3);
  EXPECT_EQ(ModelDescriptions(iCurrentModel).Title, "Model not used (special case -3)");
  EXPECT_EQ(ModelDescriptions(-4).Note, "(See manual for details of this mode of use)");
  EXPECT_EQ(ModelDescriptions(-4).Version, "");
  EXPECT_EQ(ModelDescriptions(3).Title, "Artificial seawater inc. NH4+ and NH3 (model no. 3)");
  EXPECT_EQ(ModelDescriptions(4).Title, "Seawater inc. trace species (model no. 4)");
  EXPECT_EQ(ModelDescriptions(2).Version, "Version  1.00  (01-Dec-2022)");
  EXPECT_EQ(ModelDescriptions(1).Note, std::string("(For details, see website ") + ProductWebAddress + ")");
  // Covers the special cases, the unused model 0 and the four built-in models, so a longer text
  // for any of them has to keep within these widths.
  for (int64 c = -4; c <= 4; ++c) {
    EXPECT_LE(ModelDescriptions(c).Title.size(), 70u);
    EXPECT_LE(ModelDescriptions(c).Note.size(), 70u);
    EXPECT_LE(ModelDescriptions(c).Version.size(), 50u);
  }
}

// The result tables of a solved solution for a host program: the composition tables of every
// solution type, the seawater rows of both bases with the water rows, the buffer rows and the
// trace-metal rows, each against what the test computes from the solved problem, the missing
// value in every other field, and the messages of a bad solution type and of a table too small.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "carbonate/ASWbuffer_related.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "core/FatalStop_routines.hpp"
#include "driver/Brinova_Main.hpp"
#include "driver/Brinova_TraceMetals_related.hpp"
#include "reports/PrintSeawaterColumns_routines.hpp"
#include "species/DisplayNames_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/CurrentSystem.hpp"
#include "support/RunCaptured.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
namespace BM = Brinova_Main;
namespace TM = Brinova_TraceMetals_related;
namespace TR = Tessel_related;
using SeawaterProperties_related::SeawaterProperty;

namespace {

//! Runs body in a child process, after the first problem of BRN.dat in the model files of an
//! example set is solved; the child's failures make its exit status 1.
void onSolvedProblem(const std::string& set, const std::string& dat, const std::function<void()>& body) {
  const auto run = TestSupport::runCaptured([&] {
    TestSupport::ScratchDir dir;
    for (const char* name : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
      fs::copy_file(fs::path(BRINOVA_EXAMPLES) / set / name, dir / name);
    dir.write("BRN.dat", dat);
    fs::current_path(dir.path());
    BM::StartUp();
    std::string line;
    int status = 0;
    ASSERT_TRUE(BM::ReadNextProblemLine(line, status));
    BM::ReadProblem(line);
    BM::SolveAndReport();
    body();
    FatalStop_routines::PlainStop(::testing::Test::HasFailure() ? 1 : 0);
  });
  EXPECT_EQ(run.exitCode, 0) << run.console;
}

const std::string salinityHead = "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n";

struct ResultTable {
  Array1<std::string> Names;
  Array2<double> Values;
  explicit ResultTable(int64 n = TM::ResultTableRows) {
    Names.allocate(n), Values.allocate(n, 2);
    for (std::string& s : Names) s = "old";
    Values.fill(-1);
  }
};

ResultTable resultTable(int64 iSolnType, real16 OsmStdDev = 0, real16 LnAwStdDev = 0) {
  ResultTable t;
  TM::FillResultTable(iSolnType, BM::mCat, BM::mAn, BM::mNeut, BM::OsmCoeff, OsmStdDev, BM::lnAw, LnAwStdDev, t.Names,
                      t.Values);
  return t;
}

//! Rows from row `from` on are blank and hold the missing value.
void expectMissingFrom(const ResultTable& t, int64 from) {
  for (int64 i = from; i <= t.Names.extent(); ++i) {
    EXPECT_EQ(t.Names(i), "") << "row " << i;
    EXPECT_EQ(t.Values(i, 1), 99.0) << "row " << i;
    EXPECT_EQ(t.Values(i, 2), 99.0) << "row " << i;
  }
}

} // namespace

// Every solution type takes the first species of each list up to its limit; the amount contents
// and the water of the solution make up its mass, and the activity coefficients are those of the
// solve. The seawater of model 2 has more of each type than types 1 to 3 take.
TEST(HostTables, CompositionOfEachSolutionTypeFromASolvedSeawater) {
  onSolvedProblem("seawater", salinityHead + "298.15  35.0\nend of data\n", [] {
    const int64 inSystem[3] = {TR::NC, TR::NA, TR::NN};
    ASSERT_GT(TR::NC, 7);
    ASSERT_GT(TR::NA, 4);
    const int64 limits[7][3] = {{7, 4, 1}, {7, 4, 1}, {7, 4, 1}, {9, 9, 6}, {9, 9, 6}, {39, 30, 31}, {39, 30, 31}};
    const Array1<real16>* m[3] = {&BM::mCat, &BM::mAn, &BM::mNeut};
    const Array1<real16>* lnGamma[3] = {&BM::lnCatActArray, &BM::lnAnActArray, &BM::lnNeutActArray};
    auto M = [](int64 t, int64 i) {
      return t == 1 ? TR::CatMolarMass(i) : t == 2 ? TR::AnMolarMass(i) : TR::NeutMolarMass(i);
    };
    for (int64 type = 1; type <= 7; ++type) {
      SCOPED_TRACE("solution type " + std::to_string(type));
      Array2<double> mol, content, gamma;
      Array2<std::string> names;
      for (Array2<double>* a : {&mol, &content, &gamma}) {
        a->allocate(TM::CompositionTableRows, 3);
        a->fill(-1);
      }
      names.allocate(TM::CompositionTableRows, 3);
      for (std::string& n : names) n = "old";
      TM::FillCompositionTable(type, BM::mCat, BM::mAn, BM::mNeut, BM::lnCatActArray, BM::lnAnActArray,
                               BM::lnNeutActArray, mol, content, gamma, names);
      int64 n[3];
      real16 solutes = 0;
      for (int64 t = 1; t <= 3; ++t) {
        n[t - 1] = std::min(limits[type - 1][t - 1], inSystem[t - 1]);
        for (int64 i = 1; i <= n[t - 1]; ++i) solutes += (*m[t - 1])(i) * M(t, i);
      }
      real16 grams = 0;
      for (int64 t = 1; t <= 3; ++t) {
        for (int64 i = 1; i <= TM::CompositionTableRows; ++i) {
          SCOPED_TRACE("type " + std::to_string(t) + ", species " + std::to_string(i));
          if (i > n[t - 1]) {
            EXPECT_EQ(mol(i, t), 0.0);
            EXPECT_EQ(content(i, t), 0.0);
            EXPECT_EQ(gamma(i, t), 0.0);
            EXPECT_EQ(names(i, t), "");
            continue;
          }
          const real16 mi = (*m[t - 1])(i);
          EXPECT_EQ(mol(i, t), static_cast<double>(mi));
          EXPECT_DOUBLE_EQ(content(i, t), static_cast<double>(mi * 1000 / (1000 + solutes)));
          EXPECT_DOUBLE_EQ(gamma(i, t), static_cast<double>(exp((*lnGamma[t - 1])(i))));
          const std::string& dn = t == 1   ? DisplayNames_routines::CatDisplayNames(i)
                                  : t == 2 ? DisplayNames_routines::AnDisplayNames(i)
                                           : DisplayNames_routines::NeutDisplayNames(i);
          EXPECT_EQ(names(i, t), dn);
          EXPECT_FALSE(names(i, t).empty());
          grams += static_cast<real16>(content(i, t)) * M(t, i);
        }
      }
      // The solutes taken and the water of a kilogram of solution weigh 1000 g.
      const real16 water = 1000 * 1000 / (1000 + solutes);
      EXPECT_NEAR(static_cast<double>(grams + water), 1000.0, 1e-10);
    }
  });
}

// The seawater rows of a solved problem with standard deviations given to most quantities: the
// seawater quantities of basis 1, then of basis 2 (the constants and Ca.CO3 as pK), each named
// with its basis, as BRN.rs4 and BRN.rs5 show them (the missing value for a quantity not
// computed and for an uncertainty that is not positive); then the two water rows; the rest blank
// with the missing value. Types 4 and 5 give the same table.
TEST(HostTables, SeawaterRowsOfBothBasesAsTheSeawaterFilesShowThemAndTheWaterRows) {
  onSolvedProblem("seawater", salinityHead + "293.15  33.0\nend of data\n", [] {
    using namespace SeawaterProperties_related;
    std::vector<std::pair<SeawaterProperty*, const char*>> records = {
        {&pH_T, "PH"}, {&pH_SW, "PH"}, {&pH_F, "PH"}, {&pCO2, "OTHER"}, {&fCO2, "OTHER"}, {&DIC, "OTHER"},
        {&TotAlk, "OTHER"}};
    for (auto* a : {&KStar_T, &KStar_SW, &KStar_F})
      for (int64 k = 1; k <= 6; ++k) records.push_back({&(*a)(k), "KSTAR"});
    records.push_back({&Ca_CO3, "CALCITE"});
    ASSERT_EQ(records.size(), 26u);
    int64 n = 0, nCalc = 0;
    for (auto& [r, kind] : records) {
      ++n;
      nCalc += r->lCalc;
      // Standard deviations of a few per mille, none for every fifth quantity.
      for (int64 b = 1; b <= 2; ++b) r->Uncert(b) = n % 5 == 0 ? 0 : abs(r->Value(b)) * (0.001Q + n * 1e-5Q);
    }
    ASSERT_GT(nCalc, 20);
    ASSERT_FALSE(KStar_SW(6).lCalc);  // a quantity the system cannot give: the missing value
    const real16 OsmSd = 0.0042Q;
    for (int64 type : {4, 5}) {
      SCOPED_TRACE("solution type " + std::to_string(type));
      const ResultTable t = resultTable(type, OsmSd, 0);
      int64 row = 0;
      for (int64 basis = 1; basis <= 2; ++basis)
        for (auto& [r, kind] : records) {
          ++row;
          SCOPED_TRACE("row " + std::to_string(row) + " " + r->ShortName);
          real16 v = 0, u = 0;
          PrintSeawaterColumns_routines::AssignColumnValueAndUncert(*r, kind, v, u, basis);
          EXPECT_DOUBLE_EQ(t.Values(row, 1), static_cast<double>(v));
          EXPECT_DOUBLE_EQ(t.Values(row, 2), static_cast<double>(u));
          const bool pK = basis == 2 && std::string(kind) != "PH" && std::string(kind) != "OTHER";
          const std::string name = !pK ? r->ShortName : r == &Ca_CO3 ? "p[" + r->ShortName + "]" : "p" + r->ShortName;
          EXPECT_EQ(t.Names(row), name + (basis == 1 ? " (mol/kg H2O)" : " (mol/kg soln)"));
          if (r->lCalc && pK) {
            EXPECT_NEAR(std::pow(10.0, -t.Values(row, 1)), static_cast<double>(r->Value(2)),
                        1e-12 * static_cast<double>(r->Value(2)));
          }
        }
      EXPECT_EQ(t.Names(53), "Osm. coeff.");
      EXPECT_EQ(t.Values(53, 1), static_cast<double>(BM::OsmCoeff));
      EXPECT_EQ(t.Values(53, 2), static_cast<double>(OsmSd));
      EXPECT_EQ(t.Names(54), "ln(aW)");
      EXPECT_EQ(t.Values(54, 1), static_cast<double>(BM::lnAw));
      EXPECT_EQ(t.Values(54, 2), 99.0);
      expectMissingFrom(t, 55);
    }
  });
}

// The buffer rows of an artificial seawater with Tris, its buffer quantities computed here from
// the solved problem: the eight short names, the values where computed, uncertainties where
// given; the rest of the table blank with the missing value. Types 1 to 3 give the same.
TEST(HostTables, BufferRowsOfASolvedArtificialSeawater) {
  onSolvedProblem("model1_artificial_seawater",
                  "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n"
                  "298.15  1.0e-8 0.40 0.05 0.01 0.01 0.0 0.04 0.0  0.51000001 0.03 0.0 0.0  0.04\nend of data\n",
                  [] {
                    using namespace ASWbuffer_related;
                    SetupASWbufferProperties();
                    SetASWbufferCalcFlags(BM::mCat, BM::mAn, BM::mNeut);
                    CalcASWbufferProperties(BM::T, BM::mCat, BM::mAn, BM::mNeut, BM::OsmCoeff, BM::lnAw,
                                            BM::lnCatActArray, BM::lnAnActArray);
                    ASWbufferProperty* all[8] = {&ASW_OsmCoeff, &ASW_lnAw,  &ASW_lnK_H2O,   &ASW_pH_F,
                                                 &ASW_pH_T,     &ASW_E_E0,  &ASW_lnK_TrisH, &ASW_lnK_HSO4};
                    int64 nCalc = 0;
                    for (int64 k = 0; k < 8; ++k) {
                      all[k]->Uncert = k % 3 == 0 ? 0 : 0.001Q * (k + 1);
                      nCalc += all[k]->lCalc;
                    }
                    ASSERT_GE(nCalc, 6);
                    EXPECT_EQ(ASW_OsmCoeff.Value, BM::OsmCoeff);
                    for (int64 type = 1; type <= 3; ++type) {
                      SCOPED_TRACE("solution type " + std::to_string(type));
                      const ResultTable t = resultTable(type);
                      for (int64 k = 1; k <= 8; ++k) {
                        const ASWbufferProperty& r = *all[k - 1];
                        SCOPED_TRACE(r.ShortName);
                        EXPECT_EQ(t.Names(k), r.ShortName);
                        EXPECT_FALSE(r.ShortName.empty());
                        EXPECT_EQ(t.Values(k, 1), r.lCalc ? static_cast<double>(r.Value) : 99.0);
                        EXPECT_EQ(t.Values(k, 2), r.lCalc && r.Uncert > 0 ? static_cast<double>(r.Uncert) : 99.0);
                      }
                      expectMissingFrom(t, 9);
                    }
                  });
}

// The trace-metal rows: the labels and fractions of the solved problem, the fractions of each
// metal adding up to 1, no uncertainty, and the rest of the table blank with the missing value.
TEST(HostTables, TraceMetalRowsOfASolvedSeawaterWithTraceMetals) {
  onSolvedProblem("model4_trace", salinityHead + "298.15  35.0\nend of data\n", [] {
    ASSERT_TRUE(TM::lTrace);
    Array2<double> frac;
    frac.allocate(TM::maxTraceLines, 1);
    frac.fill(0);
    Array1<std::string> labels;
    labels.allocate(TM::maxTraceLines);
    TM::CalcTraceFractions(BM::mCat, BM::mAn, BM::mNeut, frac, labels);
    int64 n = 0;
    while (n < TM::maxTraceLines && !labels(n + 1).empty()) ++n;
    ASSERT_GE(n, 4);
    for (int64 type : {6, 7}) {
      SCOPED_TRACE("solution type " + std::to_string(type));
      const ResultTable t = resultTable(type);
      double metal = 0;
      int64 nMetals = 0;
      for (int64 i = 1; i <= n; ++i) {
        EXPECT_EQ(t.Names(i), labels(i)) << i;
        EXPECT_EQ(t.Values(i, 1), frac(i, 1)) << i;
        EXPECT_EQ(t.Values(i, 2), 99.0) << i;
        if (t.Names(i).find(" (free)") != std::string::npos) {
          if (nMetals++ > 0) {
            EXPECT_NEAR(metal, 1.0, 1e-14) << "the metal before row " << i;
          }
          metal = 0;
        }
        metal += t.Values(i, 1);
      }
      EXPECT_NEAR(metal, 1.0, 1e-14);
      EXPECT_GE(nMetals, 2);
      expectMissingFrom(t, n + 1);
    }
  });
}

// A solution type outside 1 to 7 and a table too small for its type stop the run, naming the
// routine.
TEST(HostTables, ABadSolutionTypeOrATableTooSmallStopsTheRun) {
  for (int64 type : {0, 8}) {
    ResultTable t;
    TestSupport::expectFatalMessage(
        [&] { TM::FillResultTable(type, BM::mCat, BM::mAn, BM::mNeut, 1, 0, 0, 0, t.Names, t.Values); },
        {"Error: the solution type (" + std::to_string(type) + ") must lie in the range 1 to 7. Stop in routine",
         "FillResultTable (module Brinova_TraceMetals_related)."});
  }
  ResultTable small(53);
  TestSupport::expectFatalMessage(
      [&] { TM::FillResultTable(4, BM::mCat, BM::mAn, BM::mNeut, 1, 0, 0, 0, small.Names, small.Values); },
      {"Error: the table Names has 53 rows and 1 columns, but", "54 rows and 1 columns are needed for solution type 4."
       " Stop in routine", "FillResultTable (module Brinova_TraceMetals_related)."});
  TestSupport::setSystem({"NA", "MG"}, {"CL"}, {});
  Array2<double> a, b, c;
  Array2<std::string> names;
  a.allocate(2, 3), b.allocate(2, 3), c.allocate(2, 2), names.allocate(2, 3);
  Array1<real16> m;
  m.allocate(50);
  TestSupport::expectFatalMessage(
      [&] { TM::FillCompositionTable(1, m, m, m, m, m, m, a, b, c, names); },
      {"Error: the table ActCoeff has 2 rows and 2 columns, but", "2 rows and 3 columns are needed for solution type 1."
       " Stop in routine", "FillCompositionTable (module Brinova_TraceMetals_related)."});
}

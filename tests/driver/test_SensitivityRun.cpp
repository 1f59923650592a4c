// Batches with sensitivities through the main program: the example batch of examples/
// seawater_sensitivities end to end, the rows of BRN.rs3 when its switch is on, and a fixed-CO2
// batch whose re-solves keep the constraint of their problem.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "carbonate/CarbonateFix_routines.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "driver/Brinova_Main.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "species/ParamArrays_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

namespace fs = std::filesystem;
using namespace SENSITIVITIES_RELATED;
namespace BM = Brinova_Main;

namespace {

const fs::path sensExample = fs::path(BRINOVA_EXAMPLES) / "seawater_sensitivities";

//! The model files of an example set, and BRN.dat, in dir.
void copyModel(const TestSupport::ScratchDir& dir, const fs::path& from) {
  for (const char* name : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn", "BRN.dat"}) fs::copy_file(from / name, dir / name);
}

//! What a sensitivity run needs beside the model: BRN.sen and seawater/ (Uncert.mst and the
//! covariance matrices it names). The compiled-in selection keeps the re-solves few.
void addSensitivityFiles(const TestSupport::ScratchDir& dir, bool lSelection) {
  std::string sen = TestSupport::readFile(sensExample / "BRN.sen");
  if (lSelection) sen.replace(sen.find("\n0\n"), 3, "\n1\n");  // the third choice
  dir.write("BRN.sen", sen);
  fs::copy(sensExample / "seawater", dir / "seawater", fs::copy_options::recursive);
}

//! A result file without its standard deviations, which only a run with sensitivities gives:
//! in BRN.rs1 the text of every "(+/- ...)", in BRN.rs4 and BRN.rs5 every field of a column
//! whose heading begins with "u".
std::string withoutStdDevs(const std::vector<std::string>& lines) {
  std::string out;
  std::vector<std::string> head;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::vector<std::string> f;
    for (std::string w; in >> w;) f.push_back(w);
    if (!f.empty() && f[0] == "iCount") head = f;
    std::string masked = l;
    if (!head.empty() && f.size() == head.size() && f[0] != "iCount") {
      masked.clear();
      for (size_t i = 0; i < f.size(); ++i) masked += (head[i][0] == 'u' ? std::string("-") : f[i]) + " ";
    }
    for (size_t at = masked.find("(+/-"); at != std::string::npos; at = masked.find("(+/-", at + 1))
      masked.replace(at, masked.find(')', at) - at + 1, "(+/-)");
    out += masked + "\n";
  }
  return out;
}

//! The start-up of a run with sensitivities (the compiled-in selection) in dir, from the model
//! files and BRN.dat of an example set.
void startRun(const TestSupport::ScratchDir& dir, const fs::path& from) {
  copyModel(dir, from);
  addSensitivityFiles(dir, true);
  fs::current_path(dir.path());
  BM::StartUp();
}

void inChild(const std::function<void()>& body) {
  const auto run = TestSupport::runCaptured([&] {
    body();
    FatalStop_routines::PlainStop(::testing::Test::HasFailure() ? 1 : 0);
  });
  EXPECT_EQ(run.exitCode, 0) << run.console;
}

} // namespace

// The example batch runs every problem's sensitivities through the main program (every parameter
// and reaction of model 2) and ends normally; the results it writes are those of the same batch
// without BRN.sen apart from the standard deviations, so the sensitivities leave the reported
// problem as it was. Only the count of the Pitzer pass differs: with fast solves to follow it
// ends with the curvature of the model.
// No BRN.rs3.
TEST(SensitivityRun, TheExampleBatchEndsNormallyWithTheResultsOfARunWithout) {
#ifndef NDEBUG
  GTEST_SKIP() << "1,392 re-solves per problem; the release build runs the example";
#endif
  TestSupport::ScratchDir with, without;
  copyModel(with, sensExample);
  copyModel(without, sensExample);
  fs::copy_file(sensExample / "BRN.sen", with / "BRN.sen");
  fs::copy(sensExample / "seawater", with / "seawater", fs::copy_options::recursive);
  const auto a = TestSupport::runBrinova(with.path());
  const auto b = TestSupport::runBrinova(without.path());
  EXPECT_EQ(a.exitCode, 0) << a.out;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out.find("A total of 2 problems have been"), std::string::npos) << a.out;
  for (const char* name : {"BRN.rs2", "BRN.chk"})
    EXPECT_EQ(TestSupport::readFile(with / name), TestSupport::readFile(without / name)) << name;
  // The standard deviations stand only in the run with sensitivities.
  for (const char* name : {"BRN.rs4", "BRN.rs5"})
    EXPECT_EQ(withoutStdDevs(TestSupport::readLines(with / name)),
              withoutStdDevs(TestSupport::readLines(without / name)))
        << name;
  const auto a1 = TestSupport::readLines(with / "BRN.rs1"), b1 = TestSupport::readLines(without / "BRN.rs1");
  ASSERT_EQ(a1.size(), b1.size());
  for (size_t i = 0; i < a1.size(); ++i)
    if (a1[i].rfind(" Final:", 0) != 0) {
      EXPECT_EQ(withoutStdDevs({a1[i]}), withoutStdDevs({b1[i]})) << "BRN.rs1 line " << i + 1;
    }
  EXPECT_FALSE(fs::exists(with / "BRN.rs3"));
}

// With the switch on, BRN.rs3 holds the heading once and then, for every problem, one record of
// exactly 250 characters per filled entry of the seawater objects; each problem's lists hold
// the values at its own temperature.
TEST(SensitivityRun, TheSwitchWritesTheSeawaterRowsOfEveryProblemToBRNrs3) {
  inChild([] {
    TestSupport::ScratchDir dir;
    BM::lWriteRs3 = true;
    startRun(dir, sensExample);
    std::string line;
    int status = -1;
    int64 rows = 0;
    while (BM::ReadNextProblemLine(line, status)) {
      BM::ProcessProblem(line);
      const int64 n = Sensitivity_routines::CountDerivColumns(Seawater_derivs);
      EXPECT_EQ(n, 23 * (nBC + nGeneral + nReactions));
      rows += n;
      // The lists hold the values at this problem's temperature (the two differ).
      const REACTION_DESCR& r = ListReactions(1);
      EXPECT_BIT_EQ(r.Value, GibbsEnergies_routines::CalcKEql(BM::T, BM::Pressure, r.iReaction));
      EXPECT_BIT_EQ(ListBC(1).Value(1), ParamArrays_routines::Beta0_ca(ListBC(1).iSpecies(1), ListBC(1).iSpecies(2)));
      EXPECT_FALSE(BM::TesselSensArray.allocated());
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(BM::iCount, 2);
    IO::flushAll();
    const std::vector<std::string> records = TestSupport::readLines(dir / "BRN.rs3");
    ASSERT_EQ(static_cast<int64>(records.size()), 1 + rows);
    EXPECT_EQ(records[0].substr(0, 20), " iSoln iDeriv  Deriv");
    for (size_t r = 1; r < records.size(); ++r) {
      EXPECT_EQ(records[r].size(), 250u) << r;
      EXPECT_EQ(records[r].substr(0, 11), "    1     2") << records[r];
    }
  });
}

// A fixed-CO2 problem (pCO2 and alkalinity, type 3): the re-solves hold the CO2(aq) activity of
// their problem, so the derivatives of pCO2 and fCO2 vanish while those of pH do not; the
// constraint ends with its problem.
TEST(SensitivityRun, AFixedCO2ProblemKeepsItsConstraintForTheResolvesOnly) {
  inChild([] {
    TestSupport::ScratchDir dir;
    startRun(dir, fs::path(BRINOVA_EXAMPLES) / "carbonate" / "type03");
    std::string line;
    int status = -1;
    using SeawaterProperties_related::pCO2, SeawaterProperties_related::fCO2, SeawaterProperties_related::pH_T;
    while (BM::ReadNextProblemLine(line, status)) {
      BM::ProcessProblem(line);
      EXPECT_FALSE(Carbonate_related::lFixedCO2);
      const DERIV_DESCR &p = Seawater_derivs(pCO2.iItem), &f = Seawater_derivs(fCO2.iItem),
                        &h = Seawater_derivs(pH_T.iItem);
      for (int64 k = 1; k <= nGeneral; ++k) {
        ASSERT_GT(abs(h.General(k).Value), 1e-6Q);
        EXPECT_LE(abs(p.General(k).Value), 1e-20Q * abs(h.General(k).Value));
        EXPECT_LE(abs(f.General(k).Value), 1e-20Q * abs(h.General(k).Value));
      }
    }
    EXPECT_EQ(BM::iCount, 2);
  });
}

// After a carbonate adjustment the re-solves start warm from the reported composition, whatever
// the adjustment solved last. Here every solve of the adjustment is followed by one of another
// composition (as when the adjustment puts an earlier composition back without solving it):
// an undisplaced fast solve still gives the reported equilibrium.
void SolveThenAnother(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn,
                      Array1<real16>& mNeut, Array1<real16>& lnCat, Array1<real16>& lnAn, Array1<real16>& lnNeut,
                      real16& Osm, real16& lnAw, real16& Gex, const Array1<int64>& iCat, const Array1<int64>& iAn,
                      const Array1<int64>& iNeut, const int64& iOsm, const int64& iAw, const int64& iGex,
                      Array1<int64>& iUser, Array1<real16>& User, bool& lSuccess) {
  Solve_routines::Tessel_Solve(T, P, mCat, mAn, mNeut, lnCat, lnAn, lnNeut, Osm, lnAw, Gex, iCat, iAn, iNeut, iOsm,
                               iAw, iGex, iUser, User, lSuccess);
  Array1<real16> c = mCat, a = mAn, n = mNeut, lc = lnCat, la = lnAn, ln = lnNeut;
  for (Array1<real16>* m : {&c, &a, &n})
    for (real16& x : *m) x *= 1.01Q;
  Array1<int64> iU = iUser;
  real16 o = 0, w = 0, g = 0;
  bool ok = false;
  Solve_routines::Tessel_Solve(T, P, c, a, n, lc, la, ln, o, w, g, iCat, iAn, iNeut, iOsm, iAw, iGex, iU, User, ok);
}

TEST(SensitivityRun, AfterAnAdjustmentTheWarmStartIsTheReportedComposition) {
  inChild([] {
    TestSupport::ScratchDir dir;
    CarbonateFix_routines::SpeciationSolve = SolveThenAnother;
    startRun(dir, fs::path(BRINOVA_EXAMPLES) / "carbonate" / "type04");
    std::string line;
    int status = -1;
    while (BM::ReadNextProblemLine(line, status)) {
      BM::ProcessProblem(line);
      Array1<real16> c = BM::mCat, a = BM::mAn, n = BM::mNeut, lc = BM::lnCatActArray, la = BM::lnAnActArray,
                     ln = BM::lnNeutActArray;
      Array1<int64> iUser = BM::iUserActCoeffs;
      real16 osm = 0, aw = 0, gex = 0, nWater = 0;
      bool ok = false;
      Solve_routines::FastSolve(BM::T, BM::Pressure, c, a, n, nWater, lc, la, ln, osm, aw, gex, BM::iCatArray,
                                BM::iAnArray, BM::iNeutArray, 1, 1, 0, iUser, BM::UserActCoeffs, ok, true);
      ASSERT_TRUE(ok);
      for (int64 i = 1; i <= Tessel_related::NC; ++i) {
        if (BM::mCat(i) > 0) {
          EXPECT_LE(abs(log(c(i) / BM::mCat(i))), 1e-25Q) << BM::iCount << " cation " << i;
        }
      }
      for (int64 i = 1; i <= Tessel_related::NA; ++i) {
        if (BM::mAn(i) > 0) {
          EXPECT_LE(abs(log(a(i) / BM::mAn(i))), 1e-25Q) << BM::iCount << " anion " << i;
        }
      }
    }
    EXPECT_GE(BM::iCount, 1);
  });
}

// The groups beside the seawater group, and the special quantity with each transformation, change
// nothing in the results: a batch that asks for all of them (with the compiled-in selection, and
// covariance matrices of its B/C set and ln K) writes the result files of the same batch that
// asks for the seawater group alone, standard deviations included, and these are there.
TEST(SensitivityRun, EveryGroupAndEverySpecialTransformLeaveTheResultsOfTheSeawaterGroupAlone) {
  auto runWith = [](const std::string& special, const std::string& groups) {
    auto dir = std::make_unique<TestSupport::ScratchDir>();
    copyModel(*dir, sensExample);
    fs::copy(sensExample / "seawater", *dir / "seawater", fs::copy_options::recursive);
    std::string mst = TestSupport::readFile(sensExample / "seawater" / "Uncert.mst");
    mst.replace(mst.find("5. Parameters"), std::string::npos,
                "5. Parameters\nInteraction: binary\n1, BC(H,Cl), 'bc_h_cl.dat'\nInteraction: lnk\n"
                "1, LNKEQL_A(HSO4), 'lnk_hso4.dat'\nEND\n");
    dir->write("seawater/Uncert.mst", mst);
    // beta0, beta1 and C0 of H-Cl (model 2 has no beta2 and C1 for it), and ln K of HSO4.
    dir->write("seawater/binary/bc_h_cl.dat",
               " 4.0E-06 -1.0E-06 0.0 -2.0E-07 0.0\n-1.0E-06 2.5E-05 0.0 0.0 0.0\n 0.0 0.0 0.0 0.0 0.0\n"
               "-2.0E-07 0.0 0.0 4.0E-08 0.0\n 0.0 0.0 0.0 0.0 0.0\n");
    dir->write("seawater/lnk/lnk_hso4.dat", " 1.0E-03\n");
    dir->write("BRN.sen", special + "1\n" + groups);
    const auto run = TestSupport::runBrinova(dir->path());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
    return dir;
  };
  const std::string seawaterOnly = "1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n", every = "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n";
  const auto alone = runWith("0\n0\n", seawaterOnly);
  const std::vector<std::string> rs4 = TestSupport::readLines(*alone / "BRN.rs4");
  // pH_T and its standard deviation on every problem's line: a number, not the missing value.
  int64 nProblems = 0;
  for (const std::string& l : rs4) {
    std::istringstream in(l);
    std::string iCount, T, P, pH, u;
    in >> iCount >> T >> P >> pH >> u;
    if (iCount.empty() || !std::isdigit(static_cast<unsigned char>(iCount[0]))) continue;
    ++nProblems;
    EXPECT_GT(std::stod(u), 0.0) << l;
    EXPECT_LT(std::stod(u), 1.0) << l;
  }
  EXPECT_EQ(nProblems, 2);
  for (const char* special : {"1\n1\n", "14\n2\n", "5\n1\n", "11\n2\n", "12\n0\n"}) {
    SCOPED_TRACE(special);
    const auto all = runWith(special, every);
    for (const char* name : {"BRN.rs1", "BRN.rs2", "BRN.rs4", "BRN.rs5", "BRN.rs5.csv"})
      EXPECT_EQ(TestSupport::readFile(*all / name), TestSupport::readFile(*alone / name)) << name;
  }
}

TEST(SensitivityRun, ABRNsenThatTheSystemCannotServeIsSaidOnceToBeUnused) {
  // A system without the species of the seawater properties computes no sensitivities, and says
  // so once, however many problems it has; a BRN.sen that it can serve, or none, is not noted.
  enum class Sen { None, Example, NoGroup };
  struct Case {
    const char* what;
    const char* example;
    Sen sen;
    bool lNote;
  };
  const Case cases[] = {
      {"NaCl with BRN.sen", "NaCl", Sen::Example, true},
      {"NaCl without", "NaCl", Sen::None, false},
      {"artificial seawater without carbonate or borate, with BRN.sen", "model1_artificial_seawater", Sen::Example,
       true},
      {"seawater, with a BRN.sen that asks for no group", "seawater", Sen::NoGroup, false},
  };
  const std::string note = "\n Note: the system of Pitzer.mst lacks species that the seawater properties\n"
                           " need (H, OH, SO4 and HSO4, with CO2, HCO3 and CO3 or with BOH3 and BOH4),\n"
                           " so no sensitivities (and no uncertainties) are computed in this run,\n"
                           " whatever BRN.sen asks for.\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::ScratchDir dir;
    copyModel(dir, fs::path(BRINOVA_EXAMPLES) / c.example);
    if (c.sen == Sen::Example) addSensitivityFiles(dir, true);
    if (c.sen == Sen::NoGroup) dir.write("BRN.sen", "0\n0\n1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n");
    const TestSupport::RunResult r = TestSupport::runBrinova(dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const size_t at = r.out.find(note);
    EXPECT_EQ(at != std::string::npos, c.lNote) << r.out;
    if (at != std::string::npos) {
      EXPECT_EQ(r.out.find(note, at + 1), std::string::npos) << r.out;
      EXPECT_EQ(TestSupport::readFile(dir / "BRN.rs1").find("(+/-"), std::string::npos);
    }
  }
}

// Tests of the whole uncertainty step in a run, in the release build only (the sensitivities of a
// seawater problem take seconds under the sanitizers): the seawater example writes every standard
// deviation it should, and a Monte Carlo check of the propagation: the parameters of a small
// seawater system sampled from the covariance matrix, each sample re-solved, the spread of pH_T
// and of K*(CO2) on the total scale against their propagated standard deviations.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "carbonate/SeawaterProperties_related.hpp"
#include "carbonate/SeawaterProperties_routines.hpp"
#include "driver/Brinova_Main.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "species/ParamArrays_routines.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"
#include "uncertainty/SeawaterRunSupport.hpp"
#include "uncertainty/Uncert_routines.hpp"
#include "uncertainty/UncertTestSupport.hpp"

namespace fs = std::filesystem;
using TestSupport::ScratchDir;
using namespace SeawaterRun;

namespace {

TEST(SeawaterUncertaintiesReleaseOnly, TheExampleWritesEveryStandardDeviationItShould) {
  ScratchDir dir;
  fs::copy(fs::path(BRINOVA_EXAMPLES) / "seawater_sensitivities", dir.path(), fs::copy_options::recursive);
  const auto run = TestSupport::runBrinova(dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
  expectStandardDeviations(dir, 2, 23);
}

//! Solves the problem with its sensitivity step (which propagates), then samples the parameters
//! of CMatrix N times, re-solves each sample warm from the solution and writes the propagated
//! and the sampled standard deviations of pH_T and K*(CO2, total scale).
void monteCarlo(int N) {
  using namespace SeawaterProperties_related;
  namespace BM = Brinova_Main;
  namespace UR = Uncert_routines;
  namespace SR = Sensitivity_routines;
  // What earlier tests of this process left, which a run creates itself.
  UR::CMatrix.deallocate();
  SR::NameItemSeawater.deallocate();
  SR::NameItemASWbuffer.deallocate();
  BM::StartUp();
  std::string line;
  int status = 0;
  if (!BM::ReadNextProblemLine(line, status)) return;
  BM::ReadProblem(line);
  BM::SolveAndReport();
  const real16 sdPH = pH_T.Uncert(1), sdK = KStar_T(1).Uncert(1);

  // C = L L^T, rows of zero variance left out.
  const int64 n = UR::CMatrix.extent(1);
  std::vector<std::vector<real16>> L(static_cast<size_t>(n + 1), std::vector<real16>(static_cast<size_t>(n + 1)));
  for (int64 i = 1; i <= n; ++i)
    for (int64 j = 1; j <= i; ++j) {
      real16 s = UR::CMatrix(i, j);
      for (int64 k = 1; k < j; ++k) s -= L[i][k] * L[j][k];
      if (i == j)
        L[i][i] = s > 0 ? sqrt(s) : 0;
      else
        L[i][j] = L[j][j] > 0 ? s / L[j][j] : 0;
    }

  // What each row displaces: a B/C coefficient of NA-CL, or ln K of a reaction.
  struct Target {
    int64 iPar = 0;  // 1..5 for a B/C row, else 0
    FixedArray<int64, 3> sp;
    real16 base = 0;
    int64 iReac = 0, iType = 0, iSpecies = 0;
    real16 Stoich = 0, SavedG = 0;
  };
  std::vector<Target> rows(static_cast<size_t>(n + 1));
  Array2<real16>* bc[5] = {&ParamArrays_routines::Beta0_ca, &ParamArrays_routines::Beta1_ca,
                           &ParamArrays_routines::Beta2_ca, &ParamArrays_routines::C0_ca, &ParamArrays_routines::C1_ca};
  for (int64 k = 1; k <= UR::nUncertEntries; ++k) {
    const UR::UncertEntry& e = UR::UncertEntries(k);
    const int64 m = UR::getEntryRow(UR::UncertEntries, k);
    if (e.iParamType == 1) {
      for (int64 p = 1; p <= 5; ++p) {
        Target& t = rows[static_cast<size_t>(m + p - 1)];
        t.iPar = p, t.sp = e.iSpecies, t.base = (*bc[p - 1])(e.iSpecies(1), e.iSpecies(2));
      }
    } else {
      Target& t = rows[static_cast<size_t>(m)];
      for (int64 r = 1; r <= SENSITIVITIES_RELATED::nReactions; ++r)
        if (SENSITIVITIES_RELATED::ListReactions(r).iReacType == e.iParamType &&
            SENSITIVITIES_RELATED::ListReactions(r).iSpecies == e.iSpecies(1))
          t.iReac = r;
      SR::getReactionProduct(t.iReac, t.iType, t.iSpecies, t.Stoich, t.SavedG);
    }
  }

  const Array1<real16> mCat0 = BM::mCat, mAn0 = BM::mAn, mNeut0 = BM::mNeut;
  Array1<real16> mCat, mAn, mNeut, lnCat = BM::lnCatActArray, lnAn = BM::lnAnActArray, lnNeut = BM::lnNeutActArray;
  std::mt19937_64 rng(12345);
  std::normal_distribution<double> normal;
  std::vector<real16> pH, K;
  {
    const SR::ParamSourceHold source;
    bool lFirst = true;
    for (int s = 0; s < N; ++s) {
      std::vector<real16> z(static_cast<size_t>(n + 1));
      for (int64 i = 1; i <= n; ++i) z[i] = static_cast<real16>(normal(rng));
      for (int64 i = 1; i <= n; ++i) {
        real16 d = 0;
        for (int64 j = 1; j <= i; ++j) d += L[i][j] * z[j];
        const Target& t = rows[static_cast<size_t>(i)];
        if (t.iPar > 0) {
          if (L[i][i] > 0) SR::ApplyToParameter(1, t.iPar, 2, t.sp, t.base + d);
        } else {
          SR::ApplyINCR_R(2, 2, d, t.iType, t.iSpecies, t.Stoich, BM::T, t.SavedG, "ASSIGN");
        }
      }
      mCat = mCat0, mAn = mAn0, mNeut = mNeut0;
      real16 nWater = 0, Osm = 0, lnAw = 0, Gex = 0;
      bool lOK = true;
      Solve_routines::FastSolve(BM::T, BM::Pressure, mCat, mAn, mNeut, nWater, lnCat, lnAn, lnNeut, Osm, lnAw, Gex,
                                BM::iCatArray, BM::iAnArray, BM::iNeutArray, 1, 1, 0, BM::iUserActCoeffs,
                                BM::UserActCoeffs, lOK, lFirst);
      lFirst = false;
      SeawaterProperties_routines::CalcSeawaterProperties(BM::Salinity, BM::T, BM::Pressure, mCat, mAn, mNeut, lnNeut);
      pH.push_back(pH_T.Value(1));
      K.push_back(KStar_T(1).Value(1));
    }
  }
  auto spread = [](const std::vector<real16>& x) {
    real16 mean = 0, ss = 0;
    for (real16 v : x) mean += v;
    mean /= static_cast<real16>(x.size());
    for (real16 v : x) ss += (v - mean) * (v - mean);
    return sqrt(ss / static_cast<real16>(x.size() - 1));
  };
  IO::write(IO::ConsoleUnit, "(A, 2(1X, ES22.15))", "pH_T", sdPH, spread(pH));
  IO::write(IO::ConsoleUnit, "(A, 2(1X, ES22.15))", "KCO2_T", sdK, spread(K));
}

TEST(SeawaterUncertaintiesReleaseOnly, MonteCarloSpreadAgreesWithThePropagatedStandardDeviation) {
  ScratchDir dir;
  writeSmallSystem(dir);
  const auto run = TestSupport::runCaptured([] { monteCarlo(2000); }, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.console;
  int nChecked = 0;
  std::istringstream in(run.console);
  for (std::string l; std::getline(in, l);) {
    const auto f = fields(l);
    if (f.size() != 3 || (f[0] != "pH_T" && f[0] != "KCO2_T")) continue;
    const double propagated = std::stod(f[1]), sampled = std::stod(f[2]);
    SCOPED_TRACE(l);
    EXPECT_GT(propagated, 0);
    // The spread of 2000 samples is within 1.6 % (one sigma) of the true standard deviation.
    EXPECT_NEAR(sampled / propagated, 1.0, 0.05);
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 2) << run.console;
}

} // namespace

// The sensitivity driver on solved problems of the example model files: analytic derivatives of
// NaCl, the number of re-solves of model-2 seawater, re-solves and derivatives against cold
// solves at the displaced points, the model put back after the call and after a failed
// re-solve, the special quantity against the seawater items, and the edge cases of the lists.
// Each case loads its model in a child process (a model is loaded once per process); the
// child's failures are shown with its console and make its exit status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "carbonate/SeawaterProperties_related.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/PhysicalConstants.hpp"
#include "driver/Brinova_Main.hpp"
#include "driver/Tessel_Main.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "sensitivity/PrintSensitivities_routines.hpp"
#include "sensitivity/ReadSensitivities_routines.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "solver/Solve_routines_internal.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"
#include "SensitivityTestSupport.hpp"

namespace fs = std::filesystem;
using namespace SENSITIVITIES_RELATED;
using namespace Sensitivity_routines;
namespace BM = Brinova_Main;
namespace PA = ParamArrays_routines;
namespace TR = Tessel_related;

namespace {

//! Runs body in a child process and expects it to end without a failed check.
void inChild(const std::function<void()>& body) {
  const auto run = TestSupport::runCaptured([&] {
    body();
    FatalStop_routines::PlainStop(::testing::Test::HasFailure() ? 1 : 0);
  });
  EXPECT_EQ(run.exitCode, 0) << run.console;
}

//! Loads the model files of an example set in the directory and solves the first problem of the
//! BRN.dat given there, without sensitivities.
void solveFirstProblem(const TestSupport::ScratchDir& dir, const std::string& set, const std::string& dat) {
  for (const char* name : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"})
    fs::copy_file(fs::path(BRINOVA_EXAMPLES) / set / name, dir / name);
  dir.write("BRN.dat", dat);
  fs::current_path(dir.path());
  BM::StartUp();
  // What the start-up sets for a run with sensitivities.
  Solve_routines::lWarmStartsFollow = true;
  std::string line;
  int status = 0;
  ASSERT_TRUE(BM::ReadNextProblemLine(line, status));
  BM::ReadProblem(line);
  BM::SolveAndReport();
}

const std::string seawaterDat =
    "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 3\n298.15  35.0\nend of data\n";

//! The choices of BRN.sen.
struct Choices {
  FixedArray<int64, 3> H;
  FixedArray<int64, 10> Other;
  Choices(std::initializer_list<int64> h, std::initializer_list<int64> other) {
    int64 k = 0;
    for (int64 v : h) H(++k) = v;
    k = 0;
    for (int64 v : other) Other(++k) = v;
  }
};

//! The driver on the main program's solved problem.
bool calc(const Choices& c) {
  bool lOK = false;
  CalcSensitivities(BM::T, BM::Pressure, BM::mCat, BM::mAn, BM::mNeut, BM::iCatArray, BM::iAnArray, BM::iNeutArray, 1,
                    1, 0, BM::iUserActCoeffs, BM::UserActCoeffs, c.H, c.Other, lOK);
  return lOK;
}

//! The model as the re-solves see it: every parameter-value array, the product Gibbs energies
//! and the parameter source, as raw bytes.
struct Model {
  std::vector<std::vector<unsigned char>> bytes;
  std::string source;
  static Model now() {
    Model m;
    for (const SensTest::ArrayRef& a : SensTest::valueArrays()) {
      const auto* p = reinterpret_cast<const unsigned char*>(a.data);
      m.bytes.emplace_back(p, p + a.size * sizeof(real16));
    }
    const Array2<real16>& G = GibbsEnergies_routines::GefCalc;
    const auto* p = reinterpret_cast<const unsigned char*>(G.data());
    m.bytes.emplace_back(p, p + G.size() * sizeof(real16));
    m.source = TR::CalcSource.Params(1);
    return m;
  }
  bool operator==(const Model&) const = default;
};

//! Non-zero B/C coefficients of the current system.
int64 nonZeroCoefficients() {
  int64 n = 0;
  for (int64 c = 1; c <= TR::NC; ++c)
    for (int64 a = 1; a <= TR::NA; ++a)
      for (const Array2<real16>* v : {&PA::Beta0_ca, &PA::Beta1_ca, &PA::Beta2_ca, &PA::C0_ca, &PA::C1_ca})
        n += (*v)(c, a) != 0 ? 1 : 0;
  return n;
}

//! The equilibrium of one solve from the problem's composition at the model as it stands.
struct Equilibrium {
  Array1<real16> mCat = BM::mCat, mAn = BM::mAn, mNeut = BM::mNeut;
  real16 lnm(int64 type, int64 i) const { return log(type == 1 ? mCat(i) : type == 2 ? mAn(i) : mNeut(i)); }
  real16 m(int64 type, int64 i) const { return type == 1 ? mCat(i) : type == 2 ? mAn(i) : mNeut(i); }
};

void resolve(Equilibrium& e, bool cold, bool firstFast) {
  Array1<real16> lnCat = BM::lnCatActArray, lnAn = BM::lnAnActArray, lnNeut = BM::lnNeutActArray;
  Array1<int64> iUser = BM::iUserActCoeffs;
  real16 osm = 0, aw = 0, gex = 0, nWater = 0;
  bool ok = false;
  if (cold)
    Solve_routines::Tessel_Solve(BM::T, BM::Pressure, e.mCat, e.mAn, e.mNeut, lnCat, lnAn, lnNeut, osm, aw, gex,
                                 BM::iCatArray, BM::iAnArray, BM::iNeutArray, 1, 1, 0, iUser, BM::UserActCoeffs, ok);
  else
    Solve_routines::FastSolve(BM::T, BM::Pressure, e.mCat, e.mAn, e.mNeut, nWater, lnCat, lnAn, lnNeut, osm, aw, gex,
                              BM::iCatArray, BM::iAnArray, BM::iNeutArray, 1, 1, 0, iUser, BM::UserActCoeffs, ok,
                              firstFast);
  ASSERT_TRUE(ok);
}

//! One listed quantity: entry k of the walk (B/C sets, general parameters, reactions), with
//! coefficient iPar of a B/C set.
struct Quantity {
  int64 k, iPar;
};

//! Calls body(d, step) with the displacement d of a listed quantity (a parameter or the ln K of a
//! reaction) and its step.
template <typename Body>
void withDisplacement(const Quantity& q, Body&& body) {
  if (q.k <= nBC + nGeneral) {
    const bool lBC = q.k <= nBC;
    int64 iParamType = 0, nSpecies = 0;
    FixedArray<int64, 3> iSpecies;
    std::string Name;
    real16 Value = 0;
    bool lSkip = false;
    getParamFromList(lBC, lBC ? q.k : q.k - nBC, iParamType, q.iPar, nSpecies, iSpecies, Name, Value, lSkip);
    EXPECT_FALSE(lSkip);
    ParamDisplacement d(iParamType, q.iPar, nSpecies, iSpecies, Value);
    body(d, ParamStep(Value));
  } else {
    int64 iType = 0, iSpecies = 0;
    real16 Stoich = 0, G0 = 0;
    getReactionProduct(q.k - nBC - nGeneral, iType, iSpecies, Stoich, G0);
    ReactionDisplacement d(iType, iSpecies, Stoich, BM::T, G0);
    body(d, StepLnK);
  }
}

//! The equilibria at the six points of a listed quantity, by cold solves or by fast ones (the
//! first fast solve of the run rebuilding its set-up when firstFast).
std::vector<Equilibrium> atPoints(const Quantity& q, bool cold, bool& firstFast) {
  std::vector<Equilibrium> points(Jmax);
  const ParamSourceHold user;
  withDisplacement(q, [&](auto& d, real16 step) {
    for (int64 j = 1; j <= Jmax; ++j) {
      d.Assign(j, Jmax, step);
      resolve(points[j - 1], cold, firstFast);
      firstFast = false;
    }
  });
  return points;
}

//! Largest |ln m(warm) - ln m(cold)| over the species with a positive molality.
real16 worstLnM(const std::vector<Equilibrium>& warm, const std::vector<Equilibrium>& cold) {
  real16 worst = 0;
  for (size_t j = 0; j < warm.size(); ++j)
    for (int64 t = 1; t <= 3; ++t)
      for (int64 i = 1; i <= (t == 1 ? TR::NC : t == 2 ? TR::NA : TR::NN); ++i)
        if (cold[j].m(t, i) > 0) worst = max(worst, abs(warm[j].lnm(t, i) - cold[j].lnm(t, i)));
  return worst;
}

//! Coefficients of the listed quantities: every non-zero coefficient of every B/C set, then the
//! general parameters and the reactions.
std::vector<Quantity> listedQuantities() {
  std::vector<Quantity> q;
  for (int64 k = 1; k <= nBC; ++k)
    for (int64 iPar = 1; iPar <= 5; ++iPar)
      if (ListBC(k).Value(iPar) != 0) q.push_back({k, iPar});
  for (int64 k = nBC + 1; k <= nBC + nGeneral + nReactions; ++k) q.push_back({k, 1});
  return q;
}

//! The derivative the driver filed in object i of a group for a listed quantity.
real16 filed(const Array1<DERIV_DESCR>& objs, int64 i, const Quantity& q) {
  if (q.k <= nBC) return objs(i).BC(q.k).Value(q.iPar);
  if (q.k <= nBC + nGeneral) return objs(i).General(q.k - nBC).Value;
  return objs(i).Reaction(q.k - nBC - nGeneral).Value;
}

//! The step of a listed quantity.
real16 stepOf(const Quantity& q) {
  if (q.k > nBC + nGeneral) return StepLnK;
  return ParamStep(q.k <= nBC ? ListBC(q.k).Value(q.iPar) : ListGeneral(q.k - nBC).Value);
}

} // namespace

// NaCl at 1 mol/kg without reactions: ln gamma is linear in beta0 with slope 2m for both ions,
// phi with slope m (2 m_c m_a / sum m) and ln aw = -Mw phi sum m with slope -Mw 2m m, so the
// six-point difference is exact up to rounding. The molalities stay the problem's. Groups that
// the system cannot have or that are not asked for with a 1 are not created, and the model is as
// it was after the call.
TEST(Driver, NaClAtOneMolalHasTheAnalyticDerivativesWithRespectToBeta0) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "NaCl", "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n"
                              "298.15  1.0  1.0\nend of data\n");
    const Model before = Model::now();
    // Groups: no seawater, no buffer, mCat asked with a 2, mAn, mNeut, all three ln gamma, phi, ln aw.
    ASSERT_TRUE(calc(Choices({0, 0, 0}, {0, 0, 2, 1, 1, 1, 1, 1, 1, 1})));
    EXPECT_TRUE(Model::now() == before);
    EXPECT_EQ(nSensResolves, 6 * nonZeroCoefficients());
    for (const auto* objs : {&Special_derivs, &Seawater_derivs, &ASWbuffer_derivs, &mCat_derivs, &mNeut_derivs,
                             &lnNeutAct_derivs})
      EXPECT_FALSE(objs->allocated());
    ASSERT_EQ(nBC, 1);
    const real16 m = BM::mCat(1);
    EXPECT_BIT_EQ(m, 1.0Q);
    const real16 Mw = 0.01801528Q;
    EXPECT_REL_CLOSE(lnCatAct_derivs(1).BC(1).Value(1), 2 * m, 1e-25Q);
    EXPECT_REL_CLOSE(lnAnAct_derivs(1).BC(1).Value(1), 2 * m, 1e-25Q);
    EXPECT_REL_CLOSE(OsmCoeff_derivs(1).BC(1).Value(1), m, 1e-25Q);
    EXPECT_REL_CLOSE(lnAw_derivs(1).BC(1).Value(1), -Mw * 2 * m * m, 1e-25Q);
    for (int64 iPar = 1; iPar <= 5; ++iPar) EXPECT_BIT_EQ(mAn_derivs(1).BC(1).Value(iPar), 0.0Q);
    // The full two-pass solve in place of the warm-started one evaluates the same compositions.
    const real16 fast = lnCatAct_derivs(1).BC(1).Value(1), fastAw = lnAw_derivs(1).BC(1).Value(1);
    lFastSensSolve = false;
    ASSERT_TRUE(calc(Choices({0, 0, 0}, {0, 0, 2, 1, 1, 1, 1, 1, 1, 1})));
    EXPECT_BIT_EQ(lnCatAct_derivs(1).BC(1).Value(1), fast);
    EXPECT_BIT_EQ(lnAw_derivs(1).BC(1).Value(1), fastAw);
    EXPECT_TRUE(Model::now() == before);
  });
}

// Model-2 seawater with every non-zero parameter and every reaction: six re-solves for each
// non-zero B/C coefficient, each general parameter and each reaction (1,392 for the example),
// one seawater row per entry and item, the model as it was; and on a seeded sample of the
// listed quantities, the warm re-solves reach the equilibria of cold solves at the displaced
// points. 1,392 re-solves: the release build runs it.
TEST(Driver, Model2SeawaterResolvesSixTimesForEveryListedQuantity) {
#ifndef NDEBUG
  GTEST_SKIP() << "1,392 re-solves of seawater; the release build runs this case";
#endif
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    const Model before = Model::now();
    ASSERT_TRUE(calc(Choices({0, 0, 0}, {1, 0, 1, 1, 1, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(Model::now() == before);
    EXPECT_EQ(nReactions, ReactionEquations_List::nReactionList);
    EXPECT_EQ(nSensResolves, 6 * (nonZeroCoefficients() + nGeneral + nReactions));
    EXPECT_EQ(nSensResolves, 1392);
    EXPECT_EQ(CountDerivColumns(Seawater_derivs), 23 * (nBC + nGeneral + nReactions));
    EXPECT_EQ(CountDerivColumns(mNeut_derivs), TR::NN * (nBC + nGeneral + nReactions));

    std::vector<Quantity> all = listedQuantities();
    ASSERT_EQ(6 * static_cast<int64>(all.size()), nSensResolves);
    std::mt19937_64 rng(20261227);
    std::shuffle(all.begin(), all.end(), rng);
    all.resize(5);
    bool firstFast = true;
    std::vector<std::vector<Equilibrium>> warm;
    for (const Quantity& q : all) warm.push_back(atPoints(q, false, firstFast));
    // Cold solves last: each one replaces the end state that the warm solves start from.
    for (size_t s = 0; s < all.size(); ++s)
      EXPECT_LE(worstLnM(warm[s], atPoints(all[s], true, firstFast)), 1e-25Q) << "entry " << all[s].k;
  });
}

// The derivatives of the seawater group and of the molalities of model-2 seawater, every listed
// quantity, against those of the reference file (tests/fixtures/sensitivity): each one's change
// over its step within 1e-20 of the largest change over a step in its group. Derivatives that
// are zero to the rounding of the re-solves (a quantity that moves nothing) are compared on that
// scale, not on their own.
TEST(Driver, DerivativesOfModel2SeawaterAreThoseOfTheReferenceReleaseOnly) {
#ifndef NDEBUG
  GTEST_SKIP() << "1,392 re-solves of seawater; the release build runs this case";
#endif
  inChild([] {
    std::ifstream in(fs::path(BRINOVA_FIXTURES) / "sensitivity" / "seawater_derivatives.txt");
    ASSERT_TRUE(in.good());
    struct Row {
      std::string group;
      int64 i, k, iPar;
      real16 value;
    };
    std::vector<Row> reference;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream s(line);
      Row r;
      std::string v;
      s >> r.group >> r.i >> r.k >> r.iPar >> v;
      bool ok = false;
      r.value = Real::parse(v, &ok);
      ASSERT_TRUE(ok) << line;
      reference.push_back(r);
    }
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    ASSERT_TRUE(calc(Choices({0, 0, 0}, {1, 0, 1, 1, 1, 0, 0, 0, 0, 0})));
    const std::vector<Quantity> listed = listedQuantities();
    auto objsOf = [](const std::string& g) -> const Array1<DERIV_DESCR>& {
      return g == "Seawater" ? Seawater_derivs : g == "mCat" ? mCat_derivs : g == "mAn" ? mAn_derivs : mNeut_derivs;
    };
    auto quantity = [&](const Row& r) {
      for (const Quantity& q : listed)
        if (q.k == r.k && q.iPar == r.iPar) return q;
      ADD_FAILURE() << "entry " << r.k << ", coefficient " << r.iPar << " is not listed";
      return Quantity{r.k, r.iPar};
    };
    std::map<std::string, real16> largest;
    for (const Row& r : reference) largest[r.group] = max(largest[r.group], abs(r.value) * stepOf(quantity(r)));
    size_t expected = 0;
    for (const std::string g : {"Seawater", "mCat", "mAn", "mNeut"}) expected += objsOf(g).extent() * listed.size();
    ASSERT_EQ(reference.size(), expected);
    for (const Row& r : reference) {
      const Quantity q = quantity(r);
      const real16 d = filed(objsOf(r.group), r.i, q);
      EXPECT_LE(abs(d - r.value) * stepOf(q), 1e-20Q * largest[r.group])
          << r.group << " " << r.i << ", entry " << r.k << ", coefficient " << r.iPar;
    }
  });
}

// The compiled-in selection (one B/C set, one theta, one ln K): every warm re-solve reaches the
// cold solve at its point, and the driver's derivatives of the molalities equal six-point
// differences of cold solves formed here, to 1e-20 relative to the group's largest.
TEST(Driver, DerivativesOfTheSelectionAgreeWithDifferencesOfColdSolves) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    ASSERT_TRUE(calc(Choices({0, 0, 1}, {1, 0, 1, 1, 1, 0, 0, 0, 0, 0})));
    const std::vector<Quantity> listed = listedQuantities();
    ASSERT_EQ(nGeneral, 1);
    ASSERT_EQ(ListGeneral(1).Name, "theta_cc");
    ASSERT_GE(nReactions, 1);
    bool firstFast = true;
    std::vector<std::vector<Equilibrium>> warm;
    for (const Quantity& q : listed) warm.push_back(atPoints(q, false, firstFast));
    for (size_t s = 0; s < listed.size(); ++s) {
      const Quantity& q = listed[s];
      SCOPED_TRACE("entry " + std::to_string(q.k) + ", coefficient " + std::to_string(q.iPar));
      const std::vector<Equilibrium> cold = atPoints(q, true, firstFast);
      EXPECT_LE(worstLnM(warm[s], cold), 1e-25Q);
      const real16 h = stepOf(q);
      for (int64 t = 1; t <= 3; ++t) {
        const Array1<DERIV_DESCR>& objs = t == 1 ? mCat_derivs : t == 2 ? mAn_derivs : mNeut_derivs;
        const int64 n = t == 1 ? TR::NC : t == 2 ? TR::NA : TR::NN;
        std::vector<real16> d(static_cast<size_t>(n));
        real16 largest = 0;
        for (int64 i = 1; i <= n; ++i) {
          auto f = [&](int j) { return cold[static_cast<size_t>(j - 1)].m(t, i); };
          d[i - 1] = (45 * (f(4) - f(3)) - 9 * (f(5) - f(2)) + (f(6) - f(1))) / (60 * h);
          largest = max(largest, abs(d[i - 1]));
        }
        ASSERT_GT(largest, 0);
        for (int64 i = 1; i <= n; ++i) EXPECT_LE(abs(filed(objs, i, q) - d[i - 1]), 1e-20Q * largest) << t << " " << i;
      }
    }
  });
}

namespace {
//! The largest difference of ln amount between two points, over the amounts positive at both.
real16 lnDistance(const Array1<real16>& x, const Array1<real16>& y) {
  real16 worst = 0;
  for (int64 j = 1; j <= x.extent(); ++j)
    if (x(j) > 0 && y(j) > 0) worst = max(worst, abs(log(x(j)) - log(y(j))));
  return worst;
}
} // namespace

// The first-order start of a fast re-solve, on the selection of seawater displaced by seeded
// multiples of each quantity's step: it meets the working rows of the end point to 1e-30 of
// their terms, lies closer to the re-solve's equilibrium than the end point by about the square
// of the end point's distance (ln of every variable), and the re-solve from it reaches the
// equilibrium of the re-solve from the end point itself to 1e-25 in ln m, both at status 0.
TEST(Driver, AResolveFromTheFirstOrderStartReachesTheResolveFromTheEndPointFromCloser) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    ASSERT_TRUE(calc(Choices({0, 0, 1}, {1, 0, 1, 1, 1, 0, 0, 0, 0, 0})));
    namespace SR = Solve_routines;
    const std::vector<Quantity> listed = listedQuantities();
    ASSERT_GE(listed.size(), 3u);
    const int64 n = SR::nVar;
    const SR::NAGArrays& a = SR::FastArrays;
    Array1<real16> start, fromEnd;
    start.allocate(n), fromEnd.allocate(n);
    std::mt19937_64 rng(361227);
    std::uniform_real_distribution<double> scale(0.2, 3.0);
    std::uniform_int_distribution<int64> point(1, Jmax);
    int64 draws = 0;
    for (const Quantity& q : listed)
      for (int draw = 0; draw < 4; ++draw) {
        const ParamSourceHold user;
        ASSERT_TRUE(SR::SetFirstOrderBase(BM::T, BM::Pressure));
        const int64 j = point(rng);
        const real16 h = stepOf(q) * real16(scale(rng));
        SCOPED_TRACE("entry " + std::to_string(q.k) + ", coefficient " + std::to_string(q.iPar) + ", point " +
                     std::to_string(j));
        auto solveBoth = [&] {
          // From the end point: no start predicted.
          std::vector<Equilibrium> e(2);
          resolve(e[0], false, false);
          EXPECT_EQ(BM::iUserActCoeffs(3), 0);
          for (int64 i = 1; i <= n; ++i) fromEnd(i) = a.X(i);
          ASSERT_TRUE(SR::PredictFastStart(BM::T, BM::Pressure));
          bool lStarted = false;
          ASSERT_TRUE(SR::Internal::TakePredictedStart(start, lStarted));
          EXPECT_TRUE(lStarted);
          ASSERT_TRUE(SR::PredictFastStart(BM::T, BM::Pressure));
          resolve(e[1], false, false);
          EXPECT_EQ(BM::iUserActCoeffs(3), 0);
          EXPECT_LE(worstLnM({e[1]}, {e[0]}), 1e-25Q);
          const real16 dEnd = lnDistance(SR::X_saved, fromEnd), dStart = lnDistance(start, fromEnd);
          EXPECT_LE(dStart, 4 * dEnd * dEnd + 1e-13Q) << "end point " << double(dEnd) << ", start " << double(dStart);
          for (int64 k = 1; k <= a.nLinConstr; ++k) {
            if (SR::iState_saved(n + k) == 0) continue;
            real16 r = -a.Bounds_Low(n + k), s = 0;
            for (int64 i = 1; i <= n; ++i) r += a.Lin_Constr_Array(k, i) * start(i), s += abs(a.Lin_Constr_Array(k, i) * start(i));
            EXPECT_LE(abs(r), 1e-30Q * s) << "row " << k;
          }
          ++draws;
        };
        withDisplacement(q, [&](auto& d, real16) {
          d.Assign(j, Jmax, h);
          solveBoth();
        });
      }
    EXPECT_EQ(draws, 4 * static_cast<int64>(listed.size()));
  });
}

// The start of a later point of a displaced quantity scales the first point's change of the
// gradient by the ratio of the displacements: every listed quantity enters the gradient
// linearly, so it is the start that an evaluation at the point itself predicts, to the double
// rounding of the gradient's change (far below the prediction's own distance from the end
// point); it makes no evaluation, so the fast solve starts the double instance's run itself.
// Without a first point there is nothing to scale.
TEST(Driver, AScaledFirstOrderStartIsTheStartAnEvaluationAtThePointPredicts) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    ASSERT_TRUE(calc(Choices({0, 0, 1}, {1, 0, 1, 1, 1, 0, 0, 0, 0, 0})));
    namespace SR = Solve_routines;
    const std::vector<Quantity> listed = listedQuantities();
    ASSERT_GE(listed.size(), 3u);
    const int64 n = SR::nVar;
    Array1<real16> scaled, full;
    scaled.allocate(n), full.allocate(n);
    int64 compared = 0;
    for (const Quantity& q : listed) {
      const ParamSourceHold user;
      ASSERT_TRUE(SR::SetFirstOrderBase(BM::T, BM::Pressure));
      EXPECT_FALSE(SR::PredictFastStartScaled(2.0Q));
      withDisplacement(q, [&](auto& d, real16 h) {
        const real16 first = d.Assign(1, Jmax, h);
        ASSERT_TRUE(SR::PredictFastStart(BM::T, BM::Pressure));
        for (int64 j = 2; j <= Jmax; ++j) {
          SCOPED_TRACE("entry " + std::to_string(q.k) + ", coefficient " + std::to_string(q.iPar) + ", point " +
                       std::to_string(j));
          const real16 dj = d.Assign(j, Jmax, h);
          bool lStarted = true;
          ASSERT_TRUE(SR::PredictFastStartScaled(dj / first));
          ASSERT_TRUE(SR::Internal::TakePredictedStart(scaled, lStarted));
          EXPECT_FALSE(lStarted);
          // The evaluation at the point itself, after which the scaled start goes on from it.
          ASSERT_TRUE(SR::PredictFastStart(BM::T, BM::Pressure));
          ASSERT_TRUE(SR::Internal::TakePredictedStart(full, lStarted));
          EXPECT_TRUE(lStarted);
          const real16 moved = lnDistance(full, SR::X_saved);
          EXPECT_GT(moved, 0);
          EXPECT_LE(lnDistance(scaled, full), 1e-6Q * moved + 1e-15Q) << "moved " << double(moved);
          ++compared;
          // Back to the first point's change for the next point.
          d.Assign(1, Jmax, h);
          ASSERT_TRUE(SR::PredictFastStart(BM::T, BM::Pressure));
        }
      });
    }
    EXPECT_EQ(compared, (Jmax - 1) * static_cast<int64>(listed.size()));
  });
}

// Every group of the driver, through the selection of seawater: the derivatives of the
// molalities keep the balances that every re-solve keeps (each element's total in a fixed ratio
// to sodium, which forms no complex, and the charge at zero), the special quantity "total" is
// the sum of the derivatives of its two molalities, and those of the osmotic coefficient and of
// ln(water activity) agree through ln aw = -Mw phi (sum of m). All are formed here from the
// problem's molalities and the filed derivatives; the balances hold to the rounding of the
// molalities at the points, divided by the step.
TEST(Driver, EveryGroupKeepsTheBalancesAndRelationsOfTheResolves) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    ASSERT_TRUE(calc(Choices({2, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1})));
    for (const Array1<DERIV_DESCR>* objs : {&Special_derivs, &Seawater_derivs, &ASWbuffer_derivs, &mCat_derivs,
                                            &mAn_derivs, &mNeut_derivs, &lnCatAct_derivs, &lnAnAct_derivs,
                                            &lnNeutAct_derivs, &OsmCoeff_derivs, &lnAw_derivs})
      EXPECT_TRUE(objs->allocated());
    struct Species {
      int64 type;
      const char* name;
      int64 n;  // atoms of the element (or the charge)
    };
    auto position = [](int64 type, const char* name) {
      const int64 count = type == 1 ? TR::NC : type == 2 ? TR::NA : TR::NN;
      for (int64 i = 1; i <= count; ++i) {
        const std::string& s = type == 1 ? TR::CatNames(i) : type == 2 ? TR::AnNames(i) : TR::NeutNames(i);
        if (s.substr(0, s.find_last_not_of(' ') + 1) == name) return i;
      }
      ADD_FAILURE() << name << " is not in the system";
      return int64(1);
    };
    const std::vector<std::vector<Species>> elements = {
        {{1, "MG", 1}, {1, "MGOH", 1}, {1, "MGF", 1}, {3, "MGCO3", 1}},
        {{1, "CA", 1}, {1, "CAF", 1}, {3, "CACO3", 1}},
        {{1, "SR", 1}, {3, "SRCO3", 1}},
        {{1, "MGF", 1}, {1, "CAF", 1}, {2, "F", 1}, {3, "HF", 1}},
        {{2, "SO4", 1}, {2, "HSO4", 1}},
        {{2, "BOH4", 1}, {3, "BOH3", 1}},
        {{2, "HCO3", 1}, {2, "CO3", 1}, {3, "CO2", 1}, {3, "MGCO3", 1}, {3, "CACO3", 1}, {3, "SRCO3", 1}},
    };
    const Array1<real16>* m[3] = {&BM::mCat, &BM::mAn, &BM::mNeut};
    const Array1<DERIV_DESCR>* dm[3] = {&mCat_derivs, &mAn_derivs, &mNeut_derivs};
    const int64 iNa = position(1, "NA");
    const std::vector<Quantity> listed = listedQuantities();
    ASSERT_GE(listed.size(), 3u);
    for (const Quantity& q : listed) {
      SCOPED_TRACE("entry " + std::to_string(q.k) + ", coefficient " + std::to_string(q.iPar));
      const real16 dNa = filed(mCat_derivs, iNa, q);
      // What the rounding of the molalities at the points leaves in a difference over the step.
      const real16 rounding = 1e4Q * 0x1p-112Q / stepOf(q);
      for (const std::vector<Species>& e : elements) {
        real16 total = 0, dTotal = 0, scale = 0;
        for (const Species& s : e) {
          const int64 i = position(s.type, s.name);
          total = total + s.n * (*m[s.type - 1])(i);
          const real16 d = s.n * filed(*dm[s.type - 1], i, q);
          dTotal = dTotal + d;
          scale = scale + abs(d);
        }
        const real16 share = total / BM::mCat(iNa);
        EXPECT_LE(abs(dTotal - share * dNa), 1e-20Q * (scale + abs(share * dNa)) + rounding * 2 * total) << e[0].name;
      }
      real16 dCharge = 0, chargeScale = 0, charges = 0, sumM = 0, dSumM = 0;
      for (int64 t = 1; t <= 3; ++t)
        for (int64 i = 1; i <= (t == 1 ? TR::NC : t == 2 ? TR::NA : TR::NN); ++i) {
          const real16 d = filed(*dm[t - 1], i, q);
          const real16 z = t == 1 ? TR::CatCHRG(i) : t == 2 ? -TR::AnCHRG(i) : 0;
          dCharge = dCharge + z * d;
          chargeScale = chargeScale + abs(z * d);
          charges = charges + abs(z * (*m[t - 1])(i));
          sumM = sumM + (*m[t - 1])(i);
          dSumM = dSumM + d;
        }
      ASSERT_GT(chargeScale, 0);
      EXPECT_LE(abs(dCharge), 1e-20Q * chargeScale + rounding * charges);
      const int64 iH = position(1, "H"), iHSO4 = position(2, "HSO4");
      EXPECT_REL_CLOSE(filed(Special_derivs, 1, q), filed(mCat_derivs, iH, q) + filed(mAn_derivs, iHSO4, q), 1e-28Q);
      const real16 Mw = 0.01801528Q, dPhi = filed(OsmCoeff_derivs, 1, q);
      EXPECT_REL_CLOSE(filed(lnAw_derivs, 1, q), -Mw * (dPhi * sumM + BM::OsmCoeff * dSumM), 1e-16Q);
    }
  });
}

// In the library mode a failed re-solve ends the call at once with lOK false; the quantity
// displaced at that moment and the parameter source are put back all the same, and so is every
// earlier one. The fast solve is made to fail at its tenth call: the second quantity, at its
// fourth point.
int64 nFastCalls = 0;
void FailingAtTheTenth(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn,
                       Array1<real16>& mNeut, real16& nWater, Array1<real16>& lnCat, Array1<real16>& lnAn,
                       Array1<real16>& lnNeut, real16& Osm, real16& lnAw, real16& Gex, const Array1<int64>& iCat,
                       const Array1<int64>& iAn, const Array1<int64>& iNeut, const int64& iOsm, const int64& iAw,
                       const int64& iGex, Array1<int64>& iUser, Array1<real16>& User, bool& lSuccess,
                       bool lFirstCall) {
  Solve_routines::FastSolve(T, P, mCat, mAn, mNeut, nWater, lnCat, lnAn, lnNeut, Osm, lnAw, Gex, iCat, iAn, iNeut,
                            iOsm, iAw, iGex, iUser, User, lSuccess, lFirstCall);
  if (++nFastCalls == 10) lSuccess = false;
}

TEST(Driver, AFailedResolveInTheLibraryModeLeavesTheModelAsItWas) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    Tessel_Main::RunMode = "brn_dll";
    const Model before = Model::now();
    SensFastSolve = FailingAtTheTenth;
    EXPECT_FALSE(calc(Choices({0, 0, 1}, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(nSensResolves, 10);
    EXPECT_TRUE(Model::now() == before);
    // What the first quantity filed stays; the check of the objects is not made.
    EXPECT_NE(mCat_derivs(1).BC(1).Value(1), 0);
  });
}

// "free" with -log10 is pH_F at every point, "total" with -log10 pH_T: their derivatives are
// those of the seawater items, bit for bit. The keywords are set on the first call of the run.
TEST(Driver, FreeAndTotalSpecialQuantitiesWithLog10AreThepHItemsOfTheSeawaterGroup) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    using SeawaterProperties_related::pH_F, SeawaterProperties_related::pH_T;
    for (const auto& [n, item] : {std::pair{int64(1), pH_F.iItem}, std::pair{int64(2), pH_T.iItem}}) {
      // A second run's first call, as far as the driver's one-time set-up goes.
      lFirstSensCall = true;
      NameItemSeawater.deallocate();
      ASSERT_TRUE(calc(Choices({n, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
      EXPECT_EQ(HDerivType(1), n == 1 ? "free" : "total");
      for (const Quantity& q : listedQuantities())
        EXPECT_BIT_EQ(filed(Special_derivs, 1, q), filed(Seawater_derivs, item, q)) << n << " " << q.k;
    }
  });
}

// A selected B/C set whose coefficients are all zero is not displaced, but its entry is opened in
// every object all the same (names blank, values 0), so the later entries stay aligned with the
// lists and the check of the objects passes.
TEST(Driver, ASelectedAllZeroBCSetStillOpensItsEntry) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    for (Array2<real16>* v : {&PA::Beta0_ca, &PA::Beta1_ca, &PA::Beta2_ca, &PA::C0_ca, &PA::C1_ca}) (*v)(1, 1) = 0;
    ASSERT_TRUE(calc(Choices({0, 0, 1}, {1, 0, 1, 1, 1, 1, 1, 1, 1, 1})));
    ASSERT_EQ(nBC, 1);
    EXPECT_EQ(nSensResolves, 6 * (nGeneral + nReactions));
    for (const Array1<DERIV_DESCR>* objs : {&Seawater_derivs, &mCat_derivs, &lnNeutAct_derivs, &lnAw_derivs}) {
      const BC_DESCR& e = (*objs)(1).BC(1);
      EXPECT_EQ(e.iParamType, 1);
      EXPECT_EQ(e.iSpecies(1), 1);
      EXPECT_EQ(e.iSpecies(2), 1);
      for (int64 iPar = 1; iPar <= 5; ++iPar) {
        EXPECT_EQ(e.Name(iPar), "");
        EXPECT_BIT_EQ(e.Value(iPar), 0.0Q);
      }
      EXPECT_EQ((*objs)(1).General(1).iParamType, 2);
    }
    EXPECT_EQ(CountDerivColumns(mCat_derivs), TR::NC * (1 + nGeneral + nReactions));
  });
}

// No listed entry (all parameters zero, no reactions): no re-solve; the chosen groups exist with
// empty components, no row is counted, and the problem's step creates and frees an empty
// TesselSensArray.
TEST(Driver, NoListedEntryMakesNoResolveAndEmptyObjects) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "NaCl", "Problem type (enter 0-11): 0\nEnter the type of input composition (1, 2 or 3): 1\n"
                              "298.15  1.0  1.0\nend of data\n");
    for (Array2<real16>* v : {&PA::Beta0_ca, &PA::Beta1_ca, &PA::Beta2_ca, &PA::C0_ca, &PA::C1_ca}) v->fill(0);
    ASSERT_TRUE(calc(Choices({0, 0, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 1, 0})));
    EXPECT_EQ(nSensResolves, 0);
    EXPECT_EQ(nBC + nGeneral + nReactions, 0);
    ASSERT_EQ(Seawater_derivs.size(), 23);
    EXPECT_EQ(Seawater_derivs(1).BC.size() + Seawater_derivs(1).General.size() + Seawater_derivs(1).Reaction.size(), 0);
    EXPECT_EQ(lnCatAct_derivs.size(), 1);
    EXPECT_EQ(CountDerivColumns(Seawater_derivs), 0);
    ReadSensitivities_routines::iUserSensOther = Choices({}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}).Other;
    BM::SensitivityStep();
    EXPECT_FALSE(BM::TesselSensArray.allocated());
  });
}

// The step of a Pitzer parameter: one percent of its magnitude, but not below 1e-4 (zero and a
// value below 0.01 in magnitude take the floor).
TEST(Driver, StepOfAPitzerParameter) {
  struct Case {
    real16 value, step;
  };
  for (const Case& c : {Case{0, 1e-4Q}, Case{0.005Q, 1e-4Q}, Case{-0.0099Q, 1e-4Q}, Case{0.02Q, 0.01Q * 0.02Q},
                        Case{-0.5Q, 0.005Q}, Case{__builtin_nanq(""), 1e-4Q}})
    EXPECT_BIT_EQ(ParamStep(c.value), c.step) << TestSupport::show(c.value);
}

namespace {

//! The eleven object arrays in their iDerivType order.
const Array1<DERIV_DESCR>* const GroupArrays[11] = {&Special_derivs,  &Seawater_derivs, &ASWbuffer_derivs,
                                                    &mCat_derivs,     &mAn_derivs,      &mNeut_derivs,
                                                    &lnCatAct_derivs, &lnAnAct_derivs,  &lnNeutAct_derivs,
                                                    &OsmCoeff_derivs, &lnAw_derivs};

//! Every derivative of an object array, item by item, in entry order.
std::vector<real16> valuesOf(const Array1<DERIV_DESCR>& objs) {
  std::vector<real16> v;
  for (const DERIV_DESCR& o : objs) {
    for (int64 k = 1; k <= nBC; ++k)
      for (int64 iPar = 1; iPar <= 5; ++iPar) v.push_back(o.BC(k).Value(iPar));
    for (int64 k = 1; k <= nGeneral; ++k) v.push_back(o.General(k).Value);
    for (int64 k = 1; k <= nReactions; ++k) v.push_back(o.Reaction(k).Value);
  }
  return v;
}

} // namespace

// Which result groups a choice of BRN.sen makes: each switch on alone (its neighbours off) makes
// exactly its own group, element k of iUserSensOther group k + 1 and a special quantity group 1;
// a switch of 2 makes none. The group made holds the derivatives of its own results: those of
// the same group in a call with every group on, to 1e-20 of the group's largest (which is not 0
// but for the buffer group, whose quantities a run never computes).
TEST(Driver, EachSwitchOfTheChoicesMakesItsOwnGroupAndNoOther) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    ASSERT_TRUE(calc(Choices({1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1})));
    std::vector<std::vector<real16>> all;
    for (const Array1<DERIV_DESCR>* g : GroupArrays) {
      ASSERT_TRUE(g->allocated());
      all.push_back(valuesOf(*g));
    }
    struct Case {
      int64 special;  // iUserSensH(1)
      int64 k;        // the element of iUserSensOther switched on (0: none)
      int64 value;    // its value
      int64 made;     // the group made (0: none)
    };
    std::vector<Case> cases = {{1, 0, 0, 1}, {0, 7, 2, 0}, {0, 3, 2, 0}};
    for (int64 k = 1; k <= 10; ++k) cases.push_back({0, k, 1, k + 1});
    for (const Case& c : cases) {
      SCOPED_TRACE("special " + std::to_string(c.special) + ", element " + std::to_string(c.k) + " = " +
                   std::to_string(c.value));
      Choices choice({c.special, c.special > 0 ? 1 : 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
      if (c.k > 0) choice.Other(c.k) = c.value;
      ASSERT_TRUE(calc(choice));
      for (int64 t = 1; t <= 11; ++t) {
        const Array1<DERIV_DESCR>& g = *GroupArrays[t - 1];
        ASSERT_EQ(g.allocated(), t == c.made) << "group " << t;
        if (t != c.made) continue;
        const std::vector<real16> v = valuesOf(g), &want = all[static_cast<size_t>(t - 1)];
        ASSERT_EQ(v.size(), want.size());
        real16 largest = 0;
        for (real16 x : want) largest = max(largest, abs(x));
        // The buffer quantities are never computed in a run: their derivatives are all 0.
        if (t != 3) {
          ASSERT_GT(largest, 0);
        }
        for (size_t i = 0; i < v.size(); ++i) EXPECT_LE(abs(v[i] - want[i]), 1e-20Q * largest) << "value " << i;
      }
    }
  });
}

// The moles of water of the last quantity's six re-solves stay for a host, and turn the
// molalities of the points into amounts per kilogram of a mass: nWater x 0.01801528 / Mass at
// each point. With the moles of 1 kg of water and the mass of the solution that holds it, the
// amounts and the water make up the mass: sum of amount x molar mass + water = 1 kg per kg.
TEST(Driver, TheWaterOfTheResolvesTurnsTheMolalitiesOfThePointsIntoAmounts) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    nWaterValues = FixedArray<real16, Jmax>{};
    ASSERT_TRUE(calc(Choices({0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    for (int64 j = 1; j <= Jmax; ++j) EXPECT_REL_CLOSE(nWaterValues(j), PhysicalConstants::MolesWater1kg, 1e-3Q) << j;

    const int64 NC = TR::NC, NA = TR::NA, NN = TR::NN;
    Array2<real16> mCatTab, mAnTab, mNeutTab, CatOut, AnOut, NeutOut;
    mCatTab.allocate(BM::mCat.extent(), Jmax), mAnTab.allocate(BM::mAn.extent(), Jmax);
    mNeutTab.allocate(BM::mNeut.extent(), Jmax);
    CatOut.allocate(NC, Jmax), AnOut.allocate(NA, Jmax), NeutOut.allocate(NN, Jmax);
    std::mt19937_64 rng(20261227);
    std::uniform_real_distribution<double> spread(0.5, 2.0);
    for (int64 j = 1; j <= Jmax; ++j) {
      for (int64 i = 1; i <= NC; ++i) mCatTab(i, j) = BM::mCat(i) * spread(rng);
      for (int64 i = 1; i <= NA; ++i) mAnTab(i, j) = BM::mAn(i) * spread(rng);
      for (int64 i = 1; i <= NN; ++i) mNeutTab(i, j) = BM::mNeut(i) * spread(rng);
    }
    const real16 Mass = 1.0353Q;
    ConvertDispMolalities(mCatTab, mAnTab, mNeutTab, CatOut, AnOut, NeutOut,
                          std::span<const real16>(nWaterValues.begin(), Jmax), Mass);
    for (int64 j = 1; j <= Jmax; ++j) {
      const real16 f = nWaterValues(j) * 0.01801528Q / Mass;
      for (int64 i = 1; i <= NC; ++i) EXPECT_REL_CLOSE(CatOut(i, j), mCatTab(i, j) * f, 1e-32Q) << i << " " << j;
      for (int64 i = 1; i <= NA; ++i) EXPECT_REL_CLOSE(AnOut(i, j), mAnTab(i, j) * f, 1e-32Q) << i << " " << j;
      for (int64 i = 1; i <= NN; ++i) EXPECT_REL_CLOSE(NeutOut(i, j), mNeutTab(i, j) * f, 1e-32Q) << i << " " << j;
    }

    // The solution of each point that holds 1 kg of water, and its own mass.
    std::vector<real16> water(Jmax, PhysicalConstants::MolesWater1kg), masses(Jmax);
    for (int64 j = 1; j <= Jmax; ++j) {
      real16 solutes = 0;
      for (int64 i = 1; i <= NC; ++i) solutes += mCatTab(i, j) * TR::CatMolarMass(i);
      for (int64 i = 1; i <= NA; ++i) solutes += mAnTab(i, j) * TR::AnMolarMass(i);
      for (int64 i = 1; i <= NN; ++i) solutes += mNeutTab(i, j) * TR::NeutMolarMass(i);
      masses[static_cast<size_t>(j - 1)] = 1 + solutes / 1000;
    }
    for (int64 j = 1; j <= Jmax; ++j) {
      ConvertDispMolalities(mCatTab, mAnTab, mNeutTab, CatOut, AnOut, NeutOut, std::span<const real16>(water),
                            masses[static_cast<size_t>(j - 1)]);
      real16 grams = 0;
      for (int64 i = 1; i <= NC; ++i) grams += CatOut(i, j) * TR::CatMolarMass(i);
      for (int64 i = 1; i <= NA; ++i) grams += AnOut(i, j) * TR::AnMolarMass(i);
      for (int64 i = 1; i <= NN; ++i) grams += NeutOut(i, j) * TR::NeutMolarMass(i);
      EXPECT_REL_CLOSE(grams / 1000 + 1 / masses[static_cast<size_t>(j - 1)], 1.0Q, 1e-30Q) << j;
    }
  });
}

// The rows of single objects of a solved seawater problem are those of the whole-group table:
// object i of the seawater group with its item number and name gives the rows of item i, in the
// same order, from the first element of the array, which each call writes afresh.
TEST(Driver, TheRowsOfEachSingleObjectAreThoseOfItsItemInTheGroupTable) {
  inChild([] {
    TestSupport::ScratchDir dir;
    solveFirstProblem(dir, "seawater", seawaterDat);
    ASSERT_TRUE(calc(Choices({0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    Array1<std::string> all;
    all.allocate(CountDerivColumns(Seawater_derivs));
    PrintSensitivities_routines::PrintSensitivities(2, 1, &Seawater_derivs, &all);
    const int64 perItem = nBC + nGeneral + nReactions;
    ASSERT_EQ(all.size(), 23 * perItem);
    Array1<std::string> single;
    single.allocate(perItem + 1);
    for (int64 i = 1; i <= 23; ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      single(perItem + 1) = "not written";
      PrintSensitivities_routines::PrintSensSingle(2, 1, i, NameItemSeawater(i), Seawater_derivs(i), "SeaW", &single);
      for (int64 r = 1; r <= perItem; ++r) EXPECT_EQ(single(r), all((i - 1) * perItem + r)) << "row " << r;
      EXPECT_EQ(single(perItem + 1), "not written");
    }
  });
}

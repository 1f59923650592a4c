// Compositions at the edges of what users solve: dilute waters with the trace metals, trace metals
// and minor species from their natural amounts down to 1e-20 mol/kg. Every solve ends at status 0,
// in balance, with every reaction whose product lies above the amount floor at its ln K, and a
// product on the floor held above its equilibrium amount (its reaction's ln Q above ln K).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "driver/Brinova_TraceMetals_related.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"
#include "support/TestSupport.hpp"
#include "ExampleSets.hpp"
#include "SolveChecks.hpp"
#include "SolverFixture.hpp"

using SolverFixture::Molalities;
using SolveChecks::Solution;

namespace {

namespace TR = Tessel_related;
namespace TM = Brinova_TraceMetals_related;
using ExampleData::Example;

const Example& exampleSet(const char* name) {
  for (const Example& e : ExampleData::kExamples)
    if (std::string(e.name) == name) return e;
  ADD_FAILURE() << name;
  return ExampleData::kExamples[0];
}

//! ln Q - ln K of reaction r at the solution.
real16 offLnK(const Solution& s, real16 T, int64 r) {
  const ReactionEqn& e = ReactionEquations_List::ReactionList(r).Eqn;
  real16 lnQ = e.Stoich(6) * s.lnActivity(e.iType(6), e.iSpecies(6));
  for (int64 j = 1; j <= e.nReactants; ++j) lnQ -= e.Stoich(j) * s.lnActivity(e.iType(j), e.iSpecies(j));
  return lnQ - GibbsEnergies_routines::CalcKEql(T, 1, r);
}

real16 molality(const Solution& s, int64 t, int64 i) { return Utility_routines::getMolality(t, i, s.mCat, s.mAn, s.mNeut); }

//! The conditions of an equilibrium: status 0 in both passes, the balances to 1e-28, |ln Q - ln K|
//! <= 1e-25 for each reaction whose product lies above the floor, and ln Q >= ln K where the
//! product sits on it (its equilibrium amount lies below). Returns the number of products on
//! the floor.
int expectEquilibrium(const Molalities& in, const Solution& s, real16 T) {
  EXPECT_TRUE(s.ok) << "statuses " << s.iUser(1) << ", " << s.iUser(3);
  if (!s.ok) return 0;
  EXPECT_EQ(s.iUser(3), 0);
  EXPECT_LE(SolveChecks::worstBalance(in, s), 1e-28Q) << TestSupport::show(SolveChecks::worstBalance(in, s))
                                                    << "; evaluations " << Solve_routines::nEvalsDouble << " in double, "
                                                    << Solve_routines::nEvalsQuad << " in binary128";
  // The floor of a product is an amount; in molality it moves with the water of the solution,
  // which the reactions change by well under 1 %.
  const real16 floor = Solve_routines::MinBoundProduct * 1.01Q;
  int nOnFloor = 0;
  for (int64 r = 1; r <= ReactionEquations_List::nReactionList; ++r) {
    const ReactionEqn& e = ReactionEquations_List::ReactionList(r).Eqn;
    bool lAbsent = molality(s, e.iType(6), e.iSpecies(6)) == 0;
    for (int64 j = 1; j <= e.nReactants; ++j) lAbsent = lAbsent || (e.iType(j) != 0 && molality(s, e.iType(j), e.iSpecies(j)) == 0);
    if (lAbsent) continue;
    const real16 d = offLnK(s, T, r);
    if (molality(s, e.iType(6), e.iSpecies(6)) <= floor) {
      ++nOnFloor;
      EXPECT_GE(d, -1e-25Q) << "reaction " << r << " on the floor below its ln K";
    } else {
      EXPECT_LE(abs(d), 1e-25Q) << "reaction " << r << ": " << TestSupport::show(d);
    }
  }
  return nOnFloor;
}

using ExampleData::withSpecies;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizer = true;
#else
constexpr bool kSanitizer = false;
#endif

// Model 4 with its trace metals (1e-8 mol/kg each, with chloride) over salinities 0.001 to 55 on a
// log scale and the model's whole range of temperatures; the first draws are the dilute waters
// that once ended the batch.
TEST(SolveTraceRobustness, TraceMetalSeawaterFromRiverToBrine) {
  const Example& e = exampleSet("model4_trace");
  ExampleData::Start(e);
  struct Point {
    real16 S, T;
  };
  std::vector<Point> points = {{0.001Q, 269.10Q}, {0.001Q, 323.15Q}, {0.002Q, 298.15Q}, {0.005Q, 298.15Q},
                               {0.01Q, 273.15Q},  {0.02Q, 313.15Q},  {0.1Q, 283.15Q},   {55, 269.10Q}};
  std::mt19937_64 rng(37001u);
  std::uniform_real_distribution<double> u(0, 1);
  const int nDraws = kSanitizer ? 4 : 60;
  for (int k = 0; k < nDraws; ++k)
    points.push_back({0.001Q * pow(55000.0Q, real16(u(rng))), e.Tmin + real16(u(rng)) * (323.15Q - e.Tmin)});
  if (kSanitizer) points.resize(6);
  for (const Point& p : points) {
    SCOPED_TRACE("S = " + TestSupport::show(p.S) + ", " + TestSupport::show(p.T) + " K");
    const Molalities in = ExampleData::Composition(e, p.S);
    Solution s(in);
    s.solve(p.T);
    expectEquilibrium(in, s, p.T);
  }
}

// Each trace metal and each minor species alone at 10^-k mol/kg, k = 8 .. 20, in its model's
// seawater of salinity 35 (the trace metals without the others; model 3's own composition for
// NH4), each at a temperature drawn over the model's range.
struct Trace {
  const char* set;
  const char* name;
  int64 iType;
};
const Trace kTraces[] = {{"model4_trace", "CU[2]", 1}, {"model4_trace", "ZN", 1}, {"model4_trace", "PB", 1},
                         {"model4_trace", "CD", 1},    {"seawater", "SR", 1},     {"seawater", "F", 2},
                         {"seawater", "BR", 2},        {"seawater", "BOH3", 3},   {"seawater", "CA", 1},
                         {"model3_ammonia", "NH4", 1}};

class SolveTraceSpecies : public testing::TestWithParam<Trace> {};

TEST_P(SolveTraceSpecies, FromNaturalAmountsDownTo1em20) {
  const Trace& t = GetParam();
  Example e = exampleSet(t.set);
  e.lTrace = false;  // the metal alone
  ExampleData::Start(e);
  std::mt19937_64 rng(37002u + std::string(t.name).size());
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 8; k <= 20; ++k) {
    const real16 T = e.Tmin + real16(u(rng)) * (323.15Q - e.Tmin);
    // The sanitizer build takes the ends and the middle.
    if (kSanitizer && k != 8 && k != 14 && k != 20) continue;
    const real16 m = pow(10.0Q, real16(-k));
    SCOPED_TRACE(std::string(t.name) + " at 1e-" + std::to_string(k) + ", " + TestSupport::show(T) + " K");
    const Molalities in = withSpecies(ExampleData::Composition(e, 35), t.name, t.iType, m);
    Solution s(in);
    s.solve(T);
    expectEquilibrium(in, s, T);
  }
}

INSTANTIATE_TEST_SUITE_P(Traces, SolveTraceSpecies, testing::ValuesIn(kTraces), [](const auto& p) {
  std::string n = std::string(p.param.set) + "_" + p.param.name;
  for (char& c : n)
    if (c == '[' || c == ']') c = '_';
  return n;
});

// The fractions of each trace metal (free and in each complex) at 1e-12 mol/kg against those at
// 1e-9 in the same seawater: at trace level they do not depend on the metal's total, and what
// they do move by is the change of the activities of the ligands and of the activity
// coefficients that the metal itself brings about. The test carries the 1e-9 fractions over
// by those changes, reaction by reaction, and the 1e-12 solve must give them.
TEST(SolveTraceRobustness, TraceFractionsAtTraceLevelFollowTheLigands) {
  Example e = exampleSet("model4_trace");
  e.lTrace = false;
  ExampleData::Start(e);
  TM::SetupTraceMetals();
  std::mt19937_64 rng(37003u);
  std::uniform_real_distribution<double> u(0, 1);
  for (int draw = 0; draw < (kSanitizer ? 1 : 4); ++draw) {
    const real16 T = e.Tmin + real16(u(rng)) * (323.15Q - e.Tmin);
    const real16 S = 5 + 40 * real16(u(rng));
    SCOPED_TRACE(TestSupport::show(T) + " K, S = " + TestSupport::show(S));
    auto solved = [&](real16 m) {
      Molalities in = ExampleData::Composition(e, S);
      for (int64 i = 1; i <= TM::nMetals; ++i)
        if (TM::Metals(i).lPresent) in = withSpecies(in, TM::Metals(i).Name.c_str(), 1, m);
      Solution s(in);
      s.solve(T);
      expectEquilibrium(in, s, T);
      return s;
    };
    const Solution s9 = solved(1e-9Q), s12 = solved(1e-12Q);
    if (!s9.ok || !s12.ok) continue;
    for (int64 i = 1; i <= TM::nMetals; ++i) {
      if (!TM::Metals(i).lPresent) continue;
      const int64 iM = TM::Metals(i).iSpecies;
      SCOPED_TRACE(TM::Metals(i).Name);
      // Per complex: metal atoms in it over the free metal, at 1e-9, at 1e-12, and carried over.
      std::vector<real16> r9, r12, rPred;
      for (int64 j = 1; j <= TM::nLigands; ++j)
        for (int64 k = 1; k <= TM::ComplexTable(i, j).nComplex; ++k) {
          const TM::TraceComplex& c = TM::ComplexTable(i, j).Complex(k);
          const ReactionEqn& eq = ReactionEquations_List::ReactionList(c.iReaction).Eqn;
          // ln m + ln gamma of the complex follows ln K + the reactants' ln a.
          real16 dLnM = 0;
          for (int64 l = 1; l <= eq.nReactants; ++l)
            dLnM += eq.Stoich(l) * (s12.lnActivity(eq.iType(l), eq.iSpecies(l)) - s9.lnActivity(eq.iType(l), eq.iSpecies(l)));
          dLnM /= eq.Stoich(6);
          dLnM -= (s12.lnActivity(c.iTypeProduct, c.iProduct) - log(molality(s12, c.iTypeProduct, c.iProduct))) -
                  (s9.lnActivity(c.iTypeProduct, c.iProduct) - log(molality(s9, c.iTypeProduct, c.iProduct)));
          const real16 a9 = c.Ratio * molality(s9, c.iTypeProduct, c.iProduct) / s9.mCat(iM);
          r9.push_back(a9);
          r12.push_back(c.Ratio * molality(s12, c.iTypeProduct, c.iProduct) / s12.mCat(iM));
          rPred.push_back(a9 * exp(dLnM - (log(s12.mCat(iM)) - log(s9.mCat(iM)))));
        }
      ASSERT_FALSE(r9.empty());
      auto free = [](const std::vector<real16>& r) {
        real16 sum = 1;
        for (real16 v : r) sum += v;
        return 1 / sum;
      };
      const real16 f9 = free(r9), f12 = free(r12), fPred = free(rPred);
      EXPECT_ABS_CLOSE(f12, fPred, 1e-22Q) << "free fraction, at 1e-9 " << TestSupport::show(f9);
      for (size_t k = 0; k < r12.size(); ++k)
        EXPECT_ABS_CLOSE(r12[k] * f12, rPred[k] * fPred, 1e-22Q) << "complex " << k + 1;
    }
  }
}

}  // namespace

// ExampleSets.hpp
// The example sets of examples/ for the solver's sweeps: where each set's compositions come from
// (a salinity, or the set's first composition taken as salinity 35 and scaled), and the lowest
// temperature its model admits.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "core/Real.hpp"
#include "driver/Brinova_TraceMetals_related.hpp"
#include "driver/Input_routines.hpp"
#include "driver/Tessel_Main.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"
#include "SolverFixture.hpp"

namespace ExampleData {

struct Example {
  const char* name;
  bool lSalinity;  // the composition is built from a salinity
  real16 Tmin;     // lowest temperature of the sweeps [K]: the lowest its model is usable at
  // Otherwise the example's first composition, taken as salinity 35 and scaled.
  std::initializer_list<real16> cat, an, neut;
  bool lTrace = false;  // the trace metals of the system are added with their chloride, as a run adds them
};

// Below 269.10 K (269.50 K for model 3) the built-in models' CA, CL equations are not usable.
inline const Example kExamples[] = {
    {"seawater", true, 269.10Q, {}, {}, {}},
    {"model4_trace", true, 269.10Q, {}, {}, {}, true},
    {"NaCl", false, 253.15Q, {1.0Q}, {1.0Q}, {}},
    {"model1_artificial_seawater", false, 269.10Q, {1e-8Q, 0.40Q, 0.05Q, 0.01Q, 0.01Q, 0, 0.04Q, 0},
     {0.51000001Q, 0.03Q, 0, 0}, {0.04Q}},
    {"model3_ammonia", false, 269.50Q, {1e-8Q, 0.40Q, 0.05Q, 0.01Q, 0.01Q, 0, 0.04Q, 0, 0.001Q},
     {0.51100001Q, 0.03Q, 0, 0}, {0.04Q, 0.001Q}},
};

//! The set of that name.
inline const Example& exampleSet(const char* name) {
  for (const Example& e : kExamples)
    if (std::string(e.name) == name) return e;
  ADD_FAILURE() << name;
  return kExamples[0];
}

//! Starts the model of the set as the main program does, in the run mode that returns a failed
//! solve instead of ending the run.
inline void Start(const Example& e) {
  Tessel_Main::PathModel = (std::filesystem::path(BRINOVA_EXAMPLES) / e.name).string() + "/";
  Tessel_Main::Tessel_Start();
  Tessel_Main::RunMode = "brn_dll";
  if (e.lSalinity) Input_routines::PositionSeawaterSpecies();
  if (e.lTrace) Brinova_TraceMetals_related::SetupTraceMetals();
}

//! The set's composition at salinity S [mol/kg water].
inline SolverFixture::Molalities Composition(const Example& e, real16 S) {
  SolverFixture::Molalities in;
  if (e.lSalinity) {
    Input_routines::SeawaterFromSalinity(S, in.mCat, in.mAn, in.mNeut);
    if (e.lTrace) Brinova_TraceMetals_related::AddTraceCounterIons(in.mCat, in.mAn, in.mNeut);
    // The main program restores the charge balance of the rounded table before it solves.
    bool lFail = false;
    Input_routines::ChargeBalance(in.mCat, in.mAn, lFail);
    EXPECT_FALSE(lFail);
    return in;
  }
  const SolverFixture::Molalities base(e.cat, e.an, e.neut);
  for (int64 i = 1; i <= 50; ++i) in.mCat(i) = base.mCat(i) * S / 35;
  for (int64 i = 1; i <= 40; ++i) in.mAn(i) = base.mAn(i) * S / 35;
  for (int64 i = 1; i <= 45; ++i) in.mNeut(i) = base.mNeut(i) * S / 35;
  return in;
}

//! The composition in with the species Name (type iType: 1 cation, 2 anion, 3 neutral) at
//! molality m; the charge it gives or takes goes to sodium or chloride.
inline SolverFixture::Molalities withSpecies(SolverFixture::Molalities in, const char* Name, int64 iType, real16 m) {
  const int64 i = Utility_routines::getSpeciesByName(Name, iType);
  EXPECT_GT(i, 0) << Name;
  if (i == 0) return in;
  Array1<real16>& a = iType == 1 ? in.mCat : iType == 2 ? in.mAn : in.mNeut;
  const real16 cut = a(i) - m;
  a(i) = m;
  if (iType == 1) in.mCat(Utility_routines::getSpeciesByName("NA", 1)) += cut * Tessel_related::CatCHRG(i);
  if (iType == 2) in.mAn(Utility_routines::getSpeciesByName("CL", 2)) += cut * Tessel_related::AnCHRG(i);
  return in;
}

} // namespace ExampleData

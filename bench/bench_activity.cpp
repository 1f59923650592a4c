// bench_activity.cpp
// CalcActCoeffs for seawater with the parameters of built-in model 2 (9 cations, 9 anions,
// 6 neutral species) at one temperature, as the objective function calls it: every species
// selected, ln(water activity) requested, the composition moving a little between calls.
#include <benchmark/benchmark.h>

#include "activity/ActCoeffCalcs_routines.hpp"
#include "core/QuadArith.hpp"
#include "species/Tessel_related.hpp"
#include "params/ParamEquations.hpp"
#include "params/ParamEquations_reference.hpp"
#include "species/ParamsBase_routines.hpp"
#include "species/Species_reference.hpp"

#include <random>
#include <string>

namespace {

// Times the activity model and the binary128 math it leans on. MakeSeawater fills the program's
// global reference lists and species tables from the constant arrays below, loads the parameter
// equations and returns the molality, result and selection arrays that the activity benchmark
// hands over by reference. That set-up runs once per process, because the benchmark holds it in a
// static. The math benchmarks are independent of it: MathArguments makes their input and BM_Math
// runs any function of one real16 over it.
struct Ref {
  const char* name;
  int64 charge;
};
// The reference lists hold every species that the equation catalogue names.
const Ref kRefCations[] = {{"H", 1},      {"NA", 1},        {"K", 1},        {"MG", 2},       {"CA", 2},
                           {"SR", 2},     {"MGOH", 1},      {"MGF", 1},      {"CAF", 1},      {"NH4", 1},
                           {"TRISH", 1},  {"AL", 3},        {"CD", 2},       {"CDOH", 1},     {"CO", 2},
                           {"CU[2]", 2},  {"CU[2]OH", 1},   {"CU[2]HCO3", 1}, {"FE[2]", 2},   {"FE[3]", 3},
                           {"FE[3]OH", 2}, {"FE[3]OH2", 1}, {"MN", 2},       {"NI", 2},       {"PB", 2},
                           {"PBCL", 1},   {"ZN", 2},        {"ZNOH", 1}};
// Anion charges are stored as magnitudes, so SO4 has 2 and not -2.
const Ref kRefAnions[] = {{"CL", 1},     {"SO4", 2},       {"HSO4", 1},     {"OH", 1},       {"BR", 1},
                          {"F", 1},      {"HCO3", 1},      {"CO3", 2},      {"BOH4", 1},     {"PO4", 3},
                          {"HPO4", 2},   {"H2PO4", 1},     {"CDCO32", 2},   {"CU[2]CO32", 2}, {"FE[3]OH4", 1},
                          {"PBCL3", 1},  {"SIOOH3", 1}};
const Ref kRefNeutrals[] = {{"TRIS", 0},   {"NH3", 0},      {"CO2", 0},      {"BOH3", 0},     {"HF", 0},
                            {"MGCO3", 0},  {"CACO3", 0},    {"SRCO3", 0},    {"CDOH2", 0},    {"CU[2]OH2", 0},
                            {"CU[2]CO3", 0}, {"FE[3]OH3", 0}, {"MNCO3", 0},  {"PBCL2", 0},    {"PBCO3", 0},
                            {"SIOH4", 0},  {"ZNOH2", 0}};

// N is deduced from the array, so the allocated size and the count follow when a species is added
// to a table.
template <size_t N>
void FillRefList(Array1<Species_reference::ReferenceSpecies>& list, int64& count, const Ref (&refs)[N]) {
  list.allocate(static_cast<int64>(N));
  for (size_t k = 0; k < N; ++k) {
    auto& r = list(static_cast<int64>(k + 1));
    r.Name = refs[k].name;
    r.Charge = refs[k].charge;
    // The stored number is the 1-based position, the same number that RefOf returns for the name.
    r.iSpeciesRef = static_cast<int64>(k + 1);
  }
  count = static_cast<int64>(N);
}

// Gives the 1-based position of a name, or 0 if it is absent. The std::string makes the comparison
// one of characters, not of pointers.
template <size_t N>
int64 RefOf(const Ref (&refs)[N], const char* name) {
  for (size_t k = 0; k < N; ++k)
    if (std::string(refs[k].name) == name) return static_cast<int64>(k + 1);
  return 0;
}

struct Seawater {
  Array1<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut, userR;
  Array1<int64> iCat, iAn, iNeut, userI;
};

Seawater MakeSeawater() {
  using namespace Tessel_related;
  FillRefList(Species_reference::RefCations, Species_reference::nRefCations, kRefCations);
  FillRefList(Species_reference::RefAnions, Species_reference::nRefAnions, kRefAnions);
  FillRefList(Species_reference::RefNeutrals, Species_reference::nRefNeutrals, kRefNeutrals);
  ParamEquations_reference::InitParamEqns();
  const char* cat[] = {"H", "NA", "K", "MG", "CA", "SR", "MGOH", "MGF", "CAF"};
  const real16 mc[] = {8e-9Q, 0.4861Q, 0.01058Q, 0.05475Q, 0.01065Q, 9.4e-5Q, 1e-7Q, 1.5e-6Q, 2e-7Q};
  const char* an[] = {"CL", "SO4", "HSO4", "OH", "BR", "F", "HCO3", "CO3", "BOH4"};
  const real16 ma[] = {0.5658Q, 0.02927Q, 1e-9Q, 3e-6Q, 8.7e-4Q, 4e-5Q, 1.6e-3Q, 1.8e-5Q, 8e-5Q};
  const char* neut[] = {"CO2", "BOH3", "HF", "MGCO3", "CACO3", "SRCO3"};
  const real16 mn[] = {1.1e-5Q, 3.3e-4Q, 1e-10Q, 2.5e-5Q, 1e-5Q, 1e-8Q};
  // The counts bound the loops below and have to equal the lengths of the name and molality
  // arrays, which are paired by position.
  NC = 9;
  NA = 9;
  NN = 6;
  for (int64 i = 1; i <= NC; ++i) {
    CatNames(i) = cat[i - 1];
    iCatRef(i) = RefOf(kRefCations, cat[i - 1]);
    // A cation missing from kRefCations would give reference 0 and the subscript -1, so every name
    // used here has to be in the table; the same holds for the anions.
    CatCHRG(i) = kRefCations[iCatRef(i) - 1].charge;
  }
  for (int64 i = 1; i <= NA; ++i) {
    AnNames(i) = an[i - 1];
    iAnRef(i) = RefOf(kRefAnions, an[i - 1]);
    AnCHRG(i) = kRefAnions[iAnRef(i) - 1].charge;
  }
  for (int64 i = 1; i <= NN; ++i) {
    NeutNames(i) = neut[i - 1];
    // Local and reference numbers can differ: CO2 is neutral 1 here but reference 3, after TRIS
    // and NH3.
    iNeutRef(i) = RefOf(kRefNeutrals, neut[i - 1]);
  }
  IonsPresent = NeutralsPresent = true;
  ParamEquations::addModelEquations(2);
  ParamsBase_routines::CreateBaseStructures(NC, NA, NN);
  ParamEquations::addEquationsToBase();
  CalcSource.Params(1) = "model";

  Seawater s;
  // The list holds pointers because a braced list of the arrays themselves would hold copies, and
  // those would be allocated instead.
  for (Array1<real16>* a : {&s.mCat, &s.lnCat}) a->allocate(NC);
  for (Array1<real16>* a : {&s.mAn, &s.lnAn}) a->allocate(NA);
  for (Array1<real16>* a : {&s.mNeut, &s.lnNeut}) a->allocate(NN);
  s.iCat.allocate(NC);
  s.iAn.allocate(NA);
  s.iNeut.allocate(NN);
  s.iCat.fill(1);
  s.iAn.fill(1);
  s.iNeut.fill(1);
  s.userI.allocate(1);
  s.userR.allocate(1);
  for (int64 i = 1; i <= NC; ++i) s.mCat(i) = mc[i - 1];
  for (int64 i = 1; i <= NA; ++i) s.mAn(i) = ma[i - 1];
  for (int64 i = 1; i <= NN; ++i) s.mNeut(i) = mn[i - 1];
  return s;
}

void BM_CalcActCoeffs_Model2Seawater(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; the
  // static keeps the set-up from being repeated and leaves it outside the timed loop.
  static Seawater s = MakeSeawater();
  real16 phi = 0, lnAw = 0, gex = 0;
  const int64 iOsm = 0, iAw = 1, iGex = 0;
  for (auto _ : state) {
    ActCoeffCalcs_routines::CalcActCoeffs(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, s.lnCat, s.lnAn, s.lnNeut, phi, lnAw,
                                          gex, s.iCat, s.iAn, s.iNeut, iOsm, iAw, iGex, s.userI, s.userR);
    benchmark::DoNotOptimize(lnAw);
    // The change compounds, also across calls of this function: after 1,000,000 iterations the H
    // molality is about 10.5 % higher.
    s.mCat(1) *= 1.0000001Q;
  }
}
BENCHMARK(BM_CalcActCoeffs_Model2Seawater);

// One call of the binary128 log and exp on arguments as the evaluation meets them: molalities
// from 1e-10 to 1 mol/kg for log, -x from 0 to -20 for exp (1,024 of them in turn).
template <bool lLog>
const real16* MathArguments() {
  static real16 a[1024];
  // Fixed seeds give the library and the QuadArith version of a function identical arguments in
  // each run.
  std::mt19937_64 gen(lLog ? 41 : 42);
  for (real16& x : a) {
    // The shift leaves 53 random bits, and the scaling by 2^-53 puts u in [0, 1).
    const real16 u = static_cast<real16>(gen() >> 11) * 0x1p-53Q;
    // Log arguments are spread evenly in their logarithm: u = 0.5 gives exp(-11.5), about 1e-5.
    // For exp the same u gives -10.
    x = lLog ? expq(-23 * u) : -20 * u;
  }
  return a;
}

template <real16 (*F)(real16), bool lLog>
void BM_Math(benchmark::State& state) {
  static const real16* a = MathArguments<lLog>();
  int64 k = 0;
  for (auto _ : state) {
    // The mask wraps the index, so k = 1024 reads a[0] again; it works because the array length is
    // a power of two.
    real16 y = F(a[k++ & 1023]);
    benchmark::DoNotOptimize(y);
  }
}
real16 LibraryLog(real16 x) { return logq(x); }
real16 LibraryExp(real16 x) { return expq(x); }
// The flag has to suit the function: with false, a logarithm would get arguments of zero or below.
BENCHMARK(BM_Math<LibraryLog, true>)->Name("BM_logq");
BENCHMARK(BM_Math<QuadArith::log, true>)->Name("BM_QuadArith_log");
BENCHMARK(BM_Math<LibraryExp, false>)->Name("BM_expq");
BENCHMARK(BM_Math<QuadArith::exp, false>)->Name("BM_QuadArith_exp");

} // namespace

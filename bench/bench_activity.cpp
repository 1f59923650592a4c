// bench_activity.cpp
// CalcActCoeffs for a seawater system of 30 species (11 cations, 11 anions, 8 neutrals) at one
// temperature, as the objective function calls it: every species selected, ln(water activity)
// requested. Parameters are filled directly, with values of the usual sizes on every pair.
#include <benchmark/benchmark.h>

#include "activity/ActCoeffCalcs_routines.hpp"
#include "activity/DHConstant_routines.hpp"
#include "modelfiles/Tessel_related.hpp"
#include "species/ParamArrays_routines.hpp"

namespace {

struct Seawater {
  Array1<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut, userR;
  Array1<int64> iCat, iAn, iNeut, userI;
};

Seawater MakeSeawater() {
  using namespace Tessel_related;
  using namespace ParamArrays_routines;
  const char* cat[] = {"H", "NA", "K", "MG", "CA", "SR", "MGOH", "NH4", "LI", "BA", "FE[2]"};
  const int catZ[] = {1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2};
  const real16 mc[] = {1e-8Q, 0.486Q, 0.0106Q, 0.0547Q, 0.0107Q, 9e-5Q, 1e-6Q, 1e-7Q, 2.6e-5Q, 1e-7Q, 1e-9Q};
  const char* an[] = {"OH", "CL", "BR", "HSO4", "SO4", "HCO3", "CO3", "BOH4", "F", "NO3", "HPO4"};
  const int anZ[] = {1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 2};
  const real16 ma[] = {3e-6Q, 0.566Q, 8.7e-4Q, 1e-9Q, 0.0293Q, 1.8e-3Q, 2e-4Q, 1e-4Q, 7e-5Q, 1e-6Q, 1e-7Q};
  const char* neut[] = {"CO2", "BOH3", "NH3", "MGCO3", "CACO3", "SRCO3", "MGF", "CAF"};
  const real16 mn[] = {1e-5Q, 3.2e-4Q, 1e-8Q, 2e-5Q, 6e-6Q, 1e-8Q, 1e-6Q, 1e-7Q};
  NC = 11;
  NA = 11;
  NN = 8;
  for (int64 i = 1; i <= NC; ++i) {
    CatNames(i) = cat[i - 1];
    CatCHRG(i) = catZ[i - 1];
  }
  for (int64 i = 1; i <= NA; ++i) {
    AnNames(i) = an[i - 1];
    AnCHRG(i) = anZ[i - 1];
  }
  for (int64 i = 1; i <= NN; ++i) NeutNames(i) = neut[i - 1];
  IonsPresent = NeutralsPresent = true;
  CalcSource.Params(1) = "user";
  CreateParamArrays(NC, NA, NN);
  DHConstant_routines::AphiCalc(298.15Q, 1.0Q);
  for (int64 c = 1; c <= NC; ++c)
    for (int64 a = 1; a <= NA; ++a) {
      const bool twoTwo = catZ[c - 1] == 2 && anZ[a - 1] == 2;
      Beta0_ca(c, a) = 0.05Q + 0.01Q * c - 0.003Q * a;
      Beta1_ca(c, a) = 0.3Q + 0.02Q * a;
      C0_ca(c, a) = 0.001Q * (c - a);
      BC_std_NonZero_ca(c, a) = true;
      Alpha_ca(c, a) = twoTwo ? 1.4Q : 2.0Q;
      if (twoTwo) {
        Beta2_ca(c, a) = -30.0Q;
        Beta2_NonZero_ca(c, a) = true;
        Alpha2_ca(c, a) = 12.0Q;
      }
    }
  for (int64 i = 1; i <= NC; ++i)
    for (int64 j = 1; j <= NC; ++j)
      if (i != j) {
        Theta_cc(i, j) = 0.01Q * ((i + j) % 5) - 0.02Q;
        Theta_NonZero_cc(i, j) = Theta_cc(i, j) != 0;
        for (int64 a = 1; a <= NA; ++a) {
          Psi_cca(i, j, a) = -0.001Q * ((i + j + a) % 4);
          Psi_NonZero_cca(i, j, a) = Psi_cca(i, j, a) != 0;
        }
      }
  for (int64 i = 1; i <= NA; ++i)
    for (int64 j = 1; j <= NA; ++j)
      if (i != j) {
        Theta_aa(i, j) = 0.01Q * ((i * j) % 3) - 0.01Q;
        Theta_NonZero_aa(i, j) = Theta_aa(i, j) != 0;
        for (int64 c = 1; c <= NC; ++c) {
          Psi_aac(i, j, c) = 0.0005Q * ((i + j + c) % 3);
          Psi_NonZero_aac(i, j, c) = Psi_aac(i, j, c) != 0;
        }
      }
  for (int64 n = 1; n <= NN; ++n) {
    for (int64 c = 1; c <= NC; ++c) {
      Lambda_nc(n, c) = 0.02Q * ((n + c) % 3);
      Lambda_NonZero_nc(n, c) = Lambda_nc(n, c) != 0;
      for (int64 a = 1; a <= NA; ++a) {
        Eta_nca(n, c, a) = -0.001Q * ((n + c + a) % 5);
        Eta_NonZero_nca(n, c, a) = Eta_nca(n, c, a) != 0;
      }
    }
    for (int64 a = 1; a <= NA; ++a) {
      Lambda_na(n, a) = -0.01Q * ((n + a) % 4);
      Lambda_NonZero_na(n, a) = Lambda_na(n, a) != 0;
    }
  }
  Lambda_AllZero_nc = Lambda_AllZero_na = Eta_AllZero_nca = false;

  Seawater s;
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

void BM_CalcActCoeffs_Seawater(benchmark::State& state) {
  static Seawater s = MakeSeawater();
  real16 phi = 0, lnAw = 0, gex = 0;
  const int64 iOsm = 0, iAw = 1, iGex = 0;
  for (auto _ : state) {
    ActCoeffCalcs_routines::CalcActCoeffs(298.15Q, 1.0Q, s.mCat, s.mAn, s.mNeut, s.lnCat, s.lnAn, s.lnNeut, phi, lnAw,
                                          gex, s.iCat, s.iAn, s.iNeut, iOsm, iAw, iGex, s.userI, s.userR);
    benchmark::DoNotOptimize(lnAw);
    // The optimiser moves the composition a little between evaluations.
    s.mCat(1) *= 1.0000001Q;
  }
}
BENCHMARK(BM_CalcActCoeffs_Seawater);

} // namespace

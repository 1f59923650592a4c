// MixtureFixture.hpp
// A mixture in which every interaction class is non-zero: cations of charges 1, 1, 2, anions of
// charges 1, 2, 1, three neutral species, symmetrical mixing and the extended binary and ternary
// parameters on. Values are arbitrary but of the usual sizes.
#pragma once
#include "ActivityFixture.hpp"

namespace MixtureFixture {

inline void SetMixture() {
  using namespace ActivityFixture;
  using namespace ParamArrays_routines;
  SetSystem({{"NA", 1}, {"K", 1}, {"MG", 2}}, {{"CL", 1}, {"SO4", 2}, {"BR", 1}}, {"CO2", "NH3", "B(OH)3"},
            {true, true, true});
  // Cation-anion: beta2 on the 2-2 pair, C1 on two pairs.
  SetBC(1, 1, 0.0765Q, 0.2664Q, 0.000635Q);
  SetBC(1, 2, 0.01958Q, 1.113Q, 0.00249Q, 2.0Q, 0, 0, -0.05Q, 2.5Q);
  SetBC(1, 3, 0.0973Q, 0.2791Q, 0.00058Q);
  SetBC(2, 1, 0.04835Q, 0.2122Q, -0.00042Q);
  SetBC(2, 2, 0.04995Q, 0.7793Q, 0.0Q);
  SetBC(2, 3, 0.0569Q, 0.2212Q, -0.00090Q, 2.0Q, 0, 0, 0.03Q, 2.5Q);
  SetBC(3, 1, 0.35235Q, 1.6815Q, 0.00259Q);
  SetBC(3, 2, 0.221Q, 3.343Q, 0.0125Q, 1.4Q, -37.23Q, 12.0Q);
  SetBC(3, 3, 0.4327Q, 1.753Q, 0.00156Q);
  // Like-ion mixing, with symmetrical terms on the like-charge pairs.
  SetThetaCC(1, 2, -0.012Q);
  SetThetaCC(1, 3, 0.07Q);
  SetThetaCC(2, 3, 0.0Q);
  SetThetaAA(1, 2, 0.02Q);
  SetThetaAA(1, 3, 0.03Q);
  SetThetaAA(2, 3, -0.04Q);
  SetSymCC(1, 2, 2.0Q);
  SetSymAA(1, 3, 1.5Q);
  SetPsiCCA(1, 2, 1, -0.0018Q);
  SetPsiCCA(1, 3, 2, -0.015Q);
  SetPsiCCA(2, 3, 3, -0.022Q);
  SetPsiAAC(1, 2, 1, 0.0014Q);
  SetPsiAAC(1, 3, 3, -0.004Q);
  SetPsiAAC(2, 3, 2, -0.0677Q);
  // Neutrals.
  const FixedArray<real16, 3> lambda_n2 = {{0.011Q, -0.02Q, 0.005Q}};
  const FixedArray<real16, 3> mu_n3 = {{-0.0016Q, 0.0011Q, 0.0009Q}};
  const FixedArray<real16, 3> lstar_n2 = {{0.03Q, -0.015Q, 0.02Q}};
  const FixedArray<real16, 3> alpha_n2 = {{2.0Q, 2.0Q, 1.2Q}};
  for (int64 n = 1; n <= 3; ++n) {
    Lambda_n2(n) = lambda_n2(n);
    Lambda_NonZero_n2(n) = true;
    Mu__n3(n) = mu_n3(n);
    Mu_NonZero_n3(n) = true;
    LambdaStar_n2(n) = lstar_n2(n);
    LambdaStar_NonZero_n2(n) = true;
    Alpha_n2(n) = alpha_n2(n);
  }
  Lambda_AllZero_n2 = Mu_AllZero_n3 = LambdaStar_AllZero_n2 = false;
  SetPair(Lambda_nn, Lambda_NonZero_nn, 1, 2, 0.013Q);
  SetPair(Lambda_nn, Lambda_NonZero_nn, 1, 3, -0.007Q);
  SetPair(Lambda_nn, Lambda_NonZero_nn, 2, 3, 0.021Q);
  Lambda_AllZero_nn = false;
  // Neutral-ion terms: a simple pattern of non-zero values over every pair and triple.
  for (int64 n = 1; n <= 3; ++n) {
    for (int64 c = 1; c <= 3; ++c) {
      Lambda_nc(n, c) = 0.01Q * (n + 2 * c) - 0.05Q;
      Lambda_NonZero_nc(n, c) = Lambda_nc(n, c) != 0;
      LambdaStar_nc(n, c) = 0.004Q * (3 * n - c) + 0.001Q;
      LambdaStar_NonZero_nc(n, c) = true;
      Alpha_nc(n, c) = c == 3 ? 1.0Q : 2.0Q;
      Mu_n2c(n, c) = -0.0007Q * (n + c);
      Mu_NonZero_n2c(n, c) = true;
      Nu_nc2(n, c) = 0.0011Q * (n - 2 * c) + 0.0002Q;
      Nu_NonZero_nc2(n, c) = true;
      for (int64 a = 1; a <= 3; ++a) {
        Eta_nca(n, c, a) = 0.0004Q * (n * c - a) + 0.0001Q;
        Eta_NonZero_nca(n, c, a) = true;
      }
    }
    for (int64 a = 1; a <= 3; ++a) {
      Lambda_na(n, a) = -0.008Q * (n + a) + 0.03Q;
      Lambda_NonZero_na(n, a) = Lambda_na(n, a) != 0;
      LambdaStar_na(n, a) = 0.003Q * (n + 2 * a) - 0.01Q;
      LambdaStar_NonZero_na(n, a) = true;
      Alpha_na(n, a) = a == 2 ? 1.4Q : 2.0Q;
      Mu_n2a(n, a) = 0.0005Q * (2 * n - a) + 0.0001Q;
      Mu_NonZero_n2a(n, a) = true;
      Nu_na2(n, a) = -0.0009Q * (n + a) + 0.003Q;
      Nu_NonZero_na2(n, a) = true;
    }
  }
  Lambda_AllZero_nc = Lambda_AllZero_na = Eta_AllZero_nca = false;
  LambdaStar_AllZero_nc = LambdaStar_AllZero_na = false;
  Mu_AllZero_n2c = Mu_AllZero_n2a = Nu_AllZero_nc2 = Nu_AllZero_na2 = false;
  // Ternary neutral terms: Mu(n2n) is not mirrored; Mu(nnn) under every order of distinct neutrals;
  // the Mu(nnc), Mu(nna), Nu(ncc), Nu(naa) values are symmetric in their like pair by construction.
  for (int64 i = 1; i <= 3; ++i)
    for (int64 j = 1; j <= 3; ++j) {
      if (i == j) continue;
      Mu_n2n(i, j) = 0.0003Q * (2 * i - j) + 0.0002Q;
      Mu_NonZero_n2n(i, j) = true;
      for (int64 k = 1; k <= 3; ++k) {
        if (k == i || k == j) continue;
        Mu_nnn(i, j, k) = -0.0013Q;
        Mu_NonZero_nnn(i, j, k) = true;
      }
      for (int64 c = 1; c <= 3; ++c) {
        Mu_nnc(i, j, c) = 0.0006Q * (i + j) - 0.0004Q * c;
        Mu_NonZero_nnc(i, j, c) = true;
      }
      for (int64 a = 1; a <= 3; ++a) {
        Mu_nna(i, j, a) = -0.0005Q * (i + j) + 0.0007Q * a;
        Mu_NonZero_nna(i, j, a) = true;
      }
    }
  for (int64 n = 1; n <= 3; ++n)
    for (int64 i = 1; i <= 3; ++i)
      for (int64 j = 1; j <= 3; ++j) {
        if (i == j) continue;
        Nu_ncc(n, i, j) = 0.0008Q * (n + i + j) - 0.004Q;
        Nu_NonZero_ncc(n, i, j) = true;
        Nu_naa(n, i, j) = -0.0006Q * (n + i + j) + 0.005Q;
        Nu_NonZero_naa(n, i, j) = true;
      }
  Mu_AllZero_n2n = Mu_AllZero_nnn = Mu_AllZero_nnc = Mu_AllZero_nna = Nu_AllZero_ncc = Nu_AllZero_naa = false;
  DHConstant_routines::Aphi = 0.3915Q;
}

//! The mixture's composition [mol/kg].
inline ActivityFixture::Composition MixtureComposition() {
  return ActivityFixture::Composition({0.5Q, 0.3Q, 0.2Q}, {0.4Q, 0.25Q, 0.35Q}, {0.1Q, 0.2Q, 0.15Q});
}

} // namespace MixtureFixture

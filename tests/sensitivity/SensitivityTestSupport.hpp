// SensitivityTestSupport.hpp
// What the sensitivity tests share: a synthetic current system with its parameter arrays, the
// classes of general parameters with the positions each one occupies in its value array and mask,
// and whole-array snapshots of every parameter-value array and mask.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/Array.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/CurrentSystem.hpp"
#include "support/TestSupport.hpp"

#ifndef ASSERT_BIT_EQ
#define ASSERT_BIT_EQ(a, b) ASSERT_PRED_FORMAT2(::TestSupport::BitEqual, a, b)
#endif

namespace SensTest {

namespace PA = ParamArrays_routines;

//! Species numbers of a parameter, 0 beyond its species.
inline FixedArray<int64, 3> sp(int64 a, int64 b = 0, int64 c = 0) {
  FixedArray<int64, 3> s;
  s(1) = a, s(2) = b, s(3) = c;
  return s;
}

//! Number of species of the current system of the type of letter L: C cations, A anions, N neutrals.
inline int64 countOf(char L) {
  namespace TR = Tessel_related;
  return L == 'C' ? TR::NC : L == 'A' ? TR::NA : TR::NN;
}

//! Frees every parameter-value array and mask, so that a test can set up another system.
void freeParamArrays();

//! A current system of nC cations, nA anions and nN neutral species with synthetic symbols, and
//! its parameter arrays created under the given extension switches (all values 0, masks false).
inline void makeSystem(int64 nC, int64 nA, int64 nN, bool extBinary, bool extTernary) {
  freeParamArrays();
  std::vector<std::string> c, a, n;
  for (int64 i = 1; i <= nC; ++i) c.push_back("C" + std::to_string(i));
  for (int64 i = 1; i <= nA; ++i) a.push_back("A" + std::to_string(i));
  for (int64 i = 1; i <= nN; ++i) n.push_back("N" + std::to_string(i));
  TestSupport::setSystem(c, a, n);
  Tessel_related::ExtendedBinaryParams = extBinary;
  Tessel_related::ExtendedTernaryParams = extTernary;
  Tessel_related::SymmetricalMixTerms = false;
  PA::CreateParamArrays(Tessel_related::NC, Tessel_related::NA, Tessel_related::NN);
}

//! A permutation of the three species numbers of a parameter (1-based positions).
struct Order {
  int a, b, c;
};

//! One class of general parameters: its type, name, species letters, the orders in which its
//! value array and mask hold one parameter, and the element of each at species (s1, s2, s3).
struct GeneralClass {
  int64 iParam;
  std::string name;
  std::string letters;  // C cation, A anion, N neutral; one letter per species
  std::vector<Order> orders;
  std::function<bool(const FixedArray<int64, 3>&)> exists;  // the arrays were created
  std::function<real16&(int64, int64, int64)> value;
  std::function<bool&(int64, int64, int64)> mask;
};

#define SENS_CLASS1(t, nm, L, V, M, ...)                                                         \
  GeneralClass {                                                                                  \
    t, nm, L, {__VA_ARGS__}, [](const FixedArray<int64, 3>&) { return PA::V.allocated(); },        \
        [](int64 i, int64, int64) -> real16& { return PA::V(i); },                                \
        [](int64 i, int64, int64) -> bool& { return PA::M(i); }                                   \
  }
#define SENS_CLASS2(t, nm, L, V, M, ...)                                                         \
  GeneralClass {                                                                                  \
    t, nm, L, {__VA_ARGS__}, [](const FixedArray<int64, 3>&) { return PA::V.allocated(); },        \
        [](int64 i, int64 j, int64) -> real16& { return PA::V(i, j); },                           \
        [](int64 i, int64 j, int64) -> bool& { return PA::M(i, j); }                              \
  }
#define SENS_CLASS3(t, nm, L, V, M, ...)                                                         \
  GeneralClass {                                                                                  \
    t, nm, L, {__VA_ARGS__}, [](const FixedArray<int64, 3>&) { return PA::V.allocated(); },        \
        [](int64 i, int64 j, int64 k) -> real16& { return PA::V(i, j, k); },                      \
        [](int64 i, int64 j, int64 k) -> bool& { return PA::M(i, j, k); }                         \
  }

//! The 23 general classes, by type number 2..24.
inline const std::vector<GeneralClass>& generalClasses() {
  const Order o1{1, 2, 3}, o21{2, 1, 3}, o132{1, 3, 2}, o231{2, 3, 1}, o312{3, 1, 2}, o321{3, 2, 1};
  static const std::vector<GeneralClass> k = {
      SENS_CLASS2(2, "theta_cc", "CC", Theta_cc, Theta_NonZero_cc, o1, o21),
      SENS_CLASS3(3, "psi_cca", "CCA", Psi_cca, Psi_NonZero_cca, o1, o21),
      SENS_CLASS2(4, "theta_aa", "AA", Theta_aa, Theta_NonZero_aa, o1, o21),
      SENS_CLASS3(5, "psi_aac", "AAC", Psi_aac, Psi_NonZero_aac, o1, o21),
      SENS_CLASS1(6, "lambda_n2", "N", Lambda_n2, Lambda_NonZero_n2, o1),
      SENS_CLASS1(7, "mu_n3", "N", Mu__n3, Mu_NonZero_n3, o1),
      SENS_CLASS2(8, "lambda_nn", "NN", Lambda_nn, Lambda_NonZero_nn, o1, o21),
      SENS_CLASS2(9, "lambda_nc", "NC", Lambda_nc, Lambda_NonZero_nc, o1),
      SENS_CLASS2(10, "lambda_na", "NA", Lambda_na, Lambda_NonZero_na, o1),
      SENS_CLASS3(11, "eta_nca", "NCA", Eta_nca, Eta_NonZero_nca, o1),
      SENS_CLASS2(12, "lambdaStar_nc", "NC", LambdaStar_nc, LambdaStar_NonZero_nc, o1),
      SENS_CLASS2(13, "lambdaStar_na", "NA", LambdaStar_na, LambdaStar_NonZero_na, o1),
      SENS_CLASS1(14, "lambdaStar_n2", "N", LambdaStar_n2, LambdaStar_NonZero_n2, o1),
      SENS_CLASS2(15, "mu_n2n", "NN", Mu_n2n, Mu_NonZero_n2n, o1),
      SENS_CLASS3(16, "mu_nnn", "NNN", Mu_nnn, Mu_NonZero_nnn, o1, o132, o21, o231, o312, o321),
      SENS_CLASS2(17, "mu_n2c", "NC", Mu_n2c, Mu_NonZero_n2c, o1),
      SENS_CLASS3(18, "mu_nnc", "NNC", Mu_nnc, Mu_NonZero_nnc, o1, o21),
      SENS_CLASS2(19, "mu_n2a", "NA", Mu_n2a, Mu_NonZero_n2a, o1),
      SENS_CLASS3(20, "mu_nna", "NNA", Mu_nna, Mu_NonZero_nna, o1, o21),
      SENS_CLASS2(21, "nu_nc2", "NC", Nu_nc2, Nu_NonZero_nc2, o1),
      SENS_CLASS3(22, "nu_ncc", "NCC", Nu_ncc, Nu_NonZero_ncc, o1, o132),
      SENS_CLASS2(23, "nu_na2", "NA", Nu_na2, Nu_NonZero_na2, o1),
      SENS_CLASS3(24, "nu_naa", "NAA", Nu_naa, Nu_NonZero_naa, o1, o132),
  };
  return k;
}

inline const GeneralClass& classOf(int64 iParam) { return generalClasses().at(static_cast<size_t>(iParam - 2)); }

//! Species numbers of a parameter permuted by an order.
inline FixedArray<int64, 3> permuted(const FixedArray<int64, 3>& s, const Order& o) {
  FixedArray<int64, 3> p;
  const int idx[3] = {o.a, o.b, o.c};
  for (int k = 0; k < 3; ++k) p(k + 1) = s(idx[k]);
  return p;
}

//! Value elements that one parameter occupies (every order of the class).
inline std::vector<real16*> valuePositions(const GeneralClass& g, const FixedArray<int64, 3>& s) {
  std::vector<real16*> v;
  for (const Order& o : g.orders) {
    const FixedArray<int64, 3> p = permuted(s, o);
    v.push_back(&g.value(p(1), p(2), p(3)));
  }
  return v;
}

//! Sets one parameter as the parameter evaluation leaves it: the value in every order of the
//! class, and its mask where the value is non-zero.
inline void setParam(const GeneralClass& g, const FixedArray<int64, 3>& s, real16 x) {
  for (const Order& o : g.orders) {
    const FixedArray<int64, 3> p = permuted(s, o);
    g.value(p(1), p(2), p(3)) = x;
    g.mask(p(1), p(2), p(3)) = !(x == 0);
  }
}

//! Sets, in the arrays of the current system, B/C coefficients and general parameters chosen at
//! random (each with probability 0.3, values non-zero), as the evaluation leaves them: every order
//! of a parameter with its value, masks set. Returns the number of pairs with a non-zero
//! coefficient.
inline int64 setRandomParameters(std::mt19937_64& rng) {
  namespace TR = Tessel_related;
  std::bernoulli_distribution on(0.3);
  int64 nPairs = 0;
  for (int64 c = 1; c <= TR::NC; ++c)
    for (int64 a = 1; a <= TR::NA; ++a) {
      bool any = false;
      for (Array2<real16>* v : {&PA::Beta0_ca, &PA::Beta1_ca, &PA::Beta2_ca, &PA::C0_ca, &PA::C1_ca})
        if (on(rng)) (*v)(c, a) = 0.01Q * static_cast<real16>(rng() % 100 + 1), any = true;
      nPairs += any;
    }
  for (const GeneralClass& g : generalClasses()) {
    if (!g.exists(FixedArray<int64, 3>{})) continue;
    const size_t n = g.letters.size();
    for (int64 i = 1; i <= countOf(g.letters[0]); ++i)
      for (int64 j = 1; j <= (n > 1 ? countOf(g.letters[1]) : 1); ++j)
        for (int64 k = 1; k <= (n > 2 ? countOf(g.letters[2]) : 1); ++k) {
          FixedArray<int64, 3> s;
          s(1) = i, s(2) = n > 1 ? j : 0, s(3) = n > 2 ? k : 0;
          bool distinct = true;  // like species of one parameter are different species
          for (size_t x = 0; x < n; ++x)
            for (size_t y = x + 1; y < n; ++y)
              if (g.letters[x] == g.letters[y] && s(static_cast<int64>(x + 1)) == s(static_cast<int64>(y + 1)))
                distinct = false;
          if (distinct && on(rng)) setParam(g, s, 0.001Q * static_cast<real16>(rng() % 1000 + 1));
        }
  }
  return nPairs;
}

//! Every element of every parameter-value array and mask that exists, flattened with its name.
struct Snapshot {
  std::vector<std::pair<std::string, std::vector<real16>>> values;
  std::vector<std::pair<std::string, std::vector<bool>>> masks;
};

//! Addresses of every element of every created parameter-value (real) array, alpha and omega
//! included, and of every mask, each with its array's name.
struct ArrayRef {
  std::string name;
  real16* data;
  int64 size;
};
struct MaskRef {
  std::string name;
  bool* data;
  int64 size;
};
std::vector<ArrayRef> valueArrays();
std::vector<MaskRef> maskArrays();

inline Snapshot snapshot() {
  Snapshot s;
  for (const ArrayRef& a : valueArrays()) s.values.push_back({a.name, std::vector<real16>(a.data, a.data + a.size)});
  for (const MaskRef& m : maskArrays()) s.masks.push_back({m.name, std::vector<bool>(m.data, m.data + m.size)});
  return s;
}

} // namespace SensTest

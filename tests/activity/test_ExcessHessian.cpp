// The molality Hessian of Gex/RT in double against binary128 central differences of the model's
// own ln(gamma), on the mixture in which every interaction class is non-zero, over a seeded
// family of compositions from dilute to concentrated.
#include <random>

#include "activity/ActCoeffCalcs_routines.hpp"
#include "activity/ExcessHessian_routines.hpp"
#include "activity/Tessel_routines.hpp"
#include "support/TestSupport.hpp"
#include "MixtureFixture.hpp"

using ActivityFixture::Composition;
namespace EH = ExcessHessian_routines;

namespace {

constexpr int64 kNs = 9;  // 3 cations, 3 anions, 3 neutrals

//! ln(gamma) of every species in the combined index, binary128.
void lnGamma(Composition& s, real16 T, Array1<real16>& out) {
  real16 phi = 0, lnAw = 0, gex = 0;
  const int64 one = 1, zero = 0;
  ActCoeffCalcs_routines::CalcActCoeffs(T, 1.0Q, s.mCat, s.mAn, s.mNeut, s.lnCat, s.lnAn, s.lnNeut, phi, lnAw, gex,
                                        s.iCat, s.iAn, s.iNeut, one, one, zero, s.userI, s.userR);
  for (int64 i = 1; i <= 3; ++i)
    out(EH::CationIndex(i)) = s.lnCat(i), out(EH::AnionIndex(i)) = s.lnAn(i), out(EH::NeutralIndex(i)) = s.lnNeut(i);
}

real16& molality(Composition& s, int64 k) {
  return k <= 3 ? s.mCat(k) : k <= 6 ? s.mAn(k - 3) : s.mNeut(k - 6);
}

//! The double Hessian at the composition, after the double model's evaluation there.
void excessHessian(const Composition& s, real16 T, Array2<double>& Hm) {
  Array1<double> mc, ma, mn, lc, la, ln;
  for (Array1<double>* a : {&mc, &ma, &mn, &lc, &la, &ln}) a->allocate(3);
  for (int64 i = 1; i <= 3; ++i) mc(i) = double(s.mCat(i)), ma(i) = double(s.mAn(i)), mn(i) = double(s.mNeut(i));
  double phi = 0, lnAw = 0;
  const int64 one = 1;
  ActCoeffCalcs_routines::CalcActCoeffs(T, 1.0Q, mc, ma, mn, lc, la, ln, phi, lnAw, s.iCat, s.iAn, s.iNeut, one, one,
                                        s.userI, s.userR);
  EH::CalcExcessHessian(mc, ma, mn, Hm);
}

//! d ln(gamma_i)/dm_j by central differences in binary128, step 1e-10 of the molality.
void differences(Composition s, real16 T, Array2<real16>& D) {
  Array1<real16> gp, gm;
  gp.allocate(kNs), gm.allocate(kNs);
  for (int64 j = 1; j <= kNs; ++j) {
    real16& m = molality(s, j);
    const real16 m0 = m, h = m0 * 1e-10Q;
    m = m0 + h;
    lnGamma(s, T, gp);
    m = m0 - h;
    lnGamma(s, T, gm);
    m = m0;
    for (int64 i = 1; i <= kNs; ++i) D(i, j) = (gp(i) - gm(i)) / (2 * h);
  }
}

struct Worst {
  real16 err = 0;  // largest |H - D| / (|D| + 1e-3 max|D|)
  int64 i = 0, j = 0;
};

Worst compare(const Array2<double>& Hm, const Array2<real16>& D) {
  real16 big = 0;
  for (int64 j = 1; j <= kNs; ++j)
    for (int64 i = 1; i <= kNs; ++i) big = max(big, abs(D(i, j)));
  Worst w;
  for (int64 j = 1; j <= kNs; ++j)
    for (int64 i = 1; i <= kNs; ++i) {
      const real16 e = abs(real16(Hm(i, j)) - D(i, j)) / (abs(D(i, j)) + 1e-3Q * big);
      if (e > w.err) w = {e, i, j};
    }
  return w;
}

} // namespace

// The mixture's composition scaled by factors from 1e-2 to 6 and each molality moved by up to a
// factor e^1.5 either way, at temperatures across the range of the models.
TEST(ExcessHessian, MatchesBinary128DifferencesOfLnGammaOverASeededFamily) {
  MixtureFixture::SetMixture();
  std::mt19937_64 rng(36001u);
  std::uniform_real_distribution<double> u(0, 1);
  Array2<double> Hm;
  Array2<real16> D;
  Hm.allocate(kNs, kNs), D.allocate(kNs, kNs);
  for (int k = 0; k < 40; ++k) {
    Composition s = MixtureFixture::MixtureComposition();
    const real16 scale = real16(std::exp(std::log(1e-2) + u(rng) * (std::log(6.0) - std::log(1e-2))));
    for (int64 j = 1; j <= kNs; ++j) molality(s, j) *= scale * real16(std::exp(3 * u(rng) - 1.5));
    const real16 T = real16(273.15 + 50 * u(rng));
    SCOPED_TRACE("composition " + std::to_string(k));
    excessHessian(s, T, Hm);
    differences(s, T, D);
    for (int64 j = 1; j <= kNs; ++j)
      for (int64 i = 1; i < j; ++i) EXPECT_EQ(Hm(i, j), Hm(j, i)) << i << "," << j;
    const Worst w = compare(Hm, D);
    EXPECT_LE(w.err, 1e-13Q) << "entry " << w.i << "," << w.j << ": " << Hm(w.i, w.j) << " against "
                             << TestSupport::show(D(w.i, w.j));
  }
}

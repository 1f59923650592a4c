// ExcessHessian_routines.cpp
// Gex/RT is a sum of terms coef(I) x monomial(m), with I = sum z^2 m / 2 and, for the C terms, one
// more factor Z = sum |z| m. With q_i = dI/dm_i its Hessian is
//   sum coef P_ij + q_i v_j + v_i q_j + s q_i q_j,   v = sum coef' grad P,  s = sum coef'' P,
// so every term adds O(1) entries and the I-dependence three vectors: O(n^2) in all.
#include "activity/ExcessHessian_routines.hpp"

#include <cmath>

#include "activity/FUNCTIONOBJECTS_RELATED.hpp"
#include "activity/Tessel_routines.hpp"
#include "species/ParamArrays_routines.hpp"
#include "species/Tessel_related.hpp"

namespace ExcessHessian_routines {

using namespace Tessel_related;
using namespace ParamArrays_routines;
namespace FO = FUNCTIONOBJECTS_RELATED;
using Core = Tessel_routines::Core<double>;

int64 AnionIndex(int64 a) { return NC + a; }
int64 NeutralIndex(int64 n) { return NC + NA + n; }

namespace {

//! A function of I with its first and second derivatives.
struct Jet {
  double f = 0, f1 = 0, f2 = 0;
  //! Adds c b, term by term.
  void addScaled(double c, const Jet& b) { f += c * b.f, f1 += c * b.f1, f2 += c * b.f2; }
};

//! From x phi'(x) and x^2 phi''(x) - x phi'(x) of phi(x), x = alpha sqrt(I), to d/dI and d^2/dI^2.
Jet ofRootI(double f, double xf1, double x2f2mxf1, double I) { return {f, xf1 / (2 * I), x2f2mxf1 / (4 * I * I)}; }

//! Below this argument the closed forms of g and h lose digits to cancellation (as 1e-16/x^3 in
//! their second derivatives): their series serve instead.
constexpr double SeriesBelow = 0.5;
constexpr int SeriesTerms = 20;

//! phi, x phi' and x^2 phi'' - x phi' of phi(x) = sum c_k x^k, c_k = coef(k).
template <typename Coef>
Jet series(double x, double I, Coef coef) {
  double f = 0, xf1 = 0, x2 = 0, xk = 1;
  for (int k = 0; k < SeriesTerms; ++k, xk *= x) {
    const double t = coef(k) * xk;
    f += t, xf1 += k * t, x2 += (k * (k - 2)) * t;
  }
  return ofRootI(f, xf1, x2, I);
}

//! g(x) = 2 (1 - (1 + x) e^-x) / x^2 at x = alpha sqrt(I), as the model forms it; its series
//! sum 2 (-1)^k (k + 1) / (k + 2)! x^k near 0.
Jet gJet(double alpha, double rootI, double I) {
  const double x = alpha * rootI;
  if (x < SeriesBelow) {
    double c = 1;  // c_0; c_k / c_(k-1) = -(k + 1) / (k (k + 2))
    int last = 0;
    return series(x, I, [&c, &last](int k) {
      for (; last < k; ++last) c *= -static_cast<double>(last + 2) / ((last + 1) * (last + 3));
      return c;
    });
  }
  const double e = std::exp(-x);
  const double g = 2 * (1 - (1 + x) * e) / (x * x);
  const double xg1 = 2 * e - 2 * g;  // x g'; x^2 g'' = -2 x e - 3 x g'
  return ofRootI(g, xg1, -2 * x * e - 4 * xg1, I);
}

//! h(x) = (6 - (6 + 6x + 3x^2 + x^3) e^-x) / x^4 of C1; near 0 its series, the coefficient of
//! x^k that of x^(k+4) in the numerator: -(-1)^n (6 - 6n + 3n(n-1) - n(n-1)(n-2)) / n!, n = k + 4.
Jet hJet(double omega, double rootI, double I) {
  const double x = omega * rootI;
  if (x < SeriesBelow) {
    double rf = 1.0 / 24;  // 1/n!
    int last = 4;
    return series(x, I, [&rf, &last](int k) {
      const int n = k + 4;
      for (; last < n; ++last) rf /= last + 1;
      const double poly = 6 - 6.0 * n + 3.0 * n * (n - 1) - static_cast<double>(n) * (n - 1) * (n - 2);
      return (n % 2 == 0 ? -1 : 1) * poly * rf;
    });
  }
  const double e = std::exp(-x);
  const double x2 = x * x, x3 = x * x2, x4 = x * x3;
  const double h = (6 - (6 + 6 * x + 3 * x2 + x3) * e) / x4;
  const double xh1 = e - 4 * h;  // x h'; x^2 h'' = -x e - 5 x h'
  return ofRootI(h, xh1, -x * e - 6 * xh1, I);
}

//! Pitzer's J(x) = x / (4 + 4.581 x^-0.7237 exp(-0.012 x^0.528)) at x = k sqrt(I), as a jet in I.
Jet jJet(double x, double I) {
  constexpr double a = static_cast<double>(0.7237Q), b = static_cast<double>(0.528Q);
  const double xp = static_cast<double>(0.012Q) * std::pow(x, b);
  const double A = (static_cast<double>(4.581Q) * std::pow(x, -a)) * std::exp(-xp);
  const double D = 4 + A, u = a + b * xp, N = D + A * u;
  const double xJ1 = x * N / (D * D);
  const double x2J2 = x * A * (-u - u * u + b * b * xp) / (D * D) + 2 * x * N * A * u / (D * D * D);
  return ofRootI(x / D, xJ1, x2J2 - xJ1, I);
}

//! E-theta of charges z1 != z2 with its I-derivatives: z1 z2 / (8 I) (2 J12 - J11 - J22).
Jet eThetaJet(int64 z1, int64 z2, double rootI, double I) {
  const double scale = (6 * Core::Aphi) * rootI;
  const Jet j12 = jJet(static_cast<double>(z1 * z2) * scale, I);
  const Jet j11 = jJet(static_cast<double>(z1 * z1) * scale, I);
  const Jet j22 = jJet(static_cast<double>(z2 * z2) * scale, I);
  const double K = 2 * j12.f - j11.f - j22.f, K1 = 2 * j12.f1 - j11.f1 - j22.f1, K2 = 2 * j12.f2 - j11.f2 - j22.f2;
  const double c = static_cast<double>(z1 * z2) / 8, r = 1 / I;
  return {c * K * r, c * (K1 - K * r) * r, c * (K2 - 2 * (K1 - K * r) * r) * r};
}

//! The Debye-Hueckel term of Gex/RT, -(4 Aphi / b) I ln(1 + b sqrt(I)), b = 1.2.
Jet dhJet(double rootI, double I) {
  const double A = Core::Aphi, b = static_cast<double>(1.2Q);
  const double D = 1 + b * rootI, L = std::log(D);
  return {-(4 * A / b) * I * L, -(4 * A / b) * L - 2 * A * rootI / D, -(A / rootI) * (2 / D + 1 / (D * D))};
}

//! Work of a call, made on the first call of a system size.
struct Work {
  Array1<double> m, q, az, v, w, w1;
  //! Jets of the distinct values of a function object.
  Array1<double> f, f1, f2;
  Array2<double> eTheta, eTheta1, eTheta2;
};
Work work;

//! Jets of g (or h) at the distinct values of an object (their double copies), from position
//! k0 + 1 of the work.
template <typename JetOf>
void objectJets(const FO::COEFFPAIRSPECIESDESCR& obj, const Array1<double>& values, int64 k0, double rootI, double I,
                JetOf jetOf) {
  for (int64 k = 1; k <= obj.nValues; ++k) {
    const Jet j = jetOf(values(k), rootI, I);
    work.f(k0 + k) = j.f, work.f1(k0 + k) = j.f1, work.f2(k0 + k) = j.f2;
  }
}

} // namespace

void CalcExcessHessian(const Array1<double>& mCat, const Array1<double>& mAn, const Array1<double>& mNeut,
                       Array2<double>& Hm) {
  const int64 iA = NC, iN = NC + NA, ns = NC + NA + NN;
  const Tessel_routines::DoubleInputs& values = Tessel_routines::DoubleCopies;
  Work& k = work;
  ensureExtent(k.m, ns), ensureExtent(k.q, ns), ensureExtent(k.az, ns), ensureExtent(k.v, ns), ensureExtent(k.w, ns), ensureExtent(k.w1, ns);
  Array1<double>&m = k.m, &q = k.q, &az = k.az, &v = k.v;
  for (int64 c = 1; c <= NC; ++c) {
    m(c) = mCat(c) > 0 ? mCat(c) : 0;
    q(c) = Core::CatCHRGSqr(c) / 2, az(c) = Core::CatCHRG(c);
  }
  for (int64 a = 1; a <= NA; ++a) {
    m(iA + a) = mAn(a) > 0 ? mAn(a) : 0;
    q(iA + a) = Core::AnCHRGSqr(a) / 2, az(iA + a) = Core::AnCHRG(a);
  }
  for (int64 n = 1; n <= NN; ++n) m(iN + n) = mNeut(n) > 0 ? mNeut(n) : 0, q(iN + n) = 0, az(iN + n) = 0;
  double I = 0, Z = 0;
  for (int64 i = 1; i <= iN; ++i) I += q(i) * m(i), Z += az(i) * m(i);
  const bool lI = I > 0;
  const double rootI = lI ? std::sqrt(I) : 0;

  for (int64 j = 1; j <= ns; ++j)
    for (int64 i = 1; i <= ns; ++i) Hm(i, j) = 0;
  for (int64 i = 1; i <= ns; ++i) v(i) = 0;
  double s = 0;

  auto addSym = [&Hm](int64 i, int64 j, double h) {
    Hm(i, j) += h;
    if (i != j) Hm(j, i) += h;
  };
  // coef(I) m_i m_j, i != j
  auto pair = [&](int64 i, int64 j, const Jet& F) {
    addSym(i, j, F.f);
    v(i) += F.f1 * m(j), v(j) += F.f1 * m(i);
    s += F.f2 * (m(i) * m(j));
  };
  // c m_i m_j m_l, all different
  auto cubic = [&](int64 i, int64 j, int64 l, double c) {
    addSym(i, j, c * m(l)), addSym(i, l, c * m(j)), addSym(j, l, c * m(i));
  };
  // c m_i^2 m_j, i != j
  auto squareTimes = [&](int64 i, int64 j, double c) {
    Hm(i, i) += 2 * c * m(j);
    addSym(i, j, 2 * c * m(i));
  };

  if (IonsPresent) {
    if (lI) s += dhJet(rootI, I).f2;
    // Jets of the distinct alphas and omegas: Alpha_Obj from 0, then Alpha2_Obj, then Omega_Obj.
    const int64 k2 = FO::Alpha_Obj.nValues, k3 = k2 + FO::Alpha2_Obj.nValues;
    ensureExtent(k.f, k3 + FO::Omega_Obj.nValues), ensureExtent(k.f1, k3 + FO::Omega_Obj.nValues),
        ensureExtent(k.f2, k3 + FO::Omega_Obj.nValues);
    if (lI) {
      objectJets(FO::Alpha_Obj, values.AlphaValues, 0, rootI, I, gJet);
      objectJets(FO::Alpha2_Obj, values.Alpha2Values, k2, rootI, I, gJet);
      objectJets(FO::Omega_Obj, values.OmegaValues, k3, rootI, I, hJet);
    }
    auto jetAt = [&k](int64 pos) { return Jet{k.f(pos), k.f1(pos), k.f2(pos)}; };
    // The C terms, Z W with W = sum m_c m_a C(I): W, its gradient w at fixed I, and their I-derivatives.
    double W1 = 0, W2 = 0;
    for (int64 i = 1; i <= ns; ++i) k.w(i) = 0, k.w1(i) = 0;
    for (int64 c = 1; c <= NC; ++c)
      for (int64 a = 1; a <= NA; ++a) {
        const int64 ia = iA + a;
        Jet F, C;
        if (BC_std_NonZero_ca(c, a)) {
          F.f = 2 * Core::Beta0_ca(c, a);
          C.f = Core::C0_ca(c, a);
          const int64 kv = FO::Alpha_Obj.iValue(c, a);
          if (lI && kv != 0) F.addScaled(2 * Core::Beta1_ca(c, a), jetAt(kv));
        }
        if (Beta2_NonZero_ca(c, a)) {
          const int64 kv = FO::Alpha2_Obj.iValue(c, a);
          if (lI && kv != 0) F.addScaled(2 * Core::Beta2_ca(c, a), jetAt(k2 + kv));
        }
        if (C1_NonZero_ca(c, a)) {
          const int64 kv = FO::Omega_Obj.iValue(c, a);
          if (lI && kv != 0) C.addScaled(4 * Core::C1_ca(c, a), jetAt(k3 + kv));
        }
        pair(c, ia, F);
        addSym(c, ia, Z * C.f);
        k.w(c) += C.f * m(ia), k.w(ia) += C.f * m(c);
        k.w1(c) += C.f1 * m(ia), k.w1(ia) += C.f1 * m(c);
        const double P = m(c) * m(ia);
        W1 += C.f1 * P, W2 += C.f2 * P;
      }
    // d^2 (Z W): |z| w^T + w |z|^T at fixed I; Z w1 + |z| W1 and Z W2 through I.
    for (int64 j = 1; j <= iN; ++j)
      for (int64 i = 1; i <= iN; ++i) Hm(i, j) += az(i) * k.w(j) + k.w(i) * az(j);
    for (int64 i = 1; i <= iN; ++i) v(i) += az(i) * W1 + Z * k.w1(i);
    s += Z * W2;

    // E-theta of every pair of unlike charge magnitudes.
    const int64 maxZ = Tessel_routines::maxZ;
    ensureSquare(k.eTheta, maxZ), ensureSquare(k.eTheta1, maxZ), ensureSquare(k.eTheta2, maxZ);
    if (lI)
      for (int64 z1 = 1; z1 <= maxZ - 1; ++z1)
        for (int64 z2 = z1 + 1; z2 <= maxZ; ++z2) {
          const Jet e = eThetaJet(z1, z2, rootI, I);
          k.eTheta(z1, z2) = k.eTheta(z2, z1) = e.f;
          k.eTheta1(z1, z2) = k.eTheta1(z2, z1) = e.f1;
          k.eTheta2(z1, z2) = k.eTheta2(z2, z1) = e.f2;
        }
    // Like-charge pairs: 2 (theta + E-theta + theta_S g), psi.
    auto likePairs = [&](int64 nSp, int64 off, const FixedArray<int64, NCmax>* zc, const FixedArray<int64, NAmax>* za,
                         const Array2<double>& theta, const Array2<bool>& thetaMask, bool lSym,
                         const Array2<double>& thetaS, const Array2<bool>& thetaSMask,
                         const FO::COEFFPAIRSPECIESDESCR& alphaObj, const Array1<double>& alphas, int64 nOther,
                         int64 offOther,
                         const Array3<double>& psi, const Array3<bool>& psiMask) {
      for (int64 i = 1; i <= nSp - 1; ++i)
        for (int64 j = i + 1; j <= nSp; ++j) {
          Jet F;
          if (thetaMask(i, j)) F.f = 2 * theta(i, j);
          const int64 zi = zc ? (*zc)(i) : (*za)(i), zj = zc ? (*zc)(j) : (*za)(j);
          if (lI && zi != zj) {
            F.f += 2 * k.eTheta(zi, zj), F.f1 += 2 * k.eTheta1(zi, zj), F.f2 += 2 * k.eTheta2(zi, zj);
          }
          if (lSym && lI && thetaSMask(i, j)) {
            const int64 kv = alphaObj.iValue(i, j);
            if (kv != 0) F.addScaled(2 * thetaS(i, j), gJet(alphas(kv), rootI, I));
          }
          pair(off + i, off + j, F);
          for (int64 o = 1; o <= nOther; ++o)
            if (psiMask(i, j, o)) cubic(off + i, off + j, offOther + o, psi(i, j, o));
        }
    };
    const bool lSymCC = SymmetricalMixTerms && !Theta_S_cc_AllZero_cc;
    const bool lSymAA = SymmetricalMixTerms && !Theta_S_aa_AllZero_aa;
    likePairs(NC, 0, &Tessel_routines::iCatCHRG, nullptr, Core::Theta_cc, Theta_NonZero_cc, lSymCC, Core::Theta_S_cc,
              Theta_S_cc_NonZero_cc, FO::Alpha_cc_Obj, values.AlphaValues_cc, NA, iA, Core::Psi_cca, Psi_NonZero_cca);
    likePairs(NA, iA, nullptr, &Tessel_routines::iAnCHRG, Core::Theta_aa, Theta_NonZero_aa, lSymAA, Core::Theta_S_aa,
              Theta_S_aa_NonZero_aa, FO::Alpha_aa_Obj, values.AlphaValues_aa, NC, 0, Core::Psi_aac, Psi_NonZero_aac);
  }

  if (NeutralsPresent) {
    if (!Lambda_AllZero_n2)
      for (int64 n = 1; n <= NN; ++n)
        if (Lambda_NonZero_n2(n)) Hm(iN + n, iN + n) += 2 * Core::Lambda_n2(n);
    if (!Lambda_AllZero_nn)
      for (int64 i = 1; i <= NN - 1; ++i)
        for (int64 j = i + 1; j <= NN; ++j)
          if (Lambda_NonZero_nn(i, j)) addSym(iN + i, iN + j, 2 * Core::Lambda_nn(i, j));
    if (!Mu_AllZero_n3)
      for (int64 n = 1; n <= NN; ++n)
        if (Mu_NonZero_n3(n)) Hm(iN + n, iN + n) += 6 * Core::Mu__n3(n) * m(iN + n);
    // m^2 lambda* g(alpha sqrt(m)) has the second derivative lambda* e^-x (2 - x/2).
    if (ExtendedBinaryParams && !LambdaStar_AllZero_n2)
      for (int64 n = 1; n <= NN; ++n) {
        const int64 kv = FO::Alpha_n2_Obj.iValue(n);
        if (!LambdaStar_NonZero_n2(n) || kv == 0 || !(m(iN + n) > 0)) continue;
        const double x = values.AlphaValues_n2(kv) * std::sqrt(m(iN + n));
        Hm(iN + n, iN + n) += Core::LambdaStar_n2(n) * (std::exp(-x) * (2 - x / 2));
      }
    if (ExtendedTernaryParams) {
      if (!Mu_AllZero_n2n)
        for (int64 i = 1; i <= NN; ++i)
          for (int64 j = 1; j <= NN; ++j)
            if (j != i && Mu_NonZero_n2n(i, j)) squareTimes(iN + i, iN + j, 3 * Core::Mu_n2n(i, j));
      if (!Mu_AllZero_nnn)
        for (int64 i = 1; i <= NN - 2; ++i)
          for (int64 j = i + 1; j <= NN - 1; ++j)
            for (int64 l = j + 1; l <= NN; ++l)
              if (Mu_NonZero_nnn(i, j, l)) cubic(iN + i, iN + j, iN + l, 6 * Core::Mu_nnn(i, j, l));
    }
  }

  if (IonsPresent && NeutralsPresent) {
    for (int64 n = 1; n <= NN; ++n) {
      const int64 in = iN + n;
      if (!Lambda_AllZero_nc)
        for (int64 c = 1; c <= NC; ++c)
          if (Lambda_NonZero_nc(n, c)) addSym(in, c, 2 * Core::Lambda_nc(n, c));
      if (!Lambda_AllZero_na)
        for (int64 a = 1; a <= NA; ++a)
          if (Lambda_NonZero_na(n, a)) addSym(in, iA + a, 2 * Core::Lambda_na(n, a));
      if (!Eta_AllZero_nca)
        for (int64 c = 1; c <= NC; ++c)
          for (int64 a = 1; a <= NA; ++a)
            if (Eta_NonZero_nca(n, c, a)) cubic(in, c, iA + a, Core::Eta_nca(n, c, a));
      if (ExtendedBinaryParams && lI) {
        auto star = [&](const FO::COEFFPAIRSPECIESDESCR& obj, const Array1<double>& alphas, int64 i, int64 idx,
                        double lambda) {
          const int64 kv = obj.iValue(n, i);
          if (kv == 0) return;
          Jet g = gJet(alphas(kv), rootI, I);
          g.f *= 2 * lambda, g.f1 *= 2 * lambda, g.f2 *= 2 * lambda;
          pair(in, idx, g);
        };
        if (!LambdaStar_AllZero_nc)
          for (int64 c = 1; c <= NC; ++c)
            if (LambdaStar_NonZero_nc(n, c)) star(FO::Alpha_nc_Obj, values.AlphaValues_nc, c, c, Core::LambdaStar_nc(n, c));
        if (!LambdaStar_AllZero_na)
          for (int64 a = 1; a <= NA; ++a)
            if (LambdaStar_NonZero_na(n, a)) star(FO::Alpha_na_Obj, values.AlphaValues_na, a, iA + a, Core::LambdaStar_na(n, a));
      }
      if (!ExtendedTernaryParams) continue;
      if (!Mu_AllZero_n2c)
        for (int64 c = 1; c <= NC; ++c)
          if (Mu_NonZero_n2c(n, c)) squareTimes(in, c, 3 * Core::Mu_n2c(n, c));
      if (!Mu_AllZero_n2a)
        for (int64 a = 1; a <= NA; ++a)
          if (Mu_NonZero_n2a(n, a)) squareTimes(in, iA + a, 3 * Core::Mu_n2a(n, a));
      if (!Mu_AllZero_nnc)
        for (int64 j = n + 1; j <= NN; ++j)
          for (int64 c = 1; c <= NC; ++c)
            if (Mu_NonZero_nnc(n, j, c)) cubic(in, iN + j, c, 6 * Core::Mu_nnc(n, j, c));
      if (!Mu_AllZero_nna)
        for (int64 j = n + 1; j <= NN; ++j)
          for (int64 a = 1; a <= NA; ++a)
            if (Mu_NonZero_nna(n, j, a)) cubic(in, iN + j, iA + a, 6 * Core::Mu_nna(n, j, a));
      if (!Nu_AllZero_nc2)
        for (int64 c = 1; c <= NC; ++c)
          if (Nu_NonZero_nc2(n, c)) squareTimes(c, in, Core::Nu_nc2(n, c) / 2);
      if (!Nu_AllZero_na2)
        for (int64 a = 1; a <= NA; ++a)
          if (Nu_NonZero_na2(n, a)) squareTimes(iA + a, in, Core::Nu_na2(n, a) / 2);
      if (!Nu_AllZero_ncc)
        for (int64 i = 1; i <= NC - 1; ++i)
          for (int64 j = i + 1; j <= NC; ++j)
            if (Nu_NonZero_ncc(n, i, j)) cubic(i, j, in, Core::Nu_ncc(n, i, j));
      if (!Nu_AllZero_naa)
        for (int64 i = 1; i <= NA - 1; ++i)
          for (int64 j = i + 1; j <= NA; ++j)
            if (Nu_NonZero_naa(n, i, j)) cubic(iA + i, iA + j, in, Core::Nu_naa(n, i, j));
    }
  }

  // The I-dependence: q v^T + v q^T + s q q^T (q is 0 for the neutrals).
  for (int64 j = 1; j <= iN; ++j)
    for (int64 i = 1; i <= iN; ++i) Hm(i, j) += q(i) * v(j) + v(i) * q(j) + s * q(i) * q(j);
  for (int64 n = iN + 1; n <= ns; ++n)
    for (int64 i = 1; i <= iN; ++i) {
      Hm(i, n) += q(i) * v(n);
      Hm(n, i) += v(n) * q(i);
    }
}

} // namespace ExcessHessian_routines

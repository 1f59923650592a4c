// DenseLinearAlgebra.hpp
// Dense linear algebra of the optimiser, templated on the scalar (double or real16): Householder
// QR with optional column pivoting, Cholesky and modified Cholesky factors, triangular solves.
// Every routine works on the leading part of 1-based column-major arrays that the caller sized
// once, and allocates nothing.
#pragma once
#include <cmath>
#include <limits>

#include "core/Array.hpp"
#include "core/QuadArith.hpp"
#include "core/Real.hpp"

namespace DenseLinearAlgebra {

// Scalar functions that read the same for double and real16 in templated code.
inline double Sqrt(double x) { return std::sqrt(x); }
inline real16 Sqrt(real16 x) { return sqrtq(x); }
inline double Exp(double x) { return std::exp(x); }
inline real16 Exp(real16 x) { return expq(x); }
inline double Log(double x) { return std::log(x); }
inline real16 Log(real16 x) { return logq(x); }
inline double Pow(double x, double y) { return std::pow(x, y); }
inline real16 Pow(real16 x, real16 y) { return powq(x, y); }
template <typename T> inline T Abs(T x) { return x < 0 ? -x : x; }
template <typename T> inline T Max(T a, T b) { return a > b ? a : b; }
template <typename T> inline T Min(T a, T b) { return a < b ? a : b; }
template <typename T> inline bool IsFinite(T x) { return x - x == 0; }
// Products and sums of the loops: for real16 through QuadArith (inline, bit for bit the
// operators' results), the library operators costing a call and exception bookkeeping each.
inline double Mul(double a, double b) { return a * b; }
inline real16 Mul(real16 a, real16 b) { return QuadArith::mul(a, b); }
inline double Add(double a, double b) { return a + b; }
inline real16 Add(real16 a, real16 b) { return QuadArith::add(a, b); }
//! Conversions between the scalars, for real16 through QuadArith (bit for bit the casts).
inline double ToDouble(double x) { return x; }
inline double ToDouble(real16 x) { return QuadArith::toDouble(x); }
template <typename T> inline T FromDouble(double d);
template <> inline double FromDouble<double>(double d) { return d; }
template <> inline real16 FromDouble<real16>(double d) { return QuadArith::fromDouble(d); }
//! s + a b and s - a b, each product rounded before the sum, as the operators round them.
template <typename T> inline T MulAdd(T s, T a, T b) { return Add(s, Mul(a, b)); }
template <typename T> inline T MulSub(T s, T a, T b) { return Add(s, -Mul(a, b)); }

//! Spacing of the scalar's numbers just above 1 (2**-52 for double, 2**-112 for real16).
template <typename T> constexpr T Epsilon();
template <> constexpr double Epsilon<double>() { return std::numeric_limits<double>::epsilon(); }
template <> constexpr real16 Epsilon<real16>() { return Real::Epsilon; }

//! Householder QR of A(1:m, 1:n): A P = Q R. R is left in the upper triangle, the reflectors
//! below it (first element 1 implied), their factors in tau(1:min(m,n)).
//!   pivot  in   true: column pivoting by largest remaining norm (rank-revealing)
//!   perm   out  perm(k) = original column now in position k, 1..n
//!   work   -    at least n elements
template <typename T>
void householderQR(Array2<T>& A, int64 m, int64 n, Array1<T>& tau, Array1<int64>& perm, bool pivot,
                   Array1<T>& work) {
  const int64 kMax = m < n ? m : n;
  for (int64 j = 1; j <= n; ++j) perm(j) = j;
  for (int64 k = 1; k <= kMax; ++k) {
    if (pivot) {
      // Norms are recomputed rather than downdated: cancellation in a downdate would hide the
      // rounding-level columns that mark dependent rows.
      int64 best = k;
      T bestNorm = -1;
      for (int64 j = k; j <= n; ++j) {
        T s = 0;
        for (int64 i = k; i <= m; ++i) s = MulAdd(s, A(i, j), A(i, j));
        work(j) = s;
        if (s > bestNorm) { bestNorm = s; best = j; }
      }
      if (best != k) {
        for (int64 i = 1; i <= m; ++i) { T t = A(i, k); A(i, k) = A(i, best); A(i, best) = t; }
        int64 t = perm(k); perm(k) = perm(best); perm(best) = t;
      }
    }
    // Reflector that maps A(k:m, k) onto a multiple of the first unit vector.
    T scale = 0;
    for (int64 i = k; i <= m; ++i) scale = Max(scale, Abs(A(i, k)));
    T sigma = 0;
    if (scale > 0)
      for (int64 i = k + 1; i <= m; ++i) { T t = A(i, k) / scale; sigma = MulAdd(sigma, t, t); }
    if (scale == 0 || sigma == 0) {
      tau(k) = 0;
      continue;
    }
    const T alpha = A(k, k);
    const T a = alpha / scale;
    T beta = scale * Sqrt(a * a + sigma);
    if (alpha > 0) beta = -beta;
    tau(k) = (beta - alpha) / beta;
    const T f = 1 / (alpha - beta);
    for (int64 i = k + 1; i <= m; ++i) A(i, k) *= f;
    A(k, k) = beta;
    for (int64 j = k + 1; j <= n; ++j) {
      T s = A(k, j);
      for (int64 i = k + 1; i <= m; ++i) s = MulAdd(s, A(i, k), A(i, j));
      s *= tau(k);
      A(k, j) = Add(A(k, j), -s);
      for (int64 i = k + 1; i <= m; ++i) A(i, j) = MulSub(A(i, j), s, A(i, k));
    }
  }
}

//! Number of leading diagonal elements of R with |R(k,k)| > tol * |R(1,1)|.
template <typename T>
int64 qrRank(const Array2<T>& A, int64 m, int64 n, T tol) {
  const int64 kMax = m < n ? m : n;
  if (kMax == 0) return 0;
  const T r11 = Abs(A(1, 1));
  if (r11 == 0) return 0;
  int64 r = 0;
  while (r < kMax && Abs(A(r + 1, r + 1)) > tol * r11) ++r;
  return r;
}

//! b(1:m) := Q^T b with the first k reflectors of householderQR.
template <typename T>
void applyQt(const Array2<T>& A, int64 m, int64 k, const Array1<T>& tau, Array1<T>& b) {
  for (int64 j = 1; j <= k; ++j) {
    if (tau(j) == 0) continue;
    T s = b(j);
    for (int64 i = j + 1; i <= m; ++i) s = MulAdd(s, A(i, j), b(i));
    s *= tau(j);
    b(j) = Add(b(j), -s);
    for (int64 i = j + 1; i <= m; ++i) b(i) = MulSub(b(i), s, A(i, j));
  }
}

//! b(1:m) := Q b with the first k reflectors of householderQR.
template <typename T>
void applyQ(const Array2<T>& A, int64 m, int64 k, const Array1<T>& tau, Array1<T>& b) {
  for (int64 j = k; j >= 1; --j) {
    if (tau(j) == 0) continue;
    T s = b(j);
    for (int64 i = j + 1; i <= m; ++i) s = MulAdd(s, A(i, j), b(i));
    s *= tau(j);
    b(j) = Add(b(j), -s);
    for (int64 i = j + 1; i <= m; ++i) b(i) = MulSub(b(i), s, A(i, j));
  }
}

//! Q(1:m, 1:m) formed explicitly from the first k reflectors of householderQR.
template <typename T>
void formQ(const Array2<T>& A, int64 m, int64 k, const Array1<T>& tau, Array2<T>& Q) {
  for (int64 j = 1; j <= m; ++j)
    for (int64 i = 1; i <= m; ++i) Q(i, j) = i == j ? T(1) : T(0);
  for (int64 r = k; r >= 1; --r) {
    if (tau(r) == 0) continue;
    for (int64 j = r; j <= m; ++j) {
      T s = Q(r, j);
      for (int64 i = r + 1; i <= m; ++i) s = MulAdd(s, A(i, r), Q(i, j));
      s *= tau(r);
      Q(r, j) = Add(Q(r, j), -s);
      for (int64 i = r + 1; i <= m; ++i) Q(i, j) = MulSub(Q(i, j), s, A(i, r));
    }
  }
}

//! Cholesky factor in place: A(1:n,1:n) = R^T R with R upper triangular (the strict lower
//! triangle is cleared). Returns 0, or the column at which A is found not positive definite.
template <typename T>
int64 cholesky(Array2<T>& A, int64 n) {
  for (int64 j = 1; j <= n; ++j) {
    T d = A(j, j);
    for (int64 k = 1; k < j; ++k) d = MulSub(d, A(k, j), A(k, j));
    if (!(d > 0)) return j;
    d = Sqrt(d);
    A(j, j) = d;
    for (int64 i = j + 1; i <= n; ++i) {
      T s = A(j, i);
      for (int64 k = 1; k < j; ++k) s = MulSub(s, A(k, j), A(k, i));
      A(j, i) = s / d;
    }
    for (int64 i = j + 1; i <= n; ++i) A(i, j) = 0;
  }
  return 0;
}

//! Modified Cholesky factor in place, with pivots chosen to bound the growth of the factor:
//! A + E = R^T R with R upper triangular and E >= 0 diagonal, E = 0 when A is safely positive
//! definite. The matrix is equilibrated by its diagonal first, so pivots are judged relative
//! to their own scale. Only the upper triangle of A is read.
//!   d  -   work, at least n elements
//! Returns true when A had to be modified.
template <typename T>
bool modifiedCholesky(Array2<T>& A, int64 n, Array1<T>& d) {
  const T eps = Epsilon<T>();
  // Equilibration s(j) = 1/sqrt|A(j,j)|, held in d until the factor is unscaled.
  T dmax = 0;
  for (int64 j = 1; j <= n; ++j) dmax = Max(dmax, Abs(A(j, j)));
  for (int64 j = 1; j <= n; ++j) {
    const T a = Abs(A(j, j));
    d(j) = dmax > 0 ? 1 / Sqrt(Max(a, dmax * eps)) : T(1);
  }
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= j; ++i) A(i, j) *= d(i) * d(j);
  T gamma = 0, xi = 0;
  for (int64 j = 1; j <= n; ++j) {
    gamma = Max(gamma, Abs(A(j, j)));
    for (int64 i = 1; i < j; ++i) xi = Max(xi, Abs(A(i, j)));
  }
  T beta2 = Max(gamma, eps);
  if (n > 1) beta2 = Max(beta2, xi / Sqrt(T(n * n - 1)));
  const T delta = eps * Max(gamma + xi, T(1));
  bool modified = false;
  // Row-oriented factor R^T R: row j of R from the rows above it.
  for (int64 j = 1; j <= n; ++j) {
    T c = A(j, j);
    for (int64 k = 1; k < j; ++k) c = MulSub(c, A(k, j), A(k, j));
    T theta = 0;
    for (int64 i = j + 1; i <= n; ++i) {
      T s = A(j, i);
      for (int64 k = 1; k < j; ++k) s = MulSub(s, A(k, j), A(k, i));
      A(j, i) = s;
      theta = Max(theta, Abs(s));
    }
    T piv = Max(Abs(c), Max(theta * theta / beta2, delta));
    if (piv != c) modified = true;
    const T r = Sqrt(piv);
    A(j, j) = r;
    for (int64 i = j + 1; i <= n; ++i) A(j, i) /= r;
    for (int64 i = j + 1; i <= n; ++i) A(i, j) = 0;
  }
  // Undo the equilibration: R := R diag(1/s).
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= j; ++i) A(i, j) /= d(j);
  return modified;
}

//! Solves R x = b in place for upper triangular R(1:n, 1:n).
template <typename T>
void solveUpper(const Array2<T>& R, int64 n, Array1<T>& b) {
  for (int64 i = n; i >= 1; --i) {
    T s = b(i);
    for (int64 k = i + 1; k <= n; ++k) s = MulSub(s, R(i, k), b(k));
    b(i) = s / R(i, i);
  }
}

//! Solves R^T x = b in place for upper triangular R(1:n, 1:n).
template <typename T>
void solveUpperTransposed(const Array2<T>& R, int64 n, Array1<T>& b) {
  for (int64 i = 1; i <= n; ++i) {
    T s = b(i);
    for (int64 k = 1; k < i; ++k) s = MulSub(s, R(k, i), b(k));
    b(i) = s / R(i, i);
  }
}

} // namespace DenseLinearAlgebra

// Tests of the dense linear algebra, in double and in binary128.
#include <gtest/gtest.h>

#include "solver/DenseLinearAlgebra.hpp"
#include "support/TestSupport.hpp"

using namespace DenseLinearAlgebra;

namespace {

template <typename T>
class DenseLinearAlgebraTest : public ::testing::Test {};
using Scalars = ::testing::Types<double, real16>;
TYPED_TEST_SUITE(DenseLinearAlgebraTest, Scalars);

template <typename T>
Array2<T> matrix(int64 m, int64 n, std::initializer_list<double> rowMajor) {
  Array2<T> a;
  a.allocate(m, n);
  int64 k = 0;
  for (double v : rowMajor) {
    a(k / n + 1, k % n + 1) = T(v);
    ++k;
  }
  return a;
}

// Column pivoting finds the rank of a matrix whose last column is a combination of two others
// (as the charge row is of the mass-balance rows), and Q R reproduces A P.
TYPED_TEST(DenseLinearAlgebraTest, PivotedQRRevealsRankAndReproducesMatrix) {
  using T = TypeParam;
  const int64 m = 5, n = 4;
  Array2<T> a = matrix<T>(m, n, {1, 0, 2, 1, 0, 1, 1, -1, 1, 1, 0, 0, 2, 0, 1, 2, 0, 3, 1, -3});
  const Array2<T> a0 = a;
  Array1<T> tau, work;
  Array1<int64> perm;
  tau.allocate(n); work.allocate(n); perm.allocate(n);
  householderQR(a, m, n, tau, perm, true, work);
  EXPECT_EQ(qrRank(a, m, n, Pow(Epsilon<T>(), T(2) / 3)), 3);
  Array2<T> q;
  q.allocate(m, m);
  formQ(a, m, n, tau, q);
  const T tol = 100 * Epsilon<T>();
  for (int64 j = 1; j <= n; ++j)
    for (int64 i = 1; i <= m; ++i) {
      T qr = 0;
      for (int64 k = 1; k <= j && k <= m; ++k) qr += q(i, k) * a(k, j);
      EXPECT_ABS_CLOSE(qr, a0(i, perm(j)), tol) << i << "," << j;
      T qtq = 0;
      for (int64 k = 1; k <= m; ++k) qtq += q(k, i) * q(k, j % m + 1);
      EXPECT_ABS_CLOSE(qtq, i == j % m + 1 ? T(1) : T(0), tol);
    }
  // Q^T applied to a column of A gives the column of R.
  Array1<T> b;
  b.allocate(m);
  for (int64 i = 1; i <= m; ++i) b(i) = a0(i, perm(2));
  applyQt(a, m, n, tau, b);
  EXPECT_ABS_CLOSE(b(1), a(1, 2), tol);
  EXPECT_ABS_CLOSE(b(2), a(2, 2), tol);
  for (int64 i = 3; i <= m; ++i) EXPECT_ABS_CLOSE(b(i), 0, tol);
  applyQ(a, m, n, tau, b);
  for (int64 i = 1; i <= m; ++i) EXPECT_ABS_CLOSE(b(i), a0(i, perm(2)), tol);
}

TYPED_TEST(DenseLinearAlgebraTest, CholeskyAndTriangularSolves) {
  using T = TypeParam;
  Array2<T> a = matrix<T>(3, 3, {4, 2, -2, 2, 10, 1, -2, 1, 6});
  const Array2<T> a0 = a;
  ASSERT_EQ(cholesky(a, 3), 0);
  Array1<T> x;
  x.allocate(3);
  x(1) = 1; x(2) = -2; x(3) = 3;
  // Solve A x = b through R^T R and compare with the product.
  Array1<T> b;
  b.allocate(3);
  for (int64 i = 1; i <= 3; ++i) {
    b(i) = 0;
    for (int64 j = 1; j <= 3; ++j) b(i) += a0(i, j) * x(j);
  }
  solveUpperTransposed(a, 3, b);
  solveUpper(a, 3, b);
  for (int64 i = 1; i <= 3; ++i) EXPECT_ABS_CLOSE(b(i), x(i), 100 * Epsilon<T>());
  Array2<T> indefinite = matrix<T>(2, 2, {1, 2, 2, 1});
  EXPECT_EQ(cholesky(indefinite, 2), 2);
}

// The modified factor leaves a safely definite matrix alone, makes an indefinite one definite
// by a diagonal change only, and keeps relative accuracy on a badly scaled one.
TYPED_TEST(DenseLinearAlgebraTest, ModifiedCholesky) {
  using T = TypeParam;
  Array1<T> d;
  d.allocate(3);
  auto product = [](const Array2<T>& r, int64 i, int64 j) {
    T s = 0;
    for (int64 k = 1; k <= (i < j ? i : j); ++k) s += r(k, i) * r(k, j);
    return s;
  };
  {
    Array2<T> a = matrix<T>(3, 3, {4, 2, -2, 2, 10, 1, -2, 1, 6});
    Array2<T> c = a;
    EXPECT_FALSE(modifiedCholesky(a, 3, d));
    ASSERT_EQ(cholesky(c, 3), 0);
    for (int64 j = 1; j <= 3; ++j)
      for (int64 i = 1; i <= j; ++i) EXPECT_REL_CLOSE(a(i, j), c(i, j), 100 * Epsilon<T>());
  }
  {
    const Array2<T> a0 = matrix<T>(3, 3, {1, 2, 0, 2, 1, 0, 0, 0, -3});
    Array2<T> a = a0;
    EXPECT_TRUE(modifiedCholesky(a, 3, d));
    for (int64 j = 1; j <= 3; ++j) {
      EXPECT_GT(a(j, j), 0);
      for (int64 i = 1; i < j; ++i) EXPECT_ABS_CLOSE(product(a, i, j), a0(i, j), 100 * Epsilon<T>());
      EXPECT_GE(product(a, j, j) - a0(j, j), 0);
    }
  }
  {
    // Amounts of 1e-20, 1 and 1e3 mol: the Hessian RT/n with a small coupling.
    const Array2<T> a0 = matrix<T>(3, 3, {1e20, 1, 0, 1, 1, 1e-3, 0, 1e-3, 1e-3});
    Array2<T> a = a0;
    EXPECT_FALSE(modifiedCholesky(a, 3, d));
    for (int64 j = 1; j <= 3; ++j)
      for (int64 i = 1; i <= j; ++i)
        if (a0(i, j) != 0) { EXPECT_REL_CLOSE(product(a, i, j), a0(i, j), 1000 * Epsilon<T>()) << i << "," << j; }
  }
}

// Indefinite and negative definite matrices: the factor is of A + E with E >= 0 diagonal and
// bounded by the size of A, and no pivot of R falls below the magnitude of the eliminated
// diagonal element (a pivot taken without its absolute value leaves one at rounding level).
TYPED_TEST(DenseLinearAlgebraTest, ModifiedCholeskyOfIndefiniteMatrices) {
  using T = TypeParam;
  struct Case {
    const char* name;
    int64 n;
    std::initializer_list<double> a;
  };
  const Case cases[] = {
      {"one negative pivot", 3, {1, 2, 0, 2, 1, 0, 0, 0, -3}},
      {"negative definite", 2, {-1, 0, 0, -4}},
      {"zero diagonal", 2, {0, 1, 1, 0}},
      {"negative pivot after elimination", 3, {4, 2, 2, 2, -1, 1, 2, 1, 3}},
      {"saddle of a reduced Gibbs Hessian", 3, {1e6, 1e3, 0, 1e3, -1, 0, 0, 0, 1e-6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Array2<T> a0 = matrix<T>(c.n, c.n, c.a);
    Array2<T> r = a0;
    Array1<T> d;
    d.allocate(c.n);
    EXPECT_TRUE(modifiedCholesky(r, c.n, d));
    T amax = 0;
    for (int64 j = 1; j <= c.n; ++j)
      for (int64 i = 1; i <= c.n; ++i) amax = Max(amax, Abs(a0(i, j)));
    for (int64 j = 1; j <= c.n; ++j) {
      // Off the diagonal R^T R is A; on it A plus a change that is not negative and of A's size.
      for (int64 i = 1; i <= j; ++i) {
        T s = 0;
        for (int64 k = 1; k <= i; ++k) s += r(k, i) * r(k, j);
        if (i < j) { EXPECT_ABS_CLOSE(s, a0(i, j), 100 * Epsilon<T>() * amax) << i << "," << j; }
        else {
          EXPECT_GE(s - a0(j, j), -100 * Epsilon<T>() * amax) << j;
          EXPECT_LE(s - a0(j, j), 4 * c.n * amax) << j;
          // Each pivot at least the size of what elimination leaves of its diagonal element,
          // a_jj - sum R(k,j)^2 over k < j, whatever its sign.
          const T left = a0(j, j) - (s - r(j, j) * r(j, j));
          EXPECT_GE(r(j, j) * r(j, j), Abs(left) * (1 - 1000 * Epsilon<T>())) << j;
        }
      }
      for (int64 i = j + 1; i <= c.n; ++i) EXPECT_EQ(r(i, j), 0);
    }
  }
}

} // namespace

// Tests of the propagation variance = J C J^T from the sensitivity rows: the reading of a row,
// the positions of the entries in J, the choice of the rows of one quantity, hand-computed
// variances, a random family against J C J^T formed here, the group shares and their ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/Strings_routines.hpp"
#include "uncertainty/PropagationSupport.hpp"

using namespace PropTest;
using TestSupport::stopMessage;

namespace {

//! Entries of the hand-computed cases: BC(NA,CL) in group 1 (rows 1-5), THETA_CC(H,NA) and
//! PSI_CCA(H,NA,CL) in group 2 (rows 6, 7), LNKEQL_A(HSO4) in group 3 (row 8).
const std::vector<Param> kParams = {{1, 2, 1}, {2, 1, 2}, {3, 1, 2, 1}, {26, 3}};

void setHandEntries() {
  setSystem();
  setEntries({{kParams[0], 1}, {kParams[1], 2}, {kParams[2], 2}, {kParams[3], 3}});
}

//! Derivatives exactly representable in the rows' 11 digits: item i, parameter p, coefficient c.
real16 handValue(int64 item, size_t p, int64 c) {
  return (item == 1 ? 1 : -3) * (0.5Q + static_cast<real16>(p)) * (c == 2 ? -2.25Q : 1.5Q);
}

TEST(getDataFromLine, ReadsTheFieldsOfEveryKindOfRow) {
  setHandEntries();
  const auto objs = makeObjects(kParams, [](int64, size_t p, int64 c) { return -1.2345678901e-7Q * (p + c); }, 2);
  const Array1<std::string> rows = rowsOf(objs);
  ASSERT_EQ(rows.size(), 8);
  struct Want {
    int64 row, iSpec, iPT, i1, i2, i3;
    const char* object;
    const char* param;
  };
  const Want want[] = {{1, 1, 1, 2, 1, 0, "SeaW(pH_T)", "BC"},
                       {2, 1, 2, 1, 2, 0, "SeaW(pH_T)", "theta_cc"},
                       {3, 1, 3, 1, 2, 1, "SeaW(pH_T)", "psi_cca"},
                       {8, 2, 26, 3, 0, 0, "SeaW(pH_SW)", "lnkeql_a"}};
  for (const Want& w : want) {
    UR::SensRow r;
    UR::getDataFromLine(rows(w.row), r.iSoln, r.iDeriv, r.DerivObject, r.iSpec, r.iPT, r.Param, r.nSpecies, r.i1,
                        r.i2, r.i3, r.Derivs);
    SCOPED_TRACE(rows(w.row));
    EXPECT_EQ(r.iSoln, 1);
    EXPECT_EQ(r.iDeriv, 2);
    EXPECT_EQ(r.iSpec, w.iSpec);
    EXPECT_EQ(r.iPT, w.iPT);
    EXPECT_EQ(r.i1, w.i1);
    EXPECT_EQ(r.i2, w.i2);
    EXPECT_EQ(r.i3, w.i3);
    EXPECT_EQ(r.DerivObject, w.object);
    EXPECT_EQ(r.Param, w.param);
    const size_t p = static_cast<size_t>(w.row == 8 ? 3 : w.row - 1);
    for (int64 c = 1; c <= 5; ++c) {
      // Five values for a B/C row, one and four zeros otherwise, as rounded to 11 digits.
      const real16 want = w.iPT == 1 || c == 1 ? -1.2345678901e-7Q * (p + c) : 0;
      EXPECT_REL_CLOSE(r.Derivs(c), want, 1e-10Q);
    }
  }
}

TEST(getDataFromLine, RowsThatCannotBeReadStopWithTheirMessage) {
  setHandEntries();
  const auto objs = makeObjects({kParams[0]}, [](int64, size_t, int64 c) { return 1.0Q * c; }, 1);
  std::string bc = rowsOf(objs)(1);
  std::string asterisks = rowsOf(objs, 2, 10000)(1);
  ASSERT_EQ(asterisks.substr(1, 4), "****");
  auto read = [](const std::string& line) {
    return uncertStop([&] {
      UR::SensRow r;
      UR::getDataFromLine(line, r.iSoln, r.iDeriv, r.DerivObject, r.iSpec, r.iPT, r.Param, r.nSpecies, r.i1, r.i2,
                          r.i3, r.Derivs);
    });
  };
  const std::string shortRow = "    1    2      SeaW(pH_T)            1   1   BC";
  EXPECT_EQ(read(shortRow), (std::vector<std::string>{
                                "", " Error: failed to read data for derivative values from",
                                " character string Line (end of line reached). The first 80",
                                " characters of Line are listed below. Stop in routine",
                                " getDataFromLine (module Uncert_routines).", "", " '" + shortRow + "'"}));
  const auto bad = read(asterisks);
  ASSERT_EQ(bad.size(), 7u);
  EXPECT_EQ(bad[2].substr(0, 34), " character string Line (IOSTAT = 5");
  EXPECT_EQ(bad[6], " '" + std::string(Strings_routines::trimmed(asterisks.substr(0, 80))) + "'");
  // A B/C row with four values: the section from column 132 is listed.
  const std::string four = bc.substr(0, 206);
  EXPECT_EQ(read(four), (std::vector<std::string>{
                            "", " Error: failed to derivative values from the section of",
                            " character string Line beginning at position 132. This",
                            " section of Line is listed below. Stop in routine",
                            " getDataFromLine (module Uncert_routines).", "",
                            " '" + std::string(Strings_routines::trimmed(four.substr(131))) + "'"}));
}

TEST(getEntryRow, ABCSetTakesFivePositions) {
  setSystem();
  setEntries({{{2, 1, 2}, 1}, {{1, 2, 1}, 1}, {{25, 1}, 2}});
  EXPECT_EQ(UR::getEntryRow(UR::UncertEntries, 1), 1);
  EXPECT_EQ(UR::getEntryRow(UR::UncertEntries, 2), 2);
  EXPECT_EQ(UR::getEntryRow(UR::UncertEntries, 3), 7);
  EXPECT_EQ(UR::CMatrix.extent(1), 7);
}

TEST(CalcSingleResult, DiagonalAndCorrelatedCovariancesByHand) {
  setHandEntries();
  const auto rows = rowsOf(makeObjects(kParams, handValue));
  // J of item 1: rows 1-5 the B/C set (p = 0), 6 theta (p = 1), 7 psi (p = 2), 8 ln K (p = 3).
  real16 J[9];
  for (int64 c = 1; c <= 5; ++c) J[c] = handValue(1, 0, c);
  J[6] = handValue(1, 1, 1), J[7] = handValue(1, 2, 1), J[8] = handValue(1, 3, 1);
  const real16 sigma[9] = {0, 0.01Q, 0.02Q, 0.003Q, 0.0004Q, 0.5Q, 1e-3Q, 2e-4Q, 0.05Q};

  UR::CMatrix.fill(0);
  real16 want = 0;
  for (int64 l = 1; l <= 8; ++l) {
    UR::CMatrix(l, l) = sigma[l] * sigma[l];
    want += J[l] * J[l] * sigma[l] * sigma[l];
  }
  Result r = propagate(rows, 1);
  EXPECT_REL_CLOSE(r.Variance, want, 1e-30Q);
  EXPECT_REL_CLOSE(r.StdDev, sqrt(want), 1e-30Q);

  // beta0 and beta1 of the pair correlated with rho = -0.9: the cross term 2 rho s0 s1 J0 J1.
  const real16 rho = -0.9Q;
  UR::CMatrix(1, 2) = UR::CMatrix(2, 1) = rho * sigma[1] * sigma[2];
  want += 2 * rho * sigma[1] * sigma[2] * J[1] * J[2];
  r = propagate(rows, 1);
  EXPECT_REL_CLOSE(r.Variance, want, 1e-30Q);
  // J(1) J(2) < 0 here, so the negative correlation raises the variance.
  EXPECT_GT(r.Variance, 0);
  EXPECT_LT(J[1] * J[2], 0);
}

TEST(CalcSingleResult, OnlyTheRowsOfTheQuantityReachJ) {
  setHandEntries();
  UR::CMatrix.fill(0);
  for (int64 l = 1; l <= 8; ++l) UR::CMatrix(l, l) = 1;
  // Item 1 of group 2 of solution 1 from the first table; the same parameters with other values
  // in another solution and in another group must not count.
  const auto mine = rowsOf(makeObjects(kParams, handValue));
  const auto otherSoln = rowsOf(makeObjects(kParams, [](int64, size_t, int64) { return 100.0Q; }), 2, 2);
  const auto otherGroup = rowsOf(makeObjects(kParams, [](int64, size_t, int64) { return 100.0Q; }, 1), 1, 1);
  const auto all = joinedRows(joinedRows(otherSoln, mine), otherGroup);
  real16 want = 0;
  for (size_t p = 0; p < kParams.size(); ++p)
    for (int64 c = 1; c <= (p == 0 ? 5 : 1); ++c) want += handValue(1, p, c) * handValue(1, p, c);
  EXPECT_REL_CLOSE(propagate(all, 1).Variance, want, 1e-30Q);

  // No row of the quantity at all: J = 0, a standard deviation of 0.
  EXPECT_BIT_EQ(propagate(all, 5, 3).StdDev, 0.0Q);
  // An entry that names the species in another order than the rows matches nothing.
  setEntries({{{2, 2, 1}, 1}});
  UR::CMatrix(1, 1) = 1;
  EXPECT_BIT_EQ(propagate(mine, 1).StdDev, 0.0Q);
}

TEST(CalcSingleResult, ANegativeVarianceGivesTheMissingValueNotANaN) {
  setSystem();
  setEntries({{{2, 1, 2}, 1}, {{26, 3}, 1}});
  const auto rows = rowsOf(makeObjects({{2, 1, 2}, {26, 3}}, [](int64, size_t p, int64) { return p ? -1.0Q : 1.0Q; }));
  UR::CMatrix(1, 1) = UR::CMatrix(2, 2) = 1;
  UR::CMatrix(1, 2) = UR::CMatrix(2, 1) = 2;  // eigenvalues 3 and -1
  const Result r = propagate(rows, 4);
  EXPECT_BIT_EQ(r.Variance, -2.0Q);
  EXPECT_BIT_EQ(r.StdDev, 99.0Q);
  // J = (0.1, 0.3) in the null space of C = v v^T, v = (3, -1), a semi-definite matrix: the sum
  // lands at rounding level, and a negative one there is no fault of the matrix.
  const auto near = rowsOf(makeObjects({{2, 1, 2}, {26, 3}}, [](int64, size_t p, int64) { return p ? 0.3Q : 0.1Q; }));
  UR::CMatrix(1, 1) = 9, UR::CMatrix(2, 2) = 1;
  UR::CMatrix(1, 2) = UR::CMatrix(2, 1) = -3;
  const Result z = propagate(near, 4);
  EXPECT_FALSE(z.StdDev != z.StdDev);
  EXPECT_GE(z.StdDev, 0);
  EXPECT_LT(z.StdDev, 1e-15Q);
}

//! A random family: random entries of every code in random groups, random semi-definite blocks
//! (some of low rank), random derivatives of mixed signs and magnitudes; the propagated variance
//! against J C J^T formed here from the objects' derivatives, within the rows' 11-digit rounding,
//! and the group shares summing to it.
TEST(CalcSingleResult, RandomFamilyAgainstJCJtAndTheGroupShares) {
  setSystem();
  std::mt19937_64 rng(20261227);
  std::uniform_real_distribution<double> u(-1, 1);
  // Candidate parameters of the system (species in the order of the rows).
  const std::vector<Param> pool = {{1, 1, 1}, {1, 2, 1}, {1, 3, 2}, {2, 1, 2}, {2, 2, 3}, {3, 1, 2, 1},
                                   {4, 1, 2}, {5, 2, 3, 2}, {6, 1},  {9, 1, 2}, {10, 2, 1}, {11, 1, 2, 2},
                                   {16, 1, 2, 2}, {25, 1}, {26, 3},  {27, 2}};
  for (int trial = 0; trial < 30; ++trial) {
    std::vector<Param> params = pool;
    std::shuffle(params.begin(), params.end(), rng);
    params.resize(1 + rng() % params.size());
    // The rows list B/C sets, general parameters and reactions in that order; the entries may
    // stand in any order.
    std::vector<Param> listed = params;
    std::stable_sort(listed.begin(), listed.end(), [](const Param& a, const Param& b) {
      auto rank = [](const Param& p) { return p.iPT == 1 ? 0 : p.iPT <= 24 ? 1 : 2; };
      return rank(a) < rank(b);
    });
    std::vector<std::pair<Param, int64>> entries;
    int64 g = 1;
    for (size_t i = 0; i < params.size(); ++i) {
      if (i > 0 && rng() % 3 == 0) ++g;
      entries.push_back({params[i], g});
    }
    setEntries(entries);
    const int64 n = UR::CMatrix.extent(1);
    // Each group's block A A^T, A of rank 1 to m.
    int64 first = 1;
    for (int64 grp = 1; grp <= g; ++grp) {
      int64 m = 0;
      for (int64 l = first; l <= n && UR::UncertRows(l).iGroup == grp; ++l) ++m;
      const int64 rank = 1 + static_cast<int64>(rng() % static_cast<uint64_t>(m));
      std::vector<real16> A(static_cast<size_t>(m * rank));
      for (real16& a : A) a = static_cast<real16>(u(rng)) * pow(10.0Q, static_cast<int64>(rng() % 5) - 4);
      for (int64 i = 0; i < m; ++i)
        for (int64 j = 0; j < m; ++j) {
          real16 s = 0;
          for (int64 k = 0; k < rank; ++k) s += A[static_cast<size_t>(i * rank + k)] * A[static_cast<size_t>(j * rank + k)];
          UR::CMatrix(first + i, first + j) = s;
        }
      first += m;
    }
    std::vector<std::vector<real16>> d(params.size(), std::vector<real16>(6));
    for (auto& v : d)
      for (real16& x : v) x = static_cast<real16>(u(rng)) * pow(10.0Q, static_cast<int64>(rng() % 9) - 4);
    auto indexOf = [&](const Param& p) {
      for (size_t i = 0; i < params.size(); ++i)
        if (params[i].iPT == p.iPT && params[i].s1 == p.s1 && params[i].s2 == p.s2 && params[i].s3 == p.s3) return i;
      return params.size();
    };
    const int64 item = 1 + static_cast<int64>(rng() % 23);
    const auto objs = makeObjects(listed, [&](int64 it, size_t i, int64 c) {
      return it == item ? d[indexOf(listed[i])][static_cast<size_t>(c)] : 7.0Q;
    });
    const auto rows = rowsOf(objs);

    // J in the order of the entries, then J C J^T and the sum of magnitudes that bounds the
    // effect of the rows' rounding (relative 5e-11 per derivative).
    std::vector<real16> J;
    for (const Param& p : params)
      for (int64 c = 1; c <= (p.iPT == 1 ? 5 : 1); ++c) J.push_back(d[indexOf(p)][static_cast<size_t>(c)]);
    real16 want = 0, bound = 0;
    for (int64 i = 1; i <= n; ++i)
      for (int64 j = 1; j <= n; ++j) {
        want += J[static_cast<size_t>(i - 1)] * UR::CMatrix(i, j) * J[static_cast<size_t>(j - 1)];
        bound += abs(J[static_cast<size_t>(i - 1)] * UR::CMatrix(i, j) * J[static_cast<size_t>(j - 1)]);
      }
    SCOPED_TRACE("trial " + std::to_string(trial));
    real16 s = 0, var = 0;
    Array1<UR::GroupContrib> contribs;
    contribs.allocate(g + 1);
    Array1<int64> order;
    order.allocate(g + 1);
    int64 nG = 0;
    UR::CalcSingleResult(s, rows, contribs, order, nG, item, 2, true, 1, &var);
    EXPECT_ABS_CLOSE(var, want, 1e-9Q * bound);
    EXPECT_GE(var, 0);
    EXPECT_BIT_EQ(s, sqrt(var));

    ASSERT_EQ(nG, g);
    real16 sum = 0, sumAbs = 0;
    for (int64 grp = 1; grp <= g; ++grp) {
      const UR::GroupContrib& c = contribs(grp);
      EXPECT_EQ(c.iSoln, 1);
      real16 both = 0;
      for (int64 p = 1; p <= c.nPar; ++p) {
        EXPECT_EQ(UR::UncertRows(c.iPar(p)).iGroup, grp);
        EXPECT_EQ(c.both(p), c.var(p) + c.covar(p));
        both += c.both(p);
      }
      EXPECT_ABS_CLOSE(both, c.VarGroup, 1e-28Q * bound);
      EXPECT_GE(c.VarGroup, -1e-28Q * bound) << "a semi-definite block has no negative share";
      sum += c.VarGroup;
      sumAbs += abs(c.VarGroup);
    }
    EXPECT_ABS_CLOSE(sum, var, 1e-28Q * bound + 1e-30Q * sumAbs);
    for (int64 i = 2; i <= g; ++i) EXPECT_GE(contribs(order(i - 1)).VarGroup, contribs(order(i)).VarGroup);
    EXPECT_EQ(order(g + 1), 0);
  }
}

TEST(CalcParamContribs, MembersGroupsAndTheirRanking) {
  setSystem();
  // Group 1 one B/C set (rows 1-5), groups 2 and 3 one entry each.
  setEntries({{{1, 2, 1}, 1}, {{2, 1, 2}, 2}, {{26, 3}, 3}});
  UR::CMatrix.fill(0);
  for (int64 l = 1; l <= 7; ++l) UR::CMatrix(l, l) = 1;
  UR::CMatrix(1, 2) = UR::CMatrix(2, 1) = 0.5Q;
  Array2<real16> J;
  J.allocate(1, 7);
  // Shares 0.2 + ..., chosen so that group 2 is largest, then 3, then 1.
  J(1, 1) = 0.2Q, J(1, 2) = 0.3Q, J(1, 6) = 0.9Q, J(1, 7) = -0.7Q;
  Array1<UR::GroupContrib> c;
  c.allocate(4);
  Array1<int64> order;
  order.allocate(5);
  int64 nG = 0;
  UR::CalcParamContribs(c, order, nG, J, UR::CMatrix, 1, 7);
  ASSERT_EQ(nG, 3);
  EXPECT_EQ(c(1).nPar, 5);
  EXPECT_EQ(c(2).nPar, 1);
  EXPECT_EQ(c(1).iPar(5), 5);
  EXPECT_EQ(c(3).iPar(1), 7);
  EXPECT_EQ(c(1).Entity(1), "BC(NA,CL)");
  EXPECT_REL_CLOSE(c(1).var(1), 0.04Q, 1e-32Q);
  EXPECT_REL_CLOSE(c(1).covar(1), 0.2Q * 0.5Q * 0.3Q, 1e-32Q);
  EXPECT_REL_CLOSE(c(1).VarGroup, 0.04Q + 0.09Q + 2 * 0.5Q * 0.06Q, 1e-32Q);
  EXPECT_BIT_EQ(c(1).fraction(3), 0.0Q);  // a row whose derivative is 0
  EXPECT_REL_CLOSE(c(1).fraction(1) + c(1).fraction(2), 1.0Q, 1e-32Q);
  EXPECT_EQ(order(1), 2);
  EXPECT_EQ(order(2), 3);
  EXPECT_EQ(order(3), 1);
  EXPECT_EQ(order(4), 0);
}

TEST(CalcParamContribs, GroupsOutOfOrderAndBeyondTheRecordsStop) {
  setSystem();
  Array2<real16> J;
  J.allocate(1, 3);
  Array1<UR::GroupContrib> c;
  Array1<int64> order;
  order.allocate(4);
  int64 nG = 0;
  // Rows in groups 1, 1, 3: record 2 stays empty.
  setEntries({{{2, 1, 2}, 1}, {{2, 2, 3}, 1}, {{26, 3}, 3}});
  c.allocate(4);
  EXPECT_EQ(uncertStop([&] { UR::CalcParamContribs(c, order, nG, J, UR::CMatrix, 1, 3); }),
            (std::vector<std::string>{" Error: iGroup (3) should have the same value",
                                      " as iStop (1). Stop in routine CalcParamContribs (module",
                                      " Uncert_routines)."}));
  // A record array without a record for group 3.
  c.deallocate();
  c.allocate(2);
  EXPECT_EQ(uncertStop([&] { UR::CalcParamContribs(c, order, nG, J, UR::CMatrix, 1, 3); })[1],
            " Error: the group (3) of row 3 of the covariance matrix has no record");
  // A group of 21 B/C sets has 105 rows, more than a record holds.
  std::vector<std::pair<Param, int64>> many;
  for (int64 k = 0; k < 21; ++k) many.push_back({{1, 1 + k % 3, 1 + k / 3 % 3}, 1});
  setEntries(many);
  J.deallocate();
  J.allocate(1, 105);
  c.deallocate();
  c.allocate(2);
  EXPECT_EQ(uncertStop([&] { UR::CalcParamContribs(c, order, nG, J, UR::CMatrix, 1, 105); })[1],
            " Error: group 1 has 105 rows of the covariance matrix, more than the");
}

TEST(IndexArray, SortsRandomValuesOfEverySizeAndKeepsTiesInOrderInShortStretches) {
  std::mt19937_64 rng(7);
  for (int64 N = 0; N <= 300; N += 1 + N / 10) {
    std::vector<real16> v(static_cast<size_t>(std::max<int64>(N, 1)));
    for (real16& x : v) x = static_cast<real16>(static_cast<int>(rng() % 50)) - 25;  // many ties
    std::vector<int64> indx(v.size());
    int64 iErr = -1;
    UR::IndexArray(N, v.data(), 1, indx.data(), iErr);
    ASSERT_EQ(iErr, 0);
    std::vector<int64> seen(indx.begin(), indx.begin() + N);
    std::sort(seen.begin(), seen.end());
    for (int64 j = 1; j <= N; ++j) ASSERT_EQ(seen[static_cast<size_t>(j - 1)], j) << "a permutation";
    for (int64 j = 2; j <= N; ++j) ASSERT_LE(v[indx[j - 2] - 1], v[indx[j - 1] - 1]) << "N = " << N;
  }
  // Seven values or fewer: straight insertion, equal values keep their order; with a stride.
  const real16 a[14] = {3, 0, 1, 0, 3, 0, 1, 0, 2, 0, 1, 0, 2, 0};
  int64 indx[7], iErr = 0;
  UR::IndexArray(7, a, 2, indx, iErr);
  EXPECT_EQ(std::vector<int64>(indx, indx + 7), (std::vector<int64>{2, 4, 6, 5, 7, 1, 3}));
}

} // namespace

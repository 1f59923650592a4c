// Uncert_routines_propagation.cpp
// The variance J C J^T of one quantity from the sensitivity rows, and its split into the shares
// of the rows and groups of CMatrix.
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "uncertainty/Uncert_routines.hpp"

namespace Uncert_routines {

using FatalStop_routines::FatalStop;
using Strings_routines::trimmed;

namespace {

//! Column (from 1) at which the derivative values of a row begin to be read.
constexpr int64 DerivsColumn = 132;
//! How many leading characters of a row the first read's messages show.
constexpr int64 nRowShown = 80;

std::string quoted(std::string_view Text) { return "'" + std::string(trimmed(Text)) + "'"; }

// Species are compared position by position, so the same species in another order do not match.
// Solution, quantity and derivative are not part of the test; callers filter on those first.
bool sameParameter(const UncertEntry& e, const SensRow& r) {
  return e.iParamType == r.iPT && e.iSpecies(1) == r.i1 && e.iSpecies(2) == r.i2 && e.iSpecies(3) == r.i3;
}

//! Positions of the non-zero elements of J: the products with a zero element of J (or of C) are
//! exact zeros, which leave every sum of the propagation unchanged, so they are not formed.
void nonZeros(const Array1<real16>& JRow, std::vector<int64>& nz) {
  nz.clear();
  // Positions are collected in ascending order, which keeps the sums in CalcSingleResult running
  // from the first index upward.
  for (int64 l = 1; l <= JRow.size(); ++l)
    if (JRow(l) != 0) nz.push_back(l);
}

} // namespace

// Reads the line twice: ten leading items in list form, then the derivative values from a fixed
// column. The order matters, because iPT from the first read decides whether five values or one
// are expected in the second.
void getDataFromLine(std::string_view Line, int64& iSoln, int64& iDeriv, std::string& DerivObject, int64& iSpec,
                     int64& iPT, std::string& Param, int64& nSpecies, int64& i1, int64& i2, int64& i3,
                     FixedArray<real16, 5>& Derivs) {
  const int64 ios = IO::readList(Line, iSoln, iDeriv, DerivObject, iSpec, iPT, Param, nSpecies, i1, i2, i3);
  // A negative status means that the line ended too early, a positive one is an error code, which
  // the second message prints as IOSTAT.
  if (ios != 0) {
    const std::string shown = quoted(Line.substr(0, static_cast<size_t>(nRowShown)));
    if (ios < 0)
      IO::write(iUncertUnit, "(/, 1X, A, /, 1X, A, I0, /, 1X, A, /, 1X, A, /, /, 1X, A)",
                "Error: failed to read data for derivative values from",
                "character string Line (end of line reached). The first ", nRowShown,
                "characters of Line are listed below. Stop in routine", "getDataFromLine (module Uncert_routines).",
                shown);
    else
      IO::write(iUncertUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, /, 1X, A, /, 1X, A, /, /, 1X, A)",
                "Error: failed to read data for derivative values from", "character string Line (IOSTAT = ", ios,
                "). The first ", nRowShown, "characters of Line are listed below. Stop in routine",
                "getDataFromLine (module Uncert_routines).", shown);
    FatalStop();
  }
  DerivObject = Strings_routines::fitField(DerivObject, 30);
  Param = Strings_routines::fitField(Param, 30);

  // Column 132 is index 131. The length test keeps substr from throwing std::out_of_range: a line
  // of 100 characters gives an empty section instead.
  const std::string_view section =
      Line.size() >= static_cast<size_t>(DerivsColumn) ? Line.substr(DerivsColumn - 1) : std::string_view();
  // Clears what the caller's array held before, since a row with iPT other than 1 fills element 1
  // only while UnmatchedEntries looks at all five elements.
  Derivs = FixedArray<real16, 5>();
  const int64 iosValues = iPT == 1 ? IO::readList(section, Derivs(1), Derivs(2), Derivs(3), Derivs(4), Derivs(5))
                                   : IO::readList(section, Derivs(1));
  if (iosValues != 0) {
    IO::write(iUncertUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, /, 1X, A)",
              "Error: failed to derivative values from the section of", "character string Line beginning at position ",
              DerivsColumn, ". This", "section of Line is listed below. Stop in routine",
              "getDataFromLine (module Uncert_routines).", quoted(section));
    FatalStop();
  }
}

// Parsing is separate from use so that a caller needing several quantities can read the text once
// and hand the same rows to the SensRows overloads. An unallocated array gives no rows.
SensRows ParseSensRows(const Array1<std::string>& TesselSensArray) {
  SensRows rows(static_cast<size_t>(TesselSensArray.allocated() ? TesselSensArray.size() : 0));
  for (size_t i = 0; i < rows.size(); ++i) {
    SensRow& r = rows[i];
    getDataFromLine(TesselSensArray(static_cast<int64>(i + 1)), r.iSoln, r.iDeriv, r.DerivObject, r.iSpec, r.iPT,
                    r.Param, r.nSpecies, r.i1, r.i2, r.i3, r.Derivs);
  }
  return rows;
}

// An entry of type 1 takes five consecutive rows of CMatrix, any other type one row, so each
// earlier entry of type 1 shifts entry k by four more. For types 1, 2, 1 the entries start at rows
// 1, 2 + 4 = 6 and 3 + 4 = 7.
int64 getEntryRow(const FixedArray<UncertEntry, nEntriesMax>& Entries, int64 k) {
  if (k == 1) return 1;
  int64 nBC = 0;
  for (int64 i = 1; i <= k - 1; ++i) nBC += Entries(i).iParamType == 1;
  return k + 4 * nBC;
}

// Builds J in the row order of CMatrix by taking each position from getEntryRow. JRow must already
// be long enough for the last row of the last entry.
void AssignJMatrix(Array1<real16>& JRow, const SensRows& Rows, const FixedArray<UncertEntry, nEntriesMax>& Entries,
                   int64 nEntries, int64 iItem, int64 iDeriv, int64 iSoln) {
  // A parameter without a matching row must keep a zero derivative, so that it adds nothing to the
  // variance.
  JRow.fill(0);
  for (const SensRow& r : Rows) {
    if (r.iDeriv != iDeriv || r.iSpec != iItem || r.iSoln != iSoln) continue;
    // Every matching entry is filled, and a later row for an entry overwrites an earlier one.
    for (int64 k = 1; k <= nEntries; ++k) {
      if (!sameParameter(Entries(k), r)) continue;
      const int64 m = getEntryRow(Entries, k);
      // The five derivatives go to consecutive positions: with m = 7 they fill elements 7 to 11.
      if (r.iPT == 1)
        for (int64 p = 1; p <= 5; ++p) JRow(m + p - 1) = r.Derivs(p);
      else
        JRow(m) = r.Derivs(1);
    }
  }
}

// Parses the whole text array on every call; for repeated use, parse once and call the overload
// above.
void AssignJMatrix(Array1<real16>& JRow, const Array1<std::string>& TesselSensArray,
                   const FixedArray<UncertEntry, nEntriesMax>& Entries, int64 nEntries, int64 iItem, int64 iDeriv,
                   int64 iSoln) {
  AssignJMatrix(JRow, ParseSensRows(TesselSensArray), Entries, nEntries, iItem, iDeriv, iSoln);
}

void CalcSingleResult(real16& StdDev, const Array1<std::string>& TesselSensArray, Array1<GroupContrib>& Contribs,
                      Array1<int64>& Order, int64& nGroupsOut, int64 iItem, int64 iDeriv, bool lContribs,
                      int64 iSoln, real16* Variance) {
  CalcSingleResult(StdDev, ParseSensRows(TesselSensArray), Contribs, Order, nGroupsOut, iItem, iDeriv, lContribs,
                   iSoln, Variance);
}

// Assigns J, forms the variance as a double sum over its non-zero elements, and takes the root.
// Contribs, Order and nGroupsOut are left as they were unless lContribs is set.
void CalcSingleResult(real16& StdDev, const SensRows& Rows, Array1<GroupContrib>& Contribs, Array1<int64>& Order,
                      int64& nGroupsOut, int64 iItem, int64 iDeriv, bool lContribs, int64 iSoln,
                      real16* Variance) {
  const int64 n = CMatrix.allocated() ? CMatrix.extent(1) : 0;
  Array1<real16> JRow;
  try {
    JRow.allocate(n);
  } catch (const std::bad_alloc&) {
    IO::write(iUncertUnit, "(/, 1X, A, /, 1X, A, /, 1X, A)", "Error: failed to allocate array JMatrix, CMatrix,",
              "JdotCMatrix or FinalProductMatrix. Stop in routine", "CalcSingleResult(module Uncert_routines).");
    FatalStop();
  }
  AssignJMatrix(JRow, Rows, UncertEntries, nUncertEntries, iItem, iDeriv, iSoln);

  // var = sum over j of (sum over i of J_i C_ij) J_j, each sum from the first index upward;
  // bound = the same sum of magnitudes, the scale of its rounding error.
  static std::vector<int64> nz;
  nonZeros(JRow, nz);
  real16 var = 0, bound = 0;
  // With J = (2, 0, 3), C11 = 0.04, C13 = C31 = 0.01 and C33 = 0.09, only positions 1 and 3 are
  // visited: j = 1 gives (0.08 + 0.03) * 2 = 0.22, j = 3 gives (0.02 + 0.27) * 3 = 0.87, and var
  // is 1.09.
  for (const int64 j : nz) {
    real16 JdotC = 0, absJdotC = 0;
    for (const int64 i : nz) {
      const real16 c = CMatrix(i, j);
      if (c == 0) continue;  // outside the blocks of the groups
      const real16 t = JRow(i) * c;
      JdotC = JdotC + t;
      absJdotC = absJdotC + abs(t);
    }
    var = var + JdotC * JRow(j);
    bound = bound + absJdotC * abs(JRow(j));
  }
  // A negative sum within the rounding of a semi-definite product is a variance of 0.
  if (var < 0 && -var <= 1e-28Q * bound) var = 0;

  if (lContribs) {
    Array2<real16> JMatrix;
    JMatrix.allocate(1, n);
    for (int64 l = 1; l <= n; ++l) JMatrix(1, l) = JRow(l);
    CalcParamContribs(Contribs, Order, nGroupsOut, JMatrix, CMatrix, iSoln, n);
  }
  // The variance is passed on even when it is negative beyond rounding. In that case StdDev
  // becomes MissingStdDev, because a root would be NaN.
  if (Variance) *Variance = var;
  StdDev = var < 0 ? real16(MissingStdDev) : sqrt(var);
}

// Lists parameters that have a variance in CMatrix but no derivative to carry it into a result.
// Rows are not filtered by iSpec, so a row for any quantity of this solution and derivative counts
// as a match.
std::vector<std::string> UnmatchedEntries(const SensRows& Rows, int64 iDeriv, int64 iSoln) {
  std::vector<std::string> labels;
  for (int64 k = 1; k <= nUncertEntries; ++k) {
    const UncertEntry& e = UncertEntries(k);
    const int64 m = getEntryRow(UncertEntries, k);
    bool lMatched = false;
    FixedArray<bool, 5> lSupplied;  // a B/C coefficient with a non-zero derivative in some row
    for (const SensRow& r : Rows) {
      if (r.iDeriv != iDeriv || r.iSoln != iSoln || !sameParameter(e, r)) continue;
      lMatched = true;
      // Accumulated over all matching rows: a coefficient whose derivative is zero for one
      // quantity but not for another counts as supplied.
      for (int64 p = 1; p <= 5; ++p) lSupplied(p) = lSupplied(p) || r.Derivs(p) != 0;
    }
    const std::string label(trimmed(UncertRows(m).Label));
    for (int64 p = 1; p <= nRowsOf(e); ++p) {
      const int64 l = m + p - 1;
      // A zero diagonal element means no variance was given, so nothing is lost by a missing
      // derivative.
      if (CMatrix(l, l) == 0) continue;
      if (!lMatched) {
        // One label stands for the whole entry, however many of its rows have a variance.
        labels.push_back(label);
        break;
      }
      if (e.iParamType == 1 && !lSupplied(p)) labels.push_back(label + " " + SENSITIVITIES_RELATED::BCNames(p));
    }
  }
  return labels;
}

// ----- Parameter-group contributions ------------------------------------------------------------

void ClearParamContribs(Array1<GroupContrib>& Contribs) {
  // The count of filled records in CalcParamContribs stops at the first iSoln of zero, so records
  // left from an earlier call must be reset here.
  for (GroupContrib& c : Contribs) c = GroupContrib();
}

// Splits the variance by row, gathers the rows into group records, then ranks the groups by their
// share. The rows of a group must be adjacent in UncertRows, groups must be numbered from 1
// without gaps, and iSoln must not be zero.
void CalcParamContribs(Array1<GroupContrib>& Contribs, Array1<int64>& Order, int64& nGroupsOut,
                       const Array2<real16>& JMatrix, const Array2<real16>& Matrix, int64 iSoln, int64 n) {
  ClearParamContribs(Contribs);
  std::vector<real16> var(static_cast<size_t>(n + 1)), covar(static_cast<size_t>(n + 1));
  // Each row gets its own variance term plus half of each symmetric cross term, so the shares add
  // up to the full variance. For J = (2, 0, 3) with C11 = 0.04, C13 = C31 = 0.01, C33 = 0.09, row
  // 1 gets 0.16 + 0.06 and row 3 gets 0.81 + 0.06, together 1.09.
  for (int64 l = 1; l <= n; ++l) {
    const real16 d = JMatrix(1, l) * Matrix(l, l);
    real16 o = 0;
    for (int64 m = 1; m <= n; ++m)
      if (m != l) o = o + JMatrix(1, m) * Matrix(m, l);
    var[static_cast<size_t>(l)] = d * JMatrix(1, l);
    covar[static_cast<size_t>(l)] = o * JMatrix(1, l);
  }

  const int64 nRecords = Contribs.allocated() ? Contribs.size() : 0;
  int64 previous = 0, p = 0;
  for (int64 l = 1; l <= n; ++l) {
    const int64 g = UncertRows(l).iGroup;
    // Checked before g is used as an index into Contribs.
    if (g < 1 || g > nRecords || g > nContribGroupsMax) {
      IO::write(iUncertUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the group (", g,
                ") of row ", l, " of the covariance matrix has no record", "among the ",
                std::min(nRecords, nContribGroupsMax), " records of the group contributions. Stop in routine",
                "CalcParamContribs (module Uncert_routines).");
      FatalStop();
    }
    GroupContrib& c = Contribs(g);
    // The first row of a group starts its record. The group total is summed over all rows at this
    // point because the fractions below divide by it.
    if (g != previous) {
      previous = g;
      c.iSoln = iSoln;
      c.nPar = 0;
      c.VarGroup = 0;
      for (int64 k = 1; k <= n; ++k)
        if (UncertRows(k).iGroup == g) {
          ++c.nPar;
          c.VarGroup = c.VarGroup + (var[static_cast<size_t>(k)] + covar[static_cast<size_t>(k)]);
        }
      // Must precede the member assignments below, which would otherwise run past the record's
      // arrays.
      if (c.nPar > nMembersMax) {
        IO::write(iUncertUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, I0, A, /, 1X, A)", "Error: group ", g, " has ",
                  c.nPar, " rows of the covariance matrix, more than the", nMembersMax,
                  " that a record of the group contributions holds. Stop in",
                  "routine CalcParamContribs (module Uncert_routines).");
        FatalStop();
      }
      p = 1;
    } else {
      ++p;
    }
    const real16 both = var[static_cast<size_t>(l)] + covar[static_cast<size_t>(l)];
    c.iPar(p) = l;
    c.Entity(p) = UncertRows(l).Label;
    c.var(p) = var[static_cast<size_t>(l)];
    c.covar(p) = covar[static_cast<size_t>(l)];
    c.both(p) = both;
    // The zero test avoids 0/0 in a group that contributes nothing. Negative covariances can take
    // fractions outside 0 to 1: shares 0.3 and -0.1 total 0.2 and give 1.5 and -0.5.
    c.fraction(p) = both == 0 ? real16(0) : both / c.VarGroup;
  }

  // The filled records must be groups 1, 2, ... without a gap, up to the group of the last row;
  // the count stops at the end of the array as well.
  int64 nFound = 0;
  while (nFound < std::min(nRecords, nContribGroupsMax) && Contribs(nFound + 1).iSoln != 0) ++nFound;
  const int64 gLast = n > 0 ? UncertRows(n).iGroup : 0;
  if (nFound != gLast) {
    IO::write(iUncertUnit, "(1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: iGroup (", gLast,
              ") should have the same value", "as iStop (", nFound, "). Stop in routine CalcParamContribs (module",
              "Uncert_routines).");
    FatalStop();
  }
  nGroupsOut = nFound;

  // At least one element is kept so that data() points to storage even when there are no groups.
  std::vector<real16> shares(static_cast<size_t>(std::max<int64>(nFound, 1)));
  for (int64 g = 1; g <= nFound; ++g) shares[static_cast<size_t>(g - 1)] = Contribs(g).VarGroup;
  int64 iErr = 0;
  IndexArray(nFound, shares.data(), 1, ContribIndex.begin(), iErr);
  if (iErr != 0) {
    IO::write(iUncertUnit, "(A)", "Error: failure in IndexArray (module Uncert_routines).");
    FatalStop();
  }
  Order.fill(0);
  // IndexArray ranks upward, so the index is reversed to put the largest share first. Shares 0.2,
  // 0.5, 0.1 give the index 3, 1, 2 and Order 2, 1, 3; elements beyond nFound stay 0.
  for (int64 i = 1; i <= nFound; ++i) Order(nFound - i + 1) = ContribIndex(i);
}

// Sorts positions by quicksort, leaving arr itself untouched: afterwards arr at indx(1) is the
// smallest value. Stride steps through arr, and iErr is 1 if the stack of pending ranges is full.
void IndexArray(int64 N, const real16* arr, int64 Stride, int64* indx, int64& iErr) {
  constexpr int64 M = 7, NStack = 50;
  auto a = [&](int64 j) { return arr[(j - 1) * Stride]; };  // arr(j), 1-based
  auto ix = [&](int64 j) -> int64& { return indx[j - 1]; };
  iErr = 0;
  for (int64 j = 1; j <= N; ++j) ix(j) = j;
  int64 stack[NStack + 1];
  int64 top = 0, l = 1, r = N;
  for (;;) {
    // Ranges of up to seven elements are finished by insertion, after which the next pending range
    // is taken from the stack.
    if (r - l < M) {
      for (int64 j = l + 1; j <= r; ++j) {
        const int64 t = ix(j);
        const real16 v = a(t);
        int64 i = j - 1;
        for (; i >= l; --i) {
          if (a(ix(i)) <= v) break;
          ix(i + 1) = ix(i);
        }
        ix(i + 1) = t;
      }
      if (top == 0) return;
      r = stack[top--];
      l = stack[top--];
    } else {
      // The middle element joins the ends in a median-of-three choice. Afterwards the values at l,
      // l + 1 and r are in ascending order, so the pivot sits at l + 1 and the ends stop the two
      // inner scans without a bounds test.
      const int64 k = (l + r) / 2;
      std::swap(ix(k), ix(l + 1));
      if (a(ix(l)) > a(ix(r))) std::swap(ix(l), ix(r));
      if (a(ix(l + 1)) > a(ix(r))) std::swap(ix(l + 1), ix(r));
      if (a(ix(l)) > a(ix(l + 1))) std::swap(ix(l), ix(l + 1));
      int64 i = l + 1, j = r;
      const int64 t = ix(l + 1);
      const real16 v = a(t);
      for (;;) {
        do ++i; while (a(ix(i)) < v);
        do --j; while (a(ix(j)) > v);
        if (j < i) break;
        std::swap(ix(i), ix(j));
      }
      // Position j is the pivot's final place, so neither remaining range includes it.
      ix(l + 1) = ix(j);
      ix(j) = t;
      if (top + 2 > NStack) {
        iErr = 1;
        return;
      }
      // The longer part is stacked and the shorter one handled next, which at least halves the
      // working range each time and keeps the stack shallow.
      if (r - i + 1 >= j - l) {
        stack[++top] = i;  // the stack holds pairs (l, r): l below, r on top
        stack[++top] = r;
        r = j - 1;
      } else {
        stack[++top] = l;
        stack[++top] = j - 1;
        l = i;
      }
    }
  }
}

} // namespace Uncert_routines

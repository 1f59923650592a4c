// The seawater result files BRN.rs4 and BRN.rs5 and their comma-separated copies: golden lines of
// a seawater batch, every heading and field at its column, the missing value code, pK on basis
// 2, and values that their fields cannot show.
// Regenerate the golden files with BRINOVA_UPDATE_GOLDEN=1 ctest --preset release -R SeawaterColumns,
// then review the diff.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carbonate/CarbonateFix_routines.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "reports/PrintResults_columns.hpp"
#include "reports/PrintSeawaterColumns_routines.hpp"
#include "reports/ResultInfo_routines.hpp"
#include "reports/ResultsFixture.hpp"
#include "reports/ShownValues_routines.hpp"
#include "support/TestSupport.hpp"

using namespace PrintSeawaterColumns_routines;
using namespace SeawaterProperties_related;
using TestSupport::fixture;
using TestSupport::MatchesGolden;

namespace {

std::string headerOf(int64 iBasis) {
  std::string Line;
  WriteSeawaterHeaders(Line, iBasis);
  return Line;
}

std::string lineOf(real16 T, int64 iCount, int64 iBasis) {
  std::string Line;
  WriteSeawaterColumns(Line, T, 1.0Q, iCount, iBasis);
  return Line;
}

std::string es(const char* f, real16 v) {
  char b[64];
  quadmath_snprintf(b, sizeof b, f, v);
  return b;
}

long commas(const std::string& s) { return static_cast<long>(std::count(s.begin(), s.end(), ',')); }

//! The solved seawater fixture without fluoride in the solution (so pH_SW and the HF constants
//! are not computed, though available).
void setRecords() {
  ResultsTest::setSeawaterSystem();
  ResultsTest::Solved x = ResultsTest::solvedSeawater();
  x.mAn(9) = 0;
  x.mNeut(3) = x.mCat(7) = x.mCat(8) = 0;
  ResultsTest::setSeawaterRecords(x, 35);
}

//! The records in the order of the columns, with their kinds.
std::vector<std::pair<const SeawaterProperty*, std::string>> columnRecords() {
  std::vector<std::pair<const SeawaterProperty*, std::string>> r = {
      {&pH_T, "PH"}, {&pH_SW, "PH"}, {&pH_F, "PH"}, {&pCO2, "OTHER"}, {&fCO2, "OTHER"}, {&DIC, "OTHER"},
      {&TotAlk, "OTHER"}};
  for (auto* K : {&KStar_T, &KStar_SW, &KStar_F})
    for (int64 j = 1; j <= 6; ++j)
      if ((*K)(j).lAvail) r.push_back({&(*K)(j), "KSTAR"});
  if (Ca_CO3.lAvail) r.push_back({&Ca_CO3, "CALCITE"});
  return r;
}

} // namespace

TEST(SeawaterColumns, goldenBatchOnBothBasesAndTheirCopies) {
  setRecords();
  ResultInfo_routines::ReactionFlag = "-";  // as the reaction checks leave it for a problem that passed
  for (int64 iBasis = 1; iBasis <= 2; ++iBasis) {
    std::string file, copy;
    std::string Line = headerOf(iBasis);
    file += Line + "\n";
    PrintResults_columns::ConvertToCSV(Line);
    copy += Line + "\n";
    for (int64 iCount = 1; iCount <= 2; ++iCount) {
      Line = lineOf(iCount == 1 ? 298.15Q : 273.15Q, iCount, iBasis);
      file += Line + "\n";
      PrintResults_columns::ConvertToCSV(Line);
      copy += Line + "\n";
    }
    const std::string name = iBasis == 1 ? "reports/rs4_seawater" : "reports/rs5_seawater";
    EXPECT_TRUE(MatchesGolden(file, fixture(name + ".txt")));
    EXPECT_TRUE(MatchesGolden(copy, fixture(name + ".csv")));
    // iCount, T, P, 23 pairs of value and uncertainty, and the Err field.
    for (const std::string& l : ResultsTest::linesOf(copy)) EXPECT_EQ(commas(l), 2 + 2 * 23 + 1) << l.substr(0, 30);
  }
}

TEST(SeawaterColumns, headingsAndFieldsStandInTheirColumns) {
  setRecords();
  const auto recs = columnRecords();
  ASSERT_EQ(recs.size(), 7 + 16u);  // 5 total-scale, 4 seawater-scale, 6 free-scale constants and Ca.CO3
  for (int64 iBasis = 1; iBasis <= 2; ++iBasis) {
    SCOPED_TRACE(iBasis);
    const std::string h = headerOf(iBasis), l = lineOf(298.15Q, 12, iBasis);
    EXPECT_EQ(h.substr(0, 23), " iCount     T         P");
    EXPECT_EQ(l.substr(0, 28), "     12  298.15  1.00000E+00");
    EXPECT_EQ(l.size(), 612u);
    for (size_t k = 0; k < recs.size(); ++k) {
      const SeawaterProperty& p = *recs[k].first;
      const std::string& kind = recs[k].second;
      const std::string shortName(p.ShortName);
      const bool constant = k >= 7;
      // Value and uncertainty columns of the field (first digit of the value).
      size_t vcol, ucol;
      if (!constant) {
        vcol = 32 + 24 * k;
        ucol = 46 + 24 * k;
      } else {
        vcol = 202 + 26 * (k - 7);
        ucol = 216 + 26 * (k - 7);
      }
      std::string vhead = shortName, uhead = "u" + shortName;
      if (constant && iBasis == 2) {
        vhead = kind == "CALCITE" ? "p[" + shortName + "]" : "p" + shortName;
        uhead = kind == "CALCITE" ? "up[" + shortName + "]" : "up" + shortName;
      }
      const size_t vw = k < 3 ? 9 : 12, uw = constant ? 11 : 7;  // heading widths
      EXPECT_EQ(h.substr(vcol - 1, std::min(vw, vhead.size())), vhead.substr(0, vw)) << shortName;
      EXPECT_EQ(h.substr(ucol - 1, std::min(uw, uhead.size())), uhead.substr(0, uw)) << shortName;

      real16 v = 0, u = 0;
      AssignColumnValueAndUncert(p, kind, v, u, iBasis);
      const std::string vt = constant ? es("%12.6QE", v) : es("%13.6QE", v);
      EXPECT_EQ(l.substr(constant ? vcol - 1 : vcol - 2, vt.size()), vt) << shortName;
      EXPECT_EQ(l.substr(ucol - 1, 7), es("%7.1QE", u)) << shortName;
    }
  }
}

TEST(SeawaterColumns, theErrFieldOfBRNrs2EndsEveryLineUnderItsHeading) {
  setRecords();
  struct Case {
    const char* ReactionFlag;
    bool lAdjustFailed;
    const char* field;
  };
  const Case cases[] = {{"-", false, "-"}, {"K", false, "K"}, {"-", true, "C"}, {"K", true, "KC"}};
  for (int64 iBasis = 1; iBasis <= 2; ++iBasis) {
    std::string h = headerOf(iBasis);
    const size_t column = h.rfind("Err");
    ASSERT_EQ(h.substr(column), "Err");
    EXPECT_EQ(column + 1, 202u + 26 * 16) << "after the 16th constant's field";
    PrintResults_columns::ConvertToCSV(h);
    EXPECT_TRUE(h.ends_with(",uCa_CO3,Err") || h.ends_with(",up[Ca_CO3],Err")) << h;
    for (const Case& k : cases) {
      ResultInfo_routines::ReactionFlag = k.ReactionFlag;
      CarbonateFix_routines::lAdjustFailed = k.lAdjustFailed;
      std::string l = lineOf(298.15Q, 3, iBasis);
      EXPECT_EQ(l.substr(column), k.field);
      EXPECT_EQ(l.substr(column - 5, 5), "     ");
      PrintResults_columns::ConvertToCSV(l);
      EXPECT_TRUE(l.ends_with(std::string(",") + k.field)) << l;
      EXPECT_EQ(commas(l), commas(h));
    }
  }
  CarbonateFix_routines::lAdjustFailed = false;
}

TEST(SeawaterColumns, missingValueCodeAndPKOnBasisTwo) {
  SeawaterProperty p;
  p.lCalc = false;
  p.Value(1) = 5;
  p.Uncert(1) = 1;
  real16 v = 0, u = 0;
  for (const char* kind : {"PH", "OTHER", "KSTAR", "CALCITE"})
    for (int64 b = 1; b <= 2; ++b) {
      AssignColumnValueAndUncert(p, kind, v, u, b);
      EXPECT_BIT_EQ(v, 99.0Q);
      EXPECT_BIT_EQ(u, 99.0Q);
    }
  p.lCalc = true;
  p.Value(1) = 2.0e-6Q;
  p.Value(2) = 1.0e-6Q;
  p.Uncert(1) = 0;
  p.Uncert(2) = 1.0e-8Q;
  AssignColumnValueAndUncert(p, "KSTAR", v, u, 2);
  EXPECT_REL_CLOSE(v, 6.0Q, 1e-32Q);
  EXPECT_REL_CLOSE(u, log10(1.01Q), 1e-32Q);
  AssignColumnValueAndUncert(p, "KSTAR", v, u, 1);
  EXPECT_BIT_EQ(v, 2.0e-6Q);
  EXPECT_BIT_EQ(u, 99.0Q);  // no uncertainty
  p.Uncert(2) = 0;
  AssignColumnValueAndUncert(p, "CALCITE", v, u, 2);
  EXPECT_BIT_EQ(u, 99.0Q);
  // A stored 0 is no error here: an alkalinity of 0 is written.
  p.Value(1) = 0;
  AssignColumnValueAndUncert(p, "OTHER", v, u, 1);
  EXPECT_BIT_EQ(v, 0.0Q);

  // In the lines: not computed gives 99.0 in both columns of its field.
  setRecords();
  ASSERT_FALSE(pH_SW.lCalc);
  const std::string l = lineOf(298.15Q, 1, 1);
  EXPECT_EQ(l.substr(54, 13), " 9.900000E+01");
  EXPECT_EQ(l.substr(69, 7), "9.9E+01");
  ASSERT_TRUE(KStar_T(5).lAvail && !KStar_T(5).lCalc);  // K*(HF) on the total scale, the 5th constant
  EXPECT_EQ(l.substr(202 + 26 * 4 - 1, 12), "9.900000E+01");
}

// A standard deviation stored as the missing value (the uncertainty step's mark of a negative
// variance) stays the missing value code in every column, a pK on basis 2 included.
TEST(SeawaterColumns, aStandardDeviationStoredAsTheMissingValueKeepsTheCode) {
  SeawaterProperty p;
  p.lCalc = true;
  p.Value(1) = 2.0e-6Q;
  p.Value(2) = 1.0e-6Q;
  p.Uncert(1) = p.Uncert(2) = MissingValue;
  real16 v = 0, u = 0;
  for (const char* kind : {"PH", "OTHER", "KSTAR", "CALCITE"})
    for (int64 b = 1; b <= 2; ++b) {
      AssignColumnValueAndUncert(p, kind, v, u, b);
      EXPECT_BIT_EQ(u, 99.0Q) << kind << " " << b;
      EXPECT_NE(v, 99.0Q) << kind << " " << b;
    }
}

// A value that its field cannot show (a magnitude below 1E-999 after rounding, or a pK below 0 in
// ES12.6) is the missing value in both columns of its field and is noted for the warning; one that
// rounds up to 1E-999 still shows. The columns after it stay in place.
TEST(SeawaterColumns, aValueItsFieldCannotShowIsTheMissingValue) {
  struct Case {
    SeawaterProperty* Prop;
    int64 iBasis;
    real16 Value;
    const char* field;  // as written: the value, and for the missing value its uncertainty too
    const char* noted;  // the quantity noted for the warning, or "" for none
  };
  const Case cases[] = {
      {&KStar_F(6), 2, 12.5Q, "9.900000E+01  9.9E+01", "pKHSO4_F (kg solution basis)"},
      {&KStar_F(6), 2, 0.5Q, "3.010300E-01", ""},
      {&Ca_CO3, 1, 2e-1005Q, "9.900000E+01  9.9E+01", "Ca_CO3 (molality basis)"},
      {&Ca_CO3, 2, 2e-1005Q, "1.004699E+03", ""},  // its pK shows
      {&DIC, 1, 9.9999994e-1000Q, " 9.900000E+01  9.9E+01", "DIC (molality basis)"},
      {&DIC, 1, 9.9999996e-1000Q, " 1.000000-999", ""},
      {&TotAlk, 2, -3e-1000Q, " 9.900000E+01  9.9E+01", "TotAlk (kg solution basis)"},
      {&pCO2, 2, 1e-999Q, " 1.000000-999", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Prop->ShortName << " basis " << c.iBasis);
    setRecords();
    ShownValues_routines::Noted.clear();
    const std::string before = lineOf(298.15Q, 99999, c.iBasis);
    c.Prop->Value(c.iBasis) = c.Value;
    const std::string l = lineOf(298.15Q, 99999, c.iBasis);
    const auto recs = columnRecords();
    size_t k = 0;
    while (recs[k].first != c.Prop) ++k;
    const size_t first = k >= 7 ? 202 + 26 * (k - 7) - 1 : 31 + 24 * k - 1;  // the value's first column
    const std::string field = c.field;
    EXPECT_EQ(l.substr(first, field.size()), field);
    EXPECT_EQ(l.find('*'), std::string::npos) << l;
    // Nothing of the line outside the field changes.
    const size_t end = first + (k >= 7 ? 21 : 22);
    EXPECT_EQ(l.substr(0, first), before.substr(0, first));
    EXPECT_EQ(l.substr(end), before.substr(end));
    if (*c.noted) {
      ASSERT_EQ(ShownValues_routines::Noted.size(), 1u);
      EXPECT_EQ(ShownValues_routines::Noted[0].Quantity, c.noted);
      EXPECT_EQ(ShownValues_routines::Noted[0].Files, c.iBasis == 1 ? "BRN.rs4" : "BRN.rs5");
      EXPECT_FALSE(ShownValues_routines::Noted[0].lZero);
    } else {
      EXPECT_TRUE(ShownValues_routines::Noted.empty());
    }
  }
  ShownValues_routines::Noted.clear();
}

TEST(SeawaterColumns, bothBasesCarryTheSameProblemColumns) {
  setRecords();
  EXPECT_EQ(lineOf(273.15Q, 41, 1).substr(0, 28), lineOf(273.15Q, 41, 2).substr(0, 28));
  const std::string h1 = headerOf(1), h2 = headerOf(2);
  EXPECT_EQ(h1.substr(0, 201), h2.substr(0, 201));  // only the constants' headings differ
  EXPECT_NE(h1.substr(201), h2.substr(201));
}

TEST(SeawaterColumns, aProblemNumberWiderThanItsColumnsIsWrittenInFull) {
  setRecords();
  ResultInfo_routines::ReactionFlag = "K";
  struct Case {
    int64 iCount;
    const char* columns;  // the line's columns up to the temperature
  };
  const Case cases[] = {{1, "      1"}, {99999, "  99999"}, {100000, "  100000"}, {1234567, "  1234567"}};
  for (int64 iBasis = 1; iBasis <= 2; ++iBasis) {
    const std::string first = lineOf(298.15Q, 1, iBasis);
    std::string firstCopy = first;
    PrintResults_columns::ConvertToCSV(firstCopy);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "basis " << iBasis << ", problem " << c.iCount);
      const std::string columns = c.columns;
      const std::string l = lineOf(298.15Q, c.iCount, iBasis);
      // Every field after the number as in the line of problem 1, the Err field included.
      ASSERT_EQ(l.substr(0, columns.size()), columns);
      EXPECT_EQ(l.substr(columns.size()), first.substr(7));
      EXPECT_EQ(l.size(), first.size() + columns.size() - 7);
      EXPECT_EQ(l.back(), 'K');
      std::string copy = l;
      PrintResults_columns::ConvertToCSV(copy);
      EXPECT_EQ(copy, std::to_string(c.iCount) + firstCopy.substr(1));
    }
  }
}

// The seawater block of BRN.rs1 and the seawater test listing, on records set by hand: the marks
// of what is missing, the salinity text, the K* lists of every length, pK on basis 2, the stop of
// a computed record stored as 0, an alkalinity of 0 that is printed, and values beyond their fields.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <string>
#include <vector>

#include "carbonate/SeawaterProperties_related.hpp"
#include "carbonate/SeawaterProperties_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "reports/PrintSeawaterResults_routines.hpp"
#include "reports/ResultsFixture.hpp"
#include "reports/ShownValues_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace PrintSeawaterResults_routines;
using namespace SeawaterProperties_related;
using FatalStop_routines::iRs1Unit;
using ResultsTest::linesOf;

namespace {

std::vector<std::string> rs1Lines(const std::function<void()>& body) {
  return linesOf(ResultsTest::unitOutput(iRs1Unit, body));
}

//! A record with its names, computed on both bases.
void setRecord(SeawaterProperty& p, const std::string& Name, real16 v1, real16 v2, real16 u1 = 0, real16 u2 = 0) {
  p.lAvail = true;
  p.lCalc = true;
  p.DisplayName = Name;
  p.ShortName = Name;
  p.Value(1) = v1;
  p.Value(2) = v2;
  p.Uncert(1) = u1;
  p.Uncert(2) = u2;
}

void setConstants(FixedArray<SeawaterProperty, 6>& K, int64 nAvail) {
  const char* names[] = {"K*(CO2)", "K*(HCO3)", "K*(B(OH)3)", "K*(H2O)", "K*(HF)", "K*(HSO4)"};
  for (int64 j = 1; j <= 6; ++j) {
    setRecord(K(j), names[j - 1], 1.0e-6Q * static_cast<real16>(j), 0.9e-6Q * static_cast<real16>(j));
    K(j).lAvail = K(j).lCalc = j <= nAvail;
  }
}

std::string fmt(const char* f, real16 v) {
  char b[64];
  quadmath_snprintf(b, sizeof b, f, v);
  return b;
}

} // namespace

TEST(SeawaterBlock, salinityText) {
  struct Case { real16 S; std::string line; };
  const Case cases[] = {{-1, " Salinity = ---"}, {0, " Salinity = ---"}, {5, " Salinity =  5.0000"},
                        {35, " Salinity = 35.0000"}};
  for (const Case& c : cases) {
    const std::vector<std::string> l = rs1Lines([&] { PrintSeawaterQuantities(c.S); });
    ASSERT_GE(l.size(), 6u);
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], " Seawater Related Quantities");
    EXPECT_EQ(l[3], " " + std::string(27, '-'));
    EXPECT_EQ(l[4], "");
    EXPECT_EQ(l[5], c.line);
  }
}

TEST(SeawaterBlock, missingValuesAndUncertaintiesAreMarked) {
  setRecord(pH_T, "pH(T)", 8.05Q, 8.06Q, 0.004Q, 0);
  setRecord(pH_SW, "pH(SW)", 8.0Q, 8.0Q);
  pH_SW.lCalc = false;
  const std::vector<std::string> l = rs1Lines([] {
    FixedArray<std::string, 2> N, V, U;
    PrintValueAndUncert(pH_T, pH_SW, N, V, U, "PH", "PH", 1);
    EXPECT_EQ(N(1), "pH(T)");
    EXPECT_EQ(V(1), " 8.050000");
    EXPECT_EQ(U(1), " 4.0E-03");
    EXPECT_EQ(N(2), "pH(SW)");
    EXPECT_EQ(V(2), " ---");  // not computed
    EXPECT_EQ(U(2), " n.a.");
    PrintValueAndUncert(pH_T, pH_SW, N, V, U, "PH", "NONE", 2);
    EXPECT_EQ(U(1), " n.a.");  // an uncertainty of 0
    EXPECT_EQ(N(2), "");
    EXPECT_EQ(V(2), " ---");
  });
  EXPECT_TRUE(l.empty());
}

TEST(SeawaterBlock, constantsOnBasisTwoAreShownAsPK) {
  SeawaterProperty K;
  setRecord(K, "K*(CO2)", 2.0e-6Q, 1.0e-6Q, 0, 1.0e-8Q);
  SeawaterProperty C;
  setRecord(C, "Ca.CO3", 5.0e-6Q, 4.0e-6Q, 1.0e-8Q, 0);
  FixedArray<std::string, 2> N, V, U;
  PrintValueAndUncert(K, C, N, V, U, "KSTAR", "CALCITE", 2);
  EXPECT_EQ(N(1), "pK*(CO2)");
  EXPECT_EQ(V(1), "  6.000000");  // F10.6
  EXPECT_EQ(U(1), fmt("%8.1QE", log10(1 + 1.0e-8Q / 1.0e-6Q)));
  EXPECT_EQ(U(1), " 4.3E-03");
  EXPECT_EQ(N(2), "p[Ca.CO3]");
  EXPECT_EQ(V(2), fmt("%10.6Qf", -log10(4.0e-6Q)));
  EXPECT_EQ(U(2), " n.a.");  // log10(1 + 0) = 0 is not positive
  PrintValueAndUncert(K, C, N, V, U, "KSTAR", "CALCITE", 1);
  EXPECT_EQ(N(1), "K*(CO2)");
  EXPECT_EQ(V(1), " 2.000000E-06");
  EXPECT_EQ(U(1), " n.a.");
  EXPECT_EQ(N(2), "Ca.CO3");
  EXPECT_EQ(U(2), " 1.0E-08");
}

// A value beyond its field is " ---" with " n.a.", as one not computed, and is noted for the
// warning: below 1E-999 in ES13.6, a pK from 1000 on or to -100 in F10.6. Values at the edges that
// still round into the field are shown.
TEST(SeawaterBlock, aValueItsFieldCannotShowIsMarkedMissing) {
  struct Case {
    const char* kind;
    int64 iScale;
    real16 value;       // stored on the basis
    const char* shown;  // the value text
    const char* noted;  // the name in the warning, or "" for none
  };
  const Case cases[] = {
      {"OTHER", 1, 9.9999994e-1000Q, " ---", "X (molality basis)"},
      {"OTHER", 2, -9.9999994e-1000Q, " ---", "X (kg solution basis)"},
      {"OTHER", 1, 9.9999996e-1000Q, " 1.000000-999", ""},
      {"KSTAR", 1, 3e-1200Q, " ---", "X (molality basis)"},
      {"KSTAR", 2, 1.0000001e-1000Q, " ---", "pX (kg solution basis)"},  // pK 999.99999996: 1000.000000
      {"KSTAR", 2, 1.000002e-1000Q, "999.999999", ""},
      {"CALCITE", 2, 2e-1005Q, " ---", "p[X] (kg solution basis)"},
      {"CALCITE", 2, 1e100Q, " ---", "p[X] (kg solution basis)"},  // pK -100
      {"CALCITE", 2, 3.1e99Q, "-99.491362", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.iScale << " " << c.shown);
    SeawaterProperty X;
    setRecord(X, "X", 1e-3Q, 1e-3Q, 1e-5Q, 1e-5Q);
    X.Value(c.iScale) = c.value;
    ShownValues_routines::Noted.clear();
    FixedArray<std::string, 2> N, V, U;
    PrintValueAndUncert(X, X, N, V, U, c.kind, "NONE", c.iScale);
    EXPECT_EQ(V(1), c.shown);
    if (*c.noted) {
      EXPECT_EQ(U(1), " n.a.");
      ASSERT_EQ(ShownValues_routines::Noted.size(), 1u);
      EXPECT_EQ(ShownValues_routines::Noted[0].Quantity, c.noted);
      EXPECT_EQ(ShownValues_routines::Noted[0].Files, "BRN.rs1");
    } else {
      EXPECT_TRUE(ShownValues_routines::Noted.empty());
    }
  }
  ShownValues_routines::Noted.clear();
}

// A standard deviation that the uncertainty step could not compute (a negative variance) is
// stored as the missing value 99: it is marked as missing on both bases, not shown as a number
// (or, for a pK, as the logarithm of 1 + 99/K).
TEST(SeawaterBlock, aStandardDeviationStoredAsTheMissingValueIsMarked) {
  SeawaterProperty pH, K, C;
  setRecord(pH, "pH(T)", 8.05Q, 8.06Q, 99, 99);
  setRecord(K, "K*(CO2)", 2.0e-6Q, 1.0e-6Q, 99, 99);
  setRecord(C, "Ca.CO3", 5.0e-6Q, 4.0e-6Q, 99, 99);
  FixedArray<std::string, 2> N, V, U;
  for (int64 iScale = 1; iScale <= 2; ++iScale) {
    PrintValueAndUncert(pH, K, N, V, U, "PH", "KSTAR", iScale);
    EXPECT_EQ(U(1), " n.a.") << iScale;
    EXPECT_EQ(U(2), " n.a.") << iScale;
    EXPECT_NE(V(2), " ---") << iScale;
    PrintValueAndUncert(C, C, N, V, U, "CALCITE", "OTHER", iScale);
    EXPECT_EQ(U(1), " n.a.") << iScale;
    EXPECT_EQ(U(2), " n.a.") << iScale;
  }
}

TEST(SeawaterBlock, kStarListsOfEveryLength) {
  struct Case { int64 nAvail; std::vector<std::string> lines; };
  // Values 1e-6 j; the second half of a line starts at column 49.
  const std::string k1 = " K*(CO2)       =  1.000000E-06 (+/- n.a.   )";
  const std::string k2 = "    K*(HCO3)      =  2.000000E-06 (+/- n.a.   )";
  const std::string k3 = " K*(B(OH)3)    =  3.000000E-06 (+/- n.a.   )";
  const std::string k4 = "    K*(H2O)       =  4.000000E-06 (+/- n.a.   )";
  const std::string k5 = " K*(HF)        =  5.000000E-06 (+/- n.a.   )";
  const Case cases[] = {
      {0, {"", " Total pH basis:", "", " (There are no properties of this type to output.)"}},
      {1, {"", " Total pH basis:", k1}},
      {4, {"", " Total pH basis:", k1 + k2, k3 + k4}},
      {5, {"", " Total pH basis:", k1 + k2, k3 + k4, k5}},
  };
  for (const Case& c : cases) {
    setConstants(KStar_T, c.nAvail);
    EXPECT_EQ(rs1Lines([] { PrintKStarList(KStar_T, 6, "Total pH basis:", 1); }), c.lines) << c.nAvail;
  }
  // An unavailable element between available ones is listed in its place, not computed.
  setConstants(KStar_T, 4);
  KStar_T(3).lAvail = KStar_T(3).lCalc = false;
  const std::vector<std::string> l = rs1Lines([] { PrintKStarList(KStar_T, 6, "Total pH basis:", 1); });
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[3], " K*(B(OH)3)    =  ---          (+/- n.a.   )" + k4);
}

TEST(SeawaterBlock, computedRecordStoredAsZeroStops) {
  setRecord(pH_F, "pH(F)", 0, 8.1Q);
  TestSupport::expectFatalMessage(
      [] {
        FixedArray<std::string, 2> N, V, U;
        PrintValueAndUncert(pH_F, pH_F, N, V, U, "PH", "NONE", 1);
      },
      {"Error: the stored value of property pH(F) for iScale = 1", "is  0.0000E+00 but the calculation flag is \"T\". This",
       "should not occur. Stop in routine AssignValueAndUncert", "(module PrintSeawaterResults_routines)."});
  SeawaterProperty K;
  setRecord(K, "K*(H2O)", 1e-14Q, 0);
  TestSupport::expectFatalMessage(
      [&] {
        real16 v, u;
        std::string f;
        AssignValueAndUncert(K, "KSTAR", v, u, 2, f);
      },
      {"Error: the stored value of property K*(H2O) for iScale = 2", "is  0.0000E+00 but the calculation flag is \"T\". This",
       "should not occur. Stop in routine AssignValueAndUncert", "(module PrintSeawaterResults_routines)."});
}

TEST(SeawaterBlock, alkalinityOfZeroIsPrinted) {
  setRecord(TotAlk, "Tot.Alk.", 0, 0, 0, 0);
  FixedArray<std::string, 2> N, V, U;
  PrintValueAndUncert(TotAlk, TotAlk, N, V, U, "OTHER", "NONE", 2);
  EXPECT_EQ(V(1), " 0.000000E+00");
  EXPECT_EQ(U(1), " n.a.");
}

TEST(SeawaterBlock, basisTwoClosesWithTheFactor) {
  SeawaterProperties_routines::SolnBasisFactor = 0.9653214567Q;
  const std::vector<std::string> l = rs1Lines([] { PrintSeawaterQuantities(35); });
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[l.size() - 2], " Molalities were converted to moles of kg of solution basis, for this solution");
  EXPECT_EQ(l.back(), " composition, by multiplying them by the factor  0.96532146.");
  int headings = 0;
  for (const std::string& s : l)
    if (s.rfind(" Special Quantities", 0) == 0) {
      ++headings;
      EXPECT_EQ(s.size(), 91u) << s;  // both headings end in column 91
    }
  EXPECT_EQ(headings, 2);
}

TEST(SeawaterTestPrint, listsEveryItemWithTheMissingCode) {
  ResultsTest::setSeawaterSystem();
  ResultsTest::Solved x = ResultsTest::solvedSeawater();
  x.mAn(9) = 0;
  x.mNeut(3) = 0;
  ResultsTest::setSeawaterRecords(x, 35);
  for (int64 iBasis = 1; iBasis <= 2; ++iBasis) {
    const std::vector<std::string> l = rs1Lines([&] { PrintSeawaterTest(7, iBasis); });
    ASSERT_EQ(l.size(), 44u);
    EXPECT_EQ(l[1], " Seawater Related Quantities");
    EXPECT_EQ(l[3], " * for test purposes");
    EXPECT_EQ(l[4], iBasis == 1 ? " * molality based values" : " * mol per kg solution basis");
    EXPECT_EQ(l[5], " *  99.0 means no value");
    EXPECT_EQ(l[8], " iProblem = 7");
    EXPECT_EQ(l[10], "     Quantity           pK(Value)       Value            Uncertainty");
    // pH(T), computed; pH(SW) not (no HF): 99.0 as value and uncertainty.
    EXPECT_EQ(l[11], " 1   pH(T)          =                   " + fmt("%11.7Qf", pH_T.Value(iBasis)) + "     " +
                         fmt("%15.8QE", pH_T.Uncert(iBasis)));
    EXPECT_EQ(l[12], " 2   pH(SW)         =                    99.0000000      9.90000000E+01");
    EXPECT_EQ(l[18], "");
    EXPECT_EQ(l[19], "     Total pH:");
    EXPECT_EQ(l[20], " 8   K*(CO2)        =  " + fmt("%11.7Qf", -log10(KStar_T(1).Value(iBasis))) + "     " +
                         fmt("%15.8QE", KStar_T(1).Value(iBasis)) + "  " + fmt("%15.8QE", KStar_T(1).Uncert(iBasis)));
    EXPECT_EQ(l[24], " 12  K*(HF)         =   99.0000000      9.90000000E+01   9.90000000E+01");
    EXPECT_EQ(l[26], "     Seawater pH:");
    EXPECT_EQ(l[32], "     Free pH:");
    EXPECT_EQ(l[39], "");
    EXPECT_EQ(l[40], "     Other:");
    EXPECT_EQ(l[41].substr(0, 22), " 23  Ca.CO3         = ");
    EXPECT_EQ(l[42], "");
    EXPECT_EQ(l[43], "");
  }
}

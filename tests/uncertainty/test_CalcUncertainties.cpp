// Tests of the standard deviations of the seawater properties of a problem: the missing value,
// the Henry's-law term of pCO2 and fCO2, the threshold of DIC and alkalinity, the second
// concentration basis, the warnings on a negative variance and on covariance entries that no
// sensitivity row supplies, and the deviations that the narrowest field cannot show.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <sstream>
#include <string>
#include <vector>

#include "carbonate/ASWbuffer_related.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "carbonate/SeawaterProperties_routines.hpp"
#include "reports/PrintSeawaterColumns_routines.hpp"
#include "reports/PrintSeawaterResults_routines.hpp"
#include "uncertainty/PropagationSupport.hpp"
#include "uncertainty/Tessel_Uncert_routines.hpp"

using namespace PropTest;
using namespace SeawaterProperties_related;
using Tessel_Uncert_routines::CalcUncertainties;

namespace {

//! Basis factor of the records' values on basis 2 (mol per kg of solution).
constexpr real16 kF = 0.965Q;

//! Every record with an item computed, with a value of its own; basis 2 of a pH differs by a
//! constant, of a concentration by a factor.
void setRecords() {
  setSeawaterItemNames();
  real16 v = 1e-3Q;
  auto set = [&](SeawaterProperty& r, bool lPH) {
    r.lCalc = true;
    v *= 1.37Q;
    r.Value(1) = lPH ? 8 + v : v;
    r.Value(2) = lPH ? r.Value(1) + 0.0155Q : v * kF;
    r.Uncert(1) = r.Uncert(2) = -5;  // overwritten by every path
  };
  set(pH_T, true), set(pH_SW, true), set(pH_F, true);
  for (SeawaterProperty* r : {&pCO2, &fCO2, &DIC, &TotAlk, &Ca_CO3}) set(*r, false);
  pCO2.Value(2) = pCO2.Value(1), fCO2.Value(2) = fCO2.Value(1);
  for (auto* a : {&KStar_T, &KStar_SW, &KStar_F})
    for (int64 k = 1; k <= 6; ++k) set((*a)(k), false);
  SeawaterProperties_routines::aCO2 = 2.5e-5Q;
}

//! Rows of every seawater item for the parameters, derivative of item i = Scale(i) x (p + 1).
Array1<std::string> rowsFor(const std::vector<Param>& params, const std::function<real16(int64)>& Scale) {
  return rowsOf(makeObjects(params, [&](int64 item, size_t p, int64 c) { return Scale(item) * (p + c); }));
}

std::vector<SeawaterProperty*> allRecords() {
  std::vector<SeawaterProperty*> r = {&pH_T, &pH_SW, &pH_F, &pCO2, &fCO2, &DIC, &TotAlk, &Ca_CO3};
  for (auto* a : {&KStar_T, &KStar_SW, &KStar_F})
    for (int64 k = 1; k <= 6; ++k) r.push_back(&(*a)(k));
  return r;
}

TEST(CalcUncertainties, AnEmptySection5LeavesOnlyTheHenryTermOfPCO2AndFCO2) {
  setSystem();
  setEntries({});
  setRecords();
  pH_SW.lCalc = false;  // a property not computed for the problem
  const auto rows = rowsFor({{2, 1, 2}, {1, 2, 1}}, [](int64) { return 0.25Q; });
  CalcUncertainties(rows, 1, 1);
  for (SeawaterProperty* r : allRecords()) {
    SCOPED_TRACE(r->ShortName);
    const bool lMissing = !r->lCalc || r->iItem == 0;
    if (lMissing) {
      EXPECT_BIT_EQ(r->Uncert(1), 99.0Q);
      EXPECT_BIT_EQ(r->Uncert(2), 99.0Q);
    } else if (r == &pCO2 || r == &fCO2) {
      // 10^0.005 - 1 to the 18 digits given for it.
      EXPECT_REL_CLOSE(r->Uncert(1), r->Value(1) * 0.0115794542598985244Q, 1e-17Q);
      EXPECT_BIT_EQ(r->Uncert(2), r->Uncert(1));
    } else {
      EXPECT_BIT_EQ(r->Uncert(1), 0.0Q);
      EXPECT_BIT_EQ(r->Uncert(2), 0.0Q);
    }
  }
  EXPECT_REL_CLOSE(Tessel_Uncert_routines::HenryRelVariance, 1.34083760957082084411e-4Q, 1e-20Q);
  // As the verbose results show them: n.a. for the pH, a number for pCO2, on both bases.
  for (int64 iScale = 1; iScale <= 2; ++iScale) {
    FixedArray<std::string, 2> names, values, uncerts;
    PrintSeawaterResults_routines::PrintValueAndUncert(pH_F, pCO2, names, values, uncerts, "PH", "OTHER", iScale);
    EXPECT_EQ(uncerts(1), " n.a.");
    EXPECT_EQ(uncerts(2).find("E-0"), 4u) << uncerts(2);
  }
  // KStar_T(6) is computed but has no item: it keeps the missing value.
  ASSERT_TRUE(KStar_T(6).lCalc);
  EXPECT_BIT_EQ(KStar_T(6).Uncert(1), 99.0Q);
}

TEST(CalcUncertainties, EachPropertyFromItsRowsOnBothBases) {
  setSystem();
  const real16 s = 0.02Q;  // standard deviation of theta(H,NA), the one entry
  setEntries({{{2, 1, 2}, 1}});
  UR::CMatrix(1, 1) = s * s;
  setRecords();
  // theta is the first general parameter after the one B/C set: derivative Scale(i) x 2.
  auto scale = [](int64 i) { return i == 6 ? 1e-12Q : i == 7 ? -3e-3Q : 1e-3Q * (i % 5 + 1); };
  const auto rows = rowsFor({{1, 2, 1}, {2, 1, 2}}, scale);
  TotAlk.Value(1) = -2e-4Q, TotAlk.Value(2) = TotAlk.Value(1) * kF;
  CalcUncertainties(rows, 1, 1);
  auto sd = [&](int64 item) { return abs(2 * scale(item)) * s; };
  EXPECT_REL_CLOSE(pH_T.Uncert(1), sd(1), 1e-30Q);
  EXPECT_BIT_EQ(pH_T.Uncert(2), pH_T.Uncert(1));  // the pH scales differ by a constant
  // The same on the seawater and free scales, whose values differ between the bases as well.
  for (const SeawaterProperty* r : {&pH_SW, &pH_F}) {
    SCOPED_TRACE(r->ShortName);
    ASSERT_NE(r->Value(2), r->Value(1));
    EXPECT_REL_CLOSE(r->Uncert(1), sd(r->iItem), 1e-30Q);
    EXPECT_BIT_EQ(r->Uncert(2), r->Uncert(1));
  }
  EXPECT_REL_CLOSE(KStar_F(1).Uncert(1), sd(17), 1e-30Q);
  EXPECT_REL_CLOSE(KStar_F(1).Uncert(2), sd(17) * kF, 1e-30Q);
  EXPECT_REL_CLOSE(KStar_SW(4).Uncert(2), sd(16) * kF, 1e-30Q);
  EXPECT_REL_CLOSE(Ca_CO3.Uncert(1), sd(23), 1e-30Q);
  const real16 r = sd(4) / SeawaterProperties_routines::aCO2;
  EXPECT_REL_CLOSE(pCO2.Uncert(1), sqrt((Tessel_Uncert_routines::HenryRelVariance + r * r) * pCO2.Value(1) * pCO2.Value(1)),
                   1e-30Q);
  // DIC: a relative standard deviation below 1e-6 is 0. A negative alkalinity with a relative
  // standard deviation above it keeps its number on both bases.
  ASSERT_LT(sd(6) / DIC.Value(1), 1e-6Q);
  EXPECT_BIT_EQ(DIC.Uncert(1), 0.0Q);
  EXPECT_BIT_EQ(DIC.Uncert(2), 0.0Q);
  EXPECT_REL_CLOSE(TotAlk.Uncert(1), sd(7), 1e-30Q);
  EXPECT_REL_CLOSE(TotAlk.Uncert(2), sd(7) * kF, 1e-30Q);
  // An alkalinity of exactly 0 has no relative size: no standard deviation.
  TotAlk.Value(1) = TotAlk.Value(2) = 0;
  CalcUncertainties(rows, 1, 1);
  EXPECT_BIT_EQ(TotAlk.Uncert(1), 0.0Q);
  // Rows of another solution supply nothing.
  CalcUncertainties(rows, 2, 1);
  EXPECT_BIT_EQ(pH_T.Uncert(1), 0.0Q);
}

TEST(CalcUncertainties, WarnsOfANegativeVarianceAndStoresTheMissingValue) {
  const auto run = UncertTest::inChild([] {
    setSystem();
    setEntries({{{2, 1, 2}, 1}, {{26, 3}, 1}});
    UR::CMatrix(1, 1) = UR::CMatrix(2, 2) = 1;
    UR::CMatrix(1, 2) = UR::CMatrix(2, 1) = -2;
    setRecords();
    for (SeawaterProperty* r : allRecords()) r->lCalc = r == &pH_T || r == &pCO2;
    // pH_T: J = (1, 1), J C J^T = -2; pCO2: J = (1, 0), a variance of 1.
    const auto rows = rowsOf(makeObjects({{2, 1, 2}, {26, 3}}, [](int64 item, size_t p, int64) {
      return item == 4 && p == 1 ? 0.0Q : 1.0Q;
    }));
    CalcUncertainties(rows, 1, 12);
    IO::write(IO::ConsoleUnit, "(2(1X, F5.1))", pH_T.Uncert(1), pH_T.Uncert(2));
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.console, UncertTest::lines({"", "Warning: the variance of pH_T (problem 12) from the covariance matrices of",
                                            "Uncert.mst is negative (-2.0000E+00): a matrix is not positive semi-definite.",
                                            "Its standard deviation is given the missing value 99.", " 99.0  99.0"}));
}

TEST(CalcUncertainties, NamesOncePerProblemTheEntriesThatNoRowSupplies) {
  const auto run = UncertTest::inChild([] {
    setSystem();
    // THETA_CC(H,NA) and BC(NA,CL) have rows; THETA_CC(H,MG) has none; LNKEQL_N(CO2) has none but
    // no variance either. Of BC(NA,CL), C0 has a variance and a derivative 0 in every row (a
    // zero coefficient, not displaced); beta2 has a zero derivative and no variance.
    setEntries({{{2, 1, 2}, 1}, {{2, 1, 3}, 2}, {{1, 2, 1}, 3}, {{27, 1}, 4}});
    for (int64 l = 1; l <= 8; ++l) UR::CMatrix(l, l) = 1e-4Q;
    UR::CMatrix(5, 5) = 0;  // beta2
    UR::CMatrix(8, 8) = 0;
    setRecords();
    const auto rows = rowsOf(makeObjects({{1, 2, 1}, {2, 1, 2}}, [](int64, size_t p, int64 c) {
      return p == 0 && (c == 3 || c == 4) ? 0.0Q : 1e-3Q;
    }));
    CalcUncertainties(rows, 1, 1);
    CalcUncertainties(rows, 1, 2);
  });
  EXPECT_EQ(run.exitCode, 0);
  auto warning = [](int problem) {
    return UncertTest::lines({"",
                              "Warning: the sensitivities of the seawater properties of problem " +
                                  std::to_string(problem) + " hold",
                              "no derivative for these parameters of Uncert.mst, so their covariances",
                              "do not reach the standard deviations:", "  THETA_CC(H,MG)", "  BC(NA,CL) C0"});
  };
  EXPECT_EQ(run.console, warning(1) + warning(2));
}

TEST(CalcUncertainties, ARowThatCannotBeReadStopsTheRunWhicheverQuantityItBelongsTo) {
  setSystem();
  setEntries({{{2, 1, 2}, 1}});
  UR::CMatrix(1, 1) = 1;
  setRecords();
  auto rows = rowsFor({{2, 1, 2}}, [](int64) { return 1.0Q; });
  rows(23) = "    1    2      SeaW(Ca_CO3)";  // the last item's row, cut short
  for (SeawaterProperty* r : allRecords()) r->lCalc = r == &pH_T;
  const auto message = uncertStop([&] { CalcUncertainties(rows, 1, 1); });
  ASSERT_EQ(message.size(), 7u);
  EXPECT_EQ(message[2], " character string Line (end of line reached). The first 80");
  EXPECT_EQ(message[6], " '    1    2      SeaW(Ca_CO3)'");
  // With no quantity to compute the table is not read.
  pH_T.lCalc = false;
  CalcUncertainties(rows, 1, 1);
  EXPECT_BIT_EQ(pH_T.Uncert(1), 99.0Q);
}

TEST(CalcUncertainties, TheBufferAndWaterDriversFindNoRowsInTheSeawaterTable) {
  setSystem();
  setEntries({{{2, 1, 2}, 1}});
  UR::CMatrix(1, 1) = 1;
  const auto rows = rowsFor({{2, 1, 2}}, [](int64) { return 1.0Q; });
  ASWbuffer_related::ASW_pH_T.lCalc = true;
  ASWbuffer_related::ASW_lnAw.lCalc = false;
  Tessel_Uncert_routines::CalcBufferUncertainties(rows, 1, 1);
  EXPECT_BIT_EQ(ASWbuffer_related::ASW_pH_T.Uncert, 0.0Q);
  EXPECT_BIT_EQ(ASWbuffer_related::ASW_lnAw.Uncert, 99.0Q);
  real16 osm = -1, aw = -1;
  Tessel_Uncert_routines::CalcWaterUncertainties(rows, osm, aw, 1, 1);
  EXPECT_BIT_EQ(osm, 0.0Q);
  EXPECT_BIT_EQ(aw, 0.0Q);
  // The same drivers on rows of their own groups.
  const auto water = rowsOf(makeObjects({{2, 1, 2}}, [](int64, size_t, int64) { return -0.5Q; }, 1), 11, 1);
  Tessel_Uncert_routines::CalcWaterUncertainties(water, osm, aw, 1, 1);
  EXPECT_BIT_EQ(osm, 0.0Q);
  EXPECT_BIT_EQ(aw, 0.5Q);
}

} // namespace

// The narrowest field of the result files, ES7.1, shows 9.9+999 below 9.95E+999; from there the
// rounding gives 1.0E+1000, too wide for it: such a deviation, of a pH or of a constant, is the
// missing value on both bases and named in the warning, and no field shows asterisks.
TEST(CalcUncertainties, AStandardDeviationThatRoundsTo1E1000InTheNarrowestFieldIsMissingOnBothBases) {
  struct Case {
    real16 sd;
    bool lShown;
    const char* text;  // as the warning gives it
  };
  const Case cases[] = {
      {9.9499e999Q, true, "9.9499E+0999"},
      {9.9501e999Q, false, "9.9501E+0999"},
      {9.97e999Q, false, "9.9700E+0999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto run = UncertTest::inChild([&] {
      setSystem();
      setEntries({{{2, 1, 2}, 1}});
      UR::CMatrix(1, 1) = 1;
      setRecords();
      // The columns of the main quantities and of KCO2_T (K* above 1 would give pK fields that
      // ES12.6 cannot show on basis 2).
      for (SeawaterProperty* r : allRecords()) r->lAvail = r->iItem >= 1 && r->iItem <= KStar_T(1).iItem;
      // theta(H,NA), of variance 1, alone: standard deviations c.sd for pH_T and KCO2_T, small
      // for the others.
      auto scale = [&](int64 i) { return i == pH_T.iItem || i == KStar_T(1).iItem ? c.sd : 1e-3Q; };
      CalcUncertainties(rowsFor({{2, 1, 2}}, scale), 1, 7);
      for (int64 iBasis = 1; iBasis <= 2; ++iBasis) {
        std::string l;
        PrintSeawaterColumns_routines::WriteSeawaterColumns(l, 298.15Q, 1.0Q, 7, iBasis);
        IO::write(IO::ConsoleUnit, "(A)", l);
      }
      // The uncertainties of the two in BRN.rs1, on both scales.
      for (int64 iScale = 1; iScale <= 2; ++iScale) {
        FixedArray<std::string, 2> names, values, uncerts;
        PrintSeawaterResults_routines::PrintValueAndUncert(pH_T, KStar_T(1), names, values, uncerts, "PH", "KSTAR",
                                                           iScale);
        IO::write(IO::ConsoleUnit, "(1X, A, '|', A)", uncerts(1), uncerts(2));
      }
      IO::write(IO::ConsoleUnit, "(4(1X, ES24.16E4))", pH_T.Uncert(1), pH_T.Uncert(2), KStar_T(1).Uncert(1),
                KStar_T(1).Uncert(2));
    });
    ASSERT_EQ(run.exitCode, 0) << run.console;
    EXPECT_EQ(run.console.find('*'), std::string::npos) << run.console;
    std::vector<std::string> out;
    std::istringstream in(run.console);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    ASSERT_GE(out.size(), 5u);
    const std::vector<std::string> u = TestSupport::fields(out.back());
    ASSERT_EQ(u.size(), 4u);
    const std::string rs4 = out[out.size() - 5], rs5 = out[out.size() - 4];
    const std::string rs1[] = {out[out.size() - 3], out[out.size() - 2]};
    // The u columns of pH_T (46) and of KCO2_T (216), the first constant.
    const real16 kept[] = {c.sd, c.sd, c.sd, c.sd * kF};
    if (c.lShown) {
      for (size_t k = 0; k < 4; ++k) EXPECT_REL_CLOSE(strtoflt128(u[k].c_str(), nullptr), kept[k], 1e-25Q) << k;
      EXPECT_EQ(rs4.substr(45, 7), "9.9+999");
      EXPECT_EQ(rs4.substr(215, 7), "9.9+999");
      EXPECT_EQ(rs5.substr(45, 7), "9.9+999");
      // pK*(CO2) on the second scale: log10(1 + u/K*), about 1001.
      EXPECT_EQ(rs1[0], "  9.9+999| 9.9+999");
      EXPECT_EQ(rs1[1], "  9.9+999| 1.0E+03");
      EXPECT_EQ(run.console.find("Warning"), std::string::npos) << run.console;
    } else {
      for (size_t k = 0; k < 4; ++k) EXPECT_EQ(u[k], "9.9000000000000000E+0001") << k;
      for (const std::string& l : {rs4, rs5}) {
        EXPECT_EQ(l.substr(45, 7), "9.9E+01");
        EXPECT_EQ(l.substr(215, 7), "9.9E+01");
      }
      for (const std::string& l : rs1) EXPECT_EQ(l, "  n.a.| n.a.");
      const std::string warning = UncertTest::lines(
          {"", "Warning: the standard deviations of these seawater properties of problem 7 from",
           "the covariance matrices of Uncert.mst are no finite numbers, or beyond what the",
           "result files show (from 1E+1000, or below 1E-999), and are given the missing value 99:",
           "  " + UncertTest::pad("pH_T", 12) + " " + c.text, "  " + UncertTest::pad("KCO2_T", 12) + " " + c.text});
      EXPECT_EQ(run.console.substr(0, warning.size()), warning);
    }
  }
}

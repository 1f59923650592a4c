// Tests of the sensitivity tables: the row layout, the order and number of rows, the two routes
// (the caller's array and BRN.rs3), the range of the derivatives a row can hold, the species
// symbols of a parameter and the messages that stop the run.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "sensitivity/PrintSensitivities_routines.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/SensitivityTestSupport.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace PrintSensitivities_routines;
using namespace SENSITIVITIES_RELATED;
using SensTest::sp;
using TestSupport::expectFatalMessage;

namespace {

//! A row as the layout places its fields: blank, then each text from its starting column on.
struct Row {
  std::string s = std::string(250, ' ');
  Row& at(size_t col, const std::string& text) {
    s.replace(col - 1, text.size(), text);
    return *this;
  }
  //! The row as the caller's array holds it: without trailing blanks.
  std::string stored() const { return s.substr(0, s.find_last_not_of(' ') + 1); }
};

BC_DESCR bcEntry(int64 c, int64 a, FixedArray<real16, 5> v) {
  BC_DESCR e;
  e.iParamType = 1, e.nSpecies = 2, e.iSpecies = sp(c, a);
  for (int64 l = 1; l <= 5; ++l) {
    if (!(v(l) == 0)) e.Name(l) = BCNames(l);
    e.Value(l) = v(l);
  }
  return e;
}
GENERAL_DESCR generalEntry(int64 t, int64 n, FixedArray<int64, 3> s, const std::string& name, real16 v) {
  GENERAL_DESCR e;
  e.iParamType = t, e.nSpecies = n, e.iSpecies = s, e.Name = name, e.Value = v;
  return e;
}
REACTION_DESCR reactionEntry(int64 code, int64 iType, int64 s, const std::string& name, real16 v) {
  REACTION_DESCR e;
  e.iReacType = code, e.iReaction = 7, e.iType = iType, e.iSpecies = s, e.Name = name, e.Value = v;
  return e;
}

//! Objects of nItems items with room for nB, nG, nR entries (the module counts set to them).
Array1<DERIV_DESCR> objects(int64 nItems, int64 nB, int64 nG, int64 nR) {
  SENSITIVITIES_RELATED::nBC = nB, SENSITIVITIES_RELATED::nGeneral = nG, SENSITIVITIES_RELATED::nReactions = nR;
  Array1<DERIV_DESCR> o;
  Sensitivity_routines::CreateDerivObj(o, "test_derivs", nB, nG, nR, nItems);
  return o;
}

class SensTables : public testing::Test {
 protected:
  void SetUp() override {
    TestSupport::setSystem({"NA", "MG", "H"}, {"CL", "SO4"}, {"CO2", "MGCO3", "BOH3"});
    nCallsRs3 = 1;
    for (Array1<DERIV_DESCR>* a : {&Special_derivs, &Seawater_derivs, &ASWbuffer_derivs, &mCat_derivs, &mAn_derivs,
                                   &mNeut_derivs, &lnCatAct_derivs, &lnAnAct_derivs, &lnNeutAct_derivs,
                                   &OsmCoeff_derivs, &lnAw_derivs})
      a->deallocate();
    Sensitivity_routines::NameItemSeawater.deallocate();
  }
  //! The rows of a table written into an array of n rows.
  static Array1<std::string> rows(int64 iDerivType, const Array1<DERIV_DESCR>& objs, int64 n, int64 iSoln = 1) {
    Array1<std::string> a;
    a.allocate(n);
    PrintSensitivities(iDerivType, iSoln, &objs, &a);
    return a;
  }
};

// One B/C set, one general parameter and one reaction of one cation item: every field of the
// three kinds of row at its column, the real forms (sign, zero, three-digit exponent) among them.
TEST_F(SensTables, theThreeKindsOfRowPutEachFieldAtItsColumn) {
  Array1<DERIV_DESCR> o = objects(2, 1, 2, 1);
  o(2).BC(1) = bcEntry(2, 1, {{4.5Q, -45, 0, 1.5e-120Q, 6.02214076e123Q}});
  o(2).General(2) = generalEntry(3, 3, sp(1, 3, 2), "psi_cca", -0.000123456789012Q);
  o(2).Reaction(1) = reactionEntry(25, 1, 3, "lnkeql_c", 2);
  const Array1<std::string> a = rows(4, o, 3);

  const Row bc = Row()
                     .at(5, "1").at(11, "4").at(16, "mCat(MG)").at(40, "2").at(46, "1").at(50, "BC")
                     .at(66, "2").at(71, "  2   1   0")
                     .at(84, "   MG           ").at(100, "   CL           ").at(116, "               ")
                     .at(133, " 4.5000000000E+00").at(152, "-4.5000000000E+01").at(171, " 0.0000000000E+00")
                     .at(190, " 1.5000000000-120").at(209, " 6.0221407600+123");
  const Row general = Row()
                          .at(5, "1").at(11, "4").at(16, "mCat(MG)").at(40, "2").at(46, "3").at(50, "psi_cca")
                          .at(66, "3").at(71, "  1   3   2")
                          .at(87, "NA").at(103, "H").at(119, "SO4")
                          .at(133, "-1.2345678901E-04");
  const Row reaction = Row()
                           .at(5, "1").at(11, "4").at(16, "mCat(MG)").at(40, "2").at(45, "25").at(50, "lnkeql_c")
                           .at(66, "1").at(71, "  3   0   0").at(87, "H")
                           .at(133, " 2.0000000000E+00");
  EXPECT_EQ(a(1), bc.stored());
  EXPECT_EQ(a(2), general.stored());
  EXPECT_EQ(a(3), reaction.stored());
  EXPECT_EQ(a(1).size(), 225u);
  EXPECT_EQ(a(2).size(), 149u);
  EXPECT_EQ(a(3).size(), 149u);
}

// A neutral item of lambda_n2: one species number then 0 and 0, one symbol; a long item name runs
// into the item-number column and is overwritten there; iSoln of five digits shows asterisks.
TEST_F(SensTables, aOneSpeciesParameterALongItemNameAndAnIsolnTooWide) {
  TestSupport::setSystem({"NA"}, {"CL"}, {"CO2", "ABCDEFGHIJKL"});
  Array1<DERIV_DESCR> o = objects(2, 0, 1, 0);
  o(2).General(1) = generalEntry(6, 1, sp(2), "lambda_n2", 1);
  const Array1<std::string> a = rows(9, o, 1, 10000);
  const Row want = Row()
                       .at(2, "****").at(11, "9").at(16, "lnNeutAct(ABCDEFGHIJKL").at(38, "  2").at(46, "6")
                       .at(50, "lambda_n2").at(66, "1").at(71, "  2   0   0").at(87, "ABCDEFGHIJKL")
                       .at(133, " 1.0000000000E+00");
  EXPECT_EQ(a(1), want.stored());
}

// The rows follow item order and, within an item, the B/C sets, the general parameters and the
// reactions in list order; empty entries make no row; every element is written once.
TEST_F(SensTables, rowsComeItemByItemAndFillTheArrayExactly) {
  std::mt19937_64 rng(110);
  const int64 nB = 4, nG = 5, nR = 3;
  Array1<DERIV_DESCR> o = objects(23, nB, nG, nR);
  std::vector<std::string> want;  // "item code species" of each filled entry, in the expected order
  std::bernoulli_distribution filled(0.6);
  for (int64 i = 1; i <= 23; ++i) {
    for (int64 j = 1; j <= nB; ++j)
      if (filled(rng)) {
        o(i).BC(j) = bcEntry(1 + j % 3, 1 + j % 2, {{1, 0, 0, 0, 0}});
        want.push_back(std::to_string(i) + " 1 " + std::to_string(1 + j % 3));
      }
    for (int64 j = 1; j <= nG; ++j)
      if (filled(rng)) {
        o(i).General(j) = generalEntry(2, 2, sp(1, 1 + j % 3), "theta_cc", 1);
        want.push_back(std::to_string(i) + " 2 " + std::to_string(1));
      }
    for (int64 k = 1; k <= nR; ++k)
      if (filled(rng)) {
        o(i).Reaction(k) = reactionEntry(27, 3, k, "lnkeql_n", 1);
        want.push_back(std::to_string(i) + " 27 " + std::to_string(k));
      }
  }
  Array1<std::string> a;
  a.allocate(static_cast<int64>(want.size()));
  PrintSensitivities(2, 1, &o, &a);
  for (int64 r = 1; r <= a.size(); ++r) {
    int64 iSoln = 0, iDeriv = 0, iSpec = 0, iPT = 0, nSp = 0, i1 = 0, i2 = 0, i3 = 0;
    std::string obj, param;
    ASSERT_EQ(IO::readList(a(r), iSoln, iDeriv, obj, iSpec, iPT, param, nSp, i1, i2, i3), 0) << a(r);
    EXPECT_EQ(std::to_string(iSpec) + " " + std::to_string(iPT) + " " + std::to_string(i1),
              want[static_cast<size_t>(r - 1)])
        << "row " << r;
  }
}

TEST_F(SensTables, objectsWithoutFilledEntriesOrWithoutItemsGiveNoRow) {
  Array1<DERIV_DESCR> empty = objects(5, 2, 2, 2);
  Array1<std::string> a;
  a.allocate(0);
  PrintSensitivities(2, 1, &empty, &a);  // no row, so an array of no rows is enough
  Array1<DERIV_DESCR> none = objects(0, 2, 2, 2);
  PrintSensitivities(2, 1, &none, &a);
  EXPECT_EQ(a.size(), 0);
}

// Seeded random objects: each row read back with the core free-format reader gives the entry's
// code and species numbers and the derivatives rounded to 11 digits; a magnitude below the
// smallest that a three-digit exponent shows reads back as 0.
TEST_F(SensTables, randomDerivativesReadBackAsTheirElevenDigitRounding) {
  std::mt19937_64 rng(20261227);
  std::uniform_real_distribution<double> mant(1.0, 10.0);
  std::uniform_int_distribution<int> expo(-1010, 998);
  auto randomValue = [&]() -> real16 {
    if (rng() % 10 == 0) return 0;
    const real16 x = static_cast<real16>(mant(rng)) * pow(10.0Q, static_cast<int64>(expo(rng)));
    return rng() % 2 ? -x : x;
  };
  auto rounded = [](real16 x) -> real16 {
    const real16 r = Real::parse(Real::toText(x, "%.10Qe"));
    return abs(r) < 1e-999Q ? 0 : r;  // no three-digit exponent shows it
  };
  for (int trial = 0; trial < 20; ++trial) {
    const int64 nB = 3, nG = 4, nR = 2;
    Array1<DERIV_DESCR> o = objects(3, nB, nG, nR);
    for (int64 i = 1; i <= 3; ++i) {
      for (int64 j = 1; j <= nB; ++j)
        o(i).BC(j) = bcEntry(1 + static_cast<int64>(rng() % 3), 1 + static_cast<int64>(rng() % 2),
                             {{randomValue(), randomValue(), randomValue(), randomValue(), randomValue()}});
      for (int64 j = 1; j <= nG; ++j)
        o(i).General(j) = generalEntry(11, 3, sp(1 + rng() % 3, 1 + rng() % 3, 1 + rng() % 2), "eta_nca",
                                       randomValue());
      for (int64 k = 1; k <= nR; ++k) o(i).Reaction(k) = reactionEntry(26, 2, 1 + rng() % 2, "lnkeql_a", randomValue());
    }
    const int64 n = 3 * (nB + nG + nR);
    const Array1<std::string> a = rows(6, o, n);
    int64 r = 0;
    for (int64 i = 1; i <= 3; ++i) {
      auto check = [&](int64 code, const FixedArray<int64, 3>& s, const real16* v, int nv) {
        const std::string& line = a(++r);
        int64 iSoln = 0, iDeriv = 0, iSpec = 0, iPT = 0, nSp = 0, i1 = -1, i2 = -1, i3 = -1;
        std::string obj, param;
        ASSERT_EQ(IO::readList(line, iSoln, iDeriv, obj, iSpec, iPT, param, nSp, i1, i2, i3), 0) << line;
        EXPECT_EQ(iDeriv, 6);
        EXPECT_EQ(iSpec, i);
        EXPECT_EQ(iPT, code);
        EXPECT_EQ(i1, s(1));
        EXPECT_EQ(i2, s(2));
        EXPECT_EQ(i3, s(3));
        real16 d[5] = {-7, -7, -7, -7, -7};
        const std::string tail = line.size() > 131 ? line.substr(131) : "";
        const int64 st = nv == 5 ? IO::readList(tail, d[0], d[1], d[2], d[3], d[4]) : IO::readList(tail, d[0]);
        ASSERT_EQ(st, 0) << line;
        for (int k = 0; k < nv; ++k) EXPECT_BIT_EQ(d[k], rounded(v[k])) << line;
      };
      for (int64 j = 1; j <= nB; ++j) check(1, o(i).BC(j).iSpecies, o(i).BC(j).Value.v, 5);
      for (int64 j = 1; j <= nG; ++j) check(11, o(i).General(j).iSpecies, &o(i).General(j).Value, 1);
      for (int64 k = 1; k <= nR; ++k) check(26, sp(o(i).Reaction(k).iSpecies), &o(i).Reaction(k).Value, 1);
    }
  }
}

// Where the row format ends: the smallest and largest magnitudes a three-digit exponent shows,
// after the rounding to 11 digits.
TEST_F(SensTables, derivativesAtTheEndsOfTheRangeOfTheRealField) {
  struct Case {
    real16 d;
    const char* field;
  } cases[] = {
      {1e-999Q, " 1.0000000000-999"},
      {-9.99999999996e-1000Q, "-1.0000000000-999"},  // rounds up into the range
      {9.9999999999e-1000Q, " 0.0000000000E+00"},    // below it
      {-1e-4000Q, " 0.0000000000E+00"},
      {-0.0Q, " 0.0000000000E+00"},
      {9.99999999994e999Q, " 9.9999999999+999"},
  };
  for (const Case& c : cases) {
    Array1<DERIV_DESCR> o = objects(1, 0, 1, 0);
    o(1).General(1) = generalEntry(6, 1, sp(1), "lambda_n2", c.d);
    const Array1<std::string> a = rows(11, o, 1);
    EXPECT_EQ(a(1).substr(132), c.field) << c.field;
    real16 back = -1;
    ASSERT_EQ(IO::readList(a(1).substr(131), back), 0) << c.field;
    std::string text(c.field);
    if (text.find('E') == std::string::npos) text.insert(text.size() - 4, "E");  // "1.0-999" -> "1.0E-999"
    EXPECT_BIT_EQ(back, Real::parse(text)) << c.field;
  }
}

TEST_F(SensTables, aDerivativeTooLargeForTheRowOrNotANumberStopsTheRun) {
  struct Case {
    real16 d;
    const char* shown;
  } cases[] = {
      {1e1000Q, "1.0000000000E+1000"},
      {-9.99999999996e999Q, "-1.0000000000E+1000"},  // rounds to 1E+1000 in the row
      {nanq(""), "NaN"},
  };
  for (const Case& c : cases) {
    Array1<DERIV_DESCR> o = objects(2, 1, 0, 0);
    o(2).BC(1) = bcEntry(3, 2, {{1, c.d, 0, 0, 0}});
    Array1<std::string> a;
    a.allocate(1);
    expectFatalMessage([&] { PrintSensitivities(4, 1, &o, &a); },
                       {"Error: the derivative of mCat(MG) with respect to beta1 (parameter type 1, species 3, 2, 0)",
                        std::string("for solution number 1 is ") + c.shown + ", which a sensitivity row cannot hold",
                        "(its magnitude must be below 1E+1000). Stop in routine PrintAll (module",
                        "PrintSensitivities_routines)."});
    EXPECT_EQ(a(1), "") << "a refused row is not stored";
  }
}

// The BRN.rs3 route: the heading once per run, then records of exactly 250 characters that hold
// the rows of the array route.
TEST_F(SensTables, rs3HoldsTheHeadingOnceAndRecordsOf250Characters) {
  TestSupport::ScratchDir dir;
  ASSERT_EQ(IO::open(FatalStop_routines::iRs3Unit, (dir / "BRN.rs3").string(), "UNKNOWN"), 0);
  Array1<DERIV_DESCR> o = objects(2, 1, 1, 0);
  o(1).BC(1) = bcEntry(1, 2, {{1, 2, 3, 4, 5}});
  o(2).General(1) = generalEntry(4, 2, sp(1, 2), "theta_aa", -3);
  Array1<DERIV_DESCR> none = objects(0, 1, 1, 0);
  PrintSensitivities(2, 1, &none);  // a first table without rows still writes the heading
  PrintSensitivities(2, 1, &o);
  PrintSensitivities(2, 1, &o);
  IO::close(FatalStop_routines::iRs3Unit);
  const Array1<std::string> a = rows(2, o, 2);

  const std::vector<std::string> lines = TestSupport::readLines(dir / "BRN.rs3");
  ASSERT_EQ(lines.size(), 5u);
  const Row heading = Row()
                          .at(2, "iSoln").at(8, "iDeriv").at(16, "DerivObject").at(38, "iSpec").at(44, "iPT")
                          .at(50, "Param").at(62, "nSpecies").at(72, "i1  i2  i3").at(84, "Name1")
                          .at(100, "Name2").at(116, "Name3").at(134, "Derivs");
  EXPECT_EQ(lines[0], heading.stored());
  for (size_t k = 1; k < 5; ++k) {
    EXPECT_EQ(lines[k].size(), 250u);
    EXPECT_EQ(lines[k], a(static_cast<int64>(1 + (k - 1) % 2)) + std::string(250 - a(1 + (k - 1) % 2).size(), ' '));
  }
  EXPECT_EQ(nCallsRs3, 4);
}

// Without objects the table takes the group's own array, with the group's item names.
TEST_F(SensTables, withoutObjectsTheGroupsOwnArrayAndNamesAreTaken) {
  Special_derivs = objects(1, 0, 1, 0);
  Special_derivs(1).General(1) = generalEntry(2, 2, sp(1, 3), "theta_cc", 1);
  Sensitivity_routines::NameItemSpecial = "K1_free";
  OsmCoeff_derivs = Special_derivs;
  lnAnAct_derivs = objects(2, 0, 1, 0);
  lnAnAct_derivs(2).General(1) = Special_derivs(1).General(1);
  // The rows' labels as the listing prints them, the special quantity's group first.
  struct Case {
    int64 iDerivType;
    const char* object;
    int64 item;
  } cases[] = {{1, "Spec(K1_free)", 1}, {10, "OsmCoeff(water)", 1}, {8, "lnAnAct(SO4)", 2}};
  for (const Case& c : cases) {
    Array1<std::string> a;
    a.allocate(1);
    PrintSensitivities(c.iDerivType, 1, nullptr, &a);
    int64 iSoln = 0, iDeriv = 0, iSpec = 0;
    std::string obj;
    ASSERT_EQ(IO::readList(a(1), iSoln, iDeriv, obj, iSpec), 0);
    EXPECT_EQ(iDeriv, c.iDerivType);
    EXPECT_EQ(obj, c.object);
    EXPECT_EQ(iSpec, c.item);
  }
}

TEST_F(SensTables, aGroupNumberOutOfRangeStopsBeforeAnythingIsWritten) {
  for (const int64 t : {0, 12})
    expectFatalMessage([&] { PrintSensitivities(t, 1); },
                       {"Error: the integer argument \"iDerivType\" (equal to " + std::to_string(t) + ")",
                        "can only have values from 1 to 11 inclusive. Stop",
                        "in routine PrintSensitivities (module PrintSensitivities_routines)."});
}

// Each group printed without objects while its array was never created stops with its phrase;
// the buffer group has no check and gives no row.
TEST_F(SensTables, aGroupWhoseObjectsWereNeverCreatedStopsWithItsPhrase) {
  const char* phrase[12] = {"",
                            "a special quantity",
                            "a seawater property",
                            "",
                            "a cation molality",
                            "an anion molality",
                            "a neutral species molality",
                            "a cation activity coefficient",
                            "an anion activity coefficient",
                            "a neutral species activity coefficient",
                            "the osmotic coefficient",
                            "the water activity"};
  for (int64 t = 1; t <= 11; ++t) {
    if (t == 3) continue;
    expectFatalMessage([&] { PrintSensitivities(t, 1); },
                       {std::string("Error: a derivative of ") + phrase[t] + " has been requested, but no",
                        "derivatives of this type have been calculated (the object",
                        "is unallocated). Stop in routine CheckDerivObj", "(module Sensitivity_routines)."});
  }
  Array1<std::string> a;
  a.allocate(0);
  PrintSensitivities(3, 1, nullptr, &a);
  for (const int64 n : {0, 11, -1}) Sensitivity_routines::CheckDerivObj(n);  // numbers without a group return
}

TEST_F(SensTables, anArrayOneRowShortStopsWithTheFirstRowsInPlace) {
  Array1<DERIV_DESCR> o = objects(3, 0, 1, 0);
  for (int64 i = 1; i <= 3; ++i) o(i).General(1) = generalEntry(6, 1, sp(i), "lambda_n2", i);
  Array1<std::string> a;
  a.allocate(2);
  expectFatalMessage([&] { PrintSensitivities(6, 12, &o, &a); },
                     {"Error: attempting to write to element 3 of character",
                      "array ResultsArray (which has size of 2), for solution",
                      "number 12. The derivative type is 6, and the object",
                      "name is mNeut. Stop in routine PrintAll (module", "PrintSensitivities_routines)."});
  for (int64 i = 1; i <= 2; ++i) {
    int64 iSoln = 0, iDeriv = 0, iSpec = 0;
    std::string obj;
    ASSERT_EQ(IO::readList(a(i), iSoln, iDeriv, obj, iSpec), 0);
    EXPECT_EQ(iSpec, i);
  }
}

// The table of one object: its own heading counter, so that BRN.rs3 gets the heading only when
// the first call of the run writes there (the whole-group counter untouched), no check of the
// group number, and an overflow that names it.
TEST_F(SensTables, aSingleObjectHasItsOwnHeadingCounterAndNamesItselfInItsMessage) {
  struct Case {
    bool firstToArray;  // the first call of the run stores into an array
    size_t headings;    // headings in BRN.rs3 after one call to the array and two to the file
  };
  for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.firstToArray ? "first into an array" : "first into BRN.rs3");
    nCallsSingle = 1;
    TestSupport::ScratchDir dir;
    ASSERT_EQ(IO::open(FatalStop_routines::iRs3Unit, (dir / "BRN.rs3").string(), "UNKNOWN"), 0);
    Array1<DERIV_DESCR> o = objects(1, 1, 1, 0);
    o(1).BC(1) = bcEntry(2, 1, {{1, 0, 3, 0, 5}});
    o(1).General(1) = generalEntry(2, 2, sp(1, 3), "theta_cc", -2);
    Array1<std::string> a;
    a.allocate(2);
    if (c.firstToArray) PrintSensSingle(0, 3, 17, "MGCO3", o(1), "anything", &a);
    PrintSensSingle(0, 3, 17, "MGCO3", o(1), "anything");
    PrintSensSingle(0, 3, 17, "MGCO3", o(1), "anything");
    if (!c.firstToArray) PrintSensSingle(0, 3, 17, "MGCO3", o(1), "anything", &a);
    IO::close(FatalStop_routines::iRs3Unit);
    EXPECT_EQ(nCallsSingle, 4);
    EXPECT_EQ(nCallsRs3, 1);
    const std::vector<std::string> lines = TestSupport::readLines(dir / "BRN.rs3");
    ASSERT_EQ(lines.size(), c.headings + 4);
    if (c.headings == 1) {
      EXPECT_EQ(lines[0].substr(0, 14), " iSoln iDeriv ");
    }
    for (int64 r = 1; r <= 2; ++r) {
      EXPECT_EQ(lines[c.headings + static_cast<size_t>(r) - 1].substr(0, a(r).size()), a(r));
      int64 iSoln = 0, iDeriv = -1, iSpec = 0;
      std::string obj;
      ASSERT_EQ(IO::readList(a(r), iSoln, iDeriv, obj, iSpec), 0);
      EXPECT_EQ(iSoln, 3);
      EXPECT_EQ(iDeriv, 0);
      EXPECT_EQ(obj, "anything(MGCO3)");
      EXPECT_EQ(iSpec, 17);
    }
  }
  Array1<DERIV_DESCR> o = objects(1, 1, 1, 0);
  o(1).BC(1) = bcEntry(2, 1, {{1, 0, 3, 0, 5}});
  o(1).General(1) = generalEntry(2, 2, sp(1, 3), "theta_cc", -2);
  Array1<std::string> a;
  a.allocate(1);
  expectFatalMessage([&] { PrintSensSingle(5, 12, 2, "SO4", o(1), "mAn", &a); },
                     {"Error: attempting to write to element 2 of character",
                      "array ResultsArray (which has size of 1), for solution",
                      "number 12. The derivative type is 5, and the object",
                      "name is mAn. Stop in routine PrintSensSingle (module", "PrintSensitivities_routines)."});
}

TEST_F(SensTables, theSpeciesSymbolsOfEachParameterType) {
  TestSupport::setSystem({"NA", "MG", "H"}, {"CL", "SO4"}, {"CO2", "MGCO3", "BOH3"});
  FixedArray<std::string, 3> n;
  getSpeciesNames(n, 16, sp(3, 1, 2));
  EXPECT_EQ(n(1) + "," + n(2) + "," + n(3), "BOH3,CO2,MGCO3");
  n(3) = "left over";
  getSpeciesNames(n, 6, sp(2));
  EXPECT_EQ(n(1) + "," + n(2) + "," + n(3), "MGCO3,,");
  getSpeciesNames(n, 5, sp(2, 1, 3));
  EXPECT_EQ(n(1) + "," + n(2) + "," + n(3), "SO4,CL,H");
  // The table's species types agree with the letters of the parameter classes.
  for (int64 t = 1; t <= 24; ++t) {
    const std::string_view letters = Sensitivity_routines::ParamLetters(t);
    std::string got;
    for (int64 j = 1; j <= ParamTypeList(t).nSpecies; ++j) got += "CAN"[ParamTypeList(t).iType(j) - 1];
    EXPECT_EQ(got, letters.substr(0, letters.find_last_not_of(' ') + 1)) << "type " << t;
    for (int64 j = ParamTypeList(t).nSpecies + 1; j <= 3; ++j) EXPECT_EQ(ParamTypeList(t).iType(j), 0);
  }
}

TEST_F(SensTables, getSpeciesNamesRefusesABadTypeTooFewNumbersAndANumberOutOfRange) {
  FixedArray<std::string, 3> n;
  for (const int64 t : {0, 25})
    expectFatalMessage([&] { getSpeciesNames(n, t, sp(1, 1, 1)); },
                       {"Error: the parameter type number (" + std::to_string(t) + ") must be in the",
                        "range 1 to 24. Stop in routine getSpeciesNames", "(module PrintSensitivities_routines)."});
  const int64 two[2] = {1, 1};
  expectFatalMessage([&] { getSpeciesNames(n, 3, std::span<const int64>(two, 2)); },
                     {"Error: the size of the iSpecies array (2) must be",
                      "greater than or equal to the number of interacting species",
                      "(3) for this parameter type, which is 3. Stop in",
                      "routine getSpeciesNames (module PrintSensitivities_routines)."});
  struct Case {
    int64 t;
    FixedArray<int64, 3> s;
    const char* line1;
    const char* line2;
    const char* line3;
  } cases[] = {
      {1, sp(4, 1), "Error: the cation number (4) for interacting species", "1 of parameter type 1 must lie in the range 1",
       "to 3 (the number of cations in the system). Stop in"},
      {5, sp(1, 3, 1), "Error: the anion number (3) for interacting species", "2 of parameter type 5 must lie in the range 1",
       "to 2 (the number of anions in the system). Stop in"},
      {20, sp(1, 2, 0), "Error: the anion number (0) for interacting species", "3 of parameter type 20 must lie in the range 1",
       "to 2 (the number of anions in the system). Stop in"},
      {8, sp(1, 4), "Error: the neutral species number (4) for interacting species",
       "2 of parameter type 8 must lie in the range 1", "to 3 (the number of neutrals in the system). Stop in"},
  };
  for (const Case& c : cases)
    expectFatalMessage([&] { getSpeciesNames(n, c.t, c.s); },
                       {c.line1, c.line2, c.line3, "routine getSpeciesNames (module PrintSensitivities_routines)."});
}

} // namespace

// Tests of the check of the derivative objects against the lists: objects filed by the storage
// routines pass, a disagreeing identifying field is listed side by side and stops the run, and
// the fields that the storage does not copy, or that a zero coefficient leaves blank, are not
// compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sensitivity/PrintSensitivities_routines.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/SensitivityTestSupport.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "support/RunCaptured.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace Sensitivity_routines;
using namespace SENSITIVITIES_RELATED;
using SensTest::sp;
using TestSupport::closingParagraph;
using TestSupport::runCaptured;

namespace {

//! A line of a listing: one blank, then each text from its starting column on.
struct Line {
  std::string s;
  Line& at(size_t col, const std::string& text) {
    if (s.size() < col - 1 + text.size()) s.resize(col - 1 + text.size(), ' ');
    s.replace(col - 1, text.size(), text);
    return *this;
  }
};
std::string listing(std::initializer_list<std::string> lines) {
  std::string t;
  for (const std::string& l : lines) t += l + "\n";
  return t;
}

//! The lists and the objects of nItems items as the driver fills them: for each listed entry, in
//! list order, the storage routines file a derivative in every object (item i: i j l for
//! coefficient l of set j, i + m / 2 for general parameter m and reaction m), at every non-zero
//! coefficient of a B/C set.
void fileObjects(Array1<DERIV_DESCR>& objs, int64 nItems) {
  CreateDerivObj(objs, "mCat_derivs", nBC, nGeneral, nReactions, nItems);
  std::vector<real16> d(static_cast<size_t>(nItems));
  for (int64 j = 1; j <= nBC; ++j)
    for (int64 l = 1; l <= 5; ++l) {
      if (ListBC(j).Value(l) == 0) continue;
      for (int64 i = 1; i <= nItems; ++i) d[static_cast<size_t>(i - 1)] = static_cast<real16>(i * j * l);
      StoreParamDerivs(std::span<DERIV_DESCR>(objs.data(), static_cast<size_t>(nItems)), d, nBC, nGeneral, true, 1, l,
                       ListBC(j).nSpecies, ListBC(j).iSpecies, ListBC(j).Name(l));
    }
  auto half = [&](int64 m) {
    for (int64 i = 1; i <= nItems; ++i) d[static_cast<size_t>(i - 1)] = static_cast<real16>(i) + m / 2.0Q;
  };
  for (int64 m = 1; m <= nGeneral; ++m) {
    half(m);
    const GENERAL_DESCR& g = ListGeneral(m);
    StoreParamDerivs(std::span<DERIV_DESCR>(objs.data(), static_cast<size_t>(nItems)), d, nBC, nGeneral, false,
                     g.iParamType, 1, g.nSpecies, g.iSpecies, g.Name);
  }
  for (int64 r = 1; r <= nReactions; ++r) {
    half(r);
    const REACTION_DESCR& x = ListReactions(r);
    StoreReactionDerivs(std::span<DERIV_DESCR>(objs.data(), static_cast<size_t>(nItems)), d, nReactions, x.iReacType,
                        x.iType, x.iSpecies, x.Name);
  }
}

//! Lists of two B/C sets (the second without beta2 and C1), a psi_cca and a lambda_n2, and two
//! reactions, with three objects filed from them.
class Check : public testing::Test {
 protected:
  void SetUp() override {
    TestSupport::setSystem({"NA", "MG", "H"}, {"CL", "SO4"}, {"CO2", "BOH3"});
    nBC = 2, nGeneral = 2, nReactions = 2;
    CreateParamLists(nBC, nGeneral, nReactions);
    FixedArray<std::string, 5> names;
    for (int64 l = 1; l <= 5; ++l) names(l) = BCNames(l);
    setListBC(1, 1, 2, sp(1, 1), names, {{0.0765Q, 0.2664Q, 0.5Q, 0.00127Q, 0.25Q}});
    setListBC(2, 1, 2, sp(2, 2), names, {{0.221Q, 3.343Q, 0, 0.025Q, 0}});
    setListGeneral(1, 3, 3, sp(1, 2, 1), "psi_cca", -0.015Q);
    setListGeneral(2, 6, 1, sp(2), "lambda_n2", 0.2Q);
    setListReaction(1, 25, 4, 1, 3, "lnkeql_c", -2.3Q);
    setListReaction(2, 27, 9, 3, 1, "lnkeql_n", 14.5Q);
    fileObjects(objs, 3);
  }
  Array1<DERIV_DESCR> objs;
};

TEST_F(Check, objectsFiledFromTheListsPassWithoutOutput) {
  const auto run = runCaptured([&] { CheckDerivAgainstLists(objs, "mCat_derivs", nBC, nGeneral, nReactions); });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.console, "");
  // The zero coefficients of the second set were never filed: blank names there pass.
  EXPECT_EQ(objs(1).BC(2).Name(3), "");
}

// The corrupted object of the listing: an anion number of the second B/C set of object 3.
TEST_F(Check, aCorruptedObjectGivesTheMismatchListingAndTheStop) {
  objs(3).BC(2).iSpecies(2) = 1;
  const auto run = runCaptured([&] { CheckDerivAgainstLists(objs, "mCat_derivs", nBC, nGeneral, nReactions); });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console,
            listing({"", Line().at(2, "Quantity").at(24, "ListBC(2)").at(44, "mCat_derivs(3)%BC(2)").s,
                     Line().at(2, "iParamType").at(24, "1").at(44, "1").s, Line().at(2, "iPar").at(24, "1").at(44, "1").s,
                     Line().at(2, "Name").at(24, "beta0").at(44, "beta0").s,
                     Line().at(2, "nSpecies").at(24, "2").at(44, "2").s,
                     Line().at(2, "iSpecies").at(24, "2, 2,").at(44, "2, 1,").s,
                     Line().at(2, "Value(1), Deriv(1)").at(23, " 2.210000E-01").at(43, " 6.000000E+00").s}) +
                closingParagraph());
}

TEST_F(Check, theListingsOfAGeneralParameterAndOfAReaction) {
  objs(2).General(1).Name = "psi_aac";
  auto run = runCaptured([&] { CheckDerivAgainstLists(objs, "lnAnAct_derivs", nBC, nGeneral, nReactions); });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console,
            listing({"", Line().at(2, "Quantity").at(24, "ListGeneral(1)").at(44, "lnAnAct_derivs(2)%General(1)").s,
                     "", Line().at(2, "iParamType").at(24, "3").at(44, "3").s,
                     Line().at(2, "Name").at(24, "psi_cca").at(44, "psi_aac").s, "",
                     Line().at(2, "nSpecies").at(24, "3").at(44, "3").s,
                     Line().at(2, "iSpecies").at(24, "1, 2, 1,").at(44, "1, 2, 1,").s,
                     Line().at(2, "Value, Deriv").at(23, "-1.500000E-02").at(43, " 2.500000E+00").s}) +
                closingParagraph());
  Check::SetUp();
  objs(1).Reaction(2).iType = 2;
  objs(1).Reaction(2).Value = -1.25e-123Q;
  run = runCaptured([&] { CheckDerivAgainstLists(objs, "OsmCoeff_derivs", nBC, nGeneral, nReactions); });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console,
            listing({"", Line().at(2, "Quantity").at(24, "ListReactions(2)").at(44, "OsmCoeff_derivs(1)%Reaction(2)").s,
                     "", Line().at(2, "iReacType").at(24, "27").at(44, "27").s,
                     Line().at(2, "Name").at(24, "lnkeql_n").at(44, "lnkeql_n").s,
                     Line().at(2, "iType").at(24, "3, 2, ").s, Line().at(2, "iSpecies").at(24, "1, 1, ").s,
                     Line().at(2, "Value, Deriv").at(23, " 1.450000E+01").at(43, "-1.250000-123").s}) +
                closingParagraph());
}

// Which differences are disagreements, and the slot the B/C listing names.
TEST_F(Check, whatIsComparedAndWhichSlotIsListed) {
  struct Case {
    const char* what;
    std::function<void(Array1<DERIV_DESCR>&)> corrupt;
    const char* firstLine;  // empty: the objects pass
    const char* iParLine;
  } cases[] = {
      {"a name at a zero coefficient", [](auto& o) { o(2).BC(2).Name(3) = "beta2"; }, "", ""},
      {"a blank name at a non-zero coefficient", [](auto& o) { o(2).BC(2).Name(2) = ""; }, "ListBC(2)", "2"},
      {"nSpecies alone", [](auto& o) { o(1).BC(1).nSpecies = 3; }, "ListBC(1)", "1"},
      {"the unused third species slot", [](auto& o) { o(1).BC(1).iSpecies(3) = 4; }, "ListBC(1)", "1"},
      {"the B/C values", [](auto& o) { o(1).BC(1).Value(1) = 99; }, "", ""},
      {"a code where the list has none", [](auto& o) { o(1).BC(1).iParamType = 2; }, "ListBC(1)", "1"},
      {"a general species number", [](auto& o) { o(3).General(2).iSpecies(1) = 1; }, "ListGeneral(2)", ""},
      {"a general value", [](auto& o) { o(3).General(2).Value = 5; }, "", ""},
      {"a reaction's iReaction and value", [](auto& o) { o(1).Reaction(1).iReaction = 77, o(1).Reaction(1).Value = 1; },
       "", ""},
      {"a reaction's species", [](auto& o) { o(2).Reaction(1).iSpecies = 2; }, "ListReactions(1)", ""},
      {"a reaction's code", [](auto& o) { o(2).Reaction(1).iReacType = 26; }, "ListReactions(1)", ""},
  };
  for (const Case& c : cases) {
    Check::SetUp();
    c.corrupt(objs);
    const auto run = runCaptured([&] { CheckDerivAgainstLists(objs, "mCat_derivs", nBC, nGeneral, nReactions); });
    if (std::string(c.firstLine).empty()) {
      EXPECT_EQ(run.exitCode, 0) << c.what;
      EXPECT_EQ(run.console, "") << c.what;
      continue;
    }
    EXPECT_EQ(run.exitCode, 1) << c.what;
    std::istringstream in(run.console);
    std::string empty, first, second, third;
    std::getline(in, empty), std::getline(in, first), std::getline(in, second), std::getline(in, third);
    EXPECT_EQ(first.substr(23, first.find(' ', 23) - 23), c.firstLine) << c.what;
    if (std::string(c.iParLine).size()) {
      EXPECT_EQ(third, Line().at(2, "iPar").at(24, c.iParLine).at(44, c.iParLine).s) << c.what;
    }
  }
}

TEST(CheckEmpty, anEmptyListOrAnArrayOfNoObjectsGivesNoOutput) {
  nBC = 0, nGeneral = 0, nReactions = 0;
  CreateParamLists(0, 0, 0);
  Array1<DERIV_DESCR> some, none;
  CreateDerivObj(some, "mAn_derivs", 0, 0, 0, 4);
  CreateDerivObj(none, "mAn_derivs", 2, 2, 2, 0);
  const auto run = runCaptured([&] {
    CheckDerivAgainstLists(some, "mAn_derivs", 0, 0, 0);
    CheckDerivAgainstLists(none, "mAn_derivs", 2, 2, 2);
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.console, "");
}

// Seeded random lists of random systems, filed as the driver files them: the objects pass; one
// identifying field changed in one object is found there, and a value changed passes.
TEST(CheckFamily, randomListsPassAndEveryCorruptedFieldIsFound) {
  std::mt19937_64 rng(1111);
  auto pick = [&](int64 n) { return 1 + static_cast<int64>(rng() % static_cast<uint64_t>(n)); };
  for (int trial = 0; trial < 25; ++trial) {
    SensTest::makeSystem(pick(4), pick(4), pick(3), false, false);
    nBC = pick(4) - 1, nGeneral = pick(5) - 1, nReactions = pick(3) - 1;
    // Distinct pairs, so that two sets of one pair never follow each other.
    const int64 nPairs = Tessel_related::NC * Tessel_related::NA;
    nBC = std::min<int64>(nBC, nPairs);
    CreateParamLists(nBC, nGeneral, nReactions);
    const int64 first = static_cast<int64>(rng() % static_cast<uint64_t>(nPairs));
    for (int64 j = 1; j <= nBC; ++j) {
      FixedArray<real16, 5> v;
      FixedArray<std::string, 5> names;
      bool any = false;
      for (int64 l = 1; l <= 5; ++l) {
        names(l) = BCNames(l);
        v(l) = rng() % 3 ? static_cast<real16>(pick(9)) / 10 : 0;
        any = any || !(v(l) == 0);
      }
      if (!any) v(pick(5)) = 0.5Q;
      const int64 q = (first + j - 1) % nPairs;
      setListBC(j, 1, 2, sp(1 + q % Tessel_related::NC, 1 + q / Tessel_related::NC), names, v);
    }
    for (int64 m = 1; m <= nGeneral; ++m) {
      const int64 t = pick(24);
      const auto& p = PrintSensitivities_routines::ParamTypeList(t);
      FixedArray<int64, 3> s;
      for (int64 k = 1; k <= p.nSpecies; ++k) s(k) = pick(SensTest::countOf("CAN"[p.iType(k) - 1]));
      setListGeneral(m, t, p.nSpecies, s, std::string(ParamClassNames(t)), static_cast<real16>(pick(100)) / 1000);
    }
    for (int64 r = 1; r <= nReactions; ++r) {
      const int64 type = pick(3);
      setListReaction(r, 24 + type, pick(20), type, pick(SensTest::countOf("CAN"[type - 1])),
                      std::string("lnkeql_") + "can"[type - 1], static_cast<real16>(pick(30)) - 15);
    }
    Array1<DERIV_DESCR> objs;
    const int64 nItems = pick(4);
    fileObjects(objs, nItems);
    auto check = [&] { CheckDerivAgainstLists(objs, "lnCatAct_derivs", nBC, nGeneral, nReactions); };
    auto run = runCaptured(check);
    ASSERT_EQ(run.exitCode, 0) << "trial " << trial << run.console;
    ASSERT_EQ(run.console, "");
    if (nBC + nGeneral + nReactions == 0) continue;

    // One field of one entry of one object.
    const int64 i = pick(nItems);
    int64 kind = 0;
    do kind = pick(3);
    while ((kind == 1 && nBC == 0) || (kind == 2 && nGeneral == 0) || (kind == 3 && nReactions == 0));
    std::string where;
    const int64 field = pick(4);
    if (kind == 1) {
      const int64 j = pick(nBC);
      BC_DESCR& e = objs(i).BC(j);
      if (field == 1) e.iParamType = 0;
      if (field == 2) e.nSpecies = 1;
      if (field == 3) e.iSpecies(pick(3)) += 1;
      if (field == 4) {
        int64 l = 1;
        while (ListBC(j).Value(l) == 0) ++l;
        e.Name(l) += "x";
      }
      where = "ListBC(" + std::to_string(j) + ")";
    } else if (kind == 2) {
      const int64 m = pick(nGeneral);
      GENERAL_DESCR& e = objs(i).General(m);
      if (field == 1) e.iParamType = e.iParamType % 24 + 1;
      if (field == 2) e.nSpecies += 1;
      if (field == 3) e.iSpecies(pick(3)) += 1;
      if (field == 4) e.Name = "theta_xx";
      where = "ListGeneral(" + std::to_string(m) + ")";
    } else {
      const int64 r = pick(nReactions);
      REACTION_DESCR& e = objs(i).Reaction(r);
      if (field == 1) e.iReacType = 25 + e.iReacType % 3;
      if (field == 2) e.iType = e.iType % 3 + 1;
      if (field == 3) e.iSpecies += 1;
      if (field == 4) e.Name = "lnkeql_x";
      where = "ListReactions(" + std::to_string(r) + ")";
    }
    run = runCaptured(check);
    EXPECT_EQ(run.exitCode, 1) << "trial " << trial;
    const std::string head = run.console.substr(0, run.console.find('\n', 1));
    EXPECT_NE(head.find(where), std::string::npos) << "trial " << trial << ": " << head;
    EXPECT_NE(head.find("lnCatAct_derivs(" + std::to_string(i) + ")%"), std::string::npos) << head;
  }
}

} // namespace

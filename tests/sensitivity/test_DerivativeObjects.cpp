// Tests of the operations on whole derivative objects (arithmetic value by value) and of the
// queries of single derivatives by parameter type and species.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "support/CurrentSystem.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace SENSITIVITIES_RELATED;
using TestSupport::expectFatalMessage;

namespace {

//! An object of nB B/C entries, nG general and nR reaction entries with identifying fields of
//! their own and values from the generator.
DERIV_DESCR makeObject(int64 nB, int64 nG, int64 nR, const std::function<real16()>& value) {
  DERIV_DESCR d;
  d.nBC = nB, d.nGeneral = nG, d.nReactions = nR;
  // Counts and array sizes are set apart and must agree: expectSameFields loops over the counts,
  // valuesOf walks the arrays themselves. A count of 0 leaves that kind empty and its loop below
  // never runs.
  d.BC.allocate(nB), d.General.allocate(nG), d.Reaction.allocate(nR);
  for (int64 i = 1; i <= nB; ++i) {
    BC_DESCR& e = d.BC(i);
    // Entry i gets the pair (i, i + 1), so no two B/C entries share their species and a field
    // taken from the wrong position shows up in expectSameFields.
    e.iParamType = 1, e.nSpecies = 2, e.iSpecies(1) = i, e.iSpecies(2) = i + 1;
    // One draw per coefficient, entry after entry, which is the order in which valuesOf reads them
    // back.
    for (int64 p = 1; p <= 5; ++p) e.Name(p) = BCNames(p), e.Value(p) = value();
  }
  for (int64 k = 1; k <= nG; ++k) {
    GENERAL_DESCR& e = d.General(k);
    // k % 23 keeps the type within 2 to 24, the range getDerivValue accepts for a general entry: k
    // = 1 gives 3, k = 22 gives 24 and k = 23 wraps to 2.
    e.iParamType = 2 + k % 23, e.nSpecies = 2, e.iSpecies(1) = k, e.iSpecies(2) = k + 2;
    e.Name = "theta_cc", e.Value = value();
  }
  for (int64 l = 1; l <= nR; ++l) {
    REACTION_DESCR& e = d.Reaction(l);
    // Codes and product types cycle with l: entries 1, 2 and 3 get reaction codes 26, 27 and 25
    // and iType 2, 3 and 1.
    e.iReacType = 25 + l % 3, e.iReaction = l, e.iType = 1 + l % 3, e.iSpecies = l, e.Name = "lnkeql_c";
    e.Value = value();
  }
  return d;
}

//! Every value of an object in the order of the operations: the five of each B/C entry, then
//! the general and the reaction entries.
std::vector<real16> valuesOf(const DERIV_DESCR& d) {
  std::vector<real16> v;
  // The flat position must mean the same entry in operand and result, since the tests compare
  // these vectors index by index.
  for (const BC_DESCR& e : d.BC)
    for (real16 x : e.Value) v.push_back(x);
  for (const GENERAL_DESCR& e : d.General) v.push_back(e.Value);
  for (const REACTION_DESCR& e : d.Reaction) v.push_back(e.Value);
  return v;
}

//! The identifying fields of two objects agree entry by entry.
void expectSameFields(const DERIV_DESCR& a, const DERIV_DESCR& b) {
  // The loops below index both objects up to the counts of the first, so the counts must match
  // before they run. A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(a.nBC, b.nBC);
  ASSERT_EQ(a.nGeneral, b.nGeneral);
  ASSERT_EQ(a.nReactions, b.nReactions);
  for (int64 i = 1; i <= a.nBC; ++i) {
    EXPECT_EQ(a.BC(i).iParamType, b.BC(i).iParamType);
    // The second species is enough to tell entries apart, because makeObject derives it from the
    // position.
    EXPECT_EQ(a.BC(i).iSpecies(2), b.BC(i).iSpecies(2));
    for (int64 p = 1; p <= 5; ++p) EXPECT_EQ(a.BC(i).Name(p), b.BC(i).Name(p));
  }
  for (int64 k = 1; k <= a.nGeneral; ++k) {
    EXPECT_EQ(a.General(k).iParamType, b.General(k).iParamType);
    EXPECT_EQ(a.General(k).iSpecies(2), b.General(k).iSpecies(2));
    EXPECT_EQ(a.General(k).Name, b.General(k).Name);
  }
  for (int64 l = 1; l <= a.nReactions; ++l) {
    EXPECT_EQ(a.Reaction(l).iReacType, b.Reaction(l).iReacType);
    EXPECT_EQ(a.Reaction(l).iReaction, b.Reaction(l).iReaction);
    EXPECT_EQ(a.Reaction(l).iSpecies, b.Reaction(l).iSpecies);
  }
}

//! Each of the eight operations on random objects, value by value against the operation formed
//! here, with the fields of the first derivative operand.
TEST(DerivArithmetic, EveryOperationValueByValueOnRandomObjects) {
  // A fixed seed repeats the same draws, so a failing trial can be reproduced.
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> u(-3, 3);
  auto value = [&] { return static_cast<real16>(u(rng)); };
  for (int trial = 0; trial < 20; ++trial) {
    // The counts run from 0 to 3, 0 to 4 and 0 to 2, so objects that lack one or more kinds of
    // entry are within the family.
    const int64 nB = rng() % 4, nG = rng() % 5, nR = rng() % 3;
    // Both operands have equal sizes because the two-object operations pair entries by position.
    // Their fields are equal too; which operand supplies the fields is tested in EdgeCases.
    const DERIV_DESCR D1 = makeObject(nB, nG, nR, value), D2 = makeObject(nB, nG, nR, value);
    const real16 x = value(), a = value();
    // The integer exponent lies between -3 and 3, which takes in zero and negative powers.
    const int64 n = static_cast<int64>(rng() % 7) - 3;
    // One operation: its label for the trace, the object it returned, and the same formula for a
    // single pair of values. Operations with one derivative operand ignore the second argument.
    struct Case {
      const char* name;
      DERIV_DESCR r;
      std::function<real16(real16, real16)> f;
    };
    // The operations run while this table is built. The lambdas hold x, a and n by reference,
    // which works because the table does not outlive the trial. The real power takes abs(x), so
    // its exponent is never negative and a NaN can only come from a negative base.
    const Case cases[] = {
        {"dLogDeriv", dLogDeriv(x, D1), [&](real16 v, real16) { return v / x; }},
        {"factor_times_deriv", factor_times_deriv(a, D1), [&](real16 v, real16) { return a * v; }},
        {"deriv_times_factor", deriv_times_factor(D1, a), [&](real16 v, real16) { return v * a; }},
        {"deriv_times_deriv", deriv_times_deriv(D1, D2), [](real16 v, real16 w) { return v * w; }},
        {"f_subtract", f_subtract(D1, D2), [](real16 v, real16 w) { return v - w; }},
        {"f_add", f_add(D1, D2), [](real16 v, real16 w) { return v + w; }},
        {"f_power_real", f_power_real(D1, abs(x)), [&](real16 v, real16) { return pow(v, abs(x)); }},
        {"f_power_int", f_power_int(D1, n), [&](real16 v, real16) { return pow(v, n); }},
    };
    const auto v1 = valuesOf(D1), v2 = valuesOf(D2);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      expectSameFields(c.r, D1);
      const auto r = valuesOf(c.r);
      ASSERT_EQ(r.size(), v1.size());
      for (size_t i = 0; i < r.size(); ++i) {
        const real16 want = c.f(v1[i], v2[i]);
        // Only a NaN differs from itself. For example, -1.5 to the power 0.7 is NaN; then the
        // result need only be NaN too, since the sign and payload bits of a NaN carry no value to
        // compare.
        if (want != want) {
          EXPECT_TRUE(r[i] != r[i]);  // a negative value under a real power
        } else {
          // Bit equality leaves no rounding margin, so the operation must round exactly as the
          // formula in the table does.
          EXPECT_BIT_EQ(r[i], want);
        }
      }
    }
  }
}

// Fixed cases with known answers: objects without entries, exact zeros, powers and quotients that
// can be written out, operands with differing fields, and a second operand that is too short.
TEST(DerivArithmetic, EdgeCases) {
  const DERIV_DESCR empty = makeObject(0, 0, 0, [] { return 1.0Q; });
  const DERIV_DESCR e = f_add(empty, empty);
  EXPECT_EQ(e.nBC + e.nGeneral + e.nReactions, 0);
  EXPECT_EQ(e.BC.size(), 0);

  // The generator adds before it returns, so D holds -1.5, -1, ... up to 4 in steps of one half:
  // ten B/C coefficients, then 3.5 in the general and 4 in the reaction entry. These are exact in
  // binary, so the fourth coefficient is exactly 0.
  real16 next = -2;
  const DERIV_DESCR D = makeObject(2, 1, 1, [&] { return next += 0.5Q; });
  // The difference must be +0; a -0 would fail the bit comparison.
  for (real16 v : valuesOf(f_subtract(D, D))) EXPECT_BIT_EQ(v, 0.0Q);
  const auto sq = valuesOf(f_power_int(D, 2)), inv = valuesOf(f_power_int(D, -1)), d = valuesOf(D);
  for (size_t i = 0; i < d.size(); ++i) {
    EXPECT_BIT_EQ(sq[i], d[i] * d[i]);
    // The fourth value is 0 and has no finite inverse, so only its square is checked.
    if (d[i] != 0) {
      EXPECT_BIT_EQ(inv[i], 1 / d[i]);
    }
  }
  // dLogDeriv divides by its first argument: the first value, -1.5, becomes -0.75.
  const auto half = valuesOf(dLogDeriv(2, D));
  for (size_t i = 0; i < d.size(); ++i) EXPECT_BIT_EQ(half[i], d[i] / 2);

  // A second object with other fields is read by position; the first object's fields stay.
  DERIV_DESCR other = makeObject(2, 1, 1, [] { return 1.0Q; });
  // makeObject gave this entry type 3 and the name theta_cc, so after the change the name tells
  // which operand the sum took its fields from.
  other.General(1).iParamType = 9, other.General(1).Name = "lambda_nc";
  const DERIV_DESCR sum = f_add(D, other);
  EXPECT_EQ(sum.General(1).Name, D.General(1).Name);
  // The differing type does not stop the addition: 3.5 + 1 gives 4.5.
  EXPECT_BIT_EQ(sum.General(1).Value, D.General(1).Value + 1);

  // One with fewer entries of a kind than the first is refused.
  const DERIV_DESCR shorter = makeObject(2, 0, 1, [] { return 1.0Q; });
  // The second operand has no general entry to pair with the first one's single entry, so the
  // operation must stop before it reads past the end.
  expectFatalMessage([&] { f_subtract(D, shorter); },
                     {"Error: the second derivative object of function f_subtract has",
                      "size parameters 2, 0, and 1, fewer than those of the first",
                      "(2, 1, and 1). Stop in function f_subtract."});
}

// ----- Queries ----------------------------------------------------------------------------------

//! The seawater group with two items: item 2 holds a B/C set (C2, A1), theta_cc (2, 5), mu_nnn
//! (1, 3, 4), nu_ncc (1; 2, 4) and a reaction of code 26 whose product is anion 3.
void setQueryObjects() {
  TestSupport::setSystem({"C1", "C2", "C3", "C4", "C5"}, {"A1", "A2", "A3"}, {"N1", "N2", "N3", "N4"});
  // Seawater_derivs is shared state that outlives a test, so an earlier allocation is dropped
  // before the new one.
  Seawater_derivs.deallocate();
  Seawater_derivs.allocate(2);
  for (DERIV_DESCR& d : Seawater_derivs) {
    d.nBC = 1, d.nGeneral = 3, d.nReactions = 1;
    d.BC.allocate(1), d.General.allocate(3), d.Reaction.allocate(1);
  }
  // Only item 2 is filled. Item 1 exists so that item numbers 1 and 2 are both in range and the
  // fault tests can address it.
  DERIV_DESCR& d = Seawater_derivs(2);
  d.BC(1).iParamType = 1, d.BC(1).nSpecies = 2, d.BC(1).iSpecies(1) = 2, d.BC(1).iSpecies(2) = 1;
  // The coefficients are 0.1 to 0.5, so the value read back tells its position.
  for (int64 p = 1; p <= 5; ++p) d.BC(1).Value(p) = 0.1Q * p;
  // Parameters of two species pass 0 as the third number.
  auto general = [&](int64 k, int64 type, int64 n, int64 a, int64 b, int64 c, real16 v) {
    GENERAL_DESCR& g = d.General(k);
    g.iParamType = type, g.nSpecies = n, g.iSpecies(1) = a, g.iSpecies(2) = b, g.iSpecies(3) = c, g.Value = v;
  };
  general(1, 2, 2, 2, 5, 0, 1.5Q);
  general(2, 16, 3, 1, 3, 4, -2.5Q);
  general(3, 22, 3, 1, 2, 4, 3.5Q);
  d.Reaction(1).iReacType = 26, d.Reaction(1).iType = 2, d.Reaction(1).iSpecies = 3, d.Reaction(1).Name = "lnkeql_a";
  d.Reaction(1).Value = 4.5Q;
}

// The array arguments of one getDerivValue call. The names start as "x" so that a blank afterwards
// proves the routine cleared them. Both options at 0 make a missing entry return 0 instead of
// stopping.
struct Query {
  std::vector<int64> species;
  std::vector<std::string> names = std::vector<std::string>(3, "x");
  std::vector<int64> options = {0, 0};
};

// Asks group 2, the seawater objects, for a general derivative. The result starts at -1, so a
// returned 0 was written by the routine. The names come back in q.
real16 general(int64 item, int64 type, Query& q) {
  real16 v = -1;
  Sensitivity_routines::getDerivValue(2, item, type, q.species, q.names, q.options, nullptr, &v);
  return v;
}

// The requested order of like species need not be the stored one, yet the names must follow the
// request: asking for (5, 2) finds the entry (2, 5) and returns C5, C2.
TEST(getDerivValue, FindsEntriesInTheirStoredOrderAndNamesTheSpeciesAsRequested) {
  setQueryObjects();
  struct Case {
    int64 type;
    std::vector<int64> species;
    real16 want;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {2, {5, 2}, 1.5Q, {"C5", "C2", ""}},      // stored as (2, 5)
      {2, {2, 5}, 1.5Q, {"C2", "C5", ""}},
      {16, {4, 1, 3}, -2.5Q, {"N4", "N1", "N3"}},  // stored as (1, 3, 4)
      {22, {1, 4, 2}, 3.5Q, {"N1", "C4", "C2"}},   // the neutral first, the cations in order
      {2, {3, 2}, 0, {"", "", ""}},              // absent: 0 and blank names
      {9, {1, 1}, 0, {"", "", ""}},
  };
  for (const Case& c : cases) {
    // A new Query for each case, so names left by one lookup cannot pass for the result of the
    // next.
    Query q{c.species};
    SCOPED_TRACE(c.type);
    EXPECT_BIT_EQ(general(2, c.type, q), c.want);
    EXPECT_EQ(q.names, c.names);
  }
  // A B/C set by cation and anion, in that order only.
  Query q{{2, 1}};
  // The result pointer that is passed selects the kind of derivative; here it receives all five
  // coefficients at once.
  FixedArray<real16, 5> bc;
  Sensitivity_routines::getDerivValue(2, 2, 1, q.species, q.names, q.options, &bc);
  EXPECT_BIT_EQ(bc(5), 0.5Q);
  EXPECT_EQ(q.names, (std::vector<std::string>{"C2", "A1", ""}));
  // A reaction by its product: the entry's name in the first element.
  Query r{{3}};
  real16 lnK = 0;
  // A reaction is looked up by its code and the number of its product alone, so one species number
  // is enough.
  Sensitivity_routines::getDerivValue(2, 2, 26, r.species, r.names, r.options, nullptr, nullptr, &lnK);
  EXPECT_BIT_EQ(lnK, 4.5Q);
  EXPECT_EQ(r.names[0], "lnkeql_a");
}

TEST(getDerivValue, FaultsStopWithTheirMessages) {
  setQueryObjects();
  const std::string stop = "Stop in routine getDerivValue (module Sensitivity_routines).";
  // Builds a call for later: the arguments are captured by value because the closure runs inside
  // expectFatalMessage, after gen has returned. It always asks for a general result.
  auto gen = [](int64 obj, int64 item, int64 type, std::vector<int64> sp, std::vector<int64> opt) {
    return [=] {
      std::vector<std::string> names(3);
      real16 v = 0;
      Sensitivity_routines::getDerivValue(obj, item, type, sp, names, opt, nullptr, &v);
    };
  };
  // Group 11 names no object group.
  expectFatalMessage(gen(11, 1, 2, {1, 2}, {0, 0}),
                     {"Error: the integer argument \"iDerivObject\" (equal to 11)",
                      "can only have values from 1 to 10 inclusive. Stop",
                      "in routine getDerivValue (module Sensitivity_routines)."});
  // Another test may have left this group allocated, and the message under test needs it to be
  // unallocated.
  mCat_derivs.deallocate();
  expectFatalMessage(gen(3, 1, 2, {1, 2}, {0, 0}),
                     {"Error: a derivative of a cation molality has been requested, but no",
                      "derivatives of this type have been calculated (the object",
                      "is unallocated). Stop in routine CheckDerivObj", "(module Sensitivity_routines)."});
  // Code 25 belongs to the reactions, just past the general types.
  expectFatalMessage(gen(2, 1, 25, {1, 2}, {0, 0}),
                     {"Error: the value of integer argument \"iParamType\" (25) must",
                      "be from 2 to 24 inclusive when a \"General\"",
                      "derivative is requested. Stop in routine getDerivValue", "(module Sensitivity_routines)."});
  expectFatalMessage(gen(2, 3, 2, {1, 2}, {0, 0}),
                     {"Error: the item number (3) must lie in the range 1 to 2 of the",
                      "derivative objects of derivative type 2.", stop});
  // Type 16 takes three neutrals, and only two numbers are given.
  expectFatalMessage(gen(2, 1, 16, {1, 2}, {0, 0}),
                     {"Error: the size of array argument \"iSpecies\" (2) must",
                      "be greater than or equal to 3 for this parameter type.", stop});
  // The first option turns a missing type into a stop. The same request with option 0 returns 0 in
  // the test above.
  expectFatalMessage(gen(2, 2, 9, {1, 2}, {1, 0}),
                     {"Error: the parameter type or reaction number (9) has",
                      "not been found for the requested derivative (\"iDerivObject\" equal",
                      "to 2). Argument \"iOptions\" has been set to trap this as",
                      "an error. Stop in routine getDerivValue (module", "Sensitivity_routines)."});
  // The species numbers close the message after an empty line.
  EXPECT_EQ(TestSupport::stopMessage(gen(2, 2, 2, {3, 2}, {0, 1})),
            (std::vector<std::string>{"", " Error: one or more of the requested species numbers have ",
                                      " not been found for parameter type or reaction number 2,",
                                      " and derivative type 2. Argument \"iOptions\" has",
                                      " been set to trap this as an error. The numbers of the 2",
                                      " interacting species for this parameter type are listed",
                                      " below. (If this is a reactio, and not a parameter, then the",
                                      " species number is that of the product only.) Stop in routine",
                                      " getDerivValue (module Sensitivity_routines).", "", " 3 2 "}));
  // The species pair is absent, as in the call before, but the second option is neither 0 nor 1.
  expectFatalMessage(gen(2, 2, 2, {3, 2}, {0, 2}),
                     {"Error: the value of iOptions(2) (2) must be 0 or 1.", stop});
  // Neutral 2 appears twice, while mu_nnn needs three different ones.
  expectFatalMessage(gen(2, 2, 16, {2, 2, 3}, {0, 0}),
                     {"Error: the subscript ordering for the 3 different neutral",
                      "species for parameter mu_nnn (2,2,3) is not", "correct. Stop in routine OrderSpecies (module",
                      "Sensitivities_routines)."});
  // Not exactly one result, and a B/C request of another type.
  expectFatalMessage(
      [] {
        std::vector<int64> sp = {1, 2}, opt = {0, 0};
        std::vector<std::string> names(3);
        Sensitivity_routines::getDerivValue(2, 1, 2, sp, names, opt);
      },
      {"Error: only one of the arguments \"BC\", \"General\" and",
       "\"Reaction\" should be present, depending on the value of",
       "integer argument \"iDerivObject\". Stop in routine getDerivValue", "(module Sensitivity_routines)."});
  // The coefficient array is passed together with a general type, so the pointer and the type
  // disagree.
  expectFatalMessage(
      [] {
        std::vector<int64> sp = {1, 2}, opt = {0, 0};
        std::vector<std::string> names(3);
        FixedArray<real16, 5> bc;
        Sensitivity_routines::getDerivValue(2, 1, 2, sp, names, opt, &bc);
      },
      {"Error: the value of integer argument \"iParamType\" (2) must",
       "be 1 when a \"BC\" derivative is requested. Stop in",
       "routine getDerivValue (module Sensitivity_routines)."});
}

} // namespace

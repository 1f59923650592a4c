// Carbonate-system tables: the problem definitions, the uncertainty limits, the set-up of the
// species positions, and alkalinity, DIC and solution mass of compositions.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "carbonate/CarbonateFixture.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "support/TestSupport.hpp"

using namespace Carbonate_related;
using CarbonateTest::Composition;

namespace {

// The definitions as decimal texts, one line per slot, in the column order Property, Quantity,
// Method, iQuantity, PropMin, PropMax, x_LowBound, x_HighBound, fTol, fScale, xTol, xScale, xFactor.
struct SlotText {
  int64 type, slot;
  const char *Property, *Quantity, *Method;
  int64 iQuantity;
  // The reals stay as decimal text so that Real::parse can turn them into real16 values at run
  // time. A slot that iterates fills all nine; the "assign" and "co2aqfix" slots set just PropMin
  // and PropMax and hold -99 in the other seven.
  const char* reals[9];
};
// Types 1 to 6 fill both slots and types 7 to 11 only the first, which gives 17 rows. iQuantity
// goes with Quantity, not with Property: Alkalinity is 1, DIC is 2 and CO2*(aq) is 3. So pH has 2
// in type 1, where it is matched through DIC, but 1 in type 4, where it is matched through
// Alkalinity.
const SlotText kDefinitions[] = {
    {1, 1, "pH", "DIC", "iterate", 2, {"3", "11", "0.000015", "0.0055", "1e-7", "1", "1e-7", "1000", "1.01"}},
    {1, 2, "Alkalinity", "Alkalinity", "assign", 1, {"-0.015", "0.02", "-99", "-99", "-99", "-99", "-99", "-99", "-99"}},
    {2, 1, "DIC", "DIC", "assign", 2, {"0.000015", "0.0055", "-99", "-99", "-99", "-99", "-99", "-99", "-99"}},
    {2, 2, "Alkalinity", "Alkalinity", "assign", 1, {"-0.015", "0.02", "-99", "-99", "-99", "-99", "-99", "-99", "-99"}},
    {3, 1, "CO2(g)", "CO2*(aq)", "co2aqfix", 3, {"0.00005", "0.002", "-99", "-99", "-99", "-99", "-99", "-99", "-99"}},
    {3, 2, "Alkalinity", "Alkalinity", "assign", 1, {"-0.015", "0.02", "-99", "-99", "-99", "-99", "-99", "-99", "-99"}},
    {4, 1, "DIC", "DIC", "assign", 2, {"0.000015", "0.0055", "-99", "-99", "-99", "-99", "-99", "-99", "-99"}},
    {4, 2, "pH", "Alkalinity", "iterate", 1, {"3", "11", "-0.015", "0.02", "1e-8", "1", "1e-8", "1000", "1.01"}},
    {5, 1, "CO2(g)", "CO2*(aq)", "co2aqfix", 3, {"0.00005", "0.002", "-99", "-99", "-99", "-99", "-99", "-99", "-99"}},
    {5, 2, "pH", "Alkalinity", "iterate", 1, {"3", "11", "-0.015", "0.02", "1e-8", "1", "1e-8", "1000", "1.01"}},
    {6, 1, "CO2(g)", "Alkalinity", "iterate", 1, {"0.00005", "0.002", "-0.015", "0.02", "1e-8", "10000", "1e-8", "1000", "1.01"}},
    {6, 2, "DIC", "DIC", "assign", 2, {"0.000015", "0.0055", "-99", "-99", "-99", "-99", "-99", "-99", "-99"}},
    {7, 1, "Alkalinity", "Alkalinity", "assign", 1, {"-0.005", "0.01", "-99", "-99", "-99", "-99", "-99", "-99", "-99"}},
    {8, 1, "DIC", "DIC", "assign", 2, {"0.000015", "0.0055", "-99", "-99", "-99", "-99", "-99", "-99", "-99"}},
    {9, 1, "pH", "Alkalinity", "iterate", 1, {"3", "11", "-0.015", "0.02", "1e-8", "1", "1e-8", "1000", "1.01"}},
    {10, 1, "CO2(g)", "CO2*(aq)", "co2aqfix", 3, {"0.00005", "0.002", "-99", "-99", "-99", "-99", "-99", "-99", "-99"}},
    {11, 1, "CO2(g)", "Alkalinity", "iterate", 1, {"0.00005", "0.002", "-0.015", "0.02", "1e-8", "10000", "1e-8", "1000", "1.01"}},
};

struct SlotValues {
  // The start values are no valid text or index, so an output that the call leaves unwritten fails
  // the comparison instead of passing as an empty slot, whose texts are "" and whose index is 0.
  std::string Property = "?", Quantity = "?", Method = "?";
  int64 iQuantity = -1;
  real16 r[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
};

// Reads one slot with all outputs requested. The argument list puts Quantity, Method and iQuantity
// between PropMax and x_LowBound, that is between r[1] and r[2], while r itself keeps the order of
// SlotText::reals, so the same k addresses the same quantity in both.
SlotValues readSlot(int64 type, int64 slot) {
  SlotValues v;
  getCO3FixProblem(type, slot, &v.Property, &v.r[0], &v.r[1], &v.Quantity, &v.Method, &v.iQuantity, &v.r[2],
                   &v.r[3], &v.r[4], &v.r[5], &v.r[6], &v.r[7], &v.r[8]);
  return v;
}

} // namespace

TEST(SolveCO3Fix, everySlotHoldsItsDefinitionToTheLastBit) {
  // Sized one larger than the highest type and slot so that the 1-based numbers index it directly;
  // row 0 and column 0 stay unused.
  bool seen[12][3] = {};
  for (const SlotText& d : kDefinitions) {
    SCOPED_TRACE("type " + std::to_string(d.type) + " slot " + std::to_string(d.slot));
    const SlotValues v = readSlot(d.type, d.slot);
    EXPECT_EQ(v.Property, d.Property);
    EXPECT_EQ(v.Quantity, d.Quantity);
    EXPECT_EQ(v.Method, d.Method);
    EXPECT_EQ(v.iQuantity, d.iQuantity);
    // The comparison is bit for bit because a limit written as a double and widened would differ
    // from the parsed text in its low bits; 0.0055, for instance, has no exact binary form.
    for (int k = 0; k < 9; ++k) EXPECT_BIT_EQ(v.r[k], Real::parse(d.reals[k])) << "real " << k;
    seen[d.type][d.slot] = true;
  }
  // The single-property types 7 to 11 have an empty second slot.
  for (int64 type = 1; type <= 11; ++type) {
    // Types 1 to 6 have been compared with their own second row above and are skipped, so what
    // follows deals with slots that have no row in the table.
    if (seen[type][2]) continue;
    SCOPED_TRACE("empty slot 2 of type " + std::to_string(type));
    // An empty slot is still written in full: blank texts, index 0 and -99 in every real, PropMin
    // and PropMax included.
    const SlotValues v = readSlot(type, 2);
    EXPECT_EQ(v.Property, "");
    EXPECT_EQ(v.Quantity, "");
    EXPECT_EQ(v.Method, "");
    EXPECT_EQ(v.iQuantity, 0);
    for (int k = 0; k < 9; ++k) EXPECT_BIT_EQ(v.r[k], -99.0Q);
    // Ties the empty slots to the single-property types. If the row for slot 2 of type 5 were
    // dropped from the table, the loop would reach this line with type 5 and fail.
    EXPECT_GE(type, 7);
  }
}

TEST(getCO3FixProblem, absentOutputsAreSkippedAndOthersStillFilled) {
  std::string Method = "?";
  real16 xFactor = 0;
  // Method and xFactor lie in the middle and at the very end of the argument list, so a null
  // pointer before, between or after the wanted outputs must not shift or stop the filling of the
  // others.
  getCO3FixProblem(4, 2, nullptr, nullptr, nullptr, nullptr, &Method, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, &xFactor);
  EXPECT_EQ(Method, "iterate");
  EXPECT_BIT_EQ(xFactor, 1.01Q);
  getCO3FixProblem(4, 2);  // no outputs at all
}

TEST(getMethodIndex, lastMatchingSlotOrZero) {
  // Type 2 assigns in both slots and expects 2, so the later match wins. Type 10 has no "assign"
  // and gives 0. Trailing blanks of the word are ignored, whereas a leading blank or a capital
  // letter prevents the match.
  struct Case {
    int64 type;
    const char* word;
    int64 expected;
  } cases[] = {
      {2, "assign", 2},          {1, "co2aqfix", 0},  {3, "co2aqfix", 1},  {1, "iterate", 1},
      {4, "iterate", 2},         {4, "assign", 1},    {10, "co2aqfix", 1}, {10, "assign", 0},
      {5, "iterate       ", 2},  {5, " iterate", 0},  {6, "Iterate", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(getMethodIndex(c.type, c.word), c.expected) << c.type << " '" << c.word << "'";
}

TEST(UncertLimits, rowsInOrderWithTheirKindAndRange) {
  const char* names[4] = {"Alkalinity", "DIC", "pH", "CO2(g)"};
  // pH is the one row whose limit is not fractional, and it also has the wider upper limit of 0.5
  // against 0.25 for the others.
  const bool fractional[4] = {true, true, false, true};
  const real16 upper[4] = {0.25Q, 0.25Q, 0.5Q, 0.25Q};
  for (int64 i = 1; i <= 4; ++i) {
    EXPECT_EQ(UncertLimits(i).PropName, names[i - 1]);
    EXPECT_EQ(UncertLimits(i).lFractional, fractional[i - 1]);
    EXPECT_BIT_EQ(UncertLimits(i).UncertMin, 0.0Q);
    EXPECT_BIT_EQ(UncertLimits(i).UncertMax, upper[i - 1]);
  }
  // Every fixed property of the definitions has its limits row.
  for (const SlotText& d : kDefinitions) {
    int found = 0;
    // Each comparison adds 0 or 1, so found counts the rows with this name. Requiring exactly 1
    // rules out a missing row as well as a duplicate.
    for (int64 i = 1; i <= 4; ++i) found += UncertLimits(i).PropName == d.Property;
    EXPECT_EQ(found, 1) << d.Property;
  }
}

TEST(SetupCarbonateTables, positionsOfTheSystemAndZeroForAbsentSpecies) {
  for (int64 p : {iH_Carb, iNa_Carb, iCa_Carb, iCl_Carb, iHSO4_Carb, iCO3_Carb, iOH_Carb, iCO2_Carb}) EXPECT_EQ(p, 0);
  // No phosphate, silicate, ammonia or strontium; CO3 listed before HCO3.
  CarbonateTest::setSystem({"NA", "CA", "MG", "H", "MGOH"}, {"CL", "CO3", "HCO3", "OH", "SO4", "HSO4", "BOH4"},
                           {"CO2", "BOH3", "CACO3", "MGCO3", "HF"});
  // The set-up looks up the species names of the current system, so it has to follow setSystem and
  // be repeated after each change of system.
  SetupCarbonateTables();
  // Positions count from 1 within the list of the species' own kind: H is the fourth cation, while
  // CO2 is position 1 because it is the first neutral.
  EXPECT_EQ(iH_Carb, 4);
  EXPECT_EQ(iNa_Carb, 1);
  EXPECT_EQ(iCa_Carb, 2);
  EXPECT_EQ(iCl_Carb, 1);
  EXPECT_EQ(iHSO4_Carb, 6);
  EXPECT_EQ(iCO3_Carb, 2);
  EXPECT_EQ(iOH_Carb, 4);
  EXPECT_EQ(iCO2_Carb, 1);
  // The table order is HCO3, CO3, MGCO3, CACO3, SRCO3, BOH4, OH, MGOH, HPO4, PO4, SIOOH3, NH3, H,
  // HSO4, HF, H3PO4. HCO3 is the third anion here and CO3 the second, hence 3, 2 at the start;
  // SRCO3 and the phosphate, silicate and ammonia species are absent and give 0.
  const int64 alk[16] = {3, 2, 4, 3, 0, 7, 4, 5, 0, 0, 0, 0, 4, 6, 5, 0};
  for (int64 i = 1; i <= 16; ++i) EXPECT_EQ(AlkSpecies(i).iSpecies, alk[i - 1]) << AlkSpecies(i).Name;
  const int64 dic[6] = {3, 2, 4, 3, 0, 1};
  for (int64 i = 1; i <= 6; ++i) EXPECT_EQ(DICSpecies(i).iSpecies, dic[i - 1]) << DICSpecies(i).Name;
}

TEST(CalcAlkalinity, onlyCO2AmongTheCarbonSpecies) {
  CarbonateTest::setSystem({"NA", "H"}, {"CL", "OH"}, {"CO2"});
  SetupCarbonateTables();
  Composition c;
  c.set("NA", 1, 0.5Q);
  c.set("CL", 2, 0.5Q);
  c.set("H", 1, 3e-5Q);
  c.set("OH", 2, 1e-9Q);
  c.set("CO2", 3, 2e-3Q);
  // CO2 counts fully in DIC but not in alkalinity, which is left with OH less H: 1e-9 - 3e-5 =
  // -2.9999e-5. A negative alkalinity is therefore a valid result, and NA and CL enter neither
  // sum.
  EXPECT_BIT_EQ(CalcDIC(c.mCat, c.mAn, c.mNeut), 2e-3Q);
  EXPECT_BIT_EQ(CalcAlkalinity(c.mCat, c.mAn, c.mNeut), 1e-9Q - 3e-5Q);
}

// Seeded compositions of the full seawater system and of systems that lack random species: the
// sums agree with the definitions written out by symbol here.
TEST(CalcAlkalinity, weightedSumsOfRandomCompositionsAndSystems) {
  std::mt19937_64 rng(20261226);
  for (int k = 0; k < 40; ++k) {
    std::vector<std::string> cat, an, neut;
    // Case 0 keeps every species, so the complete system is always among the cases; the others
    // keep each species with probability 0.7.
    std::bernoulli_distribution keep(k == 0 ? 1.0 : 0.7);
    for (const std::string& s : CarbonateTest::SeawaterCations) if (keep(rng)) cat.push_back(s);
    for (const std::string& s : CarbonateTest::SeawaterAnions) if (keep(rng)) an.push_back(s);
    for (const std::string& s : CarbonateTest::SeawaterNeutrals) if (keep(rng)) neut.push_back(s);
    CarbonateTest::setSystem(cat, an, neut);
    SetupCarbonateTables();
    Composition c;
    c.randomise(rng);
    // The second argument selects the kind: 1 for cations, 2 for anions, 3 for neutrals. The sums
    // below name every species in every case, so they rely on one that the system lacks
    // contributing 0.
    auto m = [&](const char* s, int64 t) { return c.m(s, t); };
    const real16 alk = m("HCO3", 2) + 2 * m("CO3", 2) + 2 * m("MGCO3", 3) + 2 * m("CACO3", 3) + 2 * m("SRCO3", 3) +
                       m("BOH4", 2) + m("OH", 2) + m("MGOH", 1) + m("HPO4", 2) + 2 * m("PO4", 2) + m("SIOOH3", 2) +
                       m("NH3", 3) - m("H", 1) - m("HSO4", 2) - m("HF", 3) - m("H3PO4", 3);
    const real16 dic = m("HCO3", 2) + m("CO3", 2) + m("MGCO3", 3) + m("CACO3", 3) + m("SRCO3", 3) + m("CO2", 3);
    real16 mass = 1000;
    for (int64 i = 1; i <= Tessel_related::NC; ++i) mass += c.mCat(i) * CarbonateTest::massOf(Tessel_related::CatNames(i));
    for (int64 i = 1; i <= Tessel_related::NA; ++i) mass += c.mAn(i) * CarbonateTest::massOf(Tessel_related::AnNames(i));
    for (int64 i = 1; i <= Tessel_related::NN; ++i) mass += c.mNeut(i) * CarbonateTest::massOf(Tessel_related::NeutNames(i));
    SCOPED_TRACE("case " + std::to_string(k));
    // Alkalinity subtracts the acid species from the basic ones and can come out near zero, where
    // a relative tolerance would be too strict, so its error is bounded absolutely. DIC and the
    // mass only add terms and are compared relatively.
    EXPECT_ABS_CLOSE(CalcAlkalinity(c.mCat, c.mAn, c.mNeut), alk, 1e-31Q);
    EXPECT_REL_CLOSE(CalcDIC(c.mCat, c.mAn, c.mNeut), dic, 1e-31Q);
    EXPECT_REL_CLOSE(CalcSolutionMass(c.mCat, c.mAn, c.mNeut), mass, 1e-32Q);
  }
}

TEST(CalcSolutionMass, pureWaterIsExactly1000AndOnlyCurrentSpeciesCount) {
  CarbonateTest::setSystem({"NA"}, {"CL"}, {});
  Composition c;
  EXPECT_BIT_EQ(CalcSolutionMass(c.mCat, c.mAn, c.mNeut), 1000.0Q);
  // With one cation and no neutrals in the system, these entries exist in the longer arrays but
  // lie outside NC and NN. The mass must stay at 1000 although they are not zero.
  c.mCat(2) = 1;  // beyond NC
  c.mNeut(1) = 1; // beyond NN
  EXPECT_BIT_EQ(CalcSolutionMass(c.mCat, c.mAn, c.mNeut), 1000.0Q);
  c.mCat(1) = 0.5Q;
  c.mAn(1) = 0.5Q;
  // The brackets fix the order of the additions as water, cations, anions; another order could
  // round differently and break the bit comparison.
  EXPECT_BIT_EQ(CalcSolutionMass(c.mCat, c.mAn, c.mNeut),
                (1000 + 0.5Q * CarbonateTest::massOf("NA")) + 0.5Q * CarbonateTest::massOf("CL"));
}

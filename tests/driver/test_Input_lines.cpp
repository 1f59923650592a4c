// The problem lines of BRN.dat: temperature and composition, amount contents and salinities made
// molalities, the charge-balance test and restoration, and the end marker.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "driver/DriverTestSupport.hpp"
#include "driver/Input_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace Input_routines;
using DriverTest::Composition;
using Tessel_related::NA;
using Tessel_related::NC;
using Tessel_related::NN;

namespace {

// Builds the message as stopMessage returns it: an empty first element, then each line with one
// blank in front. An empty line stays empty, without the blank. The first line of text is
// therefore element 1 of a captured message, which is why the tests below that look at a single
// line check the size first and then index from 1.
std::vector<std::string> msg(std::initializer_list<std::string> lines) {
  std::vector<std::string> r = {""};
  for (const std::string& l : lines) r.push_back(l.empty() ? "" : " " + l);
  return r;
}

//! Na+, Mg2+; Cl-, SO4 2-; CO2: five values after the temperature.
void setSmallSystem() {
  // Each ion is given as name, charge magnitude and molar mass, each neutral as name and molar
  // mass. The masses matter only to input type 2, where amounts per kg of solution are converted;
  // the charge-balance tests set them to 0.
  DriverTest::setSystem({{"NA", 1, 22.98977Q}, {"MG", 2, 24.305Q}}, {{"CL", 1, 35.453Q}, {"SO4", 2, 96.0626Q}},
                        {{"CO2", 44.0095Q}});
}

// The outputs of one call of ReadInputData. A test that reuses one object for several lines also
// checks that values of the line before do not survive.
struct Read {
  real16 Salinity = 0, T = 0;
  Composition c;
};

// iCount is the number of the problem: messages name it as the line, and give iCount - 1 as the
// problems already processed. iInputType is 1 for molalities, 2 for amounts per kg of solution and
// 3 for a salinity.
void read(Read& r, const std::string& line, int64 iCount, int64 iInputType) {
  ReadInputData(line, iCount, iInputType, r.Salinity, r.T, r.c.mCat, r.c.mAn, r.c.mNeut);
}

TEST(ProblemLines, molalitiesInSystemOrder) {
  setSmallSystem();
  Read r;
  r.c.mCat(3) = 7;  // beyond NC: left alone
  // A comma followed by a blank counts as one separator, so 0.01 goes to the second cation and no
  // value is skipped. Reading stops once the temperature and five values are found, and so the
  // words after them do no harm.
  read(r, "298.15 0.5, 0.01 0.52 0.0 1e-5  this text is never read", 1, 1);
  EXPECT_BIT_EQ(r.T, Real::parse("298.15"));
  // With types 1 and 2 no salinity is given, and -1 says so; a salinity that was read is greater
  // than 0.
  EXPECT_BIT_EQ(r.Salinity, -1.0Q);
  EXPECT_BIT_EQ(r.c.mCat(1), Real::parse("0.5"));
  EXPECT_BIT_EQ(r.c.mCat(2), Real::parse("0.01"));
  EXPECT_BIT_EQ(r.c.mAn(1), Real::parse("0.52"));
  EXPECT_BIT_EQ(r.c.mAn(2), 0.0Q);
  EXPECT_BIT_EQ(r.c.mNeut(1), Real::parse("1e-5"));
  EXPECT_BIT_EQ(r.c.mCat(3), 7.0Q);
}

TEST(ProblemLines, valuesNotGivenAreZeroNotThePreviousEquilibrium) {
  setSmallSystem();
  Read r;
  for (const char* line : {"298.15 0.5,,0.5 0.1 0.2", "298.15 0.5 2*0.5 /", "298.15 0.5 0.1 0.5 1* 0.2"}) {
    SCOPED_TRACE(line);
    // What the solver left from an earlier problem.
    for (int64 i = 1; i <= 2; ++i) r.c.mCat(i) = r.c.mAn(i) = 9;
    r.c.mNeut(1) = 9;
    read(r, line, 2, 1);
    real16 sum = 0;
    for (int64 i = 1; i <= 2; ++i) sum += r.c.mCat(i) + r.c.mAn(i);
    // The values given add up to 1.3, 1.5 and 1.3, so a single 9 left from before would lift the
    // sum far above 2.
    EXPECT_TRUE(sum + r.c.mNeut(1) < 2) << TestSupport::show(sum);
  }
  // The last line of the loop left 0.1 in mCat(2), so a 0 here shows that the skipped value was
  // set and not merely found. In the same way this line leaves 0.1 and 0.2 in the places that the
  // slash must clear in the next read.
  read(r, "298.15 0.5,,0.5 0.1 0.2", 2, 1);
  EXPECT_BIT_EQ(r.c.mCat(2), 0.0Q);
  read(r, "298.15 0.5 2*0.5 /", 2, 1);
  EXPECT_BIT_EQ(r.c.mAn(2), 0.0Q);
  EXPECT_BIT_EQ(r.c.mNeut(1), 0.0Q);
  // A null temperature is 0, and refused as such.
  const std::vector<std::string> got = TestSupport::stopMessage([&] { read(r, ",0.5 0.5 0.5 0.5 0", 1, 1); });
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[1], " Error: the temperature  0.000E+00 K on line 1 of the");
}

TEST(ProblemLines, limitsOfTemperatureAndConcentration) {
  setSmallSystem();
  Read r;
  // Both temperature limits and the concentration limit of 25 belong to the permitted range, and
  // -0.0 counts as 0, not as a negative value.
  for (const char* line : {"253.15 0 0 0 0 0", "323.15 25 0 25 0 0", "298.15 -0.0 0 0 0 25"}) {
    read(r, line, 1, 1);
    EXPECT_TRUE(r.T >= TempMin && r.T <= TempMax) << line;
  }
  const std::vector<std::string> hot = TestSupport::stopMessage([&] { read(r, "323.151 0 0 0 0 0", 4, 1); });
  // The temperature is printed with three digits, so 323.151 appears as 0.323E+03 and looks
  // permitted. Only the quoted line at the end shows the value that was refused.
  EXPECT_EQ(hot, msg({"Error: the temperature  0.323E+03 K on line 4 of the",
                      "input data is outside the permitted range of 253.15 to ", "323.15 K. (Previous problems, if any, have been processed",
                      "successfully.) The line is printed below. Stop in routine",
                      "ReadInputData (module Input_routines).", "", "\"323.151 0 0 0 0 0\""}));
  const std::vector<std::string> cold = TestSupport::stopMessage([&] { read(r, "253.149 0 0 0 0 0", 1, 1); });
  ASSERT_GE(cold.size(), 2u);
  EXPECT_EQ(cold[1], " Error: the temperature  0.253E+03 K on line 1 of the");
  // One refused value in each group: a cation just over 25, an anion barely below 0 and a neutral
  // at 26. The lower limit has no tolerance, so even -1e-30 is refused.
  for (const char* line : {"298.15 25.0001 0 0 0 0", "298.15 0 0 0 -1e-30 0", "298.15 0 0 0 0 26"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(TestSupport::stopMessage([&] { read(r, line, 3, 1); }),
              msg({"Error: one or more input molalities (or amount contents)",
                   "on line 3 of the input data is either less than 0 or",
                   "exceeds the maximum permitted value of  25.00. (Previous",
                   "problems, if any, have been processed successfully.) The ",
                   "line is printed below. Stop in routine ReadInputData (module", "Input_routines).", "",
                   "\"" + std::string(line) + "\""}));
  }
}

TEST(ProblemLines, tooFewValuesAndNonNumbers) {
  setSmallSystem();
  Read r;
  // Type 1 needs six numbers here and the line has four. The stop comes on problem 3, so the
  // message counts 2 problems as processed.
  EXPECT_EQ(TestSupport::stopMessage([&] { read(r, "298.15 0.5 0.5 0.5", 3, 1); }),
            msg({"This run of Brinova has ended. A total of 2 problems have", "been processed successfully.", "",
                 "There was a failure while trying to read a temperature followed",
                 "by concentrations of 2 cations, 2 anions, and 1 neutral species",
                 "from line 3 of the input data. (There may be too few values.)",
                 "Stop in routine ReadInputData (module Input_routines). The line", "of data is printed below: ", "",
                 "\"298.15 0.5 0.5 0.5\""}));
  // Text before the last value that the problem needs.
  EXPECT_EQ(TestSupport::stopMessage([&] { read(r, "298.15 0.5 0.5 ! comment 0.5 0.5 0", 1, 2); }),
            msg({"This run of Brinova has ended. A total of 0 problems have", "been processed successfully.", "",
                 "There was a failure trying to read values from line 1 of",
                 "the input data, which begins with the following characters:",
                 "\"298.15 0.5 0.5 ! comment\". Only numbers are expected."}));
  // Type 3 needs just a temperature and a salinity, whatever the number of species in the system,
  // and the message names those two instead of the species counts.
  EXPECT_EQ(TestSupport::stopMessage([&] { read(r, "298.15", 5, 3); }),
            msg({"This run of Brinova has ended. A total of 4 problems have", "been processed successfully.", "",
                 "There was a failure while trying to read a temperature followed",
                 "by a salinity from line 5 of the input data. There may be too",
                 "few values.) Stop in routine ReadInputData (module",
                 "Input_routines). The line of data is printed below: ", "", "\"298.15\""}));
  EXPECT_EQ(TestSupport::stopMessage([&] { read(r, "298.15 S35", 1, 3); }),
            msg({"This run of Brinova has ended. A total of 0 problems have", "been processed successfully.", "",
                 "There was a failure trying to read values from line 1 of",
                 "the input data, which begins with the following characters:",
                 "\"298.15 S35\". Only numbers are expected."}));
  // The line itself is valid for type 1, so the stop can come only from the composition mode. This
  // message does not quote the line.
  EXPECT_EQ(TestSupport::stopMessage([&] { read(r, "298.15 0 0 0 0 0", 1, 4); }),
            msg({"Error: the value of the composition mode (indicating",
                 "salinity, species molality or amount content input), which",
                 "must be 1, 2, or 3, has a value of 4. Stop in routine", "ReadInputData (module Input_routines)."}));
}

TEST(ProblemLines, amountContentsBecomeMolalities) {
  // Cl has no mass here, so W comes from Na alone: 0.5 * 58.44 = 29.22 g of solutes leave 970.78 g
  // of water, and 0.5 becomes 0.5 * 1000 / 970.78, about 0.515.
  DriverTest::setSystem({{"NA", 1, 58.44Q}}, {{"CL", 1, 0}});
  Read r;
  read(r, "298.15 0.5 0", 1, 2);
  EXPECT_REL_CLOSE(r.c.mCat(1), 0.5Q * 1000 / Real::parse("970.78"), 1e-32Q);
  EXPECT_BIT_EQ(r.c.mAn(1), 0.0Q);
  EXPECT_BIT_EQ(r.Salinity, -1.0Q);

  // Every species is scaled by the one factor, so the solute mass per kg of water is
  // W / (1 - W/1000) for W grams of solutes per kg of solution.
  setSmallSystem();
  std::mt19937_64 rng(20261226);
  // Five amounts of at most 2 weigh at most 2 * 222.82 = 445.6 g, which leaves water enough to
  // keep each molality below about 3.7. None of the draws can therefore run into the limit of 25
  // and stop the read.
  std::uniform_real_distribution<double> u(0, 2);
  for (int k = 0; k < 50; ++k) {
    const real16 c[5] = {u(rng), u(rng), u(rng), u(rng), u(rng)};
    std::string line = "298.15";
    for (real16 x : c) line += " " + Real::toText(x);
    read(r, line, 1, 2);
    const real16 mass[5] = {22.98977Q, 24.305Q, 35.453Q, 96.0626Q, 44.0095Q};
    real16 W = 0, mW = 0;
    // W is summed from the numbers as parsed back from their text, because those are what
    // ReadInputData sees. Any rounding in toText then cannot disturb a comparison at 1e-30.
    for (int i = 0; i < 5; ++i) W += Real::parse(Real::toText(c[i])) * mass[i];
    const real16 m[5] = {r.c.mCat(1), r.c.mCat(2), r.c.mAn(1), r.c.mAn(2), r.c.mNeut(1)};
    for (int i = 0; i < 5; ++i) mW += m[i] * mass[i];
    // With the common factor f = 1000 / (1000 - W) the mass per kg of water is f * W, which is the
    // expression compared here. For W = 200 g it gives 250 g.
    EXPECT_REL_CLOSE(mW, W / (1 - W / 1000), 1e-30Q) << k;
  }
}

TEST(ProblemLines, amountContentsWithNoWaterLeftAreRefused) {
  // Round molar masses that add up to 100, so that equal amounts c of both ions weigh 100 c grams.
  DriverTest::setSystem({{"NA", 1, 40}}, {{"CL", 1, 60}});
  Read r;
  // 10 + 10 mol/kg of solution weigh 1000 g: nothing is left for water.
  EXPECT_EQ(TestSupport::stopMessage([&] { read(r, "298.15 10 10", 2, 2); }),
            msg({"Error: the amount contents on line 2 of the input data give a mass of",
                 "solutes of  1.0000E+03 g per kg of solution, which is not less than 1000 g, so",
                 "that no water is left and the composition cannot be converted to",
                 "molalities. (Previous problems, if any, have been processed",
                 "successfully.) The line is printed below. Stop in routine", "ReadInputData (module Input_routines).",
                 "", "\"298.15 10 10\""}));
  // Just short of that, the little water left makes molalities of 9990, over the limit.
  const std::vector<std::string> got = TestSupport::stopMessage([&] { read(r, "298.15 9.99 9.99", 2, 2); });
  ASSERT_GE(got.size(), 4u);
  // The amounts of 9.99 are themselves well under 25, so this refusal shows that the limit is
  // applied again after the conversion to molalities.
  EXPECT_EQ(got[3], " exceeds the maximum permitted value of  25.00. (Previous");
}

TEST(ProblemLines, salinityLimits) {
  DriverTest::setSeawaterSystem();
  // This follows setSeawaterSystem in each test here where a salinity is accepted or
  // SeawaterFromSalinity is called.
  PositionSeawaterSpecies();
  Read r;
  read(r, "298.15 55", 1, 3);
  // The upper limit of 55 is itself permitted, while 0 is not: the lower limit is exclusive,
  // unlike that of the concentrations.
  EXPECT_BIT_EQ(r.Salinity, 55.0Q);
  for (const char* line : {"298.15 55.01", "298.15 0", "298.15 -35"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(TestSupport::stopMessage([&] { read(r, line, 2, 3); }),
              msg({"Error: the salinity on line 2 of the input data is",
                   "either less than or equal to zero 0 or exceeds the maximum",
                   "permitted value of  55.00. (Previous problems, if any,",
                   "have been processed successfully.) The line is printed below.",
                   "Stop in routine ReadInputData (module Input_routines).", "", "\"" + std::string(line) + "\""}));
  }
  // The salinity is tested before the temperature.
  const std::vector<std::string> got = TestSupport::stopMessage([&] { read(r, "200 60", 1, 3); });
  ASSERT_GE(got.size(), 2u);
  // Both values of that line are out of range, so the message shows which test comes first.
  EXPECT_EQ(got[1], " Error: the salinity on line 1 of the input data is");
}

// Values below 1E-999 would reach the result files as asterisks, and a value below the smallest
// subnormal reads as 0: either is refused, 1E-999 itself and 0 are not.
TEST(ProblemLines, valuesTheResultFilesCannotShowAreRefused) {
  DriverTest::setSeawaterSystem();
  PositionSeawaterSpecies();
  // A salinity too small to be shown is reported with the ordinary range message, not with the one
  // for tiny molalities, and so it has an outcome of its own.
  enum Outcome { Taken, Tiny, SalinityRange, Negative };
  struct Case {
    int64 iInputType;
    int place;          // types 1 and 2: of the 24 species (9 cations, 9 anions, 6 neutrals)
    const char* value;  // at that place, the others 0; type 3: the salinity
    Outcome outcome;
  };
  // The value alone cannot decide these cases: +1e-5000 and 0.00e-5000 both read as 0, yet the
  // first is refused and the second taken, so the digits as written count. A tiny negative number
  // is reported as negative and not as tiny.
  const Case cases[] = {
      {1, 2, "1e-999", Taken},
      {1, 2, "9.99e-1000", Tiny},
      {1, 4, "1e-2500", Tiny},   // Ca
      {1, 17, "1e-2500", Tiny},  // CO3
      {1, 24, "1e-4940", Tiny},  // subnormal
      {1, 2, "+1e-5000", Tiny},  // reads as 0
      {1, 2, "-1e-2470", Negative},
      {1, 3, "0.00e-5000", Taken},
      {2, 10, "1e-2470", Tiny},
      {2, 19, "9.99e-1000", Tiny},
      {2, 10, "1e-999", Taken},
      {3, 0, "1e-2470", SalinityRange},
      {3, 0, "9.99e-1000", SalinityRange},
      {3, 0, "+1e-5000", SalinityRange},
      {3, 0, "1e-999", Taken},
  };
  for (const Case& c : cases) {
    std::string line = "298.15";
    if (c.iInputType == 3) line += std::string(" ") + c.value;
    // Writes 24 values with the tested one at its place. Place 2 with 1e-999, for example, gives
    // 298.15 0 1e-999 followed by 22 zeros. For type 3 the loop does not run, as the salinity has
    // been added already.
    for (int i = 1; i <= 24 && c.iInputType != 3; ++i) line += i == c.place ? std::string(" ") + c.value : " 0";
    SCOPED_TRACE(line);
    Read r;
    if (c.outcome == Taken) {
      read(r, line, 2, c.iInputType);
      // The value as written reaches the problem (no solute mass to speak of in type 2).
      const int k = c.place;
      // Turns the place into a group and an index from 1: place 10 is the first anion and place 19
      // the first neutral. Equality to the bit can be asked of type 2 as well, because with
      // amounts this small the factor 1000 / (1000 - W) rounds to exactly 1.
      const real16 got = c.iInputType == 3 ? r.Salinity
                         : k <= 9          ? r.c.mCat(k)
                         : k <= 18         ? r.c.mAn(k - 9)
                                           : r.c.mNeut(k - 18);
      EXPECT_BIT_EQ(got, Real::parse(c.value));
      continue;
    }
    const std::vector<std::string> got = TestSupport::stopMessage([&] { read(r, line, 2, c.iInputType); });
    ASSERT_GE(got.size(), 4u);
    switch (c.outcome) {
      case Tiny:
        // Only the empty first element and the three lines that give the cause are compared; the
        // rest of the message is left open.
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 4),
                  msg({"Error: one or more input molalities (or amount contents)",
                       "on line 2 of the input data is greater than 0 but smaller than the",
                       "smallest number that the result files can show (1.0E-999)."}));
        break;
      case Negative: EXPECT_EQ(got[2], " on line 2 of the input data is either less than 0 or"); break;
      case SalinityRange:
        EXPECT_EQ(got, msg({"Error: the salinity on line 2 of the input data is",
                            "either less than or equal to zero 0 or exceeds the maximum",
                            "permitted value of  55.00. (Previous problems, if any,",
                            "have been processed successfully.) The line is printed below.",
                            "Stop in routine ReadInputData (module Input_routines).", "", "\"" + line + "\""}));
        break;
      // Such cases have left through the continue above; the label keeps the switch complete over
      // the enumerators.
      case Taken: break;
    }
  }
}

// The largest amount content is a limit on the molality it gives as well: per kg of water
// c mol/kg of solution are c 1000 / (1000 - W) mol, W the grams of solutes.
TEST(ProblemLines, amountContentsWhoseMolalitiesExceedTheLimitAreRefused) {
  const real16 MNa = 22.98977Q, MCl = 35.453Q;
  DriverTest::setSystem({{"NA", 1, MNa}}, {{"CL", 1, MCl}});
  // Valid when both ions have the same amount c, so that W = c * (MNa + MCl). For c = 10 that is
  // 584.4 g, and the molality is 10000 / 415.6, about 24.06, still within the limit.
  auto molality = [&](real16 c) { return c * 1000 / (1000 - c * (MNa + MCl)); };
  const std::vector<std::string> refused =
      msg({"Error: one or more input molalities (or amount contents)",
           "on line 3 of the input data is either less than 0 or",
           "exceeds the maximum permitted value of  25.00. (Previous",
           "problems, if any, have been processed successfully.) The ",
           "line is printed below. Stop in routine ReadInputData (module", "Input_routines).", ""});
  // Adds the quoted line to the common text and reads into an object of its own, so that whatever
  // a refused line leaves behind cannot reach r.
  auto expectRefused = [&](const std::string& line) {
    std::vector<std::string> want = refused;
    want.push_back(" \"" + line + "\"");
    Read scratch;
    EXPECT_EQ(TestSupport::stopMessage([&] { read(scratch, line, 3, 2); }), want);
  };
  Read r;
  expectRefused("298.15 16 16");  // 246 mol/kg of water
  // Amounts drawn over 0 to 12 mol/kg of solution (molalities up to about 40), the edge at
  // 25000 / (1000 + 25 M) among them; the refusals are those whose molality exceeds 25.
  std::mt19937_64 rng(4306);
  std::uniform_real_distribution<double> u(0, 12);
  int nRefused = 0, nTaken = 0;
  for (int k = 0; k < 60; ++k) {
    const std::string text = Real::toText(real16(u(rng)));
    // Parsed back from the text, so that the test sorts the case by the same number that the
    // program reads.
    const real16 c = Real::parse(text);
    const std::string line = "298.15 " + text + " " + text;
    if (molality(c) > ConcMax) {
      ++nRefused;
      expectRefused(line);
    } else {
      ++nTaken;
      read(r, line, 3, 2);
      EXPECT_REL_CLOSE(r.c.mCat(1), molality(c), 1e-32Q) << line;
    }
  }
  // Guards against draws that miss one of the branches. The edge lies near 10.16, so about 15 % of
  // the range 0 to 12 is refused, some 9 of the 60 lines.
  EXPECT_GT(nRefused, 5);
  EXPECT_GT(nTaken, 5);
  // Either side of the edge, and one species over it with the other at 0.
  const real16 edge = 25000 / (1000 + 25 * (MNa + MCl));
  // A relative step of 1e-20 is far below what a double resolves and far above the rounding of
  // real16, so the comparison must be made in full precision. The conversion enlarges the step
  // about 2.5 times, which stays well inside the 1e-18 allowed below.
  const std::string below = Real::toText(edge * (1 - 1e-20Q)), above = Real::toText(edge * (1 + 1e-20Q));
  read(r, "298.15 " + below + " " + below, 3, 2);
  EXPECT_TRUE(r.c.mCat(1) <= ConcMax && r.c.mCat(1) > 25 * (1 - 1e-18Q)) << TestSupport::show(r.c.mCat(1));
  expectRefused("298.15 " + above + " " + above);
  // Here 24.9 is under the limit as an amount, but Cl alone weighs 882.8 g and leaves 117.2 g of
  // water, which makes a molality of about 212.
  expectRefused("298.15 0 24.9");
}

//! Molalities of the standard seawater model at salinity 35 [mol/kg water].
struct StdSpecies {
  // 1 for a cation, 2 for an anion, 3 for a neutral, as molalityOf takes it.
  int64 iType;
  const char* Name;
  // Kept as text and parsed, so that the decimal value is not first rounded to a double.
  const char* m35;
};
const StdSpecies kStandard[] = {
    {1, "H", "0"},          {1, "NA", "0.4860597"}, {1, "MG", "0.0547421"},   {1, "CA", "0.0106568"},
    {1, "K", "0.0105797"},  {1, "MGOH", "0"},       {1, "SR", "0.0000940"},   {1, "MGF", "0"},
    {1, "CAF", "0"},        {2, "CL", "0.5657647"}, {2, "SO4", "0.0292643"},  {2, "HSO4", "0"},
    {2, "OH", "0.0000082"}, {2, "BR", "0.0008728"}, {2, "HCO3", "0.0017803"}, {2, "CO3", "0.0002477"},
    {2, "BOH4", "0.0001045"}, {2, "F", "0.0000708"}, {3, "BOH3", "0.0003258"}, {3, "CO2", "0.0000100"},
    {3, "HF", "0"},         {3, "MGCO3", "0"},      {3, "CACO3", "0"},        {3, "SRCO3", "0"},
};

// Searches by name, so the order of the table need not be that of the system. A name that is not
// found records a failure without ending the test, and returns -1, which no real molality can be.
real16 molalityOf(const Composition& c, int64 iType, const std::string& name) {
  using namespace Tessel_related;
  if (iType == 1) {
    for (int64 i = 1; i <= NC; ++i)
      if (CatNames(i) == name) return c.mCat(i);
  } else if (iType == 2) {
    for (int64 i = 1; i <= NA; ++i)
      if (AnNames(i) == name) return c.mAn(i);
  } else {
    for (int64 i = 1; i <= NN; ++i)
      if (NeutNames(i) == name) return c.mNeut(i);
  }
  ADD_FAILURE() << name << " not in the system";
  return -1;
}

// Grams of solutes per kg of water, with the molar masses of the system set at the time of the
// call. A composition must therefore be weighed before another system is set.
real16 soluteMass(const Composition& c) {
  using namespace Tessel_related;
  real16 W = 0;
  for (int64 i = 1; i <= NC; ++i) W += c.mCat(i) * CatMolarMass(i);
  for (int64 i = 1; i <= NA; ++i) W += c.mAn(i) * AnMolarMass(i);
  for (int64 i = 1; i <= NN; ++i) W += c.mNeut(i) * NeutMolarMass(i);
  return W;
}

TEST(StandardSeawater, salinity35GivesTheTable) {
  DriverTest::setSeawaterSystem();
  PositionSeawaterSpecies();
  Composition c;
  c.mCat(10) = c.mAn(10) = c.mNeut(7) = 1;  // beyond the system: cleared as well
  SeawaterFromSalinity(35, c.mCat, c.mAn, c.mNeut);
  for (const StdSpecies& s : kStandard) EXPECT_REL_CLOSE(molalityOf(c, s.iType, s.Name), Real::parse(s.m35), 1e-32Q) << s.Name;
  EXPECT_BIT_EQ(c.mCat(10) + c.mAn(10) + c.mNeut(7), 0.0Q);
}

TEST(StandardSeawater, otherSalinitiesScaleTheSoluteMassPerKgOfWater) {
  DriverTest::setSeawaterSystem();
  PositionSeawaterSpecies();
  Composition c35, c;
  SeawaterFromSalinity(35, c35.mCat, c35.mAn, c35.mNeut);
  // SR grams of solutes per kg of solution carry 1000 SR / (1000 - SR) grams per kg of water.
  auto perKgWater = [](real16 S) {
    // The solute mass per kg of solution is proportional to S, with 35.16504 g at S = 35. The mass
    // per kg of water is not: at 17.5 the ratio to salinity 35 is 0.5 * 964.835 / 982.417, about
    // 0.4911 and not 0.5.
    const real16 SR = S * Real::parse("35.16504") / 35;
    return SR / (1000 - SR);
  };
  SeawaterFromSalinity(17.5Q, c.mCat, c.mAn, c.mNeut);
  const real16 half = c.mCat(2) / c35.mCat(2);
  EXPECT_REL_CLOSE(half, perKgWater(17.5Q) / perKgWater(35), 1e-32Q);
  EXPECT_TRUE(half > 0.49Q && half < 0.5Q) << TestSupport::show(half);  // less water is displaced
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(0.01, 55);
  for (int k = 0; k < 40; ++k) {
    const real16 S = u(rng);
    SeawaterFromSalinity(S, c.mCat, c.mAn, c.mNeut);
    // The total mass is compared first, then each species by itself, since an error that moves
    // mass from one species to another could leave the total right.
    EXPECT_REL_CLOSE(soluteMass(c) / soluteMass(c35), perKgWater(S) / perKgWater(35), 1e-31Q) << k;
    for (const StdSpecies& s : kStandard) {
      const real16 m35 = molalityOf(c35, s.iType, s.Name);
      // Species that are 0 at salinity 35 are left out, because their ratio would divide by 0.
      if (m35 > 0) { EXPECT_REL_CLOSE(molalityOf(c, s.iType, s.Name) / m35, perKgWater(S) / perKgWater(35), 1e-31Q); }
    }
  }
}

TEST(ChargeBalance, toleranceAndTheSpeciesAdjusted) {
  // Na+ and Ca2+; Cl- and SO4 2-; one neutral that is never changed.
  DriverTest::setSystem({{"NA", 1, 0}, {"CA", 2, 0}}, {{"CL", 1, 0}, {"SO4", 2, 0}}, {{"CO2", 0}});
  struct Case {
    const char* name;
    real16 na, ca, cl, so4;
    bool lFail;
    bool lCationsScaled, lAnionsScaled;
  };
  // The charge sums behind the names: 1.00001 against 1 is accepted and 1.0001 against 1 is not;
  // for the anions 1.000009 is accepted and 1.0002 is not. With no anions the difference is 0.1
  // over a mean of 0.05, a relative imbalance of 2.
  const Case cases[] = {
      {"cationsJustWithin", Real::parse("0.60001"), 0.2Q, 0.6Q, 0.2Q, false, true, false},
      {"cationsBeyond", Real::parse("0.6001"), 0.2Q, 0.6Q, 0.2Q, true, false, false},
      {"anionsJustWithin", 0.6Q, 0.2Q, Real::parse("0.600009"), 0.2Q, false, false, true},
      {"anionsBeyond", 0.6Q, 0.2Q, 0.6Q, Real::parse("0.2001"), true, false, false},
      {"exact", 0.6Q, 0.2Q, 0.6Q, 0.2Q, false, false, false},
      {"noAnions", 0.1Q, 0, 0, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Composition m;
    m.mCat(1) = c.na, m.mCat(2) = c.ca, m.mAn(1) = c.cl, m.mAn(2) = c.so4, m.mNeut(1) = 0.3Q;
    // Starts as the opposite of the expected result, so the test passes only if ChargeBalance sets
    // the flag itself.
    bool lFail = !c.lFail;
    Input_routines::ChargeBalance(m.mCat, m.mAn, lFail);
    EXPECT_EQ(lFail, c.lFail);
    const real16 SumC = m.mCat(1) + 2 * m.mCat(2), SumA = m.mAn(1) + 2 * m.mAn(2);
    if (!c.lFail) { EXPECT_REL_CLOSE(SumC, SumA, 1e-33Q); }
    // The side that is not scaled keeps its bits, and so do the neutrals.
    if (!c.lCationsScaled) { EXPECT_BIT_EQ(m.mCat(1), c.na); }
    if (!c.lAnionsScaled) { EXPECT_BIT_EQ(m.mAn(1), c.cl); }
    // Both ions of the scaled side must be multiplied by one factor, so that their proportions are
    // kept.
    if (c.lCationsScaled) { EXPECT_REL_CLOSE(m.mCat(2) / c.ca, m.mCat(1) / c.na, 1e-33Q); }
    if (c.lAnionsScaled) { EXPECT_REL_CLOSE(m.mAn(2) / c.so4, m.mAn(1) / c.cl, 1e-33Q); }
    EXPECT_BIT_EQ(m.mNeut(1), 0.3Q);
  }
}

TEST(ChargeBalance, theImbalanceIsTakenOverTheMeanOfTheTwoSums) {
  // Sums 1 + r/2 and 1 - r/2, so that r is the difference over their mean; r at 0.9 and 1.5
  // times the tolerance, either side in excess, the charges spread over the species at random.
  DriverTest::setSystem({{"NA", 1, 0}, {"CA", 2, 0}}, {{"CL", 1, 0}, {"SO4", 2, 0}});
  const real16 tol = Input_routines::ChargeBalanceTol;
  std::mt19937_64 rng(3012);
  std::uniform_real_distribution<double> share(0.05, 0.95);
  // The pair brackets the definition within a factor of 2. If the difference were taken over the
  // whole sum, 1.5 would count as 0.75 and be accepted; if it were doubled, 0.9 would count as 1.8
  // and be refused.
  for (const real16 times : {0.9Q, 1.5Q}) {
    for (const int sign : {1, -1}) {
      // The imbalance is relative, so the outcome must be the same for very dilute and for
      // concentrated solutions.
      for (const real16 scale : {1e-6Q, 1.0Q, 10.0Q}) {
        const real16 r = sign * times * tol;
        const real16 SumC = scale * (1 + r / 2), SumA = scale * (1 - r / 2);
        const real16 fc = real16(share(rng)), fa = real16(share(rng));
        Composition m;
        // The divalent ion takes the rest of the charge, halved because each mole of it counts
        // twice. The sum is then SumC again: fc * SumC + 2 * (1 - fc) * SumC / 2.
        m.mCat(1) = fc * SumC, m.mCat(2) = (1 - fc) * SumC / 2;
        m.mAn(1) = fa * SumA, m.mAn(2) = (1 - fa) * SumA / 2;
        bool lFail = times < 1;
        Input_routines::ChargeBalance(m.mCat, m.mAn, lFail);
        SCOPED_TRACE(TestSupport::show(r) + " at scale " + TestSupport::show(scale));
        EXPECT_EQ(lFail, times > 1);
        if (times < 1) {
          EXPECT_REL_CLOSE(m.mCat(1) + 2 * m.mCat(2), m.mAn(1) + 2 * m.mAn(2), 1e-33Q);
        }
      }
    }
  }
}

TEST(ChargeBalance, sumsAtTheEdgeOfTheTolerance) {
  DriverTest::setSystem({{"NA", 1, 0}}, {{"CL", 1, 0}});
  Composition m;
  m.mCat(1) = Real::parse("1.00001"), m.mAn(1) = 1;
  bool lFail = true;
  Input_routines::ChargeBalance(m.mCat, m.mAn, lFail);
  EXPECT_FALSE(lFail);
  // Fixes the order of the arithmetic: the factor 1 / 1.00001 is formed and rounded first and the
  // molality multiplied by it, which need not give exactly 1.
  EXPECT_BIT_EQ(m.mCat(1), Real::parse("1.00001") * (1 / Real::parse("1.00001")));
  m.mCat(1) = Real::parse("1.0001"), m.mAn(1) = 1;
  Input_routines::ChargeBalance(m.mCat, m.mAn, lFail);
  EXPECT_TRUE(lFail);
  // A composition beyond the tolerance is reported by the flag and left as it was.
  EXPECT_BIT_EQ(m.mCat(1), Real::parse("1.0001"));
  // Within tolerance but restoration not asked for: nothing changes.
  m.mCat(1) = Real::parse("1.000001");
  // The flag is still true from the call before, so this also shows that a call without
  // restoration resets it.
  Input_routines::ChargeBalance(m.mCat, m.mAn, lFail, false);
  EXPECT_FALSE(lFail);
  EXPECT_BIT_EQ(m.mCat(1), Real::parse("1.000001"));
}

TEST(ChargeBalance, noIonsNothingChargedAndNegativeSums) {
  // Without ions both sums are 0, and so is their mean. This counts as balanced, as does the next
  // case, where there are ions but none has a molality.
  DriverTest::setSystem({}, {}, {{"CO2", 0}});
  Composition m;
  bool lFail = true;
  Input_routines::ChargeBalance(m.mCat, m.mAn, lFail);
  EXPECT_FALSE(lFail);
  DriverTest::setSystem({{"NA", 1, 0}}, {{"CL", 1, 0}});
  lFail = true;
  Input_routines::ChargeBalance(m.mCat, m.mAn, lFail);
  EXPECT_FALSE(lFail);
  // A negative sum stops the run instead of setting the flag.
  m.mCat(1) = -0.5Q;
  m.mAn(1) = 0.5Q;
  EXPECT_EQ(TestSupport::stopMessage([&] { Input_routines::ChargeBalance(m.mCat, m.mAn, lFail); }),
            msg({"Error: the sum of molality * charge magnitude for either",
                 "the cations (-5.0000E-01) or the anions ( 5.0000E-01) is less",
                 "zero. The input is invalid. Stop in routine ChargeBalance", "(module Input_routines)."}));
}

TEST(ChargeBalance, randomCompositionsWithinToleranceBalanceExactly) {
  DriverTest::setSeawaterSystem();
  std::mt19937_64 rng(1226);
  // The skew stays within 0.99e-5 on either side, so none of the compositions may be refused.
  std::uniform_real_distribution<double> u(0, 1), skew(-0.99e-5, 0.99e-5);
  for (int k = 0; k < 100; ++k) {
    Composition m;
    real16 SumC = 0, SumA = 0;
    for (int64 i = 1; i <= NC; ++i) SumC += Tessel_related::CatCHRG(i) * (m.mCat(i) = u(rng));
    for (int64 i = 1; i <= NA; ++i) SumA += Tessel_related::AnCHRG(i) * (m.mAn(i) = u(rng));
    // Scale the anions so that the imbalance is a chosen fraction within the tolerance.
    const real16 r = skew(rng);
    // From r = (C - A) / ((C + A) / 2) follows A = C * (2 - r) / (2 + r). With C = 1 and r = 1e-5
    // the anions must sum to about 0.99999.
    const real16 target = SumC * (2 - r) / (2 + r);
    for (int64 i = 1; i <= NA; ++i) m.mAn(i) *= target / SumA;
    // A copy from before the call, since ChargeBalance changes the molalities in place.
    const Composition before = m;
    bool lFail = true;
    Input_routines::ChargeBalance(m.mCat, m.mAn, lFail);
    ASSERT_FALSE(lFail) << k;
    real16 C = 0, A = 0;
    for (int64 i = 1; i <= NC; ++i) C += Tessel_related::CatCHRG(i) * m.mCat(i);
    for (int64 i = 1; i <= NA; ++i) A += Tessel_related::AnCHRG(i) * m.mAn(i);
    EXPECT_REL_CLOSE(C, A, 1e-32Q) << k;
    // Only the larger side is scaled, and down.
    const bool cationsLarger = r > 0;
    for (int64 i = 1; i <= NC; ++i)
      EXPECT_TRUE(cationsLarger ? m.mCat(i) <= before.mCat(i) : m.mCat(i) == before.mCat(i)) << k;
    for (int64 i = 1; i <= NA; ++i)
      EXPECT_TRUE(cationsLarger ? m.mAn(i) == before.mAn(i) : m.mAn(i) <= before.mAn(i)) << k;
  }
}

// The words anywhere in a line end the batch, in front of other text or after it; a comment line
// (its first column "#" or "!") that holds them is still a comment, one with the "#" or "!" after
// leading blanks is not, and the marker is lower case as written.
TEST(EndMarker, theWordsAnywhereInALineEndTheBatch) {
  struct Case {
    const char* line;
    bool lEnd;
  };
  // The words must appear exactly, with single blanks between them: two blanks before data do not
  // match. They end the batch even within a remark that follows the values of a problem.
  const Case cases[] = {
      {"end of data", true},
      {"  end of data", true},
      {"   end of data   ", true},
      {"end of data.", true},
      {"298.15 30 end of data", true},
      {"end of data 298.15 35", true},
      {"end of data  ! the last line", true},
      {"end of data# note", true},
      {"298.15 35  ! a problem before the end of data", true},
      {"\tend of data", true},
      {"! end of data in a comment", false},
      {"# end of data", false},
      {"   ! end of data after blanks", true},
      {"\t# end of data after a tab", true},
      {"End of data", false},
      {"END OF DATA", false},
      {"end of  data", false},
      {"298.15 35", false},
      {"", false},
      {"   ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isEndOfData(c.line), c.lEnd) << c.line;
}

// Only the first column makes a comment: white space before the marker leaves a problem line.
TEST(CommentLines, theMarkerInTheFirstColumnOnly) {
  struct Case {
    const char* line;
    bool lComment;
  };
  // An empty line has no first column and a line of blanks has no marker, so neither counts as a
  // comment.
  const Case cases[] = {
      {"# 298.15 2.0 2.0", true},
      {"! a note", true},
      {"#", true},
      {"!298.15 35", true},
      {"  # 298.15 2.0 2.0", false},
      {" ! a note", false},
      {"\t# after a tab", false},
      {"\f! after a form feed", false},
      {"\r# after a carriage return", false},
      {"298.15 35 ! a note after the values", false},
      {"", false},
      {"   ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isCommentLine(c.line), c.lComment) << c.line;
}

} // namespace

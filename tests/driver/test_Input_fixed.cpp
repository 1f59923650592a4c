// The fixed carbonate-system values that open the problem lines of types 1 to 11: reading them,
// their limits, blanking them out of the line, and the temperature that must follow.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "carbonate/Carbonate_related.hpp"
#include "core/Strings_routines.hpp"
#include "driver/DriverTestSupport.hpp"
#include "driver/Input_routines.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace Input_routines;
using DriverTest::Composition;

namespace {

// Feeds data lines to ReadFixedValues and checks what it stores, what it leaves of the line and
// which stop message it gives. The fixed values come first on a line as (value, uncertainty)
// pairs, then the temperature, then the composition. ReadFixedValues takes the line by reference,
// stores the pairs in the ProblemInfo and overwrites them with blanks, so ReadInputData must be
// called after it and then meets the temperature first. The chemical system is shared state, so
// each test sets a small one before it reads. Tests of faults capture the stop and compare its
// records, which start with an empty one.
std::vector<std::string> msg(std::initializer_list<std::string> lines) {
  std::vector<std::string> r = {""};
  for (const std::string& l : lines) r.push_back(l.empty() ? "" : " " + l);
  return r;
}

// Builds the ProblemInfo that the head of the file would otherwise supply. The options default to
// 1, so a case spells out the ones that alter its wording or limits: info(9, 2, 1, 2) gives
// "pH(free)" and "amount content basis" in the message.
ProblemInfo info(int64 type, int64 compMode = 1, int64 alkType = 1, int64 pHType = 1, int64 co2Type = 1) {
  ProblemInfo p;
  p.iProblemType = type;
  p.iCompMode = compMode;
  p.iAlkType = alkType;
  p.ipHType = pHType;
  p.iCO2gType = co2Type;
  return p;
}

// Messages about a whole line quote its first 50 characters as a fixed-width field, so a shorter
// line is followed by blanks before the closing quote. The expected text must carry the same
// padding to compare equal.
std::string pad50(const std::string& s) { return "\"" + Strings_routines::padField(s, 50) + "\""; }

// One cation and one anion mean that two numbers after the temperature complete a composition,
// which keeps the test lines short. The system stays set until another call replaces it.
void setSmallSystem() {
  DriverTest::setSystem({{"NA", 1, 22.98977Q}}, {{"CL", 1, 35.453Q}});
}

// Runs both readers in the order the driver data needs. If blanking took too little or too much,
// ReadInputData would pick up a leftover fixed value or lose the temperature, so checking T and
// the first cation also checks the blanking.
TEST(FixedValues, pairsAreReadAndBlankedSoThatTheTemperatureFollows) {
  setSmallSystem();
  struct Case {
    const char* line;
    int64 type;
  };
  // The same seven numbers are written with blanks, commas, commas with blanks around them,
  // leading blanks and a tab. The end of each number has to be found by column, so every style of
  // separator matters here.
  const Case cases[] = {
      {"8.1 0.01 0.0023 0.00001 298.15 0.5 0.5", 1},
      {"8.1,0.01,0.0023,0.00001,298.15,0.5,0.5", 1},
      {"  8.1, 0.01 ,0.0023 , 0.00001 , 298.15 0.5 0.5", 1},
      {"8.1 0.01 0.0023 0.00001\t298.15 0.5 0.5", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ProblemInfo p = info(c.type);
    std::string line = c.line;
    ReadFixedValues(p, line, 1, "BRN.dat");
    // The first index is the pair and the second picks the value (1) or its uncertainty (2).
    // Comparing bits with Real::parse of the same text demands the same conversion from decimal,
    // with no tolerance.
    EXPECT_BIT_EQ(p.FixedValue(1, 1), Real::parse("8.1"));
    EXPECT_BIT_EQ(p.FixedValue(1, 2), Real::parse("0.01"));
    EXPECT_BIT_EQ(p.FixedValue(2, 1), Real::parse("0.0023"));
    EXPECT_BIT_EQ(p.FixedValue(2, 2), Real::parse("0.00001"));
    Composition m;
    real16 S = 0, T = 0;
    ReadInputData(line, 1, 1, S, T, m.mCat, m.mAn, m.mNeut);
    EXPECT_BIT_EQ(T, Real::parse("298.15"));
    EXPECT_BIT_EQ(m.mCat(1), 0.5Q);
  }
  // One pair: the second stays zero; type 0 leaves the line alone.
  ProblemInfo p9 = info(9);
  // A stale value is planted in the pair that type 9 does not use, to prove that the reader clears
  // it and does not merely leave it alone.
  p9.FixedValue(2, 1) = 5;
  std::string line = "8.1 0.01 298.15 0.5 0.5";
  ReadFixedValues(p9, line, 1, "BRN.dat");
  EXPECT_BIT_EQ(p9.FixedValue(2, 1), 0.0Q);
  // The pair and the blank after it, "8.1 0.01 ", take nine characters and come back as nine
  // blanks. The text behind them keeps its columns because the line is overwritten, not shortened.
  EXPECT_EQ(line, "         298.15 0.5 0.5");
  // Type 0 has no pairs, so nothing may be blanked: the first number on the line is already the
  // temperature.
  ProblemInfo p0 = info(0, 0, 0, 0, 0);
  line = "298.15 0.5 0.5";
  ReadFixedValues(p0, line, 1, "BRN.dat");
  EXPECT_EQ(line, "298.15 0.5 0.5");
  EXPECT_BIT_EQ(p0.FixedValue(1, 1), 0.0Q);
}

// Checks the limits on both members of a pair. A pH uncertainty has an absolute limit of 0.5,
// while the other properties tested here have one that scales with the value: a quarter of its
// magnitude. The wording of the message differs accordingly.
TEST(FixedValues, valueAndUncertaintyLimits) {
  struct Case {
    const char* name;
    ProblemInfo p;
    std::string line;
    std::vector<std::string> want;  // empty: passes
  };
  // DIC of 0.002 allows 0.25 * 0.002 = 0.0005, so 0.0006 stops and 0.0005 passes. Alkalinity of
  // -0.004 allows 0.001, which shows that the sign is dropped before the limit is formed. In the
  // first case 298.15 lands in the place of the pH; the later numbers are out of range too, but
  // the first property is reported, so the order of the checks is part of what is tested.
  const Case cases[] = {
      {"missingFixedValuesReadTheTemperatureAsPH", info(1), "298.15 0.5 0.5 0.5 0.5",
       msg({"Error: the value of the first fixed property that has been entered (pH(total))",
            "is   2.98150E+02 units (molality basis), which is outside the permitted limits",
            "of  3.000E+00 to  1.100E+01 units (molality basis). Stop in routine",
            "CheckFixedValues (module Input_routines)."})},
      {"pHUncertaintyAboveItsAbsoluteLimit", info(9, 2, 1, 2), "8.1 0.6 298.15",
       msg({"Error: the uncertainty of the first fixed property that has been entered",
            " (pH(free)) is   6.00000E-01 units (amount content basis), which is",
            "outside the absolute limits of 0.0 to   5.00000E-01 that", "are set within the program. Stop in routine",
            "CheckFixedValues (module Input_routines)."})},
      {"pHUncertaintyAtItsLimit", info(9), "8.1 0.5 298.15", {}},
      {"negativeUncertainty", info(9), "8.1 -0.01 298.15",
       msg({"Error: the uncertainty of the first fixed property that has been entered",
            " (pH(total)) is  -1.00000E-02 units (molality basis), which is",
            "outside the absolute limits of 0.0 to   5.00000E-01 that", "are set within the program. Stop in routine",
            "CheckFixedValues (module Input_routines)."})},
      {"dicUncertaintyAboveItsFraction", info(2), "0.002 0.0006 0.0023 0.00001 298.15",
       msg({"Error: the uncertainty of the first fixed property that has been entered",
            " (DIC) is   6.00000E-04 mol per kg water, which is",
            "outside the permitted limits of 0.0 to   5.00000E-04. This maximum",
            "value is equivalent to a fractional uncertainty of  0.2500, which is",
            "how the limit is set within the program for this property.",
            "Stop in routine CheckFixedValues (module Input_routines)."})},
      {"dicUncertaintyAtItsFraction", info(2), "0.002 0.0005 0.0023 0.00001 298.15", {}},
      {"alkalinityUncertaintyOfTheSecondProperty", info(2, 2), "0.002 0.0001 -0.004 0.0011 298.15",
       msg({"Error: the uncertainty of the second fixed property that has been entered",
            " (Alkalinity) is   1.10000E-03 mol per kg solution, which is",
            "outside the permitted limits of 0.0 to   1.00000E-03. This maximum",
            "value is equivalent to a fractional uncertainty of  0.2500, which is",
            "how the limit is set within the program for this property.",
            "Stop in routine CheckFixedValues (module Input_routines)."})},
      {"alkalinityOfType7HasANarrowerRange", info(7), "0.015 0.0001 298.15",
       msg({"Error: the value of the first fixed property that has been entered (Alkalinity)",
            "is   1.50000E-02 mol per kg water, which is outside the permitted limits",
            "of -5.000E-03 to  1.000E-02 mol per kg water. Stop in routine",
            "CheckFixedValues (module Input_routines)."})},
      {"theSameAlkalinityPassesInType2", info(2), "0.002 0.0001 0.015 0.0001 298.15", {}},
      {"fCO2AboveItsRange", info(3, 1, 1, 0, 2), "0.003 0.0001 0.0023 0.0001 298.15",
       msg({"Error: the value of the first fixed property that has been entered (fCO2(g))",
            "is   3.00000E-03 atm, which is outside the permitted limits",
            "of  5.000E-05 to  2.000E-03 atm. Stop in routine", "CheckFixedValues (module Input_routines)."})},
      {"secondPropertyPHOfType5", info(5, 1, 1, 1, 1), "0.0004 0.00001 11.5 0.01 298.15",
       msg({"Error: the value of the second fixed property that has been entered (pH(total))",
            "is   1.15000E+01 units (molality basis), which is outside the permitted limits",
            "of  3.000E+00 to  1.100E+01 units (molality basis). Stop in routine",
            "CheckFixedValues (module Input_routines)."})},
      // Every limit is inclusive.
      {"limitsOfType1", info(1), "3 0 -0.015 0 298.15", {}},
      {"limitsOfType1High", info(1), "11 0.5 0.02 0.005 298.15", {}},
      {"limitsOfType6", info(6), "0.00005 0.0000125 0.000015 0.00000375 298.15", {}},
      {"limitsOfType8", info(8), "0.0055 0 298.15", {}},
      {"limitsOfType10", info(10, 0, 0, 0, 1), "0.002 0.0005 298.15", {}},
      {"limitsOfType7", info(7), "-0.005 0.00125 298.15", {}},
  };
  setSmallSystem();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is const and the reader changes both of its first two arguments, so each case
    // works on copies.
    ProblemInfo p = c.p;
    std::string line = c.line;
    // A passing case is called without a capture, as there is no message to compare; reaching the
    // next case is the whole check.
    if (c.want.empty()) {
      ReadFixedValues(p, line, 1, "BRN.dat");
    } else {
      EXPECT_EQ(TestSupport::stopMessage([&] { ReadFixedValues(p, line, 1, "BRN.dat"); }), c.want);
    }
  }
}

TEST(FixedValues, lineMessages) {
  setSmallSystem();
  // Both arguments are taken by value, so a failing read cannot disturb the caller's ProblemInfo
  // or line. The count passed in is the problem number that the messages print.
  auto stop = [](ProblemInfo p, std::string line, int64 iCount) {
    return TestSupport::stopMessage([&] { ReadFixedValues(p, line, iCount, "BRN.dat"); });
  };
  const std::vector<std::string> f1 = {"",
                                       " Error: failed to read 2 (value, uncertainty) pair(s)",
                                       " from the beginning of the line for problem number 1,",
                                       " from file BRN.dat. The problem type is 1. The first 50",
                                       " characters of the line are printed below. Stop in routine",
                                       " ReadFixedValues (module Input_routines).",
                                       "",
                                       pad50("8.1 0.01 abc 0.1 298.15")};
  EXPECT_EQ(stop(info(1), "8.1 0.01 abc 0.1 298.15", 1), f1);
  // Type 4 needs two pairs but the line ends after one. Record 0 is the empty one, so index 1 is
  // the first line of text in this and the later checks of a single record.
  EXPECT_EQ(stop(info(4), "0.002 0.0001", 6)[1], " Error: failed to read 2 (value, uncertainty) pair(s)");

  // The fourth number lies beyond column 250.
  const std::string far = "8.1 0.01 0.0023" + std::string(240, ' ') + "0.00001 298.15 0.5 0.5";
  // The first three numbers take 15 characters and 240 blanks follow, so the fourth starts at
  // column 256. It is a valid number, yet its end is not found within the columns searched. The
  // quoted start of the line is therefore three numbers and padding.
  EXPECT_EQ(stop(info(1), far, 3), msg({"Error: there has been a failure trying to locate the last",
                                        "character of what should be the 4th number on the line",
                                        "of data for problem number 3 in file BRN.dat. It is",
                                        "possible that this line is non-blank, but does not start",
                                        "with a correct comment character (# or !). The first",
                                        "50 characters of the line are printed below. Stop in",
                                        "routine ReadFixedValues (module Input_routines).", "",
                                        pad50("8.1 0.01 0.0023")}));
  // A number that ends in column 249 is found, as its separator is in column 250.
  std::string edge = std::string(245, ' ') + "8.1 0.01 298.15";
  ProblemInfo p9 = info(9);
  // With 245 blanks in front, 8.1 fills columns 246 to 248 and 0.01 starts at 250, so it runs past
  // the searched part. Four blanks fewer put 0.01 in columns 246 to 249 and the read succeeds.
  EXPECT_EQ(stop(p9, edge, 1)[2], " character of what should be the 2nd number on the line");
  edge = std::string(241, ' ') + "8.1 0.01 298.15";
  ReadFixedValues(p9, edge, 1, "BRN.dat");
  EXPECT_BIT_EQ(p9.FixedValue(1, 2), Real::parse("0.01"));

  // The quoted text is the section after the four fixed values, including the blank that separates
  // them from it. It is not padded to 50 characters, unlike the quote of a whole line.
  EXPECT_EQ(stop(info(1), "8.1 0.01 0.0023 0.00001 abc 0.5", 2),
            msg({"Error: failed to read a number (it should be a temperature)",
                 "for problem 2 from file BRN.dat. The first 50",
                 "characters of the section of the line for which the failure",
                 "occurred are printed below. Stop in routine ReadFixedValues", "(module Input_routines).", "",
                 "\" abc 0.5\""}));
  // The position of the temperature follows from the number of pairs: 2 * 2 + 1 = 5 for type 1,
  // and 2 * 1 + 1 = 3 for type 9 below. A value of 323.151 is just above the upper limit.
  EXPECT_EQ(stop(info(1), "8.1 0.01 0.0023 0.00001 323.151", 2),
            msg({"Error: the 5th number in the line of data for problem",
                 "number 2 from file BRN.dat should be a temperature (in K)",
                 "but it falls outside the model limits of  253.15 to ",
                 " 323.15 K. (Its value is  3.2315E+02.) It is possible that the",
                 "fixed property values (2 pair(s) of numbers) for this",
                 "problem type are not present on the line, or that the",
                 "temperature is out of range. Stop in routine ReadFixedValues", "(module Input_routines)."}));
  EXPECT_EQ(stop(info(9), "8.1 0.01 253.149", 1)[1], " Error: the 3rd number in the line of data for problem");
  // Both temperature limits are inclusive, so the exact end values must be read without a stop.
  for (const char* ok : {"8.1 0.01 253.15", "8.1 0.01 323.15"}) {
    std::string line = ok;
    ReadFixedValues(p9, line, 1, "BRN.dat");
  }
  // A null where the temperature should be is no temperature.
  EXPECT_EQ(stop(info(9), "8.1 0.01,,298.15", 1)[4], "  323.15 K. (Its value is  0.0000E+00.) It is possible that the");
}

// In a list-directed read a null leaves its variable unchanged, a repeat count makes one item
// serve several variables, and a slash ends the read. Any of these breaks the link between the
// count of values and the columns to be blanked, hence the refusal.
TEST(FixedValues, nullsRepeatsAndSlashesAmongTheFixedValuesAreRefused) {
  setSmallSystem();
  struct Case {
    const char* line;
    int64 item;
  };
  // The item is the first offending position, counted from 1. In "2*0.0023" one piece of text
  // would supply items 3 and 4, so 3 is reported. A slash joined to the third number leaves that
  // number valid and counts as item 4, just as a separate slash does.
  const Case cases[] = {
      {"8.1,,0.0023 0.00001 298.15", 2},
      {", 8.1 0.01 0.0023 0.00001 298.15", 1},
      {"8.1 0.01 2*0.0023 298.15", 3},
      {"8.1 0.01 0.0023 1* 298.15", 4},
      {"8.1 0.01 0.0023 / 298.15", 4},
      {"8.1 0.01 0.0023/ 298.15", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ProblemInfo p = info(1);
    std::string line = c.line;
    EXPECT_EQ(TestSupport::stopMessage([&] { ReadFixedValues(p, line, 7, "BRN.dat"); }),
              msg({"Error: item " + std::to_string(c.item) + " of the 4 fixed values and uncertainties at the beginning",
                   "of the line of data for problem number 7 in file BRN.dat is a null",
                   "value, has a repeat count (r*) or is a slash. The fixed values are located by",
                   "their columns on the line, so each must be written out in full. The first 50",
                   "characters of the line are printed below. Stop in routine", "ReadFixedValues (module Input_routines).",
                   "", pad50(c.line)}));
  }
  // A repeat count in the composition after the fixed values is the reader's business, not this one's.
  ProblemInfo p = info(1);
  // The repeat count gives 0.5 to the cation and to the anion, so finding it in the anion shows
  // that the text after the temperature was passed on intact.
  std::string line = "8.1 0.01 0.0023 0.00001 298.15 2*0.5";
  ReadFixedValues(p, line, 1, "BRN.dat");
  Composition m;
  real16 S = 0, T = 0;
  ReadInputData(line, 1, 1, S, T, m.mCat, m.mAn, m.mNeut);
  EXPECT_BIT_EQ(m.mAn(1), 0.5Q);
}

// Draws pairs inside the limits of each problem type, writes them with mixed separators and
// requires every number back bit for bit. The generator has a fixed seed, and a failure prints the
// original line.
TEST(FixedValues, randomLinesOfEveryTypeRoundTrip) {
  setSmallSystem();
  std::mt19937_64 rng(20261226);
  std::uniform_real_distribution<double> u(0, 1);
  // No separator holds more than one comma, so a random line cannot contain a null value by
  // accident.
  const char* seps[] = {" ", ",", ", ", " , ", "   "};
  auto text = [](real16 x) { return Real::toText(x, "%.17Qg"); };
  for (int k = 0; k < 200; ++k) {
    // The 200 rounds visit types 1 to 11 in turn, at least 18 times each, while the options change
    // with periods of their own and so meet the types in different combinations.
    const int64 type = 1 + k % 11;
    const Carbonate_related::CO3FixProblem& d = Carbonate_related::SolveCO3Fix(type);
    ProblemInfo p = info(type, 1 + k % 2, 1, 1 + (k / 2) % 2, 1 + (k / 3) % 2);
    std::vector<std::string> items;
    for (int64 s = 1; s <= nFixedPairs(type); ++s) {
      // The limits come from the same table that describes the problem type, so a change there
      // carries over to the values drawn here.
      const real16 v = d.PropMin(s) + (d.PropMax(s) - d.PropMin(s)) * u(rng);
      const bool frac = Strings_routines::trimmed(d.Property(s)) != "pH";
      // The factor 0.999 keeps the uncertainty clear of its limit, which rounding to 17 digits in
      // the text could otherwise cross.
      const real16 unc = (frac ? 0.25Q * abs(v) : 0.5Q) * u(rng) * 0.999Q;
      items.push_back(text(v));
      items.push_back(text(unc));
    }
    const std::string T = text(253.15Q + 70 * u(rng));
    std::string line;
    for (const std::string& s : items) line += s + seps[rng() % 5];
    line += T + seps[rng() % 5] + "0.25" + seps[rng() % 5] + "0.25";
    // The reader blanks the line, so the text for failure messages has to be saved first.
    const std::string original = line;
    ReadFixedValues(p, line, 1, "BRN.dat");
    // Items 0 to 3 map to (1,1), (1,2), (2,1) and (2,2). The expected value is parsed from the
    // text, since 17 digits do not hold the full quadruple-precision number that was drawn.
    for (size_t i = 0; i < items.size(); ++i)
      EXPECT_BIT_EQ(p.FixedValue(1 + i / 2, 1 + i % 2), Real::parse(items[i])) << original;
    Composition m;
    real16 S = 0, Tread = 0;
    ReadInputData(line, 1, 1, S, Tread, m.mCat, m.mAn, m.mNeut);
    EXPECT_BIT_EQ(Tread, Real::parse(T)) << original;
    EXPECT_BIT_EQ(m.mCat(1), 0.25Q) << original;
    EXPECT_BIT_EQ(m.mAn(1), 0.25Q) << original;
  }
}

} // namespace

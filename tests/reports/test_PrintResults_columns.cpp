// The column file BRN.rs2 and the comma-separated copies: labels and values at their columns for
// the layouts of the choice string, the five messages of a bad choice string, a line longer than
// the 5000 characters of the fixed-length form, the comma conversion, golden lines of a seawater
// batch, and a seeded family of systems and layouts checked column by column.
// Regenerate the golden files with BRINOVA_UPDATE_GOLDEN=1 ctest --preset release -R ColumnFile,
// then review the diff.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "reports/PrintResults_Full.hpp"
#include "reports/PrintResults_columns.hpp"
#include "reports/ResultInfo_routines.hpp"
#include "reports/ResultsFixture.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"

using namespace PrintResults_columns;
using ResultsTest::Solved;
using TestSupport::fixture;
using TestSupport::MatchesGolden;

namespace {

std::string header() {
  using namespace Tessel_related;
  std::string Line;
  WriteColumnHeaders(Line, CatNames, AnNames, NeutNames, NC, NA, NN);
  return Line;
}

std::string line(const Solved& x, int64 iCount = 1) {
  std::string Line;
  BuildColumnLine(iCount, Line, x.T, x.P, x.mCat, x.mAn, x.mNeut, x.lnCat, x.lnAn, x.lnNeut, x.OsmCoeff, x.lnAw,
                  Tessel_related::NC, Tessel_related::NA, Tessel_related::NN);
  return Line;
}

std::string csv(std::string Line) {
  ConvertToCSV(Line);
  return Line;
}

long commas(const std::string& Line) { return static_cast<long>(std::count(Line.begin(), Line.end(), ',')); }

using TestSupport::fields;

//! Position (1-based column) of the first character of each blank-separated field.
std::vector<size_t> starts(const std::string& Line) {
  std::vector<size_t> out;
  for (size_t i = 0; i < Line.size(); ++i)
    if (Line[i] != ' ' && (i == 0 || Line[i - 1] == ' ')) out.push_back(i + 1);
  return out;
}

//! NA, MG / CL, as the example of the choice string.
Solved naMgCl() {
  ResultsTest::setSpeciesDataFor({"NA", "MG"}, {"CL"}, {}, {{1, 22.98977Q}, {2, 24.305Q}}, {{1, 35.453Q}}, {});
  ResultInfo_routines::ReactionFlag = "-";  // as ReactionFlagString leaves it
  Solved x;
  x.mCat(1) = 0.4Q, x.lnCat(1) = -0.41Q;
  x.mCat(2) = 0.05Q, x.lnCat(2) = -1.39Q;
  x.mAn(1) = 0.5Q, x.lnAn(1) = -0.44Q;
  x.OsmCoeff = 0.92345678912Q;
  x.lnAw = -0.0165Q;
  return x;
}

std::string es(real16 v, int d) {
  char b[64];
  quadmath_snprintf(b, sizeof b, "%.*QE", d, v);
  return b;
}

} // namespace

TEST(ColumnFile, speciesLayoutWithMolinitiesPutsLabelsAndValuesInTheirColumns) {
  const Solved x = naMgCl();
  PrintResults_Full::iFailFinal = 0;
  ResultInfo_routines::ReactionFlag = "-";
  const std::string h = header(), l = line(x, 7);
  const std::vector<std::string> labels = {"kNA", "mNA", "gNA", "kMG", "mMG", "gMG", "kCL", "mCL", "gCL"};
  ASSERT_EQ(fields(h).size(), 7 + labels.size()) << h;
  for (size_t k = 0; k < labels.size(); ++k) {
    const size_t col = 71 + 15 * k;
    EXPECT_EQ(h.substr(col - 1, labels[k].size()), labels[k]) << k;
    EXPECT_EQ(h[col - 2], ' ');
  }
  EXPECT_EQ(h.substr(0, 62), " iCount  iFail  Err      T        P            aW          Osm");

  // F = 1 / (1 + 0.001 S) with S the grams of solutes per kg of water.
  const real16 S = (0.4Q * 22.98977Q + 0.05Q * 24.305Q) + 0.5Q * 35.453Q;
  const real16 F = 1 / (1 + 0.001Q * S);
  const real16 v[] = {0.4Q * F,  0.4Q,  exp(-0.41Q), 0.05Q * F, 0.05Q,
                      exp(-1.39Q), 0.5Q * F, 0.5Q, exp(-0.44Q)};
  for (size_t k = 0; k < 9; ++k) {
    const size_t col = 70 + 15 * k;  // the sign position, blank for these values
    EXPECT_EQ(l.substr(col - 1, 13), " " + es(v[k], 6)) << k;
  }
  EXPECT_EQ(l.size(), 70 + 15 * 8 + 12u);  // ends with the last exponent digit
  char aw[16];
  quadmath_snprintf(aw, sizeof aw, "%.8Qf", exp(x.lnAw));
  EXPECT_EQ(l.substr(0, 68), std::string(" 7       0      -        298.150  1.00000E+00  ") + aw + "  0.9234568");
}

TEST(ColumnFile, quantityLayoutGroupsEachTypesQuantities) {
  naMgCl();
  ColOutChoices = "QN106";
  const std::vector<std::string> want = {"iCount", "iFail", "Err",  "T",   "P",   "aW",  "Osm", "mNA",
                                         "mMG",    "gNA",   "gMG",  "aNA", "aMG", "mCL", "gCL", "aCL"};
  EXPECT_EQ(fields(header()), want);
  const Solved x = naMgCl();
  const std::vector<std::string> f = fields(line(x));
  ASSERT_EQ(f.size(), want.size());
  EXPECT_EQ(f[7], es(0.4Q, 6));
  EXPECT_EQ(f[8], es(0.05Q, 6));
  EXPECT_EQ(f[11], es(exp(-0.41Q) * 0.4Q, 6));  // activity = gamma m
  EXPECT_EQ(f[15], es(exp(-0.44Q) * 0.5Q, 6));
}

namespace {
struct DigitsCase {
  const char* choices;
  size_t width;       // of a species column
  size_t firstLabel;  // column of the first label
  int osmWidth, osmDecimals;
};
class ColumnDigits : public testing::TestWithParam<DigitsCase> {};
} // namespace

TEST_P(ColumnDigits, digitsSetTheWidthsAndTheOsmoticField) {
  const DigitsCase& c = GetParam();
  ColOutChoices = c.choices;
  Solved x = naMgCl();
  x.mCat(2) = 0;  // molinity and activity 0, the activity coefficient still written
  const std::string h = header(), l = line(x);
  const int d = std::stoi(std::string(c.choices).substr(3));
  const std::vector<size_t> hs = starts(h), ls = starts(l);
  ASSERT_EQ(hs.size(), 7 + 12u);
  ASSERT_EQ(ls.size(), hs.size());
  for (size_t k = 0; k < 12; ++k) {
    EXPECT_EQ(hs[7 + k], c.firstLabel + c.width * k) << k;
    EXPECT_EQ(ls[7 + k], c.firstLabel + c.width * k) << k;  // first digit under the label
  }
  char osm[64];
  quadmath_snprintf(osm, sizeof osm, "%*.*Qf", c.osmWidth, c.osmDecimals, x.OsmCoeff);
  EXPECT_EQ(l.substr(58, static_cast<size_t>(c.osmWidth)), osm);
  const std::vector<std::string> f = fields(l);
  EXPECT_EQ(f[7 + 4], es(0, d));                   // kMG
  EXPECT_EQ(f[7 + 5], es(0, d));                   // mMG
  EXPECT_EQ(f[7 + 6], es(exp(-1.39Q), d));         // gMG
  EXPECT_EQ(f[7 + 7], es(0, d));                   // aMG
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ColumnDigits,
    testing::Values(DigitsCase{"SY106", 15, 71, 10, 7}, DigitsCase{"SY107", 15, 72, 11, 8},
                    DigitsCase{"SY108", 16, 73, 12, 9}, DigitsCase{"SY134", 42, 99, 38, 35},
                    DigitsCase{"SY1 6", 15, 71, 10, 7}, DigitsCase{"SY16 ", 15, 71, 10, 7}),
    [](const auto& p) {
      std::string n = p.param.choices;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(ColumnFile, choiceStringErrorsStopBeforeTheHeader) {
  struct Case { std::string choices; std::vector<std::string> lines; };
  const std::vector<Case> cases = {
      {"XY206",
       {"Error: the first character of string ColOutChoices should be",
        "\"Q\" or \"S\". The string is printed out below, Stop",
        "in routine CheckChoices (module PrintResults_columns).", "", "\"XY206\""}},
      {"SX206",
       {"Error: the second character of string ColOutChoices should be",
        "\"Y\" or \"N\". The string is printed out below, Stop",
        "in routine CheckChoices (module PrintResults_columns).", "", "\"SX206\""}},
      {"SY406",
       {"Error: the third character of string ColOutChoices should be", "an integer in the range 1 to 3. The string is",
        "printed out below. Stop in routine CheckChoices (module", "PrintResults_columns).", "", "\"SY406\""}},
      {"SY2AB",
       {"Error: failure while trying to read an integer from the last",
        "two characters of string ColOutChoices. The string is",
        "printed out below. Stop in routine CheckChoices (module", "PrintResults_columns).", "", "\"SY2AB\""}},
      {"SY2  ",
       {"Error: failure while trying to read an integer from the last",
        "two characters of string ColOutChoices. The string is",
        "printed out below. Stop in routine CheckChoices (module", "PrintResults_columns).", "", "\"SY2  \""}},
      {"SY235",
       {"Error: the fourth and fifth characters of string", "ColOutChoices should specify a number in the range 1",
        "to 34. A value of 35 has been read. The string is",
        "printed out below. Stop in routine CheckChoices (module", "PrintResults_columns).", "", "\"SY235\""}},
      {"SY2060",
       {"Error: the length of string ColOutChoices (6) should be",
        "equal to 5. Stop in routine CheckChoices (module", "PrintResults_columns)."}},
  };
  naMgCl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choices);
    ColOutChoices = c.choices;
    std::string Line = "untouched";
    std::vector<std::string> want = {""};
    for (const std::string& l : c.lines) want.push_back(l.empty() ? "" : " " + l);
    EXPECT_EQ(TestSupport::stopMessage([&] {
                using namespace Tessel_related;
                WriteColumnHeaders(Line, CatNames, AnNames, NeutNames, NC, NA, NN);
              }),
              want);
    EXPECT_EQ(Line, "untouched");
  }
}

TEST(ColumnFile, lineLongerThanTheFixedLengthIsWrittenWhole) {
  // The largest system: 50 cations, 40 anions, 45 neutral species, three columns each.
  std::vector<std::string> c, a, n;
  for (int i = 1; i <= 50; ++i) c.push_back("C" + std::to_string(i));
  for (int i = 1; i <= 40; ++i) a.push_back("A" + std::to_string(i));
  for (int i = 1; i <= 45; ++i) n.push_back("N" + std::to_string(i));
  std::vector<std::pair<int64, real16>> cd(50, {1, 10.0Q}), ad(40, {1, 20.0Q});
  ResultsTest::setSpeciesDataFor(c, a, n, cd, ad, std::vector<real16>(45, 30.0Q));
  Solved x;
  for (int64 i = 1; i <= 50; ++i) x.mCat(i) = 0.01Q * static_cast<real16>(i);
  for (int64 j = 1; j <= 40; ++j) x.mAn(j) = 0.0125Q * static_cast<real16>(j);
  for (int64 k = 1; k <= 45; ++k) x.mNeut(k) = 1e-3Q;
  ColOutChoices = "SY206";
  ResultInfo_routines::ReactionFlag = "K";
  const std::string h = header(), l = line(x);
  EXPECT_GT(l.size(), 5000u);
  EXPECT_EQ(l.size(), 70 + 15 * 404 + 12u);
  EXPECT_EQ(h.substr(71 + 15 * 404 - 1), "gN45");
  EXPECT_EQ(fields(l).back(), es(1.0Q, 6));
  // Whole through the unit as well.
  const std::string written = ResultsTest::unitOutput(FatalStop_routines::iRs2Unit, [&] {
    IO::writeRecord(FatalStop_routines::iRs2Unit, l);
  });
  EXPECT_EQ(written, l + "\n");
  EXPECT_EQ(fields(csv(h)).size(), 1u);
  EXPECT_EQ(commas(csv(h)), commas(csv(l)));
}

TEST(ConvertToCSV, casesOfBlanksAndFields) {
  struct Case { std::string in, out; };
  const Case cases[] = {
      {"", ""},
      {"      ", "      "},                      // blanks only stay blank
      {"    single", "single"},                // one field, left-adjusted, no comma
      {"a b c", "a,b,c"},                        // one blank
      {"  a     b  c   ", "a,b,c"},            // many blanks, leading and trailing
      {"a ,b", "a,,b"},                          // a comma in the line is an ordinary character
      {"a , b", "a,,,b"},
      {"x,y z", "x,y,z"},
      {"ab", "ab"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    ConvertToCSV(s);
    EXPECT_EQ(s, c.out) << "[" << c.in << "]";
  }
}

TEST(ConvertToCSV, aNumberWithAThreeDigitExponentGetsItsLetterAndTextStaysAsItIs) {
  struct Case { std::string in, out; };
  const Case cases[] = {
      {"  1  9.999998-121  2.9+449", "1,9.999998E-121,2.9E+449"},
      {"-1.234567-100 +5.5+999", "-1.234567E-100,+5.5E+999"},
      {".5-120 7.-300", ".5E-120,7.E-300"},
      {"a ,9.9-100", "a,,9.9E-100"},                // a comma of the line still ends a field
      {"9.9E+01 1.0E-121 1.0E+1000", "9.9E+01,1.0E-121,1.0E+1000"},
      // Text, and numbers of other forms.
      {"mCO3-2 CO3-2 1-2 1.5-12 1.5-1234 1.2.3-123", "mCO3-2,CO3-2,1-2,1.5-12,1.5-1234,1.2.3-123"},
      {"a.5-123 .-123 +.+123 1.5--12 9.9-12x 9.9-1x3 --1.0-123",
       "a.5-123,.-123,+.+123,1.5--12,9.9-12x,9.9-1x3,--1.0-123"},
      {"- + K KC", "-,+,K,KC"},
      // Digits, a sign and three digits, but no point: no exponent form of a formatted write.
      {"1-234 12345-678 -1-234 +12+345 1+234", "1-234,12345-678,-1-234,+12+345,1+234"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    ConvertToCSV(s);
    EXPECT_EQ(s, c.out) << "[" << c.in << "]";
  }
}

// Values over the whole range of the result files, written in the forms of the column files:
// every field of the copy is read whole by strtold, as the number the field shows.
TEST(ConvertToCSV, seededValuesOfEveryExponentReadBackWhole) {
  std::mt19937_64 rng(20261228);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-999, 999), sign(0, 1);
  const char* const formats[] = {"(ES7.1)", "(ES12.6)", "(ES13.6)", "(ES20.13)"};
  for (int c = 0; c < 400; ++c) {
    std::vector<real16> values;
    for (int k = 0; k < 4; ++k) {
      // ES7.1 and ES12.6 hold no sign (standard deviations, constants).
      const real16 m = static_cast<real16>(mantissa(rng)) * (k > 1 && sign(rng) ? -1 : 1);
      values.push_back(m * powq(10.0Q, exponent(rng)));
    }
    std::string Line, copy;
    for (size_t k = 0; k < values.size(); ++k) {
      std::string field;
      IO::writeText(field, 40, formats[k], values[k]);
      Line += "  " + std::string(Strings_routines::trimmed(field));
    }
    copy = csv(Line);
    const std::vector<std::string> f = fields(copy, ',');
    ASSERT_EQ(f.size(), values.size()) << Line;
    for (size_t k = 0; k < f.size(); ++k) {
      SCOPED_TRACE(f[k]);
      ASSERT_EQ(f[k].find('*'), std::string::npos) << Line;  // every value fits its field
      char* end = nullptr;
      const long double v = std::strtold(f[k].c_str(), &end);
      EXPECT_EQ(*end, '\0');
      // Within half a unit of the last digit shown (1, 6, 6 and 13 after the point).
      const int d[] = {1, 6, 6, 13};
      const long double want = static_cast<long double>(values[k]);
      EXPECT_LE(fabsl(v - want), fabsl(want) * 0.51L * powl(10.0L, -d[k])) << Line;
    }
  }
}

TEST(ColumnFile, goldenSeawaterBatchAndItsCopy) {
  ResultsTest::setSeawaterSystem();
  ColOutChoices = "SY206";
  Solved x = ResultsTest::solvedSeawater();
  std::string rs2, rs2csv;
  std::string Line = header();
  rs2 += Line + "\n";
  ConvertToCSV(Line);
  rs2csv += Line + "\n";
  for (int64 iCount = 1; iCount <= 2; ++iCount) {
    PrintResults_Full::iFailFinal = iCount - 1;
    ResultInfo_routines::ReactionFlag = iCount == 1 ? "-" : "K";
    if (iCount == 2) x.T = 273.15Q;
    Line = line(x, iCount);
    rs2 += Line + "\n";
    ConvertToCSV(Line);
    rs2csv += Line + "\n";
  }
  EXPECT_TRUE(MatchesGolden(rs2, fixture("reports/rs2_seawater.txt")));
  EXPECT_TRUE(MatchesGolden(rs2csv, fixture("reports/rs2_seawater.csv")));
  const std::vector<std::string> lines = ResultsTest::linesOf(rs2csv);
  EXPECT_EQ(lines[0].substr(0, 47), "iCount,iFail,Err,T,P,aW,Osm,kH,mH,gH,kNA,mNA,gN");
  for (const std::string& l : lines)
    EXPECT_EQ(commas(l), 6 + 3 * 22) << l.substr(0, 40);
  EXPECT_EQ(lines[2].substr(0, 22), "2,1,K,273.150,1.00000E");
}

// Random systems and layouts: every label and every value at its column, the values those of the
// quantities, and as many fields in the comma form of the header as in that of each line.
TEST(ColumnFile, seededFamilyOfSystemsAndLayouts) {
  std::mt19937_64 rng(20261227);
  std::uniform_int_distribution<int> nC(0, 12), nA(0, 10), nN(0, 8), set(1, 3), digits(1, 34), coin(0, 1);
  std::uniform_real_distribution<double> u(0, 1);
  for (int c = 0; c < 40; ++c) {
    std::vector<std::string> cat, an, neut;
    std::vector<std::pair<int64, real16>> cd, ad;
    std::vector<real16> nd;
    const int nc = nC(rng), na = nA(rng), nn = nN(rng);
    for (int i = 1; i <= nc; ++i) cat.push_back("CAT" + std::to_string(i)), cd.push_back({1, 20 + 50 * u(rng)});
    for (int i = 1; i <= na; ++i) an.push_back("AN[" + std::to_string(i) + "]"), ad.push_back({1, 30 + 60 * u(rng)});
    for (int i = 1; i <= nn; ++i) neut.push_back("N" + std::to_string(i)), nd.push_back(40 + 20 * u(rng));
    ResultsTest::setSpeciesDataFor(cat, an, neut, cd, ad, nd);
    const char layout = coin(rng) ? 'Q' : 'S';
    const bool lMol = coin(rng);
    const int q = set(rng), d = digits(rng);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%c%c%d%02d", layout, lMol ? 'Y' : 'N', q, d);
    ColOutChoices = buf;
    ResultInfo_routines::ReactionFlag = coin(rng) ? "-" : "K";
    Solved x;
    x.T = 253.15Q + 70 * static_cast<real16>(u(rng));
    real16 S = 0;
    for (int64 i = 1; i <= nc; ++i) {
      x.mCat(i) = coin(rng) ? static_cast<real16>(u(rng)) : 0;
      x.lnCat(i) = static_cast<real16>(-2 * u(rng));
      S += x.mCat(i) * Tessel_related::CatMolarMass(i);
    }
    for (int64 j = 1; j <= na; ++j) {
      x.mAn(j) = static_cast<real16>(u(rng));
      x.lnAn(j) = static_cast<real16>(-2 * u(rng));
      S += x.mAn(j) * Tessel_related::AnMolarMass(j);
    }
    for (int64 k = 1; k <= nn; ++k) {
      x.mNeut(k) = static_cast<real16>(u(rng));
      x.lnNeut(k) = static_cast<real16>(0.2 * u(rng));
      S += x.mNeut(k) * Tessel_related::NeutMolarMass(k);
    }
    x.OsmCoeff = 0.8Q + 0.2Q * static_cast<real16>(u(rng));
    x.lnAw = static_cast<real16>(-0.05 * u(rng));
    const real16 F = 1 / (1 + 0.001Q * S);

    // The expected columns: (label, value) in the order of the layout.
    std::vector<std::pair<std::string, real16>> want;
    const std::string letters = q == 1 ? "mga" : q == 2 ? "mg" : "ma";
    auto add = [&](const std::vector<std::string>& names, const Array1<real16>& m, const Array1<real16>& lg) {
      const int64 n = static_cast<int64>(names.size());
      auto value = [&](char L, int64 j) {
        return L == 'k' ? m(j) * F : L == 'm' ? m(j) : L == 'g' ? exp(lg(j)) : exp(lg(j)) * m(j);
      };
      std::string all = (lMol ? "k" : "") + letters;
      if (layout == 'Q') {
        for (char L : all)
          for (int64 j = 1; j <= n; ++j) want.push_back({L + names[j - 1], value(L, j)});
      } else {
        for (int64 j = 1; j <= n; ++j)
          for (char L : all) want.push_back({L + names[j - 1], value(L, j)});
      }
    };
    add(cat, x.mCat, x.lnCat);
    add(an, x.mAn, x.lnAn);
    add(neut, x.mNeut, x.lnNeut);

    const std::string h = header(), l = line(x, c + 1);
    const size_t w = d < 8 ? 15 : static_cast<size_t>(d) + 8;
    SCOPED_TRACE(ColOutChoices);
    for (size_t k = 0; k < want.size(); ++k) {
      const size_t col = static_cast<size_t>(d) + 65 + w * k;
      ASSERT_LE(col - 1 + want[k].first.size(), h.size());
      EXPECT_EQ(h.substr(col - 1, want[k].first.size()), want[k].first);
      EXPECT_EQ(l.substr(col - 2, static_cast<size_t>(d) + 7), " " + es(want[k].second, d)) << want[k].first;
    }
    EXPECT_EQ(fields(csv(h)).size(), 1u);
    EXPECT_EQ(commas(csv(h)), 6 + static_cast<long>(want.size()));
    EXPECT_EQ(commas(csv(l)), 6 + static_cast<long>(want.size()));
  }
}

// Which values the fields of the result files show: the test without text far from the ends of
// the exponent's range must agree with the field written in full, and an amount beyond its field
// is 0 and named once, with each file that writes it so, in the warning of its problem.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "reports/ResultsFixture.hpp"
#include "reports/ShownValues_routines.hpp"
#include "support/TestSupport.hpp"

using namespace ShownValues_routines;

namespace {

bool writtenWithoutAsterisks(const std::string& fmt, real16 v) {
  std::string field;
  IO::writeText(field, 64, fmt, v);
  return field.find('*') == std::string::npos;
}

} // namespace

// Magnitudes in decades around both ends of the three-digit exponent, with mantissas near 1 and
// near 10 (where the rounding crosses a decade), in the ES fields of the files.
TEST(ShownValues, showsAgreesWithTheWrittenFieldAroundBothEnds) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> exponent(-1003, -996), high(996, 1001);
  std::uniform_real_distribution<double> offset(0, 1e-6);
  const char* fmts[] = {"(ES16.9)", "(ES13.6)", "(ES12.6)", "(ES14.7)", "(ES8.1)", "(ES7.1)"};
  int nShown = 0, nNot = 0;
  for (int k = 0; k < 4000; ++k) {
    const int e = k % 2 ? exponent(rng) : high(rng);
    // 1 + tiny or 10 - tiny, times 10^e
    const real16 m = k % 4 < 2 ? 1 + static_cast<real16>(offset(rng)) : 10 - static_cast<real16>(offset(rng));
    const real16 v = m * pow(10.0Q, static_cast<int64>(e));
    const char* fmt = fmts[k % 6];
    const bool want = writtenWithoutAsterisks(fmt, v);
    EXPECT_EQ(Shows(fmt, v), want) << fmt << " " << TestSupport::show(v);
    // A negative value needs a column more, which ES12.6 and ES7.1 lack.
    if (std::string(fmt) != "(ES12.6)" && std::string(fmt) != "(ES7.1)") {
      EXPECT_EQ(Shows(fmt, -v), writtenWithoutAsterisks(fmt, -v)) << fmt;
    }
    (want ? nShown : nNot) += 1;
  }
  EXPECT_GT(nShown, 1000);
  EXPECT_GT(nNot, 1000);
  for (real16 v : {0.0Q, -0.0Q, 1e-999Q, -1e-999Q, 9.99e998Q}) EXPECT_TRUE(Shows("(ES13.6)", v)) << TestSupport::show(v);
  for (real16 v : {nanq(""), 1 / 0.0Q, 1e1000Q, 9.4e-1000Q, 1e-4000Q}) EXPECT_FALSE(Shows("(ES8.1)", v));
}

// An amount beyond its field is 0; the same quantity from two files is named once with both, and
// the warning names the problem and is written once.
TEST(ShownValues, anAmountBeyondItsFieldIsZeroAndNamedOnceWithItsFiles) {
  Noted.clear();
  EXPECT_BIT_EQ(AmountShown("(ES16.9)", 2.5e-999Q, "Molality", "Na", "BRN.rs1"), 2.5e-999Q);
  EXPECT_BIT_EQ(AmountShown("(ES16.9)", 9.9999999994e-1000Q, "Molality", "Sr            ", "BRN.rs1"), 0.0Q);
  EXPECT_BIT_EQ(AmountShown("(ES13.6)", 9.9999999994e-1000Q, "Molality", "Sr", "BRN.rs2"), 9.9999999994e-1000Q);
  EXPECT_BIT_EQ(AmountShown("(ES13.6)", 3e-1001Q, "Molinity", "Sr", "BRN.rs1"), 0.0Q);
  EXPECT_BIT_EQ(AmountShown("(ES13.6)", 3e-1001Q, "Molinity", "Sr", "BRN.rs2"), 0.0Q);
  NoteMissing("DIC (molality basis)", 5e-1003Q, "BRN.rs1");
  NoteMissing("DIC (molality basis)", 5e-1003Q, "BRN.rs4");
  ASSERT_EQ(Noted.size(), 3u);
  EXPECT_EQ(Noted[0].Quantity, "Molality of Sr");
  EXPECT_EQ(Noted[0].Files, "BRN.rs1");
  EXPECT_EQ(Noted[1].Files, "BRN.rs1, BRN.rs2");
  EXPECT_FALSE(Noted[2].lZero);
  // The message unit on a file of its own for the call.
  const int64 console = FatalStop_routines::iMsgUnit;
  FatalStop_routines::iMsgUnit = 71;
  const std::string out = ResultsTest::unitOutput(71, [] {
    WarnUnshown(12);
    WarnUnshown(13);  // nothing left to name
  });
  FatalStop_routines::iMsgUnit = console;
  EXPECT_EQ(out,
            "\n"
            " Warning: these results of problem 12 lie beyond what their fields in the result\n"
            " files show (magnitudes from 1E-999 to below 1E+1000 in an exponent form). An amount\n"
            " too small is written as 0, any other such value as the missing value (\" ---\" in\n"
            " BRN.rs1, 9.9E+01 in BRN.rs4 and BRN.rs5, its standard deviation with it):\n"
            "   Molality of Sr                  1.0000E-0999   0 in BRN.rs1\n"
            "   Molinity of Sr                  3.0000E-1001   0 in BRN.rs1, BRN.rs2\n"
            "   DIC (molality basis)            5.0000E-1003   missing in BRN.rs1, BRN.rs4\n");
  EXPECT_TRUE(Noted.empty());
}

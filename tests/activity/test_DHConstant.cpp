/*
 * Checks AphiCalc, which computes the Debye-Hueckel constant at a temperature and leaves it in the
 * module variable Aphi. Tessel_related::iDH selects the formulation, 1 or 2, and has to be set
 * before each call. Accepted input is judged by reading Aphi afterwards; input that must stop the
 * run is executed through runCaptured, which gives the exit code and the console text to compare.
 * The cases cover known values, both ends of the temperature range, an unknown formulation and the
 * pole of the closed function.
 */
#include "activity/DHConstant_routines.hpp"

#include "species/Tessel_related.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

using namespace DHConstant_routines;
using TestSupport::closingParagraph;
using TestSupport::records;
using TestSupport::runCaptured;

namespace {

struct AphiCase {
  const char* name;
  int64 iDH;
  real16 T, Aphi;
};

// Check values to ten digits.
const AphiCase kCases[] = {
    {"Chebyshev_298", 1, 298.15Q, 0.3914752674Q},
    {"Closed_298", 2, 298.15Q, 0.3914751606Q},
    {"Chebyshev_273", 1, 273.15Q, 0.3764214817Q},
    {"Closed_273", 2, 273.15Q, 0.3767037545Q},
};

class AphiValues : public testing::TestWithParam<AphiCase> {};

} // namespace

TEST_P(AphiValues, MatchTenDigits) {
  Tessel_related::iDH = GetParam().iDH;
  AphiCalc(GetParam().T, 1.0Q);
  // The table is rounded to ten decimals, which alone can cost 5e-11, hence 6e-11. That is still
  // tight enough to tell the formulations apart: at 298.15 K they differ by about 1.1e-7.
  EXPECT_ABS_CLOSE(Aphi, GetParam().Aphi, 6e-11Q);
}

// GoogleTest builds the test names from the returned text, so each name must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, AphiValues, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AphiCalc, IsMinusOneBeforeTheFirstCall) { EXPECT_BIT_EQ(Aphi, -1.0Q); }

// Both limits belong to the range. The bounds 0.3 and 0.5 are only a plausibility check, as the
// exact values are tested above.
TEST(AphiCalc, BothFormulationsAcceptTheRangeLimits) {
  for (int64 iDH : {1, 2}) {
    Tessel_related::iDH = iDH;
    for (real16 T : {234.15Q, 373.15Q}) {
      AphiCalc(T, 1.0Q);
      EXPECT_GT(Aphi, 0.3Q);
      EXPECT_LT(Aphi, 0.5Q);
    }
  }
}

// The temperatures lie 0.01 K beyond each limit. The routine named in the message differs with
// iDH, which shows that the chosen formulation was the one reached.
TEST(AphiCalc, TemperatureOutsideTheRangeStopsInTheChosenRoutine) {
  struct Case {
    int64 iDH;
    real16 T;
    const char* TText;
    const char* routine;
  };
  const Case cases[] = {{1, 234.14Q, " 2.34140E+02", "AphiCalc_Archer"},
                        {1, 373.16Q, " 3.73160E+02", "AphiCalc_Archer"},
                        {2, 234.14Q, " 2.34140E+02", "AphiCalc_Moller"},
                        {2, 373.16Q, " 3.73160E+02", "AphiCalc_Moller"}};
  for (const Case& c : cases) {
    const auto run = runCaptured([&] {
      Tessel_related::iDH = c.iDH;
      AphiCalc(c.T, 1.0Q);
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, records({"", std::string(" Error: the temperature of ") + c.TText + " K is outside the",
                                    " permitted range of  234.15 to  373.15 K for the",
                                    " calculation of the Debye-Huckel constant. Stop in routine",
                                    std::string(" ") + c.routine + " (module DHConstant_routines)."}) +
                               closingParagraph());
  }
}

TEST(AphiCalc, UnknownFormulationStopsWhateverTheTemperature) {
  for (int64 iDH : {0, 3}) {
    const auto run = runCaptured([&] {
      Tessel_related::iDH = iDH;
      // 1000 K is outside the range of both formulations, so getting the iDH message shows that
      // the temperature message does not come first. The values 0 and 3 are the nearest ones
      // outside 1 to 2.
      AphiCalc(1000.0Q, 1.0Q);
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, records({"", " Error: the value of iDH (" + std::to_string(iDH) + ") is not recognised.",
                                    " The valid range is 1 to 2. Stop in routine",
                                    " AphiCalc (module DHconstant_routines)."}) +
                               closingParagraph());
  }
}

// The closed function divides by T - 263 K: the constant there is infinite and must stop the run
// rather than reach the activity coefficients.
TEST(AphiCalc, InfiniteConstantAtThePoleStopsAndLeavesAphi) {
  // 263 K lies inside the permitted 234.15 to 373.15 K, so the range check lets it through and the
  // stop has to come from the test for a finite result.
  const auto run = runCaptured([] {
    Tessel_related::iDH = 2;
    AphiCalc(263.0Q, 1.0Q);
  });
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, records({"", " Error: the Debye-Huckel constant (Aphi) is not a finite number",
                                  " at the temperature of  2.63000E+02 K. Stop in routine",
                                  " AphiCalc (module DHconstant_routines)."}) +
                             closingParagraph());
  // Next to the pole the constant is finite (and large), so it is accepted.
  Tessel_related::iDH = 2;
  // The offset 2^-40 K is about 9e-13 K and is held exactly in binary128 next to 263, so 1/(T -
  // 263) is 2^40, about 1.1e12.
  AphiCalc(263.0Q + 0x1p-40Q, 1.0Q);
  EXPECT_TRUE(isfinite(Aphi));
}

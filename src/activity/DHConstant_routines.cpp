// DHConstant_routines.cpp
#include "activity/DHConstant_routines.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "species/Tessel_related.hpp"

namespace DHConstant_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;

namespace {

// Chebyshev coefficients c_0..c_18 of Aphi over 234.15 K to 373.15 K.
const real16 c[19] = {
    0.79725608124Q,         // c_0
    0.0573389669896Q,       // c_1
    0.000977632177788Q,     // c_2
    0.00489973732417Q,      // c_3
    -0.00313151784342Q,     // c_4
    0.00179145971002Q,      // c_5
    -0.000920584241844Q,    // c_6
    0.000443862726879Q,     // c_7
    -0.000203661129991Q,    // c_8
    0.0000900924147948Q,    // c_9
    -0.0000388189392385Q,   // c_10
    0.0000164245088592Q,    // c_11
    -0.00000686031972567Q,  // c_12
    0.00000283455806377Q,   // c_13
    -0.00000115641433004Q,  // c_14
    4.61489672579e-7Q,      // c_15
    -1.77069754948e-7Q,     // c_16
    6.12464488231e-8Q,      // c_17
    -1.75689013085e-8Q,     // c_18
};

// Both formulations call this before evaluating anything. The bounds themselves are accepted, so
// 234.15 K and 373.15 K pass. A NaN compares false with both bounds and passes too; in AphiCalc
// the finite test then stops it.
void CheckRange(const real16& T, const char* routine) {
  if (T < TminAphi || T > TmaxAphi) {
    IO::write(iMsgUnit, "(/, 1X, A, ES12.5, A, /, 1X, A, F7.2, A, F7.2, A, /, 1X, A, /, 1X, A, A)",
              "Error: the temperature of ", T, " K is outside the", "permitted range of ", TminAphi, " to ",
              TmaxAphi, " K for the", "calculation of the Debye-Huckel constant. Stop in routine", routine,
              " (module DHConstant_routines).");
    FatalStop();
  }
}

} // namespace

void AphiCalc(const real16& T, const real16& P) {
  real16 value;
  switch (Tessel_related::iDH) {
    case 1: value = AphiCalc_Archer(T, P); break;
    case 2: value = AphiCalc_Moller(T, P); break;
    default:
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)", "Error: the value of iDH (",
                Tessel_related::iDH, ") is not recognised.", "The valid range is ", 1, " to ", 2,
                ". Stop in routine", "AphiCalc (module DHconstant_routines).");
      FatalStop();
  }
  // The closed function divides by T - 263 K inside the accepted range: never let an infinite
  // or undefined constant reach the activity coefficients.
  if (!isfinite(value)) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, ES12.5, A, /, 1X, A)",
              "Error: the Debye-Huckel constant (Aphi) is not a finite number",
              "at the temperature of ", T, " K. Stop in routine",
              "AphiCalc (module DHconstant_routines).");
    FatalStop();
  }
  // The shared constant is written only here, after the finite test, so a rejected value never
  // replaces the previous one.
  Aphi = value;
}

real16 AphiCalc_Archer(const real16& T, const real16& P) {
  CheckRange(T, "AphiCalc_Archer");
  // Maps the permitted range linearly onto -1 to 1, the interval of the Chebyshev polynomials:
  // 234.15 K gives -1, 303.65 K gives 0 and 373.15 K gives 1.
  const real16 x = (2 * T - TmaxAphi - TminAphi) / (TmaxAphi - TminAphi);
  ChebT(0) = 1;
  ChebT(1) = x;
  // Each polynomial needs the two before it, so k must ascend from the seeds T_0 and T_1. The last
  // pass, k = 17, fills element 18, the end of the array. At x = 0 this gives T_2 = -1, T_3 = 0,
  // T_4 = 1.
  for (int64 k = 1; k <= 17; ++k) ChebT(k + 1) = 2 * x * ChebT(k) - ChebT(k - 1);
  // By the usual convention of such a series c_0 counts half. The c_1 term is added here as well,
  // which is why the loop below starts at 2.
  real16 a = 0.5Q * c[0] + c[1] * x + 2.99e-8Q;
  for (int64 k = 2; k <= 18; ++k) a += c[k] * ChebT(k);
  return a;
}

// Of the two poles, 680 K lies outside the range, so 680 - T stays at or above 306.85. The term in
// T - 263 is small except close to its pole: about 0.0023 at 264 K, but 0.226 at 263.01 K.
real16 AphiCalc_Moller(const real16& T, const real16& P) {
  CheckRange(T, "AphiCalc_Moller");
  return 0.336901532Q - 0.00063210043Q * T + 9.14252359Q / T - 0.0135143986Q * log(T) +
         0.00226089488Q / (T - 263) + 0.00000192118597Q * T * T + 45.2586464Q / (680 - T);
}

} // namespace DHConstant_routines

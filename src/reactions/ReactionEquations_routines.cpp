// ReactionEquations_routines.cpp
#include "reactions/ReactionEquations_routines.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/PhysicalConstants.hpp"
#include "reactions/ReactionEquations_Values.hpp"

namespace ReactionEquations_routines {

namespace {
//! ln 10.
constexpr real16 ln10 = 2.302585092994045684017991454684364Q;
using PhysicalConstants::R;

// Equations 2 and 6 also enter equations 3 and 5, with the same constants.
real16 lnK_OH(real16 T) { return (148.9802Q - 13847.26Q / T) - 23.6521Q * log(T); }
real16 lnK_HCO3(real16 T) { return (-207.6548Q + 11843.79Q / T) + 33.6485Q * log(T); }
} // namespace

real16 CalcKEql_MS(real16 T, real16 P, int64 iEqnRef) {
  const real16 T2 = T * T;
  switch (iEqnRef) {
    case 1:  // HSO4 from H and SO4
      return -((((562.69486Q - 102.5154Q * log(T)) - 0.0001117033Q * T2) + 0.2477538Q * T) - 13273.75Q / T) * ln10;
    case 2:  // OH
      return lnK_OH(T);
    case 3:  // MGOH
      return (8.9108Q - 1155.0Q / T) + lnK_OH(T);
    case 4:  // TRIS from TRISH
      return ((-2981.4Q / T + 3.5888Q) - 0.005571Q * T) * ln10;
    case 5:  // CO2 from 2 H, CO3 and -H2O
      return ((-290.9097Q + 14554.21Q / T) + 45.0575Q * log(T)) + lnK_HCO3(T);
    case 6:  // HCO3
      return lnK_HCO3(T);
    case 7:  // BOH3 from H, BOH4 and -H2O
      return (-148.0248Q + 8966.901Q / T) + 24.4344Q * log(T);
    case 8:  // HF
      return 12.641Q - 1590.2Q / T;
    case 9:  // MGCO3
      return (1.028Q + 0.0066154Q * T) * ln10;
    case 10:  // CACO3
    case 11:  // SRCO3, taken to equal CACO3
      return (1.178Q + 0.0066154Q * T) * ln10;
    case 12:  // MGF
      return (3.504Q - 501.6Q / T) * ln10;
    case 13:  // CAF
      return (3.014Q - 501.6Q / T) * ln10;
    case 14:  // MGOH, second equation: ln(Kw/0.006457)
      return 5.042590465337807111745704652571383Q + CalcKw(T);
    case 15:  // NH3: van 't Hoff with ln K(298.15) = ln 5.6937e-10 and delH/R = 52252/8.3144
      return -21.28649062951161022747684584665786Q + 6284.518425863562012893293562975079Q * (1.0Q / PhysicalConstants::Tref - 1.0Q / T);
    case 16:  // OH, second equation
      return CalcKw(T);
    default:
      break;
  }
  IO::write(FatalStop_routines::iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A)",
            "Error: the reference number for equation", iEqnRef, " has not",
            "been recognised. Stop in routine CalcKEql_MS (module", "ReactionEquations_routines).");
  FatalStop_routines::FatalStop();
}

real16 CalcRhoWater(real16 T) {
  // Kell's equation [g/cm3], t in degrees Celsius.
  const real16 t = T - PhysicalConstants::ZeroCelsius;
  const real16 t2 = t * t;
  const real16 num = 0.99983952Q + 0.016945176Q * t - 0.0000079870401Q * t2 - 4.6170461e-8Q * pow(t, 3) +
                     1.0556302e-10Q * pow(t, 4) - 2.8054253e-13Q * pow(t, 5);
  return num / (1.0Q + 0.01687985Q * t);
}

real16 CalcKw(real16 T) {
  // Marshall and Franck, as log10 Kw.
  const real16 rho = CalcRhoWater(T);
  const real16 T2 = T * T;
  const real16 log10Kw = (((-4.098Q - 3245.2Q / T) + 2.2362e5Q / T2) - 3.984e7Q / pow(T, 3)) +
                         ((13.957Q - 1262.3Q / T) + 8.5641e5Q / T2) * log10(rho);
  return log10Kw * ln10;
}

real16 CalcKEql_V(real16 T, real16 P, int64 I) {
  real16 Tr = 0, Keql = 0, delH = 0;
  FixedArray<real16, 4> Cp;
  ReactionEquations_Values::getPropReactValues(I, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &Tr,
                                               nullptr, &Keql, &delH, &Cp);
  // van 't Hoff integrated with delCp = Cp1 + Cp2 T + Cp3 T^2 + Cp4 T^3.
  const real16 T2 = T * T, Tr2 = Tr * Tr;
  const real16 A = Cp(1) * log(T / Tr) + (Cp(2) / 2.0Q) * (T - Tr) + (Cp(3) / 6.0Q) * (T2 - Tr2) +
                   (Cp(4) / 12.0Q) * (pow(T, 3) - pow(Tr, 3));
  const real16 B = (-delH + Cp(1) * Tr + (Cp(2) / 2.0Q) * Tr2 + (Cp(3) / 3.0Q) * pow(Tr, 3) + (Cp(4) / 4.0Q) * pow(Tr, 4)) *
                   (1.0Q / T - 1.0Q / Tr);
  return Keql + (A + B) / R;
}

} // namespace ReactionEquations_routines

// CO2Gas_routines.cpp
#include "carbonate/CO2Gas_routines.hpp"

#include "core/PhysicalConstants.hpp"

namespace CO2Gas_routines {

using PhysicalConstants::PaPerAtm;
using PhysicalConstants::R;

// Plummer and Busenberg (1982), Geochim. Cosmochim. Acta 46, 1011: log10 K_H as a function of
// T [K], with L = log10 T.
real16 CalcKH_CO2(real16 T) {
  const real16 L = log10(T);
  const real16 log10KH = (((108.3865Q + 0.01985076Q * T) - 6919.53Q / T) - 40.4515Q * L) + 669365 / (T * T);
  return pow(10.0Q, log10KH);
}

// Weiss (1974), Mar. Chem. 2, 203: virial coefficients of CO2, B and of the CO2-air cross term delta [cm3/mol],
// hence 1e-6 for m3/mol with the pressure in Pa.
real16 CalcFugCoeffCO2(real16 T, real16 P, real16 OneMinusX) {
  const real16 h = OneMinusX;
  const real16 P_Pa = P * PaPerAtm;
  const real16 B = ((-1636.75Q + 12.0408Q * T) - 0.0327957Q * (T * T)) + 3.16528e-5Q * pow(T, 3);
  const real16 delta = 57.7Q - 0.118Q * T;
  return exp((((B + (2 * (h * h)) * delta) * 1e-6Q) * P_Pa) / (R * T));
}

real16 CalcCO2aqFromGas(real16 T, real16 P, real16 Value, int64 iCO2gType) {
  const real16 KH = CalcKH_CO2(T);
  if (iCO2gType == 1) {
    // pCO2: the fugacity is phi pCO2, phi taken at the gas's mole fraction pCO2 / P.
    const real16 x = Value / P;
    const real16 phi = CalcFugCoeffCO2(T, P, 1 - x);
    return (KH * phi) * Value;
  }
  return KH * Value;
}

} // namespace CO2Gas_routines

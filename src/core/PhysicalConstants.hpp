// PhysicalConstants.hpp
// The physical constants that more than one part of the model uses, each defined once. Every
// value is the literal the model's equations were written with; a quantity needed in two units
// has one literal per unit, because a binary128 quotient would differ in the last place.
#pragma once
#include "core/Real.hpp"

namespace PhysicalConstants {

//! Gas constant [J/(mol K)]: CODATA 2010, 8.3144621, to six figures.
constexpr real16 R = 8.31446Q;
//! Faraday constant [C/mol]: CODATA 2010, 96485.3365, to eight figures.
constexpr real16 Faraday = 96485.337Q;
//! Molar mass of water [g/mol]: from the IUPAC atomic weights H 1.00794, O 15.9994.
constexpr real16 MolarMassWater = 18.01528Q;
//! Molar mass of water [kg/mol]: the same value, the binary128 nearest to 0.01801528.
constexpr real16 MolarMassWaterKg = 0.01801528Q;
//! Moles of water in 1 kg [mol]: 1000 / MolarMassWater, the binary128 quotient.
constexpr real16 MolesWater1kg = 1000.0Q / MolarMassWater;
//! One standard atmosphere [Pa]: exact by definition.
constexpr real16 PaPerAtm = 101325;
//! Reference temperature of the thermodynamic data and the parameter equations [K]: 25 degC.
constexpr real16 Tref = 298.15Q;
//! 0 degC in kelvin [K]: exact by definition.
constexpr real16 ZeroCelsius = 273.15Q;

} // namespace PhysicalConstants

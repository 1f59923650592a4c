// SeawaterCheck.hpp
// A seawater problem of the real speciation solve for the tests of the carbonate adjustment: the
// composition of a salinity, the adjustment, and the carbonate quantities recomputed from the
// solved composition by symbol, with the check of every fixed value of a problem against them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "carbonate/CO2Gas_routines.hpp"
#include "carbonate/CarbonateFix_routines.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "driver/Input_routines.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"
#include "support/TestSupport.hpp"

namespace CarbonateTest {

using CarbonateFix_routines::ProblemInfo;
namespace TR = Tessel_related;

constexpr real16 T25 = 298.15Q;

struct Seawater {
  Array1<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut;
  Array1<int64> iUser;
  Array1<real16> User;
  real16 Osm = 0, lnAw = 0;
  bool ok = false;

  //! The standard seawater of salinity S, charge-balanced.
  explicit Seawater(real16 S = 35) {
    for (Array1<real16>* a : {&mCat, &lnCat}) a->allocate(TR::NCmax);
    for (Array1<real16>* a : {&mAn, &lnAn}) a->allocate(TR::NAmax);
    for (Array1<real16>* a : {&mNeut, &lnNeut}) a->allocate(TR::NNmax);
    iUser.allocate(10);
    User.allocate(10);
    Input_routines::SeawaterFromSalinity(S, mCat, mAn, mNeut);
    bool lFail = false;
    Input_routines::ChargeBalance(mCat, mAn, lFail);
  }
  void fix(const ProblemInfo& Info, int64 iCount, real16 T = T25) {
    CarbonateFix_routines::CarbonateFix(Info, iCount, T, 1, mCat, mAn, mNeut, lnCat, lnAn, lnNeut, Osm, lnAw, iUser,
                                        User, ok);
  }
  real16 m(const char* s, int64 t) const {
    const int64 i = Utility_routines::getSpeciesByName(s, t);
    return i == 0 ? real16(0) : t == 1 ? mCat(i) : t == 2 ? mAn(i) : mNeut(i);
  }
  // Per kg of solution when iCompMode is 2 (grams of solution per kg of water from the molar
  // masses), else per kg of water.
  real16 basis(int64 iCompMode) const {
    if (iCompMode != 2) return 1;
    real16 g = 1000;
    for (int64 i = 1; i <= TR::NC; ++i) g += mCat(i) * TR::CatMolarMass(i);
    for (int64 i = 1; i <= TR::NA; ++i) g += mAn(i) * TR::AnMolarMass(i);
    for (int64 i = 1; i <= TR::NN; ++i) g += mNeut(i) * TR::NeutMolarMass(i);
    return 1000 / g;
  }
  real16 pH(int64 ipHType, int64 iCompMode) const {
    const real16 h = m("H", 1) + (ipHType == 1 ? m("HSO4", 2) : real16(0));
    return -log10(h * basis(iCompMode));
  }
  // Written out by symbol, as the quantities are defined for this system.
  real16 alkalinity(int64 iCompMode) const {
    const real16 A = m("HCO3", 2) + 2 * m("CO3", 2) + 2 * m("MGCO3", 3) + 2 * m("CACO3", 3) + 2 * m("SRCO3", 3) +
                     m("BOH4", 2) + m("OH", 2) + m("MGOH", 1) - m("H", 1) - m("HSO4", 2) - m("HF", 3);
    return A * basis(iCompMode);
  }
  real16 dic(int64 iCompMode) const {
    return (m("HCO3", 2) + m("CO3", 2) + m("MGCO3", 3) + m("CACO3", 3) + m("SRCO3", 3) + m("CO2", 3)) *
           basis(iCompMode);
  }
  real16 aCO2() const {
    const int64 i = Utility_routines::getSpeciesByName("CO2", 3);
    return mNeut(i) * exp(lnNeut(i));
  }
};

//! Every fixed value of Info against the same quantity of the solved composition s: pH within the
//! iteration's tolerance, alkalinity and DIC to 1e-9 relative (far below their printed digits;
//! the solve moves water, which scales every molality a little), CO2(g) through the CO2(aq)
//! activity the gas gives.
inline void expectFixedValues(const ProblemInfo& Info, const Seawater& s, real16 T = T25) {
  for (int64 i = 1; i <= 2; ++i) {
    std::string Property;
    real16 fTol = 0;
    Carbonate_related::getCO3FixProblem(Info.iProblemType, i, &Property, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, &fTol);
    const real16 v = Info.FixedValue(i, 1);
    SCOPED_TRACE(Property);
    if (Property == "pH") {
      EXPECT_LT(abs(s.pH(Info.ipHType, Info.iCompMode) - v), fTol);
    } else if (Property == "Alkalinity") {
      // At a fixed CO2(g) on the solution basis the second solve still moves the mass of
      // solution a little: 1e-8, inside the seven digits that BRN.rs1 prints.
      const real16 tol = Info.iCO2gType > 0 && Info.iCompMode == 2 ? 1e-8Q : 1e-9Q;
      EXPECT_REL_CLOSE(s.alkalinity(Info.iCompMode), v, tol);
    } else if (Property == "DIC") {
      EXPECT_REL_CLOSE(s.dic(Info.iCompMode), v, 1e-9Q);
    } else if (Property == "CO2(g)") {
      EXPECT_REL_CLOSE(s.aCO2(), CO2Gas_routines::CalcCO2aqFromGas(T, 1, v, Info.iCO2gType), 1e-7Q);
    }
  }
}

} // namespace CarbonateTest

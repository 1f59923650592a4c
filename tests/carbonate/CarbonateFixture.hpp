// CarbonateFixture.hpp
// A current system for the carbonate and seawater tests, built from symbols, with molar masses,
// the key-species positions looked up, and composition arrays by symbol.
#pragma once
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "species/KeySpecies_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/CurrentSystem.hpp"

namespace CarbonateTest {

//! Every species the seawater quantities look at, in an order unlike that of the tables.
inline const std::vector<std::string> SeawaterCations = {"NA", "MG", "CA", "K", "SR", "MGOH", "MGF", "CAF", "H"};
inline const std::vector<std::string> SeawaterAnions = {"CL",   "SO4",  "BR",     "F",    "OH",  "HSO4",
                                                        "BOH4", "HCO3", "SIOOH3", "HPO4", "PO4", "CO3"};
inline const std::vector<std::string> SeawaterNeutrals = {"BOH3", "CO2", "HF", "MGCO3", "CACO3", "SRCO3", "NH3", "H3PO4"};

//! Molar mass of a species for the tests [g/mol]: a distinct value per symbol, so that a sum that
//! takes the mass of the wrong species shows.
inline real16 massOf(const std::string& s) {
  real16 m = 1;
  for (char c : s) m = m + static_cast<unsigned char>(c) * 0.37Q;
  return m;
}

//! The current system from symbols; molar masses by massOf; key positions looked up.
inline void setSystem(const std::vector<std::string>& Cations, const std::vector<std::string>& Anions,
                      const std::vector<std::string>& Neutrals) {
  using namespace Tessel_related;
  TestSupport::setSystem(Cations, Anions, Neutrals);
  for (int64 i = 1; i <= NC; ++i) CatMolarMass(i) = massOf(CatNames(i));
  for (int64 i = 1; i <= NA; ++i) AnMolarMass(i) = massOf(AnNames(i));
  for (int64 i = 1; i <= NN; ++i) NeutMolarMass(i) = massOf(NeutNames(i));
  KeySpecies_routines::SetKeySpeciesIndices();
}

inline void setSeawaterSystem() { setSystem(SeawaterCations, SeawaterAnions, SeawaterNeutrals); }

//! Composition arrays of the current system, of the full extents as the driver holds them.
struct Composition {
  Array1<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut;
  Composition() {
    for (Array1<real16>* a : {&mCat, &lnCat}) { a->allocate(Tessel_related::NCmax); a->fill(0); }
    for (Array1<real16>* a : {&mAn, &lnAn}) { a->allocate(Tessel_related::NAmax); a->fill(0); }
    for (Array1<real16>* a : {&mNeut, &lnNeut}) { a->allocate(Tessel_related::NNmax); a->fill(0); }
  }
  //! Molality of a symbol of type iType; 0 when the system lacks it.
  real16 m(const std::string& s, int64 iType) const {
    using namespace Tessel_related;
    if (iType == 1) { for (int64 i = 1; i <= NC; ++i) if (CatNames(i) == s) return mCat(i); }
    if (iType == 2) { for (int64 i = 1; i <= NA; ++i) if (AnNames(i) == s) return mAn(i); }
    if (iType == 3) { for (int64 i = 1; i <= NN; ++i) if (NeutNames(i) == s) return mNeut(i); }
    return 0;
  }
  void set(const std::string& s, int64 iType, real16 v) {
    using namespace Tessel_related;
    if (iType == 1) { for (int64 i = 1; i <= NC; ++i) if (CatNames(i) == s) mCat(i) = v; }
    if (iType == 2) { for (int64 i = 1; i <= NA; ++i) if (AnNames(i) == s) mAn(i) = v; }
    if (iType == 3) { for (int64 i = 1; i <= NN; ++i) if (NeutNames(i) == s) mNeut(i) = v; }
  }
  //! Every molality of the system drawn log-uniformly from 1e-9 to 1 mol/kg.
  void randomise(std::mt19937_64& rng) {
    using namespace Tessel_related;
    std::uniform_real_distribution<double> e(-9, 0);
    for (int64 i = 1; i <= NC; ++i) mCat(i) = pow(10.0Q, static_cast<real16>(e(rng)));
    for (int64 i = 1; i <= NA; ++i) mAn(i) = pow(10.0Q, static_cast<real16>(e(rng)));
    for (int64 i = 1; i <= NN; ++i) mNeut(i) = pow(10.0Q, static_cast<real16>(e(rng)));
  }
};

// A solved seawater of salinity 35 at 25 C (molalities of the order of a real one).
struct Molality {
  const char* s;
  int64 t;
  real16 m;
};
inline const Molality kSeawater[] = {
    {"NA", 1, 0.4860Q},     {"MG", 1, 0.0470Q},      {"CA", 1, 0.0095Q},      {"K", 1, 0.0106Q},
    {"SR", 1, 9.1e-5Q},     {"MGOH", 1, 2.3e-7Q},    {"MGF", 1, 2.1e-5Q},     {"CAF", 1, 1.9e-6Q},
    {"H", 1, 6.3e-9Q},      {"CL", 2, 0.5657Q},      {"SO4", 2, 0.0168Q},     {"BR", 2, 8.7e-4Q},
    {"F", 2, 4.6e-5Q},      {"OH", 2, 1.1e-6Q},      {"HSO4", 2, 2.2e-9Q},    {"BOH4", 2, 1.0e-4Q},
    {"HCO3", 2, 1.6e-3Q},   {"SIOOH3", 2, 2.0e-7Q},  {"HPO4", 2, 4.0e-7Q},    {"PO4", 2, 1.5e-8Q},
    {"CO3", 2, 7.9e-5Q},    {"BOH3", 3, 3.2e-4Q},    {"CO2", 3, 1.4e-5Q},     {"HF", 3, 1.3e-10Q},
    {"MGCO3", 3, 6.0e-5Q},  {"CACO3", 3, 1.7e-5Q},   {"SRCO3", 3, 1.1e-7Q},   {"NH3", 3, 3.0e-8Q},
    {"H3PO4", 3, 2.0e-13Q},
};
inline constexpr real16 lnGammaCO2 = 0.1241Q;
inline constexpr real16 T25 = 298.15Q;

//! The seawater of kSeawater in the current system (setSeawaterSystem), with ln gamma of the
//! neutral species 0.05 i and lnGammaCO2 for CO2.
inline Composition seawater() {
  Composition c;
  for (const Molality& x : kSeawater) c.set(x.s, x.t, x.m);
  for (int64 i = 1; i <= Tessel_related::NN; ++i) c.lnNeut(i) = 0.05Q * i;
  c.lnNeut(KeySpecies_routines::iCO2) = lnGammaCO2;
  return c;
}

} // namespace CarbonateTest

// DriverTestSupport.hpp
// A current system set from symbols, charges and molar masses, and BRN.dat texts opened on the
// unit of the problem input, for the tests of the problem input and the trace metals.
#pragma once
#include <string>
#include <vector>

#include "core/Array.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "species/Tessel_related.hpp"
#include "support/TestSupport.hpp"

namespace DriverTest {

struct Ion {
  std::string Name;
  int Charge;     // magnitude
  real16 Mass;    // g/mol
};
struct Neutral {
  std::string Name;
  real16 Mass;
};

inline void setSystem(const std::vector<Ion>& Cations, const std::vector<Ion>& Anions,
                      const std::vector<Neutral>& Neutrals = {}) {
  using namespace Tessel_related;
  NC = NA = NN = 0;
  for (const Ion& c : Cations) {
    CatNames(++NC) = c.Name;
    CatCHRG(NC) = c.Charge;
    CatMolarMass(NC) = c.Mass;
  }
  for (const Ion& a : Anions) {
    AnNames(++NA) = a.Name;
    AnCHRG(NA) = a.Charge;
    AnMolarMass(NA) = a.Mass;
  }
  for (const Neutral& n : Neutrals) {
    NeutNames(++NN) = n.Name;
    NeutMolarMass(NN) = n.Mass;
  }
  IonsPresent = NC > 0 || NA > 0;
  NeutralsPresent = NN > 0;
}

//! The 24 species of the standard seawater model, in an order of their own (not the model's),
//! with a charge and molar mass each.
inline void setSeawaterSystem(bool lWithSrCO3 = true) {
  std::vector<Neutral> neutrals = {{"CO2", 44.0095Q}, {"BOH3", 61.83302Q}, {"HF", 20.006343Q},
                                   {"MGCO3", 84.3139Q}, {"CACO3", 100.0869Q}};
  if (lWithSrCO3) neutrals.push_back({"SRCO3", 147.6289Q});
  setSystem({{"H", 1, 1.00794Q}, {"NA", 1, 22.98977Q}, {"MG", 2, 24.305Q}, {"CA", 2, 40.078Q}, {"K", 1, 39.0983Q},
             {"SR", 2, 87.62Q}, {"MGOH", 1, 41.31234Q}, {"MGF", 1, 43.303403Q}, {"CAF", 1, 59.076403Q}},
            {{"CL", 1, 35.453Q}, {"SO4", 2, 96.0626Q}, {"HSO4", 1, 97.07054Q}, {"OH", 1, 17.00734Q},
             {"BR", 1, 79.904Q}, {"F", 1, 18.998403Q}, {"HCO3", 1, 61.01684Q}, {"CO3", 2, 60.0089Q},
             {"BOH4", 1, 78.84036Q}},
            neutrals);
}

//! Composition arrays of the main program's sizes.
struct Composition {
  Array1<real16> mCat, mAn, mNeut;
  Composition() {
    mCat.allocate(Tessel_related::NCmax);
    mAn.allocate(Tessel_related::NAmax);
    mNeut.allocate(Tessel_related::NNmax);
    mCat.fill(0);
    mAn.fill(0);
    mNeut.fill(0);
  }
};

//! A BRN.dat of the given content in a scratch directory, open on the problem-input unit.
class DatFile {
 public:
  explicit DatFile(const std::string& content) {
    IO::close(FatalStop_routines::iDatUnit);
    dir_.write("BRN.dat", content);
    EXPECT_EQ(IO::open(FatalStop_routines::iDatUnit, (dir_ / "BRN.dat").string(), "OLD"), 0);
  }
  ~DatFile() { IO::close(FatalStop_routines::iDatUnit); }

 private:
  TestSupport::ScratchDir dir_;
};

} // namespace DriverTest

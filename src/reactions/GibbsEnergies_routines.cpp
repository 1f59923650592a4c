// GibbsEnergies_routines.cpp
#include "reactions/GibbsEnergies_routines.hpp"

#include <algorithm>
#include <new>
#include <string>

#include "core/Compare_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/PhysicalConstants.hpp"
#include "species/Tessel_related.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reactions/ReactionEquations_routines.hpp"
#include "reactions/Reactions.hpp"

namespace GibbsEnergies_routines {

using FatalStop_routines::iMsgUnit;

namespace {
using PhysicalConstants::R;
using PhysicalConstants::Tref;

// Fills row iType of GefCalc for species 1 to n. A species without assigned data keeps the 0 set
// by CalcAllGef until a reaction that forms it writes its energy.
template <int64 N>
void fillType(int64 iType, int64 n, const FixedArray<Reactions::SpeciesThermo, N>& thermo, real16 T, bool atTref) {
  for (int64 i = 1; i <= n; ++i) {
    const Reactions::SpeciesThermo& t = thermo(i);
    if (!t.lAssigned) continue;
    GefCalc(iType, i) = atTref ? t.Gf : CalcGef_T(T, Tref, t.Gf, t.Hf, t.Cp);
  }
}
} // namespace

void CalcAllGef(real16 T, real16 P) {
  using namespace Tessel_related;
  if (lFirstGef) {
    // The lower limit of 1 keeps a column for water at (0, 1) when the system has no other
    // species. The array is sized once, so NC, NA and NN must stay within this nMax in later
    // calls.
    const int64 nMax = std::max<int64>({NC, NA, NN, 1});
    try {
      GefCalc.allocateBounds({0, 1}, {3, nMax});
    } catch (const std::bad_alloc&) {
      IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A)", "Error: failed to allocate array GefCalc. The value of iError",
                "is ", 1, ". Stop in routine CalcAllGef (module", "GibbsEnergies_routines).");
      FatalStop_routines::FatalStop();
    }
  }
  // Clears the products of the previous call too, so no energy from another temperature can enter
  // the sums below.
  GefCalc.fill(0);

  // At the reference temperature the stored values are used as they stand.
  const bool atTref = Compare_routines::ApproxEQ(T, Tref, 1e-10Q);
  const Reactions::SpeciesThermo& w = Reactions::ThermoH2O;
  GefCalc(0, 1) = atTref ? w.Gf : CalcGef_T(T, Tref, w.Gf, w.Hf, w.Cp);
  fillType(1, NC, Reactions::ThermoCat, T, atTref);
  fillType(2, NA, Reactions::ThermoAn, T, atTref);
  fillType(3, NN, Reactions::ThermoNeut, T, atTref);

  // Stoich(6) G(product) - sum Stoich(j) G(reactant j) = -R T ln K.
  for (int64 I = 1; I <= ReactionEquations_List::nReactionList; ++I) {
    const real16 lnK = CalcKEql(T, P, I);
    ReactionEqn e;
    ReactionEquations_List::getPropReactList(I, nullptr, &e);
    real16 S = 0;
    for (int64 j = 1; j <= e.nReactants; ++j) S += e.Stoich(j) * GefCalc(e.iType(j), e.iSpecies(j));
    // With S = -10000, R T = 2500, ln K = 2 and Stoich(6) = 1 the product gets -10000 - 5000 =
    // -15000. A value filled from the product's own data is overwritten.
    GefCalc(e.iType(6), e.iSpecies(6)) = (S - (R * T) * lnK) / e.Stoich(6);
  }
  lFirstGef = false;
}

real16 CalcKEql(real16 T, real16 P, int64 I) {
  std::string Source;
  int64 iPosition = 0, iEqnRef = 0;
  ReactionEquations_List::getPropReactList(I, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &Source,
                                           &iPosition, &iEqnRef);
  // Built-in equations, from a model (M) or the stored list (S), are found by reference number;
  // value reactions (V) carry iEqnRef 0 and are found by their position.
  if (Source == "M" || Source == "S") return ReactionEquations_routines::CalcKEql_MS(T, P, iEqnRef);
  if (Source == "V") return ReactionEquations_routines::CalcKEql_V(T, P, iPosition);
  IO::write(iMsgUnit, "(/, 1X, A, A, A, I0, /, 1X, A, /, 1X, A)", "Error: the value of Source (", Source,
            ") for reaction number ", I, "in ReactionList is not recognised. Stop in routine",
            "CalcKEql (module GibbsEnergies_routines).");
  FatalStop_routines::FatalStop();
}

// At T = Tr each bracket below is zero and the result is Gf.
real16 CalcGef_T(real16 T, real16 Tr, real16 Gf, real16 Hf, const FixedArray<real16, 4>& Cp) {
  // Gibbs-Helmholtz integrated from Tr with Hf at Tr and the polynomial heat capacity; the
  // divisors are 2R, 6R and 12R as stored constants.
  const real16 T2 = T * T, Tr2 = Tr * Tr;
  const real16 T3 = pow(T, 3), Tr3 = pow(Tr, 3);
  const real16 H = (Hf / R) * (1.0Q / Tr - 1.0Q / T);
  const real16 C1 = (Cp(1) / R) * ((Tr / T - 1.0Q) + log(T / Tr));
  // For T = 400 and Tr = 300 the bracket is 300 * (-0.25) + 400 - 300 = 25. The stored divisors do
  // not follow R, so a change of R has to be made in them as well.
  const real16 C2 = (Cp(2) / 16.62892Q) * ((Tr * (Tr / T - 1.0Q) + T) - Tr);
  const real16 C3 = (Cp(3) / 49.88676Q) * (((2.0Q * Tr2) * (Tr / T - 1.0Q) + T2) - Tr2);
  const real16 C4 = (Cp(4) / 99.77352Q) * (((3.0Q * Tr3) * (Tr / T - 1.0Q) + T3) - Tr3);
  return (Gf * T) / Tr - (R * T) * ((((H + C1) + C2) + C3) + C4);
}

} // namespace GibbsEnergies_routines

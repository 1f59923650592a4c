// Equilibrium.hpp
// The conditions of an equilibrium that the solver's sweeps check a solve against, computed from
// its molalities and activities alone, and a problem line of composition type 1 read as the main
// program reads it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/Input_routines.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Utility_routines.hpp"
#include "support/TestSupport.hpp"
#include "SolveChecks.hpp"
#include "SolverFixture.hpp"

namespace Equilibrium {

using SolveChecks::Solution;
using SolverFixture::Molalities;

//! ln Q - ln K of reaction r at the solution.
inline real16 offLnK(const Solution& s, real16 T, int64 r) {
  const ReactionEqn& e = ReactionEquations_List::ReactionList(r).Eqn;
  real16 lnQ = e.Stoich(6) * s.lnActivity(e.iType(6), e.iSpecies(6));
  for (int64 j = 1; j <= e.nReactants; ++j) lnQ -= e.Stoich(j) * s.lnActivity(e.iType(j), e.iSpecies(j));
  return lnQ - GibbsEnergies_routines::CalcKEql(T, 1, r);
}

inline real16 molality(const Solution& s, int64 t, int64 i) { return Utility_routines::getMolality(t, i, s.mCat, s.mAn, s.mNeut); }

//! The conditions of an equilibrium: status 0 in both passes, the balances to 1e-28, |ln Q - ln K|
//! <= 1e-25 for each reaction whose product and reactants lie above the floor, and where one of
//! them sits on it, the sign its multiplier gives: a product on the floor is held above its
//! equilibrium amount (ln Q >= ln K); a reactant on it is held above its own, so that each
//! reaction forming a product off the floor from it lies below its ln K, by the same amount per
//! unit of its stoichiometry in all of them. Returns the number of species on the floor that
//! these reactions hold.
inline int expectEquilibrium(const Molalities& in, const Solution& s, real16 T) {
  EXPECT_TRUE(s.ok) << "statuses " << s.iUser(1) << ", " << s.iUser(3);
  if (!s.ok) return 0;
  EXPECT_EQ(s.iUser(3), 0);
  EXPECT_LE(SolveChecks::worstBalance(in, s), 1e-28Q) << TestSupport::show(SolveChecks::worstBalance(in, s))
                                                    << "; evaluations " << Solve_routines::nEvalsDouble << " in double, "
                                                    << Solve_routines::nEvalsQuad << " in binary128";
  // The floor of a product is an amount; in molality it moves with the water of the solution,
  // which the reactions change by well under 1 %.
  const real16 floor = Solve_routines::MinBoundProduct * 1.01Q;
  auto onFloor = [&](int64 t, int64 i) { return t != 0 && molality(s, t, i) <= floor; };
  int nOnFloor = 0;
  // The reactant on the floor seen first, and ln Q - ln K per unit of it in its first reaction.
  struct Held {
    int64 t, i;
    real16 perUnit;
  };
  std::vector<Held> held;
  for (int64 r = 1; r <= ReactionEquations_List::nReactionList; ++r) {
    const ReactionEqn& e = ReactionEquations_List::ReactionList(r).Eqn;
    bool lAbsent = molality(s, e.iType(6), e.iSpecies(6)) == 0;
    for (int64 j = 1; j <= e.nReactants; ++j) lAbsent = lAbsent || (e.iType(j) != 0 && molality(s, e.iType(j), e.iSpecies(j)) == 0);
    if (lAbsent) continue;
    const real16 d = offLnK(s, T, r);
    int64 nHeld = 0, jHeld = 0;
    for (int64 j = 1; j <= e.nReactants; ++j)
      if (onFloor(e.iType(j), e.iSpecies(j))) ++nHeld, jHeld = j;
    const bool lProductHeld = onFloor(e.iType(6), e.iSpecies(6));
    nOnFloor += lProductHeld;
    if (lProductHeld && nHeld == 0) {
      EXPECT_GE(d, -1e-25Q) << "reaction " << r << " on the floor below its ln K";
    } else if (!lProductHeld && nHeld == 1) {
      const real16 perUnit = d / e.Stoich(jHeld);
      EXPECT_LE(d, 1e-25Q) << "reaction " << r << " from a reactant on the floor above its ln K";
      auto k = std::find_if(held.begin(), held.end(), [&](const Held& h) { return h.t == e.iType(jHeld) && h.i == e.iSpecies(jHeld); });
      if (k == held.end()) held.push_back({e.iType(jHeld), e.iSpecies(jHeld), perUnit}), ++nOnFloor;
      else EXPECT_ABS_CLOSE(perUnit, k->perUnit, 1e-25Q) << "reaction " << r << " from a reactant on the floor";
    } else if (!lProductHeld && nHeld == 0) {
      EXPECT_LE(abs(d), 1e-25Q) << "reaction " << r << ": " << TestSupport::show(d);
    }
  }
  return nOnFloor;
}


//! A problem line of composition type 1 as the main program reads it, with its charge balance.
inline Molalities fromLine(const std::string& line, real16& T) {
  Molalities in;
  real16 S = 0;
  Input_routines::ReadInputData(line, 1, 1, S, T, in.mCat, in.mAn, in.mNeut);
  bool lFail = false;
  Input_routines::ChargeBalance(in.mCat, in.mAn, lFail, true);
  EXPECT_FALSE(lFail);
  return in;
}

} // namespace Equilibrium

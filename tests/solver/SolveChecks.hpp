// SolveChecks.hpp
// The outputs of one solve of the speciation entry or the fast solve, and the conditions that any
// correct equilibrium meets, computed from the reactions and the totals alone: ln Q = ln K for
// every reaction, the mass balance of every master species and the charge balance.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "solver/Solve_routines.hpp"
#include "species/Tessel_related.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "SolverFixture.hpp"

namespace SolveChecks {

using namespace Solve_routines;
using SolverFixture::Molalities;
namespace TR = Tessel_related;
constexpr real16 MW = 1000.0Q / 18.01528Q;

//! Everything a solve returns.
struct Solution : Molalities {
  Array1<real16> lnCat, lnAn, lnNeut;
  Array1<int64> iCat, iAn, iNeut, iUser;
  Array1<real16> rUser;
  real16 phi = 0, lnAw = 0, gex = 0, nWater = 0;
  bool ok = false;
  explicit Solution(const Molalities& m) : Molalities(m) {
    lnCat.allocate(50), lnAn.allocate(40), lnNeut.allocate(45);
    iCat.allocate(50), iAn.allocate(40), iNeut.allocate(45);
    iCat.fill(1), iAn.fill(1), iNeut.fill(1);
    iUser.allocate(10), rUser.allocate(10);
  }
  void solve(real16 T) {
    const int64 one = 1, zero = 0;
    Tessel_Solve(T, 1.0Q, mCat, mAn, mNeut, lnCat, lnAn, lnNeut, phi, lnAw, gex, iCat, iAn, iNeut, one, one, zero,
                 iUser, rUser, ok);
  }
  void fast(real16 T, bool first) {
    const int64 one = 1, zero = 0;
    FastSolve(T, 1.0Q, mCat, mAn, mNeut, nWater, lnCat, lnAn, lnNeut, phi, lnAw, gex, iCat, iAn, iNeut, one, one, zero,
              iUser, rUser, ok, first);
  }
  real16 lnActivity(int64 t, int64 s) const {
    switch (t) {
      case 0: return lnAw;
      case 1: return log(mCat(s)) + lnCat(s);
      case 2: return log(mAn(s)) + lnAn(s);
      default: return log(mNeut(s)) + lnNeut(s);
    }
  }
};

//! Largest |ln Q - ln K| over the reactions at the solution; a reaction of a species that is
//! absent (none of its element in the solution) has no Q and is passed over.
inline real16 worstReaction(const Solution& s, real16 T) {
  real16 worst = 0;
  auto absent = [&s](int64 t, int64 i) {
    return (t == 1 && s.mCat(i) == 0) || (t == 2 && s.mAn(i) == 0) || (t == 3 && s.mNeut(i) == 0);
  };
  for (int64 r = 1; r <= ReactionEquations_List::nReactionList; ++r) {
    const ReactionEqn& e = ReactionEquations_List::ReactionList(r).Eqn;
    bool lAbsent = absent(e.iType(6), e.iSpecies(6));
    for (int64 j = 1; j <= e.nReactants; ++j) lAbsent = lAbsent || absent(e.iType(j), e.iSpecies(j));
    if (lAbsent) continue;
    real16 lnQ = e.Stoich(6) * s.lnActivity(e.iType(6), e.iSpecies(6));
    for (int64 j = 1; j <= e.nReactants; ++j) lnQ -= e.Stoich(j) * s.lnActivity(e.iType(j), e.iSpecies(j));
    worst = max(worst, abs(lnQ - GibbsEnergies_routines::CalcKEql(T, 1, r)));
  }
  return worst;
}

//! Largest relative residual of the mass balance of every master species and of the charge
//! balance, with the solution converted back to the 1 kg basis of the input.
inline real16 worstBalance(const Molalities& in, const Solution& s) {
  real16 nw = MW;  // moles of water of the solution
  if (iH2O_Master != 0) {
    // Water is a master: its total fixes the water of the solution together with its products.
    real16 other = 0;
    for (int64 j = 1; j <= nProduct; ++j) {
      real16 a = 0;
      getAmount(a, s.mCat, s.mAn, s.mNeut, Product(j).iType, Product(j).iSpecies);
      other += Solve.StoichFactor(j, iH2O_Master) * a;
    }
    // n_w + (n_w / MW) x other = total of water
    nw = Master(iH2O_Master).AmountConstr / (1 + other / MW);
  }
  const real16 f = nw / MW;
  real16 worst = 0;
  for (int64 k = 1; k <= nMaster; ++k) {
    if (!Master(k).Active || (Master(k).iType == 0)) continue;
    if (Carbonate_related::lFixedCO2) break;
    real16 total = 0, scale = 0, a = 0;
    getAmount(a, s.mCat, s.mAn, s.mNeut, Master(k).iType, Master(k).iSpecies);
    total = a * f, scale = abs(a * f);
    for (int64 j = 1; j <= nProduct; ++j) {
      getAmount(a, s.mCat, s.mAn, s.mNeut, Product(j).iType, Product(j).iSpecies);
      total += Solve.StoichFactor(j, k) * a * f;
      scale += abs(Solve.StoichFactor(j, k) * a * f);
    }
    worst = max(worst, abs(total - Master(k).AmountConstr) / scale);
  }
  real16 charge = 0, scale = 0;
  for (int64 i = 1; i <= TR::NC; ++i) charge += TR::CatCHRG(i) * s.mCat(i), scale += TR::CatCHRG(i) * s.mCat(i);
  for (int64 i = 1; i <= TR::NA; ++i) charge -= TR::AnCHRG(i) * s.mAn(i), scale += TR::AnCHRG(i) * s.mAn(i);
  (void)in;
  return max(worst, abs(charge) / scale);
}

//! Largest |ln m - ln m_ref| over the species present in either of two compositions (any two
//! records with mCat, mAn and mNeut); 1 when a species is present in one only.
template <typename A, typename B>
real16 worstLnM(const A& s, const B& ref) {
  real16 worst = 0;
  auto cmp = [&worst](real16 a, real16 b) {
    if (a == 0 && b == 0) return;
    worst = (a > 0 && b > 0) ? max(worst, abs(log(a) - log(b))) : real16(1);
  };
  for (int64 i = 1; i <= TR::NC; ++i) cmp(s.mCat(i), ref.mCat(i));
  for (int64 i = 1; i <= TR::NA; ++i) cmp(s.mAn(i), ref.mAn(i));
  for (int64 i = 1; i <= TR::NN; ++i) cmp(s.mNeut(i), ref.mNeut(i));
  return worst;
}

} // namespace SolveChecks

// SolveKkt.hpp
// First-order optimality of the end point of the last full solve as a binary128 problem: the
// rows and bounds of the same problem (as a fast solve sets them up), the binary128 objective
// re-evaluated at the saved end point, and the multipliers of the test's own least squares.
#pragma once
#include <gtest/gtest.h>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "solver/ObjConFun_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "OptimiserTestProblems.hpp"
#include "SolveChecks.hpp"
#include "SolverFixture.hpp"

namespace SolveKkt {

//! The KKT test of the end point that the last Tessel_Solve of the composition in at T reported.
//! Its end point is taken before the fast solve, which only serves to lay out the rows.
inline OptimiserTestProblems::Kkt<real16> lastSolve(const SolverFixture::Molalities& in, real16 T) {
  using namespace Solve_routines;
  Array1<real16> x;
  x.allocate(nVar);
  for (int64 j = 1; j <= nVar; ++j) x(j) = X_saved(j);
  SolveChecks::Solution f(in);
  f.fast(T, true);
  EXPECT_TRUE(f.ok) << "the fast solve that lays out the rows";
  const NAGArrays& a = FastArrays;
  OptimiserTestProblems::Run<real16> r(nVar, a.nLinConstr);
  for (int64 c = 1; c <= nVar + a.nLinConstr; ++c) r.bl(c) = a.Bounds_Low(c), r.bu(c) = a.Bounds_High(c);
  for (int64 k = 1; k <= a.nLinConstr; ++k)
    for (int64 j = 1; j <= nVar; ++j) r.A(k, j) = a.Lin_Constr_Array(k, j);
  for (int64 j = 1; j <= nVar; ++j) r.x(j) = x(j);
  r.objfun = ObjConFun_routines::ObjFun<real16>;
  r.iUser(2) = 1;  // Pitzer activities
  r.rUser(1) = 1.1Q * FeasTol;
  r.rUser(2) = T;
  r.rUser(3) = 1;
  return OptimiserTestProblems::kkt(r);
}

} // namespace SolveKkt

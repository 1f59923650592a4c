// The objective runs at every evaluation of the optimiser: after the first evaluation of a run it
// must not allocate, in the Pitzer pass (which calls the activity model) as in the ideal one, and
// neither must the ideal Hessian nor the double Pitzer Hessian. Counted through the allocation
// functions of this test program.
#include <type_traits>

#include "activity/ActivityFixture.hpp"
#include "activity/DHConstant_routines.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "solver/ObjConFun_routines.hpp"
#include "solver/SpeciationCalc_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "support/CountAllocations.hpp"
#include "support/TestSupport.hpp"
#include "SolverFixture.hpp"

using CountAllocations::nAllocations;

namespace {

// Both number types of the objective: the binary128 one and the double one of the double stage.
template <typename Num>
void laterEvaluationsAllocateNothing() {
  Array1<Num> x, g, rUser;
  Array1<int64> iUser;
  Array2<Num> H;
  x.allocate(3), g.allocate(3), rUser.allocate(20), iUser.allocate(20), H.allocate(3, 3);
  rUser(1) = Num(1.1e-29Q), rUser(2) = Num(298.15Q), rUser(3) = 1;
  ObjConFun_routines::Dbl.Tq = 298.15Q, ObjConFun_routines::Dbl.Pq = 1;
  x(1) = Num(55.4Q), x(2) = Num(1e-7Q), x(3) = Num(1e-7Q);
  Num f = 0;
  for (int64 pass : {0, 1}) {
    SCOPED_TRACE(pass);
    iUser(1) = 0;
    iUser(2) = pass;
    int64 mode = 2;
    ObjConFun_routines::ObjFun(mode, 3, x, f, g, 0, iUser, rUser);  // the run's first evaluation
    if constexpr (std::is_same_v<Num, double>) ObjConFun_routines::PitzerHessian(3, x, H, iUser, rUser);
    const long before = nAllocations.load();
    ASSERT_GT(before, 0);  // the counting hook is in use
    for (int k = 0; k < 5; ++k) {
      x(2) *= Num(1.001Q), x(3) = k == 4 ? Num(1e-31Q) : x(3) * Num(1.001Q);  // the last one continued
      mode = k % 3;
      ObjConFun_routines::ObjFun(mode, 3, x, f, g, 0, iUser, rUser);
      ObjConFun_routines::IdealHessian(3, x, H, iUser, rUser);
      if constexpr (std::is_same_v<Num, double>) ObjConFun_routines::PitzerHessian(3, x, H, iUser, rUser);
    }
    EXPECT_EQ(nAllocations.load() - before, 0);
    EXPECT_EQ(iUser(1), 6);
    EXPECT_EQ(iUser(3), 1);
  }
}

} // namespace

TEST(ObjFunHotPath, LaterEvaluationsAllocateNothing) {
  using namespace Solve_routines;
  ActivityFixture::SetSystem({{"H", 1}, {"NA", 1}}, {{"OH", 1}, {"CL", 1}}, {});
  ActivityFixture::SetBC(2, 2, 0.0765Q, 0.2664Q, 0.00127Q);
  DHConstant_routines::Aphi = 0.3915Q;
  SolverFixture::AddReaction({{"H", 1, 1, -1}, {"H2O", 0, 1, 1}}, {"OH", 2, 1, 1}, -32.2Q);
  SolverFixture::BuildStructures();
  const SolverFixture::Molalities m({1e-7Q, 0.5Q}, {1e-7Q, 0.5Q});
  SolverFixture::SetUpSolve(m);
  GibbsEnergies_routines::CalcAllGef(298.15Q, 1);
  SpeciationCalc_routines::SetIndicatorVars(2, 2, 0, nVar, ListVariables);
  SpeciationCalc_routines::SetFixedMoles(2, 2, 0, m.mCat, m.mAn, m.mNeut);
  {
    SCOPED_TRACE("binary128");
    laterEvaluationsAllocateNothing<real16>();
  }
  {
    SCOPED_TRACE("double");
    laterEvaluationsAllocateNothing<double>();
  }
}

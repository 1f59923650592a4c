// The entry runs inside every objective-function evaluation: after the first call it must not
// allocate. Counted through the global allocation functions of this test program.
#include "activity/ActCoeffCalcs_routines.hpp"
#include "support/CountAllocations.hpp"
#include "support/TestSupport.hpp"
#include "MixtureFixture.hpp"

using CountAllocations::nAllocations;

TEST(HotPath, LaterCallsAllocateNothing) {
  MixtureFixture::SetMixture();
  ActivityFixture::Composition s = MixtureFixture::MixtureComposition();
  real16 phi = 0, lnAw = 0, gex = 0;
  const int64 iOsm = 1, iAw = 1, iGex = 1;
  auto call = [&](real16 T) {
    ActCoeffCalcs_routines::CalcActCoeffs(T, 1.0Q, s.mCat, s.mAn, s.mNeut, s.lnCat, s.lnAn, s.lnNeut, phi, lnAw, gex,
                                          s.iCat, s.iAn, s.iNeut, iOsm, iAw, iGex, s.userI, s.userR);
  };
  call(298.15Q);  // the first call creates the work arrays
  const long before = nAllocations.load();
  ASSERT_GT(before, 0);  // the counting hook is in use
  for (int k = 0; k < 5; ++k) {
    s.mCat(1) *= 1.001Q;
    call(298.15Q + k);  // a new temperature each time: the symmetrical terms are rebuilt too
  }
  EXPECT_EQ(nAllocations.load() - before, 0);
}

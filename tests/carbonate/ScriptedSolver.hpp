// ScriptedSolver.hpp
// A speciation solve for the tests of the carbonate adjustment that shows the iteration a
// scripted deviation: given call by call, or as a function of the trial value of the iterated
// quantity, which it reads back from the composition it is handed. It records every call.
#pragma once
#include <functional>
#include <set>
#include <vector>

#include "carbonate/CarbonateFix_routines.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "carbonate/CarbonateFixture.hpp"

namespace CarbonateTest {

struct Script {
  //! Deviation of call n (1-based), used when not empty.
  std::vector<real16> fByCall;
  //! Deviation at the trial value x of the quantity, used otherwise; none: the composition is
  //! returned unchanged.
  std::function<real16(real16)> fOfX;
  //! Calls whose solve fails (the solver's status false).
  std::set<int> failAt;
  //! The property the deviation is shown in ("pH": free scale on the molality basis, through
  //! m(H+); "CO2(g)": through m(CO2) with ln gamma(CO2) 0) and its target.
  std::string Property = "pH";
  real16 Target = 8;
  //! Quantity that carries the trial value: 1 alkalinity, 2 DIC.
  int64 iQuantity = 1;

  int calls = 0;
  std::vector<real16> x;          //!< the quantity of each call's composition
  std::vector<Composition> in;    //!< each call's composition as handed over
  std::vector<Composition> out;   //!< and as returned
  std::vector<bool> fixedCO2;     //!< lFixedCO2 at each call
};
inline Script script;

inline void scriptedSolve(const real16& T, const real16& P, Array1<real16>& mCat, Array1<real16>& mAn,
                          Array1<real16>& mNeut, Array1<real16>& lnCat, Array1<real16>& lnAn, Array1<real16>& lnNeut,
                          real16& OsmCoeff, real16& lnAw, real16& GexRT, const Array1<int64>&, const Array1<int64>&,
                          const Array1<int64>&, const int64&, const int64&, const int64&, Array1<int64>& iUser,
                          Array1<real16>&, bool& lSuccess) {
  using namespace Carbonate_related;
  Script& s = script;
  const int n = ++s.calls;
  Composition c;
  c.mCat = mCat;
  c.mAn = mAn;
  c.mNeut = mNeut;
  s.in.push_back(c);
  s.x.push_back(s.iQuantity == 1 ? CalcAlkalinity(mCat, mAn, mNeut) : CalcDIC(mCat, mAn, mNeut));
  s.fixedCO2.push_back(lFixedCO2);
  lnCat.fill(0);
  lnAn.fill(0);
  lnNeut.fill(0.01Q);
  OsmCoeff = 0.9Q;
  lnAw = -0.0181Q;
  GexRT = 0;
  const bool lFail = s.failAt.count(n) > 0;
  iUser(1) = lFail ? 3 : 0;
  iUser(2) = 10 + n;
  iUser(3) = lFail ? 6 : 0;
  iUser(4) = 30 + n;
  lSuccess = !lFail;
  if (lSuccess && (!s.fByCall.empty() || s.fOfX)) {
    const real16 f = !s.fByCall.empty() ? s.fByCall.at(n - 1) : s.fOfX(s.x.back());
    if (s.Property == "pH") {
      mCat(iH_Carb) = pow(10.0Q, f - s.Target);
    } else {
      mNeut(iCO2_Carb) = s.Target - f;
      lnNeut(iCO2_Carb) = 0;
    }
  }
  c.mCat = mCat;
  c.mAn = mAn;
  c.mNeut = mNeut;
  s.out.push_back(c);
}

} // namespace CarbonateTest

// ResultsFixture.hpp
// Solved compositions for the tests of the result writers: a seawater system with the reactions
// of built-in model 2, each product's molality set so that its reaction is at equilibrium, and a
// small system without reactions; and the capture of what a writer sends to a unit.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "activity/Tessel_routines.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "carbonate/SeawaterProperties_routines.hpp"
#include "core/Array.hpp"
#include "core/IO.hpp"
#include "core/Real.hpp"
#include "reactions/GibbsEnergies_routines.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reactions/ReactionEquations_Reference.hpp"
#include "reactions/ReactionsTestSupport.hpp"
#include "species/DisplayNames_routines.hpp"
#include "species/KeySpecies_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/CurrentSystem.hpp"
#include "support/TestSupport.hpp"

namespace ResultsTest {

//! A solved problem as the main program holds it.
struct Solved {
  real16 T = 298.15Q, P = 1.0Q;
  Array1<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut;
  real16 OsmCoeff = 0, lnAw = 0;
  Solved() {
    for (Array1<real16>* a : {&mCat, &lnCat}) a->allocate(Tessel_related::NCmax);
    for (Array1<real16>* a : {&mAn, &lnAn}) a->allocate(Tessel_related::NAmax);
    for (Array1<real16>* a : {&mNeut, &lnNeut}) a->allocate(Tessel_related::NNmax);
  }
};

//! Charges and molar masses [g/mol] of the current species, by symbol; the charges as the
//! activity model derives them at its first call.
inline void setSpeciesData(const std::vector<std::pair<int64, real16>>& Cat,
                           const std::vector<std::pair<int64, real16>>& An, const std::vector<real16>& Neut) {
  using namespace Tessel_related;
  for (int64 i = 1; i <= NC; ++i) {
    CatCHRG(i) = static_cast<real16>(Cat[i - 1].first);
    Tessel_routines::iCatCHRG(i) = Cat[i - 1].first;
    Tessel_routines::CatCHRGSqr(i) = CatCHRG(i) * CatCHRG(i);
    CatMolarMass(i) = Cat[i - 1].second;
  }
  for (int64 j = 1; j <= NA; ++j) {
    AnCHRG(j) = static_cast<real16>(An[j - 1].first);
    Tessel_routines::iAnCHRG(j) = An[j - 1].first;
    Tessel_routines::AnCHRGSqr(j) = AnCHRG(j) * AnCHRG(j);
    AnMolarMass(j) = An[j - 1].second;
  }
  for (int64 k = 1; k <= NN; ++k) NeutMolarMass(k) = Neut[k - 1];
  DisplayNames_routines::AssignDisplayNames(NC, NA, NN);
}

//! A system by its symbols (no reference lists needed) with its charges and molar masses.
inline void setSpeciesDataFor(const std::vector<std::string>& Cations, const std::vector<std::string>& Anions,
                              const std::vector<std::string>& Neutrals, const std::vector<std::pair<int64, real16>>& Cat,
                              const std::vector<std::pair<int64, real16>>& An, const std::vector<real16>& Neut) {
  TestSupport::setSystem(Cations, Anions, Neutrals);
  setSpeciesData(Cat, An, Neut);
}

//! Seawater of model 2 without strontium, with the reactions of the model:
//! cations H NA K MG CA MGOH MGF CAF, anions CL SO4 HSO4 OH BR HCO3 CO3 BOH4 F,
//! neutral species CO2 BOH3 HF MGCO3 CACO3.
inline void setSeawaterSystem() {
  ReactionsTest::setReferenceLists();
  ReactionEquations_Reference::InitReactionEquations();
  ReactionsTest::setSeawaterWithoutSr();
  ReactionEquations_List::AddModelReactions(2);
  setSpeciesData({{1, 1.00794Q}, {1, 22.98977Q}, {1, 39.0983Q}, {2, 24.305Q}, {2, 40.078Q}, {1, 41.31234Q},
                  {1, 43.3034Q}, {1, 59.0764Q}},
                 {{1, 35.453Q}, {2, 96.0636Q}, {1, 97.07054Q}, {1, 17.00734Q}, {1, 79.904Q}, {1, 61.01684Q},
                  {2, 60.0092Q}, {1, 78.84036Q}, {1, 18.9984Q}},
                 {44.0095Q, 61.83302Q, 20.00634Q, 84.3139Q, 100.0869Q});
}

//! ln a of the species of slot s of a reaction in the state x.
inline real16 lnActivity(const ReactionEqn& e, int64 s, const Solved& x) {
  const int64 k = e.iSpecies(s);
  switch (e.iType(s)) {
    case 0: return x.lnAw;
    case 1: return log(x.mCat(k)) + x.lnCat(k);
    case 2: return log(x.mAn(k)) + x.lnAn(k);
    default: return log(x.mNeut(k)) + x.lnNeut(k);
  }
}

//! ln Q of reaction i of the reaction list in the state x, computed here from its equation.
inline real16 lnQuotient(int64 i, const Solved& x) {
  const ReactionEqn& e = ReactionEquations_List::ReactionList(i).Eqn;
  real16 lnQ = e.Stoich(6) * lnActivity(e, 6, x);
  for (int64 s = 1; s <= e.nReactants; ++s) lnQ -= e.Stoich(s) * lnActivity(e, s, x);
  return lnQ;
}

//! Molality of a product species in the state x (by type and position).
inline real16& molality(Solved& x, int64 iType, int64 k) {
  return iType == 1 ? x.mCat(k) : iType == 2 ? x.mAn(k) : x.mNeut(k);
}

//! Sets the molality of each reaction's product so that ln Q = ln K + Offset(i) (Offset 0 when
//! not given): the products of model 2 are reactants of no other reaction, so the order of
//! the reactions does not matter.
inline void equilibrateProducts(Solved& x, const std::vector<real16>& Offset = {}) {
  for (int64 i = 1; i <= ReactionEquations_List::nReactionList; ++i) {
    const ReactionEqn& e = ReactionEquations_List::ReactionList(i).Eqn;
    const real16 lnK = GibbsEnergies_routines::CalcKEql(x.T, x.P, i);
    const real16 target = lnK + (static_cast<size_t>(i) <= Offset.size() ? Offset[i - 1] : 0);
    real16& m = molality(x, e.iType(6), e.iSpecies(6));
    m = 1;  // ln m = 0, so lnQuotient gives the rest of ln Q
    const real16 rest = lnQuotient(i, x);
    m = exp((target - rest) / e.Stoich(6));
  }
}

//! A solved seawater composition near salinity 35 at 298.15 K: the master species hand-set, the
//! ln gamma typical of seawater, and every product at equilibrium.
inline Solved solvedSeawater() {
  Solved x;
  const real16 mC[] = {8.0e-9Q, 0.48616Q, 0.010584Q, 0.05474Q, 0.010658Q, 0, 0, 0};
  const real16 gC[] = {-0.52Q, -0.41Q, -0.49Q, -1.42Q, -1.55Q, -0.38Q, -0.36Q, -0.39Q};
  const real16 mA[] = {0.56576Q, 0.02927Q, 0, 0, 0.000873Q, 0.001754Q, 0.000233Q, 0.0000802Q, 0.0000686Q};
  const real16 gA[] = {-0.46Q, -1.86Q, -0.43Q, -0.51Q, -0.43Q, -0.58Q, -2.41Q, -0.66Q, -0.58Q};
  const real16 gN[] = {0.11Q, 0.03Q, 0.02Q, 0.0Q, 0.0Q};
  for (int64 i = 1; i <= 8; ++i) x.mCat(i) = mC[i - 1], x.lnCat(i) = gC[i - 1];
  for (int64 j = 1; j <= 9; ++j) x.mAn(j) = mA[j - 1], x.lnAn(j) = gA[j - 1];
  for (int64 k = 1; k <= 5; ++k) x.lnNeut(k) = gN[k - 1];
  x.OsmCoeff = 0.9026Q;
  x.lnAw = -0.0182Q;
  equilibrateProducts(x);
  return x;
}

//! The seawater records of the solved state x as the seawater calculation leaves them, with
//! uncertainties on some of them (the others keep 0, as without uncertainty propagation).
inline void setSeawaterRecords(const Solved& x, real16 Salinity) {
  using namespace SeawaterProperties_related;
  KeySpecies_routines::SetKeySpeciesIndices();
  SetupSeawaterProperties();
  SeawaterProperties_routines::CalcSeawaterProperties(Salinity, x.T, x.P, x.mCat, x.mAn, x.mNeut, x.lnNeut);
  for (SeawaterProperty* p : {&pH_T, &pH_F, &DIC, &KStar_T(1), &KStar_F(2), &Ca_CO3})
    for (int64 b = 1; b <= 2; ++b) p->Uncert(b) = 2.0e-3Q * p->Value(b);
}

//! Five cations and two anions without reactions (two groups of cations).
inline void setSmallSystem() {
  ReactionsTest::setReferenceLists();
  ReactionsTest::setSystem({"NA", "K", "MG", "CA", "SR"}, {"CL", "SO4"}, {});
  ReactionEquations_List::nReactionList = 0;
  setSpeciesData({{1, 22.98977Q}, {1, 39.0983Q}, {2, 24.305Q}, {2, 40.078Q}, {2, 87.62Q}},
                 {{1, 35.453Q}, {2, 96.0636Q}}, {});
}

inline Solved solvedSmall() {
  Solved x;
  x.T = 278.15Q;
  const real16 mC[] = {0.4Q, 0.01Q, 0.05Q, 0.01Q, 0.0001Q};
  const real16 gC[] = {-0.40Q, -0.47Q, -1.40Q, -1.50Q, -1.61Q};
  for (int64 i = 1; i <= 5; ++i) x.mCat(i) = mC[i - 1], x.lnCat(i) = gC[i - 1];
  x.mAn(1) = 0.5302Q, x.lnAn(1) = -0.45Q;
  x.mAn(2) = 0.025Q, x.lnAn(2) = -1.80Q;
  x.OsmCoeff = 0.9011Q;
  x.lnAw = -0.0173Q;
  return x;
}

//! What body writes to a unit, the unit connected to a scratch file for the call.
inline std::string unitOutput(int64 unit, const std::function<void()>& body) {
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "unit.txt").string();
  EXPECT_EQ(IO::open(unit, path, "REPLACE"), 0);
  body();
  IO::close(unit);
  return TestSupport::readFile(path);
}

//! The lines of a text (each ended by a newline).
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(text.substr(start, nl - start));
  return out;
}

} // namespace ResultsTest

// PropagationSupport.hpp
// What the propagation tests share: a small current system, covariance entries and CMatrix set
// directly, derivative objects of the seawater group with chosen derivatives, and their
// sensitivity rows as the tables write them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "carbonate/SeawaterProperties_related.hpp"
#include "core/Array.hpp"
#include "core/FatalStop_routines.hpp"
#include "sensitivity/PrintSensitivities_routines.hpp"
#include "sensitivity/SENSITIVITIES_RELATED.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "support/CurrentSystem.hpp"
#include "support/StopCapture.hpp"
#include "support/TestSupport.hpp"
#include "uncertainty/Uncert_routines.hpp"
#include "uncertainty/UncertTestSupport.hpp"

namespace PropTest {

namespace UR = Uncert_routines;
namespace SR = SENSITIVITIES_RELATED;

//! The system of the tests: cations H, NA, MG; anions CL, SO4, HSO4; neutral species CO2, BOH3.
inline void setSystem() {
  TestSupport::setSystem({"H", "NA", "MG"}, {"CL", "SO4", "HSO4"}, {"CO2", "BOH3"});
}

//! One parameter: its code (1 B/C, 2..24 general, 25..27 reaction) and species numbers.
struct Param {
  int64 iPT;
  int64 s1, s2 = 0, s3 = 0;
};

//! Species types of the species of a parameter code.
inline FixedArray<int64, 3> typesOf(int64 iPT) {
  FixedArray<int64, 3> t;
  const auto& p = UR::ParamTypeNames(iPT);
  for (int64 j = 1; j <= 3; ++j) t(j) = p.iType[j - 1];
  return t;
}

//! Uncertainty entries, in order, with their groups (1, 2, ... consecutive), their row labels and
//! CMatrix (n x n, zero) ready to be filled.
inline void setEntries(const std::vector<std::pair<Param, int64>>& entries) {
  UR::UncertEntries = FixedArray<UR::UncertEntry, UR::nEntriesMax>();
  UR::nUncertEntries = 0;
  UR::nGroups = 0;
  int64 n = 0;
  for (const auto& [p, g] : entries) {
    UR::UncertEntry& e = UR::UncertEntries(++UR::nUncertEntries);
    e.iParamType = p.iPT;
    e.nSpecies = UR::ParamTypeNames(p.iPT).nSpecies;
    e.iType = typesOf(p.iPT);
    e.iSpecies(1) = p.s1, e.iSpecies(2) = p.s2, e.iSpecies(3) = p.s3;
    e.iGroup = g;
    UR::nGroups = std::max(UR::nGroups, g);
    n += p.iPT == 1 ? 5 : 1;
  }
  UR::AssignRowLabels(UR::nUncertEntries, UR::UncertEntries, UR::UncertRows,
                      UncertTest::names({"H", "NA", "MG"}), UncertTest::names({"CL", "SO4", "HSO4"}),
                      UncertTest::names({"CO2", "BOH3"}));
  UR::CMatrix.deallocate();
  UR::CMatrix.allocate(n, n);
}

//! Derivative objects of the seawater group: 23 items, each with one entry per parameter of
//! Params (a B/C set, a general parameter or a reaction, in that order within the lists), and the
//! list sizes of the sensitivity module set to match. Value(item, position of the parameter in
//! Params, coefficient 1..5) gives each derivative.
inline Array1<SR::DERIV_DESCR> makeObjects(const std::vector<Param>& Params,
                                           const std::function<real16(int64, size_t, int64)>& Value,
                                           int64 nItems = 23) {
  std::vector<size_t> bc, general, reaction;
  for (size_t i = 0; i < Params.size(); ++i)
    (Params[i].iPT == 1 ? bc : Params[i].iPT <= 24 ? general : reaction).push_back(i);
  SR::nBC = static_cast<int64>(bc.size());
  SR::nGeneral = static_cast<int64>(general.size());
  SR::nReactions = static_cast<int64>(reaction.size());
  Array1<SR::DERIV_DESCR> objs;
  objs.allocate(nItems);
  for (int64 item = 1; item <= nItems; ++item) {
    SR::DERIV_DESCR& o = objs(item);
    o.nBC = SR::nBC, o.nGeneral = SR::nGeneral, o.nReactions = SR::nReactions;
    o.BC.allocate(SR::nBC);
    o.General.allocate(SR::nGeneral);
    o.Reaction.allocate(SR::nReactions);
    for (int64 j = 1; j <= SR::nBC; ++j) {
      const size_t i = bc[static_cast<size_t>(j - 1)];
      SR::BC_DESCR& e = o.BC(j);
      e.iParamType = 1, e.nSpecies = 2, e.iSpecies(1) = Params[i].s1, e.iSpecies(2) = Params[i].s2;
      for (int64 p = 1; p <= 5; ++p) e.Name(p) = SR::BCNames(p), e.Value(p) = Value(item, i, p);
    }
    for (int64 j = 1; j <= SR::nGeneral; ++j) {
      const size_t i = general[static_cast<size_t>(j - 1)];
      SR::GENERAL_DESCR& e = o.General(j);
      e.iParamType = Params[i].iPT;
      e.nSpecies = PrintSensitivities_routines::ParamTypeList(e.iParamType).nSpecies;
      e.iSpecies(1) = Params[i].s1, e.iSpecies(2) = Params[i].s2, e.iSpecies(3) = Params[i].s3;
      e.Name = Sensitivity_routines::ParamClassNames(e.iParamType);
      e.Value = Value(item, i, 1);
    }
    for (int64 j = 1; j <= SR::nReactions; ++j) {
      const size_t i = reaction[static_cast<size_t>(j - 1)];
      SR::REACTION_DESCR& e = o.Reaction(j);
      e.iReacType = Params[i].iPT, e.iType = Params[i].iPT - 24, e.iSpecies = Params[i].s1;
      e.Name = e.iReacType == 25 ? "lnkeql_c" : e.iReacType == 26 ? "lnkeql_a" : "lnkeql_n";
      e.Value = Value(item, i, 1);
    }
  }
  return objs;
}

//! The seawater item names that the rows show.
inline void setSeawaterItemNames() {
  SeawaterProperties_related::SetSeawaterNames();
  SeawaterProperties_related::SetSeawaterItems();
  Sensitivity_routines::NameItemSeawater.deallocate();
  Sensitivity_routines::NameItemSeawater.allocate(23);
  SeawaterProperties_related::AssignSeawaterNames(Sensitivity_routines::NameItemSeawater);
}

//! The rows of the objects of derivative group iDerivType for solution iSoln.
inline Array1<std::string> rowsOf(const Array1<SR::DERIV_DESCR>& objs, int64 iDerivType = 2, int64 iSoln = 1) {
  setSeawaterItemNames();
  int64 n = 0;
  for (const SR::DERIV_DESCR& o : objs) n += o.nBC + o.nGeneral + o.nReactions;
  Array1<std::string> rows;
  rows.allocate(n);
  PrintSensitivities_routines::PrintSensitivities(iDerivType, iSoln, &objs, &rows);
  return rows;
}

//! Rows of two tables one after the other.
inline Array1<std::string> joinedRows(const Array1<std::string>& a, const Array1<std::string>& b) {
  Array1<std::string> r;
  r.allocate(a.size() + b.size());
  for (int64 i = 1; i <= a.size(); ++i) r(i) = a(i);
  for (int64 i = 1; i <= b.size(); ++i) r(a.size() + i) = b(i);
  return r;
}

//! The standard deviation (and variance) of item iItem of the seawater group from rows.
struct Result {
  real16 StdDev = 0, Variance = 0;
};
inline Result propagate(const Array1<std::string>& rows, int64 iItem, int64 iDeriv = 2, int64 iSoln = 1) {
  Array1<UR::GroupContrib> contribs;
  Array1<int64> order;
  int64 nGroups = -1;
  Result r;
  UR::CalcSingleResult(r.StdDev, rows, contribs, order, nGroups, iItem, iDeriv, false, iSoln, &r.Variance);
  EXPECT_EQ(nGroups, -1) << "the shares were not asked for";
  return r;
}

//! The uncertainty messages of f, which must end in the fatal stop.
inline std::vector<std::string> uncertStop(const std::function<void()>& f) {
  return TestSupport::stopMessage([&] {
    UR::iUncertUnit = FatalStop_routines::iMsgUnit;
    f();
  });
}

} // namespace PropTest

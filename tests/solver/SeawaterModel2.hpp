// SeawaterModel2.hpp
// Seawater of built-in model 2 for the solver's tests and benchmark: the reference species from
// a parameter-file fixture, the system's species and charges, the model's parameter equations on
// the Base records and its reactions, and compositions of a given salinity.
#pragma once
#include <stdexcept>
#include <string>

#include "core/IO.hpp"
#include "modelfiles/SpeciesRead_routines.hpp"
#include "params/ParamEquations.hpp"
#include "params/ParamEquations_reference.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reactions/ReactionEquations_Reference.hpp"
#include "species/ParamsBase_routines.hpp"
#include "species/Species_reference.hpp"
#include "species/Tessel_related.hpp"
#include "SolverFixture.hpp"

namespace SeawaterModel2 {

//! Loads the model from the reference species of the parameter file RefFile.
inline void Start(const std::string& RefFile) {
  namespace TR = Tessel_related;
  const int64 unit = 97;
  if (IO::open(unit, RefFile, "OLD") != 0) throw std::runtime_error("cannot open " + RefFile);
  int64 LineNo = 0;
  SpeciesRead_routines::ReadSpeciesLists(LineNo, unit);
  IO::close(unit);
  ParamEquations_reference::InitParamEqns();
  TestSupport::setSystem({"H", "NA", "K", "MG", "CA", "SR", "MGOH", "MGF", "CAF"},
                         {"CL", "SO4", "HSO4", "OH", "BR", "F", "HCO3", "CO3", "BOH4"},
                         {"CO2", "BOH3", "HF", "MGCO3", "CACO3", "SRCO3"});
  for (int64 i = 1; i <= TR::NC; ++i) TR::CatCHRG(i) = Species_reference::RefCations(TR::iCatRef(i)).Charge;
  for (int64 i = 1; i <= TR::NA; ++i) TR::AnCHRG(i) = abs(Species_reference::RefAnions(TR::iAnRef(i)).Charge);
  ParamEquations::addModelEquations(2);
  ParamsBase_routines::CreateBaseStructures(TR::NC, TR::NA, TR::NN);
  ParamEquations::addEquationsToBase();
  TR::CalcSource.Params(1) = "model";
  ReactionEquations_Reference::InitReactionEquations();
  ReactionEquations_List::AddModelReactions(2);
}

//! Seawater of practical salinity S (the composition of salinity 35 scaled), charge-balanced by
//! chloride [mol/kg water].
inline SolverFixture::Molalities Composition(real16 S) {
  namespace TR = Tessel_related;
  const real16 f = S / 35;
  SolverFixture::Molalities m({8e-9Q, 0.4861Q * f, 0.01058Q * f, 0.05475Q * f, 0.01065Q * f, 9.4e-5Q * f},
                              {0, 0.02927Q * f, 0, 3e-6Q, 8.7e-4Q * f, 7e-5Q * f, 1.8e-3Q * f, 0, 4.2e-4Q * f},
                              {1e-5Q * f, 0, 0, 0, 0, 0});
  real16 cat = 0, an = 0;
  for (int64 i = 1; i <= TR::NC; ++i) cat += TR::CatCHRG(i) * m.mCat(i);
  for (int64 i = 2; i <= TR::NA; ++i) an += TR::AnCHRG(i) * m.mAn(i);
  m.mAn(1) = cat - an;
  return m;
}

} // namespace SeawaterModel2

// ReactionEquations_Values.cpp
#include "reactions/ReactionEquations_Values.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"

namespace ReactionEquations_Values {

using FatalStop_routines::iMsgUnit;

// Checks both indices first, then leaves the equation fields to getEqnProps and copies the
// thermodynamic values itself. Those values belong to the whole reaction and do not depend on the
// slot.
void getPropReactValues(int64 I, const int64* iSpeciesReac, ReactionEqn* Eqn, int64* nReactants, int64* iType,
                        int64* iSpecies, real16* Stoich, std::string* Name, real16* Tref, real16* Pref, real16* Keql,
                        real16* delH, FixedArray<real16, 4>* delCp) {
  // An entry above nReactionValues passes this test and returns whatever it holds, so callers must
  // keep to the entries in use.
  if (I < 1 || I > maxReactionValues) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the value of argument I (", I,
              ") must be greater than", "zero, and less than or equal to SIZE(ReactionValues)", "(", maxReactionValues,
              "). Stop in routine getPropReactValues (module", "ReactionEquations_Values).");
    FatalStop_routines::FatalStop();
  }
  const ReactionValue& r = ReactionValues(I);
  if (iSpeciesReac) {
    const int64 k = *iSpeciesReac;
    // With two reactants the slots 1, 2 and 6 pass, while 3 to 5 are fatal. The test runs whenever
    // a slot is given, even if no slot output is asked for.
    if ((k < 1 || k > r.Eqn.nReactants) && k != 6) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
                "Error: the value of argument iSpeciesReac (", k, ") must be",
                "greater than zero and less than or equal to the number of", "reactants nReactants (",
                r.Eqn.nReactants, "), or equal to the product index", "(", 6,
                "). Stop in routine getPropReactValues (module", "ReactionEquations_Values).");
      FatalStop_routines::FatalStop();
    }
  }
  getEqnProps(r.Eqn, iSpeciesReac, Eqn, nReactants, iType, iSpecies, Stoich, Name);
  if (Tref) *Tref = r.Tref;
  if (Pref) *Pref = r.Pref;
  if (Keql) *Keql = r.Keql;
  if (delH) *delH = r.delH;
  if (delCp) *delCp = r.delCp;
}

// Does no checking of its own: k must already be 1..nReactants or 6.
void getEqnProps(const ReactionEqn& Eqn, const int64* k, ReactionEqn* EqnOut, int64* nReactants, int64* iType,
                 int64* iSpecies, real16* Stoich, std::string* Name) {
  // Without a slot these four outputs keep the caller's old values, even when their pointers are
  // given.
  if (k) {
    if (iType) *iType = Eqn.iType(*k);
    if (iSpecies) *iSpecies = Eqn.iSpecies(*k);
    if (Stoich) *Stoich = Eqn.Stoich(*k);
    if (Name) *Name = Eqn.Name(*k);
  }
  if (EqnOut) *EqnOut = Eqn;
  if (nReactants) *nReactants = Eqn.nReactants;
}

} // namespace ReactionEquations_Values

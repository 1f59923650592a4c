// Reactions.cpp
#include "reactions/Reactions.hpp"

#include <algorithm>
#include <string>

#include "core/Compare_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/PhysicalConstants.hpp"
#include "core/Strings_routines.hpp"
#include "reactions/ReactionEquations_Values.hpp"

namespace Reactions {

using FatalStop_routines::iMsgUnit;
using ReactionEquations_Values::maxReactionValues;
using ReactionEquations_Values::nReactionValues;
using ReactionEquations_Values::ReactionValues;

// Fills and checks the tables of reaction values and species properties. Reactions go to the end
// of ReactionValues, where nReactionValues is both the count and the position of the last record;
// properties go to ThermoH2O or to the ThermoCat, ThermoAn or ThermoNeut record chosen by type and
// position. The two sets are tied together by the type and position held in a reaction's slots,
// which checkThermo follows from the first table into the others. It must therefore run after both
// have been filled. A bad argument or a full reaction table writes a message and calls FatalStop.
void addReaction(int64 nReactants, std::span<const std::string> Name, std::span<const int64> iType,
                 std::span<const int64> iSpecies, std::span<const real16> Stoich, real16 Keql, real16 delH,
                 std::span<const real16> delCp) {
  const int64 nName = static_cast<int64>(Name.size()), nType = static_cast<int64>(iType.size());
  const int64 nSpecies = static_cast<int64>(iSpecies.size()), nStoich = static_cast<int64>(Stoich.size());
  if (nName != 6 || nType != 6 || nSpecies != 6 || nStoich != 6) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)",
              "Error: the sizes of the following array arguments should all", "be equal to ", 6, ": Name (", nName,
              "), iType (", nType, "), iSpecies", "(", nSpecies, "), and Stoich (", nStoich,
              "). Stop in routine addReaction", "(module Reactions).");
    FatalStop_routines::FatalStop();
  }
  if (delCp.size() != 4) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the size of array delCp (",
              static_cast<int64>(delCp.size()), ") is not equal to the", "number of heat capacity terms (", 4,
              "). Stop in routine", "addReaction (module Reactions).");
    FatalStop_routines::FatalStop();
  }
  // The count is raised before the bound is tested, so the message gives the number that would
  // have been reached. Afterwards the count is the 1-based position of the new record: with 3
  // stored it becomes 4, and ReactionValues(4) is filled.
  ++nReactionValues;
  if (nReactionValues > maxReactionValues) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
              "Error: the number of reactions for this system (", nReactionValues, ")",
              "exceeds the maximum allowed (", maxReactionValues, "). Stop in routine",
              "addReaction (module Reactions).");
    FatalStop_routines::FatalStop();
  }
  ReactionEquations_Values::ReactionValue& r = ReactionValues(nReactionValues);
  r.Eqn.nReactants = nReactants;
  std::transform(Name.begin(), Name.end(), r.Eqn.Name.begin(),
                 [](const std::string& s) { return Strings_routines::fitField(s, 12); });
  std::copy(iType.begin(), iType.end(), r.Eqn.iType.begin());
  std::copy(iSpecies.begin(), iSpecies.end(), r.Eqn.iSpecies.begin());
  std::copy(Stoich.begin(), Stoich.end(), r.Eqn.Stoich.begin());
  r.Tref = PhysicalConstants::Tref;
  r.Pref = 1.0Q;
  r.Keql = Keql;
  r.delH = delH;
  std::copy(delCp.begin(), delCp.end(), r.delCp.begin());
}

void assignThermo(std::string_view Name, real16 Gf, real16 Hf, const FixedArray<real16, 4>& Cp, bool lAssigned,
                  int64 iType, int64 iSpecies) {
  SpeciesThermo* t = nullptr;
  switch (iType) {
    case 0: t = &ThermoH2O; break;
    case 1: t = &ThermoCat(iSpecies); break;
    case 2: t = &ThermoAn(iSpecies); break;
    case 3: t = &ThermoNeut(iSpecies); break;
    // t is still null here, so the assignments after the switch rely on FatalStop not coming back.
    default:
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A)", "Error: the type (", iType,
                ") of the input species has not been", "recognised. Stop in routine assignThermo (module Reactions).");
      FatalStop_routines::FatalStop();
  }
  t->Name = Strings_routines::fitField(Name, 12);
  t->Gf = Gf;
  t->Hf = Hf;
  t->Cp = Cp;
  t->lAssigned = lAssigned;
}

void checkThermo(std::string_view strCheck) {
  const std::string_view check = Strings_routines::trimmed(strCheck);
  if (check != "R" && check != "P") {
    IO::write(iMsgUnit, "(/, 1X, A, A, A, /, 1X, A)", "Error: the value of argument strCheck (", std::string(strCheck),
              ") has not been", "recognised. Stop in routine checkThermo (module Reactions).");
    FatalStop_routines::FatalStop();
  }
  for (int64 i = 1; i <= nReactionValues; ++i) {
    const ReactionEqn& e = ReactionValues(i).Eqn;
    // "R" covers slots 1 to nReactants and "P" slot 6 alone. With two reactants, slots 3 to 5 are
    // passed by, since they hold no species to look up.
    const int64 jFirst = check == "R" ? 1 : 6;
    const int64 jLast = check == "R" ? e.nReactants : 6;
    for (int64 j = jFirst; j <= jLast; ++j) {
      const int64 s = e.iSpecies(j);
      const SpeciesThermo* t = nullptr;
      switch (e.iType(j)) {
        case 0: t = &ThermoH2O; break;
        case 1:
          t = &ThermoCat(s);
          // The hydrogen ion has a Gibbs energy of formation of zero by convention, so continue
          // moves on to the next slot ahead of the zero test below. The name is taken from the
          // property record, so an "H" whose properties were not assigned still has a blank name
          // there and is reported.
          if (t->Name == "H") continue;
          break;
        case 2: t = &ThermoAn(s); break;
        case 3: t = &ThermoNeut(s); break;
        default:
          IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the type (", e.iType(j),
                    ") of reactant species ", j, " in", "reaction number ", i, " has not been recognised. Stop in",
                    "routine checkThermo (module Reactions).");
          FatalStop_routines::FatalStop();
      }
      // Gf starts at zero in a new record, so this test also catches a species for which
      // assignThermo was not called; lAssigned is not consulted.
      if (Compare_routines::ApproxEQ(t->Gf, 0.0Q)) {
        // Named from the reaction's equation: a species whose property line is missing has no
        // name in its record.
        const std::string_view name = e.iType(j) == 0 ? std::string_view("H2O") : std::string_view(e.Name(j));
        IO::write(iMsgUnit, "(/, 1X, A, A, A, /, 1X, A, I0, A, /, 1X, A)", "Error: the assigned Gibbs energy of species ",
                  name, " (in", "reaction ", i, ") is zero. This should not occur, Stop in",
                  "routine checkThermo (module Reactions).");
        FatalStop_routines::FatalStop();
      }
    }
  }
}

} // namespace Reactions

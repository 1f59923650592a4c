// ReactionModels_reference.cpp
#include "reactions/ReactionModels_reference.hpp"

#include <initializer_list>
#include <utility>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace ReactionModels_reference {

namespace {

// Appends the pairs in the order given, which fixes the index that get_iEqnRefbyIndex uses. The
// count is raised before storing because the arrays start at 1.
ReactionModel makeModel(std::initializer_list<std::pair<const char*, int64>> reactions) {
  ReactionModel m;
  for (const auto& [name, iEqnRef] : reactions) {
    ++m.nEqns;
    m.ProductName(m.nEqns) = name;
    m.iEqnRef(m.nEqns) = iEqnRef;
  }
  return m;
}

// Models 2 and 4 bring the same twelve reactions; model 3 takes the second equations of OH and
// MGOH (16 and 14).
FixedArray<ReactionModel, 4> makeModels() {
  FixedArray<ReactionModel, 4> t;
  // Each number must be that of an equation for the same product in InitReactionEquations; nothing
  // here compares the two tables.
  t(1) = makeModel({{"HSO4", 1}, {"OH", 2}, {"MGOH", 3}, {"TRIS", 4}});
  t(2) = makeModel({{"HSO4", 1}, {"OH", 2}, {"MGOH", 3}, {"CO2", 5}, {"HCO3", 6}, {"BOH3", 7}, {"HF", 8},
                    {"MGCO3", 9}, {"CACO3", 10}, {"SRCO3", 11}, {"MGF", 12}, {"CAF", 13}});
  t(3) = makeModel({{"HSO4", 1}, {"OH", 16}, {"MGOH", 14}, {"TRIS", 4}, {"NH3", 15}});
  // Copies the finished entry, so it must come after t(2) has been filled.
  t(4) = t(2);
  return t;
}

} // namespace

// Filled during static initialisation, so initialisers of globals in other source files must not
// depend on it.
const FixedArray<ReactionModel, 4> ReactionModels = makeModels();

int64 get_nReactions(int64 m) { return ReactionModels(m).nEqns; }

// Meant for i from 1 to get_nReactions(m), a limit not tested here; model 3 with i = 2 gives 16.
int64 get_iEqnRefbyIndex(int64 m, int64 i) { return ReactionModels(m).iEqnRef(i); }

// The same product can lead to different equations: "OH" gives 2 in model 1 but 16 in model 3. A
// product the model lacks, such as "CO2" in model 1, is fatal.
int64 get_iEqnRefbyName(int64 m, std::string_view Name) {
  const ReactionModel& model = ReactionModels(m);
  const std::string_view name = Strings_routines::trimmed(Name);
  for (int64 i = 1; i <= model.nEqns; ++i) {
    if (model.ProductName(i) == name) return model.iEqnRef(i);
  }
  IO::write(FatalStop_routines::iMsgUnit, "(/, 1X, A, A, A, /, 1X, A, I0, A, /, 1X, A)",
            "Error: failed to find a reaction for product ", std::string(name), " and", "model ", m,
            " in the reaction model structure. Stop in",
            "routine get_iEqnRefbyName (module ReactionModels_reference).");
  FatalStop_routines::FatalStop();
}

} // namespace ReactionModels_reference

// ParamEquations_routines_limits.cpp
// The equations of the four models that hold a pole or a logarithm between 253.15 K and
// 323.15 K, with the lowest temperature from which each gives usable values. The limits were
// measured on a 0.05 K grid: an output is not usable where its second difference exceeds 300
// times the largest it has from 298.15 K up. Equations without such terms stay below 60 times
// (the 1/(T - 227) terms of NA, OH and NA, CL at 253 K). Each limit is the first grid point above
// the pole from which every output passes; below the pole nothing is usable.
#include "params/ParamEquations_routines.hpp"

namespace ParamEquations_routines {

namespace {

constexpr std::string_view Pole263 = "a pole at 263 K";
constexpr std::string_view Log260 = "ln(T - 260 K)";

// Models 2 and 3 reach model 1's CA, CL and K, SO4 through their own numbers 57 and 131.
constexpr LowTLimit Limits[] = {
    {1, 12, "CA, CL", Pole263, 263.0Q, 269.10Q},    // model 1: Beta0 and C0
    {1, 17, "K, SO4", Pole263, 263.0Q, 266.55Q},    // model 1: Beta1, through H7
    {1, 40, "NA, SO4", Pole263, 263.0Q, 267.10Q},   // model 2: Beta0, Beta1 and C0
    {1, 57, "CA, CL", Pole263, 263.0Q, 269.10Q},    // model 2: model 1's 12
    {1, 126, "CA, CL", Pole263, 263.0Q, 269.50Q},   // model 3: Beta0 and C0
    {1, 130, "K, CL", Log260, 260.0Q, 262.75Q},     // model 3: Beta1
    {1, 131, "K, SO4", Pole263, 263.0Q, 266.55Q},   // model 3: model 1's 17
    {0, 2, "", Pole263, 263.0Q, 264.35Q},           // Debye-Hueckel code 2 of models 1, 2 and 4
};

} // namespace

std::span<const LowTLimit> LowTLimits() { return Limits; }

const LowTLimit* LowTLimitOf(int64 iParam, int64 iEqnRef) {
  for (const LowTLimit& l : Limits)
    if (l.iParam == iParam && l.iEqnRef == iEqnRef) return &l;
  return nullptr;
}

} // namespace ParamEquations_routines

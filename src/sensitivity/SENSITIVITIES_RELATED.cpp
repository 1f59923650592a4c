// SENSITIVITIES_RELATED.cpp
#include "sensitivity/SENSITIVITIES_RELATED.hpp"

#include <algorithm>
#include <new>
#include <string_view>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"

namespace SENSITIVITIES_RELATED {

namespace {

//! A copy of D with its sizes (a negative size counts as 0); a failed creation is fatal, in the
//! name of the function Name.
DERIV_DESCR copyOf(const DERIV_DESCR& D, std::string_view Name) {
  DERIV_DESCR r;
  r.nBC = std::max<int64>(D.nBC, 0);
  r.nGeneral = std::max<int64>(D.nGeneral, 0);
  r.nReactions = std::max<int64>(D.nReactions, 0);
  try {
    r.BC.allocate(r.nBC);
    r.General.allocate(r.nGeneral);
    r.Reaction.allocate(r.nReactions);
    for (int64 i = 1; i <= r.nBC; ++i) r.BC(i) = D.BC(i);
    for (int64 k = 1; k <= r.nGeneral; ++k) r.General(k) = D.General(k);
    for (int64 l = 1; l <= r.nReactions; ++l) r.Reaction(l) = D.Reaction(l);
  } catch (const std::bad_alloc&) {
    IO::write(FatalStop_routines::iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, A, I0, A, /, 1X, A, I0, 3A)",
              "Error: failed to allocate structure of type Deriv_descr,", "with size parameters ", r.nBC, ", ",
              r.nGeneral, ", and ", r.nReactions, ". The value", "of iError is ", int64{1}, ". Stop in function ", Name,
              ".");
    FatalStop_routines::FatalStop();
  }
  return r;
}

//! Every value v of a copy of D replaced by f(v).
template <typename F>
DERIV_DESCR mapValues(const DERIV_DESCR& D, std::string_view Name, F f) {
  DERIV_DESCR r = copyOf(D, Name);
  for (int64 i = 1; i <= r.nBC; ++i)
    for (int64 j = 1; j <= 5; ++j) r.BC(i).Value(j) = f(r.BC(i).Value(j));
  for (int64 k = 1; k <= r.nGeneral; ++k) r.General(k).Value = f(r.General(k).Value);
  for (int64 l = 1; l <= r.nReactions; ++l) r.Reaction(l).Value = f(r.Reaction(l).Value);
  return r;
}

//! Every value v1 of a copy of D1 replaced by f(v1, v2), v2 the value of D2 at the same place.
template <typename F>
DERIV_DESCR combineValues(const DERIV_DESCR& D1, const DERIV_DESCR& D2, std::string_view Name, F f) {
  DERIV_DESCR r = copyOf(D1, Name);
  // D2 is read at every place of D1: with fewer entries of a kind it would be read beyond them.
  if (D2.BC.size() < r.nBC || D2.General.size() < r.nGeneral || D2.Reaction.size() < r.nReactions) {
    IO::write(FatalStop_routines::iMsgUnit,
              "(/, 1X, 3A, /, 1X, A, I0, A, I0, A, I0, A, /, 1X, A, I0, A, I0, A, I0, 3A)",
              "Error: the second derivative object of function ", Name, " has", "size parameters ", D2.BC.size(),
              ", ", D2.General.size(), ", and ", D2.Reaction.size(), ", fewer than those of the first", "(", r.nBC,
              ", ", r.nGeneral, ", and ", r.nReactions, "). Stop in function ", Name, ".");
    FatalStop_routines::FatalStop();
  }
  for (int64 i = 1; i <= r.nBC; ++i)
    for (int64 j = 1; j <= 5; ++j) r.BC(i).Value(j) = f(r.BC(i).Value(j), D2.BC(i).Value(j));
  for (int64 k = 1; k <= r.nGeneral; ++k) r.General(k).Value = f(r.General(k).Value, D2.General(k).Value);
  for (int64 l = 1; l <= r.nReactions; ++l) r.Reaction(l).Value = f(r.Reaction(l).Value, D2.Reaction(l).Value);
  return r;
}

} // namespace

DERIV_DESCR dLogDeriv(real16 x, const DERIV_DESCR& D) {
  return mapValues(D, "dLogDeriv", [x](real16 v) { return v / x; });
}
DERIV_DESCR factor_times_deriv(real16 a, const DERIV_DESCR& D) {
  return mapValues(D, "factor_times_deriv", [a](real16 v) { return a * v; });
}
DERIV_DESCR deriv_times_factor(const DERIV_DESCR& D, real16 a) {
  return mapValues(D, "deriv_times_factor", [a](real16 v) { return v * a; });
}
DERIV_DESCR deriv_times_deriv(const DERIV_DESCR& D1, const DERIV_DESCR& D2) {
  return combineValues(D1, D2, "deriv_times_deriv", [](real16 a, real16 b) { return a * b; });
}
DERIV_DESCR f_subtract(const DERIV_DESCR& D1, const DERIV_DESCR& D2) {
  return combineValues(D1, D2, "f_subtract", [](real16 a, real16 b) { return a - b; });
}
DERIV_DESCR f_add(const DERIV_DESCR& D1, const DERIV_DESCR& D2) {
  return combineValues(D1, D2, "f_add", [](real16 a, real16 b) { return a + b; });
}
DERIV_DESCR f_power_real(const DERIV_DESCR& D, real16 x) {
  return mapValues(D, "f_power_real", [x](real16 v) { return pow(v, x); });
}
DERIV_DESCR f_power_int(const DERIV_DESCR& D, int64 n) {
  return mapValues(D, "f_power_int", [n](real16 v) { return pow(v, n); });
}

} // namespace SENSITIVITIES_RELATED

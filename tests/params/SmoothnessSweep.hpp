// SmoothnessSweep.hpp
// The sweep of the parameter tests over the problems' temperatures, 253.15 K to 323.15 K at
// 0.05 K, and its smoothness criterion: at an inner point an output is smooth when it is finite
// and its second difference is at most 300 times the largest it has from 298.15 K to 323.10 K,
// where every equation is inside what it was fitted to. An output without curvature passes on
// rounding alone through the floor of that largest difference.
#pragma once
#include <algorithm>
#include <vector>

#include "core/Real.hpp"

namespace SmoothnessSweep {

constexpr int kPoints = 1401;      // 253.15 K .. 323.15 K
constexpr int kFirstRef = 900;     // 298.15 K
constexpr real16 kRatio = 300;
constexpr real16 kFloor = 1e-30Q;

inline real16 T(int k) { return 253.15Q + 0.05Q * k; }

//! Grid index of a temperature on the grid (to the nearest point).
inline int index(real16 t) { return static_cast<int>(floor((t - 253.15Q) / 0.05Q + 0.5Q)); }

inline real16 secondDifference(const std::vector<real16>& v, int k) { return (v[k + 1] - 2 * v[k]) + v[k - 1]; }

//! smooth[k] for k = 1 .. kPoints - 2 (the two ends are false: they have no neighbour) of one
//! output sampled on the grid.
inline std::vector<bool> smoothPoints(const std::vector<real16>& v) {
  real16 ref = kFloor;
  for (int k = kFirstRef; k <= kPoints - 2; ++k)
    if (isfinite(secondDifference(v, k))) ref = std::max(ref, abs(secondDifference(v, k)));
  std::vector<bool> smooth(kPoints, false);
  for (int k = 1; k <= kPoints - 2; ++k) {
    const real16 d = secondDifference(v, k);
    smooth[k] = isfinite(d) && abs(d) <= kRatio * ref;
  }
  return smooth;
}

//! The lowest grid point from which every inner point is smooth in every output; 1 when all are.
inline int firstUsable(const std::vector<std::vector<real16>>& outputs) {
  std::vector<bool> all(kPoints, true);
  for (const std::vector<real16>& v : outputs) {
    const std::vector<bool> s = smoothPoints(v);
    for (int k = 0; k < kPoints; ++k) all[k] = all[k] && s[k];
  }
  int k = kPoints - 2;
  while (k >= 1 && all[k]) --k;
  return k + 1;
}

} // namespace SmoothnessSweep

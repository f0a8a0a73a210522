#pragma once

#include <cmath>

#include "base/point.h"

namespace dorvinal {

/// A vector in space in double precision, for the few results that would cancel away in single.
struct PreciseVector {
  double x = 0, y = 0, z = 0;

  static constexpr PreciseVector between(Point from, Point to) {
    return {double{to.x} - from.x, double{to.y} - from.y, double{to.z} - from.z};
  }
  /// The same, seen from above.
  static constexpr PreciseVector inPlane(Point from, Point to) { return between(from.withZ(0), to.withZ(0)); }

  constexpr double dot(const PreciseVector& v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr PreciseVector cross(const PreciseVector& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  double length() const { return std::sqrt(dot(*this)); }
};

}  // namespace dorvinal

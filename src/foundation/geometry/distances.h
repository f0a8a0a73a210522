#pragma once

#include "base/point.h"

namespace dorvinal {

/// The distance in space of `point` from the line through `from` and `to`; its distance from `from` when
/// those two are closer than `minLength`.
float mhit3d(Point from, Point point, Point to, float minLength);

/// The foot of the perpendicular from a point on the line through a segment; its start when it has no length.
Point ptline(const Line& line, Point point);

/// The point moved in the plane by a distance along a unit vector.
constexpr Point extpnt(Point point, float by, Point unit) {
  return {point.x + by * unit.x, point.y + by * unit.y, point.z};
}

}  // namespace dorvinal

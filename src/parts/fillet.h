#pragma once

#include <optional>

#include "base/point_list.h"

namespace dorvinal {

/// Which corners are rounded, and by how much.
struct Rounding {
  float tolerance;  ///< A fillet passes half of this inside its corner, where there is room for it.
  /// The turning angles, in degrees and in either order, between which a corner is rounded. A first limit of
  /// 0 leaves every corner sharp.
  float firstLimit, secondLimit;
};

/// The line or arc on one side of a corner.
struct Flank {
  Point farEnd;
  std::optional<Row> centre;  ///< Of an arc, with the sense in which the outline runs through it.
};

/// The arc that rounds a corner and touches both its flanks; nothing when the corner stays sharp. It works in
/// the plane: the z of the result means nothing.
std::optional<Arc> smoth2(const Flank& before, Point corner, const Flank& after, const Rounding& rounding);

}  // namespace dorvinal

#pragma once

#include "base/point_list.h"

// Arcs and polylines as the drawing formats see them.

namespace dorvinal::output {

/// An arc run counter-clockwise, the only way in which most formats know one.
struct LeftArc {
  explicit LeftArc(const Arc& arc);

  float radius() const { return distance(centre, end); }
  /// The direction of the start in radians, from -pi to pi.
  float startAngle() const;
  /// The same in degrees, from 0 up to 360.
  float startDegrees() const;
  /// The direction of the end in degrees, above 0 and at most 360.
  float endDegrees() const;
  /// The turn from start to end in radians; 2 pi for a circle.
  float sweep() const;

  Point start, centre, end;
};

/// True when a path ends where it begins.
bool isClosed(const PointList& path);

/// The points of a path for formats whose polylines have no arcs: each arc is bent at its middle.
List<Point> cornersOf(const PointList& path);

}  // namespace dorvinal::output

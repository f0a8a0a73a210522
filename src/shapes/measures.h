#pragma once

#include <algorithm>

#include "base/box.h"
#include "base/point_list.h"

namespace dorvinal {

/// The box of an outline with its range of heights.
struct Extents : Box {
  float zmax, zmin;

  static constexpr Extents around(Point point) { return {Box::around(point), point.z, point.z}; }
  /// The extents of both.
  constexpr Extents united(const Extents& other) const {
    return {Box::united(other), std::max(zmax, other.zmax), std::min(zmin, other.zmin)};
  }
};

/// What `calshp` finds out about an outline.
struct Measures {
  Extents box;  ///< Arcs count with their extreme points.
  float perimeter;
  float area;    ///< Positive when the outline runs clockwise.
  Point centre;  ///< The centroid of the area.
};

/// The size of an outline in a frame that is turned towards its nearest point.
struct TurnedSize {
  float width, length;  ///< The width is the smaller.
  float angle;          ///< In degrees; up to 450.
  float distance;       ///< To the nearest point.
};

/// Measures a point list. An empty one measures 0 throughout.
Measures calshp(const PointList& path);
/// The same with the area and the centroid taken only between rows `lower` and `upper`, counted from 1.
Measures calshp(const PointList& path, int lower, int upper);
/// The box of a point list alone.
Extents extentsOf(const PointList& path);

/// The turned size of a point list as seen from a point, usually its centroid.
TurnedSize calpun(PointList path, Point from);

/// The clockwise sweep, in (0, 2 pi], of an arc given by the steps from its start to its centre and from
/// there to its end. With the steps exchanged it is the counter-clockwise sweep.
double dangvc(double x1, double y1, double x2, double y2);

/// Measures a shape of `conlis` and stores the results there. An open shape is closed by a chord.
void fathmx(int shape);
/// The same in room for its outline that the caller keeps from one shape to the next.
void fathmx(int shape, PointList& outline);

}  // namespace dorvinal

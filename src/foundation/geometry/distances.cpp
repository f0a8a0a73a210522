/*
 * Measures a point's distance from a line and finds the foot of its perpendicular.
 */
#include "foundation/geometry/distances.h"

#include "foundation/geometry/precise.h"

namespace dorvinal {

float mhit3d(Point from, Point point, Point to, float minLength) {
  const auto line = PreciseVector::between(from, to);
  const auto offset = PreciseVector::between(from, point);
  const double span = line.length();
  if (span < minLength || span == 0) return static_cast<float>(offset.length());
  // The cross product's length is base times height, so dividing by the base leaves the height.
  return static_cast<float>(offset.cross(line).length() / span);
}

Point ptline(const Line& line, Point point) {
  const Point way = line.end - line.start;
  const float square = squaredLength(way);
  if (square == 0) return line.start;
  // The fraction is not clamped, so the foot may lie beyond either end.
  return line.start + dot(point - line.start, way) / square * way;
}

}  // namespace dorvinal

/*
 * Gives arcs and polylines the form that drawing formats want: arcs turned counter-clockwise with
 * angles in the expected ranges, and paths reduced to corner points.
 */
#include "output/formats/curves.h"

#include "foundation/geometry/tolerances.h"
#include "store/polylines.h"

namespace dorvinal::output {
namespace {

float directionOf(Point vector) { return std::atan2(vector.y, vector.x); }

}  // namespace

LeftArc::LeftArc(const Arc& arc) : start(arc.start), centre(arc.centre), end(arc.end) {
  // Swapping the ends reverses the turn and keeps the same curve.
  if (arc.sense == Sense::Clockwise) std::swap(start, end);
}

float LeftArc::startAngle() const { return directionOf(start - centre); }

float LeftArc::startDegrees() const {
  const float angle = startAngle();
  return degrees(angle < 0 ? angle + twoPi : angle);
}

float LeftArc::endDegrees() const {
  const float angle = directionOf(end - centre);
  // An end at angle 0 becomes 360, so an arc from 270 degrees to there still ends above its start.
  return degrees(angle <= 0 ? angle + twoPi : angle);
}

float LeftArc::sweep() const {
  const float angle = std::atan2(cross(start - centre, end - centre), dot(start - centre, end - centre));
  // An angle near 0 is a full circle only when the ends meet; otherwise it is a very short arc.
  if (equalt(angle, 0) && coincide(start, end)) return twoPi;
  return angle < 0 ? angle + twoPi : angle;
}

bool isClosed(const PointList& path) { return coincide(path.front().at, path.back().at); }

List<Point> cornersOf(const PointList& path) {
  List<Point> corners;
  for (int row = 0; row < path.count(); ++row) {
    corners.push_back(path[row].isCentre() ? midarc(arcAt(path, row)) : path[row].at);
  }
  return corners;
}

}  // namespace dorvinal::output

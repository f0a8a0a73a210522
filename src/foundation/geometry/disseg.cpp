/*
 * Works out where two consecutive offset pieces meet and how far they must grow or shrink to get
 * there. When an arc takes part, its circle is intersected with the neighbour's circle or line,
 * and the candidate nearest to the arc's end at the joint is taken. If that gives no point, or the
 * straight piece would have to grow past the limit, the tangents at the joint are extended
 * instead. Two lines go straight to the tangents.
 */
#include "foundation/geometry/disseg.h"

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"

namespace dorvinal {
namespace {

using Candidates = std::optional<std::array<Point, 2>>;

/// The circle of an arc that ends at the joint.
Circle circleAtEnd(const Arc& arc) { return {arc.centre, distance(arc.centre, arc.end)}; }

/// The candidate nearest to the end of an arc, unless the arc would grow by more than the limit.
std::optional<Point> nearestToEnd(const Arc& arc, const Candidates& candidates, float limit) {
  if (!candidates) return std::nullopt;
  const auto [first, second] = *candidates;
  float toFirst = arcang({arc.start, arc.centre, first, arc.sense});
  float toSecond = arcang({arc.start, arc.centre, second, arc.sense});
  // A candidate at the arc's start can measure as a full turn instead of 0 and would then pass for
  // a huge growth. It counts as 0 unless the other candidate's angle is itself about 0.
  if (equalt(toFirst, twoPi) && toSecond > tolern.coincidence) toFirst = 0;
  if (equalt(toSecond, twoPi) && toFirst > tolern.coincidence) toSecond = 0;

  const float sweep = arcang(arc);
  const bool takeFirst = std::abs(toFirst - sweep) <= std::abs(toSecond - sweep);
  const float beyond = (takeFirst ? toFirst : toSecond) - sweep;
  // Only growth is limited, as a length along the arc: radius 10 and 0.3 radians past the end make
  // 3. Shrinking passes whatever its size.
  if (beyond > 0 && circleAtEnd(arc).radius * beyond > limit) return std::nullopt;
  return takeFirst ? first : second;
}

/// The multiple of a unit vector that gives a vector parallel to it.
float multipleOf(Point unit, Point vector) {
  // Dividing by the larger component avoids a zero or tiny divisor: unit (0.6, 0.8) and vector (3,
  // 4) give 4 / 0.8 = 5.
  return std::abs(unit.x) > std::abs(unit.y) ? vector.x / unit.x : vector.y / unit.y;
}

std::optional<Joint> arcToArc(const Arc& arc, Point direction, const Arc& next, float limit) {
  const Circle own = circleAtEnd(arc);
  const Circle other{next.centre, next.radius()};
  // Concentric circles give no points in cirint, so two pieces on the same circle have to be
  // joined here, as they stand.
  if (equalt(own.radius, other.radius) && coincide(own.centre, other.centre))
    return Joint{true, 0, direction};
  const auto point = nearestToEnd(arc, cirint(own, other), limit);
  if (!point) return std::nullopt;
  return Joint{true, 0, tangentAt(arc, *point)};
}

std::optional<Joint> arcToLine(const Arc& arc, const Ray& line, float limit) {
  const auto point = nearestToEnd(arc, cirray(circleAtEnd(arc), line), limit);
  if (!point) return std::nullopt;
  // The line follows the arc and so grows backwards from its origin: travelling along +x from x =
  // 5, a meeting point at x = 3 gives 2.
  return Joint{true, multipleOf(line.unit, line.origin - *point), tangentAt(arc, *point)};
}

std::optional<Joint> lineToArc(const Ray& line, const Arc& arc, float limit) {
  // The joint is at this arc's start; reversing the arc lets nearestToEnd measure its growth
  // there.
  const Arc backwards = arc.reversed();
  const auto point = nearestToEnd(backwards, cirray(circleAtEnd(backwards), line), limit);
  if (!point) return std::nullopt;
  return Joint{true, multipleOf(line.unit, *point - line.origin), line.unit};
}

std::optional<Joint> jointOnArc(const JointSide& current, const JointSide& next, float limit) {
  if (current.arc && next.arc) return arcToArc(*current.arc, current.tip.unit, *next.arc, limit);
  if (current.arc) return arcToLine(*current.arc, next.tip, limit);
  if (next.arc) return lineToArc(current.tip, *next.arc, limit);
  return std::nullopt;
}

float tangentExtension(const Ray& current, const Ray& next, float fallback) {
  if (const auto extension = dislin(current, {next.origin, -next.unit})) return *extension;
  // Inside a very slight bend the pieces overlap; the fallback would join them by almost a full circle.
  const float cosine = dot(current.unit, next.unit);
  const float gap = dot(next.origin - current.origin, current.unit);
  // The directions are almost equal here, so each piece gives up about half of the overlap: a gap
  // of -0.2 gives about -0.1.
  return cosine > 0 && gap < 0 ? gap / (1 + cosine) : fallback;
}

}  // namespace

Point tangentAt(const Arc& arc, Point point) {
  return gtunvc(arc.centre, point, arc.sense == Sense::Clockwise ? Side::Right : Side::Left).unit;
}

Joint disseg(const JointSide& current, const JointSide& next, float limit, float fallback) {
  if (const auto joint = jointOnArc(current, next, limit); joint && joint->extension <= limit) return *joint;
  return {false, tangentExtension(current.tip, next.tip, fallback), current.tip.unit};
}

}  // namespace dorvinal

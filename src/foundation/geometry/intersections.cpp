/*
 * Intersects lines, segments, arcs and circles. The segment functions first drop pairs that fail a
 * qukint test, then solve for the unbounded line or circle, and last keep the points that lie on
 * the actual pieces. Circles and rays are solved directly, with the coincidence tolerance as
 * slack, so that pieces which just miss each other still touch. Directions come from cross
 * products of unit vectors, which is why segments too short to have a direction are handled before
 * anything else.
 */
#include "foundation/geometry/intersections.h"

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/boxes.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/tolerances.h"

namespace dorvinal {
namespace {

/// A line with its measures.
struct Segment : Line {
  // The order matters: members are initialised as declared, and span is computed from way. The
  // unit vector is set only when the segment is not a point, so check isPoint before using leftOf
  // or passes.
  Point way, unit;
  float span;

  explicit Segment(const Line& line) : Line(line), way(line.end - line.start), span(length(way)) {
    if (!isPoint()) unit = way / span;
  }

  bool isPoint() const { return span <= tolern.coincidence; }
  /// The distance of a point from the line, positive on its left.
  float leftOf(Point point) const { return cross(unit, point - start); }
  bool passes(Point point) const { return std::abs(leftOf(point)) < tolern.coincidence; }
};

Hits hitIf(bool meets, Point point) {
  Hits hits;
  if (meets) hits.add(point);
  return hits;
}

// Where circles or lines barely touch, rounding or the slack can make the square negative; 0 then
// makes both meeting points the same.
float rootOrZero(float square) { return square > 0 ? std::sqrt(square) : 0; }

/// The end that lies nearest to the other segment, if one comes within half the tolerance.
Hits touchingEnd(const Segment& a, const Segment& b) {
  Hits hits;
  float nearest = tolern.coincidence / 2;
  const auto consider = [&](Point end, const Segment& other) {
    const float gap = std::abs(other.leftOf(end));
    // The distance is to the unbounded line, so the box test is needed to reject ends that lie
    // beyond the other segment. Each hit replaces the last and narrows the limit, so a later end
    // must be strictly nearer.
    if (gap < nearest && rctint(Box::around(end).grown(nearest), segmax(other))) {
      hits = hitIf(true, end);
      nearest = gap;
    }
  };
  consider(a.start, b);
  consider(b.start, a);
  consider(a.end, b);
  consider(b.end, a);
  return hits;
}

/// The ends of the stretch that two parallel segments share.
Hits overlap(const Segment& a, const Segment& b) {
  const float band = tolern.coincidence;
  const float atStart = b.leftOf(a.start);
  const float atEnd = b.leftOf(a.end);
  const bool startOutside = std::abs(atStart) >= band;
  const bool endOutside = std::abs(atEnd) >= band;
  // Both ends lie outside the band around b's line and on the same side, so a never enters it.
  if (startOutside && endOutside && (atStart > 0) == (atEnd > 0)) return {};

  const auto toBand = [&](float offset) {
    // The share of a that lies outside the band: with a band of 1 and offsets 3 and 0, the start
    // moves (3 - 1) / 3 of the way. It is called only for an end outside the band, where the two
    // offsets must differ, so the divisor is not 0.
    return (std::abs(offset) - band) / std::abs(atStart - atEnd) * a.way;
  };
  const Line inBand{startOutside ? a.start + toBand(atStart) : a.start,
                    endOutside ? a.end - toBand(atEnd) : a.end};

  Hits hits;
  for (const Point end : {inBand.start, inBand.end}) {
    if (liesBetween(end, b)) hits.add(end);
  }
  // Ends of b fill the places that are left, and the count check keeps within the two that Hits
  // can hold. For a from 0 to 4 and b from 2 to 6 on one line, the result is 4, then 2.
  for (const Point end : {b.start, b.end}) {
    if (hits.count < 2 && liesBetween(end, inBand) && !coincide(end, inBand.start) &&
        !coincide(end, inBand.end))
      hits.add(end);
  }
  return hits;
}

bool areParallel(const Segment& a, const Segment& b) {
  // Scaling the tolerance by both lengths makes this a test of the sine of the angle, independent
  // of how long the segments are.
  return equalt(a.way.x * b.way.y, a.way.y * b.way.x, tolern.coincidence * a.span * b.span);
}

/// Where the line through a segment meets an arc's circle.
std::optional<std::array<Point, 2>> pointsOnCircle(const Arc& arc, const Line& line) {
  const float radiusSquared = squaredLength(arc.start - arc.centre);
  const Point foot = ptline(line, arc.centre);
  const float gapSquared = squaredLength(foot - arc.centre);
  if (radiusSquared < gapSquared) return std::nullopt;

  // A square against the plain tolerance: lines that pass the centre fairly near count as diameters.
  const Point toFirst =
      gapSquared <= tolern.coincidence
          ? -std::sqrt(radiusSquared) * gtunvc(line.start, line.end).unit
          : std::sqrt(radiusSquared - gapSquared) * rightNormal((foot - arc.centre) / std::sqrt(gapSquared));
  // With radius 5 and the centre 3 away from the line, the points lie 4 to either side of the
  // foot. Their order here is arbitrary; arlint sorts them.
  return {{foot + toFirst, foot - toFirst}};
}

}  // namespace

Hits linint(const Line& a, const Line& b, Extent extent) {
  const bool infinite = extent == Extent::Infinite;
  if (!infinite && !qukint(a, b)) return {};

  const Segment first(a);
  const Segment second(b);
  // Points must be dealt with before any unit vector is used. The passes test looks only at the
  // distance from the unbounded line.
  if (first.isPoint()) return hitIf(infinite || second.isPoint() || second.passes(a.start), a.start);
  if (second.isPoint()) return hitIf(infinite || first.passes(b.start), b.start);
  if (!infinite && areParallel(first, second)) return overlap(first, second);

  const float sine = cross(second.unit, first.unit);
  if (sine == 0) return {};
  const Point gap = b.start - a.start;
  // Solves for the distance along each line. For a from (0, 0) to (4, 0) and b from (1, -1) to (1,
  // 3), the sine is -1 and both distances are 1, which gives (1, 0).
  const float alongFirst = cross(second.unit, gap) / sine;
  const float alongSecond = cross(first.unit, gap) / sine;
  if (infinite || (btwn(alongFirst, 0, first.span) && btwn(alongSecond, 0, second.span)))
    return hitIf(true, extpnt(b.start, alongSecond, second.unit));
  // The crossing lies outside a segment, but an end may still touch the other one within the
  // tolerance.
  return touchingEnd(first, second);
}

Hits arlint(const Arc& arc, const Line& line) {
  const Box circle = circleBox(arc);
  if (!qukint(line, {circle.low(), circle.high()})) return {};
  const auto candidates = pointsOnCircle(arc, line);
  if (!candidates) return {};

  const auto angleOf = [&](Point point) { return arcang({arc.start, arc.centre, point, arc.sense}); };
  Hits hits;
  for (const Point point : *candidates) {
    // The candidates belong to the whole circle and the unbounded line, so each must also lie on
    // the segment and within the arc's sweep.
    if (qukint(line, {point, point}) && angleOf(point) <= arcang(arc)) hits.add(point);
  }
  if (hits.count == 2 && angleOf(hits.last()) < angleOf(hits.first()))
    std::swap(hits.points[0], hits.points[1]);
  return hits;
}

std::optional<std::array<Point, 2>> cirint(const Circle& a, const Circle& b) {
  const float slack = tolern.coincidence;
  const float gap = distance(a.centre, b.centre);
  const bool apart = gap > a.radius + b.radius + slack;
  const bool nested = b.radius > a.radius + slack + gap || a.radius > slack + b.radius + gap;
  // A gap of 0 would divide by zero below, so concentric circles give nothing, even when they are
  // equal.
  if (apart || nested || gap == 0) return std::nullopt;

  // The distance from a's centre to the common chord, along the line of centres: radii 13 and 15
  // with a gap of 14 give 5, and half the chord is then 12.
  const float toChord = (gap * gap + a.radius * a.radius - b.radius * b.radius) / (2 * gap);
  const float halfChord = rootOrZero(a.radius * a.radius - toChord * toChord);
  const Point unit = (b.centre - a.centre) / gap;
  const Point middle = extpnt(a.centre, toChord, unit);
  return {{extpnt(middle, halfChord, leftNormal(unit)), extpnt(middle, halfChord, rightNormal(unit))}};
}

std::optional<std::array<Point, 2>> cirray(const Circle& circle, const Ray& ray) {
  // Signed, positive when the centre is on the left, so moving the centre to the right by this
  // amount reaches the line on either side. For a ray along +x from (0, 0), centre (5, 3) and
  // radius 5 give (1, 0) and (9, 0).
  const float toLeft = cross(ray.unit, circle.centre - ray.origin);
  if (std::abs(toLeft) > circle.radius + tolern.coincidence) return std::nullopt;

  const float halfChord = rootOrZero(circle.radius * circle.radius - toLeft * toLeft);
  const Point foot = extpnt(circle.centre, toLeft, rightNormal(ray.unit));
  return {{extpnt(foot, -halfChord, ray.unit), extpnt(foot, halfChord, ray.unit)}};
}

std::optional<float> dislin(const Ray& line, const Ray& other) {
  const Point gap = other.origin - line.origin;
  // This comes before the parallel test so that origins which coincide count as met whatever the
  // directions are.
  if (tolern.coincidence * tolern.coincidence > squaredLength(gap)) return 0.0F;
  const float sine = cross(other.unit, line.unit);
  if (std::abs(sine) < tolern.coincidence) return std::nullopt;
  // Negative when the meeting point lies behind the origin of the other ray.
  return cross(line.unit, gap) / sine;
}

}  // namespace dorvinal

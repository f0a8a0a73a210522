/*
 * Measures angles and converts arcs between ends with a centre, bulges and points on the curve.
 * All angles go through `positiveAngle`, which fixes their range. To recognise an arc in a run of
 * points, `isarc` has `trialArc` propose a circle through three of them and `followsCircle` test
 * it against the whole run. What counts as coincident comes from the shared `tolern`.
 */
#include "foundation/geometry/arcs.h"

#include "foundation/geometry/boxes.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/precise.h"
#include "foundation/geometry/tolerances.h"
#include "run/messages.h"

namespace dorvinal {
namespace {

float positiveAngle(float sine, float cosine) {
  const float angle = std::atan2(sine, cosine);
  // `atan2` gives -pi to pi; adding a turn to 0 as well makes no turn a full one.
  return angle <= 0 ? angle + twoPi : angle;
}

}  // namespace

float sartan(Point vector) { return positiveAngle(vector.y, vector.x); }

float angvec(Point incoming, Point outgoing) {
  // The negated dot product measures from the reversed incoming direction: straight on gives
  // atan2(0, -1) = pi, and a square left turn atan2(1, 0) = pi / 2.
  return positiveAngle(cross(incoming, outgoing), -dot(incoming, outgoing));
}

float sweepBetween(Point from, Point to, Sense sense) {
  const float sine = cross(from, to);
  // A positive sign means clockwise, so the sine is negated: from (1, 0) to (0, 1) the sweep is 3
  // pi / 2 clockwise and pi / 2 the other way.
  return positiveAngle(sign(sense) > 0 ? -sine : sine, dot(from, to));
}

float arcang(const Arc& arc) { return sweepBetween(arc.start - arc.centre, arc.end - arc.centre, arc.sense); }

float sweepOrCircle(float sweep, const Arc& arc) {
  // Ends that match exactly already give 2 pi and stay as they are; only a tiny sweep gains a
  // turn.
  return sweep <= tolern.coincidence && coincide(arc.start, arc.end) ? sweep + twoPi : sweep;
}

float rlrng(float value, float low, float high, float period) {
  // For a range of 0 to 1 periods of 360, 450 has 1 period and becomes 90, while -30 has -1 and
  // becomes 330.
  const float periods = std::trunc(value / period) - (value < 0 ? 1.0F : 0.0F);
  if (value > high * period) return value - (periods + 1 - high) * period;
  if (value < low * period) return value + (low - periods) * period;
  return value;
}

Direction gtunvc(Point from, Point to, Side side) {
  const Point way = (to - from).withZ(0);
  const float span = length(way);
  // Dividing by so short a span would give a meaningless direction; the true length is still
  // returned.
  if (span <= tolern.coincidence) return {{1, 0}, span};
  const Point unit = way / span;
  if (side == Side::Left) return {leftNormal(unit), span};
  if (side == Side::Right) return {rightNormal(unit), span};
  return {unit, span};
}

float arcblg(const Arc& arc) {
  constexpr double closedBelow = 1e-6;
  const auto from = PreciseVector::inPlane(arc.centre, arc.start);
  const auto to = PreciseVector::inPlane(arc.centre, arc.end);
  // Both products carry the squared radius, which cancels in the quotient. For a quarter circle of
  // radius 1 counter-clockwise, versine and sine are 1 and the chord is 1.414, so the bulge is
  // 0.414 = tan(pi / 8).
  const double versine = from.length() * to.length() - from.dot(to);
  const double sine = from.cross(to).z;
  if (versine < closedBelow) {
    warn("ARCBLG:ERROR: INFINITE BULGE RESET = 0");
    return 0;
  }
  const double chord = std::sqrt(versine * versine + sine * sine);
  return static_cast<float>(sign(arc.sense) >= 0 ? -(chord + sine) / versine : (chord - sine) / versine);
}

Point blgarc(Point start, Point end, float bulge) {
  const Point middle = midpoint(start, end);
  // A straight piece has no centre, and the division below would fail.
  if (bulge == 0) return middle;
  // The distance of the centre from the middle, in chord lengths, as the normal is as long as the
  // chord. Bulge 1 gives 0, a half circle; bulge 0.414 gives 0.5 to the left.
  const double chords = (1 - double{bulge} * bulge) / (4.0 * bulge);
  const Point normal = leftNormal(end - start);
  return {static_cast<float>(middle.x + normal.x * chords), static_cast<float>(middle.y + normal.y * chords),
          middle.z};
}

std::optional<Arc> pt32ar(Point first, Point second, Point third) {
  // Areas in drawing units, whatever the unit is.
  constexpr float surelyBent = 0.001F;
  constexpr float surelyStraight = 1e-5F;
  constexpr float farthestCentreInChords = 10000;

  const Point back = second - third;
  const float area = cross(second - first, back);
  const float reach = dot((third - first) / 2, second - first);
  const float bend = std::abs(area);
  // |reach / area| is the distance of the centre from the middle of the last chord, in lengths of
  // that chord. It decides only for bends between the two limits.
  if (bend < surelyBent && (bend <= surelyStraight || farthestCentreInChords * bend <= std::abs(reach)))
    return std::nullopt;

  const Point middle = midpoint(second, third);
  // For (1, 0), (0, 1), (-1, 0) the area is -2 and the reach 1, which moves the middle (-0.5, 0.5)
  // to the centre (0, 0).
  const Point centre{middle.x - back.y * reach / area, middle.y + reach * back.x / area, first.z};
  const bool turnsLeft = cross(first - third, back) > 0;
  return Arc{first, centre, third, turnsLeft ? Sense::CounterClockwise : Sense::Clockwise};
}

Point fixarc(Point start, Point centre, Point end) {
  const Direction chord = gtunvc(start, end);
  if (chord.length <= tolern.coincidence) return centre;

  const double half = chord.length / 2.0;
  const double radius =
      (PreciseVector::inPlane(centre, start).length() + PreciseVector::inPlane(centre, end).length()) / 2;
  // When the mean radius does not span half the chord, the centre goes to the middle of the chord.
  double toRight = half >= radius ? 0 : std::sqrt(radius * radius - half * half);
  // A positive cross product puts the old centre left of the chord, and the new one has to stay on
  // that side or the arc would change its sweep.
  if (cross(start - centre, end - centre) > 0) toRight = -toRight;

  const Point middle = midpoint(start, end);
  const Point fitted{static_cast<float>(middle.x + toRight * chord.unit.y),
                     static_cast<float>(middle.y - toRight * chord.unit.x), centre.z};
  if (distance(fitted, centre) > tolern.closingGap) warn("WARNING:ARC SEGMENT REPAIRED");
  return fitted;
}

std::optional<Arc> trialArc(Point start, std::span<const Row> rest) {
  constexpr float largestRadius = 350;
  if (rest.size() < 2) return std::nullopt;

  const std::size_t count = rest.size() + 1;
  const Point end = rest.back().at;
  // The ends of a closed run are one point and fix no circle. `rest` leaves out the start, hence
  // the - 1: of 7 points in a closed run, the third and fifth are taken.
  auto arc = coincide(start, end) ? pt32ar(start, rest[count / 3 - 1].at, rest[2 * count / 3 - 1].at)
                                  : pt32ar(start, rest[(count - 1) / 2 - 1].at, end);
  const bool usable = arc && arc->radius() <= largestRadius;
  if (!usable) return std::nullopt;
  // For a closed run the arc ended at its second third until here.
  arc->end = end;
  return arc;
}

bool followsCircle(const Arc& arc, std::span<const Row> rest, float tolerance) {
  const float radius = arc.radius();
  const auto strays = [&](Point point) { return std::abs(distance(arc.centre, point) - radius) > tolerance; };
  Point previous = arc.start;
  for (const Row& row : rest) {
    const Line chord{previous, row.at};
    const Point foot = ptline(chord, arc.centre);
    // The foot of the perpendicular from the centre is where a chord strays furthest inwards.
    // Outside the chord it says nothing about the path.
    if (strays(row.at) || (liesBetween(foot, chord) && strays(foot))) return false;
    previous = row.at;
  }
  return true;
}

std::optional<Arc> isarc(std::span<const Row> run, float tolerance) {
  if (run.empty()) return std::nullopt;
  const auto arc = trialArc(run.front().at, run.subspan(1));
  return arc && followsCircle(*arc, run.subspan(1), tolerance) ? arc : std::nullopt;
}

}  // namespace dorvinal

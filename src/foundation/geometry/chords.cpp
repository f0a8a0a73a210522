#include "foundation/geometry/chords.h"

#include <algorithm>

#include "base/numbers.h"
#include "foundation/geometry/arcs.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/tolerances.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

/// Half the angle of a step that strays from a circle by just the sagitta.
using HalfStep = float (*)(float radius, float sagitta);

float inscribedHalfStep(float radius, float sagitta) {
  return std::asin(std::sqrt((2 * radius - sagitta) * sagitta) / radius);
}

float circumscribedHalfStep(float radius, float sagitta) {
  return std::atan(std::sqrt((2 * radius + sagitta) * sagitta) / radius);
}

/// An arc in equal steps.
struct Division {
  Point startDirection;
  float radius;
  int steps;
  float step;  ///< Counter-clockwise.
};

Division divide(const Arc& arc, HalfStep halfStep) {
  constexpr int mostSteps = 1 << 30;
  const float wanted = tolern.sagitta * constants.chordFactor * 0.1F;
  const float sagitta = wanted > 0 ? wanted : tolern.coincidence;
  const bool clockwise = arc.sense == Sense::Clockwise;

  const Point from = gtunvc(arc.centre, arc.start).unit;
  const auto [to, radius] = gtunvc(arc.centre, arc.end);
  const float sweep =
      sweepOrCircle(sweepBetween(from, to, clockwise ? Sense::Clockwise : Sense::CounterClockwise), arc);

  const float needed =
      radius > 2 * sagitta ? sweep / (2 * halfStep(radius, sagitta)) + 1 : std::max(4 * sweep / twoPi, 2.0F);
  int steps = std::clamp(truncated(needed), 1, mostSteps);
  if (steps > 2) steps = (steps + 3) / 4 * 4;  // keeps a circle symmetric about both its axes
  return {from, radius, steps, sweep / static_cast<float>(clockwise ? -steps : steps)};
}

int countWithin(int count, int room, std::string_view complaint) {
  if (count <= std::max(room, 0)) return count;
  warn(complaint);
  return std::max(room, 0);
}

/// Points of a circle at equal steps, from a first direction on.
List<Point> pointsAround(const Circle& circle, Point direction, float step, int count) {
  const Point turn = unitVector(step);
  List<Point> points(static_cast<std::size_t>(count));
  for (Point& point : points) {
    point = extpnt(circle.centre, circle.radius, direction);
    direction = turned(direction, turn);
  }
  return points;
}

}  // namespace

void divideArcsForLineTolerance() {
  // Both tolerances in this product grow with the unit, so a metric run divides far more coarsely.
  constants.chordFactor =
      1000 * tolern.chainStart * CMDL.compressionTolerances[CompressionSlot::outerLines] * 100;
}

List<Point> excrin(const Arc& arc, int room) {
  const auto [direction, radius, steps, step] = divide(arc, inscribedHalfStep);
  return pointsAround({arc.centre, radius}, turned(direction, unitVector(step)), step,
                      countWithin(steps - 1, room, "EXCRIN: CHORD DATA LIMITS HAVE BEEN EXCEEDED"));
}

List<Point> excrot(const Arc& arc, int room) {
  const auto [direction, radius, steps, step] = divide(arc, circumscribedHalfStep);
  const Point halfTurn = unitVector(step / 2);
  return pointsAround({arc.centre, radius / halfTurn.x}, turned(direction, halfTurn), step,
                      countWithin(steps, room, "EXCROT: CHORD DATA LIMITS HAVE BEEN EXCEEDED"));
}

int elipht(double a, double b, double x1, double x2, double tolerance, int maxPoints) {
  constexpr float shortestChord = 0.001F;
  if (a == 0) return 2;

  const auto pointAt = [&](double x) {
    const double y = b * std::sqrt(std::max(a * a - x * x, 0.0)) / a;
    return Point{static_cast<float>(x), static_cast<float>(y)};
  };
  // A piece of an ellipse bends most at one of its ends, so only the steps there are tried.
  const auto chordsFor = [&](bool towardsEnd) {
    std::int64_t chords = 1;
    for (double from = x1, to = x2; chords < maxPoints; chords *= 2) {
      const double middle = (from + to) / 2;
      const bool strays = mhit3d(pointAt(from), pointAt(middle), pointAt(to), shortestChord) > tolerance;
      if (!strays) break;
      (towardsEnd ? from : to) = middle;
    }
    return chords;
  };
  return static_cast<int>(std::min<std::int64_t>(std::max(chordsFor(true), chordsFor(false)) + 1, maxPoints));
}

}  // namespace dorvinal

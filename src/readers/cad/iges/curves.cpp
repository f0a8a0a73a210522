#include "readers/cad/iges/curves.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/chords.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/tolerances.h"
#include "readers/cad/iges/curve_points.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/loaders.h"
#include "store/views.h"

namespace dorvinal::iges {
namespace {

// Circular arcs

/// The clockwise angle from an arc's start to a point.
float angleTo(Point point, const Arc& arc) {
  return arcang({arc.start, arc.centre, point, Sense::Clockwise});
}

/// True for an arc that is too flat to keep, and for one that a hair separates from a full circle.
bool becomesLine(const Arc& arc, Point middle) {
  const float tolerance = tolern.coincidence;
  const float offRadius = mhit3d(arc.start.withZ(0), middle.withZ(0), arc.centre.withZ(0), tolerance);
  const float halfSweep = angleTo(middle, arc);
  return (offRadius < tolerance || halfSweep < tolerance || halfSweep + tolerance >= twoPi) &&
         distance(arc.start, arc.end) > tolerance / 5;
}

/// The inner points of chords around an arc, transformed.
PolylineBuilder chordsAround(const Arc& arc, int matrix) {
  divideArcsForLineTolerance();
  PolylineBuilder chords;
  // One more than the store holds, so that it refuses the arc rather than taking a part of it.
  for (const Point point : excrot(arc, Polylines::rowCapacity + 1)) {
    chords.rows().push_back({transv(matrix, point)});
  }
  return chords;
}

// Conics

enum class ConicForm { Ellipse = 1, Hyperbola = 2, Parabola = 3 };

/// An ellipse about the origin with its axes along x and y.
struct Ellipse {
  float a, b, z;

  bool isReal() const { return a > 0 && b > 0 && std::isfinite(a) && std::isfinite(b); }
  Point at(float angle) const { return {a * std::cos(angle), b * std::sin(angle), z}; }
  /// The parameter of a point, from 0 up to a full turn.
  float angleOf(Point point) const {
    const float angle = std::atan2(point.y / b, point.x / a);
    return angle < 0 ? angle + twoPi : angle;
  }
};

/// Half an axis of the conic A x^2 + C y^2 + F = 0; 0 when it does not cross that axis.
float halfAxis(float coefficient, float constant) {
  return coefficient == 0 ? 0 : std::sqrt(std::max(-constant / coefficient, 0.0F));
}

void loadEllipse(const Ellipse& ellipse, Line ends, const Entry& entry) {
  constexpr float noSweep = 0.00001F;

  const float from = ellipse.angleOf(ends.start);
  float to = ellipse.angleOf(ends.end);
  if (to < from) to += twoPi;
  if (std::abs(to - from) < noSweep) to += twoPi;

  CurvePoints points(entry);
  const Point begin = points.placed(ends.start);
  const Point end = points.placed(ends.end);
  points.addEnd(begin);
  points.addBetween([&](float angle) { return ellipse.at(angle); }, {from, begin},
                    {to, points.placed(ellipse.at(to))}, CurvePoints::conicFit);
  points.addEnd(end);
  points.load(begin, end);
}

void logWarning(std::string_view text) {
  logLine(text);
  setWarningFlag();
}

}  // namespace

void loadCircularArc(Parameters& parameters) {
  const Entry& entry = parameters.entry();
  const float z = parameters.real();
  // The file's arc runs counter-clockwise, and the store's clockwise.
  Arc arc{.start = {}, .centre = parameters.xy(z), .end = parameters.xy(z), .sense = Sense::Clockwise};
  arc.start = parameters.xy(z);
  const Point middle = midarc(arc).withZ(z);

  // The end goes first: the first point transformed is where the label of a group stands.
  const Point end = transv(entry.matrix, arc.end);
  Arc placed{transv(entry.matrix, arc.start), transv(entry.matrix, arc.centre), end, Sense::Clockwise};

  if (CMDL.threeDMode != 0) {
    chordsAround(arc, entry.matrix).loadBetween(placed.start, placed.end, entry.attributes);
  } else if (becomesLine(arc, middle)) {
    loadLine(placed.start, placed.end, entry.attributes);
  } else {
    // The middle is never more than half a turn from the start, unless the matrix has reversed the sense.
    const bool mirrored = angleTo(transv(entry.matrix, middle), placed) > pi;
    if (mirrored) std::swap(placed.start, placed.end);
    loadArc(placed, entry.attributes);
  }
}

void loadConicArc(Parameters& parameters) {
  const Entry& entry = parameters.entry();
  const float a = parameters.real();
  parameters.skip(1);
  const float c = parameters.real();
  parameters.skip(2);
  const float f = parameters.real();
  const float z = parameters.real();
  const Line ends{parameters.xy(z), parameters.xy(z)};

  switch (static_cast<ConicForm>(entry.form)) {
    case ConicForm::Ellipse:
      if (const Ellipse ellipse{halfAxis(a, f), halfAxis(c, f), z}; ellipse.isReal()) {
        return loadEllipse(ellipse, ends, entry);
      }
      reportInvalid(entry);
      break;
    case ConicForm::Hyperbola: logWarning("WARNING:HYPERBOLA NOT SUPPORTED"); break;
    case ConicForm::Parabola: logWarning("WARNING:PARABOLA NOT SUPPORTED"); break;
    default: return;
  }
  const Point begin = transv(entry.matrix, ends.start);
  loadLine(begin, transv(entry.matrix, ends.end), entry.attributes);
}

void loadCopiousData(Parameters& parameters) {
  constexpr std::array formsOfCurves{1, 2, 3, 11, 12, 13, 63};
  constexpr int inOnePlane = 1;
  constexpr int withVectors = 3;

  if (std::ranges::count(formsOfCurves, parameters.entry().form) == 0) return;
  const int layout = parameters.integer();
  const std::optional<int> count = parameters.count(1);
  if (!count) return;
  const float z = layout == inOnePlane ? parameters.real() : 0;

  CurvePoints points(parameters.entry());
  Line ends;
  for (int number = 0; number < *count; ++number) {
    ends.end = points.placed(layout == inOnePlane ? parameters.xy(z) : parameters.xyz());
    if (number == 0) ends.start = ends.end;
    if (layout == withVectors) parameters.skip(3);
    points.add(ends.end);
  }
  points.load(ends.start, ends.end);
}

std::optional<List<Cubic>> readParametricSpline(Parameters& parameters) {
  parameters.skip(3);  // the kind of spline, its continuity and its dimensions
  const std::optional<int> count = parameters.count(1, splineCapacity - 1);
  if (!count) return std::nullopt;

  List<Cubic> segments(static_cast<std::size_t>(*count));
  float from = parameters.real();
  for (Cubic& segment : segments) {
    const float to = parameters.real();
    segment.width = to - from;
    from = to;
  }
  for (Cubic& segment : segments) {
    for (float Point::* axis : {&Point::x, &Point::y, &Point::z}) {
      for (Point* term : {&segment.a, &segment.b, &segment.c, &segment.d}) term->*axis = parameters.real();
    }
  }
  return segments;
}

void loadParametricSpline(const List<Cubic>& segments, const Entry& entry) {
  CurvePoints points(entry);
  const Point begin = points.placed(segments.front().a);
  Point end;
  points.addEnd(begin);
  for (const Cubic& segment : segments) {
    const Point start = points.placed(segment.a);
    end = points.placed(segment.at(segment.width));
    if (&segment != &segments.front()) points.add(start);
    points.addBetween([&](float u) { return segment.at(u); }, {0, start}, {segment.width, end},
                      CurvePoints::splineFit);
  }
  points.addEnd(end);
  points.load(begin, end);
}

}  // namespace dorvinal::iges

#include "shapes/measures.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"
#include "shapes/conlis.h"

namespace dorvinal {
namespace {

constexpr double fullTurn = 2 * std::numbers::pi;
/// A sweep below this between ends that coincide is a full circle that rounding has opened.
constexpr double leastSweep = 0.001;
/// The moments of a smaller area are not divided by it.
constexpr double leastArea = 0.001;

/// A vector in double precision.
struct Step {
  double x, y;

  double length() const { return std::sqrt(x * x + y * y); }
};

Step stepBetween(Point from, Point to) { return {double{to.x} - from.x, double{to.y} - from.y}; }

/// True when the row is the end of an arc. A centre in the first row has no start and makes none.
inline bool endsArc(const PointList& path, int row) {
  return row >= 2 && path[row - 1].isCentre() && !path[row].isCentre();
}

/// The sweep from an arc's start to the direction `outward` from its centre.
double sweepTowards(const Arc& arc, Step outward) {
  const Step inward = stepBetween(arc.start, arc.centre);
  return arc.sense == Sense::Clockwise ? dangvc(inward.x, inward.y, outward.x, outward.y)
                                       : dangvc(outward.x, outward.y, inward.x, inward.y);
}

double sweepOf(const Arc& arc) {
  if (arc.start.x == arc.end.x && arc.start.y == arc.end.y) return fullTurn;
  const double sweep = sweepTowards(arc, stepBetween(arc.centre, arc.end));
  return sweep < leastSweep && coincide(arc.start, arc.end) ? fullTurn : sweep;
}

/// Moves each side of the box out to the arc's circle where the arc passes that extreme.
void takeInExtremes(Box& box, const Arc& arc, double radius, double sweep) {
  const auto takeIn = [&](float& side, double extreme, Step outward) {
    const bool beyond = outward.x + outward.y > 0 ? extreme > side : extreme < side;
    if (beyond && sweepTowards(arc, outward) < sweep) side = static_cast<float>(extreme);
  };
  takeIn(box.xmax, arc.centre.x + radius, {radius, 0});
  takeIn(box.xmin, arc.centre.x - radius, {-radius, 0});
  takeIn(box.ymax, arc.centre.y + radius, {0, radius});
  takeIn(box.ymin, arc.centre.y - radius, {0, -radius});
}

/// The measures with only the box and the perimeter filled in. Hands each arc's sweep to
/// `keepSweep(row, sweep)` with the row at which the arc ends.
template <class KeepSweep>
Measures measureOutline(const PointList& path, KeepSweep keepSweep) {
  if (path.empty()) return {};
  const Point start = path.front().at;
  Measures measures{Extents::around(start)};
  for (int row = 1; row < path.count(); ++row) {
    if (path[row].isCentre()) continue;
    measures.box = measures.box.united(Extents::around(path[row].at));
    double stretch = stepBetween(path[row - 1].at, path[row].at).length();
    if (endsArc(path, row)) {
      const Arc arc = arcAt(path, row - 1);
      const double sweep = sweepOf(arc);
      keepSweep(row, sweep);
      takeInExtremes(measures.box, arc, stretch, sweep);
      stretch *= sweep;
    }
    measures.perimeter = static_cast<float>(measures.perimeter + stretch);
  }
  return measures;
}

/// The area under a path and its two moments, about an origin near the path so that no digits are lost.
struct Moments {
  Step origin;
  double area = 0, x = 0, y = 0;

  Step relative(Point point) const { return {point.x - origin.x, point.y - origin.y}; }

  void addChord(Point from, Point to) {
    const auto [x0, y0] = relative(from);
    const auto [x1, y1] = relative(to);
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    area += (y1 + y0) * dx / 2;
    x += ((2 * y1 + y0) * x1 * x1 - (y1 + 2 * y0) * x0 * x0 - dy * x1 * x0) / 6;
    y += ((x1 + 2 * x0) * y0 * y0 - (2 * x1 + x0) * y1 * y1 + dx * y1 * y0) / 6;
  }

  /// What an arc adds to the two chords by way of its centre, given its sweep.
  void addSector(const Arc& arc, double sweep) {
    const Step centre = relative(arc.centre);
    const Step inward = stepBetween(arc.start, arc.centre);
    const Step outward = stepBetween(arc.centre, arc.end);
    const double squaredRadius = outward.x * outward.x + outward.y * outward.y;
    const double halfSweep = sweep * sign(arc.sense) / 2;
    area += halfSweep * squaredRadius;
    x -= ((inward.y + outward.y) / 3 - centre.x * halfSweep) * squaredRadius;
    y += ((inward.x + outward.x) / 3 + centre.y * halfSweep) * squaredRadius;
  }
};

/// The search for the point of a path that is nearest to `from`.
struct NearestPoint {
  Point from;
  Point at;  ///< For an arc, a point in the same or the opposite direction from `from`.
  float squaredDistance = squaredLength(at - from);

  void tryPoint(Point point) {
    const float candidate = squaredLength(point - from);
    if (candidate < squaredDistance) squaredDistance = candidate, at = point;
  }

  void tryFoot(Point start, Point end) {
    const Point along = end - start;
    if (!(squaredLength(along) > tolern.coincidence)) return;
    const Point foot = start + dot(from - start, along) / squaredLength(along) * along;
    if (btwn(foot.x, start.x, end.x) && btwn(foot.y, start.y, end.y)) tryPoint(foot);
  }

  void tryArc(const Arc& arc) {
    const float toCentre = squaredLength(arc.centre - from);
    const float toCircle = std::sqrt(toCentre) - arc.radius();
    if (!(toCircle * toCircle < squaredDistance)) return;
    const bool concentric = toCentre < tolern.coincidence;
    if (!concentric) {
      const float sweep = arcang(arc);
      if (!equalt(sweep, twoPi) && !(arcang({arc.start, arc.centre, from, arc.sense}) < sweep)) return;
    }
    squaredDistance = toCircle * toCircle;
    at = concentric ? arc.start : arc.centre;
  }
};

NearestPoint nearestPoint(const PointList& path, Point from) {
  NearestPoint nearest{from, path.front().at};
  for (int row = 1; row < path.count(); ++row) {
    if (!path[row].isCentre()) {
      nearest.tryPoint(path[row].at);
      if (!path[row - 1].isCentre()) nearest.tryFoot(path[row - 1].at, path[row].at);
    } else if (row + 1 < path.count()) {
      nearest.tryArc(arcAt(path, row));
    }
  }
  return nearest;
}

void listOutline(int shape, PointList& path) {
  const auto entries = conlis.entries(shape);
  path.clear();
  path.reserve(2 * entries.size() + 2);
  const Point start = entryPoint(conlis.firstEntry(shape));
  path.push_back({start});
  for (const int entry : entries) appendEntry(path, entry);
  if (!coincide(path.back().at, start)) path.push_back({start});
}

/// The turned size of a point list, which is turned in place.
TurnedSize turnedSize(PointList& path, Point from) {
  constexpr float rightAngle = 90;
  if (path.empty()) return {};
  const NearestPoint nearest = nearestPoint(path, from);
  const float direction = std::atan2(nearest.at.y - from.y, nearest.at.x - from.x);
  const Point back{std::cos(direction), -std::sin(direction)};
  for (Row& row : path) row.at = turned(row.at - from, back);
  const Box box = extentsOf(path);

  TurnedSize size{box.width(), box.height(), degrees(direction) - rightAngle,
                  std::sqrt(nearest.squaredDistance)};
  if (size.angle < 0) size.angle += 4 * rightAngle;
  if (size.width > size.length) {
    std::swap(size.width, size.length);
    size.angle += rightAngle;
  }
  return size;
}

}  // namespace

double dangvc(double x1, double y1, double x2, double y2) {
  const double angle = std::atan2(x1 * y2 - y1 * x2, -(y1 * y2) - x1 * x2);
  return angle <= 0 ? angle + fullTurn : angle;
}

Extents extentsOf(const PointList& path) {
  return measureOutline(path, [](int, double) {}).box;
}

Measures calshp(const PointList& path) { return calshp(path, 1, path.count()); }

Measures calshp(const PointList& path, int lower, int upper) {
  // The moments need the box first, and most outlines are short enough to keep their sweeps until then.
  constexpr int rowsKept = 32;
  std::array<double, rowsKept> sweeps;
  const int kept = std::min(path.count(), rowsKept);
  Measures measures = measureOutline(path, [&](int row, double sweep) {
    if (row < kept) sweeps[row] = sweep;
  });
  const Box& box = measures.box;
  Moments moments{{(double{box.xmax} + box.xmin) / 2, (double{box.ymax} + box.ymin) / 2}};
  for (int row = std::max(lower, 1); row < std::min(upper, path.count()); ++row) {
    moments.addChord(path[row - 1].at, path[row].at);
    if (!endsArc(path, row)) continue;
    const Arc arc = arcAt(path, row - 1);
    moments.addSector(arc, row < kept ? sweeps[row] : sweepOf(arc));
  }
  const double divisor = std::abs(moments.area) > leastArea ? moments.area : 1;
  measures.area = static_cast<float>(moments.area);
  measures.centre = {static_cast<float>(moments.x / divisor + moments.origin.x),
                     static_cast<float>(moments.y / divisor + moments.origin.y)};
  return measures;
}

TurnedSize calpun(PointList path, Point from) { return turnedSize(path, from); }

void fathmx(int shape) {
  PointList outline;
  fathmx(shape, outline);
}

void fathmx(int shape, PointList& outline) {
  listOutline(shape, outline);
  const Measures measures = calshp(outline);
  conlis.box[shape] = measures.box;
  conlis.perimeter[shape] = measures.perimeter;
  conlis.area[shape] = measures.area;
  conlis.centreX[shape] = measures.centre.x;
  conlis.centreY[shape] = measures.centre.y;

  const TurnedSize size = turnedSize(outline, measures.centre);
  conlis.width[shape] = size.width;
  conlis.length[shape] = size.length;
  conlis.angle[shape] = size.angle;
  conlis.nearDistance[shape] = size.distance;
}

}  // namespace dorvinal

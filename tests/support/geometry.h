/*
 * Gives tests readable output, tolerant comparison and a distance measure for points and paths.
 * The matchers build on isClose(), so its tolerance decides for them, while distanceFromPath()
 * measures against lines and arcs with complex numbers in double precision.
 */
#pragma once

#include <algorithm>
#include <complex>
#include <ostream>

#include "base/point_list.h"
#include "support/batch.h"

namespace dorvinal {

inline void PrintTo(const Point& p, std::ostream* out) {
  *out << '(' << p.x << ", " << p.y << ", " << p.z << ')';
}
inline void PrintTo(const Row& row, std::ostream* out) {
  *out << ::testing::PrintToString(row.at) << " code " << row.code;
}

namespace testing {

inline constexpr Sense cw = Sense::Clockwise;
inline constexpr Sense ccw = Sense::CounterClockwise;

inline bool isClose(Point a, Point b) { return distance(a, b) < 1e-4F; }

MATCHER_P2(IsCloseTo, x, y, "") { return isClose(arg, {static_cast<float>(x), static_cast<float>(y)}); }

MATCHER_P(HasRows, rows, "") {
  return std::ranges::equal(arg, rows, [](Row a, Row b) { return a.code == b.code && isClose(a.at, b.at); });
}

/// Matches a path with these codes and, in the plane, these points.
inline auto isPath(const PointList& rows) { return HasRows(rows); }

/// The distance of a point from the nearest piece of a path, worked out without the library.
inline double distanceFromPath(Point point, const PointList& path) {
  using Complex = std::complex<double>;
  const auto from = [](Point origin, Point p) { return Complex(p.x, p.y) - Complex(origin.x, origin.y); };
  double nearest = std::abs(from(path.front().at, point));
  forEachPiece(
      path,
      [&](const Line& line) {
        const Complex way = from(line.start, line.end);
        // The real part of the quotient tells how far along the line the foot of the point lies.
        // For a line from (0, 0) to (10, 0) and the point (3, 4) it is 0.3, which leaves a
        // distance of 4. A line without length would divide by zero, so its share is 0.
        const double share = way == 0.0 ? 0 : std::clamp((from(line.start, point) / way).real(), 0.0, 1.0);
        nearest = std::min(nearest, std::abs(from(line.start, point) - share * way));
      },
      [&](const Arc& arc) {
        const auto angleTo = [&](Point p) {
          // The angle is brought into the range above 0 up to a full turn, so an arc that ends at
          // its start counts as a full circle and not as an empty one.
          const double angle = -sign(arc.sense) * std::arg(from(arc.centre, p) / from(arc.centre, arc.start));
          return angle <= 0 ? angle + 2 * std::numbers::pi : angle;
        };
        // The end counts even when the point lies outside the sweep; the start is covered by the
        // path's first point or by the piece before.
        nearest = std::min(nearest, std::abs(from(arc.end, point)));
        if (angleTo(point) <= angleTo(arc.end))
          nearest = std::min(nearest, std::abs(std::abs(from(arc.centre, point)) - arc.radius()));
      });
  return nearest;
}

}  // namespace testing
}  // namespace dorvinal

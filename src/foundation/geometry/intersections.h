#pragma once

#include <array>
#include <optional>

#include "base/point.h"
#include "base/table.h"

// Everything here happens in the plane; the z of a result means nothing.

namespace dorvinal {

/// The none, one or two points that two pieces share.
struct Hits {
  Table<Point, 2, 0> points{};
  int count = 0;

  /// True when the pieces meet.
  explicit operator bool() const { return count > 0; }
  Point first() const { return points[0]; }
  Point last() const { return points[count - 1]; }
  void add(Point point) { points[count++] = point; }
};

/// Whether a line ends at its two points or runs on beyond them.
enum class Extent { Segment, Infinite };

/// A line through a point along a unit vector.
struct Ray {
  Point origin, unit;
};

/// Where two lines meet. Segments also meet where an end of one touches the other, and give two points
/// where they overlap; parallel infinite lines do not meet.
Hits linint(const Line& a, const Line& b, Extent extent = Extent::Segment);

/// Where an arc and a segment meet, in the order in which the arc gets there.
Hits arlint(const Arc& arc, const Line& line);

/// Where two circles meet, the point on the left of the way from `a` to `b` first; twice the same point
/// where they touch.
std::optional<std::array<Point, 2>> cirint(const Circle& a, const Circle& b);

/// Where a line meets a circle, in the line's direction.
std::optional<std::array<Point, 2>> cirray(const Circle& circle, const Ray& ray);

/// How far along `other` it meets `line`: 0 when their origins coincide, else nothing when they are parallel.
std::optional<float> dislin(const Ray& line, const Ray& other);

}  // namespace dorvinal

#pragma once

#include <span>

#include "base/box.h"
#include "base/point_list.h"

namespace dorvinal {

/// True when `inner` lies inside `outer`; edges may touch.
constexpr bool rctins(const Box& outer, const Box& inner) {
  return inner.xmin >= outer.xmin && inner.ymin >= outer.ymin && inner.xmax <= outer.xmax &&
         inner.ymax <= outer.ymax;
}

/// True when two boxes overlap or touch.
constexpr bool rctint(const Box& a, const Box& b) {
  return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

/// The box of an arc's whole circle.
inline Box circleBox(const Arc& arc) { return Box::around(arc.centre).grown(arc.radius()); }
/// The box of a line, grown by the tolerance.
Box segmax(const Line& line);
/// True when the grown boxes of two lines overlap or touch.
bool qukint(const Line& a, const Line& b);
/// True when a point lies between the ends of a line in x and in y, within the tolerance.
bool liesBetween(Point point, const Line& line);

// These grow a box that already holds a point.

/// Grows a box by a point.
constexpr void linmxn(Box& box, Point point) { box = box.united(Box::around(point)); }
/// Grows a box by the rows that are not arc centres.
void admxmn(Box& box, std::span<const Row> rows);
/// Grows a box by the extreme points of an arc, but not by its ends.
void arcmxn(Box& box, const Arc& arc);
/// Grows a box by the three far corners of a text's rectangle; the angle is in degrees.
void strmxn(Box& box, Point origin, float angle, float height, float charWidth, int charCount);

}  // namespace dorvinal

/*
 * Grows and compares boxes, mostly as cheap tests ahead of exact geometry. The growing functions
 * only ever widen the box they are given, so calls for several shapes can follow each other in any
 * order. An arc needs its ends added separately from `arcmxn`.
 */
#include "foundation/geometry/boxes.h"

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"

namespace dorvinal {

Box segmax(const Line& line) { return Box::around(line.start, line.end).grown(tolern.coincidence); }

bool qukint(const Line& a, const Line& b) { return rctint(segmax(a), segmax(b)); }

bool liesBetween(Point point, const Line& line) {
  return btwn(point.x, line.start.x, line.end.x) && btwn(point.y, line.start.y, line.end.y);
}

void admxmn(Box& box, std::span<const Row> rows) {
  for (const Row& row : rows) {
    // A centre row is not a point of the path and could widen the box wrongly.
    if (!row.isCentre()) linmxn(box, row.at);
  }
}

void arcmxn(Box& box, const Arc& arc) {
  const Box circle = circleBox(arc);
  // No extreme point can lie beyond the whole circle, so the angles need not be worked out.
  if (rctins(box, circle)) return;

  const float sweep = sweepOrCircle(arcang(arc), arc);
  const auto passes = [&](Point axis) {
    // An extreme counts when it comes before the end. From 45 to 135 degrees counter-clockwise,
    // the top is reached after pi / 4 of pi / 2, so only ymax may grow.
    return sweepBetween(arc.start - arc.centre, axis, arc.sense) < sweep;
  };
  if (circle.xmax > box.xmax && passes({1, 0})) box.xmax = circle.xmax;
  if (circle.xmin < box.xmin && passes({-1, 0})) box.xmin = circle.xmin;
  if (circle.ymax > box.ymax && passes({0, 1})) box.ymax = circle.ymax;
  if (circle.ymin < box.ymin && passes({0, -1})) box.ymin = circle.ymin;
}

void strmxn(Box& box, Point origin, float angle, float height, float charWidth, int charCount) {
  const Point direction = unitVector(radians(angle));
  const Point up = height * leftNormal(direction);
  const Point along = static_cast<float>(charCount) * charWidth * direction;
  // The origin itself is not added, so the caller's box has to hold it already.
  linmxn(box, origin + up);
  linmxn(box, origin + along);
  linmxn(box, origin + up + along);
}

}  // namespace dorvinal

/*
 * Turns a circle and two angles into an arc with its sweep, and loads that as an arc or, when too
 * little is swept, as a line.
 */
#include "readers/common/swept_arc.h"

#include "foundation/geometry/tolerances.h"
#include "store/loaders.h"

namespace dorvinal {

Point pointAt(const Circle& circle, float angle) { return circle.centre + circle.radius * unitVector(angle); }

SweptArc SweptArc::between(const Circle& circle, float from, float to) {
  // In degrees, 350 to 10 becomes 350 to 370, a sweep of 20. Equal angles sweep 0, not a full
  // turn.
  const float reached = to < from ? to + twoPi : to;
  return {pointAt(circle, from), circle.centre, pointAt(circle, to), std::abs(reached - from)};
}

bool SweptArc::isDegenerate() const { return sweep < (coincide(start, end) ? pi : tolern.coincidence); }

void loadSweptArc(const SweptArc& arc, Attributes attributes) {
  if (arc.isDegenerate()) {
    loadLine(arc.start, arc.end, attributes);
  } else {
    loadArc({arc.end, arc.centre, arc.start, Sense::Clockwise}, attributes);
  }
}

}  // namespace dorvinal

/*
 * Stores the area, perimeter, box and centre of the newest shape, then turns its loop round when
 * the sign of the area does not suit the role. Texts are measured by their character cells, other
 * shapes by the path of their loop. Since the shape handled is the one numbered shapeCount, mxarpr
 * has to run before another is added.
 */
#include "parts/mxarpr.h"

#include "foundation/geometry/boxes.h"
#include "run/settings.h"
#include "shapes/measures.h"

namespace dorvinal {
namespace {

PartShapeMeasures measure(int shape) {
  const int first = sortin.firstSegment[shape];
  if (const Entity segment = sortin.segment(first); segment.type == Geometry::Text)
    return txtmxn(segment.item, segment.begin);

  // Rows ahead of the loop are not measured: with 3 before it and 5 in it, lower is 4 and upper 9.
  const int lower = 1 + newPart.rowsOf(first, sortin.loopFirst[shape]);
  const int upper = lower + newPart.rowsOf(sortin.loopFirst[shape], sortin.loopEnd[shape]);
  const Measures measures = calshp(newPart.shapePath(shape), lower, upper);
  return {measures.area, measures.perimeter, static_cast<const Box&>(measures.box), measures.centre};
}

/// Labels are drawn and programs are cut in the direction that they came in.
bool keepsDirection(int shape) {
  return sortin.lineKind[sortin.firstSegment[shape]] == LineKind::label || CMDL.inputTypeCode.is("NC", "nc");
}

}  // namespace

void mxarpr(ShapeRole role) {
  const int shape = sortin.shapeCount;
  const PartShapeMeasures measures = measure(shape);
  sortin.setMeasures(shape, measures);
  const bool clockwise = measures.area > 0;
  // A positive area counts as clockwise: a hole with 12 stays as it is, an outer contour with 12
  // is stored as -12.
  if (clockwise == (role == ShapeRole::Hole)) return;

  // The sign of the area tells the role, also where the direction stays.
  sortin.area[shape] = -measures.area;
  if (!keepsDirection(shape)) revseg(sortin.loopFirst[shape], sortin.loopEnd[shape] - 1);
}

void revseg(int first, int last) {
  for (int segment = first; segment <= last; ++segment) newPart.reverseSegment(segment);
  // The order has to turn as well: for 4 to 7, segment 4 changes places with 7, then 5 with 6.
  for (; first < last; ++first, --last) {
    const Entity segment = sortin.segment(first);
    sortin.setSegment(first, sortin.segment(last));
    sortin.setSegment(last, segment);
  }
}

PartShapeMeasures txtmxn(int text, Point at) {
  const TextStyle style = txtcnw.style(text);
  const int count = static_cast<int>(txtcnw.characters(text).size());
  Box box = Box::around(at);
  strmxn(box, at, style.angle, style.height, style.charWidth, count);
  return {0, static_cast<float>(2 * count) * (style.height + style.charWidth), box, box.centre()};
}

}  // namespace dorvinal

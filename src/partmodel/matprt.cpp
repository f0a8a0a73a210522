/*
 * Moves, turns and measures a part held in memory. The transforms send its points through
 * `movePart` and flip the arcs in a second pass if told to. They leave text directions to
 * `turnTexts`, so turning a part with texts takes both. `nwmxmn` works out extents from the
 * segments afresh and stores nothing.
 */
#include "partmodel/matprt.h"

#include "foundation/geometry/boxes.h"

namespace dorvinal {
namespace {

// The sense of an arc is kept in two places, the type of an arc segment and the centre rows of
// polylines, and both have to flip or some arcs of a mirrored part would bulge the wrong way.
void reverseAllArcs(const PartModel& part) {
  for (Geometry& type : part.shapes.geometryType.first(part.shapes.segmentCount())) {
    if (isArc(type)) type = arcType(opposite(senseOf(type)));
  }
  Polylines& polylines = part.items.polylines;
  for (int number = 1; number <= polylines.rowCount(); ++number) {
    const Row row = polylines.row(number);
    if (row.isCentre()) polylines.setRow(number, Row::centre(row.at, opposite(row.sense())));
  }
}

void growByText(Box& box, const Entity& text, const Texts& texts) {
  const TextStyle style = texts.style(text.item);
  const auto length = static_cast<int>(texts.characters(text.item).size());
  linmxn(box, text.begin);
  strmxn(box, text.begin, style.angle, style.height, style.charWidth, length);
}

void growByPath(Box& box, const PointList& path) {
  admxmn(box, path);
  forEachPiece(path, [](const Line&) {}, [&](const Arc& arc) { arcmxn(box, arc); });
}

}  // namespace

void matprt(const Matrix& matrix, bool reverseArcs) {
  movePart(currentPart, [&](Point point) { return mmult(matrix, point); });
  if (reverseArcs) reverseAllArcs(currentPart);

  Texts& texts = currentPart.items.texts;
  // Only the first matrix entry counts for sizes: with 2 there, height 5 becomes 10.
  for (float& height : texts.height.first(texts.textCount)) height *= matrix.xAxis.x;
  for (float& width : texts.charWidth.first(texts.textCount)) width *= matrix.xAxis.x;
}

void transformInPlane(const PartModel& part, const Matrix& matrix, bool reverseArcs) {
  // Points get z = 1 for the product so that the shift in the third column takes effect, and then
  // their own z back: a shift by (10, 5) takes (2, 3, 7) to (12, 8, 7). Measures skip this step
  // because `movePart` supplies their z.
  movePart(
      part, [&](Point point) { return mmult(matrix, point.withZ(1)).withZ(point.z); },
      [&](Point point) { return mmult(matrix, point); });
  if (reverseArcs) reverseAllArcs(part);
}

void matprt2(const Matrix& matrix, bool reverseArcs) { transformInPlane(newPart, matrix, reverseArcs); }

void matprts(const Matrix& matrix, bool reverseArcs) { transformInPlane(thirdPart, matrix, reverseArcs); }

void turnTexts(const PartModel& part, const Matrix& matrix, bool shift) {
  PartShapes& shapes = part.shapes;
  Texts& texts = part.items.texts;
  for (int segment = 1; segment <= shapes.segmentCount(); ++segment) {
    if (shapes.geometryType[segment] != Geometry::Text) continue;
    const int text = shapes.itemIndex[segment];
    const Point direction = mmult(matrix, unitVector(radians(texts.angle[text])));
    const float angle = std::atan2(direction.y, direction.x);
    // `atan2` gives -180 to 180 degrees, and what is not above 0 gains a full turn: -90 becomes
    // 270 and 0 becomes 360.
    texts.angle[text] = degrees(angle > 0 ? angle : angle + twoPi);
    if (!shift) continue;
    for (const int endpoint : {beginOf(segment), endOf(segment)}) {
      shapes.setPoint(endpoint, shapes.point(endpoint) + rightNormal(direction) * texts.height[text]);
    }
  }
}

void rottxt2(const Matrix& matrix, bool shift) { turnTexts(newPart, matrix, shift); }

void rottxts(const Matrix& matrix, bool shift) { turnTexts(thirdPart, matrix, shift); }

Box nwmxmn(int shape, const PartModel& part) {
  const int first = part.shapes.firstSegment[shape];
  const int end = part.shapes.endSegment(shape);
  if (first >= end) return {};

  // Starting from a point of the shape, not from zeros, keeps the origin out of the box.
  Box box = Box::around(part.shapes.point(beginOf(first)));
  for (int number = first; number < end; ++number) {
    const Entity segment = part.shapes.segment(number);
    if (segment.type == Geometry::Text) {
      growByText(box, segment, part.items.texts);
    } else {
      growByPath(box, part.items.path(segment));
    }
  }
  return box;
}

}  // namespace dorvinal

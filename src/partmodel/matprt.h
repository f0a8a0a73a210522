#pragma once

#include "base/box.h"
#include "foundation/geometry/transforms.h"
#include "partmodel/part_model.h"

// Moving, turning and measuring a part in memory.

namespace dorvinal {

/// Replaces every point of a part: the ends of its segments, its arc centres and its polyline rows by
/// `move(point)`, and the centre and the two box corners of each shape by `moveMeasure(point)`. The corners
/// move as points, so a box has to be measured again after a turn. Measures have no z of their own: each
/// shape's centre is given z = 1, and each corner the z that the point before it came back with.
template <class Move, class MoveMeasure>
void movePart(const PartModel& part, const Move& move, const MoveMeasure& moveMeasure) {
  PartShapes& shapes = part.shapes;
  for (int endpoint = 1; endpoint <= endOf(shapes.segmentCount()); ++endpoint) {
    shapes.setPoint(endpoint, move(shapes.point(endpoint)));
  }

  ArcCentres& arcs = part.items.arcs;
  for (int arc = 1; arc <= arcs.arcCount; ++arc) arcs.setCentre(arc, move(arcs.centre(arc)));

  Polylines& polylines = part.items.polylines;
  for (int number = 1; number <= polylines.rowCount(); ++number) {
    const Row row = polylines.row(number);
    polylines.setRow(number, {move(row.at), row.code});
  }

  for (int shape = 1; shape <= shapes.shapeCount; ++shape) {
    const Point centre = moveMeasure(Point{shapes.centreX[shape], shapes.centreY[shape], 1});
    const Point high = moveMeasure(shapes.box[shape].high().withZ(centre.z));
    const Point low = moveMeasure(shapes.box[shape].low().withZ(high.z));
    shapes.centreX[shape] = centre.x;
    shapes.centreY[shape] = centre.y;
    shapes.box[shape] = {high.x, high.y, low.x, low.y};
  }
}

/// The same with one rule for all points.
template <class Move>
void movePart(const PartModel& part, const Move& move) {
  movePart(part, move, move);
}

/// Applies a matrix in space to `currentPart`, and its first entry to the sizes of the texts. A mirror needs
/// `reverseArcs`, which gives every arc the other sense.
void matprt(const Matrix& matrix, bool reverseArcs);
/// Applies a transform of the plane, whose shift is the third column, to a part. Text sizes and z stay.
void transformInPlane(const PartModel& part, const Matrix& matrix, bool reverseArcs);
/// `transformInPlane` on `newPart`.
void matprt2(const Matrix& matrix, bool reverseArcs);
/// `transformInPlane` on `thirdPart`.
void matprts(const Matrix& matrix, bool reverseArcs);

/// Turns the direction of every text of a part by a matrix; angles end up above 0 and at most 360. With
/// `shift` each text also moves by its height to the right of its new direction.
void turnTexts(const PartModel& part, const Matrix& matrix, bool shift);
/// `turnTexts` on `newPart`.
void rottxt2(const Matrix& matrix, bool shift);
/// `turnTexts` on `thirdPart`.
void rottxts(const Matrix& matrix, bool shift);

/// The extents of a shape, with the bulges of its arcs and the rectangles of its texts; zeros without a
/// segment.
Box nwmxmn(int shape, const PartModel& part = newPart);

}  // namespace dorvinal

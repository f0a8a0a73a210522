/*
 * Turns parts in the plane, and reads or moves the geometry of `newPart` from which gratings are
 * measured.
 */
#include "parttext/gratings/turning.h"

#include "foundation/geometry/tolerances.h"
#include "partmodel/marks.h"
#include "partmodel/matprt.h"

namespace dorvinal::gratings {

Matrix clockwiseTurn(float angle) {
  const Point unit = unitVector(angle);
  // The columns are the images of the axes, so a quarter turn takes (1, 0) to (0, -1). The empty
  // third one means no shift.
  return {{unit.x, -unit.y}, {unit.y, unit.x}, {}};
}

void turnPart(const PartModel& part, const Matrix& matrix) {
  transformInPlane(part, matrix, false);
  turnTexts(part, matrix, false);
  // Boxes come last, because those from before the turn no longer fit the shapes.
  for (int shape = 1; shape <= part.shapes.shapeCount; ++shape) part.shapes.box[shape] = nwmxmn(shape, part);
}

Box partExtents() { return sortin.shapeCount > 0 ? sortin.box[outerShape()] : Box{}; }

bool isMarker(int segment) {
  const Geometry type = sortin.geometryType[segment];
  return sortin.lineKind[segment] == LineKind::punch &&
         (type == Geometry::Line || type == Geometry::Polyline);
}

void moveSegment(int segment, Point begin, Point end) {
  sortin.setPoint(beginOf(segment), begin.withZ(sortin.z[beginOf(segment)]));
  sortin.setPoint(endOf(segment), end.withZ(sortin.z[endOf(segment)]));
}

// Zero and negative spacings count as not given too, which keeps them out of divisions.
float spacingOr(float spacing, float standard) { return spacing < tolern.coincidence ? standard : spacing; }

}  // namespace dorvinal::gratings

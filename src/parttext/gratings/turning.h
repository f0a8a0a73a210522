#pragma once

#include "base/box.h"
#include "foundation/geometry/transforms.h"
#include "partmodel/part_model.h"

// A grating is cut with its bearing bars horizontal, so each part is turned before it is measured.

namespace dorvinal::gratings {

/// The clockwise turn about the origin by an angle in radians.
Matrix clockwiseTurn(float angle);
/// Applies a transform of the plane to a part and its texts, and measures all its boxes again.
void turnPart(const PartModel& part, const Matrix& matrix);

/// The box of the outer contour of `newPart`.
Box partExtents();

/// True for a line or polyline of `newPart` that can be an alignment marker, which stands for a cross rod.
bool isMarker(int segment);

/// Moves the two ends of a segment of `newPart` within their planes.
void moveSegment(int segment, Point begin, Point end);

/// A spacing of bars, or the standard one where none is given.
float spacingOr(float spacing, float standard);

}  // namespace dorvinal::gratings

#pragma once

#include "partmodel/part_model.h"

namespace dorvinal {

/// What a shape is to its part. Holes run clockwise and the outer contour counter-clockwise.
enum class ShapeRole { Hole, Outer };

/// Measures the last shape of `newPart` and gives its loop the direction of its role.
void mxarpr(ShapeRole role);

/// Makes the segments `first` to `last` of `newPart` run the other way, each by itself and in their order.
void revseg(int first, int last);

/// The measures of a text of `newPart` that stands at a point: no area, and the outlines of its character
/// cells as the perimeter.
PartShapeMeasures txtmxn(int text, Point at);

}  // namespace dorvinal

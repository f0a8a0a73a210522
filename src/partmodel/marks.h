#pragma once

#include <span>
#include <string_view>

#include "partmodel/part_model.h"

// The shapes that a profile adds to a part: marks go before its holes, a label behind its outer contour.

namespace dorvinal {

/// A shape of one polyline, which counts as its closed loop.
struct Mark {
  PointList path;  ///< With both its ends.
  Attributes attributes;
  PartShapeMeasures measures;
};

/// What a polyline stores of a path: the rows between its ends, if there are any.
inline std::span<const Row> innerRows(const PointList& path) {
  return path.count() > 2 ? std::span(path).subspan(1, path.size() - 2) : std::span<const Row>();
}

/// Makes the marks the first shapes, segments and polylines of a part. When they do not all fit, the part
/// stays as it is and a warning names the `routine`.
bool insertMarks(const PartModel& part, std::span<const Mark> marks, std::string_view routine);

/// The outer contour of `newPart`: its last shape, or the one before an automatic label.
int outerShape();

/// Warns that a routine has left its work undone, since the result does not fit the part.
void reportPartLimits(std::string_view routine);

}  // namespace dorvinal

#pragma once

#include <array>
#include <string_view>

#include "base/codes.h"
#include "base/point_list.h"

// The outline of `newPart` as plain values. It is reshaped here, beside the part, so that the part stays
// whole when the result does not fit its tables.

namespace dorvinal {

/// A segment that carries its own arc centre or polyline rows.
struct DraftSegment {
  PointList path;  ///< With both its ends.
  Geometry type = Geometry::Line;
  Attributes attributes;
  int text = 0;  ///< The number of a text, which stays in the part.
};

/// Segments that follow each other.
using Run = List<DraftSegment>;

/// The segments of a shape.
struct DraftShape {
  std::array<Run, 3> runs;  ///< The open tail before the loop, the loop, and the open tail behind it.
  bool isOuter = false;     ///< The part's outer contour, which has tolerances of its own.
  bool isOutline = false;   ///< False for texts, points and what is only carried along.
};

/// The shapes of a part, in their order.
using Draft = List<DraftShape>;

/// True when a segment of `newPart` is a line without length.
bool point(int segment);
/// True for the line kinds that are not cut, and so never reshaped: extras and sorting paths.
bool isCarriedAlong(int lineKind);

/// The shapes of `newPart`.
Draft draftOfPart();
/// Puts a segment into a slot of `newPart`, with the next free centre or polyline, for which there is room.
void movele(int slot, const DraftSegment& segment);
/// Gives the shapes of `newPart` the segments of their draft. When those do not fit, the part stays as it is
/// and a warning names the `routine`.
void storeDraft(const Draft& draft, std::string_view routine);

}  // namespace dorvinal

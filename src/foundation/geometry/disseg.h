#pragma once

#include <optional>

#include "foundation/geometry/intersections.h"

namespace dorvinal {

/// An offset piece as its neighbour sees it.
struct JointSide {
  Ray tip;                 ///< Its end at the joint and its direction of travel there.
  std::optional<Arc> arc;  ///< The whole piece, unless it is a line.
};

/// How two offset pieces come together.
struct Joint {
  /// An arc takes part, and the pieces themselves meet within the limit. Otherwise their tangents are used.
  bool meets;
  /// How far a straight piece, or a tangent, must grow to reach the meeting point; negative to shrink.
  float extension;
  /// The direction of the first piece at the meeting point.
  Point direction;
};

/// Joins two consecutive offset pieces, neither growing by more than the limit. Tangents that never meet give
/// the fallback as their extension.
Joint disseg(const JointSide& current, const JointSide& next, float limit, float fallback);

/// The direction of travel of an arc at a point of it.
Point tangentAt(const Arc& arc, Point point);

}  // namespace dorvinal

#pragma once

#include <string_view>

#include "base/codes.h"
#include "store/items.h"

// Loading copies of what is already stored elsewhere: the entities of a block, the parts of a part file.

namespace dorvinal {

/// Where a copy goes: it is scaled and turned about `base`, which then comes to lie at `position`.
struct Placement {
  Point position;
  Point turn{1, 0};  ///< The unit vector of the angle.
  float angle = 0;   ///< The same in degrees, for texts.
  Point base;
  float xScale = 1, yScale = 1;

  /// Turned about the origin by an angle in degrees, and moved.
  static Placement at(Point position, float angle) { return {position, unitVector(radians(angle)), angle}; }

  bool mirrors() const { return (xScale < 0 && yScale > 0) || (xScale > 0 && yScale < 0); }
};

/// The place of a point of the original.
Point mapblk(Point point, const Placement& placement);

/// Loads a placed copy of an entity whose item lies in `items`. Texts are turned but keep their size.
void loadCopy(Entity entity, const Items& items, const Placement& placement);

/// Finds a part file as input files are found, and loads all its parts under the placement. `newPart` is
/// overwritten. When there is no such file, `openFailure` is reported with the name behind it.
void loadPartFile(std::string_view name, const Placement& placement, std::string_view openFailure);

}  // namespace dorvinal

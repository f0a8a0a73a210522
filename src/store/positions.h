#pragma once

#include <cstdint>

#include "base/codes.h"
#include "base/table.h"

// For the output type POS the store keeps no entities, only the centres and radii of their arcs.

namespace dorvinal {

/// The items of a position list.
struct Positions {
  static constexpr int capacity = 300000;
  static constexpr int distanceCapacity = 32764;

  Table<float, capacity> x, y;
  Table<std::int16_t, capacity> distanceNumber;  ///< The item's radius in `distances`.
  std::int32_t count;
  Table<float, distanceCapacity> distances;
  std::int32_t distanceCount;
};

extern "C" Positions posit;

/// Empties `posit`.
void clearPositions();
/// Records the centre of an arc, or of a polyline's first arc, and releases the entity's item.
void lodpos(const Entity& entity);
/// The number of the first distance that is nearly this one; it is added when there is none.
int lodstk(float distance);

}  // namespace dorvinal

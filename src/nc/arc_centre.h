#pragma once

#include "base/point.h"

namespace dorvinal {

/// What NC readers multiply millimetres by. It is not quite 1 / 25.4, and stored parts depend on that.
inline constexpr float inchesPerMillimetre = 0.03937F;

/// The centre of an arc that is programmed by its radius word; a negative radius takes the longer way
/// round. Ends that coincide, or lie too far apart for the radius, give the point halfway between them.
Point centreFromRadius(Point start, Point end, float radius, Sense sense);

}  // namespace dorvinal

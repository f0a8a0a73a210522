#pragma once

#include "base/point.h"

namespace dorvinal {

/// The centre of an arc that is programmed by its radius word; a negative radius takes the longer way
/// round. Ends that coincide, or lie too far apart for the radius, give the point halfway between them.
Point centreFromRadius(Point start, Point end, float radius, Sense sense);

/// The way from the start of an arc to its centre, for controls that write I and J without signs. Their arcs
/// stay within a quadrant, so the chord tells the signs.
Point withImpliedSigns(Point distances, Point chord, Sense sense);

}  // namespace dorvinal

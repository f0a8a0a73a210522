#pragma once

#include <string_view>

#include "base/codes.h"
#include "store/items.h"

// The texts that a reader makes up itself, to carry a part's name and data to part output.

namespace dorvinal {

/// The size that goes with the units of the run.
float sizeByUnits(float inchSize, float metricSize);
/// The angle of a text that runs in a direction, from -180 to 180 degrees.
float textAngle(Point direction);

/// Upright characters as wide as they are high. The angle is in degrees.
constexpr TextStyle labelStyle(float size, float angle) { return {size, size, angle, halfPi}; }
/// The same in the usual size: a quarter of an inch.
TextStyle labelStyle(float angle = 0);

/// Loads a label of the usual size at a point of the drawing.
void loadLabel(Point at, std::string_view text, Attributes attributes, float angle = 0);
/// Loads a label that belongs to the whole file, at the start of the first contour that was loaded.
void loadClosingLabel(std::string_view text, Attributes attributes, float angle = 0);

}  // namespace dorvinal

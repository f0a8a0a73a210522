#pragma once

namespace dorvinal {

/// Rounds the corners of `newPart` that turn by an angle between the two limits, in degrees.
void smooth(float tolerance, float otherTolerance, float lowLimit, float highLimit, int features);

}  // namespace dorvinal

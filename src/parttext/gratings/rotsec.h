#pragma once

#include <set>

#include "foundation/geometry/transforms.h"

namespace dorvinal {

/// Turns `thirdPart`, whose lines are the faces of a grating's rods and bars, and gives the point where the
/// centre lines of a cross rod and of a bearing bar meet. An edge stands in for one that is not drawn, with
/// a warning. `newPart` has been turned before.
Point rotsec(const Matrix& matrix);

/// Adds a value to a set unless a neighbour lies within the tolerance of it.
void adrsrc(float value, std::set<float>& values, float tolerance);

}  // namespace dorvinal

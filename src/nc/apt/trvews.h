#pragma once

#include <string_view>

#include "base/point.h"

// A program has two transforms in `views`: a shift as view 1 and a matrix as view 2. The count of the views
// says which of them is in force.

namespace dorvinal::apt {

/// Makes the two views, and puts the shift, which moves nothing yet, in force.
void startTransforms();
/// Carries out a TRACUT statement, given what follows its slash.
void setTransform(std::string_view arguments);

/// The point transformed by a view, whose matrix is read by columns; an unknown id moves nothing.
Point trvews(int id, Point point);
/// The point under the transform in force.
Point transformed(Point point);
/// The offset of the transform in force.
Point transformOffset();

}  // namespace dorvinal::apt

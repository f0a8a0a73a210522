#pragma once

#include "base/point_list.h"

namespace dorvinal {

/// Takes the notches out of a closed outline, whose last row leads back to its first, and loads each as a
/// line from the middle of its mouth to its tip. A notch is a sharp left turn between two short straight
/// edges of similar length.
void cmpnch(PointList& outline);

}  // namespace dorvinal

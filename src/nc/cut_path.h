#pragma once

#include "base/codes.h"
#include "base/point_list.h"

namespace dorvinal {

/// Loads the path of a cutter, which is not empty, as a polyline. Unlike that of a drawing, it keeps its
/// begin as its first row too. False when the store has no room for the rows (reported).
bool loadCutPath(const PointList& path, Attributes attributes);

}  // namespace dorvinal

#pragma once

#include <optional>

#include "base/point_list.h"
#include "readers/common/line_source.h"

namespace dorvinal {

/// Reads `count` points, each from a record of its own, as a path that the polyline store has room for. An
/// unreadable point and a full store are reported: the path is then empty, and its other records are left
/// unread. Nothing at the end of the file.
std::optional<PointList> ldspln(LineSource& lines, int count);

}  // namespace dorvinal

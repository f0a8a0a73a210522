#pragma once

#include <string_view>

#include "base/point.h"
#include "base/status.h"

namespace dorvinal {

/// Draws the panels of a comma-separated grating list, and notes the grating type of each of its blocks in
/// `xmlmat`.
Status rdcsv(std::string_view path);

/// The row of `xmlmat` of the block in which a point of the store lies, once a list has been read.
int materialOfPanelAt(Point point);

/// The value of a length in inches, such as "5 3/4".
float str2vl(std::string_view text);

}  // namespace dorvinal

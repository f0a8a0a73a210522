#pragma once

#include <string_view>

#include "base/point.h"
#include "base/status.h"

namespace dorvinal {

/// Reads the flat patterns of a ply-table report, with their labels, into the entity store.
Status rdbnf(std::string_view path);

/// Moves a label to the x and y proposed for it, and always succeeds. Only hosts call it.
bool chklab(Point& label, Point proposed);

}  // namespace dorvinal

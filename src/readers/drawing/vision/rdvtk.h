#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads the contours that a camera has traced into the entity store, in the coordinates of the table.
Status rdvtk(std::string_view path);

}  // namespace dorvinal

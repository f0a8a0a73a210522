#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads an XYI drawing into the entity store: lines of x, y and a code, up to the end code.
Status rdxyi(std::string_view path);

}  // namespace dorvinal

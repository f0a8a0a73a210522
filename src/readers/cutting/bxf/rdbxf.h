#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads a BXF laser exchange file into the entity store, and switches chaining off for good.
Status rdbxf(std::string_view path);

}  // namespace dorvinal

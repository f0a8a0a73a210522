#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Draws the loaded tool library as a sheet: each tool's outline on a grid, with its id beneath it. It is
/// called like a reader, but opens no file.
Status rdlib(std::string_view path);

}  // namespace dorvinal

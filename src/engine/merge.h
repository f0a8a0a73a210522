#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Rewrites a part file with its parts placed on the grid, or joined with those of the merge target.
Status merfil(std::string_view partFile);
/// Appends the parts of a part file to the merge target, placed as the batch line says.
Status addfil(std::string_view batchLine, std::string_view partFile);

}  // namespace dorvinal

#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads a CGS file of named lines into the entity store; under the code CGSE, its next piece.
Status rdcgs(std::string_view path);

}  // namespace dorvinal

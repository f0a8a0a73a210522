#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads the program of a Gerber cutting table into the entity store; under a multi-part code, its next
/// piece.
Status rdger(std::string_view path);

}  // namespace dorvinal

#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads a DFX drawing into the entity store.
Status rddfx(std::string_view path);

}  // namespace dorvinal

#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads a DC2 drawing into the entity store.
Status rddc2(std::string_view path);

}  // namespace dorvinal

#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads a "ddd" ASCII drawing into the entity store.
Status rdasci(std::string_view path);

}  // namespace dorvinal

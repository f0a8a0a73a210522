#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads an IGES file into the entity store, and sets `CMDL.scaleFactor` from its units.
Status rdigs(std::string_view path);

}  // namespace dorvinal

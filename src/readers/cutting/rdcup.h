#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Draws the suction cups of `cupcom` into the entity store. No file is read, and it always succeeds.
Status rdcup(std::string_view path);

/// The number of the first cup type of that name; 1 when there is none.
int cuppos(std::string_view typeName);

}  // namespace dorvinal

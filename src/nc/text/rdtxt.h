#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads an NC program in the dialect of one cutting, routing or punching machine.
Status rdtxt(std::string_view path);

}  // namespace dorvinal

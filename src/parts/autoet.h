#pragma once

#include <string_view>

namespace dorvinal {

/// Puts the profile's etch marks in front of the shapes of `newPart` and gives their number.
int autoet(std::string_view name);

}  // namespace dorvinal

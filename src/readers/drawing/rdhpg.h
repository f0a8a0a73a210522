#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads an HPGL plot into the entity store: what the pen draws between two lifts becomes one polyline.
Status rdhpg(std::string_view path);

// The parameters of a command, taken off the front of what is left of its record, with the comma behind
// them. One that is missing or empty is 0, and there are no exponents.

/// The next parameter as an integer; it ends at a point.
int hpint(std::string_view& rest);
/// The next parameter as a real.
float hprel(std::string_view& rest);

}  // namespace dorvinal

#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads an ISO G-code cutting program with its labels. Coordinates are taken as written, in any unit. For
/// the type code "ISO" an asterisk ends a line too.
Status rdiso(std::string_view path);

}  // namespace dorvinal

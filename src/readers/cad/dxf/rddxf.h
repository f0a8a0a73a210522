#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads a DXF drawing, in its text form, into the entity store.
Status rddxf(std::string_view path);

}  // namespace dorvinal

#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads a CDL drawing into the entity store. Its punches are drawn with the tools of `toldat`.
Status rdcdl(std::string_view path);

}  // namespace dorvinal

#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads an ORD path into the entity store: lines of points whose arcs are given by centres or by bulges.
Status rdord(std::string_view path);

}  // namespace dorvinal

#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads the parts of an XML nest into the entity store, each with a label and a block id of its own.
Status rdsig(std::string_view path);

}  // namespace dorvinal

#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads an OPT cutting program into the entity store: blocks of one-letter words, then the part's label.
Status rdopt(std::string_view path);

}  // namespace dorvinal

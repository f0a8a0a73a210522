#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Fills the entity store from a file with the reader that `CMDL.inputTypeCode` names. A code that has no
/// reader is reported, and the store stays as it was.
Status readInput(std::string_view path);

}  // namespace dorvinal

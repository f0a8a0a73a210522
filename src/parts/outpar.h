#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Part output, the last step of an import: cuts the nested shapes into parts, each an outer shape with the
/// shapes directly inside it, and writes them to the part file that is named after `inputName`. A failure
/// has been reported.
Status outpar(std::string_view inputName);

}  // namespace dorvinal

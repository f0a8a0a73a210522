#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// Reads an APT cutter-location program. The type code APTL adds heads, tool numbers and a part text to the
/// plain language, and APTE punch hits and marks at the joints of paths.
Status rdapt(std::string_view path);

}  // namespace dorvinal

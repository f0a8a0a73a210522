#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace dorvinal::testing {

/// A line of TOOLMAN.DAT: `toolLine("R2", "7", "R2;RECTANGLE;2;1")`. Only cutting tools need the width.
inline std::string toolLine(std::string_view id, std::string_view numbers, std::string_view description,
                            double width = 0) {
  return join(id, ',', std::to_string(width), ',', numbers, ",0,0,0,Y,N,,,,", description, '\n');
}

}  // namespace dorvinal::testing

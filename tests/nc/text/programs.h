#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "support/tools.h"

namespace dorvinal::testing {

/// A program written on one line, with "|" for each line end.
inline std::string program(std::string_view lines) {
  std::string text = join(lines, '|');
  std::ranges::replace(text, '|', '\n');
  return text;
}

/// Tool 1 is a punch that no program asks for, so that a failed lookup shows.
inline std::string ncToolLibrary() {
  return toolLine("SMALL", "5", "SMALL;ROUND;0.5") + toolLine("PLATE", "7", "PLATE;RECTANGLE;2;4") +
         toolLine("FLAME", "8", "FLAME;TORCH", 0.1) + toolLine("BIT", "9", "BIT;ROUTER", 0.25) +
         toolLine("PEN", "6", "PEN;SCRIBE", 0.1) + toolLine("LASER", "3", "LASER;LASER", 0.1);
}

/// Gives the router bit the number 9 for every material.
inline constexpr std::string_view ncToolDefaults = "*,BIT,9\n";

}  // namespace dorvinal::testing

/*
 * Expands the library's lists of tool numbers into ranges once and scans them in library order, so
 * the lower index wins where ranges overlap.
 */
#include "nc/apt/libptr.h"

#include "base/numbers.h"
#include "foundation/text/tokens.h"
#include "run/messages.h"
#include "tooling/tolint.h"

namespace dorvinal::apt {

ToolNumbers::ToolNumbers() {
  for (int tool = 1; tool <= toldat.count; ++tool) {
    const std::string_view list = toldat.toolNumbers[tool];
    for (int number = 1; number <= numtok(list, ';'); ++number) {
      const std::string_view item = strtok(list, ';', number);
      // The list "3;7-9" gives 3 to 3 and 7 to 9, as a single number is both first and last part.
      ranges_.push_back({inttok(item, '-', 1), inttok(item, '-', numtok(item, '-')), tool});
    }
  }
}

int ToolNumbers::libptr(int number) const {
  constexpr int width = 11;

  for (const auto& [low, high, tool] : ranges_) {
    if (low <= number && number <= high) return tool;
  }
  warn(join(" WARNING: TOOL COLOR: ", intField(number, width), ' ', intField(toldat.count, width)));
  warn("DOES NOT APPEAR IN TOOL LIBRARY");
  return 0;
}

}  // namespace dorvinal::apt

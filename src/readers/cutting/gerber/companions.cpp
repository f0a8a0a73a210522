/*
 * Builds the names of neighbouring files from a cutter file's path, and reads one word out of such
 * a neighbour.
 */
#include "readers/cutting/gerber/companions.h"

#include <algorithm>

#include "base/numbers.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "readers/common/line_source.h"

namespace dorvinal::gerber {
namespace {

// Without a separator, `npos` + 1 wraps to 0, so the whole path is the name.
std::size_t startOfName(std::string_view path) { return path.find_last_of("/\\") + 1; }

}  // namespace

std::string cutFileOf(std::string_view path) {
  constexpr std::size_t mostDigits = 4;
  constexpr std::string_view cutExtension = ".CUT";

  const std::size_t dot = path.rfind('.');
  // A dot in a folder's name does not start an extension.
  const std::size_t stemEnd = dot != path.npos && dot >= startOfName(path) ? dot : path.size();
  std::size_t digits = 0;
  while (digits < std::min(mostDigits, stemEnd) && isDigit(path[stemEnd - digits - 1])) ++digits;

  std::string number(path.substr(stemEnd - digits, digits));
  if (const auto value = parseInt(number)) {
    number = intstr(*value + 1);
    // Zeros restore the old width: "0007" gives "8" and then "0008", while "9999" grows to
    // "10000".
    number.insert(0, digits - std::min(digits, number.size()), '0');
  }
  const std::string_view extension = path.substr(stemEnd);
  // Only an extension of four characters, dot included, becomes ".CUT"; others stay.
  return join(path.substr(0, stemEnd - digits), number,
              extension.size() == cutExtension.size() ? cutExtension : extension);
}

std::string companionToken(std::string_view path) {
  constexpr std::string_view prefix = "FAS";
  constexpr int tokenLine = 6;
  constexpr int tokenWidth = 80;

  auto file = InputFile::open(std::string(path).replace(startOfName(path), prefix.size(), prefix));
  if (!file) return "*";
  LineSource lines(std::move(*file), {});
  return lines.skip(tokenLine) ? std::string(cut(strtok(lines.line(), ' ', 3), tokenWidth)) : "*";
}

}  // namespace dorvinal::gerber

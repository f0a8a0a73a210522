#include "base/text.h"

namespace dorvinal {

int comparePadded(std::string_view a, std::string_view b) {
  const auto byteAt = [](std::string_view text, std::size_t at) -> int {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : ' ';
  };
  for (std::size_t at = 0; at < std::max(a.size(), b.size()); ++at) {
    if (const int difference = byteAt(a, at) - byteAt(b, at); difference != 0) return difference;
  }
  return 0;
}

std::string padded(std::string_view text, int width) {
  std::string field(cut(text, width));
  field.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return field;
}

}  // namespace dorvinal

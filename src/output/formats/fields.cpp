#include "output/formats/fields.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "foundation/text/text.h"

namespace dorvinal::output {

std::string rightJustified(std::string_view text, int width) {
  std::string field(std::max(width - static_cast<int>(text.size()), 0), ' ');
  return field += text;
}

std::string wideInt(int value, int width) { return rightJustified(intstr(value), width); }

std::string wideReal(float value, int width, int decimals) {
  if (!std::isfinite(value)) return realField(value, width, decimals);
  constexpr int widestFloat = 41;  // with its sign and point
  const std::string field = realField(value, widestFloat + decimals, decimals);
  std::string_view number = stripped(field);
  if (number.starts_with('-') && number.find_first_not_of("-0.") == number.npos) number.remove_prefix(1);
  return rightJustified(number, width);
}

}  // namespace dorvinal::output

/*
 * Turns numbers into text and pads them with blanks on the left, without cutting those that are
 * too long.
 */
#include "output/formats/fields.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "foundation/text/text.h"

namespace dorvinal::output {

std::string rightJustified(std::string_view text, int width) {
  // As an int the difference can go below 0, and max then gives no blanks.
  std::string field(std::max(width - static_cast<int>(text.size()), 0), ' ');
  return field += text;
}

std::string wideInt(int value, int width) { return rightJustified(intstr(value), width); }

std::string wideReal(float value, int width, int decimals) {
  if (!std::isfinite(value)) return realField(value, width, decimals);
  return rightJustified(decimalText(value, decimals), width);
}

}  // namespace dorvinal::output

/*
 * Gathers an entity's extended data into one text of the form `A=5,C=x` in the shared `extdcm`.
 * `clear` comes before each entity, then `beginItem` and `addValue` for one application after
 * another; `append` does the writing, and `dropItem` takes an item back.
 */
#include "readers/cad/dxf/extended_data.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "store/drawing_tables.h"

namespace dorvinal::dxf {
namespace {

constexpr int textWidth = decltype(extdcm.text)::width;
constexpr std::string_view numericPrefix = "TVS_";
constexpr float smallestNumber = 0.001F;

}  // namespace

void ExtendedDataWriter::clear() {
  std::fill_n(extdcm.text.characters, fresh_ ? textWidth : written_, ' ');
  extdcm.length = written_ = 0;
  fresh_ = numeric_ = hasValue_ = false;
}

void ExtendedDataWriter::beginItem(std::string_view application) {
  // A dropped item leaves `hasValue_` set, so A=5, a dropped item and C=x give `A=5,,C=x`.
  if (hasValue_) append(",");
  itemStart_ = extdcm.length;
  numeric_ = application.starts_with(numericPrefix);
  hasValue_ = false;
  append(trimmed(application));
  append("=");
}

void ExtendedDataWriter::addValue(std::string_view value) {
  hasValue_ = true;
  if (!numeric_) return append(trimmed(value));
  const float number = reltok(value, ',', 1);
  // Tested by size: 0.0005 and -0.0005 both drop the item, 0.002 stays.
  if (std::abs(number) < smallestNumber) return dropItem();
  append(relstr(number));
}

void ExtendedDataWriter::append(std::string_view text) {
  // What does not fit is cut off without a report, so the length never passes the width.
  text = cut(text, textWidth - extdcm.length);
  std::ranges::copy(text, extdcm.text.characters + extdcm.length);
  extdcm.length += static_cast<int>(text.size());
  written_ = std::max(written_, extdcm.length);
}

/// The comma before the item stays, so the text may hold an empty item.
void ExtendedDataWriter::dropItem() {
  char* const text = extdcm.text.characters;
  std::fill(text + itemStart_, text + extdcm.length, ' ');
  if (itemStart_ < textWidth) text[itemStart_] = '\0';
  extdcm.length = itemStart_;
  numeric_ = false;
}

}  // namespace dorvinal::dxf

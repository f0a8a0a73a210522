#include "parttext/batch_fields.h"

#include <algorithm>

#include "run/settings.h"

namespace dorvinal::parttext {
namespace {

constexpr int lineWidth = decltype(Settings::batchLine)::width;

}  // namespace

bool BatchFields::mirrored() const { return contains("YyMm", field(Mirror).initial()); }

Field BatchFields::span(int first, int end) const {
  // A missing field begins behind the end of the line, so the span takes in a blank of the padding.
  const int lastColumn = std::min(firstColumn(end) - 1, lineWidth);
  return Field(padded(line_, lastColumn)).from(firstColumn(first));
}

void BatchFields::replaceLast(std::string_view text) {
  replaceLastKeepingColumns(text);
  layout_ = line_;
}

void BatchFields::replaceLastKeepingColumns(std::string_view text) {
  line_ = joined(line_.first(line_.findLast(",")), text).first(lineWidth).trim();
}

}  // namespace dorvinal::parttext

#include "foundation/text/string_pool.h"

#include "base/numbers.h"
#include "run/messages.h"

namespace dorvinal {

StringPool<50000, 600000> comstr;

namespace {

/// The host is not told of a full pool; only the log and the warning flag show it.
void logExceeded(std::string_view text, int limit) {
  logLine(join(text, intField(limit, 12)));
  setWarningFlag();
}

}  // namespace

int str2ps(std::string_view text) {
  text = trimmed(text);
  const Place place = comstr.find(text);
  if (place.found) return comstr.order[place.position];

  if (lens(text) > comstr.room()) logExceeded("WARNING: EXCEEDED CHARACTER STACK:", comstr.chars.capacity);
  if (!comstr.isFull()) return comstr.insert(place.position, text);
  logExceeded("WARNING: EXCEEDED STRING STACK:", comstr.order.capacity);
  return 0;
}

std::string_view ps2str(int id, int width) {
  const std::string_view text = comstr.text(id);
  return text.substr(text.size() - cut(text, width).size());
}

int sbnsrc(std::string_view key) {
  const Place place = comstr.find(key);
  return place.found ? place.position : -place.position;
}

Place bnsrc(std::string_view key, std::span<const std::int32_t> ids, int low, int high) {
  return bisect(low, high, [&](int at) { return comparePadded(key, ps2str(ids[at - 1])); });
}

}  // namespace dorvinal

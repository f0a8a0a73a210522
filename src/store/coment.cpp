/*
 * Keeps the keys and values of comments in two packed pools and finds a key by a linear search. An
 * entry runs from its own start to the start of the next, so the start behind the last entry must
 * be kept right as well. `storeComment` and `getcom` both go through `compos`, so even a lookup
 * can add an entry.
 */
#include "store/coment.h"

#include <algorithm>
#include <utility>

#include "base/numbers.h"
#include "run/messages.h"

namespace dorvinal {

Comments coment;

namespace {

bool reportedFull = false;

std::string_view entryOf(const Comments::Pool& pool, const Comments::Starts& starts, int entry) {
  const auto characters = pool.slice(starts[entry], starts[entry + 1] - starts[entry]);
  return {characters.data(), characters.size()};
}

std::string_view keyOf(int entry) { return entryOf(coment.keyPool, coment.keyStart, entry); }
std::string_view valueOf(int entry) { return entryOf(coment.valuePool, coment.valueStart, entry); }

std::size_t roomIn(const Comments::Starts& starts) {
  // In an empty pool the next free place is 1, which leaves 32765 - 1 = 32764 characters.
  return static_cast<std::size_t>(Comments::Pool::capacity + 1 - starts[coment.count + 1]);
}

/// Moves the later values to make the place of this one fit.
void replaceValue(int entry, std::string_view value) {
  const int length = static_cast<int>(value.size());
  const int later = coment.valueStart[entry + 1];
  const int laterLength = coment.valueStart[coment.count + 1] - later;
  // Six characters in place of the four at 1 to 4 give 1 + 6 - 5 = 2, so the later values move up
  // by 2. They must move before the new value is copied, or it would overwrite them.
  const int growth = coment.valueStart[entry] + length - later;
  if (growth != 0 && laterLength > 0) {
    std::char_traits<char>::move(coment.valuePool.slice(later + growth, laterLength).data(),
                                 coment.valuePool.slice(later, laterLength).data(), laterLength);
  }
  for (std::int16_t& start : coment.valueStart.slice(entry + 1, coment.count + 1 - entry))
    start = toShort(start + growth);
  std::ranges::copy(value, coment.valuePool.slice(coment.valueStart[entry], length).begin());
}

}  // namespace

void clearComments() {
  coment.count = 0;
  coment.keyStart[1] = coment.valueStart[1] = 1;
  reportedFull = false;
}

std::optional<int> compos(std::string_view key) {
  for (int entry = 1; entry <= coment.count; ++entry) {
    if (keyOf(entry) == key) return entry;
  }
  // Makes an empty table usable even if `clearComments` has not run.
  if (coment.count == 0) coment.keyStart[1] = coment.valueStart[1] = 1;
  if (coment.count == Comments::capacity || key.size() > roomIn(coment.keyStart)) return std::nullopt;

  const int entry = ++coment.count;
  const int length = static_cast<int>(key.size());
  std::ranges::copy(key, coment.keyPool.slice(coment.keyStart[entry], length).begin());
  coment.keyStart[entry + 1] = toShort(coment.keyStart[entry] + length);
  coment.valueStart[entry + 1] = coment.valueStart[entry];
  return entry;
}

void storeComment(std::string_view key, std::string_view value) {
  const int countBefore = coment.count;
  const auto entry = compos(key);
  // The characters of the old value count as room, because the new one takes their place.
  if (entry && value.size() <= valueOf(*entry).size() + roomIn(coment.valueStart))
    return replaceValue(*entry, value);

  // Drops a key that was added just now; an older key keeps its old value.
  coment.count = countBefore;
  if (!std::exchange(reportedFull, true)) warn("WARNING:NEXCOM: COMMENT TABLE IS FULL");
}

std::string_view getcom(std::string_view key) {
  key = trimmed(key);
  const int countBefore = coment.count;
  const auto entry = compos(key);
  if (!entry) return {};
  // The lookup has added the key by now, so a second request finds it and stays silent.
  if (*entry > countBefore && !key.empty()) note(join("WARNING: GETCOM NOT IN TABLE:", key));
  return valueOf(*entry);
}

}  // namespace dorvinal

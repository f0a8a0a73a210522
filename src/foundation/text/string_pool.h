#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "base/table.h"
#include "base/text.h"
#include "foundation/tables/searches.h"
#include "foundation/text/text.h"

namespace dorvinal {

/// Texts stored once each and known by their numbers, which count from 1 in the order of arrival.
/// Position 1 only marks the empty start, so the first character stands at position 2.
template <int Strings, int Characters>
struct StringPool {
  static constexpr int maxCount = Strings - 1;

  Table<std::int32_t, Strings, 0> ends;  ///< The position of each string's last character.
  Table<std::int32_t, Strings> order;    ///< The numbers in the order of their texts.
  Table<char, Characters, 2> chars;
  std::int32_t count;
  std::int32_t top;  ///< The last position in use.

  void clear() { count = 0, top = ends[0] = 1; }

  bool isFull() const { return count >= maxCount; }
  int room() const { return Characters - top; }

  /// The text of a number; empty for one that was never given out.
  std::string_view text(int id) const {
    if (id < 1 || id > count) return {};
    const auto characters = chars.slice(ends[id - 1] + 1, ends[id] - ends[id - 1]);
    return {characters.data(), characters.size()};
  }

  /// The place of a text in `order`, or the place at which it belongs.
  Place find(std::string_view key) const {
    key = trimmed(key);
    return bisect(1, count, [&](int place) { return strequ(key, text(order[place])); });
  }

  /// Stores as much of a new text as there is room for, in a pool that is not full; gives its number.
  int insert(int place, std::string_view newText) {
    if (count == 0) clear();
    newText = cut(newText, room());
    std::ranges::copy(newText, chars.slice(top + 1, static_cast<int>(newText.size())).begin());
    top += static_cast<int>(newText.size());
    ends[++count] = top;
    const auto shifted = order.slice(place, count - place + 1);
    std::shift_right(shifted.begin(), shifted.end(), 1);
    return shifted.front() = count;
  }
};

/// The names that the tables of a run refer to. `INIT_DV` empties it.
extern "C" StringPool<50000, 600000> comstr;

/// The number of a text, trimmed, which is stored if it is new; 0 when the pool is full (reported).
int str2ps(std::string_view text);
/// The text of a number, or its last characters when it is wider than `width`; empty for no such number.
std::string_view ps2str(int id, int width = std::numeric_limits<int>::max());

/// The place of a text in the order of `comstr`, or minus the place at which it belongs.
int sbnsrc(std::string_view key);
/// Searches the positions `low` to `high` of a list of pool numbers that is sorted by their texts.
Place bnsrc(std::string_view key, std::span<const std::int32_t> ids, int low, int high);

}  // namespace dorvinal

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/text.h"

// Positions and the entries of index lists count from 1. Which of several equal entries a search meets
// decides how shapes chain, so the halving must stay exactly as it is.

namespace dorvinal {

/// Where a key is or, when it was not found, the position before which it belongs.
struct Place {
  int position;
  bool found;
};

/// The one binary search: `order(position)` is below, at or above 0 as the key is against that entry.
template <class Order>
constexpr Place bisect(int low, int high, Order&& order) {
  while (high >= low) {
    const int middle = (low + high) / 2;
    const auto result = order(middle);
    if (result == 0) return {middle, true};
    if (result < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return {low, false};
}

/// Searches ascending integers.
Place ibnsrc(int key, std::span<const std::int32_t> values);
/// The same as `ibnsrc`.
Place ibnsr(int key, std::span<const std::int32_t> values);
/// Searches integers that ascend in magnitude.
Place ibsrc(int key, std::span<const std::int32_t> values);
/// Searches integers through the index list that puts them in order.
Place inbnsrc(int key, std::span<const std::int32_t> values, std::span<const std::int32_t> index);
/// The position of the first ascending value above x.
int rbnsrc(float x, std::span<const float> values);

/// Searches ascending texts, compared as padded with blanks.
template <class Texts>
Place binsrc(std::string_view key, const Texts& table) {
  return bisect(1, static_cast<int>(table.size()), [&](int at) { return comparePadded(key, table[at - 1]); });
}

/// Searches texts through the index list that puts them in order.
template <class Texts>
Place cbnsrc(std::string_view key, const Texts& table, std::span<const std::int16_t> index) {
  return bisect(1, static_cast<int>(index.size()),
                [&](int at) { return comparePadded(key, table[index[at - 1] - 1]); });
}

/// The last position of an index list, from `start` towards `limit`, of the run of values that equal the
/// key within the tolerance. The value at `start` is taken to be one of them.
int getbnd(int start, int limit, std::span<const std::int32_t> index, std::span<const float> values,
           float key, float tolerance);

/// The first interval between two ascending values that holds x; 0 for none.
int after(float x, std::span<const float> values);

}  // namespace dorvinal

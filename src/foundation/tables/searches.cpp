#include "foundation/tables/searches.h"

#include <algorithm>
#include <cmath>
#include <compare>

namespace dorvinal {
namespace {

int countOf(const auto& range) { return static_cast<int>(range.size()); }

}  // namespace

Place ibnsrc(int key, std::span<const std::int32_t> values) {
  return bisect(1, countOf(values), [&](int at) { return key <=> values[at - 1]; });
}

Place ibnsr(int key, std::span<const std::int32_t> values) { return ibnsrc(key, values); }

Place ibsrc(int key, std::span<const std::int32_t> values) {
  return bisect(1, countOf(values), [&](int at) { return key - std::abs(std::int64_t{values[at - 1]}); });
}

Place inbnsrc(int key, std::span<const std::int32_t> values, std::span<const std::int32_t> index) {
  return bisect(1, countOf(index), [&](int at) { return key <=> values[index[at - 1] - 1]; });
}

int rbnsrc(float x, std::span<const float> values) {
  return bisect(1, countOf(values), [&](int at) { return x < values[at - 1] ? -1 : 1; }).position;
}

int getbnd(int start, int limit, std::span<const std::int32_t> index, std::span<const float> values,
           float key, float tolerance) {
  // Distances are counted from `start`, so that one search serves both directions.
  const int direction = limit < start ? -1 : 1;
  const int reach = std::abs(limit - start);
  const auto matches = [&](int steps) {
    return tolerance >= std::abs(values[index[start + direction * steps - 1] - 1] - key);
  };

  int equal = 0;
  int unequal = 0;
  for (int stride = 2; equal < reach; stride *= 2) {
    unequal = std::min(reach, equal + stride);
    if (!matches(unequal)) break;
    equal = unequal;
  }
  while (unequal - equal > 1) {
    const int middle = unequal - (unequal - equal + 1) / 2;
    (matches(middle) ? equal : unequal) = middle;
  }
  return start + direction * equal;
}

int after(float x, std::span<const float> values) {
  const auto holdsX = [x](float low, float high) { return low <= x && x <= high; };
  const auto found = std::ranges::adjacent_find(values, holdsX);
  return found == values.end() ? 0 : static_cast<int>(found - values.begin()) + 1;
}

}  // namespace dorvinal

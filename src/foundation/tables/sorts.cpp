#include "foundation/tables/sorts.h"

#include <functional>

namespace dorvinal {

void shsort(std::span<float> values) { shellSort(values, std::less()); }

void insort(std::span<const std::int32_t> keys, std::span<std::int32_t> index) {
  shellSort(index, [&](int a, int b) { return keys[a - 1] < keys[b - 1]; });
}

void sortbl(std::span<const float> keys, std::span<std::int32_t> rank, std::span<std::int32_t> index) {
  // The keys travel with their numbers, which spares the sort a lookup for every comparison.
  struct Entry {
    float key;
    std::int32_t number;
  };
  std::vector<Entry> entries;
  entries.reserve(keys.size());
  for (std::int32_t number = 0; const float key : keys) entries.push_back({key, ++number});

  shellSort(std::span(entries), [](Entry a, Entry b) { return a.key > b.key; });

  for (std::int32_t position = 0; const Entry entry : entries) {
    index[position] = entry.number;
    rank[entry.number - 1] = ++position;
  }
}

void swapi(std::int32_t& a, std::int32_t& b) { std::swap(a, b); }

void swapi2(std::int16_t& a, std::int16_t& b) { std::swap(a, b); }

void swaprl(float& a, float& b) { std::swap(a, b); }

}  // namespace dorvinal

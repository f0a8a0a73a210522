#include "foundation/tables/sorts.h"

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <numeric>

namespace dorvinal {
namespace {

using Numbers = std::span<std::int32_t>;

void rankBy(Numbers index, Numbers rank) {
  for (std::int32_t position = 0; const std::int32_t number : index) rank[number - 1] = ++position;
}

/// A number that rises as the real falls.
std::uint32_t descendingCode(float key) {
  constexpr std::uint32_t allButSign = 0x7FFFFFFF;
  const auto bits = std::bit_cast<std::uint32_t>(key);
  return bits > allButSign ? bits : bits ^ allButSign;
}

/// Orders entries by one byte of their keys' codes, and keeps the order of those that share it.
void deal(std::span<const float> keys, int byte, Numbers from, Numbers to) {
  const auto digit = [byte](float key) { return static_cast<std::uint8_t>(descendingCode(key) >> 8 * byte); };
  std::array<int, 256> next{};
  for (const float key : keys) ++next[digit(key)];
  std::exclusive_scan(next.begin(), next.end(), next.begin(), 0);
  for (const std::int32_t number : from) to[next[digit(keys[number - 1])]++] = number;
}

}  // namespace

void shsort(std::span<float> values) {
  shellSort(values, std::less(), [](float value) { return std::isnan(value); });
}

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

  shellSort(
      std::span(entries), [](Entry a, Entry b) { return a.key > b.key; },
      [](Entry entry) { return std::isnan(entry.key); });
  std::ranges::transform(entries, index.begin(), &Entry::number);
  rankBy(index.first(keys.size()), rank);
}

void radixSort(std::span<const float> keys, std::span<std::int32_t> rank, std::span<std::int32_t> index) {
  std::iota(index.begin(), index.end(), 1);
  for (const int byte : {0, 2}) {
    deal(keys, byte, index, rank);
    deal(keys, byte + 1, rank, index);
  }
  rankBy(index, rank);
}

void swapi(std::int32_t& a, std::int32_t& b) { std::swap(a, b); }

void swapi2(std::int16_t& a, std::int16_t& b) { std::swap(a, b); }

void swaprl(float& a, float& b) { std::swap(a, b); }

}  // namespace dorvinal

#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "base/text.h"

// The order in which Shell's sort leaves equal keys can decide how shapes chain, so no library sort may take
// its place. The entries of index lists count from 1.

namespace dorvinal {

/// A stable sort of the stretches between the items that compare with nothing, which stay in place.
template <class T, class Before, class ComparesWithNothing>
void sortBetweenWalls(std::span<T> items, Before before, ComparesWithNothing isWall) {
  for (auto from = items.begin(); from != items.end();) {
    const auto wall = std::find_if(from, items.end(), isWall);
    std::stable_sort(from, wall, before);
    from = wall == items.end() ? wall : wall + 1;
  }
}

/// Shell's sort with the gaps n/2, n/4 and so on. For each gap it is a stable sort of the items that lie
/// that far apart. Insertion does that best, but is quadratic on unlucky counts; a pass that has moved too
/// much is therefore finished by merging, which gives the same order. An item that compares with nothing,
/// such as a NaN key, is a wall that insertion moves nothing across, so merging sorts between the walls.
template <class T, class Before, class ComparesWithNothing = bool (*)(const T&)>
void shellSort(
    std::span<T> items, Before before, ComparesWithNothing isWall = [](const T&) { return false; }) {
  const auto insertionPass = [&](std::size_t gap) {
    std::size_t moves = 0;
    for (std::size_t next = gap; next < items.size(); ++next) {
      const T item = items[next];
      std::size_t hole = next;
      for (; hole >= gap && before(item, items[hole - gap]); hole -= gap, ++moves)
        items[hole] = items[hole - gap];
      items[hole] = item;
      if (moves > 12 * items.size()) return false;
    }
    return true;
  };
  const auto mergingPass = [&](std::size_t gap) {
    std::vector<T> strand;
    for (std::size_t first = 0; first < gap; ++first) {
      strand.clear();
      for (std::size_t at = first; at < items.size(); at += gap) strand.push_back(items[at]);
      sortBetweenWalls(std::span(strand), before, isWall);
      for (std::size_t k = 0; k < strand.size(); ++k) items[first + k * gap] = strand[k];
    }
  };
  for (std::size_t gap = items.size() / 2; gap > 0; gap /= 2) {
    if (!insertionPass(gap)) mergingPass(gap);
  }
}

/// Sorts reals into ascending order.
void shsort(std::span<float> values);
/// Orders an index list so that its integer keys ascend.
void insort(std::span<const std::int32_t> keys, std::span<std::int32_t> index);
/// Fills `index` with the entries by descending key, and `rank` with each entry's position there.
void sortbl(std::span<const float> keys, std::span<std::int32_t> rank, std::span<std::int32_t> index);
/// The same many times faster, for keys without NaN, where the order of equal keys is of no account.
void radixSort(std::span<const float> keys, std::span<std::int32_t> rank, std::span<std::int32_t> index);

/// Orders an index list so that its texts ascend, compared as padded with blanks.
template <class Texts>
void crsort(const Texts& table, std::span<std::int16_t> index) {
  shellSort(index, [&](int a, int b) { return comparePadded(table[a - 1], table[b - 1]) < 0; });
}

/// Exchanges two integers.
void swapi(std::int32_t& a, std::int32_t& b);
/// Exchanges two short integers.
void swapi2(std::int16_t& a, std::int16_t& b);
/// Exchanges two reals.
void swaprl(float& a, float& b);

}  // namespace dorvinal

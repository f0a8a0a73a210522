#pragma once

#include <cstddef>
#include <span>

namespace dorvinal {

/// Throws std::out_of_range. A bad index is a defect of ours, never the fault of an input: whoever fills
/// a table checks its room first. The batch driver turns it into a failed entry, so the host survives.
[[noreturn]] void indexOutOfRange(std::ptrdiff_t index, std::ptrdiff_t first, std::ptrdiff_t last);

/// A fixed table of a record, laid out as a plain array. It is indexed from 1, as the numbers in part
/// files are, and checks its index in every build.
template <class T, int N, int First = 1>
struct Table {
  static constexpr int capacity = N;

  T entries[N];

  constexpr T& operator[](int index) { return entries[offsetOf(index)]; }
  constexpr const T& operator[](int index) const { return entries[offsetOf(index)]; }

  /// `count` entries from index `from` on.
  constexpr std::span<T> slice(int from, int count) { return sliceOf(entries, from, count); }
  constexpr std::span<const T> slice(int from, int count) const { return sliceOf(entries, from, count); }
  constexpr std::span<T> first(int count) { return slice(First, count); }
  constexpr std::span<const T> first(int count) const { return slice(First, count); }

 private:
  static constexpr unsigned offsetOf(int index) {
    const unsigned offset = static_cast<unsigned>(index) - First;
    if (offset >= N) indexOutOfRange(index, First, First + N - 1);
    return offset;
  }

  template <class Entry>
  static constexpr std::span<Entry> sliceOf(Entry* all, int from, int count) {
    if (count <= 0) return {};
    const unsigned offset = offsetOf(from);
    if (offset + count > N) indexOutOfRange(std::ptrdiff_t{from} + count - 1, First, First + N - 1);
    return {all + offset, static_cast<std::size_t>(count)};
  }
};

}  // namespace dorvinal

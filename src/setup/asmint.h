#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/status.h"
#include "base/table.h"
#include "base/text.h"

namespace dorvinal {

/// How each part is to be marked, from the assembly file or the part-mark file. Texts are numbers of the
/// string pool. Fields that only hosts read are named after their columns in the assembly file.
struct AssemblyTable {
  static constexpr int capacity = 60000;
  template <class T>
  using PerPart = Table<T, capacity>;

  PerPart<std::int32_t> firstText;
  PerPart<std::int32_t> markCode;
  PerPart<std::int32_t> partKey;  ///< The part's name in upper case.
  PerPart<std::int32_t> keyCopy;
  PerPart<std::int32_t> fourthText;
  PerPart<std::int16_t> quantity;
  PerPart<Text<4>> markFlags;
  PerPart<float> angle;  ///< In degrees; 720 more for a mirrored part.
  PerPart<float> value15, value16;
  PerPart<std::int16_t> length17;
  PerPart<std::int32_t> sortIndex;  ///< The record numbers; `sort` orders them by `partKey`.
  PerPart<std::int16_t> value18;
  PerPart<std::int32_t> text22;
  std::int32_t count;

  /// Orders `sortIndex`, as `find` needs it.
  void sort();
  /// The number of a record with this key.
  std::optional<int> find(int key) const;
};

extern "C" AssemblyTable casm;

// Both readers report a failure but leave the warning flag, and the sorting, to their caller.

/// Reads the assembly file into `casm`.
Status asmint(std::string_view path);
/// Reads the part-mark file into `casm`, of which it fills only keys and mark codes.
Status prtint(std::string_view path);

}  // namespace dorvinal

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/table.h"

// NC programs carry their settings in comments such as (WIDTH=48.0). A comment without a key is kept under
// the empty key, which so always holds the latest plain comment.

namespace dorvinal {

/// The comments of the program that is being read. Keys and values are packed without separators.
struct Comments {
  static constexpr int capacity = 255;
  using Pool = Table<char, 32764>;
  using Starts = Table<std::int16_t, capacity + 1>;  ///< Of each entry, and behind them the next free place.

  Pool keyPool, valuePool;
  Starts keyStart, valueStart;
  std::int32_t count;
};

extern "C" Comments coment;

/// Empties `coment` for a new input file.
void clearComments();

/// The entry of a key, which is added with an empty value when it is new; nothing when it does not fit.
std::optional<int> compos(std::string_view key);

/// Gives a key a value. One that does not fit is left out, with one warning for the file.
void storeComment(std::string_view key, std::string_view value);

/// The value of a key, which lasts until the next comment is stored. A missing key reads as empty, and is
/// mentioned the first time that it is asked for.
std::string_view getcom(std::string_view key);

}  // namespace dorvinal

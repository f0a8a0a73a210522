#pragma once

#include <cstdint>
#include <string_view>

#include "base/table.h"
#include "base/text.h"

namespace dorvinal {

/// The attribute strings of an IGES drawing, back to back. They stay for the naming of its parts.
struct AttributeStrings {
  static constexpr int capacity = 15000;

  Table<std::int32_t, capacity> start, end;  ///< In the pool; `end` is one past the last character.
  Table<std::int32_t, capacity> key;         ///< Minus the directory sequence number of the string's note.
  Text<262112> pool;
  std::int32_t count;

  void clear() { count = 0, start[1] = 1; }
};

extern "C" AttributeStrings atribs;

/// Appends an attribute string. A full table or pool is reported.
void pakstr(std::string_view text, int key);

/// The characters of an attribute string.
inline std::string_view upkstr(int number) {
  return columns(atribs.pool, atribs.start[number], atribs.end[number] - 1);
}

}  // namespace dorvinal

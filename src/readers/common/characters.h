#pragma once

#include <algorithm>
#include <string_view>

#include "base/text.h"

namespace dorvinal {

/// True for the characters of an integer: the signs and the digits.
constexpr bool isint(char c) { return c == '+' || c == '-' || isDigit(c); }
/// True for those of a real without an exponent.
constexpr bool isrel(char c) { return c == '.' || isint(c); }

/// True when a record begins with a keyword given in capitals, or with the same all in lower case.
constexpr bool opensWithKeyword(std::string_view record, std::string_view keyword) {
  const auto isLowerCaseOf = [](char c, char given) {
    return c == (given >= 'A' && given <= 'Z' ? given - 'A' + 'a' : given);
  };
  return record.starts_with(keyword) ||
         std::ranges::equal(record.substr(0, keyword.size()), keyword, isLowerCaseOf);
}

}  // namespace dorvinal

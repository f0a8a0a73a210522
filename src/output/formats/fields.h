#pragma once

#include <string>
#include <string_view>

// Numbers in columns. A field grows to hold its number: a reader that splits at separators can still use the
// file, which it could not with a row of asterisks.

namespace dorvinal::output {

/// The text right-justified in at least `width` columns.
std::string rightJustified(std::string_view text, int width);
/// An integer in at least `width` columns.
std::string wideInt(int value, int width);
/// A real with exactly `decimals` decimals in at least `width` columns; never a negative zero.
std::string wideReal(float value, int width, int decimals);

/// Puts fields side by side. One that is full gets a blank in front, to keep it from the value before it.
template <class... Fields>
std::string sideBySide(const Fields&... fields) {
  std::string line;
  const auto add = [&](std::string_view field) {
    if (!line.empty() && !line.ends_with(' ') && !field.starts_with(' ')) line += ' ';
    line += field;
  };
  (add(fields), ...);
  return line;
}

/// The texts with a separator between each two.
template <class First, class... Rest>
std::string separated(char separator, const First& first, const Rest&... rest) {
  std::string line(first);
  (((line += separator) += rest), ...);
  return line;
}

}  // namespace dorvinal::output

#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Numbers as the files of this trade hold them. Nothing here looks at the host's locale.

namespace dorvinal {

/// The value without its fraction. One beyond the range gives the nearest end, and NaN gives 0.
constexpr int truncated(double value) {
  using Limits = std::numeric_limits<int>;
  if (value >= Limits::max()) return Limits::max();
  if (value <= Limits::min()) return Limits::min();
  return value == value ? static_cast<int>(value) : 0;
}

/// The nearest integer, halves away from zero, within the same bounds.
constexpr int rounded(double value) { return truncated(value < 0 ? value - 0.5 : value + 0.5); }

/// The low 16 bits, as the records store small numbers.
constexpr std::int16_t toShort(int value) { return static_cast<std::int16_t>(value); }

/// A real with exactly `decimals` decimals, at most 60, and always a point. What rounds to 0 has no sign.
std::string decimalText(double value, int decimals);

// Fixed-column fields. A number is right-justified; one that does not fit gives a field of asterisks.

/// An integer in `width` columns, with leading zeros up to `minDigits` digits.
std::string intField(int value, int width, int minDigits = 1);
/// A real in `width` columns with exactly `decimals` decimals. The zero before the point of a value
/// below 1 is left out only when it does not fit.
std::string realField(double value, int width, int decimals);
/// A real as messages show it: 12 columns with 4 decimals.
inline std::string messageField(double value) {
  constexpr int width = 12, decimals = 4;
  return realField(value, width, decimals);
}

/// Reads a fixed-column integer: blanks are ignored anywhere, so a blank field is 0. Nothing when any
/// other character but a leading sign stands among the digits, or the value is out of range.
std::optional<int> readIntField(std::string_view field);

/// Reads a fixed-column real in the same way. Without a point, the last `decimals` digits are the
/// fraction. The exponent begins with E, D or just its sign. `Real` is float or double.
template <class Real = float>
std::optional<Real> readRealField(std::string_view field, int decimals = 0);

/// Reads a text that is one real and nothing else: a sign, digits with or without a point, and an
/// exponent introduced by E or D in either case. Nothing for a value beyond the range of `Real`.
template <class Real = float>
std::optional<Real> parseReal(std::string_view text);

/// Reads a text that is one integer and nothing else.
std::optional<int> parseInt(std::string_view text);

}  // namespace dorvinal

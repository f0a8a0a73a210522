#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace dorvinal {

/// The characters that pad a text and do not count at its end.
constexpr bool isPadding(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\0'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// The text without the padding at its end.
constexpr std::string_view trimmed(std::string_view text) {
  if (!std::is_constant_evaluated()) {
    // Fixed fields are mostly blanks or NULs, eight of which are passed at once: of all bytes only those
    // two have no bit outside 0x20.
    constexpr std::size_t word = sizeof(std::uint64_t);
    constexpr std::uint64_t notBlankOrNul = 0xDFDF'DFDF'DFDF'DFDFU;
    for (std::uint64_t bytes = 0; text.size() >= word; text.remove_suffix(word)) {
      std::memcpy(&bytes, text.data() + text.size() - word, word);
      if ((bytes & notBlankOrNul) != 0) break;
    }
  }
  while (!text.empty() && isPadding(text.back())) text.remove_suffix(1);
  return text;
}

/// The text without the padding at either end.
constexpr std::string_view stripped(std::string_view text) {
  while (!text.empty() && isPadding(text.front())) text.remove_prefix(1);
  return trimmed(text);
}

/// The length of a text without its padding.
constexpr int lens(std::string_view text) { return static_cast<int>(trimmed(text).size()); }
constexpr bool isBlank(std::string_view text) { return trimmed(text).empty(); }

/// At most the first `width` characters.
constexpr std::string_view cut(std::string_view text, int width) {
  return text.substr(0, static_cast<std::size_t>(std::max(width, 0)));
}

/// Columns `first` to `last`, counted from 1, as far as the text has them.
constexpr std::string_view columns(std::string_view text, int first, int last) {
  text = cut(text, last);
  return text.substr(cut(text, std::max(first, 1) - 1).size());
}

/// The text from column `first` on.
constexpr std::string_view columnsFrom(std::string_view text, int first) {
  return columns(text, first, static_cast<int>(text.size()));
}

/// The character in a column, counted from 1; a blank outside the text.
constexpr char column(std::string_view text, int number) {
  return number >= 1 && static_cast<std::size_t>(number) <= text.size() ? text[number - 1] : ' ';
}

constexpr bool contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
constexpr bool contains(std::string_view text, char c) { return text.find(c) != text.npos; }

/// The column in which `part` first occurs; 0 when it does not.
constexpr int columnOf(std::string_view text, std::string_view part) {
  return static_cast<int>(text.find(part) + 1);
}

/// Equality of two texts of which the shorter is taken as padded with blanks.
constexpr bool equalPadded(std::string_view a, std::string_view b) {
  if (a.size() < b.size()) std::swap(a, b);
  return a.starts_with(b) && a.find_first_not_of(' ', b.size()) == a.npos;
}

/// The order of two texts, the shorter padded with blanks: below, at or above 0.
int comparePadded(std::string_view a, std::string_view b);

/// True when the text, padded with blanks, equals one of the candidates.
constexpr bool isAnyOf(std::string_view text, std::initializer_list<std::string_view> candidates) {
  for (const std::string_view candidate : candidates) {
    if (equalPadded(text, candidate)) return true;
  }
  return false;
}

/// The text cut or padded with blanks to exactly `width` characters.
std::string padded(std::string_view text, int width);

/// The pieces one after the other: texts of any kind and single characters.
template <class... Pieces>
std::string join(const Pieces&... pieces) {
  std::string text;
  ((text += pieces), ...);
  return text;
}

/// A text field of a record: exactly N characters, padded with blanks, with no NUL behind them.
/// It converts to a view of all N; `trimmed` gives the text itself.
template <int N>
struct Text {
  static constexpr int width = N;

  char characters[N];

  Text() = default;
  constexpr explicit Text(std::string_view text) { *this = text; }

  /// Stores the text, cut or padded. The text may be a view of this field.
  constexpr Text& operator=(std::string_view text) {
    text = cut(text, N);
    if (!text.empty()) std::char_traits<char>::move(characters, text.data(), text.size());
    std::fill(characters + text.size(), characters + N, ' ');
    return *this;
  }

  constexpr std::string_view view() const { return {characters, N}; }
  constexpr operator std::string_view() const { return view(); }
  constexpr std::string_view trimmed() const { return dorvinal::trimmed(view()); }
  constexpr bool isBlank() const { return trimmed().empty(); }

  constexpr bool operator==(std::string_view other) const { return equalPadded(view(), other); }
  constexpr bool operator==(const Text& other) const { return view() == other.view(); }
};

}  // namespace dorvinal

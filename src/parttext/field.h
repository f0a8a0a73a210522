#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/text.h"
#include "foundation/text/tokens.h"

namespace dorvinal::parttext {

/// The width of assembly, quantity and rotation, and of most loose tokens.
inline constexpr int narrowWidth = 40;
/// The width of a material.
inline constexpr int materialWidth = 240;
/// The width of a label, a name and a list line.
inline constexpr int fullWidth = 512;

/// A piece of a label or of a list line. It enters the line at its own length, blanks included, and one
/// that is missing is a single blank: programs that read the part list count on that.
class Field {
 public:
  Field() = default;
  Field(std::string text) : text_(std::move(text)) {}
  Field(std::string_view text) : text_(text) {}
  Field(const char* text) : text_(text) {}
  Field(const Token& token) : text_(token.text.empty() && token.length == 1 ? " " : token.text) {}

  operator std::string_view() const { return text_; }
  int length() const { return static_cast<int>(text_.size()); }
  bool isBlank() const { return dorvinal::isBlank(text_); }
  /// The first character; a blank when there is none.
  char initial() const { return column(text_, 1); }
  /// The last character; a blank when there is none.
  char final() const { return column(text_, length()); }
  bool beginsWith(std::string_view start) const { return text_.starts_with(start); }
  /// The column in which `part` first occurs; 0 when it does not.
  int find(std::string_view part) const { return columnOf(text_, part); }
  /// The column in which `part` last occurs; 0 when it does not.
  int findLast(std::string_view part) const;
  bool holds(std::string_view part) const { return contains(text_, part); }
  /// Whether a flag is set. Only a blank and an upper-case "N" mean no.
  bool meansYes() const { return initial() != ' ' && initial() != 'N'; }
  /// The value as an integer; 0 when it is none.
  int integer() const { return Token{text_}.integer(); }
  /// The value as a real; 0 when it is none.
  float real() const { return Token{text_}.real(); }

  /// The number of tokens.
  int count(char separator) const { return numtok(text_, separator); }
  /// A token, counted from 1.
  Field token(char separator, int number) const { return strtok(text_, separator, number); }
  Field lastToken(char separator) const { return token(separator, count(separator)); }
  /// A token between blanks.
  Field word(int number) const { return token(' ', number); }

  /// This field or, when it is blank, the other.
  Field orElse(const Field& other) const { return isBlank() ? other : *this; }
  /// At most the first `count` characters.
  Field first(int count) const { return cut(text_, count); }
  /// At most the last `count` characters.
  Field last(int count) const { return from(length() - count + 1); }
  /// The characters from a column on.
  Field from(int firstColumn) const { return columnsFrom(text_, firstColumn); }
  /// Without `count` characters from a column on.
  Field without(int firstColumn, int count = 1) const;
  /// Without the blanks at its end, so a blank field becomes empty.
  Field trim() const { return trimmed(text_); }
  Field upper() const;
  /// With each of the characters replaced, except in the blanks at its end.
  Field replace(std::string_view characters, char by) const;
  /// With the character in one column replaced; column 0 changes nothing.
  Field replaceAt(int number, char by) const;

 private:
  std::string text_ = " ";
};

/// The pieces one after the other.
template <class... Pieces>
Field joined(const Pieces&... pieces) {
  return join(pieces...);
}

/// The pieces with commas between them. Nothing is quoted, so a comma inside a piece shifts the columns.
template <class... Pieces>
std::string commaList(std::string_view first, const Pieces&... rest) {
  return join(first, join(',', rest)...);
}

/// A field that cuts what it is given to a width.
template <int Width>
struct Bounded : Field {
  Bounded& operator=(const Field& value) {
    Field::operator=(value.first(Width));
    return *this;
  }
};

/// The name with "_" for the characters that a file name should not hold: "*", "." and "?".
Field fixnam(const Field& name);
/// The text with one character replaced by another.
Field repstr(const Field& text, char old, char by);

}  // namespace dorvinal::parttext

#pragma once

#include <string>
#include <string_view>

#include "base/point.h"
#include "foundation/text/tokens.h"
#include "readers/common/line_source.h"

namespace dorvinal::apt {

/// Values separated by commas, numbered from 1. One that is missing or unreadable is 0.
struct Values {
  std::string_view text;

  /// The values of a text up to its first closing parenthesis.
  static Values enclosed(std::string_view text) { return {text.substr(0, text.find(')'))}; }

  int count() const { return numtok(text, ','); }
  Token operator[](int number) const { return strtok(text, ',', number); }
  /// True when a value is this word.
  bool is(int number, std::string_view word) const { return (*this)[number].text == word; }
  float real(int number) const { return (*this)[number].real(); }
  /// Three values in a row.
  Point point(int first = 1) const { return {real(first), real(first + 1), real(first + 2)}; }
};

/// A statement, "WORD/value,value,...", as views of its text.
struct Statement {
  explicit Statement(std::string_view whole);

  /// A piece between two slashes; the word is the first.
  std::string_view piece(int number) const { return strtok(text, '/', number); }

  std::string_view text;
  std::string_view word;
  Values arguments;  ///< All that follows the first slash.
};

/// Reads one statement, in upper case, from the records that a closing "$" joins. Blanks remain only in
/// comments, printed texts and the part number. False at the end of the file and after a read error.
bool redapt(LineSource& records, std::string& statement);

}  // namespace dorvinal::apt

#pragma once

#include <string_view>
#include <vector>

// Lines of fields separated by one character. Quotes do not protect a separator, and a token that is
// missing or unreadable is empty or 0 without a word. A token is a view of its line.

namespace dorvinal {

/// The columns of a token in its line, counted from 1; `last` is below `first` when it is empty.
struct TokenColumns {
  int first, last;
};

/// A field without its padding and without one pair of enclosing double quotes.
struct Token {
  std::string_view text;
  /// The length that callers measure with: 1 for a missing or empty field, which reads as one blank, 0
  /// for two quotes and -1 for a lone one.
  int length = 1;

  operator std::string_view() const { return text; }

  /// The first 20 characters as an integer, blanks ignored.
  int integer() const;
  /// A real if the token has a point or an exponent letter, else its integer.
  float real() const;
};

// Tokens by number, from 1. With a blank as the separator, any run of blanks, tabs and NULs separates.

/// The columns of a token.
TokenColumns postok(std::string_view line, char separator, int number);
/// The text of a token.
Token strtok(std::string_view line, char separator, int number);
/// A token as an integer.
int inttok(std::string_view line, char separator, int number);
/// A token as a real.
float reltok(std::string_view line, char separator, int number);
/// One more than the number of separators in the trimmed line; here every single blank counts.
int numtok(std::string_view line, char separator);

/// A line split once, for callers that take many of its tokens; they are those of `strtok`.
class Fields {
 public:
  explicit Fields(std::string_view line, char separator = ',');

  Token operator[](int number) const;
  int integer(int number) const { return (*this)[number].integer(); }
  float real(int number) const { return (*this)[number].real(); }

 private:
  std::string_view line_;
  std::vector<TokenColumns> columns_;
};

/// A place in a line that is read from left to right. Here a blank separates like any other character.
struct TokenCursor {
  std::string_view line;  ///< Up to the last column that takes part.
  char separator = ',';
  int position = 1;  ///< The column at which the next token starts.

  bool atEnd() const { return position > static_cast<int>(line.size()); }
};

/// The columns of the token at the cursor, which moves past it.
TokenColumns advtok(TokenCursor& cursor);
/// The next token as text.
Token nextok(TokenCursor& cursor);
/// The next token as an integer.
int nexint(TokenCursor& cursor);
/// The next token as a real, read in double precision and then rounded.
float nexrel(TokenCursor& cursor);

}  // namespace dorvinal

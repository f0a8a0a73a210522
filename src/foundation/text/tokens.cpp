#include "foundation/text/tokens.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"

namespace dorvinal {
namespace {

constexpr int integerColumns = 20;

constexpr bool isGap(char c) { return c == ' ' || c == '\t' || c == '\0'; }

Token tokenAt(std::string_view line, TokenColumns place) {
  if (place.last < place.first) return {};
  if (column(line, place.first) == '"' && column(line, place.last) == '"') ++place.first, --place.last;
  return {columns(line, place.first, place.last), place.last - place.first + 1};
}

template <class Real>
float numberOf(const Token& token) {
  const auto isRealMark = [](char c) { return c == '.' || c == 'E' || c == 'e' || c == 'D' || c == 'd'; };
  if (std::ranges::none_of(token.text, isRealMark)) return static_cast<float>(token.integer());

  std::string_view number = stripped(token.text);
  const auto endsNumber = [](char c) { return isGap(c) || c == ',' || c == '/'; };
  number = {number.begin(), std::ranges::find_if(number, endsNumber)};
  // A repeat count, as in "2*1.5", is passed over.
  const std::size_t digits = std::ranges::find_if_not(number, isDigit) - number.begin();
  if (digits > 0 && number.substr(digits).starts_with('*')) number.remove_prefix(digits + 1);

  const Real value = parseReal<Real>(number).value_or(0);
  return std::abs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : 0;
}

/// The next run of characters between gaps.
TokenColumns nextWord(TokenCursor& cursor) {
  while (!cursor.atEnd() && isGap(column(cursor.line, cursor.position))) ++cursor.position;
  const int first = cursor.position;
  while (!cursor.atEnd() && !isGap(column(cursor.line, cursor.position))) ++cursor.position;
  return {first, cursor.position - 1};
}

TokenColumns nextNumbered(TokenCursor& cursor) {
  return cursor.separator == ' ' ? nextWord(cursor) : advtok(cursor);
}

}  // namespace

int Token::integer() const { return readIntField(cut(text, integerColumns)).value_or(0); }

float Token::real() const { return numberOf<float>(*this); }

TokenColumns postok(std::string_view line, char separator, int number) {
  TokenCursor cursor{trimmed(line), separator};
  if (number < 1) return {1, 0};
  for (; number > 1 && !cursor.atEnd(); --number) nextNumbered(cursor);
  return nextNumbered(cursor);
}

Token strtok(std::string_view line, char separator, int number) {
  return tokenAt(line, postok(line, separator, number));
}

int inttok(std::string_view line, char separator, int number) {
  return strtok(line, separator, number).integer();
}

float reltok(std::string_view line, char separator, int number) {
  return strtok(line, separator, number).real();
}

int numtok(std::string_view line, char separator) {
  return 1 + static_cast<int>(std::ranges::count(trimmed(line), separator));
}

Fields::Fields(std::string_view line, char separator) : line_(trimmed(line)) {
  columns_.reserve(static_cast<std::size_t>(numtok(line_, separator)));
  for (TokenCursor cursor{line_, separator}; !cursor.atEnd();) columns_.push_back(nextNumbered(cursor));
}

Token Fields::operator[](int number) const {
  return number >= 1 && number <= std::ssize(columns_) ? tokenAt(line_, columns_[number - 1]) : Token{};
}

TokenColumns advtok(TokenCursor& cursor) {
  int first = cursor.position = std::max(cursor.position, 1);
  if (cursor.atEnd()) return {first, first - 2};

  std::string_view piece = columnsFrom(cursor.line, first);
  piece = piece.substr(0, piece.find(cursor.separator));
  cursor.position += static_cast<int>(piece.size()) + 1;

  const int last = first + lens(piece) - 1;
  while (first < last && isGap(column(cursor.line, first))) ++first;
  return {first, last};
}

Token nextok(TokenCursor& cursor) { return tokenAt(cursor.line, advtok(cursor)); }

int nexint(TokenCursor& cursor) { return nextok(cursor).integer(); }

float nexrel(TokenCursor& cursor) { return numberOf<double>(nextok(cursor)); }

}  // namespace dorvinal

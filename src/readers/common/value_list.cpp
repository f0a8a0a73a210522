/*
 * Takes numbers and texts one after another from the front of `rest_`, a view that shrinks with
 * each value and is refilled from the line source, if there is one, when it runs out. A value is
 * first sought by `reachValue`, which passes the separator, and then cut out as a word or a quoted
 * text. The first fault sticks, because `reachValue` refuses to go on after it.
 */
#include "readers/common/value_list.h"

#include <utility>

#include "base/numbers.h"
#include "base/text.h"
#include "foundation/text/tokens.h"

namespace dorvinal {

float ValueList::real() { return number(parseReal<float>); }

int ValueList::integer() { return number(parseInt); }

std::string ValueList::text() {
  if (!reachValue()) return {};
  return rest_.starts_with('"') || rest_.starts_with('\'') ? takeQuoted() : std::string(takeWord());
}

// Braced parts are evaluated from left to right, which makes the first value x and the second y.
// Arguments of an ordinary call have no such order.
Point ValueList::xy() { return {real(), real()}; }

Point ValueList::xyz() { return {real(), real(), real()}; }

void ValueList::skipIntegers(int count) {
  for (; count > 0; --count) integer();
}

/// Moves to the next character that is not blank, on a later line if need be.
bool ValueList::skipBlanks() {
  while (true) {
    while (!rest_.empty() && isPadding(rest_.front())) rest_.remove_prefix(1);
    if (!rest_.empty()) return true;
    if (lines_ == nullptr || !lines_->next()) break;
    rest_ = lines_->line();
  }
  fault_ = lines_ != nullptr && lines_->failed() ? Fault::Unreadable : Fault::RanOut;
  return false;
}

/// Passes the separator behind the previous value.
bool ValueList::reachValue() {
  if (fault_ != Fault::None || !skipBlanks()) return false;
  // No separator is due before the first value, so ",5" gives 0 and then 5. Later one comma is
  // passed at a time, so "1,,3" gives 1, 0 and 3.
  if (!std::exchange(started_, true) || !rest_.starts_with(',')) return true;
  rest_.remove_prefix(1);
  return skipBlanks();
}

std::string_view ValueList::takeWord() {
  std::size_t size = 0;
  while (size < rest_.size() && rest_[size] != ',' && !isPadding(rest_[size])) ++size;
  const std::string_view word = rest_.substr(0, size);
  rest_.remove_prefix(size);
  return word;
}

std::string ValueList::takeQuoted() {
  const char quote = rest_.front();
  std::string text;
  while (true) {
    const std::size_t closing = rest_.find(quote, 1);
    if (closing == std::string_view::npos) {
      // A quoted text must close on its own line; the next line is not fetched for it.
      fault_ = Fault::RanOut;
      return {};
    }
    text += rest_.substr(1, closing - 1);
    rest_.remove_prefix(closing + 1);
    // A quote right behind the closing one is kept as text and also opens the next round, so
    // "a""b" gives a"b.
    if (!rest_.starts_with(quote)) return text;
    text += quote;
  }
}

template <class Number>
Number ValueList::number(std::optional<Number> (*parse)(std::string_view)) {
  if (!reachValue()) return 0;
  const std::string_view word = takeWord();
  if (word.empty()) return 0;
  const std::optional<Number> value = parse(word);
  if (!value) fault_ = Fault::Unreadable;
  return value.value_or(0);
}

Point pointInWords(std::string_view line, int firstWord) {
  return {reltok(line, ' ', firstWord), reltok(line, ' ', firstWord + 1)};
}

}  // namespace dorvinal

/*
 * Walks a cursor over the comma-separated text of one entity. A read moves the cursor on, so the
 * calls must follow the order in which the entity type lists its parameters.
 */
#include "readers/cad/iges/parameters.h"

#include <algorithm>
#include <cstdint>

namespace dorvinal::iges {

Parameters::Parameters(const Entry& entry, std::string& text) : entry_(entry), text_(text), cursor_{text} {
  skip(1);
}

// Braces evaluate their items from left to right, so the first real becomes x and the second y.
Point Parameters::xy(float z) { return {real(), real(), z}; }

Point Parameters::xyz() { return {real(), real(), real()}; }

void Parameters::skip(int count) {
  for (; count > 0; --count) advtok(cursor_);
}

std::optional<int> Parameters::count(int least, int most) {
  constexpr std::int64_t mostPerRecord = 64;
  const int number = integer();
  // A parameter takes at least one of a record's 64 columns, so an entity of 2 records cannot
  // announce more than 128. The limit also keeps a damaged count from claiming huge amounts of
  // memory.
  if (number >= least && number <= most && number <= mostPerRecord * entry_.lineCount) return number;
  reportInvalid(entry_);
  return std::nullopt;
}

std::optional<List<int>> Parameters::countedIntegers(int more) {
  const std::optional<int> number = count();
  if (!number) return std::nullopt;
  List<int> integers(static_cast<std::size_t>(*number) + static_cast<std::size_t>(more));
  for (int& value : integers) value = integer();
  return integers;
}

std::string_view Parameters::nextxt() {
  TokenCursor toMark{cursor_.line, 'H', cursor_.position};
  const int length = nexint(toMark);
  cursor_.position = toMark.position;
  return takeText(cut(rest(), length));
}

void Parameters::markEnd() {
  if (!text_.empty()) text_.back() = '\xFF';
}

std::string_view Parameters::noteText(int length) {
  std::string_view text = rest();
  if (text.empty()) return text;
  if (contains(text, 'H') && inttok(text, 'H', 1) == length) return nextxt();
  // In "4HPLATE" with an announced length of 5 the counts disagree; the character behind it, the
  // mark of markEnd, is dropped, and the last 5 that remain give "PLATE".
  text = text.substr(0, std::min(text.rfind(';'), text.size() - 1));
  text.remove_prefix(text.size() - cut(text, length).size());
  return takeText(text);
}

/// Moves on past a piece of the parameters and the separator behind it.
std::string_view Parameters::takeText(std::string_view text) {
  cursor_.position = static_cast<int>(text.data() + text.size() - cursor_.line.data()) + 1;
  skip(1);
  return text;
}

}  // namespace dorvinal::iges

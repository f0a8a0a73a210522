/*
 * Splits lines into keys and values, and keeps the items of a block in a list that is searched by
 * key. A search gives a position from 1, or 0 for a key that is absent, and 0 leads on to an empty
 * value, so callers can ask by key without testing first. The technology lists are kept free of
 * repeats in the same plain way, by a search before each addition.
 */
#include "readers/cutting/bxf/items.h"

#include <algorithm>

#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "readers/common/value_list.h"
#include "run/messages.h"

namespace dorvinal::bxf {
namespace {

constexpr int textWidth = 256;
constexpr int numberWidth = 40;

// A key that the reader asks for must be listed here, or `push` drops its item and the lookup
// finds an empty value.
bool isEverRead(std::string_view key) {
  return isAnyOf(key, {"PTB", "ID", "SET", "TECHID", "CLOSED", "P1", "P2", "REF1", "REF2", "DIMREF", "TYPE",
                       "CEN", "RAD", "A1", "A2"});
}

}  // namespace

Item twotok(std::string_view line) {
  const TokenColumns key = postok(line, ' ', 1);
  if (key.last < key.first) return {};
  return {upcstr(cut(strtok(line, ' ', 1), textWidth)),
          std::string(cut(columnsFrom(line, key.last + 2), textWidth))};
}

void ValueStack::push(const Item& item) {
  // Of several items with one key the first is kept.
  if (isEverRead(item.key) && stkpos(item.key) == 0) items_.push_back(item);
}

int ValueStack::stkpos(std::string_view key) const {
  const auto found = std::ranges::find(items_, key, &Item::key);
  return found == items_.end() ? 0 : static_cast<int>(found - items_.begin()) + 1;
}

std::string_view ValueStack::strstk(int number) const {
  // The view points into the stored item, so it must not be used once the list is cleared.
  return number == 0 ? std::string_view() : items_[number - 1].value;
}

int ValueStack::intstk(int number) const { return inttok(cut(strstk(number), numberWidth), ' ', 1); }

float ValueStack::relstk(int number) const { return reltok(cut(strstk(number), numberWidth), ' ', 1); }

Point ValueStack::point(std::string_view key) const { return pointInWords(text(key)); }

void addstk(List<int>& list, int identifier) {
  constexpr int capacity = 10;

  // Testing for a repeat first means that a full list warns only about identifiers it does not
  // hold.
  if (instk(identifier, list)) return;
  if (list.count() >= capacity) return warn("RDBXF: TECHNOLOGY LIST LIMITS HAVE BEEN EXCEEDED");
  list.push_back(identifier);
}

bool instk(int identifier, std::span<const int> list) {
  return std::ranges::find(list, identifier) != list.end();
}

}  // namespace dorvinal::bxf

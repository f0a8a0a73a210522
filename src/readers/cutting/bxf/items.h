#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/list.h"
#include "base/point.h"

// The lines of a BXF file are items: a key, a blank and a value.

namespace dorvinal::bxf {

/// One line.
struct Item {
  std::string key;  ///< In upper case; empty for a blank line.
  std::string value;

  /// True for the line that ends a block.
  bool closes() const { return key.starts_with('}'); }
  /// True for a line whose value is a block.
  bool opens() const { return value.starts_with('{'); }
};

/// Splits a line without tabs. Only one blank belongs to the separator; further ones begin the value.
Item twotok(std::string_view line);

/// The items of an open block, numbered from 1. It takes only the keys that are ever asked for, and each of
/// them once, so it cannot fill up. The number 0 stands for an absent item, whose value is empty.
class ValueStack {
 public:
  /// Takes an item unless its key is of no use or already there.
  void push(const Item& item);
  void clear() { items_.clear(); }

  /// The number of the item with a key.
  int stkpos(std::string_view key) const;
  /// The value of an item.
  std::string_view strstk(int number) const;
  /// Its first word as an integer.
  int intstk(int number) const;
  /// Its first word as a real.
  float relstk(int number) const;

  // The same by key.

  std::string_view text(std::string_view key) const { return strstk(stkpos(key)); }
  int integer(std::string_view key) const { return intstk(stkpos(key)); }
  float real(std::string_view key) const { return relstk(stkpos(key)); }
  /// The first two words of a value as x and y.
  Point point(std::string_view key) const;

 private:
  List<Item> items_;
};

/// Adds an identifier to a list of technologies that does not hold it yet. A full list warns.
void addstk(List<int>& list, int identifier);
/// True when the list holds the identifier.
bool instk(int identifier, std::span<const int> list);

}  // namespace dorvinal::bxf

#pragma once

#include <string_view>

namespace dorvinal::dxf {

/// Builds the text of `extdcm` from the extended-data groups of one entity after another.
class ExtendedDataWriter {
 public:
  /// Empties the text for the next entity.
  void clear();
  /// Begins the item of an application.
  void beginItem(std::string_view application);
  /// Adds to the item's value. Our own applications carry numbers, and leave out an item that is 0.
  void addValue(std::string_view value);

 private:
  void append(std::string_view text);
  void dropItem();

  bool fresh_ = true;  // what another file left in the text is still there
  int written_ = 0;    // characters to blank, kept here because the loaders may reset the length
  int itemStart_ = 0;
  bool numeric_ = false;
  bool hasValue_ = false;
};

}  // namespace dorvinal::dxf

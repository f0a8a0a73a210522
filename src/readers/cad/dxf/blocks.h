#pragma once

#include <string_view>

#include "readers/cad/dxf/groups.h"

namespace dorvinal::dxf {

/// Keeps the block definitions of one file in `blocks` and the store, and loads them where they are inserted.
class BlockTable {
 public:
  /// At a BLOCK: what is loaded from now on belongs to it.
  void define(std::string_view name, const Groups& block);
  /// At an ENDBLK.
  void endDefinition();
  /// True inside a definition for which the table has no room.
  bool discarding() const { return discarding_; }

  /// At an INSERT. `lines` gives the line number for the report of an unknown block.
  void insert(std::string_view name, const Groups& insert, const LineSource& lines) const;

 private:
  NameIndex names_;
  bool discarding_ = false;
};

/// Loads the part file that was made from the drawing of an external reference.
void dxfref(std::string_view drawing);

}  // namespace dorvinal::dxf

#pragma once

#include <span>
#include <string_view>

#include "base/list.h"

namespace dorvinal {

/// The extras of the store, grouped by the shape that they belong to.
class ExtrasByShape {
 public:
  ExtrasByShape();

  /// The entries of one shape in their order; shape 0 has those outside every part.
  std::span<const int> of(int shape) const;

 private:
  List<int> entries_;
};

/// Packs entries of `extra` into `thirdPart` as its one shape; false, and no shape, when there are none.
bool pakext(std::span<const int> entries, int shapeMark, std::string_view name);

}  // namespace dorvinal

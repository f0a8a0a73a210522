#pragma once

#include <cstddef>
#include <string_view>

#include "run/messages.h"

namespace dorvinal::iges {

/// The room left in one of the reader's tables.
class Room {
 public:
  /// `complaint` is the warning that names the table.
  constexpr Room(std::size_t capacity, std::string_view complaint) : left_(capacity), complaint_(complaint) {}

  /// Claims some places. Without enough it warns, and the table counts as full from then on.
  [[nodiscard]] bool take(std::size_t places = 1) {
    const bool fits = places <= left_;
    left_ = fits ? left_ - places : 0;
    if (!fits) warn(complaint_);
    return fits;
  }
  /// Returns places that were claimed.
  void giveBack(std::size_t places) { left_ += places; }

 private:
  std::size_t left_;
  std::string_view complaint_;
};

}  // namespace dorvinal::iges

#pragma once

#include <compare>

namespace dorvinal {

/// A moment in local time.
struct DateTime {
  int year, month, day;
  int hour, minute, second, millisecond;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

DateTime now();

}  // namespace dorvinal

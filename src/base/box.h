#pragma once

#include <algorithm>

#include "base/point.h"

namespace dorvinal {

/// An upright rectangle, its sides in the order in which part files store them.
struct Box {
  float xmax, ymax, xmin, ymin;

  static constexpr Box around(Point p) { return {p.x, p.y, p.x, p.y}; }
  static constexpr Box around(Point a, Point b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.x, b.x), std::min(a.y, b.y)};
  }

  constexpr float width() const { return xmax - xmin; }
  constexpr float height() const { return ymax - ymin; }
  constexpr Point low() const { return {xmin, ymin}; }
  constexpr Point high() const { return {xmax, ymax}; }
  constexpr Point centre() const { return midpoint(low(), high()); }
  /// False when a side is not a number: such a box may reach what the box around it does not.
  constexpr bool holdsNumbers() const { return xmax == xmax && ymax == ymax && xmin == xmin && ymin == ymin; }

  constexpr Box grown(float margin) const {
    return {xmax + margin, ymax + margin, xmin - margin, ymin - margin};
  }
  constexpr Box united(const Box& other) const {
    return {std::max(xmax, other.xmax), std::max(ymax, other.ymax), std::min(xmin, other.xmin),
            std::min(ymin, other.ymin)};
  }

  friend constexpr bool operator==(const Box&, const Box&) = default;
};

}  // namespace dorvinal

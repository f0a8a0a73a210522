#pragma once

#include <algorithm>
#include <vector>

#include "support/dxf.h"
#include "support/part_file.h"

namespace dorvinal::testing {

/// A plate with straight sides and round holes, which knows where its material is without the library.
struct Plate {
  struct Hole {
    double x, y, radius;
  };

  std::vector<Dxf::Vertex> corners;
  std::vector<Hole> holes;

  Dxf drawing() const {
    Dxf dxf;
    dxf.polyline(corners);
    for (const Hole& hole : holes) dxf.circle(hole.x, hole.y, hole.radius);
    return dxf;
  }

  bool holds(double x, double y) const {
    bool inside = false;
    for (Dxf::Vertex from = corners.back(); const Dxf::Vertex& to : corners) {
      if ((from.y > y) != (to.y > y) && x < from.x + (y - from.y) / (to.y - from.y) * (to.x - from.x))
        inside = !inside;
      from = to;
    }
    return inside &&
           std::ranges::none_of(holes, [&](Hole h) { return std::hypot(x - h.x, y - h.y) < h.radius; });
  }

  /// True when material lies under the whole rectangle that a closed polyline of four corners draws.
  bool holds(const tvs::Segment& rectangle) const {
    constexpr int cells = 100;
    const tvs::Xyz o = rectangle.begin, a = rectangle.rows.at(0), b = rectangle.rows.at(2);
    for (int cell = 0; cell < cells * cells; ++cell) {
      const int row = cell / cells;
      const double u = (cell % cells + 0.5) / cells, v = (row + 0.5) / cells;
      if (!holds(o.x + u * (a.x - o.x) + v * (b.x - o.x), o.y + u * (a.y - o.y) + v * (b.y - o.y)))
        return false;
    }
    return true;
  }
};

/// Plates whose middle, or the middle of a side, or a corner, is no place for a label or a mark.
inline std::vector<Plate> awkwardPlates() {
  const std::vector<Dxf::Vertex> sheet{{0, 0}, {20, 0}, {20, 12}, {0, 12}};
  return {{sheet, {{10, 6, 3.5}}},
          {sheet, {{2, 2, 1.2}, {18, 2, 1.2}, {18, 10, 1.2}, {2, 10, 1.2}, {10, 6, 1}}},
          {sheet, {{10.5, 10.5, 1}, {18, 5.5, 1}, {9.5, 1.5, 1}, {2, 6.5, 1}}},
          {{{0, 0}, {20, 0}, {20, 4}, {4, 4}, {4, 16}, {0, 16}}, {}},
          {{{0, 0}, {20, 0}, {20, 12}, {16, 12}, {16, 4}, {4, 4}, {4, 12}, {0, 12}}, {{10, 2, 1}}},
          {{{0, 0}, {7, 0}, {27, 20}, {20, 20}, {0, 1}}, {}}};
}

}  // namespace dorvinal::testing

#pragma once

#include <utility>
#include <vector>

#include "base/point.h"

// The stages of an import as the plainest loops that give their results, with no index and no shortcut.
// The fast ones must agree with them on every tie.

namespace dorvinal::testing::plain {

/// The begin points of all slots as they should be once the seams of the circles have been moved.
std::vector<Point> seams();

/// The entries of each shape of the store.
std::vector<std::vector<int>> chains();

/// The first position of a shape's closed loop and the one behind it.
std::pair<int, int> loop(int shape);

/// The fathers of the shapes and the extras, from index 1 on, and the order of the shapes.
struct Nesting {
  std::vector<int> fathers, extraFathers, order;
};

/// Nests the measured shapes of a drawing that has an outline, no internal line kinds and no polyline arcs.
Nesting nesting();

}  // namespace dorvinal::testing::plain

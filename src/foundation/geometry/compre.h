#pragma once

#include <span>

#include "base/point_list.h"

namespace dorvinal {

/// How far a compressed path may stray from its points.
struct CompressionTolerances {
  float lineTolA;  ///< For lines along straight and left-turning stretches.
  float lineTolB;  ///< For the one point that a line cuts off at a right turn.
  float arcTol;    ///< For arcs.
};

/// Replaces runs of closely spaced points by fewer lines and arcs; arcs that are already there stay. Points
/// that all coincide give a single row. With `CMDL.threeDMode` z counts and only lines are made.
PointList compre(std::span<const Row> rows, const CompressionTolerances& tolerances);

}  // namespace dorvinal

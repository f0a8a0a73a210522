#pragma once

#include <span>

#include "base/point_list.h"
#include "foundation/geometry/compre.h"

// Path cleaning and compression as the plainest loops that give their results: rows numbered from 1 in
// arrays, corner points in scratch rows behind the input, every deviation rescanned and every pair of
// elements tried. The fast forms must agree with them row for row.

namespace dorvinal::testing::plain {

/// The compression of a path, grown row by row.
PointList compre(std::span<const Row> rows, const CompressionTolerances& tolerances);

/// A tool path without its leads, found by trying every pair of rows and every pair of elements.
void remled(PointList& path);

}  // namespace dorvinal::testing::plain

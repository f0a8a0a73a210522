#pragma once

#include "foundation/geometry/compre.h"

// These reshape the outline of `newPart`. A result that does not fit is reported and not stored.

namespace dorvinal {

/// Turns arcs into chords; the bits of `ChordOptions` say which.
void arcspl(int options);
/// Merges the loop of each shape, and each of its open tails, into one polyline.
void allspl();
/// Compresses the polylines into lines and arcs, those of the outer contour within tolerances of their own.
/// With `CMDL.duplicateBeforeCompress` they stay, as extras, and their compressed copies form a new shape.
void cmpspl(const CompressionTolerances& outer, const CompressionTolerances& others);

}  // namespace dorvinal

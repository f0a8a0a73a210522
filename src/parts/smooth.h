#pragma once

#include <optional>

#include "parts/draft.h"
#include "parts/fillet.h"

namespace dorvinal {

/// The bits of the word that chooses which corners are rounded.
struct SmoothingFeatures {
  static constexpr int betweenSegments = 1;
  static constexpr int withinPolylines = 2;
};

/// Rounds the corners of `newPart` that turn by an angle between the two limits, in degrees. The corner at
/// which a loop closes stays sharp, as do those between a loop and its tails.
void smooth(float outerTolerance, float otherTolerance, float firstLimit, float secondLimit, int features);

/// Cuts two segments back from the corner between them and gives the fillet that joins them again; nothing,
/// and no change, when the corner stays sharp.
std::optional<DraftSegment> smthsg(DraftSegment& before, DraftSegment& after, const Rounding& rounding);

}  // namespace dorvinal

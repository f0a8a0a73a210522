#pragma once

#include "base/codes.h"
#include "store/filing.h"

// The duplicate test. Drawings often hold a line twice: overlaid views, blocks inserted on top of each
// other, flattened solids.

namespace dorvinal {

/// True when an equal entity already lies in the section, lead-in and lead-out work counting as one.
/// With `Option::LineKindFromStyle` the stored entity is then no outline and gets another class.
bool samseg(const Entity& entity, store::Section section);
/// True when two polylines have the same rows, those of the second read backwards if `reversed`.
bool samspl(int stored, int candidate, bool reversed, float tolerance);
/// True when two texts agree exactly in characters, size, direction and font.
bool samtxt(int stored, int candidate);

}  // namespace dorvinal

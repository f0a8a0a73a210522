#pragma once

#include <optional>

#include "base/point.h"
#include "shapes/sort_tables.h"

namespace dorvinal {

/// The position of the value that is nearest to the given one, the larger of two equally near; nothing when
/// none is within 0.05, whatever the units.
std::optional<int> getequ(const SortedAxis& axis, float value);

/// Grows a chain at its last entry with entities of one class for as long as their ends meet within
/// `constants.chainLimit`. True when it has added any.
bool conlwk(EndpointClass& candidates, List<int>& chain);

/// Makes a chain run the other way.
void revcon(std::span<int> chain);

}  // namespace dorvinal

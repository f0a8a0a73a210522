#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/point.h"
#include "parttext/gratings/conventions.h"

// What the grating conventions share in describing a part.

namespace dorvinal::gratings {

/// The edges of a part about which nothing is known.
inline constexpr std::string_view unknownEdges = "FALSE;FALSE;0.;0.;0;T;T";
/// The end of those: no span, and a bar along both the top and the bottom.
inline constexpr std::string_view unknownSides = ";0;T;T";

/// The distances from the left and the right end of a part to the nearest cross rod.
struct Gages {
  float leading, trailing;
};

/// What is left of a distance behind the last whole spacing.
float rem(float distance, float spacing);
/// The gages of the turned part, for a row of `xmlmat` and the x of one cross rod.
Gages gagesAround(float rodX, int material);

/// A flag of the edge text.
constexpr char flag(bool value) { return value ? 'T' : 'F'; }
/// The end of an edge text, without a span.
std::string sidesText(bool barAtTop, bool barAtBottom);
/// The edge text of a part with known gages.
std::string edgeText(Gages gages, std::string_view sides);

/// The first field of a label.
Field markOf(std::string_view label);
/// The mark and the quantity in a label such as "A12 (3 PCS)".
Match readLabel(std::string_view label);

/// The description of a row of `xmlmat`.
Field descriptionOf(int material);
/// Its trade name, or its description when it has no series.
Field materialOf(int material);

/// The first segment of `newPart` that passes a test; a warning when there is none.
std::optional<int> findMarker(bool (*qualifies)(int segment), std::string_view label);
/// Turns `newPart` about the origin until its first text is level.
void levelFirstText();

}  // namespace dorvinal::gratings

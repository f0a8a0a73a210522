#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/point.h"

// The weld bevels that a drawing gives its edges as extended data travel with the part as one text per edge.

namespace dorvinal {

/// What the name of every bevel value begins with.
inline constexpr std::string_view bevelPrefix = "TVS_";

/// The bevel string for an entity's extended data: six groups, each ended by ";".
std::string bvltxt(std::string_view extendedData);
/// One group. An empty value is written as 0, and a group of nothing else as just its ";".
std::string strbld(std::span<const std::string> values);
/// Adds a bevel string to the extras, as a text that fills the length of its edge.
void adbvst(std::string_view bevel, const Line& edge);

}  // namespace dorvinal

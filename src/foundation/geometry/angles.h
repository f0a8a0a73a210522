#pragma once

namespace dorvinal {

// Turns in degrees, in which drawings, texts, tools and the site's tables give their angles. They are
// `REAL`, as those angles are.

inline constexpr float quarterTurn = 90;
inline constexpr float halfTurn = 180;
inline constexpr float fullTurn = 360;

}  // namespace dorvinal

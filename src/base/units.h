#pragma once

namespace dorvinal {

/// Drawings come in one of these two units.
inline constexpr float millimetresPerInch = 25.4F;

}  // namespace dorvinal

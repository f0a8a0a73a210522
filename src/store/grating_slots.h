#pragma once

#include <array>
#include <string_view>

#include "foundation/text/tokens.h"

// The two kinds of record in `pelva`. A slot is known by the key that it has in the extended data.

namespace dorvinal {

// clang-format off
/// The keys of a grating record, in the order of its slots.
inline constexpr auto gratingKeys = std::to_array<std::string_view>({
    "PIECEMARK", "QUANTITY", "ORIGINX", "ORIGINY", "SPANDIRECTION", "LABEL", "LEADINGENDGAGE",
    "TRAILINGENDGAGE", "RIGHTEXT", "LEFTEXT", "MATERIAL", "ALLOY", "SERIES", "BEARINGBARDEPTH",
    "BEARINGBARTHICKNESS", "BEARINGBARSPACING", "CROSSRODSIZE", "CROSSRODSPACING", "LENGTH", "WIDTH",
    "SERIESABBREV", "SURFACE", "ISRHTEXT", "ISLFTEXT", "FINISH"});
// clang-format on

/// The keys of a panel record, in the order of its slots.
inline constexpr auto panelKeys = std::to_array<std::string_view>(
    {"HASLEADEDGE", "HASTRAILEDGE", "LEADINGENDGAGE", "TRAILINGENDGAGE", "SPANDIRECTION", "PERPDIRECTION",
     "SHEETNUMBER", "ZONE", "INDEX", "QUANTITY"});

/// The slot of a key among these keys. One that is not among them does not compile.
template <std::size_t N>
consteval int slotAmong(const std::array<std::string_view, N>& keys, std::string_view key) {
  std::size_t index = 0;
  while (keys.at(index) != key) ++index;
  return static_cast<int>(index) + 1;
}

/// The slot of a key in a grating record.
consteval int gratingSlot(std::string_view key) { return slotAmong(gratingKeys, key); }
/// The slot of a key in a panel record.
consteval int panelSlot(std::string_view key) { return slotAmong(panelKeys, key); }

/// The number in a slot: what stands before its first comma.
inline float slotValue(std::string_view slot) { return reltok(slot, ',', 1); }

}  // namespace dorvinal

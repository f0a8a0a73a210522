#pragma once

#include <optional>
#include <string_view>

#include "base/codes.h"
#include "store/items.h"

// The doors into the entity store. A reader first loads the item that an entity needs, then the entity.
// A loader that refuses something has already reported it.

namespace dorvinal {

/// Stores an arc centre and gives its number.
std::optional<int> lodarc(Point centre);
/// Stores a text, trimmed and scaled by `CMDL.textScale`, and gives its number.
std::optional<int> lodtxt(std::string_view text, const TextStyle& style,
                          std::string_view font = standardFont);

/// Maps, scales and classes an entity, and files it in the store unless it is a duplicate.
void loadse(Entity entity);

// An item and its entity in one step.

void loadLine(Point begin, Point end, Attributes attributes);
void loadArc(const Arc& arc, Attributes attributes);
/// A clockwise full circle that begins and ends to the right of its centre.
void loadCircle(Point centre, float radius, Attributes attributes);
/// A text that stands at `begin`; few formats give it a different `end`.
void loadText(Point begin, Point end, std::string_view text, const TextStyle& style, Attributes attributes,
              std::string_view font = standardFont);

}  // namespace dorvinal

#pragma once

#include <optional>
#include <string_view>

#include "base/codes.h"
#include "store/items.h"
#include "store/polylines.h"

// The doors into the entity store. A reader first loads the item that an entity needs, then the entity.
// A loader that refuses something has already reported it.

namespace dorvinal {

/// Stores an arc centre and gives its number.
std::optional<int> lodarc(Point centre);
/// Stores a text, trimmed and scaled by `CMDL.textScale`, and gives its number.
std::optional<int> lodtxt(std::string_view text, const TextStyle& style,
                          std::string_view font = standardFont);

/// Maps, scales and classes an entity, and files it in the store unless it is a duplicate.
/// An entity that is dropped gives its item back, unless a stored entity shares that item.
void loadse(Entity entity);
/// The same for a line or a text whose ends are already the store's: they are not mirrored, scaled or
/// transformed. The size of a text is still scaled.
void loadPlaced(Entity entity);

// An item and its entity in one step.

void loadLine(Point begin, Point end, Attributes attributes);
void loadArc(const Arc& arc, Attributes attributes);
/// A clockwise full circle that begins and ends to the right of its centre.
void loadCircle(Point centre, float radius, Attributes attributes);
/// A text that stands at `begin`; few formats give it a different `end`.
void loadText(Point begin, Point end, std::string_view text, const TextStyle& style, Attributes attributes,
              std::string_view font = standardFont);

// While a file is read.

/// The stored begin of the file's first lead work, where its label goes; the origin when there is none.
Point firstLeadPoint();
/// A point of the drawing, mirrored, scaled and transformed as `loadse` does it.
Point inStoreCoordinates(Point point);
/// Gives the entity of a slot other ends, where the duplicate test will look for it from now on.
void moveSlot(int slot, Point begin, Point end);
/// Whoever else moves or removes stored entities says so before the next `loadse`.
void storeWasEdited();

}  // namespace dorvinal

#pragma once

#include <optional>
#include <string_view>

#include "base/codes.h"
#include "store/entities.h"

// The last step of loading, for the store's own use: an entity or an item takes its place as it is.

namespace dorvinal::store {

/// Where an entity is filed.
enum class Section { LineWork, LeadIn, LeadOut, Extras, BlockEntries };

/// The insertion that the reader is expanding, if any.
Insertion currentInsertion();

/// Forgets what was noted about the last file.
void startFiling();
/// Files an entity; false when its section is full (reported).
bool file(const Entity& entity, Section section, Insertion insertion);

/// Stores a text as it is given and gives its number. A full table or pool is reported.
std::optional<int> addText(std::string_view text, const TextStyle& style, int font);
/// False for an arc, polyline or text whose item was refused.
bool hasItem(const Entity& entity);
/// Gives an entity's item back if it is the last of its table and no block definition refers to it.
void releaseItem(const Entity& entity);

/// Offers the rules the points from which they can make entities that the drawing does not hold.
void loadRuleSeeds();

}  // namespace dorvinal::store

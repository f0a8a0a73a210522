#pragma once

#include <compare>
#include <cstdint>

#include "base/codes.h"
#include "base/table.h"
#include "store/items.h"

// The entity store: everything that one input file delivers, before it is chained into shapes.

namespace dorvinal {

inline constexpr int slotCapacity = 30000;

// The begin of slot i is endpoint 2i - 1, and its end is endpoint 2i.

constexpr int beginOf(int slot) { return 2 * slot - 1; }
constexpr int endOf(int slot) { return 2 * slot; }
constexpr int slotOf(int endpoint) { return (endpoint + 1) / 2; }
constexpr bool isBegin(int endpoint) { return endpoint % 2 != 0; }
/// The other endpoint of the same slot.
constexpr int conalt(int endpoint) { return isBegin(endpoint) ? endpoint + 1 : endpoint - 1; }

/// What belongs with an endpoint.
struct SlotEnds {
  int other, slot, begin;
};
/// The other endpoint, the slot and the slot's begin.
constexpr SlotEnds begend(int endpoint) {
  return {conalt(endpoint), slotOf(endpoint), beginOf(slotOf(endpoint))};
}

/// The insertion of a block that an entity came from; all 0 outside every block.
struct Insertion {
  std::int16_t id = 0, sequence = 0;

  friend constexpr auto operator<=>(const Insertion&, const Insertion&) = default;
};

/// The geometry of the entities that are chained. While a file is read, line work fills the slots from
/// below and lead work, counted in `leadOutCount`, from above, a lead-in with its item number complemented.
/// `ajlnar` then leaves line work, lead-in work and lead-out work one behind the other.
struct LineWork {
  Table<float, 2 * slotCapacity> x, y, z;  ///< By endpoint.
  Table<Geometry, slotCapacity> geometryType;
  Table<std::int16_t, slotCapacity> itemIndex;
  std::int32_t lineWorkCount, leadInCount, leadOutCount;

  Point point(int endpoint) const { return {x[endpoint], y[endpoint], z[endpoint]}; }
  void setPoint(int endpoint, Point p) { x[endpoint] = p.x, y[endpoint] = p.y, z[endpoint] = p.z; }
  int slotCount() const { return lineWorkCount + leadInCount + leadOutCount; }
};

/// The attributes of the entities of `lnwork`.
struct LineWorkAttributes {
  Table<std::int16_t, slotCapacity> style, colour, lineKind;
  Table<std::int16_t, slotCapacity> blockId;        ///< The inserted block that the entity came from, or 0.
  Table<std::int16_t, slotCapacity> blockSequence;  ///< Which insertion it was.

  Attributes attributes(int slot) const { return {lineKind[slot], colour[slot], style[slot]}; }
  Insertion insertion(int slot) const { return {blockId[slot], blockSequence[slot]}; }
};

/// The entities that are carried along but never chained. The second section holds block definitions.
struct Extras {
  static constexpr int sectionCapacity = 15000;
  static constexpr int capacity = 2 * sectionCapacity;

  Table<float, 2 * capacity> x, y, z;  ///< By endpoint.
  Table<Geometry, capacity> geometryType;
  Table<std::int16_t, capacity> style, colour, lineKind, itemIndex;
  std::int32_t count;                    ///< Of the first section.
  std::int32_t blockCount;               ///< Of the second section.
  Table<std::int16_t, capacity> father;  ///< The shape that contains the entry.
  Table<std::int16_t, capacity> blockId, blockSequence;

  /// The entry of the second section with that number.
  static constexpr int blockEntry(int number) { return sectionCapacity + number; }

  Point point(int endpoint) const { return {x[endpoint], y[endpoint], z[endpoint]}; }
  void setPoint(int endpoint, Point p) { x[endpoint] = p.x, y[endpoint] = p.y, z[endpoint] = p.z; }
  Entity entity(int entry) const {
    return {point(beginOf(entry)),
            point(endOf(entry)),
            geometryType[entry],
            itemIndex[entry],
            {lineKind[entry], colour[entry], style[entry]}};
  }
  Insertion insertion(int entry) const { return {blockId[entry], blockSequence[entry]}; }
};

extern "C" LineWork lnwork;
extern "C" LineWorkAttributes adlnwk;
extern "C" Extras extra;

/// The entity of a slot, with its plain item number also while a file is read.
inline Entity entityAt(int slot) {
  const int item = lnwork.itemIndex[slot];
  return {lnwork.point(beginOf(slot)), lnwork.point(endOf(slot)), lnwork.geometryType[slot],
          item < 0 ? ~item : item, adlnwk.attributes(slot)};
}

/// Empties the store and the readers' shared tables for a new input file.
void initcm();
/// Compacts the store when a file has been read.
void ajlnar();

}  // namespace dorvinal

/*
 * Writes entities into the store and looks after the numbers of their items. `file` sends an
 * entity to a slot of `lnwork` and `adlnwk` or to one of the two sections of `extra`. An item gets
 * its number before its entity is filed, so a caller whose entity is refused can give the item
 * back through `releaseItem`. `startFiling` belongs before each new file, because `notes`
 * remembers the warnings given and the last text of a block definition.
 */
#include "store/filing.h"

#include <algorithm>
#include <utility>

#include "base/numbers.h"
#include "run/messages.h"
#include "store/blocks.h"
#include "store/polylines.h"

namespace dorvinal::store {
namespace {

/// What lasts from one entity of a file to the next.
struct FileNotes {
  bool extrasReported = false;
  bool blockEntriesReported = false;
  int lastBlockText = 0;  ///< Insertions may share the texts up to this one with their definitions.
} notes;

template <class Record>
void setGeometry(Record& record, int place, const Entity& entity, int item) {
  record.setPoint(beginOf(place), entity.begin);
  record.setPoint(endOf(place), entity.end);
  record.geometryType[place] = entity.type;
  record.itemIndex[place] = toShort(item);
}

template <class Record>
void setAttributes(Record& record, int place, Attributes attributes, Insertion insertion) {
  record.style[place] = toShort(attributes.style);
  record.colour[place] = toShort(attributes.colour);
  record.lineKind[place] = toShort(attributes.layer);
  record.blockId[place] = insertion.id;
  record.blockSequence[place] = insertion.sequence;
}

bool fileInSlot(const Entity& entity, Section section, Insertion insertion) {
  // Line work and lead work grow towards each other in one table, so their sum decides. Filing
  // stops at 29999 slots.
  if (lnwork.slotCount() >= slotCapacity - 1) {
    warn("LOADSE: INPUT ARRAYS HAVE BEEN EXAUSTED");
    warn("        TO MUCH LINE WORK IN DRAWING.");
    return false;
  }
  // Line work takes slots 1, 2, 3 and lead work 30000, 29999, 29998, whether it leads in or out.
  const int slot =
      section == Section::LineWork ? ++lnwork.lineWorkCount : slotCapacity - lnwork.leadOutCount++;
  // The sign tells lead-in from lead-out work, so a line's meaningless item number must not bring one along.
  const int item = std::max<int>(toShort(entity.item), 0);
  // Item 5 of a lead-in is stored as -6 and item 0 as -1, so a lead-in without an item is negative
  // too. `entityAt` turns the number back.
  setGeometry(lnwork, slot, entity, section == Section::LeadIn ? ~item : item);
  setAttributes(adlnwk, slot, entity.attributes, insertion);
  return true;
}

bool fileAsExtra(const Entity& entity, bool ofBlock, Insertion insertion) {
  std::int32_t& count = ofBlock ? extra.blockCount : extra.count;
  if (count >= Extras::sectionCapacity) {
    bool& reported = ofBlock ? notes.blockEntriesReported : notes.extrasReported;
    if (!std::exchange(reported, true)) warn("LOADSE: EXTRA DATA LIMITS HAVE BEEN EXCEEDED");
    return false;
  }
  ++count;
  // The third block entry, for example, lands in entry 15003.
  const int entry = ofBlock ? Extras::blockEntry(count) : count;
  setGeometry(extra, entry, entity, entity.item);
  setAttributes(extra, entry, entity.attributes, insertion);
  if (ofBlock && entity.type == Geometry::Text)
    notes.lastBlockText = std::max(notes.lastBlockText, entity.item);
  return true;
}

/// The count of the table that holds the items of a type; null for a type without items.
std::int32_t* itemCountOf(Geometry type) {
  if (isArc(type)) return &circul.arcCount;
  if (type == Geometry::Polyline) return &spline.polyCount;
  return type == Geometry::Text ? &txtcom.textCount : nullptr;
}

}  // namespace

Insertion currentInsertion() {
  // The id decides alone, since the sequence is a running count and may not be 0 between
  // insertions.
  if (blocks.insertId == 0) return {};
  return {toShort(blocks.insertId), toShort(blocks.insertSequence)};
}

void startFiling() { notes = {}; }

bool file(const Entity& entity, Section section, Insertion insertion) {
  if (section == Section::Extras || section == Section::BlockEntries) {
    return fileAsExtra(entity, section == Section::BlockEntries, insertion);
  }
  return fileInSlot(entity, section, insertion);
}

std::optional<int> addText(std::string_view text, const TextStyle& style, int font) {
  // Asked before `add`, while the room is still what this text finds. A text that is too long can
  // still get a number, along with a warning.
  const bool fits = std::ssize(text) <= txtcom.characterRoom();
  const std::optional<int> number = txtcom.add(text, style, font);
  if (!number) {
    warn("LODTXT: TEXT DATA LIMITS HAVE BEEN EXCEEDED");
  } else if (!fits) {
    warn("LODTXT: TEXT DATA STACK HAS BEEN EXCEEDED");
  }
  return number;
}

bool hasItem(const Entity& entity) {
  const std::int32_t* count = itemCountOf(entity.type);
  // Items count from 1, so 0 stands for a refused one. Types without a table of items pass.
  return count == nullptr || (entity.item >= 1 && entity.item <= *count);
}

void releaseItem(const Entity& entity) {
  std::int32_t* count = itemCountOf(entity.type);
  // A number is a place in its table, so nothing but the last can go: of 8 arcs, giving back arc 8
  // leaves 7, while giving back arc 5 changes nothing.
  if (count == nullptr || *count == 0 || entity.item != *count) return;
  if (entity.type == Geometry::Text && entity.item <= notes.lastBlockText) return;
  --*count;
  if (entity.type == Geometry::Polyline) discardPendingRows();
}

}  // namespace dorvinal::store

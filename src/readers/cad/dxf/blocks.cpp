/*
 * Stores a block's entities once, as a range of entries in `extra`, and loads them again where the
 * block is inserted. `define` opens the range, the loaders fill it, `endDefinition` closes it, and
 * `insert` looks the name up and runs through the range with a placement. The ranges lie in the
 * shared `blocks`, and a definition has to end before an insert can find its entities. An insert
 * may also carry a grating label, made from the text in `extdcm`.
 */
#include "readers/cad/dxf/blocks.h"

#include "foundation/text/file_names.h"
#include "readers/cad/dxf/gratings.h"
#include "readers/common/placement.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/blocks.h"
#include "store/drawing_tables.h"
#include "store/entities.h"
#include "store/loaders.h"
#include "store/rules/rules.h"

namespace dorvinal::dxf {
namespace {

constexpr int externalReferenceFlag = 4;

/// Dimension arrows and title blocks are never part of the work.
bool isDecoration(std::string_view name) { return name.starts_with("ARROW") || name.starts_with("TITLBLK"); }

Placement placementOf(const Groups& insert, int block) {
  return {.position = insert.first.withZ(0),
          .turn = unitVector(insert.angle1),
          .angle = degrees(insert.angle1),
          .base = blocks.base(block),
          .xScale = insert.value41,
          .yScale = insert.value42 != 0 ? insert.value42 : 1};
}

/// When the pool of characters is nearly full, an insertion that would not change a text uses the
/// block's own.
bool sharesTexts(const Placement& placement) {
  constexpr int nearlyFull = 32665;
  return txtcom.textStart[txtcom.textCount + 1] > nearlyFull && placement.angle == 0 &&
         CMDL.scaleFactor == 1 && CMDL.textScale[1] == 1 && CMDL.textScale[2] == 1 && !rulesApply();
}

// A shared text has only its two ends mapped and keeps the item of the block's entry. `entry` is a
// copy, so the stored block stays as it was.
void loadEntry(Entity entry, const Placement& placement) {
  if (entry.type != Geometry::Text || !sharesTexts(placement)) return loadCopy(entry, storeItems, placement);
  entry.begin = mapblk(entry.begin, placement);
  entry.end = mapblk(entry.end, placement);
  loadse(entry);
}

Entity blockEntry(int number) { return extra.entity(Extras::blockEntry(number)); }

void expand(int block, const Placement& placement, bool isRegion) {
  blocks.insertId = block;
  for (int number = blocks.first[block]; number <= blocks.last[block]; ++number) {
    Entity entry = blockEntry(number);
    if (isRegion) entry.attributes.layer = LineKind::secondContour;
    loadEntry(entry, placement);
  }
  blocks.insertId = 0;
}

/// The label goes with the last entity of the block; with the insert itself when nothing was expanded.
void labelGrating(const Groups& insert, int block) {
  Point at = insert.first;
  Attributes attributes = insert.attributes;
  if (block != 0 && blocks.last[block] >= blocks.first[block]) {
    const Entity last = blockEntry(blocks.last[block]);
    at = mapblk(last.begin, placementOf(insert, block));
    attributes = last.attributes;
  }
  loadGratingLabel(at, attributes.colour, attributes.style);
}

}  // namespace

void BlockTable::define(std::string_view name, const Groups& block) {
  // Set anew at each BLOCK. One that finds the table full gets neither a number nor a name entry.
  discarding_ = blocks.count == Blocks::capacity;
  if (discarding_) return warn("RDDXF: WARNING: BLOCK DATA OVERFLOW");
  const int number = ++blocks.count;
  blocks.name[number] = name;
  blocks.setBase(number, block.first);
  // The block is empty until it ends, so one that inserts itself gets nothing.
  blocks.first[number] = extra.blockCount + 1;
  // With 40 entries stored the range is 41 to 40, which the loop in `expand` runs through zero
  // times; five entries later `endDefinition` makes it 41 to 45.
  blocks.last[number] = extra.blockCount;
  blocks.inBlock = 1;
  names_.add(blocks.name[number], number);
  // Comes last because the part is loaded while `inBlock` is set, so that its entities fall into
  // this block.
  if ((block.flags & externalReferenceFlag) != 0) dxfref(block.text.trimmed());
}

void BlockTable::endDefinition() {
  // A discarded block has not set `inBlock`, so its ENDBLK leaves the range of the last kept block
  // alone.
  if (blocks.inBlock != 0) blocks.last[blocks.count] = extra.blockCount;
  blocks.inBlock = 0;
  discarding_ = false;
}

void BlockTable::insert(std::string_view name, const Groups& insert, const LineSource& lines) const {
  ++blocks.insertSequence;
  // Block 0 means nothing to expand. A decoration gets it without a report; an unknown name is
  // reported only outside a definition.
  const int block = isDecoration(name) ? 0 : names_.find(name);
  if (block != 0) {
    expand(block, placementOf(insert, block), insertsMayBeRegions() && inhand(name));
  } else if (!isDecoration(name) && blocks.inBlock == 0) {
    lines.warnAt("RDDXF: UNKNOWN BLOCK NAME AT LINE");
    warn(name);
  }
  // Reached with block 0 too: the label then stands at the insert's own point.
  if (insertsCarryGratings() && extdcm.length > 0) labelGrating(insert, block);
}

void dxfref(std::string_view drawing) {
  loadPartFile(basnam(drawing), {}, "DXFREF: CAN NOT OPEN XREF TVS FILE:");
}

}  // namespace dorvinal::dxf

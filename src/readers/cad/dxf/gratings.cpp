/*
 * Turns the extended data of inserts, and some of a drawing's texts, into grating data. `lodext`
 * cuts the tagged text in `extdcm` into a record of `pelva`; `loadGratingLabel` then completes
 * that record and loads its piece mark as a text. The data has to be in `extdcm` before either is
 * called, and it stays there in capitals. Texts supply the grating type and the material rows, and
 * `inhand` matches block names against the piece handles.
 */
#include "readers/cad/dxf/gratings.h"

#include <algorithm>
#include <span>

#include "base/numbers.h"
#include "foundation/text/string_pool.h"
#include "foundation/text/tokens.h"
#include "readers/common/labels.h"
#include "run/input_kind.h"
#include "run/messages.h"
#include "store/drawing_tables.h"
#include "store/grating_slots.h"
#include "store/gratings.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

constexpr int regionKind = 62;
constexpr int labelledInsertKind = 66;
constexpr int colourCodedKind = 73;

bool describesGrating(std::string_view data) {
  constexpr int markerReach = 1000;
  return contains(cut(data, markerReach), "TOLVARENDATA");
}

std::span<const std::string_view> keysOf(std::string_view data) {
  if (data.starts_with("VEMTOPANEL")) return panelKeys;
  if (describesGrating(data)) return gratingKeys;
  return {};
}

/// What stands between the first opening and the first closing tag of a key.
std::string_view taggedValue(std::string_view data, std::string_view key) {
  // Columns count from 1, and 0 means not found. In `<LABEL>A12</LABEL>` the tags begin at 1 and
  // 11, so the value is columns 8 to 10. A missing closing tag gives 0, which lies before the
  // opening one and yields nothing.
  const std::string openingTag = join('<', key, '>');
  const int opening = columnOf(data, openingTag);
  const int closing = columnOf(data, join("</", key, '>'));
  if (opening == 0 || closing < opening) return {};
  return columns(data, opening + lens(openingTag), closing - 1);
}

float cutToThreeDecimals(float value) {
  constexpr float thousand = 1000;
  constexpr float roundingSlack = 0.001F;
  // Cuts instead of rounding: 2.7189 becomes 2.718. The slack catches products that fall just
  // short of a whole number, so 289.9995 counts as 290.
  return static_cast<float>(truncated(value * thousand + roundingSlack)) / thousand;
}

/// Brings the record of an insert into the form that the part matcher reads.
void completeRecord(GratingRecords::Slots& record) {
  // The piece mark is what `loadGratingLabel` shows, so a blank one borrows the label.
  if (record[gratingSlot("PIECEMARK")].isBlank())
    record[gratingSlot("PIECEMARK")] = record[gratingSlot("LABEL")];
  // Only the first letter is ever looked at, so FALSE becomes TALSE.
  for (const int slot : {gratingSlot("ISRHTEXT"), gratingSlot("ISLFTEXT")}) {
    char& letter = record[slot].characters[0];
    // The flag is turned round: F in either case becomes T, and any other character, a blank too,
    // becomes F.
    letter = upcase(letter) == 'F' ? 'T' : 'F';
  }
  // Each slot in this range is rewritten as a number, so a key that holds words must not be placed
  // between these two.
  for (int slot = gratingSlot("LEADINGENDGAGE"); slot <= gratingSlot("LEFTEXT"); ++slot) {
    record[slot] = relstr(cutToThreeDecimals(slotValue(record[slot])));
  }
}

bool hasField(std::string_view line, char separator, std::string_view wanted) {
  const Fields fields(line, separator);
  for (int number = numtok(line, separator); number > 0; --number) {
    if (equalPadded(fields[number], wanted)) return true;
  }
  return false;
}

}  // namespace

std::optional<int> lodext() {
  const std::string_view data = extdcm.view();
  // Written over the characters that `data` views, so the searches below, and `describesGrating`
  // in `loadGratingLabel`, meet capitals only.
  std::ranges::transform(data, extdcm.text.characters, upcase);
  const auto keys = keysOf(data);
  if (keys.empty()) return std::nullopt;
  // Taken only once the keys are known, so that other extended data uses up no record.
  const auto record = pelva.add();
  if (!record) {
    warn("LODEXT: GRATING DATA LIMITS HAVE BEEN EXCEEDED");
    return std::nullopt;
  }
  int slot = 0;
  // The order of the keys fixes the slots: the first key fills slot 1. A key that the data lacks
  // leaves its slot with an empty value.
  for (const std::string_view key : keys) pelva.records[*record][++slot] = taggedValue(data, key);
  return record;
}

void setamc(std::string_view note) {
  std::string type(trimmed(note));
  // Quotes go after the trimming, so blanks just inside them stay.
  std::erase(type, '"');
  pelva.gratingType = type;
}

bool inhand(std::string_view blockName) {
  if (!contains(blockName, "Region")) return false;
  const std::string_view region = strtok(blockName, '-', 2);
  // For a block named Region-17 the wanted field is 17, which `12|17|20` holds and `12|170` does
  // not.
  return std::ranges::any_of(xmlpec.pieceHandle.first(xmlpec.count),
                             [&](int handles) { return hasField(ps2str(handles), '|', region); });
}

namespace dxf {

bool insertsCarryGratings() { return inputKindIs(labelledInsertKind); }

bool insertsMayBeRegions() { return inputKindIs(regionKind); }

void loadGratingLabel(Point at, int colour, int style) {
  const auto number = lodext();
  // A panel has its record by now, but gets no label.
  if (!number || !describesGrating(extdcm.view())) return;
  GratingRecords::Slots& record = pelva.records[*number];
  completeRecord(record);
  const float size = slotValue(record[gratingSlot("CROSSRODSPACING")]);
  const float span = slotValue(record[gratingSlot("SPANDIRECTION")]);
  const Point begin = at.withZ(0);
  // The two points give the direction of the text: for a span direction of 0 they are the
  // insertion point and one 2 units to its right.
  loadText(begin, begin + 2 * unitVector(span), record[gratingSlot("PIECEMARK")],
           labelStyle(size, degrees(span)), {LineKind::contour, colour, style});
}

std::string_view noteGratingType(std::string_view text) {
  constexpr int designationParts = 4;
  const bool namesProcess = contains(text, "-W-") || contains(text, "-P-");
  // A bare designation has four parts between its hyphens, as 19-W-4-1X3 has, and is returned
  // unchanged.
  if (namesProcess && contains(text, 'X') && numtok(text, '-') == designationParts) {
    setamc(text);
  } else if (contains(text, "GRATING TYPE :")) {
    // From here on only the part behind the colon counts, for the type as well as for the caller.
    text = strtok(text, ':', 2);
    setamc(text);
  }
  return text;
}

int noteGratingMaterial(std::string_view text, Point at, Attributes attributes) {
  constexpr int materialLayer = 4;
  constexpr int plainTextColour = 3;
  if (attributes.layer != materialLayer || !takesMaterialsFromDrawing() ||
      (inputKindIs(colourCodedKind) && attributes.colour == plainTextColour)) {
    return attributes.layer;
  }
  // With the table full the text is reported and gets no row, yet it still moves to the annotation
  // layer.
  if (const auto row = xmlmat.add()) {
    xmlmat.description[*row] = str2ps(text);
    // Kept without the drawing scale: 120 at a factor of 12 is stored as 10.
    xmlmat.labelX[*row] = at.x / CMDL.scaleFactor;
    xmlmat.labelY[*row] = at.y / CMDL.scaleFactor;
  } else {
    warn("RDDXF: MATERIAL DATA LIMITS HAVE BEEN EXCEEDED");
  }
  return LineKind::annotation;
}

}  // namespace dxf
}  // namespace dorvinal

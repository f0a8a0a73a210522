/*
 * Adapts the reader to the flavour of IGES that the input type code names: it changes attributes
 * and builds labels from the start section, notes and marks. The start section has to be read
 * first, since its values fill the slots from which label texts are joined. Notes then add to the
 * slots or wait as a panel label, and lines, points or splines give the label its place. The
 * functions that take an entity return true when they have used it up. Finishing comes last and
 * adds the labels that belong at the end.
 */
#include "readers/cad/iges/flavours.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "foundation/tables/searches.h"
#include "foundation/text/text.h"
#include "readers/common/labels.h"
#include "run/input_kind.h"
#include "run/messages.h"
#include "run/options.h"
#include "store/loaders.h"
#include "store/views.h"

namespace dorvinal::iges {
namespace {

using PartKeys = Table<std::string_view, 4>;
constexpr PartKeys wexKeys{{"PAN$PART NAME", "PAN$ISSUEN", "PAN$ISSUEA", "PAN$COMMENT"}};
constexpr PartKeys igsbKeys{{"PART", "REV", "CL", "MATERIAL"}};

/// The slots of a CDT ply.
enum PlySlot { Name = 1, Id, Material, Orientation, Quantity, Label, OtherName, Number, Sequence, Step };

Table<std::string_view, Step> plyKeys() {
  // The order is that of PlySlot, since a key's position is also the slot for its value.
  Table<std::string_view, Step> keys{{"* IGES file*", "PLY_ID", "PLY_M", "PLY_ORIENT", "PLY_QTY", "PLY_LABEL",
                                      "PART_NAME", "PART_NUMBER", "PLY_SEQUENCE", "PLY_STEP"}};
  if (std::ranges::count(Site::namesPliesByPart, CMDL.inputKind) > 0) std::swap(keys[Name], keys[OtherName]);
  return keys;
}

/// The value of a record "KEY: value" of a CDT file.
std::string_view plyValue(std::string_view record) {
  if (!isAnyOf(cut(record, 3), {"PLY", "FIB", "Fib", "PAR", "COV"})) return {};
  // The value starts two columns after the colon: in "PLY_ID: A7" the colon is in column 7 and the
  // value in column 9.
  return strtok(columnsFrom(record, columnOf(record, ":") + 2), '\n', 1);
}

/// Where the label of the panel on a level goes: twelve to a row, staggered in threes.
Point cellOfPanel(int level) {
  constexpr std::int64_t levelBeforePanels = 99;
  constexpr int perRow = 12;
  constexpr int pitch = 90;
  constexpr int stagger = 30;
  constexpr int staggeredCount = 3;
  constexpr int origin = 500;

  const std::int64_t panel = level - levelBeforePanels;
  const std::int64_t row = (panel - 1) / perRow;
  // Level 100 is panel 1 and goes to (-500, -500), level 101 to (-410, -470), and level 112 starts
  // the next row at (-500, -410).
  return {static_cast<float>((panel + perRow - 1) % perRow * pitch - origin),
          static_cast<float>(row * pitch + (panel - 1) % staggeredCount * stagger - origin)};
}

Attributes withPlyColours(Attributes attributes) {
  constexpr int firstMarkingColour = 11;
  constexpr int lastMarkingColour = 20;
  constexpr int markedLabelColour = 15;

  if (CMDL.inputKind == Site::marksLabelsAndPoints && attributes.colour == labelColour) {
    // This has to precede the range test below: the new colour, 15, lies within 11 to 20, so these
    // entities become markings too.
    attributes.colour = markedLabelColour;
  }
  if (attributes.colour >= firstMarkingColour && attributes.colour <= lastMarkingColour) {
    attributes.layer = LineKind::marking;
  }
  return attributes;
}

}  // namespace

Flavour flavourOfRun() {
  const TypeCode& code = CMDL.inputTypeCode;
  if (code.beginsWith("CDT", "cdt")) return Flavour::Cdt;
  if (code.beginsWith("WEX", "wex")) return Flavour::Wex;
  if (code.is("IGSB", "igsb")) return Flavour::Igsb;
  if (code.is("IGSS", "igss")) return Flavour::Igss;
  return code.beginsWith("UG", "ug") ? Flavour::Ug : Flavour::Plain;
}

std::string labelText(std::string_view text) {
  constexpr int longestLabel = 256;
  return std::string(cut(text, longestLabel));
}

Attributes flavoured(Attributes attributes, Flavour flavour) {
  constexpr int groupColour = 5;
  constexpr int plyOutlineLevel = 11;
  constexpr int highestPlainLevel = 7;

  if (flavour == Flavour::Ug) return {LineKind::contour, groupColour, attributes.style};
  if (flavour == Flavour::Wex) return {LineKind::contour, attributes.colour, 0};
  // Level 11 is changed before the test for levels above 7, which would otherwise make it a
  // marking unless an option keeps high levels.
  if (flavour == Flavour::Cdt && attributes.layer == plyOutlineLevel)
    attributes.layer = LineKind::secondContour;
  const bool keepsLevels = option(Option::LineKindFromStyle) || option(Option::KeepHighLevels);
  if (attributes.layer > highestPlainLevel && !keepsLevels) attributes.layer = LineKind::marking;
  return flavour == Flavour::Cdt ? withPlyColours(attributes) : attributes;
}

FlavourLabels::FlavourLabels(Flavour flavour, std::string_view baseName)
    : flavour_(flavour), baseName_(baseName) {
  for (Text<40>& value : slots_.entries) value = "";
}

void FlavourLabels::readStartSection(const List<std::string_view>& records) {
  constexpr int igssColumns = 20;

  int line = 0;
  for (const std::string_view record : records) {
    if (flavour_ == Flavour::Cdt) readPlyRecord(record);
    // Here the position of a record decides its slot, not a key; records beyond the last slot are
    // passed over.
    if (flavour_ == Flavour::Igss && ++line <= slots_.capacity) slots_[line] = cut(record, igssColumns);
    if (flavour_ != Flavour::Wex && flavour_ != Flavour::Igsb) continue;
    const PartKeys& keys = flavour_ == Flavour::Wex ? wexKeys : igsbKeys;
    for (int key = 1; key <= keys.capacity; ++key) {
      if (record.starts_with(keys[key])) slots_[key] = columnsFrom(record, columnOf(record, ":") + 1);
    }
  }
}

bool FlavourLabels::takeNote(const NoteString& string) {
  if (flavour_ != Flavour::Wex) return flavour_ == Flavour::Cdt && takePlyNote(string.text);
  // The label waits for a line or a spline to place it; another note before then replaces it.
  panelLabel_ = {labelText(join(string.text, ';', slotList({1, 2, 3, 4}))), string.style};
  return true;
}

bool FlavourLabels::takeLine(const Line& line, const Entry& entry) {
  if (panelLabel_) {
    const Point begin = moveToPanel(line.start, entry.matrix);
    // The end is transformed only after the move, which has shifted the matrix. Taken earlier, it
    // would still be at the old place and give the text a wrong angle.
    const Point end = transv(entry.matrix, line.end);
    loadText(begin, end, panelLabel_->text, labelStyle(textAngle(end - begin)), entry.attributes);
    panelLabel_.reset();
    return true;
  }
  // In this flavour a line in the label colour is a mark for the ply label and is used up even
  // when the label is already placed.
  if (flavour_ != Flavour::Cdt || entry.attributes.colour != labelColour) return false;
  placePlyLabel(transv(entry.matrix, line.start), transv(entry.matrix, line.end), entry.attributes);
  return true;
}

bool FlavourLabels::takePoint(Point point, const Entry& entry) {
  // The flavour is tested first so that a point cannot use up a waiting panel label.
  return flavour_ == Flavour::Cdt && takeLine({point, point}, entry);
}

void FlavourLabels::offerSpline(Point start, const Entry& entry) {
  if (!panelLabel_ || entry.matrix == 0) return;
  const Point at = moveToPanel(start, entry.matrix);
  // A spline gives no direction as a line does, so the text keeps the style of its note.
  loadText(at, at, panelLabel_->text, panelLabel_->style, entry.attributes);
  panelLabel_.reset();
}

void FlavourLabels::finish() {
  constexpr Attributes partLabel{LineKind::secondContour, labelColour, 0};
  // A ply label is added here only if no mark has placed it.
  if (flavour_ == Flavour::Cdt && !plyLabelPlaced_) {
    loadClosingLabel(plyText(), {LineKind::contour, labelColour, 0}, plyAngle(0));
  } else if (flavour_ == Flavour::Igsb) {
    loadClosingLabel(join("PART:", slot(1), ";REV:", slot(2), ";CL:", slot(3), ";MATERIAL:", slot(4)),
                     partLabel);
  } else if (flavour_ == Flavour::Igss) {
    loadClosingLabel(slotList({1, 3, 2}), partLabel);
  }
}

/// The values of some slots with semicolons between them.
std::string FlavourLabels::slotList(std::initializer_list<int> numbers) const {
  std::string list;
  for (const int number : numbers) list += join(slot(number), ';');
  // Drops the last semicolon, so there must be at least one number. Slots "A", "B" and "C" in the
  // order 1, 3, 2 give "A;C;B"; an empty slot leaves two semicolons together.
  list.pop_back();
  return list;
}

void FlavourLabels::readPlyRecord(std::string_view record) {
  constexpr int quotedColumns = 10;

  const auto keys = plyKeys();
  for (int key = Name; key <= Step; ++key) {
    // Keys match as a prefix or as a pattern, and the first that fits takes the record.
    if (!record.starts_with(keys[key]) && !wmatch(keys[key], record)) continue;
    slots_[key] = plyValue(record);
    // Underscores fill a value up to the width of its field.
    slots_[key] = slot(key).substr(0, slot(key).find_last_not_of("_ ") + 1);
    return;
  }
  note(join("WARNING: UNKNOWN PLY TOKEN:", cut(record, quotedColumns)));
}

bool FlavourLabels::takePlyNote(std::string_view text) {
  struct Keyword {
    std::string_view word;
    std::optional<PlySlot> slot;
  };
  static constexpr auto keywords = std::to_array<Keyword>({{"Piece", Number},
                                                           {"Category", {}},
                                                           {"Size", Sequence},
                                                           {"Quantity", Quantity},
                                                           {"Material", Material}});

  if (contains(text, "Style")) {
    // The note only announces the style; the values come from the base name, so "S12-4B" gives the
    // name "S12" and the id "4B".
    const std::string_view style = baseName_.substr(0, baseName_.find('-'));
    slots_[Name] = style;
    slots_[Id] = columnsFrom(baseName_, static_cast<int>(style.size()) + 2);
    return true;
  }
  for (const Keyword& keyword : keywords) {
    if (!contains(text, keyword.word)) continue;
    // A keyword without a slot still uses up its note, which keeps it from being treated as
    // ordinary text.
    if (keyword.slot) slots_[*keyword.slot] = strtok(text, ':', 2);
    return true;
  }
  return false;
}

std::string FlavourLabels::plyText() const {
  if (inputKindIs(Site::turnsLabels)) return slotList({Id, Material, Name, Orientation, Number, Quantity});
  return labelText(
      join(slot(Name), CMDL.inputKind == Site::hyphenatesName ? '-' : ';',
           slotList({Id, Material, Orientation, Quantity, Label, OtherName, Number, Sequence, Step}), ';'));
}

/// `direction` is that of the label's mark.
float FlavourLabels::plyAngle(float direction) const {
  // Where labels are turned, the orientation of the ply is the angle and the mark's direction is
  // ignored.
  return inputKindIs(Site::turnsLabels) ? Token{slot(Orientation)}.real() : direction;
}

/// Only the first mark gets the label.
void FlavourLabels::placePlyLabel(Point begin, Point end, Attributes attributes) {
  // Setting the flag also keeps the closing label from being added at the end.
  if (std::exchange(plyLabelPlaced_, true)) return;
  loadText(begin, end, plyText(), labelStyle(plyAngle(textAngle(end - begin))), attributes);
}

/// Shifts a matrix, and with it the rest of the panel, so that a point lands on the panel's cell; gives the
/// point's place.
Point FlavourLabels::moveToPanel(Point point, int matrix) const {
  const Place view = ibnsr(matrix, views.id.first(views.count));
  // Without a matrix there is nothing to shift, and the point comes back as it was given.
  if (matrix <= 0 || !view.found) return point;
  const Point cell = cellOfPanel(level_);
  // Adds what the point lacks to reach its cell: from (20, 30) to (-500, -500) the offset changes
  // by (-520, -530). This alters the shared views although the method is const.
  views.offset[view.position] += cell - transv(matrix, point);
  return cell;
}

}  // namespace dorvinal::iges

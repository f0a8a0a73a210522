/*
 * Reads label texts and loads them as text entities. `Labels` shares its `LineSource` with its
 * caller, so each text it takes moves the reading on. `step` picks one of three ways by the record
 * and the variant; they all end in `load`, which notes the store slot of a label filed as lead
 * work, so that `attachTo` can move it afterwards. A label may need two steps, so its first point
 * is kept between them.
 */
#include "readers/cutting/gerber/labels.h"

#include <array>
#include <utility>

#include "foundation/text/tokens.h"
#include "partmodel/part_model.h"
#include "readers/common/labels.h"
#include "readers/cutting/gerber/companions.h"
#include "store/entities.h"
#include "store/loaders.h"

namespace dorvinal {

// The first digit picks the column and the second the row, both from 1 to 7: "21" gives B, "12"
// gives H and "17" gives the digit 1.
char gerchr(std::string_view code) {
  static constexpr auto rows = std::to_array<std::string_view>(
      {"ABCDEFG", "HIJKLMN", "OPQRSTU", "VWXYZ/-", "       ", "890****", "1234567"});
  const auto inTable = [](char digit) { return digit >= '1' && digit <= '7'; };
  const char across = column(code, 1);
  const char down = column(code, 2);
  return inTable(across) && inTable(down) ? rows[down - '1'][across - '1'] : '*';
}

std::string gerstr(std::string_view codes) {
  std::string text;
  for (; codes.size() >= 2; codes.remove_prefix(2)) text += gerchr(codes);
  return text;
}

}  // namespace dorvinal

namespace dorvinal::gerber {
namespace {

constexpr Attributes labelAttributes{LineKind::secondContour, 12, 0};

float codedHeight() { return sizeByUnits(0.5F, 3.5F); }
float annotationHeight() { return sizeByUnits(0.125F, 1); }

/// A field of the header record.
struct HeaderField {
  int first, last;

  std::string of(std::string_view header) const {
    // Padding keeps the field's full width, so columns 121 to 128 fill eight characters even in a
    // short header.
    return padded(columns(header, first, last), last - first + 1);
  }
};

/// The label with fields of the header behind it, and then its own last part once more.
std::string withHeader(std::string_view text, std::string_view header) {
  constexpr HeaderField secondField{121, 128}, thirdField{21, 26}, suffix{36, 36};
  constexpr int tailWidth = 80;

  // The text "AB-12" repeats "12"; without a hyphen, `npos` + 1 wraps to 0 and the whole text is
  // repeated.
  std::string label = join(trimmed(text), ';', secondField.of(header), ';', thirdField.of(header), '-',
                           suffix.of(header), '/', cut(text.substr(text.rfind('-') + 1), tailWidth));
  label = std::string(cut(label, recordWidth));
  if (!label.starts_with("--")) return label;
  label.replace(0, 2, "  ");
  // Both replacements keep the length, so nothing behind them moves: "--AB--CD" becomes "  AB
  // ;CD".
  if (const std::size_t dashes = label.find("--"); dashes != label.npos) label.replace(dashes, 2, " ;");
  return label;
}

/// The slot of a text that has just been filed as lead work, which fills the store from its top.
std::optional<int> newLeadSlot(int text, int leadCountBefore) {
  if (lnwork.leadOutCount == leadCountBefore) return std::nullopt;
  // The first lead entity lies in the top slot, the second in the one below it.
  const int slot = slotCapacity + 1 - lnwork.leadOutCount;
  const Entity stored = entityAt(slot);
  return stored.type == Geometry::Text && stored.item == text ? std::optional(slot) : std::nullopt;
}

}  // namespace

Labels::Labels(const Variant& variant, std::string_view path, LineSource& lines, Piece& piece)
    : variant_(variant),
      lines_(lines),
      piece_(piece),
      token_(variant.hasTokenFile ? companionToken(path) : std::string()) {}

void Labels::readHeader() { header_ = lines_.next().value_or(""); }

bool Labels::step(std::string_view dataRecord, Point position, bool coded) {
  // Where labels are closed by a record of their own, it is used up here without reading a text.
  // `slot_` survives, so the label can still be attached.
  if (variant_.closesLabels && !coded && std::exchange(awaitsClosing_, false)) return true;
  slot_.reset();
  const bool complete = coded                     ? codedStep(position)
                        : variant_.twoPointLabels ? twoPointStep(position)
                                                  : oneRecordStep(position);
  if (!complete) return false;
  // The first step of a coded label has no text yet.
  if (piece_.isOneOfSeveral() && !piece_.isNamed()) namePiece(coded ? dataRecord : lines_.line());
  awaitsClosing_ = true;
  return true;
}

bool Labels::codedStep(Point position) {
  // The first coded record only gives the beginning; the text is read at the second.
  if (!firstPoint_) {
    firstPoint_ = position;
    return true;
  }
  const Point begin = *firstPoint_;
  if (!readText()) return false;
  text_ = gerstr(text_);
  load(begin, position, codedHeight());
  return true;
}

bool Labels::twoPointStep(Point position) {
  if (!firstPoint_) {
    firstPoint_ = position;
    // Here the text is read at the first point, unlike that of coded labels.
    return readText();
  }
  const Point begin = *firstPoint_;
  if (variant_.hasTokenFile) {
    if (!lines_.next()) return false;
    text_ = join(trimmed(text_), ';', lines_.line(), ';', token_);
  }
  load(begin, position, variant_.labelHeight);
  return true;
}

bool Labels::oneRecordStep(Point position) {
  if (!readText()) return false;
  load(position, position, variant_.labelHeight);
  return true;
}

bool Labels::readText() {
  const auto record = lines_.next();
  if (record) text_ = *record;
  return record.has_value();
}

void Labels::load(Point begin, Point end, float height) {
  // Cleared even if the text cannot be stored, so that the next step begins a new label.
  firstPoint_.reset();
  if (variant_.paired) text_ = withHeader(text_, header_);
  const auto text = lodtxt(cut(text_, recordWidth), {height, height, textAngle(end - begin)});
  if (!text) return;
  // Has to be read before `loadse`, as `newLeadSlot` recognises new lead work by a changed count.
  const int leadCount = lnwork.leadOutCount;
  loadse({begin, end, Geometry::Text, *text, labelAttributes});
  slot_ = newLeadSlot(*text, leadCount);
}

void Labels::namePiece(std::string_view record) {
  constexpr int nameWidth = 8;
  sortin.partName = record;
  // The last eight characters make the name: in a record of 20 they start at column 13.
  piece_.name(sortin.partName, columnsFrom(record, static_cast<int>(record.size()) - nameWidth + 1));
}

void Labels::attachTo(Point point) const {
  const Point stored = inStoreCoordinates(point);
  if (!slot_ || !isFinite(stored)) return;
  const Entity label = entityAt(*slot_);
  // Both ends go to the same x and y, each keeping its own z.
  moveSlot(*slot_, stored.withZ(label.begin.z), stored.withZ(label.end.z));
}

void Labels::readAnnotations() {
  const float height = annotationHeight();
  Point position;
  std::string text;
  while (const auto record = lines_.next()) {
    const Fields fields(*record);
    const char kind = column(fields[1], 1);
    if (kind == 'D' && text.size() < recordWidth) text += join(padded(fields[3], fields[3].length), ';');
    // Each of these kinds ends the text collected so far. It must be loaded before a P record sets
    // the next position, since it belongs to the previous one.
    if ((kind == 'E' || kind == 'P' || kind == 'Z') && !text.empty()) {
      loadText(position, position, cut(text, recordWidth), {height, height}, labelAttributes);
      text.clear();
    }
    if (kind == 'P') {
      position = Point{static_cast<float>(fields.integer(2)), static_cast<float>(fields.integer(3))} /
                 variant_.divisor;
    }
  }
}

}  // namespace dorvinal::gerber

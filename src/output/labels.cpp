/*
 * Unpacks names from the words of a part and puts them into the drawing as one or four notes on
 * the same spot. `writeLabels` first checks the mode, the item count and the shape; `labelTexts`
 * then chooses the wording, taking names from the extra words through `plyFields` or from the
 * extension items through `packedName`. Both unpack four characters per word with `upknam`, and
 * both read through `Words`, whose numbers count from 1.
 */
#include "output/labels.h"

#include <algorithm>
#include <array>
#include <bit>

#include "base/numbers.h"
#include "foundation/line_kinds.h"
#include "foundation/text/text.h"
#include "run/options.h"
#include "store/classes.h"

namespace dorvinal::output {
namespace {

constexpr int charactersPerWord = 4;
constexpr int maxLabelledItems = 24;
constexpr float labelSize = 0.001F;

/// The words of a part that are in use; one beyond them reads as 0.
struct Words {
  std::span<const std::int32_t> inUse;

  // Past the end the offset is held at the size, which leaves an empty span; number 0 wraps to a
  // huge offset and ends there too.
  std::span<const std::int32_t> from(int number) const {
    return inUse.subspan(std::min<std::size_t>(number - 1, inUse.size()));
  }
  std::int32_t operator[](int number) const { return from(number).empty() ? 0 : from(number).front(); }
};

std::string packedName(Words items, int lengthItem) {
  // The word at `lengthItem` holds the length, and the characters start in the next one.
  return upknam(items.from(lengthItem + 1), std::min(items[lengthItem], LabelItem::nameWidth));
}

/// The four texts that a ply program leaves in the extra words: part number, pick order, ply and kit.
std::array<std::string, 4> plyFields(Words words) {
  constexpr int firstLengths = 10, lastLengths = 11, validMark = 12, firstCharacters = 13;
  constexpr int halfWord = 16;

  std::array<std::string, 4> fields;
  // A missing mark reads as 0, and the empty fields then make `labelTexts` fall back to the packed
  // names.
  if (words[validMark] <= 0) return fields;

  // Each length word holds two lengths, the lower half first: 0x00030005 means 5 characters, then
  // 3.
  const std::array lengths{toShort(words[firstLengths]), toShort(words[firstLengths] >> halfWord),
                           toShort(words[lastLengths]), toShort(words[lastLengths] >> halfWord)};
  const std::string characters = upknam(words.from(firstCharacters), std::numeric_limits<int>::max());
  std::string_view rest = characters;
  for (std::size_t field = 0; field < fields.size(); ++field) {
    fields[field] = cut(rest, lengths[field]);
    // Moves on by what was really cut, so when the characters run out, the later fields come out
    // empty.
    rest.remove_prefix(fields[field].size());
  }
  return fields;
}

List<std::string> labelTexts(const PartModel& part, Words items) {
  const std::string_view name = part.shapes.partName.trimmed();
  const auto named = [&](const std::string& field, int item) {
    return field.empty() ? packedName(items, item) : field;
  };
  if (CMDL.partLabels != 1) {
    return {join(name, ',', packedName(items, LabelItem::kit), ',', packedName(items, LabelItem::partNumber),
                 ',', packedName(items, LabelItem::pickOrder))};
  }

  const auto [partNumber, pickOrder, ply, kit] =
      plyFields({part.extraWords.words.first(part.extraWords.wordCount)});
  return {join("PLY_ID: ", ply.empty() ? name : columnsFrom(ply, rindex(ply, "/") + 1)),
          join("PART_NUMBER: ", named(partNumber, LabelItem::partNumber)),
          join("PICK_ORDER: ", named(pickOrder, LabelItem::pickOrder)),
          join("KIT_ID: ", named(kit, LabelItem::kit))};
}

/// True when a shape begins or ends as a contour. One that begins with an annotation is judged by the shape
/// before it.
bool isContour(const PartShapes& shapes, int shape) {
  int first = shapes.firstSegment[shape];
  const int last = shapes.endSegment(shape) - 1;
  if (last < first) return false;
  // Only the first end moves back; `last` stays in the shape itself.
  if (shapes.lineKind[first] == LineKind::annotation && shape > 1) first = shapes.firstSegment[shape - 1];

  return std::ranges::any_of(std::array{first, last}, [&](int segment) {
    return nsting(shapes.lineKind[segment]) || contor({.layer = shapes.lineKind[segment]});
  });
}

}  // namespace

std::string upknam(std::span<const std::int32_t> words, int length) {
  return std::string(
      cut({reinterpret_cast<const char*>(words.data()), words.size() * charactersPerWord}, length));
}

void writeLabels(Drawing& drawing, const PartModel& part) {
  const PartShapes& shapes = part.shapes;
  const int itemCount = part.extension.itemCount;
  // The last shape but one carries the labels: of 5 shapes the fourth, and of a single one the
  // first.
  const int shape = std::max(shapes.shapeCount - 1, 1);
  if (CMDL.extensionDataMode == 0 || itemCount < 1 || itemCount > maxLabelledItems) return;
  if (shapes.partRef[1] < 0 || !isContour(shapes, shape)) return;

  const Words items{part.extension.items.first(itemCount)};
  // The z item holds the bits of a float in an integer word, so it is reinterpreted, not
  // converted.
  const Point at{shapes.centreX[shape], shapes.centreY[shape], std::bit_cast<float>(items[LabelItem::z])};
  const TextStyle style{labelSize * CMDL.textScale[1], labelSize * CMDL.textScale[2]};
  for (const std::string& label : labelTexts(part, items)) {
    const std::string text = option(Option::UpperCaseTexts) ? upcstr(label) : label;
    // This line kind keeps the labels off plots and pictures.
    drawing.outseg(Note{at, at, trimmed(text), style},
                   {.layer = LineKind::sortingPath, .colour = items[LabelItem::colour]});
  }
}

}  // namespace dorvinal::output

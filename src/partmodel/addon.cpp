/*
 * Puts the lines of a label file into the texts of a part, either over a block of ten existing
 * texts or as a new column, and packs the text pool. Both edits look for a text that leads a shape
 * and change nothing without it. A text runs up to the start of the next, so the code also keeps a
 * start behind the last one.
 */
#include "partmodel/addon.h"

#include <algorithm>

#include "base/numbers.h"
#include "partmodel/part_model.h"
#include "run/messages.h"

namespace dorvinal {
namespace {

constexpr int blockTexts = 10;

/// The text with which a shape begins, if the part has such a shape and it does.
std::optional<int> leadingText(int shape) {
  if (shape > sortin.shapeCount || sortin.firstSegment[shape] >= sortin.endSegment(shape))
    return std::nullopt;
  const Entity segment = sortin.segment(sortin.firstSegment[shape]);
  return segment.type == Geometry::Text ? std::optional(segment.item) : std::nullopt;
}

bool updateBlock(std::span<const std::string> lines) {
  const std::optional<int> first = leadingText(2);
  if (!first || *first + blockTexts - 1 > txtcnw.textCount) return false;
  const auto starts = txtcnw.textStart.slice(*first, blockTexts + 1);
  const int last = starts.back() - 1;
  int position = starts.front();
  if (last < position) return false;

  std::ranges::fill(txtcnw.textPool.slice(position, last - position + 1), ' ');
  for (int text = 0; text < blockTexts; ++text) {
    // With three lines, texts 0 to 2 take them one behind the other, text 3 starts behind them and
    // spans the blanks before `last`, and texts 4 to 9 start at `last`.
    starts[text] = toShort(text <= std::ssize(lines) ? position : last);
    if (text >= std::ssize(lines)) continue;
    // The block cannot grow: what does not fit piles up on its last position.
    for (const char character : trimmed(lines[text])) {
      txtcnw.textPool[position] = character;
      position = std::min(position + 1, last);
    }
  }
  return true;
}

bool createColumn(std::span<const std::string> lines) {
  if (!leadingText(1)) return false;
  // Copied before the reset below, since the new texts overwrite the store these come from.
  Entity segment = sortin.segment(sortin.firstSegment[1]);
  const TextStyle style = txtcnw.style(1);
  const int font = txtcnw.fontNumber[1];
  const float top = -3.5F * style.height;

  sortin.shapeCount = 1;
  // Equal starts leave shape 1 in place but empty, and `addSegment` then fills it.
  sortin.firstSegment[1] = sortin.firstSegment[2] = 1;
  txtcnw.textCount = 0;
  for (const std::string& line : lines) {
    if (lens(line) > txtcnw.characterRoom()) {
      warn("ADDON: TEXT DATA STACK HAS BEEN EXCEEDED");
      break;
    }
    // At height 2 the lines stand at y = -7, -10, -13, as `textCount` is read before the line is
    // added.
    const float y = top - static_cast<float>(txtcnw.textCount) * 1.5F * style.height;
    segment.begin = {0, y, segment.begin.z};
    segment.end = {0, y, segment.end.z};
    segment.item = txtcnw.add(trimmed(line), style, font).value_or(0);
    newPart.addSegment(segment);
  }
  return true;
}

}  // namespace

void addon(std::span<const std::string> lines, LabelEdit edit) {
  const bool found = edit == LabelEdit::UpdateBlock ? updateBlock(lines) : createColumn(lines);
  if (!found) warn(join("MERGE FILE: NO LABEL TEXT FOUND ON PART:", sortin.partName.trimmed()));
}

void paktxt() {
  constexpr int longestText = 512;

  List<std::string> texts;
  for (int text = 1; text <= txtcnw.textCount; ++text) {
    texts.emplace_back(trimmed(cut(txtcnw.characters(text), longestText)));
  }
  // Starts 1, 11, 21 with the contents AB and C become 1, 3, 4, where 4 is the new end.
  for (int text = 1; const std::string& characters : texts) {
    const int start = txtcnw.textStart[text];
    const int length = static_cast<int>(characters.size());
    std::ranges::copy(characters, txtcnw.textPool.slice(start, length).begin());
    txtcnw.textStart[++text] = toShort(start + length);
  }
}

}  // namespace dorvinal

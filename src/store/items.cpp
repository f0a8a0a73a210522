#include "store/items.h"

#include <algorithm>
#include <string>

#include "base/numbers.h"
#include "run/messages.h"

namespace dorvinal {

ArcCentres circul;
Polylines spline;
Texts txtcom;

namespace {

/// Entry `number` of a pool of characters whose entries lie back to back.
template <class Pool, class Starts>
std::string_view entryOf(const Pool& pool, const Starts& starts, int number) {
  const auto characters = pool.slice(starts[number], starts[number + 1] - starts[number]);
  return {characters.data(), characters.size()};
}

/// Stores the characters as the new last entry, number `number`, of such a pool.
template <class Pool, class Starts>
void storeEntry(Pool& pool, Starts& starts, int number, std::string_view characters) {
  const int length = static_cast<int>(characters.size());
  std::ranges::copy(characters, pool.slice(starts[number], length).begin());
  starts[number + 1] = toShort(starts[number] + length);
}

struct FontMessages {
  std::string_view tableFull, poolFull;
};

int fontNumberOf(Texts& texts, std::string_view name, const FontMessages& messages) {
  for (int font = 1; font <= texts.fontCount; ++font) {
    if (entryOf(texts.fontPool, texts.fontStart, font) == name) return font;
  }
  if (texts.fontCount >= Texts::fontCapacity) {
    warn(messages.tableFull);
    return Texts::fontCapacity;
  }

  const int font = ++texts.fontCount;
  const int room = texts.fontPool.capacity - texts.fontStart[font];
  if (std::ssize(name) > room) warn(messages.poolFull);
  storeEntry(texts.fontPool, texts.fontStart, font, cut(name, room));
  return font;
}

}  // namespace

std::optional<int> ArcCentres::add(Point centre) {
  if (arcCount >= capacity) return std::nullopt;
  setCentre(++arcCount, centre);
  return arcCount;
}

PointList Polylines::rows(int polyline) const {
  PointList result;
  for (int number = firstRow(polyline); number < endRow(polyline); ++number) result.push_back(row(number));
  return result;
}

std::optional<int> Polylines::add(std::span<const Row> rows) {
  if (polyCount >= capacity || std::ssize(rows) > rowCapacity - rowCount()) return std::nullopt;
  int next = firstRow(++polyCount);
  for (const Row& row : rows) setRow(next++, row);
  // The polyline that a reader builds next starts out empty.
  polyStart[polyCount + 1] = polyStart[polyCount + 2] = toShort(next);
  return polyCount;
}

std::string_view Texts::characters(int text) const { return entryOf(textPool, textStart, text); }

void Texts::setStyle(int text, const TextStyle& style) {
  height[text] = style.height;
  charWidth[text] = style.charWidth;
  angle[text] = style.angle;
  textValue[text] = style.textValue;
  textFlag[text] = toShort(style.textFlag);
}

std::string_view Texts::fontName(int text) const {
  const int font = fontNumber[text];
  return font >= 1 && font <= fontCount ? entryOf(fontPool, fontStart, font) : standardFont;
}

std::optional<int> Texts::add(std::string_view text, const TextStyle& style, int font) {
  if (textCount >= capacity) return std::nullopt;
  storeEntry(textPool, textStart, textCount + 1, cut(text, characterRoom()));
  setStyle(++textCount, style);
  fontNumber[textCount] = toShort(font);
  return textCount;
}

bool Texts::replaceCharacters(int text, std::string_view replacement) {
  const int oldLength = textStart[text + 1] - textStart[text];
  const std::string_view fitting = cut(replacement, oldLength + std::max(characterRoom(), 0));
  const auto following = textPool.slice(textStart[text + 1], textStart[textCount + 1] - textStart[text + 1]);
  const std::string moved = join(fitting, std::string_view(following.data(), following.size()));

  std::ranges::copy(moved, textPool.slice(textStart[text], static_cast<int>(moved.size())).begin());
  const int growth = static_cast<int>(fitting.size()) - oldLength;
  for (std::int16_t& start : textStart.slice(text + 1, textCount - text + 1)) start = toShort(start + growth);
  return fitting.size() == replacement.size();
}

PointList Items::path(const Entity& entity) const {
  PointList result{{entity.begin}};
  extendPath(result, entity);
  return result;
}

void Items::extendPath(PointList& path, const Entity& entity) const {
  if (isArc(entity.type)) {
    path.push_back(Row::centre(arcs.centre(entity.item), senseOf(entity.type)));
  } else if (entity.type == Geometry::Polyline) {
    const int end = polylines.endRow(entity.item);
    for (int number = polylines.firstRow(entity.item); number < end; ++number)
      path.push_back(polylines.row(number));
  }
  path.push_back({entity.end});
}

int fntpos(std::string_view name) {
  return fontNumberOf(txtcom, trimmed(name),
                      {"FNTPOS: FONT TABLE HAS BEEN EXCEEDED", "FNTPOS: FONT DATA STACK HAS BEEN EXCEEDED"});
}

int fntps(Texts& texts, std::string_view name) {
  return fontNumberOf(texts, name,
                      {"FNTPS: FONT TABLE HAS BEEN EXCEEDED", "FNTPS: FONT DATA STACK HAS BEEN EXCEEDED"});
}

}  // namespace dorvinal

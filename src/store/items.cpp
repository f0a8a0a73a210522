/*
 * Stores the arc centres, polylines and texts that entities refer to by number, counted from 1.
 * Polyline rows, text characters and font names lie back to back, and the start of record n + 1 is
 * also the end of record n. Adding one therefore writes the start behind it too, and `clear` must
 * have set the first start to 1 before anything is added. `path` and `extendPath` turn an entity
 * and its item back into a list of points.
 */
#include "store/items.h"

#include <algorithm>

#include "base/numbers.h"
#include "run/messages.h"

namespace dorvinal {

ArcCentres circul;
Polylines spline;
Texts txtcom;

namespace {

/// The characters of a pool from position `start` up to, but without, position `end`.
template <int N>
std::string_view between(const Table<char, N>& pool, int start, int end) {
  const auto characters = pool.slice(start, end - start);
  return {characters.data(), characters.size()};
}

/// Writes a text into a pool and gives the position behind it.
template <int N>
std::int16_t put(Table<char, N>& pool, int start, std::string_view text) {
  const int length = static_cast<int>(text.size());
  std::ranges::copy(text, pool.slice(start, length).begin());
  return toShort(start + length);
}

std::string_view nameOfFont(const Texts& texts, int font) {
  return between(texts.fontPool, texts.fontStart[font], texts.fontStart[font + 1]);
}

int findOrAddFont(Texts& texts, std::string_view name, std::string_view tableFull,
                  std::string_view poolFull) {
  for (int font = 1; font <= texts.fontCount; ++font) {
    if (nameOfFont(texts, font) == name) return font;
  }
  if (texts.fontCount >= Texts::fontCapacity) {
    warn(tableFull);
    // The last font stands in for the new name, so the caller still gets a number that is in the
    // table.
    return Texts::fontCapacity;
  }
  const int font = ++texts.fontCount;
  const int start = texts.fontStart[font];
  // The last position stays free: with 256 characters and a start of 250, six are kept at 250 to
  // 255, and the next start is 256.
  const std::string_view kept = cut(name, texts.fontPool.capacity - start);
  if (kept.size() < name.size()) warn(poolFull);
  texts.fontStart[font + 1] = put(texts.fontPool, start, kept);
  return font;
}

}  // namespace

std::optional<int> ArcCentres::add(Point centre) {
  if (arcCount >= capacity) return std::nullopt;
  setCentre(++arcCount, centre);
  return arcCount;
}

PointList Polylines::rows(int polyline) const {
  PointList all;
  // A negative difference would turn into a huge size, so it counts as no rows, just as the loop
  // then does not run.
  all.reserve(static_cast<std::size_t>(std::max(endRow(polyline) - firstRow(polyline), 0)));
  for (int number = firstRow(polyline); number < endRow(polyline); ++number) all.push_back(row(number));
  return all;
}

std::optional<int> Polylines::add(std::span<const Row> rows) {
  if (polyCount >= capacity || std::ssize(rows) > rowCapacity - rowCount()) return std::nullopt;
  int next = firstRow(++polyCount);
  for (const Row& added : rows) setRow(next++, added);
  // The second start is the end of the rows that `lodspl` collects behind the last polyline; equal
  // values mean that none are pending. A first polyline of 3 rows sets both to 4.
  polyStart[polyCount + 1] = polyStart[polyCount + 2] = toShort(next);
  return polyCount;
}

std::string_view Texts::characters(int text) const {
  return between(textPool, textStart[text], textStart[text + 1]);
}

void Texts::setStyle(int text, const TextStyle& style) {
  height[text] = style.height;
  charWidth[text] = style.charWidth;
  angle[text] = style.angle;
  textValue[text] = style.textValue;
  textFlag[text] = toShort(style.textFlag);
}

std::string_view Texts::fontName(int text) const {
  const int font = fontNumber[text];
  return font >= 1 && font <= fontCount ? nameOfFont(*this, font) : standardFont;
}

std::optional<int> Texts::add(std::string_view text, const TextStyle& style, int font) {
  if (textCount >= capacity) return std::nullopt;
  const std::string_view kept = cut(text, characterRoom());
  const int number = ++textCount;
  textStart[number + 1] = put(textPool, textStart[number], kept);
  setStyle(number, style);
  fontNumber[number] = toShort(font);
  return number;
}

bool Texts::replaceCharacters(int text, std::string_view replacement) {
  const int oldLength = textStart[text + 1] - textStart[text];
  // The old characters count as room, since they are overwritten.
  const std::string_view kept = cut(replacement, oldLength + characterRoom());
  // A copy, since the replacement may itself lie in the pool.
  const std::string tail = join(kept, between(textPool, textStart[text + 1], textStart[textCount + 1]));
  put(textPool, textStart[text], tail);
  const int growth = static_cast<int>(kept.size()) - oldLength;
  // Moves the starts of all later texts and the next free one. With starts 1, 4, 9, giving text 1
  // five characters instead of three makes them 1, 6, 11.
  for (std::int16_t& start : textStart.slice(text + 1, textCount - text + 1)) start = toShort(start + growth);
  return kept.size() == replacement.size();
}

PointList Items::path(const Entity& entity) const {
  PointList rows{Row{entity.begin}};
  extendPath(rows, entity);
  return rows;
}

void Items::extendPath(PointList& path, const Entity& entity) const {
  if (isArc(entity.type)) {
    path.push_back(Row::centre(arcs.centre(entity.item), senseOf(entity.type)));
  } else if (entity.type == Geometry::Polyline) {
    for (int row = polylines.firstRow(entity.item); row < polylines.endRow(entity.item); ++row) {
      path.push_back(polylines.row(row));
    }
  }
  path.push_back({entity.end});
}

int fntpos(std::string_view name) {
  return findOrAddFont(txtcom, trimmed(name), "FNTPOS: FONT TABLE HAS BEEN EXCEEDED",
                       "FNTPOS: FONT DATA STACK HAS BEEN EXCEEDED");
}

int fntps(Texts& texts, std::string_view name) {
  return findOrAddFont(texts, name, "FNTPS: FONT TABLE HAS BEEN EXCEEDED",
                       "FNTPS: FONT DATA STACK HAS BEEN EXCEEDED");
}

}  // namespace dorvinal

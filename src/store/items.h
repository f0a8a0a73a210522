#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/codes.h"
#include "base/point_list.h"
#include "base/table.h"
#include "base/text.h"

// What an entity or a segment refers to by number: arc centres, polylines and texts. The entity store
// and the part models each have one record of every kind.

namespace dorvinal {

struct ArcCentres {
  static constexpr int capacity = 30000;

  Table<float, capacity> x, y, z;
  std::int32_t arcCount;

  Point centre(int arc) const { return {x[arc], y[arc], z[arc]}; }
  void setCentre(int arc, Point centre) { x[arc] = centre.x, y[arc] = centre.y, z[arc] = centre.z; }

  /// Stores a centre and gives its number; nothing, and no message, when the table is full.
  std::optional<int> add(Point centre);
  void clear() { arcCount = 0; }
};

/// The rows of all polylines, back to back. The ends of a polyline are those of its entity, not rows.
struct Polylines {
  static constexpr int rowCapacity = 32700;
  static constexpr int capacity = 29999;

  Table<float, rowCapacity> x, y, z;
  Table<std::int16_t, rowCapacity> vertexCode;
  Table<std::int16_t, 30001> polyStart;  ///< Each polyline's first row, and behind them the next free one.
  std::int32_t polyCount;

  Row row(int number) const { return {{x[number], y[number], z[number]}, vertexCode[number]}; }
  void setRow(int number, const Row& row) {
    x[number] = row.at.x, y[number] = row.at.y, z[number] = row.at.z, vertexCode[number] = row.code;
  }

  int firstRow(int polyline) const { return polyStart[polyline]; }
  /// One past the polyline's last row.
  int endRow(int polyline) const { return polyStart[polyline + 1]; }
  int rowCount() const { return polyStart[polyCount + 1] - 1; }
  PointList rows(int polyline) const;

  /// Stores a polyline and gives its number; nothing, and no message, when it does not fit.
  std::optional<int> add(std::span<const Row> rows);
  void clear() { polyCount = 0, polyStart[1] = polyStart[2] = 1; }
};

/// The size and direction of a text.
struct TextStyle {
  float height = 0;
  float charWidth = 0;
  float angle = 0;      ///< In degrees, counter-clockwise from +x.
  float textValue = 0;  ///< The slant, in the formats that have one.
  int textFlag = 0;     ///< The justification, in the formats that have one.
};

inline constexpr std::string_view standardFont = "STANDARD";

struct Texts {
  static constexpr int capacity = 29999;
  static constexpr int fontCapacity = 15;

  Table<float, 30000> height, charWidth, textValue, angle;
  Table<std::int16_t, 30000> textFlag;
  Table<std::int16_t, 30000>
      textStart;  ///< Each text's place in the pool, and behind them the next free one.
  Table<std::int16_t, 30000> fontNumber;
  Table<std::int16_t, fontCapacity + 1> fontStart;  ///< The same for the font names.
  Table<char, 32764> textPool;
  Table<char, 256> fontPool;
  std::int32_t textCount, fontCount;

  std::string_view characters(int text) const;
  TextStyle style(int text) const {
    return {height[text], charWidth[text], angle[text], textValue[text], textFlag[text]};
  }
  void setStyle(int text, const TextStyle& style);
  /// The name of a text's font; `standardFont` when its number is not in the table.
  std::string_view fontName(int text) const;

  /// How many more characters the pool takes. Its last position is never part of a text.
  int characterRoom() const { return textPool.capacity - textStart[textCount + 1]; }

  /// Stores a text, cut to the pool's room, and gives its number; nothing, and no message, when the table
  /// is full.
  std::optional<int> add(std::string_view text, const TextStyle& style, int font);
  /// Gives a text other characters, cut to the pool's room; false when they had to be cut.
  bool replaceCharacters(int text, std::string_view replacement);
  void clear() { textCount = fontCount = 0, textStart[1] = fontStart[1] = 1; }
};

/// The three records that one set of entities or segments refers to.
struct Items {
  ArcCentres& arcs;
  Polylines& polylines;
  Texts& texts;

  Arc arc(const Entity& entity) const {
    return {entity.begin, arcs.centre(entity.item), entity.end, senseOf(entity.type)};
  }
  /// An entity as a point list from its begin to its end; a text or an unknown type gives its two ends.
  PointList path(const Entity& entity) const;
  /// Appends the rows of `path` that follow the entity's begin.
  void extendPath(PointList& path, const Entity& entity) const;

  void clear() const { arcs.clear(), polylines.clear(), texts.clear(); }
};

/// The items of the entity store.
extern "C" ArcCentres circul;
extern "C" Polylines spline;
extern "C" Texts txtcom;

inline constexpr Items storeItems{circul, spline, txtcom};

/// The number of a font, trimmed, in the table of `txtcom`; it is added when it is new. A full table warns.
int fntpos(std::string_view name);
/// The same in the table of a part model, for a name taken at its full length.
int fntps(Texts& texts, std::string_view name);

}  // namespace dorvinal

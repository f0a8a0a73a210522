#pragma once

#include <cstdint>

#include "base/point.h"

namespace dorvinal {

/// What an entity or a segment is. Stored files may hold other values; they are carried unchanged.
enum class Geometry : std::int16_t {
  Line = 0,
  ClockwiseArc = 1,
  CounterClockwiseArc = -1,
  Polyline = 5,
  Text = 30
};

constexpr bool isArc(Geometry type) {
  return type == Geometry::ClockwiseArc || type == Geometry::CounterClockwiseArc;
}
constexpr Geometry arcType(Sense sense) { return static_cast<Geometry>(sense); }
constexpr Sense senseOf(Geometry arc) { return static_cast<Sense>(arc); }

/// The roles that an entity's layer number gives it once the maps have been applied.
struct LineKind {
  static constexpr int contour = 0;        ///< An outline that forms a part and nests.
  static constexpr int secondContour = 1;  ///< Treated like `contour`.
  static constexpr int rapid = 2;          ///< A move with the tool off.
  static constexpr int label = 3;
  static constexpr int punch = 4;    ///< Need not close.
  static constexpr int marking = 5;  ///< Need not close.
  static constexpr int extra = 6;    ///< Carried along, never chained.
  static constexpr int leadOut = 7;
  static constexpr int leadIn = 8;
  static constexpr int sortingPath = 9;  ///< Orders the shapes that it passes through.
  static constexpr int openPath = 14;    ///< Need not close.
  static constexpr int toolPath = 70;
  static constexpr int ignoredText = 100;  ///< Has no class, so the loader drops it.
  static constexpr int firstTool = 101;
  static constexpr int lastTool = 250;
  static constexpr int annotation = 251;
  static constexpr int readyExtra = -251;  ///< An extra that is already in the store's coordinates.
  static constexpr int ruleSeed = -999;
};

/// The layer, which becomes the line kind, and the colour and style of an entity.
struct Attributes {
  /// A colour or style that was never given; an entity with one has no class.
  static constexpr int unset = -9999;

  int layer = 0, colour = 0, style = 0;

  friend constexpr bool operator==(const Attributes&, const Attributes&) = default;
};

/// A line, arc, polyline or text: what readers hand to the store, and what the segments of a part are.
struct Entity {
  Point begin, end;
  Geometry type = Geometry::Line;
  int item = 0;  ///< The number of the arc centre, polyline or text; 0 for a line.
  Attributes attributes;
};

}  // namespace dorvinal

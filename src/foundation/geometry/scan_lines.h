#pragma once

#include <optional>

#include "base/list.h"
#include "base/point.h"

namespace dorvinal {

/// A line parallel to an axis.
struct ScanLine {
  bool isVertical;
  float at;  ///< The x of a vertical line, the y of a horizontal one.

  static constexpr ScanLine vertical(float x) { return {true, x}; }
  static constexpr ScanLine horizontal(float y) { return {false, y}; }

  /// The coordinate of a point that is constant on the line.
  constexpr float across(Point p) const { return isVertical ? p.x : p.y; }
  /// The coordinate of a point that runs along the line.
  constexpr float along(Point p) const { return isVertical ? p.y : p.x; }
};

/// Where along a scan line a straight piece crosses it; a piece that lies on the line does not.
std::optional<float> hrvrln(const Line& piece, ScanLine line);
/// The same for an arc that stays within one quadrant, as those of `quaexp` do.
std::optional<float> hrvrqu(const Arc& piece, ScanLine line);

/// The places at which a contour, fed piece by piece, crosses a scan line.
struct Crossings {
  ScanLine line;
  List<float> values;
  bool firstRises = false;  ///< The direction in which the first piece that crossed did so.
  bool lastRises = false;   ///< The same for the latest.

  /// Records the crossing of a piece, if it has one.
  void add(const Line& piece);
  void add(const Arc& quadrantPiece);
  /// Drops the last crossing when it only repeats the first, at the vertex where the contour closes.
  void closeContour();
};

/// Records the crossing of a piece that runs from `from` to `to` across the line, unless the piece before
/// crossed in the same direction: a vertex on the line counts once, or twice where the contour turns back.
void updint(Crossings& crossings, float from, float to, float value);

/// Feeds a straight piece to two scan lines at once.
void upints(const Line& piece, Crossings& vertical, Crossings& horizontal);
/// The same for an arc within one quadrant.
void upints(const Arc& piece, Crossings& vertical, Crossings& horizontal);

}  // namespace dorvinal

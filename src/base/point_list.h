#pragma once

#include <cstdint>
#include <span>

#include "base/list.h"
#include "base/point.h"

namespace dorvinal {

/// One row of a point list: a vertex, or the centre of the arc between the rows before and after it.
struct Row {
  Point at;
  std::int16_t code = 0;  ///< The sense for a centre; any other value for a vertex.

  static constexpr Row centre(Point at, Sense sense) { return {at, static_cast<std::int16_t>(sense)}; }

  constexpr bool isCentre() const {
    return code == sign(Sense::Clockwise) || code == sign(Sense::CounterClockwise);
  }
  constexpr Sense sense() const { return static_cast<Sense>(code); }

  friend constexpr bool operator==(const Row&, const Row&) = default;
};

/// The code of a vertex that the pen reaches without drawing, as it does the first one of a character.
inline constexpr std::int16_t penLifted = 10;

/// A path of lines and arcs.
using PointList = List<Row>;

/// The arc whose centre is row `centre`.
inline Arc arcAt(const PointList& path, int centre) {
  return {path[centre - 1].at, path[centre].at, path[centre + 1].at, path[centre].sense()};
}

/// Makes the rows run the other way: reverses them and turns every arc's sense.
void reversePath(std::span<Row> rows);

/// Hands each piece of a path, in order, to `onLine` as a `Line` or to `onArc` as an `Arc`.
template <class OnLine, class OnArc>
void forEachPiece(const PointList& path, OnLine&& onLine, OnArc&& onArc) {
  for (int next = 1; next < path.count(); ++next) {
    if (!path[next].isCentre()) {
      onLine(Line{path[next - 1].at, path[next].at});
    } else if (next + 1 < path.count()) {
      onArc(arcAt(path, next));
      ++next;
    }
  }
}

}  // namespace dorvinal

#pragma once

#include <cstdint>

#include "base/numbers.h"
#include "shapes/measures.h"
#include "store/entities.h"

namespace dorvinal {

/// The shapes of an import. A shape is a chain of entries; an entry is the endpoint at which the chain
/// enters an entity of the store, which it leaves at the other end.
struct Chains {
  static constexpr int tableSize = 15000;
  /// One less than the tables hold, since the start behind the last shape needs a place too.
  static constexpr int capacity = tableSize - 1;
  /// The father of a shape that part output skips.
  static constexpr int neverOutput = -16000;

  template <class T>
  using PerShape = Table<T, tableSize>;

  Table<std::int32_t, 2 * slotCapacity> chain;  ///< The entries of all shapes, by position.
  PerShape<std::int16_t> loopFirst;             ///< The first position of the closed loop.
  PerShape<std::int16_t> chainStart;            ///< Each shape's first position, then the next free one.
  PerShape<std::int16_t> loopEnd;               ///< One past the loop; `loopFirst` when there is none.
  PerShape<std::int16_t> father;                ///< The shape directly around this one; 0 for none.
  PerShape<std::int16_t> order;                 ///< The shape numbers as part output takes them.
  PerShape<Extents> box;
  PerShape<float> perimeter;
  std::int32_t shapeCount;
  PerShape<float> width, length, angle, area, centreX, centreY, nearDistance;
  std::int32_t singleCount;  ///< The texts and isolated points, which are the first shapes.

  /// One past the shape's last position.
  int chainEnd(int shape) const { return chainStart[shape + 1]; }
  /// The entries of a shape.
  std::span<const std::int32_t> entries(int shape) const {
    return chain.slice(chainStart[shape], chainEnd(shape) - chainStart[shape]);
  }
  int firstEntry(int shape) const { return chain[chainStart[shape]]; }
  int lastEntry(int shape) const { return chain[chainEnd(shape) - 1]; }
  int firstSlot(int shape) const { return slotOf(firstEntry(shape)); }
  int lastSlot(int shape) const { return slotOf(lastEntry(shape)); }
};

extern "C" Chains conlis;

/// Where a chain enters the entity of an entry.
inline Point entryPoint(int entry) { return lnwork.point(entry); }
/// Where it leaves that entity.
inline Point exitPoint(int entry) { return lnwork.point(conalt(entry)); }

/// The line kind of a shape's first entity.
inline int firstKind(int shape) { return adlnwk.lineKind[conlis.firstSlot(shape)]; }
/// The line kind of its last entity.
inline int lastKind(int shape) { return adlnwk.lineKind[conlis.lastSlot(shape)]; }
/// True for a shape that is a text.
inline bool isTextShape(int shape) { return lnwork.geometryType[conlis.firstSlot(shape)] == Geometry::Text; }

/// Calls `visit(row)` for the rows between the two ends of an entry, in the direction of the chain: the
/// centre of an arc, or the rows of a polyline. Against an entity's own direction the codes are negated.
template <class Visit>
void forEachInnerRow(int entry, Visit&& visit) {
  const int slot = slotOf(entry);
  const Geometry type = lnwork.geometryType[slot];
  const int item = lnwork.itemIndex[slot];
  const int direction = isBegin(entry) ? 1 : -1;
  const auto visitDirected = [&](const Row& row) { visit(Row{row.at, toShort(row.code * direction)}); };
  if (isArc(type)) {
    visitDirected(Row::centre(circul.centre(item), senseOf(type)));
  } else if (type == Geometry::Polyline) {
    const int first = spline.firstRow(item);
    const int last = spline.endRow(item) - 1;
    for (int step = 0; step <= last - first; ++step) {
      visitDirected(spline.row(direction > 0 ? first + step : last - step));
    }
  }
}

/// Appends the inner rows of an entry and its exit point to a path.
void appendEntry(PointList& path, int entry);

}  // namespace dorvinal

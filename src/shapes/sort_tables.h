#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/list.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/tables/searches.h"

// Within a class, endpoints and positions are counted from 1.

namespace dorvinal {

/// The order of endpoints with equal coordinates: that of `sortbl`, or any that gives the same shapes.
enum class Ties { Exact, Equivalent };

/// The endpoints of one class of the store, ordered by descending x or y.
struct SortedAxis {
  /// A run of positions, both ends included.
  struct Window {
    int first, last;

    constexpr int span() const { return last - first; }
    constexpr bool holds(int position) const {
      return static_cast<unsigned>(position - first) <= static_cast<unsigned>(span());
    }
    friend constexpr bool operator==(Window, Window) = default;
  };

  std::span<const float> values;  ///< The coordinate of each endpoint.
  List<float> sorted;             ///< The coordinate at each position.
  List<std::int32_t> order;       ///< The endpoint at each position.
  List<std::int32_t> rank;        ///< The position of each endpoint; negated once it is used.
  /// At each position, the endpoint's `rank` on the other axis, so that a window is scanned in one sweep.
  List<std::int32_t> rankAcross;
  /// At the first position of a run of equal coordinates, its last; at its other positions, the first.
  List<std::int32_t> runEnd;

  int count() const { return order.count(); }
  int endpointAt(int position) const { return order[position - 1]; }
  int positionOf(int endpoint) const { return std::abs(rank[endpoint - 1]); }
  float valueAt(int position) const { return sorted[position - 1]; }
  bool isFreeAt(int position) const { return rankAcross[position - 1] > 0; }
  int firstEqual(int position) const { return std::min(position, runEnd[position - 1]); }
  int lastEqual(int position) const { return runEnd[firstEqual(position) - 1]; }

  /// The window with its neighbours whose values lie within a tolerance of `value`.
  Window widened(Window window, float value, float tolerance) const;
  /// Takes an endpoint out of later searches.
  void markUsed(int endpoint) {
    rank[endpoint - 1] *= -1;
    rankAcross[positionOf(endpoint) - 1] *= -1;
  }
  /// A tolerance below which `widened` gives back this window as it is: none of the values that it looks
  /// at first lies so near.
  float leastWidening(Window window, float value) const;

 private:
  bool matches(int position, float value, float tolerance) const {
    return equalt(valueAt(position), value, tolerance);
  }
  /// The farthest position from `start` towards `limit` up to which all values match.
  int grownTowards(int start, int limit, float value, float tolerance) const {
    // Most windows grow no further, and `getbnd` then looks just two positions ahead.
    if (start == limit) return start;
    const int step = limit < start ? -1 : 1;
    const int afterNext = start + step == limit ? limit : start + 2 * step;
    return matches(start + step, value, tolerance) || matches(afterNext, value, tolerance)
               ? getbnd(start, limit, order, values, value, tolerance)
               : start;
  }
};

/// Line work, lead-in work or lead-out work, prepared for chaining.
struct EndpointClass {
  int offset;  ///< Added to an endpoint of the class, gives its number in the store.
  SortedAxis x, y;

  EndpointClass(int slotsBefore, int slotCount, Ties ties);

  int count() const { return x.count(); }
  bool isFree(int endpoint) const { return x.rank[endpoint - 1] > 0; }
  /// Takes both ends of an endpoint's entity out of all later searches.
  void use(int endpoint);
};

/// The three classes of the compacted store. They refer to its coordinates, which must not move meanwhile.
struct SortTables {
  EndpointClass lineWork, leadIn, leadOut;

  explicit SortTables(Ties ties = Ties::Equivalent);

  /// Takes the entity of a slot, whatever its class, out of all later searches.
  void useSlot(int slot);
};

}  // namespace dorvinal

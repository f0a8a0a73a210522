#include "shapes/sort_tables.h"

#include <algorithm>

#include "foundation/geometry/tolerances.h"
#include "foundation/tables/searches.h"
#include "foundation/tables/sorts.h"
#include "store/entities.h"

namespace dorvinal {
namespace {

SortedAxis sortedAxis(std::span<const float> values) {
  const List<std::int32_t> blank(values.size());
  SortedAxis axis{values, {}, blank, blank, blank};
  sortbl(values, axis.rank, axis.order);
  axis.sorted.reserve(values.size());
  for (const int endpoint : axis.order) axis.sorted.push_back(values[endpoint - 1]);
  return axis;
}

}  // namespace

SortedAxis::Window SortedAxis::widened(Window window, float value, float tolerance) const {
  // Most windows do not grow, and `getbnd` then looks no further than two positions ahead.
  const auto bound = [&](int start, int limit) {
    const auto matches = [&](int steps) {
      return equalt(valueAt(start + std::clamp(limit - start, -steps, steps)), value, tolerance);
    };
    return matches(1) || matches(2) ? getbnd(start, limit, order, values, value, tolerance) : start;
  };
  return {bound(window.first, 1), bound(window.last, count())};
}

EndpointClass::EndpointClass(int slotsBefore, int slotCount)
    : offset(2 * slotsBefore),
      x(sortedAxis(lnwork.x.slice(offset + 1, 2 * slotCount))),
      y(sortedAxis(lnwork.y.slice(offset + 1, 2 * slotCount))) {
  for (int endpoint = 1; endpoint <= count(); ++endpoint) {
    x.rankAcross[x.positionOf(endpoint) - 1] = y.positionOf(endpoint);
    y.rankAcross[y.positionOf(endpoint) - 1] = x.positionOf(endpoint);
  }
}

void EndpointClass::use(int endpoint) {
  for (SortedAxis* axis : {&x, &y}) {
    for (const int end : {endpoint, conalt(endpoint)}) {
      axis->rank[end - 1] *= -1;
      axis->rankAcross[axis->positionOf(end) - 1] *= -1;
    }
  }
}

SortTables::SortTables()
    : lineWork(0, lnwork.lineWorkCount),
      leadIn(lnwork.lineWorkCount, lnwork.leadInCount),
      leadOut(lnwork.lineWorkCount + lnwork.leadInCount, lnwork.leadOutCount) {}

void SortTables::useSlot(int slot) {
  const int begin = beginOf(slot);
  EndpointClass& owner = begin > leadOut.offset ? leadOut : begin > leadIn.offset ? leadIn : lineWork;
  owner.use(begin - owner.offset);
}

}  // namespace dorvinal

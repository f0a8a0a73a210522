#include "shapes/sort_tables.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/tolerances.h"
#include "foundation/tables/searches.h"
#include "foundation/tables/sorts.h"
#include "run/settings.h"
#include "store/entities.h"

namespace dorvinal {
namespace {

/// Equal coordinates enter a search window together, except where it opens beside its point: when a chain
/// comes from another class, or the point is not finite. Else only a start that goes by rows tells them
/// apart.
bool tiesShapeChains(std::span<const float> values) {
  const bool isOnlyClass = std::ssize(values) == endOf(lnwork.slotCount());
  return !isOnlyClass || CMDL.leadInMode >= 0 ||
         !std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

/// Orders endpoints by descending value, those of equal value by number. For the few that a small drawing
/// has, moving each into place costs less than the general sorts.
void sortFew(std::span<const float> values, std::span<std::int32_t> rank, std::span<std::int32_t> order) {
  for (std::int32_t number = 1; number <= std::ssize(values); ++number) {
    const float value = values[number - 1];
    std::size_t hole = number - 1;
    for (; hole > 0 && value > values[order[hole - 1] - 1]; --hole) order[hole] = order[hole - 1];
    order[hole] = number;
  }
  for (std::int32_t position = 1; const std::int32_t endpoint : order) rank[endpoint - 1] = position++;
}

List<std::int32_t> runEndsOf(const List<float>& sorted) {
  List<std::int32_t> ends(sorted.size());
  for (int first = 1, position = 1; position <= sorted.count(); ++position) {
    if (sorted[position - 1] != sorted[first - 1]) first = position;
    ends[position - 1] = first;
    ends[first - 1] = position;
  }
  return ends;
}

SortedAxis sortedAxis(std::span<const float> values, Ties ties) {
  const std::size_t count = values.size();
  using Numbers = List<std::int32_t>;
  SortedAxis axis{values, List<float>(count), Numbers(count), Numbers(count), Numbers(count)};
  constexpr std::size_t fewestForRadix = 64;
  const auto sort = ties == Ties::Exact || tiesShapeChains(values) ? sortbl
                    : count < fewestForRadix                       ? sortFew
                                                                   : radixSort;
  sort(values, axis.rank, axis.order);
  std::ranges::transform(axis.order, axis.sorted.begin(),
                         [values](int endpoint) { return values[endpoint - 1]; });
  axis.runEnd = runEndsOf(axis.sorted);
  return axis;
}

}  // namespace

SortedAxis::Window SortedAxis::widened(Window window, float value, float tolerance) const {
  if (matches(window.first, value, tolerance)) window.first = firstEqual(window.first);
  if (matches(window.last, value, tolerance)) window.last = lastEqual(window.last);
  return {grownTowards(window.first, 1, value, tolerance),
          grownTowards(window.last, count(), value, tolerance)};
}

EndpointClass::EndpointClass(int slotsBefore, int slotCount, Ties ties)
    : offset(2 * slotsBefore),
      x(sortedAxis(lnwork.x.slice(offset + 1, 2 * slotCount), ties)),
      y(sortedAxis(lnwork.y.slice(offset + 1, 2 * slotCount), ties)) {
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

SortTables::SortTables(Ties ties)
    : lineWork(0, lnwork.lineWorkCount, ties),
      leadIn(lnwork.lineWorkCount, lnwork.leadInCount, ties),
      leadOut(lnwork.lineWorkCount + lnwork.leadInCount, lnwork.leadOutCount, ties) {}

void SortTables::useSlot(int slot) {
  const int begin = beginOf(slot);
  EndpointClass& owner = begin > leadOut.offset ? leadOut : begin > leadIn.offset ? leadIn : lineWork;
  owner.use(begin - owner.offset);
}

}  // namespace dorvinal

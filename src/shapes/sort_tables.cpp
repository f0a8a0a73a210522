#include "shapes/sort_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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

constexpr std::size_t fewestForRadix = 64;

/// Orders endpoints by descending value, those of equal value by number, for a class too small to pay for
/// the radix sort: each moves into place in turn.
void sortFew(std::span<const float> values, std::span<std::int32_t> rank, std::span<std::int32_t> order) {
  struct Entry {
    float value;
    std::int32_t endpoint;
  };
  std::array<Entry, fewestForRadix> entries;
  for (std::size_t count = 0; count < values.size(); ++count) {
    const Entry next{values[count], static_cast<std::int32_t>(count + 1)};
    std::size_t hole = count;
    for (; hole > 0 && next.value > entries[hole - 1].value; --hole) entries[hole] = entries[hole - 1];
    entries[hole] = next;
  }
  for (std::int32_t position = 1; const Entry entry : std::span(entries).first(values.size())) {
    order[position - 1] = entry.endpoint;
    rank[entry.endpoint - 1] = position++;
  }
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
  if (count == 0) return {values};  // Most drawings leave a class or two empty.
  using Numbers = List<std::int32_t>;
  SortedAxis axis{values, List<float>(count), Numbers(count), Numbers(count), Numbers(count)};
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

float SortedAxis::leastWidening(Window window, float value) const {
  float least = std::numeric_limits<float>::infinity();
  const auto take = [&](int position) {
    if (position < 1 || position > count()) return;
    // Measured as `matches` measures it. A distance that is not a number matches at no tolerance.
    const float distance = std::abs(valueAt(position) - value);
    if (distance < least) least = distance;
  };
  // An end moves only if it is not yet the end of its run of equal values.
  if (firstEqual(window.first) != window.first) take(window.first);
  if (lastEqual(window.last) != window.last) take(window.last);
  take(window.first - 1);
  take(window.first - 2);
  take(window.last + 1);
  take(window.last + 2);
  return least;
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
  const int other = conalt(endpoint);
  x.markUsed(endpoint), x.markUsed(other), y.markUsed(endpoint), y.markUsed(other);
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

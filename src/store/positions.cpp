#include "store/positions.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/numbers.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/filing.h"
#include "store/items.h"

namespace dorvinal {

Positions posit;

namespace {

/// In drawing units, whether they are inches or millimetres.
constexpr float sameDistance = 0.003F;

/// The numbers of `posit.distances` in the order of their values.
std::map<float, int> numbersByDistance;

std::optional<int> findDistance(float distance) {
  std::optional<int> lowest;
  const auto last = numbersByDistance.upper_bound(distance + 2 * sameDistance);
  for (auto near = numbersByDistance.lower_bound(distance - 2 * sameDistance); near != last; ++near) {
    if (std::abs(near->first - distance) < sameDistance) {
      lowest = std::min(lowest.value_or(near->second), near->second);
    }
  }
  return lowest;
}

/// The centre of an arc, or of the arc that is the first or the second piece of a polyline.
Point referencePoint(const Entity& entity) {
  const PointList path = storeItems.path(entity);
  return path[path[1].isCentre() ? 1 : std::min(2, path.count() - 1)].at;
}

}  // namespace

void clearPositions() {
  posit.count = posit.distanceCount = 0;
  numbersByDistance.clear();
}

void lodpos(const Entity& entity) {
  if (!isArc(entity.type) && entity.type != Geometry::Polyline) return;
  if (posit.count >= Positions::capacity) {
    warn("LODPOS: POS DATA LIMITS HAVE BEEN EXCEEDED");
    return;
  }
  const Point reference = referencePoint(entity);
  store::releaseItem(entity);
  const int item = ++posit.count;
  posit.x[item] = CMDL.mirrorX != 0 ? -reference.x : reference.x;
  posit.y[item] = reference.y;
  posit.distanceNumber[item] = toShort(lodstk(distance(reference, entity.begin)));
}

int lodstk(float distance) {
  const bool ordered = std::isfinite(distance);
  if (const auto known = ordered ? findDistance(distance) : std::nullopt) return *known;
  if (posit.distanceCount >= Positions::distanceCapacity) {
    warn("LODSTK: POS STACK LIMITS HAVE BEEN EXCEEDED");
    return posit.distanceCount;
  }
  posit.distances[++posit.distanceCount] = distance;
  if (ordered) numbersByDistance.emplace(distance, posit.distanceCount);
  return posit.distanceCount;
}

}  // namespace dorvinal

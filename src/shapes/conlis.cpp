/*
 * Defines the shared shape tables and extends a path whose start the caller supplies.
 */
#include "shapes/conlis.h"

namespace dorvinal {

Chains conlis;

void appendEntry(PointList& path, int entry) {
  forEachInnerRow(entry, [&](const Row& row) { path.push_back(row); });
  path.push_back({exitPoint(entry)});
}

}  // namespace dorvinal

/*
 * Tests each vertex of a closed outline as the tip of a notch, loads the ones found as lines and
 * rebuilds the outline from the rest.
 */
#include "readers/cutting/gerber/cmpnch.h"

#include <algorithm>
#include <utility>

#include "foundation/geometry/arcs.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

constexpr Attributes notchLine{LineKind::marking, 11, 0};

bool isNotch(const Row& before, const Row& tip, const Row& after) {
  constexpr float sharpest = radians(5);
  constexpr float bluntest = radians(105);
  constexpr float longestEdge = 0.5F;  // in inches and in millimetres alike

  if (before.isCentre() || tip.isCentre() || after.isCentre()) return false;
  const Direction incoming = gtunvc(before.at, tip.at);
  const Direction outgoing = gtunvc(tip.at, after.at);
  const auto [shorter, longer] = std::minmax(incoming.length, outgoing.length);
  // Lengths of 0.2 and 0.3 pass, 0.2 and 0.4 do not, and an edge of no length always fails.
  if (longer >= longestEdge || longer >= 2 * shorter) return false;
  const float corner = angvec(incoming.unit, outgoing.unit);
  return corner >= sharpest && corner <= bluntest;
}

}  // namespace

void cmpnch(PointList& outline) {
  const int count = outline.count();
  if (count < 2) return;
  PointList kept;
  kept.reserve(outline.size());
  bool firstRemoved = false;
  bool previousRemoved = false;
  for (int k = 0; k < count; ++k) {
    // Neighbours come from the untouched outline, wrapping round at both ends.
    const Row& before = outline[(k + count - 1) % count];
    const Row& row = outline[k];
    const Row& after = outline[(k + 1) % count];
    // The neighbours of a removed tip form its mouth and must stay; the last row is also a
    // neighbour of the first.
    const bool besideNotch = previousRemoved || (firstRemoved && k == count - 1);
    previousRemoved = !besideNotch && isNotch(before, row, after);
    if (k == 0) firstRemoved = previousRemoved;
    if (previousRemoved) {
      loadLine(midpoint(before.at, after.at).withZ(row.at.z), row.at, notchLine);
    } else {
      kept.push_back(row);
    }
  }
  outline = std::move(kept);
}

}  // namespace dorvinal

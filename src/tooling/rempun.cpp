/*
 * Collects a program's hits in `cmpunc` and marks those that a probing tool overlaps by making
 * their tool negative. For the test, `footprintOf` reduces a punch to at most four equal circles,
 * which are compared with the probe's one circle. So that a probe need not visit every hit,
 * `HitRecorder` sorts live hits into square cells as wide as the longest overlap distance. Filing
 * happens inside `rempun`, so hits may still be added between probes.
 */
#include "tooling/rempun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "run/messages.h"

namespace dorvinal {

// One table is shared by all recorders: constructing a second one empties it, while the first
// still holds hit numbers in its cells.
PunchHits cmpunc;

namespace {

/// The equal circles that stand for a punch. Their centres lie along and across `angle`, which is counted
/// from the hit's own.
struct Footprint {
  std::array<Point, 4> centres;
  int count = 0;
  float radius = 0;
  float angle = 0;

  std::span<const Point> circles() const { return std::span(centres).first(static_cast<std::size_t>(count)); }
};

// 6 by 2 gives centres at 2 and -2 and radius 1, the same ends that `pt2obr` draws.
Footprint obroundEnds(const Tool& tool) {
  const PunchSides sides = sidesOf(tool.width, tool.length, tool.angle);
  const float end = (sides.longer - sides.shorter) / 2;
  return {{Point{end, 0}, Point{-end, 0}}, 2, sides.shorter / 2, sides.angle};
}

// 10 by 2 gives centres at (3, -1) and (-3, -1), where `pt2lov` centres its arcs, but with half
// their radius: 1 instead of 2.
Footprint louverEnds(const Tool& tool) {
  const PunchSides sides = sidesOf(tool.width, tool.length, tool.angle);
  const float end = sides.longer / 2 - sides.shorter;
  const float side = sides.shorter / 2;
  return {{Point{end, -side}, Point{-end, -side}}, 2, side, sides.angle};
}

Footprint roundedCorners(const Tool& tool) {
  const float radius = tool.thirdDimension;
  // Sharp corners give no circles at all, and `overlaps` is then false for any probe.
  if (equalt(radius, 0)) return {};
  const float p = tool.width / 2 - radius;
  const float q = tool.length / 2 - radius;
  return {{Point{p, -q}, Point{p, q}, Point{-p, q}, Point{-p, -q}}, 4, radius, tool.angle};
}

Footprint footprintOf(const Tool& tool) {
  if (isAnyOf(tool.typeWord, {"RECTANGLE", "SQUARE"})) return roundedCorners(tool);
  if (tool.typeWord == "OBROUND") return obroundEnds(tool);
  if (tool.typeWord == "LOUVER") return louverEnds(tool);
  return {{}, 1, tool.width / 2};
}

// The tolerance is added here and once more to the probe in `brdint`, so circles up to two
// tolerances apart still count as overlapping.
bool overlaps(const Hit& hit, Footprint (*footprintFor)(const Tool&), Point probe, int probeTool) {
  const Footprint footprint = footprintFor(toldat.tool(hit.tool));
  const Point along = unitVector(radians(hit.angle + footprint.angle));
  return std::ranges::any_of(footprint.circles(), [&](Point local) {
    const Point centre = hit.at + local.x * along + local.y * leftNormal(along);
    return brdint({centre, footprint.radius + tolern.coincidence}, probe, probeTool);
  });
}

// A tool outside the library probes as a bare point.
float probeRadius(int tool) {
  return toldat.has(tool) ? std::min(toldat.width[tool], toldat.length[tool]) / 2 : 0;
}

/// A distance between a hit and a probe beyond which no two tools of the library overlap.
double overlapRange() {
  constexpr double roundingMargin = 1.05;
  float hitReach = 0;
  float probeReach = 0;
  // An obround of 6 by 2 reaches 2 + 1 = 3 from its hit. Radii count without their sign because
  // `rndint` squares their sum, so a negative one can reach as far as a positive one.
  for (int index = 1; index <= toldat.count; ++index) {
    const Footprint footprint = footprintOf(toldat.tool(index));
    for (const Point centre : footprint.circles())
      hitReach = std::max(hitReach, length(centre) + std::abs(footprint.radius));
    probeReach = std::max(probeReach, std::abs(probeRadius(index)));
  }
  return roundingMargin * (hitReach + probeReach + 2 * tolern.coincidence);
}

}  // namespace

bool rndint(const Circle& a, const Circle& b) {
  const float reach = a.radius + b.radius;
  return reach * reach >= squaredLength(a.centre - b.centre);
}

bool brdint(const Circle& circle, Point probe, int probeTool) {
  return rndint(circle, {probe, probeRadius(probeTool) + tolern.coincidence});
}

bool punint(const Hit& hit, Point probe, int probeTool) {
  return overlaps(hit, footprintOf, probe, probeTool);
}

bool bobint(const Hit& hit, Point probe, int probeTool) {
  return overlaps(hit, obroundEnds, probe, probeTool);
}

bool blvint(const Hit& hit, Point probe, int probeTool) {
  return overlaps(hit, louverEnds, probe, probeTool);
}

bool brcint(const Hit& hit, Point probe, int probeTool) {
  return overlaps(hit, roundedCorners, probe, probeTool);
}

bool bbxint(const Hit& /*hit*/, Point /*probe*/, int /*probeTool*/) { return false; }

void HitRecorder::add(const Hit& hit) {
  if (cmpunc.count >= cmpunc.capacity) {
    if (!std::exchange(reportedFull_, true)) warn("WARNING: PUNCH HIT LIMITS HAVE BEEN EXCEEDED");
    return;
  }
  // Numbers start at 1, so `filedCount_` is also the number of the last hit filed.
  const int number = ++cmpunc.count;
  cmpunc.x[number] = hit.at.x;
  cmpunc.y[number] = hit.at.y;
  cmpunc.z[number] = hit.at.z;
  cmpunc.angle[number] = hit.angle;
  cmpunc.tool[number] = toShort(hit.tool);
}

// Rounds down, not towards zero, so that cells keep one width across the axes: with cells of 2, -1
// falls in cell -1 and 1 in cell 0.
HitRecorder::Cell HitRecorder::cellOf(Point at) const {
  return {truncated(std::floor(at.x / cellSize_)), truncated(std::floor(at.y / cellSize_))};
}

void HitRecorder::fileNewHits() {
  // Set just once, before the first hit is filed; a later change would leave earlier hits in the
  // wrong cells.
  if (filedCount_ == 0) cellSize_ = overlapRange();
  while (filedCount_ < cmpunc.count) {
    const Hit hit = cmpunc.hit(++filedCount_);
    if (hit.tool > 0) liveHits_[cellOf(hit.at)].push_back(filedCount_);
  }
}

void HitRecorder::rempun(Point at, int tool) {
  if (cmpunc.count == 0) return;
  fileNewHits();
  const auto cover = [&](int number) {
    Hit hit = cmpunc.hit(number);
    hit.angle = 0;  // Only the tool's own angle has ever counted here.
    if (!punint(hit, at, tool)) return false;
    // Returning true also erases the hit from its cell, so it is not tested or negated again.
    cmpunc.tool[number] = toShort(-hit.tool);
    return true;
  };
  const auto [column, row] = cellOf(at);
  // Nine cells are enough, since an overlapping hit is less than one cell width away: with cells
  // of 2, a probe at 0.1 reaches from -1.9 to 2.1, which is cells -1 to 1.
  for (const int across : {-1, 0, 1}) {
    for (const int up : {-1, 0, 1}) {
      const auto cell = liveHits_.find({column + across, row + up});
      if (cell != liveHits_.end()) std::erase_if(cell->second, cover);
    }
  }
}

}  // namespace dorvinal

#include "tooling/rempun.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "run/messages.h"

namespace dorvinal {

PunchHits cmpunc;

namespace {

constexpr float quarterTurn = 90;

/// True when the probe overlaps one of the circles that stand for a punch. Their centres are given along
/// and across the angle.
bool anyCircleOverlaps(Point at, float angle, std::initializer_list<Point> centres, float radius, Point probe,
                       int probeTool) {
  const Point along = unitVector(radians(angle));
  return std::ranges::any_of(centres, [&](Point centre) {
    return brdint({at + centre.x * along + centre.y * leftNormal(along), radius + tolern.coincidence}, probe,
                  probeTool);
  });
}

/// The sides of a hit's punch, and the angle of the longer one.
struct Sides {
  float longer, shorter, angle;
};

Sides sidesOf(const Hit& hit) {
  const Tool tool = toldat.tool(hit.tool);
  const float angle = hit.angle + tool.angle;
  if (tool.width < tool.length) return {tool.length, tool.width, angle + quarterTurn};
  return {tool.width, tool.length, angle};
}

/// A distance between two centres beyond which no tools of the library overlap. It is generous, so that it
/// holds for every test and for sizes of either sign.
double overlapRange() {
  double reach = 0;
  for (int index = 1; index <= toldat.count; ++index) {
    const Tool tool = toldat.tool(index);
    const bool hasCorners = isAnyOf(tool.typeWord, {"RECTANGLE", "SQUARE"});
    const double corner = hasCorners ? std::abs(tool.thirdDimension) : 0;
    reach = std::max(reach, double{std::abs(tool.width)} + std::abs(tool.length) + corner);
  }
  return 3 * (reach + tolern.coincidence);
}

}  // namespace

bool rndint(const Circle& a, const Circle& b) {
  const float reach = a.radius + b.radius;
  return reach * reach >= squaredLength(a.centre - b.centre);
}

bool brdint(const Circle& circle, Point probe, int probeTool) {
  const float diameter = toldat.has(probeTool) ? std::min(toldat.width[probeTool], toldat.length[probeTool]) : 0;
  return rndint(circle, {probe, diameter / 2 + tolern.coincidence});
}

bool bobint(const Hit& hit, Point probe, int probeTool) {
  const Sides sides = sidesOf(hit);
  const float end = (sides.longer - sides.shorter) / 2;
  return anyCircleOverlaps(hit.at, sides.angle, {{end, 0}, {-end, 0}}, sides.shorter / 2, probe, probeTool);
}

bool blvint(const Hit& hit, Point probe, int probeTool) {
  const Sides sides = sidesOf(hit);
  const float end = sides.longer / 2 - sides.shorter;
  const float side = sides.shorter / 2;
  return anyCircleOverlaps(hit.at, sides.angle, {{end, -side}, {-end, -side}}, side, probe, probeTool);
}

bool brcint(const Hit& hit, Point probe, int probeTool) {
  const Tool tool = toldat.tool(hit.tool);
  const float radius = tool.thirdDimension;
  if (equalt(radius, 0)) return false;
  const float p = tool.width / 2 - radius;
  const float q = tool.length / 2 - radius;
  return anyCircleOverlaps(hit.at, hit.angle + tool.angle, {{p, -q}, {p, q}, {-p, q}, {-p, -q}}, radius, probe,
                           probeTool);
}

bool bbxint(const Hit& /*hit*/, Point /*probe*/, int /*probeTool*/) { return false; }

bool punint(const Hit& hit, Point probe, int probeTool) {
  const Tool tool = toldat.tool(hit.tool);
  if (isAnyOf(tool.typeWord, {"RECTANGLE", "SQUARE"})) return brcint(hit, probe, probeTool);
  if (tool.typeWord == "OBROUND") return bobint(hit, probe, probeTool);
  if (tool.typeWord == "LOUVER") return blvint(hit, probe, probeTool);
  return brdint({hit.at, tool.width / 2 + tolern.coincidence}, probe, probeTool);
}

void HitRecorder::add(const Hit& hit) {
  if (cmpunc.count >= cmpunc.capacity) {
    if (!std::exchange(reportedFull_, true)) warn("WARNING: PUNCH HIT LIMITS HAVE BEEN EXCEEDED");
    return;
  }
  const int number = ++cmpunc.count;
  cmpunc.x[number] = hit.at.x;
  cmpunc.y[number] = hit.at.y;
  cmpunc.z[number] = hit.at.z;
  cmpunc.angle[number] = hit.angle;
  cmpunc.tool[number] = toShort(hit.tool);
}

HitRecorder::Cell HitRecorder::cellOf(Point at) const {
  return {truncated(std::floor(at.x / cellSize_)), truncated(std::floor(at.y / cellSize_))};
}

void HitRecorder::fileNewHits() {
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
    cmpunc.tool[number] = toShort(-hit.tool);
    return true;
  };
  const auto [column, row] = cellOf(at);
  for (const int across : {-1, 0, 1}) {
    for (const int up : {-1, 0, 1}) {
      const auto cell = liveHits_.find({column + across, row + up});
      if (cell != liveHits_.end()) std::erase_if(cell->second, cover);
    }
  }
}

}  // namespace dorvinal

#include "base/numbers.h"
#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"

namespace dorvinal {
namespace {

/// True when the arc about row `next` goes on along the circle of the arc about row `centre`.
bool continuesArc(const PointList& path, int centre, int next) {
  return next + 1 < path.count() && path[next].isCentre() && path[next].code == path[centre].code &&
         coincide3d(path[next].at, path[centre].at) && path[next + 1].code == path[centre + 1].code;
}

/// An angle in quarter turns: the last whole one that it has reached, and whether it stands on that.
struct Quarter {
  int number;
  bool exact;
};

Quarter quarterOf(float angle) {
  constexpr float nearness = 0.01F;
  const float quarters = angle / halfPi;
  const int number = truncated(quarters + nearness);
  return {number, equalt(quarters, static_cast<float>(number), nearness)};
}

/// Appends, for each extreme point strictly inside an arc, that point and the centre of the next piece.
void appendQuarterPoints(PointList& path, const Arc& arc) {
  constexpr float circleSweep = 0.01F;
  constexpr float circleGap = 0.005F;
  constexpr Point axes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

  float sweep = arcang(arc);
  if (sweep < circleSweep && distance(arc.start, arc.end) < circleGap) sweep += twoPi;
  const bool clockwise = arc.sense == Sense::Clockwise;
  const float startAngle =
      sartan(arc.start - arc.centre) + twoPi;  // a turn ahead, so the end is not negative
  const float endAngle = clockwise ? startAngle - sweep : startAngle + sweep;
  if (!std::isfinite(endAngle)) return;

  const Quarter lower = quarterOf(clockwise ? endAngle : startAngle);
  const Quarter upper = quarterOf(clockwise ? startAngle : endAngle);
  const int lowest = lower.number + 1;
  const int highest = upper.exact ? upper.number - 1 : upper.number;
  for (int passed = 0; passed <= highest - lowest; ++passed) {
    const int quarter = clockwise ? highest - passed : lowest + passed;
    path.push_back({arc.centre + arc.radius() * axes[quarter % 4]});
    path.push_back(Row::centre(arc.centre, arc.sense));
  }
}

}  // namespace

void remarc(PointList& path) {
  // Beyond a full turn an arc would mean only the excess.
  constexpr float longestSweep = twoPi + 0.001F;
  if (path.count() < 4) return;

  int last = 2;
  float mergedSweep = 0;  // of a merged arc that ends at `last`; near a full turn its ends do not tell it
  for (int next = 3; next < path.count(); ++next) {
    if (continuesArc(path, last - 1, next)) {
      const Arc more{path[last].at, path[next].at, path[next + 1].at, path[next].sense()};
      const float sweep = (mergedSweep > 0 ? mergedSweep : arcang(arcAt(path, last - 1))) + arcang(more);
      if (sweep <= longestSweep) {
        path[last] = path[++next];
        mergedSweep = sweep;
        continue;
      }
    }
    path[++last] = path[next];
    mergedSweep = 0;
  }
  path.resize(last + 1);
}

PointList quaexp(const PointList& path) {
  PointList split;
  quaexp(path, split);
  return split;
}

void quaexp(const PointList& path, PointList& split) {
  split.clear();
  split.reserve(path.size());
  for (int row = 0; row < path.count(); ++row) {
    split.push_back(path[row]);
    if (path[row].isCentre() && row > 0 && row + 1 < path.count())
      appendQuarterPoints(split, arcAt(path, row));
  }
}

}  // namespace dorvinal

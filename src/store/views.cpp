/*
 * Keeps a table of transforms and carries points through them. `transv` searches the table
 * directly and relies on ascending ids, while `trview` and `findView` ask a directory that accepts
 * any order and indexes new slots on demand. `transv` also counts points in `blocks`, so calling
 * it twice for one point counts that point twice.
 */
#include "store/views.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "foundation/geometry/tolerances.h"
#include "foundation/tables/searches.h"
#include "run/settings.h"
#include "store/blocks.h"

namespace dorvinal {

Views views;

namespace {

/// The first slot of each id. It catches up with the table when it is asked.
class ViewDirectory {
 public:
  void clear() { slots_.clear(), known_ = 0; }

  std::optional<int> find(int id) {
    if (known_ > views.count) clear();
    // `try_emplace` keeps the slot that came first when an id repeats. An id must not change once
    // its slot is indexed, because only a falling count starts the directory afresh.
    for (; known_ < views.count; ++known_) slots_.try_emplace(views.id[known_ + 1], known_ + 1);
    const auto found = slots_.find(id);
    return found == slots_.end() ? std::nullopt : std::optional(found->second);
  }

 private:
  std::unordered_map<int, int> slots_;
  int known_ = 0;
} directory;

Point transformed(std::span<const float> m, Point offset, Point p) {
  return {m[0] * p.x + m[1] * p.y + m[2] * p.z + offset.x, m[3] * p.x + m[4] * p.y + m[5] * p.z + offset.y,
          m[6] * p.x + m[7] * p.y + m[8] * p.z + offset.z};
}

Point throughView(int id, Point point) {
  // This id is negative, so it has to be tested before the ids that mean no transform.
  if (id == settingsTransform) {
    const auto& values = CMDL.transform;
    return transformed(values.entries, {values[10], values[11], values[12]}, point);
  }
  if (id <= 0) return point;
  const Place view = ibnsr(id, views.id.first(views.count));
  return view.found ? transformed(views.matrix[view.position].entries, views.offset[view.position], point)
                    : point;
}

/// Moves a point to the cell of its group, and notes the group's first point, where its label will stand.
Point spread(int group, Point point) {
  constexpr int columnCount = 20;
  constexpr int pitch = 300;
  constexpr int staggerSteps = 5;
  constexpr int stagger = 60;
  constexpr float origin = 3000;

  std::int16_t& count = blocks.pointCount[group];
  // The count stops at its maximum; wrapping round would let it pass 1 again and overwrite the
  // group's first point.
  if (count < std::numeric_limits<std::int16_t>::max()) ++count;
  if (count == 1) blocks.baseX[group] = point.x, blocks.baseY[group] = point.y;

  // Group 23 moves by 600 across, and by 300 plus a stagger of 180 up, before the origin is
  // subtracted.
  const int across = (group - 1) % columnCount * pitch;
  const int up = (group - 1) / columnCount * pitch;
  const int step = group % staggerSteps * stagger;
  return {point.x + static_cast<float>(across) - origin,
          point.y + static_cast<float>(up) + static_cast<float>(step) - origin, point.z};
}

float determinant(Point a, Point b, Point c) {
  return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
}

}  // namespace

void clearViews() {
  views.count = views.negateZ = 0;
  // Without this, a table refilled to at least its old count would be answered with the old slots.
  directory.clear();
}

std::optional<int> addView(int id, const ViewMatrix& matrix, Point offset) {
  if (views.count >= Views::capacity) return std::nullopt;
  const int slot = ++views.count;
  views.id[slot] = id;
  views.matrix[slot] = matrix;
  views.offset[slot] = offset;
  return slot;
}

std::optional<int> findView(int id) { return directory.find(id); }

Point transv(int id, Point point) {
  point = throughView(id, point);
  const int group = blocks.currentBlock;
  return group > 0 && CMDL.inputTypeCode.beginsWith("UG") ? spread(group, point) : point;
}

Point trview(int id, Point point) {
  const std::optional<int> slot = findView(id);
  if (!slot) return point;
  const ViewMatrix& m = views.matrix[*slot];
  const Point first{m[1], m[2], m[3]};
  const Point second{m[4], m[5], m[6]};
  const Point third{m[7], m[8], m[9]};
  // Cramer's rule finds the factors by which the three rows add up to the point. With the rows (0,
  // 1, 0), (-1, 0, 0) and (0, 0, 1), the point (1, 0, 0) gives (0, -1, 0).
  const float volume = determinant(first, second, third);
  const Point scaled{determinant(point, second, third), determinant(first, point, third),
                     determinant(first, second, point)};
  // Rows that lie nearly in one plane give a volume near zero, and the division is left out.
  return std::abs(volume) <= tolern.coincidence ? scaled : scaled / volume;
}

}  // namespace dorvinal

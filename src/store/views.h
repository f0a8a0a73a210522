#pragma once

#include <cstdint>
#include <optional>

#include "base/point.h"
#include "base/table.h"

namespace dorvinal {

/// A 3 by 3 matrix, by rows.
using ViewMatrix = Table<float, 9>;

inline constexpr ViewMatrix identityMatrix{{1, 0, 0, 0, 1, 0, 0, 0, 1}};

/// The transforms that the entities of a drawing refer to by id.
struct Views {
  static constexpr int capacity = 20000;

  Table<ViewMatrix, capacity> matrix;
  Table<std::int32_t, capacity> id;
  Table<Point, capacity> offset;
  std::int32_t count;
  std::int32_t negateZ;  ///< The APT reader mirrors z behind its transform.
};

extern "C" Views views;

/// The id under which `transv` applies `CMDL.transform`.
inline constexpr int settingsTransform = -99999;

/// Empties `views`.
void clearViews();
/// Appends a view and gives its slot; nothing, and no message, when the table is full.
std::optional<int> addView(int id, const ViewMatrix& matrix, Point offset = {});
/// The slot of the first view with that id.
std::optional<int> findView(int id);

/// The point transformed by a view, among views whose ids ascend; an unknown id moves nothing. The groups
/// of a UG drawing, which lie on top of each other, are then spread over a grid.
Point transv(int id, Point point);
/// The coordinates of a point along the rows of the first view with that id, without its offset.
Point trview(int id, Point point);

}  // namespace dorvinal

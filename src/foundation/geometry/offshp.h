#pragma once

#include "base/point_list.h"

namespace dorvinal {

/// Cleans a path with `remdup` and moves it sideways by half the width, to the right for a positive one.
/// Sharp outside corners get an arc, so the path may grow: the caller checks that it still fits its table.
/// The last piece is joined to the first when the ends coincide or `closed` asks for it. An undercut warns
/// or, while `CMDL.offsetQuiet` is set, only sets `CMDL.offsetFailed`.
void offshp(PointList& path, float width, bool closed);

/// `offshp` without messages; false after an undercut.
bool offsetQuietly(PointList& path, float width, bool closed);

/// Sets the z of every row to 0, so that `offshp` compares the rows in the plane.
void flatten(PointList& path);

}  // namespace dorvinal

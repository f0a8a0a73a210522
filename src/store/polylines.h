#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "base/codes.h"
#include "base/point_list.h"

// The loaders of polylines. One that does not fit is not loaded at all, and is reported as
// "LDSPL: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED".

namespace dorvinal {

/// Stores the rows between a polyline's ends and gives its number. Pending rows are lost.
std::optional<int> loadRows(std::span<const Row> rows);
/// Loads a path that includes its two ends as a polyline entity; two rows or one give a line.
void loadPolyline(std::span<const Row> path, Attributes attributes);

// Row by row: the pending rows lie behind the last polyline of `spline` until they are committed.

/// Appends a pending row unless it repeats the last one, and joins a corner when `constants` asks for it.
/// Pending rows that reach the end of the table are reported and spoilt: they give no rows and no polyline.
void lodspl(const Row& row);
inline void lodspl(Point vertex) { lodspl(Row{vertex}); }
/// The number of pending rows.
int pendingRowCount();
/// A copy of the pending rows; none when they are spoilt.
PointList pendingRows();
/// Forgets the pending rows behind the first `kept`. Spoilt rows can only be forgotten all at once.
void discardPendingRows(int kept = 0);
/// Makes the pending rows a polyline and gives its number.
std::optional<int> commitPendingRows();

// With bulges.

/// A vertex and the bulge of the piece that leaves it.
struct BulgeVertex {
  Point at;
  float bulge = 0;
};

/// The path through the vertices, its ends included. It has at least two rows.
PointList bulgePath(std::span<const BulgeVertex> vertices, bool closed);
/// Stores such a path and gives the entity, still without attributes, for `loadse`: a polyline, or a line
/// when nothing lies between the ends. `routine` opens the message of a full table.
std::optional<Entity> ldspl(std::span<const BulgeVertex> vertices, bool closed,
                            std::string_view routine = "LDSPL");
/// The same for the vertices in `polycm`; missing ones are reported.
std::optional<Entity> ldspl(bool closed);
/// Turns the centre rows of a path, which still hold their bulge as x, into true centres.
void setblg(PointList& path);

// Geometry of paths.

/// The area of a closed path, positive when it runs clockwise.
float sgarea(const PointList& path);
/// The point halfway along an arc, with z 0.
Point midarc(const Arc& arc);
/// Replaces the nearly straight arcs of a stored polyline by two lines each.
void afxarc(int polyline, Point begin, Point end);

}  // namespace dorvinal

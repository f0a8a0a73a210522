#pragma once

#include "base/point_list.h"
#include "tooling/rdspec.h"

// The outlines that punches leave in the sheet. Each is closed and lies at the height of its hit. Angles are
// in degrees; a width lies along the angle and a length across it.

namespace dorvinal {

/// One stroke of a punch.
struct Hit {
  Point at;
  int tool = 0;     ///< The index in the tool library.
  float angle = 0;  ///< Added to the tool's own.
};

/// The outline of a hit. A tool that is not in the library warns and gives the hit's point alone. A cluster
/// too large for any polyline gives no rows at all.
PointList pt2pun(const Hit& hit, SpecialOutlines& specials);

/// The sides of a punch, and the angle along which the longer one lies.
struct PunchSides {
  float longer, shorter, angle;
};

/// Sorts a width and a length; when the length is the larger, the angle grows by a quarter turn.
PunchSides sidesOf(float width, float length, float angle);

/// The rows of a full circle: its start, its centre and its start again.
inline constexpr int rowsPerCircle = 3;

/// A circle.
PointList pt2rnd(Point at, float radius);
/// A rectangle, its corners rounded unless the radius is below 0.001.
PointList pt2rct(Point at, float width, float length, float angle, float cornerRadius);
/// A trapezoid whose short sides lean in by the taper.
PointList pt2trp(Point at, float width, float length, float angle, float taper);
/// A rectangle whose short sides are notched by the taper.
PointList pt2bow(Point at, float width, float length, float angle, float taper);
/// A cross whose four hollows round the corners of parts.
PointList pt2rad(Point at, float width, float length, float angle, float radius);
/// A punch that rounds a single corner.
PointList pt2srd(Point at, float width, float length, float angle, float radius);
/// A circle with one flat.
PointList pt2dsh(Point at, float width, float length, float angle);
/// A circle with two flats.
PointList pt2ddsh(Point at, float width, float length, float angle);
/// A slot with two round ends.
PointList pt2obr(Point at, float width, float length, float angle);
/// A slot with one round end and one square end.
PointList pt2lds(Point at, float width, float length, float angle);
/// A louver: one straight side, and a quarter circle at either end.
PointList pt2lov(Point at, float width, float length, float angle);

/// The grid of a cluster punch, centred on its hit. A count below 1 is taken as 1.
struct ClusterGrid {
  int columns, rows;
  float columnPitch, rowPitch;
  float angle;
};

// A cluster is one path that runs from hole to hole; it has no rows when no polyline could hold them.

/// Round holes: the rows of each circle, and the first row again.
PointList pt2clu(Point at, float radius, const ClusterGrid& grid);
/// Copies of an outline, at height 0. The path returns to the outline's first point between them.
PointList sh2clu(const PointList& outline, const ClusterGrid& grid);

}  // namespace dorvinal

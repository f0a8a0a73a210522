#pragma once

#include "foundation/geometry/precise.h"
#include "readers/cad/dxf/groups.h"

namespace dorvinal::dxf {

/// Loads an ARC; one without a sweep becomes a line.
void loadCircularArc(const Groups& arc);
/// Loads a LWPOLYLINE, whose vertices are in `polycm`.
void loadLightPolyline(const Groups& polyline);
/// Reads the VERTEX entities of a POLYLINE up to its SEQEND, and loads it. False at the end of the file.
[[nodiscard]] bool ldspld(const Groups& polyline, GroupReader& groups);
/// Loads an ELLIPSE as a polyline.
void loadEllipse(const Groups& ellipse);

/// The point turned about the origin and moved by the offset; a negative sign first mirrors it in the x axis.
PreciseVector trans(PreciseVector point, double angle, PreciseVector offset, float sign);

}  // namespace dorvinal::dxf

/*
 * Collects the rows of one path and, on closing, trims and offsets them before loading.
 */
#include "nc/apt/tool_path.h"

#include "foundation/geometry/offshp.h"
#include "foundation/geometry/tolerances.h"
#include "nc/cut_path.h"

namespace dorvinal::apt {

void fixshp(PointList& path, float width) {
  flatten(path);
  offshp(path, width, false);
}

bool ToolPath::endsBefore(Point point) const {
  return !path_.empty() && isUp(path_.rows().back().at) && isUp(point);
}

void ToolPath::add(Point point) {
  const PointList& rows = path_.rows();
  const bool plunges = rows.count() == 1 && isUp(rows.front().at) && coincide(rows.front().at, point);
  // A raised start is replaced by a point that coincides with it, so no empty stroke opens the
  // path.
  if (plunges) discard();
  path_.add(point);
}

void ToolPath::add(const Arc& arc) {
  if (path_.empty()) path_.add(arc.start);
  path_.addArc(arc.centre, arc.sense, arc.end);
}

bool ToolPath::close(Attributes attributes) {
  // An outline is programmed for the centre of a cutter of this width, whatever the program says.
  constexpr float outlineCutter = -0.25F;

  PointList& rows = path_.rows();
  const int last = rows.count() - 1;
  // A single row counts only if it is not above the clearance.
  const bool cuts = last > 0 || (last == 0 && rows.front().at.z <= clearance_);
  if (cuts) {
    if (!path_.overflowed()) {
      const bool retracts = last > 0 && isUp(rows[last].at) && coincide(rows[last].at, rows[last - 1].at);
      // After an arc's centre the last row is the arc's end and has to stay.
      if (retracts && !rows[last - 1].isCentre()) rows.pop_back();
      // Contours move 0.125 to the left, half the width; overflowed paths are loaded unchanged.
      if (attributes.layer == LineKind::contour) fixshp(rows, outlineCutter);
    }
    loadCutPath(rows, attributes);
  }
  discard();
  return cuts;
}

}  // namespace dorvinal::apt

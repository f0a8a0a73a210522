#include "readers/common/tool_path.h"

#include "foundation/geometry/path_cleaning.h"
#include "foundation/geometry/tolerances.h"
#include "run/settings.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

/// Loads the line between two neighbouring rows, or the arc about the row between them.
void loadElement(const PointList& rows, int first, int last, Attributes attributes) {
  if (last == first + 1) return loadLine(rows[first].at, rows[last].at, attributes);
  const Arc arc = arcAt(rows, first + 1);
  loadArc(arc.sense == Sense::Clockwise ? arc : arc.reversed(), attributes);
}

void splitFirstElement(PointList& rows, Attributes attributes) {
  const int end = rows[1].isCentre() ? 2 : 1;
  loadElement(rows, 0, end, attributes);
  rows[0] = rows[1] = Row{rows[end].at};
  remdup(rows);
}

void splitLastElement(PointList& rows, Attributes attributes) {
  const int last = rows.count() - 1;
  const int start = last - (rows[last - 1].isCentre() ? 2 : 1);
  loadElement(rows, start, last, attributes);
  rows.resize(start + 1);
}

void separateLeads(PointList& rows, const ToolPathAttributes& attributes) {
  if (CMDL.geometryBit1 != 0) return remled(rows);
  if (rows.count() > 2) splitFirstElement(rows, attributes.leadIn);
  if (attributes.leadOut && rows.count() > 2 && !coincide(rows.front().at, rows.back().at))
    splitLastElement(rows, *attributes.leadOut);
}

}  // namespace

void loadToolPath(PolylineBuilder& path, const ToolPathAttributes& attributes) {
  if (path.empty()) return;
  PointList& rows = path.rows();
  if (rows.count() == 1) return path.loadFrom(rows.front().at, attributes.body);
  if (!path.overflowed()) separateLeads(rows, attributes);
  // Part files have always held the first vertex of such a path twice: as its begin and as its first row.
  const Point begin = rows.front().at, end = rows.back().at;
  rows.pop_back();
  path.loadAsPolyline(begin, end, attributes.body);
}

}  // namespace dorvinal

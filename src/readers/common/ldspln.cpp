/*
 * Collects points one record at a time, checking before each is kept that the polyline store still
 * has a row for it.
 */
#include "readers/common/ldspln.h"

#include "readers/common/value_list.h"
#include "run/messages.h"
#include "store/items.h"

namespace dorvinal {

std::optional<PointList> ldspln(LineSource& lines, int count) {
  PointList path;
  while (path.count() < count) {
    const int lastGoodLine = lines.number();
    ValueList values(lines);
    const Point point = values.xy();
    if (!values) {
      // Sets the count back to the last good line: from 8 to 7 the shift is -1, and the warning
      // then quotes 7.
      lines.renumber(lastGoodLine - lines.number());
      if (values.fault() == ValueList::Fault::RanOut) return std::nullopt;
      lines.warnAt("LDSPLN: UNEXPECTED ERROR FOUND WHEN READING POLYLINE DATA AT");
      return PointList{};
    }
    // The first point is kept by the entity and takes no row.
    if (!path.empty() && spline.rowCount() + path.count() >= Polylines::rowCapacity) {
      warn("LDSPLN: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED");
      return PointList{};
    }
    path.push_back({point});
  }
  return path;
}

}  // namespace dorvinal

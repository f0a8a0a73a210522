/*
 * Gives labels one square style and loads them, either at a given point or, by way of `lodtxt`, at
 * the first lead point.
 */
#include "readers/common/labels.h"

#include <cmath>

#include "foundation/geometry/tolerances.h"
#include "run/settings.h"
#include "store/loaders.h"

namespace dorvinal {

float sizeByUnits(float inchSize, float metricSize) { return CMDL.metricUnits != 0 ? metricSize : inchSize; }

// The direction need not be a unit vector: (0, 2) gives 90 and (0, -2) gives -90.
float textAngle(Point direction) { return degrees(std::atan2(direction.y, direction.x)); }

TextStyle labelStyle(float angle) { return labelStyle(thousandths(250), angle); }

void loadLabel(Point at, std::string_view text, Attributes attributes, float angle) {
  loadText(at, at, text, labelStyle(angle), attributes);
}

void loadClosingLabel(std::string_view text, Attributes attributes, float angle) {
  const Point at = firstLeadPoint();
  // Without an item there is nothing to place, and no entity is loaded.
  if (const auto item = lodtxt(text, labelStyle(angle)))
    loadPlaced({at, at, Geometry::Text, *item, attributes});
}

}  // namespace dorvinal

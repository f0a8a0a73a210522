/*
 * Stores all rows but the last, whose point becomes the entity's end; without room, no entity is
 * loaded.
 */
#include "nc/cut_path.h"

#include <span>

#include "store/loaders.h"

namespace dorvinal {

bool loadCutPath(const PointList& path, Attributes attributes) {
  const auto polyline = loadRows(std::span(path).first(path.size() - 1));
  if (polyline) loadse({path.front().at, path.back().at, Geometry::Polyline, *polyline, attributes});
  return polyline.has_value();
}

}  // namespace dorvinal

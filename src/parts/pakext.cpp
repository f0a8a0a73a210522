/*
 * Groups the extras by the shape they belong to and copies one group into `thirdPart` as a single
 * shape with its box. `ExtrasByShape` sorts the entry numbers once, when it is built, and its
 * spans are valid only while it lives. `pakext` sets the name and shape count in `sortin2` even
 * for an empty span.
 */
#include "parts/pakext.h"

#include <algorithm>
#include <numeric>

#include "foundation/geometry/boxes.h"
#include "output/part_writer.h"
#include "partmodel/part_model.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

int fatherOf(int entry) { return extra.father[entry]; }

void growBy(Box& box, const Entity& entity) {
  linmxn(box, entity.begin);
  if (entity.type == Geometry::Text) {
    const TextStyle style = txtcom.style(entity.item);
    strmxn(box, entity.begin, style.angle, style.height, style.charWidth,
           static_cast<int>(txtcom.characters(entity.item).size()));
    return;
  }
  const PointList path = storeItems.path(entity);
  admxmn(box, path);
  // The rows alone can miss the bulge of an arc, so each centre row adds its own arc. The first
  // and last rows are skipped because an arc needs a row on both sides.
  for (int row = 1; row + 1 < path.count(); ++row) {
    if (path[row].isCentre()) arcmxn(box, arcAt(path, row));
  }
}

/// Negative, since extras are no workpiece. In extension-data mode a host may have asked for a redraw.
int partRefOfExtras() {
  const bool keeps = CMDL.extensionDataMode != 0 && sortin2.partRef[1] == output::redrawLink;
  return keeps ? output::redrawLink : -1;
}

}  // namespace

ExtrasByShape::ExtrasByShape() : entries_(static_cast<std::size_t>(extra.count)) {
  std::iota(entries_.begin(), entries_.end(), 1);
  // Stable, so that entries of one shape stay in rising order; the binary search in `of` needs the
  // order by father.
  std::ranges::stable_sort(entries_, {}, fatherOf);
}

std::span<const int> ExtrasByShape::of(int shape) const {
  const auto found = std::ranges::equal_range(entries_, shape, {}, fatherOf);
  return {found.begin(), found.end()};
}

bool pakext(std::span<const int> entries, int shapeMark, std::string_view name) {
  sortin2.partName = name;
  sortin2.shapeCount = 0;
  // Without extras the items of the model stay, since no part is made of them.
  if (entries.empty()) return false;

  thirdPart.clear();
  thirdPart.addShape({.partRef = partRefOfExtras(), .parentShape = -1, .shapeMark = shapeMark});
  Box box = Box::around(extra.entity(entries.front()).begin);
  for (const int entry : entries) {
    const Entity entity = extra.entity(entry);
    if (thirdPart.addSegment(entity, storeItems)) growBy(box, entity);
  }
  sortin2.setMeasures(1, {.box = box, .centre = box.centre()});
  return true;
}

}  // namespace dorvinal

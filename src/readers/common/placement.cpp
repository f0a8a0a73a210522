/*
 * Copies stored entities under a placement. `loadCopy` first copies the item that holds the
 * geometry, then maps the end points and loads the entity with the new item number. `loadPartFile`
 * does this for the segments of each part it reads, after turning their arcs clockwise.
 */
#include "readers/common/placement.h"

#include <utility>

#include "foundation/text/file_names.h"
#include "partmodel/part_file.h"
#include "run/messages.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

constexpr int longestCopiedText = 256;

std::optional<int> copyPolyline(PointList rows, const Placement& placement) {
  for (Row& row : rows) {
    row.at = mapblk(row.at, placement);
    // A mirrored arc runs the other way round, so its sense is reversed while the centre stays
    // where it was mapped.
    if (row.isCentre() && placement.mirrors()) row = Row::centre(row.at, opposite(row.sense()));
  }
  return loadRows(rows);
}

std::optional<int> copyText(const Texts& texts, int text, const Placement& placement) {
  TextStyle style = texts.style(text);
  style.angle += placement.angle;
  return lodtxt(cut(texts.characters(text), longestCopiedText), style, texts.fontName(text));
}

std::optional<int> copyItem(const Entity& entity, const Items& items, const Placement& placement) {
  if (isArc(entity.type)) return lodarc(mapblk(items.arcs.centre(entity.item), placement));
  if (entity.type == Geometry::Polyline) return copyPolyline(items.polylines.rows(entity.item), placement);
  if (entity.type == Geometry::Text) return copyText(items.texts, entity.item, placement);
  // Other types need no item; 0 keeps `loadCopy` from taking them for a failed copy.
  return 0;
}

/// The store takes only clockwise arcs.
Entity clockwise(Entity entity) {
  if (entity.type == Geometry::CounterClockwiseArc) {
    // The same arc run backwards: swapping the ends goes with the change of type.
    std::swap(entity.begin, entity.end);
    entity.type = Geometry::ClockwiseArc;
  }
  return entity;
}

}  // namespace

Point mapblk(Point point, const Placement& placement) {
  // With base (1, 1), scales of 2, a turn of (0, 1) and position (10, 0), the point (3, 1) has
  // offset (2, 0), is scaled to (4, 0), turned to (0, 4) and lands at (10, 4). The height is not
  // scaled.
  const Point offset = point - placement.base;
  const Point scaled{offset.x * placement.xScale, offset.y * placement.yScale, offset.z};
  return turned(scaled, placement.turn) + placement.position;
}

void loadCopy(Entity entity, const Items& items, const Placement& placement) {
  const auto item = copyItem(entity, items, placement);
  if (!item) return;
  entity.item = *item;
  entity.begin = mapblk(entity.begin, placement);
  entity.end = mapblk(entity.end, placement);
  // Mirroring would make a clockwise arc counterclockwise; exchanging its ends keeps the type
  // valid.
  if (isArc(entity.type) && placement.mirrors()) std::swap(entity.begin, entity.end);
  loadse(entity);
}

void loadPartFile(std::string_view name, const Placement& placement, std::string_view openFailure) {
  const std::string path = srchnm(trimmed(name), partFileType);
  auto file = InputFile::open(path);
  if (!file) return warn(join(openFailure, path));
  // Damage has been reported, and the drawing goes on with the parts before it.
  static_cast<void>(forEachPart(*file, path, newPart, [&] {
    // Segments are numbered from 1, so the count itself is the last one.
    for (int segment = 1; segment <= newPart.shapes.segmentCount(); ++segment) {
      loadCopy(clockwise(newPart.shapes.segment(segment)), newPart.items, placement);
    }
  }));
}

}  // namespace dorvinal

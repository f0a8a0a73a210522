/*
 * Fetches a special tool's outline from its part file and places it at a hit. `rdspec` keeps
 * whatever `read` gives, empty results included, so a missing file is tried once per object,
 * though each call that asks for warnings still gets one. The stored rows stay as drawn; only a
 * copy is turned and moved.
 */
#include "tooling/rdspec.h"

#include "partmodel/part_file.h"
#include "run/environment.h"
#include "run/messages.h"

namespace dorvinal {
namespace {

bool isWorkpiece(const PartShapes& shapes) { return shapes.shapeCount > 0 && shapes.partRef[1] >= 0; }

// Takes the last shape as the outer one. Its first segment supplies the starting point, and
// `extendPath` continues from there.
PointList outerContour(const PartModel& part) {
  const int outer = part.shapes.shapeCount;
  PointList rows;
  for (int number = part.shapes.firstSegment[outer]; number < part.shapes.endSegment(outer); ++number) {
    const Entity segment = part.shapes.segment(number);
    if (rows.empty()) rows.push_back({segment.begin});
    part.items.extendPath(rows, segment);
  }
  return rows;
}

}  // namespace

SpecialOutlines::Stored SpecialOutlines::read(std::string_view toolId) {
  const std::string path = workPath(join(toolId, '.', partFileType));
  auto file = InputFile::open(path);
  if (!file) return {};
  Stored outline{.opened = true};
  // Damage has been reported, and a workpiece that came before it is still good.
  static_cast<void>(forEachPart(*file, path, newPart, [&] {
    if (outline.rows.empty() && isWorkpiece(newPart.shapes)) outline.rows = outerContour(newPart);
  }));
  return outline;
}

SpecialOutline SpecialOutlines::rdspec(std::string_view toolId, float angle, Point hit, Reporting reporting) {
  toolId = trimmed(toolId);
  auto known = outlines_.find(toolId);
  if (known == outlines_.end()) known = outlines_.emplace(toolId, read(toolId)).first;
  const Stored& stored = known->second;

  if (stored.rows.empty()) {
    if (!stored.opened) setWarningFlag();
    if (reporting == Reporting::Warn)
      warn(join(stored.opened ? "ERROR READING SPECIAL TOOL:" : "WARNING: CAN NOT OPEN SPECIAL TOOL:",
                toolId));
    return {{Row{hit}}, false};
  }

  SpecialOutline outline{stored.rows, true};
  const Point direction = unitVector(radians(angle));
  // Turns about the drawing's origin before moving; the other order would swing the hit's position
  // as well.
  for (Row& row : outline.rows) row.at = (turned(row.at, direction) + hit).withZ(hit.z);
  return outline;
}

}  // namespace dorvinal

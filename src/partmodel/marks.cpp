/*
 * Puts ready-made polyline shapes in front of everything a part holds, and tells which shape is
 * the outer contour. `insertMarks` checks all limits first, then renumbers the polylines, moves
 * shapes and segments up, and fills the freed places. Nothing changes before the check has passed,
 * so a refusal needs no undoing.
 */
#include "partmodel/marks.h"

#include "base/numbers.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

bool haveRoom(const PartModel& part, std::span<const Mark> marks) {
  const Polylines& polylines = part.items.polylines;
  const auto count = std::ssize(marks);
  std::ptrdiff_t rows = polylines.rowCount();
  for (const Mark& mark : marks) rows += std::ssize(innerRows(mark.path));
  return part.shapes.shapeCount + count <= PartShapes::shapeCapacity &&
         part.shapes.segmentCount() + count <= PartShapes::segmentCapacity &&
         polylines.polyCount + count <= Polylines::capacity && rows <= Polylines::rowCapacity;
}

void insertPolylines(Polylines& polylines, std::span<const Mark> marks) {
  List<PointList> former;
  for (int polyline = 1; polyline <= polylines.polyCount; ++polyline)
    former.push_back(polylines.rows(polyline));
  polylines.clear();
  for (const Mark& mark : marks) polylines.add(innerRows(mark.path));
  for (const PointList& rows : former) polylines.add(rows);
}

/// Frees the first `count` shapes and segments, for as many new polylines.
void moveUp(PartShapes& shapes, int count) {
  // Goes from the top down so that no segment is overwritten before it has moved; the loops below
  // do the same.
  for (int number = shapes.segmentCount(); number >= 1; --number) {
    Entity segment = shapes.segment(number);
    // Old polyline 1 has become `count` + 1, while arcs and texts keep their numbers.
    if (segment.type == Geometry::Polyline) segment.item += count;
    shapes.setSegment(number + count, segment);
  }
  // The start behind the last shape moves too, because it ends that shape: with two marks, starts
  // 1, 5, 8 become 3, 7, 10, two places further up.
  for (int shape = shapes.shapeCount + 1; shape >= 1; --shape) {
    shapes.firstSegment[shape + count] = toShort(shapes.firstSegment[shape] + count);
  }
  for (int shape = shapes.shapeCount; shape >= 1; --shape) {
    shapes.setLoop(shape + count, shapes.loopFirst[shape] + count, shapes.loopEnd[shape] + count);
    shapes.setLinks(shape + count, shapes.links(shape));
    shapes.setMeasures(shape + count, shapes.measures(shape));
  }
  shapes.shapeCount += count;
}

}  // namespace

bool insertMarks(const PartModel& part, std::span<const Mark> marks, std::string_view routine) {
  if (!haveRoom(part, marks)) {
    reportPartLimits(routine);
    return false;
  }
  insertPolylines(part.items.polylines, marks);
  PartShapes& shapes = part.shapes;
  moveUp(shapes, static_cast<int>(marks.size()));
  // Mark n becomes shape n, segment n and polyline n at once, with a loop end that is exclusive.
  // Its path must not be empty.
  for (int number = 1; const Mark& mark : marks) {
    shapes.setSegment(
        number, {mark.path.front().at, mark.path.back().at, Geometry::Polyline, number, mark.attributes});
    shapes.firstSegment[number] = toShort(number);
    shapes.setLoop(number, number, number + 1);
    shapes.setLinks(number, {});
    shapes.setMeasures(number++, mark.measures);
  }
  return true;
}

int outerShape() {
  const int last = sortin.shapeCount;
  if (CMDL.automateMode == 0 || CMDL.inputKind >= 0 || last < 2) return last;
  // A full part gets no label, and a label need not have stayed a text.
  const bool isLabel = sortin.endSegment(last) == sortin.firstSegment[last] + 1 &&
                       sortin.loopFirst[last] == sortin.loopEnd[last];
  // With three shapes this gives 2 if the last is a label, else 3.
  return isLabel ? last - 1 : last;
}

void reportPartLimits(std::string_view routine) {
  warn(join("WARNING: PART DATA LIMITS HAVE BEEN EXCEEDED IN ", routine));
}

}  // namespace dorvinal

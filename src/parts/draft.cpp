/*
 * Copies the part's segments into a draft that owns its points, and writes a draft back into the
 * part's tables. Each shape is split at its loop bounds into three runs, and writing back joins
 * them again in the same order and derives new bounds from their lengths. The number and order of
 * the shapes must stay the same in between, since only segments and bounds are rewritten.
 */
#include "parts/draft.h"

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "partmodel/marks.h"
#include "store/classes.h"

namespace dorvinal {
namespace {

// The end is exclusive, so equal bounds give an empty run, as for a shape without an open tail.
Run runOf(int first, int end) {
  Run run;
  for (int number = first; number < end; ++number) {
    const Entity segment = sortin.segment(number);
    run.push_back({newPart.items.path(segment), segment.type, segment.attributes,
                   segment.type == Geometry::Text ? segment.item : 0});
  }
  return run;
}

/// A shape goes by its first segment.
bool isOutline(int shape) {
  // An empty shape has no first segment of its own, so that test must come before the tables are
  // read.
  const int first = sortin.firstSegment[shape];
  return first < sortin.endSegment(shape) && !isCarriedAlong(sortin.lineKind[first]) &&
         sortin.geometryType[first] != Geometry::Text && !point(first);
}

bool fitsPart(const Draft& draft) {
  int segments = 0;
  int polylines = 0;
  int rows = 0;
  for (const DraftShape& shape : draft) {
    for (const Run& run : shape.runs) {
      segments += run.count();
      for (const DraftSegment& segment : run) {
        if (segment.type != Geometry::Polyline) continue;
        ++polylines;
        // The segment itself holds both ends, so a polyline path of 5 points takes only 3 rows.
        rows += segment.path.count() - 2;
      }
    }
  }
  static_assert(ArcCentres::capacity >= PartShapes::segmentCapacity, "every segment may be an arc");
  return segments <= PartShapes::segmentCapacity && polylines <= Polylines::capacity &&
         rows <= Polylines::rowCapacity;
}

}  // namespace

bool point(int segment) {
  // Height counts too: a line that runs straight up or down is not a point.
  return sortin.geometryType[segment] == Geometry::Line &&
         coincide3d(sortin.point(beginOf(segment)), sortin.point(endOf(segment)));
}

bool isCarriedAlong(int lineKind) { return extras({.layer = lineKind}) || srting(lineKind); }

Draft draftOfPart() {
  const int outer = outerShape();
  Draft draft;
  for (int shape = 1; shape <= sortin.shapeCount; ++shape) {
    const int loopFirst = sortin.loopFirst[shape];
    const int loopEnd = sortin.loopEnd[shape];
    draft.push_back({{runOf(sortin.firstSegment[shape], loopFirst), runOf(loopFirst, loopEnd),
                      runOf(loopEnd, sortin.endSegment(shape))},
                     shape == outer,
                     isOutline(shape)});
  }
  return draft;
}

void movele(int slot, const DraftSegment& segment) {
  const PointList& path = segment.path;
  int item = segment.text;
  // The path of an arc is start, centre, end, so its centre is at index 1.
  if (isArc(segment.type)) item = circnw.add(path[1].at).value_or(0);
  if (segment.type == Geometry::Polyline) item = splnew.add(innerRows(path)).value_or(0);
  sortin.setSegment(slot, {path.front().at, path.back().at, segment.type, item, segment.attributes});
}

void storeDraft(const Draft& draft, std::string_view routine) {
  // This must come before the tables are cleared, as nothing could bring back the old centres and
  // rows.
  if (!fitsPart(draft)) return reportPartLimits(routine);
  circnw.clear();
  splnew.clear();
  int slot = 1;
  for (int number = 1; const DraftShape& shape : draft) {
    const auto& [front, loop, back] = shape.runs;
    // With slot 5, one segment in front and four in the loop, the loop runs from 6 up to but not
    // including 10.
    sortin.setLoop(number, slot + front.count(), slot + front.count() + loop.count());
    for (const Run& run : shape.runs) {
      for (const DraftSegment& segment : run) movele(slot++, segment);
    }
    // Also written behind the last shape, where it marks the end of the segments.
    sortin.firstSegment[++number] = toShort(slot);
  }
}

}  // namespace dorvinal

#include "parts/outline.h"

#include "partmodel/arcspl.h"
#include "partmodel/marks.h"
#include "parts/draft.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

/// A run as one segment, with the attributes of its first. A single line stays a line.
DraftSegment merged(const Run& run) {
  PointList path{run.front().path.front()};
  for (const DraftSegment& segment : run) path.append(std::span(segment.path).subspan(1));
  const Geometry type = path.count() > 2 ? Geometry::Polyline : Geometry::Line;
  return {std::move(path), type, run.front().attributes};
}

/// A polyline of the part after compression.
struct Compressed {
  int segment;  ///< The first that refers to it.
  PointList rows;
};

/// All polylines of the part, in their order. One without a segment goes with the part's last.
List<Compressed> compressedPolylines(const CompressionTolerances& outer,
                                     const CompressionTolerances& others) {
  const int outerContour = outerShape();
  const List<int> owners = firstSegmentsOfPolylines(newPart);
  List<Compressed> polylines;
  for (int polyline = 1; polyline <= splnew.polyCount; ++polyline) {
    const int owner = owners[polyline];
    const bool isOuter =
        owner == 0 || (owner >= sortin.firstSegment[outerContour] && owner < sortin.endSegment(outerContour));
    const int number = owner != 0 ? owner : sortin.segmentCount();
    Entity segment = sortin.segment(number);
    segment.type = Geometry::Polyline;
    segment.item = polyline;
    const PointList path = compre(newPart.items.path(segment), isOuter ? outer : others);
    const auto rows = innerRows(path);
    polylines.push_back({number, {rows.begin(), rows.end()}});
  }
  return polylines;
}

int rowCountOf(const List<Compressed>& polylines) {
  int count = 0;
  for (const Compressed& polyline : polylines) count += polyline.rows.count();
  return count;
}

bool replacePolylines(const List<Compressed>& polylines) {
  if (rowCountOf(polylines) > Polylines::rowCapacity) return false;
  splnew.clear();
  for (const Compressed& polyline : polylines) splnew.add(polyline.rows);
  return true;
}

bool hasRoomForCopies(const List<Compressed>& polylines) {
  return sortin.shapeCount < PartShapes::shapeCapacity &&
         sortin.segmentCount() + polylines.count() <= PartShapes::segmentCapacity &&
         splnew.polyCount + polylines.count() <= Polylines::capacity &&
         splnew.rowCount() + rowCountOf(polylines) <= Polylines::rowCapacity;
}

/// The copies, those of holes too, all go into one shape that stands in for the outer contour. They take the
/// next colour, so that they can be told from their originals.
bool appendCopies(const List<Compressed>& polylines) {
  if (!hasRoomForCopies(polylines)) return false;
  const int outer = outerShape();
  newPart.addShape(sortin.links(outer));
  const int shape = sortin.shapeCount;
  sortin.setMeasures(shape, sortin.measures(outer));
  for (const Compressed& polyline : polylines) {
    Entity copy = sortin.segment(polyline.segment);
    copy.type = Geometry::Polyline;
    copy.item = splnew.add(polyline.rows).value_or(0);
    ++copy.attributes.colour;
    newPart.addSegment(copy);
    sortin.lineKind[polyline.segment] = LineKind::extra;
  }
  sortin.setLoop(shape, sortin.firstSegment[shape], sortin.endSegment(shape));
  return true;
}

}  // namespace

void arcspl(int options) { arcsToChords(newPart, options, "ARCSPL"); }

void allspl() {
  Draft draft = draftOfPart();
  for (DraftShape& shape : draft) {
    for (Run& run : shape.runs) {
      if (shape.isOutline && !run.empty()) run = {merged(run)};
    }
  }
  storeDraft(draft, "ALLSPL");
}

void cmpspl(const CompressionTolerances& outer, const CompressionTolerances& others) {
  if (splnew.polyCount == 0 || sortin.segmentCount() == 0) return;
  const List<Compressed> polylines = compressedPolylines(outer, others);
  const bool fits = CMDL.duplicateBeforeCompress != 0 ? appendCopies(polylines) : replacePolylines(polylines);
  if (!fits) reportPartLimits("CMPSPL");
}

}  // namespace dorvinal

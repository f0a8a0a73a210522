/*
 * Measures a part file by reading it part by part into the shared `currentPart` and adding up the
 * shapes of each workpiece. Every shape counts either as a cut contour, with area and cut length,
 * or as marking, with mark length and mark count. The caller's earlier measures are returned when
 * no workpiece was found, and `readStatus` tells whether the result can be relied on.
 */
#include "engine/learning.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/line_kinds.h"
#include "partmodel/part_file.h"
#include "run/settings.h"
#include "store/classes.h"

namespace dorvinal {
namespace {

constexpr int unreadable = -1;

// The last shape decides for the whole part.
bool isWorkpiece(const PartShapes& shapes) {
  return shapes.shapeCount > 0 && shapes.partRef[shapes.shapeCount] >= 0;
}

// Marking lines count as cut too, except when the input type is APT.
bool isCut(int firstKind, int lastKind) {
  if (firstKind == LineKind::marking && !CMDL.inputTypeCode.is("APT")) return true;
  return nsting(firstKind) || nsting(lastKind) || firstKind == LineKind::leadIn ||
         firstKind == LineKind::sortingPath;
}

void addShape(PartFileMeasures& total, const PartModel& part, int shape) {
  // A label is only a frame, for which the strokes of an ordinary text are reckoned.
  constexpr float labelLengthFactor = 3;
  constexpr int marksPerLabel = 24;

  const int first = part.shapes.firstSegment[shape];
  const int last = part.shapes.endSegment(shape) - 1;
  if (last < first) return;
  const Entity segment = part.shapes.segment(first);
  const int firstKind = segment.attributes.layer;
  const int lastKind = part.shapes.lineKind[last];
  const float perimeter = part.shapes.perimeter[shape];
  // A shape is left out only when both its first and its last segment are extras.
  if (extras({firstKind}) && extras({lastKind})) return;

  if (segment.type == Geometry::Text) {
    total.markLength += perimeter;
    // Each character counts as one mark.
    total.markCount += static_cast<int>(part.items.texts.characters(segment.item).size());
  } else if (first == last && segment.type == Geometry::Line && coincide(segment.begin, segment.end)) {
    // A single line of no length is a dot: one mark that adds no length. It is tested before
    // `isCut`, so a dot on a cutting line kind is no contour.
    ++total.markCount;
  } else if (isCut(firstKind, lastKind)) {
    ++total.contourCount;
    total.area += part.shapes.area[shape];
    total.cutLength += perimeter;
  } else if (lable(firstKind) || lable(lastKind)) {
    // A label with a perimeter of 50 adds 150 to the length and 24 marks.
    total.markLength += labelLengthFactor * perimeter;
    total.markCount += marksPerLabel;
  } else {
    total.markLength += perimeter;
    ++total.markCount;
  }
}

void addWorkpiece(std::optional<PartFileMeasures>& total, const PartModel& part) {
  const Box& box = part.shapes.box[part.shapes.shapeCount];
  // The first workpiece supplies the starting box, so the union holds nothing but real boxes.
  if (!total) total = PartFileMeasures{.box = box};
  total->box = total->box.united(box);

  const int contoursBefore = total->contourCount;
  for (int shape = 1; shape <= part.shapes.shapeCount; ++shape) addShape(*total, part, shape);
  // A workpiece that has only marks adds to the totals but not to the number of parts.
  if (total->contourCount > contoursBefore) ++total->partCount;
}

}  // namespace

PartFileMeasures gtprif(std::string_view partFile, const PartFileMeasures& earlier) {
  std::optional<PartFileMeasures> total;
  std::optional<InputFile> file = InputFile::open(partFile);
  const bool isWhole = file && forEachPart(*file, partFile, currentPart, [&total] {
                                 if (isWorkpiece(currentPart.shapes)) addWorkpiece(total, currentPart);
                               }) == Status::Ok;

  // If reading fails midway, the workpieces added so far are kept, with the status set to
  // unreadable. A file read to its end without any workpiece gets that status as well.
  PartFileMeasures measures = total.value_or(earlier);
  measures.readStatus = isWhole && total ? 0 : unreadable;
  return measures;
}

}  // namespace dorvinal
